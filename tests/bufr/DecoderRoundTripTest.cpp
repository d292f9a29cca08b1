// Every message is decoded by ecCodes and by wreport, and every decoded value
// is compared with the ascent it was made from, in BUFR units.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "BufrTestSupport.h"
#include "bufr/BUFRMessage.h"
#include "bufr/TempDataSection.h"

namespace {

// The expected content of a message, built from the ascent by the rules of
// the TEMP message, written out here independently of the encoder.
class TExpected {
 public:
  // Expected values in the order the decoders report them for the single subset; CompareWith pairs
  // them index by index with the decoded ones.
  std::vector<tDecodedValue> values;

  void Missing(int code) { values.push_back({code, true, 0, {}}); }
  void Value(int code, double v) { values.push_back({code, false, v, {}}); }
  // A code figure in a field of `width` bits: all ones (or more) reads as missing.
  void Code(int code, unsigned v, int width) {
    // For width 4 the limit is 15: a figure of 15 or more is expected missing, 14 is expected as
    // 14.
    if (v >= (1u << width) - 1) Missing(code);
    else Value(code, v);
  }
  // value rounded to 10^-scale; missing when absent.
  void Scaled(int code, double v, int scale) {
    // Values at or below -1e30 count as absent.
    if (v <= -1e30) return Missing(code);
    // Rounds at the element's scale: 403250000 at scale -5 gives nearbyint(4032.5), which is 4032
    // in the default rounding mode, so 403200000 is expected.
    Value(code, std::nearbyint(v * std::pow(10.0, scale)) / std::pow(10.0, scale));
  }
  void Text(int code, const std::string& s, size_t n) {
    // Empty text is expected missing; longer text is cut to n characters.
    if (s.empty()) return Missing(code);
    tDecodedValue v{code, false, 0, s.substr(0, std::min(n, s.size()))};
    values.push_back(v);
  }
};

// sig: the level's significance bits with the gap and top-of-wind bits the
// preparation pass works out (checked on their own in the message tests).
uint32_t ExpectedSignificance(const tAscentLevel& l, uint32_t sig) {
  // Maps each significance bit of the level to its 8042 flag bit, dropping the bit when the
  // level's rejection flags cover the data it describes.
  struct TBit {
    uint32_t sig, flag;
    uint8_t blockedBy;
  };
  // Bits 0x80 and 0x100 share flag 0x800, and bit 0x10 sets two flags, 0x4000 and 0x800.
  static const TBit bits[] = {
      {0x1, 0x20000, 0},
      {0x2, 0x10000, 0},
      {0x4, 0x8000, rfTemp},
      {0x10, 0x4800, rfWind},
      {0x20, 0x2000, rfTemp},
      {0x200, 0x400, rfTemp},
      {0x400, 0x200, rfTemp},
      {0x40, 0x1000, rfTemp | rfHumidity},
      {0x800, 0x100, rfTemp | rfHumidity},
      {0x1000, 0x80, rfTemp | rfHumidity},
      {0x80, 0x800, rfWind},
      {0x100, 0x800, rfWind},
      {0x2000, 0x40, rfWind},
      {0x4000, 0x20, rfWind},
      {0x8000, 0x10, 0},
  };
  uint32_t f = 0;
  for (const TBit& b : bits)
    if ((sig & b.sig) && !(l.RejFlags & b.blockedBy)) f |= b.flag;
  return f;
}

// Ground-system elements: heights to whole metres, both corrections to hundredths.
void ExpectGroundSystem(TExpected& e, const tAscentMeta& m) {
  e.Scaled(7007, m.GroundHeight, 0);
  e.Scaled(2102, m.AntennaHeight, 0);
  e.Scaled(25065, m.AzimuthCorrection, 2);
  e.Scaled(25066, m.ElevationCorrection, 2);
}

TExpected ExpectedContent(const TUAMessage& msg) {
  TExpected e;
  // Only the per-level significance, indexed like the profile's levels, is taken from the
  // preparation pass.
  const tPreparedTemp prepared = PrepareLevels(msg);
  const tAscentMeta& m = msg.Meta;
  const int ext = msg.Codes.ExtMeta;
  // Extents 3 and 4 expect the metadata block ahead of the station elements, with extent 4 adding
  // the ground-system elements at its end; extents 1 and 2 expect theirs after the profile.
  if (ext == 3 || ext == 4) {
    e.Text(1081, m.SerialNumber, 20);
    e.Code(1082, m.AscentNumber, 14);
    e.Code(1083, m.ReleaseNumber, 3);
    e.Text(1095, m.Observer, 4);
    e.Code(2015, m.Completeness, 4);
    e.Code(2016, m.Configuration, 5);
    e.Code(2017, m.HumidityCorrection, 5);
    e.Code(2066, m.GroundSystem, 6);
    e.Scaled(2067, m.Frequency, -5);
    e.Code(2080, m.BalloonMaker, 6);
    e.Code(2081, m.BalloonType, 5);
    e.Scaled(2082, m.BalloonWeight, 3);
    e.Code(2083, m.BalloonShelter, 4);
    e.Code(2084, m.GasType, 4);
    e.Scaled(2085, m.GasAmount, 3);
    e.Scaled(2086, m.TrainLength, 1);
    e.Code(2095, m.PressureSensor, 5);
    e.Code(2096, m.TemperatureSensor, 5);
    e.Code(2097, m.HumiditySensor, 5);
    e.Code(2103, m.Radome, 2);
    e.Code(2191, m.GeopotentialCalc, 4);
    e.Text(25061, m.SoftwareId, 12);
    e.Code(35035, msg.Product.PartI ? 31 : m.TerminationReason, 5);
    if (ext == 4) ExpectGroundSystem(e, m);
  }
  // The station index splits into block and station number, e.g. 10393 gives 10 and 393.
  e.Value(1001, msg.Station.StationInd / 1000);
  e.Value(1002, msg.Station.StationInd % 1000);
  e.Missing(1011);
  e.Code(2011, m.RadiosondeType, 8);
  e.Code(2013, m.SolarIRCorrection, 4);
  e.Code(2014, m.TrackingTechnique, 7);
  e.Code(2003, m.MeasuringEquipment, 4);
  e.Value(8021, 18);
  const TDateFields t = DecodeDateTime(msg.Ascent.LaunchTime);
  e.Value(4001, t.Year);
  e.Value(4002, t.Month);
  e.Value(4003, t.Day);
  e.Value(4004, t.Hour);
  e.Value(4005, t.Minute);
  e.Value(4006, t.Second);
  e.Scaled(5001, msg.Station.StationLat, 5);
  e.Scaled(6001, msg.Station.StationLon, 5);
  e.Scaled(7030, msg.Station.StationGroundHeight, 1);
  e.Scaled(7031, msg.Station.StationBarometerHeight, 1);
  e.Scaled(7007, msg.Station.StationRSReleaseHeight, 0);
  e.Missing(33024);
  // The tests give every station the clouds 7 5 4 6 2 (see SetUpStation).
  e.Value(8002, 7);
  e.Value(20011, 7);
  e.Value(20013, 450);
  e.Value(20012, 35);
  e.Value(20012, 26);
  e.Value(20012, 12);
  e.Missing(8002);
  e.Missing(22043);

  std::vector<int> written;
  // A level is written only when it is usable, has a pressure, and its pressure in tenths is below
  // 16383; for example 1638.2 gives 16382 and is kept, while 1638.3 gives 16383 and is dropped.
  for (int i = 0; i < msg.Profile.LevelCount; ++i) {
    const tAscentLevel& l = msg.Profile.Levels[i];
    if (TUAMessage::LevelUsable(l) && l.Pressure > -1e30 &&
        std::nearbyint(l.Pressure * 10.0) < 16383)
      written.push_back(i);
  }
  // The replication count is the number of written levels.
  e.Value(31002, static_cast<double>(written.size()));
  // lastWind is the index of the last written level with usable wind; later levels expect missing
  // wind even when they hold values.
  int lastWind = -1;
  for (int i : written)
    if (TUAMessage::WindUsable(msg.Profile.Levels[i])) lastWind = i;
  for (int i : written) {
    const tAscentLevel& l = msg.Profile.Levels[i];
    const uint8_t r = l.RejFlags;
    // Time is expected only when present and not negative.
    if (l.Time > -1e30 && l.Time >= 0) e.Scaled(4086, l.Time, 0);
    else e.Missing(4086);
    e.Value(8042, ExpectedSignificance(l, prepared.Sig[i]));
    // Pressure is rounded to tenths and then multiplied by ten: 850.04 gives 8500, then 85000.
    e.Value(7004, std::nearbyint(l.Pressure * 10.0) * 10);
    if (TUAMessage::HeightUsable(l)) e.Scaled(10009, l.Height, 0);
    else e.Missing(10009);
    if (r & rfPosition) {
      e.Missing(5015);
      e.Missing(6015);
    } else {
      e.Scaled(5015, l.LatShift, 5);
      e.Scaled(6015, l.LonShift, 5);
    }
    // Temperature in degrees goes to kelvin in hundredths: -56.52 gives nearbyint(-5652 + 27315) =
    // 21663, so 216.63.
    if ((r & rfTemp) || l.Temp <= -1e30) e.Missing(12101);
    else e.Value(12101, std::nearbyint(l.Temp * 100.0 + 27315) / 100);
    // Dew point is also expected missing when the temperature is rejected.
    if ((r & (rfTemp | rfHumidity)) || l.DewPoint <= -1e30) e.Missing(12103);
    else e.Value(12103, std::nearbyint(l.DewPoint * 100.0 + 27315) / 100);
    // Direction and speed are expected together or not at all: a missing direction, a missing
    // speed, rejected wind or a level past lastWind blanks both.
    if (i <= lastWind && l.WindDir > -1e30 && l.WindSpeed > -1e30 && !(r & rfWind)) {
      e.Scaled(11001, l.WindDir, 0);
      e.Scaled(11002, l.WindSpeed, 1);
    } else {
      e.Missing(11001);
      e.Missing(11002);
    }
  }
  // Shear levels are kept only when ShearUsable accepts them, and their count comes before them.
  std::vector<int> shears;
  for (int i = 0; i < msg.Profile.ShearCount; ++i)
    if (TUAMessage::ShearUsable(msg.Profile.Shears[i])) shears.push_back(i);
  e.Value(31001, static_cast<double>(shears.size()));
  for (int i : shears) {
    const tWindShearLevel& s = msg.Profile.Shears[i];
    e.Scaled(4086, s.Time, 0);
    uint32_t f = 0;
    // Shear significance maps only three groups: bit 0x10, either bit of 0x180, and bit 0x8000,
    // with no rejection blocking.
    if (s.Sig & 0x10) f |= 0x4800;
    if (s.Sig & 0x180) f |= 0x800;
    if (s.Sig & 0x8000) f |= 0x10;
    e.Value(8042, f);
    e.Value(7004, std::nearbyint(s.Pressure * 10.0) * 10);
    e.Scaled(5015, s.LatShift, 5);
    e.Scaled(6015, s.LonShift, 5);
    // Each shear value is blanked by its own rejection flag alone.
    if (s.RejFlags & sfShearBelow) e.Missing(11061);
    else e.Scaled(11061, s.ShearBelow, 1);
    if (s.RejFlags & sfShearAbove) e.Missing(11062);
    else e.Scaled(11062, s.ShearAbove, 1);
  }

  // Extents 1 and 2 expect their elements after the profile, split around the optional 205011
  // characters, in the same order as the element descriptors in ExpectedDescriptors.
  if (ext == 1 || ext == 2) {
    e.Code(1082, m.AscentNumber, 14);
    if (ext == 2) {
      e.Code(1083, m.ReleaseNumber, 3);
      e.Text(1095, m.Observer, 4);
      e.Code(2066, m.GroundSystem, 6);
      ExpectGroundSystem(e, m);
      e.Code(2103, m.Radome, 2);
    }
    e.Code(2191, m.GeopotentialCalc, 4);
    e.Text(25061, m.SoftwareId, 12);
    e.Text(1081, m.SerialNumber, 20);
  }
  // The 61616 group is expected as operator characters, cut to 11.
  if (m.Include61616) e.Text(205011, m.Group61616, 11);
  if (ext == 1 || ext == 2) {
    e.Code(2017, m.HumidityCorrection, 5);
    e.Scaled(2067, m.Frequency, -5);
    e.Code(2095, m.PressureSensor, 5);
    e.Code(2096, m.TemperatureSensor, 5);
    e.Code(2097, m.HumiditySensor, 5);
    if (ext == 2) {
      e.Code(2015, m.Completeness, 4);
      e.Code(2016, m.Configuration, 5);
      e.Code(2080, m.BalloonMaker, 6);
    }
    e.Code(2081, m.BalloonType, 5);
    e.Scaled(2082, m.BalloonWeight, 3);
    e.Code(2084, m.GasType, 4);
    if (ext == 2) {
      e.Scaled(2085, m.GasAmount, 3);
      e.Scaled(2086, m.TrainLength, 1);
    }
    // Termination elements are expected only for products that are not Part I.
    if (!msg.Product.PartI) {
      if (ext == 2) e.Code(35035, m.TerminationReason, 5);
      e.Text(205060, m.TerminationText, 60);
    }
  }
  return e;
}

// Scale of an element, for the comparison tolerance.
int ScaleOf(int code) {
  // CompareWith allows a hundredth of one unit at this scale: scale 2 gives 0.0001, scale -1 gives
  // 0.1 and scale -5 gives 1000.
  switch (code) {
    case 5001:
    case 6001:
    case 5015:
    case 6015: return 5;
    case 12101:
    case 12103:
    case 25065:
    case 25066: return 2;
    case 2082:
    case 2085: return 3;
    case 7030:
    case 7031:
    case 11002:
    case 2086:
    case 11061:
    case 11062: return 1;
    case 7004:
    case 20013: return -1;
    case 2067: return -5;
    default: return 0;
  }
}

std::string TrimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void CompareWith(const char* decoder, const tDecodedBUFR& d, const TExpected& e) {
  // The counts must match before the index-by-index comparison, or every later value would be
  // paired with the wrong one.
  ASSERT_EQ(d.Values.size(), e.values.size()) << decoder;
  for (size_t i = 0; i < e.values.size(); ++i) {
    const tDecodedValue& want = e.values[i];
    const tDecodedValue& got = d.Values[i];
    // For inserted characters only the 205 operator is checked, not its YYY part.
    const bool operatorData = want.Code / 1000 == 205;
    if (operatorData) ASSERT_EQ(got.Code / 1000, 205) << decoder << " value " << i;
    else ASSERT_EQ(got.Code, want.Code) << decoder << " value " << i;
    ASSERT_EQ(got.Missing, want.Missing) << decoder << " value " << i << " code " << want.Code
                                         << " got " << got.Value << " [" << got.Text << "]";
    // A missing value has nothing more to compare.
    if (want.Missing) continue;
    if (!want.Text.empty()) {
      EXPECT_EQ(TrimRight(got.Text), TrimRight(want.Text)) << decoder << " code " << want.Code;
    } else {
      const double tol = 0.01 * std::pow(10.0, -ScaleOf(want.Code));
      EXPECT_NEAR(got.Value, want.Value, tol) << decoder << " value " << i << " code " << want.Code;
    }
  }
}

// Section 3 as the message's rules list it, written out here apart from the
// encoder's layout table.
std::vector<int> ExpectedDescriptors(const TUAMessage& msg) {
  const int ext = msg.Codes.ExtMeta;
  const bool elements = ext == emShortList || ext == emFullList;
  const bool full = ext == emFullList;
  std::vector<int> d;
  auto add = [&d](std::initializer_list<int> codes) { d.insert(d.end(), codes); };
  // Ground-system block, with 201133 and 201000 around the two corrections, changing the data
  // width and then restoring it.
  const std::initializer_list<int> ground{7007, 2102, 201133, 25065, 25066, 201000};
  // With the 309057 template, only the ground block, the 61616 characters and the termination text
  // are added around the sequence.
  if (msg.Bufr.TempTemplate == ttTemp309057) {
    if (ext == emSequenceWithGround || full) add(ground);
    add({309057});
    if (msg.Meta.Include61616) add({205011});
    if (elements && !msg.Product.PartI) add({205060});
    return d;
  }
  // Otherwise 309052 may be preceded by 301128 and the ground block, and is followed by the
  // element list.
  if (ext == emSequence || ext == emSequenceWithGround) add({301128});
  if (ext == emSequenceWithGround) add(ground);
  add({309052});
  if (elements) {
    add({1082});
    if (full) add({1083, 1095, 2066, 7007, 2102, 201133, 25065, 25066, 201000, 2103});
    add({2191, 25061, 1081});
  }
  if (msg.Meta.Include61616) add({205011});
  if (elements) {
    add({2017, 2067, 2095, 2096, 2097});
    if (full) add({2015, 2016, 2080});
    add({2081, 2082, 2084});
    if (full) add({2085, 2086});
    if (!msg.Product.PartI) {
      if (full) add({35035});
      add({205060});
    }
  }
  return d;
}

void CheckHeader(const char* decoder, const tDecodedBUFR& d, const TUAMessage& msg) {
  // Edition 4, master table 0, category 2, sub-category 4 and local sub-category 255 are fixed for
  // every message.
  EXPECT_EQ(d.Edition, 4) << decoder;
  EXPECT_EQ(d.MasterTable, 0) << decoder;
  EXPECT_EQ(d.Centre, msg.Bufr.Centre) << decoder;
  EXPECT_EQ(d.SubCentre, msg.Bufr.SubCentre) << decoder;
  EXPECT_EQ(d.UpdateSequence, msg.Product.UpdateSequence) << decoder;
  EXPECT_EQ(d.Category, 2) << decoder;
  EXPECT_EQ(d.SubCategory, 4) << decoder;
  EXPECT_EQ(d.LocalSubCategory, 255) << decoder;
  EXPECT_EQ(d.MasterVersion, msg.Codes.MasterTableVersion) << decoder;
  EXPECT_EQ(d.LocalVersion, msg.Codes.LocalTableVersion) << decoder;
  // Only year through hour of the nominal time are compared.
  const TDateFields t = DecodeDateTime(msg.Ascent.NominalTime);
  EXPECT_EQ(d.Year, t.Year) << decoder;
  EXPECT_EQ(d.Month, t.Month) << decoder;
  EXPECT_EQ(d.Day, t.Day) << decoder;
  EXPECT_EQ(d.Hour, t.Hour) << decoder;
  EXPECT_EQ(d.Subsets, 1) << decoder;
  EXPECT_EQ(d.Descriptors, ExpectedDescriptors(msg)) << decoder;
}

}  // namespace

