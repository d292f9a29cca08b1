/*
 * Loads an EDT file into the record list. The file is a header of 16-bit words followed by
 * fixed-size records, and every value is assembled little-endian byte by byte, whatever the host.
 * Short or truncated files raise exceptions naming the file. EdtFlagsToSig maps the file's flag
 * bits to the model's significance bits.
 */
#include "sources/PEXEdtLib.h"

#include <bit>
#include <cmath>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "model/UAMessage.h"

namespace {

// Room for 720 records is reserved up front.
constexpr size_t kInitialCapacity = 720;

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The four bytes are assembled little-endian, then reinterpreted as an IEEE float.
float F32(const unsigned char* p) {
  const uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                        static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  const float v = std::bit_cast<float>(bits);
  // A NaN or an infinity is no measurement; left as it is it would slip past
  // every "above -999" test and end up in the products.
  return std::isfinite(v) ? v : static_cast<float>(kMissing);
}

// Ten floats at 4-byte steps from offset 0 to 36, then two 16-bit flag words at 40 and 42.
tEdtRecord DecodeRecord(const unsigned char* p) {
  tEdtRecord r;
  r.Time = F32(p + 0);
  r.Pressure = F32(p + 4);
  r.Temp = F32(p + 8);
  r.Humidity = F32(p + 12);
  r.Height = F32(p + 16);
  r.WindDir = F32(p + 20);
  r.WindSpeed = F32(p + 24);
  r.East = F32(p + 28);
  r.North = F32(p + 32);
  r.Extra = F32(p + 36);
  r.FlagA = U16(p + 40);
  r.FlagB = U16(p + 42);
  return r;
}

}  // namespace

TPEXEdtData::TPEXEdtData() : tMyBaseArray(kInitialCapacity) {}

void TPEXEdtData::Clear() {
  tMyBaseArray::Clear();
  // The header is zeroed too, so a failed load leaves an empty list and an all-zero header.
  Header.fill(0);
}

bool TPEXEdtData::LoadFromFile(const std::string& path) {
  Clear();
  std::string bytes;
  if (!ReadFileBytes(path, bytes))
    throw EFileUnreadable(txt("Не могу прочитать файл ") + DisplayPath(path), path);
  // Failure is reported only through exceptions; whenever this returns, the result is true.
  LoadFromBytes(bytes, path);
  return true;
}

void TPEXEdtData::LoadFromBytes(std::string_view bytes, const std::string& name) {
  // The list is cleared before the size checks, so no earlier data survives a rejected file.
  Clear();
  if (bytes.size() < kEdtHeaderSize)
    throw EFileUnreadable(txt("Файл ") + name + txt(" повреждён: он короче заголовка (") +
                              std::to_string(bytes.size()) + txt(" байт)"),
                          name);
  const size_t body = bytes.size() - kEdtHeaderSize;
  // The reported record is the 1-based number of the partial one. For example, a 100-byte body
  // gives 100 / 44 + 1 = 3, with 12 bytes present.
  if (body % kEdtRecordSize != 0)
    throw EFileContent(txt("Файл ") + name + txt(" повреждён: последняя запись неполная (") +
                           std::to_string(body % kEdtRecordSize) + txt(" байт из 44)"),
                       name, static_cast<long long>(body / kEdtRecordSize + 1),
                       EFileContent::TUnit::Record);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  // Words above 32767 become negative after the cast.
  for (size_t w = 0; w < Header.size(); ++w) Header[w] = static_cast<int16_t>(U16(p + 2 * w));
  for (size_t off = kEdtHeaderSize; off < bytes.size(); off += kEdtRecordSize)
    Add(DecodeRecord(p + off));
}

uint32_t EdtFlagsToSig(uint16_t flagB) {
  uint32_t sig = 0;
  if (flagB & efSurface) sig |= sigSurface;
  if (flagB & efStandard) sig |= sigStandard;
  if (flagB & efTropopause) sig |= sigTropopause;
  // A maximum-wind flag also sets both significant-wind bits.
  if (flagB & efMaxWind) sig |= sigMaxWind | sigSignificantWind1 | sigSignificantWind2;
  if (flagB & efSignificantTU) sig |= sigSignificantTemp | sigSignificantHumidity;
  if (flagB & efSignificantWind) sig |= sigSignificantWind1 | sigSignificantWind2;
  return sig;
}
