/*
 * Gives local calendar time through localtime_s, which takes its arguments in the reverse order of
 * localtime_r.
 */
#ifdef _WIN32
#include "base/LocalTime.h"

std::tm LocalCalendarTime(std::time_t seconds) {
  std::tm local{};
  localtime_s(&local, &seconds);
  return local;
}
#endif
