// From the start of a process to its first shown window: aerosend's start-up
// on the demo station (single-instance check, settings, code lists, lists,
// the newest ascent reopened, the main window built and shown) against a
// bare Qt window of the same size, each a fresh process on the offscreen
// platform, started in turn.  The goal is at most 1.5 times the bare window.  A third reference,
// the bare window with one line of text, shows what the first text costs any window (the font
// database, a font, glyphs), which the bare window never pays.
//
// The benchmark runs itself as the measured process: "--probe bare",
// "--probe text" and "--probe window ROOT" start and show their window; once
// it is exposed the probe writes a byte to standard output, which ends the
// measured time (the probe's tidying up afterwards is not start-up), and
// then ends.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/ScriptedPrompt.h"
#include "shell/Clock.h"
#include "shell/HeadlessSendServices.h"
#include "shell/MainWindowStartup.h"
#include "shell/ui/SingleInstance.h"
#include "shell/ui/mfUlmar.h"
#include "tools/ascentgen/DemoStation.h"

extern char** environ;

namespace {

// Lets the event loop run until the window is on the screen, then tells the
// benchmark.
void UntilExposed(QWidget& window) {
  while (!window.windowHandle() || !window.windowHandle()->isExposed())
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  const char shown = '!';
  if (write(STDOUT_FILENO, &shown, 1) != 1) std::_Exit(4);
}

int ProbeBare(int argc, char** argv, bool withText) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(kMainWindowWidth, kMainWindowHeight);
  if (withText) {
    QFont font = window.font();
    font.setPixelSize(kWindowFontPixels);
    window.setFont(font);
    (new QLabel(QStringLiteral("Выпуск"), &window))->move(8, 8);
  }
  window.show();
  UntilExposed(window);
  return 0;
}

int ProbeWindow(int argc, char** argv, const std::string& root) {
  QApplication app(argc, argv);
  // As aerosend: the running copy is looked for first (this name has none).
  if (TSingleInstance(QStringLiteral("aerosend-bench-%1").arg(getpid())).ActivateRunning())
    return 1;
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TSystemClock clock;
  TMainWindowStartup startup({"-C", root + "cnf/"}, root + "prog/", prompt, clock);
  if (startup.Run() != TStartupOutcome::Ready) return 2;
  THeadlessSendServices services(prompt, {});
  TmfUlmar window(*startup.Core, prompt, services);
  window.ShowFirst();
  UntilExposed(window);
  // The newest ascent must have been reopened, or this is not the start-up
  // the operator sees.
  return startup.Core->Details->Loaded && prompt.Asked().empty() ? 0 : 3;
}

// The demo station with an ascent launched two hours ago, kept for the run.
const std::string& Station() {
  static QTemporaryDir dir;
  static std::string root;
  if (root.empty()) {
    root = dir.path().toStdString() + "/";
    const TDateTime launch = std::floor((NowUTC() - 2.0 / 24) * 1440) / 1440;
    WriteDemoStation(root, AERO_SOURCE_DIR "/demo/", launch, true);
  }
  return root;
}

// Runs the probe as a fresh process; the result is the time from its start
// to its window on the screen, or a negative value when it failed.
double RunProbe(std::vector<std::string> args) {
  std::vector<char> exe(4096);
  const ssize_t n = readlink("/proc/self/exe", exe.data(), exe.size() - 1);
  if (n <= 0) return -1;
  std::string program(exe.data(), static_cast<size_t>(n));
  std::vector<char*> argv{program.data()};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) envText.emplace_back(*e);
  envText.emplace_back("QT_QPA_PLATFORM=offscreen");
  std::vector<char*> env;
  for (auto& e : envText) env.push_back(e.data());
  env.push_back(nullptr);

  int shown[2];
  if (pipe(shown) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, shown[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, shown[0]);
  posix_spawn_file_actions_addclose(&actions, shown[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int err = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(shown[1]);
  if (err != 0) {
    close(shown[0]);
    return -1;
  }
  char byte = 0;
  const bool exposed = read(shown[0], &byte, 1) == 1;
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  close(shown[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const bool ok = exposed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ok ? elapsed.count() : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Each iteration starts the three in turn, so that a change in the machine's
// load falls on all of them alike; the time of an iteration is the main
// window's.  Counters: the medians of the three in milliseconds and of the
// main window's time over each reference's in the same iteration.
void MainWindowAgainstBareWindow(benchmark::State& state) {
  const std::vector<std::string> window = {"--probe", "window", Station()};
  std::vector<double> bareMs, textMs, windowMs, overBare, overText;
  for (auto _ : state) {
    const double bare = RunProbe({"--probe", "bare"});
    const double text = RunProbe({"--probe", "text"});
    const double main = RunProbe(window);
    if (bare < 0 || text < 0) {
      state.SkipWithError("a bare window did not come up");
      break;
    }
    if (main < 0) {
      state.SkipWithError("aerosend's start-up did not reach its window with the ascent");
      break;
    }
    state.SetIterationTime(main);
    bareMs.push_back(bare * 1e3);
    textMs.push_back(text * 1e3);
    windowMs.push_back(main * 1e3);
    overBare.push_back(main / bare);
    overText.push_back(main / text);
  }
  state.counters["bare_ms"] = Median(bareMs);
  state.counters["text_ms"] = Median(textMs);
  state.counters["window_ms"] = Median(windowMs);
  state.counters["x_bare"] = Median(overBare);
  state.counters["x_text"] = Median(overText);
}
BENCHMARK(MainWindowAgainstBareWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(15);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--probe") == 0) {
    if (std::strcmp(argv[2], "bare") == 0) return ProbeBare(argc, argv, false);
    if (std::strcmp(argv[2], "text") == 0) return ProbeBare(argc, argv, true);
    if (argc >= 4 && std::strcmp(argv[2], "window") == 0) return ProbeWindow(argc, argv, argv[3]);
    return 64;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
