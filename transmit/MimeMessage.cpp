/*
 * Builds the full text of a mail message from an SMTP task record: the headers, then either one
 * body part or a multipart/mixed body. Text is stored in Windows-1251 and converted to the task's
 * header or text charset. Header values are forced onto one line, and non-ASCII parts become RFC
 * 2047 encoded words. The body is either the task's text, in the chosen transfer encoding, or a
 * file read from disk and sent as base64, optionally preceded by an empty text part. Random hex
 * from the system source makes the boundaries and message identifiers.
 */
#include "transmit/MimeMessage.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "base/Base64.h"
#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"

namespace {

const char* kCRLF = "\r\n";

// Windows-1251 text in another character set.
std::string FromCp1251(std::string_view text, TMailCharset charset) {
  // No conversion is needed when the target is already Windows-1251, and empty text skips the
  // converter call.
  if (charset == mcsWindows1251 || text.empty()) return std::string(text);
  return ConvertCodeset(text, MailCharsetName(charset), "CP1251");
}

std::string Base64Lines(std::string_view bytes) {
  std::string encoded = Base64Encode(bytes), out;
  // Cuts the base64 into lines of 76 characters, each ending in CR LF; 100 encoded characters give
  // one line of 76 and one of 24.
  for (size_t i = 0; i < encoded.size(); i += 76) out += encoded.substr(i, 76) + kCRLF;
  return out;
}

bool PlainAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80 || c < 0x20) return false;
  return true;
}

// A header value on one line: a line break in a subject or an address would
// start a header of its own.
std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// RFC 2047 encoded words, each short enough for a header line.  The text is
// cut by its Windows-1251 characters, so a multi-byte target character is
// never split between two words.
std::string EncodedWords(std::string_view rawText, TMailCharset charset) {
  std::string oneLine = OneLine(rawText);
  std::string_view text = oneLine;
  if (PlainAscii(text)) return oneLine;
  std::string out;
  // Twelve source characters go into each word. For example, 12 Cyrillic letters in UTF-8 become
  // 24 bytes and 32 base64 characters, which stays well within a header line.
  for (size_t i = 0; i < text.size(); i += 12) {
    // Every word after the first goes on a continuation line, folded with CR LF and a space.
    if (!out.empty()) out += "\r\n ";
    out += std::string("=?") + MailCharsetName(charset) + "?B?" +
           Base64Encode(FromCp1251(text.substr(i, 12), charset)) + "?=";
  }
  return out;
}

// One address-list entry for a header: a non-ASCII display name is encoded,
// everything else stays as the operator wrote it.
std::string HeaderAddress(const std::string& rawEntry, TMailCharset charset) {
  std::string entry = OneLine(rawEntry);
  if (PlainAscii(entry)) return entry;
  // rfind takes the last "<", so the angle-bracketed address stays verbatim and only the text
  // before it is treated as the display name.
  size_t open = entry.rfind('<');
  if (open == std::string::npos) return EncodedWords(entry, charset);
  std::string name = Trim(entry.substr(0, open));
  // Surrounding quotes are dropped before encoding, because an encoded word may not appear inside
  // a quoted string.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
    name = name.substr(1, name.size() - 2);
  return EncodedWords(name, charset) + " " + entry.substr(open);
}

std::string HeaderAddressList(std::string_view list, TMailCharset charset) {
  std::string out;
  for (const std::string& entry : SplitAddressList(list)) {
    // Empty entries are skipped so that no stray separator is written.
    if (entry.empty()) continue;
    if (!out.empty()) out += ",\r\n ";
    out += HeaderAddress(entry, charset);
  }
  return out;
}

std::string QuotedPrintable(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  size_t lineStart = 0;
  // The test uses <= so that text ending in CR LF still reaches its final empty line, which then
  // breaks out of the loop without output; empty text returns "".
  while (lineStart <= text.size()) {
    size_t end = text.find("\r\n", lineStart);
    bool last = end == std::string_view::npos;
    std::string_view line = text.substr(lineStart, last ? std::string_view::npos : end - lineStart);
    if (last && line.empty()) break;
    std::string encoded;
    size_t width = 0;
    for (size_t i = 0; i < line.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(line[i]);
      // A blank at the end of a line is escaped as =20 or =09, because trailing whitespace may be
      // stripped in transit.
      bool trailingBlank = (c == ' ' || c == '\t') && i + 1 == line.size();
      std::string piece;
      if ((c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !trailingBlank))
        piece = std::string(1, static_cast<char>(c));
      else piece = {'=', hex[c >> 4], hex[c & 15]};
      // The limit of 75 leaves room for the "=" of a soft break, so no line exceeds 76 characters
      // and a three-character escape is never split.
      if (width + piece.size() > 75) {  // soft break keeps lines within 76
        encoded += "=\r\n";
        width = 0;
      }
      encoded += piece;
      width += piece.size();
    }
    out += encoded;
    // Only CR LF in the input becomes a hard line break; a lone LF is escaped as =0A.
    if (!last) out += kCRLF;
    if (last) break;
    lineStart = end + 2;
  }
  return out;
}

