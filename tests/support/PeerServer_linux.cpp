/*
 * Starts the peer servers on Linux: the constructor spawns python3 on the script with its stdout
 * on a pipe and reads the first line for "PORT n", and the destructor stops that process.
 * RunProgram spawns a program found on PATH and waits for its exit code.
 */
#ifndef _WIN32
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "PeerServer.h"

extern char** environ;

namespace {

// The pointers point into the strings of args, which must outlive the returned vector; the
// trailing nullptr ends the list as exec needs.
std::vector<char*> Argv(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

}  // namespace

TPeerServer::TPeerServer(const std::string& script, const std::vector<std::string>& args) {
  std::vector<std::string> all = {"/usr/bin/python3", std::string(AERO_TEST_PEERS) + "/" + script};
  all.insert(all.end(), args.begin(), args.end());
  int fds[2];
  if (pipe(fds) != 0) {
    ADD_FAILURE() << "pipe";
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<char*> argv = Argv(all);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end is closed at once, so read returns end of file when the
  // child closes its stdout instead of running to the deadline.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    ADD_FAILURE() << "cannot start " << script;
    return;
  }
  pid_ = pid;
  // Generous: a loaded machine may take a while to start Python.
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, 500) <= 0) continue;
    char buf[256];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  // Only a first line starting with "PORT " is accepted; for example "PORT 40123\n" gives 40123,
  // because stoi stops at the newline. Any other text leaves the port at 0.
  if (line.rfind("PORT ", 0) == 0) port_ = std::stoi(line.substr(5));
  if (port_ == 0) ADD_FAILURE() << script << " did not start: " << line;
}

TPeerServer::~TPeerServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  // Up to 100 checks 50 ms apart, about 5 s, for the process to exit after SIGTERM, then SIGKILL
  // and a blocking wait so no zombie is left.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    usleep(50000);
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

int RunProgram(const std::vector<std::string>& args, const std::string& outputFile) {
  std::vector<char*> argv = Argv(args);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1,
                                   outputFile.empty() ? "/dev/null" : outputFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Without an output file, stderr goes to /dev/null as well; with one, stderr becomes a copy of
  // the file's descriptor 1, so both streams land in the file.
  if (outputFile.empty()) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  else posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  // A child ended by a signal is reported as -1, the same as one that could not run.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

#endif  // !_WIN32
