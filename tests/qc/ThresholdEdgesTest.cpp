// Every limit of the quality checks at its edge: a value at the limit gives
// no finding of that check, one just past it exactly one, at its level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "model/StandardLevels.h"
#include "qc/QcRun.h"
#include "qc/QcThresholds.h"
#include "qc/QualityChecks.h"

namespace {

using namespace qc;

// A clean ascent that no check finds anything in: the standard atmosphere's
// temperature (isothermal above 11 km), heights integrated from it exactly
// as the hydrostatic check integrates, dew point 5 K below the temperature,
// a steady west wind of 20 m/s carrying the balloon at 5 m/s upwards; every
// standard level among the levels unless one is left out.  The ascent starts
// at the surface pressure.
std::vector<tAscentLevel> CleanAscent(double surface = 1000, const std::vector<int>& leftOut = {}) {
  const auto nearStandard = [](double q) {
    return std::any_of(kStandardLevels.begin(), kStandardLevels.end(),
                       [q](int s) { return std::abs(q - s) < 0.5; });
  };
  std::vector<double> p;
  for (double q = surface; q > 9.9; q *= 0.985)
    if (q == surface || !nearStandard(q)) p.push_back(q);
  for (int s : kStandardLevels)
    if (s < surface && std::find(leftOut.begin(), leftOut.end(), s) == leftOut.end())
      p.push_back(s);
  std::sort(p.begin(), p.end(), std::greater<>());
  std::vector<tAscentLevel> levels(p.size());
  double z = 100;
  double previousTv = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    tAscentLevel& l = levels[i];
    l.Pressure = static_cast<float>(p[i]);
    const double t = std::max(288.15 * std::pow(p[i] / 1013.25, 0.190263), 216.65) - kKelvin;
    l.Temp = static_cast<float>(t);
    l.DewPoint = static_cast<float>(t - 5);
    l.Humidity = static_cast<float>(kMissing);
    const double td = l.DewPoint;
    const double e = 6.112 * std::exp(17.62 * td / (243.12 + td));
    const double tv = (l.Temp + kKelvin) * (1 + 0.608 * 0.622 * e / (l.Pressure - 0.378 * e));
    if (i > 0)
      z += kRd / kG0 * 0.5 * (tv + previousTv) *
           std::log(double(levels[i - 1].Pressure) / l.Pressure);
    previousTv = tv;
    l.Height = static_cast<float>(std::round(z * 4) / 4);
    l.Time = static_cast<float>((z - 100) / 5);
    l.WindDir = 270;
    l.WindSpeed = 20;
    l.LatShift = 0;
    l.LonShift = 20.0 * l.Time / (111195.0 * std::cos(55.0 * M_PI / 180));
    l.Sig = i == 0 ? uint32_t{sigSurface} : 0u;
  }
  return levels;
}

int LevelAt(const std::vector<tAscentLevel>& levels, double p) {
  for (size_t i = 0; i < levels.size(); ++i)
    if (std::abs(levels[i].Pressure - p) < 0.01) return static_cast<int>(i);
  return -1;
}

std::vector<tQcFinding> CheckAll(const std::vector<tAscentLevel>& levels) {
  tQcProfile profile;
  profile.Levels = levels.data();
  profile.Count = static_cast<int>(levels.size());
  profile.StationLat = 55;
  return RunQualityChecks(profile);
}

std::string Describe(const std::vector<tQcFinding>& findings) {
  std::string s;
  for (const tQcFinding& f : findings) s += Cp1251ToUtf8(FormatQcFindingLine(f)) + "\n";
  return s;
}

TEST(ThresholdEdges, TheCleanAscentGivesNoFinding) {
  const std::vector<tAscentLevel> levels = CleanAscent();
  ASSERT_GT(levels.size(), 250u);
  const std::vector<tQcFinding> found = CheckAll(levels);
  EXPECT_TRUE(found.empty()) << Describe(found);
}

struct tEdge {
  const char* Name;
  TQcCheck Check;
  double AtLimit, Past;  // the amount at the limit and just past it
  // Puts the amount into the clean ascent; answers the level it names.
  std::function<int(std::vector<tAscentLevel>&, double)> Apply;
};

