/*
 * Builds seeded test ascents and a fixed station for tests that need plausible data without a real
 * source. BuildProfile draws every random quantity from one generator in a fixed order, so a seed
 * always yields the same levels. SetUpStation, SetFullMeta and SetLevels each fill a separate part
 * of a TUAMessage and may be called in any order, though SetUpStation calls ValidateCloudGroup
 * only after the cloud group is set.
 */
#include "TestProfile.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "base/DateTime.h"

tAscentLevel MissingLevel() {
  // Value-initialisation leaves Sig, RejFlags and every other field not named below at zero; only
  // the measured quantities are marked missing.
  tAscentLevel l{};
  l.Time = l.Height = l.Pressure = l.WindDir = l.WindSpeed = l.Temp = l.Humidity = l.DewPoint =
      static_cast<float>(kMissing);
  l.LatShift = l.LonShift = kMissing;
  return l;
}

std::vector<tAscentLevel> BuildProfile(int n, unsigned seed, double topPressure) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<tAscentLevel> levels;
  levels.reserve(n);
  // Surface pressure lies in [990, 1020) hPa and surface temperature in [-25, 25) °C.
  const double p0 = 990 + 30 * u(rng);
  const double t0 = -25 + 50 * u(rng);
  double dir = 360 * u(rng), speed = 2 + 5 * u(rng), lat = 0, lon = 0;
  for (int i = 0; i < n; ++i) {
    tAscentLevel l{};
    // Pressure falls geometrically from the surface to the top.
    const double frac = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
    // For example, n = 3, p0 = 1000 and top 5 give 1000, about 70.7 (the square root of 1000 × 5)
    // and 5 hPa.
    const double p = p0 * std::pow(topPressure / p0, frac);
    // Standard-atmosphere height of the pressure, raised by 150 m.
    const double h = 44330.8 * (1 - std::pow(p / 1013.25, 0.190263)) + 150;
    // Below 11 km the temperature falls 6.5 K per km, and above that it rises 1 K per km; at 11000
    // m both branches give t0 − 71.5, so the curve is continuous.
    const double t = h < 11000 ? t0 - 6.5e-3 * h : t0 - 71.5 + 1.0e-3 * (h - 11000);
    l.Pressure = static_cast<float>(p);
    l.Height = static_cast<float>(h);
    // Every extra u(rng) call here or below shifts all later draws and changes every profile built
    // from an existing seed.
    l.Time = static_cast<float>(i == 0 ? 0 : h / 5.2 + u(rng));
    l.Temp = static_cast<float>(std::max(t, -90.0) + u(rng) - 0.5);
    l.DewPoint = static_cast<float>(l.Temp - 1 - 15 * u(rng));
    l.Humidity = static_cast<float>(100 * u(rng));
    dir = std::fmod(dir + 20 * (u(rng) - 0.5) + 360, 360);
    speed = std::clamp(speed + 2 * (u(rng) - 0.45), 0.0, 80.0);
    l.WindDir = static_cast<float>(dir);
    l.WindSpeed = static_cast<float>(speed);
    // Drift accumulates per level: the step speed × 5 is divided by 111000 for latitude and by
    // 70000 for longitude.
    lat += speed * 5 / 111000 * std::cos(dir * M_PI / 180);
    lon += speed * 5 / 70000 * std::sin(dir * M_PI / 180);
    // The shifts are stored with the opposite sign of the accumulated drift.
    l.LatShift = -lat;
    l.LonShift = -lon;
    if (i == 0) l.Sig |= sigSurface;
    // Each flag is drawn independently with a probability of about 5 %, so a level can carry
    // several flags.
    if (u(rng) < 0.05) l.Sig |= sigSignificantTemp;
    if (u(rng) < 0.05) l.Sig |= sigSignificantHumidity;
    if (u(rng) < 0.05) l.Sig |= sigSignificantWind1;
    levels.push_back(l);
  }
  return levels;
}

void SetUpStation(TUAMessage& msg) {
  msg.Bufr.Centre = 4;
  msg.Bufr.SubCentre = 0;
  msg.Codes.MasterTableVersion = 25;
  msg.Station.StationInd = 27612;
  msg.Station.StationIndText = "27612";
  msg.Station.StationLat = 55.75;
  msg.Station.StationLon = 37.6;
  msg.Station.StationGroundHeight = 147;
  msg.Station.StationBarometerHeight = 148.3;
  msg.Station.StationRSReleaseHeight = 149;
  // Launch at 23:17:42.600 on the 4th is 42 min 17.4 s before the nominal midnight of the 5th.
  msg.Ascent.NominalTime = EncodeDateTime(2024, 3, 5, 0, 0);
  msg.Ascent.LaunchTime = EncodeDateTime(2024, 3, 4, 23, 17, 42, 600);
  msg.Ascent.CloudGroup = "75462";
  msg.ValidateCloudGroup();
  msg.Product.SequenceNumber = "042";
  msg.Product.Heading = "IUSD90 RUMS 050000";
}

void SetFullMeta(TUAMessage& msg) {
  tAscentMeta& m = msg.Meta;
  m.RadiosondeType = 58;
  m.SolarIRCorrection = 4;
  m.TrackingTechnique = 8;
  m.MeasuringEquipment = 2;
  m.SerialNumber = "A1234567";
  m.AscentNumber = 1234;
  m.ReleaseNumber = 1;
  m.Observer = "IVN";
  m.Frequency = 1680e6;
  m.GroundSystem = 9;
  m.GroundHeight = 152;
  m.AntennaHeight = 12;
  m.AzimuthCorrection = 1.25;
  m.ElevationCorrection = -0.5;
  m.Radome = 1;
  m.Completeness = 2;
  m.Configuration = 4;
  m.BalloonMaker = 7;
  m.BalloonType = 3;
  m.BalloonWeight = 0.8;
  m.GasType = 1;
  m.GasAmount = 1.35;
  m.BalloonShelter = 2;
  m.TrainLength = 32;
  m.PressureSensor = 2;
  m.TemperatureSensor = 3;
  m.HumiditySensor = 6;
  m.HumidityCorrection = 1;
  m.GeopotentialCalc = 1;
  m.SoftwareId = "ZEF 4.2";
  m.Group61616 = "61616 10712";
  m.TerminationReason = 4;
  m.TerminationText = "BALLOON BURST";
}

void SetLevels(TUAMessage& msg, const std::vector<tAscentLevel>& levels) {
  msg.Profile.LevelCount = static_cast<uint16_t>(levels.size());
  // Slots past levels.size() are left as they were and are covered only by LevelCount.
  for (size_t i = 0; i < levels.size(); ++i) msg.Profile.Levels[i] = levels[i];
}
