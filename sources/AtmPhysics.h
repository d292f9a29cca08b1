#pragma once
// Humidity (Magnus form over water) and wind conversions.

// Saturation vapour pressure over water, hPa, for a temperature in degC.
double SaturationPressure(double t);
// Dew point in degC from temperature (degC) and relative humidity (%);
// -99 when the humidity is not positive.
double DewPointFromHumidity(double t, double u);

struct TWindUV {
  float U;  // eastward, m/s
  float V;  // northward, m/s
};
struct TWindDS {
  float Dir;    // degrees the wind blows from; 0 for calm, 360 for north
  float Speed;  // m/s
};

TWindUV WindComponents(float direction, float speed);
TWindDS WindFromComponents(float u, float v);
// Wind at fraction t between wind 1 (t = 0) and wind 2 (t = 1), interpolated
// in components so that 350 and 10 degrees meet at north.
TWindDS InterpolateWind(float dir1, float speed1, float dir2, float speed2, double t);
