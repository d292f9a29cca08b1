// The start-up of the main window: settings folder, log, the creation
// sequence with its log lines, and every fatal stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

#include "ShellFixture.h"
#include "base/AppFolders.h"
#include "base/InstalledFolders.h"
#include "base/Log.h"
#include "base/MyIniFile.h"
#include "base/ProgramVersion.h"
#include "base/ScriptedPrompt.h"
#include "delivery/Ascvar.h"
#include "model/CodeLists.h"
#include "model/Station.h"
#include "shell/Clock.h"
#include "shell/MainWindowStartup.h"
#include "sources/UAARMMessage.h"
#include "sources/UAZefMessage.h"
#include "tools/ascentgen/ARMAscentWriter.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

// Splits the log into lines at each "\r\n". Only text ended by a separator counts, so an
// unterminated last fragment is dropped, and an empty or missing-separator file gives no lines.
// For example, "a\r\nbc\r\n" gives "a" and "bc".
std::vector<std::string> LogLines(const std::string& file) {
  std::vector<std::string> lines;
  std::string text = ReadTestFile(file);
  size_t start = 0;
  // Each pass finds the next separator from start, takes the text before it, then moves start two
  // characters past it so the separator itself is never part of a line.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// The log without its start line.
std::vector<std::string> Steps(const std::string& file) {
  // The first logged line is the start line; the tests check only its length (23 characters), so
  // the step comparisons leave it out.
  auto lines = LogLines(file);
  // Guarded so that a log with no lines stays empty instead of erasing from an empty vector.
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

// The ten lines a good start logs, in order, for the demo's system 2. Tests append "Run" for a
// full start. The broken-settings cases take a prefix of it and replace the leading "NIMB 2" with
// the system they set.
const std::vector<std::string> kAllSteps = {
    "NIMB 2",  "NIMB-k 0",   "NIMB-a 1", "LocalInfo OK",         "BUFROpt OK",
    "RaRa OK", "Balloon OK", "Gas OK",   "TerminationReason OK", "InitialDir OK"};

// A folder the program made open to its owner alone: mode 0700 where the file
// system keeps modes.  Windows keeps none (a folder in the user's profile is
// the user's through its access list), so there any folder counts.
bool OwnerOnly(const std::string& folder) {
#ifdef _WIN32
  // No mode bits are checked here; the folder only has to exist as a directory.
  return std::filesystem::is_directory(TestPath(folder));
#else
  // Masking with perms::all drops the set-id and sticky bits, and the rest must equal exactly
  // owner_all. So 0700 passes while 0750 or 0600 fail.
  return (std::filesystem::status(folder).permissions() & std::filesystem::perms::all) ==
         std::filesystem::perms::owner_all;
#endif
}

// The first n expected steps. n may run from 0, which gives an empty list, to the size of
// kAllSteps; the cast gives the iterator offset a signed type.
std::vector<std::string> FirstSteps(size_t n) {
  return {kAllSteps.begin(), kAllSteps.begin() + static_cast<long>(n)};
}

// Each test gets a fresh temporary folder holding four folders: settings (a copy of the demo
// station's files), program, current and archive. Each call of Start builds a new start-up over
// them.
class Startup : public ::testing::Test {
 protected:
  // Every folder ends with "/", so file names are appended directly.
  void SetUp() override {
    settings = dir.Path() + "cnf/";
    program = dir.Path() + "prog/";
    current = dir.Path() + "cur/";
    archive = dir.Path() + "archive/";
    // The demo's spool folders are rewritten to absolute folders inside the temporary folder, so
    // starts never spool into the run folder.
    CopyDemoSettings(settings);
    for (const auto& f : {program, current, archive}) std::filesystem::create_directories(f);
  }
  // Closes the log a start-up opened, so no test leaves it open for the next.
  void TearDown() override { CloseLog(); }

  // A start-up with the settings in `settings` and a log, unless the test
  // gives its own arguments.
  TStartupOutcome Start(std::vector<std::string> args = {}) {
    // With no arguments the start reads settings from the fixture's settings folder and logs to
    // run.log. Passing any arguments drops both, so tests that want a log must add "-L"
    // themselves.
    if (args.empty()) args = {"-C", settings, "-L", Log()};
    // A new start-up replaces the previous one, but the prompt and clock are the fixture's.
    // Questions therefore pile up across starts until prompt.Clear is called, and clock.Set
    // carries over.
    startup = std::make_unique<TMainWindowStartup>(args, program, prompt, clock);
    // Relative folders on the command line and in the settings are resolved against this, not
    // against the process's working folder.
    startup->CurrentFolder = current;
    // Only InstallProgram sets installed; otherwise the program counts as run from its own folder.
    if (installed) {
      startup->Installed = true;
      startup->Folders = *installed;
    }
    // The factory is called by Run with the station's system number. It captures this, so the
    // fields recentFound, launch and noInitialFolder are read as they are when Run calls it, not
    // when Start is entered.
    startup->MessageFactory = [this](int systemNumber) -> std::unique_ptr<TUAMessage> {
      // System 8 gets the program's real ascent message; every other number gets the test source.
      if (systemNumber == 8) return CreateAscentMessage(systemNumber);
      auto source = std::make_unique<TTestSource>();
      source->DataCode = 27;
      // An empty folder stands for a source that found no ascent folder, and the start-up then
      // looks in the current folder.
      source->InitialFolder = noInitialFolder ? std::string() : archive;
      source->RecentFound = recentFound;
      source->LaunchAt = launch;
      return source;
    };
    // The outcome is Ready, Stopped or Ended. Core is only usable after Ready.
    return startup->Run();
  }
  std::string Log() const { return dir.Path() + "run.log"; }
  // Dereferences without a check: after a Stopped start Core is null.
  TMainWindowCore& Core() { return *startup->Core; }
  TAscentDetails& Details() { return *startup->Core->Details; }

  TTempDir dir;
  std::string settings, program, current, archive;
  TScriptedPrompt prompt;
  // The good start expects a reference time of 13:00, one hour before this clock's 14:00.
  TFixedClock clock{EncodeDateTime(2024, 5, 15, 14, 0), 3};
  bool recentFound = true;
  // Set: the program counts as installed, with these folders.
  std::optional<TInstalledFolders> installed;
  // The folders of an installed program: its state folder, the user's and
  // the system's settings folders.
  std::string state, user, system;
  // The user's folder is listed before the system's, and the tests show that the user's settings
  // win when both exist.
  void InstallProgram() {
    state = dir.Path() + "state/aerosend/";
    user = dir.Path() + "config/aerosend/";
    system = dir.Path() + "etc/aerosend/";
    installed = TInstalledFolders{state, {user, system}};
  }
  bool noInitialFolder = false;  // the source finds no folder for the ascents
  // The time in the name 20240515-1131.info that the reopening tests write.
  TDateTime launch = EncodeDateTime(2024, 5, 15, 11, 31);
  std::unique_ptr<TMainWindowStartup> startup;
};

// A full start on the demo settings: ten steps plus "Run", the folders and captions, the code-list
// file, the lists loaded into the details, and no question shown.
TEST_F(Startup, AGoodStartLogsEveryStepInOrder) {
  // The fatal text is streamed so that a failed start shows why it stopped.
  ASSERT_EQ(Start(), TStartupOutcome::Ready) << startup->FatalText;
  auto expected = kAllSteps;
  expected.push_back("Run");
  EXPECT_EQ(Steps(Log()), expected);
  EXPECT_EQ(LogLines(Log())[0].size(), 23u);  // the start line

  EXPECT_EQ(SettingsFolder(), settings);
  EXPECT_EQ(StateFolder(), program);
  EXPECT_EQ(Core().SystemNumber, 2);
  EXPECT_EQ(Core().Message->Station.SystemCode, 2);
  EXPECT_EQ(Core().ApplicationTitle, "KESTOR 27612");
  EXPECT_EQ(Core().Caption, txt("27612-центр сообщений(АВК-1М с ЦВК (Zef, высокое разрешение))"));
  EXPECT_EQ(Core().CodeListFile, settings + "BUFRCODES.CNF");
  // The about text joins its parts with "\r". In order they are the converter's name, the settings
  // folder, the state folder, the code-list file, the program version and the licence line.
  EXPECT_EQ(Core().AboutText(), "NIMB2BUFR v.3.0.0.7\rCnf:" + settings + "\r" + program + "\r" +
                                    settings + "BUFRCODES.CNF\raerosend " + ProgramVersion() +
                                    "\r" + LicenceLine());
  // Reference time equals the fixed clock minus one hour.
  EXPECT_DOUBLE_EQ(Core().ReferenceTime, EncodeDateTime(2024, 5, 15, 13, 0));
  EXPECT_EQ(Core().InitialFolder, archive);
  EXPECT_EQ(Core().FileFilter, "Filter");
  EXPECT_EQ(Core().FilterIndex, 1);
  EXPECT_EQ(Details().lblAscent.Colour, TColour::Blue);
  EXPECT_EQ(Details().cmbRaRa.Items.size(), 5u);
  EXPECT_EQ(Details().cmbBalloon.Items[0], txt("Оболочка резиновая:300"));
  EXPECT_EQ(Details().cmbTerminationReason.Items.size(), 9u);
  EXPECT_EQ(Core().Message->Bufr.Centre, 4);  // the BUFR settings of DIRO.CNF
  EXPECT_FALSE(Details().BufrPending);
  EXPECT_FALSE(Core().Minimise);
  EXPECT_FALSE(Details().Loaded);  // no last ascent
  EXPECT_TRUE(prompt.Asked().empty());
}

// When the source finds no recent ascent, the open dialog starts on its second filter and the
// ascent label turns red instead of blue.
TEST_F(Startup, WithoutARecentAscentTheDialogShowsAllAscents) {
  recentFound = false;
  ASSERT_EQ(Start(), TStartupOutcome::Ready);
  EXPECT_EQ(Core().FilterIndex, 2);
  EXPECT_EQ(Details().lblAscent.Colour, TColour::Red);
}

// "/q" leaves a BUFR send pending and "-m" asks for a minimised window; switches work with either
// "/" or "-". No "-L" is given, so no log is written.
TEST_F(Startup, SwitchesQAndM) {
  ASSERT_EQ(Start({"-C", settings, "/q", "-m"}), TStartupOutcome::Ready);
  EXPECT_TRUE(Details().BufrPending);
  EXPECT_TRUE(Core().Minimise);
}

// Each broken setting ends with its own text, logged and shown.
TEST_F(Startup, BrokenSettingsEndInTheFatalStop) {
  // stepsBefore is how many entries of kAllSteps are logged before the fatal stop. system replaces
  // the number in the first of them, and detail, when set, is the line logged right after the
  // stop.
  struct Case {
    const char* what;
    std::function<void(const std::string&)> breakIt;
    std::function<std::string(const std::string&)> text;
    size_t stepsBefore;
    const char* system = "2";
    // The line after the fatal stop that names the file and the cause.
    std::function<std::string(const std::string&)> detail = nullptr;
  };
  // Messages name a file as the operator reads it: with the platform's
  // separators.
  const auto file = [](const char* name) {
    // Builds, for a file name, a function of the settings folder giving the path as DisplayPath
    // renders it.
    return [name](const std::string& s) { return DisplayPath(s + name); };
  };
  const auto remove = [](const char* name) {
    return [name](const std::string& s) { std::filesystem::remove(s + name); };
  };
  // Captures by value: the returned function outlives the call of set.
  const auto set = [](const char* name, const char* section, const char* key, const char* value) {
    return [=](const std::string& s) { SetValue(s + name, section, key, value); };
  };
  const auto fixed = [](const char* utf8) {
    return [utf8](const std::string&) { return txt(utf8); };
  };
  // All cases about the system number share one operator text.
  const std::string badSystem = BadSystemCodeMessage();
  // Cases at 0 stop before any step is logged. Those at 3 stop after the system lines, and those
  // at 4 stop after LocalInfo. Those at 10 stop after all ten steps, at the DIRO.CNF and
  // supervisor checks.
  const Case cases[] = {
      {"no STATION.CNF", remove("STATION.CNF"),
       [&](const std::string& s) { return txt("Не найден ") + file("STATION.CNF")(s); }, 0},
      {"system 11", set("STATION.CNF", "NIMB", "NIMB", "11"),
       [&](const std::string&) { return badSystem; }, 0},
      {"system -266", set("STATION.CNF", "NIMB", "NIMB", "-266"),
       [&](const std::string&) { return badSystem; }, 0},
      {"no system key",
       [](const std::string& s) { TMyIniFile(s + "STATION.CNF").DeleteKey("NIMB", "NIMB"); },
       [&](const std::string&) { return badSystem; }, 0},
      {"no NIMB2BFR.CNF", remove("NIMB2BFR.CNF"),
       [&](const std::string& s) { return txt("Не найден ") + file("NIMB2BFR.CNF")(s); }, 0},
      {"bad station", set("STATION.CNF", "NIMB", "Radome", "5"),
       fixed("Ошибка загрузки данных станции"), 3, "2",
       [&](const std::string& s) {
         // Only the log gets this line naming the file; the operator sees the shorter fixed text.
         return file("STATION.CNF")(s) + txt(": данные станции отсутствуют или неверны");
       }},
      {"system the source does not serve", set("STATION.CNF", "NIMB", "NIMB", "9"),
       [&](const std::string&) { return badSystem; }, 3, "9"},
      {"code lists not signed",
       [](const std::string& s) { WriteTestFile(s + "BUFRCODES.crc", "0\r\n"); },
       fixed("Ошибка загрузки настроек BUFR"), 4, "2",
       [&](const std::string& s) {
         return file("BUFRCODES.crc")(s) + txt(": контрольная сумма не совпадает с файлом ") +
                file("BUFRCODES.CNF")(s);
       }},
      {"no code-list file", remove("BUFRCODES.CNF"), fixed("Ошибка загрузки настроек BUFR"), 4, "2",
       [&](const std::string& s) { return file("BUFRCODES.CNF")(s) + txt(": файл не найден"); }},
      {"no checksum file", remove("BUFRCODES.crc"), fixed("Ошибка загрузки настроек BUFR"), 4, "2",
       [&](const std::string& s) {
         return file("BUFRCODES.crc")(s) + txt(": файл контрольной суммы не найден");
       }},
      {"no DIRO.CNF", remove("DIRO.CNF"),
       [&](const std::string& s) { return txt("Не найден ") + file("DIRO.CNF")(s); }, 10},
      {"no supervisors", set("NIMB2BFR.CNF", "OPTIONS", "ObserverOn", "0"),
       fixed("Ошибка загрузки ФИО старших смены"), 10},
  };
  // Per case, whatever the log's stop line holds beyond the operator's text; it is checked after
  // the loop.
  std::map<std::string, std::string> logged;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case breaks one file, so the demo files are copied back first.
    CopyDemoSettings(settings);
    // The log is removed so that Steps reads only this case's start.
    std::filesystem::remove(Log());
    // Removed so that each case starts without an ASCVAR.CNF in the program folder.
    std::filesystem::remove(program + "ASCVAR.CNF");
    // Cleared because each case must show exactly one question.
    prompt.Clear();
    c.breakIt(settings);
    const TStartupOutcome outcome = Start();
    ASSERT_EQ(outcome, TStartupOutcome::Stopped);
    // A fatal stop maps to exit code 1.
    EXPECT_EQ(StartupExitCode(outcome), 1);
    // Closed before reading so the log holds every line this start wrote.
    CloseLog();
    const std::string text = c.text(settings);
    EXPECT_EQ(startup->FatalText, text);
    EXPECT_EQ(startup->Core, nullptr);
    auto expected = FirstSteps(c.stepsBefore);
    // The cases with steps log their own system number, "2" by default or "9".
    if (!expected.empty()) expected[0] = std::string("NIMB ") + c.system;
    const std::string stop = txt("Аварийная остановка :") + text;
    expected.push_back(stop);
    if (c.detail) expected.push_back(c.detail(settings));
    // What the log adds to the operator's text: the setting at fault.
    std::vector<std::string> steps = Steps(Log());
    // rfind at position 0 tests whether the line starts with the stop text. The rest of such a
    // line is kept in logged, and the line is cut back to the stop text so the list compares
    // equal.
    for (std::string& step : steps)
      if (step.rfind(stop, 0) == 0) {
        logged[c.what] = step.substr(stop.size());
        step = stop;
      }
    EXPECT_EQ(steps, expected);
    // FatalDetail is empty for the cases without a detail line.
    EXPECT_EQ(startup->FatalDetail, c.detail ? c.detail(settings) : "");
    // The operator is shown the fatal text exactly once, as the only question.
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].Text(), text);
  }
  // What the log adds for the system cases: the file, section and key of the system number, in
  // parentheses.
  const std::string systemKey = " (" + DisplayPath(settings + "STATION.CNF") + ", [NIMB] NIMB)";
  for (const Case& c : cases) {
    const std::string what = c.what;
    // Covers every case whose name begins with "system", including the one the source does not
    // serve, plus the deleted key. For all others the log adds nothing.
    const bool aboutSystem = what.rfind("system", 0) == 0 || what == "no system key";
    // operator[] gives an empty string for a case whose stop line was never matched.
    EXPECT_EQ(logged[what], aboutSystem ? systemKey : "") << what;
  }
}

