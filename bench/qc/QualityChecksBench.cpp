// Every quality check on a 3 000-level ascent (goal: under 5 ms of
// processor time), and the table of impossible values alone, which runs
// before every BUFR product.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "base/DateTime.h"
#include "base/ScriptedPrompt.h"
#include "qc/ImpossibleValues.h"
#include "qc/QualityChecks.h"
#include "sources/UAARMMessage.h"
#include "tools/ascentgen/ARMAscentWriter.h"

namespace {

// A generated ARM ascent of 3 000 levels (records every 2.1 s up to 8 hPa,
// cut where the standard levels the source adds make the limit), read back
// by its source.
class TLongAscent {
 public:
  TLongAscent() {
    folder_ =
        std::filesystem::temp_directory_path() / ("aero-bench-qc-" + std::to_string(std::rand()));
    std::filesystem::create_directories(folder_);
    const std::string root = folder_.string() + "/";
    TArmProfileParams params;
    params.Step = 2.1;
    TArmAscent ascent;
    ascent.DataRoot = root;
    ascent.NominalTime = EncodeDateTime(2026, 12, 16, 0, 0);
    ascent.LaunchTime = EncodeDateTime(2026, 12, 15, 23, 15);
    ascent.StationIndex = 27612;
    ascent.Records = SyntheticArmProfile(params);
    size_t n = std::min<size_t>(ascent.Records.size(), kMaxLevels);
    while (n > 0 && n + StandardLevelsPassed(ascent.Records, n) > kMaxLevels) --n;
    ascent.Records.resize(n);
    const TArmAscentFiles files = WriteArmAscent(ascent);
    Message.ArmDataFolder = Message.TextFolder = root;
    Message.Station.StationInd = 27612;
    Message.Station.SystemCode = 8;
    Message.Prompt = &Prompt;
    uint8_t code = 0;
    if (!Message.AssignSourceFile(files.StgFile, code)) std::abort();
    Message.SetPartI(false);
    if (!Message.LoadAscent()) std::abort();
  }
  ~TLongAscent() { std::filesystem::remove_all(folder_); }

  TScriptedPrompt Prompt{TScriptedPrompt::TUnscripted::DefaultAnswer};
  TuaARMMessage Message;

 private:
  std::filesystem::path folder_;
};

TLongAscent& Ascent() {
  static TLongAscent ascent;
  return ascent;
}

void BM_AllChecks(benchmark::State& state) {
  const TUAMessage& m = Ascent().Message;
  size_t findings = 0;
  for (auto _ : state) findings = RunQualityChecks(QcProfileOf(m)).size();
  state.counters["levels"] = m.Profile.LevelCount;
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_AllChecks)->Unit(benchmark::kMillisecond);

void BM_ImpossibleValuesBeforeBUFR(benchmark::State& state) {
  const TUAMessage& m = Ascent().Message;
  for (auto _ : state) benchmark::DoNotOptimize(ImpossibleValuesStop(m));
  state.counters["levels"] = m.Profile.LevelCount;
}
BENCHMARK(BM_ImpossibleValuesBeforeBUFR)->Unit(benchmark::kMillisecond);

}  // namespace
