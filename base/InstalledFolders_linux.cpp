/*
 * Finds the home folder and decides whether a program folder counts as installed: one the user
 * cannot write to, or the installed program folder itself.
 */
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "base/FileUtils.h"
#include "base/InstalledFolders.h"

std::string HomeFolderUtf8() {
  // An empty HOME counts as unset and falls back to the password database; if both fail, the
  // result is empty.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
    return pw->pw_dir;
  return {};
}

bool FolderWritable(std::string_view folder) {
  return access(NativePath(folder).c_str(), W_OK | X_OK) == 0;
}

bool ProgramInstalled(std::string_view programFolder) {
  return !FolderWritable(programFolder) ||
         IncludeTrailingDelim(programFolder) == InstalledProgramFolder();
}
#endif