// An out-of-range BUFR centre stops the start. The fatal text starts with the file and the
// offending section, key and value; rfind at 0 is a prefix test.
TEST_F(Startup, ABadBUFRCentreStopsWithTheLoadersText) {
  SetValue(settings + "DIRO.CNF", "BUFR", "Center", "70000");
  ASSERT_EQ(Start(), TStartupOutcome::Stopped);
  EXPECT_EQ(startup->FatalText.rfind(settings + "DIRO.CNF: [BUFR] Center=70000", 0), 0u)
      << startup->FatalText;
}

// A settings file that exists but holds none of the program's sections (a
// damaged copy, binary garbage) still gives the documented defaults, but the
// operator and the log are told which file it is.
TEST_F(Startup, ASettingsFileWithoutAKnownSectionIsReported) {
  // Each file is damaged separately, starting again from the demo copy each time.
  for (const char* name : {"NIMB2BFR.CNF", "DIRO.CNF"}) {
    SCOPED_TRACE(name);
    CopyDemoSettings(settings);
    std::filesystem::remove(Log());
    prompt.Clear();
    // The bytes hold zeros, so the string is built with an explicit length; subtracting one leaves
    // out only the array's terminating zero.
    static const char kGarbage[] = "\x00\x9b[\x01\xff\r\nkey=\x7f\x00";
    WriteTestFile(settings + name, std::string(kGarbage, sizeof kGarbage - 1));
    // A damaged file does not stop the start.
    ASSERT_EQ(Start(), TStartupOutcome::Ready) << startup->FatalText;
    CloseLog();
    const std::string text =
        txt("В файле настроек ") + DisplayPath(settings + name) +
        txt(" нет ни одного известного раздела: действуют значения по умолчанию");
    // The report is the first question shown, and the same text is one of the logged lines.
    ASSERT_FALSE(prompt.Asked().empty());
    EXPECT_EQ(prompt.Asked()[0].Text(), text);
    const auto steps = Steps(Log());
    EXPECT_NE(std::find(steps.begin(), steps.end(), text), steps.end());
  }
  // The demo files themselves are not reported.
  CopyDemoSettings(settings);
  // A final start on intact demo files shows no question at all.
  prompt.Clear();
  ASSERT_EQ(Start(), TStartupOutcome::Ready);
  EXPECT_TRUE(prompt.Asked().empty());
}

