/*
 * Non-Windows builds rename via std::filesystem, turning any error into false.
 */
#ifndef _WIN32
#include "model/RenameOver.h"

#include <system_error>

bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::rename(from, to, ec);
  return !ec;
}
#endif
