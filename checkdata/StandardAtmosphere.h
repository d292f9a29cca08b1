#pragma once
// Heights of the standard atmosphere, against which the check charts show a
// level's height as a deviation.

// The standard-atmosphere height in metres of a pressure in hPa (> 0).
double StandardAtmosphereHeight(double pressure);