// STATION.CNF's 263 is taken as system 8. That means the real ARM message from the factory, "NIMB
// 8" logged and the ARM caption.
TEST_F(Startup, System263IsTheARMFamily) {
  SetValue(settings + "STATION.CNF", "NIMB", "NIMB", "263");
  ASSERT_EQ(Start(), TStartupOutcome::Ready) << startup->FatalText;
  EXPECT_EQ(Core().SystemNumber, 8);
  EXPECT_NE(dynamic_cast<TuaARMMessage*>(Core().Message.get()), nullptr);
  EXPECT_EQ(Steps(Log())[0], "NIMB 8");
  EXPECT_EQ(Core().Caption, txt("27612-центр сообщений(АВК-1М с АРМ аэролога)"));
}

// --- settings folder and log -----------------------------------------------------------

TEST_F(Startup, AMissingSettingsFolderIsAskedAbout) {
  // The program folder holds settings, so choosing to go on can fall back to them.
  CopyDemoSettings(program);
  const std::string missing = dir.Path() + "nowhere";
  // Answering No ends the start without an error: the outcome is Ended with exit code 0.
  prompt.Answer(mrNo);
  EXPECT_EQ(Start({"-C", missing}), TStartupOutcome::Ended);
  EXPECT_EQ(StartupExitCode(TStartupOutcome::Ended), 0);
  ASSERT_EQ(prompt.Asked().size(), 1u);
  const TAskedQuestion& q = prompt.Asked()[0];
  // The question has two texts, the missing folder after "\r" and then the question whether to go
  // on, with Yes and No buttons and the second button as default.
  EXPECT_EQ(q.texts,
            (std::vector<std::string>{txt("Не найдена папка для файлов настроек\r") + missing,
                                      txt("Продолжить работу?")}));
  EXPECT_EQ(q.buttons, TMsgButtons::YesNo);
  EXPECT_EQ(q.defaultButton, 2);
  // What a front end without the question box says about the end.
  EXPECT_EQ(startup->EndText, txt("Не найдена папка для файлов настроек ") + missing);

  prompt.Clear();
  // Answering Yes goes on with the settings beside the program.
  prompt.Answer(mrYes);
  ASSERT_EQ(Start({"-C", missing}), TStartupOutcome::Ready);
  EXPECT_EQ(SettingsFolder(), program);
}

