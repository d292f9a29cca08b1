// The installer run as a real process, the way an installation runs it:
// standard input not a terminal, the desktop folders redirected into a
// temporary folder, every launcher checked with desktop-file-validate.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <thread>

#include "RunProcess.h"
#include "TestSupport.h"
#include "base/CodePage.h"

namespace fs = std::filesystem;

namespace {

const std::string kExe = SHORTCUTTER_EXE;
const std::string kPressEnter = "Нажмите клавишу \"Ввод\"";

std::string ErrorOutput(const std::string& message) {
  return "Ошибка:" + message + "\n" + kPressEnter + "\n";
}

// Keys of the launcher's one group; the general string escapes are left as
// they stand in the file.
std::map<std::string, std::string> LauncherKeys(const std::string& text) {
  std::map<std::string, std::string> keys;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    const size_t eq = line.find('=');
    if (eq != std::string::npos) keys[line.substr(0, eq)] = line.substr(eq + 1);
    pos = end + 1;
  }
  return keys;
}

class Shortcutter : public ::testing::Test {
 protected:
  TTempDir tmp;
  const std::string home = tmp / "home";
  const std::string desktop = tmp / "Desktop";
  const std::string allUsers = tmp / "apps";
  const std::string config = tmp / "config";

  void SetUp() override { fs::create_directories(home); }

  std::vector<std::string> Env(bool desktopVar = true) const {
    std::vector<std::string> env{"PATH=/usr/local/bin:/usr/bin:/bin", "HOME=" + home,
                                 "XDG_CONFIG_HOME=" + config,
                                 "SHORTCUTTER_ALLUSERS_DIR=" + allUsers, "LC_ALL=C.UTF-8"};
    if (desktopVar) env.push_back("XDG_DESKTOP_DIR=" + desktop);
    return env;
  }

  tProcessResult Run(const std::vector<std::string>& args, TStdin in = TStdin::DevNull) const {
    return RunProcess(kExe, args, Env(), tmp.Path(), in);
  }

  // A parameter file in the code page the installation writes it in; `body`
  // is written here in UTF-8 and converted.
  std::string WriteParams(const std::string& name, const std::string& body) const {
    const std::string path = tmp / name;
    WriteTestFile(path, Utf8ToCp1251("[setup]\n" + body));
    return path;
  }

  // An executable script that records how it was started: its $0, each
  // argument and its working folder, one per line, into `record`.
  std::string WriteRecorder(const std::string& path, const std::string& record) const {
    WriteTestFile(path,
                  "#!/bin/sh\n"
                  "{ printf '%s\\n' \"$0\" \"$@\"; pwd -P; } > '" +
                      record +
                      ".part'\n"
                      "mv '" +
                      record + ".part' '" + record + "'\n");
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    return path;
  }

  std::string Program() const {
    const std::string prog = tmp / "bin/aerosend";
    if (!fs::exists(prog)) WriteRecorder(prog, tmp / "record.txt");
    return prog;
  }

  static void ExpectValid(const std::string& launcher) {
    ASSERT_TRUE(fs::exists(launcher)) << launcher;
    const tProcessResult r = RunProcess("/usr/bin/desktop-file-validate", {launcher},
                                        {"PATH=/usr/bin:/bin", "LC_ALL=C.UTF-8"}, "");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "") << ReadTestFile(launcher);
  }

  static mode_t Mode(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
  }
};

// ---- failures: every row prints the error and the Enter line, exit code 0 ----

