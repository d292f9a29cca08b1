// Generated ascents of every Zef system loaded through LoadAscent, and the
// load sequence's files, fall-backs and questions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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

// A missing expected value requires a missing actual value; any other expected value is compared
// within the given tolerance. The row number only labels the failure.
void ExpectValue(double actual, double expected, double tolerance, const char* what, size_t row) {
  if (IsMissing(expected)) {
    EXPECT_TRUE(IsMissing(actual)) << what << " of level " << row << ": " << actual;
  } else {
    EXPECT_NEAR(actual, expected, tolerance) << what << " of level " << row;
  }
}

// Compares every field of a loaded level with the generator's expectation: measured values within
// 2e-3, latitude and longitude shifts within 1e-9, significance bits exactly. No loaded level may
// carry rejection flags.
void ExpectLevel(const tAscentLevel& L, const TZefExpectedLevel& e, size_t row) {
  ExpectValue(L.Time, e.Time, 2e-3, "time", row);
  ExpectValue(L.Height, e.Height, 2e-3, "height", row);
  ExpectValue(L.Pressure, e.Pressure, 2e-3, "pressure", row);
  ExpectValue(L.Temp, e.Temp, 2e-3, "temperature", row);
  ExpectValue(L.Humidity, e.Humidity, 2e-3, "humidity", row);
  ExpectValue(L.DewPoint, e.DewPoint, 2e-3, "dew point", row);
  ExpectValue(L.WindDir, e.WindDir, 2e-3, "wind direction", row);
  ExpectValue(L.WindSpeed, e.WindSpeed, 2e-3, "wind speed", row);
  ExpectValue(L.LatShift, e.LatShift, 1e-9, "latitude shift", row);
  ExpectValue(L.LonShift, e.LonShift, 1e-9, "longitude shift", row);
  EXPECT_EQ(L.Sig, e.Sig) << "level " << row << std::hex << ": " << L.Sig << " vs " << e.Sig;
  EXPECT_EQ(L.RejFlags, 0);
}

// The main profile with the surface-layer rows merged in by pressure, up to
// 100 hPa for "BUFR I".
std::vector<TZefExpectedLevel> Merged(const TZefAscent& a, bool partI) {
  std::vector<TZefExpectedLevel> merged;
  for (const auto& e : a.Table) {
    if (partI && e.Pressure < 100) break;
    merged.push_back(e);
  }
  // Only the surface-layer rows the generator marked as merged join the profile.
  for (size_t i = 0; i < a.Ground.size(); ++i)
    if (a.GroundMerged[i]) merged.push_back(a.Ground[i]);
  // Sorted by falling pressure. The sort is stable, so at equal pressure the table row, pushed
  // first, stays ahead of the surface-layer row.
  std::stable_sort(merged.begin(), merged.end(),
                   [](const auto& x, const auto& y) { return x.Pressure > y.Pressure; });
  return merged;
}

class ZefLoad : public ::testing::Test {
 protected:
  // Writes an ascent of the given system into an "archive" folder of the temporary directory. The
  // seed is 200 plus the system code, so each system gets its own reproducible atmosphere.
  TZefAscent Generate(int system, TZefAscentRequest request = {}) {
    request.SystemCode = system;
    request.Folder = dir_.Path() + "archive";
    request.Model.Seed = static_cast<uint32_t>(200 + system);
    // The profile sets carry winds of 100 m/s and more (one more column).
    if (!TUAZefMessage::UsesTAE3(system) && request.Model.JetMaxSpeed == 0)
      request.Model.JetMaxSpeed = 112;
    return WriteZefAscent(request);
  }
  // Sets the station from the request, the system code and the scripted prompt, then assigns the
  // description file. The prompt must be in place before LoadAscent asks anything.
  void Open(const TZefAscent& a, int system, const TZefAscentRequest& request = {}) {
    SetGeneratedStation(m_, request);
    m_.Station.SystemCode = static_cast<uint8_t>(system);
    m_.Prompt = &prompt_;
    uint8_t code = 0;
    ASSERT_TRUE(m_.AssignSourceFile(a.InfoFile, code));
  }
  // Runs LoadAscent under ErrorText and returns the text of what it raised, or an empty string.
  std::string Error() {
    return ErrorText([&] { m_.LoadAscent(); });
  }
  // The path of a companion file: the description file with its extension swapped.
  std::string File(const TZefAscent& a, const char* ext) { return ChangeFileExt(a.InfoFile, ext); }
  TTempDir dir_;
  TScriptedPrompt prompt_;
  TUAZefMessage m_;
};

