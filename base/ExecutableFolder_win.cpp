#ifdef _WIN32
#include <windows.h>

#include "base/ExecutableFolder.h"
#include "base/FileUtils.h"
#include "base/WideText.h"

// The UTF-16 name: argv[0] holds it in the ANSI code page, which may lack the
// letters of the folder a station unpacked the program into.
std::string ExecutableFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return ExtractFilePath(WideToCp1251(path));
}
#endif
