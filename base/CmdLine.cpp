/*
 * Scans argument lists for switches, help and version requests, and returns the argument that
 * follows a switch. Switch names are matched with Windows-1251 case folding. CommandLinePathCp1251
 * converts a UTF-8 path and accepts it only when converting it back gives the same bytes.
 */
#include "base/CmdLine.h"

#include "base/CodePage.h"

namespace {

// Exactly one prefix character is allowed: "-out" or "/out" matches the name "out", but "--out"
// does not.
bool IsSwitch(std::string_view arg, std::string_view name) {
  return arg.size() == name.size() + 1 && (arg[0] == '-' || arg[0] == '/') &&
         SameTextCp1251(arg.substr(1), name);
}

}  // namespace

bool CmdLineSwitch(const std::vector<std::string>& args, std::string_view name) {
  for (const auto& a : args)
    if (IsSwitch(a, name)) return true;
  return false;
}

bool HelpRequested(const std::vector<std::string>& args) {
  for (const auto& a : args)
    if (SameTextCp1251(a, "--help") || SameTextCp1251(a, "-h") || a == "/?") return true;
  return false;
}

bool VersionRequested(const std::vector<std::string>& args) {
  for (const auto& a : args)
    if (SameTextCp1251(a, "--version")) return true;
  return false;
}

std::string CmdLineSwitchValue(const std::vector<std::string>& args, std::string_view name) {
  // The bound i + 1 < size makes a switch standing last yield nothing instead of reading past the
  // end.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (IsSwitch(args[i], name)) return args[i + 1];
  return {};
}

bool CommandLinePathCp1251(std::string_view utf8, std::string& cp1251) {
  std::string text = Utf8ToCp1251(utf8);
  // A round trip that differs means the input was not UTF-8 or a character became '?'.
  if (Cp1251ToUtf8(text) != utf8) return false;
  cp1251 = std::move(text);
  return true;
}
