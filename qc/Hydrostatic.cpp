// Hydrostatic consistency: the thickness of each layer between standard
// levels (and from the station to the first of them) from the heights,
// against the hypsometric thickness from the mean virtual temperature.
#include <cmath>

#include "base/CodePage.h"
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

}  // namespace

void CheckHydrostatic(TQcRun& run) {
  // The ends of the layers: the first level with height and temperature,
  // then each standard level present (the one marked standard first).
  std::vector<int> ends;
  for (int i = 0; i < run.P.Count; ++i) {
    if (!run.Height(i) || !run.Temp(i)) continue;
    if (ends.empty()) {
      ends.push_back(i);
      continue;
    }
    if (StandardIndex(run.L(i).Pressure) < 0 ||
        !(run.L(i).Pressure < run.L(ends.back()).Pressure - kStandardPressureMatch))
      continue;
    ends.push_back(i);
  }
  for (size_t k = 1; k < ends.size(); ++k) {
    const int a = ends[k - 1], b = ends[k];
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
    const double logRatio = std::log(run.L(a).Pressure / run.L(b).Pressure);
    const double meanTv = logRatio > 0 ? integral / logRatio : kSpacingTemp;
    const double fromTemp = kRd / kG0 * integral;
    const double fromHeights = run.L(b).Height - run.L(a).Height;
    const double residual = fromHeights - fromTemp;
    const double limit = kHydrostaticBase + kRd * meanTv / kG0 * kPressureError / run.L(b).Pressure;
    if (std::abs(residual) > limit)
      run.Add(b, TQcCheck::Hydrostatic, residual, limit,
              txt("Слой ") + (k == 1 ? txt("от старта") : Num(run.L(a).Pressure, 0)) + "-" +
                  Num(run.L(b).Pressure, 0) + txt(" гПа: толщина по высотам ") +
                  Num(fromHeights, 0) + txt(" м, по температуре ") + Num(fromTemp, 0) +
                  txt(" м, расхождение ") + Num(residual, 0) + txt(" м, предел ") + Num(limit, 0) +
                  txt(" м"));
  }
}
