// Octet-exact checks of the message frame and of the data section's fields.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BufrTestSupport.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "bufr/BUFRMessage.h"
#include "bufr/Descriptor.h"
#include "bufr/TempDataSection.h"
#include "qc/ImpossibleValues.h"

namespace {

std::string Hex(const std::string& s) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    out += d[c >> 4];
    out += d[c & 15];
    out += ' ';
  }
  return out;
}

// Bit offsets inside block B and inside a level group.
enum : size_t {
  bBlock = 0,
  bStation = 7,
  bRsType = 89,
  bYear = 117,
  bMonth = 129,
  bDay = 133,
  bHour = 139,
  bMinute = 144,
  bSecond = 150,
  bLat = 156,
  bLon = 181,
  bGroundH = 207,
  bBaroH = 224,
  bReleaseH = 241,
  bVSig = 262,
  bAmount = 268,
  bBase = 272,
  bLow = 283,
  bMiddle = 289,
  bHigh = 295,
  bCount = 322,
  bLevels = 338,
};
enum : size_t {
  lTime = 0,
  lSig = 15,
  lPressure = 33,
  lHeight = 47,
  lLat = 64,
  lLon = 89,
  lTemp = 115,
  lDew = 131,
  lDir = 147,
  lSpeed = 156,
};

// A message of the smallest kind: no metadata, no 61616 group, so section 4
// begins with block B.
struct TBareMessage : ::testing::Test {
  TTestMessage msg;
  void SetUp() override {
    SetUpStation(msg);
    msg.Codes.ExtMeta = emNone;
    msg.Meta.Include61616 = false;
    msg.Product.PartI = false;
    msg.Product.UpdateSequence = 0;
  }
  std::string Encode() { return EncodeBUFRMessage(msg); }
  // Bit offset of the data of section 4.
  static size_t DataStart(const std::string& m) {
    const size_t s3 = ReadBits(m, 31 * 8, 24);
    return (31 + s3 + 4) * 8;
  }
  uint64_t Field(const std::string& m, size_t offset, int width) {
    return ReadBits(m, DataStart(m) + offset, width);
  }
  uint64_t LevelField(const std::string& m, int group, size_t offset, int width) {
    return Field(m, bLevels + 168 * static_cast<size_t>(group) + offset, width);
  }
};

TEST_F(TBareMessage, OneLevelGivesThe113OctetMessage) {
  SetLevels(msg, BuildProfile(1, 7));
  const std::string m = Encode();
  ASSERT_EQ(m.size(), 113u) << Hex(m);
  EXPECT_EQ(m.substr(0, 4), "BUFR");
  EXPECT_EQ(ReadBits(m, 32, 24), 113u);
  EXPECT_EQ(static_cast<uint8_t>(m[7]), 4);
  // Section 3: length 9, one subset, observed uncompressed, 3 09 052.
  EXPECT_EQ(m.substr(31, 9), std::string("\x00\x00\x09\x00\x00\x01\x80\xC9\x34", 9));
  EXPECT_EQ(ReadBits(m, 40 * 8, 24), 69u);  // section 4 length
  EXPECT_EQ(m[43], 0);
  EXPECT_EQ(m.substr(109), "7777");
  // The padding after the 514 data bits is zero.
  EXPECT_EQ(ReadBits(m, (44 * 8) + 514, 6), 0u);
}

TEST_F(TBareMessage, Section1OfTheFifthOfMarch2024) {
  SetLevels(msg, BuildProfile(1, 7));
  msg.Product.UpdateSequence = 2;
  const std::string m = Encode();
  const std::string expected(
      "\x00\x00\x17"  // length 23
      "\x00"          // master table
      "\x00\x04"      // centre
      "\x00\x00"      // sub-centre
      "\x02"          // update sequence
      "\x00\x02\x04\xFF"
      "\x19\x00"  // table versions 25, 0
      "\x07\xE8\x03\x05\x00\x00\x00"
      "\xA5",
      23);
  EXPECT_EQ(Hex(m.substr(8, 23)), Hex(expected));
}

