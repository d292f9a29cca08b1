#pragma once
// The local calendar time of a moment, by the machine's time zone.
#include <ctime>

std::tm LocalCalendarTime(std::time_t seconds);
