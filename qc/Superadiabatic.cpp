// Superadiabatic layers: the potential temperature falling through a layer
// above the lowest kSurfaceLayer hPa.
#include <cmath>

#include "base/CodePage.h"
#include "qc/QcRun.h"
#include "qc/QcThresholds.h"

using namespace qc;

void CheckSuperadiabatic(TQcRun& run) {
  double surface = -1;
  for (int i = 0; i < run.P.Count && surface < 0; ++i)
    if (run.In(i)) surface = run.L(i).Pressure;
  if (surface < 0) return;
  double highest = -1;  // the highest potential temperature so far, K
  int highestLevel = -1;
  bool inLayer = false;  // a layer was found and theta is still below its top's
  for (int i = 0; i < run.P.Count; ++i) {
    if (!run.Temp(i) || run.L(i).Pressure > surface - kSurfaceLayer) continue;
    const double theta = (run.L(i).Temp + kKelvin) * std::pow(1000.0 / run.L(i).Pressure, kKappa);
    const double limit = kThetaDecrease + kKappa * theta * kPressureResolution / run.L(i).Pressure;
    if (inLayer) {
      // One finding per layer: it ends where theta is back up to where it began.
      if (theta < highest) continue;
      inLayer = false;
    }
    if (highestLevel >= 0 && highest - theta > limit) {
      run.Add(i, TQcCheck::Superadiabatic, highest - theta, limit,
              txt("Сверхадиабатический слой: потенциальная температура упала на ") +
                  Num(highest - theta) + txt(" K от уровня ") + std::to_string(highestLevel + 1) +
                  txt(" (") + Num(run.L(highestLevel).Pressure) + txt(" гПа), предел ") +
                  Num(limit) + " K");
      inLayer = true;
    } else if (highestLevel < 0 || theta > highest) {
      highest = theta;
      highestLevel = i;
    }
  }
}
