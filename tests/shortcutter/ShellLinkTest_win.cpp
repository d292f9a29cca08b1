// shortcutter on Windows, run as the installation runs it: the shell link it
// puts on the desktop is read back through the shell's own link object.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/WideText.h"

namespace {

std::wstring Wide(std::string_view utf8) { return Cp1251ToWide(Utf8ToCp1251(utf8)); }

std::wstring SpecialFolder(int csidl) {
  wchar_t path[MAX_PATH] = {};
  EXPECT_EQ(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  return path;
}

struct TProgramRun {
  DWORD exitCode = 0xFFFFFFFF;
  std::string output;  // the console's bytes (Windows-1251)
};

// Runs shortcutter with the arguments (UTF-8), standard input on NUL,
// standard output and error into a pipe.
TProgramRun RunShortcutter(const std::vector<std::string>& args) {
  std::wstring commandLine =
      L"\"" + std::filesystem::path(SHORTCUTTER_EXE).make_preferred().wstring() + L"\"";
  for (const auto& a : args) commandLine += L" \"" + Wide(a) + L"\"";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  TProgramRun run;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return run;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  HANDLE nul = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nul;
  startup.hStdOutput = writeEnd;
  startup.hStdError = writeEnd;
  PROCESS_INFORMATION process{};
  const BOOL started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  CloseHandle(writeEnd);
  CloseHandle(nul);
  if (started) {
    char buffer[512];
    DWORD got = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
      run.output.append(buffer, got);
    WaitForSingleObject(process.hProcess, 60000);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  CloseHandle(readEnd);
  EXPECT_TRUE(started) << "cannot start " << SHORTCUTTER_EXE;
  return run;
}

struct TLinkFields {
  std::wstring target, arguments, workDir, description, iconFile;
  int iconIndex = -1, showCmd = -1;
  WORD hotKey = 0xFFFF;
};

// The fields of a saved shell link, through IShellLinkW and IPersistFile.
TLinkFields ReadShellLink(const std::wstring& linkPath) {
  TLinkFields f;
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    ADD_FAILURE() << "no shell link object";
    return f;
  }
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(linkPath.c_str(), STGM_READ))) {
    wchar_t text[INFOTIPSIZE] = {};
    // The target as the shell names it from the link's item list (which
    // keeps the UTF-16 names; Wine's path field of the link is ANSI only).
    PIDLIST_ABSOLUTE idList = nullptr;
    if (SUCCEEDED(link->GetIDList(&idList)) && idList != nullptr) {
      if (SHGetPathFromIDListW(idList, text)) f.target = text;
      CoTaskMemFree(idList);
    }
    if (SUCCEEDED(link->GetArguments(text, INFOTIPSIZE))) f.arguments = text;
    if (SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH))) f.workDir = text;
    if (SUCCEEDED(link->GetDescription(text, INFOTIPSIZE))) f.description = text;
    if (SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &f.iconIndex))) f.iconFile = text;
    link->GetHotkey(&f.hotKey);
  } else {
    ADD_FAILURE() << "cannot load the link";
  }
  if (file != nullptr) file->Release();
  link->Release();
  // The show command from the link file's header (a 32-bit field at offset
  // 0x3C of the documented format): Wine's link object reads it back as
  // SW_SHOWNORMAL whatever the file holds.
  std::ifstream in(std::filesystem::path(linkPath), std::ios::binary);
  char header[0x4C] = {};
  if (in.read(header, sizeof header))
    f.showCmd = static_cast<unsigned char>(header[0x3C]) | static_cast<unsigned char>(header[0x3D])
                                                               << 8;
  return f;
}

class ShellLinkTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
  void TearDown() override {
    for (const auto& link : made) DeleteFileW(link.c_str());
    CoUninitialize();
  }

  // A program to point at, in a folder and under a name with Cyrillic
  // letters and blanks.
  std::string MakeTarget() {
    const std::string program = dir.Path() + "Станция\\Отправка сводок.exe";
    WriteTestFile(program, "MZ");
    return program;
  }

  // Writes the parameter file (Windows-1251, as the installation ships it)
  // from UTF-8 lines and answers its path.
  std::string WriteParams(const std::vector<std::string>& lines) {
    std::string text = "[setup]\r\n";
    for (const auto& l : lines) text += l + "\r\n";
    const std::string path = dir.Path() + "ярлык.ini";
    WriteTestFile(path, Utf8ToCp1251(text));
    return path;
  }

  std::wstring Expect(const std::wstring& desktop, std::string_view displayName) {
    made.push_back(desktop + L"\\" + Wide(displayName) + L".lnk");
    return made.back();
  }

  TTempDir dir;
  std::vector<std::wstring> made;
};

