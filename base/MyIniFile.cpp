#include "base/MyIniFile.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/TextUtils.h"

namespace {

// One line of the file as it stands, with its parsed meaning.
struct TIniLine {
  std::string raw;  // the bytes of the line without its line end
  std::string eol;  // its line end as it stands ("" for a last line without one)
  enum Kind { Other, Section, Key } kind = Other;
  std::string name;   // section or key name (Windows-1251)
  std::string value;  // key value, trimmed (Windows-1251)
};

// A settings file as it stands: its lines, and what a rewrite must keep.
struct TIniText {
  std::string bom;    // a byte-order mark before the first line
  bool utf8 = false;  // written in UTF-8: lines convert to and from Windows-1251
  std::vector<TIniLine> lines;
};

TIniText ParseIni(std::string_view bytes) {
  TIniText file;
  file.bom = std::string(bytes.substr(0, ByteOrderMarkLength(bytes)));
  bytes.remove_prefix(file.bom.size());
  // A file saved by an editor in UTF-8 is read as what it says; anything
  // else is the program's own code page, as always.
  file.utf8 = IsUtf8WithNonAscii(bytes);
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t next = 0;
    const size_t end = FindLineEnd(bytes, pos, next);
    TIniLine line;
    line.raw = std::string(bytes.substr(pos, end - pos));
    line.eol = std::string(bytes.substr(end, next - end));
    pos = next;
    const std::string text = Trim(file.utf8 ? Utf8ToCp1251(line.raw) : line.raw);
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
          line.value = Trim(std::string_view(text).substr(eq + 1));
        }
      }
    }
    file.lines.push_back(std::move(line));
  }
  return file;
}

using TIniTextPtr = std::shared_ptr<const TIniText>;

// The start-up alone reads a few hundred values from the same handful of
// files, so the last parse of each file is kept.  It is used again without
// reading the file while the file's size, times and identity are those it
// had when it was read, and its last change lies far enough back that a
// change within the same tick of the file system's clock cannot hide behind
// an equal time; otherwise the bytes are read and compared.  A file changed
// by another program is thus always seen.
constexpr long long kSettledNs = 3'000'000'000LL;  // beyond the coarsest clocks (FAT: 2 s)

struct TParsed {
  TFileStamp stamp;
  long long readNs = 0;  // the file clock when the stamp was taken
  std::string bytes;
  TIniTextPtr text;
};

struct TIniCache {
  std::mutex guard;
  std::unordered_map<std::string, TParsed> parsed;
  std::set<std::string> loggedUtf8;  // files the log has named as UTF-8
};

TIniCache& Cache() {
  static TIniCache cache;
  return cache;
}

bool Settled(const TParsed& p, const TFileStamp& now) {
  return p.stamp == now && now.ModifiedNs < p.readNs - kSettledNs &&
         now.ChangedNs < p.readNs - kSettledNs;
}

TIniTextPtr LoadIni(const std::string& fileName) {
  static const TIniTextPtr noText = std::make_shared<const TIniText>();
  constexpr size_t kFilesKept = 32;
  TIniCache& cache = Cache();

  const long long readNs = FileClockNowNs();
  TFileStamp stamp;
  if (!ReadFileStamp(fileName, stamp)) return noText;
  {
    const std::lock_guard<std::mutex> lock(cache.guard);
    const auto it = cache.parsed.find(fileName);
    if (it != cache.parsed.end() && Settled(it->second, stamp)) return it->second.text;
  }
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return noText;
  const std::lock_guard<std::mutex> lock(cache.guard);
  const auto it = cache.parsed.find(fileName);
  if (it != cache.parsed.end() && it->second.bytes == bytes) {
    it->second.stamp = stamp;
    it->second.readNs = readNs;
    return it->second.text;
  }
  auto text = std::make_shared<const TIniText>(ParseIni(bytes));
  if (text->utf8 && LogIsOpen() && cache.loggedUtf8.insert(fileName).second)
    WriteLogLine(txt("Файл настроек ") + DisplayPath(fileName) +
                 txt(" записан в UTF-8: прочитан с переводом в Windows-1251"));
  if (cache.parsed.size() >= kFilesKept && it == cache.parsed.end()) cache.parsed.clear();
  cache.parsed[fileName] = TParsed{stamp, readNs, std::move(bytes), text};
  return text;
}

// After the program's own write the file is read afresh.
void ForgetIni(const std::string& fileName) {
  TIniCache& cache = Cache();
  const std::lock_guard<std::mutex> lock(cache.guard);
  cache.parsed.erase(fileName);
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

std::string Serialize(const TIniText& file) {
  std::string out = file.bom;
  for (const auto& l : file.lines) out += l.raw + l.eol;
  return out;
}

void Store(const std::string& fileName, const TIniText& file) {
  ForgetIni(fileName);
  WriteFileAtomic(fileName, Serialize(file));
}

// A line the program adds, in the file's own encoding.
TIniLine MakeLine(const TIniText& file, const std::string& text) {
  TIniLine l;
  l.raw = file.utf8 ? Cp1251ToUtf8(text) : text;
  l.eol = "\r\n";
  return l;
}

// The last line of the file must end with a line break before anything is
// added after it.
void EndLastLine(TIniText& file) {
  if (!file.lines.empty() && file.lines.back().eol.empty()) file.lines.back().eol = "\r\n";
}

}  // namespace

