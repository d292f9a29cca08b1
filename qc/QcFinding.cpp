/*
 * Maps each check to its printed name and to the items a finding of it marks, and formats one
 * finding as a tab-separated line. QcCheckItems feeds TQcRun::Add, so the bits it returns decide
 * which values later checks leave out.
 */
#include "qc/QcFinding.h"

#include "base/TextUtils.h"
#include "model/UAMessage.h"

// The switch names each enumerator. "?" is returned only for a value outside them, such as a cast
// integer.
const char* QcCheckName(TQcCheck check) {
  switch (check) {
    case TQcCheck::PressureNotPositive: return "pressure-not-positive";
    case TQcCheck::PressureNotFalling: return "pressure-not-falling";
    case TQcCheck::HeightNotRising: return "height-not-rising";
    case TQcCheck::TempImpossible: return "temperature-impossible";
    case TQcCheck::HumidityImpossible: return "humidity-impossible";
    case TQcCheck::DewPointAboveTemp: return "dew-point-above-temperature";
    case TQcCheck::WindDirImpossible: return "wind-direction-impossible";
    case TQcCheck::WindSpeedImpossible: return "wind-speed-impossible";
    case TQcCheck::DisplacementJump: return "displacement-jump";
    case TQcCheck::TempBand: return "temperature-limit";
    case TQcCheck::HeightBand: return "height-limit";
    case TQcCheck::WindSpeedBand: return "wind-speed-limit";
    case TQcCheck::Superadiabatic: return "superadiabatic";
    case TQcCheck::Hydrostatic: return "hydrostatic";
    case TQcCheck::TempSpike: return "temperature-spike";
    case TQcCheck::DewPointSpike: return "dew-point-spike";
    case TQcCheck::WindSpike: return "wind-spike";
    case TQcCheck::HumidityDropout: return "humidity-dropout";
    case TQcCheck::WindShear: return "wind-shear";
    case TQcCheck::WindReversal: return "wind-reversal";
  }
  return "?";
}

// Pressure checks return kQcPressure, which TQcRun::In treats as the whole level being out.
// Dew-point checks and the humidity drop-out return rfHumidity, which TQcRun::Dew reads together
// with rfTemp. A value outside the enumerators marks nothing.
uint8_t QcCheckItems(TQcCheck check) {
  switch (check) {
    case TQcCheck::PressureNotPositive:
    case TQcCheck::PressureNotFalling: return kQcPressure;
    case TQcCheck::HeightNotRising:
    case TQcCheck::HeightBand:
    case TQcCheck::Hydrostatic: return rfHeight;
    case TQcCheck::TempImpossible:
    case TQcCheck::TempBand:
    case TQcCheck::Superadiabatic:
    case TQcCheck::TempSpike: return rfTemp;
    case TQcCheck::HumidityImpossible:
    case TQcCheck::DewPointAboveTemp:
    case TQcCheck::DewPointSpike:
    case TQcCheck::HumidityDropout: return rfHumidity;
    case TQcCheck::WindDirImpossible:
    case TQcCheck::WindSpeedImpossible:
    case TQcCheck::WindSpeedBand:
    case TQcCheck::WindSpike:
    case TQcCheck::WindShear:
    case TQcCheck::WindReversal: return rfWind;
    case TQcCheck::DisplacementJump: return rfPosition;
  }
  return 0;
}

std::string FormatQcFindingLine(const tQcFinding& f) {
  // Level index 0 prints as 1, and the check's name contains no tab, so the four fields stay
  // separable.
  return std::to_string(f.Level + 1) + '\t' + FormatReal(0, 1, f.Pressure) + '\t' +
         QcCheckName(f.Check) + '\t' + f.Text;
}
