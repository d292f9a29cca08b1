// The data check must answer a flag key within one screen frame (16 ms) even
// on a 3 000-level ascent: flagging a layer of 1 000 levels touches only those
// levels' flags, rows and points, then the extents are computed again.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "TestMessage.h"
#include "base/ScriptedPrompt.h"
#include "checkdata/CheckDataPresenter.h"
#include "checkdata/Extents.h"
#include "checkdata/StandardAtmosphere.h"

namespace {

// 3 000 levels from 1010 to 5 hPa with every quantity present.
std::unique_ptr<TTestMessage> Ascent() {
  auto m = std::make_unique<TTestMessage>(0x01FF);
  m->Profile.LevelCount = 3000;
  const double ratio = std::pow(5.0 / 1010.0, 1.0 / 2999);
  double p = 1010;
  for (int i = 0; i < 3000; ++i, p *= ratio) {
    tAscentLevel& L = m->Profile.Levels[i];
    const double h = StandardAtmosphereHeight(p);
    L.Time = static_cast<float>(i);
    L.Pressure = static_cast<float>(p);
    L.Height = static_cast<float>(h + 10 * std::sin(i * 0.1));
    L.Temp = static_cast<float>(std::max(15 - 0.0065 * h, -56.5) + std::sin(i * 0.37));
    L.DewPoint = L.Temp - 4;
    L.WindDir = static_cast<float>(std::fmod(i * 0.5, 360.0));
    L.WindSpeed = static_cast<float>(5 + h / 1000);
    L.LatShift = h * 1e-5;
    L.LonShift = h * 2e-5;
    L.Sig = i == 0 ? uint32_t{sigSurface} : 0u;
  }
  m->Ascent.SourceFile = "/nonexistent/bench.info";
  m->Ascent.SourceName = "bench";
  return m;
}

void BM_FlagLayerOf1000Levels(benchmark::State& state) {
  auto m = Ascent();
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TCheckDataPresenter check(*m, false, prompt);
  check.Open();
  check.SetScaleWithoutRejected(true);  // every flag change recomputes the extents
  check.BandChanged(m->Profile.Levels[1000].Pressure, m->Profile.Levels[1999].Pressure);
  for (auto _ : state) {
    check.ClickFlagRej(TFlagButton::Level, false, false);  // toggles on and off
    benchmark::DoNotOptimize(check.FullExtents);
  }
}
BENCHMARK(BM_FlagLayerOf1000Levels)->Unit(benchmark::kMicrosecond);

void BM_ComputeExtents3000Levels(benchmark::State& state) {
  auto m = Ascent();
  const tFlagRejArr flags(3000, 0);
  tExtentsRequest q;
  q.ScaleWithoutRejected = true;
  q.HasTrajectory = true;
  for (auto _ : state) benchmark::DoNotOptimize(ComputeExtents(*m, flags, q));
}
BENCHMARK(BM_ComputeExtents3000Levels)->Unit(benchmark::kMicrosecond);

void BM_OpenCheckOf3000Levels(benchmark::State& state) {
  auto m = Ascent();
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  for (auto _ : state) {
    TCheckDataPresenter check(*m, false, prompt);
    benchmark::DoNotOptimize(check.Open());
  }
}
BENCHMARK(BM_OpenCheckOf3000Levels)->Unit(benchmark::kMicrosecond);

}  // namespace
