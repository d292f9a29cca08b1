// Generated ascents of every TAE-3 system read back through the readers.
#include <gtest/gtest.h>

#include <algorithm>

#include "GeneratedAscent.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "base/TextUtils.h"
#include "sources/UAZefMessage.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

// The same rule as in the load tests, with a fixed tolerance of 2e-3.
void ExpectValue(double actual, double expected, const char* what, size_t row) {
  if (IsMissing(expected)) {
    EXPECT_TRUE(IsMissing(actual)) << what << " of row " << row << ": " << actual;
  } else {
    EXPECT_NEAR(actual, expected, 2e-3) << what << " of row " << row;
  }
}

// Time and position shifts are not compared, because the table reader alone does not set them.
void ExpectLevel(const tAscentLevel& L, const TZefExpectedLevel& e, size_t row) {
  ExpectValue(L.Height, e.Height, "height", row);
  ExpectValue(L.Pressure, e.Pressure, "pressure", row);
  ExpectValue(L.Temp, e.Temp, "temperature", row);
  ExpectValue(L.Humidity, e.Humidity, "humidity", row);
  ExpectValue(L.DewPoint, e.DewPoint, "dew point", row);
  ExpectValue(L.WindDir, e.WindDir, "wind direction", row);
  ExpectValue(L.WindSpeed, e.WindSpeed, "wind speed", row);
  EXPECT_EQ(L.Sig, e.Sig) << "row " << row;
}

class ZefRoundTrip : public ::testing::TestWithParam<int> {
 protected:
  // The table alone: the .SP points mark their levels only when the load
  // sequence reads the raw series (ZefLoadAscentTest.cpp).
  TZefAscent Generate(TZefAscentRequest request, bool withSP = false) {
    request.WriteSP = withSP;
    // Seeded 100 plus the system code, so these atmospheres differ from the load tests' sets.
    request.SystemCode = GetParam();
    request.Folder = dir_.Path() + "archive";
    request.Model.Seed = static_cast<uint32_t>(100 + GetParam());
    return WriteZefAscent(request);
  }
  // Sets the station index and barometer height the reader uses. The description file must give
  // code 255 for system 0 and 90 for every other system.
  void Open(TUAZefMessage& m, const TZefAscent& a) {
    m.Station.SystemCode = static_cast<uint8_t>(GetParam());
    m.Station.StationInd = 27612;
    m.Station.StationBarometerHeight = 147;
    m.Prompt = &prompt_;
    uint8_t code = 0;
    ASSERT_TRUE(m.AssignSourceFile(a.InfoFile, code));
    EXPECT_EQ(code, GetParam() == 0 ? 255 : 90);
  }
  // Opens the ".tae3" file directly and empties the profile first, so ReadTAE3 starts with no
  // levels; the table's form follows from the system code.
  bool ReadTable(TUAZefMessage& m) {
    TTextFile f;
    EXPECT_TRUE(f.Open(ChangeFileExt(m.Ascent.SourceFile, ".tae3")));
    m.Profile.LevelCount = 0;
    return m.ReadTAE3(TUAZefMessage::TAE3FormOf(GetParam()), f);
  }
  TTempDir dir_;
  TScriptedPrompt prompt_;
};

// The table alone must load without a question, with the generator's cloud group and the same rows
// as the generator's table.
TEST_P(ZefRoundTrip, TableAndSurfaceLayerReadBackAsGenerated) {
  const TZefAscent a = Generate({});
  TUAZefMessage m;
  Open(m, a);
  m.Product.PartI = false;
  ASSERT_TRUE(ReadTable(m));
  EXPECT_TRUE(prompt_.Asked().empty());
  EXPECT_EQ(m.Ascent.CloudGroup, "26350");
  ASSERT_EQ(m.Profile.LevelCount, a.Table.size());
  for (size_t i = 0; i < a.Table.size(); ++i) ExpectLevel(m.Profile.Levels[i], a.Table[i], i);
  // The table holds what a station reports: all of these kinds occur.
  uint32_t all = 0;
  for (const auto& e : a.Table) all |= e.Sig;
  EXPECT_EQ(all & 0x200E7u, 0x200E7u) << std::hex << all;
  EXPECT_TRUE(
      std::any_of(a.Table.begin(), a.Table.end(), [](const auto& e) { return IsMissing(e.Temp); }));
  EXPECT_TRUE(
      std::any_of(a.Table.begin(), a.Table.end(), [](const auto& e) { return e.Humidity == 100; }));

  // The surface layer goes in between by pressure.
  std::string ground;
  ASSERT_TRUE(m.GetSurfaceLayerFile(ground));
  ASSERT_TRUE(m.ReadSurfaceLayer(ground));
  // The expected profile is built by falling pressure, with a stable sort so table rows come first
  // at equal pressure; it must hold more than ten rows beyond the table.
  std::vector<TZefExpectedLevel> merged = a.Table;
  for (size_t i = 0; i < a.Ground.size(); ++i)
    if (a.GroundMerged[i]) merged.push_back(a.Ground[i]);
  std::stable_sort(merged.begin(), merged.end(),
                   [](const auto& x, const auto& y) { return x.Pressure > y.Pressure; });
  ASSERT_EQ(m.Profile.LevelCount, merged.size());
  EXPECT_GT(merged.size(), a.Table.size() + 10);
  for (size_t i = 0; i < merged.size(); ++i) ExpectLevel(m.Profile.Levels[i], merged[i], i);
}

