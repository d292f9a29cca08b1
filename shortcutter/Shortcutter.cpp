/*
 * Runs the shortcut installer once. It finds the parameter file from the first argument, reads the
 * shortcut's fields from its "setup" section and takes the all-users choice from the remaining
 * switches. The result goes to CreateShellLink. Every failure is raised as an exception and caught
 * in RunShortcutter, which prints it through printLine and returns false.
 */
#include "shortcutter/Shortcutter.h"

#include <exception>

#include "base/CmdLine.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/MyIniFile.h"

namespace {

// Each text is built once, on first use, in a function-local static, and returned by reference.
const std::string& NoParamFileText() {
  static const std::string s = txt("Файл параметров не задан!");
  return s;
}
const std::string& NotFoundText() {
  static const std::string s = txt(" не найден!");
  return s;
}
const std::string& ErrorPrefix() {
  static const std::string s = txt("Ошибка:");
  return s;
}
const std::string& PressEnterText() {
  static const std::string s = txt("Нажмите клавишу \"Ввод\"");
  return s;
}

// The shortcut file is created as DisplayName + extension inside the desktop
// folder, so a name that is empty or holds a path would put it somewhere else
// (or nowhere visible: ".desktop" is a hidden file).
void CheckDisplayName(const std::string& name) {
  if (name.empty()) throw EAeroError("DisplayName ?!");
  if (name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos)
    throw EAeroError(name + "?!");
}

}  // namespace

// Only a bare name is joined to the program's folder. For example, "links.ini" with folder
// "C:\prog\" becomes "C:\prog\links.ini". A name with any folder part is returned unchanged, so a
// relative one still resolves against the current folder.
std::string ParamFilePath(std::string_view argument, std::string_view programFolder) {
  if (ExtractFilePath(argument).empty())
    return IncludeTrailingDelim(programFolder) + std::string(argument);
  return std::string(argument);
}

tShellLinkParams ReadShellLinkParams(std::string_view paramFile,
                                     const std::function<void(std::string_view)>& printLine) {
  const TMyIniFile ini{std::string(paramFile)};
  tShellLinkParams link;
  link.FileName = ini.ReadString(kSetupSection, "FileName", "");
  // The line is printed before any check, so it appears even when FileName is empty or the target
  // is missing.
  printLine(std::string(paramFile) + '\t' + link.FileName);
  if (link.FileName.empty()) throw EAeroError("src ?!");
  // The target may be a file or a folder.
  if (!FileExists(link.FileName) && !FolderExists(link.FileName))
    throw EAeroError(link.FileName + "?!");
  link.DisplayName = ini.ReadString(kSetupSection, "DisplayName", "");
  link.Arguments = ini.ReadString(kSetupSection, "Arguments", "");
  link.Description = ini.ReadString(kSetupSection, "Description", "");
  link.WorkDir = ini.ReadString(kSetupSection, "WorkDir", "");
  link.IcoSrc = ini.ReadString(kSetupSection, "IcoSrc", "");
  // The key normally holds a path, which reads as no number: index 0.
  link.IconIndex = ini.ReadInteger(kSetupSection, "IcoSrc", 0);
  // -1 means not given: CreateShellLink sets the show command and hotkey only when they are above
  // 0.
  link.ShowCmd = ini.ReadInteger(kSetupSection, "ShowCmd", -1);
  link.HotKey = ini.ReadInteger(kSetupSection, "HotKey", -1);
  // The name is checked last, so a bad target is reported before a bad name.
  CheckDisplayName(link.DisplayName);
  return link;
}

bool RunShortcutter(const std::vector<std::string>& args, std::string_view programFolder,
                    const std::function<void(std::string_view)>& printLine) {
  try {
    if (args.empty()) throw EAeroError(NoParamFileText());
    const std::string paramFile = ParamFilePath(args[0], programFolder);
    if (!FileExists(paramFile)) throw EAeroError(paramFile + NotFoundText());
    tShellLinkParams link = ReadShellLinkParams(paramFile, printLine);
    // Every argument after the parameter file counts as a switch.
    const std::vector<std::string> switches(args.begin() + 1, args.end());
    link.Desktop = CmdLineSwitch(switches, "A") ? TDesktopKind::AllUsers : TDesktopKind::User;
    CreateShellLink(link);
    return true;
  } catch (const std::exception& e) {
    printLine(ErrorPrefix() + e.what());
    printLine(PressEnterText());
    return false;
  }
}
