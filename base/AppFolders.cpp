#include "base/AppFolders.h"

std::string& SettingsFolder() {
  static std::string folder;
  return folder;
}

std::string& ProgramFolder() {
  static std::string folder;
  return folder;
}
