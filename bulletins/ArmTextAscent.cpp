#include "bulletins/ArmTextAscent.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "model/UAMessage.h"

namespace {

constexpr int kArmSystem = 8;
// A TEMP day group above this means the wind is given in knots.
constexpr int kKnotsDayOffset = 50;

bool Digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int Number(std::string_view twoDigits) { return (twoDigits[0] - '0') * 10 + (twoDigits[1] - '0'); }

bool IsStation(const std::string& word) { return word.size() == 5 && Digits(word); }

// The day and hour of a DDHH or YYGG group; nullopt when its first four
// characters are no day and hour.  A TEMP day above 50 means wind in knots.
std::optional<std::pair<int, int>> DayHour(const std::string& word, bool knotsDay) {
  if (word.size() < 4 || !Digits(std::string_view(word).substr(0, 4))) return std::nullopt;
  int day = Number(std::string_view(word).substr(0, 2));
  const int hour = Number(std::string_view(word).substr(2, 2));
  if (knotsDay && day > kKnotsDayOffset) day -= kKnotsDayOffset;
  if (day < 1 || day > 31 || hour > 23) return std::nullopt;
  return std::pair{day, hour};
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  TTextFile file;
  file.Assign(text);
  while (!file.Eof())
    for (std::string& w : SplitBlanks(file.ReadTextLine())) words.push_back(std::move(w));
  return words;
}

std::optional<tTextAscentMark> TempMark(const std::vector<std::string>& w, const char* letters) {
  const auto it = std::find(w.begin(), w.end(), letters);
  if (it == w.end() || w.end() - it < 3 || !IsStation(it[2])) return std::nullopt;
  const auto dayHour = DayHour(it[1], true);
  if (!dayHour) return std::nullopt;
  return tTextAscentMark{dayHour->first, dayHour->second, it[2]};
}

std::optional<tTextAscentMark> LayerMark(const std::vector<std::string>& w) {
  const auto it = std::find(w.begin(), w.end(), txt("СЛОЙ"));
  if (it == w.end() || w.end() - it < 3 || !IsStation(it[1])) return std::nullopt;
  const auto dayHour = DayHour(it[2], false);
  if (!dayHour) return std::nullopt;
  return tTextAscentMark{dayHour->first, dayHour->second, it[1]};
}

// A date d.m.yy or dd.mm.yyyy (one or two digits for day and month, two or
// four for the year); the day, nullopt for anything else.
std::optional<int> DateDay(const std::string& word) {
  const std::vector<std::string> parts = SplitString(word, '.');
  if (parts.size() != 3) return std::nullopt;
  const auto small = [](const std::string& p) { return p.size() <= 2 && Digits(p); };
  if (!small(parts[0]) || !small(parts[1]) || !Digits(parts[2]) ||
      (parts[2].size() != 2 && parts[2].size() != 4))
    return std::nullopt;
  const int day = std::stoi(parts[0]);
  const int month = std::stoi(parts[1]);
  if (day < 1 || day > 31 || month < 1 || month > 12) return std::nullopt;
  return day;
}

std::optional<int> Hour(const std::string& word) {
  if (word.size() > 2 || !Digits(word)) return std::nullopt;
  const int hour = std::stoi(word);
  if (hour > 23) return std::nullopt;
  return hour;
}

// The title of the surface-layer table belongs to the sounding software and
// no document fixes it; stations write, with any run of blanks,
//   ПРИЗЕМНЫЙ СЛОЙ 27612 15.05.2024 12
//   СТАНЦИЯ 25123  05.03.17  00 ВСВ
//   05.03.17 00 25123
// i.e. a date with a two- or four-digit year followed by the hour, and the
// station index before the date or after the hour.  An index on a line of
// its own above the date counts too; without any, the day and hour alone
// are the mark (Station empty).
std::optional<tTextAscentMark> SurfaceLayerMark(const std::string& text) {
  TTextFile file;
  file.Assign(text);
  std::string indexAbove;
  while (!file.Eof()) {
    const std::vector<std::string> w = SplitBlanks(file.ReadTextLine());
    for (size_t i = 0; i + 1 < w.size(); ++i) {
      const std::optional<int> day = DateDay(w[i]);
      const std::optional<int> hour = day ? Hour(w[i + 1]) : std::nullopt;
      if (!hour) continue;
      tTextAscentMark mark{*day, *hour, indexAbove};
      const auto before = std::find_if(w.rbegin() + static_cast<long>(w.size() - i), w.rend(),
                                       [](const std::string& s) { return IsStation(s); });
      const auto after = std::find_if(w.begin() + static_cast<long>(i + 2), w.end(),
                                      [](const std::string& s) { return IsStation(s); });
      if (before != w.rend()) mark.Station = *before;
      else if (after != w.end()) mark.Station = *after;
      return mark;
    }
    for (const std::string& s : w)
      if (IsStation(s)) indexAbove = s;
  }
  return std::nullopt;
}

std::string DayHourText(int day, int hour) {
  return ZeroPad(day, 2) + txt(" число ") + ZeroPad(hour, 2) + txt(" ч");
}

}  // namespace

