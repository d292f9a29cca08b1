// The generated raw series and profile file hold the generated ascent in
// the columns their readers take it from.
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "model/UAMessage.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  TTextFile f;
  EXPECT_TRUE(f.Open(path));
  while (!f.Eof()) lines.push_back(f.ReadTextLine());
  return lines;
}

double Field(const std::string& line, size_t from, size_t width) {
  double v = 0;
  const std::string t = Trim(std::string_view(line).substr(from - 1, width));
  return ParseReal(t, v) ? v : kMissing;
}

TEST(ZefGeneratorFiles, RawSeriesHasOneRecordPerSampleAndMatchesTheTable) {
  for (int system : {0, 2}) {
    TTempDir dir;
    TZefAscentRequest request;
    request.SystemCode = system;
    request.Folder = dir.Path();
    const TZefAscent a = WriteZefAscent(request);
    const auto lines = Lines(ChangeFileExt(a.InfoFile, system == 0 ? ".RAWDATA" : ".RAW"));
    size_t first = 0;
    while (first < lines.size() && lines[first].find(txt("ВРЕМ")) == std::string::npos &&
           lines[first].find('U') == std::string::npos)
      ++first;
    ASSERT_LT(first, lines.size());
    ASSERT_EQ(lines.size() - first - 1, a.Profile.size());
    // Every table row (but the lowest) has its record: same height to the
    // metre, same temperature to 0.1.
    for (size_t k = 1; k < a.Table.size(); ++k) {
      const TZefExpectedLevel& e = a.Table[k];
      const std::string& rec = lines[first + 1 + static_cast<size_t>(e.Sample)];
      const std::vector<std::string> w = SplitBlanks(rec);
      ASSERT_EQ(w.size(), 7u) << rec;
      double t = 0, h = 0;
      ASSERT_TRUE(ParseReal(w[0], t));
      // A level without a temperature gets no time from the reader.
      if (IsPresent(e.Time)) EXPECT_NEAR(t, e.Time, 1e-9) << rec;
      else EXPECT_TRUE(IsMissing(e.Temp)) << rec;
      ASSERT_TRUE(ParseReal(w[1], h));
      EXPECT_EQ(std::lround(h), std::lround(e.Height)) << rec;
      double temp = kMissing;
      if (w[5] != "/") {
        ASSERT_TRUE(ParseReal(w[5], temp));
      }
      if (IsPresent(e.Temp)) {
        EXPECT_NEAR(temp, e.Temp, 1e-6) << rec;
      }
    }
    EXPECT_EQ(a.SPTimes.empty(), system == 0);
  }
}

TEST(ZefGeneratorFiles, ProfileFileColumnsFollowTheTimeWidth) {
  TTempDir dir;
  TZefAscentRequest request;
  request.SystemCode = 5;
  request.Folder = dir.Path();
  request.Model.JetMaxSpeed = 115;  // speeds of 100 m/s and more take one more column
  const TZefAscent a = WriteZefAscent(request);
  EXPECT_FALSE(FileExists(ChangeFileExt(a.InfoFile, ".tae3")));
  const auto lines = Lines(ChangeFileExt(a.InfoFile, ".prof"));
  ASSERT_EQ(lines.size(), 10 + a.Profile.size());
  EXPECT_NE(lines[9].find("SP"), std::string::npos);
  EXPECT_EQ(lines[0].substr(lines[0].find(": ") + 2), "27612");
  EXPECT_EQ(lines[4].substr(lines[4].find(": ") + 2, 5), "26350");
  int w = 0;
  bool detect = true, sawW1 = false, sawW2 = false, sawFast = false;
  for (size_t i = 0; i < a.Profile.size(); ++i) {
    const std::string& row = lines[10 + i];
    if (detect) {
      if (row[2] == '.') w = 0;
      else if (row[3] == '.') w = 1;
      else if (row[4] == '.') w = 2;
      else detect = false;
    }
    sawW1 |= w == 1;
    sawW2 |= w == 2 && a.Profile[i].Time >= 1000;
    const TGenLevel& L = a.Profile[i];
    const size_t W = static_cast<size_t>(w);
    ASSERT_GE(row.size(), 63 + W) << row;
    EXPECT_NEAR(Field(row, 1, 4 + W), L.Time, 0.051) << row;
    EXPECT_EQ(Field(row, 12 + W, 6), L.Height) << row;
    EXPECT_NEAR(Field(row, 18 + W, 8), L.Pressure, 1e-6) << row;
    const size_t b = IsPresent(L.WindSpeed) && L.WindSpeed >= 100 ? 1 : 0;
    sawFast |= b == 1;
    if (IsPresent(L.WindSpeed)) {
      EXPECT_NEAR(Field(row, 47 + W, 6 + b), L.WindSpeed, 1e-6) << row;
    }
    const double t = Field(row, 53 + W + b, 7);
    if (IsPresent(L.Temp)) EXPECT_NEAR(t, L.Temp, 1e-6) << row;
    else EXPECT_TRUE(IsMissing(t)) << row;
  }
  EXPECT_TRUE(sawW1);
  EXPECT_TRUE(sawFast);
  EXPECT_TRUE(sawW2);  // four-digit times are written six wide, like three-digit ones
  EXPECT_TRUE(detect);
}

}  // namespace

namespace {

TEST(ZefGeneratorFiles, AlternativeNames) {
  TTempDir dir;
  TZefAscentRequest request;
  request.SystemCode = 4;
  request.Folder = dir.Path();
  request.UseTae03 = true;
  request.UseKN04 = true;
  const TZefAscent a = WriteZefAscent(request);
  EXPECT_TRUE(FileExists(ChangeFileExt(a.InfoFile, ".tae03")));
  EXPECT_FALSE(FileExists(ChangeFileExt(a.InfoFile, ".tae3")));
  EXPECT_TRUE(FileExists(ChangeFileExt(a.InfoFile, ".KN04")));
  EXPECT_FALSE(FileExists(ChangeFileExt(a.InfoFile, ".KN4")));
}

}  // namespace
