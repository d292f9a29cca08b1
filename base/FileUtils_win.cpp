#ifdef _WIN32
#include <windows.h>

#include <process.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>

#include "base/FileUtils.h"
#include "base/FsPath.h"

namespace fs = std::filesystem;

int CurrentProcessId() { return _getpid(); }

char PathDelim() { return '\\'; }

bool ReadFileBytes(std::string_view path, std::string& bytes) {
  bytes.clear();
  // Open with every sharing mode, deletion included: a program replacing the
  // file meanwhile (WriteFileAtomic's rename) is not refused because another
  // one reads it, as on Linux.
  const HANDLE file = CreateFileW(FsPath(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;  // a folder too
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0)
    bytes.reserve(static_cast<size_t>(size.QuadPart));
  bool ok = true;
  char block[65536];
  for (DWORD got = 0; ok; bytes.append(block, got)) {
    ok = ReadFile(file, block, sizeof block, &got, nullptr) != 0;
    if (ok && got == 0) break;
  }
  CloseHandle(file);
  if (!ok) bytes.clear();
  return ok;
}

// Windows refuses to replace a file another program holds open without
// sharing its deletion (an editor, a virus scanner, a reader that opened it
// just before): such a hold is brief, so the replacement is tried again for
// a while before the write is given up.
void ReplaceFileWith(const fs::path& from, const fs::path& to, std::error_code& ec) {
  ec.clear();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(to.c_str());
    const bool folder =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || folder ||
        std::chrono::steady_clock::now() >= deadline) {
      ec.assign(static_cast<int>(error), std::system_category());
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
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