TEST_P(ZefRoundTrip, PartIEndsAtOneHundredHectopascals) {
  const TZefAscent a = Generate({});
  TUAZefMessage m;
  Open(m, a);
  m.Product.PartI = true;
  ASSERT_TRUE(ReadTable(m));
  // n counts the rows before the first one under 100 hPa. The loaded count must equal n, be fewer
  // than the table's rows, and end exactly at 100.
  const size_t n = static_cast<size_t>(
      std::find_if(a.Table.begin(), a.Table.end(), [](const auto& e) { return e.Pressure < 100; }) -
      a.Table.begin());
  ASSERT_EQ(m.Profile.LevelCount, n);
  EXPECT_LT(n, a.Table.size());
  EXPECT_FLOAT_EQ(m.Profile.Levels[n - 1].Pressure, 100);
  for (size_t i = 0; i < n; ++i) ExpectLevel(m.Profile.Levels[i], a.Table[i], i);
}

TEST_P(ZefRoundTrip, TheFilesOfTheSystemAreThere) {
  const TZefAscent a = Generate({}, true);
  TUAZefMessage m;
  Open(m, a);
  std::string path;
  EXPECT_TRUE(m.GetTempFile(1, path));
  EXPECT_TRUE(m.GetLayerFile(path));
  EXPECT_TRUE(m.GetSurfaceLayerFile(path));
  // Form A sets carry ".SPoints" and ".RAWDATA" and no ".SP"; form B sets carry ".RAW" and ".SP".
  const bool formA = TUAZefMessage::TAE3FormOf(GetParam()) == TTAE3Form::A;
  EXPECT_EQ(FileExists(ChangeFileExt(a.InfoFile, ".SPoints")), formA);
  EXPECT_TRUE(FileExists(ChangeFileExt(a.InfoFile, formA ? ".RAWDATA" : ".RAW")));
  EXPECT_EQ(FileExists(ChangeFileExt(a.InfoFile, ".SP")), !formA);
  // The coded text: four parts at line starts, each ending with "=", lines
  // of a teletype's length, the sonde group in part B.
  ASSERT_TRUE(m.GetTempFile(1, path));
  std::string kn4;
  ASSERT_TRUE(ReadFileBytes(path, kn4));
  size_t at = 0;
  // Each part is searched from the "=" that closes the previous one, so the parts must come in
  // this order, each at the start of a line.
  for (const char* part : {"TTAA ", "TTBB ", "TTCC ", "TTDD "}) {
    const size_t p = kn4.find(part, at);
    ASSERT_NE(p, std::string::npos) << part;
    EXPECT_TRUE(p == 0 || kn4[p - 1] == '\n') << part;
    at = kn4.find('=', p);
    ASSERT_NE(at, std::string::npos) << part;
  }
  // The sonde group follows 31313 after a blank or a line break.
  const size_t g = kn4.find("31313");
  ASSERT_NE(g, std::string::npos);
  // After "31313" one blank is skipped, or otherwise a two-character line break; the next five
  // characters must be "59003".
  EXPECT_EQ(kn4.substr(g + (kn4[g + 5] == ' ' ? 6 : 7), 5), "59003");
  // No line may be longer than 70 characters.
  for (const std::string& line : SplitString(kn4, '\n')) EXPECT_LE(line.size(), 70u);
}

// Form A only: form B has no special-points file.
class ZefRoundTripFormA : public ZefRoundTrip {};