TEST_F(TBareMessage, SectionLengthsFollowTheContent) {
  struct TCase {
    int ext;
    bool include61616, partI;
    size_t descriptors;
  };
  const TCase cases[] = {{0, false, false, 1},  {0, true, false, 2},  {1, true, false, 15},
                         {1, true, true, 14},   {2, true, false, 31}, {2, true, true, 29},
                         {2, false, false, 30}, {3, false, false, 2}, {4, true, true, 9},
                         {7, true, false, 2}};
  SetLevels(msg, BuildProfile(5, 11));
  SetFullMeta(msg);
  for (const TCase& c : cases) {
    msg.Codes.ExtMeta = static_cast<TExtMeta>(c.ext);
    msg.Meta.Include61616 = c.include61616;
    msg.Product.PartI = c.partI;
    const std::string m = Encode();
    const size_t s3 = ReadBits(m, 31 * 8, 24);
    EXPECT_EQ(s3, 7 + 2 * c.descriptors) << "ExtMeta " << c.ext << " partI " << c.partI;
    const size_t s4 = ReadBits(m, (31 + s3) * 8, 24);
    EXPECT_EQ(s4, 4 + (TempDataBits(msg, PrepareLevels(msg)) + 7) / 8);
    EXPECT_EQ(m.size(), 8 + 23 + s3 + s4 + 4);
    EXPECT_EQ(ReadBits(m, 32, 24), m.size());
    EXPECT_EQ(m.substr(m.size() - 4), "7777");
  }
  msg.Codes.ExtMeta = emFullList;
  msg.Meta.Include61616 = true;
  msg.Product.PartI = false;
  EXPECT_EQ(ReadBits(Encode(), 31 * 8, 24), 69u);
  msg.Product.PartI = true;
  const std::string m = Encode();
  EXPECT_EQ(ReadBits(m, 31 * 8, 24), 65u);
  // Neither 0 35 035 nor 2 05 060 is announced for "BUFR I".
  for (size_t i = 0; i < 29; ++i) {
    const uint64_t d = ReadBits(m, (31 + 7 + 2 * i) * 8, 16);
    EXPECT_NE(d, Descriptor(0, 35, 35));
    EXPECT_NE(d, Descriptor(2, 5, 60));
  }
}

TEST_F(TBareMessage, StationAndLaunchTime) {
  SetLevels(msg, BuildProfile(1, 7));
  const std::string m = Encode();
  EXPECT_EQ(Field(m, bBlock, 7), 27u);
  EXPECT_EQ(Field(m, bStation, 10), 612u);
  EXPECT_EQ(Field(m, bLat, 25), 14575000u);
  EXPECT_EQ(Field(m, bLon, 26), 21760000u);
  EXPECT_EQ(Field(m, bGroundH, 17), 1470u + 4000);
  EXPECT_EQ(Field(m, bBaroH, 17), 1483u + 4000);
  EXPECT_EQ(Field(m, bReleaseH, 17), 149u + 1000);
  // Launched 2024-03-04 23:17:42.600: whole seconds, not rounded up.
  EXPECT_EQ(Field(m, bYear, 12), 2024u);
  EXPECT_EQ(Field(m, bMonth, 4), 3u);
  EXPECT_EQ(Field(m, bDay, 6), 4u);
  EXPECT_EQ(Field(m, bHour, 5), 23u);
  EXPECT_EQ(Field(m, bMinute, 6), 17u);
  EXPECT_EQ(Field(m, bSecond, 6), 42u);
  EXPECT_EQ(PrepareLevels(msg).Launch.Second, 42);
  EXPECT_EQ(Field(m, bCount, 16), 1u);
}

TEST_F(TBareMessage, CloudRules) {
  struct TCase {
    const char* group;
    uint64_t v, amount, base, low, middle, high;
  };
  const TCase cases[] = {
      {"00000", 62, 0, 2047, 30, 20, 10},   // no cloud
      {"7546/", 7, 7, 85, 35, 26, 60},      // 450 m
      {"9////", 5, 9, 2047, 62, 61, 60},    // sky obscured
      {"20910", 8, 2, 440, 30, 21, 10},     // h 9 with middle cloud: 4000 m
      {"01938", 7, 0, 840, 30, 20, 10},     // h 9, Nh 0, high cloud: 8000 m
      {"31915", 7, 3, 290, 31, 21, 15},     // h 9 with low cloud: 2500 m
      {"1000/", 63, 1, 42, 30, 20, 60},     // only CH "/": 25 m
      {"2/0//", 63, 15, 2047, 63, 63, 63},  // invalid group
  };
  SetLevels(msg, BuildProfile(1, 7));
  for (const TCase& c : cases) {
    msg.Ascent.CloudGroup = c.group;
    msg.ValidateCloudGroup();
    const std::string m = Encode();
    EXPECT_EQ(Field(m, bVSig, 6), c.v) << c.group;
    EXPECT_EQ(Field(m, bAmount, 4), c.amount) << c.group;
    EXPECT_EQ(Field(m, bBase, 11), c.base) << c.group;
    EXPECT_EQ(Field(m, bLow, 6), c.low) << c.group;
    EXPECT_EQ(Field(m, bMiddle, 6), c.middle) << c.group;
    EXPECT_EQ(Field(m, bHigh, 6), c.high) << c.group;
  }
}

