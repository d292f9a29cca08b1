// Wind: the speed changing between neighbouring wind levels beyond a shear
// limit, and the direction reversing at speeds above kReversalSpeed.
#include <algorithm>
#include <cmath>

#include "base/CodePage.h"
#include "qc/QcRun.h"
#include "qc/QcThresholds.h"

using namespace qc;

void CheckWind(TQcRun& run) {
  // The last level with a kept wind. Levels without one are bridged, not treated as breaks.
  int previous = -1;
  for (int i = 0; i < run.P.Count; ++i) {
    if (!run.Wind(i)) continue;
    if (previous >= 0) {
      const tAscentLevel& a = run.L(previous);
      const tAscentLevel& b = run.L(i);
      const double change = std::abs(b.WindSpeed - a.WindSpeed);
      const double limit = kShearBase + kShearGradient * Spacing(a.Pressure, b.Pressure) / 1000;
      double turn = std::abs(b.WindDir - a.WindDir);
      // The shorter way round: 350° and 10° give 340, then 20.
      turn = std::min(turn, 360.0 - turn);
      // A reversal is tested only when the shear limit holds, so a level gets at most one wind
      // finding here.
      if (change > limit) {
        run.Add(i, TQcCheck::WindShear, change, limit,
                txt("Сдвиг ветра: скорость изменилась на ") + Num(change) + txt(" м/с от уровня ") +
                    std::to_string(previous + 1) + txt(", предел ") + Num(limit) + txt(" м/с"));
      } else if (a.WindSpeed > kReversalSpeed && b.WindSpeed > kReversalSpeed &&
                 turn > kReversalTurn) {
        run.Add(i, TQcCheck::WindReversal, turn, kReversalTurn,
                txt("Ветер повернул на ") + Num(turn, 0) + txt("° от уровня ") +
                    std::to_string(previous + 1) + txt(" при скорости выше 10 м/с"));
      }
    }
    previous = i;
  }
}
