#pragma once
// The bytes and names the FTP channel uploads.  With the older WMO FTP
// convention a text bulletin travels in an envelope (length, "00", SOH, the
// envelope number, the text, ETX) under a numbered name <CCCC><8 digits>.a,
// a BUFR file (which carries its own envelope) after its length under
// <CCCC><8 digits>.b; otherwise the bytes go as they are under the spool
// file's name.
#include <cstddef>
#include <string>

// The payload buffer the design reserves; longer payloads are refused.
constexpr size_t cMaxFtpPayload = 655360;

// ZeroPad(size + 14, 8) + "00" + SOH + CR CR LF + ZeroPad(envelope, 3) +
// CR CR LF + text + CR CR LF + ETX: text size + 24 bytes.
std::string TextFtpEnvelope(const std::string& text, unsigned envelopeNumber);
// ZeroPad(size, 8) + "00" + the file's bytes.
std::string BUFRFtpEnvelope(const std::string& fileBytes);
// <cccc><8 digits><ext>, ext ".a" for text, ".b" for BUFR.
std::string WmoFtpName(const std::string& originCCCC, unsigned fileNumber, const char* ext);
// The originating centre of old-style names when the settings give none:
// characters 2 to 5 of the station index.
std::string OriginFromStationIndex(const std::string& stationIndex);