TEST(ThresholdEdges, EachLimitAtItsEdge) {
  const std::vector<tAscentLevel> clean = CleanAscent();
  const int k500 = LevelAt(clean, 500);
  const int k700 = LevelAt(clean, 700);
  const int k100 = LevelAt(clean, 100);
  // A level in the isothermal layer, away from the standard levels.
  int iso = LevelAt(clean, 150) + 4;
  ASSERT_TRUE(k500 > 0 && k700 > 0 && k100 > 0);
  const auto at = [](int k, auto set) {
    return [k, set](std::vector<tAscentLevel>& l, double v) {
      set(l, k, v);
      return k;
    };
  };
  const double isoWindow = Spacing(clean[iso - 3].Pressure, clean[iso + 3].Pressure) / 1000;  // km
  const double theta = [&] {
    const tAscentLevel& l = clean[iso];
    return (l.Temp + kKelvin) * std::pow(1000.0 / l.Pressure, kKappa);
  }();
  const double superLimit =
      kThetaDecrease + kKappa * theta * kPressureResolution / clean[iso].Pressure;
  const double pastWindSpeed = kBandLimits[4].SpeedKnots * kKnot;  // 500 hPa

  const std::vector<tEdge> edges = {
      {"temperature +60 degC", TQcCheck::TempImpossible, 60, 60.25,
       at(k500, [](auto& l, int k, double v) { l[k].Temp = static_cast<float>(v); })},
      {"temperature -100 degC", TQcCheck::TempImpossible, -100, -100.25,
       at(k500,
          [](auto& l, int k, double v) {
            l[k].Temp = static_cast<float>(v);
            l[k].DewPoint = static_cast<float>(v - 5);
          })},
      {"humidity 100.5 %", TQcCheck::HumidityImpossible, 100.5, 100.75,
       at(k500, [](auto& l, int k, double v) { l[k].Humidity = static_cast<float>(v); })},
      {"dew point 0.05 K above", TQcCheck::DewPointAboveTemp, 0.03125, 0.0625,
       at(k500,
          [](auto& l, int k, double v) { l[k].DewPoint = l[k].Temp + static_cast<float>(v); })},
      {"direction 360", TQcCheck::WindDirImpossible, 360, 360.5,
       at(k500, [](auto& l, int k, double v) { l[k].WindDir = static_cast<float>(v); })},
      {"direction 0", TQcCheck::WindDirImpossible, 0, -0.5,
       at(k500,
          [](auto& l, int k, double v) {
            for (size_t i = 0; i < l.size(); ++i) l[i].WindDir = 360;  // north wind: 0 is north too
            l[k].WindDir = static_cast<float>(v);
          })},
      {"speed 150 m/s", TQcCheck::WindSpeedImpossible, 150, 150.5,
       at(k500, [](auto& l, int k, double v) { l[k].WindSpeed = static_cast<float>(v); })},
      {"speed 0 m/s", TQcCheck::WindSpeedImpossible, 0, -0.5,
       at(k500, [](auto& l, int k, double v) { l[k].WindSpeed = static_cast<float>(v); })},
      // The band limits on a step from 500 hPa up (one level alone would be a
      // spike), whose other levels have the wider limits above 500 hPa.
      {"500 hPa temperature -57 degC", TQcCheck::TempBand, -57, -57.25,
       at(k500,
          [](auto& l, int k, double v) {
            for (int i = k; i <= k + 4; ++i) l[i].Temp = static_cast<float>(v);
          })},
      {"500 hPa height 6121 m", TQcCheck::HeightBand, 6121, 6121.5,
       at(k500, [](auto& l, int k, double v) { l[k].Height = static_cast<float>(v); })},
      {"500 hPa wind 200 kt", TQcCheck::WindSpeedBand, pastWindSpeed - 0.01, pastWindSpeed + 0.01,
       at(k500,
          [](auto& l, int k, double v) {
            for (int i = k; i <= k + 4; ++i) l[i].WindSpeed = static_cast<float>(v);
          })},
      {"potential temperature falling by the limit", TQcCheck::Superadiabatic, superLimit - 0.01,
       superLimit + 0.01,
       at(iso,
          [](auto& l, int k, double v) {
            // Theta of level k that much below that of the level under it.
            const double below =
                (l[k - 1].Temp + kKelvin) * std::pow(1000.0 / l[k - 1].Pressure, kKappa);
            l[k].Temp = static_cast<float>((below - v) * std::pow(l[k].Pressure / 1000.0, kKappa) -
                                           kKelvin);
          })},
      {"temperature spike", TQcCheck::TempSpike,
       kTempSpikeBase + kTempSpikeGradient * isoWindow - 0.01,
       kTempSpikeBase + kTempSpikeGradient * isoWindow + 0.01,
       at(iso, [](auto& l, int k, double v) { l[k].Temp += static_cast<float>(v); })},
      {"direction reversal 150 deg", TQcCheck::WindReversal, kReversalTurn, kReversalTurn + 1,
       at(iso,
          [](auto& l, int k, double v) {
            for (size_t i = static_cast<size_t>(k); i < l.size(); ++i)
              l[i].WindDir = static_cast<float>(270 - v);
          })},
      {"height not rising", TQcCheck::HeightNotRising, 0, 0.25,
       at(iso,
          [](auto& l, int k, double v) { l[k].Height = l[k - 1].Height - static_cast<float>(v); })},
      {"stuck pressure", TQcCheck::PressureNotFalling, kStuckPressureFall - 0.005,
       kStuckPressureFall + 0.005,
       at(k700 + 3,
          [](auto& l, int k, double v) {
            // The same pressure as the level below, the height risen so far
            // that it should have fallen by v.
            const double t = l[k - 1].Temp + kKelvin;
            const double dz = -kRd * t / kG0 * std::log(1 - v / l[k - 1].Pressure);
            l[k].Pressure = l[k - 1].Pressure;
            l[k].Height = l[k - 1].Height + static_cast<float>(dz);
          })},
      {"displacement", TQcCheck::DisplacementJump, -1, 1,
       at(iso,
          [](auto& l, int k, double v) {
            // From level k on the balloon is that much farther east than the
            // limit allows for the time since the level below.
            const double dt = l[k].Time - l[k - 1].Time;
            const double limit = kDisplacementSpeed * dt + kDisplacementAllowance;
            const double metre = 1 / (111195.0 * std::cos(55.0 * M_PI / 180));
            const double jump = limit + v - 20 * dt;
            for (size_t i = static_cast<size_t>(k); i < l.size(); ++i)
              l[i].LonShift += jump * metre;
          })},
  };
  for (const tEdge& e : edges) {
    SCOPED_TRACE(e.Name);
    for (const bool past : {false, true}) {
      std::vector<tAscentLevel> levels = clean;
      const int level = e.Apply(levels, past ? e.Past : e.AtLimit);
      int count = 0;
      const std::vector<tQcFinding> found = CheckAll(levels);
      for (const tQcFinding& f : found)
        if (f.Check == e.Check) {
          ++count;
          EXPECT_EQ(f.Level, level) << Describe(found);
        }
      EXPECT_EQ(count, past ? 1 : 0)
          << (past ? "past the limit\n" : "at the limit\n") << Describe(found);
    }
  }
}

