#ifdef _WIN32
#include <cstdlib>

#include "base/InstalledFolders.h"

std::string HomeFolderUtf8() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

// A station folder holds the program, and the station's user writes there.
bool FolderWritable(std::string_view) { return true; }

bool ProgramInstalled(std::string_view) { return false; }
#endif
