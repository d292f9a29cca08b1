/*
 * Checks how STATION.CNF is read: LoadStation filling station fields and ascent metadata for a
 * given system code, ReadStationSystemCode as the start-up check, and the exact error texts. Each
 * test writes a file into a TTempDir, mostly through StationFile, which gives a [Station] section
 * whose keys all pass and a [NIMB] section chosen per case; single keys are then swapped or
 * removed. The cases show three outcomes. A bad index or system throws EAeroError. Bad NIMB values
 * make LoadStation return false. Bad position or height values still load but fill
 * Station.StationNumbersError.
 */
#include <gtest/gtest.h>

#include "TestMessage.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "model/Station.h"

namespace {

// A STATION.CNF that loads: every check passes; tests replace single keys.
const char* const kValidNimb =
    "NIMB=2\r\nsingle=1\r\nAntennaHeightAbove=12\r\nRadome=1\r\nSoftVer=TEST 2.1\r\n";

// stationKeys must end in CR LF itself; passing an empty string leaves StationInd out entirely,
// which the index test relies on.
std::string StationFile(const std::string& nimbKeys,
                        const std::string& stationKeys = "StationInd=27612\r\n") {
  return "[Station]\r\nStationLat=55.93\r\nStationLon=37.52\r\nStationBarometerHeight=187\r\n"
         "StationGroundHeight=186\r\nStationRSReleaseHeight=188\r\n" +
         stationKeys + "\r\n[NIMB]\r\n" + nimbKeys;
}

// code defaults to 2, a system the default TTestMessage accepts; the result is LoadStation's own
// return value.
bool Load(TTestMessage& m, const std::string& content, int code = 2) {
  TTempDir dir;
  WriteTestFile(dir / "STATION.CNF", content);
  return m.LoadStation(dir.Path(), code);
}

TEST(Station, ValidFileFillsEveryField) {
  TTestMessage m;
  ASSERT_TRUE(Load(m, StationFile(kValidNimb)));
  EXPECT_DOUBLE_EQ(m.Station.StationLat, 55.93);
  EXPECT_DOUBLE_EQ(m.Station.StationLon, 37.52);
  EXPECT_DOUBLE_EQ(m.Station.StationBarometerHeight, 187);
  EXPECT_DOUBLE_EQ(m.Station.StationGroundHeight, 186);
  EXPECT_DOUBLE_EQ(m.Station.StationRSReleaseHeight, 188);
  EXPECT_DOUBLE_EQ(m.Meta.GroundHeight, 187);  // the barometer's height
  EXPECT_EQ(m.Station.StationInd, 27612u);
  EXPECT_EQ(m.Station.StationIndText, "27612");
  EXPECT_EQ(m.Station.SystemCode, 2);
  EXPECT_TRUE(m.Station.SingleSystem);
  EXPECT_EQ(m.Meta.NIMBnum, 1);
  EXPECT_DOUBLE_EQ(m.Meta.AntennaHeight, 12);
  // System 2 does not read the radar corrections, so both stay missing.
  EXPECT_TRUE(IsMissing(m.Meta.AzimuthCorrection));
  EXPECT_TRUE(IsMissing(m.Meta.ElevationCorrection));
  EXPECT_EQ(m.Meta.Radome, 1);
  EXPECT_EQ(m.Meta.SoftwareId, "TEST 2.1");
}

TEST(Station, IndexOfTheFirstBlocksKeepsItsLeadingZero) {
  TTestMessage m;
  // The number is read as 1384, while the text form is zero-padded to five digits.
  ASSERT_TRUE(Load(m, StationFile(kValidNimb, "StationInd=1384\r\n")));
  EXPECT_EQ(m.Station.StationInd, 1384u);
  EXPECT_EQ(m.Station.StationIndText, "01384");
}

// A station index that is missing or is no WMO index used to become station
// 00000 in every product; now the start stops, naming the file by its whole
// path, and the key.
TEST(Station, AMissingOrBadIndexStopsTheStartNamingFileAndKey) {
  TTempDir dir;
  const std::string expected =
      txt("Проверьте настройки в файле ") + DisplayPath(dir / "STATION.CNF") +
      txt("\rИндекс станции StationInd в разделе [Station] не указан или указан неверно!");
  // The expected text carries the whole display path, and the next check confirms that the
  // temporary folder's path is inside it, not only the file name.
  EXPECT_EQ(BadStationIndexMessage(dir / "STATION.CNF"), expected);
  EXPECT_NE(expected.find(dir.Path()), std::string::npos) << expected;
  struct TCase {
    const char* why;
    std::string station;
  } cases[] = {
      {"no key", ""},
      {"empty value", "StationInd=\r\n"},
      {"letters after the digits", "StationInd=27612abc\r\n"},
      {"NUL in the value", std::string("StationInd=27612\0\r\n", 19)},
      {"NUL in the key", std::string("Station\0Ind=27612\r\n", 19)},
      {"negative index", "StationInd=-5\r\n"},
      {"six digits", "StationInd=276120\r\n"},
      {"station 00000", "StationInd=00000\r\n"},
      {"hexadecimal", "StationInd=$6BDC\r\n"},
  };
  // One folder is reused and the file rewritten for each case. Every case must give this same
  // message: a missing key, empty value, trailing letters, NUL in key or value, a negative,
  // six-digit or zero index, or a hexadecimal form.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TTestMessage m;
    WriteTestFile(dir / "STATION.CNF", StationFile(kValidNimb, c.station));
    EXPECT_EQ(ErrorText([&] { m.LoadStation(dir.Path(), 2); }), expected);
  }
}