// Shows how "-C" takes its value: the next argument is taken as the folder even when it looks like
// a switch. A "-C" with nothing after it is ignored, switch letters may be either case and start
// with "/", and a relative folder is resolved against the current folder.
TEST_F(Startup, SwitchValuesFollowTheCommandLineRules) {
  CopyDemoSettings(program);
  // -C followed by -L takes "-L" as the folder and still opens the log.
  prompt.Answer(mrYes);
  // "-L" is used as the folder name here, yet the log still opens at Log(), as the final "Run"
  // step shows.
  ASSERT_EQ(Start({"-C", "-L", Log()}), TStartupOutcome::Ready);
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(), txt("Не найдена папка для файлов настроек\r-L"));
  EXPECT_EQ(Steps(Log()).back(), "Run");
  CloseLog();

  // -C as the last argument counts as absent: no question.
  prompt.Clear();
  // No "-L" is given, so this start writes no log.
  ASSERT_EQ(Start({"-C"}), TStartupOutcome::Ready);
  EXPECT_TRUE(prompt.Asked().empty());
  EXPECT_EQ(SettingsFolder(), program);

  // Letter case and "/" do not matter; a relative folder is made full.
  ASSERT_EQ(Start({"/c", settings}), TStartupOutcome::Ready);
  EXPECT_EQ(SettingsFolder(), settings);
  std::filesystem::create_directories(current + "rel");
  CopyDemoSettings(current + "rel/");
  ASSERT_EQ(Start({"-c", "rel"}), TStartupOutcome::Ready);
  // Compared through DisplayPath because the made-up full path may use other separators than the
  // expected one.
  EXPECT_EQ(DisplayPath(SettingsFolder()), DisplayPath(current + "rel/"));
}