class ZefLoadRoundTrip : public ZefLoad,
                         public ::testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(ZefLoadRoundTrip, GeneratedAscentLoadsAsIntended) {
  const auto [system, partI] = GetParam();
  const TZefAscent a = Generate(system);
  Open(a, system);
  m_.Product.PartI = partI;
  m_.Profile.ShearCount = 3;
  ASSERT_TRUE(m_.LoadAscent());
  EXPECT_TRUE(prompt_.Asked().empty());
  EXPECT_EQ(m_.Profile.ShearCount, 0);
  EXPECT_EQ(m_.Ascent.CloudGroup, "26350");
  EXPECT_FALSE(m_.Ascent.CloudGroupInvalid);
  const auto expected = Merged(a, partI);
  ASSERT_EQ(m_.Profile.LevelCount, expected.size());
  for (size_t i = 0; i < expected.size(); ++i) ExpectLevel(m_.Profile.Levels[i], expected[i], i);
  if (partI) {
    EXPECT_GE(m_.Profile.Levels[m_.Profile.LevelCount - 1].Pressure, 100);
  } else {
    EXPECT_LT(m_.Profile.Levels[m_.Profile.LevelCount - 1].Pressure, 10);
  }

  // The generator meant most levels to have a flight time and a position,
  // close to where its model flew the balloon.
  size_t timed = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    const tAscentLevel& L = m_.Profile.Levels[i];
    if (IsMissing(L.Time)) continue;
    ++timed;
    // Sample indexes the generator's flight profile, so the loaded time and shifts can be checked
    // against the model's own.
    ASSERT_GE(expected[i].Sample, 0);
    const TGenLevel& g = a.Profile[static_cast<size_t>(expected[i].Sample)];
    EXPECT_NEAR(L.Time, g.Time, 0.051) << i;
    EXPECT_NEAR(L.LatShift, g.LatShift, 2e-3) << i;
    EXPECT_NEAR(L.LonShift, g.LonShift, 2e-3) << i;
  }
  // More than half of the levels must carry a flight time.
  EXPECT_GT(timed, expected.size() / 2);
  uint32_t all = 0;
  for (int i = 0; i < m_.Profile.LevelCount; ++i) all |= m_.Profile.Levels[i].Sig;
  // The significance bits of all levels taken together must include every bit of 0x1E7.
  EXPECT_EQ(all & 0x1E7u, 0x1E7u) << std::hex << all;
  // Only for profile-set systems and the full profile: the 112 m/s jet set in Generate must show
  // up both as a max-wind level and as a wind of at least 100.
  if (!TUAZefMessage::UsesTAE3(system) && !partI) {
    EXPECT_TRUE(all & sigMaxWind);
    EXPECT_TRUE(std::any_of(m_.Profile.Levels.begin(),
                            m_.Profile.Levels.begin() + m_.Profile.LevelCount,
                            [](const tAscentLevel& L) { return L.WindSpeed >= 100; }));
  }
}

// Systems 0 to 7, each with and without Part I, make sixteen runs.
INSTANTIATE_TEST_SUITE_P(AllSystems, ZefLoadRoundTrip,
                         ::testing::Combine(::testing::Range(0, 8), ::testing::Bool()));

// Many atmospheres and flight lengths: every level attaches as the
// generator meant, in every height class of the systems.
TEST(ZefLoadSeeds, EveryAtmosphereLoadsAsIntended) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    for (int system : {0, 2, 3, 6}) {
      TTempDir dir;
      TZefAscentRequest request;
      request.SystemCode = system;
      request.Folder = dir.Path();
      request.Model.Seed = seed;
      // Over seeds 1 to 20 this gives 427 to 2840 levels.
      request.Model.LevelCount = 300 + static_cast<int>(seed) * 127;  // below the 3000 cut
      // Writes the files and opens them, returning the message, the files and the prompt together;
      // the test stops if that fails.
      const auto opened = OpenGeneratedZefAscent(request);
      ASSERT_TRUE(opened);
      const TZefAscent& a = opened->Files;
      TUAZefMessage& m = opened->Message;
      m.Product.PartI = false;
      ASSERT_TRUE(m.LoadAscent());
      const auto expected = Merged(a, false);
      ASSERT_EQ(m.Profile.LevelCount, expected.size()) << seed << " " << system;
      // The trace is set after the count check, which labels its own failure with the seed and
      // system.
      SCOPED_TRACE("seed " + std::to_string(seed) + " system " + std::to_string(system));
      for (size_t i = 0; i < expected.size(); ++i) ExpectLevel(m.Profile.Levels[i], expected[i], i);
    }
  }
}

