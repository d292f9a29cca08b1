#pragma once
// One finding of the quality checks: which level, which check, the value
// that made it and the limit it passed, and a short text for the operator.
#include <cstdint>
#include <string>
#include <vector>

// The checks, in the order of their classes.
enum class TQcCheck : uint8_t {
  // Impossible values.
  PressureNotPositive,
  PressureNotFalling,
  HeightNotRising,
  TempImpossible,
  HumidityImpossible,
  DewPointAboveTemp,
  WindDirImpossible,
  WindSpeedImpossible,
  DisplacementJump,
  // Limits by pressure band.
  TempBand,
  HeightBand,
  WindSpeedBand,
  // Layers.
  Superadiabatic,
  Hydrostatic,
  // Spikes and drop-outs.
  TempSpike,
  DewPointSpike,
  WindSpike,
  HumidityDropout,
  // Wind.
  WindShear,
  WindReversal,
};

// The check's name as aerosend-cli prints it (ASCII, no blanks).
const char* QcCheckName(TQcCheck check);

// What a finding is about, for marking the table's cells: the reject-flag
// bits of the items (rfTemp, rfHumidity for the dew point, rfHeight, rfWind,
// rfPosition) and kQcPressure for the pressure.
constexpr uint8_t kQcPressure = 32;
uint8_t QcCheckItems(TQcCheck check);

struct tQcFinding {
  int Level = 0;        // index into the ascent's levels (the operator reads it + 1)
  double Pressure = 0;  // hPa
  TQcCheck Check = TQcCheck::TempSpike;
  double Value = 0;  // what the check measured, in the unit of the text
  double Limit = 0;  // the limit it passed
  std::string Text;  // short, Windows-1251
};

// "level<TAB>pressure<TAB>check<TAB>text": the level counted from 1, the
// pressure with one decimal.
std::string FormatQcFindingLine(const tQcFinding& finding);
