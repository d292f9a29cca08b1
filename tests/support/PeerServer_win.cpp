/*
 * Starts the peers as Linux programs from a Windows build under Wine. detached_peer.sh is started
 * through CreateProcessW, and because no pipe or process handle is kept, files in a fresh
 * temporary folder carry the messages. The constructor waits for the ready file to name the port,
 * the destructor writes stop and waits for ready.done, and RunProgram reads the exit code from a
 * status file. Arguments that are Windows paths are first turned into Linux paths.
 */
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "PeerServer.h"
#include "WindowsCommandLine.h"

// Under Wine the peers are Linux programs: Wine starts them, but with no
// standard output to read and no process handle, so tests/peers'
// detached_peer.sh runs them and speaks through files.  Paths handed to them
// are turned into the Linux paths of the same files.
namespace {

namespace fs = std::filesystem;

// The Linux path of a Windows path; Wine's kernel32 exports the mapping.
std::string UnixPath(const fs::path& path) {
  using TGetUnixName = char*(CDECL*)(const wchar_t*);
  // Looked up only once; where the export is missing, paths are passed on unchanged.
  static const auto getUnixName = reinterpret_cast<TGetUnixName>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (!getUnixName) return path.string();
  char* name = getUnixName(fs::absolute(path).wstring().c_str());
  if (!name) return path.string();
  std::string unix(name);
  // The returned name is allocated on the process heap, so it is copied first and then freed
  // there.
  HeapFree(GetProcessHeap(), 0, name);
  return unix;
}

// A drive letter, a colon and either kind of slash, as in "C:\x" or "c:/x"; any string shorter
// than three characters does not count.
bool IsWindowsPath(const std::string& arg) {
  return arg.size() >= 3 && std::isalpha(static_cast<unsigned char>(arg[0])) && arg[1] == ':' &&
         (arg[2] == '\\' || arg[2] == '/');
}

// Wine's drive Z: is the Linux root in every prefix it makes.
std::wstring LinuxProgram(const std::string& path) {
  // For example "/bin/sh" becomes "Z:\bin\sh".
  std::wstring w = L"Z:" + Widen(path);
  for (wchar_t& c : w)
    if (c == L'/') c = L'\\';
  return w;
}

bool StartLinuxProgram(const std::vector<std::string>& args) {
  std::wstring line = QuotedArgument(LinuxProgram(args[0]));
  for (size_t i = 1; i < args.size(); ++i) line += L" " + QuotedArgument(Widen(args[i]));
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // No handles are inherited, and both returned handles are closed at once: the program runs on
  // its own, and only whether it started is reported.
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
    return false;
  if (pi.hProcess) CloseHandle(pi.hProcess);
  if (pi.hThread) CloseHandle(pi.hThread);
  return true;
}

fs::path FreshFolder() {
  // The process id and a shared atomic counter give each call its own folder, even from several
  // threads; remove_all clears a folder left by an earlier process that had the same id.
  static std::atomic<int> counter{0};
  fs::path folder =
      fs::temp_directory_path() /
      ("aero-peer-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::vector<std::string> LinuxArgs(const std::vector<std::string>& args) {
  std::vector<std::string> out;
  for (const std::string& a : args) out.push_back(IsWindowsPath(a) ? UnixPath(a) : a);
  return out;
}

bool WaitForFile(const fs::path& file, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!fs::exists(file)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string Script(const char* name) { return std::string(AERO_TEST_PEERS) + "/" + name; }

}  // namespace

TPeerServer::TPeerServer(const std::string& script, const std::vector<std::string>& args) {
  folder_ = FreshFolder().string();
  const fs::path ready = fs::path(folder_) / "ready";
  std::vector<std::string> all = {"/bin/sh",
                                  Script("detached_peer.sh"),
                                  "server",
                                  UnixPath(ready),
                                  UnixPath(fs::path(folder_) / "stop"),
                                  "/usr/bin/python3",
                                  Script(script.c_str())};
  for (const std::string& a : LinuxArgs(args)) all.push_back(a);
  if (!StartLinuxProgram(all)) {
    ADD_FAILURE() << "cannot start " << script;
    return;
  }
  // Generous: a loaded machine may take a while to start Python.
  if (!WaitForFile(ready, std::chrono::seconds(60))) {
    ADD_FAILURE() << script << " did not start";
    return;
  }
  std::string line;
  // Only the first line of ready is read and parsed as on Linux: the port stays 0 unless the line
  // starts with "PORT ".
  std::getline(std::ifstream(ready), line);
  if (line.rfind("PORT ", 0) == 0) port_ = std::stoi(line.substr(5));
  if (port_ == 0) ADD_FAILURE() << script << " did not start: " << line;
}

TPeerServer::~TPeerServer() {
  if (folder_.empty()) return;
  const fs::path folder(folder_);
  // Writing stop asks the script to end the server; ready.done is awaited, for at most 10 s, only
  // when a port was read, and then the folder is removed.
  std::ofstream(folder / "stop").put('\n');
  if (port_ != 0) WaitForFile(folder / "ready.done", std::chrono::seconds(10));
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

int RunProgram(const std::vector<std::string>& argv, const std::string& outputFile) {
  const fs::path folder = FreshFolder();
  const fs::path status = folder / "status";
  std::vector<std::string> all = {"/bin/sh", Script("detached_peer.sh"), "run",
                                  outputFile.empty() ? "/dev/null" : UnixPath(outputFile),
                                  UnixPath(status)};
  for (const std::string& a : LinuxArgs(argv)) all.push_back(a);
  int code = -1;
  // Waits up to 120 s for status; code stays -1 when the file never appears or holds no number.
  if (StartLinuxProgram(all) && WaitForFile(status, std::chrono::seconds(120))) {
    std::ifstream in(status);
    in >> code;
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return code;
}
#endif  // _WIN32
