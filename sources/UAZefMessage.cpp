/*
 * Serves the ascent source for sounding systems 0 .. 7, whose ascents are .info files named after
 * their launch time in one of two forms: compact yyyymmdd-hhnn or dotted d.m.yyyy-h.n.
 * Station.SystemCode decides which form names are built in, which default archive folder is
 * searched and which extensions the companion text files carry. AssignSourceFile must run first:
 * it sets Ascent.SourceFile and the launch and nominal times from the name, and the Get*File
 * methods derive every path from that file.
 */
#include "sources/UAZefMessage.h"

#include <cmath>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "model/Placeholders.h"
#include "sources/ZefReaderSupport.h"

namespace {

// Bit n stands for system code n, so this sets one bit for each of the codes 0 .. 7.
constexpr uint16_t kZefSystems = 0x00FF;  // codes 0 .. 7

std::string Num(int n) { return std::to_string(n); }
std::string Two(int n) { return ZeroPad(n, 2); }

// The separators of a settings path made the platform's own.
std::string PlatformSeparators(std::string path) {
  for (char& c : path)
    if (c == '\\' || c == '/') c = PathDelim();
  return path;
}

// The folder a folder path (ending with a separator) lies in, again with a
// trailing separator; "" when there is none.
std::string ParentFolder(const std::string& folder) {
  std::string p = folder;
  while (!p.empty() && (p.back() == '\\' || p.back() == '/')) p.pop_back();
  return ExtractFilePath(p);
}

// A number of a base name: decimal, 0 .. 65535; anything else is the
// number-conversion error.
int NameNumber(const std::string& baseName, const std::string& text) {
  int v = 0;
  if (!ParseInteger(text, v) || v < 0 || v > 65535)
    RaiseConversionError(txt("имя выпуска ") + baseName + txt(", дата и время"), text);
  return v;
}

}  // namespace

TUAZefMessage::TUAZefMessage() : TUAMessage(kZefSystems) {}

bool TUAZefMessage::UsesTAE3(int systemCode) {
  return systemCode == 0 || systemCode == 2 || systemCode == 4 || systemCode == 6 ||
         systemCode == 7;
}

std::string TUAZefMessage::DefaultArchiveFolder(int systemCode) {
  if (systemCode >= 0 && systemCode <= 2) return "c:\\zef\\{yyyy\\m}";
  if (systemCode >= 3 && systemCode <= 4) return "c:\\apmarl\\{yyyy\\mm}";
  if (systemCode >= 5 && systemCode <= 7) return "c:\\vector\\archive";
  // Any other code gets an empty template.
  return "";
}

// The compact form pads to yyyymmdd-, the dotted form writes day.month.year- without padding, so
// day 5 of month 3 gives "05" in one and "5" in the other.
std::string TUAZefMessage::DayPrefix(TDateTime date) const {
  const TDateFields f = DecodeDateTime(date);
  if (UsesCompactNames(Station.SystemCode))
    return ZeroPad(f.Year, 4) + Two(f.Month) + Two(f.Day) + "-";
  return Num(f.Day) + "." + Num(f.Month) + "." + Num(f.Year) + "-";
}

std::string TUAZefMessage::GetFileFilter(TDateTime date) const {
  // Both yesterday's and today's prefixes are listed, so an ascent launched the day before still
  // shows among the latest ones.
  return txt("Последние выпуски|") + DayPrefix(date - 1) + "*.info;" + DayPrefix(date) + "*.info" +
         txt("|Все выпуски|*.info");
}

std::string TUAZefMessage::GetSourceFileName(TDateTime date) const {
  const TDateFields f = DecodeDateTime(date);
  if (UsesCompactNames(Station.SystemCode))
    return ZeroPad(f.Year, 4) + Two(f.Month) + Two(f.Day) + "-" + Two(f.Hour) + Two(f.Minute) +
           ".info";
  // Hour and minute are unpadded here, and LaunchTimeFromName reads the dotted fields as plain
  // integers, so the name reads back to the same time.
  return Num(f.Day) + "." + Num(f.Month) + "." + Num(f.Year) + "-" + Num(f.Hour) + "." +
         Num(f.Minute) + ".info";
}

void TUAZefMessage::GetInitialFolder(const tSourceFolderSettings& settings, bool& found,
                                     std::string& folder, TDateTime date) const {
  folder.clear();
  found = false;
  const std::string templ = settings.Src.value_or(DefaultArchiveFolder(Station.SystemCode));
  // Today's folder, else the one of five days ago (a new month's folder only
  // appears with its first ascent), else their parents.
  const std::string today = PlatformSeparators(IncludeTrailingDelim(ExpandDate(templ, date)));
  const std::string before = PlatformSeparators(IncludeTrailingDelim(ExpandDate(templ, date - 5)));
  // Parent and grandparent are taken from the five-days-ago folder; the grandparent is skipped
  // when there is no parent.
  const std::string parent = ParentFolder(before);
  const std::string grandParent = parent.empty() ? std::string() : ParentFolder(parent);
  for (const std::string& candidate : {today, before, parent, grandParent}) {
    if (!candidate.empty() && FolderExists(candidate)) {
      folder = candidate;
      break;
    }
  }
  // When no candidate exists, folder stays empty and found stays false.
  if (folder.empty()) return;
  // The chosen folder may be a parent folder, where no ascent names of these days may lie, so
  // found can be false even with a folder picked.
  found = !FindFiles(folder, DayPrefix(date) + "*.info").empty() ||
          !FindFiles(folder, DayPrefix(date - 1) + "*.info").empty();
}

