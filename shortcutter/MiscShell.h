#pragma once
// The desktop shortcut itself, the one thing shortcutter asks of the platform.
// On Windows it is a shell link (".lnk") made through the shell-link object;
// on Linux a freedesktop launcher (".desktop").  Texts are Windows-1251.
#include <string>

enum class TDesktopKind {
  User,      // the current user's desktop
  AllUsers,  // the desktop shared by all users (on Linux: the system-wide applications folder)
};

struct tShellLinkParams {
  std::string FileName;     // target: an existing file or folder
  std::string DisplayName;  // name of the shortcut file without its extension
  std::string Arguments;    // command-line arguments, written as on a Windows command line
  std::string Description;  // tool tip
  std::string WorkDir;      // working folder
  std::string IcoSrc;       // file holding the icon
  int IconIndex = 0;        // index of the icon within IcoSrc
  int ShowCmd = -1;         // Windows show-window value; used only when > 0
  int HotKey = -1;          // shell hot key (low byte key, high byte modifiers); used only when > 0
  TDesktopKind Desktop = TDesktopKind::User;
};

// Creates (or replaces) the shortcut on the chosen desktop.  Raises EAeroError
// carrying the system's message when the system refuses a step.
void CreateShellLink(const tShellLinkParams& link);
