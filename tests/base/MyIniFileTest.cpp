#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/MyIniFile.h"

namespace {

class IniTest : public ::testing::Test {
 protected:
  TTempDir dir;
  std::string path = dir / "TEST.CNF";
  TMyIniFile ini{path};
  void Write(std::string_view text) { WriteTestFile(path, text); }
};

TEST_F(IniTest, EmptySectionDoesNotExistForAnyRead) {
  Write("[Empty]\r\n[Other]\r\nKey=5\r\n");
  EXPECT_FALSE(ini.SectionExists("Empty"));
  EXPECT_EQ(ini.ReadString("Empty", "Key", "def"), "def");
  EXPECT_EQ(ini.ReadInteger("Empty", "Key", -1), -1);
  EXPECT_EQ(ini.ReadInteger("Other", "Key", -1), 5);
}

TEST_F(IniTest, EmptyValueIsTextButNoNumber) {
  Write("[S]\r\nK=\r\n");
  EXPECT_EQ(ini.ReadString("S", "K", "def"), "");
  EXPECT_EQ(ini.ReadInteger("S", "K", 7), 7);
  EXPECT_EQ(ini.ReadBool("S", "K", true), true);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "K", 1.5), 1.5);
  EXPECT_DOUBLE_EQ(ini.ReadDate("S", "K", 3), 3);
  EXPECT_DOUBLE_EQ(ini.ReadDateTime("S", "K", 4), 4);
}

TEST_F(IniTest, TypedReadsConvertOrGiveTheDefault) {
  Write(
      "[S]\r\nhex1=0x1F\r\nhex2=$1F\r\nbad=1F\r\nneg=-12\r\nb2=2\r\nbyes=yes\r\n"
      "comma=12,5\r\npoint=12.5\r\nexp=-1.5e2\r\nd=05.03.2026\r\nt=07:08\r\nts=07:08:09\r\n"
      "dt=05.03.2026 07:08:09\r\nbaddate=31.02.2026\r\n  spaced  =  value with blanks  \r\n");
  EXPECT_EQ(ini.ReadInteger("S", "hex1", 0), 31);
  EXPECT_EQ(ini.ReadInteger("S", "hex2", 0), 31);
  EXPECT_EQ(ini.ReadInteger("S", "bad", -5), -5);
  EXPECT_EQ(ini.ReadInteger("S", "neg", 0), -12);
  EXPECT_TRUE(ini.ReadBool("S", "b2", false));
  EXPECT_FALSE(ini.ReadBool("S", "byes", false));
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "comma", -1), -1);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "point", -1), 12.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("S", "exp", 0), -150);
  EXPECT_DOUBLE_EQ(ini.ReadDate("S", "d", 0), 46086);
  EXPECT_DOUBLE_EQ(ini.ReadTime("S", "t", 0), (7 * 60 + 8) / 1440.0);
  EXPECT_NEAR(ini.ReadTime("S", "ts", 0), (7 * 3600 + 8 * 60 + 9) / 86400.0, 1e-12);
  EXPECT_NEAR(ini.ReadDateTime("S", "dt", 0), 46086 + (7 * 3600 + 8 * 60 + 9) / 86400.0, 1e-9);
  EXPECT_DOUBLE_EQ(ini.ReadDate("S", "baddate", 1), 1);
  EXPECT_EQ(ini.ReadString("S", "spaced", ""), "value with blanks");
}

TEST_F(IniTest, SectionAndKeyNamesIgnoreLetterCase) {
  Write("[Station]\r\nSTATIONIND=27612\r\n");
  EXPECT_EQ(ini.ReadInteger("STATION", "stationind", 0), 27612);
  EXPECT_TRUE(ini.ValueExists("station", "StationInd"));
}

TEST_F(IniTest, LongValuesAreCutTo2047Characters) {
  Write("[S]\r\nK=" + std::string(100000, 'x') + "\r\nN=1\r\n");
  EXPECT_EQ(ini.ReadString("S", "K", "").size(), 2047u);
  EXPECT_EQ(ini.ReadInteger("S", "N", 0), 1);
}

