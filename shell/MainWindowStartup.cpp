#include "shell/MainWindowStartup.h"

#include <clocale>
#include <filesystem>
#include <system_error>

#include "base/AppFolders.h"
#include "base/CmdLine.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/InstalledFolders.h"
#include "base/Log.h"
#include "base/MyIniFile.h"
#include "base/ProgramVersion.h"
#include "base/Prompt.h"
#include "model/CodeLists.h"
#include "model/Station.h"
#include "model/UAMessage.h"
#include "shell/Clock.h"
#include "sources/UAARMMessage.h"
#include "sources/UAZefMessage.h"

namespace {

constexpr int kARMSystem = 8;
constexpr double kOneHour = 1.0 / 24.0;
// A last ascent launched at most this long before the reference time is
// opened at start-up.
constexpr double kRecentAscent = 6.0 / 24.0;

std::string CurrentFolderNow() {
  std::error_code ec;
  const auto cwd = std::filesystem::current_path(ec);
  return ec ? std::string() : Utf8ToCp1251(cwd.string());
}

std::string NotFound(const std::string& path) { return txt("Не найден ") + DisplayPath(path); }

}  // namespace

std::unique_ptr<TUAMessage> CreateAscentMessage(int systemNumber) {
  if (systemNumber == kARMSystem) return std::make_unique<TuaARMMessage>();
  return std::make_unique<TUAZefMessage>();
}

int StartupExitCode(TStartupOutcome outcome) { return outcome == TStartupOutcome::Stopped ? 1 : 0; }

std::string TMainWindowCore::AboutText() const {
  return "NIMB2BUFR v.3.0.0.7\rCnf:" + SettingsFolder() + "\r" + StateFolder() + "\r" +
         CodeListFile + "\r" + VersionLine("aerosend") + "\r" + LicenceLine();
}

TMainWindowStartup::TMainWindowStartup(std::vector<std::string> args, std::string executableFolder,
                                       TPrompt& prompt, const TClock& clock)
    : CurrentFolder(CurrentFolderNow()),
      Installed(ProgramInstalled(executableFolder)),
      Folders(InstalledFolders()),
      args_(std::move(args)),
      executableFolder_(std::move(executableFolder)),
      prompt_(prompt),
      clock_(clock) {}

TStartupOutcome TMainWindowStartup::Run() {
  try {
    if (!SettleSettingsFolder()) return TStartupOutcome::Ended;
    OpenLog();
    Core = CreateMainWindow();
  } catch (const std::exception& e) {
    Core.reset();
    // The log also names the file and the place the error points at.
    FatalStop(e.what(), ErrorLogText(e));
    return TStartupOutcome::Stopped;
  }
  WriteLogLine("Run");
  return TStartupOutcome::Ready;
}

void TMainWindowStartup::FatalStop(const std::string& text, const std::string& logText) {
  FatalText = text;
  LogFatalStop(logText.empty() ? text : logText);
  if (!FatalDetail.empty()) WriteLogLine(FatalDetail);
  prompt_.ShowMessage(text);
}

void TMainWindowStartup::CheckSectionsKnown(const std::string& file,
                                            const std::vector<std::string>& sections) {
  if (!FileExists(file)) return;
  const TMyIniFile ini(file);
  for (const std::string& s : sections)
    if (ini.SectionExists(s)) return;
  const std::string text =
      txt("В файле настроек ") + DisplayPath(file) +
      txt(" нет ни одного известного раздела: действуют значения по умолчанию");
  WriteLogLine(text);
  prompt_.ShowMessage(text);
}

std::string TMainWindowStartup::FullPath(const std::string& path) const {
  return IsAbsolutePath(path) ? path : IncludeTrailingDelim(CurrentFolder) + path;
}

bool TMainWindowStartup::SettleSettingsFolder() {
  SettingsFolder().clear();
  const std::string folder = CmdLineSwitchValue(args_, "C");
  if (folder.empty()) return !Installed || FindInstalledSettings();
  if (FolderExists(FullPath(folder))) {
    SettingsFolder() = IncludeTrailingDelim(FullPath(folder));
    return true;
  }
  const int answer =
      prompt_.MessageBox(txt("Не найдена папка для файлов настроек\r") + folder,
                         txt("Продолжить работу?"), TMsgButtons::YesNo, mcConfirmation, 2);
  if (answer == mrYes) return true;
  EndText = txt("Не найдена папка для файлов настроек ") + DisplayPath(FullPath(folder));
  return false;
}