TEST_F(Shortcutter, ParameterFileFailuresEchoTheTargetThenTheError) {
  const std::string missing = tmp / "no/such/aerosend";
  struct tCase {
    const char* name;
    std::string file;      // whole parameter file (UTF-8, converted)
    std::string fileName;  // the FileName echoed after the tab
    std::string message;
  };
  const std::vector<tCase> cases = {
      {"FileName empty", "[setup]\nFileName=\nDisplayName=X\n", "", "src ?!"},
      {"FileName absent", "[setup]\nDisplayName=X\n", "", "src ?!"},
      {"section absent", "[other]\nFileName=" + Program() + "\nDisplayName=X\n", "", "src ?!"},
      {"empty section", "[setup]\n[other]\nFileName=" + Program() + "\nDisplayName=X\n", "",
       "src ?!"},
      {"target missing", "[setup]\nFileName=" + missing + "\nDisplayName=X\n", missing,
       missing + "?!"},
      {"target missing, Cyrillic", "[setup]\nFileName=" + tmp.Path() + "нет\nDisplayName=X\n",
       tmp.Path() + "нет", tmp.Path() + "нет?!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = tmp / "case.ini";
    WriteTestFile(path, Utf8ToCp1251(c.file));
    const tProcessResult r = Run({path});
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, path + "\t" + c.fileName + "\n" + ErrorOutput(c.message));
  }
  EXPECT_FALSE(fs::exists(desktop));
}

TEST_F(Shortcutter, NoArgumentIsAnError) {
  const tProcessResult r = Run({});
  EXPECT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, ErrorOutput("Файл параметров не задан!"));
}

TEST_F(Shortcutter, MissingParameterFileIsNamedInTheError) {
  const std::string path = tmp / "absent/setup.ini";
  const tProcessResult r = Run({path, "-A"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, ErrorOutput(path + " не найден!"));
  EXPECT_FALSE(fs::exists(allUsers));
}

TEST_F(Shortcutter, RefusedWriteReportsTheSystemMessage) {
  // A name longer than a file name may be.
  const std::string longName(300, 'N');
  const std::string params =
      WriteParams("long.ini", "FileName=" + Program() + "\nDisplayName=" + longName + "\n");
  tProcessResult r = Run({params});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, params + "\t" + Program() + "\n" + ErrorOutput(std::strerror(ENAMETOOLONG)));

  // The desktop "folder" is a file: the folder cannot be made.
  fs::remove_all(desktop);
  WriteTestFile(desktop, "not a folder");
  const std::string ok = WriteParams("ok.ini", "FileName=" + Program() + "\nDisplayName=A\n");
  r = Run({ok});
  EXPECT_EQ(r.exitCode, 0);
  const std::string head = ok + "\t" + Program() + "\nОшибка:";
  ASSERT_EQ(r.output.substr(0, head.size()), head) << r.output;
  const std::string message =
      r.output.substr(head.size(), r.output.find('\n', head.size()) - head.size());
  EXPECT_TRUE(message == std::strerror(EEXIST) || message == std::strerror(ENOTDIR)) << message;
  EXPECT_EQ(r.output.substr(head.size() + message.size()), "\n" + kPressEnter + "\n");
  // Nothing half-written is left behind anywhere in the temporary folder.
  for (const auto& e : fs::recursive_directory_iterator(tmp.Path()))
    EXPECT_EQ(e.path().filename().string().find(".shortcutter-"), std::string::npos) << e.path();
}

TEST_F(Shortcutter, DisplayNameMustNameAFileInTheDesktopFolder) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "DisplayName ?!"},
      {"../escape", "../escape?!"},
      {"sub\\name", "sub\\name?!"},
      {"..", "..?!"},
  };
  for (const auto& [name, message] : cases) {
    SCOPED_TRACE(name);
    const std::string params =
        WriteParams("dn.ini", "FileName=" + Program() + "\nDisplayName=" + name + "\n");
    const tProcessResult r = Run({params});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, params + "\t" + Program() + "\n" + ErrorOutput(message));
  }
  EXPECT_FALSE(fs::exists(tmp / "escape.desktop"));
  EXPECT_FALSE(fs::exists(desktop));
}

// ---- the wait for Enter after an error ----

