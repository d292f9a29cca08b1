/*
 * Takes the lock on Linux by trying a non-blocking flock on the companion every few milliseconds
 * until it is had or the wait runs out. The destructor releases the lock and closes the
 * descriptor.
 */
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileLock.h"
#include "base/FileUtils.h"

namespace {
constexpr auto kRetry = std::chrono::milliseconds(5);
}

TFileLock::TFileLock(const std::string& file, std::chrono::milliseconds wait) {
  const std::string lockFile = LockFileName(file);
  // O_CLOEXEC keeps programs started by this one from inheriting the descriptor, which would let
  // them hold the lock after this program ends.
  const int fd = open(NativePath(lockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0)
    throw EAeroError(txt("Не удалось открыть файл блокировки ") + DisplayPath(lockFile) + ": " +
                     std::strerror(errno));
  // flock, not fcntl: its lock belongs to the open file, so two users
  // inside one process exclude each other as two programs do.
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // An interrupted call is tried again like a busy lock; any other error refuses at once.
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      close(fd);
      throw EAeroError(Refusal(file, wait));
    }
    std::this_thread::sleep_for(kRetry);
  }
  handle_ = fd;
}

TFileLock::~TFileLock() {
  if (handle_ < 0) return;
  flock(static_cast<int>(handle_), LOCK_UN);
  close(static_cast<int>(handle_));
}
#endif
