#pragma once
// Writes a complete ARM-family ascent (system 8) from given records: the
// .stg description in RAW\yymm, the .EDT series in RESULT\yymm and the text
// product files ttaa ... ttdd, sloy and priz, so that tests can read an
// ascent back through TuaARMMessage.  The binary files are encoded here on
// their own, byte by byte, not with the reader's code.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/DateTime.h"

// One record of the .EDT series.  A value of -999 or below is missing; east
// and north are signed displacements in metres.
struct TArmRecord {
  float Time = 0;       // s since launch, negative: none
  float Pressure = 0;   // hPa
  float Temp = 0;       // degC
  float Humidity = 0;   // %
  float Height = 0;     // m
  float WindDir = 0;    // degrees
  float WindSpeed = 0;  // m/s
  float East = 0;       // m
  float North = 0;      // m
  float Extra = 0;      // the value the program carries along
  uint16_t FlagA = 0;
  uint16_t FlagB =
      0;  // 0x1 surface, 0x2 tropopause, 0x4 sig. T/U, 0x8 sig. wind, 0x10 max wind, 0x20 standard
};

struct TArmAscent {
  std::string DataRoot;    // the sounding software's data root (ArmDataFolder)
  std::string TextFolder;  // empty: DataRoot
  bool UseTxtExt = false;  // text files named ttaa.txt ... instead of ttaa ...
  bool WriteTexts = true;
  TDateTime NominalTime = 0;  // gives the yymmddhh names
  TDateTime LaunchTime = 0;   // written into the .stg; 0: NominalTime
  int StgSize = 186;          // 186 or 166; other sizes make damaged files for tests
  uint8_t StgKindByte = 0;    // byte 55
  int32_t StationIndex = 0;
  std::string CloudGroup = "71650";
  std::vector<TArmRecord> Records;
  int LastWindRecord = -1;                // header word 3; -1: the last record
  int PartIEndRecord = 0;                 // header word 6; 0: none
  std::array<int16_t, 11> ExtraHeader{};  // the other header words (3 and 6 are overwritten)
  // Contents of ttaa, ttbb, ttcc, ttdd, sloy, priz; an empty one gets the
  // generator's own text (ArmProductText).
  std::array<std::string, 6> Texts{};
};

struct TArmAscentFiles {
  std::string StgFile;
  std::string EdtFile;
  std::vector<std::string> TextFiles;  // ttaa, ttbb, ttcc, ttdd, sloy, priz
};

// The text the sounding software would leave in product file 0 ... 5 (ttaa,
// ttbb, ttcc, ttdd, sloy, priz) for the ascent: the four TEMP parts on several
// CR LF lines, each beginning with its marker and ending with "=", part B
// with a 31313 section naming sonde type 80; the layer line beginning with
// "СЛОЙ", the index and the day-and-hour group; the surface-layer table after
// three heading lines.  Windows-1251.
std::string ArmProductText(const TArmAscent& ascent, int file);

// The bytes of the .stg and .EDT files of an ascent.
std::string EncodeArmStg(const TArmAscent& ascent);
std::string EncodeArmEdt(const TArmAscent& ascent);
// Writes every file of the ascent under its data root (folders created).
TArmAscentFiles WriteArmAscent(const TArmAscent& ascent);

// A smooth ascent from the surface up to topPressure: a record every
// `step` seconds at 5 m/s, temperature falling 6.5 K/km to 11 km, pressure
// from the hypsometric equation, wind growing with height and the balloon
// drifting with it (west and south of the station when westWind is false).
struct TArmProfileParams {
  float SurfacePressure = 1013.0f;
  float SurfaceHeight = 150.0f;
  float SurfaceTemp = 15.0f;
  float SurfaceHumidity = 70.0f;
  double TopPressure = 8.0;
  double Step = 10.0;  // s
  bool DriftNorthEast = true;
};
std::vector<TArmRecord> SyntheticArmProfile(const TArmProfileParams& params);
// How many standard levels the ARM source inserts between the first n
// records (n >= 1), which are in falling pressure.
int StandardLevelsPassed(const std::vector<TArmRecord>& records, size_t n);
