#pragma once
// The processed-ascent file of the ARM family (".EDT"): a 32-byte header of
// eleven 16-bit words and then 44-byte records to the end of the file, all
// little-endian.  The file is decoded field by field, so the program does
// not depend on how the compiler lays out its own records.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sources/MyBaseArray.h"

// A value at or below this is missing in the ARM binary files.
constexpr float kEdtMissing = -999.0f;

// Bits of the flag words.
enum : uint16_t {
  efSurface = 0x1,
  efTropopause = 0x2,
  efSignificantTU = 0x4,
  efSignificantWind = 0x8,
  efMaxWind = 0x10,
  efStandard = 0x20,
};

// One EDT record as the program holds it.
struct tEdtRecord {
  float Time;       // s since launch; negative when there is none
  float Pressure;   // hPa
  float Temp;       // degC
  float Humidity;   // %
  float Height;     // m
  float WindDir;    // degrees
  float WindSpeed;  // m/s
  float East;       // m east of the station (negative: west)
  float North;      // m north of the station (negative: south)
  float Extra;      // carried along, not used
  uint16_t FlagA;   // receives the standard-level mark
  uint16_t FlagB;   // kinds of level (ef* bits)
};
static_assert(sizeof(tEdtRecord) == 44);

constexpr size_t kEdtHeaderSize = 32;
constexpr size_t kEdtRecordSize = 44;

// Header words with a meaning for the program.
constexpr int kEdtLastWindWord = 2;  // word 3: index of the last record with wind
constexpr int kEdtPartIEndWord = 5;  // word 6: record that closes the data to 100 hPa, 0: none

class TPEXEdtData : public tMyBaseArray<tEdtRecord> {
 public:
  TPEXEdtData();

  // The eleven header words (word n of the file is Header[n - 1]).
  std::array<int16_t, 11> Header{};

  // Empties the list and sets the header words to 0.
  void Clear();
  // Reads the file.  A file that cannot be read, is shorter than its header
  // or ends inside a record raises EAeroError with a text naming the file.
  // Values that are not numbers (NaN, infinities) are read as missing.
  bool LoadFromFile(const std::string& path);
  // The same from the file's bytes; name is used in error texts.
  void LoadFromBytes(std::string_view bytes, const std::string& name);
};

// The mapping of flag word B to the level significance bits of the model.
uint32_t EdtFlagsToSig(uint16_t flagB);