TEST_F(Shortcutter, NoWaitWhenStandardInputIsNotATerminal) {
  for (TStdin in : {TStdin::DevNull, TStdin::Closed, TStdin::OpenPipe}) {
    const tProcessResult r = Run({}, in);
    EXPECT_TRUE(r.exited) << "the program waited on a standard input that is no terminal";
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, ErrorOutput("Файл параметров не задан!"));
  }
}

TEST_F(Shortcutter, OnATerminalItWaitsForEnterOrEndOfInput) {
  for (const std::string reply : {"\n", "\x04"}) {
    const tTerminalResult t = RunOnTerminal(kExe, {}, Env(), tmp.Path(), kPressEnter, reply);
    ASSERT_TRUE(t.sawPrompt) << t.process.output;
    EXPECT_TRUE(t.runningAtPrompt) << "did not wait for Enter";
    EXPECT_TRUE(t.process.exited);
    EXPECT_EQ(t.process.exitCode, 0);
    EXPECT_NE(t.process.output.find("Ошибка:Файл параметров не задан!"), std::string::npos);
  }
}

// ---- launchers ----

TEST_F(Shortcutter, ProgramLauncherOnTheUsersDesktop) {
  WriteTestFile(tmp / "icons/aerosend.ico", "icon");
  const std::string params = WriteParams("setup.ini", "FileName=" + Program() +
                                                          "\n"
                                                          "DisplayName=Аэросенд\n"
                                                          "Arguments=-C " +
                                                          tmp.Path() +
                                                          "cnf\n"
                                                          "Description=Отправка телеграмм\n"
                                                          "WorkDir=" +
                                                          tmp.Path() +
                                                          "work\n"
                                                          "IcoSrc=" +
                                                          tmp.Path() + "icons/aerosend.ico\n");
  const tProcessResult r = Run({params});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, params + "\t" + Program() + "\n");  // nothing after the echo line

  const std::string launcher = desktop + "/Аэросенд.desktop";
  ExpectValid(launcher);
  const auto keys = LauncherKeys(ReadTestFile(launcher));
  EXPECT_EQ(ReadTestFile(launcher).rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_EQ(keys.at("Type"), "Application");
  EXPECT_EQ(keys.at("Name"), "Аэросенд");
  EXPECT_EQ(keys.at("Comment"), "Отправка телеграмм");
  EXPECT_EQ(keys.at("Exec"), Program() + " -C " + tmp.Path() + "cnf");
  EXPECT_EQ(keys.at("Path"), tmp.Path() + "work");
  // An icon file given with its path: that file (its index 0 has no launcher key).
  EXPECT_EQ(keys.at("Icon"), tmp.Path() + "icons/aerosend.ico");
  // File managers start desktop launchers only when they are executable.
  EXPECT_EQ(Mode(launcher), 0755u);
  EXPECT_FALSE(fs::exists(allUsers));
}

TEST_F(Shortcutter, ShowCmdAndHotKeyLeaveTheLauncherAsWithout) {
  // The launcher has no window state or hot key: missing, 0 and set values
  // all give the same launcher.
  const std::string base = "FileName=" + Program() + "\nDisplayName=L\n";
  std::string reference;
  for (const std::string extra :
       {"", "ShowCmd=0\nHotKey=0\n", "ShowCmd=7\nHotKey=0x0641\n", "ShowCmd=-1\nHotKey=$641\n"}) {
    SCOPED_TRACE(extra);
    const tProcessResult r = Run({WriteParams("k.ini", base + extra)});
    EXPECT_EQ(r.output, tmp / "k.ini" + "\t" + Program() + "\n");
    ExpectValid(desktop + "/L.desktop");
    const std::string text = ReadTestFile(desktop + "/L.desktop");
    if (reference.empty()) reference = text;
    EXPECT_EQ(text, reference);
  }
  EXPECT_EQ(reference, "[Desktop Entry]\nType=Application\nName=L\nExec=" + Program() + "\n");
}

