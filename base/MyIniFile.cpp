#include "base/MyIniFile.h"

#include <algorithm>
#include <cstdint>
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

enum class TIniEncoding : uint8_t { Cp1251, Utf8, Utf16LE, Utf16BE };

// One line of the file, held as places in the file's text rather than as
// strings of its own: a file of many short lines must cost a few times its
// size, not many.
struct TIniLine {
  uint32_t begin = 0, end = 0;       // its bytes in TIniText::raw, without the line end
  uint32_t name = 0, nameLen = 0;    // section or key name in TIniText::Text()
  uint32_t value = 0, valueLen = 0;  // key value, trimmed, in TIniText::Text()
  enum Kind : uint8_t { Other, Section, Key } kind = Other;
  // A key: the first of its name in its section, and within the listing
  // buffer.  A section header: the first header of its name.
  bool listed = false;
};

// Letter case folded as SameTextCp1251 folds it, by table.
struct TFold {
  unsigned char upper[256];
  TFold() {
    for (int c = 0; c < 256; ++c)
      upper[c] = static_cast<unsigned char>(Cp1251Upper(static_cast<char>(c)));
  }
};
const TFold& Fold() {
  static const TFold fold;
  return fold;
}

// A hash of a name that ignores letter case (FNV-1a over the folded bytes).
uint32_t NameHash(std::string_view name) {
  const TFold& fold = Fold();
  uint32_t h = 2166136261u;
  for (const char c : name) h = (h ^ fold.upper[static_cast<unsigned char>(c)]) * 16777619u;
  return h;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const TFold& fold = Fold();
  for (size_t i = 0; i < a.size(); ++i)
    if (fold.upper[static_cast<unsigned char>(a[i])] !=
        fold.upper[static_cast<unsigned char>(b[i])])
      return false;
  return true;
}

// A section header by the hash of its name.
struct TSectionRef {
  uint32_t hash, line;
  bool operator<(const TSectionRef& o) const {
    return hash != o.hash ? hash < o.hash : line < o.line;
  }
};

// A key line under the section header it belongs to, by the hash of its name.
struct TKeyRef {
  uint32_t header, hash, line;
  bool operator<(const TKeyRef& o) const {
    if (header != o.header) return header < o.header;
    return hash != o.hash ? hash < o.hash : line < o.line;
  }
};

// A settings file as it stands: its text, its lines with their meaning, and
// two indexes, so that a read costs no more than a look-up however many
// sections the file has.
struct TIniText {
  TIniEncoding encoding = TIniEncoding::Cp1251;
  std::string bom;      // a byte-order mark before the first line
  std::string raw;      // the lines as stored; a UTF-16 file's in UTF-8
  std::string decoded;  // the lines in Windows-1251 unless raw already is
  std::string utf16;    // a UTF-16 file's bytes as they stand
  std::vector<TIniLine> lines;
  std::vector<TSectionRef> sections;  // header lines by name hash, then in file order
  std::vector<TKeyRef> keys;          // key lines by header, name hash, file order