TEST_F(TBareMessage, LevelValuesRoundTiesToEven) {
  std::vector<tAscentLevel> levels = BuildProfile(2, 3);
  levels[0].Temp = -56.5f;
  levels[0].DewPoint = -60.25f;
  levels[0].WindSpeed = 2.25f;
  levels[0].WindDir = 180.5f;
  levels[0].Pressure = 850;
  levels[0].Height = static_cast<float>(kMissing);
  levels[0].Time = 12.5f;
  levels[1].WindSpeed = 2.75f;
  levels[1].WindDir = 181.5f;
  SetLevels(msg, levels);
  const std::string m = Encode();
  EXPECT_EQ(LevelField(m, 0, lTemp, 16), 21665u);
  EXPECT_EQ(LevelField(m, 0, lDew, 16), 21290u);
  EXPECT_EQ(LevelField(m, 0, lSpeed, 12), 22u);
  EXPECT_EQ(LevelField(m, 1, lSpeed, 12), 28u);
  EXPECT_EQ(LevelField(m, 0, lDir, 9), 180u);
  EXPECT_EQ(LevelField(m, 1, lDir, 9), 182u);
  EXPECT_EQ(LevelField(m, 0, lTime, 15), 12u + 8192);
  EXPECT_EQ(LevelField(m, 0, lPressure, 14), 8500u);
  EXPECT_EQ(LevelField(m, 0, lHeight, 17), 0x1FFFFu);
  EXPECT_EQ(LevelField(m, 0, lLat, 25),
            static_cast<uint64_t>(std::nearbyint(levels[0].LatShift * 1e5) + 9e6));
}

// Temperatures code round(T × 100 + 27315): the kelvin offset is added before
// rounding, so a tie goes to the even kelvin value.
TEST_F(TBareMessage, KelvinValuesRoundAfterTheOffset) {
  struct TCase {
    float celsius;
    uint64_t coded;
  };
  const TCase cases[] = {{-22.875f, 25028}, {0.375f, 27352}, {-0.125f, 27302},
                         {12.625f, 28578},  {-56.5f, 21665}, {-60.25f, 21290}};
  for (const TCase& c : cases) {
    std::vector<tAscentLevel> levels = BuildProfile(2, 3);
    levels[0].Temp = c.celsius;
    levels[0].DewPoint = c.celsius;
    SetLevels(msg, levels);
    const std::string m = Encode();
    EXPECT_EQ(LevelField(m, 0, lTemp, 16), c.coded) << c.celsius;
    EXPECT_EQ(LevelField(m, 0, lDew, 16), c.coded) << c.celsius;
  }
}

TEST_F(TBareMessage, GapBitsAroundARejectedTemperature) {
  std::vector<tAscentLevel> levels = BuildProfile(5, 5);
  levels[2].RejFlags = rfTemp;
  SetLevels(msg, levels);
  const std::string m = Encode();
  EXPECT_EQ(LevelField(m, 1, lSig, 18) & 0x600, 0x400u);  // beginning of missing temperature
  EXPECT_EQ(LevelField(m, 2, lTemp, 16), 0xFFFFu);
  EXPECT_EQ(LevelField(m, 2, lDew, 16), 0xFFFFu);         // dew point goes with temperature
  EXPECT_EQ(LevelField(m, 3, lSig, 18) & 0x600, 0x200u);  // end
  // The humidity gap is marked the same way (bits 0x100 and 0x80).
  EXPECT_EQ(LevelField(m, 1, lSig, 18) & 0x180, 0x100u);
  EXPECT_EQ(LevelField(m, 3, lSig, 18) & 0x180, 0x080u);
  EXPECT_EQ(LevelField(m, 0, lSig, 18) & 0x780, 0u);
  const tPreparedTemp prepared = PrepareLevels(msg);
  EXPECT_TRUE(prepared.Sig[1] & sigBeginMissingTemp);
  EXPECT_TRUE(prepared.Sig[3] & sigEndMissingTemp);
  // The message itself is only read.
  EXPECT_FALSE(msg.Profile.Levels[1].Sig & sigBeginMissingTemp);
}

