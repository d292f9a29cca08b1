/*
 * Moves a point along a great circle on a spherical Earth and brings angles and longitude
 * differences into fixed ranges.
 */
#include "sources/AuxUtils.h"

#include <cmath>

namespace {

constexpr double kDegToRad = 0.017453292519943295;
constexpr double kEarthRadiusKm = 6371.0;

// Arcsine built from atan2; the result lies in -pi/2..pi/2.
double ArcSin(double x) { return std::atan2(x, std::sqrt(1.0 - x * x)); }

}  // namespace

TGeoPoint DestinationPoint(double lat, double lon, double distanceKm, double azimuth) {
  const double phi1 = lat * kDegToRad;
  const double lambda1 = lon * kDegToRad;
  const double theta = azimuth * kDegToRad;
  const double delta = distanceKm / kEarthRadiusKm;
  const double phi2 =
      ArcSin(std::sin(phi1) * std::cos(delta) + std::cos(phi1) * std::sin(delta) * std::cos(theta));
  double lambda2;
  // At a pole the longitude has no meaning, so the start longitude is kept.
  if (std::cos(phi2) == 0.0) {
    lambda2 = lambda1;
  } else {
    // Adding pi, wrapping past 2*pi and subtracting pi brings the longitude into -pi..pi.
    lambda2 = ArcSin(std::sin(theta) * std::sin(delta) / std::cos(phi2)) + lambda1 + M_PI;
    if (lambda2 > 2 * M_PI) lambda2 -= 2 * M_PI;
    lambda2 -= M_PI;
  }
  TGeoPoint p{phi2 / kDegToRad, lambda2 / kDegToRad};
  if (p.Lon < -180.0) p.Lon += 360.0;
  return p;
}

// Only one turn is added: -10 gives 350, but -370 gives -10.
double NormalizeAngle(double angle) { return angle < 0 ? angle + 360.0 : angle; }

double LongitudeShift(double lonStart, double lonReached) {
  // fmod keeps the sign. Starting at 179 and reaching -179 gives -358, which becomes 2.
  double d = std::fmod(lonReached - lonStart, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}