// uuencode and xxencode differ only in their alphabet.
std::string LineEncode(std::string_view bytes, const char* alphabet, const std::string& name) {
  std::string out = "begin 644 " + name + kCRLF;
  // Each line holds 45 bytes: a length character comes first, then 60 characters for a full line.
  for (size_t i = 0; i < bytes.size(); i += 45) {
    std::string_view chunk = bytes.substr(i, 45);
    out += alphabet[chunk.size()];
    for (size_t j = 0; j < chunk.size(); j += 3) {
      unsigned char b0 = static_cast<unsigned char>(chunk[j]);
      // A short last group is padded with zero bytes; the line's length character tells the
      // decoder how many bytes are real.
      unsigned char b1 = j + 1 < chunk.size() ? static_cast<unsigned char>(chunk[j + 1]) : 0;
      unsigned char b2 = j + 2 < chunk.size() ? static_cast<unsigned char>(chunk[j + 2]) : 0;
      out += alphabet[b0 >> 2];
      out += alphabet[((b0 & 3) << 4) | (b1 >> 4)];
      out += alphabet[((b1 & 15) << 2) | (b2 >> 6)];
      out += alphabet[b2 & 63];
    }
    out += kCRLF;
  }
  // A zero-length line, followed by "end", closes the data.
  out += alphabet[0];
  out += kCRLF;
  out += "end";
  out += kCRLF;
  return out;
}

// Both alphabets hold 64 characters and are indexed by six-bit values; index 0 is also the length
// character of the closing empty line.
const char kUUAlphabet[] = "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";
const char kXXAlphabet[] = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

std::string RandomHex(size_t bytes) {
  // The system's random source (getrandom on Linux, RtlGenRandom on
  // Windows): boundaries and message identifiers must not repeat.
  std::random_device source;
  std::vector<unsigned char> raw(bytes);
  // Each call yields one random value, and only its low byte is kept.
  for (unsigned char& c : raw) c = static_cast<unsigned char>(source());
  static const char* hex = "0123456789abcdef";
  // Two lowercase hex digits per byte, so RandomHex(12) yields 24 characters.
  std::string out;
  for (unsigned char c : raw) {
    out += hex[c >> 4];
    out += hex[c & 15];
  }
  return out;
}

// RFC 5322 date in UTC, spelled out by hand: the process locale must not
// change the day and month names.
std::string MailDate() {
  static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const TDateTime now = NowUTC();
  const TDateFields t = DecodeDateTime(now);
  // Day 0 of the calendar (1899-12-30) was a Saturday.
  const int weekday = (static_cast<int>(std::floor(now)) % 7 + 6) % 7;
  char buf[64];
  // Month is 1-based in the decoded fields, hence the -1 index into the month names.
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[weekday], t.Day,
                months[t.Month - 1], t.Year, t.Hour, t.Minute, t.Second);
  return buf;
}

std::string MessageId(const std::string& mailFrom) {
  std::string address = AddressPart(mailFrom);
  size_t at = address.rfind('@');
  std::string domain = at == std::string::npos ? "" : address.substr(at + 1);
  // Falls back to a domain under the reserved .invalid name when the sender's address has none
  // usable, so the identifier never carries spaces, quotes or angle brackets.
  if (domain.empty() || !PlainAscii(domain) || domain.find_first_of("<>\" ") != std::string::npos)
    domain = "aerosend.invalid";
  // The random part plus the current Unix time keeps identifiers distinct across messages and
  // processes.
  return "<" + RandomHex(12) + "." + std::to_string(std::time(nullptr)) + "@" + domain + ">";
}

// The text: its lines joined with CR LF, converted unless sent raw.
std::string TextLines(const tSMTPTaskRecord& task) {
  // Raw text is sent as stored, with no charset conversion.
  std::string body = task.Raw ? task.Body : FromCp1251(task.Body, task.TextCharset);
  std::string out;
  // Lines are split on LF and every CR is removed, so each line ends uniformly in CR LF whatever
  // the stored line endings were.
  for (const std::string& line : SplitString(body, '\n')) {
    std::string clean = line;
    clean.erase(std::remove(clean.begin(), clean.end(), '\r'), clean.end());
    out += clean + kCRLF;
  }
  // A text that ended with a line break has no extra empty line.
  if (!body.empty() && body.back() == '\n') out.resize(out.size() - 2);
  // An empty body yields no text, whatever the split produced.
  if (body.empty()) out.clear();
  return out;
}