// The limits that depend on the layer, at their edges: from the level up, the
// heights (hydrostatic: every layer of the table, a layer spanning an absent
// standard level, the baseline from the station) or the wind speeds (shear)
// shifted by the limit.
TEST(ThresholdEdges, LayerLimitsAtTheirEdges) {
  struct tCase {
    std::string Name;
    TQcCheck Check;
    std::vector<tAscentLevel> Clean;
    int Level;  // where the finding is
    double Limit;
    float tAscentLevel::*Shifted;
  };
  const std::vector<tAscentLevel> clean = CleanAscent();
  std::vector<tCase> cases;
  for (size_t i = 0; i < kHydrostaticLimits.size(); ++i)
    cases.push_back(
        {std::to_string(kStandardLevels[i]) + "-" + std::to_string(kStandardLevels[i + 1]),
         TQcCheck::Hydrostatic, clean, LevelAt(clean, kStandardLevels[i + 1]),
         kHydrostaticLimits[i].Limit, &tAscentLevel::Height});
  // Without 700 hPa the layer 850-500 takes the larger of 31 and 65 m.
  const std::vector<tAscentLevel> without700 = CleanAscent(1000, {700});
  cases.push_back({"850-500 without 700", TQcCheck::Hydrostatic, without700,
                   LevelAt(without700, 500), 65, &tAscentLevel::Height});
  // From a station at 1013 hPa to 1000 hPa.
  const std::vector<tAscentLevel> from1013 = CleanAscent(1013);
  cases.push_back({"baseline", TQcCheck::Hydrostatic, from1013, LevelAt(from1013, 1000),
                   kBaselineLimit, &tAscentLevel::Height});
  // A level in the isothermal layer, away from the standard levels.
  const int iso = LevelAt(clean, 150) + 4;
  cases.push_back(
      {"wind shear", TQcCheck::WindShear, clean, iso,
       kShearBase + kShearGradient * Spacing(clean[iso - 1].Pressure, clean[iso].Pressure) / 1000,
       &tAscentLevel::WindSpeed});
  for (const tCase& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_GT(c.Level, 0);
    ASSERT_TRUE(CheckAll(c.Clean).empty());
    for (const bool past : {false, true}) {
      std::vector<tAscentLevel> levels = c.Clean;
      const double shift = past ? c.Limit + 0.3 : c.Limit - 0.3;
      for (size_t i = static_cast<size_t>(c.Level); i < levels.size(); ++i)
        levels[i].*c.Shifted += static_cast<float>(shift);
      const std::vector<tQcFinding> found = CheckAll(levels);
      if (!past) {
        EXPECT_TRUE(found.empty()) << Describe(found);
        continue;
      }
      ASSERT_EQ(found.size(), 1u) << Describe(found);
      EXPECT_EQ(found[0].Check, c.Check);
      EXPECT_EQ(found[0].Level, c.Level);
      EXPECT_NEAR(found[0].Limit, c.Limit, 0.01);
    }
  }
}

// The baseline is not checked when the first standard level lies more than
// 200 hPa above the station; the first layer between standard levels is.
TEST(ThresholdEdges, AFarBaselineIsLeftOut) {
  const std::vector<tAscentLevel> clean = CleanAscent(1013, {1000, 925, 850});
  const int k700 = LevelAt(clean, 700), k500 = LevelAt(clean, 500);
  ASSERT_GT(k700, 0);
  std::vector<tAscentLevel> levels = clean;
  for (size_t i = static_cast<size_t>(k700); i < levels.size(); ++i) levels[i].Height += 200;
  EXPECT_TRUE(CheckAll(levels).empty()) << Describe(CheckAll(levels));
  for (size_t i = static_cast<size_t>(k500); i < levels.size(); ++i) levels[i].Height += 200;
  const std::vector<tQcFinding> found = CheckAll(levels);
  ASSERT_EQ(found.size(), 1u) << Describe(found);
  EXPECT_EQ(found[0].Level, k500);
}

}  // namespace
