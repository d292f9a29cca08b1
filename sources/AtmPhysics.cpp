/*
 * Turns temperature and humidity into vapour pressure and dew point with the Magnus formula and
 * its inverse. It also converts wind between direction/speed and eastward/northward components.
 * InterpolateWind chains both conversions.
 */
#include "sources/AtmPhysics.h"

#include <cmath>

#include "sources/MathAux.h"

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kMagnusB = 17.64932;
constexpr double kMagnusC = 243.33;

}  // namespace

// At t = 0 the exponent is 0, giving 6.107 hPa.
double SaturationPressure(double t) { return 6.107 * std::exp(kMagnusB * t / (t + kMagnusC)); }

double DewPointFromHumidity(double t, double u) {
  // The negated test also sends NaN to -99.
  if (!(u > 0)) return -99.0;
  // Saturation returns t exactly. It also avoids the division by gamma = 0 that t = 0 would cause
  // below.
  if (u == 100.0) return t;
  const double gamma = std::log(u / 100.0) + kMagnusB * t / (t + kMagnusC);
  return kMagnusC / (kMagnusB / gamma - 1.0);
}

TWindUV WindComponents(float direction, float speed) {
  const double d = direction * kDegToRad;
  // Both components are negated because the direction is where the wind comes from. A north wind
  // (0 degrees) gives U = 0, V = -speed.
  return {static_cast<float>(-speed * std::sin(d)), static_cast<float>(-speed * std::cos(d))};
}

TWindDS WindFromComponents(float u, float v) {
  const double speed = std::sqrt(static_cast<double>(u) * u + static_cast<double>(v) * v);
  // Under 0.1 m/s the wind counts as calm: direction 0, speed 0.
  if (speed <= 0.1) return {0.0f, 0.0f};
  double dir;
  if (v < 0) {
    const double a = std::atan(static_cast<double>(u) / v) / kDegToRad;
    // For example, u = -1, v = -1 gives 45, a wind from the northeast. With u = 0, v = -5, atan
    // gives 0, so a north wind becomes 360.
    dir = u < 0 ? a : a + 360.0;
  } else if (v == 0) {
    // A purely eastward flow comes from the west (270), and a westward one from the east (90).
    dir = u < 0 ? 90.0 : 270.0;
  } else {
    dir = std::atan(static_cast<double>(u) / v) / kDegToRad + 180.0;
  }
  return {static_cast<float>(dir), static_cast<float>(speed)};
}

TWindDS InterpolateWind(float dir1, float speed1, float dir2, float speed2, double t) {
  const TWindUV w1 = WindComponents(dir1, speed1);
  const TWindUV w2 = WindComponents(dir2, speed2);
  return WindFromComponents(static_cast<float>(Interpolate(w1.U, w2.U, t)),
                            static_cast<float>(Interpolate(w1.V, w2.V, t)));
}
