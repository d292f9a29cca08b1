#pragma once
// The Linux form of a desktop shortcut: a freedesktop launcher (".desktop"
// file).  Every text here is UTF-8, the launcher's own encoding.
#include <string>
#include <string_view>
#include <vector>

struct tDesktopEntry {
  // Type=Link with a file URL (folders, documents) rather than
  // Type=Application with an Exec line (programs).
  bool IsLink = false;
  std::string Name;
  std::string Comment;            // omitted when empty
  std::string Icon;               // omitted when empty
  std::string Target;             // absolute path of the program, folder or document
  std::vector<std::string> Args;  // program arguments, one word each
  std::string Path;               // working folder; omitted when empty
};

// The launcher file's text.  Arguments and the program path are quoted and
// escaped so that the program receives exactly Target and Args as words,
// whatever blanks, quotes, backslashes, dollar signs or percent signs they hold.
std::string DesktopEntryText(const tDesktopEntry& entry);

// One word of an Exec line: quoted where it holds a reserved character,
// '%' doubled.  (Still subject to the general string escapes of the file.)
std::string ExecArgument(std::string_view word);

// The words a Windows program would receive for this argument string: blanks
// separate words, double quotes group, \" is a quote, 2n backslashes before a
// quote are n backslashes (and the quote groups), "" inside quotes is a quote;
// other backslashes stand for themselves.  Installations write shortcut
// arguments the Windows way, so a launcher hands the program the same words.
std::vector<std::string> SplitWindowsArguments(std::string_view commandLine);

// "file://" URL of an absolute path, bytes outside the unreserved set escaped.
std::string FileUrl(std::string_view absolutePath);