// Returns 0 for a name without a dash or with an impossible date or time; a field that is not a
// number from 0 to 65535 throws through NameNumber instead.
TDateTime TUAZefMessage::LaunchTimeFromName(const std::string& baseName, bool& compactForm) {
  compactForm = false;
  const size_t dash = baseName.find('-');
  if (dash == std::string::npos) return 0;
  const std::string d = baseName.substr(0, dash);
  int year, month, day, hour, minute;
  const size_t firstDot = d.find('.');
  if (firstDot != std::string::npos) {
    const size_t lastDot = d.rfind('.');
    day = NameNumber(baseName, d.substr(0, firstDot));
    // With a single dot in the date there is no month field, and the empty text goes to
    // NameNumber.
    month = NameNumber(baseName, lastDot > firstDot ? d.substr(firstDot + 1, lastDot - firstDot - 1)
                                                    : std::string());
    year = NameNumber(baseName, d.substr(lastDot + 1));
    const std::string e = baseName.substr(dash + 1);
    const size_t dot = e.find('.');
    hour = NameNumber(baseName, dot == std::string::npos ? std::string() : e.substr(0, dot));
    minute = NameNumber(baseName, dot == std::string::npos ? e : e.substr(dot + 1));
  } else {
    compactForm = true;
    // Fixed positions: yyyymmdd-hhnn; anything after the minutes is ignored.
    auto at = [](const std::string& s, size_t pos, size_t len) {
      return pos < s.size() ? s.substr(pos, len) : std::string();
    };
    // In "yyyymmdd-hhnn" the dash sits at position 8, so the hour is at 9 .. 10 and the minute at
    // 11 .. 12; a field past the end of the name is empty.
    year = NameNumber(baseName, at(d, 0, 4));
    month = NameNumber(baseName, at(d, 4, 2));
    day = NameNumber(baseName, at(d, 6, 2));
    hour = NameNumber(baseName, at(baseName, 9, 2));
    minute = NameNumber(baseName, at(baseName, 11, 2));
  }
  const auto date = TryEncodeDate(year, month, day);
  const auto time = TryEncodeTime(hour, minute, 0);
  // Month 13 or hour 25 passes NameNumber but fails here, which gives 0 rather than an exception.
  if (!date || !time) return 0;
  return *date + *time;
}

bool TUAZefMessage::AssignSourceFile(const std::string& name, uint8_t& radiosondeType) {
  radiosondeType = 255;
  if (!SameTextCp1251(ExtractFileExt(name), ".info")) return false;
  Ascent.SourceFile = name;
  Ascent.SourceName = NameWithoutExt(name);
  bool compact = false;
  const TDateTime launch = LaunchTimeFromName(Ascent.SourceName, compact);
  // A dotted name is accepted for every system, while a compact name is accepted only where the
  // system uses compact names.
  if (launch == 0 || (compact && !UsesCompactNames(Station.SystemCode)))
    throw EAeroError(Ascent.SourceFile + txt(" не могу определить срок!!!"));
  Ascent.LaunchTime = launch;
  // Launch times have whole minutes: the added second sends a launch on the
  // half hour to the next hour.
  Ascent.NominalTime = std::floor(Ascent.LaunchTime * 24.0 + 1.0 / 3600.0 + 0.5) / 24.0;
  UpdateReportTime();
  // System 0 never reads the .info, so its radiosonde type stays 255.
  if (Station.SystemCode >= 1 && Station.SystemCode <= 7) {
    TTextFile info;
    if (info.Open(Ascent.SourceFile)) {
      static const std::string kKey = "RadioZondType:";
      // Each matching line overwrites the code, so the last one wins; with no such line the type
      // stays 255.
      while (!info.Eof()) {
        const std::string line = info.ReadTextLine();
        if (!StartsWith(line, kKey)) continue;
        const std::string rest = Trim(std::string_view(line).substr(kKey.size()));
        // The leading digits; only the low eight bits are the code.
        unsigned code = 0;
        for (char c : rest) {
          if (c < '0' || c > '9') break;
          // The text "300" builds 3, then 30, then 300, which the mask cuts to 44.
          code = (code * 10 + static_cast<unsigned>(c - '0')) & 0xFFu;
        }
        radiosondeType = static_cast<uint8_t>(code);
      }
    }
  }
  return true;
}

// The part number is ignored, so every part maps to the same file; .KN04 is tried only for
// ground-variant systems and only when .KN4 is absent.
bool TUAZefMessage::GetTempFile(int /*part*/, std::string& path) const {
  path = ChangeFileExt(Ascent.SourceFile, ".KN4");
  if (FileExists(path)) return true;
  if (!UsesGroundVariant(Station.SystemCode)) return false;
  path = ChangeFileExt(Ascent.SourceFile, ".KN04");
  return FileExists(path);
}

bool TUAZefMessage::GetLayerFile(std::string& path) const {
  // The path is set even when the file is absent; the caller then gets false together with the
  // path that was looked for.
  path = ChangeFileExt(Ascent.SourceFile,
                       UsesGroundVariant(Station.SystemCode) ? ".LAYERS" : ".LAYER");
  return FileExists(path);
}

bool TUAZefMessage::GetSurfaceLayerFile(std::string& path) const {
  path = ChangeFileExt(Ascent.SourceFile,
                       UsesGroundVariant(Station.SystemCode) ? ".GROUND" : ".GLAYER");
  return FileExists(path);
}
