/*
 * Builds the WMO FTP envelopes and the numbered file names that the FTP channel uploads.
 */
#include "bulletins/FtpPayload.h"

#include "model/TextUtils.h"

namespace {
const char kSOH = '\x01';
const char kETX = '\x03';
const char* const kCrCrLf = "\r\r\n";
}  // namespace

std::string TextFtpEnvelope(const std::string& text, unsigned envelopeNumber) {
  // The length counts the 14 envelope bytes after "00" besides the text (SOH, three CR CR LF,
  // three digits, ETX): a 100-byte text gives 00000114.
  std::string out = ZeroPad(static_cast<long long>(text.size()) + 14, 8) + "00";
  out += kSOH;
  out += kCrCrLf + ZeroPad(envelopeNumber, 3) + kCrCrLf;
  out += text;
  out += kCrCrLf;
  out += kETX;
  return out;
}

std::string BUFRFtpEnvelope(const std::string& fileBytes) {
  return ZeroPad(static_cast<long long>(fileBytes.size()), 8) + "00" + fileBytes;
}

std::string WmoFtpName(const std::string& originCCCC, unsigned fileNumber, const char* ext) {
  return originCCCC + ZeroPad(fileNumber, 8) + ext;
}

std::string OriginFromStationIndex(const std::string& stationIndex) {
  return stationIndex.size() > 1 ? stationIndex.substr(1, 4) : std::string();
}
