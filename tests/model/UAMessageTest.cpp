/*
 * Checks the upper-air message model held by TTestMessage: its defaults, ClearMessage, choices
 * from the code lists copied into the ascent metadata, list filling, text setters and the
 * cloud-group check. It also checks the rules that decide whether a level, wind, height or shear
 * value can be used, plus CompareSeconds and the scripted prompt that answers message boxes. The
 * usability tests build tAscentLevel and tWindShearLevel values directly and combine missing
 * values with RejFlags bits to show which quantity decides.
 */
#include <gtest/gtest.h>

#include "TestMessage.h"
#include "base/CodePage.h"
#include "base/ScriptedPrompt.h"
#include "model/UAMessage.h"

namespace {

// Every other field gets its own small number, so each value SelectSondeSystem copies can be told
// apart; only the code, name, manufacturer and model vary between entries.
tRsSystemCodes Sonde(uint16_t code, const char* name, uint16_t manuf, uint16_t model) {
  tRsSystemCodes s;
  s.code = code;
  s.type = name;
  s.radcor = 1;
  s.trackt = 2;
  s.windeq = 3;
  // SelectSondeSystem stores this multiplied by a million, so 1680.0 becomes 1680e6.
  s.freq = 1680.0;
  s.complet = 4;
  s.conf = 5;
  s.psensor = 6;
  s.tsensor = 7;
  s.usensor = 8;
  s.humcor = 9;
  s.geopcalc = 10;
  s.manuf = manuf;
  s.model = model;
  return s;
}

// "Any" wind or position: something to show or flag; "both": a whole pair
// that can be drawn, scaled or sent.  The level usable through its wind
// alone follows "any"; the wind sent in BUFR follows "both".
TEST(LevelPairs, AnyMeansEitherValueBothMeansTheWholePair) {
  struct {
    double first, second;
    bool any, both;
  } const cases[] = {
      {270, 12.5, true, true},
      {270, kMissing, true, false},
      {kMissing, 12.5, true, false},
      {kMissing, kMissing, false, false},
      {0, 0, true, true},  // calm and north are values, not missing ones
  };
  for (const auto& c : cases) {
    tAscentLevel l{};
    l.WindDir = static_cast<float>(c.first);
    l.WindSpeed = static_cast<float>(c.second);
    l.LatShift = c.first;
    l.LonShift = c.second;
    EXPECT_EQ(AnyWindValue(l), c.any) << c.first << " " << c.second;
    EXPECT_EQ(BothWindValues(l), c.both) << c.first << " " << c.second;
    EXPECT_EQ(AnyPositionValue(l), c.any) << c.first << " " << c.second;
    EXPECT_EQ(BothPositionValues(l), c.both) << c.first << " " << c.second;

    // Everything but the wind flagged: the level stays usable by "any".
    l.Temp = l.DewPoint = l.Height = static_cast<float>(kMissing);
    l.LatShift = l.LonShift = kMissing;
    l.RejFlags = static_cast<uint8_t>(rfAll & ~rfWind);
    EXPECT_EQ(TUAMessage::LevelUsable(l), c.any) << c.first << " " << c.second;
    l.RejFlags = 0;
    EXPECT_EQ(TUAMessage::WindUsable(l), c.both) << c.first << " " << c.second;

    tWindShearLevel r{};
    r.LatShift = c.first;
    r.LonShift = c.second;
    EXPECT_EQ(AnyPositionValue(r), c.any);
  }
}

TEST(UAMessage, ConstructionGivesTheDefaults) {
  TTestMessage m;
  EXPECT_TRUE(m.Product.PartI);
  EXPECT_EQ(m.Bufr.SubCentre, 255);
  EXPECT_EQ(m.Codes.MasterTableVersion, 25);
  EXPECT_EQ(m.Meta.RadiosondeType, 255);
  EXPECT_EQ(m.Meta.TrackingTechnique, 127);
  EXPECT_EQ(m.Meta.AscentNumber, 16383);
  EXPECT_EQ(m.Meta.ReleaseNumber, 7);
  EXPECT_DOUBLE_EQ(m.Meta.Frequency, 32767.0);
  EXPECT_EQ(m.Meta.GroundSystem, 63);
  EXPECT_TRUE(IsMissing(m.Meta.AntennaHeight));
  EXPECT_TRUE(IsMissing(m.Meta.TrainLength));
  EXPECT_EQ(m.Meta.Radome, 3);
  EXPECT_EQ(m.Meta.Group61616, "61616 00000");
  EXPECT_TRUE(m.Meta.Include61616);
  EXPECT_EQ(m.Meta.TerminationReason, 31);
  EXPECT_EQ(m.Profile.LevelCount, 0);
  // The default TTestMessage accepts system 7 but not 8.
  EXPECT_TRUE(m.Supports(7));
  EXPECT_FALSE(m.Supports(8));
}

TEST(UAMessage, ClearMessageKeepsSettingsUnlessFull) {
  TTestMessage m;
  m.Station.StationInd = 27612;
  m.Bufr.SubCentre = 3;
  m.Meta.Radome = 1;
  m.Product.UpdateSequence = 4;
  m.Profile.LevelCount = 2;
  m.Profile.Levels[1].Temp = 5;
  m.Product.PartI = false;
  m.Ascent.SourceFile = "x.info";
  // The false form clears ascent, product and profile data but keeps the station index and the
  // metadata settings such as Radome. The true form also restores those defaults: index 0,
  // SubCentre 255, Radome 3.
  m.ClearMessage(false);
  EXPECT_EQ(m.Station.StationInd, 27612u);
  EXPECT_EQ(m.Meta.Radome, 1);
  EXPECT_EQ(m.Product.UpdateSequence, 0);
  EXPECT_EQ(m.Profile.LevelCount, 0);
  EXPECT_EQ(m.Profile.Levels[1].Temp, 0.0f);
  EXPECT_TRUE(m.Product.PartI);
  EXPECT_TRUE(m.Ascent.SourceFile.empty());
  m.ClearMessage(true);
  EXPECT_EQ(m.Station.StationInd, 0u);
  EXPECT_EQ(m.Bufr.SubCentre, 255);
  EXPECT_EQ(m.Meta.Radome, 3);
}

TEST(UAMessage, IndexesPastTheEndChangeNothing) {
  TTestMessage m;
  // With one entry, both 1 and -1 lie outside the list. Each getter or selector gives 0 or false,
  // Meta stays as it was, and BuildGroup61616 gives 00000.
  m.Codes.SystemCodes.Sondes = {Sonde(90, "A", 1, 2)};
  const tAscentMeta before = m.Meta;
  EXPECT_EQ(m.GetSondeCode(1), 0);
  EXPECT_EQ(m.GetSondeCode(-1), 0);
  EXPECT_FALSE(m.SelectSondeSystem(1));
  EXPECT_EQ(m.Meta.RadiosondeType, before.RadiosondeType);
  EXPECT_EQ(m.Meta.Group61616, before.Group61616);
  EXPECT_FALSE(m.SelectBalloon(0));
  EXPECT_FALSE(m.SelectGas(0));
  EXPECT_FALSE(m.SelectTermination(0));
  EXPECT_EQ(m.BuildGroup61616(5), "00000");
}

TEST(UAMessage, SelectSondeSystemCopiesTheEntryAndBuildsThe61616Group) {
  TTestMessage m;
  m.Codes.SystemCodes.GroundSys = 12;
  m.Codes.SystemCodes.Sondes = {Sonde(90, "A", 1, 2), Sonde(151, "B", 7, 12)};
  m.Meta.NIMBnum = 1;
  ASSERT_TRUE(m.SelectSondeSystem(1));
  EXPECT_EQ(m.Meta.RadiosondeType, 151);
  EXPECT_EQ(m.Meta.SolarIRCorrection, 1);
  EXPECT_EQ(m.Meta.TrackingTechnique, 2);
  EXPECT_EQ(m.Meta.MeasuringEquipment, 3);
  EXPECT_DOUBLE_EQ(m.Meta.Frequency, 1680e6);
  EXPECT_EQ(m.Meta.GroundSystem, 12);
  EXPECT_EQ(m.Meta.GeopotentialCalc, 10);
  // After the leading digit, manufacturer 7 and model 12 appear as two-digit fields, 07 and 12,
  // and the result is also stored in Meta.Group61616 with its "61616 " prefix. Below, manufacturer
  // 100 does not fit two digits and becomes //, so entry 0 with model 2 gives 1//02.
  EXPECT_EQ(m.BuildGroup61616(1), "10712");
  EXPECT_EQ(m.Meta.Group61616, "61616 10712");
  m.Codes.SystemCodes.Sondes[0].manuf = 100;
  EXPECT_EQ(m.BuildGroup61616(0), "1//02");
}

TEST(UAMessage, ListsAreFilledInTheirFormats) {
  TTestMessage m;
  m.Codes.SystemCodes.Sondes = {Sonde(190, "MRZ", 0, 0), Sonde(7, "X", 0, 0)};
  m.Codes.Balloons = {{1, 2, "B-800", 0.8004}, {3, 4, "B-300", 0.3}};
  m.Codes.Gases = {{1, "H2"}};
  m.Codes.Terminations = {{3, "Burst", "BALLOON BURST"}};
  std::vector<std::string> list{"stale"};
  m.FillSondeList(list);
  // Each Fill call replaces the list rather than appending to it, so the stale entry is gone. Code
  // 190 shows as 90 in "code:name". Balloon weights 0.8004 and 0.3 show as 800 and 300.
  EXPECT_EQ(list, (std::vector<std::string>{"90:MRZ", "7:X"}));
  m.FillBalloonList(list);
  EXPECT_EQ(list, (std::vector<std::string>{"B-800:800", "B-300:300"}));
  m.FillGasList(list);
  EXPECT_EQ(list, std::vector<std::string>{"H2"});
  m.FillTerminationList(list);
  EXPECT_EQ(list, std::vector<std::string>{"Burst"});
  ASSERT_TRUE(m.SelectTermination(0));
  EXPECT_EQ(m.Meta.TerminationReason, 3);
  EXPECT_EQ(m.Meta.TerminationText, "BALLOON BURST");
  ASSERT_TRUE(m.SelectBalloon(0));
  EXPECT_EQ(m.Meta.BalloonMaker, 2);
  // The balloon entry's first number goes to BalloonType and its second to BalloonMaker.
  EXPECT_EQ(m.Meta.BalloonType, 1);
}

TEST(UAMessage, TextSettersCutToTheFieldLength) {
  TTestMessage m;
  m.SetSerialNumber(std::string(30, '7'));
  m.SetObserver(txt("ИвановИ"));
  // The serial number is cut to 20 characters and the observer to its first four letters.
  EXPECT_EQ(m.Meta.SerialNumber.size(), 20u);
  EXPECT_EQ(m.Meta.Observer, txt("Иван"));
  m.SetSequenceNumber(7);
  EXPECT_EQ(m.Product.SequenceNumber, "007");
  m.SetSequenceNumber(1000);
  // Sequence numbers are three zero-padded digits; 1000 does not fit and becomes ///.
  EXPECT_EQ(m.Product.SequenceNumber, "///");
}

TEST(UAMessage, ValidateCloudGroup) {
  struct Case {
    const char* group;
    bool invalid;
  } cases[] = {{"0////", true}, {"9////", false}, {"210/5", true}, {"21/3/", false},
               {"2103", true},  {"/1234", true},  {"21a34", true}, {"21034", false},
               {"", true},      {"210345", true}};
  TTestMessage m;
  for (const auto& c : cases) {
    m.Ascent.CloudGroup = c.group;
    // The cases show that five characters are needed, letters are refused, and a leading slash is
    // refused. 0//// is refused while 9//// passes, and 21/3/ passes while 210/5 does not.
    m.ValidateCloudGroup();
    EXPECT_EQ(m.Ascent.CloudGroupInvalid, c.invalid) << c.group;
  }
}

tAscentLevel Level(float temp, float dew, float height, float dir, float speed, double lat,
                   double lon) {
  tAscentLevel l{};
  l.Temp = temp;
  l.DewPoint = dew;
  l.Height = height;
  l.WindDir = dir;
  l.WindSpeed = speed;
  l.LatShift = lat;
  l.LonShift = lon;
  return l;
}

TEST(UAMessage, LevelUsableWithTakesTheFirstQuantityNotRejected) {
  const float M = static_cast<float>(kMissing);
  const tAscentLevel allMissing = Level(M, M, M, M, M, kMissing, kMissing);
  const tAscentLevel tempOnly = Level(10, M, M, M, M, kMissing, kMissing);
  const tAscentLevel speedOnly = Level(M, M, M, M, 5, kMissing, kMissing);
  const tAscentLevel lonOnly = Level(M, M, M, M, M, kMissing, 0.1);
  struct Case {
    const tAscentLevel* level;
    uint8_t flags;
    bool usable;
  } cases[] = {
      {&allMissing, 0, true},  // nothing rejected: usable whatever is missing
      {&tempOnly, 31, false},  // whole level rejected
      {&tempOnly, 1, false},   // humidity is the first not rejected, and missing
      {&tempOnly, 2, true},    // temperature decides
      {&speedOnly, 1 | 2 | 4, true},
      {&speedOnly, 1 | 2, false},  // height decides
      {&lonOnly, 1 | 2 | 4 | 8, true},
      {&allMissing, 1 | 2 | 4 | 8, false},
  };
  // Traced from the cases, bit 1 is temperature, 2 humidity, 4 height, 8 wind and 16 position,
  // checked in that order. With no bit set the level is usable even if all is missing. Otherwise
  // the first quantity whose bit is clear decides, and either value of a pair is enough, as the
  // speed-only and longitude-only cases show.
  for (const auto& c : cases)
    EXPECT_EQ(TUAMessage::LevelUsableWith(*c.level, c.flags), c.usable) << int(c.flags);
}

TEST(UAMessage, WindAndHeightUsability) {
  const float M = static_cast<float>(kMissing);
  tAscentLevel l = Level(1, 1, 100, 90, 5, 0, 0);
  EXPECT_TRUE(TUAMessage::WindUsable(l));
  EXPECT_TRUE(TUAMessage::HeightUsable(l));
  // Rejecting the wind leaves the height usable; only rfAll rejects it as well.
  l.RejFlags = rfWind;
  EXPECT_FALSE(TUAMessage::WindUsable(l));
  EXPECT_TRUE(TUAMessage::HeightUsable(l));
  l.RejFlags = rfAll;
  EXPECT_FALSE(TUAMessage::HeightUsable(l));
  // A missing speed makes the wind unusable despite its direction, and a missing height makes the
  // height unusable.
  l = Level(1, 1, M, 90, M, 0, 0);
  EXPECT_FALSE(TUAMessage::WindUsable(l));
  EXPECT_FALSE(TUAMessage::HeightUsable(l));
}

TEST(UAMessage, ShearUsableOrder) {
  tWindShearLevel r{};
  r.Aux = kMissing;
  r.ShearBelow = 3;
  r.ShearAbove = static_cast<float>(kMissing);
  EXPECT_TRUE(TUAMessage::ShearUsable(r));  // no flags
  // Aux is checked first, then below, then above, skipping flagged ones. With Aux flagged, below
  // is present and passes. With below also flagged, above is missing and fails. As with levels, no
  // flags means usable even though Aux is missing.
  r.RejFlags = sfAux;                       // below decides before above
  EXPECT_TRUE(TUAMessage::ShearUsable(r));
  r.RejFlags = sfAux | sfShearBelow;  // above decides
  EXPECT_FALSE(TUAMessage::ShearUsable(r));
  r.RejFlags = sfAll;
  EXPECT_FALSE(TUAMessage::ShearUsable(r));
}

TEST(UAMessage, CompareSecondsRoundsToTheSecond) {
  // s is one second as a fraction of a day, so the two values differ by 0.4 s (equal after
  // rounding) or 0.6 s (one second after rounding).
  const double s = 1.0 / 86400.0;
  EXPECT_EQ(CompareSeconds(100.0, 100.0 + 0.4 * s), 0);
  EXPECT_EQ(CompareSeconds(100.0, 100.0 + 0.6 * s), 1);
  EXPECT_EQ(CompareSeconds(100.0, 100.0 - 0.6 * s), -1);
}

TEST(Prompt, MCMessageBoxRefusesBadArgumentsWithoutAsking) {
  TScriptedPrompt prompt;
  // The four refused calls vary the list length and the numeric arguments; each returns 0, and
  // none of them is recorded in Asked().
  EXPECT_EQ(prompt.MCMessageBox({"caption"}, 0, 0, 0), 0);
  EXPECT_EQ(prompt.MCMessageBox({"c", "q", "1", "2", "3", "4", "5"}, 0, 0, 0), 0);
  EXPECT_EQ(prompt.MCMessageBox({"c", "q", "1", "2"}, 0, 3, 0), 0);
  EXPECT_EQ(prompt.MCMessageBox({"c", "q", "1", "2"}, 5, 0, 0), 0);
  EXPECT_TRUE(prompt.Asked().empty());
  prompt.Answer(2);
  // With 2 queued as the answer, a valid call returns it and records the question text q.
  EXPECT_EQ(prompt.MCMessageBox({"c", "q", "1", "2"}, 3, 1, 2), 2);
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(), "q");
}

TEST(Prompt, UnscriptedQuestionsFailOrTakeTheDefault) {
  TScriptedPrompt strict;
  // The strict prompt throws on a question with no queued answer, while the lenient one answers
  // without one: 2 here, and mrNo for the Yes/No box.
  EXPECT_ANY_THROW(strict.MCMessageBox({"c", "q", "1", "2"}, 3, 2, 2));
  TScriptedPrompt lenient(TScriptedPrompt::TUnscripted::DefaultAnswer);
  EXPECT_EQ(lenient.MCMessageBox({"c", "q", "1", "2"}, 3, 2, 2), 2);
  EXPECT_EQ(lenient.MessageBox("q", "c", TMsgButtons::YesNo, 3, 2), mrNo);
  // A plain message takes no scripted answer.
  strict.Answer(1);
  // ShowMessage consumes no queued answer, so the one queued above is still pending.
  strict.ShowMessage("note");
  EXPECT_EQ(strict.PendingAnswers(), 1u);
}

}  // namespace