bool TMainWindowStartup::FindInstalledSettings() {
  SettingsFolder() = Folders.FindSettings();
  if (!SettingsFolder().empty()) return true;
  // The first start of an installed program: where the settings go, and how
  // to try the demo station meanwhile.
  std::string searched;
  for (const std::string& f : Folders.Settings)
    searched += (searched.empty() ? "" : txt(" или ")) + DisplayPath(f);
  const std::string demo = DemoSettingsFolder();
  EndText = txt("Нет файлов настроек станции (NIMB2BFR.CNF, STATION.CNF, DIRO.CNF, "
                "BUFRCODES.CNF).\rПоложите их в ") +
            searched + txt(", или укажите их папку ключом -C.\rДемонстрационная станция: -C ") +
            DisplayPath(demo.substr(0, demo.size() - 1));
  prompt_.ShowMessage(EndText);
  return false;
}

void TMainWindowStartup::OpenLog() {
  const std::string log = CmdLineSwitchValue(args_, "L");
  if (!log.empty() && !OpenLogFile(log)) prompt_.ShowMessage(txt("Ошибка создания лог-файла"));
}

std::unique_ptr<TMainWindowCore> TMainWindowStartup::CreateMainWindow() {
  auto core = std::make_unique<TMainWindowCore>();
  FixFormats();
  TakeReferenceTime(*core);
  SettleStateFolder();
  core->SystemNumber = ReadStationSystemCode(SettingsFolder());
  ReadOptions(*core);
  CreateMessage(*core);
  LoadStation(*core);
  LoadCodeLists(*core);
  FillLists(*core);
  SetTitles(*core);
  FindInitialFolder(*core);
  ReadBulletinSettings(*core);
  core->Details->ReadAscentDefaults();
  ReopenLastAscent(*core);
  core->Details->BufrPending = CmdLineSwitch(args_, "Q");
  core->Minimise = CmdLineSwitch(args_, "M");
  return core;
}

void TMainWindowStartup::FixFormats() {
  // Numbers in settings and input files always use a decimal point, whatever
  // the operator's regional settings (the window toolkit may have set them).
  std::setlocale(LC_NUMERIC, "C");
}

void TMainWindowStartup::TakeReferenceTime(TMainWindowCore& core) {
  core.ReferenceTime = clock_.NowUTC() - kOneHour;
}

void TMainWindowStartup::SettleStateFolder() {
  if (CmdLineSwitch(args_, "AC")) {
    StateFolder() = IncludeTrailingDelim(CurrentFolder);
  } else if (Installed) {
    // A folder that cannot be made shows when ASCVAR.CNF is written.
    StateFolder() = Folders.State;
    ForcePrivateFolders(Folders.State);
  } else {
    StateFolder() = IncludeTrailingDelim(executableFolder_);
  }
  if (SettingsFolder().empty()) SettingsFolder() = StateFolder();
}

void TMainWindowStartup::ReadOptions(TMainWindowCore& core) {
  const std::string file = SettingsFolder() + "NIMB2BFR.CNF";
  if (!FileExists(file)) throw EAeroError(NotFound(file));
  CheckSectionsKnown(file, {"OPTIONS", "BUFR", "TLG", "FM35", "ARM"});
  core.Options = ReadMainOptions(TMyIniFile(file));
}

void TMainWindowStartup::CreateMessage(TMainWindowCore& core) {
  WriteLogLine("NIMB " + std::to_string(core.SystemNumber));
  core.Message = MessageFactory(core.SystemNumber);
  if (core.Message) WriteLogLine("NIMB-k " + std::to_string(core.Message->Station.SystemCode));
  WriteLogLine(std::string("NIMB-a ") + (core.Message ? "1" : "0"));
  if (!core.Message) throw EAeroError(txt("Ошибка загрузки данных станции"));
  core.Message->Prompt = &prompt_;
  core.Details = std::make_unique<TAscentDetails>(*core.Message, core.Options, prompt_, clock_,
                                                  StateFolder() + "ASCVAR.CNF");
  core.Details->ApplyOptions();
}