TEST_F(TBareMessage, UnusableLevelsAreNeitherCountedNorWritten) {
  std::vector<tAscentLevel> levels = BuildProfile(6, 9);
  levels[1].RejFlags = rfAll;
  levels[3].RejFlags = rfTemp;
  levels[3].DewPoint = static_cast<float>(kMissing);  // humidity decides: missing
  levels[4] = MissingLevel();
  // All flags clear: usable though everything else is missing.
  levels[4].Pressure = std::nearbyint(5 * (levels[3].Pressure + levels[5].Pressure)) / 10;
  SetLevels(msg, levels);
  const std::string m = Encode();
  EXPECT_EQ(PrepareLevels(msg).EncodedLevelCount, 4);
  EXPECT_EQ(Field(m, bCount, 16), 4u);
  EXPECT_EQ(LevelField(m, 1, lPressure, 14),
            static_cast<uint64_t>(std::nearbyint(levels[2].Pressure * 10.0)));
  EXPECT_EQ(LevelField(m, 2, lPressure, 14),
            static_cast<uint64_t>(std::nearbyint(levels[4].Pressure * 10.0)));
  EXPECT_EQ(LevelField(m, 2, lTemp, 16), 0xFFFFu);
  EXPECT_EQ(LevelField(m, 2, lHeight, 17), 0x1FFFFu);
  EXPECT_EQ(LevelField(m, 2, lTime, 15), 0x7FFFu);
  EXPECT_EQ(PrepareLevels(msg).LastLevel, 5);
}

TEST_F(TBareMessage, TopOfWindSounding) {
  std::vector<tAscentLevel> levels = BuildProfile(6, 13, 50);
  levels[5].WindDir = static_cast<float>(kMissing);
  levels[4].RejFlags = rfWind;
  SetLevels(msg, levels);
  msg.Product.PartI = false;
  std::string m = Encode();
  EXPECT_EQ(PrepareLevels(msg).LastWindLevel, 3);
  EXPECT_EQ(LevelField(m, 3, lSig, 18) & 0x10, 0x10u);
  EXPECT_EQ(LevelField(m, 4, lDir, 9), 511u);  // rejected
  EXPECT_EQ(LevelField(m, 4, lSpeed, 12), 4095u);
  EXPECT_EQ(LevelField(m, 3, lSig, 18) & 0x40, 0x40u);  // beginning of missing wind
  // "BUFR I": the last level, when it lies below 100 hPa.
  levels = BuildProfile(6, 13, 150);
  levels[5].WindDir = static_cast<float>(kMissing);
  levels[4].RejFlags = rfWind;
  SetLevels(msg, levels);
  msg.Product.PartI = true;
  m = Encode();
  EXPECT_EQ(LevelField(m, 5, lSig, 18) & 0x10, 0x10u);
  EXPECT_EQ(LevelField(m, 3, lSig, 18) & 0x10, 0u);
  levels[5].Pressure = 100;
  SetLevels(msg, levels);
  m = Encode();
  EXPECT_EQ(LevelField(m, 5, lSig, 18) & 0x10, 0u);
}

TEST_F(TBareMessage, ValuesTooWideForTheirFieldAreMissing) {
  std::vector<tAscentLevel> levels = BuildProfile(2, 17);
  levels[0].Time = 30000;    // 38192 does not fit 15 bits
  levels[0].Height = -1500;  // below the reference
  levels[0].LatShift = -95;  // below the reference
  // (A speed too wide for its field, 410 m/s, is an impossible value now.)
  levels[1].Time = -3;
  SetLevels(msg, levels);
  const std::string m = Encode();
  EXPECT_EQ(LevelField(m, 0, lTime, 15), 0x7FFFu);
  EXPECT_EQ(LevelField(m, 0, lHeight, 17), 0x1FFFFu);
  EXPECT_EQ(LevelField(m, 0, lLat, 25), 0x1FFFFFFu);
  EXPECT_EQ(LevelField(m, 1, lTime, 15), 0x7FFFu);
  // Neighbours untouched.
  EXPECT_EQ(LevelField(m, 0, lPressure, 14),
            static_cast<uint64_t>(std::nearbyint(levels[0].Pressure * 10.0)));
  EXPECT_EQ(LevelField(m, 0, lDir, 9), static_cast<uint64_t>(std::nearbyint(levels[0].WindDir)));
}

