/*
 * Parses a written WIGOS identifier into the four parts BUFR carries and picks the station's
 * identifier from its configuration. ParseWigosId splits the text at its first three dashes. It
 * checks each numeric part against the largest value its element can carry, and checks the local
 * part for length and printable characters. StationWigosId builds a form from the station index
 * when no WIGOS key is set, and rewraps any parse error with the key and its value.
 */
#include "model/WigosId.h"

#include <vector>

#include "base/CodePage.h"
#include "base/Error.h"
#include "model/UAMessage.h"

namespace {

constexpr size_t kLocalIdLength = 16;  // 0 01 128: 128 bits of IA5

// Splits at the first maxParts-1 dashes and keeps the rest whole, so "0-20000-0-AB-1" with
// maxParts 4 gives "0", "20000", "0", "AB-1". Text with fewer dashes yields fewer parts, and empty
// text yields one empty part.
std::vector<std::string> SplitOnDash(const std::string& text, size_t maxParts) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (parts.size() + 1 < maxParts) {
    const size_t dash = text.find('-', start);
    if (dash == std::string::npos) break;
    parts.push_back(text.substr(start, dash - start));
    start = dash + 1;
  }
  // The local identifier may itself hold dashes.
  parts.push_back(text.substr(start));
  return parts;
}

// A part of decimal digits, at most max; the all-ones value of the element
// means missing and is not a number the identifier can carry.
unsigned ParsePart(const std::string& part, unsigned max, const char* what, const char* missing) {
  if (part.empty()) throw EAeroError(txt(missing));
  // Five digits at most keeps std::stoul far from overflow, and leading zeros are accepted
  // ("00014" is 14). A series of 15 passes this test but fails the range test against 14.
  if (part.size() > 5 || part.find_first_not_of("0123456789") != std::string::npos)
    throw EAeroError(txt(what) + " \"" + part + txt("\" - не число"));
  const unsigned value = static_cast<unsigned>(std::stoul(part));
  if (value > max)
    throw EAeroError(txt(what) + " " + part + txt(" вне допустимого диапазона 0..") +
                     std::to_string(max));
  return value;
}

}  // namespace

tWigosId ParseWigosId(const std::string& text) {
  const std::vector<std::string> parts = SplitOnDash(text, 4);
  if (parts.size() < 4)
    throw EAeroError(txt("нужны четыре части: серия-издатель-выпуск-местный идентификатор"));
  tWigosId id;
  id.Series = static_cast<uint8_t>(ParsePart(parts[0], 14, "серия", "не указана серия"));
  id.Issuer = static_cast<uint16_t>(ParsePart(parts[1], 65534, "издатель", "не указан издатель"));
  id.IssueNumber =
      static_cast<uint16_t>(ParsePart(parts[2], 65534, "номер выпуска", "не указан номер выпуска"));
  const std::string& local = parts[3];
  if (local.empty()) throw EAeroError(txt("не указан местный идентификатор"));
  if (local.size() > kLocalIdLength)
    throw EAeroError(txt("местный идентификатор длиннее 16 знаков"));
  for (const char c : local)
    if (c <= ' ' || c > '~')
      throw EAeroError(txt("местный идентификатор содержит недопустимый знак"));
  id.LocalId = local;
  return id;
}

tWigosId StationWigosId(const TUAMessage& m) {
  // An index "27612" gives "0-20000-0-27612". An empty index leaves the local part empty, and that
  // error goes out without the file-and-key wrapping below.
  if (m.Station.WigosIdText.empty()) return ParseWigosId("0-20000-0-" + m.Station.StationIndText);
  try {
    return ParseWigosId(m.Station.WigosIdText);
  } catch (const EAeroError& e) {
    throw EAeroError("STATION.CNF: [Station] WIGOS=" + m.Station.WigosIdText + " - " + e.what());
  }
}