  std::string_view Text() const {
    return encoding == TIniEncoding::Cp1251 ? std::string_view(raw) : std::string_view(decoded);
  }
  std::string_view Name(const TIniLine& l) const { return Text().substr(l.name, l.nameLen); }
  std::string_view Value(const TIniLine& l) const { return Text().substr(l.value, l.valueLen); }
  // Where the line after line i starts in raw.
  size_t Next(size_t i) const { return i + 1 < lines.size() ? lines[i + 1].begin : raw.size(); }
  // The line after the last line of the section whose header is line h.
  size_t SectionEnd(size_t h) const {
    size_t e = h + 1;
    while (e < lines.size() && lines[e].kind != TIniLine::Section) ++e;
    return e;
  }
  // The header line of the first section of that name.
  std::optional<size_t> FindSection(std::string_view section) const {
    const uint32_t hash = NameHash(section);
    for (auto it = std::lower_bound(sections.begin(), sections.end(), TSectionRef{hash, 0});
         it != sections.end() && it->hash == hash; ++it)
      if (SameName(Name(lines[it->line]), section)) return it->line;
    return std::nullopt;
  }
  // The key lines of the section whose header is line h.
  std::pair<std::vector<TKeyRef>::const_iterator, std::vector<TKeyRef>::const_iterator> KeysOf(
      size_t h) const {
    const auto header = static_cast<uint32_t>(h);
    return {std::lower_bound(keys.begin(), keys.end(), TKeyRef{header, 0, 0}),
            std::lower_bound(keys.begin(), keys.end(), TKeyRef{header + 1, 0, 0})};
  }
  // The key as the section lists it, or nullptr.
  const TIniLine* FindListedKey(std::string_view section, std::string_view key) const {
    const auto header = FindSection(section);
    if (!header) return nullptr;
    const uint32_t hash = NameHash(key);
    // The first line of that name decides.
    for (auto it = std::lower_bound(keys.begin(), keys.end(),
                                    TKeyRef{static_cast<uint32_t>(*header), hash, 0});
         it != keys.end() && it->header == *header && it->hash == hash; ++it)
      if (SameName(Name(lines[it->line]), key))
        return lines[it->line].listed ? &lines[it->line] : nullptr;
    return nullptr;
  }
  // The file's bytes were they to hold these lines.
  std::string Encode(std::string_view text) const {
    switch (encoding) {
      case TIniEncoding::Utf16LE: return bom + ConvertCodeset(text, "UTF-16LE", "UTF-8");
      case TIniEncoding::Utf16BE: return bom + ConvertCodeset(text, "UTF-16BE", "UTF-8");
      default: return bom + std::string(text);
    }
  }
  // A line the program adds, in the file's own encoding.
  std::string LineText(std::string_view cp1251) const {
    return encoding == TIniEncoding::Cp1251 ? std::string(cp1251) : Cp1251ToUtf8(cp1251);
  }
  // These are the bytes it was read from.
  bool ReadFrom(std::string_view bytes) const {
    if (encoding == TIniEncoding::Utf16LE || encoding == TIniEncoding::Utf16BE)
      return bytes == utf16;
    return bytes.size() == bom.size() + raw.size() && bytes.substr(0, bom.size()) == bom &&
           bytes.substr(bom.size()) == raw;
  }
  // The last line has no line end.
  bool LastLineOpen() const { return !lines.empty() && lines.back().end == raw.size(); }
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The Windows-1251 text of [b, e) without blanks at either end.
void TrimRange(std::string_view text, size_t& b, size_t& e) {
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
}

// What a line says, from its Windows-1251 text [b, e).
void ClassifyLine(std::string_view text, size_t b, size_t e, TIniLine& line) {
  TrimRange(text, b, e);
  if (e - b >= 2 && text[b] == '[') {
    const size_t close = text.substr(b, e - b).find(']');
    if (close == std::string_view::npos) return;
    size_t nb = b + 1, ne = b + close;
    TrimRange(text, nb, ne);
    line.kind = TIniLine::Section;
    line.name = static_cast<uint32_t>(nb);
    line.nameLen = static_cast<uint32_t>(ne - nb);
  } else if (e > b && text[b] != ';') {
    const size_t eq = text.substr(b, e - b).find('=');
    if (eq == std::string_view::npos || eq == 0) return;
    size_t nb = b, ne = b + eq;
    TrimRange(text, nb, ne);
    if (nb == ne) return;
    size_t vb = b + eq + 1, ve = e;
    TrimRange(text, vb, ve);
    line.kind = TIniLine::Key;
    line.name = static_cast<uint32_t>(nb);
    line.nameLen = static_cast<uint32_t>(ne - nb);
    line.value = static_cast<uint32_t>(vb);
    line.valueLen = static_cast<uint32_t>(ve - vb);
  }
}

// Marks in each run of equal hashes (in file order) the first line of each
// name.  The runs are short: names differ, and so do their hashes.
template <class TRef>
void MarkFirstOfName(TIniText& file, std::vector<TRef>& refs, size_t lo, size_t hi) {
  for (size_t k = lo; k < hi; ++k) {
    bool first = true;
    for (size_t j = lo; j < k && first; ++j)
      first = !SameName(file.Name(file.lines[refs[j].line]), file.Name(file.lines[refs[k].line]));
    file.lines[refs[k].line].listed = first;
  }
}

// The section headers by the hash of their names; the first of each name is
// marked.
void IndexSections(TIniText& file) {
  for (size_t i = 0; i < file.lines.size(); ++i)
    if (file.lines[i].kind == TIniLine::Section)
      file.sections.push_back(
          TSectionRef{NameHash(file.Name(file.lines[i])), static_cast<uint32_t>(i)});
  std::sort(file.sections.begin(), file.sections.end());
  for (size_t lo = 0; lo < file.sections.size();) {
    size_t hi = lo + 1;
    while (hi < file.sections.size() && file.sections[hi].hash == file.sections[lo].hash) ++hi;
    MarkFirstOfName(file, file.sections, lo, hi);
    lo = hi;
  }
}

// The key lines of each section by the hash of their names, and the keys
// marked that the system lists for the section: in file order, each name
// once, only as many as fit in the listing buffer (names separated by NUL,
// the list ended by a second NUL).
void IndexKeys(TIniText& file) {
  auto& lines = file.lines;
  std::optional<uint32_t> header;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == TIniLine::Section) header = static_cast<uint32_t>(i);
    else if (lines[i].kind == TIniLine::Key && header)
      file.keys.push_back(
          TKeyRef{*header, NameHash(file.Name(lines[i])), static_cast<uint32_t>(i)});
  }
  // In file order the headers already ascend: each section's keys are sorted
  // on their own.
  for (size_t lo = 0; lo < file.keys.size();) {
    size_t hi = lo + 1;
    while (hi < file.keys.size() && file.keys[hi].header == file.keys[lo].header) ++hi;
    std::sort(file.keys.begin() + static_cast<long>(lo), file.keys.begin() + static_cast<long>(hi));
    // The first of each name, for now.
    for (size_t run = lo; run < hi;) {
      size_t end = run + 1;
      while (end < hi && file.keys[end].hash == file.keys[run].hash) ++end;
      MarkFirstOfName(file, file.keys, run, end);
      run = end;
    }
    // In file order, until the buffer is full.
    size_t used = 0;
    bool full = false;
    const size_t h = file.keys[lo].header;
    for (size_t i = h + 1; i < lines.size() && lines[i].kind != TIniLine::Section; ++i) {
      TIniLine& l = lines[i];
      if (l.kind != TIniLine::Key || !l.listed) continue;
      if (!full && used + l.nameLen + 1 + 1 > TMyIniFile::kKeyListBuffer) full = true;
      if (full) l.listed = false;
      else used += l.nameLen + 1;
    }
    lo = hi;
  }
}

