#include "tools/ascentgen/AscentModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/UAMessage.h"
#include "sources/AtmPhysics.h"
#include "sources/AuxUtils.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kG = 9.80665;  // m/s2, so that heights come out geopotential
constexpr double kRd = 287.05;  // J/(kg K), dry air
constexpr double kKelvin = 273.15;
constexpr double kGridStep = 5.0;             // m, the vertical step of the integration
constexpr double kTropopauseWarmest = -50.0;  // degC
// The coldest tropopause: kTropopauseColdest from kColdestBelow up, below it
// kColdestRise warmer per metre lower.
constexpr double kTropopauseColdest = -82.0;  // degC
constexpr double kColdestBelow = 11700.0;     // m
constexpr double kColdestRise = 0.004;        // K/m

// One node of the fine height grid the ascent is integrated on.
struct TNode {
  double Z, P, T, U, Dir, Speed, Time, X, Y;  // X east, Y north, m
};

// A smooth wiggle: a few sines of random phase, so that the profile has the
// small structure that makes significant levels, and stays reproducible.
struct TWiggle {
  double Amp[3], Len[3], Phase[3];
  TWiggle(TGenRandom& rnd, double amplitude) {
    for (int i = 0; i < 3; ++i) {
      Amp[i] = amplitude * rnd.Uniform(0.3, 1.0) / (i + 1);
      Len[i] = rnd.Uniform(600.0, 2500.0) * (i + 1);
      Phase[i] = rnd.Uniform(0, 2 * kPi);
    }
  }
  double operator()(double z) const {
    double s = 0;
    for (int i = 0; i < 3; ++i) s += Amp[i] * std::sin(2 * kPi * z / Len[i] + Phase[i]);
    return s;
  }
};

// The coldest air the upper atmosphere holds at a pressure, degC: the
// climatological extremes of the MADIS upper-air limits (-76 degC down to
// 250 hPa, -78 at 200 hPa, -85 at 150 hPa, -95 at 100 hPa), log-linear
// between 250, 200, 160 and 100 hPa, so that the floor itself is no
// superadiabatic layer.
double ColdestAt(double p) {
  static constexpr double kP[] = {250, 200, 160, 100};
  static constexpr double kT[] = {-76, -78, -85, -95};
  if (p >= kP[0]) return kT[0];
  for (int i = 1; i < 4; ++i)
    if (p >= kP[i]) {
      const double f = std::log(kP[i - 1] / p) / std::log(kP[i - 1] / kP[i]);
      return kT[i - 1] + (kT[i] - kT[i - 1]) * f;
    }
  return kT[3];
}

double ColdestTropopause(double z) {
  return kTropopauseColdest + kColdestRise * std::max(0.0, kColdestBelow - z);
}

}  // namespace

TGenRandom::TGenRandom(uint32_t seed) : state_(0x9E3779B97F4A7C15ull ^ seed) {}

double TGenRandom::Uniform() {
  // splitmix64: small, fast and the same everywhere.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

double TGenRandom::Normal() {
  // Box-Muller; 1 - Uniform() keeps the logarithm finite.
  const double u1 = 1.0 - Uniform();
  const double u2 = Uniform();
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2 * kPi * u2);
}

