#include "sources/PEXStgLib.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"

namespace {

constexpr size_t kFirstBlock = 55;  // bytes 0 .. 54
constexpr size_t kThirdBlock = 46;
// Offsets inside the third block.
constexpr size_t kCloudGroup = 20;
constexpr size_t kDay = 26;
constexpr size_t kMonth = 28;
constexpr size_t kYear = 30;
constexpr size_t kHours = 32;
constexpr size_t kStationIndex = 20;  // in the first block

// The sizes and kind bytes tell the sonde; a file that fits none of them is
// damaged or cut short, and the message says which file and how.
[[noreturn]] void Unknown(const std::string& name, const std::string& why) {
  throw EFileUnreadable(txt("Зонд не опознан: файл ") + DisplayPath(name) + " - " + why, name);
}

int16_t I16(const unsigned char* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }
uint32_t U32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// A sequential reader that refuses to run past the end of the file.
class TByteReader {
 public:
  TByteReader(std::string_view bytes, const std::string& name) : bytes_(bytes), name_(name) {}
  const unsigned char* Take(size_t n) {
    if (bytes_.size() - pos_ < n)
      throw EFileUnreadable(txt("Ошибка чтения файла ") + name_ +
                                txt(": файл короче, чем нужно (") + std::to_string(bytes_.size()) +
                                txt(" байт)"),
                            name_);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data()) + pos_;
    pos_ += n;
    return p;
  }

 private:
  std::string_view bytes_;
  const std::string& name_;
  size_t pos_ = 0;
};

}  // namespace

void DecodeStg(std::string_view bytes, const std::string& name, tStgRecord& record) {
  const size_t size = bytes.size();
  int kind;
  if (size >= 184 && size <= 186) kind = 0;
  else if (size == 154 || size == 155 || size == 165 || size == 166) kind = 1;
  else
    Unknown(name, std::to_string(size) +
                      txt(" байт, а файл описания зондирования бывает длиной 154, 155, 165, 166 "
                          "или 184-186 байт"));

  TByteReader in(bytes, name);
  const unsigned char* first = in.Take(kFirstBlock);
  if (size == 155 || size == 165 || size == 166 || size == 185 || size == 186) {
    const int b = *in.Take(1);
    if (b > 5 || (kind == 1 && b != 1) || (kind == 0 && b == 1))
      Unknown(name, txt("тип зонда (байт 56) ") + std::to_string(b) + txt(" при длине ") +
                        std::to_string(size) + txt(" байт"));
    if (size == 186 && b >= 2) kind = b;
  }
  in.Take(kind == 1 ? 64 : 84);
  const unsigned char* third = in.Take(kThirdBlock);

  record.Kind = kind;
  record.StationIndex = static_cast<int32_t>(U32(first + kStationIndex));
  const size_t len = std::min<size_t>(third[kCloudGroup], 5);
  record.CloudGroup.assign(reinterpret_cast<const char*>(third + kCloudGroup + 1), len);
  record.LaunchDay = I16(third + kDay);
  record.LaunchMonth = I16(third + kMonth);
  record.LaunchYear = I16(third + kYear);
  record.LaunchHours = std::bit_cast<float>(U32(third + kHours));
}

bool ReadStgFile(const std::string& path, tStgRecord& record) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    throw EFileUnreadable(txt("Не могу прочитать файл ") + DisplayPath(path), path);
  DecodeStg(bytes, path, record);
  return true;
}

std::optional<TDateTime> TryStgLaunchTime(const tStgRecord& record) {
  if (record.LaunchDay < 0 || record.LaunchMonth < 0 || record.LaunchYear < 0) return std::nullopt;
  const auto date = TryEncodeDate(record.LaunchYear, record.LaunchMonth, record.LaunchDay);
  // A time of day outside the day is a damaged file; NaN would otherwise run
  // into every file name made from the launch time.
  if (!date || !(record.LaunchHours >= 0.0f && record.LaunchHours < 24.0f)) return std::nullopt;
  // The hours are a single-precision number: 10:42 is stored as 10.6999998 h.
  // Taken as it is, the launch would be 10:41:59.999 in file names and in
  // BUFR; the sounding software records whole seconds, so round to them.
  return *date + std::nearbyint(record.LaunchHours * 3600.0) / 86400.0;
}

TDateTime StgLaunchTime(const tStgRecord& record, const std::string& path) {
  const auto t = TryStgLaunchTime(record);
  if (!t)
    throw EFileUnreadable(txt("Неверные дата или время выпуска в файле описания зондирования ") +
                              DisplayPath(path) + ": " + std::to_string(record.LaunchDay) + "." +
                              std::to_string(record.LaunchMonth) + "." +
                              std::to_string(record.LaunchYear) + " " +
                              FormatReal(0, 4, record.LaunchHours) + txt(" ч"),
                          path);
  return *t;
}

uint8_t StgSondeCode(int kind) {
  switch (kind) {
    case 0:
    case 2: return 75;
    case 1: return 76;
    case 3: return 58;
    case 4: return 68;
    case 5: return 28;
    default: return 255;
  }
}
