/*
 * Turns a text bulletin or a BUFR file into the bytes and names of one FTP upload, then copies
 * those into a task record. The Build functions choose by naming.OldWmoFtp. One choice is the WMO
 * envelope with a numbered name. The other is the raw bytes under the spool or file name. They
 * take their numbers from the caller's counters, which they only read, and refuse an oversize
 * payload with a message to the operator. The Prepare functions pass the result to FillTask, which
 * moves the bytes into the caller's buffer and sets the task from it.
 */
#include "delivery/FtpPayload.h"

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "bulletins/Products.h"
#include "bulletins/SpoolFiles.h"
#include "delivery/SendCounters.h"
#include "model/UAMessage.h"

namespace {
const char kSOH = '\x01';
const char kETX = '\x03';
const char* const kCrCrLf = "\r\r\n";

// Numbered names need a centre; without a setting the station index gives it.
const std::string& Origin(std::string& origin, const TUAMessage& message) {
  // The setting is filled in place, so later uploads reuse the same centre. A station index of one
  // character or less leaves it empty, and it is looked up again on the next call.
  if (origin.empty()) origin = OriginFromStationIndex(message.Station.StationIndText);
  return origin;
}

// The design's payload buffer is fixed; a longer payload is refused whole
// rather than sent cut.
bool Fits(const std::string& data, const std::string& item, TPrompt& prompt) {
  // A payload exactly the size of the limit still fits; only a larger one is refused.
  if (data.size() <= kMaxFtpPayload) return true;
  prompt.ShowMessage(item + txt(": объем данных ") + std::to_string(data.size()) +
                     txt(" байт больше допустимого ") + std::to_string(kMaxFtpPayload) + "!");
  return false;
}

}  // namespace

std::string TextFtpEnvelope(const std::string& text, unsigned envelopeNumber) {
  // The length field counts everything after "00": SOH, CR CR LF, the three-digit number, CR CR
  // LF, the text, CR CR LF and ETX, which is text size + 14. A 100-byte text gives "00000114" and
  // 124 bytes in all.
  std::string out = ZeroPad(static_cast<long long>(text.size()) + 14, 8) + "00";
  out += kSOH;
  out += kCrCrLf + ZeroPad(envelopeNumber, 3) + kCrCrLf;
  out += text;
  out += kCrCrLf;
  out += kETX;
  return out;
}

// A 2000-byte file gets "00002000" + "00" in front. Unlike the text envelope, the length counts
// only the file's bytes.
std::string BUFRFtpEnvelope(const std::string& fileBytes) {
  return ZeroPad(static_cast<long long>(fileBytes.size()), 8) + "00" + fileBytes;
}

std::optional<std::string_view> BUFRFtpEnvelopeContent(std::string_view payload) {
  constexpr size_t kLengthDigits = 8;
  constexpr std::string_view kFormat = "00";
  // Fewer than ten bytes cannot hold the eight length digits and the format.
  if (payload.size() < kLengthDigits + kFormat.size()) return std::nullopt;
  size_t length = 0;
  for (size_t i = 0; i < kLengthDigits; ++i) {
    const char c = payload[i];
    // Any non-digit among the eight places, a sign or a space included, rejects the payload.
    if (c < '0' || c > '9') return std::nullopt;
    length = length * 10 + static_cast<size_t>(c - '0');
  }
  if (payload.substr(kLengthDigits, kFormat.size()) != kFormat) return std::nullopt;
  const std::string_view content = payload.substr(kLengthDigits + kFormat.size());
  // Extra or missing bytes both fail. "0000000300" followed by 3 bytes passes; followed by 4 it
  // does not.
  if (content.size() != length) return std::nullopt;
  return content;
}

std::string WmoFtpName(const std::string& originCCCC, unsigned fileNumber, const char* ext) {
  // The centre is used as given, neither padded nor cut: "ABCD" and 42 give "ABCD00000042.a".
  return originCCCC + ZeroPad(fileNumber, 8) + ext;
}

std::string OriginFromStationIndex(const std::string& stationIndex) {
  // Skips the first character and takes up to four more, so an index of three characters gives
  // two.
  return stationIndex.size() > 1 ? stationIndex.substr(1, 4) : std::string();
}

std::optional<tFtpPayload> BuildTextFtpPayload(const tTextUpload& upload, tFtpNaming& naming,
                                               const tFtpSource& source) {
  tFtpPayload payload;
  if (naming.OldWmoFtp) {
    // The envelope number and the file number are separate counters. Advancing them after the
    // upload is the caller's job.
    payload.Data = TextFtpEnvelope(upload.Text, source.Counters.TextEnvelope);
    payload.RemoteName =
        WmoFtpName(Origin(naming.OriginCCCC, source.Message), source.Counters.TextFile, ".a");
  } else {
    payload.Data = upload.Text;
    // Without the old convention, the server name is the spool file's name without its folder.
    payload.RemoteName =
        ExtractFileName(TextSpoolPath(upload.Product, upload.Settings, source.Message, upload.BBB));
  }
  payload.TempName = payload.RemoteName + ".tmp";
  payload.ItemName = ProductName(upload.Product);
  if (!Fits(payload.Data, payload.ItemName, source.Prompt)) return std::nullopt;
  return payload;
}

std::optional<tFtpPayload> BuildBUFRFtpPayload(tFtpNaming& naming, const tFtpSource& source) {
  const std::string& path = source.Message.Product.BUFRFile;
  // A negative size marks a missing file. It is checked before reading, so the operator is told
  // the file is missing rather than unreadable.
  if (FileSizeOf(path) < 0) {
    source.Prompt.ShowMessage(DisplayPath(path) + txt(":Файл не найден!"));
    return std::nullopt;
  }
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) {
    source.Prompt.ShowMessage(DisplayPath(path) + txt(":Ошибка чтения!"));
    return std::nullopt;
  }
  tFtpPayload payload;
  if (naming.OldWmoFtp) {
    payload.Data = BUFRFtpEnvelope(bytes);
    payload.RemoteName =
        WmoFtpName(Origin(naming.OriginCCCC, source.Message), source.Counters.BUFRFile, ".b");
  } else {
    // Moved rather than copied, since bytes is not used again.
    payload.Data = std::move(bytes);
    payload.RemoteName = ExtractFileName(path);
  }
  // A BUFR upload is named by its full path, where a text upload uses the product name.
  payload.ItemName = path;
  payload.TempName = payload.RemoteName + ".tmp";
  if (!Fits(payload.Data, path, source.Prompt)) return std::nullopt;
  return payload;
}

namespace {

bool FillTask(tFTPTaskRecord& task, std::string& buffer, std::optional<tFtpPayload> payload) {
  if (!payload) return false;
  // The bytes move into the caller's buffer before task.Data is set from it. On nullopt, neither
  // the task nor the buffer is touched.
  buffer = std::move(payload->Data);
  task.Data = buffer;
  task.RemoteName = payload->RemoteName;
  task.TempName = payload->TempName;
  task.ItemName = payload->ItemName;
  return true;
}

}  // namespace

bool PrepareTextFtpTask(tFTPTaskRecord& task, std::string& buffer, const tTextUpload& upload,
                        tFtpNaming& naming, const tFtpSource& source) {
  return FillTask(task, buffer, BuildTextFtpPayload(upload, naming, source));
}

bool PrepareBUFRFtpTask(tFTPTaskRecord& task, std::string& buffer, tFtpNaming& naming,
                        const tFtpSource& source) {
  return FillTask(task, buffer, BuildBUFRFtpPayload(naming, source));
}
