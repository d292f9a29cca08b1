// "BUFRII" of a 3000-level ascent through aerosend-cli, the whole product
// path as the operator's click takes it: start-up from the settings, opening
// the ascent, the details from its send record, loading the full profile,
// the data check without a window, encoding, the file and its spool copy.
// Every run after the first also answers the existing-file question with
// "Создать новый", so each one encodes anew.  The product is timed with the
// self-check of the BUFR file by our own decoder (the default), by ecCodes
// (NIMB2BFR.CNF [OPTIONS] BUFRCheckDecoder=ecCodes) and without the check
// (BUFRSelfCheck=0); the ratios are printed at the end.  The time of a run
// is the processor time aerosend-cli used (user and system), not the time on
// the clock: on a machine shared with builds the clock mostly measures the
// other programs, and the ratios with it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "tools/ascentgen/ZefAscentWriter.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct TBenchStation {
  fs::path Folder;
  std::string Ascent;
};

void Set(const fs::path& file, const char* section, const char* key, const std::string& value) {
  TMyIniFile(file.string()).WriteString(section, key, value);
}

// The demo station's settings and one ascent of system 2 with a
// 2999-row TAE-3 table, in a folder kept for the run.
const TBenchStation& Station() {
  static TBenchStation s;
  if (!s.Ascent.empty()) return s;
  s.Folder = fs::temp_directory_path() / "aerosend-bench-cli";
  fs::remove_all(s.Folder);
  const fs::path cnf = s.Folder / "cnf";
  fs::create_directories(cnf);
  for (const char* name :
       {"STATION.CNF", "NIMB2BFR.CNF", "DIRO.CNF", "BUFRCODES.CNF", "BUFRCODES.crc"})
    fs::copy_file(fs::path(AERO_SOURCE_DIR) / "demo" / name, cnf / name);
  const std::string archive = (s.Folder / "archive").string() + "/";
  for (const char* f : {"spool/TLG", "spool/BUFR"}) fs::create_directories(s.Folder / f);
  Set(cnf / "NIMB2BFR.CNF", "OPTIONS", "Src", archive + "{yyyy\\m}");
  Set(cnf / "DIRO.CNF", "SPOOLING", "TLGSave", (s.Folder / "spool/TLG").string() + "/");
  Set(cnf / "DIRO.CNF", "SPOOLING", "BUFRSave", (s.Folder / "spool/BUFR").string() + "/");
  TZefAscentRequest request;
  request.SystemCode = 2;
  request.Folder = archive + "2024/5";
  request.LaunchTime = EncodeDateTime(2024, 5, 15, 11, 31);
  request.TableRows = 2999;
  s.Ascent = WriteZefAscent(request).InfoFile;
  return s;
}

