#ifdef _WIN32
#include <windows.h>

#include <cwchar>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "RunProcess.h"
#include "WindowsCommandLine.h"

namespace {

// Far beyond what the program needs even on a loaded machine; only there so
// that a program that wrongly waits fails the test instead of hanging it.
constexpr DWORD kDeadlineMs = 120 * 1000;

// A path the build gave as a Linux path is on Wine's drive Z:.
std::wstring WindowsPath(const std::string& path) {
  std::wstring w = Widen(path);
  if (!w.empty() && w[0] == L'/') w = L"Z:" + w;
  for (wchar_t& c : w)
    if (c == L'/') c = L'\\';
  return w;
}

struct TNameLess {
  bool operator()(const std::wstring& a, const std::wstring& b) const {
    return _wcsicmp(a.c_str(), b.c_str()) < 0;
  }
};

// The test's environment with `env` set over it (PATH kept), as the block
// CreateProcessW takes: sorted by name, as Windows keeps it.
std::wstring EnvironmentBlock(const std::vector<std::string>& env) {
  std::map<std::wstring, std::wstring, TNameLess> vars;
  if (wchar_t* block = GetEnvironmentStringsW(); block != nullptr) {
    for (const wchar_t* p = block; *p != L'\0'; p += wcslen(p) + 1) {
      const std::wstring entry(p);
      const size_t eq = entry.find(L'=', 1);  // "=C:=C:\..." names start with '='
      if (eq != std::wstring::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    FreeEnvironmentStringsW(block);
  }
  for (const std::string& e : env) {
    const std::wstring entry = Widen(e);
    const size_t eq = entry.find(L'=');
    if (eq == std::wstring::npos) continue;
    const std::wstring name = entry.substr(0, eq);
    if (_wcsicmp(name.c_str(), L"PATH") == 0) continue;
    vars[name] = entry.substr(eq + 1);
  }
  std::wstring out;
  for (const auto& [name, value] : vars) out += name + L"=" + value + L'\0';
  return out + L'\0';
}

// Handles become inheritable only while their own child is created, so that
// two tests' children started at once never hold each other's pipes open.
std::mutex gCreating;

}  // namespace

tProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, const std::string& cwd, TStdin in) {
  tProcessResult result;
  std::wstring exe = WindowsPath(program);
  const size_t name = exe.find_last_of(L'\\');
  if (exe.find(L'.', name == std::wstring::npos ? 0 : name) == std::wstring::npos) exe += L".exe";
  std::wstring line = QuotedArgument(exe);
  for (const std::string& a : args) line += L" " + QuotedArgument(Widen(a));
  std::wstring environment = EnvironmentBlock(env);
  const std::wstring folder = WindowsPath(cwd);

  HANDLE outRead = nullptr, outWrite = nullptr, inRead = nullptr, inWrite = nullptr;
  if (!CreatePipe(&outRead, &outWrite, nullptr, 0)) return result;
  if (in == TStdin::DevNull)
    inRead = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  else if (in == TStdin::OpenPipe && !CreatePipe(&inRead, &inWrite, nullptr, 0))
    inRead = inWrite = nullptr;

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inRead;
  startup.hStdOutput = outWrite;
  startup.hStdError = outWrite;
  PROCESS_INFORMATION process{};
  BOOL started = FALSE;
  {
    std::lock_guard<std::mutex> lock(gCreating);
    SetHandleInformation(outWrite, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    if (inRead) SetHandleInformation(inRead, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                             CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, environment.data(),
                             folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    SetHandleInformation(outWrite, HANDLE_FLAG_INHERIT, 0);
    if (inRead) SetHandleInformation(inRead, HANDLE_FLAG_INHERIT, 0);
  }
  CloseHandle(outWrite);
  if (inRead) CloseHandle(inRead);
  if (!started) {
    CloseHandle(outRead);
    if (inWrite) CloseHandle(inWrite);
    result.output = "cannot start " + program + ": error " + std::to_string(GetLastError());
    return result;
  }
  // The pipe is read beside the wait, so that a child printing more than the
  // pipe holds never blocks; it ends when the child (and all it started) has
  // closed its end.
  std::thread reader([&] {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(outRead, buffer, sizeof buffer, &got, nullptr) && got > 0)
      result.output.append(buffer, got);
  });
  const bool finished = WaitForSingleObject(process.hProcess, kDeadlineMs) == WAIT_OBJECT_0;
  if (!finished) TerminateProcess(process.hProcess, 255);
  WaitForSingleObject(process.hProcess, INFINITE);
  reader.join();
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  // The C runtime's text mode ends the lines it prints with CR LF; the tests
  // read them as the Linux build prints them.
  std::string lines;
  for (size_t i = 0; i < result.output.size(); ++i)
    if (!(result.output[i] == '\r' && i + 1 < result.output.size() && result.output[i + 1] == '\n'))
      lines += result.output[i];
  result.output = std::move(lines);
  result.exited = finished;
  result.exitCode = finished ? static_cast<int>(code) : -1;
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  CloseHandle(outRead);
  if (inWrite) CloseHandle(inWrite);
  return result;
}
#endif  // _WIN32