TEST_F(IniTest, KeysBeyondTheListingBufferAreNotSeen) {
  std::string text = "[S]\r\n";
  // 1000 keys of 20 bytes each (19 characters + NUL) overflow 16384 bytes.
  for (int i = 0; i < 1000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "key%016d", i);
    text += std::string(name) + "=" + std::to_string(i) + "\r\n";
  }
  Write(text);
  EXPECT_EQ(ini.ReadInteger("S", "key0000000000000000", -1), 0);
  EXPECT_EQ(ini.ReadInteger("S", "key0000000000000999", -1), -1);
  std::vector<std::string> names;
  ini.ReadSection("S", names);
  EXPECT_EQ(names.size(), 819u);  // 819 * 20 + final NUL fits, 820 does not
}

TEST_F(IniTest, GarbageAndMissingFilesGiveDefaults) {
  std::string garbage;
  for (int i = 0; i < 5000; ++i) garbage.push_back(static_cast<char>((i * 37 + 11) % 256));
  Write(garbage + "\n[S]\nK=3\n" + garbage);
  EXPECT_EQ(ini.ReadInteger("S", "missing", 9), 9);
  EXPECT_EQ(ini.ReadInteger("Nope", "K", 9), 9);
  TMyIniFile missing(dir / "nothing.cnf");
  EXPECT_EQ(missing.ReadString("S", "K", "d"), "d");
  EXPECT_FALSE(missing.SectionExists("S"));
}

TEST_F(IniTest, WritesAreSeenThroughAnotherObjectAndKeepOtherLines) {
  const std::string original =
      "; comment\r\n[A]\r\nx = 1\r\nkeep=this  \r\n\r\n[B]\nunix=line\n[C]\r\nlast=1";
  Write(original);
  TMyIniFile other(path);
  ini.WriteString("A", "X", "2");
  EXPECT_EQ(other.ReadString("a", "x", ""), "2");
  EXPECT_EQ(ReadTestFile(path),
            "; comment\r\n[A]\r\nX=2\r\nkeep=this  \r\n\r\n[B]\nunix=line\n[C]\r\nlast=1");
  ini.WriteInteger("A", "new", -42);
  ini.WriteString("C", "added", "v");
  ini.WriteBool("D", "flag", true);
  EXPECT_EQ(ReadTestFile(path),
            "; comment\r\n[A]\r\nX=2\r\nkeep=this  \r\nnew=-42\r\n\r\n[B]\nunix=line\n"
            "[C]\r\nlast=1\r\nadded=v\r\n\r\n[D]\r\nflag=1\r\n");
  EXPECT_EQ(other.ReadString("D", "flag", ""), "1");
  EXPECT_EQ(other.ReadInteger("A", "new", 0), -42);
}

// Another program may rewrite a settings file in place between two reads,
// within the same second and to the same length: the next read sees it.
TEST_F(IniTest, AFileChangedByAnotherProgramIsReadAfresh) {
  Write("[A]\r\nx=1\r\ny=2\r\n");
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
  Write("[A]\r\nx=7\r\ny=2\r\n");
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 7);
  Write("[A]\r\nx=7\r\nz=2\r\n");
  EXPECT_EQ(ini.ReadInteger("A", "y", -1), -1);
  EXPECT_TRUE(ini.ValueExists("A", "z"));
  std::filesystem::remove(path);
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 0);
  EXPECT_FALSE(ini.SectionExists("A"));
}

TEST_F(IniTest, WriteBoolReadsBackAsText) {
  ini.WriteBool("S", "on", true);
  ini.WriteBool("S", "off", false);
  EXPECT_EQ(ini.ReadString("S", "on", ""), "1");
  EXPECT_EQ(ini.ReadString("S", "off", ""), "0");
  EXPECT_EQ(ReadTestFile(path), "[S]\r\non=1\r\noff=0\r\n");
}

TEST_F(IniTest, WriteDateTimeDropsAMidnightTime) {
  ini.WriteDateTime("S", "midnight", 46086.0);
  ini.WriteDateTime("S", "later", 46086.0 + (7 * 3600 + 8 * 60 + 9) / 86400.0);
  EXPECT_EQ(ini.ReadString("S", "midnight", ""), "05.03.2026");
  EXPECT_EQ(ini.ReadString("S", "later", ""), "05.03.2026 07:08:09");
}

