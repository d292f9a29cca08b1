// Linux: the shortcut is a freedesktop launcher.  The user's desktop comes
// from XDG_DESKTOP_DIR, else from user-dirs.dirs, else ~/Desktop; the
// shortcut "for all users" goes into the system-wide applications folder
// (/usr/local/share/applications, or SHORTCUTTER_ALLUSERS_DIR when set), the
// place every desktop's menu lists programs of all users from.
#ifndef _WIN32

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/CodePage.h"
#include "base/Console.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "shortcutter/DesktopEntry.h"
#include "shortcutter/MiscShell.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kAllUsersFolder = "/usr/local/share/applications";

[[noreturn]] void RaiseSystemError(int err) {
  throw EAeroError(ConsoleToCp1251(std::strerror(err), ConsoleCodeset()));
}

std::string EnvValue(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

std::string HomeFolder() {
  std::string home = EnvValue("HOME");
  if (home.empty())
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
      home = pw->pw_dir;
  return home;
}

// XDG_DESKTOP_DIR from user-dirs.dirs: a quoted absolute path or one that
// starts with $HOME; empty when the file does not say.
std::string DesktopFromUserDirs(const std::string& home) {
  std::string config = EnvValue("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  // Read natively (the path is the system's, not Windows-1251) and split by
  // the program's one line-end rule, so a file saved with CR LF or CR line
  // ends reads as one written with LF.
  std::ifstream in(config + "/user-dirs.dirs", std::ios::binary);
  if (!in) return {};
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TTextFile file;
  file.Assign(std::move(bytes));
  while (!file.Eof()) {
    const std::string text = Trim(file.ReadTextLine());
    constexpr std::string_view key = "XDG_DESKTOP_DIR=";
    if (text.compare(0, key.size(), key) != 0) continue;
    std::string_view rest = std::string_view(text).substr(key.size());
    if (rest.empty() || rest.front() != '"') continue;
    std::string value;
    for (size_t i = 1; i < rest.size() && rest[i] != '"'; ++i) {
      if (rest[i] == '\\' && i + 1 < rest.size()) ++i;
      value += rest[i];
    }
    if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/'))
      return home + value.substr(5);
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

std::string DesktopFolder(TDesktopKind kind) {
  if (kind == TDesktopKind::AllUsers) {
    const std::string dir = EnvValue("SHORTCUTTER_ALLUSERS_DIR");
    return dir.empty() ? kAllUsersFolder : dir;
  }
  if (std::string dir = EnvValue("XDG_DESKTOP_DIR"); !dir.empty()) return dir;
  const std::string home = HomeFolder();
  if (std::string dir = DesktopFromUserDirs(home); !dir.empty()) return dir;
  return home + "/Desktop";
}

// A path of the parameter file (Windows-1251, either separator) as an
// absolute native path: a launcher is read by the desktop, not from the
// folder the installation ran in.
std::string AbsoluteNative(std::string_view path) {
  std::error_code ec;
  const fs::path p = fs::absolute(fs::path(NativePath(path)), ec);
  return (ec ? fs::path(NativePath(path)) : p).lexically_normal().string();
}

// An icon that names a file (it has a folder part or exists here) becomes an
// absolute path; a bare name stays an icon-theme name.
std::string IconValue(std::string_view icoSrc) {
  if (icoSrc.empty()) return {};
  const std::string native = NativePath(icoSrc);
  std::error_code ec;
  if (native.find('/') != std::string::npos || fs::exists(native, ec))
    return AbsoluteNative(icoSrc);
  return native;
}

// Writes the launcher through a temporary file and a rename, so that an
// existing launcher is replaced whole or not at all.
void WriteLauncher(const std::string& folder, const std::string& fileName, const std::string& text,
                   mode_t mode) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) RaiseSystemError(ec.value());
  std::string temp = folder + "/.shortcutter-XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) RaiseSystemError(errno);
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(temp.c_str());
    RaiseSystemError(err);
  };
  for (size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<size_t>(n);
  }
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) fail(errno);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    RaiseSystemError(err);
  }
  if (::rename(temp.c_str(), (folder + "/" + fileName).c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    RaiseSystemError(err);
  }
}

}  // namespace

void CreateShellLink(const tShellLinkParams& link) {
  tDesktopEntry entry;
  entry.Target = AbsoluteNative(link.FileName);
  // Programs are started through Exec; a folder or a document is opened the
  // way the desktop opens it, through a link to its URL (where arguments and
  // a working folder have no place).
  std::error_code ec;
  entry.IsLink =
      !(fs::is_regular_file(entry.Target, ec) && ::access(entry.Target.c_str(), X_OK) == 0);
  entry.Name = Cp1251ToUtf8(link.DisplayName);
  entry.Comment = Cp1251ToUtf8(link.Description);
  entry.Icon = IconValue(link.IcoSrc);
  entry.Args = SplitWindowsArguments(Cp1251ToUtf8(link.Arguments));
  if (!link.WorkDir.empty()) entry.Path = AbsoluteNative(link.WorkDir);
  // The icon index, show command and hot key have no launcher equivalent.

  const bool allUsers = link.Desktop == TDesktopKind::AllUsers;
  // File managers start a launcher on the desktop only when it is marked
  // executable; menu entries are plain readable files.
  WriteLauncher(DesktopFolder(link.Desktop), NativePath(link.DisplayName) + ".desktop",
                DesktopEntryText(entry), allUsers ? 0644 : 0755);
}

#endif  // !_WIN32
