// Finding, naming and dating the files of a Zef ascent.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "sources/UAZefMessage.h"

namespace {

const std::string kNoTerm = txt(" не могу определить срок!!!");

// Runs AssignSourceFile under ErrorText and returns the text of what it raised; an empty string
// means nothing was raised, which the compact-name test takes as success. The sonde code it fills
// is dropped.
std::string ErrorOf(TUAZefMessage& m, const std::string& file) {
  uint8_t code = 0;
  return ErrorText([&] { m.AssignSourceFile(file, code); });
}

// A default message accepts each system code from 0 to 7 and refuses 8, the first code past that
// range.
TEST(ZefCatalogue, ConstructorSupportsSystemsZeroToSeven) {
  TUAZefMessage m;
  for (int s = 0; s <= 7; ++s) EXPECT_TRUE(m.Supports(s)) << s;
  EXPECT_FALSE(m.Supports(8));
}

// Each case gives the file name, the expected launch hour and minute, then the nominal hour and
// day. The nominal time is the launch rounded to the hour, with half an hour rounding up: 11:30
// gives 12:00, 11:29 and 10:30 give 11:00, and 23:30 gives 00:00 on the 6th, so the day rolls
// over. The last case shows that a zero-padded day and month and a one-digit minute are read too.
TEST(ZefCatalogue, LaunchAndNominalTimeFromTheName) {
  struct Case {
    const char* name;
    int hour, minute, nominalHour, nominalDay;
  } cases[] = {
      {"5.3.2009-11.30.info", 11, 30, 12, 5}, {"5.3.2009-11.29.info", 11, 29, 11, 5},
      {"5.3.2009-10.30.info", 10, 30, 11, 5}, {"5.3.2009-23.30.info", 23, 30, 0, 6},
      {"05.03.2009-11.0.info", 11, 0, 11, 5},
  };
  // A fresh message for each case, so nothing from an earlier name carries over.
  for (const auto& c : cases) {
    TUAZefMessage m;
    uint8_t code = 0;
    // The name sits under a directory, so SourceFile must keep the whole path while SourceName
    // drops both the directory and the extension.
    const std::string path = "/archive/2009/3/" + std::string(c.name);
    ASSERT_TRUE(m.AssignSourceFile(path, code)) << c.name;
    EXPECT_EQ(m.Ascent.SourceFile, path);
    // The five characters are ".info", so "5.3.2009-11.30.info" must give the source name
    // "5.3.2009-11.30".
    EXPECT_EQ(m.Ascent.SourceName, std::string(c.name).substr(0, std::string(c.name).size() - 5));
    EXPECT_EQ(FormatDateTime(m.Ascent.LaunchTime),
              "05.03.2009 " + ZeroPad(c.hour, 2) + ":" + ZeroPad(c.minute, 2) + ":00")
        << c.name;
    EXPECT_EQ(FormatDateTime(m.Ascent.NominalTime),
              ZeroPad(c.nominalDay, 2) + ".03.2009 " + ZeroPad(c.nominalHour, 2) + ":00:00")
        << c.name;
    // With no time offset switched on, the report time is the nominal time itself.
    EXPECT_EQ(m.Ascent.ReportTime, m.Ascent.NominalTime);
    EXPECT_EQ(code, 255);  // system 0 reads no sonde code
  }
}

// 3.0 / 24 is three hours as a fraction of a day. Set and switched on before AssignSourceFile, it
// moves the report time of the 11:00 term to 14:00.
TEST(ZefCatalogue, ReportTimeAddsTheOffsetWhenAsked) {
  TUAZefMessage m;
  m.SetTimeOffset(3.0 / 24);
  m.SetUseTimeOffset(true);
  uint8_t code = 0;
  ASSERT_TRUE(m.AssignSourceFile("5.3.2009-11.0.info", code));
  EXPECT_EQ(FormatDateTime(m.Ascent.ReportTime), "05.03.2009 14:00:00");
}

// The compact form "yyyymmdd-hhmm" is read only for system codes 5, 6 and 7; for 0 to 4 the same
// name fails with the no-term message. The dotted form is checked on a second, fresh message and
// is taken by every system.
TEST(ZefCatalogue, CompactNamesOnlyForSystemsFiveToSeven) {
  for (int s = 0; s <= 7; ++s) {
    TUAZefMessage m;
    m.Station.SystemCode = static_cast<uint8_t>(s);
    const std::string compact = "/a/20090305-1100.info";
    if (s >= 5) {
      EXPECT_EQ(ErrorOf(m, compact), "") << s;
      EXPECT_EQ(FormatDateTime(m.Ascent.LaunchTime), "05.03.2009 11:00:00");
    } else {
      EXPECT_EQ(ErrorOf(m, compact), compact + kNoTerm) << s;
    }
    TUAZefMessage d;
    d.Station.SystemCode = static_cast<uint8_t>(s);
    EXPECT_EQ(ErrorOf(d, "/a/5.3.2009-11.0.info"), "") << s;
  }
}

// Each name parses as numbers but gives no valid term: there is no time part, or the day is 31
// February, the month is 13 or the hour is 25. So date and time are range-checked, not just read
// as digits. System 6 is chosen so that the compact name is parsed at all.
TEST(ZefCatalogue, NamesWithoutATermAreRefused) {
  TUAZefMessage m;
  m.Station.SystemCode = 6;
  for (const char* name : {"5.3.2009.info", "31.2.2009-10.0.info", "5.13.2009-10.0.info",
                           "5.3.2009-25.0.info", "20090231-1000.info"}) {
    const std::string path = std::string("/x/") + name;
    EXPECT_EQ(ErrorOf(m, path), path + kNoTerm) << name;
  }
}

// These names fail earlier, when a field is converted: a missing minute, a letter in the month, a
// negative or oversized minute, letters in the compact date, a date part that is too short. The
// error must exist and must not be the no-term message. System 7 lets the compact names reach the
// converter.
TEST(ZefCatalogue, NumbersThatAreNotNumbersGiveTheConversionError) {
  TUAZefMessage m;
  m.Station.SystemCode = 7;
  for (const char* name : {"5.3.2009-11.info", "5.x.2009-11.0.info", "5.3.2009-11.-1.info",
                           "5.3.2009-11.70000.info", "2009AB05-1100.info", "2009-1100.info"}) {
    const std::string e = ErrorOf(m, std::string("/x/") + name);
    EXPECT_NE(e, "") << name;
    EXPECT_EQ(e.find(kNoTerm), std::string::npos) << name << ": " << e;
  }
}

// The extension is compared without regard to case, since ".INFO" is taken. A ".tae3" name returns
// false and leaves the source file and launch date of the earlier call in place, and the code
// still reads 255.
TEST(ZefCatalogue, OtherExtensionsAreRefusedWithoutChange) {
  TUAZefMessage m;
  uint8_t code = 0;
  ASSERT_TRUE(m.AssignSourceFile("/a/5.3.2009-11.0.INFO", code));
  EXPECT_FALSE(m.AssignSourceFile("/a/6.3.2009-11.0.tae3", code));
  EXPECT_EQ(code, 255);
  EXPECT_EQ(m.Ascent.SourceFile, "/a/5.3.2009-11.0.INFO");
  EXPECT_EQ(FormatDate(m.Ascent.LaunchTime), "05.03.2009");
}

// Each case gives the description file's text, the system code and the expected sonde code. The
// key must open the line with exactly this spelling and case, otherwise the result is 255. The
// number is stored in a byte, so 300 becomes 300 - 256 = 44. When several lines carry the key, the
// last one wins and text after the number is ignored, giving 90. A non-number gives 0, system 0
// always gives 255, and an empty file gives 255.
TEST(ZefCatalogue, RadioZondTypeLine) {
  struct Case {
    const char* text;
    int system;
    int code;
  } cases[] = {
      {"RadioZondType: 77\r\n", 2, 77},
      {"RadioZondType:300\n", 2, 44},
      {"   RadioZondType: 77\n", 2, 255},
      {"radiozondtype: 77\n", 2, 255},
      {"Other: 1\nRadioZondType: 12\nRadioZondType: 90 (MRZ)\n", 7, 90},
      {"RadioZondType: abc\n", 1, 0},
      {"RadioZondType: 77\n", 0, 255},  // system 0 has no sonde code
      {"", 3, 255},
  };
  // One temporary directory serves all cases; each case overwrites the same description file
  // before opening it.
  TTempDir dir;
  for (const auto& c : cases) {
    const std::string path = dir / "5.3.2009-11.0.info";
    WriteTestFile(path, c.text);
    TUAZefMessage m;
    m.Station.SystemCode = static_cast<uint8_t>(c.system);
    uint8_t code = 0;
    ASSERT_TRUE(m.AssignSourceFile(path, code));
    EXPECT_EQ(code, c.code) << c.text;
  }
  // A missing description file still opens the ascent.
  TUAZefMessage m;
  // No file for 6 March was written, so there is no description to read; AssignSourceFile still
  // returns true and the code stays 255.
  m.Station.SystemCode = 2;
  uint8_t code = 0;
  EXPECT_TRUE(m.AssignSourceFile(dir / "6.3.2009-11.0.info", code));
  EXPECT_EQ(code, 255);
}

// The filter offers the given day and the day before, then every ".info" file. The default system
// names files in unpadded dotted form ("5.3.2009-7.5"), while system 5 uses the padded compact
// form ("20090305-0705"). On 1 March the day before is 28 February, so the filter crosses a month
// boundary.
TEST(ZefCatalogue, FilterAndFileNames) {
  TUAZefMessage m;
  const TDateTime d = EncodeDateTime(2009, 3, 5, 7, 5);
  EXPECT_EQ(m.GetFileFilter(d),
            txt("Последние выпуски|4.3.2009-*.info;5.3.2009-*.info|Все выпуски|*.info"));
  EXPECT_EQ(m.GetSourceFileName(d), "5.3.2009-7.5.info");
  m.Station.SystemCode = 5;
  EXPECT_EQ(m.GetFileFilter(EncodeDate(2009, 3, 1)),
            txt("Последние выпуски|20090228-*.info;20090301-*.info|Все выпуски|*.info"));
  EXPECT_EQ(m.GetSourceFileName(d), "20090305-0705.info");
}

// System 7 with argument 1 looks for ".KN4" and returns false because only ".KN04" exists, but the
// path is set anyway. System 2 with argument 3 gives ".KN04" and with argument 2 gives ".KN4";
// each returns true once its file is there.
TEST(ZefCatalogue, CompanionFilesFollowTheSystemNumber) {
  TTempDir dir;
  const std::string info = dir / "x.info";
  WriteTestFile(dir / "x.KN04", "TTAA");
  TUAZefMessage m;
  m.Ascent.SourceFile = info;
  std::string path;
  m.Station.SystemCode = 7;
  EXPECT_FALSE(m.GetTempFile(1, path));
  EXPECT_EQ(path, dir / "x.KN4");
  m.Station.SystemCode = 2;
  EXPECT_TRUE(m.GetTempFile(3, path));
  EXPECT_EQ(path, dir / "x.KN04");
  WriteTestFile(dir / "x.KN4", "TTAA");
  EXPECT_TRUE(m.GetTempFile(2, path));
  EXPECT_EQ(path, dir / "x.KN4");

  // Systems 0 and 7 use ".LAYER" and ".GLAYER"; systems 1 and 6 use ".LAYERS" and ".GROUND". Only
  // ".LAYERS" and ".GLAYER" are written, so each getter must set the path for its system and
  // return true exactly when that file exists.
  struct Case {
    int system;
    const char *layer, *ground;
  } cases[] = {{0, ".LAYER", ".GLAYER"},
               {1, ".LAYERS", ".GROUND"},
               {6, ".LAYERS", ".GROUND"},
               {7, ".LAYER", ".GLAYER"}};
  WriteTestFile(dir / "x.LAYERS", "");
  WriteTestFile(dir / "x.GLAYER", "");
  for (const auto& c : cases) {
    m.Station.SystemCode = static_cast<uint8_t>(c.system);
    const bool layer = m.GetLayerFile(path);
    EXPECT_EQ(path, dir / ("x" + std::string(c.layer)));
    EXPECT_EQ(layer, std::string(c.layer) == ".LAYERS");
    const bool ground = m.GetSurfaceLayerFile(path);
    EXPECT_EQ(path, dir / ("x" + std::string(c.ground)));
    EXPECT_EQ(ground, std::string(c.ground) == ".GLAYER");
  }
}

class ZefInitialFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Settings write folder templates with backslashes.
    folders_.Src = dir_.Path() + "zef\\{yyyy\\m}";
  }
  // Builds a fresh message with the given system code for each search, so no result of an earlier
  // search is reused.
  void Find(bool& found, std::string& folder, TDateTime date, int system = 0) {
    TUAZefMessage m;
    m.Station.SystemCode = static_cast<uint8_t>(system);
    m.GetInitialFolder(folders_, found, folder, date);
  }
  TTempDir dir_;
  tSourceFolderSettings folders_;
  // 10:00 on 3 April 2009. Five days earlier is 29 March, so the month template yields both an
  // April and a March folder as candidates.
  const TDateTime april3_ = EncodeDateTime(2009, 4, 3, 10, 0);
};