TEST_F(IniTest, DeleteKeyAndEraseSection) {
  Write("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
  ini.DeleteKey("A", "X");
  ini.DeleteKey("A", "absent");
  ini.DeleteKey("Absent", "x");
  EXPECT_EQ(ReadTestFile(path), "[A]\r\ny=2\r\n[B]\r\nz=3\r\n");
  ini.EraseSection("a");
  EXPECT_EQ(ReadTestFile(path), "[B]\r\nz=3\r\n");
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  EXPECT_EQ(sections, std::vector<std::string>{"B"});
}

TEST_F(IniTest, RefusedWriteRaisesWithTheFileName) {
#ifndef _WIN32
  const bool writesAnywhere = ::geteuid() == 0;
#else
  const bool writesAnywhere = true;  // no folder permissions to take away here
#endif
  if (writesAnywhere) {
    // root writes anywhere: use a path below a plain file instead.
    WriteTestFile(dir / "plain", "x");
    TMyIniFile blocked(dir / "plain/sub.cnf");
    try {
      blocked.WriteString("S", "K", "v");
      FAIL() << "write did not fail";
    } catch (const EAeroError& e) {
      EXPECT_EQ(std::string(e.what()), "Unable to write to " + dir / "plain/sub.cnf");
    }
    blocked.DeleteKey("S", "K");  // never raises
    return;
  }
#ifndef _WIN32
  ::chmod(dir.Path().c_str(), 0500);
  EXPECT_THROW(ini.WriteString("S", "K", "v"), EAeroError);
  ::chmod(dir.Path().c_str(), 0700);
#endif
}

TEST_F(IniTest, AFailedWriteLeavesTheFileAsItWas) {
  Write("[S]\r\nK=1\r\n");
  ini.WriteString("S", "K", "2");
  EXPECT_EQ(ReadTestFile(path), "[S]\r\nK=2\r\n");
  // No temporary files are left beside it.
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"TEST.CNF"});
}

}  // namespace

namespace {

std::string WithLineEnds(const std::vector<std::string>& lines, std::string_view eol) {
  std::string text;
  for (const std::string& l : lines) text += l + std::string(eol);
  return text;
}

// The same settings with LF, CR LF, CR CR LF or CR alone as line ends, with
// or without a byte-order mark, read alike; a value written keeps the file's
// line ends and its mark.
TEST_F(IniTest, EveryKindOfLineEndAndAByteOrderMarkReadAlike) {
  const std::vector<std::string> lines{"[Station]", "StationInd=27612", "",           "; note",
                                       "[NIMB]",    "NIMB=8",           "Radome = 1 "};
  for (const char* eol : {"\n", "\r\n", "\r\r\n", "\r"}) {
    for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
      SCOPED_TRACE(::testing::PrintToString(bom + eol));
      Write(bom + WithLineEnds(lines, eol));
      std::vector<std::string> sections, keys;
      ini.ReadSections(sections);
      EXPECT_EQ(sections, (std::vector<std::string>{"Station", "NIMB"}));
      ini.ReadSection("NIMB", keys);
      EXPECT_EQ(keys, (std::vector<std::string>{"NIMB", "Radome"}));
      EXPECT_EQ(ini.ReadInteger("Station", "StationInd", 0), 27612);
      EXPECT_EQ(ini.ReadInteger("NIMB", "NIMB", 0), 8);
      EXPECT_EQ(ini.ReadString("NIMB", "Radome", ""), "1");
      ini.WriteInteger("NIMB", "NIMB", 2);
      std::vector<std::string> changed = lines;
      changed[5] = "NIMB=2";
      EXPECT_EQ(ReadTestFile(path), bom + WithLineEnds(changed, eol));
    }
  }
}