// A log in a folder that does not exist is reported once, and the start still ends Ready with no
// log open.
TEST_F(Startup, ALogThatCannotBeCreatedIsReportedAndTheProgramStarts) {
  ASSERT_EQ(Start({"-C", settings, "-L", dir.Path() + "no/such/folder/x.log"}),
            TStartupOutcome::Ready);
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(), txt("Ошибка создания лог-файла"));
  EXPECT_FALSE(LogIsOpen());
}

// With "-AC" ASCVAR.CNF comes from the current folder, which also becomes the state folder. The
// ascent number shown is the stored one plus one, so 41 gives 42, while the program folder's 7 is
// ignored.
TEST_F(Startup, SwitchACReadsAscvarFromTheCurrentFolder) {
  SetValue(current + "ASCVAR.CNF", "LAST", "num", "41");
  SetValue(program + "ASCVAR.CNF", "LAST", "num", "7");
  ASSERT_EQ(Start({"-C", settings, "-AC"}), TStartupOutcome::Ready);
  EXPECT_EQ(StateFolder(), current);
  EXPECT_EQ(SettingsFolder(), settings);
  EXPECT_EQ(Details().speAscentNumber.Value, 42);
  EXPECT_EQ(Details().AscvarFile(), current + "ASCVAR.CNF");

  // Without -C the settings come from the current folder too.
  CopyDemoSettings(current);
  // Without "-C", "-AC" takes the settings from the current folder as well.
  ASSERT_EQ(Start({"-AC"}), TStartupOutcome::Ready);
  EXPECT_EQ(SettingsFolder(), current);

  // Without "-AC" the program folder's ASCVAR.CNF is read again: 7 plus one.
  ASSERT_EQ(Start({"-C", settings}), TStartupOutcome::Ready);
  EXPECT_EQ(Details().speAscentNumber.Value, 8);
}

// --- an installed program: ASCVAR.CNF in the user's state folder, the settings
// from the user's configuration folder or the system's -------------------------------

TEST_F(Startup, AnInstalledProgramKeepsItsFilesInTheUsersFolders) {
  // An installed program with settings only in the system folder: the settings come from there,
  // and ASCVAR.CNF lives in the state folder rather than beside the program.
  InstallProgram();
  CopyDemoSettings(system);
  std::filesystem::create_directories(state);
  SetValue(state + "ASCVAR.CNF", "LAST", "num", "41");
  SetValue(program + "ASCVAR.CNF", "LAST", "num", "7");

  ASSERT_EQ(Start({"-L", Log()}), TStartupOutcome::Ready) << startup->FatalText;
  EXPECT_EQ(SettingsFolder(), system);
  EXPECT_EQ(StateFolder(), state);
  EXPECT_EQ(Details().AscvarFile(), state + "ASCVAR.CNF");
  EXPECT_EQ(Details().speAscentNumber.Value, 42);
  // Checks only the prefix: the converter's name, then the settings folder and the state folder.
  EXPECT_EQ(Core().AboutText().rfind("NIMB2BUFR v.3.0.0.7\rCnf:" + system + "\r" + state + "\r", 0),
            0u);
  CloseLog();

  // The state folder is made at the first start, open to its owner alone
  // (and so is a parent it had to make).
  std::filesystem::remove_all(dir.Path() + "state");
  // With the state tree removed, this start has to create the state folder and its parent.
  ASSERT_EQ(Start({"-M"}), TStartupOutcome::Ready) << startup->FatalText;
  EXPECT_TRUE(FolderExists(state));
  for (const std::string& made : {state, dir.Path() + "state/"})
    EXPECT_TRUE(OwnerOnly(made)) << made;
  // Saving the ascent defaults writes ASCVAR.CNF into the new state folder.
  Details().SaveAscentDefaults();
  EXPECT_TRUE(FileExists(state + "ASCVAR.CNF"));

  // The user's own settings come first.
  CopyDemoSettings(user);
  ASSERT_EQ(Start({"-M"}), TStartupOutcome::Ready) << startup->FatalText;
  EXPECT_EQ(SettingsFolder(), user);

  // -C names the settings and -AC the folder of ASCVAR.CNF, as everywhere.
  ASSERT_EQ(Start({"-C", settings}), TStartupOutcome::Ready) << startup->FatalText;
  EXPECT_EQ(SettingsFolder(), settings);
  EXPECT_EQ(StateFolder(), state);
  // "-AC" moves only the state folder to the current folder; the settings still come from the
  // user's folder.
  ASSERT_EQ(Start({"-AC"}), TStartupOutcome::Ready) << startup->FatalText;
  EXPECT_EQ(SettingsFolder(), user);
  EXPECT_EQ(StateFolder(), current);
  // The prompt was not cleared in this test, so this checks that none of the five starts asked
  // anything.
  EXPECT_TRUE(prompt.Asked().empty());
}

// The installed demo station's relative spool folders are made in the user's
// data folder, not in whatever folder the program was started from; another
// station's stay relative to the current folder.
TEST_F(Startup, TheInstalledDemoSpoolsIntoTheUsersDataFolder) {
  // Marking the settings folder as the installed demo makes its relative spool folders resolve
  // under DemoSpool. There they are created, and the spool folder is open to its owner alone.
  InstallProgram();
  const std::string spool = dir.Path() + "data/aerosend/demo-spool/";
  installed->Demo = settings;
  installed->DemoSpool = spool;
  SetValue(settings + "DIRO.CNF", "SPOOLING", "TLGSave", "TLG");
  SetValue(settings + "DIRO.CNF", "SPOOLING", "BUFRSave", "BUFR");

  ASSERT_EQ(Start({"-C", settings}), TStartupOutcome::Ready) << startup->FatalText;
  // The relative names are appended to the spool folder and end with a backslash.
  EXPECT_EQ(Core().Diro.TLGSave, spool + "TLG\\");
  EXPECT_EQ(Core().Diro.BUFRSave, spool + "BUFR\\");
  for (const char* made : {"TLG", "BUFR"}) EXPECT_TRUE(FolderExists(spool + made)) << made;
  EXPECT_TRUE(OwnerOnly(spool));
  EXPECT_TRUE(prompt.Asked().empty());
  // Nothing is made relative to the current folder for the demo.
  EXPECT_FALSE(FolderExists(current + "TLG"));

  // Another settings folder: relative to the current folder, as always.
  std::filesystem::remove_all(dir.Path() + "data");
  // Once the settings folder is no longer the demo, the relative spool folders do not go under
  // DemoSpool, and it is not created.
  installed->Demo = dir.Path() + "elsewhere/";
  ASSERT_EQ(Start({"-C", settings}), TStartupOutcome::Ready) << startup->FatalText;
  EXPECT_EQ(Core().Diro.TLGSave.find(spool), std::string::npos) << Core().Diro.TLGSave;
  EXPECT_FALSE(FolderExists(spool));
}

