/*
 * Builds a read-only tQcProfile from an ascent message, runs every check pass over one shared
 * TQcRun that gathers findings, then sorts those findings by level. The qc helpers give the
 * thickness between two pressures, the index of a matching standard level, and the number text
 * used in findings.
 */
#include "qc/QualityChecks.h"

#include <algorithm>
#include <cmath>

#include "base/TextUtils.h"
#include "model/StandardLevels.h"
#include "qc/QcRun.h"
#include "qc/QcThresholds.h"

tQcProfile QcProfileOf(const TUAMessage& msg, const tFlagRejArr* flags) {
  tQcProfile p;
  p.Levels = msg.Profile.Levels.data();
  p.Count = std::min<int>(msg.Profile.LevelCount, kMaxLevels);
  // Working flags count only if there is one for every level read; a shorter array falls back to
  // each level's own RejFlags.
  if (flags && static_cast<int>(flags->size()) >= p.Count) p.Flags = flags->data();
  p.StationLat = msg.Station.StationLat;
  return p;
}

std::vector<tQcFinding> RunQualityChecks(const tQcProfile& profile) {
  TQcRun run(profile);
  CheckImpossibleValues(run);
  CheckOrder(run);
  CheckSpikes(run);
  CheckBandLimits(run);
  CheckSuperadiabatic(run);
  CheckHydrostatic(run);
  CheckWind(run);
  std::stable_sort(run.Findings.begin(), run.Findings.end(),
                   [](const tQcFinding& a, const tQcFinding& b) { return a.Level < b.Level; });
  return std::move(run.Findings);
}

namespace qc {

double Spacing(double p1, double p2) {
  // The negated comparisons also turn a NaN pressure into zero spacing.
  if (!(p1 > 0) || !(p2 > 0)) return 0;
  return kRd * kSpacingTemp / kG0 * std::abs(std::log(p1 / p2));
}

int StandardIndex(double pressure) {
  for (size_t k = 0; k < kStandardLevels.size(); ++k)
    if (std::abs(pressure - kStandardLevels[k]) <= kStandardPressureMatch)
      return static_cast<int>(k);
  return -1;
}

std::string Num(double v, int decimals) { return FormatReal(0, decimals, v); }

}  // namespace qc
