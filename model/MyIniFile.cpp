/*
 * Reads and writes INI settings files and keeps every line it does not edit byte for byte.
 * ParseIni splits the file at each LF into TIniLine records marked as section, key or other.
 * LoadIni rereads the file on every call but reuses a cached parse while the bytes are unchanged.
 * Reads find names through ListKeys and FindSection, matching case-insensitively in Windows-1251.
 * Writes copy the lines, edit the copy and store the whole file atomically.
 */
#include "model/MyIniFile.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "model/CodePage.h"
#include "model/Error.h"
#include "model/FileUtils.h"
#include "model/TextUtils.h"

namespace {

// One line of the file as it stands, with its parsed meaning.
struct TIniLine {
  // Keeping the raw bytes lets Serialize rebuild every untouched line exactly as it was read.
  std::string raw;      // the bytes of the line without its LF (a CR may end it)
  bool hasLf = false;   // the line was ended by LF
  enum Kind { Other, Section, Key } kind = Other;
  std::string name;     // section or key name
  std::string value;    // key value, trimmed
};

// Removes every CR in the text, not only a trailing one, before the line is classified.
std::string StripCr(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (char c : s)
    if (c != '\r') r.push_back(c);
  return r;
}

std::vector<TIniLine> ParseIni(const std::string& bytes) {
  std::vector<TIniLine> lines;
  size_t pos = 0;
  while (pos < bytes.size()) {
    const size_t lf = bytes.find('\n', pos);
    TIniLine line;
    // A final piece with no LF runs to the end of the file. For example, "a=1\r\nb=2" gives
    // "a=1\r" with hasLf set and "b=2" without it. A file that ends in LF yields no empty last
    // line, because the loop stops when pos reaches the size.
    line.raw = bytes.substr(pos, lf == std::string::npos ? std::string::npos : lf - pos);
    line.hasLf = lf != std::string::npos;
    pos = lf == std::string::npos ? bytes.size() : lf + 1;
    const std::string text = Trim(StripCr(line.raw));
    // A '[' line with no ']' stays Other; the name runs up to the first ']', so "[A]x" names
    // section A.
    if (text.size() >= 2 && text.front() == '[') {
      const size_t close = text.find(']');
      if (close != std::string::npos) {
        line.kind = TIniLine::Section;
        line.name = Trim(std::string_view(text).substr(1, close - 1));
      }
    } else if (!text.empty() && text.front() != ';') {
      const size_t eq = text.find('=');
      if (eq != std::string::npos && eq > 0) {
        std::string name = Trim(std::string_view(text).substr(0, eq));
        if (!name.empty()) {
          line.kind = TIniLine::Key;
          line.name = std::move(name);
          // The value is everything after the first '=', so "k=a=b" gives the value "a=b".
          line.value = Trim(std::string_view(text).substr(eq + 1));
        }
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

using TIniLines = std::shared_ptr<const std::vector<TIniLine>>;

// The file as it stands now, parsed.  The start-up alone reads a few hundred
// values from the same handful of files, so the last parse of each file is
// kept with the bytes it came from and reused while the file still holds
// exactly those bytes; the file itself is read on every call.
TIniLines LoadIni(const std::string& fileName) {
  // An unreadable file yields this shared empty list, so reads behave as if the file were empty.
  static const TIniLines noLines = std::make_shared<const std::vector<TIniLine>>();
  struct TParsed {
    std::string bytes;
    TIniLines lines;
  };
  static std::mutex guard;
  static std::unordered_map<std::string, TParsed> parsed;
  constexpr size_t kFilesKept = 32;

  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return noLines;
  const std::lock_guard<std::mutex> lock(guard);
  const auto it = parsed.find(fileName);
  // The cache is used only when the bytes are identical. Callers receive a const shared_ptr, so
  // they can keep using lines even after the cache entry is replaced.
  if (it != parsed.end() && it->second.bytes == bytes) return it->second.lines;
  auto lines = std::make_shared<const std::vector<TIniLine>>(ParseIni(bytes));
  // A new name arriving when 32 files are held clears the whole cache, while a name already held
  // is just overwritten.
  if (parsed.size() >= kFilesKept && it == parsed.end()) parsed.clear();
  parsed[fileName] = TParsed{std::move(bytes), lines};
  return lines;
}

// Index range [begin, end) of the lines that belong to the first section of
// that name (header excluded); nullopt when there is no such header.
struct TSectionRange {
  size_t header, begin, end;
};

std::optional<TSectionRange> FindSection(const std::vector<TIniLine>& lines,
                                         std::string_view section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == TIniLine::Section && SameTextCp1251(lines[i].name, section)) {
      // Only the first header of that name counts; FindSection never looks at later duplicates.
      size_t e = i + 1;
      while (e < lines.size() && lines[e].kind != TIniLine::Section) ++e;
      return TSectionRange{i, i + 1, e};
    }
  }
  return std::nullopt;
}

// The key names as the system lists them: in file order, each once, only as
// many as fit in the listing buffer.
std::vector<std::string> ListKeys(const std::vector<TIniLine>& lines, std::string_view section) {
  std::vector<std::string> names;
  const auto range = FindSection(lines, section);
  if (!range) return names;
  size_t used = 0;
  for (size_t i = range->begin; i < range->end; ++i) {
    if (lines[i].kind != TIniLine::Key) continue;
    bool seen = false;
    for (const auto& n : names)
      if (SameTextCp1251(n, lines[i].name)) seen = true;
    if (seen) continue;
    // Names separated by NUL, the list ended by a second NUL.
    if (used + lines[i].name.size() + 1 + 1 > TMyIniFile::kKeyListBuffer) break;
    used += lines[i].name.size() + 1;
    names.push_back(lines[i].name);
  }
  return names;
}

std::string Serialize(const std::vector<TIniLine>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l.raw;
    if (l.hasLf) out += '\n';
  }
  return out;
}

void Store(const std::string& fileName, const std::vector<TIniLine>& lines) {
  WriteFileAtomic(fileName, Serialize(lines));
}

TIniLine MakeLine(std::string raw) {
  TIniLine l;
  l.raw = std::move(raw) + "\r";
  l.hasLf = true;
  return l;
}

// The last line of the file must end with a line break before anything is
// added after it.
void EndLastLine(std::vector<TIniLine>& lines) {
  if (!lines.empty() && !lines.back().hasLf) {
    lines.back().hasLf = true;
    if (lines.back().raw.empty() || lines.back().raw.back() != '\r') lines.back().raw += '\r';
  }
}

}  // namespace

bool TMyIniFile::FindValue(std::string_view section, std::string_view key,
                           std::string& value) const {
  const TIniLines held = LoadIni(fileName_);
  const auto& lines = *held;
  // A key counts only if ListKeys lists it, so a key that is present but lies past the listing
  // limit reads as missing.
  const auto names = ListKeys(lines, section);
  bool listed = false;
  for (const auto& n : names)
    if (SameTextCp1251(n, key)) listed = true;
  if (!listed) return false;
  const auto range = FindSection(lines, section);
  // The section must exist here, because the key was just found in its listing.
  for (size_t i = range->begin; i < range->end; ++i) {
    if (lines[i].kind == TIniLine::Key && SameTextCp1251(lines[i].name, key)) {
      // The value found is cut to kMaxValueLength characters.
      value = lines[i].value.substr(0, kMaxValueLength);
      return true;
    }
  }
  return false;
}

std::string TMyIniFile::ReadString(std::string_view section, std::string_view key,
                                   std::string_view def) const {
  std::string value;
  return FindValue(section, key, value) ? value : std::string(def);
}

int TMyIniFile::ReadInteger(std::string_view section, std::string_view key, int def) const {
  std::string value;
  int result = 0;
  // A value that does not parse as an integer falls back to def, the same as a missing key.
  if (!FindValue(section, key, value) || !ParseInteger(value, result)) return def;
  return result;
}

bool TMyIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  std::string value;
  int result = 0;
  if (!FindValue(section, key, value) || !ParseInteger(value, result)) return def;
  // Any nonzero integer is true; text such as "true" is not an integer and gives def.
  return result != 0;
}

