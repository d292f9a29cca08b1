/*
 * Unit tests for the base utilities: command-line switches, line reading from text and files,
 * number and text formatting and parsing, file and folder helpers, code-page conversion, Base64,
 * date arithmetic and the run log. Most tests build their input in memory. Those that need files
 * create them in a TTempDir and look at the result on disk. The log functions share one open log
 * between calls, so the log tests open it, write and close it in that order, and check that
 * writing after close or after a failed open does nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>

#include "TestSupport.h"
#include "base/Base64.h"
#include "base/CmdLine.h"
#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/FileUtils.h"
#include "base/FsPath.h"
#include "base/Log.h"
#include "base/TextUtils.h"
#ifdef _WIN32
#include "base/WideText.h"
#endif

namespace {

using Args = std::vector<std::string>;

// The switch name matches whether it starts with '-' or '/' and whatever its case; the value is
// the argument that follows the switch.
TEST(CmdLine, SwitchesAreFoundByEitherPrefixInAnyCase) {
  const Args dash{"-c", "D:\\cnf"};
  const Args slash{"/C", "D:\\cnf"};
  EXPECT_EQ(CmdLineSwitchValue(dash, "C"), "D:\\cnf");
  EXPECT_EQ(CmdLineSwitchValue(slash, "C"), "D:\\cnf");
  EXPECT_TRUE(CmdLineSwitch(Args{"/ac"}, "AC"));
  EXPECT_TRUE(CmdLineSwitch(Args{"-m", "-Q"}, "q"));
}

// A settings folder and a log with Cyrillic names given on the command line
// reach the file system under the names given: as the same UTF-8 bytes on
// Linux, as UTF-16 on Windows, through the Windows-1251 text the program
// holds in between.
TEST(CmdLine, CyrillicFolderAndLogNamesReachTheFileSystemUnchanged) {
  namespace fs = std::filesystem;
  TTempDir dir;
  const fs::path folderName(u8"Станция"), logName(u8"журнал.log");
#ifdef _WIN32
  // On Windows the whole command line is split by CommandLineArgumentsCp1251, so quoting and the
  // wide-to-Windows-1251 step are tested together.
  const std::wstring line = L"aerosend-cli.exe -C \"" + Cp1251ToWide(dir.Path()) +
                            L"Станция\" -L \"" + Cp1251ToWide(dir.Path()) + L"журнал.log\"";
  const Args args = CommandLineArgumentsCp1251(line.c_str());
#else
  // Elsewhere each UTF-8 argument is converted one by one, and a refusal stops the test with the
  // failing argument shown.
  Args args;
  for (const std::string& a :
       {std::string("-C"), dir.Path() + "Станция", std::string("-L"), dir.Path() + "журнал.log"}) {
    std::string held;
    ASSERT_TRUE(CommandLinePathCp1251(a, held)) << a;
    args.push_back(held);
  }
#endif
  const std::string folder = CmdLineSwitchValue(args, "C");
  const std::string log = CmdLineSwitchValue(args, "L");
  EXPECT_EQ(folder, dir.Path() + txt("Станция"));
  EXPECT_EQ(log, dir.Path() + txt("журнал.log"));
  // Creating the folder and writing a line to the log makes both names appear on disk, where the
  // listing below compares them as file-system paths.
  ForceFolders(folder);
  ASSERT_TRUE(OpenLogFile(log));
  WriteLogLine(txt("строка"));
  CloseLog();
  // Directory iteration order is unspecified, so both lists are sorted before they are compared;
  // the expected list holds exactly two names because nothing else is created in the temporary
  // folder.
  std::vector<fs::path> names;
  for (const auto& entry : fs::directory_iterator(fs::path(FsPath(dir.Path()))))
    names.push_back(entry.path().filename());
  std::vector<fs::path> expected{logName, folderName};
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(fs::is_directory(FsPath(dir.Path()) / folderName));
}

// What Windows-1251 cannot hold could not reach the file system unchanged.
TEST(CmdLine, PathsWindows1251CannotHoldAreRefused) {
  std::string held = "unchanged";
  // The CJK characters have no Windows-1251 code, and bytes 0xFF and 0xFE never occur in UTF-8, so
  // both inputs must be refused.
  EXPECT_FALSE(CommandLinePathCp1251("/data/設定", held));
  EXPECT_FALSE(CommandLinePathCp1251("/data/\xFF\xFE", held));
  // A refused path leaves the output string as it was.
  EXPECT_EQ(held, "unchanged");
  // The letter ё and the numero sign are inside Windows-1251, so this path is accepted.
  EXPECT_TRUE(CommandLinePathCp1251("C:\\Станция ё №", held));
  EXPECT_EQ(held, txt("C:\\Станция ё №"));
}

TEST(CmdLine, ValueGluedToTheSwitchIsNotASwitch) {
  // Only an argument that is exactly the switch counts; "-CD:\cnf" is neither the switch nor its
  // value.
  const Args args{"-CD:\\cnf"};
  EXPECT_FALSE(CmdLineSwitch(args, "C"));
  EXPECT_EQ(CmdLineSwitchValue(args, "C"), "");
}

TEST(CmdLine, SwitchStandingLastHasNoValue) {
  const Args args{"-L", "x.log", "-C"};
  EXPECT_TRUE(CmdLineSwitch(args, "C"));
  EXPECT_EQ(CmdLineSwitchValue(args, "C"), "");
  EXPECT_EQ(CmdLineSwitchValue(args, "L"), "x.log");
}

TEST(CmdLine, ValueIsTheNextArgumentWhateverItLooksLike) {
  // A value is not checked for a leading '-', so "-L" becomes the value of C here, yet L still
  // finds its own value.
  const Args args{"-C", "-L", "x.log"};
  EXPECT_EQ(CmdLineSwitchValue(args, "C"), "-L");
  EXPECT_EQ(CmdLineSwitchValue(args, "L"), "x.log");
}

TEST(CmdLine, FirstOccurrenceWithAValueWins) {
  EXPECT_EQ(CmdLineSwitchValue(Args{"-C", "a", "-C", "b"}, "C"), "a");
  // "-C" stands last with nothing after it, so the lookup gives an empty string.
  EXPECT_EQ(CmdLineSwitchValue(Args{"-X", "-C"}, "C"), "");
}

// LF, CR LF, CR CR LF and a CR alone each end a line (files from Unix,
// Windows, WMO texts and old Mac editors); a last line needs no end; a
// byte-order mark before the first line is not part of it.
TEST(TextFile, EveryKindOfLineEndEndsALine) {
  const std::vector<std::string> lines{"TTAA 55111 27612", "", "99012 15150", "  XY  "};
  // Four line ends, with and without a mark, with and without an end on the last line: 16 variants
  // of the same four lines.
  for (const char* eol : {"\n", "\r\n", "\r\r\n", "\r"}) {
    for (const char* bom : {"", "\xEF\xBB\xBF"}) {
      for (const bool lastEnded : {true, false}) {
        std::string text = bom;
        for (size_t i = 0; i < lines.size(); ++i)
          text += lines[i] + (i + 1 < lines.size() || lastEnded ? eol : "");
        // The trace prints the built text so a failing variant can be told apart.
        SCOPED_TRACE(::testing::PrintToString(text));
        TTextFile f;
        f.Assign(text);
        for (const std::string& line : lines) EXPECT_EQ(f.ReadTextLine(), line);
        EXPECT_TRUE(f.Eof());
        // Assigning again restarts reading from the first line.
        f.Assign(text);
        f.SkipTextLine();
        f.SkipTextLine();
        EXPECT_EQ(f.ReadTextLine(), lines[2]);
      }
    }
  }
  // Line ends of several kinds in one file; a CR inside what was meant as one
  // line ends it, and a run of CRs not followed by LF is that many line ends.
  TTextFile f;
  // "D\r\r\r\n" ends in CR CR LF after one lone CR and yields only "D", while "E\r\rF" yields "E",
  // "" and "F". A mark after the first line stays part of the line.
  f.Assign(std::string("AB\rC\nD\r\r\r\nE\r\rF\r\n\xEF\xBB\xBFG"));
  for (const char* line : {"AB", "C", "D", "E", "", "F", "\xEF\xBB\xBFG"})
    EXPECT_EQ(f.ReadTextLine(), line);
  EXPECT_TRUE(f.Eof());
}

TEST(TextFile, FindLineEndGivesTheLineAndTheNextStart) {
  struct TCase {
    std::string text;
    size_t pos, end, next;
  } cases[] = {
      {"ab\ncd", 0, 2, 3}, {"ab\r\ncd", 0, 2, 4}, {"ab\r\r\ncd", 0, 2, 5},
      {"ab\rcd", 0, 2, 3}, {"ab\r\rcd", 0, 2, 3}, {"ab", 0, 2, 2},
      {"ab\r", 0, 2, 3},   {"ab\r\r", 3, 3, 4},   {"", 0, 0, 0},
  };
  // Each case gives the start position, the expected end of the line's text and the start of the
  // next line; "ab\r\rcd" consumes only one CR.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.text));
    // The value 99 shows that next is written even for empty text, where it becomes 0.
    size_t next = 99;
    EXPECT_EQ(FindLineEnd(c.text, c.pos, next), c.end);
    EXPECT_EQ(next, c.next);
  }
}

TEST(TextFile, SkipTextLineDropsOneLineOrTheRest) {
  TTextFile f;
  f.Assign(std::string("skip me\nkeep\n"));
  f.SkipTextLine();
  EXPECT_EQ(f.ReadTextLine(), "keep");
  EXPECT_TRUE(f.Eof());
  // With no line end, SkipTextLine drops the rest of the text.
  f.Assign(std::string("no end"));
  f.SkipTextLine();
  EXPECT_TRUE(f.Eof());
}

TEST(TextFile, ReadsAFileAndFailsOnAMissingOne) {
  TTempDir dir;
  // The length is given explicitly so the string holds exactly the six bytes shown.
  WriteTestFile(dir / "t.txt", std::string("a\r\n\r\nb", 6));
  TTextFile f;
  ASSERT_TRUE(f.Open(dir / "t.txt"));
  EXPECT_EQ(f.ReadTextLine(), "a");
  EXPECT_EQ(f.ReadTextLine(), "");
  EXPECT_EQ(f.ReadTextLine(), "b");
  EXPECT_FALSE(f.Open(dir / "none.txt"));
}

// The readers tell a file cut short by its last line: the file, the line's
// number and whether a line end closed it.
TEST(TextFile, KnowsItsPathLineNumberAndWhetherTheLastLineEnded) {
  TTempDir dir;
  // The lines end in CR LF, a lone CR, and nothing, so only the third line has LineEnded false.
  WriteTestFile(dir / "t.txt", std::string("a\r\nb\rc", 6));
  TTextFile f;
  ASSERT_TRUE(f.Open(dir / "t.txt"));
  EXPECT_EQ(f.Path(), dir / "t.txt");
  const struct {
    const char* line;
    int number;
    bool ended;
  } expected[] = {{"a", 1, true}, {"b", 2, true}, {"c", 3, false}};
  for (const auto& e : expected) {
    EXPECT_EQ(f.ReadTextLine(), e.line);
    EXPECT_EQ(f.LineNumber(), e.number);
    EXPECT_EQ(f.LineEnded(), e.ended) << e.line;
  }
  // Assigned text has no path, and the line count restarts from the assignment.
  f.Assign("x\n");
  EXPECT_EQ(f.Path(), "");
  f.SkipTextLine();
  EXPECT_EQ(f.LineNumber(), 1);
  EXPECT_TRUE(f.LineEnded());
  // A folder where the file should be cannot be read either (its stream
  // threw instead of failing).
  std::filesystem::create_directories(dir / "folder.txt");
  EXPECT_FALSE(f.Open(dir / "folder.txt"));
  std::string bytes = "old";
  EXPECT_FALSE(ReadFileBytes(dir / "folder.txt", bytes));
}

TEST(TextUtils, LastPosAndLastCharPos) {
  // Positions count from 1 and 0 means not found: the last CR LF starts at byte 7 of
  // "ab\r\ncd\r\nef".
  EXPECT_EQ(LastPos("\r\n", std::string_view("ab\r\ncd\r\nef", 10)), 7);
  EXPECT_EQ(LastPos(".", "abc"), 4);
  EXPECT_EQ(LastCharPos('.', "a.b.c"), 4);
  EXPECT_EQ(LastCharPos('x', "abc"), 0);
}

TEST(TextUtils, ZeroPadPadsOrFillsWithSlashes) {
  struct Case {
    long long n;
    int width;
    const char* expected;
  } cases[] = {{7, 3, "007"}, {1234, 3, "///"}, {999, 3, "999"}, {0, 2, "00"}, {100, 2, "//"}};
  for (const auto& c : cases) EXPECT_EQ(ZeroPad(c.n, c.width), c.expected) << c.n;
}

TEST(TextUtils, FormatRealUsesAPointAndNoBlanks) {
  EXPECT_EQ(FormatReal(5, 2, 3.14159), "3.14");
  // -12.25 is exact in binary, so "-12.2" shows the tie rounded to the even digit. The 1234 case
  // shows that the width does not cut digits or add blanks.
  EXPECT_EQ(FormatReal(8, 1, -12.25), "-12.2");
  EXPECT_EQ(FormatReal(3, 0, 1234.0), "1234");
}

TEST(TextUtils, ParseRealAcceptsPlainAndExponentForms) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"12.5", true, 12.5},   {"  -3", true, -3}, {"1e3", true, 1000},
               {"2.5E-1", true, 0.25}, {"12,5", false, 0}, {"12.5 ", false, 0},
               {"", false, 0},         {"abc", false, 0},  {"1e", false, 0},
               {".5", true, 0.5},      {"+7", true, 7},    {"1e999", false, 0}};
  for (const auto& c : cases) {
    // -99 is left in v by a refused parse; the value is only checked for accepted text.
    double v = -99;
    EXPECT_EQ(ParseReal(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

// The signed range at both ends, in decimal and in the 32-bit hexadecimal
// form, where a sign wraps around the bits (-$80000000 once negated the
// bits as a signed number, which overflows).
TEST(TextUtils, ParseIntegerCoversTheRangeWithoutOverflow) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {{"2147483647", true, INT_MAX},
               {"-2147483648", true, INT_MIN},
               {"2147483648", false, 0},
               {"-2147483649", false, 0},
               {"$7FFFFFFF", true, INT_MAX},
               {"$80000000", true, INT_MIN},
               {"-$80000000", true, INT_MIN},
               {"-$FFFFFFFF", true, 1},
               {"-0x80000000", false, 0},
               {"0x80000000", true, INT_MIN},
               {"$100000000", false, 0},
               {"-$", false, 0},
               {"+12", true, 12},
               {"- 1", false, 0}};
  for (const auto& c : cases) {
    int v = -99;
    EXPECT_EQ(ParseInteger(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(TextUtils, FindComboItemIsExactAndCaseSensitive) {
  // With a duplicate, the first index is returned; a null list gives -1 rather than a crash.
  const std::vector<std::string> items{"Alpha", "beta", "beta"};
  EXPECT_EQ(FindComboItem(&items, "beta"), 1);
  EXPECT_EQ(FindComboItem(&items, "Beta"), -1);
  EXPECT_EQ(FindComboItem(nullptr, "beta"), -1);
}

TEST(FileUtils, NameWithoutExtKeepsInnerPoints) {
  // Only the last extension goes, and a drive prefix without a separator is dropped too.
  EXPECT_EQ(NameWithoutExt("C:\\a\\b.c.info"), "b.c");
  EXPECT_EQ(NameWithoutExt("C:noext"), "noext");
  EXPECT_EQ(NameWithoutExt("/x/y/z.stg"), "z");
}

TEST(FileUtils, ForceFoldersCreatesParentsFirstAndAcceptsBackslashes) {
  TTempDir dir;
  // Backslashes inside the path are separators here, so three nested folders are created.
  const std::string deep = dir.Path() + "a\\b\\c\\";
  ForceFolders(deep);
  EXPECT_TRUE(FolderExists(dir / "a"));
  EXPECT_TRUE(FolderExists(dir / "a/b"));
  EXPECT_TRUE(FolderExists(dir / "a/b/c"));
  ForceFolders("D:");  // a drive: nothing to do, and no error
  ForceFolders("");
}

// The program holds folders with a separator at the end, either separator.
TEST(FileUtils, SameFolderIgnoresTrailingSeparatorsAndTellsFoldersApart) {
  TTempDir dir;
  ForceFolders(dir / "a/b/");
  ForceFolders(dir / "c/");
  const std::string a = dir / "a";
  // Each form names folder a, whether with one or two separators of either kind at the end or by
  // going down into b and back up with "..".
  for (const std::string& other :
       {a, a + "/", a + "\\", a + "//", dir / "a/b/..", dir / "a\\b\\..\\"})
    EXPECT_TRUE(SameFolder(a + "/", other)) << other;
  EXPECT_TRUE(SameFolder(a + "\\", a));
  for (const std::string& other : {dir / "c/", dir / "a/b/", dir.Path(), dir / "none/"})
    EXPECT_FALSE(SameFolder(a + "/", other)) << other;
  // A file inside the folder is not the folder itself.
  EXPECT_FALSE(SameFolder(a + "/", dir / "a/x.txt"));
}

TEST(FileUtils, FileSizeOfMatchesPatternsAndFolders) {
  TTempDir dir;
  WriteTestFile(dir / "one.dat", "12345");
  EXPECT_EQ(FileSizeOf(dir / "one.dat"), 5);
  // A pattern is matched without regard to case, and -1 means nothing matched.
  EXPECT_EQ(FileSizeOf(dir / "*.DAT"), 5);
  EXPECT_EQ(FileSizeOf(dir / "*.none"), -1);
  EXPECT_EQ(FileSizeOf(dir / "missing"), -1);
}

TEST(FileUtils, FindFilesMatchesWildcardsWithoutRegardToCase) {
  TTempDir dir;
  for (const char* name : {"Зонд 0503.info", "зонд 0504.INFO", "a[1].stg", "ab.stg", "b.stg.bak"})
    WriteTestFile(dir.Path() + name, "");
  struct {
    const char* pattern;  // UTF-8
    std::vector<std::string> names;
  } cases[] = {
      {"ЗОНД*.info", {"Зонд 0503.info", "зонд 0504.INFO"}},
      {"зонд 050?.Info", {"Зонд 0503.info", "зонд 0504.INFO"}},
      {"*.stg", {"a[1].stg", "ab.stg"}},
      {"a[1]*", {"a[1].stg"}},  // brackets are plain characters
      {"?b.*", {"ab.stg"}},
      {"*", {"a[1].stg", "ab.stg", "b.stg.bak", "Зонд 0503.info", "зонд 0504.INFO"}},
      {"*.none", {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> names;
    // Paths are converted to Windows-1251 for FindFiles and back to UTF-8 to compare; the expected
    // lists also fix the order in which names are returned.
    for (const auto& path : FindFiles(Utf8ToCp1251(dir.Path()), Utf8ToCp1251(c.pattern)))
      names.push_back(Cp1251ToUtf8(ExtractFileName(path)));
    EXPECT_EQ(names, c.names) << c.pattern;
  }
}

TEST(FileUtils, CopyFileToCopiesAllBytesAndRaisesOnFailure) {
  TTempDir dir;
  const std::string bytes("a\0b\r\nc", 6);
  WriteTestFile(dir / "src", bytes);
  // The longer old content checks that the destination is truncated, not overwritten in place.
  WriteTestFile(dir / "dst", "longer old content");
  EXPECT_TRUE(CopyFileTo(dir / "src", dir / "dst"));
  EXPECT_EQ(ReadTestFile(dir / "dst"), bytes);
  // A missing source or a missing target folder throws rather than returning false.
  EXPECT_ANY_THROW(CopyFileTo(dir / "missing", dir / "dst2"));
  EXPECT_ANY_THROW(CopyFileTo(dir / "src", dir / "no/such/folder/x"));
}

TEST(FileUtils, CyrillicPathsReachTheFileSystemAsUtf8) {
  TTempDir dir;
  const std::string name = txt("Архив");
  ForceFolders(dir.Path() + name);
  EXPECT_TRUE(std::filesystem::is_directory(TestPath(dir.Path() + "Архив")));
  EXPECT_TRUE(FolderExists(dir.Path() + name));
}

TEST(CodePage, RoundTripsCyrillicText) {
  const std::string utf8 = "Аэрология - отправка ёЁ";
  const std::string cp = Utf8ToCp1251(utf8);
  // 23 characters give 23 bytes: every character, ё included, is one byte in Windows-1251.
  EXPECT_EQ(cp.size(), 23u);
  EXPECT_EQ(static_cast<unsigned char>(cp[0]), 0xC0);
  EXPECT_EQ(Cp1251ToUtf8(cp), utf8);
  // SameTextCp1251 compares Cyrillic without regard to case.
  EXPECT_TRUE(SameTextCp1251(txt("СЛОЙ"), txt("слой")));
}

// The mail's character sets, the same on both platforms (iconv on Linux, the
// Win32 code pages on Windows): UTF-7 must close its last run, and what the
// target lacks becomes '?'.
TEST(CodePage, ConvertsToTheMailCharacterSets) {
  const std::string text = txt("Привет, мир");
  EXPECT_EQ(ConvertCodeset(text, "koi8-r", "CP1251"), "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2");
  EXPECT_EQ(ConvertCodeset(text, "utf-8", "CP1251"), "Привет, мир");
  // Encoders differ in where they close a run before a comma; each closes
  // the last one, and the text comes back whole.
  const std::string utf7 = ConvertCodeset(text, "utf-7", "CP1251");
  // The UTF-7 text is checked by its first run and its closed last run, not as a whole, since
  // encoders close runs in different places.
  EXPECT_EQ(utf7.rfind("+BB8EQAQ4BDIENQRC", 0), 0u) << utf7;
  EXPECT_EQ(utf7.substr(utf7.size() - 10), "+BDwEOARA-") << utf7;
  EXPECT_EQ(ConvertCodeset(utf7, "CP1251", "utf-7"), text);
  EXPECT_EQ(ConvertCodeset("\xB9", "koi8-r", "CP1251"), "?");  // the numero sign
}

// RFC 4648, section 10.
TEST(Base64, EncodesTheStandardVectors) {
  const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                       {"f", "Zg=="},
                                                       {"fo", "Zm8="},
                                                       {"foo", "Zm9v"},
                                                       {"foob", "Zm9vYg=="},
                                                       {"fooba", "Zm9vYmE="},
                                                       {"foobar", "Zm9vYmFy"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(Base64Encode(in), out) << in;
  // Bytes FF FE 00 split into the 6-bit groups 63, 63, 56 and 0, which give "//4A".
  EXPECT_EQ(Base64Encode(std::string("\xFF\xFE\x00", 3)), "//4A");
}

TEST(DateTime, DayCountsMatchTheCalendar) {
  // Day 0 is 1899-12-30, so 1900-01-01 is day 2.
  EXPECT_DOUBLE_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_DOUBLE_EQ(EncodeDate(1900, 1, 1), 2);
  // 13:30 adds 13.5 / 24 = 0.5625 of a day to the day count.
  EXPECT_DOUBLE_EQ(EncodeDateTime(2026, 12, 14, 13, 30), 46370.5625);
  const TDateFields f = DecodeDateTime(46370.5625);
  EXPECT_EQ(f.Year, 2026);
  EXPECT_EQ(f.Month, 12);
  EXPECT_EQ(f.Day, 14);
  EXPECT_EQ(f.Hour, 13);
  EXPECT_EQ(f.Minute, 30);
  EXPECT_FALSE(TryEncodeDate(2025, 2, 29));
  EXPECT_TRUE(TryEncodeDate(2024, 2, 29));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0));
}

TEST(DateTime, DecodingNeverYieldsSecondSixty) {
  // Just under midnight must decode into 2026 with second 0. Rounding carries into the next day
  // rather than giving second 60 of 23:59.
  const TDateFields f = DecodeDateTime(EncodeDate(2026, 1, 1) - 0.0000000001);
  EXPECT_EQ(f.Year, 2026);
  EXPECT_EQ(f.Second, 0);
}

TEST(DateTime, FixedFormats) {
  const TDateTime t = EncodeDateTime(2026, 3, 5, 7, 8, 9);
  EXPECT_EQ(FormatDate(t), "05.03.2026");
  EXPECT_EQ(FormatShortTime(t), "07:08");
  EXPECT_EQ(FormatLongTime(t), "07:08:09");
  // ParseDateTime returns an optional, dereferenced here after the fixed "dd.mm.yyyy hh:mm:ss"
  // form is parsed.
  EXPECT_DOUBLE_EQ(*ParseDateTime("05.03.2026 07:08:09"), t);
  EXPECT_FALSE(ParseDate("31.02.2026"));
  // An impossible day or an ISO-ordered date is refused.
  EXPECT_FALSE(ParseDate("2026-03-05"));
  EXPECT_FALSE(ParseTime("7.08"));
}

TEST(Log, StartLineHasTheFixedExponentForm) {
  // Every start line is 23 characters: a sign or blank, 15 significant digits and a four-digit
  // exponent.
  EXPECT_EQ(LogStartLine(EncodeDateTime(2026, 12, 14, 13, 30)), " 4.63705625000000E+0004");
  EXPECT_EQ(LogStartLine(-1.5), "-1.50000000000000E+0000");
  EXPECT_EQ(LogStartLine(0), " 0.00000000000000E+0000");
}

TEST(Log, LinesAreAppendedWithCrLfAndTheFileIsRecreatedWithoutStartLine) {
  TTempDir dir;
  const std::string path = dir / "run.log";
  WriteTestFile(path, "old\r\n");
  ASSERT_TRUE(OpenLogFile(path));
  WriteLogLine("Run");
  std::string text = ReadTestFile(path);
  EXPECT_EQ(text.substr(0, 5), "old\r\n");
  // 5 bytes of old content, a 23-character start line with CR LF, then "Run\r\n" after it.
  EXPECT_EQ(text.size(), 5u + 23 + 2 + 5);
  EXPECT_EQ(text.substr(text.size() - 5), "Run\r\n");

  std::filesystem::remove(path);
  // With the file removed, the fatal stop recreates it holding only its own line, without a start
  // line.
  LogFatalStop("boom");
  EXPECT_EQ(ReadTestFile(path), txt("Аварийная остановка :") + "boom\r\n");
  CloseLog();
  // After CloseLog, a further line is dropped and the file stays as it was.
  WriteLogLine("after close");
  EXPECT_EQ(ReadTestFile(path), txt("Аварийная остановка :") + "boom\r\n");
}

TEST(Log, AnUnwritableLogIsReportedAndLeftClosed) {
  TTempDir dir;
  EXPECT_FALSE(OpenLogFile(dir / "no/such/folder/x.log"));
  EXPECT_FALSE(LogIsOpen());
  // Writing to a log that failed to open neither writes nor throws.
  WriteLogLine("lost");  // nothing happens, nothing raised
}

TEST(FindFirstMatch, FindsFilesAndFoldersByPattern) {
  TTempDir dir;
  WriteTestFile(dir / "5.3.2009-11.0.info", "x");
  WriteTestFile(dir / "5.3.2009-23.0.info", "x");
  WriteTestFile(dir / "2009/keep", "x");
  std::string path;
  // Of two matches the one ending "11.0" is returned; the pattern's extension matches without
  // regard to case.
  EXPECT_TRUE(FindFirstMatch(dir.Path() + "5.3.2009-*.INFO", path));
  EXPECT_EQ(path, dir.Path() + "5.3.2009-11.0.info");
  // A folder matches as well as a file.
  EXPECT_TRUE(FindFirstMatch(dir.Path() + "20??", path));
  EXPECT_EQ(path, dir.Path() + "2009");
  EXPECT_FALSE(FindFirstMatch(dir.Path() + "6.3.2009-*.info", path));
  // A failed search clears the path.
  EXPECT_EQ(path, "");
  EXPECT_FALSE(FindFirstMatch(dir.Path() + "missing/*.info", path));
}

}  // namespace
