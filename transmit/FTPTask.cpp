#include "transmit/FTPTask.h"

#include <cstdlib>

#include "base/MyIniFile.h"
#include "base/TextUtils.h"

namespace {

uint32_t AbsMs(int value) {
  return static_cast<uint32_t>(std::llabs(static_cast<long long>(value)));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ReadFTPTask(const TMyIniFile& settings, std::string_view section, tFTPTaskRecord& task) {
  task.Passive = settings.ReadBool(section, "PASV", false);
  task.CheckRemoteNames = true;
  task.CheckSize = settings.ReadBool(section, "CHECKSIZE", true);
  task.Host = settings.ReadString(section, "URL", "");
  task.RemoteDir = Trim(settings.ReadString(section, "PATH", ""));
  task.User = settings.ReadString(section, "USER", "");
  task.Password = settings.ReadString(section, "PWD", "");
  task.ForceConnect = settings.ReadBool(section, "FORCECONNECT", false);
  task.ForceDisconnect = settings.ReadBool(section, "FORCEDISCONNECT", false);
  task.ConnectTimeout = AbsMs(settings.ReadInteger(section, "TOUT_CONNECT", 0));
  task.ReceiveTimeout = AbsMs(settings.ReadInteger(section, "TOUT_RECEIVE", 0));
  task.SendTimeout = AbsMs(settings.ReadInteger(section, "TOUT_SEND", 0));
  long long chunk =
      std::llabs(static_cast<long long>(settings.ReadInteger(section, "CHUNK", 1024)));
  task.ChunkSize = (chunk < 256 || chunk > 4096) ? 1024 : static_cast<uint16_t>(chunk);
  task.PasswordEncoded = settings.ReadBool(section, "encode", false);
  task.PasswordKey = task.PasswordEncoded ? settings.ReadString(section, "enkey", "") : "";
  return !task.Host.empty() && !task.User.empty() && !task.Password.empty();
}

std::string DecodePassword(std::string_view key, std::string_view hex) {
  std::string result;
  size_t pairs = hex.size() / 2;
  result.reserve(pairs);
  for (size_t i = 0; i < pairs; ++i) {
    int hi = HexDigit(hex[2 * i]);
    int lo = HexDigit(hex[2 * i + 1]);
    int value = (hi < 0 || lo < 0) ? 32 : hi * 16 + lo;
    if (!key.empty()) value ^= static_cast<unsigned char>(key[i % key.size()]);
    result.push_back(static_cast<char>(value & 0xFF));
  }
  return result;
}