TEST_F(TBareMessage, LevelsWithoutCodablePressureAreLeftOut) {
  std::vector<tAscentLevel> levels = BuildProfile(6, 19);
  levels[0].Pressure = 100000;  // kept by one table form
  levels[2].Pressure = static_cast<float>(kMissing);
  levels[2].RejFlags = rfTemp;  // would open a temperature gap, but is not written
  SetLevels(msg, levels);
  int omitted = -1;
  const std::string m = EncodeBUFRMessage(msg, &omitted);
  EXPECT_EQ(omitted, 2);
  EXPECT_EQ(Field(m, bCount, 16), 4u);
  EXPECT_EQ(LevelField(m, 0, lPressure, 14),
            static_cast<uint64_t>(std::nearbyint(levels[1].Pressure * 10.0)));
  for (int g = 0; g < 4; ++g) EXPECT_EQ(LevelField(m, g, lSig, 18) & 0x600, 0u);
}

// A pressure of 0 or below is no level of the atmosphere: it used to go out
// as 0 Pa when it rounded to 0, then was left out.  Now it stops the product
// unless the operator rejected the level; a rejected one is not written.
TEST_F(TBareMessage, PressuresNotAbove0StopUnlessRejected) {
  std::vector<tAscentLevel> levels = BuildProfile(6, 19);
  levels[2].Pressure = 0;
  levels[3].Pressure = -1;
  SetLevels(msg, levels);
  const std::string error = Cp1251ToUtf8(ErrorText([&] { Encode(); }));
  EXPECT_NE(error.find("уровень 3 (0.0 гПа)"), std::string::npos) << error;
  EXPECT_NE(error.find("уровень 4 (-1.0 гПа)"), std::string::npos) << error;
  levels[2].RejFlags = rfAll;
  levels[3].RejFlags = rfAll;
  SetLevels(msg, levels);
  int omitted = -1;
  const std::string m = EncodeBUFRMessage(msg, &omitted);
  EXPECT_EQ(omitted, 0);
  EXPECT_EQ(Field(m, bCount, 16), 4u);
  for (int g = 0; g < 4; ++g) EXPECT_GT(LevelField(m, g, lPressure, 14), 0u) << g;
}

// A bad position or height in STATION.CNF (LoadStation notes it) stops the
// BUFR products with its text, and no file is written.
TEST_F(TBareMessage, BadStationNumbersRefuseTheProduct) {
  SetLevels(msg, BuildProfile(3, 21));
  const std::string fault = "STATION.CNF: [Station] StationLat=155.93 - out of range";
  msg.Station.StationNumbersError = fault;
  EXPECT_EQ(ErrorText([&] { Encode(); }), fault);
  TTempDir dir;
  msg.Product.BUFRFile = dir / "station.bin";
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  EXPECT_FALSE(WriteBUFR(msg, prompt));
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(), fault);
  EXPECT_FALSE(FileExists(msg.Product.BUFRFile));
}

TEST_F(TBareMessage, RangeErrorsRefuseTheEncoding) {
  struct TCase {
    const char* what;
    void (*spoil)(TTestMessage&);
  };
  const TCase cases[] = {
      {"temperature below the 16-bit range",
       [](TTestMessage& m) { m.Profile.Levels[1].Temp = -300; }},
      {"negative wind direction", [](TTestMessage& m) { m.Profile.Levels[0].WindDir = -5; }},
      {"time beyond the 16-bit range", [](TTestMessage& m) { m.Profile.Levels[0].Time = 60000; }},
      {"station index 256000", [](TTestMessage& m) { m.Station.StationInd = 256000; }},
      {"update sequence 256", [](TTestMessage& m) { m.Product.UpdateSequence = 256; }},
      {"antenna height 300 m",
       [](TTestMessage& m) {
         m.Codes.ExtMeta = emSequenceWithGround;
         m.Meta.AntennaHeight = 300;
       }},
  };
  for (const TCase& c : cases) {
    SetUp();
    SetLevels(msg, BuildProfile(3, 21));
    c.spoil(msg);
    EXPECT_THROW(Encode(), EAeroError) << c.what;
  }
  // (A temperature beyond its field is an impossible value, which stops the
  // product before the encoder sees it.)
  SetUp();
  SetLevels(msg, BuildProfile(3, 21));
  msg.Profile.Levels[1].Time = 60000;
  try {
    Encode();
    ADD_FAILURE() << "encoded";
  } catch (const EAeroError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("0 04 086"), std::string::npos) << text;
    EXPECT_NE(text.find(txt("уровень 2")), std::string::npos) << text;
  }
}

