/*
 * Formats the message the operator reads when the lock was not had in time.
 */
#include "base/FileLock.h"

#include "base/CodePage.h"
#include "base/FileUtils.h"

std::string TFileLock::Refusal(const std::string& file, std::chrono::milliseconds wait) {
  const long long ms = wait.count();
  // A wait of 10000 ms reads as 10 seconds; one of 2500 ms stays in milliseconds.
  const std::string waited =
      ms % 1000 == 0 ? std::to_string(ms / 1000) + txt(" с") : std::to_string(ms) + txt(" мс");
  return txt("Файл ") + DisplayPath(file) +
         txt(" занят другой программой (aerosend или aerosend-cli): блокировка ") +
         DisplayPath(LockFileName(file)) + txt(" не получена за ") + waited;
}
