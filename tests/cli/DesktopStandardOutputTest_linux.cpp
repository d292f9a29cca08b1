// The desktop program's standard output, seen from a terminal as an operator
// starting it from a shell sees it (a pseudo-terminal: Linux only).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ShellFixture.h"
#include "TestSupport.h"

namespace {

// The desktop program started without -L has no log: nothing of it, the
// start line included, goes to standard output.  Standard output is a
// terminal, as when the operator starts it from a shell, so that a line
// printed through the C library is not kept in a buffer that the end of the
// test throws away.  It runs offscreen up to its window (or its first
// question) and is then ended by the test.
TEST(DesktopProgram, WithoutALogKeepsStandardOutputClean) {
  TTempDir dir;
  const std::string settings = dir.Path() + "cnf/";
  CopyDemoSettings(settings);
  for (const auto& [key, folder] :
       {std::pair{"TLGSave", "spool/TLG/"}, {"BUFRSave", "spool/BUFR/"}}) {
    std::filesystem::create_directories(dir.Path() + folder);
    SetValue(settings + "DIRO.CNF", "SPOOLING", key, dir.Path() + folder);
  }
  const std::string err = dir.Path() + "stderr.txt";
  const std::string program = std::string(AERO_BINARY_DIR) + "/bin/aerosend";
  std::vector<std::string> args{program, "-C", settings, "-AC"};
  std::vector<std::string> env{"PATH=/usr/bin:/bin",        "LANG=C.UTF-8",
                               "QT_QPA_PLATFORM=offscreen", "HOME=" + dir.Path(),
                               "TMPDIR=" + dir.Path(),      "XDG_RUNTIME_DIR=" + dir.Path()};
  std::vector<char*> argv, envp;
  for (std::string& a : args) argv.push_back(a.data());
  for (std::string& e : env) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  int terminal = -1, terminalEnd = -1;
  ASSERT_EQ(openpty(&terminal, &terminalEnd, nullptr, nullptr, nullptr), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, terminalEnd, 1);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addclose(&actions, terminal);
  posix_spawn_file_actions_addclose(&actions, terminalEnd);
  posix_spawn_file_actions_addchdir_np(&actions, dir.Path().c_str());
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(terminalEnd);
  // The copy claims its single-instance socket before its start-up; the
  // start-up (settings, log, window) follows within moments.
  const std::string socket = dir.Path() + "PEX2BUFR#QLM-" + std::to_string(getuid());
  for (int i = 0; i < 300 && !std::filesystem::exists(socket); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(std::filesystem::exists(socket)) << ReadTestFile(err);
  std::string printed;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (auto now = std::chrono::steady_clock::now(); now < until;
       now = std::chrono::steady_clock::now()) {
    pollfd p{terminal, POLLIN, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - now);
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[512];
    const ssize_t n = read(terminal, buf, sizeof buf);
    if (n <= 0) break;
    printed.append(buf, static_cast<size_t>(n));
  }
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "ended by itself: " << ReadTestFile(err);
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  close(terminal);
  EXPECT_EQ(printed, "");
}

}  // namespace
