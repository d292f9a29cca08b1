#include "checkdata/StandardAtmosphere.h"

#include <cmath>

// Four layers: the troposphere with its lapse rate, the isothermal layer from
// 11 km, and the two warming layers from 20 and 32 km.  The constants are
// those the station software has always used, so the height deviations shown
// match theirs.
double StandardAtmosphereHeight(double p) {
  if (p >= 226.32) return 44330.76923076923 * (1.0 - std::pow(p / 1013.25, 0.1902631025885496));
  if (p >= 54.7487) return 11000.0 + 6341.615565509119 * std::log(226.32 / p);
  if (p >= 8.68014) return 20000.0 + 216650.0 * (std::pow(p / 54.7487, -0.02927124655208455) - 1.0);
  return 32000.0 + 81660.71428571429 * (std::pow(p / 8.68014, -0.08195949034583676) - 1.0);
}
