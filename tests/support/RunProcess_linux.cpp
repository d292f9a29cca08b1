/*
 * Runs a child on Linux: fork, point stdout and stderr at one pipe, set stdin as asked, and exec
 * with exactly the given environment. The parent reads the pipe until end of file or the deadline,
 * then reaps the child and kills it first if it is late. RunOnTerminal does the same on a
 * pseudo-terminal: it reads up to the prompt, sends the reply and reads the rest.
 */
#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "RunProcess.h"

namespace {

// Far beyond what the program needs even on a loaded machine; only there so
// that a program that wrongly waits fails the test instead of hanging it.
constexpr auto kDeadline = std::chrono::seconds(120);

// v is non-const because data() must yield writable char*; the pointers stay valid only while v is
// unchanged.
std::vector<char*> CStrings(std::vector<std::string>& v) {
  std::vector<char*> out;
  for (auto& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

[[noreturn]] void ExecChild(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& env, const std::string& cwd) {
  // Exit code 126 means the chdir failed and 127 means the execve failed; the parent sees these as
  // the child's exit code, with no output.
  if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(126);
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> envCopy = env;
  auto a = CStrings(argv);
  auto e = CStrings(envCopy);
  ::execve(program.c_str(), a.data(), e.data());
  ::_exit(127);
}

// Reads fd until end of file (or EIO on a terminal whose child is gone), the
// deadline, or `until` appearing in the output (when given).  True when it
// stopped for end of file or `until`.
bool ReadUntil(int fd, std::string& out, std::chrono::steady_clock::time_point deadline,
               const std::string& until = {}) {
  char buf[4096];
  while (until.empty() || out.find(until) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The time left bounds each poll, so the whole read ends at the one deadline however the data
    // arrives.
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(left.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // End of file, or EIO on a terminal, counts as success only when no `until` text is sought;
    // when one is sought, it means the text never came.
    if (n <= 0) return until.empty();
    out.append(buf, static_cast<size_t>(n));
  }
  return true;
}

void Reap(pid_t pid, bool finished, tProcessResult& result) {
  // A late child is killed first so the blocking waitpid returns; exited is true only for a child
  // that finished in time and exited normally.
  if (!finished) ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.exited = finished && WIFEXITED(status);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

tProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, const std::string& cwd, TStdin in) {
  tProcessResult result;
  int out[2], inPipe[2] = {-1, -1};
  // O_CLOEXEC keeps the pipe ends out of the program; the copies dup2 makes on descriptors 0, 1
  // and 2 do not carry the flag, so they survive the exec.
  if (::pipe2(out, O_CLOEXEC) != 0) return result;
  if (in == TStdin::OpenPipe && ::pipe2(inPipe, O_CLOEXEC) != 0) return result;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    switch (in) {
      case TStdin::DevNull: {
        const int nul = ::open("/dev/null", O_RDONLY);
        ::dup2(nul, 0);
        break;
      }
      case TStdin::Closed: ::close(0); break;
      case TStdin::OpenPipe: ::dup2(inPipe[0], 0); break;
    }
    ExecChild(program, args, env, cwd);
  }
  ::close(out[1]);
  if (inPipe[0] >= 0) ::close(inPipe[0]);
  const bool finished =
      ReadUntil(out[0], result.output, std::chrono::steady_clock::now() + kDeadline);
  ::close(out[0]);
  Reap(pid, finished, result);
  // For OpenPipe the write end stays open until the child is reaped, so the child's stdin never
  // reaches end of file.
  if (inPipe[1] >= 0) ::close(inPipe[1]);
  return result;
}

tTerminalResult RunOnTerminal(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& env, const std::string& cwd,
                              const std::string& prompt, const std::string& reply) {
  tTerminalResult result;
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (pid < 0) return result;
  if (pid == 0) ExecChild(program, args, env, cwd);
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  result.sawPrompt = ReadUntil(master, result.process.output, deadline, prompt);
  bool finished = false;
  if (result.sawPrompt) {
    int status = 0;
    // waitpid with WNOHANG returns 0 while the child is still running, that is, while it should be
    // waiting for the reply.
    result.runningAtPrompt = ::waitpid(pid, &status, WNOHANG) == 0;
    if (!result.runningAtPrompt) {
      // Already gone: nothing to answer.
      result.process.exited = WIFEXITED(status);
      result.process.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      ::close(master);
      return result;
    }
    (void)::write(master, reply.data(), reply.size());
    finished = ReadUntil(master, result.process.output, deadline);
  }
  ::close(master);
  Reap(pid, finished, result.process);
  return result;
}
#endif  // !_WIN32
