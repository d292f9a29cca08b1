/*
 * Takes the lock on Windows by trying a non-blocking LockFileEx on the companion's first byte
 * every few milliseconds until it is had or the wait runs out. The destructor unlocks that same
 * byte and closes the handle.
 */
#ifdef _WIN32
#include <windows.h>

#include <cstdint>
#include <thread>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileLock.h"
#include "base/FileUtils.h"
#include "base/FsPath.h"

namespace {
constexpr auto kRetry = std::chrono::milliseconds(5);

HANDLE Handle(std::intptr_t h) { return reinterpret_cast<HANDLE>(h); }
}  // namespace

TFileLock::TFileLock(const std::string& file, std::chrono::milliseconds wait) {
  const std::string lockFile = LockFileName(file);
  // OPEN_ALWAYS creates the companion when it is absent. Every sharing mode is granted because the
  // byte lock, not the open, keeps programs apart.
  const HANDLE h = CreateFileW(FsPath(lockFile).c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    throw EAeroError(txt("Не удалось открыть файл блокировки ") + DisplayPath(lockFile) +
                     txt(": код ошибки ") + std::to_string(GetLastError()));
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    OVERLAPPED at{};
    if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) break;
    const DWORD error = GetLastError();
    // Only a lock held elsewhere is waited for; any other error refuses at once.
    if (error != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline) {
      CloseHandle(h);
      throw EAeroError(Refusal(file, wait));
    }
    std::this_thread::sleep_for(kRetry);
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
}

TFileLock::~TFileLock() {
  if (handle_ == -1) return;
  OVERLAPPED at{};
  UnlockFileEx(Handle(handle_), 0, 1, 0, &at);
  CloseHandle(Handle(handle_));
}
#endif
