/*
 * Linux side of the file helpers: the process id, the '/' separator, whole-file reads through
 * plain descriptors, stamps from stat, rename as the replacement and the real-time clock in
 * nanoseconds.
 */
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "base/FileUtils.h"
#include "base/FsPath.h"

int CurrentProcessId() { return static_cast<int>(::getpid()); }

char PathDelim() { return '/'; }

bool ReadFileBytes(std::string_view path, std::string& bytes) {
  bytes.clear();
  // The settings files are read again for every value, so this is the
  // short way: one open, as many reads as the file needs, one close.
  const int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // On Linux a folder opens read-only without error, so fstat is what refuses it.
  bool ok = fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
  // Reserving the size fstat reports spares regrowth, yet the loop still reads until read returns
  // 0.
  if (ok && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  char block[65536];
  while (ok) {
    const ssize_t n = read(fd, block, sizeof block);
    if (n > 0) {
      bytes.append(block, static_cast<size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      ok = false;
    }
  }
  close(fd);
  if (!ok) bytes.clear();
  return ok;
}

bool ReadFileStamp(std::string_view path, TFileStamp& stamp) {
  stamp = TFileStamp{};
  struct stat st {};
  if (stat(NativePath(path).c_str(), &st) != 0) return false;
  stamp.Size = static_cast<long long>(st.st_size);
  // Seconds and nanoseconds fold into one count: 5 s plus 250 ns gives 5000000250.
  stamp.ModifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.ChangedNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
  stamp.Device = static_cast<unsigned long long>(st.st_dev);
  stamp.Inode = static_cast<unsigned long long>(st.st_ino);
  return true;
}

void ReplaceFileWith(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::error_code& ec) {
  std::filesystem::rename(from, to, ec);
}

long long FileClockNowNs() {
  struct timespec now {};
  // CLOCK_REALTIME is the clock st_mtim is kept on, so the two compare directly.
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}
#endif
