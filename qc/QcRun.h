#pragma once
// The state one run of the quality checks shares between its check classes:
// the profile, the values found wrong so far (left out of later checks) and
// the findings.  For qc/ and its tests.
#include <algorithm>
#include <string>
#include <vector>

#include "qc/QualityChecks.h"

class TQcRun {
 public:
  explicit TQcRun(const tQcProfile& profile)
      : P(profile), Suspect(static_cast<size_t>(std::max(profile.Count, 0)), 0) {}

  const tQcProfile& P;
  // Per level, the items (QcCheckItems bits) an earlier check found wrong.
  std::vector<uint8_t> Suspect;
  std::vector<tQcFinding> Findings;

  const tAscentLevel& L(int i) const { return P.Levels[i]; }
  // The level takes part at all: not rejected as a whole, something of it
  // still used, a pressure above 0 that no check found wrong.
  bool In(int i) const {
    const uint8_t f = P.FlagsOf(i);
    return f != rfAll && TUAMessage::LevelUsableWith(L(i), f) && L(i).Pressure > 0 &&
           !(Suspect[static_cast<size_t>(i)] & kQcPressure);
  }
  bool Temp(int i) const { return In(i) && Kept(i, rfTemp) && IsPresent(L(i).Temp); }
  // The dew point goes with the temperature, flagged or found wrong.
  bool Dew(int i) const {
    return In(i) && !DewPointRejected(P.FlagsOf(i)) &&
           !(Suspect[static_cast<size_t>(i)] & (rfTemp | rfHumidity)) && IsPresent(L(i).DewPoint);
  }
  bool Height(int i) const { return In(i) && Kept(i, rfHeight) && IsPresent(L(i).Height); }
  bool Wind(int i) const { return In(i) && Kept(i, rfWind) && BothWindValues(L(i)); }
  bool Position(int i) const { return In(i) && Kept(i, rfPosition) && BothPositionValues(L(i)); }

  void Add(int level, TQcCheck check, double value, double limit, std::string text) {
    Suspect[static_cast<size_t>(level)] |= QcCheckItems(check);
    Findings.push_back({level, L(level).Pressure, check, value, limit, std::move(text)});
  }

 private:
  bool Kept(int i, uint8_t item) const {
    return !(P.FlagsOf(i) & item) && !(Suspect[static_cast<size_t>(i)] & item);
  }
};

// The check classes, in the order RunQualityChecks runs them.
void CheckImpossibleValues(TQcRun& run);  // the BUFR table (ImpossibleValues.cpp)
void CheckOrder(TQcRun& run);             // stuck pressure, height, displacement
void CheckSpikes(TQcRun& run);            // spikes and humidity drop-outs
void CheckBandLimits(TQcRun& run);
void CheckSuperadiabatic(TQcRun& run);
void CheckHydrostatic(TQcRun& run);
void CheckWind(TQcRun& run);  // shear and reversals

// Helpers the classes share.
namespace qc {
// Height between two pressures for a layer at kSpacingTemp, m.
double Spacing(double p1, double p2);
// Standard level index of a pressure (kStandardLevels), -1 when none.
int StandardIndex(double pressure);
// Fixed notation with one decimal.
std::string Num(double v, int decimals = 1);
}  // namespace qc
