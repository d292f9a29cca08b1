#pragma once
// Where an installed program keeps things.  A program in a build or a
// station folder keeps its settings and ASCVAR.CNF beside itself.  An
// installed one (in /usr/bin, say) may not write there and the folder is not
// the station's: it keeps ASCVAR.CNF in the user's state folder and, without
// -C, reads the settings from the user's configuration folder or else from
// the system's.  Paths are Windows-1251 text ending with a separator.
#include <string>
#include <string_view>
#include <vector>

struct TInstalledFolders {
  // $XDG_STATE_HOME/aerosend/ (default ~/.local/state/aerosend/): ASCVAR.CNF.
  std::string State;
  // $XDG_CONFIG_HOME/aerosend/ (default ~/.config/aerosend/), then the
  // system's settings folder: where the settings are looked for without -C.
  std::vector<std::string> Settings;
  // The installed demo station's settings folder, and the folder its
  // relative spool folders resolve under: $XDG_DATA_HOME/aerosend/demo-spool/
  // (default ~/.local/share/aerosend/demo-spool/), the user's own, where the
  // current folder may be anywhere.
  std::string Demo;
  std::string DemoSpool;

  // The first settings folder that holds NIMB2BFR.CNF; empty when none does.
  std::string FindSettings() const;
};

// The folders for a home folder and the values of XDG_STATE_HOME,
// XDG_CONFIG_HOME and XDG_DATA_HOME (empty when unset).  A relative value is
// not a valid one and is ignored, as the XDG base directory rules say.
TInstalledFolders InstalledFoldersFor(std::string_view home, std::string_view stateHome,
                                      std::string_view configHome, std::string_view dataHome);
// The same from this process's environment.
TInstalledFolders InstalledFolders();
// The user's home folder in UTF-8: $HOME, else the user database's entry.
std::string HomeFolderUtf8();

// The system's settings folder (/etc/aerosend/) and the demo station's
// settings (/usr/share/aerosend/demo/), as installed.
std::string SystemSettingsFolder();
std::string DemoSettingsFolder();
// The installation's program folder (/usr/bin/).
std::string InstalledProgramFolder();

// Whether this user may create files in the folder.
bool FolderWritable(std::string_view folder);
// Whether a program in that folder is an installed one: it may not write
// there, or the folder is the installation's program folder (root may write
// anywhere).  Always false on Windows, where a station folder holds the
// program.
bool ProgramInstalled(std::string_view programFolder);

// The paragraph of the usage that names these folders.
std::string FolderRulesHelp();
