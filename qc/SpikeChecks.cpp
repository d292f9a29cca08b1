// Spikes (a value far from its neighbours on both sides) and humidity
// drop-outs (the dew-point depression jumping up for a few levels and back).
#include <algorithm>
#include <cmath>
#include <functional>

#include "base/CodePage.h"
#include "qc/QcRun.h"
#include "qc/QcThresholds.h"

using namespace qc;

namespace {

// Takes a copy to sort. Callers always pass at least one value, since a spike position has a
// neighbour on each side.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The kept levels of one quantity, in level order.
std::vector<int> Kept(const TQcRun& run, const std::function<bool(int)>& kept) {
  std::vector<int> idx;
  for (int i = 0; i < run.P.Count; ++i)
    if (kept(i)) idx.push_back(i);
  return idx;
}

// The neighbours of position n: up to kSpikeNeighbours each side, [Low, High).
struct tWindow {
  size_t Low, High;
};
// Example: with k neighbours, n = 1 in 10 values gives [0, min(10, 2 + k)), clipped at both ends
// of the kept list.
tWindow WindowOf(size_t n, size_t size) {
  const size_t k = static_cast<size_t>(kSpikeNeighbours);
  return {n >= k ? n - k : 0, std::min(size, n + 1 + k)};
}

// Medians of the neighbours below and above position n.
struct tSides {
  double Below, Above;
};
// Position n itself is left out of both halves, so a spike cannot pull its own reference value.
tSides Sides(const std::vector<double>& v, size_t n) {
  const tWindow w = WindowOf(n, v.size());
  return {Median({v.begin() + static_cast<long>(w.Low), v.begin() + static_cast<long>(n)}),
          Median({v.begin() + static_cast<long>(n + 1), v.begin() + static_cast<long>(w.High)})};
}

// The height the neighbours of position n span, km.
double WindowSpacing(const TQcRun& run, const std::vector<int>& idx, size_t n) {
  const tWindow w = WindowOf(n, idx.size());
  // The thickness from the lowest to the highest level of the window, so sparser windows get a
  // wider limit.
  return Spacing(run.L(idx[w.Low]).Pressure, run.L(idx[w.High - 1]).Pressure) / 1000;
}

void ScalarSpikes(TQcRun& run, const std::vector<int>& idx, const std::vector<double>& v,
                  double base, double gradient, TQcCheck check, const char* what,
                  const char* unit) {
  std::vector<int> found;
  std::vector<double> dev, lim;
  // The first and last kept levels are skipped because they lack one side.
  for (size_t n = 1; n + 1 < idx.size(); ++n) {
    const tSides s = Sides(v, n);
    const double db = v[n] - s.Below, da = v[n] - s.Above;
    // A value between the two side medians, or equal to one, is a trend, not a spike. Only a value
    // above both or below both goes on.
    if (db * da <= 0) continue;
    // Example: value 5, below 1, above 3 gives db 4, da 2, deviation 2.
    const double d = std::min(std::abs(db), std::abs(da));
    const double limit = base + gradient * WindowSpacing(run, idx, n);
    if (d > limit) {
      found.push_back(idx[n]);
      // The sign records whether the value lies above or below its neighbours for the finding
      // text.
      dev.push_back(db > 0 ? d : -d);
      lim.push_back(limit);
    }
  }
  for (size_t k = 0; k < found.size(); ++k)
    run.Add(found[k], check, dev[k], lim[k],
            txt(what) + Num(std::abs(dev[k])) + txt(unit) +
                (dev[k] > 0 ? txt(" выше") : txt(" ниже")) + txt(" соседних, предел ") +
                Num(lim[k]) + txt(unit));
}

void TempSpikes(TQcRun& run) {
  const std::vector<int> idx = Kept(run, [&](int i) { return run.Temp(i); });
  std::vector<double> v;
  for (int i : idx) v.push_back(run.L(i).Temp);
  ScalarSpikes(run, idx, v, kTempSpikeBase, kTempSpikeGradient, TQcCheck::TempSpike,
               "Выброс температуры: на ", " K");
}

void DewPointSpikes(TQcRun& run) {
  // Below kDewSpikeColdest the dew point of a few per cent humidity moves by
  // many kelvin for a small change of the humidity: no spike there means
  // anything.
  const std::vector<int> idx = Kept(run, [&](int i) {
    return run.Dew(i) && (!IsPresent(run.L(i).Temp) || run.L(i).Temp >= kDewSpikeColdest);
  });
  std::vector<double> v;
  for (int i : idx) v.push_back(run.L(i).DewPoint);
  ScalarSpikes(run, idx, v, kDewSpikeBase, kDewSpikeGradient, TQcCheck::DewPointSpike,
               "Выброс точки росы: на ", " K");
}

void Dropouts(TQcRun& run) {
  // Both values are needed for the depression, so levels missing either are skipped.
  const std::vector<int> idx = Kept(run, [&](int i) { return run.Dew(i) && run.Temp(i); });
  std::vector<double> dpd;
  for (int i : idx) dpd.push_back(run.L(i).Temp - run.L(i).DewPoint);
  for (size_t n = 1; n + 1 < idx.size(); ++n) {
    // Runs of length 1 up to kDropoutLevels are tried from position n, always leaving a level
    // after the run.
    for (size_t m = n; m < n + kDropoutLevels && m + 1 < idx.size(); ++m) {
      const double limit =
          kDropoutBase +
          kDropoutGradient * Spacing(run.L(idx[n - 1]).Pressure, run.L(idx[m + 1]).Pressure) / 1000;
      double low = dpd[n];  // the smallest depression inside the run
      for (size_t k = n; k <= m; ++k) low = std::min(low, dpd[k]);
      // Example: depressions 2, 10, 12, 3 with n = 1, m = 2 give a low of 10 and a jump of min(8,
      // 7) = 7.
      const double jump = std::min(low - dpd[n - 1], low - dpd[m + 1]);
      if (jump > limit) {
        run.Add(idx[n], TQcCheck::HumidityDropout, jump, limit,
                txt("Провал влажности: дефицит точки росы скачком вырос на ") + Num(jump) +
                    txt(" K на ") + std::to_string(m - n + 1) + txt(" ур. и вернулся, предел ") +
                    Num(limit) + txt(" K"));
        // Each level of the run is marked suspect for humidity, not just its first level.
        for (size_t k = n; k <= m; ++k) run.Suspect[static_cast<size_t>(idx[k])] |= rfHumidity;
        // The outer loop's ++n then resumes after the run; the shortest run that passes wins.
        n = m;
        break;
      }
    }
  }
}

void WindSpikes(TQcRun& run) {
  const std::vector<int> idx = Kept(run, [&](int i) { return run.Wind(i); });
  std::vector<double> u, v;
  for (int i : idx) {
    // Direction is where the wind comes from, so the components are negated. Example: 90° at 10
    // m/s gives u = -10, v ≈ 0.
    const double a = run.L(i).WindDir * M_PI / 180.0, s = run.L(i).WindSpeed;
    u.push_back(-s * std::sin(a));
    v.push_back(-s * std::cos(a));
  }
  std::vector<int> found;
  std::vector<double> dev, lim;
  for (size_t n = 1; n + 1 < idx.size(); ++n) {
    const tSides su = Sides(u, n), sv = Sides(v, n);
    const double db = std::hypot(u[n] - su.Below, v[n] - sv.Below);
    const double da = std::hypot(u[n] - su.Above, v[n] - sv.Above);
    // How far apart the two sides are. A step between differing layers moves the value away from
    // one side only; requiring the spike to exceed this keeps such steps out.
    const double between = std::hypot(su.Above - su.Below, sv.Above - sv.Below);
    const double d = std::min(db, da);
    const double limit = kWindSpikeBase + kWindSpikeGradient * WindowSpacing(run, idx, n);
    if (d > limit && between < d) {
      found.push_back(idx[n]);
      dev.push_back(d);
      lim.push_back(limit);
    }
  }
  for (size_t k = 0; k < found.size(); ++k)
    run.Add(found[k], TQcCheck::WindSpike, dev[k], lim[k],
            txt("Выброс ветра: на ") + Num(dev[k]) + txt(" м/с от соседних, предел ") +
                Num(lim[k]) + txt(" м/с"));
}

}  // namespace

void CheckSpikes(TQcRun& run) {
  TempSpikes(run);
  // Drop-outs run before dew-point spikes, so levels already marked by a drop-out can be left out
  // of the spike pass.
  Dropouts(run);
  DewPointSpikes(run);
  WindSpikes(run);
}
