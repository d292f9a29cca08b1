/*
 * Converts console text to and from Windows-1251, returning an unchanged copy when the console's
 * codeset is already CP1251.
 */
#include "base/Console.h"

#include "base/CodePage.h"

std::string Cp1251ToConsole(std::string_view text, const std::string& codeset) {
  if (SameTextCp1251(codeset, "CP1251")) return std::string(text);
  return ConvertCodeset(text, codeset.c_str(), "CP1251");
}

std::string ConsoleToCp1251(std::string_view text, const std::string& codeset) {
  if (SameTextCp1251(codeset, "CP1251")) return std::string(text);
  return ConvertCodeset(text, "CP1251", codeset.c_str());
}
