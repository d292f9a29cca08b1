/*
 * Picks the console's character set and converts Windows-1251 text to and from it. Both
 * conversions return the text unchanged when the set is CP1251, so on Windows no conversion runs.
 */
#include "shortcutter/ConsoleText.h"

#ifndef _WIN32
#include <langinfo.h>
#endif

#include "base/CodePage.h"

std::string ConsoleCodeset() {
#ifdef _WIN32
  return "CP1251";
#else
  const char* cs = nl_langinfo(CODESET);
  std::string codeset = cs != nullptr ? cs : "";
  // An unset codeset or an ASCII one falls back to UTF-8.
  if (codeset.empty() || SameTextCp1251(codeset, "ANSI_X3.4-1968") ||
      SameTextCp1251(codeset, "ASCII") || SameTextCp1251(codeset, "US-ASCII"))
    return "UTF-8";
  return codeset;
#endif
}

std::string Cp1251ToConsole(std::string_view text, const std::string& codeset) {
  if (SameTextCp1251(codeset, "CP1251")) return std::string(text);
  return ConvertCodeset(text, codeset.c_str(), "CP1251");
}

std::string ConsoleToCp1251(std::string_view text, const std::string& codeset) {
  if (SameTextCp1251(codeset, "CP1251")) return std::string(text);
  return ConvertCodeset(text, "CP1251", codeset.c_str());
}