// An installed program finds no settings in either the user's or the system's folder and ends. The
// single OK message names both folders and the "-C" switch for the demo station. The state folder
// is not created.
TEST_F(Startup, AnInstalledProgramWithoutSettingsSaysWhereTheyGo) {
  InstallProgram();
  // Settings beside the program do not count for an installed one.
  CopyDemoSettings(program);

  EXPECT_EQ(Start({"-L", Log()}), TStartupOutcome::Ended);
  // The demo folder ends with a separator, which the message leaves out.
  const std::string demo = DemoSettingsFolder();
  const std::string text =
      txt("Нет файлов настроек станции (NIMB2BFR.CNF, STATION.CNF, DIRO.CNF, BUFRCODES.CNF).\r"
          "Положите их в ") +
      DisplayPath(user) + txt(" или ") + DisplayPath(system) +
      txt(", или укажите их папку ключом -C.\rДемонстрационная станция: -C ") +
      DisplayPath(demo.substr(0, demo.size() - 1));
  EXPECT_EQ(startup->EndText, text);
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(), text);
  EXPECT_EQ(prompt.Asked()[0].buttons, TMsgButtons::OK);
  EXPECT_FALSE(FolderExists(state));
}

// A relative BUFRCNF value is resolved against the current folder and kept with its backslash as
// written. The checksum file is moved beside it under the same base name.
TEST_F(Startup, ARelativeCodeListPathIsRelativeToTheCurrentFolder) {
  std::filesystem::create_directories(current + "codes");
  std::filesystem::rename(settings + "BUFRCODES.CNF", current + "codes/MY.CNF");
  std::filesystem::rename(settings + "BUFRCODES.crc", current + "codes/MY.crc");
  SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "BUFRCNF", "codes\\MY.CNF");
  ASSERT_EQ(Start(), TStartupOutcome::Ready) << startup->FatalText;
  EXPECT_EQ(Core().CodeListFile, current + "codes\\MY.CNF");
  EXPECT_NE(Core().AboutText().find("\r" + current + "codes\\MY.CNF\r"), std::string::npos)
      << Core().AboutText();
}

// Stored RaRaOn values and the mode they give: 7 gives 2, -1 gives 1, 3 gives 3 and -10 gives 0.
// InjectRaRa is false only for mode 1, and the sonde combo is enabled from mode 2 up.
TEST_F(Startup, RaRaOnIsTakenModuloFive) {
  struct Case {
    const char* stored;
    int mode;
    bool inject;
  };
  const Case cases[] = {{"7", 2, true}, {"-1", 1, false}, {"3", 3, true}, {"-10", 0, true}};
  for (const Case& c : cases) {
    SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "RaRaOn", c.stored);
    ASSERT_EQ(Start(), TStartupOutcome::Ready);
    EXPECT_EQ(Core().Options.RaRaOn, c.mode) << c.stored;
    EXPECT_EQ(Core().Options.InjectRaRa, c.inject) << c.stored;
    EXPECT_EQ(Details().cmbRaRa.Enabled, c.mode >= 2) << c.stored;
  }
}

// Options set here are checked with their effects on the details. RRx and EditDATA are not set and
// read true.
TEST_F(Startup, ReadsTheOtherOptions) {
  const std::string f = settings + "NIMB2BFR.CNF";
  SetValue(f, "OPTIONS", "Repeated", "1");
  SetValue(f, "OPTIONS", "ObserverOn", "0");
  SetValue(f, "BUFR", "ViewDATA", "0");
  SetValue(f, "TLG", "SaveTLG", "0");
  SetValue(f, "FM35", "61616", "1");
  TMyIniFile ascvar(program + "ASCVAR.CNF");
  // A single observer written into the program's ASCVAR.CNF becomes the observer combo's text.
  WriteObservers(ascvar, {txt("АБВ")});
  ASSERT_EQ(Start(), TStartupOutcome::Ready) << startup->FatalText;
  const TMainOptions& o = Core().Options;
  EXPECT_TRUE(o.Repeated);
  EXPECT_FALSE(o.ObserverOn);
  EXPECT_TRUE(o.RRx);
  EXPECT_FALSE(o.ViewDATA);
  EXPECT_TRUE(o.EditDATA);
  EXPECT_FALSE(o.SaveTLG);
  EXPECT_TRUE(o.Use61616);
  EXPECT_TRUE(Details().rdgRepeated.Enabled);
  // With ObserverOn 0 the button for deleting an observer is disabled.
  EXPECT_FALSE(Details().btnDelObserver.Enabled);
  EXPECT_EQ(Details().cmbObserver.Text, txt("АБВ"));
}

// --- reopening the last ascent -----------------------------------------------------------

