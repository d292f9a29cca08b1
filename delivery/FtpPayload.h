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

// Where a payload's names come from: the numbers taken for this upload, the
// message (station index, spool names, BUFR file) and the operator, who is
// told why a payload is refused.
struct tFtpSource {
  const tSendCounters& Counters;
  const TUAMessage& Message;
  TPrompt& Prompt;
};

// A text product to upload: product 1 ... 6, its bulletin, its BBB indicator
// and the settings its spool file name comes from.
struct tTextUpload {
  const std::string& Text;
  TProduct Product;
  const std::string& BBB;
  const tDiroSettings& Settings;
};

// With naming.OldWmoFtp the payload gets its envelope and a numbered name,
// whose centre naming.OriginCCCC is filled from the station index when empty
// (and stays so for the run).
//
// The payload of a text product; nullopt, with a message, when it would not
// fit the payload buffer.
std::optional<tFtpPayload> BuildTextFtpPayload(const tTextUpload& upload, tFtpNaming& naming,
                                               const tFtpSource& source);
// The payload of the message's BUFRFile; nullopt, with a message, when the
// file is missing, cannot be read or would not fit the payload buffer.
std::optional<tFtpPayload> BuildBUFRFtpPayload(tFtpNaming& naming, const tFtpSource& source);

// Fills the FTP task with a payload as above: the bytes go into the caller's
// buffer (the main window's, which must outlive the upload), the task's Data
// views it and the task gets the names.  False, with a message, when the
// payload is refused; the task is then left as it was.
bool PrepareTextFtpTask(tFTPTaskRecord& task, std::string& buffer, const tTextUpload& upload,
                        tFtpNaming& naming, const tFtpSource& source);
bool PrepareBUFRFtpTask(tFTPTaskRecord& task, std::string& buffer, tFtpNaming& naming,
                        const tFtpSource& source);
