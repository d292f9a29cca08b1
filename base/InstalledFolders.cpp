/*
 * Computes the per-user and installed folders from the home folder, the XDG variables and the
 * folders the build fixed. InstalledFolders reads the environment and passes the strings to
 * InstalledFoldersFor, so the rules can also run on given values. For each variable, BaseFolder
 * chooses between its value and a default under home.
 */
#include "base/InstalledFolders.h"

#include <cstdlib>

#include "base/CodePage.h"
#include "base/FileUtils.h"

// The build passes the installation's folders to this file alone.
#ifndef AERO_INSTALL_BINDIR
#error "AERO_INSTALL_BINDIR, AERO_INSTALL_SYSCONFDIR and AERO_INSTALL_DATADIR are set by the build"
#endif

namespace {

constexpr const char* kName = "aerosend";

// $XDG_..._HOME when it is an absolute path, else home + fallback.
std::string BaseFolder(std::string_view xdg, std::string_view home, std::string_view fallback) {
  // Only an absolute value counts: "/var/s" gives "/var/s/", while "rel" or an empty value falls
  // back to home plus the fallback.
  if (!xdg.empty() && xdg[0] == '/') return IncludeTrailingDelim(xdg);
  return IncludeTrailingDelim(home) + std::string(fallback);
}

}  // namespace

std::string TInstalledFolders::FindSettings() const {
  for (const std::string& folder : Settings)
    if (FileExists(folder + "NIMB2BFR.CNF")) return folder;
  return {};
}

TInstalledFolders InstalledFoldersFor(std::string_view home, std::string_view stateHome,
                                      std::string_view configHome, std::string_view dataHome) {
  TInstalledFolders f;
  f.State = BaseFolder(stateHome, home, ".local/state/") + kName + "/";
  // Order matters: FindSettings takes the first folder holding NIMB2BFR.CNF, so the user's
  // configuration wins over the system's.
  f.Settings = {BaseFolder(configHome, home, ".config/") + kName + "/", SystemSettingsFolder()};
  f.Demo = DemoSettingsFolder();
  f.DemoSpool = BaseFolder(dataHome, home, ".local/share/") + kName + "/demo-spool/";
  return f;
}

TInstalledFolders InstalledFolders() {
  auto environment = [](const char* name) {
    const char* value = std::getenv(name);
    // An unset variable becomes empty, which BaseFolder treats like a relative one. Values are
    // recoded from UTF-8 into the program's Windows-1251 paths.
    return Utf8ToCp1251(value != nullptr ? value : "");
  };
  return InstalledFoldersFor(Utf8ToCp1251(HomeFolderUtf8()), environment("XDG_STATE_HOME"),
                             environment("XDG_CONFIG_HOME"), environment("XDG_DATA_HOME"));
}

std::string SystemSettingsFolder() {
  return IncludeTrailingDelim(AERO_INSTALL_SYSCONFDIR) + kName + "/";
}

std::string DemoSettingsFolder() {
  return IncludeTrailingDelim(AERO_INSTALL_DATADIR) + kName + "/demo/";
}

std::string InstalledProgramFolder() { return IncludeTrailingDelim(AERO_INSTALL_BINDIR); }

std::string FolderRulesHelp() {
  const std::string system = SystemSettingsFolder();
  const std::string demo = DemoSettingsFolder();
  // Each folder is shown without its trailing slash (substr up to size - 1). The program folder is
  // joined in as a literal when the build compiles this file.
  return "folders: a program in a folder it may write to (a build or a station folder)\n"
         "keeps its settings and ASCVAR.CNF there.  An installed program (in " AERO_INSTALL_BINDIR
         "\n"
         "or a folder it may not write to) reads the settings without -C from\n"
         "$XDG_CONFIG_HOME/aerosend (default ~/.config/aerosend), else from\n" +
         system.substr(0, system.size() - 1) +
         ", and keeps ASCVAR.CNF in $XDG_STATE_HOME/aerosend\n"
         "(default ~/.local/state/aerosend).  The demo station: -C " +
         demo.substr(0, demo.size() - 1) +
         "; its spool folders are made in\n"
         "$XDG_DATA_HOME/aerosend/demo-spool (default ~/.local/share/aerosend/demo-spool)\n";
}