// Systems 2, 4, 6: the .SP file marks its rows with both significant-wind
// bits; without it the operator is asked.
TEST_F(ZefLoad, SpecialPointsOfTheRawSeries) {
  const TZefAscent a = Generate(4);
  // The generated set must contain special points, otherwise the check below proves nothing.
  ASSERT_FALSE(a.SPTimes.empty());
  Open(a, 4);
  m_.Product.PartI = false;
  ASSERT_TRUE(m_.LoadAscent());
  size_t marked = 0;
  // Levels are matched to special points by time rounded to whole units. Each match must carry
  // both bits of 0x180, and at least one level must match.
  for (double t : a.SPTimes)
    for (int i = 0; i < m_.Profile.LevelCount; ++i)
      if (IsPresent(m_.Profile.Levels[i].Time) &&
          std::lround(m_.Profile.Levels[i].Time) == std::lround(t)) {
        EXPECT_EQ(m_.Profile.Levels[i].Sig & 0x180u, 0x180u) << t;
        ++marked;
      }
  EXPECT_GT(marked, 0u);

  // Without .SP: "Продолжить" loads without the marks, the other answer
  // ends the load with the raw file's error.
  ASSERT_TRUE(DeleteFileAt(File(a, ".SP")));
  // Answer 1 is queued before the load that asks. The question must come exactly once, with a
  // title, a text and two buttons, icon 3, default button 2 and cancel 0.
  prompt_.Answer(1);
  ASSERT_TRUE(m_.LoadAscent());
  ASSERT_EQ(prompt_.Asked().size(), 1u);
  const TAskedQuestion& q = prompt_.Asked()[0];
  EXPECT_EQ(
      q.texts,
      (std::vector<std::string>{
          txt("Запрос ") + a.InfoFile,
          txt("Нет файла особых точек SP!\rОсобые точки ветра могут быть учтены не полностью"),
          txt("Продолжить"), txt("Отменить формирование BUFR")}));
  EXPECT_EQ(q.icon, 3);
  EXPECT_EQ(q.defaultButton, 2);
  EXPECT_EQ(q.cancelButton, 0);
  // This answer serves the next load, which then raises the raw file's read error.
  prompt_.Answer(2);
  EXPECT_EQ(Error(), txt("Ошибка чтения RAW!"));
}

TEST_F(ZefLoad, TableFallBacks) {
  // System 0 reads .tae3 only.
  TZefAscentRequest request;
  const TZefAscent a = Generate(0);
  Open(a, 0);
  // With ".tae3" renamed to ".tae03", system 0 fails and names ".tae3" alone, so it has no
  // fall-back.
  ASSERT_TRUE(RenameFileTo(File(a, ".tae3"), File(a, ".tae03")));
  EXPECT_EQ(Error(), txt("Нет файла tae3!"));

  // System 2 falls back to .tae03; without either it fails.
  request.UseTae03 = true;
  // A second ascent in its own folder, for system 2, written with ".tae03" in place of ".tae3".
  TTempDir other;
  request.Folder = other.Path();
  request.SystemCode = 2;
  const TZefAscent b = WriteZefAscent(request);
  TUAZefMessage m;
  SetGeneratedStation(m, request);
  m.Prompt = &prompt_;
  uint8_t code = 0;
  ASSERT_TRUE(m.AssignSourceFile(b.InfoFile, code));
  m.Product.PartI = false;
  ASSERT_TRUE(m.LoadAscent());
  // More levels than the table, because surface-layer rows are merged in.
  EXPECT_GT(m.Profile.LevelCount, static_cast<int>(b.Table.size()));
  ASSERT_TRUE(DeleteFileAt(ChangeFileExt(b.InfoFile, ".tae03")));
  // Without either table file LoadAscent throws rather than returning false; the catch checks the
  // exact text.
  try {
    m.LoadAscent();
    FAIL();
  } catch (const EAeroError& e) {
    EXPECT_EQ(std::string(e.what()), txt("Нет файлов tae3/tae03!"));
  }
}

