#pragma once
// The ascent description of the ARM family (".stg"): a small little-endian
// binary file whose size and byte 55 tell which kind of sonde flew.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"

struct tStgRecord {
  int Kind = 0;              // 0 .. 5
  int32_t StationIndex = 0;  // WMO index
  std::string CloudGroup;    // at most 5 characters
  int16_t LaunchDay = 0, LaunchMonth = 0, LaunchYear = 0;
  float LaunchHours = 0;  // time of day, hours with fraction
};

// Reads a .stg file.  Sizes and kinds the program does not know raise
// EAeroError "Зонд не опознан"; a file shorter than what its kind needs or
// one that cannot be read raises EAeroError naming the file.  True otherwise.
bool ReadStgFile(const std::string& path, tStgRecord& record);
// The same from the file's bytes; name is used in error texts.
void DecodeStg(std::string_view bytes, const std::string& name, tStgRecord& record);

// The launch time of the record, to the whole second.  A negative or
// impossible date, or a time of day outside 0 .. 24 hours, raises EAeroError
// naming the file at path.
TDateTime StgLaunchTime(const tStgRecord& record, const std::string& path);
// The same without raising: nullopt for a date or time that StgLaunchTime
// refuses.
std::optional<TDateTime> TryStgLaunchTime(const tStgRecord& record);

// The radiosonde type code of a .stg kind.
uint8_t StgSondeCode(int kind);