bool TMyIniFile::FindValue(std::string_view section, std::string_view key,
                           std::string& value) const {
  const TIniTextPtr held = LoadIni(fileName_);
  const auto& lines = held->lines;
  const auto names = ListKeys(lines, section);
  bool listed = false;
  for (const auto& n : names)
    if (SameTextCp1251(n, key)) listed = true;
  if (!listed) return false;
  const auto range = FindSection(lines, section);
  for (size_t i = range->begin; i < range->end; ++i) {
    if (lines[i].kind == TIniLine::Key && SameTextCp1251(lines[i].name, key)) {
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
  if (!FindValue(section, key, value) || !ParseInteger(value, result)) return def;
  return result;
}

bool TMyIniFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  std::string value;
  int result = 0;
  if (!FindValue(section, key, value) || !ParseInteger(value, result)) return def;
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
  TIniText file = *LoadIni(fileName_);
  auto& lines = file.lines;
  const std::string keyLine = std::string(key) + "=" + std::string(value);
  const auto range = FindSection(lines, section);
  if (!range) {
    EndLastLine(file);
    if (!lines.empty()) lines.push_back(MakeLine(file, ""));
    lines.push_back(MakeLine(file, "[" + std::string(section) + "]"));
    lines.push_back(MakeLine(file, keyLine));
    Store(fileName_, file);
    return;
  }
  for (size_t i = range->begin; i < range->end; ++i) {
    if (lines[i].kind == TIniLine::Key && SameTextCp1251(lines[i].name, key)) {
      // The line keeps its own ending (CR LF, LF, CR, or none at the end).
      lines[i].raw = MakeLine(file, keyLine).raw;
      Store(fileName_, file);
      return;
    }
  }
  // A new key goes after the section's last non-blank line.
  size_t at = range->begin;
  for (size_t i = range->begin; i < range->end; ++i)
    if (!Trim(lines[i].raw).empty()) at = i + 1;
  if (at == lines.size()) EndLastLine(file);
  lines.insert(lines.begin() + static_cast<long>(at), MakeLine(file, keyLine));
  Store(fileName_, file);
}

void TMyIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TMyIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

void TMyIniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", value);
  WriteString(section, key, buf);
}

void TMyIniFile::WriteDate(std::string_view section, std::string_view key, TDateTime value) {
  WriteString(section, key, FormatDate(value));
}

void TMyIniFile::WriteTime(std::string_view section, std::string_view key, TDateTime value) {
  WriteString(section, key, FormatLongTime(value));
}

void TMyIniFile::WriteDateTime(std::string_view section, std::string_view key, TDateTime value) {
  const TDateFields f = DecodeDateTime(value);
  const bool midnight = f.Hour == 0 && f.Minute == 0 && f.Second == 0 && f.MilliSecond == 0;
  WriteString(section, key, midnight ? FormatDate(value) : FormatDateTime(value));
}

void TMyIniFile::DeleteKey(std::string_view section, std::string_view key) {
  try {
    TIniText file = *LoadIni(fileName_);
    auto& lines = file.lines;
    const auto range = FindSection(lines, section);
    if (!range) return;
    for (size_t i = range->begin; i < range->end; ++i) {
      if (lines[i].kind == TIniLine::Key && SameTextCp1251(lines[i].name, key)) {
        lines.erase(lines.begin() + static_cast<long>(i));
        Store(fileName_, file);
        return;
      }
    }
  } catch (const EAeroError&) {
    // Deleting a key never reports an error.
  }
}

void TMyIniFile::EraseSection(std::string_view section) {
  TIniText file = *LoadIni(fileName_);
  auto& lines = file.lines;
  bool changed = false;
  while (const auto range = FindSection(lines, section)) {
    lines.erase(lines.begin() + static_cast<long>(range->header),
                lines.begin() + static_cast<long>(range->end));
    changed = true;
  }
  if (changed) Store(fileName_, file);
}

void TMyIniFile::ReadSection(std::string_view section, std::vector<std::string>& names) const {
  names = ListKeys(LoadIni(fileName_)->lines, section);
}

void TMyIniFile::ReadSections(std::vector<std::string>& names) const {
  names.clear();
  const TIniTextPtr file = LoadIni(fileName_);
  for (const auto& l : file->lines) {
    if (l.kind != TIniLine::Section) continue;
    bool seen = false;
    for (const auto& n : names)
      if (SameTextCp1251(n, l.name)) seen = true;
    if (!seen) names.push_back(l.name);
  }
}

bool TMyIniFile::SectionExists(std::string_view section) const {
  return !ListKeys(LoadIni(fileName_)->lines, section).empty();
}

bool TMyIniFile::ValueExists(std::string_view section, std::string_view key) const {
  for (const auto& n : ListKeys(LoadIni(fileName_)->lines, section))
    if (SameTextCp1251(n, key)) return true;
  return false;
}