TEST_F(ZefLoad, MissingSurfaceLayerIsAsked) {
  // Answer 1 continues and LoadAscent returns true; answer 2 cancels and it returns false without
  // throwing. Each run asks exactly once, with default button 1.
  for (int answer : {1, 2}) {
    TZefAscentRequest request;
    request.WriteGround = false;
    const TZefAscent a = Generate(7, request);
    TUAZefMessage m;
    // The station is set by hand here, not through SetGeneratedStation.
    m.Station.SystemCode = 7;
    m.Station.StationInd = 27612;
    m.Station.StationLat = request.Model.StationLat;
    m.Station.StationLon = request.Model.StationLon;
    TScriptedPrompt prompt;
    m.Prompt = &prompt;
    uint8_t code = 0;
    ASSERT_TRUE(m.AssignSourceFile(a.InfoFile, code));
    m.Product.PartI = false;
    prompt.Answer(answer);
    EXPECT_EQ(m.LoadAscent(), answer == 1);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    const TAskedQuestion& q = prompt.Asked()[0];
    EXPECT_EQ(q.texts, (std::vector<std::string>{
                           txt("Запрос ") + a.InfoFile,
                           txt("Нет файла ПРИЗЕМНЫЙ СЛОЙ GLAYER!\rПродолжить формирование BUFR без "
                               "данных ПРИЗЕМНЫЙ СЛОЙ?"),
                           txt("Продолжить"), txt("Отменить")}));
    EXPECT_EQ(q.icon, 3);
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(q.cancelButton, 0);
    if (answer == 1) {
      // TAE-3 and raw data without the surface layer.
      ASSERT_EQ(m.Profile.LevelCount, a.Table.size());
      for (size_t i = 0; i < a.Table.size(); ++i) ExpectLevel(m.Profile.Levels[i], a.Table[i], i);
    }
  }
}

TEST_F(ZefLoad, MissingRawSeriesIsAsked) {
  for (int answer : {1, 2}) {
    TZefAscentRequest request;
    // No raw series is written for system 6.
    request.WriteRaw = false;
    TTempDir dir;
    request.Folder = dir.Path();
    request.SystemCode = 6;
    const auto opened = OpenGeneratedZefAscent(request);
    ASSERT_TRUE(opened);
    const TZefAscent& a = opened->Files;
    TUAZefMessage& m = opened->Message;
    TScriptedPrompt& prompt = opened->Prompt;
    m.Product.PartI = false;
    prompt.Answer(answer);
    EXPECT_EQ(m.LoadAscent(), answer == 1);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].texts,
              (std::vector<std::string>{
                  txt("Запрос ") + a.InfoFile,
                  txt("Нет файла исходных данных RAW\rПродолжить формирование BUFR без привязки "
                      "результатов зондирования к полетному времени и координатам?"),
                  txt("Продолжить"), txt("Отменить")}));
    EXPECT_EQ(prompt.Asked()[0].defaultButton, 1);
    if (answer == 1) {
      const auto expected = Merged(a, false);
      ASSERT_EQ(m.Profile.LevelCount, expected.size());
      // Without the raw series no level is tied to flight time or position, so time and latitude
      // shift stay missing on every level.
      for (int i = 0; i < m.Profile.LevelCount; ++i) {
        EXPECT_TRUE(IsMissing(m.Profile.Levels[i].Time)) << i;
        EXPECT_TRUE(IsMissing(m.Profile.Levels[i].LatShift)) << i;
      }
    }
  }
}

