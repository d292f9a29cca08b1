#pragma once
// Every limit of the quality checks, in one place, each with where it comes
// from.  docs/quality-checks.md lists the same table with the formulas.
#include <array>

namespace qc {

// --- Impossible values (the table that also stops the BUFR products) -------
// Physically impossible anywhere in the troposphere and stratosphere: the
// coldest temperature ever measured aloft is near -95 degC and the warmest
// surface air below +57 degC; relative humidity above 100 % is supersaturation
// no radiosonde sensor reports beyond its rounding; the strongest upper winds
// measured stay well below 150 m/s.  The rounding allowances (0.5 %, 0.05 K)
// cover values written with one decimal.
constexpr double kTempLowest = -100.0;       // degC
constexpr double kTempHighest = 60.0;        // degC
constexpr double kHumidityHighest = 100.5;   // %
constexpr double kDewPointAboveTemp = 0.05;  // K
constexpr double kWindDirLowest = 0.0;       // degrees
constexpr double kWindDirHighest = 360.0;    // degrees
constexpr double kWindSpeedHighest = 150.0;  // m/s
// A balloon drifts with the wind: between two levels it cannot move faster
// than the strongest possible wind, plus what the tracking's own scatter may
// add to one position (ours).
constexpr double kDisplacementSpeed = 150.0;    // m/s
constexpr double kDisplacementAllowance = 500;  // m
// A pressure that stays the same while the height rises is a stuck sensor
// once the rise should have lowered it by more than this: twice the 0.1 hPa
// the sounding files are written with (ours).
constexpr double kStuckPressureFall = 0.2;  // hPa

// --- Limits by pressure band (NOAA MADIS radiosonde level-1 validity checks,
// madis.ncep.noaa.gov/madis_raob_qc_notes.shtml) ------------------------------
struct tBandLimit {
  double Pressure;               // hPa, the standard level
  double HeightLow, HeightHigh;  // gpm; none when HeightHigh <= HeightLow
  double TempLow, TempHigh;      // degC
  double SpeedKnots;             // the highest wind speed, kt
};
inline constexpr std::array<tBandLimit, 16> kBandLimits = {{
    {1000, -588, 601, -65, 60, 70},
    {925, 0, 0, -65, 60, 70},  // not in the MADIS table: no height limit, the wider neighbours
    {850, 634, 1853, -50, 45, 90},
    {700, 2101, 3473, -50, 30, 120},
    {500, 4505, 6121, -57, 5, 200},
    {400, 5870, 7791, -66, -10, 250},
    {300, 7726, 9952, -72, -20, 300},
    {250, 8835, 11274, -76, -25, 300},
    {200, 10260, 12699, -78, -30, 300},
    {150, 12094, 14533, -85, -30, 200},
    {100, 14000, 17500, -95, -30, 200},
    {70, 16496, 19596, -95, -25, 200},
    {50, 18402, 21602, -95, -15, 200},
    {30, 21003, 25503, -95, -5, 200},
    {20, 23501, 28001, -95, 5, 200},
    {10, 27003, 33003, -95, 15, 200},
}};
// Above 10 hPa (the MADIS "<10" row).
inline constexpr tBandLimit kBandAbove10 = {0, 0, 0, -95, 15, 200};
constexpr double kKnot = 0.514444;  // m/s
// A level counts as a standard level when its pressure is within this of one.
constexpr double kStandardPressureMatch = 0.05;  // hPa

// --- Superadiabatic layers (Slonaker, Schwartz and Emery 1996, Weather and
// Forecasting 11, 350-359: a decrease of potential temperature by more than
// 1 K during the ascent, at least 50 hPa above the ground; we leave the lowest
// 100 hPa out, as the Met Office's profile checks are reported to do) -------
constexpr double kThetaDecrease = 1.0;   // K
constexpr double kSurfaceLayer = 100.0;  // hPa above the surface left out
constexpr double kKappa = 0.2857;        // R/cp of dry air
// High up, the potential temperature of a pressure written to 0.1 hPa is
// that uncertain: the limit grows by kKappa * theta * kPressureResolution / p
// (ours).
constexpr double kPressureResolution = 0.1;  // hPa

// --- Hydrostatic consistency ---------------------------------------------------
constexpr double kRd = 287.05;   // J/(kg K)
constexpr double kG0 = 9.80665;  // m/s2
constexpr double kKelvin = 273.15;
// The residual allowed in each layer between standard levels, by the layer's
// lower level: the limits of NCEP's complex quality control of radiosonde
// heights and temperatures (CQCHT; Collins 2001, J. Appl. Meteor. 40,
// 137-151 and 152-168), ten standard deviations of each layer's residual, as
// its operational code holds them (NOAA-EMC prepobs, prepobs_cqcbufr, table
// HSCRES).  A layer that spans several of these, a standard level being
// absent, takes the largest of theirs (ours).
struct tHydrostaticLimit {
  double Bottom;  // hPa, the layer's lower standard level
  double Limit;   // m
};
inline constexpr std::array<tHydrostaticLimit, 15> kHydrostaticLimits = {{
    {1000, 33},
    {925, 38},
    {850, 31},
    {700, 65},
    {500, 49},
    {400, 62},
    {300, 51},
    {250, 74},
    {200, 88},
    {150, 113},
    {100, 120},
    {70, 101},
    {50, 143},
    {30, 120},
    {20, 143},
}};
// From the station to the first standard level: CQCHT measures this
// baseline residual against the limit of its lowest layer.
constexpr double kBaselineLimit = 33;  // m
// CQCHT leaves the baseline out when the first standard level lies farther
// above the station than this.
constexpr double kBaselineSpan = 200;  // hPa

// --- Spikes and drop-outs (ours) -------------------------------------------------
// A value is a spike when it lies on the same side of the medians of the
// kSpikeNeighbours kept values below and above it, farther from both than
// Base + Gradient * the height its neighbours span (from the pressures,
// Rd T / g0 ln(p1/p2) with T = kSpacingTemp).
constexpr int kSpikeNeighbours = 3;
constexpr double kTempSpikeBase = 2.0;       // K
constexpr double kTempSpikeGradient = 10.0;  // K/km
constexpr double kDewSpikeBase = 6.0;        // K
constexpr double kDewSpikeGradient = 30.0;   // K/km
// Dew points are checked for spikes only where the air is at least this warm.
constexpr double kDewSpikeColdest = -40.0;   // degC
constexpr double kWindSpikeBase = 8.0;       // m/s (vector difference)
constexpr double kWindSpikeGradient = 20.0;  // m/s per km
constexpr double kSpacingTemp = 250.0;       // K, for the height between levels
// A humidity drop-out: a run of at most kDropoutLevels levels whose dew-point
// depression lies more than Base + Gradient * spacing above the levels just
// before and just after the run.
constexpr int kDropoutLevels = 5;
constexpr double kDropoutBase = 15.0;      // K
constexpr double kDropoutGradient = 20.0;  // K/km

// --- Wind (ours) ------------------------------------------------------------------
// Speed change between neighbouring wind levels: Base + Gradient * spacing.
constexpr double kShearBase = 10.0;      // m/s
constexpr double kShearGradient = 40.0;  // m/s per km
// A reversal: the direction turns by more than this between neighbouring
// levels where both speeds exceed kReversalSpeed.
constexpr double kReversalTurn = 150.0;  // degrees
constexpr double kReversalSpeed = 10.0;  // m/s

}  // namespace qc