using TIniTextPtr = std::shared_ptr<const TIniText>;

TIniTextPtr ParseIni(std::string_view bytes) {
  auto file = std::make_shared<TIniText>();
  const auto starts = [&bytes](const char* mark) {
    return bytes.size() >= 2 && bytes[0] == mark[0] && bytes[1] == mark[1];
  };
  if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    // Saved by an editor as "Unicode": read like the UTF-8 case.
    file->encoding = starts("\xFF\xFE") ? TIniEncoding::Utf16LE : TIniEncoding::Utf16BE;
    file->bom = std::string(bytes.substr(0, 2));
    file->utf16 = std::string(bytes);
    file->raw = ConvertCodeset(bytes.substr(2), "UTF-8",
                               file->encoding == TIniEncoding::Utf16LE ? "UTF-16LE" : "UTF-16BE");
  } else {
    file->bom = std::string(bytes.substr(0, ByteOrderMarkLength(bytes)));
    file->raw = std::string(bytes.substr(file->bom.size()));
    // A file saved by an editor in UTF-8 is read as what it says; anything
    // else is the program's own code page, as always.
    if (IsUtf8WithNonAscii(file->raw)) file->encoding = TIniEncoding::Utf8;
  }
  // Every character becomes one byte of Windows-1251 and the line ends stay,
  // so the lines of the two texts correspond one to one.
  if (file->encoding != TIniEncoding::Cp1251) file->decoded = Utf8ToCp1251(file->raw);
  const std::string_view raw = file->raw, text = file->Text();
  size_t pos = 0, tpos = 0;
  while (pos < raw.size()) {
    size_t next = 0, tnext = tpos;
    const size_t end = FindLineEnd(raw, pos, next);
    size_t tend = tpos;
    if (tpos < text.size()) tend = FindLineEnd(text, tpos, tnext);
    TIniLine line;
    line.begin = static_cast<uint32_t>(pos);
    line.end = static_cast<uint32_t>(end);
    ClassifyLine(text, tpos, tend, line);
    file->lines.push_back(line);
    pos = next;
    tpos = tnext;
  }
  IndexSections(*file);
  IndexKeys(*file);
  return file;
}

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
  TIniTextPtr text;
};

