/*
 * Linux side of SendByMAPI: finds xdg-email on PATH, turns the subject, body, addresses and first
 * attachment into its command-line options, then starts it as a child process and waits for it to
 * end. The result is its exit status, and parentWindow and showDialog are ignored here.
 */
#ifndef _WIN32
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "transmit/OurMAPI.h"

extern char** environ;

namespace {

// The program as PATH finds it, or empty.
std::string FindOnPath(const std::string& name) {
  // Without PATH nothing can be found, so the caller gets -1. Empty entries are skipped:
  // "/usr/bin::/bin" checks /usr/bin, then /bin.
  const char* path = std::getenv("PATH");
  if (!path) return "";
  std::string list = path;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    std::string folder =
        list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!folder.empty()) {
      std::string candidate = folder + "/" + name;
      struct stat st {};
      if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return "";
}

}  // namespace

int SendByMAPI(const std::string& subject, const std::string& body, void* /*parentWindow*/,
               bool /*showDialog*/, const std::vector<std::string>* attachments,
               const std::vector<std::string>& to, const std::vector<std::string>* cc,
               const std::vector<std::string>* bcc) {
  // xdg-email always opens the mail program's compose window; the operator
  // sends from there, as with the MAPI dialog.
  std::string program = FindOnPath("xdg-email");
  if (program.empty()) return -1;
  // --utf8 declares the arguments UTF-8, so each Windows-1251 text is converted; the attachment
  // path goes through NativePath instead.
  std::vector<std::string> args = {program, "--utf8", "--subject", Cp1251ToUtf8(subject)};
  if (!body.empty()) args.insert(args.end(), {"--body", Cp1251ToUtf8(body)});
  if (attachments && !attachments->empty())
    args.insert(args.end(), {"--attach", NativePath(attachments->front())});
  if (cc)
    for (const std::string& a : *cc) args.insert(args.end(), {"--cc", Cp1251ToUtf8(a)});
  if (bcc)
    for (const std::string& a : *bcc) args.insert(args.end(), {"--bcc", Cp1251ToUtf8(a)});
  // To addresses come last, as plain arguments after all the options.
  for (const std::string& a : to) args.push_back(Cp1251ToUtf8(a));

  // Started directly, never through a shell: the texts are data, not commands.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // waitpid is repeated when a signal interrupts it; any other failure gives -1.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by a signal reports 128 plus the signal's number, e.g. signal 9 gives 137.
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}
#endif