double TMyIniFile::ReadFloat(std::string_view section, std::string_view key, double def) const {
  std::string value;
  double result = 0;
  if (!FindValue(section, key, value) || !ParseReal(value, result)) return def;
  return result;
}

TDateTime TMyIniFile::ReadDate(std::string_view section, std::string_view key,
                               TDateTime def) const {
  std::string value;
  if (!FindValue(section, key, value)) return def;
  // A value that does not parse as a date gives def.
  return ParseDate(value).value_or(def);
}

TDateTime TMyIniFile::ReadTime(std::string_view section, std::string_view key,
                               TDateTime def) const {
  std::string value;
  if (!FindValue(section, key, value)) return def;
  return ParseTime(value).value_or(def);
}

TDateTime TMyIniFile::ReadDateTime(std::string_view section, std::string_view key,
                                   TDateTime def) const {
  std::string value;
  if (!FindValue(section, key, value)) return def;
  return ParseDateTime(value).value_or(def);
}

void TMyIniFile::WriteString(std::string_view section, std::string_view key,
                             std::string_view value) {
  // Edits a copy, because the cached vector is const and may be shared with readers.
  auto lines = *LoadIni(fileName_);
  const std::string keyLine = std::string(key) + "=" + std::string(value);
  const auto range = FindSection(lines, section);
  // A missing section is appended at the end of the file, and all of its new lines end in CR LF.
  if (!range) {
    EndLastLine(lines);
    // The blank separator line is added only when the file already has content.
    if (!lines.empty()) lines.push_back(MakeLine(""));
    lines.push_back(MakeLine("[" + std::string(section) + "]"));
    lines.push_back(MakeLine(keyLine));
    Store(fileName_, lines);
    return;
  }
  for (size_t i = range->begin; i < range->end; ++i) {
    if (lines[i].kind == TIniLine::Key && SameTextCp1251(lines[i].name, key)) {
      // Keep the line's own ending (CR LF, LF, or none at the end of file).
      const bool hadCr = !lines[i].raw.empty() && lines[i].raw.back() == '\r';
      // The line is rebuilt from the caller's key spelling and the value exactly as given.
      lines[i].raw = keyLine + (hadCr ? "\r" : "");
      Store(fileName_, lines);
      return;
    }
  }
  // A new key goes after the section's last non-blank line.
  size_t at = range->begin;
  for (size_t i = range->begin; i < range->end; ++i)
    if (!Trim(StripCr(lines[i].raw)).empty()) at = i + 1;
  // Inserting at the very end first gives the old last line a line end, so the two lines do not
  // join.
  if (at == lines.size()) EndLastLine(lines);
  lines.insert(lines.begin() + static_cast<long>(at), MakeLine(keyLine));
  Store(fileName_, lines);
}

void TMyIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TMyIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TMyIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  char buf[64];
  // Up to 15 significant digits, so 0.1 is written as "0.1" and 1e20 as "1e+20".
  std::snprintf(buf, sizeof buf, "%.15g", value);
  WriteString(section, key, buf);
}

void TMyIniFile::WriteDate(std::string_view section, std::string_view key, TDateTime value) {
  WriteString(section, key, FormatDate(value));
}

void TMyIniFile::WriteTime(std::string_view section, std::string_view key, TDateTime value) {
  WriteString(section, key, FormatLongTime(value));
}

void TMyIniFile::WriteDateTime(std::string_view section, std::string_view key,
                               TDateTime value) {
  const TDateFields f = DecodeDateTime(value);
  // A value with no time of day is stored as a date alone.
  const bool midnight = f.Hour == 0 && f.Minute == 0 && f.Second == 0 && f.MilliSecond == 0;
  WriteString(section, key, midnight ? FormatDate(value) : FormatDateTime(value));
}

void TMyIniFile::DeleteKey(std::string_view section, std::string_view key) {
  // Any EAeroError from loading or storing is swallowed.
  try {
    auto lines = *LoadIni(fileName_);
    const auto range = FindSection(lines, section);
    if (!range) return;
    for (size_t i = range->begin; i < range->end; ++i) {
      if (lines[i].kind == TIniLine::Key && SameTextCp1251(lines[i].name, key)) {
        // Removes only the first matching key in the first section of that name.
        lines.erase(lines.begin() + static_cast<long>(i));
        Store(fileName_, lines);
        return;
      }
    }
  } catch (const EAeroError&) {
    // Deleting a key never reports an error.
  }
}

void TMyIniFile::EraseSection(std::string_view section) {
  auto lines = *LoadIni(fileName_);
  bool changed = false;
  // Repeats until no header of that name is left. Each pass removes the header and every line up
  // to the next header, including blank and comment lines.
  while (const auto range = FindSection(lines, section)) {
    lines.erase(lines.begin() + static_cast<long>(range->header),
                lines.begin() + static_cast<long>(range->end));
    changed = true;
  }
  // The file is written only when a section was actually removed.
  if (changed) Store(fileName_, lines);
}

void TMyIniFile::ReadSection(std::string_view section, std::vector<std::string>& names) const {
  // Subject to the same first-section, once-per-name and buffer limits as lookups.
  names = ListKeys(*LoadIni(fileName_), section);
}

void TMyIniFile::ReadSections(std::vector<std::string>& names) const {
  names.clear();
  const TIniLines lines = LoadIni(fileName_);
  for (const auto& l : *lines) {
    if (l.kind != TIniLine::Section) continue;
    // Each section name is listed once, in its first spelling, compared without regard to case.
    bool seen = false;
    for (const auto& n : names)
      if (SameTextCp1251(n, l.name)) seen = true;
    if (!seen) names.push_back(l.name);
  }
}

bool TMyIniFile::SectionExists(std::string_view section) const {
  // A section that holds only a header, comments or blank lines counts as absent.
  return !ListKeys(*LoadIni(fileName_), section).empty();
}

bool TMyIniFile::ValueExists(std::string_view section, std::string_view key) const {
  for (const auto& n : ListKeys(*LoadIni(fileName_), section))
    if (SameTextCp1251(n, key)) return true;
  return false;
}