// found and folder start as true and "x" to show that both get overwritten. With nothing on disk
// the folder comes back empty and found false. As folders appear, the pick moves from the parent
// of the year to the year, then to March (five days back), then to April (the day itself). found
// stays false because no ascent file exists.
TEST_F(ZefInitialFolder, FallsBackToFiveDaysAgoThenToTheParents) {
  bool found = true;
  std::string folder = "x";
  Find(found, folder, april3_);
  EXPECT_EQ(folder, "");
  EXPECT_FALSE(found);

  WriteTestFile(dir_ / "zef/keep", "");
  Find(found, folder, april3_);
  // candidate 4: the parent of the year
  EXPECT_EQ(NativePath(folder), NativePath(dir_ / "zef/"));

  WriteTestFile(dir_ / "zef/2009/keep", "");
  Find(found, folder, april3_);
  EXPECT_EQ(NativePath(folder), NativePath(dir_ / "zef/2009/"));
  EXPECT_FALSE(found);

  WriteTestFile(dir_ / "zef/2009/3/keep", "");
  Find(found, folder, april3_);
  EXPECT_EQ(NativePath(folder), NativePath(dir_ / "zef/2009/3/"));

  WriteTestFile(dir_ / "zef/2009/4/keep", "");
  Find(found, folder, april3_);
  EXPECT_EQ(NativePath(folder), NativePath(dir_ / "zef/2009/4/"));
  EXPECT_FALSE(found);
}