TEST_F(ZefLoad, RawFileWithoutHeaderEndsTheLoad) {
  // System 0 reads ".RAWDATA" and system 2 reads ".RAW"; each is replaced by a single data row
  // with no header.
  for (int system : {0, 2}) {
    TTempDir dir;
    TZefAscentRequest request;
    request.Folder = dir.Path();
    request.SystemCode = system;
    const TZefAscent a = WriteZefAscent(request);
    const char* ext = system == 0 ? ".RAWDATA" : ".RAW";
    WriteTestFile(ChangeFileExt(a.InfoFile, ext),
                  "  12.0  1200  1000  45.00  90.00   5.2  70.0\r\n");
    TUAZefMessage m;
    m.Station.SystemCode = static_cast<uint8_t>(system);
    m.Station.StationInd = 27612;
    TScriptedPrompt prompt;
    m.Prompt = &prompt;
    uint8_t code = 0;
    ASSERT_TRUE(m.AssignSourceFile(a.InfoFile, code));
    try {
      m.LoadAscent();
      FAIL() << system;
    } catch (const EAeroError& e) {
      // ext + 1 skips the leading dot, so the expected text names "RAWDATA" or "RAW". The error is
      // raised at once, with no question.
      EXPECT_EQ(std::string(e.what()), txt("Ошибка чтения ") + (ext + 1) + "!");
    }
  }
}

// A table that ends with its header (cut short, say) used to give a
// product of the surface layer alone, or nothing without a word.
TEST_F(ZefLoad, TableWithoutLevelsEndsTheLoadNamingTheFile) {
  const TZefAscent a = Generate(2);
  // A table file that holds the header and no levels.
  WriteTestFile(File(a, ".tae3"), FormatTAE3(2, 27612, "26350", {}, {}));
  Open(a, 2);
  // The error names the file as DisplayPath shows it. Nothing is asked, and the profile stays
  // empty, so no surface-layer rows are kept either.
  EXPECT_EQ(ErrorText([&] { m_.LoadAscent(); }),
            txt("Файл ") + DisplayPath(File(a, ".tae3")) + txt(": в нем нет ни одного уровня"));
  EXPECT_TRUE(prompt_.Asked().empty());
  EXPECT_EQ(m_.Profile.LevelCount, 0);
}

// A system code outside 0 to 7, set after the file was assigned: LoadAscent returns false without
// raising.
TEST_F(ZefLoad, OtherSystemNumbersLoadNothing) {
  const TZefAscent a = Generate(0);
  Open(a, 0);
  m_.Station.SystemCode = 9;
  EXPECT_FALSE(m_.LoadAscent());
}

// --- the profile set ---------------------------------------------------------

TEST_F(ZefLoad, ProfileFiles) {
  const TZefAscent a = Generate(3);
  Open(a, 3);
  m_.Product.PartI = false;
  // .prof.1 is preferred over .prof.
  std::string prof;
  ASSERT_TRUE(ReadFileBytes(File(a, ".prof"), prof));
  // The newline after "SP" ends the heading and the next one ends the first data row, so ".prof.1"
  // gets the heading and one row.
  const size_t cut = prof.find('\n', prof.find('\n', prof.find("SP")) + 1);  // heading + one row
  WriteTestFile(ChangeFileExt(a.InfoFile, ".prof.1"), prof.substr(0, cut + 1));
  ASSERT_TRUE(m_.LoadAscent());
  // The one-row ".prof.1" must give fewer than 25 levels; once it is deleted, ".prof" must give
  // more levels than the table.
  EXPECT_LT(m_.Profile.LevelCount, 25);
  ASSERT_TRUE(DeleteFileAt(ChangeFileExt(a.InfoFile, ".prof.1")));
  ASSERT_TRUE(m_.LoadAscent());
  EXPECT_GT(m_.Profile.LevelCount, static_cast<int>(a.Table.size()));

  // A column heading without "SP": false, and nothing asked.
  std::string noSP = prof;
  // "S " keeps the text the same length, so the only difference is the missing "SP" heading.
  noSP.replace(noSP.find("SP"), 2, "S ");
  WriteTestFile(File(a, ".prof"), noSP);
  EXPECT_FALSE(m_.LoadAscent());
  EXPECT_TRUE(prompt_.Asked().empty());

  // Without either file.
  ASSERT_TRUE(DeleteFileAt(File(a, ".prof")));
  EXPECT_EQ(Error(), txt("Нет файла prof!"));
}