TEST_F(TBareMessage, EnvelopeAroundTheMessage) {
  SetLevels(msg, BuildProfile(4, 23));
  msg.Bufr.WMOMssgFmt = true;
  const std::string m = Encode();
  const std::string f = BUFRFileBytes(msg, m);
  EXPECT_EQ(f.substr(0, 4), "\x01\r\r\n");
  EXPECT_EQ(f.substr(f.size() - 4), "\r\r\n\x03");
  const std::string head = std::string("\x01\r\r\n") + "042\r\r\n" + "IUSD90 RUMS 050000\r\r\n";
  ASSERT_EQ(f.substr(0, head.size()), head);
  const std::string inner = f.substr(head.size(), f.size() - head.size() - 4);
  EXPECT_EQ(inner.size(), ReadBits(inner, 32, 24));
  EXPECT_EQ(inner, m);
  msg.Bufr.WMOMssgFmt = false;
  EXPECT_EQ(BUFRFileBytes(msg, m), m);
}

TEST_F(TBareMessage, WriteBUFRWritesTheFileOrNothing) {
  TTempDir dir;
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  msg.Product.BUFRFile = dir / "IUSD90.bin";
  msg.Bufr.WMOMssgFmt = true;
  SetLevels(msg, BuildProfile(50, 25));
  ASSERT_TRUE(WriteBUFR(msg, prompt));
  EXPECT_TRUE(prompt.Asked().empty());
  const std::string good = ReadTestFile(msg.Product.BUFRFile);
  EXPECT_EQ(good, BUFRFileBytes(msg, EncodeBUFRMessage(msg)));

  // A value that cannot be coded: the error is shown, the good file stays.
  msg.Profile.Levels[10].Time = 60000;
  EXPECT_FALSE(WriteBUFR(msg, prompt));
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].icon, mcError);
  EXPECT_NE(prompt.Asked()[0].Text().find("0 04 086"), std::string::npos);
  EXPECT_EQ(ReadTestFile(msg.Product.BUFRFile), good);

  // A failed encoding into a new name leaves no file behind.
  msg.Product.BUFRFile = dir / "other.bin";
  EXPECT_FALSE(WriteBUFR(msg, prompt));
  EXPECT_EQ(ReadTestFile(msg.Product.BUFRFile), "<missing>");
}

TEST_F(TBareMessage, WriteBUFRTellsAboutLeftOutLevelsAndStillWrites) {
  TTempDir dir;
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  msg.Product.BUFRFile = dir / "x.bin";
  std::vector<tAscentLevel> levels = BuildProfile(20, 27);
  levels[0].Pressure = 100000;
  levels[7].Pressure = static_cast<float>(kMissing);
  levels[9].Pressure = static_cast<float>(kMissing);
  levels[9].RejFlags = rfAll;  // not usable anyway: not counted as left out
  SetLevels(msg, levels);
  ASSERT_TRUE(WriteBUFR(msg, prompt));
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_NE(prompt.Asked()[0].Text().find(": 2"), std::string::npos) << prompt.Asked()[0].Text();
  EXPECT_EQ(PrepareLevels(msg).EncodedLevelCount, 17);
  EXPECT_NE(ReadTestFile(msg.Product.BUFRFile), "<missing>");
}

// The encoder only encodes: an ascent whose levels were never loaded is an
// error shown to the operator, never a load of its own nor an empty sounding.
TEST_F(TBareMessage, WriteBUFRRefusesAMessageWithoutLevels) {
  TTempDir dir;
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  msg.Product.BUFRFile = dir / "x.bin";
  msg.LoadedLevels = BuildProfile(20, 27);
  EXPECT_FALSE(WriteBUFR(msg, prompt));
  EXPECT_EQ(msg.LoadCalls, 0);
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].icon, mcError);
  EXPECT_NE(Cp1251ToUtf8(prompt.Asked()[0].Text()).find("уровни зондирования не загружены"),
            std::string::npos)
      << prompt.Asked()[0].Text();
  EXPECT_EQ(ReadTestFile(msg.Product.BUFRFile), "<missing>");
  EXPECT_THROW(EncodeBUFRMessage(msg), EAeroError);
}