void EncodeAndDecode(TUAMessage& msg) {
  // Both decoders are held to the same expectations, so a failure that shows in only one of them
  // points at that decoder.
  const std::string m = EncodeBUFRMessage(msg);
  const TExpected e = ExpectedContent(msg);
  const tDecodedBUFR byEcCodes = DecodeWithEcCodes(m);
  CheckHeader("ecCodes", byEcCodes, msg);
  CompareWith("ecCodes", byEcCodes, e);
  const tDecodedBUFR byWreport = DecodeWithWreport(m);
  CheckHeader("wreport", byWreport, msg);
  CompareWith("wreport", byWreport, e);
}

namespace {

// An ascent with rejected and missing values sprinkled through it.
std::vector<tAscentLevel> MarkedProfile(int n, unsigned seed) {
  // Each kind of mark recurs with its own prime period, so the marks fall on different levels and
  // combine in different ways along the ascent; where k % 23 == 9 all rejection flags replace the
  // earlier ones.
  std::vector<tAscentLevel> levels = BuildProfile(n, seed);
  for (int k = 0; k < n; ++k) {
    tAscentLevel& l = levels[k];
    if (k % 7 == 3) l.RejFlags |= rfTemp;
    if (k % 11 == 5) l.RejFlags |= rfHumidity;
    if (k % 13 == 2) l.RejFlags |= rfWind;
    if (k % 17 == 4) l.RejFlags |= rfPosition;
    if (k % 19 == 6) l.RejFlags |= rfHeight;
    if (k % 23 == 9) l.RejFlags = rfAll;
    if (k % 29 == 7) l.Temp = static_cast<float>(kMissing);
    if (k % 31 == 8) l.WindDir = static_cast<float>(kMissing);
    if (k % 37 == 10) l.DewPoint = static_cast<float>(kMissing);
    if (k % 41 == 11) l.LatShift = l.LonShift = kMissing;
    if (k % 43 == 12) l.Height = static_cast<float>(kMissing);
    if (k % 47 == 13) l.Pressure = static_cast<float>(kMissing);
    // Adds tropopause, maximum-wind and standard significance to a few levels, so that rejections
    // can block them.
    if (k % 53 == 14) l.Sig |= sigTropopause | sigMaxWind | sigStandard;
  }
  // The last levels lose their wind, as when the radar loses the sonde.
  for (int k = n - n / 10; k < n; ++k) levels[k].WindSpeed = static_cast<float>(kMissing);
  return levels;
}

void AddShears(TUAMessage& msg) {
  // Four shear levels with distinct values, e.g. index 1 has time 1500, pressure 260, and shears
  // 5.25 below and 4.75 above.
  msg.Profile.ShearCount = 4;
  for (int i = 0; i < 4; ++i) {
    tWindShearLevel& s = msg.Profile.Shears[i];
    s = tWindShearLevel{};
    s.Time = 1200 + 300 * i;
    s.Pressure = 300 - 40 * i;
    s.Aux = 1;
    s.LatShift = 0.12 + 0.01 * i;
    s.LonShift = -0.3 - 0.02 * i;
    s.ShearBelow = 4.25f + i;
    s.ShearAbove = 3.75f + i;
    s.Sig = i == 0 ? sigMaxWind : i == 1 ? sigSignificantWind2 : sigTopOfWind;
  }
  // Index 1 expects its shear above to be missing.
  msg.Profile.Shears[1].RejFlags = sfShearAbove;
  msg.Profile.Shears[2].RejFlags = sfAll;  // never written
  msg.Profile.Shears[3].RejFlags = sfAux;
  msg.Profile.Shears[3].ShearBelow =
      static_cast<float>(kMissing);  // not usable: shear below decides
}

struct TCombination {
  int ext;
  bool include61616, partI;
};

class TDecoderRoundTrip : public ::testing::TestWithParam<TCombination> {};

TEST_P(TDecoderRoundTrip, EveryValueDecodesToTheAscent) {
  const TCombination c = GetParam();
  auto msg = std::make_unique<TTestMessage>();
  SetUpStation(*msg);
  SetFullMeta(*msg);
  msg->Codes.ExtMeta = static_cast<TExtMeta>(c.ext);
  msg->Meta.Include61616 = c.include61616;
  msg->Product.PartI = c.partI;
  msg->Product.UpdateSequence = 3;
  SetLevels(*msg, MarkedProfile(250, 100 + c.ext * 4 + c.include61616 * 2 + c.partI));
  AddShears(*msg);
  EncodeAndDecode(*msg);
}

std::vector<TCombination> AllCombinations() {
  std::vector<TCombination> all;
  // 7 extents times 2 times 2 flags give 28 cases, including extents 5 and 200 besides 0 to 4.
  for (int ext : {0, 1, 2, 3, 4, 5, 200})
    for (bool g : {false, true})
      for (bool p : {false, true}) all.push_back({ext, g, p});
  return all;
}

INSTANTIATE_TEST_SUITE_P(AllExtents, TDecoderRoundTrip, ::testing::ValuesIn(AllCombinations()),
                         [](const ::testing::TestParamInfo<TCombination>& i) {
                           // Names cases such as ExtMeta2_61616_BUFRI.
                           return "ExtMeta" + std::to_string(i.param.ext) +
                                  (i.param.include61616 ? "_61616" : "_no61616") +
                                  (i.param.partI ? "_BUFRI" : "_BUFRII");
                         });

// Metadata left at its defaults: every metadata element reads as missing or
// as the default code figure.
TEST(DecoderRoundTripDefaults, UnsetMetadataDecodesAsMissing) {
  // Extents 2 and 4 are the ones whose expectations include the ground-system elements.
  for (int ext : {2, 4}) {
    auto msg = std::make_unique<TTestMessage>();
    SetUpStation(*msg);
    msg->Codes.ExtMeta = static_cast<TExtMeta>(ext);
    msg->Product.PartI = false;
    // An empty group text is expected missing if the group is included.
    msg->Meta.Group61616 = "";
    SetLevels(*msg, BuildProfile(10, 7));
    EncodeAndDecode(*msg);
  }
}

// The largest ascents the model holds.
TEST(DecoderRoundTripLarge, FullSizeAscents) {
  for (int n : {2999, 3000}) {
    auto msg = std::make_unique<TTestMessage>();
    SetUpStation(*msg);
    SetFullMeta(*msg);
    msg->Codes.ExtMeta = emFullList;
    msg->Product.PartI = false;
    // The seed follows n, so the two sizes get different profiles.
    SetLevels(*msg, MarkedProfile(n, 4242 + n));
    EncodeAndDecode(*msg);
  }
}

}  // namespace
