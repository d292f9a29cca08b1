/*
 * Each function returns its own function-local static string, shared process-wide.
 */
#include "base/AppFolders.h"

std::string& SettingsFolder() {
  static std::string folder;
  return folder;
}

std::string& StateFolder() {
  static std::string folder;
  return folder;
}