// A settings file an editor saved in UTF-8 (with or without a mark) is read
// as UTF-8: its values come back in Windows-1251 like any other file's; a
// line the program adds is written in UTF-8 too, the other lines stay as they
// were.  A Windows-1251 file with Cyrillic letters is read as it always was.
TEST_F(IniTest, UTF8FilesAreReadAsUTF8) {
  const std::string utf8 = "[Priz]\r\n; ПРИЗЕМНЫЙ СЛОЙ\r\nPrizHead=ПРИЗЕМНЫЙ СЛОЙ #$20\r\n";
  for (const std::string bom : {"", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(bom.size());
    Write(bom + utf8);
    EXPECT_EQ(ini.ReadString("Priz", "PrizHead", ""), txt("ПРИЗЕМНЫЙ СЛОЙ #$20"));
    ini.WriteString("Priz", txt("Слой"), txt("СЛОЙ"));
    EXPECT_EQ(ReadTestFile(path), bom + utf8 + "Слой=СЛОЙ\r\n");
    EXPECT_EQ(ini.ReadString("Priz", txt("СЛОЙ"), ""), txt("СЛОЙ"));
  }
  const std::string cp1251 = txt("[Priz]\r\nPrizHead=ПРИЗЕМНЫЙ СЛОЙ\r\n");
  Write(cp1251);
  EXPECT_EQ(ini.ReadString("Priz", "PrizHead", ""), txt("ПРИЗЕМНЫЙ СЛОЙ"));
  // Bytes that are UTF-8 nowhere, behind a mark: read as Windows-1251 after it.
  Write("\xEF\xBB\xBF" + cp1251);
  EXPECT_EQ(ini.ReadString("Priz", "PrizHead", ""), txt("ПРИЗЕМНЫЙ СЛОЙ"));
}

TEST_F(IniTest, TheLogSaysOnceThatAFileWasReadAsUTF8) {
  const std::string log = dir / "start.log";
  ASSERT_TRUE(OpenLogFile(log));
  Write("[S]\r\nK=значение\r\n");
  EXPECT_EQ(ini.ReadString("S", "K", ""), txt("значение"));
  EXPECT_EQ(ini.ReadString("S", "K", ""), txt("значение"));
  Write("[S]\r\nK=другое\r\n");
  EXPECT_EQ(ini.ReadString("S", "K", ""), txt("другое"));
  CloseLog();
  const std::string text = ReadTestFile(log);
  const std::string line = txt("Файл настроек ") + path +
                           txt(" записан в UTF-8: прочитан с переводом в Windows-1251") + "\r\n";
  const size_t first = text.find(line);
  ASSERT_NE(first, std::string::npos) << Cp1251ToUtf8(text);
  EXPECT_EQ(text.find(line, first + 1), std::string::npos);
}

// The bytes of a text in UTF-16 with its byte-order mark, as an editor saves
// a file as "Unicode".
std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t c : text) {
    const char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// A file saved in UTF-16 is read like one in UTF-8, says so in the log, and
// a line the program adds keeps the file in UTF-16.
TEST_F(IniTest, UTF16FilesAreReadLikeUTF8AndStayUTF16) {
  const std::u16string text = u"[Priz]\r\n; ПРИЗЕМНЫЙ СЛОЙ\r\nPrizHead=ПРИЗЕМНЫЙ СЛОЙ #$20\r\n";
  for (const bool bigEndian : {false, true}) {
    SCOPED_TRACE(bigEndian);
    const std::string file = dir / (bigEndian ? "BE.CNF" : "LE.CNF");
    TMyIniFile utf16(file);
    const std::string log = dir / "start.log";
    std::filesystem::remove(log);
    ASSERT_TRUE(OpenLogFile(log));
    WriteTestFile(file, Utf16(text, bigEndian));
    EXPECT_EQ(utf16.ReadString("priz", "PRIZHEAD", ""), txt("ПРИЗЕМНЫЙ СЛОЙ #$20"));
    std::vector<std::string> names;
    utf16.ReadSection("Priz", names);
    EXPECT_EQ(names, std::vector<std::string>{"PrizHead"});
    utf16.WriteString("Priz", txt("Слой"), txt("СЛОЙ"));
    EXPECT_EQ(ReadTestFile(file), Utf16(text + u"Слой=СЛОЙ\r\n", bigEndian));
    EXPECT_EQ(utf16.ReadString("Priz", txt("СЛОЙ"), ""), txt("СЛОЙ"));
    CloseLog();
    EXPECT_NE(ReadTestFile(log).find(txt("Файл настроек ") + file +
                                     txt(" записан в UTF-16: прочитан с переводом в Windows-1251")),
              std::string::npos)
        << Cp1251ToUtf8(ReadTestFile(log));
  }
}

TEST_F(IniTest, ARepeatedSectionIsNamed) {
  struct {
    const char* text;
    const char* repeated;  // nullptr: none
  } cases[] = {
      {"[A]\r\nx=1\r\n[B]\r\ny=2\r\n", nullptr},
      {"[A]\r\nx=1\r\n[B]\r\n[a]\r\nx=2\r\n", "a"},
      {"[A]\r\n[B]\r\n[B]\r\n[A]\r\n", "B"},
      {"; [A]\r\n[A]\r\nk=[A]\r\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Write(c.text);
    std::string name;
    EXPECT_EQ(ini.FindRepeatedSection(name), c.repeated != nullptr);
    if (c.repeated != nullptr) {
      EXPECT_EQ(name, c.repeated);
    }
  }
}

// Many small sections: every one is found as quickly as in a small file,
// the first of a repeated name is the one read, and the listing of sections
// names each once in file order.
TEST_F(IniTest, ManySmallSectionsReadAsInASmallFile) {
  std::string text;
  constexpr int kSections = 20000;
  for (int i = 0; i < kSections; ++i)
    text += "[S" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\nK=dup\r\n";
  text += "[s7]\r\nk=late\r\nnew=1\r\n";
  Write(text);
  for (int i = 0; i < kSections; i += 97)
    EXPECT_EQ(ini.ReadInteger("s" + std::to_string(i), "K", -1), i);
  EXPECT_EQ(ini.ReadString("S7", "k", ""), "7");
  EXPECT_FALSE(ini.ValueExists("S7", "new"));
  std::vector<std::string> names;
  ini.ReadSections(names);
  ASSERT_EQ(names.size(), static_cast<size_t>(kSections));
  EXPECT_EQ(names[7], "S7");
  EXPECT_EQ(names.back(), "S" + std::to_string(kSections - 1));
  ini.ReadSection("S3", names);
  EXPECT_EQ(names, std::vector<std::string>{"k"});
}

// A settings file above the limit is refused by every read and write, naming
// the file; one at the limit is read.
TEST_F(IniTest, AFileAboveTheSizeLimitIsRefusedNamingIt) {
  Write("[A]\r\nx=1\r\n");
  std::filesystem::resize_file(path, TMyIniFile::kMaxFileSize);
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
  std::filesystem::resize_file(path, TMyIniFile::kMaxFileSize + 1);
  const auto refusal = [&](const std::function<void()>& call) {
    try {
      call();
    } catch (const EAeroError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  const std::string expected = txt("Файл настроек ") + path + txt(" слишком велик: ") +
                               std::to_string(TMyIniFile::kMaxFileSize + 1) +
                               txt(" байт, допустимо не более ") +
                               std::to_string(TMyIniFile::kMaxFileSize);
  EXPECT_EQ(refusal([&] { (void)ini.ReadInteger("A", "x", 0); }), expected);
  EXPECT_EQ(refusal([&] { ini.WriteInteger("A", "x", 2); }), expected);
  EXPECT_EQ(std::filesystem::file_size(path), TMyIniFile::kMaxFileSize + 1);
}

#ifndef _WIN32
// A file whose last change lies well back is not read again for every value;
// a change by another program is still seen, also one that keeps the size
// and puts the old modification time back, or replaces the file.
TEST_F(IniTest, ASettledFileChangedBehindTheReadersBackIsSeen) {
  const auto settle = [&] {
    const struct timespec times[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  Write("[A]\r\nx=1\r\n");
  settle();
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 1);
  // In place, same length, the old time put back: the status change shows it.
  Write("[A]\r\nx=2\r\n");
  settle();
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 2);
  // Replaced by another file of the same length and time.
  const std::string other = dir / "other.CNF";
  WriteTestFile(other, "[A]\r\nx=3\r\n");
  const struct timespec times[2] = {{1'600'000'000, 0}, {1'600'000'000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
  std::filesystem::rename(other, path);
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 3);
  ini.WriteInteger("A", "x", 4);
  EXPECT_EQ(ini.ReadInteger("A", "x", 0), 4);
}
#endif

}  // namespace
