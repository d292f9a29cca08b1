/*
 * Appends direction points. When two consecutive directions differ by more than 180 degrees, the
 * edge points of a north crossing come first, at a linearly interpolated pressure.
 */
#include "checkdata/WindProfileSeries.h"

#include <cmath>

void tWindProfileSeries::AddPoint(double d, double p) {
  if (hasLast_ && std::fabs(d - lastD_) > 180.0) {
    const double e = 360.0 - std::fabs(d - lastD_);
    double px, leave, enter;
    if (d > lastD_) {  // through 0 going down, e.g. 10 -> 350
      // Example: 10 to 350 degrees between 900 and 800 hPa gives e = 20 and a crossing at 900 -
      // 100·10/20 = 850 hPa.
      px = lastP_ + (p - lastP_) * lastD_ / e;
      leave = 0.0;
      enter = 360.0;
    } else {  // through 360 going up, e.g. 350 -> 10
      px = lastP_ + (p - lastP_) * (360.0 - lastD_) / e;
      leave = 360.0;
      enter = 0.0;
    }
    points_.push_back({leave, px});
    points_.push_back({leave, px, true});
    points_.push_back({enter, px});
  }
  points_.push_back({d, p});
  hasLast_ = true;
  lastD_ = d;
  lastP_ = p;
}
