/*
 * Tests the helpers behind shortcutter: splitting a Windows command line into words, quoting each
 * word for a launcher's Exec line, writing the launcher text, converting Windows-1251 texts to and
 * from the console's character set, and resolving where the parameter file is looked for. Each
 * test compares direct calls with expected strings, mostly from a table of cases.
 */
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/Console.h"
#include "shortcutter/DesktopEntry.h"
#include "shortcutter/Shortcutter.h"

namespace {

using Words = std::vector<std::string>;

// The words a Windows program gets from its command line.
TEST(SplitWindowsArguments, FollowsTheWindowsCommandLineRules) {
  // Backslashes before a quote are halved, and with an odd count the last one escapes the quote
  // (a\\\"b gives a\"b); elsewhere they stay literal; a doubled quote inside quotes gives one
  // quote; an unclosed quote runs to the end, keeping its blanks.
  const std::vector<std::pair<std::string, Words>> cases = {
      {"", {}},
      {"  \t ", {}},
      {"a  b\tc", {"a", "b", "c"}},
      {R"("a b" c)", {"a b", "c"}},
      {R"(x"a b"y)", {"xa by"}},
      {R"("")", {""}},
      {R"(a "" b)", {"a", "", "b"}},
      {R"(\"q\")", {R"("q")"}},
      {R"(C:\dir\file)", {R"(C:\dir\file)"}},
      {R"("C:\dir\\" next)", {R"(C:\dir\)", "next"}},
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"(a\\\\"b c")", {R"(a\\b c)"}},
      {R"("say ""hi""")", {R"(say "hi")"}},
      {R"("open)", {"open"}},
      {R"("open end  )", {"open end  "}},
  };
  for (const auto& [line, words] : cases) EXPECT_EQ(SplitWindowsArguments(line), words) << line;
}

TEST(ExecArgument, QuotesReservedCharactersAndDoublesPercent) {
  // Words of letters, digits, '-', '_' and '.' stay bare, Cyrillic too; any other reserved
  // character quotes the word, escaping '"', '\', '$' and '`' inside; '%' is doubled, quoted or
  // not.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain-word_1.2", "plain-word_1.2"},
      {"", R"("")"},
      {"a b", R"("a b")"},
      {"100%", "100%%"},
      {"%f", "%%f"},
      {"50% off", R"("50%% off")"},
      {R"(q"x)", R"("q\"x")"},
      {R"(back\slash)", R"("back\\slash")"},
      {"$HOME", R"("\$HOME")"},
      {"`id`", R"("\`id\`")"},
      {"'s'", R"("'s'")"},
      {"a;b", R"("a;b")"},
      {"жё", "жё"},
  };
  for (const auto& [word, quoted] : cases) EXPECT_EQ(ExecArgument(word), quoted) << word;
}

// The argument's backslash is doubled twice: C:\d quoted for Exec becomes C:\\d, then the file's
// string escaping makes it C:\\\\d; Name gets only the file's doubling.
TEST(DesktopEntryText, BackslashesAreEscapedOnceMoreForTheFile) {
  tDesktopEntry e;
  e.Name = R"(a\b)";
  e.Target = "/opt/x y/prog";
  e.Args = {R"(C:\d)"};
  e.Path = "/w";
  EXPECT_EQ(DesktopEntryText(e),
            "[Desktop Entry]\nType=Application\nName=a\\\\b\n"
            "Exec=\"/opt/x y/prog\" \"C:\\\\\\\\d\"\nPath=/w\n");
}

TEST(ConsoleText, TextsReachTheConsoleInItsCharacterSet) {
  const std::string cp1251 = txt("Ошибка:ё");
  EXPECT_EQ(Cp1251ToConsole(cp1251, "UTF-8"), "Ошибка:ё");
  EXPECT_EQ(Cp1251ToConsole(cp1251, "KOI8-R"), ConvertCodeset("Ошибка:ё", "KOI8-R", "UTF-8"));
  EXPECT_EQ(Cp1251ToConsole(cp1251, "CP866"), ConvertCodeset("Ошибка:ё", "CP866", "UTF-8"));
  // A console already in Windows-1251, even named in lowercase, gets the bytes unchanged.
  EXPECT_EQ(Cp1251ToConsole(cp1251, "cp1251"), cp1251);
  EXPECT_EQ(Cp1251ToConsole(cp1251, "KOI8-R").substr(0, 2), "\xEF\xDB");  // "Ош" in KOI8-R
  EXPECT_EQ(ConsoleToCp1251(Cp1251ToConsole(cp1251, "CP866"), "CP866"), cp1251);
}

// Any folder separator, slash or backslash, keeps the path as given; a bare name gets the program
// folder, with a slash added when the folder lacks one.
TEST(ParamFilePath, OnlyANameWithoutFolderIsTakenFromTheProgramFolder) {
  EXPECT_EQ(ParamFilePath("setup.ini", "/opt/aero/"), "/opt/aero/setup.ini");
  EXPECT_EQ(ParamFilePath("setup.ini", "/opt/aero"), "/opt/aero/setup.ini");
  EXPECT_EQ(ParamFilePath("./setup.ini", "/opt/aero/"), "./setup.ini");
  EXPECT_EQ(ParamFilePath("cnf\\setup.ini", "/opt/aero/"), "cnf\\setup.ini");
  EXPECT_EQ(ParamFilePath("/etc/setup.ini", "/opt/aero/"), "/etc/setup.ini");
}

}  // namespace
