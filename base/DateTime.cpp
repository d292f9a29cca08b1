/*
 * Encodes and decodes calendar dates as day counts from 1899-12-30, with the time of day as the
 * fraction. Also converts to and from Unix seconds and local time, and formats and parses the
 * fixed dd.mm.yyyy and hh:nn[:ss] texts. Encoding counts days from 0001-01-01 with DaysFromCivil
 * and subtracts kDelta; decoding adds kDelta back, then walks 400-year cycles, years and months.
 * The Try functions return nullopt for invalid fields, and the Encode wrappers throw EAeroError
 * instead. The parsers only check digits and widths, leaving range checks to TryEncodeDate and
 * TryEncodeTime.
 */
#include "base/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "base/Error.h"
#include "base/LocalTime.h"

namespace {

// Days from 0001-01-01 (proleptic Gregorian) to 1899-12-30.
constexpr long kDelta = 693594;

long DaysFromCivil(int y, int m, int d) {
  // Days since 0001-01-01 (day 1 = 0001-01-01), as Delphi counts them.
  long days = 0;
  // For 1900-01-01, yy = 1899 gives 1899*365 + 474 - 18 + 4 = 693595, and adding day 1 gives
  // 693596; after subtracting kDelta that is 2, two days after 1899-12-30.
  const int yy = y - 1;
  days = static_cast<long>(yy) * 365 + yy / 4 - yy / 100 + yy / 400;
  for (int i = 1; i < m; ++i) days += DaysInMonth(y, i);
  return days + d;
}

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Expects digits only; the parsers check that and cap the width at four, so the value cannot
// overflow.
int ToInt(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return kDays[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

bool IsValidTime(int hour, int minute, int second, int msec) {
  return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
         msec >= 0 && msec < 1000;
}

std::optional<TDateTime> TryEncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) return std::nullopt;
  return static_cast<TDateTime>(DaysFromCivil(year, month, day) - kDelta);
}

std::optional<TDateTime> TryEncodeTime(int hour, int minute, int second, int msec) {
  if (!IsValidTime(hour, minute, second, msec)) return std::nullopt;
  // The time is a fraction of a 24-hour day: 12:00:00 gives 43200000 / 86400000 = 0.5.
  return (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / 86400000.0;
}

std::optional<TDateTime> TryEncodeDateTime(const TDateFields& f) {
  auto d = TryEncodeDate(f.Year, f.Month, f.Day);
  auto t = TryEncodeTime(f.Hour, f.Minute, f.Second, f.MilliSecond);
  if (!d || !t) return std::nullopt;
  return *d + *t;
}

TDateTime EncodeDate(int year, int month, int day) {
  auto d = TryEncodeDate(year, month, day);
  if (!d) throw EAeroError("Invalid argument to date encode");
  return *d;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec) {
  auto t = TryEncodeDateTime({year, month, day, hour, minute, second, msec});
  if (!t) throw EAeroError("Invalid argument to date encode");
  return *t;
}

TDateFields DecodeDateTime(TDateTime t) {
  // Work in whole milliseconds so that 23:59:59.9996 does not decode as
  // second 60.
  const long long totalMs = std::llround(t * 86400000.0);
  long long days = totalMs / 86400000;
  long long ms = totalMs % 86400000;
  if (ms < 0) {
    ms += 86400000;
    --days;
  }
  TDateFields f;
  long n = static_cast<long>(days) + kDelta;  // day number from 0001-01-01 (1-based)
  // Skips whole 400-year cycles of 146097 days, then walks the remaining years one by one, at most
  // 399 of them.
  int y = 1 + static_cast<int>((n - 1) / 146097) * 400;
  long rest = (n - 1) % 146097;
  while (true) {
    const int len = IsLeapYear(y) ? 366 : 365;
    if (rest < len) break;
    rest -= len;
    ++y;
  }
  // Here rest is the 0-based day within year y.
  int m = 1;
  while (rest >= DaysInMonth(y, m)) {
    rest -= DaysInMonth(y, m);
    ++m;
  }
  f.Year = y;
  f.Month = m;
  f.Day = static_cast<int>(rest) + 1;
  f.Hour = static_cast<int>(ms / 3600000);
  f.Minute = static_cast<int>(ms / 60000 % 60);
  f.Second = static_cast<int>(ms / 1000 % 60);
  f.MilliSecond = static_cast<int>(ms % 1000);
  return f;
}

// The constant 25569 is the day count of 1970-01-01 from 1899-12-30.
TDateTime UnixToDateTime(double unixSeconds) { return unixSeconds / 86400.0 + 25569.0; }

double DateTimeToUnix(TDateTime t) { return (t - 25569.0) * 86400.0; }

TDateTime NowUTC() {
  const auto now = std::chrono::system_clock::now();
  const double ms = static_cast<double>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count());
  // Milliseconds are kept, so the result carries the fraction of the current second.
  return UnixToDateTime(ms / 1000.0);
}

namespace {

// The local calendar time of a moment given as whole seconds and milliseconds.
TDateTime LocalDateTime(std::time_t seconds, int ms) {
  const std::tm local = LocalCalendarTime(seconds);
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec, ms);
}

}  // namespace

