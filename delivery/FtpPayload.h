#pragma once
// The bytes and names the FTP channel uploads.  With the older WMO FTP
// convention a text bulletin travels in an envelope (length, "00", SOH, the
// envelope number, the text, ETX) under a numbered name <CCCC><8 digits>.a,
// a BUFR file (which carries its own envelope) after its length under
// <CCCC><8 digits>.b; otherwise the bytes go as they are under the spool
// file's name.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "bulletins/Products.h"
#include "delivery/FtpNaming.h"
#include "transmit/FTPTask.h"

class TPrompt;
class TUAMessage;
struct tDiroSettings;
struct tSendCounters;

// The payload buffer the design reserves; longer payloads are refused.
constexpr size_t kMaxFtpPayload = kFTPMaxData;

// ZeroPad(size + 14, 8) + "00" + SOH + CR CR LF + ZeroPad(envelope, 3) +
// CR CR LF + text + CR CR LF + ETX: text size + 24 bytes.
std::string TextFtpEnvelope(const std::string& text, unsigned envelopeNumber);
// ZeroPad(size, 8) + "00" + the file's bytes.
std::string BUFRFtpEnvelope(const std::string& fileBytes);
// The file's bytes inside such an envelope, read strictly: eight digits that
// state exactly the length of what follows "00"; nullopt for anything else.
// The send workflow reads every BUFR payload back through it, so that the
// length that leaves is checked as the message is.
std::optional<std::string_view> BUFRFtpEnvelopeContent(std::string_view payload);
// <cccc><8 digits><ext>, ext ".a" for text, ".b" for BUFR.
std::string WmoFtpName(const std::string& originCCCC, unsigned fileNumber, const char* ext);
// The originating centre of old-style names when the settings give none:
// characters 2 to 5 of the station index.
std::string OriginFromStationIndex(const std::string& stationIndex);

// One upload prepared for the FTP channel: the bytes and the names the task
// record receives.
struct tFtpPayload {
  std::string Data;
  std::string RemoteName;  // final name on the server
  std::string TempName;    // RemoteName + ".tmp" while uploading
  std::string ItemName;    // what the upload window names: product name or BUFR path
};

// oldWmoFtp and originCCCC are the channel's naming: with oldWmoFtp the payload
// gets its envelope and a numbered name, whose centre originCCCC is filled
// from the station index when empty (and stays so for the run).
//
// The payload of text product 1 ... 6.  False, with a message, when it would
// not fit the payload buffer.
bool BuildTextFtpPayload(const std::string& text, TProduct product, bool oldWmoFtp,
                         std::string& originCCCC, const tSendCounters& counters,
                         const tDiroSettings& settings, const TUAMessage& message,
                         const std::string& bbb, TPrompt& prompt, tFtpPayload& payload);
// The payload of the message's BUFRFile.  False, with a message, when the file
// is missing, cannot be read or would not fit the payload buffer.
bool BuildBUFRFtpPayload(bool oldWmoFtp, std::string& originCCCC, const tSendCounters& counters,
                         const TUAMessage& message, TPrompt& prompt, tFtpPayload& payload);

// Fills the text FTP task for product 1 ... 6 named by the channel's naming:
// the payload goes into the caller's buffer (the main window's, which must
// outlive the upload), the task's Data views it and the task gets the names.
// False, with a message, as above; the task is then left as it was.
bool PrepareTextFtpTask(tFTPTaskRecord& task, tFtpNaming& naming, std::string& buffer,
                        const std::string& text, TProduct product, const tSendCounters& counters,
                        const tDiroSettings& settings, const TUAMessage& message,
                        const std::string& bbb, TPrompt& prompt);
// The same for the BUFR FTP task and the message's BUFRFile.
bool PrepareBUFRFtpTask(tFTPTaskRecord& task, tFtpNaming& naming, std::string& buffer,
                        const tSendCounters& counters, const TUAMessage& message, TPrompt& prompt);
