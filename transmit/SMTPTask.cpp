#include "transmit/SMTPTask.h"

#include <cstdlib>

#include "base/MyIniFile.h"
#include "base/TextUtils.h"

namespace {

long long AbsInt(int value) { return std::llabs(static_cast<long long>(value)); }

}  // namespace

const char* MailCharsetName(tMailCharset charset) {
  switch (charset) {
    case mcsWindows1251: return "windows-1251";
    case mcsKOI8R: return "koi8-r";
    case mcsUTF7: return "utf-7";
    case mcsUTF8: return "utf-8";
  }
  return "koi8-r";
}

bool ReadSMTPTask(const TMyIniFile& settings, std::string_view section, tSMTPTaskRecord& task) {
  task.Mixed = settings.ReadBool(section, "Mixed", true);
  task.ForceMixed = settings.ReadBool(section, "ForceMixed", true);
  task.StartTLS = settings.ReadBool(section, "TLS", false);
  task.ImplicitSSL = settings.ReadBool(section, "SSL", false);
  task.Raw = settings.ReadBool(section, "Raw", true);
  task.Heartbeat = settings.ReadBool(section, "Beat", true);
  task.ShowStatus = settings.ReadBool(section, "Status", true);
  task.ShowInfo = settings.ReadBool(section, "Info", true);
  task.RaiseOnError = settings.ReadBool(section, "Cancel", true);
  task.HeaderCharset =
      static_cast<tMailCharset>(AbsInt(settings.ReadInteger(section, "HeadKod", 1)) % 4);
  task.TextCharset =
      static_cast<tMailCharset>(AbsInt(settings.ReadInteger(section, "TextKod", 1)) % 4);
  task.Encoding = static_cast<tMailEncoding>(AbsInt(settings.ReadInteger(section, "mime", 0)) % 6);
  long long tick = AbsInt(settings.ReadInteger(section, "Tick", 1000)) % 15000;
  if (tick == 0) task.Heartbeat = false;
  if (tick > 0 && tick < 150) tick = 150;
  task.HeartbeatMs = static_cast<int32_t>(tick);
  task.Host = settings.ReadString(section, "host", "");
  task.Receipt = settings.ReadBool(section, "receipt", false);
  task.ReceiptTo = task.Receipt ? task.MailFrom : "";
  task.NotificationTo = task.ReceiptTo;
  task.Login = settings.ReadString(section, "login", "");
  task.Password = settings.ReadString(section, "kenwort", "");
  task.PasswordEncoded = settings.ReadBool(section, "cipher", false);
  task.PasswordKey = task.PasswordEncoded ? settings.ReadString(section, "schlsl", "") : "";
  task.CAFile = Trim(settings.ReadString(section, "CAFile", ""));
  return !task.Host.empty() && !task.Login.empty() && !task.Password.empty();
}

void ApplyMailFrom(tSMTPTaskRecord& task, const std::string& mailFrom) {
  task.MailFrom = mailFrom;
  if (task.Receipt) {
    task.ReceiptTo = mailFrom;
    task.NotificationTo = mailFrom;
  }
}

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
  size_t open = entry.rfind('<');
  if (open != std::string_view::npos) {
    size_t close = entry.find('>', open + 1);
    if (close != std::string_view::npos) return Trim(entry.substr(open + 1, close - open - 1));
  }
  return Trim(entry);
}
