/*
 * Reads an integer [BUFR] key as its absolute value and throws when that exceeds max, naming the
 * file, key and range. For example, -7 reads as 7.
 */
#include "model/BUFRMagnitude.h"

#include <cstdlib>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/MyIniFile.h"

long long ReadBUFRMagnitude(const TMyIniFile& ini, const char* key, int def, long long max) {
  const long long v = std::llabs(static_cast<long long>(ini.ReadInteger("BUFR", key, def)));
  if (v > max)
    throw ESettingValue(ini.FileName() + ": [BUFR] " + key + "=" + std::to_string(v) +
                            txt(" - значение вне допустимого диапазона 0..") + std::to_string(max),
                        ini.FileName(), "BUFR", key);
  return v;
}
