// The generated raw series and profile file hold the generated ascent in
// the columns their readers take it from.
#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

// The coded TEMP text read back group by group against the code form
// (FM 35): the day and the nominal hour, the standard isobaric surfaces of
// parts A and C in their order with their own indicators, heights and
// temperatures of the levels they stand for, and the numbering of the
// significant levels of parts B and D.
std::vector<std::string> TempPartGroups(const std::string& text, const std::string& part) {
  const size_t from = text.find(part + " ");
  if (from == std::string::npos) return {};
  std::string body = text.substr(from, text.find('=', from) - from);
  for (char& c : body)
    if (c == '\r' || c == '\n') c = ' ';
  return SplitBlanks(body);
}

// The level of the profile a standard surface is coded from: the nearest in
// the logarithm of pressure.
const TGenLevel& NearestLevel(const std::vector<TGenLevel>& p, double hPa) {
  size_t best = 0;
  for (size_t i = 1; i < p.size(); ++i)
    if (std::fabs(std::log(p[i].Pressure / hPa)) < std::fabs(std::log(p[best].Pressure / hPa)))
      best = i;
  return p[best];
}

// TTTDD's temperature: tenths whose last digit is even above zero, odd below.
double CodedTemperature(const std::string& group) {
  const int ttt = std::stoi(group.substr(0, 3));
  return (ttt % 2 == 0 ? 1 : -1) * ttt / 10.0;
}

TEST(ZefGeneratorFiles, TheTempTextFollowsTheCodeForm) {
  TTempDir dir;
  TZefAscentRequest request;
  request.SystemCode = 2;
  request.Folder = dir.Path();
  // 08:35 is the 09 o'clock ascent: the heading and YYGG say 09.
  request.LaunchTime = EncodeDateTime(2026, 12, 17, 8, 35);
  const TZefAscent a = WriteZefAscent(request);
  std::string text;
  ASSERT_TRUE(ReadFileBytes(ChangeFileExt(a.InfoFile, ".KN4"), text));
  const std::vector<TGenLevel>& p = a.Profile;

  struct Part {
    const char* name;
    const char* yyggi;
    std::vector<int> standard;  // hPa, in the order the part codes them
  };
  const Part standardParts[] = {
      {"TTAA", "67091", {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100}},
      {"TTCC", "67091", {70, 50, 30, 20, 10}},
  };
  for (const Part& part : standardParts) {
    SCOPED_TRACE(part.name);
    const std::vector<std::string> g = TempPartGroups(text, part.name);
    ASSERT_GE(g.size(), 3u);
    EXPECT_EQ(g[1], part.yyggi);
    EXPECT_EQ(g[2], "27612");
    for (size_t i = 1; i < g.size(); ++i) {
      EXPECT_EQ(g[i].size(), 5u) << g[i];
      EXPECT_EQ(g[i].find_first_not_of("0123456789/"), std::string::npos) << g[i];
    }
    // Part A opens with the surface: 99PPP TTTDD dddff.
    const size_t first = std::string(part.name) == "TTAA" ? 6 : 3;
    if (first == 6) EXPECT_EQ(g[3].substr(0, 2), "99");
    ASSERT_EQ(g.size(), first + 3 * part.standard.size());
    for (size_t k = 0; k < part.standard.size(); ++k) {
      const int hPa = part.standard[k];
      SCOPED_TRACE(hPa);
      const std::string& pp = g[first + 3 * k];
      EXPECT_EQ(pp.substr(0, 2), hPa == 1000 ? "00" : std::to_string(hPa >= 100 ? hPa / 10 : hPa));
      if (pp.substr(2) == "///") continue;  // under the ground
      const TGenLevel& L = NearestLevel(p, hPa);
      const long h = std::lround(L.Height);
      EXPECT_EQ(std::stoi(pp.substr(2)), hPa >= 700 ? h % 1000 : h / 10 % 1000);
      const std::string& tt = g[first + 3 * k + 1];
      if (IsPresent(L.Temp)) EXPECT_NEAR(CodedTemperature(tt), L.Temp, 0.11) << tt;
    }
  }

  for (const char* name : {"TTBB", "TTDD"}) {
    SCOPED_TRACE(name);
    std::vector<std::string> g = TempPartGroups(text, name);
    ASSERT_GE(g.size(), 5u);
    EXPECT_EQ(g[1], "6709/");
    const bool partB = std::string(name) == "TTBB";
    // nn: 00 the surface, then 11 to 99 and round again from 11.
    std::string expect = partB ? "00" : "11";
    for (size_t i = 3; i + 1 < g.size() && g[i] != "21212" && g[i] != "31313"; i += 2) {
      EXPECT_EQ(g[i].substr(0, 2), expect) << i;
      const int next = expect == "00" || expect == "99" ? 11 : std::stoi(expect) + 11;
      expect = std::to_string(next);
    }
  }
  // The launch's own hour and minute: 31313's 8GGgg.
  const std::vector<std::string> b = TempPartGroups(text, "TTBB");
  EXPECT_NE(std::find(b.begin(), b.end(), "80835"), b.end());
}

}  // namespace
