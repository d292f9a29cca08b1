#pragma once
// The record in which the send workflow hands one mail to the SMTP channel
// (its settings fields come from DIRO.CNF, which delivery/Diro.h reads) and
// the address-list rules the channel applies.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Character sets of headers and text (HeadKod, TextKod).
enum TMailCharset { mcsWindows1251 = 0, mcsKOI8R = 1, mcsUTF7 = 2, mcsUTF8 = 3 };
// The name a MIME header gives the character set.
const char* MailCharsetName(TMailCharset charset);

// Transfer encodings of the text part (mime).
enum tMailEncoding {
  meSevenBit = 0,
  meEightBit = 1,
  meQuotedPrintable = 2,
  meBase64 = 3,
  meUUEncode = 4,
  meXXEncode = 5
};

// The SMTP channel's time-out (tSMTPTaskRecord::TimeoutMs), in ms.
constexpr uint32_t kSMTPDefaultTimeout = 60000;

struct tSMTPTaskRecord {
  bool Mixed = true;         // Mixed: multipart/mixed message
  bool ForceMixed = true;    // ForceMixed: an attachment mail gets an empty text part first
  bool StartTLS = false;     // TLS: STARTTLS after the greeting (required once asked for)
  bool ImplicitSSL = false;  // SSL: TLS from the start
  bool TextBody = true;      // set by the caller: Body is the text (true) or a file path
  bool Raw = true;           // Raw: the text is sent without code-page conversion
  bool Heartbeat = true;     // Beat; false when HeartbeatMs is 0
  bool ShowStatus = true;    // Status: show the client's socket events
  bool ShowInfo = true;      // Info: show what the server answers
  bool RaiseOnError = true;  // Cancel: errors end the send with their message
  TMailCharset HeaderCharset = mcsKOI8R;  // HeadKod
  TMailCharset TextCharset = mcsKOI8R;    // TextKod
  tMailEncoding Encoding = meSevenBit;    // mime
  int32_t HeartbeatMs = 1000;             // Tick
  std::string Host;                       // host: "name" or "name:port"
  std::string Subject;                    // set by the caller
  std::string MailTo;                     // set by the caller, comma-separated
  std::string CCTo;                       // set by the caller when not empty
  std::string BCCTo;                      // set by the caller when not empty; never in the message
  std::string MailFrom;                   // set by the caller (use ApplyMailFrom)
  std::string Body;                       // set by the caller: the text, or the file's path
  bool Receipt = false;                   // receipt: ask for receipts to MailFrom
  std::string ReceiptTo;                  // MailFrom when Receipt
  std::string NotificationTo;             // MailFrom when Receipt
  std::string Login;                      // login
  std::string Password;                   // kenwort, plain or scrambled
  bool PasswordEncoded = false;           // cipher
  std::string PasswordKey;                // schlsl, read only with cipher
  // CAFile: an extra certificate authority (PEM file) trusted besides the
  // system's, for a station's own mail server with a private certificate.
  std::string CAFile;
  // The longest wait, in ms, for the connection, for each answer of the
  // server and for the data to move; a server that goes silent ends the send
  // as failed.  Not a setting: kSMTPDefaultTimeout unless a caller sets it.
  uint32_t TimeoutMs = kSMTPDefaultTimeout;
};

// Sets MailFrom and, when receipts are asked for, the two receipt addresses.
void ApplyMailFrom(tSMTPTaskRecord& task, const std::string& mailFrom);

// The entries of a comma-separated address list, each trimmed; a comma inside
// double quotes does not split.
std::vector<std::string> SplitAddressList(std::string_view list);
// The address of an entry: the text between "<" and ">", or the whole entry,
// trimmed.
std::string AddressPart(std::string_view entry);
