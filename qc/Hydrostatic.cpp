// Hydrostatic consistency: the thickness of each layer between standard
// levels (and from the station to the first of them) from the heights,
// against the hypsometric thickness from the mean virtual temperature.
#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "model/StandardLevels.h"
#include "qc/QcRun.h"
#include "qc/QcThresholds.h"

using namespace qc;

namespace {

double VirtualTemp(const TQcRun& run, int i) {
  const tAscentLevel& l = run.L(i);
  const double t = l.Temp + kKelvin;
  if (!run.Dew(i)) return t;
  const double e = 6.112 * std::exp(17.62 * l.DewPoint / (243.12 + l.DewPoint));
  const double q = 0.622 * e / (l.Pressure - 0.378 * e);
  return t * (1.0 + 0.608 * q);
}

constexpr bool LimitsFollowTheStandardLevels() {
  for (size_t i = 0; i < kHydrostaticLimits.size(); ++i)
    if (kHydrostaticLimits[i].Bottom != kStandardLevels[i]) return false;
  return kHydrostaticLimits.size() + 1 == kStandardLevels.size();
}
static_assert(LimitsFollowTheStandardLevels());

// The residual allowed between two standard levels (indices into
// kStandardLevels, bottom below top): the largest limit of the table's
// layers between them.
double LayerLimit(int bottom, int top) {
  double limit = 0;
  for (int i = bottom; i < top; ++i) limit = std::max(limit, kHydrostaticLimits[i].Limit);
  return limit;
}

}  // namespace

void CheckHydrostatic(TQcRun& run) {
  // The ends of the layers: the first level with height and temperature,
  // then each standard level present above it (of two levels at the same
  // standard level, the lower).
  std::vector<int> ends;
  int lastStandard = -1;
  for (int i = 0; i < run.P.Count; ++i) {
    if (!run.Height(i) || !run.Temp(i)) continue;
    const int standard = StandardIndex(run.L(i).Pressure);
    if (!ends.empty()) {
      if (standard <= lastStandard) continue;
      if (!(run.L(i).Pressure < run.L(ends.back()).Pressure - kStandardPressureMatch)) continue;
    }
    ends.push_back(i);
    lastStandard = standard;
  }
  for (size_t k = 1; k < ends.size(); ++k) {
    const int a = ends[k - 1], b = ends[k];
    const int bottom = StandardIndex(run.L(a).Pressure);
    // The baseline from the station is checked only as far as CQCHT
    // checks it.
    if (bottom < 0 && run.L(a).Pressure - run.L(b).Pressure > kBaselineSpan) continue;
    const double limit =
        bottom < 0 ? kBaselineLimit : LayerLimit(bottom, StandardIndex(run.L(b).Pressure));
    // Hypsometric thickness: (Rd / g0) * integral of Tv d ln p, trapezoids
    // over every level of the layer with a temperature.
    double integral = 0, previousTv = VirtualTemp(run, a), previousP = run.L(a).Pressure;
    for (int i = a + 1; i <= b; ++i) {
      if (!run.Temp(i)) continue;
      const double p = run.L(i).Pressure;
      if (p > previousP) continue;
      const double tv = VirtualTemp(run, i);
      integral += 0.5 * (tv + previousTv) * std::log(previousP / p);
      previousTv = tv;
      previousP = p;
    }
    const double fromTemp = kRd / kG0 * integral;
    const double fromHeights = run.L(b).Height - run.L(a).Height;
    const double residual = fromHeights - fromTemp;
    if (std::abs(residual) > limit)
      run.Add(b, TQcCheck::Hydrostatic, residual, limit,
              txt("Слой ") + (bottom < 0 ? txt("от старта") : Num(run.L(a).Pressure, 0)) + "-" +
                  Num(run.L(b).Pressure, 0) + txt(" гПа: толщина по высотам ") +
                  Num(fromHeights, 0) + txt(" м, по температуре ") + Num(fromTemp, 0) +
                  txt(" м, расхождение ") + Num(residual, 0) + txt(" м, предел ") + Num(limit, 0) +
                  txt(" м"));
  }
}
