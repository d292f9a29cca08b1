// Impossible values beyond the BUFR table: a pressure that stays the same
// while the balloon rises (a stuck sensor), a height that falls, and a
// displacement no balloon can make.
#include <cmath>

#include "base/CodePage.h"
#include "qc/QcRun.h"
#include "qc/QcThresholds.h"

using namespace qc;

namespace {

void CheckStuckPressure(TQcRun& run) {
  int ref = -1;       // the last level at which the pressure fell
  int runStart = -1;  // the first level of a run at the same pressure
  bool reported = false;
  for (int i = 0; i < run.P.Count; ++i) {
    if (!run.In(i)) continue;
    if (ref < 0 || run.L(i).Pressure < run.L(ref).Pressure) {
      ref = i;
      runStart = -1;
      reported = false;
      continue;
    }
    // Not falling (a rise was found by the table already and left out).
    if (runStart < 0) runStart = i;
    if (reported) {
      run.Suspect[static_cast<size_t>(i)] |= kQcPressure;
      continue;
    }
    if (!run.Height(i) || !run.Height(ref)) continue;
    const double dz = run.L(i).Height - run.L(ref).Height;
    const double t = run.Temp(ref) ? run.L(ref).Temp + kKelvin : kSpacingTemp;
    const double p = run.L(ref).Pressure;
    const double fall = p * (1.0 - std::exp(-kG0 * dz / (kRd * t)));
    if (fall > kStuckPressureFall) {
      run.Add(runStart, TQcCheck::PressureNotFalling, fall, kStuckPressureFall,
              txt("Давление ") + Num(p) + txt(" гПа не меняется, а высота выросла на ") +
                  Num(dz, 0) + txt(" м (должно упасть на ") + Num(fall) + txt(" гПа)"));
      for (int k = runStart; k <= i; ++k) run.Suspect[static_cast<size_t>(k)] |= kQcPressure;
      reported = true;
    }
  }
}

void CheckHeightRising(TQcRun& run) {
  int ref = -1;
  for (int i = 0; i < run.P.Count; ++i) {
    if (!run.Height(i)) continue;
    if (ref >= 0 && run.L(i).Height < run.L(ref).Height) {
      run.Add(i, TQcCheck::HeightNotRising, run.L(i).Height, run.L(ref).Height,
              txt("Высота ") + Num(run.L(i).Height, 0) + txt(" м ниже высоты ") +
                  Num(run.L(ref).Height, 0) + txt(" м уровня ") + std::to_string(ref + 1));
      continue;
    }
    ref = i;
  }
}

void CheckDisplacement(TQcRun& run) {
  constexpr double kMetresPerDegree = 111195.0;
  const double cosLat = std::cos(run.P.StationLat * M_PI / 180.0);
  int ref = -1;
  for (int i = 0; i < run.P.Count; ++i) {
    if (!run.Position(i) || !IsPresent(run.L(i).Time) || run.L(i).Time < 0) continue;
    if (ref >= 0) {
      const double dt = run.L(i).Time - run.L(ref).Time;
      if (!(dt > 0)) continue;
      const double dy = (run.L(i).LatShift - run.L(ref).LatShift) * kMetresPerDegree;
      const double dx = (run.L(i).LonShift - run.L(ref).LonShift) * kMetresPerDegree * cosLat;
      const double d = std::hypot(dx, dy);
      const double limit = kDisplacementSpeed * dt + kDisplacementAllowance;
      if (d > limit) {
        run.Add(i, TQcCheck::DisplacementJump, d, limit,
                txt("Шар сместился на ") + Num(d / 1000.0, 2) + txt(" км за ") + Num(dt, 0) +
                    txt(" с, предел ") + Num(limit / 1000.0, 2) + txt(" км"));
        continue;
      }
    }
    ref = i;
  }
}

}  // namespace

void CheckOrder(TQcRun& run) {
  CheckStuckPressure(run);
  CheckHeightRising(run);
  CheckDisplacement(run);
}