TEST_F(ShellLinkTest, EveryFieldReachesTheLinkOnEitherDesktop) {
  const std::string target = MakeTarget();
  const std::string params = WriteParams({
      "FileName=" + target,
      "DisplayName=Аэрология ёЁ",
      "Arguments=-C \"C:\\Станция\\настройки\" -M",
      "Description=Отправка сводок TEMP и BUFR",
      "WorkDir=" + dir.Path() + "Станция",
      "IcoSrc=" + target,
      "ShowCmd=7",
      "HotKey=$0641",
  });
  struct {
    const char* desktopSwitch;
    int csidl;
  } cases[] = {
      {nullptr, CSIDL_DESKTOPDIRECTORY},
      {"-A", CSIDL_COMMON_DESKTOPDIRECTORY},
      {"/a", CSIDL_COMMON_DESKTOPDIRECTORY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktopSwitch ? c.desktopSwitch : "user's desktop");
    const std::wstring linkPath = Expect(SpecialFolder(c.csidl), "Аэрология ёЁ");
    DeleteFileW(linkPath.c_str());
    std::vector<std::string> args{params};
    if (c.desktopSwitch) args.push_back(c.desktopSwitch);
    const TProgramRun run = RunShortcutter(args);
    EXPECT_EQ(run.exitCode, 0u);
    // The console's text mode ends the line with CR LF.
    EXPECT_EQ(run.output, Utf8ToCp1251(params + "\t" + target) + "\r\n");
    ASSERT_NE(GetFileAttributesW(linkPath.c_str()), INVALID_FILE_ATTRIBUTES);

    const TLinkFields f = ReadShellLink(linkPath);
    EXPECT_EQ(f.target, Wide(target));
    EXPECT_EQ(f.arguments, Wide("-C \"C:\\Станция\\настройки\" -M"));
    EXPECT_EQ(f.workDir, Wide(dir.Path() + "Станция"));
    EXPECT_EQ(f.description, Wide("Отправка сводок TEMP и BUFR"));
    EXPECT_EQ(f.iconFile, Wide(target));
    EXPECT_EQ(f.iconIndex, 0);
    EXPECT_EQ(f.showCmd, SW_SHOWMINNOACTIVE);
    EXPECT_EQ(f.hotKey, 0x0641);
  }
}

TEST_F(ShellLinkTest, AFolderTargetAndTheDefaultsReplaceAnEarlierLink) {
  const std::string target = MakeTarget();
  const std::wstring linkPath = Expect(SpecialFolder(CSIDL_DESKTOPDIRECTORY), "Архив зондов");
  const std::string first = WriteParams(
      {"FileName=" + target, "DisplayName=Архив зондов", "Description=старый", "ShowCmd=3"});
  ASSERT_EQ(RunShortcutter({first}).exitCode, 0u);
  ASSERT_EQ(ReadShellLink(linkPath).description, Wide("старый"));

  // The same name again, now for a folder, without ShowCmd and HotKey: the
  // link is replaced and keeps the shell's defaults.
  const std::string folder = dir.Path() + "Станция";
  const std::string second = WriteParams({"FileName=" + folder, "DisplayName=Архив зондов"});
  const TProgramRun run = RunShortcutter({second});
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(run.output.find(Utf8ToCp1251("Ошибка:")), std::string::npos) << run.output;
  const TLinkFields f = ReadShellLink(linkPath);
  EXPECT_EQ(f.target, Wide(folder));
  EXPECT_EQ(f.description, L"");
  EXPECT_EQ(f.arguments, L"");
  EXPECT_EQ(f.showCmd, SW_SHOWNORMAL);
  EXPECT_EQ(f.hotKey, 0);
}

TEST_F(ShellLinkTest, ErrorsArePrintedInTheConsoleCodePage) {
  const std::string missing = dir.Path() + "нет.ini";
  struct {
    std::vector<std::string> args;
    std::string message;  // UTF-8
  } cases[] = {
      {{}, "Файл параметров не задан!"},
      {{missing}, missing + " не найден!"},
      {{WriteParams({"FileName=" + dir.Path() + "нет.exe", "DisplayName=x"})},
       dir.Path() + "нет.exe?!"},
  };
  for (const auto& c : cases) {
    const TProgramRun run = RunShortcutter(c.args);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_NE(run.output.find(Utf8ToCp1251("Ошибка:" + c.message + "\r\n")), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find(Utf8ToCp1251("Нажмите клавишу \"Ввод\"")), std::string::npos);
  }
}

}  // namespace
#endif  // _WIN32
