#pragma once
// Date-times are days since 1899-12-30 with the time of day as the fraction,
// UTC unless a rule says local time.  The fixed formats are those the program
// sets for the whole process: "dd.mm.yyyy", "hh:nn", "hh:nn:ss".
#include <optional>
#include <string>
#include <string_view>

using TDateTime = double;

struct TDateFields {
  int Year = 1899, Month = 12, Day = 30;
  int Hour = 0, Minute = 0, Second = 0, MilliSecond = 0;
};

bool IsValidDate(int year, int month, int day);
bool IsValidTime(int hour, int minute, int second, int msec = 0);
int DaysInMonth(int year, int month);
bool IsLeapYear(int year);

// Whole-day count of a calendar date; nullopt for an invalid date.
std::optional<TDateTime> TryEncodeDate(int year, int month, int day);
std::optional<TDateTime> TryEncodeTime(int hour, int minute, int second, int msec = 0);
std::optional<TDateTime> TryEncodeDateTime(const TDateFields& f);
// As above, raising EAeroError for an invalid date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second = 0,
                         int msec = 0);
// Calendar fields of a date-time, milliseconds rounded to nearest.
TDateFields DecodeDateTime(TDateTime t);

TDateTime NowUTC();
TDateTime NowLocal();
// A UTC date-time in the machine's local time (for times the operator reads
// as his clock shows them, such as a file's modification time).
TDateTime UTCToLocal(TDateTime utc);
// Seconds since the Unix epoch <-> date-time.
TDateTime UnixToDateTime(double unixSeconds);
double DateTimeToUnix(TDateTime t);

std::string FormatDate(TDateTime t);       // dd.mm.yyyy
std::string FormatShortTime(TDateTime t);  // hh:nn
std::string FormatLongTime(TDateTime t);   // hh:nn:ss
std::string FormatDateTime(TDateTime t);   // dd.mm.yyyy hh:nn:ss

// Parsing in the fixed formats (digits may be one or two wide; the year four).
std::optional<TDateTime> ParseDate(std::string_view s);
std::optional<TDateTime> ParseTime(std::string_view s);      // hh:nn or hh:nn:ss
std::optional<TDateTime> ParseDateTime(std::string_view s);  // date [blank time]
