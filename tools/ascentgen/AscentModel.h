#pragma once
// A physically plausible, reproducible radiosonde ascent: the atmosphere the
// balloon flies through and what the sonde and the radar see on the way up.
// The file writers of every sounding-system family build their files from
// this one profile, so a test can read a generated ascent back and compare it
// with the levels it was made from.
#include <cstdint>
#include <vector>

// One sample of the ascent, from the launch upwards.  Quantities that the
// sonde lost are missing (kMissing of model/UAMessage.h).
struct TGenLevel {
  double Time = 0;       // s since launch
  double Height = 0;     // gpm above mean sea level
  double Pressure = 0;   // hPa (never missing)
  double Temp = 0;       // degC
  double Humidity = 0;   // % over water
  double DewPoint = 0;   // degC, from Temp and Humidity
  double WindDir = 0;    // degrees the wind blows from; 0 only for calm
  double WindSpeed = 0;  // m/s
  double Lat = 0;        // balloon position, degrees
  double Lon = 0;
  double LatShift = 0;  // displacement from the launch point, degrees
  double LonShift = 0;
  double SlantRange = 0;  // m, radar to balloon
  double Elevation = 0;   // degrees above the horizon
  double Azimuth = 0;     // degrees clockwise from north
};

struct TAscentModelParams {
  uint32_t Seed = 1;
  double StationLat = 55.75;
  double StationLon = 37.57;
  double StationHeight = 147;  // m, launch point above mean sea level
  int LevelCount = 1500;       // samples from the launch to the top, 2 .. 100000
  double TopPressure = 8.0;    // hPa at the last sample
  bool WithMissing = true;     // a few lost temperatures, humidities and winds
  double JetMaxSpeed = 0;      // m/s at the jet core; 0: a random 25 .. 50
};

// The facts of the generated atmosphere that a test may want to check.
struct TAscentModelFacts {
  double SurfacePressure = 0;   // hPa
  double SurfaceTemp = 0;       // degC
  double TropopauseHeight = 0;  // m
  double SaturatedBottom = 0;   // m, bottom and top of the saturated layer
  double SaturatedTop = 0;
  double JetHeight = 0;  // m, height of the maximum wind
};

// The ascent for the parameters: LevelCount samples, evenly spaced in time,
// from the launch (Time 0, at the station) to TopPressure.  The same
// parameters always give the same levels, on every platform.
std::vector<TGenLevel> BuildAscentProfile(const TAscentModelParams& params,
                                          TAscentModelFacts* facts = nullptr);

// A portable, seeded random source (the standard distributions differ between
// library implementations, so the numbers are made here).
class TGenRandom {
 public:
  explicit TGenRandom(uint32_t seed);
  // Uniform in [0, 1).
  double Uniform();
  // Uniform in [a, b).
  double Uniform(double a, double b) { return a + (b - a) * Uniform(); }
  // Normal, mean 0, standard deviation 1.
  double Normal();

 private:
  uint64_t state_;
};
