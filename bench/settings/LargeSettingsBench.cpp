// The start-up (settings, code lists, lists, DIRO.CNF, the newest ascent
// reopened; no window) on the demo station, and on the same station with a
// 10 MB BUFRCODES.CNF or a 10 MB DIRO.CNF of small sections (the station's
// own sections first, then some half a million of one key each).  Every
// start is a fresh process, so that nothing parsed by an earlier one is
// reused; the counters are its time and its peak memory.  The goal: a large
// file's start under 1 s.
//
// "settled": the settings were written well before the start, as at a
// station.  "fresh": they were written just before it, so the reader checks
// their bytes again for every value it reads (a change within the file
// system clock's tick must not go unseen).
//
// The benchmark runs itself as the measured process: "--probe ROOT".
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "model/CodeLists.h"
#include "shell/Clock.h"
#include "shell/MainWindowStartup.h"
#include "tools/ascentgen/DemoStation.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kLargeFile = 10 * 1000 * 1000;

int Probe(const std::string& root) {
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TSystemClock clock;
  TMainWindowStartup startup({"-C", root + "cnf/"}, root + "prog/", prompt, clock);
  if (startup.Run() != TStartupOutcome::Ready) return 2;
  return startup.Core->Details->Loaded ? 0 : 3;
}

// The file with small sections appended up to kLargeFile bytes.
void Enlarge(const std::string& file) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes)) std::abort();
  char line[64];
  for (int i = 0; bytes.size() < kLargeFile; ++i) {
    std::snprintf(line, sizeof line, "\r\n[pad%07d]\r\nk=%d\r\n", i, i);
    bytes += line;
  }
  WriteFileAtomic(file, bytes);
}

// Three demo stations, kept for the run: as they come, with a large
// BUFRCODES.CNF (signed again), with a large DIRO.CNF.
const std::map<std::string, std::string>& Stations() {
  static std::map<std::string, std::string> roots;
  if (!roots.empty()) return roots;
  const fs::path base =
      fs::temp_directory_path() / ("aerosend-bench-settings-" + std::to_string(getpid()));
  const TDateTime launch = std::floor((NowUTC() - 2.0 / 24) * 1440) / 1440;
  for (const char* name : {"demo", "bufrcodes", "diro"}) {
    const std::string root = (base / name).string() + "/";
    fs::create_directories(root);
    WriteDemoStation(root, AERO_SOURCE_DIR "/demo/", launch, true);
    roots[name] = root;
  }
  Enlarge(roots["bufrcodes"] + "cnf/BUFRCODES.CNF");
  WriteCodeListChecksum(roots["bufrcodes"] + "cnf/BUFRCODES.CNF");
  Enlarge(roots["diro"] + "cnf/DIRO.CNF");
  return roots;
}

// Rewrites the station's settings with the same bytes: they are fresh again.
void Refresh(const std::string& root) {
  for (const auto& entry : fs::directory_iterator(root + "cnf/")) {
    std::string bytes;
    if (!ReadFileBytes(entry.path().string(), bytes)) std::abort();
    WriteFileAtomic(entry.path().string(), bytes);
  }
}

struct TRun {
  double seconds = -1;
  double peakMB = 0;
};

TRun RunProbe(const std::string& root) {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  self[n] = '\0';
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(self, self, "--probe", root.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return {};
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return TRun{elapsed.count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
}

void StartUp(benchmark::State& state, const char* station, bool fresh) {
  const std::string root = Stations().at(station);
  if (!fresh) {
    // Beyond the reader's settling time of the files' clock.
    Refresh(root);
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
  }
  double peak = 0;
  for (auto _ : state) {
    if (fresh) Refresh(root);
    const TRun run = RunProbe(root);
    if (run.seconds < 0) {
      state.SkipWithError("the start-up did not reach its ascent");
      break;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakMB);
  }
  state.counters["peak_MB"] = peak;
  state.counters["file_MB"] =
      static_cast<double>(fs::file_size(
          root + "cnf/" + (std::strcmp(station, "diro") == 0 ? "DIRO.CNF" : "BUFRCODES.CNF"))) /
      1e6;
}

BENCHMARK_CAPTURE(StartUp, demo_settled, "demo", false)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, bufrcodes10MB_settled, "bufrcodes", false)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, diro10MB_settled, "diro", false)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, demo_fresh, "demo", true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, bufrcodes10MB_fresh, "bufrcodes", true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StartUp, diro10MB_fresh, "diro", true)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0) return Probe(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const fs::path base =
      fs::temp_directory_path() / ("aerosend-bench-settings-" + std::to_string(getpid()));
  std::error_code ec;
  fs::remove_all(base, ec);
  return 0;
}