struct TIniCache {
  std::mutex guard;
  std::unordered_map<std::string, TParsed> parsed;
  std::set<std::string> loggedRecoded;  // files the log has named as UTF-8 or UTF-16
};

TIniCache& Cache() {
  static TIniCache cache;
  return cache;
}

bool Settled(const TParsed& p, const TFileStamp& now) {
  return p.stamp == now && now.ModifiedNs < p.readNs - kSettledNs &&
         now.ChangedNs < p.readNs - kSettledNs;
}

[[noreturn]] void RefuseSize(const std::string& fileName, long long size) {
  throw EFileUnreadable(txt("Файл настроек ") + DisplayPath(fileName) + txt(" слишком велик: ") +
                            std::to_string(size) + txt(" байт, допустимо не более ") +
                            std::to_string(TMyIniFile::kMaxFileSize),
                        fileName);
}

TIniTextPtr LoadIni(const std::string& fileName) {
  static const TIniTextPtr noText = std::make_shared<const TIniText>();
  constexpr size_t kFilesKept = 32;
  TIniCache& cache = Cache();

  const long long readNs = FileClockNowNs();
  TFileStamp stamp;
  if (!ReadFileStamp(fileName, stamp)) return noText;
  if (stamp.Size > TMyIniFile::kMaxFileSize) RefuseSize(fileName, stamp.Size);
  {
    const std::lock_guard<std::mutex> lock(cache.guard);
    const auto it = cache.parsed.find(fileName);
    if (it != cache.parsed.end() && Settled(it->second, stamp)) return it->second.text;
  }
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return noText;
  if (bytes.size() > static_cast<size_t>(TMyIniFile::kMaxFileSize))
    RefuseSize(fileName, static_cast<long long>(bytes.size()));
  const std::lock_guard<std::mutex> lock(cache.guard);
  const auto it = cache.parsed.find(fileName);
  if (it != cache.parsed.end() && it->second.text->ReadFrom(bytes)) {
    it->second.stamp = stamp;
    it->second.readNs = readNs;
    return it->second.text;
  }
  TIniTextPtr text = ParseIni(bytes);
  if (text->encoding != TIniEncoding::Cp1251 && LogIsOpen() &&
      cache.loggedRecoded.insert(fileName).second)
    WriteLogLine(txt("Файл настроек ") + DisplayPath(fileName) + txt(" записан в ") +
                 (text->encoding == TIniEncoding::Utf8 ? "UTF-8" : "UTF-16") +
                 txt(": прочитан с переводом в Windows-1251"));
  if (cache.parsed.size() >= kFilesKept && it == cache.parsed.end()) cache.parsed.clear();
  cache.parsed[fileName] = TParsed{stamp, readNs, text};
  return text;
}

// After the program's own write the file is read afresh.
void ForgetIni(const std::string& fileName) {
  TIniCache& cache = Cache();
  const std::lock_guard<std::mutex> lock(cache.guard);
  cache.parsed.erase(fileName);
}

void Store(const std::string& fileName, const TIniText& file, std::string_view text) {
  ForgetIni(fileName);
  WriteFileAtomic(fileName, file.Encode(text));
}

}  // namespace