TEST_F(Shortcutter, AllUsersSwitchInAnySpellingWritesToTheSystemFolder) {
  const std::string params =
      WriteParams("all.ini", "FileName=" + Program() + "\nDisplayName=Для всех\n");
  for (const std::string sw : {"-A", "/A", "-a", "/a"}) {
    SCOPED_TRACE(sw);
    fs::remove_all(allUsers);
    const tProcessResult r = Run({params, sw});
    EXPECT_EQ(r.output, params + "\t" + Program() + "\n");
    const std::string launcher = allUsers + "/Для всех.desktop";
    ExpectValid(launcher);
    EXPECT_EQ(Mode(launcher), 0644u);
  }
  EXPECT_FALSE(fs::exists(desktop));
  // Other arguments are no switch.
  const tProcessResult r = Run({params, "-B", "A", "--A"});
  EXPECT_EQ(r.output, params + "\t" + Program() + "\n");
  ExpectValid(desktop + "/Для всех.desktop");
}

TEST_F(Shortcutter, ParameterFileWithoutFolderIsTakenBesideTheProgram) {
  // A copy of the program in its own folder, with a parameter file beside
  // it, run from another folder that holds a decoy of the same name.
  const std::string progDir = tmp / "Программа/";
  fs::create_directories(progDir);
  fs::copy_file(kExe, progDir + "shortcutter");
  fs::permissions(progDir + "shortcutter", fs::perms::owner_all);
  WriteTestFile(progDir + "setup.ini",
                Utf8ToCp1251("[setup]\nFileName=" + Program() + "\nDisplayName=Beside\n"));
  const std::string cwd = tmp / "cwd";
  WriteTestFile(cwd + "/setup.ini", "[setup]\nFileName=" + Program() + "\nDisplayName=Decoy\n");

  tProcessResult r = RunProcess(progDir + "shortcutter", {"setup.ini"}, Env(), cwd);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.output, progDir + "setup.ini\t" + Program() + "\n");
  ExpectValid(desktop + "/Beside.desktop");
  EXPECT_FALSE(fs::exists(desktop + "/Decoy.desktop"));

  // Not found beside the program: the error names the place looked at.
  r = RunProcess(progDir + "shortcutter", {"other.ini"}, Env(), cwd);
  EXPECT_EQ(r.output, ErrorOutput(progDir + "other.ini не найден!"));
}

TEST_F(Shortcutter, FoldersAndDocumentsBecomeLinksToTheirUrl) {
  const std::string folder = tmp / "Архив 100%";
  fs::create_directories(folder);
  const std::string document = tmp / "readme #1.txt";
  WriteTestFile(document, "text");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {folder, "file://" + tmp.Path() + "%D0%90%D1%80%D1%85%D0%B8%D0%B2%20100%25"},
      {document, "file://" + tmp.Path() + "readme%20%231.txt"},
  };
  for (const auto& [target, url] : cases) {
    SCOPED_TRACE(target);
    const tProcessResult r =
        Run({WriteParams("f.ini", "FileName=" + target +
                                      "\nDisplayName=Target\nArguments=-x\nWorkDir=/tmp\n"
                                      "Description=Папка\nIcoSrc=folder\n")});
    EXPECT_EQ(r.output, tmp / "f.ini" + "\t" + target + "\n");
    const std::string launcher = desktop + "/Target.desktop";
    ExpectValid(launcher);
    const auto keys = LauncherKeys(ReadTestFile(launcher));
    EXPECT_EQ(keys.at("Type"), "Link");
    EXPECT_EQ(keys.at("URL"), url);
    EXPECT_EQ(keys.at("Comment"), "Папка");
    EXPECT_EQ(keys.at("Icon"), "folder");  // a bare name: an icon of the theme
    EXPECT_EQ(keys.count("Exec") + keys.count("Path"), 0u);
  }
}

