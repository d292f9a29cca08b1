#pragma once
// Where the main window's logic takes the time from.  The reference time,
// the "recent ascent" rule and the monthly reminder all depend on it, so the
// desktop program passes the system clock and tests a fixed one.
#include "base/DateTime.h"

class TClock {
 public:
  virtual ~TClock() = default;
  virtual TDateTime NowUTC() const = 0;
  virtual TDateTime NowLocal() const = 0;
};

class TSystemClock : public TClock {
 public:
  TDateTime NowUTC() const override { return ::NowUTC(); }
  TDateTime NowLocal() const override { return ::NowLocal(); }
};

// A clock that stands still until it is set; local time is UTC plus a fixed
// number of hours.
class TFixedClock : public TClock {
 public:
  explicit TFixedClock(TDateTime utc = 0, double localHours = 0)
      : utc_(utc), localHours_(localHours) {}
  void Set(TDateTime utc) { utc_ = utc; }
  void Advance(double days) { utc_ += days; }
  TDateTime NowUTC() const override { return utc_; }
  TDateTime NowLocal() const override { return utc_ + localHours_ / 24.0; }

 private:
  TDateTime utc_;
  double localHours_;
};
