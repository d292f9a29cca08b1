#pragma once
// Runs a program as a child process the way an installation would, and
// collects what it printed.
#include <string>
#include <vector>

enum class TStdin {
  DevNull,   // /dev/null: not a terminal, at end of file at once
  Closed,    // descriptor 0 closed
  OpenPipe,  // a pipe the test keeps open and never writes: not a terminal, no end of file
};

struct tProcessResult {
  bool exited = false;  // ended by itself (not killed after the deadline)
  int exitCode = -1;
  std::string output;  // standard output and standard error, interleaved
};

// `env` is the whole environment ("NAME=value").  A child still running after
// a generous deadline is killed and reported with exited == false.
// On Windows the child gets the test's own environment with `env` set over
// it, PATH excepted: the programs find their DLLs on the test's PATH, and the
// tests' PATH values are Linux's.  A program or folder that is a Linux path
// ("/...") is Wine's drive Z:, where the build put them; ".exe" is added to a
// program named without it.  The output's CR LF line ends (the C runtime's
// text mode) are read as LF.
tProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, const std::string& cwd,
                          TStdin in = TStdin::DevNull);

#ifndef _WIN32
// Runs the program on a pseudo-terminal.  Reads its output until it holds
// `prompt`, notes whether the program is still running then (it should be
// waiting for Enter), sends `reply`, and collects the rest.
struct tTerminalResult {
  bool sawPrompt = false;
  bool runningAtPrompt = false;
  tProcessResult process;
};
tTerminalResult RunOnTerminal(const std::string& program, const std::vector<std::string>& args,
                              const std::vector<std::string>& env, const std::string& cwd,
                              const std::string& prompt, const std::string& reply);
#endif  // !_WIN32