std::vector<TGenLevel> BuildAscentProfile(const TAscentModelParams& params,
                                          TAscentModelFacts* facts) {
  if (params.LevelCount < 2 || params.LevelCount > 100000)
    throw std::invalid_argument("LevelCount must lie in 2 .. 100000");
  if (!(params.TopPressure > 1.0 && params.TopPressure < 900.0))
    throw std::invalid_argument("TopPressure must lie in 1 .. 900 hPa");
  TGenRandom rnd(params.Seed);

  // The air mass of this ascent.
  const double z0 = params.StationHeight;
  const double p0 = 1013.25 * std::exp(-z0 / 8400.0) + rnd.Uniform(-12.0, 18.0);
  const double t0 = rnd.Uniform(-18.0, 26.0);
  const double lapse = rnd.Uniform(5.8, 7.0) / 1000.0;     // K/m below the tropopause
  const double ztropDrawn = rnd.Uniform(9500.0, 12500.0);  // m
  const double strat = rnd.Uniform(5000.0, 8000.0);        // depth of the isothermal layer
  // A real tropopause is no warmer than -50 degC, and the lower it is the
  // less cold it can be (a cold air mass has a low one, at about -65 degC):
  // where the drawn height would make it colder or warmer, it moves to where
  // the air has that temperature.
  const double ttropDrawn = t0 - lapse * (ztropDrawn - z0);
  double ztrop = ztropDrawn;
  if (ttropDrawn > kTropopauseWarmest) {
    ztrop = z0 + (t0 - kTropopauseWarmest) / lapse;
  } else if (ttropDrawn < ColdestTropopause(ztropDrawn)) {
    // Where t0 - lapse (z - z0) meets the coldest tropopause's line.
    ztrop = (kTropopauseColdest + kColdestRise * kColdestBelow - t0 - lapse * z0) /
            (kColdestRise - lapse);
    if (ztrop > kColdestBelow) ztrop = z0 + (t0 - kTropopauseColdest) / lapse;
  }
  const double zstrat = ztrop + strat;                         // top of the isothermal layer
  const double inversionTop = z0 + rnd.Uniform(150.0, 400.0);  // a shallow surface inversion
  const double inversionDepth = rnd.Uniform(0.5, 3.0);         // K
  const double satBottom = z0 + rnd.Uniform(1000.0, 2500.0);
  const double satTop = satBottom + rnd.Uniform(400.0, 900.0);
  const double u0 = rnd.Uniform(55.0, 90.0);
  const double dir0 = rnd.Uniform(280.0, 320.0);     // north-west at the ground ...
  const double dirTurn = rnd.Uniform(100.0, 140.0);  // ... turning through north aloft
  const double speed0 = rnd.Uniform(2.0, 5.0);
  const double jetRandom = rnd.Uniform(25.0, 50.0);  // drawn always: seeds keep their air
  const double jetMax = params.JetMaxSpeed > 0 ? params.JetMaxSpeed : jetRandom;
  const double zjet = ztrop - rnd.Uniform(0.0, 1000.0);
  const double rate0 = rnd.Uniform(4.5, 5.5);  // m/s ascent rate
  const TWiggle tWiggle(rnd, 0.8), uWiggle(rnd, 8.0), dWiggle(rnd, 12.0), sWiggle(rnd, 2.5),
      rWiggle(rnd, 0.6);

  auto temperature = [&](double z) {
    const double h = z - z0;
    double t;
    if (z < ztrop) t = t0 - lapse * h;
    else if (z < zstrat) t = t0 - lapse * (ztrop - z0);
    else t = t0 - lapse * (ztrop - z0) + 0.0015 * (z - zstrat);
    if (z < inversionTop) t -= inversionDepth * (1.0 - h / (inversionTop - z0));
    return t + tWiggle(z) * std::min(1.0, h / 300.0);
  };
  auto humidity = [&](double z) {
    if (z >= satBottom && z <= satTop) return 100.0;
    double u;
    if (z < satBottom) u = u0 + (92.0 - u0) * (z - z0) / (satBottom - z0);
    else u = 85.0 * std::exp(-(z - satTop) / 3500.0) + 3.0;
    u += uWiggle(z) * (z < satBottom ? (z - z0) / (satBottom - z0) : 1.0);
    if (z < satBottom) u = std::min(u, 97.0);
    return std::clamp(u, 1.0, 99.0);
  };
  auto windDir = [&](double z, double top) {
    double d = dir0 + dirTurn * std::min(1.0, (z - z0) / (top - z0)) + dWiggle(z);
    d = std::fmod(d, 360.0);
    if (d < 0) d += 360.0;
    return d;
  };
  auto windSpeed = [&](double z) {
    const double jet = jetMax * std::exp(-std::pow((z - zjet) / 3500.0, 2));
    const double s = speed0 + jet + 0.0004 * (z - z0) + sWiggle(z);
    return std::max(0.5, s);
  };

  // Integrate pressure (hypsometric equation), flight time and drift upwards
  // on the fine grid until the top pressure is passed.
  std::vector<TNode> grid;
  grid.reserve(8000);
  TNode n{z0, p0, temperature(z0), humidity(z0), 0, 0, 0, 0, 0};
  constexpr double kTopGuess = 35000.0;  // only shapes the turning of the wind
  n.Dir = windDir(z0, kTopGuess);
  n.Speed = windSpeed(z0);
  grid.push_back(n);
  while (grid.back().P > params.TopPressure) {
    const TNode& a = grid.back();
    TNode b{};
    b.Z = a.Z + kGridStep;
    b.T = std::max(temperature(b.Z), ColdestAt(a.P));
    const double tMean = 0.5 * (a.T + b.T) + kKelvin;
    b.P = a.P * std::exp(-kG * kGridStep / (kRd * tMean));
    b.U = humidity(b.Z);
    b.Dir = windDir(b.Z, kTopGuess);
    b.Speed = windSpeed(b.Z);
    const double rate = rate0 + rWiggle(b.Z) + 0.3 * std::sin(b.Z / 4000.0);
    const double dt = kGridStep / rate;
    b.Time = a.Time + dt;
    const TWindUV w = WindComponents(static_cast<float>(0.5 * (a.Dir + b.Dir)),
                                     static_cast<float>(0.5 * (a.Speed + b.Speed)));
    b.X = a.X + w.U * dt;
    b.Y = a.Y + w.V * dt;
    grid.push_back(b);
    if (grid.size() > 20000) throw std::runtime_error("top pressure not reached");
  }
  // The last grid step ends at the top pressure exactly (log-linear in p).
  {
    TNode& b = grid.back();
    const TNode& a = grid[grid.size() - 2];
    const double f = std::log(a.P / params.TopPressure) / std::log(a.P / b.P);
    auto lerp = [f](double x, double y) { return x + (y - x) * f; };
    b = TNode{lerp(a.Z, b.Z),         params.TopPressure,   lerp(a.T, b.T), lerp(a.U, b.U), b.Dir,
              lerp(a.Speed, b.Speed), lerp(a.Time, b.Time), lerp(a.X, b.X), lerp(a.Y, b.Y)};
  }

  // Sample evenly in time.
  const double totalTime = grid.back().Time;
  std::vector<TGenLevel> levels(static_cast<size_t>(params.LevelCount));
  size_t g = 0;
  for (int i = 0; i < params.LevelCount; ++i) {
    const double t = totalTime * i / (params.LevelCount - 1);
    while (g + 2 < grid.size() && grid[g + 1].Time < t) ++g;
    const TNode& a = grid[g];
    const TNode& b = grid[g + 1];
    const double f = std::clamp((t - a.Time) / (b.Time - a.Time), 0.0, 1.0);
    auto lerp = [f](double x, double y) { return x + (y - x) * f; };
    TGenLevel& L = levels[static_cast<size_t>(i)];
    L.Time = i == 0 ? 0.0 : (i == params.LevelCount - 1 ? totalTime : t);
    L.Height = lerp(a.Z, b.Z);
    L.Pressure = i == params.LevelCount - 1 ? params.TopPressure
                                            : std::exp(lerp(std::log(a.P), std::log(b.P)));
    L.Temp = lerp(a.T, b.T);
    L.Humidity = lerp(a.U, b.U);
    L.DewPoint = DewPointFromHumidity(L.Temp, L.Humidity);
    const TWindDS w = InterpolateWind(static_cast<float>(a.Dir), static_cast<float>(a.Speed),
                                      static_cast<float>(b.Dir), static_cast<float>(b.Speed), f);
    L.WindDir = w.Dir;
    L.WindSpeed = w.Speed;
    if (L.WindSpeed > 0 && L.WindDir == 0) L.WindDir = 360;
    const double x = lerp(a.X, b.X), y = lerp(a.Y, b.Y);
    const double d = std::hypot(x, y);
    double az = d > 0 ? std::atan2(x, y) / kDeg : 0.0;
    if (az < 0) az += 360.0;
    const TGeoPoint p = DestinationPoint(params.StationLat, params.StationLon, d / 1000.0, az);
    L.Lat = p.Lat;
    L.Lon = p.Lon;
    L.LatShift = p.Lat - params.StationLat;
    L.LonShift = LongitudeShift(params.StationLon, p.Lon);
    const double dz = L.Height - z0;
    L.SlantRange = std::hypot(d, dz);
    L.Elevation = L.SlantRange > 0 ? std::atan2(dz, d) / kDeg : 90.0;
    L.Azimuth = az;
  }

  // What a real sonde loses: a short run of temperatures, of humidities and
  // of winds, never at the launch or at the top.
  if (params.WithMissing && params.LevelCount >= 50) {
    const int count = params.LevelCount;
    auto run = [&](double where, int len, auto&& lose) {
      const int start = std::clamp(static_cast<int>(where * count), 1, count - len - 2);
      for (int i = start; i < start + len; ++i) lose(levels[static_cast<size_t>(i)]);
    };
    const int len = std::max(2, count / 200);
    run(rnd.Uniform(0.30, 0.40), len, [](TGenLevel& L) {
      L.Temp = kMissing;
      L.DewPoint = kMissing;
    });
    run(rnd.Uniform(0.15, 0.25), len, [](TGenLevel& L) {
      L.Humidity = kMissing;
      L.DewPoint = kMissing;
    });
    run(rnd.Uniform(0.55, 0.65), len, [](TGenLevel& L) {
      L.WindDir = kMissing;
      L.WindSpeed = kMissing;
    });
  }

  if (facts) {
    facts->SurfacePressure = p0;
    facts->SurfaceTemp = temperature(z0);
    facts->TropopauseHeight = ztrop;
    facts->SaturatedBottom = satBottom;
    facts->SaturatedTop = satTop;
    facts->JetHeight = zjet;
  }
  return levels;
}
