// Section [BUFR] of DIRO.CNF: the fixed parameters of the BUFR messages.
#include <gtest/gtest.h>

#include "TestMessage.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/Log.h"
#include "base/MyIniFile.h"
#include "delivery/Diro.h"

namespace {

// The content is written to a temporary DIRO.CNF, and the result of LoadBUFRSettings is passed on;
// the parsed values are left in m.
bool LoadDiro(TTestMessage& m, const std::string& content) {
  TTempDir dir;
  WriteTestFile(dir / "DIRO.CNF", content);
  return LoadBUFRSettings(TMyIniFile(dir / "DIRO.CNF"), m);
}

// A [BUFR] header with no keys behaves like a missing section. Every field takes its default,
// including a blank BBB head and an empty BBB tail.
TEST(BUFRSettings, DefaultsWhenTheSectionIsMissing) {
  TTestMessage m;
  ASSERT_TRUE(LoadDiro(m, "[FM35]\r\nAHead=x\r\n[BUFR]\r\n"));
  EXPECT_EQ(m.Bufr.Centre, 4);
  EXPECT_EQ(m.Bufr.SubCentre, 0);
  EXPECT_EQ(m.Bufr.IUKHead, "IUKD90 RUMS {ddhh}00<BBB>");
  EXPECT_EQ(m.Bufr.IUSHead, "IUSD90 RUMS {ddhh}00<BBB>");
  EXPECT_EQ(m.Bufr.CCCC, "RUMS");
  EXPECT_FALSE(m.Bufr.ShortName);
  EXPECT_TRUE(m.Bufr.WMOMssgFmt);
  EXPECT_EQ(m.Bufr.BUFRBBBHead, " ");
  EXPECT_EQ(m.Bufr.BUFRBBBTail, "");
}

// A negative centre loses its sign, and 65535 is accepted as a sub-centre. #$ escapes are decoded
// in the heads and the BBB tail, but CCCC is not decoded. An empty BUFRBBBHead stays empty instead
// of taking the blank default.
TEST(BUFRSettings, ValuesAreReadAndDecoded) {
  TTestMessage m;
  ASSERT_TRUE(LoadDiro(m,
                       "[BUFR]\r\nCenter=-28\r\nSubCenter=65535\r\nIUKHead=IUKA01#$20UMMS#$20{ddhh}"
                       "00<BBX>\r\nIUSHead=IUS\r\nCCCC=UMMS#$20\r\nShortName=1\r\nWMOMssgFmt=0\r\n"
                       "BUFRBBBHead=\r\nBUFRBBBTail=#$0D#$0D#$0A\r\n"));
  EXPECT_EQ(m.Bufr.Centre, 28);
  EXPECT_EQ(m.Bufr.SubCentre, 65535);
  EXPECT_EQ(m.Bufr.IUKHead, "IUKA01 UMMS {ddhh}00<BBX>");
  EXPECT_EQ(m.Bufr.IUSHead, "IUS");
  EXPECT_EQ(m.Bufr.CCCC, "UMMS#$20");  // taken as it stands
  EXPECT_TRUE(m.Bufr.ShortName);
  EXPECT_FALSE(m.Bufr.WMOMssgFmt);
  EXPECT_EQ(m.Bufr.BUFRBBBHead, "");
  EXPECT_EQ(m.Bufr.BUFRBBBTail, "\r\r\n");
}

TEST(BUFRSettings, CentreAbove65535StopsTheStart) {
  // The limit is checked after the sign is dropped, so -70000 fails as 70000 does, and the same
  // limit applies to SubCenter.
  for (const char* line : {"Center=65536", "Center=-70000", "SubCenter=100000"}) {
    TTestMessage m;
    EXPECT_THROW(LoadDiro(m, std::string("[BUFR]\r\n") + line + "\r\n"), EAeroError) << line;
  }
}

// Template 309057 needs master table version 31. A lower version (25 or 30) is raised to 31 and
// one line is logged. Version 31 or above is left unchanged and nothing is logged. A missing key
// means 309052, and blanks around the value are accepted.
TEST(BUFRSettings, TemplateAndTheMasterTableVersionItNeeds) {
  struct TCase {
    const char* line;  // nullptr: no key
    uint8_t masterBefore;
    TTempTemplate templ;
    uint8_t master;
    bool logged;
  } cases[] = {
      {nullptr, 25, ttTemp309052, 25, false},
      {"Template=309052", 25, ttTemp309052, 25, false},
      {"Template=309057", 25, ttTemp309057, 31, true},
      {"Template= 309057 ", 30, ttTemp309057, 31, true},
      {"Template=309057", 31, ttTemp309057, 31, false},
      {"Template=309057", 38, ttTemp309057, 38, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line ? c.line : "no key");
    TTempDir dir;
    ASSERT_TRUE(OpenLogFile((dir / "start.log")));
    // The log size is taken before loading, so only the lines written by this load are compared.
    const size_t logBefore = ReadTestFile(dir / "start.log").size();
    TTestMessage m;
    m.Codes.MasterTableVersion = c.masterBefore;
    ASSERT_TRUE(LoadDiro(m, std::string("[BUFR]\r\n") + (c.line ? c.line : "") + "\r\n"));
    CloseLog();
    EXPECT_EQ(m.Bufr.TempTemplate, c.templ);
    EXPECT_EQ(m.Codes.MasterTableVersion, c.master);
    const std::string logged = ReadTestFile(dir / "start.log").substr(logBefore);
    EXPECT_EQ(logged, c.logged
                          ? txt("Версия основной таблицы BUFR ") + std::to_string(c.masterBefore) +
                                txt(" повышена до 31 для шаблона 3 09 057\r\n")
                          : "");
  }
}

// A template the program cannot make stops the start, naming file, key and
// value; a value that does not convert does not fall back to the default.
TEST(BUFRSettings, AnUnknownTemplateStopsTheStart) {
  // These values cover an unknown number, an internal space, a trailing letter, an empty value, a
  // hex form and a minus sign. Each must fail with a message naming the path, section, key and
  // value.
  for (const char* value : {"309053", "3 09 057", "309057x", "", "0x4B741", "-309052"}) {
    SCOPED_TRACE(value);
    TTempDir dir;
    WriteTestFile(dir / "DIRO.CNF", std::string("[BUFR]\r\nTemplate=") + value + "\r\n");
    TTestMessage m;
    EXPECT_EQ(
        ErrorText([&] { LoadBUFRSettings(TMyIniFile(dir / "DIRO.CNF"), m); }),
        (dir / "DIRO.CNF") + ": [BUFR] Template=" + value + txt(" - допустимы 309052 и 309057"));
  }
}

// From the demo heading pattern IUKD90 RUMS {ddhh}00<BBB>, nominal time 5 May 00:00 gives
// {ddhh}=0500 followed by 00. <BBB> becomes the blank BBB head plus CCA, so the heading is IUKD90
// RUMS 050000 CCA.
TEST(BUFRSettings, DemoStation) {
  TTestMessage m;
  ASSERT_TRUE(LoadBUFRSettings(TMyIniFile(DemoFolder() + "DIRO.CNF"), m));
  EXPECT_EQ(m.Bufr.CCCC, "RUMS");
  m.Ascent.NominalTime = EncodeDateTime(2024, 5, 5, 0, 0);
  m.BuildHeading("CCA");
  EXPECT_EQ(m.Product.Heading, "IUKD90 RUMS 050000 CCA");
}

}  // namespace