// 3 09 057: a bad WIGOS identifier or a master table version the template is
// not in stop the product with a message naming what to change, and no file;
// a good one gives the template in section 3 and the version in section 1.
TEST_F(TBareMessage, Template309057NeedsAGoodIdentifierAndTableVersion) {
  TTempDir dir;
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  msg.Product.BUFRFile = dir / "x.bin";
  SetLevels(msg, BuildProfile(20, 27));
  msg.Bufr.TempTemplate = ttTemp309057;
  msg.Codes.MasterTableVersion = 31;
  msg.Station.WigosIdText = "0-20000-27612";
  EXPECT_FALSE(WriteBUFR(msg, prompt));
  msg.Station.WigosIdText = "";
  msg.Codes.MasterTableVersion = 30;
  EXPECT_FALSE(WriteBUFR(msg, prompt));
  ASSERT_EQ(prompt.Asked().size(), 2u);
  EXPECT_EQ(prompt.Asked()[0].icon, mcError);
  EXPECT_NE(prompt.Asked()[0].Text().find("STATION.CNF: [Station] WIGOS=0-20000-27612 - "),
            std::string::npos)
      << prompt.Asked()[0].Text();
  EXPECT_EQ(Cp1251ToUtf8(prompt.Asked()[1].Text()),
            "Шаблон BUFR 3 09 057 требует версию основной таблицы не ниже 31, указана 30");
  EXPECT_EQ(ReadTestFile(msg.Product.BUFRFile), "<missing>");

  msg.Codes.MasterTableVersion = 31;
  ASSERT_TRUE(WriteBUFR(msg, prompt));
  const std::string m = ReadTestFile(msg.Product.BUFRFile);
  EXPECT_EQ(static_cast<uint8_t>(m[8 + 13]), 31);                                      // section 1
  EXPECT_EQ(m.substr(31, 9), std::string("\x00\x00\x09\x00\x00\x01\x80\xC9\x39", 9));  // 3 09 057
}

// The levels of 3 09 057: pressure to 1 Pa in 18 bits and height to 0.1 gpm
// in 21 bits (2 07 001 on 0 07 004 and 0 10 009), the WIGOS identifier
// before the station, the metadata sequence inside the template.
TEST_F(TBareMessage, Template309057CodesTheFinerLevels) {
  msg.Bufr.TempTemplate = ttTemp309057;
  msg.Codes.MasterTableVersion = 31;
  msg.Station.WigosIdText = "1-643-65534-RU_27612";
  std::vector<tAscentLevel> levels = BuildProfile(2, 7);
  levels[0].Pressure = 1013.27f;
  levels[0].Height = 187.25f;  // a tie: to the even neighbour, 1872
  levels[1].Pressure = 850.0f;
  levels[1].Height = 1456.5f;
  SetLevels(msg, levels);
  const std::string m = Encode();
  // The identifier: series 4 bits, issuer and issue number 16 each, then
  // the local identifier, 16 characters filled with blanks.
  EXPECT_EQ(Field(m, 0, 4), 1u);
  EXPECT_EQ(Field(m, 4, 16), 643u);
  EXPECT_EQ(Field(m, 20, 16), 65534u);
  std::string local;
  for (size_t i = 0; i < 16; ++i) local += static_cast<char>(Field(m, 36 + 8 * i, 8));
  EXPECT_EQ(local, "RU_27612        ");
  EXPECT_EQ(Field(m, 164, 7), 27u);  // the block number follows
  // Before the levels: 164 identifier, 420 metadata and 346 - 24 of block B
  // (both counts are further on), then the count.
  const size_t count = 164 + 420 + 322;
  ASSERT_EQ(Field(m, count, 16), 2u);
  const size_t level = count + 16;
  EXPECT_EQ(Field(m, level + lPressure, 18), 101327u);
  EXPECT_EQ(Field(m, level + lPressure + 18, 21), 1872u + 10000u);
  const size_t next = level + 176;
  EXPECT_EQ(Field(m, next + lPressure, 18), 85000u);
  EXPECT_EQ(Field(m, next + lPressure + 18, 21), 14565u + 10000u);
  // After the two wider fields the rest of the group as in 3 03 054.
  EXPECT_EQ(Field(m, next + lTemp + 8, 16),
            static_cast<uint64_t>(std::nearbyint(double(levels[1].Temp) * 100 + 27315)));
}

}  // namespace