void TMainWindowStartup::LoadStation(TMainWindowCore& core) {
  if (!core.Message->LoadStation(SettingsFolder(), core.SystemNumber)) {
    const std::string file = SettingsFolder() + "STATION.CNF";
    FatalDetail =
        DisplayPath(file) + (FileExists(file) ? txt(": данные станции отсутствуют или неверны")
                                              : txt(": файл не найден"));
    throw EAeroError(txt("Ошибка загрузки данных станции"));
  }
  WriteLogLine("LocalInfo OK");
}

void TMainWindowStartup::LoadCodeLists(TMainWindowCore& core) {
  // A relative path names a file relative to the current folder at start-up,
  // not to the settings folder.
  core.CodeListFile = core.Options.BUFRCNF.empty() ? SettingsFolder() + "BUFRCODES.CNF"
                                                   : FullPath(core.Options.BUFRCNF);
  if (!core.Message->LoadCodeLists(core.CodeListFile)) {
    FatalDetail = CodeListRefusal(core.CodeListFile);
    throw EAeroError(txt("Ошибка загрузки настроек BUFR"));
  }
  WriteLogLine("BUFROpt OK");
}

void TMainWindowStartup::FillLists(TMainWindowCore& core) {
  TUAMessage& m = *core.Message;
  TAscentDetails& d = *core.Details;
  m.FillSondeList(d.cmbRaRa.Items);
  WriteLogLine("RaRa OK");
  m.FillBalloonList(d.cmbBalloon.Items);
  WriteLogLine("Balloon OK");
  m.FillGasList(d.cmbGas.Items);
  WriteLogLine("Gas OK");
  m.FillTerminationList(d.cmbTerminationReason.Items);
  WriteLogLine("TerminationReason OK");
}

void TMainWindowStartup::SetTitles(TMainWindowCore& core) {
  const TUAMessage& m = *core.Message;
  core.ApplicationTitle = "KESTOR " + m.Station.StationIndText;
  core.Caption = m.Station.StationIndText + txt("-центр сообщений(") + m.GetSystemTitle() + ")";
  // Every message from here on carries the title, as the window's own do.
  prompt_.SetTitle(core.ApplicationTitle);
}

void TMainWindowStartup::FindInitialFolder(TMainWindowCore& core) {
  bool recent = false;
  core.Message->GetInitialFolder(core.Options.Folders, recent, core.InitialFolder,
                                 core.ReferenceTime);
  WriteLogLine("InitialDir OK");
  core.FileFilter = core.Message->GetFileFilter(core.ReferenceTime);
  if (recent) core.Details->lblAscent.Colour = TColour::Blue;
  else core.FilterIndex = 2;
}

void TMainWindowStartup::ReadBulletinSettings(TMainWindowCore& core) {
  // Also the FTP and SMTP tasks and the message's BUFR settings; raises the
  // operator's text when the file is missing or a channel is incomplete.
  CheckSectionsKnown(DiroPath(SettingsFolder()), DiroSections());
  // The installed demo station writes into the user's data folder: its
  // spool folders are relative, and the current folder may be anywhere.
  const bool installedDemo =
      Installed && !Folders.Demo.empty() && SameFolder(SettingsFolder(), Folders.Demo);
  ReadDiroSettings(SettingsFolder(), *core.Message, prompt_, core.Diro, core.Tasks,
                   installedDemo ? Folders.DemoSpool : std::string());
  core.Details->SetLayerCaption(core.Diro.LayerCaption);
}

void TMainWindowStartup::ReopenLastAscent(TMainWindowCore& core) {
  TAscentDetails& d = *core.Details;
  if (d.LastTime == 0 || CompareSeconds(core.ReferenceTime, d.LastTime + kRecentAscent) < 0) return;
  const std::string path =
      IncludeTrailingDelim(core.InitialFolder) + core.Message->GetSourceFileName(d.LastTime);
  if (!FileExists(path)) {
    // The whole path: the folder is what the operator has to look at.
    prompt_.ShowMessage(txt("Не могу найти ") + DisplayPath(FullPath(path)));
    return;
  }
  // A damaged last ascent must not keep the program from starting for the
  // next six hours: its error is shown and the window opens without it.
  try {
    d.OpenAscent(path);
  } catch (const EAeroError& e) {
    prompt_.ShowMessage(e.what());
  }
}
