// "BUFR I" and "BUFRII" of the four golden ascents made with the WIGOS-ready
// TEMP template 3 09 057 by aerosend-cli, read back by ecCodes and by
// wreport.  Every level must carry the loaded ascent's values at the
// template's precision (pressure to 1 Pa, height to 0.1 gpm), and the
// message the WIGOS identifier and the radiosonde metadata sequence.  The
// levels are loaded a second time here, in this process, by the same start-up
// and source the program uses, so the decoders are compared with the source
// and not with the encoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BufrTestSupport.h"
#include "CliStation.h"
#include "RunProcess.h"
#include "base/CodePage.h"
#include "base/ScriptedPrompt.h"
#include "shell/Clock.h"
#include "shell/MainWindowStartup.h"

namespace {

struct tGolden057Case {
  const char* Name;
  const char* Folder;  // of the stored 3 09 052 products, under tests/data/products
  int System;          // 0..7 Zef, 8 ARM
  const char* Wigos;   // STATION.CNF [Station] WIGOS; nullptr: not set
  // The identifier's four elements as the message must carry them.
  int Series, Issuer, IssueNumber;
  const char* LocalId;
};
void PrintTo(const tGolden057Case& c, std::ostream* os) { *os << c.Name; }

// Where a value of the decoded list is.
class TCursor {
 public:
  TCursor(const tDecodedBUFR& d, const char* decoder) : d_(d), decoder_(decoder) {}
  // The next value, which must be of element `code`.
  const tDecodedValue& Next(int code) {
    static const tDecodedValue none{};
    if (i_ >= d_.Values.size()) {
      ADD_FAILURE() << decoder_ << ": the message ends before " << code;
      return none;
    }
    const tDecodedValue& v = d_.Values[i_++];
    EXPECT_EQ(v.Code, code) << decoder_ << ", value " << i_;
    return v;
  }
  bool AtEnd() const { return i_ == d_.Values.size(); }

 private:
  const tDecodedBUFR& d_;
  const char* decoder_;
  size_t i_ = 0;
};

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// A quantity at `digits` decimals, as the template carries it; missing as
// NAN.
// The first value of element `code` in a decoded message.
const tDecodedValue* First(const tDecodedBUFR& d, int code) {
  for (const tDecodedValue& v : d.Values)
    if (v.Code == code) return &v;
  return nullptr;
}

std::string Message(const std::string& file) {
  const std::string bytes = ReadTestFile(file);
  const size_t start = bytes.find("BUFR");
  const size_t end = bytes.rfind("7777");
  if (start == std::string::npos || end == std::string::npos) {
    ADD_FAILURE() << file << " holds no BUFR message";
    return {};
  }
  return bytes.substr(start, end + 4 - start);
}

double At(double v, int digits) {
  if (IsMissing(v)) return NAN;
  const double f = std::pow(10.0, digits);
  return std::nearbyint(v * f) / f;
}

// A temperature in degrees Celsius in kelvin to 0.01 K: the offset is added
// before rounding, round(T × 100 + 27315).
double Kelvin(double celsius) { return std::nearbyint(celsius * 100 + 27315) / 100; }

void ExpectValue(const tDecodedValue& got, double want, const std::string& what) {
  if (std::isnan(want)) {
    EXPECT_TRUE(got.Missing) << what << ": " << got.Value << ", should be missing";
    return;
  }
  ASSERT_FALSE(got.Missing) << what << ": missing, should be " << want;
  EXPECT_NEAR(got.Value, want, 1e-6 * std::max(1.0, std::fabs(want))) << what;
}

class GoldenTemp309057Test : public ::testing::TestWithParam<tGolden057Case> {
 protected:
  TTempDir dir;

