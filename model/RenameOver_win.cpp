#ifdef _WIN32
#include "model/RenameOver.h"

#include <windows.h>

// MOVEFILE_WRITE_THROUGH: the call returns once the new name is on disk, so a
// crash right after a product was "written" cannot bring back the old file.
bool RenameOver(const std::filesystem::path& from, const std::filesystem::path& to) {
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}
#endif