namespace {

// Each rule of the table of impossible values stops "BUFR I" and "BUFRII"
// before anything is encoded, naming the level, the value and the rule; the
// operator's flag on that value lets the product go, the value missing.
TEST_F(TBareMessage, ImpossibleValuesStopBothProductsUntilFlagged) {
  struct TCase {
    const char* rule;  // part of the text
    void (*spoil)(std::vector<tAscentLevel>&);
    uint8_t flag;
    size_t field;  // the level group's field that goes missing (0: the level goes)
    int width;
  };
  constexpr int kLevel = 3;
  const TCase cases[] = {
      {"давление не выше 0 гПа", [](auto& l) { l[kLevel].Pressure = 0; }, rfAll, 0, 0},
      {"давление растет со временем",
       [](auto& l) { l[kLevel].Pressure = l[kLevel - 1].Pressure + 5; }, rfAll, 0, 0},
      {"температура вне -100...+60 °C", [](auto& l) { l[kLevel].Temp = 300; }, rfTemp, lTemp, 16},
      {"температура вне -100...+60 °C", [](auto& l) { l[kLevel].Temp = -100.5f; }, rfTemp, lTemp,
       16},
      {"влажность вне 0...100,5 %", [](auto& l) { l[kLevel].Humidity = 150; }, rfHumidity, lDew,
       16},
      {"точка росы выше температуры более чем на 0,05 K",
       [](auto& l) { l[kLevel].DewPoint = l[kLevel].Temp + 0.0625f; }, rfHumidity, lDew, 16},
      {"направление ветра вне 0...360°", [](auto& l) { l[kLevel].WindDir = 400; }, rfWind, lDir, 9},
      {"скорость ветра вне 0...150 м/с", [](auto& l) { l[kLevel].WindSpeed = -1; }, rfWind, lSpeed,
       12},
      {"скорость ветра вне 0...150 м/с", [](auto& l) { l[kLevel].WindSpeed = 150.5f; }, rfWind,
       lSpeed, 12},
  };
  TTempDir dir;
  for (const TCase& c : cases) {
    for (const bool partI : {true, false}) {
      SCOPED_TRACE(std::string(c.rule) + (partI ? ", BUFR I" : ", BUFRII"));
      std::vector<tAscentLevel> levels = BuildProfile(6, 23, 150);
      c.spoil(levels);
      SetLevels(msg, levels);
      msg.Product.PartI = partI;
      msg.Product.BUFRFile = dir / "impossible.bin";
      DeleteFileAt(msg.Product.BUFRFile);  // the good one of the case before
      TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
      EXPECT_FALSE(WriteBUFR(msg, prompt));
      EXPECT_FALSE(FileExists(msg.Product.BUFRFile));
      ASSERT_EQ(prompt.Asked().size(), 1u);
      const std::string text = Cp1251ToUtf8(prompt.Asked()[0].Text());
      EXPECT_NE(text.find("уровень 4 ("), std::string::npos) << text;
      EXPECT_NE(text.find(std::string("правило: ") + c.rule), std::string::npos) << text;
      EXPECT_EQ(text.find("уровень 3 ("), std::string::npos) << text;

      levels[kLevel].RejFlags = c.flag;
      SetLevels(msg, levels);
      TScriptedPrompt quiet(TScriptedPrompt::TUnscripted::DefaultAnswer);
      ASSERT_TRUE(WriteBUFR(msg, quiet));
      const std::string m = Encode();
      if (c.width == 0) {
        EXPECT_EQ(Field(m, bCount, 16), 5u);
      } else {
        ASSERT_EQ(Field(m, bCount, 16), 6u);
        EXPECT_EQ(LevelField(m, kLevel, c.field, c.width), (1u << c.width) - 1);
      }
    }
  }
}

// The table's limits themselves are possible values.
TEST_F(TBareMessage, ValuesAtTheLimitsOfTheTableGoOut) {
  std::vector<tAscentLevel> levels = BuildProfile(6, 23, 150);
  levels[1].Temp = 60;
  levels[1].DewPoint = 60.03125f;  // 0.03 K above: rounding
  levels[2].Temp = -100;
  levels[2].DewPoint = -101;
  levels[3].Humidity = 100.5f;
  levels[3].WindDir = 360;
  levels[3].WindSpeed = 150;
  levels[4].WindDir = 0;
  levels[4].WindSpeed = 0;
  SetLevels(msg, levels);
  EXPECT_EQ(ImpossibleValuesStop(msg), "");
  EXPECT_NO_THROW(Encode());
}

}  // namespace