TEST_P(ZefRoundTripFormA, WithoutSpecialPointsFile) {
  TZefAscentRequest request;
  // A form A set without special points asks one question, answered with 1. The levels still match
  // the table, but the first level carries no sigSurface bit.
  request.WriteSPoints = false;
  const TZefAscent a = Generate(request);
  TUAZefMessage m;
  Open(m, a);
  m.Product.PartI = false;
  prompt_.Answer(1);
  ASSERT_TRUE(ReadTable(m));
  ASSERT_EQ(prompt_.Asked().size(), 1u);
  ASSERT_EQ(m.Profile.LevelCount, a.Table.size());
  for (size_t i = 0; i < a.Table.size(); ++i) ExpectLevel(m.Profile.Levels[i], a.Table[i], i);
  EXPECT_EQ(m.Profile.Levels[0].Sig & sigSurface, 0u);
}

// 2999 rows load in full; the surface layer then adds levels up to kMaxLevels and stops without
// failing.
TEST_P(ZefRoundTrip, TheLevelLimit) {
  TZefAscentRequest request;
  request.TableRows = 2999;
  const TZefAscent a = Generate(request);
  ASSERT_EQ(a.Table.size(), 2999u);
  TUAZefMessage m;
  Open(m, a);
  m.Product.PartI = false;
  ASSERT_TRUE(ReadTable(m));
  ASSERT_EQ(m.Profile.LevelCount, 2999);
  for (size_t i = 0; i < a.Table.size(); i += 97) ExpectLevel(m.Profile.Levels[i], a.Table[i], i);
  // The surface layer fills the profile up to its 3000 levels and stops.
  std::string ground;
  ASSERT_TRUE(m.GetSurfaceLayerFile(ground));
  ASSERT_TRUE(m.ReadSurfaceLayer(ground));
  EXPECT_EQ(m.Profile.LevelCount, kMaxLevels);

  request.TableRows = 3000;
  const TZefAscent b = Generate(request);
  TUAZefMessage m2;
  Open(m2, b);
  m2.Product.PartI = false;
  // With 3000 rows ReadTAE3 throws, while the load sequence cuts the profile with a notice. The
  // 2999 rows read before the throw stay in the profile.
  try {
    ReadTable(m2);
    FAIL() << "3000 rows were accepted";
  } catch (const EAeroError& e) {
    EXPECT_EQ(std::string(e.what()), txt("ТАЭ-3 -ошибка:Слишком много уровней...?!"));
  }
  EXPECT_EQ(m2.Profile.LevelCount, 2999);
}

// The TAE-3 systems are 0, 2, 4, 6 and 7; form A covers only 0 and 7.
INSTANTIATE_TEST_SUITE_P(TAE3Systems, ZefRoundTrip, ::testing::Values(0, 2, 4, 6, 7));
INSTANTIATE_TEST_SUITE_P(FormASystems, ZefRoundTripFormA, ::testing::Values(0, 7));

}  // namespace

namespace {

// Many atmospheres: the generator and the readers agree on every one.
TEST(ZefRoundTripSeeds, EveryAtmosphereReadsBack) {
  for (uint32_t seed = 1; seed <= 25; ++seed) {
    for (int system : {0, 4}) {
      TTempDir dir;
      TZefAscentRequest request;
      request.SystemCode = system;
      request.Folder = dir.Path();
      request.Model.Seed = seed;
      // Seeds 1 to 25 give 397 to 2725 rows.
      request.Model.LevelCount = 300 + static_cast<int>(seed) * 97;
      request.WriteSP = false;  // the table alone
      const auto opened = OpenGeneratedZefAscent(request);
      ASSERT_TRUE(opened);
      const TZefAscent& a = opened->Files;
      TUAZefMessage& m = opened->Message;
      TScriptedPrompt& prompt = opened->Prompt;
      m.Product.PartI = false;
      TTextFile f;
      ASSERT_TRUE(f.Open(ChangeFileExt(a.InfoFile, ".tae3")));
      ASSERT_TRUE(m.ReadTAE3(TUAZefMessage::TAE3FormOf(system), f)) << seed;
      ASSERT_EQ(m.Profile.LevelCount, a.Table.size()) << seed;
      for (size_t i = 0; i < a.Table.size(); ++i) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " system " + std::to_string(system));
        ExpectLevel(m.Profile.Levels[i], a.Table[i], i);
      }
      std::string ground;
      ASSERT_TRUE(m.GetSurfaceLayerFile(ground));
      ASSERT_TRUE(m.ReadSurfaceLayer(ground));
      // The expected count is the table rows plus each surface-layer row marked as merged; no
      // question may be asked.
      size_t merged = a.Table.size();
      for (bool b : a.GroundMerged) merged += b;
      EXPECT_EQ(m.Profile.LevelCount, merged) << seed;
      EXPECT_TRUE(prompt.Asked().empty()) << seed;
    }
  }
}

}  // namespace
