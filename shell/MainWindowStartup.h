#pragma once
// The program's start-up without windows: the settings folder and the log
// of the command line, then the creation of the main window step by step
// (formats, folders, settings files, options, the ascent message of the
// configured sounding system with its station and code lists, the choice
// lists, titles, the ascent folder, the bulletin settings, the last-used
// details, reopening a recent ascent).  Every step is logged as it succeeds;
// any error ends in the fatal stop: logged, shown through the prompt, and
// reported to the caller, which then ends the program without a window.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/InstalledFolders.h"
#include "delivery/Diro.h"
#include "model/UAMessage.h"
#include "shell/AscentDetails.h"
#include "shell/MainOptions.h"

class TPrompt;
class TClock;

// What the main window owns once it exists.  The message is declared before
// the presenter that refers to it.
struct TMainWindowCore {
  TMainOptions Options;
  int SystemNumber = 0;
  std::unique_ptr<TUAMessage> Message;
  std::unique_ptr<TAscentDetails> Details;
  tDiroSettings Diro;            // the bulletin settings of DIRO.CNF
  tChannelTasks Tasks;           // the FTP and SMTP tasks of the two channels
  std::string CodeListFile;      // the BUFRCODES.CNF in use
  std::string ApplicationTitle;  // "KESTOR " + station index
  std::string Caption;           // the main window's caption
  std::string InitialFolder;     // where the open dialog starts
  std::string FileFilter;        // its filter
  int FilterIndex = 1;           // 1 recent ascents, 2 all ascents
  TDateTime ReferenceTime = 0;   // UTC now - 1 hour, taken once
  bool Minimise = false;         // -M: minimise after the window was first shown

  // The text of the system menu's "About" entry.
  std::string AboutText() const;
};

// The ascent message class of a sounding system: the ARM family for 8, the
// Zef family for every other number.
std::unique_ptr<TUAMessage> CreateAscentMessage(int systemNumber);
using TAscentMessageFactory = std::function<std::unique_ptr<TUAMessage>(int systemNumber)>;

enum class TStartupOutcome {
  Ready,    // the main window exists (Core)
  Ended,    // the operator chose to end at the settings-folder question
  Stopped,  // fatal stop (FatalText), already logged and shown
};

// The exit code of a start-up that did not reach the window: 0 when the
// operator chose to end (no settings folder), 1 after a fatal stop.
int StartupExitCode(TStartupOutcome outcome);

class TMainWindowStartup {
 public:
  // args: the command line without the program name; executableFolder: the
  // folder of the program file.  The current folder is taken now.
  TMainWindowStartup(std::vector<std::string> args, std::string executableFolder, TPrompt& prompt,
                     const TClock& clock);

  // The whole start-up; "Run" is logged once the window exists.
  TStartupOutcome Run();

  std::unique_ptr<TMainWindowCore> Core;
  std::string FatalText;
  // Which file and what in it a fatal stop came from, when the operator's
  // text does not say (logged after it; the console front end prints it).
  std::string FatalDetail;
  // Why the start-up ended at the operator's choice (outcome Ended).
  std::string EndText;

  // The process's current folder at start-up (-AC and relative paths).
  std::string CurrentFolder;
  // Chooses the ascent message class (tests put their own sources here).
  TAscentMessageFactory MessageFactory = CreateAscentMessage;
  // An installed program (see model/InstalledFolders.h) keeps ASCVAR.CNF in
  // Folders.State and, without -C, reads the settings from the first of
  // Folders.Settings that has them; taken at construction.
  bool Installed;
  TInstalledFolders Folders;

  // --- the steps, in their order ----------------------------------------------------
  // -C: false when the folder is missing and the operator chose to end, or
  // when an installed program without -C finds no settings (the operator is
  // told where to put them).
  bool SettleSettingsFolder();
  // -L: opens the log; a failure is reported and the program goes on.
  void OpenLog();
  // The creation sequence of the main window; raises EAeroError.
  std::unique_ptr<TMainWindowCore> CreateMainWindow();

 private:
  bool FindInstalledSettings();
  void FixFormats();
  void TakeReferenceTime(TMainWindowCore& core);
  void SettleStateFolder();
  void ReadOptions(TMainWindowCore& core);
  void CreateMessage(TMainWindowCore& core);
  void LoadStation(TMainWindowCore& core);
  void LoadCodeLists(TMainWindowCore& core);
  void FillLists(TMainWindowCore& core);
  void SetTitles(TMainWindowCore& core);
  void FindInitialFolder(TMainWindowCore& core);
  void ReadBulletinSettings(TMainWindowCore& core);
  void ReopenLastAscent(TMainWindowCore& core);
  // Tells the operator and the log when an existing settings file holds none
  // of the sections the program reads from it (the defaults then apply).
  void CheckSectionsKnown(const std::string& file, const std::vector<std::string>& sections);
  void FatalStop(const std::string& text, const std::string& logText = {});
  std::string FullPath(const std::string& path) const;

  std::vector<std::string> args_;
  std::string executableFolder_;
  TPrompt& prompt_;
  const TClock& clock_;
};
