/*
 * Gives local calendar time through localtime_r, which fills this call's own tm rather than shared
 * storage.
 */
#ifndef _WIN32
#include "base/LocalTime.h"

std::tm LocalCalendarTime(std::time_t seconds) {
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}
#endif
