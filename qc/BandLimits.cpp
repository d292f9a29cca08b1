// Temperature, standard-level height and wind speed within the limits of
// their pressure band (kBandLimits).
#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "qc/QcRun.h"
#include "qc/QcThresholds.h"

using namespace qc;

namespace {

// The limits at a pressure: a standard level's own, between two standard
// levels the wider of theirs, below 1000 hPa those of 1000 hPa, above
// 10 hPa the MADIS row for above 10 hPa.
tBandLimit LimitsAt(double p) {
  const int s = StandardIndex(p);
  if (s >= 0) return kBandLimits[static_cast<size_t>(s)];
  if (p > kBandLimits.front().Pressure) return kBandLimits.front();
  if (p < kBandLimits.back().Pressure) return kBandAbove10;
  size_t j = 0;
  while (kBandLimits[j + 1].Pressure > p) ++j;
  const tBandLimit& a = kBandLimits[j];
  const tBandLimit& b = kBandLimits[j + 1];
  return {p,
          0,
          0,
          std::min(a.TempLow, b.TempLow),
          std::max(a.TempHigh, b.TempHigh),
          std::max(a.SpeedKnots, b.SpeedKnots)};
}

}  // namespace

void CheckBandLimits(TQcRun& run) {
  for (int i = 0; i < run.P.Count; ++i) {
    if (!run.In(i)) continue;
    const tAscentLevel& l = run.L(i);
    const tBandLimit lim = LimitsAt(l.Pressure);
    if (run.Temp(i) && (l.Temp < lim.TempLow || l.Temp > lim.TempHigh))
      run.Add(i, TQcCheck::TempBand, l.Temp, l.Temp < lim.TempLow ? lim.TempLow : lim.TempHigh,
              txt("Температура ") + Num(l.Temp) + txt(" °C вне ") + Num(lim.TempLow, 0) + "..." +
                  Num(lim.TempHigh, 0) + txt(" °C для этого давления"));
    if (run.Height(i) && lim.HeightHigh > lim.HeightLow &&
        (l.Height < lim.HeightLow || l.Height > lim.HeightHigh))
      run.Add(i, TQcCheck::HeightBand, l.Height,
              l.Height < lim.HeightLow ? lim.HeightLow : lim.HeightHigh,
              txt("Высота ") + Num(l.Height, 0) + txt(" м вне ") + Num(lim.HeightLow, 0) + "..." +
                  Num(lim.HeightHigh, 0) + txt(" м для уровня ") + Num(lim.Pressure, 0) +
                  txt(" гПа"));
    const double speedLimit = lim.SpeedKnots * kKnot;
    if (run.Wind(i) && l.WindSpeed > speedLimit)
      run.Add(i, TQcCheck::WindSpeedBand, l.WindSpeed, speedLimit,
              txt("Скорость ветра ") + Num(l.WindSpeed) + txt(" м/с выше ") + Num(speedLimit) +
                  txt(" м/с для этого давления"));
  }
}
