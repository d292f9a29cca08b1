// The whole load of the largest ascents a station can send: a 2999-level
// TAE-3 table with its raw series and surface layer (system 0, and system 4
// with the .SP points), and a 3000-row profile file with its surface layer
// (system 1).  A load is meant to take well under 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/Error.h"
#include "base/Prompt.h"
#include "sources/UAZefMessage.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

// Takes every plain message (the 3000-row profile is told it was cut).
class TQuietPrompt : public TPrompt {
 public:
  int MessageBox(const std::string&, const std::string&, TMsgButtons, int, int) override {
    return mrOk;
  }

 protected:
  int AskMC(const std::vector<std::string>&, int, int defaultButton, int) override {
    return defaultButton;
  }
};

struct TBenchAscent {
  std::filesystem::path Folder;
  TZefAscent Ascent;
  TZefAscentRequest Request;
};

// One generated ascent per system and size, kept for the whole run.
const TBenchAscent& Ascent(int system, int rows) {
  static std::map<std::pair<int, int>, TBenchAscent> ascents;
  auto it = ascents.find({system, rows});
  if (it != ascents.end()) return it->second;
  TBenchAscent b;
  b.Folder = std::filesystem::temp_directory_path() /
             ("aerosend-bench-" + std::to_string(system) + "-" + std::to_string(rows));
  b.Request.SystemCode = system;
  b.Request.Folder = b.Folder.string() + "/";
  b.Request.TableRows = rows;
  b.Ascent = WriteZefAscent(b.Request);
  return ascents.emplace(std::make_pair(system, rows), std::move(b)).first->second;
}

void LoadAscent(benchmark::State& state, int system, int rows) {
  const TBenchAscent& b = Ascent(system, rows);
  TQuietPrompt prompt;
  TUAZefMessage m;
  SetGeneratedStation(m, b.Request);
  m.Prompt = &prompt;
  uint8_t code = 0;
  m.AssignSourceFile(b.Ascent.InfoFile, code);
  m.Product.PartI = false;
  int levels = 0, timed = 0;
  for (auto _ : state) {
    if (!m.LoadAscent()) state.SkipWithError("the ascent did not load");
    levels = m.Profile.LevelCount;
    benchmark::DoNotOptimize(m.Profile.Levels);
  }
  for (int i = 0; i < m.Profile.LevelCount; ++i) timed += m.Profile.Levels[i].Time > -1e30f;
  state.counters["levels"] = levels;
  state.counters["timed"] = timed;
}

BENCHMARK_CAPTURE(LoadAscent, TAE3_A_2999_raw_ground, 0, 2999)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAscent, TAE3_B_2999_raw_sp_ground, 4, 2999)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAscent, Profile_3000_ground, 1, 3000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAscent, TAE3_A_typical_table_raw_ground, 0, 0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (int system : {0, 1, 4})
    for (int rows : {0, 2999, 3000}) {
      std::error_code ec;
      std::filesystem::remove_all(
          std::filesystem::temp_directory_path() /
              ("aerosend-bench-" + std::to_string(system) + "-" + std::to_string(rows)),
          ec);
    }
  return 0;
}
