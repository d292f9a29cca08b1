#pragma once
// An advisory lock around a read-modify-write of a file that two programs
// share (aerosend and aerosend-cli keep one ASCVAR.CNF, and both write the
// send record of an ascent).  The lock is taken on a companion file beside
// it, "<file>.lock", because the file itself is replaced through a rename on
// every write.  On Linux flock, on Windows LockFileEx; either is released
// when the program ends, however it ends.  The companion stays in place:
// removing it would let a third program lock a fresh file while the second
// holds the old one.
#include <chrono>
#include <cstdint>
#include <string>

class TFileLock {
 public:
  // Takes the lock of file, waiting at most `wait` for another program to
  // release it.  Raises EAeroError naming the file when it cannot be had
  // (still held by another program, or the companion cannot be made).
  explicit TFileLock(const std::string& file,
                     std::chrono::milliseconds wait = std::chrono::seconds(10));
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

  // The companion file of a file.
  static std::string LockFileName(const std::string& file) { return file + ".lock"; }
  // What the operator reads when the lock of file was not had within wait.
  static std::string Refusal(const std::string& file, std::chrono::milliseconds wait);

 private:
  // The platform's handle of the open companion.
  std::intptr_t handle_ = -1;
};