// An ascent file from two days back leaves found false; one from the day before sets it true and
// picks its April folder.
TEST_F(ZefInitialFolder, FoundForTodayOrYesterdayOnly) {
  bool found = false;
  std::string folder;
  WriteTestFile(dir_ / "zef/2009/4/1.4.2009-11.0.info", "");
  Find(found, folder, april3_);
  EXPECT_FALSE(found);
  WriteTestFile(dir_ / "zef/2009/4/2.4.2009-23.0.info", "");
  Find(found, folder, april3_);
  EXPECT_TRUE(found);  // yesterday's ascent
  EXPECT_EQ(NativePath(folder), NativePath(dir_ / "zef/2009/4/"));
}

TEST_F(ZefInitialFolder, CompactSystemsUseTheirDefaultAndPrefix) {
  // No Src key: the default of the system applies (an absolute Windows path
  // that does not exist here).
  folders_.Src.reset();
  bool found = true;
  std::string folder = "x";
  Find(found, folder, april3_, 6);
#ifdef _WIN32
  EXPECT_EQ(folder, "c:\\");  // the nearest parent that exists: the drive
#else
  EXPECT_EQ(folder, "");
#endif
  // System 6 has a fixed folder with no date template, system 3 has a year and padded-month
  // template, and system 9, outside the supported codes, has none.
  EXPECT_EQ(TUAZefMessage::DefaultArchiveFolder(6), "c:\\vector\\archive");
  EXPECT_EQ(TUAZefMessage::DefaultArchiveFolder(3), "c:\\apmarl\\{yyyy\\mm}");
  EXPECT_EQ(TUAZefMessage::DefaultArchiveFolder(9), "");

  // A Src with no date placeholders is searched as it stands; the compact-named file of 3 April
  // makes found true for system 6.
  folders_.Src = dir_.Path() + "vector\\archive";
  WriteTestFile(dir_ / "vector/archive/20090403-0500.info", "");
  Find(found, folder, april3_, 6);
  EXPECT_EQ(NativePath(folder), NativePath(dir_ / "vector/archive/"));
  EXPECT_TRUE(found);
  Find(found, folder, april3_, 2);  // a dotted system does not see compact names
  EXPECT_FALSE(found);
}

}  // namespace
