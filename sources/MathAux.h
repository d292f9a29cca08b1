#pragma once
// Linear interpolation: A + (B - A) * T.
inline double Interpolate(double a, double b, double t) { return a + (b - a) * t; }
