#ifdef _WIN32
#include <process.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/FileUtils.h"
#include "base/FsPath.h"

namespace fs = std::filesystem;

int CurrentProcessId() { return _getpid(); }

char PathDelim() { return '\\'; }

bool ReadFileBytes(std::string_view path, std::string& bytes) {
  bytes.clear();
  std::ifstream in(FsPath(path), std::ios::binary);
  if (!in) return false;
  // A folder opens like a file, and reading it then throws instead of
  // failing (the library's stream buffer does so whatever the stream's
  // exception mask): either way nothing could be read.
  try {
    char block[16384];
    while (in.read(block, sizeof block) || in.gcount() > 0)
      bytes.append(block, static_cast<size_t>(in.gcount()));
  } catch (const std::ios_base::failure&) {
    bytes.clear();
    return false;
  }
  return !in.bad();
}

bool ReadFileStamp(std::string_view path, TFileStamp& stamp) {
  stamp = TFileStamp{};
  std::error_code ec;
  const fs::path p = FsPath(path);
  const auto size = fs::file_size(p, ec);
  if (ec) return false;
  const auto modified = fs::last_write_time(p, ec);
  if (ec) return false;
  stamp.Size = static_cast<long long>(size);
  stamp.ModifiedNs =
      std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count();
  return true;
}

long long FileClockNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             fs::file_time_type::clock::now().time_since_epoch())
      .count();
}
#endif