TEST_F(Shortcutter, ExistingLauncherIsReplaced) {
  WriteTestFile(desktop + "/Same.desktop",
                "[Desktop Entry]\nType=Application\nName=Old\nExec=old\nIcon=old\n");
  const tProcessResult r =
      Run({WriteParams("s.ini", "FileName=" + Program() + "\nDisplayName=Same\n")});
  EXPECT_EQ(r.output, tmp / "s.ini" + "\t" + Program() + "\n");
  EXPECT_EQ(ReadTestFile(desktop + "/Same.desktop"),
            "[Desktop Entry]\nType=Application\nName=Same\nExec=" + Program() + "\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(desktop), fs::directory_iterator()), 1);
}

TEST_F(Shortcutter, RelativePathsAreMadeAbsoluteFromTheCurrentFolder) {
  Program();
  WriteTestFile(tmp / "icons/a.png", "png");
  const tProcessResult r = Run({WriteParams(
      "rel.ini", "FileName=bin\\aerosend\nDisplayName=Rel\nWorkDir=work\nIcoSrc=icons\\a.png\n")});
  EXPECT_EQ(r.output, tmp / "rel.ini" + "\tbin\\aerosend\n");
  ExpectValid(desktop + "/Rel.desktop");
  const auto keys = LauncherKeys(ReadTestFile(desktop + "/Rel.desktop"));
  EXPECT_EQ(keys.at("Exec"), Program());
  EXPECT_EQ(keys.at("Path"), tmp / "work");
  EXPECT_EQ(keys.at("Icon"), tmp / "icons/a.png");
}

// What the desktop runs is exactly the program and the words the Windows
// command line in Arguments stands for, however odd the characters: the
// launcher is started through GLib's own launcher (gio launch).
TEST_F(Shortcutter, ArgumentsSurviveIntoTheExecLineExactly) {
  // (No '%' in the program's own path here: GLib looks the program up before
  // it undoes the %% escape, so it cannot start such a launcher; the line
  // itself is checked for that case below.)
  const std::string progDir = tmp / "my \"bin\" $HOME `x`";
  fs::create_directories(progDir);
  const std::string record = tmp / "record.txt";
  const std::string prog = WriteRecorder(progDir + "/run it.sh", record);
  const std::string work = tmp / "work dir 'q'";
  fs::create_directories(work);
  const std::string arguments =
      R"(-C "C:\Station Settings" 100% %f $HOME `id` 'single' "say ""hi""" back\slash )"
      R"("trail\\" \"lit\" "ж ё" a;b&c|d>e<f~g*h?i#j(k) "" x=y)";
  const std::vector<std::string> words = {"-C",
                                          R"(C:\Station Settings)",
                                          "100%",
                                          "%f",
                                          "$HOME",
                                          "`id`",
                                          "'single'",
                                          R"(say "hi")",
                                          R"(back\slash)",
                                          R"(trail\)",
                                          R"("lit")",
                                          "ж ё",
                                          "a;b&c|d>e<f~g*h?i#j(k)",
                                          "",
                                          "x=y"};
  const tProcessResult r = Run(
      {WriteParams("args.ini", "FileName=" + prog + "\nDisplayName=Args\nArguments=" + arguments +
                                   "\nWorkDir=" + work + "\n")});
  EXPECT_EQ(r.output, tmp / "args.ini" + "\t" + prog + "\n");
  const std::string launcher = desktop + "/Args.desktop";
  ExpectValid(launcher);

  std::vector<std::string> env = Env();
  const tProcessResult g = RunProcess("/usr/bin/gio", {"launch", launcher}, env, tmp.Path());
  ASSERT_EQ(g.exitCode, 0) << g.output;
  // gio starts the program and returns; give it time to write its record.
  for (int i = 0; i < 600 && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::string expected = prog + "\n";
  for (const auto& w : words) expected += w + "\n";
  expected += work + "\n";
  EXPECT_EQ(ReadTestFile(record), expected) << ReadTestFile(launcher);

  // A '%' in the program's path is doubled like any other.
  const std::string percent = WriteRecorder(tmp / "100% sure/run", record);
  Run({WriteParams("pc.ini", "FileName=" + percent + "\nDisplayName=Pc\nArguments=5%\n")});
  ExpectValid(desktop + "/Pc.desktop");
  EXPECT_EQ(LauncherKeys(ReadTestFile(desktop + "/Pc.desktop")).at("Exec"),
            "\"" + tmp.Path() + "100%% sure/run\" 5%%");
}

// ---- where the user's desktop is ----

TEST_F(Shortcutter, UsersDesktopFromUserDirsElseHomeDesktop) {
  const std::string params =
      WriteParams("d.ini", "FileName=" + Program() + "\nDisplayName=Where\n");
  // No user-dirs.dirs: ~/Desktop.
  tProcessResult r = RunProcess(kExe, {params}, Env(false), tmp.Path());
  EXPECT_EQ(r.output, params + "\t" + Program() + "\n");
  ExpectValid(home + "/Desktop/Where.desktop");

  // user-dirs.dirs names it relative to $HOME (here a Cyrillic name).
  WriteTestFile(config + "/user-dirs.dirs",
                "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
                "XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n");
  r = RunProcess(kExe, {params}, Env(false), tmp.Path());
  EXPECT_EQ(r.output, params + "\t" + Program() + "\n");
  ExpectValid(home + "/Рабочий стол/Where.desktop");

  // ... or as an absolute path.
  WriteTestFile(config + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"" + tmp.Path() + "abs\"\n");
  r = RunProcess(kExe, {params}, Env(false), tmp.Path());
  ExpectValid(tmp / "abs/Where.desktop");

  // Any of the program's line ends: CR LF, and a CR alone, where reading up
  // to LF alone would see one line and miss the key.
  for (const std::string end : {"\r\n", "\r"}) {
    SCOPED_TRACE(end == "\r" ? "CR" : "CR LF");
    const std::string folder = tmp.Path() + (end == "\r" ? "cr" : "crlf");
    WriteTestFile(config + "/user-dirs.dirs", "# written by hand" + end + "XDG_DESKTOP_DIR=\"" +
                                                  folder + "\"" + end +
                                                  "XDG_MUSIC_DIR=\"$HOME/Music\"" + end);
    r = RunProcess(kExe, {params}, Env(false), tmp.Path());
    ExpectValid(folder + "/Where.desktop");
  }

  // XDG_DESKTOP_DIR in the environment comes first.
  r = RunProcess(kExe, {params}, Env(true), tmp.Path());
  ExpectValid(desktop + "/Where.desktop");
}

// ---- the console's character set ----

TEST_F(Shortcutter, CyrillicPathsOnTheCommandLineAndInTheOutput) {
  // The argument arrives in the locale's character set (UTF-8 here) and is
  // echoed in it; a plain-ASCII locale gets UTF-8 as well.
  const std::string params = tmp / "Параметры/установка.ini";
  WriteTestFile(params, Utf8ToCp1251("[setup]\nFileName=" + Program() + "\nDisplayName=Ярлык\n"));
  for (const std::string locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    std::vector<std::string> env = Env();
    for (auto& e : env)
      if (e.rfind("LC_ALL=", 0) == 0) e = "LC_ALL=" + locale;
    const tProcessResult r = RunProcess(kExe, {params}, env, tmp.Path());
    EXPECT_EQ(r.output, params + "\t" + Program() + "\n");
    ExpectValid(desktop + "/Ярлык.desktop");
    const tProcessResult e = RunProcess(kExe, {tmp / "Нет.ini"}, env, tmp.Path());
    EXPECT_EQ(e.output, ErrorOutput(tmp / "Нет.ini не найден!"));
  }
}

}  // namespace