// The position and heights are carried by the BUFR products only.  A value
// that is missing, no number or out of range used to become 0 or go out as
// written; now the station still starts (the text products go on) and the
// BUFR products refuse, naming the file, the key, the value and the cause.
TEST(Station, BadPositionOrHeightStopsOnlyTheBUFRProducts) {
  struct TCase {
    const char* key;
    std::string value;  // "<none>": the line is removed
    const char* cause;  // after "<path>: [Station] <key>"
  } cases[] = {
      {"StationLat", "55,93", "=55,93 - дробную часть отделяют точкой, а не запятой"},
      {"StationLat", "abc", "=abc - не число"},
      {"StationLat", "; comment", "=; comment - не число"},
      {"StationLat", "55.93 ; comment", "=55.93 ; comment - не число"},
      {"StationLat", "<none>", " не указан"},
      {"StationLat", "", " не указан"},
      {"StationLat", "155.93", "=155.93 - вне пределов от -90 до 90"},
      {"StationLat", "-90.5", "=-90.5 - вне пределов от -90 до 90"},
      {"StationLon", "400", "=400 - вне пределов от -180 до 180"},
      {"StationLon", "-180.01", "=-180.01 - вне пределов от -180 до 180"},
      {"StationLon", "nan", "=nan - не число"},
      {"StationBarometerHeight", "9000.5", "=9000.5 - вне пределов от -500 до 9000"},
      {"StationGroundHeight", "-501", "=-501 - вне пределов от -500 до 9000"},
      {"StationRSReleaseHeight", "1e9", "=1e9 - вне пределов от -500 до 9000"},
      {"StationRSReleaseHeight", "<none>", " не указан"},
      // A NUL inside the value no longer cuts the message before its cause.
      {"StationLon", std::string("37\0.52", 6), "=37\\0.52 - не число"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    std::string file = StationFile(kValidNimb);
    const size_t at = file.find(std::string(c.key) + "=");
    ASSERT_NE(at, std::string::npos);
    const size_t end = file.find("\r\n", at) + 2;
    file.replace(at, end - at,
                 c.value == "<none>" ? std::string() : std::string(c.key) + "=" + c.value + "\r\n");
    TTempDir dir;
    WriteTestFile(dir / "STATION.CNF", file);
    TTestMessage m;
    // The load still succeeds and the index is still read, so a bad position touches only
    // StationNumbersError. Throwing that text as EAeroError lets ErrorText compare it in the same
    // form as the other error texts.
    ASSERT_TRUE(m.LoadStation(dir.Path(), 2));
    EXPECT_EQ(m.Station.StationIndText, "27612");
    EXPECT_EQ(ErrorText([&] { throw EAeroError(m.Station.StationNumbersError); }),
              DisplayPath(dir / "STATION.CNF") + ": [Station] " + c.key + txt(c.cause));
  }
  // The limits themselves are good values.
  std::string file = StationFile(kValidNimb);
  file.replace(file.find("StationLat=55.93"), 16, "StationLat=-90");
  file.replace(file.find("StationLon=37.52"), 16, "StationLon=180");
  file.replace(file.find("StationGroundHeight=186"), 23, "StationGroundHeight=-500");
  TTempDir dir;
  WriteTestFile(dir / "STATION.CNF", file);
  TTestMessage m;
  ASSERT_TRUE(m.LoadStation(dir.Path(), 2));
  EXPECT_EQ(m.Station.StationNumbersError, "");
  EXPECT_DOUBLE_EQ(m.Station.StationLat, -90);
  EXPECT_DOUBLE_EQ(m.Station.StationLon, 180);
  EXPECT_DOUBLE_EQ(m.Station.StationGroundHeight, -500);
}

// A byte-order mark before [Station] hid the section; CR-only line ends made
// the file one line.  Both read as the plain file does.
TEST(Station, ByteOrderMarkAndLineEndsDoNotChangeTheStation) {
  const std::string plain = StationFile(kValidNimb);
  std::string crOnly = plain;
  // Erasing the LF at p+1 keeps the CR, so CR LF becomes CR. The next search starts again at p,
  // which now holds CR followed by another character, so it cannot match twice.
  for (size_t p = 0; (p = crOnly.find("\r\n", p)) != std::string::npos;) crOnly.erase(p + 1, 1);
  // Each variant (mark only, CR only, both) must give the start-up code and the keys of both
  // sections exactly as the plain file does.
  for (const std::string& content : {"\xEF\xBB\xBF" + plain, crOnly, "\xEF\xBB\xBF" + crOnly}) {
    SCOPED_TRACE(content.substr(0, 12));
    TTempDir dir;
    WriteTestFile(dir / "STATION.CNF", content);
    EXPECT_EQ(ReadStationSystemCode(dir.Path()), 2);
    TTestMessage m;
    ASSERT_TRUE(m.LoadStation(dir.Path(), 2));
    EXPECT_EQ(m.Station.StationIndText, "27612");
    EXPECT_DOUBLE_EQ(m.Meta.AntennaHeight, 12);
    EXPECT_EQ(m.Meta.SoftwareId, "TEST 2.1");
  }
}

TEST(Station, OptionalKeysAndTheirDefaults) {
  struct TCase {
    std::string nimb;
    int code;
    uint8_t nimbNum;
    double azimuth, elevation;  // kMissing: missing
    std::string software;
  } cases[] = {
      // single absent: one system, NIMBnum 1 whatever the file says.
      {"NIMB=2\r\nNIMBnum=4\r\nAntennaHeightAbove=5\r\nRadome=0\r\n", 2, 1, kMissing, kMissing,
       "UNKNWN"},
      {"single=0\r\nNIMBnum=5\r\nAntennaHeightAbove=5\r\nRadome=0\r\nSoftVer=?\r\n", 2, 5, kMissing,
       kMissing, "UNKNWN"},
      // System 2 ignores the radar corrections.
      {"CorrAz=12\r\nCorrEl=1\r\nAntennaHeightAbove=5\r\nRadome=0\r\n", 2, 1, kMissing, kMissing,
       "UNKNWN"},
      // Radar systems 3..7 read them; a negative angle turns by 360.
      {"CorrAz=-10\r\nCorrEl=0.5\r\nAntennaHeightAbove=5\r\nRadome=0\r\n", 3, 1, 350, 0.5,
       "UNKNWN"},
      {"CorrAz=360\r\nAntennaHeightAbove=5\r\nRadome=0\r\nSoftVer=ABCDEFGHIJKLMNOP\r\n", 7, 1, 360,
       kMissing, "ABCDEFGHIJKL"},
  };
  // The cases trace these rules. single absent forces one system and NIMBnum 1. A missing SoftVer
  // or "?" gives UNKNWN, and a long one is cut to twelve characters. For radar systems CorrAz -10
  // becomes 350, while 360 stays 360.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimb);
    TTestMessage m;
    ASSERT_TRUE(Load(m, StationFile(c.nimb), c.code));
    EXPECT_EQ(m.Meta.NIMBnum, c.nimbNum);
    // Missing expectations are checked with IsMissing on both sides rather than compared as
    // numbers.
    if (IsMissing(c.azimuth)) EXPECT_TRUE(IsMissing(m.Meta.AzimuthCorrection));
    else EXPECT_DOUBLE_EQ(m.Meta.AzimuthCorrection, c.azimuth);
    if (IsMissing(c.elevation)) EXPECT_TRUE(IsMissing(m.Meta.ElevationCorrection));
    else EXPECT_DOUBLE_EQ(m.Meta.ElevationCorrection, c.elevation);
    EXPECT_EQ(m.Meta.SoftwareId, c.software);
  }
}