// Runs aerosend-cli and answers its exit code; cpuSeconds (optional)
// receives the processor time it used.
int RunCli(const std::vector<std::string>& args, const fs::path& cwd,
           double* cpuSeconds = nullptr) {
  std::vector<char*> argv;
  std::string program = AEROSEND_CLI;
  argv.push_back(program.data());
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = 0;
  const int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  if (cpuSeconds) *cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

enum class TCheck { Off, Own, EcCodes };

void BUFRIIOf3000Levels(benchmark::State& state, TCheck check) {
  const TBenchStation& s = Station();
  const fs::path options = s.Folder / "cnf" / "NIMB2BFR.CNF";
  Set(options, "OPTIONS", "BUFRSelfCheck", check == TCheck::Off ? "0" : "1");
  Set(options, "OPTIONS", "BUFRCheckDecoder", check == TCheck::EcCodes ? "ecCodes" : "own");
  const std::vector<std::string> args = {"-C",     (s.Folder / "cnf").string(),
                                         "-AC",    s.Ascent,
                                         "BUFR2",  "--observer",
                                         "АБВ",    "--serial",
                                         "123456", "--termination",
                                         "0"};
  for (auto _ : state) {
    double cpu = 0;
    if (RunCli(args, s.Folder, &cpu) != 0) {
      state.SkipWithError("aerosend-cli did not send BUFR2");
      break;
    }
    state.SetIterationTime(cpu);
  }
}
void BUFRIIOf3000LevelsUnchecked(benchmark::State& state) {
  BUFRIIOf3000Levels(state, TCheck::Off);
}
void BUFRIIOf3000LevelsCheckedByOurDecoder(benchmark::State& state) {
  BUFRIIOf3000Levels(state, TCheck::Own);
}
void BUFRIIOf3000LevelsCheckedByEcCodes(benchmark::State& state) {
  BUFRIIOf3000Levels(state, TCheck::EcCodes);
}
BENCHMARK(BUFRIIOf3000LevelsUnchecked)->UseManualTime()->MinTime(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BUFRIIOf3000LevelsCheckedByOurDecoder)
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BUFRIIOf3000LevelsCheckedByEcCodes)
    ->UseManualTime()
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per run for the ratio, under the benchmark's
// own name (without the "/min_time:…/manual_time" the library adds).
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
      const std::string name = r.benchmark_name();
      seconds[name.substr(0, name.find('/'))] =
          r.real_accumulated_time / static_cast<double>(r.iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

// The start-up alone with a DIRO.CNF grown to 50 MB (a log or a list pasted
// into it by mistake): every one of the few hundred values the start-up
// reads must not read the whole file again.  No ascent is named ("-" with
// none to reopen), so aerosend-cli ends with exit code 2 right after the
// start-up.
void StartUpWithA50MBSettingsFile(benchmark::State& state) {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / "aerosend-bench-cli-50mb";
    fs::remove_all(f);
    fs::create_directories(f / "cnf");
    for (const char* name :
         {"STATION.CNF", "NIMB2BFR.CNF", "DIRO.CNF", "BUFRCODES.CNF", "BUFRCODES.crc"})
      fs::copy_file(fs::path(AERO_SOURCE_DIR) / "demo" / name, f / "cnf" / name);
    for (const char* s : {"spool/TLG", "spool/BUFR"}) fs::create_directories(f / s);
    Set(f / "cnf" / "DIRO.CNF", "SPOOLING", "TLGSave", (f / "spool/TLG").string() + "/");
    Set(f / "cnf" / "DIRO.CNF", "SPOOLING", "BUFRSave", (f / "spool/BUFR").string() + "/");
    std::ofstream diro(f / "cnf" / "DIRO.CNF", std::ios::binary | std::ios::app);
    const std::string line = "; 2024-05-15 11:31:00 a line of a log pasted into the file\r\n";
    for (size_t size = 0; size < 50u << 20; size += line.size()) diro << line;
    diro.close();
    // A file changed a moment ago is always read again (its time may not
    // show a second change yet); a station's settings are older than that.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    return f;
  }();
  const std::vector<std::string> args = {"-C", (folder / "cnf").string(), "-AC", "-", "TTAA"};
  for (auto _ : state) {
    if (RunCli(args, folder) != 2) {
      state.SkipWithError("aerosend-cli did not stop after the start-up");
      break;
    }
  }
}
BENCHMARK(StartUpWithA50MBSettingsFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double unchecked = reporter.seconds["BUFRIIOf3000LevelsUnchecked"];
  const double own = reporter.seconds["BUFRIIOf3000LevelsCheckedByOurDecoder"];
  const double ecCodes = reporter.seconds["BUFRIIOf3000LevelsCheckedByEcCodes"];
  if (unchecked > 0 && own > 0)
    std::printf("\n\"BUFRII\" checked by our decoder / without the check = %.2f (goal < 1.2)\n",
                own / unchecked);
  if (unchecked > 0 && ecCodes > 0)
    std::printf("\"BUFRII\" checked by ecCodes / without the check = %.2f\n", ecCodes / unchecked);
  benchmark::Shutdown();
  return 0;
}