TEST_F(Startup, ReopensTheLastAscentUpToSixHoursBeforeTheReferenceTime) {
  // The last ascent is the one launched at the fixture's launch time, and its .info file is in the
  // archive.
  SetValue(program + "ASCVAR.CNF", "LAST", "dt", FormatDateTime(launch));
  WriteTestFile(archive + "20240515-1131.info", "");
  struct Case {
    TDateTime now;
    bool reopened;
  };
  // TDateTime counts days, so one second is 1/86400.
  const double second = 1.0 / 86400;
  // Reference time = now - 1 hour.
  const Case cases[] = {
      {launch + 7.0 / 24, true},
      {launch + 7.0 / 24 + second, false},
      {launch + 1.0 / 24, true},
  };
  for (const Case& c : cases) {
    // The cases cover the reference time exactly six hours after launch (reopened), one second
    // past that (not reopened), and one hour after launch (reopened).
    clock.Set(c.now);
    prompt.Clear();
    ASSERT_EQ(Start(), TStartupOutcome::Ready) << startup->FatalText;
    EXPECT_EQ(Details().Loaded, c.reopened) << FormatDateTime(c.now);
    EXPECT_TRUE(prompt.Asked().empty());
    if (c.reopened) {
      EXPECT_EQ(Details().lblAscent.Text, txt("20240515-1131|15.05.24 12:00 ВСВ"));
    }
  }
}

// The last ascent's .info file does not exist. The single message gives its full path in the
// source's folder, or in the current folder when the source has none, followed by the caption as a
// second text.
TEST_F(Startup, AMissingLastAscentIsReportedWithItsWholePathUnderTheTitle) {
  // Without a folder of its own the name is looked for in the current folder,
  // and the message says so.
  for (const bool folder : {true, false}) {
    noInitialFolder = !folder;
    prompt.Clear();
    SetValue(program + "ASCVAR.CNF", "LAST", "dt", FormatDateTime(launch));
    ASSERT_EQ(Start(), TStartupOutcome::Ready);
    EXPECT_FALSE(Details().Loaded);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    const TAskedQuestion& shown = prompt.Asked()[0];
    EXPECT_EQ(shown.Text(), txt("Не могу найти ") +
                                DisplayPath((folder ? archive : current) + "20240515-1131.info"));
    ASSERT_EQ(shown.texts.size(), 2u);
    EXPECT_EQ(shown.texts[1], "KESTOR 27612");  // the caption
  }
}

// A .GTS file beside the ascent with an AA send time restores the TTAA button as sent: "TTAA-" and
// struck out.
TEST_F(Startup, ReopeningRestoresTheSendRecord) {
  SetValue(program + "ASCVAR.CNF", "LAST", "dt", FormatDateTime(launch));
  WriteTestFile(archive + "20240515-1131.info", "");
  SetValue(archive + "20240515-1131.GTS", "GTS", "AA", "15.05.2024 12:01:00");
  ASSERT_EQ(Start(), TStartupOutcome::Ready);
  ASSERT_TRUE(Details().Loaded);
  EXPECT_EQ(Details().Button(ptTTAA).Text, "TTAA-");
  EXPECT_TRUE(Details().Button(ptTTAA).StruckOut);
}

// The ARM family end to end: a generated ascent of the last hours is opened
// at start-up through the real source.
TEST_F(Startup, ReopensARecentARMAscent) {
  // Runs the real ARM source: system 8 with its data root set through Src, and an ascent written
  // under that root.
  SetValue(settings + "STATION.CNF", "NIMB", "NIMB", "8");
  const std::string root = dir.Path() + "arm/";
  SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "Src", root);
  TArmAscent ascent;
  ascent.DataRoot = root;
  ascent.NominalTime = EncodeDateTime(2024, 5, 15, 11, 0);
  // Launched before the hour: ASCVAR.CNF keeps the launch time the .stg gives.
  ascent.LaunchTime = EncodeDateTime(2024, 5, 15, 10, 42, 17);
  ascent.StationIndex = 27612;
  ascent.Records = SyntheticArmProfile({});
  WriteArmAscent(ascent);
  SetValue(program + "ASCVAR.CNF", "LAST", "dt", FormatDateTime(ascent.LaunchTime));
  // Questions not scripted get their default answer instead of failing the test.
  TScriptedPrompt lenient(TScriptedPrompt::TUnscripted::DefaultAnswer);
  // Three hours after the nominal time, within the reopening window.
  clock.Set(ascent.NominalTime + 3.0 / 24);
  // Built directly rather than through Start. The default message factory, current folder and
  // settings are used, and there is no log.
  startup = std::make_unique<TMainWindowStartup>(std::vector<std::string>{"-C", settings}, program,
                                                 lenient, clock);
  ASSERT_EQ(startup->Run(), TStartupOutcome::Ready) << startup->FatalText;
  // The source's folder for the open dialog is the RAW month folder under the data root.
  EXPECT_EQ(DisplayPath(Core().InitialFolder), DisplayPath(root + "RAW/2405/"));
  ASSERT_TRUE(Details().Loaded);
  EXPECT_EQ(Details().lblAscent.Text, txt("24051511|15.05.24 11:00 ВСВ"));
  // The reopened ascent's data is the .EDT file in the RESULT month folder.
  EXPECT_EQ(DisplayPath(Core().Message->Ascent.SourceFile),
            DisplayPath(root + "RESULT/2405/24051511.EDT"));
}

// --- the demo station through the real sources ----------------------------------------

// As the run command starts it: from the source folder with "-C demo".
TEST_F(Startup, StartsFromTheDemoStation) {
  // The working folder is changed so that the relative "-C demo" resolves. It is restored before
  // any assertion, so a failure cannot leave it changed for later tests.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(DemoFolder() + "..");
  startup = std::make_unique<TMainWindowStartup>(
      std::vector<std::string>{"-C", "demo", "-L", Log()}, program, prompt, clock);
  const TStartupOutcome outcome = startup->Run();
  std::filesystem::current_path(before);
  ASSERT_EQ(outcome, TStartupOutcome::Ready) << startup->FatalText;
  EXPECT_TRUE(prompt.Asked().empty());
  auto expected = kAllSteps;
  expected.push_back("Run");
  EXPECT_EQ(Steps(Log()), expected);
  EXPECT_NE(dynamic_cast<TUAZefMessage*>(Core().Message.get()), nullptr);
  EXPECT_EQ(Core().Caption, txt("27612-центр сообщений(АВК-1М с ЦВК (Zef, высокое разрешение))"));
  // With the clock on 15.05.2024, the recent filter covers the previous day and the current day.
  EXPECT_EQ(Core().FileFilter,
            txt("Последние выпуски|14.5.2024-*.info;15.5.2024-*.info|Все выпуски|*.info"));
  EXPECT_EQ(Core().Diro.TLG, TSpoolChannel::SpoolFolder);
  // The demo's own DIRO.CNF is used unchanged here, so its spool folder stays relative.
  EXPECT_EQ(Core().Diro.TLGSave, "demo\\spool\\TLG\\");
  EXPECT_EQ(Core().Details->Button(ptLayer).Text, txt("СЛОЙ"));
  EXPECT_FALSE(Details().Loaded);
}