std::string TextPart(const tSMTPTaskRecord& task, const std::string& text) {
  std::string encodingName, content;
  switch (task.Encoding) {
    case meSevenBit:
      // A Cyrillic bulletin is not 7-bit clean; labelling it 8bit sends it
      // as it is instead of refusing it.
      encodingName = "7bit";
      // A single byte at 0x80 or above, or a NUL, relabels the whole part as 8bit.
      for (unsigned char c : text)
        if (c >= 0x80 || c == 0) encodingName = "8bit";
      content = text;
      break;
    case meEightBit:
      encodingName = "8bit";
      content = text;
      break;
    case meQuotedPrintable:
      encodingName = "quoted-printable";
      content = QuotedPrintable(text);
      // Quoted-printable output lacks a final CR LF when the text had no closing line break, so
      // one is added before the next delimiter.
      if (!content.empty() && !EndsWith(content, kCRLF)) content += kCRLF;
      break;
    case meBase64:
      encodingName = "base64";
      content = Base64Lines(text);
      break;
    case meUUEncode:
      encodingName = "x-uuencode";
      // The encoded block carries a fixed file name on its begin line.
      content = LineEncode(text, kUUAlphabet, "message.txt");
      break;
    case meXXEncode:
      encodingName = "x-xxencode";
      content = LineEncode(text, kXXAlphabet, "message.txt");
      break;
  }
  return std::string("Content-Type: text/plain; charset=\"") + MailCharsetName(task.TextCharset) +
         "\"\r\nContent-Transfer-Encoding: " + encodingName +
         "\r\nContent-Disposition: inline\r\nContent-Description: Message text\r\n\r\n" + content;
}

std::string FilePart(const tSMTPTaskRecord& task) {
  std::string bytes;
  // In a file message, task.Body holds the path of the file to attach.
  if (!ReadFileBytes(task.Body, bytes)) {
    // errno is saved at once, before building the message text can change it.
    int error = errno;
    throw EAeroError(txt("Не удалось прочитать файл ") + task.Body + ": " +
                     Utf8ToCp1251(std::strerror(error)));
  }
  // The attachment name goes through the same encoded-word path as the headers and is then placed
  // in quotes.
  std::string name = EncodedWords(ExtractFileName(task.Body), task.HeaderCharset);
  return "Content-Type: application/octet-stream; name=\"" + name +
         "\"\r\nContent-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"" +
         name + "\"\r\nContent-Description: Attached file: " + name + "\r\n\r\n" +
         Base64Lines(bytes);
}

}  // namespace

std::string BuildMimeMessage(const tSMTPTaskRecord& task) {
  // The parts first: an unreadable attachment stops before anything else.
  std::vector<std::string> parts;
  if (task.TextBody) {
    parts.push_back(TextPart(task, TextLines(task)));
  } else {
    // With ForceMixed, an empty text part comes before the attachment.
    if (task.Mixed && task.ForceMixed) parts.push_back(TextPart(task, ""));
    parts.push_back(FilePart(task));
  }
  // Without Mixed, only the first part is kept, for example the file part alone when TextBody is
  // false.
  if (!task.Mixed) parts.resize(std::min<size_t>(parts.size(), 1));

  const TMailCharset hc = task.HeaderCharset;
  std::string m;
  m += "From: " + HeaderAddressList(task.MailFrom, hc) + kCRLF;
  m += "To: " + HeaderAddressList(task.MailTo, hc) + kCRLF;
  if (!task.CCTo.empty()) m += "Cc: " + HeaderAddressList(task.CCTo, hc) + kCRLF;
  m += "Subject: " + EncodedWords(task.Subject, hc) + kCRLF;
  m += "Date: " + MailDate() + kCRLF;
  m += "Message-ID: " + MessageId(task.MailFrom) + kCRLF;
  if (!task.ReceiptTo.empty()) m += "Return-Receipt-To: " + OneLine(task.ReceiptTo) + kCRLF;
  if (!task.NotificationTo.empty())
    m += "Disposition-Notification-To: " + OneLine(task.NotificationTo) + kCRLF;
  m += "MIME-Version: 1.0\r\n";
  // In a single-part message, the part's own Content-Type headers follow MIME-Version directly,
  // and its blank line ends the header block.
  if (!task.Mixed) return m + parts.front();

  // 24 random hex digits make a boundary that is unlikely to occur inside the text or the base64
  // data.
  std::string boundary = "----=_aerosend_" + RandomHex(12);
  m += "Content-Type: multipart/mixed;\r\n boundary=\"" + boundary + "\"\r\n";
  m += "Content-Description: Multipart message\r\n\r\n";
  m += "This is a multi-part message in MIME format.\r\n";
  for (const std::string& part : parts) {
    // Each part is preceded by CR LF and the delimiter line. A part that does not end in CR LF
    // gets one, so the next delimiter starts on its own line.
    m += "\r\n--" + boundary + kCRLF + part;
    if (!EndsWith(part, kCRLF)) m += kCRLF;
  }
  // The closing delimiter carries two trailing hyphens, marking the end of the multipart body.
  m += "\r\n--" + boundary + "--\r\n";
  return m;
}