TEST(Station, BadValuesFailTheLoad) {
  struct TCase {
    const char* why;
    std::string nimb;
    std::string station;
    int code;
  } cases[] = {
      {"NIMBnum outside 1..5", "single=0\r\nNIMBnum=6\r\nAntennaHeightAbove=5\r\nRadome=0\r\n",
       "StationInd=27612\r\n", 2},
      {"NIMBnum absent", "single=0\r\nAntennaHeightAbove=5\r\nRadome=0\r\n", "StationInd=27612\r\n",
       2},
      {"AntennaHeightAbove absent", "Radome=0\r\n", "StationInd=27612\r\n", 2},
      {"AntennaHeightAbove unreadable", "AntennaHeightAbove=high\r\nRadome=0\r\n",
       "StationInd=27612\r\n", 2},
      {"AntennaHeightAbove too high", "AntennaHeightAbove=1000.5\r\nRadome=0\r\n",
       "StationInd=27612\r\n", 2},
      {"CorrAz above 360", "CorrAz=400\r\nAntennaHeightAbove=5\r\nRadome=0\r\n",
       "StationInd=27612\r\n", 4},
      {"CorrEl far below", "CorrEl=-1500\r\nAntennaHeightAbove=5\r\nRadome=0\r\n",
       "StationInd=27612\r\n", 5},
      {"Radome 2", "AntennaHeightAbove=5\r\nRadome=2\r\n", "StationInd=27612\r\n", 2},
      {"Radome absent", "AntennaHeightAbove=5\r\n", "StationInd=27612\r\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    TTestMessage m;
    // Each case breaks one NIMB rule. LoadStation must return false here rather than throw, unlike
    // the index and system checks. Codes 4 and 5 are used so that CorrAz and CorrEl are read at
    // all.
    EXPECT_FALSE(Load(m, StationFile(c.nimb, c.station), c.code));
  }
}

TEST(Station, CorrAzAtTheLimitsOfItsRange) {
  TTestMessage m;
  // CorrAz -360 turns by 360 to 0, and an antenna height of -1000 is accepted, so both values are
  // valid at these ends.
  ASSERT_TRUE(Load(m, StationFile("CorrAz=-360\r\nAntennaHeightAbove=-1000\r\nRadome=0\r\n"), 3));
  EXPECT_DOUBLE_EQ(m.Meta.AzimuthCorrection, 0);
  EXPECT_DOUBLE_EQ(m.Meta.AntennaHeight, -1000);
}

TEST(Station, MissingFolderOrFileFails) {
  TTestMessage m;
  TTempDir dir;
  // The first call names an existing folder without STATION.CNF, the second a folder that does not
  // exist; both return false rather than throwing.
  EXPECT_FALSE(m.LoadStation(dir.Path(), 2));
  EXPECT_FALSE(m.LoadStation(dir / "nowhere", 2));
}

TEST(Station, SystemTheSourceDoesNotServeRaisesTheStationError) {
  // The Zef source serves 0..7, the ARM source only 8.
  TTestMessage zef;
  TTestMessage arm(0x0100);
  const std::string content = StationFile(kValidNimb);
  try {
    // The system error names STATION.CNF without its folder, unlike the index error above.
    Load(zef, content, 8);
    FAIL() << "no error";
  } catch (const EAeroError& e) {
    EXPECT_EQ(e.what(), txt("Проверьте настройки в файле STATION.CNF\rСистема зондирования "
                            "указана неверно!"));
  }
  EXPECT_THROW(Load(zef, content, 9), EAeroError);
  EXPECT_THROW(Load(arm, content, 2), EAeroError);
  EXPECT_TRUE(Load(arm, content, 8));
  EXPECT_EQ(arm.Station.SystemCode, 8);
  // The code is taken modulo 255, as the start-up check takes it.
  EXPECT_TRUE(Load(arm, content, 263));
  EXPECT_EQ(arm.Station.SystemCode, 8);
}

TEST(Station, StartUpCheckOfTheSystemCode) {
  struct TCase {
    const char* nimb;
    int code;  // -1: refused
  } cases[] = {
      {"NIMB=2\r\n", 2},    {"NIMB=-8\r\n", 8},  {"NIMB=263\r\n", 8},
      {"NIMB=10\r\n", 10},  {"NIMB=11\r\n", -1}, {"NIMB=-263\r\n", 8},
      {"single=1\r\n", -1}, {"NIMB=two\r\n", 0},  // present but unreadable: its default
  };
  // Traced from the cases, -8 and -263 both come out as 8, and 263 mod 255 is 8. 10 is accepted
  // but 11 is refused. A [NIMB] section with no NIMB key is refused, and an unreadable NIMB gives
  // 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimb);
    TTempDir dir;
    WriteTestFile(dir / "STATION.CNF", std::string("[NIMB]\r\n") + c.nimb);
    // ADD_FAILURE, unlike FAIL, does not return from the test, so the loop goes on to the
    // remaining cases.
    if (c.code >= 0) {
      EXPECT_EQ(ReadStationSystemCode(dir.Path()), c.code);
    } else {
      try {
        ReadStationSystemCode(dir.Path());
        ADD_FAILURE() << "no error";
      } catch (const EAeroError& e) {
        EXPECT_EQ(e.what(), BadSystemCodeMessage());
      }
    }
  }
}

TEST(Station, StartUpCheckNamesAMissingFile) {
  TTempDir dir;
  try {
    ReadStationSystemCode(dir.Path());
    FAIL() << "no error";
  } catch (const EAeroError& e) {
    // The expected text is the folder path as given, followed directly by STATION.CNF.
    EXPECT_EQ(e.what(), txt("Не найден ") + dir.Path() + "STATION.CNF");
  }
}

TEST(Station, DemoStationLoads) {
  // DemoFolder is the demo directory beside tests/data in the source tree. Its STATION.CNF must
  // pass both the start-up check and the full load with the code that check returns.
  const int code = ReadStationSystemCode(DemoFolder());
  EXPECT_EQ(code, 2);  // a Zef system
  TTestMessage m;
  ASSERT_TRUE(m.LoadStation(DemoFolder(), code));
  EXPECT_EQ(m.Station.StationIndText, "27612");
}

}  // namespace
