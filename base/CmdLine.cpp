#include "base/CmdLine.h"

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>

#include "base/WideText.h"
#endif

#include "base/CodePage.h"

namespace {

bool IsSwitch(std::string_view arg, std::string_view name) {
  return arg.size() == name.size() + 1 && (arg[0] == '-' || arg[0] == '/') &&
         SameTextCp1251(arg.substr(1), name);
}

}  // namespace

bool CmdLineSwitch(const std::vector<std::string>& args, std::string_view name) {
  for (const auto& a : args)
    if (IsSwitch(a, name)) return true;
  return false;
}

bool HelpRequested(const std::vector<std::string>& args) {
  for (const auto& a : args)
    if (SameTextCp1251(a, "--help") || SameTextCp1251(a, "-h") || a == "/?") return true;
  return false;
}

bool VersionRequested(const std::vector<std::string>& args) {
  for (const auto& a : args)
    if (SameTextCp1251(a, "--version")) return true;
  return false;
}

std::string CmdLineSwitchValue(const std::vector<std::string>& args, std::string_view name) {
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (IsSwitch(args[i], name)) return args[i + 1];
  return {};
}

bool CommandLinePathCp1251(std::string_view utf8, std::string& cp1251) {
  std::string text = Utf8ToCp1251(utf8);
  if (Cp1251ToUtf8(text) != utf8) return false;
  cp1251 = std::move(text);
  return true;
}

#ifdef _WIN32
std::vector<std::string> ProgramArgumentsUtf8(int, char*[]) {
  std::vector<std::string> args;
  int count = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count); wide != nullptr) {
    for (int i = 1; i < count; ++i) {
      const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
      std::string arg(n > 0 ? static_cast<size_t>(n) : 1, '\0');
      WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), n, nullptr, nullptr);
      arg.resize(arg.size() - 1);  // the terminating NUL
      args.push_back(std::move(arg));
    }
    LocalFree(wide);
  }
  return args;
}

std::vector<std::string> ProgramArgumentsCp1251() {
  return CommandLineArgumentsCp1251(GetCommandLineW());
}

std::vector<std::string> CommandLineArgumentsCp1251(const wchar_t* commandLine) {
  std::vector<std::string> args;
  int count = 0;
  if (LPWSTR* wide = CommandLineToArgvW(commandLine, &count); wide != nullptr) {
    for (int i = 1; i < count; ++i) args.push_back(WideToCp1251(wide[i]));
    LocalFree(wide);
  }
  return args;
}
#else
std::vector<std::string> ProgramArgumentsUtf8(int argc, char* argv[]) {
  return std::vector<std::string>(argv + 1, argv + argc);
}
#endif