TEST_F(ZefLoad, ProfileWithoutGround) {
  TZefAscentRequest request;
  request.WriteGround = false;
  const TZefAscent a = Generate(5, request);
  Open(a, 5);
  m_.Product.PartI = false;
  // Answers for two loads: the first continues with the table alone, the second cancels and
  // returns false. The second question names ".GROUND" for system 5.
  prompt_.Answer(1).Answer(2);
  ASSERT_TRUE(m_.LoadAscent());
  ASSERT_EQ(m_.Profile.LevelCount, a.Table.size());
  EXPECT_FALSE(m_.LoadAscent());
  ASSERT_EQ(prompt_.Asked().size(), 2u);
  EXPECT_EQ(
      prompt_.Asked()[1].texts,
      (std::vector<std::string>{txt("Запрос ") + a.InfoFile,
                                txt("Нет файла ПРИЗЕМНЫЙ СЛОЙ GROUND!\rПродолжить формирование "
                                    "BUFR без данных ПРИЗЕМНЫЙ СЛОЙ?"),
                                txt("Продолжить"), txt("Отменить")}));
}

TEST_F(ZefLoad, SurfaceLayerCancelledEndsWithItsError) {
  const TZefAscent a = Generate(1);
  std::string ground;
  ASSERT_TRUE(ReadFileBytes(File(a, ".GROUND"), ground));
  // Finds the surface layer's header line and puts a row with "x" in its first field right after
  // it.
  const size_t header = ground.find(txt("ПРИЗЕМНЫЙ СЛОЙ"));
  const size_t rows = ground.find('\n', header) + 1;
  ground.insert(rows, "  x 999.0  3 270  12.4  85 2.1\r\n");
  WriteTestFile(File(a, ".GROUND"), ground);
  Open(a, 1);
  // Answer 3 to the question this row raises ends the load with the surface layer's read error.
  prompt_.Answer(3);
  EXPECT_EQ(Error(), txt("Ошибка чтения GROUND!"));
}

TEST_F(ZefLoad, ProfileOfThreeThousandRowsIsCut) {
  // Both 3000 and 3001 rows bring one single-button notice, and then the profile is cut to
  // kMaxLevels.
  for (int rows : {3000, 3001}) {
    TTempDir dir;
    TZefAscentRequest request;
    request.Folder = dir.Path();
    request.SystemCode = 1;
    request.TableRows = rows;
    const auto opened = OpenGeneratedZefAscent(request);
    ASSERT_TRUE(opened);
    const TZefAscent& a = opened->Files;
    ASSERT_EQ(a.Table.size(), static_cast<size_t>(rows));
    TUAZefMessage& m = opened->Message;
    TScriptedPrompt& prompt = opened->Prompt;
    m.Product.PartI = false;
    ASSERT_TRUE(m.LoadAscent());
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_FALSE(prompt.Asked()[0].multiButton);
    EXPECT_EQ(prompt.Asked()[0].Text(), txt("Слишком много уровней...\rвыпуск будет обрезан!"));
    ASSERT_EQ(m.Profile.LevelCount, kMaxLevels);
    // The surface layer was read (and stopped at its first new row): the
    // profile is the file's first 3000 rows.
    for (size_t i = 0; i < 3000; i += 111) ExpectLevel(m.Profile.Levels[i], a.Table[i], i);
  }
}

// A station east of 179 E whose balloon crosses the date line keeps a
// small longitude shift (BUFR carries -180 .. 180).
TEST_F(ZefLoad, LongitudeShiftAcrossTheDateLine) {
  bool crossed = false;
  for (int system : {2, 5}) {
    // Stations just east and just west of 180.
    for (double lon : {179.99, -179.99}) {
      TTempDir dir;
      TZefAscentRequest request;
      request.Folder = dir.Path();
      request.SystemCode = system;
      request.Model.StationLon = lon;
      request.Model.StationLat = 64.7;
      const auto opened = OpenGeneratedZefAscent(request);
      ASSERT_TRUE(opened);
      TUAZefMessage& m = opened->Message;
      m.Product.PartI = false;
      ASSERT_TRUE(m.LoadAscent());
      for (int i = 0; i < m.Profile.LevelCount; ++i) {
        const tAscentLevel& L = m.Profile.Levels[i];
        if (IsMissing(L.LonShift)) continue;
        // Every shift stays under 5 in size, so none jumps by about 360 at the date line.
        EXPECT_LT(std::fabs(L.LonShift), 5.0) << i;
        // A crossing counts when the station longitude plus the shift goes past ±180; at least one
        // of the four runs must show one.
        crossed |= std::fabs(lon + L.LonShift) > 180;
      }
    }
  }
  EXPECT_TRUE(crossed);
}

}  // namespace
