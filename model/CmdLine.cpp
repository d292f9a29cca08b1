/*
 * Scans command-line arguments for switches written with a leading "-" or "/", matched without
 * regard to case in code page 1251. It also detects help flags and returns the argument that
 * follows a switch.
 */
#include "model/CmdLine.h"

#include "model/CodePage.h"

namespace {

bool IsSwitch(std::string_view arg, std::string_view name) {
  // The size check rules out longer words: with the name "log", "-log" and "/LOG" match, but
  // "-logs" and "log" do not.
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

std::string CmdLineSwitchValue(const std::vector<std::string>& args, std::string_view name) {
  // Stopping at i + 1 < size means a switch given last, with no value after it, returns empty just
  // like an absent one.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (IsSwitch(args[i], name)) return args[i + 1];
  return {};
}
