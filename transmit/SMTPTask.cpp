/*
 * Names the MIME character sets, sets the sender together with its receipt addresses, and splits
 * address lists into entries and bare addresses.
 */
#include "transmit/SMTPTask.h"

#include "base/TextUtils.h"

const char* MailCharsetName(TMailCharset charset) {
  switch (charset) {
    case mcsWindows1251: return "windows-1251";
    case mcsKOI8R: return "koi8-r";
    case mcsUTF7: return "utf-7";
    case mcsUTF8: return "utf-8";
  }
  // Reached only by a value outside the four enumerators.
  return "koi8-r";
}

void ApplyMailFrom(tSMTPTaskRecord& task, const std::string& mailFrom) {
  task.MailFrom = mailFrom;
  if (task.Receipt) {
    task.ReceiptTo = mailFrom;
    task.NotificationTo = mailFrom;
  }
}

// Quote marks stay in the entry. Example: "Doe, J" <j@x>, k@y gives two entries; an empty list or
// a trailing comma yields an empty entry.
std::vector<std::string> SplitAddressList(std::string_view list) {
  std::vector<std::string> entries;
  std::string current;
  bool quoted = false;
  for (char c : list) {
    if (c == '"') quoted = !quoted;
    if (c == ',' && !quoted) {
      entries.push_back(Trim(current));
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  entries.push_back(Trim(current));
  return entries;
}

std::string AddressPart(std::string_view entry) {
  // The last "<" counts: a <b> <c@d> gives c@d.
  size_t open = entry.rfind('<');
  if (open != std::string_view::npos) {
    size_t close = entry.find('>', open + 1);
    if (close != std::string_view::npos) return Trim(entry.substr(open + 1, close - open - 1));
  }
  return Trim(entry);
}
