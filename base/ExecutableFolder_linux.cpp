/*
 * On Linux, resolves the /proc/self/exe link and returns its folder part in Windows-1251, or an
 * empty string if the link cannot be read.
 */
#ifndef _WIN32
#include <filesystem>

#include "base/CodePage.h"
#include "base/ExecutableFolder.h"
#include "base/FileUtils.h"

std::string ExecutableFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return ExtractFilePath(Utf8ToCp1251(exe.string()));
}
#endif
