/*
 * Checks the numeric helpers against hand-worked values: the point reached from a position by a
 * distance and bearing, the signed longitude difference across the date line, angle normalisation
 * and linear interpolation, the Magnus saturation pressure and dew point, and the conversions
 * between wind direction and speed and u, v components.
 */
#include <gtest/gtest.h>

#include "sources/AtmPhysics.h"
#include "sources/AuxUtils.h"
#include "sources/MathAux.h"

namespace {

TEST(DestinationPoint, ShortStepsEastAndNorth) {
  // Going 5 km east at 55° N moves longitude by 5 / (111.2 × cos 55°) ≈ 0.0784°, and the great
  // circle dips about 0.00003° south; 5 km north adds 5 / 111.2 ≈ 0.04497°.
  TGeoPoint p = DestinationPoint(55, 37, 5, 90);
  EXPECT_NEAR(p.Lat, 54.99997, 0.000005);
  EXPECT_NEAR(p.Lon, 37.07840, 0.000005);
  p = DestinationPoint(55, 37, 5, 0);
  EXPECT_NEAR(p.Lat, 55.04497, 0.000005);
  EXPECT_NEAR(p.Lon, 37.0, 1e-9);
}

TEST(DestinationPoint, CrossesTheDateLine) {
  const TGeoPoint p = DestinationPoint(0, 179.99, 5, 90);
  EXPECT_NEAR(p.Lon, -179.965, 0.001);
  // The displacement stays small across the date line.
  EXPECT_NEAR(LongitudeShift(179.99, p.Lon), 0.045, 0.001);
  // The shortest signed difference is taken: from −179.99 to 179.98 is −0.03, not 359.97.
  EXPECT_NEAR(LongitudeShift(-179.99, 179.98), -0.03, 1e-9);
  EXPECT_NEAR(LongitudeShift(37, 37.5), 0.5, 1e-12);
}

TEST(AngleAndInterpolation, Basics) {
  EXPECT_EQ(NormalizeAngle(-30), 330);
  EXPECT_EQ(NormalizeAngle(0), 0);
  EXPECT_EQ(Interpolate(10, 20, 0.25), 12.5);
}

TEST(Humidity, MagnusForm) {
  EXPECT_NEAR(SaturationPressure(0), 6.107, 1e-12);
  EXPECT_NEAR(SaturationPressure(20), 23.33, 0.01);
  // At 100 % humidity the dew point equals the temperature, and a humidity of zero or below gives
  // −99.
  EXPECT_EQ(DewPointFromHumidity(20, 100), 20);
  EXPECT_NEAR(DewPointFromHumidity(20, 50), 9.26, 0.01);
  EXPECT_EQ(DewPointFromHumidity(20, 0), -99);
  EXPECT_EQ(DewPointFromHumidity(20, -5), -99);
}

TEST(Wind, FromComponentsCoversEveryQuadrant) {
  struct Case {
    float u, v, dir, speed;
  } cases[] = {{0, -10, 360, 10}, {-10, 0, 90, 10},     {10, 0, 270, 10},
               {0, 10, 180, 10},  {0.05f, 0.05f, 0, 0}, {-5, -5, 45, 7.0710678f}};
  for (const auto& c : cases) {
    const TWindDS w = WindFromComponents(c.u, c.v);
    EXPECT_NEAR(w.Dir, c.dir, 1e-4) << c.u << "," << c.v;
    EXPECT_NEAR(w.Speed, c.speed, 1e-4) << c.u << "," << c.v;
  }
}

TEST(Wind, ComponentsRoundTrip) {
  for (float dir : {10.0f, 95.0f, 180.0f, 271.0f, 359.0f}) {
    const TWindUV uv = WindComponents(dir, 12.5f);
    const TWindDS back = WindFromComponents(uv.U, uv.V);
    EXPECT_NEAR(back.Dir, dir, 1e-3);
    EXPECT_NEAR(back.Speed, 12.5f, 1e-4);
  }
}

TEST(Wind, InterpolationMeetsAtNorth) {
  // The two directions are averaged through north, giving 360 rather than 180; the speed is the
  // length of the mean vector, 10 × cos 10° ≈ 9.85, not 10.
  const TWindDS w = InterpolateWind(350, 10, 10, 10, 0.5);
  EXPECT_NEAR(w.Dir, 360, 1e-3);
  EXPECT_NEAR(w.Speed, 9.85, 0.01);
}

}  // namespace