  // The ascent as the program loads it for one product.
  std::unique_ptr<TMainWindowStartup> Loaded(const tCliStation& station, bool partI) {
    TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
    TSystemClock clock;
    const std::string program = dir.Path() + (partI ? "prog1/" : "prog2/");
    std::filesystem::create_directories(program);
    auto startup = std::make_unique<TMainWindowStartup>(
        std::vector<std::string>{"-C", station.Settings}, program, prompt, clock);
    EXPECT_EQ(startup->Run(), TStartupOutcome::Ready) << startup->FatalText;
    if (!startup->Core) return nullptr;
    EXPECT_TRUE(startup->Core->Details->OpenAscent(station.Ascent));
    TUAMessage& m = *startup->Core->Message;
    m.SetPartI(partI);
    EXPECT_TRUE(m.LoadAscent());
    return startup;
  }

  // One product through one decoder.
  void Check(const tDecodedBUFR& d, const tDecodedBUFR& golden052, const char* decoder,
             const TUAMessage& m, bool partI) {
    SCOPED_TRACE(std::string(decoder) + (partI ? ", BUFR I" : ", BUFRII"));
    const tGolden057Case& c = GetParam();
    EXPECT_EQ(d.MasterVersion, 31);  // the demo's 25, raised for this template
    EXPECT_NE(std::find(d.Descriptors.begin(), d.Descriptors.end(), 309057), d.Descriptors.end());
    TCursor v(d, decoder);
    // The demo's metadata setting (full list) sends the ground-system group
    // before the template.
    for (int code : {7007, 2102, 25065, 25066}) v.Next(code);

    // 3 01 150: the WIGOS identifier.
    ExpectValue(v.Next(1125), c.Series, "0 01 125");
    ExpectValue(v.Next(1126), c.Issuer, "0 01 126");
    ExpectValue(v.Next(1127), c.IssueNumber, "0 01 127");
    EXPECT_EQ(Trimmed(v.Next(1128).Text), c.LocalId);
    // 3 01 111: block and station number, as before.
    ExpectValue(v.Next(1001), 27, "0 01 001");
    ExpectValue(v.Next(1002), 612, "0 01 002");
    for (int code : {1011, 2011, 2013, 2014, 2003}) v.Next(code);

    // 3 01 128: the radiosonde metadata, each element as the stored 3 09 052
    // product of the same ascent carries it in its element list (the demo
    // sends the full list).  The balloon shelter is not in that list.
    for (int code : {1081, 1082, 1083, 1095, 2015, 2016, 2017, 2066, 2067, 2080,  2081, 2082,
                     2083, 2084, 2085, 2086, 2095, 2096, 2097, 2103, 2191, 25061, 35035}) {
      const tDecodedValue& got = v.Next(code);
      if (code == 2083) continue;
      if (code == 35035 && partI) {
        // "BUFR I" ends at 100 hPa, not with the end of the ascent.
        EXPECT_TRUE(got.Missing);
        continue;
      }
      const tDecodedValue* want = First(golden052, code);
      ASSERT_TRUE(want) << code << " is not in the 3 09 052 product";
      EXPECT_EQ(got.Missing, want->Missing) << code;
      EXPECT_EQ(Trimmed(got.Text), Trimmed(want->Text)) << code;
      EXPECT_NEAR(got.Value, want->Value, 1e-9 * std::max(1.0, std::fabs(want->Value))) << code;
    }

    // 3 01 113, 3 01 114, 3 02 049, sea temperature.
    for (int code : {8021, 4001,  4002, 4003,  4004,  4005,  4006,  5001,  6001, 7030, 7031,
                     7007, 33024, 8002, 20011, 20013, 20012, 20012, 20012, 8002, 22043})
      v.Next(code);

    // 3 03 056: every level at the template's precision.
    std::vector<int> levels;
    for (int i = 0; i < m.Profile.LevelCount; ++i) {
      const tAscentLevel& l = m.Profile.Levels[static_cast<size_t>(i)];
      if (TUAMessage::LevelUsable(l) && IsPresent(l.Pressure) && l.Pressure < 1638)
        levels.push_back(i);
    }
    ASSERT_GT(levels.size(), 10u);
    const tDecodedValue& count = v.Next(31002);
    ASSERT_EQ(count.Value, static_cast<double>(levels.size()));
    for (int i : levels) {
      const tAscentLevel& l = m.Profile.Levels[static_cast<size_t>(i)];
      const std::string at = "level " + std::to_string(i + 1);
      v.Next(4086);
      v.Next(8042);
      ExpectValue(v.Next(7004), std::nearbyint(double(l.Pressure) * 100), at + " pressure, Pa");
      ExpectValue(v.Next(10009), TUAMessage::HeightUsable(l) ? At(l.Height, 1) : NAN,
                  at + " height, gpm");
      const bool position = !(l.RejFlags & rfPosition);
      ExpectValue(v.Next(5015), position ? At(l.LatShift, 5) : NAN, at + " latitude shift");
      ExpectValue(v.Next(6015), position ? At(l.LonShift, 5) : NAN, at + " longitude shift");
      const bool temp = IsPresent(l.Temp) && !(l.RejFlags & rfTemp);
      const bool dew = IsPresent(l.DewPoint) && !DewPointRejected(l.RejFlags);
      ExpectValue(v.Next(12101), temp ? Kelvin(l.Temp) : NAN, at + " temperature, K");
      ExpectValue(v.Next(12103), dew ? Kelvin(l.DewPoint) : NAN, at + " dew point, K");
      const bool wind = IsPresent(l.WindDir) && IsPresent(l.WindSpeed) && !(l.RejFlags & rfWind);
      ExpectValue(v.Next(11001), wind ? At(l.WindDir, 0) : NAN, at + " wind direction");
      ExpectValue(v.Next(11002), wind ? At(l.WindSpeed, 1) : NAN, at + " wind speed");
      if (HasFailure()) return;
    }
    v.Next(31001);
  }
};

TEST_P(GoldenTemp309057Test, BothProductsDecodeToTheLoadedAscent) {
  const tGolden057Case& c = GetParam();
  const tCliStation station = MakeCliStation(dir.Path(), c.System);
  SetValue(station.Settings + "DIRO.CNF", "BUFR", "Template", "309057");
  if (c.Wigos) SetValue(station.Settings + "STATION.CNF", "Station", "WIGOS", c.Wigos);
  const tProcessResult r =
      RunProcess(AEROSEND_CLI,
                 {"-C", station.Settings, "-AC", station.Ascent, "BUFR1", "BUFR2", "--observer",
                  "АБВ", "--serial", "123456", "--termination", "0"},
                 {"PATH=/usr/bin:/bin", "LANG=C.UTF-8"}, dir.Path());
  ASSERT_TRUE(r.exited);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  for (bool partI : {true, false}) {
    // The same names and headings as with 3 09 052.
    const std::string name =
        std::string(partI ? "A_IUKD90" : "A_IUSD90") + "RUMS151200_C_RUMS_202405151131_27612.bin";
    const std::string message = Message(station.BUFRFolder + name);
    ASSERT_FALSE(message.empty()) << r.output;
    const std::string golden =
        Message(std::string(AERO_TEST_DATA) + "/products/" + c.Folder + "/" + name);
    ASSERT_FALSE(golden.empty());
    const auto loaded = Loaded(station, partI);
    ASSERT_TRUE(loaded);
    const TUAMessage& m = *loaded->Core->Message;
    Check(DecodeWithEcCodes(message), DecodeWithEcCodes(golden), "ecCodes", m, partI);
    Check(DecodeWithWreport(message), DecodeWithWreport(golden), "wreport", m, partI);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ascents, GoldenTemp309057Test,
    ::testing::Values(tGolden057Case{"zef_tae3_a", "zef-tae3-a", 2, nullptr, 0, 20000, 0, "27612"},
                      tGolden057Case{"zef_tae3_b", "zef-tae3-b", 4, "0-643-1-27612", 0, 643, 1,
                                     "27612"},
                      tGolden057Case{"zef_profile", "zef-profile", 1, "1-20000-65534-RU_MSK-27612",
                                     1, 20000, 65534, "RU_MSK-27612"},
                      tGolden057Case{"arm", "arm", 8, "0-20000-0-27612", 0, 20000, 0, "27612"}),
    [](const auto& param) { return std::string(param.param.Name); });

}  // namespace
