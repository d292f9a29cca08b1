// The layer bulletin "СЛОЙ" and the surface-layer bulletin "ПРИЗ".
#include <gtest/gtest.h>

#include "BulletinTestSupport.h"
#include "base/DateTime.h"
#include "bulletins/LayerBulletin.h"
#include "bulletins/SurfaceLayerBulletin.h"

using namespace bt;

namespace {

// A layer line of station 27612, day-hour group 15121 and two data groups ending with the
// separator. The cases show the builder dropping index and group and then adding them back as the
// options say.
const char* const kLayerLine = "СЛОЙ 27612 15121 11111 22222=";

class LayerBulletinTest : public ::testing::Test {
 protected:
  // The layer and surface files live in the temporary folder. Both times are on 15 May, and the
  // bulletins below show day 15, hour 12 as the term.
  void SetUp() override {
    msg.LayerFile = dir / "a.LAYERS";
    msg.SurfaceFile = dir / "a.GROUND";
    msg.SetTimes(EncodeDateTime(2024, 5, 15, 12, 0), EncodeDateTime(2024, 5, 15, 11, 31));
  }
  // Writes a fresh DIRO.CNF in the temporary folder on each call and reads it against msg with the
  // fixture's prompt.
  tDiroSettings Settings(const std::vector<std::string>& lines) {
    return SettingsFrom(dir, lines, msg, prompt);
  }
  TTempDir dir;
  TFileMessage msg;
  TScriptedPrompt prompt;
};

struct TLayerCase {
  const char* name;
  // These lines are appended after a fixed [SLOY] block, so later keys here can override it.
  std::vector<std::string> slot;  // [SLOY] lines
  const char* file;               // UTF-8, CR LF lines
  const char* expected;           // bulletin after the heading, or the failure message
  bool built;
};

TEST_F(LayerBulletinTest, LayerLines) {
  const std::string line = std::string(kLayerLine) + "\r\n";
  // The day-hour group is rebuilt as day, hour and one more character: 0 by default, replaced
  // through YYGGChar and left out when YYGGChar is empty. With no SLOYOrgSep the line keeps its
  // own "=" and the separator adds another.
  const TLayerCase cases[] = {
      {"index put back", {"SLOYOrgSep=="}, line.c_str(), "27612 11111 22222", true},
      {"day-and-hour group after the index",
       {"SLOYOrgSep==", "SLOYYYGG=1"},
       line.c_str(),
       "27612 15120 11111 22222",
       true},
      {"group first",
       {"SLOYOrgSep==", "SLOYYYGG=1", "SLOYYYGG1st=1"},
       line.c_str(),
       "15120 27612 11111 22222",
       true},
      {"no index",
       {"SLOYOrgSep==", "SLOYYYGG=1", "SLOYNoIndex=1"},
       line.c_str(),
       "15120 11111 22222",
       true},
      {"no index, no group", {"SLOYOrgSep==", "SLOYNoIndex=1"}, line.c_str(), "11111 22222", true},
      {"other group character",
       {"SLOYOrgSep==", "SLOYYYGG=1", "YYGGChar=/1"},
       line.c_str(),
       "27612 1512/ 11111 22222",
       true},
      {"empty group character",
       {"SLOYOrgSep==", "SLOYYYGG=1", "YYGGChar="},
       line.c_str(),
       "27612 1512 11111 22222",
       true},
      {"end check off keeps the mark", {}, line.c_str(), "27612 11111 22222=", true},
      {"marker searched past other lines",
       {"SLOYOrgSep=="},
       "LAYERS\r\n СЛОЙ 1 2\r\nСЛОЙ 27612 15121 33333=\r\n",
       "27612 33333",
       true},
      {"next line with SLOYmph",
       {"SLOYmph=1"},
       "СЛОЙ\r\nXXXX  27612 15121 44444 55555  \r\n",
       "27612 44444 55555",
       true},
      {"as it is",
       {"SLOYAsIs=1", "SLOYOrgSep=="},
       "  first line=  \r\nСЛОЙ 2\r\n",
       "  first line=",
       true},
      {"separator in the middle",
       {"SLOYOrgSep=="},
       "СЛОЙ 27612 15121 11111=22222=\r\n",
       "Ошибка формата",
       false},
      {"separator missing",
       {"SLOYOrgSep=="},
       "СЛОЙ 27612 15121 11111 22222\r\n",
       "Ошибка формата",
       false},
      {"no marker line", {}, "LAYERS 27612\r\n", "Ошибка формата", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTestFile(msg.LayerFile, W(c.file));
    // Heading, section heading, separator and tail common to all cases. The section heading's {dd}
    // is expected verbatim in the result.
    std::vector<std::string> lines = {"[SLOY]", "SLOYHead=HEAD#$0D#$0A", "SLOYSecHead=SEC{dd}#$20",
                                      "SLOYSep==", "SLOYTail=#$0D#$0ANNNN"};
    lines.insert(lines.end(), c.slot.begin(), c.slot.end());
    prompt.Clear();
    const tDiroSettings s = Settings(lines);
    tBulletin b;
    // A built case must leave the prompt untouched, while a failed one must show exactly its
    // expected message.
    EXPECT_EQ(BuildLayerBulletin(s, msg, {}, prompt, b), c.built);
    if (c.built) {
      // The section heading is used as written, without date expansion.
      EXPECT_EQ(b.Text, W(std::string("HEAD\r\nSEC{dd} ") + c.expected + "=\r\nNNNN"));
      EXPECT_TRUE(prompt.Asked().empty());
    } else {
      EXPECT_EQ(Messages(prompt), std::vector<std::string>{c.expected});
    }
  }
}

// The layer line names its station; another one than the settings' is
// refused, whatever the options do with the index.
TEST_F(LayerBulletinTest, AnotherStationInTheLayerLineIsRefusedNamingBoth) {
  WriteTestFile(msg.LayerFile, W("СЛОЙ 27613 15121 11111 22222=\r\n"));
  // Neither keeping the line as it is nor dropping the index lets a line of station 27613 through.
  // Each option set yields the same single refusal naming both stations.
  const std::vector<std::string> options[] = {
      {"[SLOY]", "SLOYOrgSep=="}, {"[SLOY]", "SLOYAsIs=1"}, {"[SLOY]", "SLOYNoIndex=1"}};
  for (const auto& lines : options) {
    SCOPED_TRACE(lines.back());
    prompt.Clear();
    const tDiroSettings s = Settings(lines);
    tBulletin b;
    EXPECT_FALSE(BuildLayerBulletin(s, msg, {}, prompt, b));
    EXPECT_EQ(Messages(prompt),
              std::vector<std::string>{
                  std::string("Файл ") + DisplayPath(msg.LayerFile) +
                  ": в тексте СЛОЙ станция 27613, в настройках (STATION.CNF, StationInd) "
                  "станция 27612. Отправка SLOY отменена"});
  }
}

TEST_F(LayerBulletinTest, LocalHourWrapsIntoNextDay) {
  WriteTestFile(msg.LayerFile, W(kLayerLine));
  struct {
    int nominalHour;
    const char* group;
  } cases[] = {{12, "1515"}, {0, "1503"}, {21, "1600"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nominalHour);
    msg.SetTimes(EncodeDateTime(2024, 5, 15, c.nominalHour, 0), EncodeDateTime(2024, 5, 15, 0, 0));
    const tDiroSettings s = Settings(
        {"[SLOY]", "SLOYOrgSep==", "SLOYYYGG=1", "SLOYLoc=1", "UTCBias=3", "SLOYHead={ddhh}#$20"});
    tBulletin b;
    ASSERT_TRUE(BuildLayerBulletin(s, msg, {}, prompt, b));
    // The heading keeps the observation term in UTC.
    EXPECT_EQ(b.Text, "15" + ZeroPad(c.nominalHour, 2) + " 27612 " + c.group + "0 11111 22222");
  }
}

TEST_F(LayerBulletinTest, LayerHeadingAndSubjectCarryBBB) {
  WriteTestFile(msg.LayerFile, W(kLayerLine));
  // With BBB RRB, the <BBR> mark in both the heading and the subject becomes the Cyrillic РРБ in
  // the program's code page.
  const tDiroSettings s =
      Settings({"[SPOOLING]", "TLG=3", "[MAILTXT]", "SubjSLOY=SLOY:{yyyymmdd-hh}<BBR>", "[SLOY]",
                "SLOYHead=УЩРС02#$20RUMS#$20{ddhh}00<BBR>#$0D#$0A", "SLOYOrgSep=="});
  tBulletinChoice choice;
  choice.BBB = "RRB";
  tBulletin b;
  ASSERT_TRUE(BuildLayerBulletin(s, msg, choice, prompt, b));
  EXPECT_EQ(b.Text, W("УЩРС02 RUMS 151200 РРБ \r\n27612 11111 22222"));
  EXPECT_EQ(b.Subject, W("SLOY:20240515-12 РРБ "));  // default frame: a blank each side
}

TEST_F(LayerBulletinTest, MissingAndUnreadableLayerFile) {
  const tDiroSettings s = Settings({});
  tBulletin b;
  // A missing file is reported to the operator as not found.
  EXPECT_FALSE(BuildLayerBulletin(s, msg, {}, prompt, b));
  EXPECT_EQ(Messages(prompt), std::vector<std::string>{"Файл СЛОЙ не найден!"});
  MakeUnreadableFile(msg.LayerFile);
  // An existing but unopenable file throws EAeroError rather than prompting, and b.Text remains
  // empty from the failed first build.
  EXPECT_THROW(BuildLayerBulletin(s, msg, {}, prompt, b), EAeroError);
  EXPECT_EQ(b.Text, "");
}

// CRLF makes each copied table line end in CR CR LF. Unlike the layer section heading, {ddhh} here
// is expanded to 1512.
const std::vector<std::string> kPriz = {"[Priz]",
                                        "PrizHead=PH<BRX>#$0D#$0A",
                                        "PrizSecHead=ПРИЗ#$20{ddhh}#$0D#$0A",
                                        "CRLF=#$0D#$0D#$0A",
                                        "PrizSep==",
                                        "PrizTail=#$0D#$0ANNNN"};

TEST_F(LayerBulletinTest, SurfaceLayerTable) {
  // Trailing blanks and the empty last line are dropped, and the separator is attached to the last
  // table line.
  WriteTestFile(msg.SurfaceFile, "  0 1013.0 15.0\r\n 50 1007.1 14.7  \r\n\r\n");
  tDiroSettings s = Settings(kPriz);
  tBulletinChoice choice;
  choice.BBB = "CCA";
  tBulletin b;
  ASSERT_TRUE(BuildSurfaceLayerBulletin(s, msg, choice, prompt, b));
  // Heading: <BRX> with a missing PrizBBBHead/Tail frame gets no blanks.
  EXPECT_EQ(b.Text, W("PHЦОР\r\nПРИЗ 1512\r\n\r\r\n  0 1013.0 15.0\r\r\n 50 1007.1 14.7=\r\nNNNN"));

  // The end mark cuts the text; one that never occurs is refused.
  std::vector<std::string> lines = kPriz;
  lines.push_back("PrizOrgSep=#$2A#$2A#$2A");
  // The text is cut before the *** line, so the footer never reaches the bulletin.
  WriteTestFile(msg.SurfaceFile, "  0 1013.0\r\n***\r\nfooter\r\n");
  s = Settings(lines);
  ASSERT_TRUE(BuildSurfaceLayerBulletin(s, msg, {}, prompt, b));
  EXPECT_EQ(b.Text, W("PH\r\nПРИЗ 1512\r\n\r\r\n  0 1013.0=\r\nNNNN"));
  WriteTestFile(msg.SurfaceFile, "  0 1013.0\r\n");
  // Once PrizOrgSep is set, a file without that mark fails with a format error.
  EXPECT_FALSE(BuildSurfaceLayerBulletin(s, msg, {}, prompt, b));
  EXPECT_EQ(Messages(prompt), std::vector<std::string>{"Ошибка формата"});
}

TEST_F(LayerBulletinTest, ArmSurfaceLayerSkipsThreeLines) {
  // For system 8 the first three lines (title, column names, dashes) are skipped, which here
  // leaves no table lines.
  msg.Station.SystemCode = 8;
  WriteTestFile(msg.SurfaceFile, W("ПРИЗЕМНЫЙ СЛОЙ 27612 15.05.2024 12\r\nCOLUMNS\r\n-----\r\n"));
  tDiroSettings s = Settings(kPriz);
  tBulletin b;
  ASSERT_TRUE(BuildSurfaceLayerBulletin(s, msg, {}, prompt, b));
  EXPECT_EQ(b.Text, W("PH\r\nПРИЗ 1512=\r\nNNNN"));  // heading, section heading, separator, tail

  std::vector<std::string> lines = kPriz;
  lines.push_back("PrizOrgSep=END");
  s = Settings(lines);
  // END never occurs in the file, so the build fails with a format error even though no table
  // lines remain.
  EXPECT_FALSE(BuildSurfaceLayerBulletin(s, msg, {}, prompt, b));
  EXPECT_EQ(Messages(prompt), std::vector<std::string>{"Ошибка формата"});

  // A Zef system copies every line.
  msg.Station.SystemCode = 2;
  s = Settings(kPriz);
  ASSERT_TRUE(BuildSurfaceLayerBulletin(s, msg, {}, prompt, b));
  EXPECT_EQ(b.Text, W("PH\r\nПРИЗ 1512\r\n\r\r\nПРИЗЕМНЫЙ СЛОЙ 27612 15.05.2024 "
                      "12\r\r\nCOLUMNS\r\r\n-----=\r\nNNNN"));
}

TEST_F(LayerBulletinTest, MissingSurfaceLayerFile) {
  const tDiroSettings s = Settings({});
  tBulletin b;
  // A missing surface-layer file is reported as not found and nothing is built.
  EXPECT_FALSE(BuildSurfaceLayerBulletin(s, msg, {}, prompt, b));
  EXPECT_EQ(Messages(prompt), std::vector<std::string>{"Файл ПРИЗЕМНЫЙ СЛОЙ не найден!"});
}

}  // namespace
