/*
 * On Windows, rebuilds the arguments from the UTF-16 command line and converts each one to UTF-8
 * or Windows-1251. The array that CommandLineToArgvW returns is freed with LocalFree.
 */
#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>

#include "base/CmdLine.h"
#include "base/WideText.h"

std::vector<std::string> ProgramArgumentsUtf8(int, char*[]) {
  std::vector<std::string> args;
  int count = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count); wide != nullptr) {
    // The loop starts at 1 to skip the program name.
    for (int i = 1; i < count; ++i) {
      // With no buffer, the call returns the size needed; because the length is -1, that size
      // includes the terminating NUL.
      const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
      // The string gets at least one byte, so the resize below cannot underflow when the size
      // query fails.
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
#endif
