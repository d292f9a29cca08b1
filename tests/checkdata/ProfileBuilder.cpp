/*
 * Builds levels for the check tests. MakeLevel fills one level from explicit values, and
 * TProfileBuilder::Build uses it to make a seeded profile that comes out the same for the same
 * seed.
 */
#include "ProfileBuilder.h"

#include <cmath>
#include <random>

#include "base/FileUtils.h"
#include "checkdata/StandardAtmosphere.h"

tAscentLevel MakeLevel(double p, double t, double td, double h, double d, double f, double lat,
                       double lon, uint32_t sig) {
  // Value-initialised, so fields not set below start at zero. Humidity is fixed at 50 and Time at
  // 0, and callers set their own time.
  tAscentLevel L{};
  L.Time = 0;
  L.Pressure = static_cast<float>(p);
  L.Temp = static_cast<float>(t);
  L.DewPoint = static_cast<float>(td);
  L.Height = static_cast<float>(h);
  L.WindDir = static_cast<float>(d);
  L.WindSpeed = static_cast<float>(f);
  L.Humidity = 50;
  L.LatShift = lat;
  L.LonShift = lon;
  L.Sig = sig;
  return L;
}

std::unique_ptr<TTestMessage> TProfileBuilder::Build() const {
  auto m = std::make_unique<TTestMessage>(0x01FF);
  std::mt19937 rng(Seed);
  std::normal_distribution<double> noise(0.0, 1.0);
  m->Profile.LevelCount = static_cast<uint16_t>(Count);
  // Pressure falls geometrically. With 100 levels from 1000 to 10 hPa the ratio is 0.01^(1/99),
  // about 0.9546, so the last level lands on PTop. A single level keeps PBottom.
  const double ratio = Count > 1 ? std::pow(PTop / PBottom, 1.0 / (Count - 1)) : 1.0;
  double p = PBottom;
  for (int i = 0; i < Count; ++i, p *= ratio) {
    const double h = StandardAtmosphereHeight(p) + 20 * noise(rng);
    // A lapse of 0.0065 per metre from 15, floored at -56.5, plus a little noise. The dew point
    // below comes out at least 3 under it.
    const double t = std::max(15.0 - 0.0065 * h, -56.5) + 0.3 * noise(rng);
    // Adding 360 before fmod keeps the direction in [0, 360) even for a slightly negative noisy
    // height.
    const double d = std::fmod(250.0 + 0.01 * h + 360.0, 360.0);
    tAscentLevel L =
        MakeLevel(p, t, t - 3 - std::fabs(noise(rng)), h, d, 5 + 0.002 * h + std::fabs(noise(rng)),
                  Track ? 0.00001 * h : kMissing, Track ? 0.00002 * h : kMissing,
                  i == 0 ? uint32_t{sigSurface} : 0u);
    // Two time units per level.
    L.Time = static_cast<float>(i * 2);
    m->Profile.Levels[i] = L;
  }
  return m;
}

void NameAscent(TUAMessage& m, const std::string& sourceFile) {
  m.Ascent.SourceFile = sourceFile;
  m.Ascent.SourceName = NameWithoutExt(sourceFile);
}