bool TMyIniFile::FindValue(std::string_view section, std::string_view key,
                           std::string& value) const {
  const TIniTextPtr held = LoadIni(fileName_);
  const TIniLine* line = held->FindListedKey(section, key);
  if (line == nullptr) return false;
  value = std::string(held->Value(*line).substr(0, kMaxValueLength));
  return true;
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
  const TIniTextPtr held = LoadIni(fileName_);
  const TIniText& file = *held;
  const std::string_view raw = file.raw;
  const std::string keyLine = file.LineText(std::string(key) + "=" + std::string(value));
  const auto header = file.FindSection(section);
  std::string out;
  if (!header) {
    out = raw;
    if (!file.lines.empty()) out += file.LastLineOpen() ? "\r\n\r\n" : "\r\n";
    out += file.LineText("[" + std::string(section) + "]") + "\r\n" + keyLine + "\r\n";
    Store(fileName_, file, out);
    return;
  }
  const size_t end = file.SectionEnd(*header);
  for (size_t i = *header + 1; i < end; ++i) {
    const TIniLine& l = file.lines[i];
    if (l.kind == TIniLine::Key && SameTextCp1251(file.Name(l), key)) {
      // The line keeps its own ending (CR LF, LF, CR, or none at the end).
      out.append(raw.substr(0, l.begin)).append(keyLine).append(raw.substr(l.end));
      Store(fileName_, file, out);
      return;
    }
  }
  // A new key goes after the section's last non-blank line.
  size_t at = *header + 1;
  for (size_t i = *header + 1; i < end; ++i) {
    const TIniLine& l = file.lines[i];
    if (!Trim(raw.substr(l.begin, l.end - l.begin)).empty()) at = i + 1;
  }
  if (at == file.lines.size()) {
    out = raw;
    if (file.LastLineOpen()) out += "\r\n";
    out += keyLine + "\r\n";
  } else {
    const size_t offset = file.lines[at].begin;
    out.append(raw.substr(0, offset)).append(keyLine).append("\r\n").append(raw.substr(offset));
  }
  Store(fileName_, file, out);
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
    const TIniTextPtr held = LoadIni(fileName_);
    const TIniText& file = *held;
    const auto header = file.FindSection(section);
    if (!header) return;
    const size_t end = file.SectionEnd(*header);
    for (size_t i = *header + 1; i < end; ++i) {
      const TIniLine& l = file.lines[i];
      if (l.kind == TIniLine::Key && SameTextCp1251(file.Name(l), key)) {
        const std::string_view raw = file.raw;
        Store(fileName_, file,
              std::string(raw.substr(0, l.begin)) + std::string(raw.substr(file.Next(i))));
        return;
      }
    }
  } catch (const EAeroError&) {
    // Deleting a key never reports an error.
  }
}

void TMyIniFile::EraseSection(std::string_view section) {
  const TIniTextPtr held = LoadIni(fileName_);
  const TIniText& file = *held;
  if (!file.FindSection(section)) return;
  const std::string_view raw = file.raw;
  std::string out;
  for (size_t i = 0; i < file.lines.size();) {
    const TIniLine& l = file.lines[i];
    if (l.kind == TIniLine::Section && SameTextCp1251(file.Name(l), section)) {
      i = file.SectionEnd(i);
      continue;
    }
    out.append(raw.substr(l.begin, file.Next(i) - l.begin));
    ++i;
  }
  Store(fileName_, file, out);
}

void TMyIniFile::ReadSection(std::string_view section, std::vector<std::string>& names) const {
  names.clear();
  const TIniTextPtr held = LoadIni(fileName_);
  const TIniText& file = *held;
  const auto header = file.FindSection(section);
  if (!header) return;
  const size_t end = file.SectionEnd(*header);
  for (size_t i = *header + 1; i < end; ++i) {
    const TIniLine& l = file.lines[i];
    if (l.kind == TIniLine::Key && l.listed) names.emplace_back(file.Name(l));
  }
}

void TMyIniFile::ReadSections(std::vector<std::string>& names) const {
  names.clear();
  const TIniTextPtr held = LoadIni(fileName_);
  for (const TIniLine& l : held->lines)
    if (l.kind == TIniLine::Section && l.listed) names.emplace_back(held->Name(l));
}

bool TMyIniFile::FindRepeatedSection(std::string& name) const {
  const TIniTextPtr held = LoadIni(fileName_);
  for (const TIniLine& l : held->lines) {
    if (l.kind == TIniLine::Section && !l.listed) {
      name = std::string(held->Name(l));
      return true;
    }
  }
  return false;
}

bool TMyIniFile::SectionExists(std::string_view section) const {
  const TIniTextPtr held = LoadIni(fileName_);
  const auto header = held->FindSection(section);
  if (!header) return false;
  const auto [lo, hi] = held->KeysOf(*header);
  return std::any_of(lo, hi, [&held](const TKeyRef& k) { return held->lines[k.line].listed; });
}

bool TMyIniFile::ValueExists(std::string_view section, std::string_view key) const {
  return LoadIni(fileName_)->FindListedKey(section, key) != nullptr;
}