// The bulletin settings are read at start-up: their warnings go on, their
// failures stop, and the layer button shows its local-time offset.
TEST_F(Startup, ReadsTheBulletinSettings) {
  // A spool folder that does not exist is a warning: it is shown once, the start goes on, and the
  // folder setting is cleared. The SLOY settings give the layer button its offset and switch the
  // time offset on.
  const std::string diro = settings + "DIRO.CNF";
  SetValue(diro, "SPOOLING", "TLGSave", dir.Path() + "nospool");
  SetValue(diro, "SLOY", "SLOYYYGG", "1");
  SetValue(diro, "SLOY", "SLOYLoc", "1");
  SetValue(diro, "SLOY", "UTCBias", "3");
  ASSERT_EQ(Start(), TStartupOutcome::Ready) << startup->FatalText;
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(),
            dir.Path() + "nospool" + PathDelim() + txt(" папка не найдена!"));
  EXPECT_EQ(Core().Diro.TLGSave, "");
  EXPECT_EQ(Details().Button(ptLayer).Text, txt("СЛОЙ(3)"));
  EXPECT_TRUE(Core().Message->Ascent.UseTimeOffset);

  // The second start reuses the changed DIRO.CNF. With TLG set to 2 and an empty FTPTXT URL the
  // start stops, and the fatal text ends the log.
  CloseLog();
  std::filesystem::remove(Log());
  SetValue(diro, "SPOOLING", "TLG", "2");
  SetValue(diro, "FTPTXT", "URL", "");
  prompt.Clear();
  ASSERT_EQ(Start(), TStartupOutcome::Stopped);
  EXPECT_EQ(startup->FatalText, txt("Ошибка загрузки FTPTXT!"));
  EXPECT_EQ(Steps(Log()).back(), txt("Аварийная остановка :Ошибка загрузки FTPTXT!"));
}

// A Zef ascent of the demo station launched two hours ago is opened at once,
// and its details come from ASCVAR.CNF.
TEST_F(Startup, ReopensARecentZefAscentOfTheDemoStation) {
  // The Src pattern resolves to the archive's year and month folder, 2024/5, as InitialFolder
  // shows.
  SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "Src", archive + "{yyyy\\m}");
  TZefAscentRequest zef;
  zef.SystemCode = 2;
  zef.Folder = archive + "2024/5";
  zef.LaunchTime = EncodeDateTime(2024, 5, 15, 11, 31);
  zef.RadioZondType = 58;
  const TZefAscent ascent = WriteZefAscent(zef);
  SetValue(program + "ASCVAR.CNF", "LAST", "dt", FormatDateTime(zef.LaunchTime));
  // Stored as 77, shown as 78.
  SetValue(program + "ASCVAR.CNF", "LAST", "num", "77");
  // Two hours after launch, well inside the window.
  clock.Set(zef.LaunchTime + 2.0 / 24);
  startup = std::make_unique<TMainWindowStartup>(std::vector<std::string>{"-C", settings}, program,
                                                 prompt, clock);
  ASSERT_EQ(startup->Run(), TStartupOutcome::Ready) << startup->FatalText;
  EXPECT_EQ(DisplayPath(Core().InitialFolder), DisplayPath(archive + "2024/5/"));
  EXPECT_EQ(Core().FilterIndex, 1);
  ASSERT_TRUE(Details().Loaded);
  EXPECT_EQ(DisplayPath(Core().Message->Ascent.SourceFile), DisplayPath(ascent.InfoFile));
  EXPECT_EQ(Details().lblAscent.Text, NameWithoutExt(ascent.InfoFile) + txt("|15.05.24 12:00 ВСВ"));
  EXPECT_EQ(Details().speAscentNumber.Value, 78);
  // The data's sonde code 58 is chosen silently (RaRaOn 2 in the demo).
  EXPECT_EQ(Details().cmbRaRa.Text, txt("58:МРЗ с датчиком давления"));
  EXPECT_TRUE(prompt.Asked().empty());
}

TEST_F(Startup, ADamagedLastAscentIsReportedAndTheProgramStarts) {
  // The ARM ascent is written and its .EDT file then removed. The last-ascent time is the nominal
  // time, because no launch time is set. Reopening fails with one message naming the .stg file,
  // and the start still ends Ready.
  SetValue(settings + "STATION.CNF", "NIMB", "NIMB", "8");
  const std::string root = dir.Path() + "arm/";
  SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "Src", root);
  TArmAscent ascent;
  ascent.DataRoot = root;
  ascent.NominalTime = EncodeDateTime(2024, 5, 15, 11, 0);
  ascent.Records = SyntheticArmProfile({});
  const TArmAscentFiles files = WriteArmAscent(ascent);
  std::filesystem::remove(files.EdtFile);
  SetValue(program + "ASCVAR.CNF", "LAST", "dt", FormatDateTime(ascent.NominalTime));
  clock.Set(ascent.NominalTime + 3.0 / 24);
  ASSERT_EQ(Start({"-C", settings}), TStartupOutcome::Ready) << startup->FatalText;
  EXPECT_FALSE(Details().Loaded);
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(), files.StgFile + txt(" не могу найти EDT!!!"));
}

}  // namespace