TDateTime NowLocal() {
  const auto now = std::chrono::system_clock::now();
  // The milliseconds are passed separately because the local calendar conversion works in whole
  // seconds.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return LocalDateTime(std::chrono::system_clock::to_time_t(now), static_cast<int>(ms));
}

TDateTime UTCToLocal(TDateTime utc) {
  const double unixSeconds = DateTimeToUnix(utc);
  // Using floor keeps the fraction in 0..999 for moments before 1970 as well.
  const int ms =
      static_cast<int>(std::lround((unixSeconds - std::floor(unixSeconds)) * 1000)) % 1000;
  return LocalDateTime(static_cast<std::time_t>(std::floor(unixSeconds)), ms);
}

std::string FormatDate(TDateTime t) {
  const TDateFields f = DecodeDateTime(t);
  char buf[48];  // room for any three ints: a date far out of range is never cut
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", f.Day, f.Month, f.Year);
  return buf;
}

std::string FormatShortTime(TDateTime t) {
  const TDateFields f = DecodeDateTime(t);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", f.Hour, f.Minute);
  return buf;
}

std::string FormatLongTime(TDateTime t) {
  const TDateFields f = DecodeDateTime(t);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", f.Hour, f.Minute, f.Second);
  return buf;
}

std::string FormatDateTime(TDateTime t) { return FormatDate(t) + " " + FormatLongTime(t); }

std::optional<TDateTime> ParseDate(std::string_view s) {
  // The text is split at its first two dots, so a third dot stays in the year text and fails
  // AllDigits. For example, "5.3.2024" gives d "5", m "3" and y "2024".
  const size_t p1 = s.find('.');
  if (p1 == std::string_view::npos) return std::nullopt;
  const size_t p2 = s.find('.', p1 + 1);
  if (p2 == std::string_view::npos) return std::nullopt;
  const auto d = s.substr(0, p1), m = s.substr(p1 + 1, p2 - p1 - 1), y = s.substr(p2 + 1);
  // Only widths are checked here; whether day 31 exists in that month is left to TryEncodeDate.
  if (!AllDigits(d) || !AllDigits(m) || !AllDigits(y) || d.size() > 2 || m.size() > 2 ||
      y.size() != 4)
    return std::nullopt;
  return TryEncodeDate(ToInt(y), ToInt(m), ToInt(d));
}

std::optional<TDateTime> ParseTime(std::string_view s) {
  int parts[3] = {0, 0, 0};
  int n = 0;
  size_t start = 0;
  while (true) {
    const size_t p = s.find(':', start);
    const auto piece = s.substr(start, p == std::string_view::npos ? s.npos : p - start);
    // If n is already 3, a fourth piece exists, so "1:2:3:4" is refused; an empty piece, as in
    // "12:", fails AllDigits.
    if (n == 3 || !AllDigits(piece) || piece.size() > 2) return std::nullopt;
    parts[n++] = ToInt(piece);
    if (p == std::string_view::npos) break;
    start = p + 1;
  }
  // A single number without a colon is not a time.
  if (n < 2) return std::nullopt;
  // The seconds stay 0 when only hh:nn was given.
  return TryEncodeTime(parts[0], parts[1], parts[2]);
}

std::optional<TDateTime> ParseDateTime(std::string_view s) {
  const size_t blank = s.find(' ');
  if (blank == std::string_view::npos) return ParseDate(s);
  auto d = ParseDate(s.substr(0, blank));
  size_t rest = blank;
  while (rest < s.size() && s[rest] == ' ') ++rest;
  auto t = ParseTime(s.substr(rest));
  // Both parts must parse; a trailing blank leaves an empty time text, which fails.
  if (!d || !t) return std::nullopt;
  return *d + *t;
}