std::optional<tTextAscentMark> ReadTextAscentMark(TProduct product, const std::string& text) {
  if (product == ptSurfaceLayer) return SurfaceLayerMark(text);
  const std::vector<std::string> words = Words(text);
  switch (product) {
    case ptTTAA: return TempMark(words, "TTAA");
    case ptTTBB: return TempMark(words, "TTBB");
    case ptTTCC: return TempMark(words, "TTCC");
    case ptTTDD: return TempMark(words, "TTDD");
    case ptLayer: return LayerMark(words);
    default: return std::nullopt;
  }
}

bool TextFileOfThisAscent(TProduct product, const std::string& path, const TUAMessage& message,
                          TPrompt& prompt) {
  const bool arm = message.Station.SystemCode == kArmSystem;
  const bool stationGroup = product == ptLayer || IsTempPart(product);
  if (!arm && !stationGroup) return true;
  std::string text;
  if (!ReadFileBytes(path, text)) throw EAeroError(txt("Ошибка чтения файла ") + DisplayPath(path));
  const std::optional<tTextAscentMark> mark = ReadTextAscentMark(product, text);
  if (!arm) {
    // The Zef family names its files per ascent, so only the station is
    // compared: a product must not go out under one index with another in
    // its body.
    if (!mark || mark->Station == message.Station.StationIndText) return true;
    prompt.ShowMessage(txt("Файл ") + DisplayPath(path) + txt(": в тексте ") +
                       ProductCaption(product) + txt(" станция ") + mark->Station +
                       txt(", в настройках (STATION.CNF, StationInd) станция ") +
                       message.Station.StationIndText + txt(". Отправка ") + ProductName(product) +
                       txt(" отменена"));
    return false;
  }
  const TDateFields nominal = DecodeDateTime(message.Ascent.NominalTime);
  const TDateFields report = DecodeDateTime(message.Ascent.ReportTime);
  const std::string ascent =
      DayHourText(nominal.Day, nominal.Hour) + txt(", станция ") + message.Station.StationIndText;
  if (!mark && product == ptSurfaceLayer) {
    // The surface-layer text has no fixed title: one without any date may
    // still be this ascent's, and only the operator can tell.
    const std::optional<TDateTime> modified = FileModifiedTime(path);
    const std::string when =
        modified ? txt(" (изменен ") + FormatDateTime(UTCToLocal(*modified)) + ")" : "";
    const int answer = prompt.MessageBox(
        txt("В файле ") + DisplayPath(path) + when +
            txt(" не найдены срок и станция выпуска.\rОтносится ли он к выпуску ") + ascent + "?",
        txt("Отправка ") + ProductName(product), TMsgButtons::YesNo, mcConfirmation, 2);
    return answer == mrYes;
  }
  if (!mark) {
    prompt.ShowMessage(txt("В файле ") + DisplayPath(path) +
                       txt(" не найдены срок и станция выпуска. Отправка ") + ProductName(product) +
                       txt(" отменена"));
    return false;
  }
  const auto same = [&](const TDateFields& t) {
    return mark->Day == t.Day && mark->Hour == t.Hour;
  };
  // A surface-layer title may name no station; its day and hour decide then.
  const bool station = mark->Station.empty() || mark->Station == message.Station.StationIndText;
  if (station && (same(nominal) || same(report))) return true;
  prompt.ShowMessage(
      txt("Файл ") + DisplayPath(path) + txt(" относится к другому выпуску: в нем ") +
      DayHourText(mark->Day, mark->Hour) +
      (mark->Station.empty() ? "" : txt(", станция ") + mark->Station) + txt("; выпуск ") + ascent +
      txt(". Отправка ") + ProductName(product) + txt(" отменена"));
  return false;
}
