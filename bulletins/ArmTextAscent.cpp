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

// "... IIiii dd.mm.yyyy hh" in the title of the surface-layer table.
std::optional<tTextAscentMark> SurfaceLayerMark(const std::vector<std::string>& w) {
  for (size_t i = 1; i + 1 < w.size(); ++i) {
    const std::string& d = w[i];
    if (d.size() == 10 && d[2] == '.' && d[5] == '.' && Digits(d.substr(0, 2)) &&
        Digits(d.substr(3, 2)) && Digits(d.substr(6)) && IsStation(w[i - 1]) &&
        w[i + 1].size() == 2 && Digits(w[i + 1]))
      return tTextAscentMark{Number(d.substr(0, 2)), Number(w[i + 1]), w[i - 1]};
  }
  return std::nullopt;
}

std::string DayHourText(int day, int hour) {
  return ZeroPad(day, 2) + txt(" число ") + ZeroPad(hour, 2) + txt(" ч");
}

}  // namespace

std::optional<tTextAscentMark> ReadTextAscentMark(TProduct product, const std::string& text) {
  const std::vector<std::string> words = Words(text);
  switch (product) {
    case ptTTAA: return TempMark(words, "TTAA");
    case ptTTBB: return TempMark(words, "TTBB");
    case ptTTCC: return TempMark(words, "TTCC");
    case ptTTDD: return TempMark(words, "TTDD");
    case ptLayer: return LayerMark(words);
    case ptSurfaceLayer: return SurfaceLayerMark(words);
    default: return std::nullopt;
  }
}

bool TextFileOfThisAscent(TProduct product, const std::string& path, const TUAMessage& message,
                          TPrompt& prompt) {
  const bool arm = message.SystemCode == kArmSystem;
  const bool stationGroup = product == ptLayer || IsTempPart(product);
  if (!arm && !stationGroup) return true;
  std::string text;
  if (!ReadFileBytes(path, text)) throw EAeroError(txt("Ошибка чтения файла ") + DisplayPath(path));
  const std::optional<tTextAscentMark> mark = ReadTextAscentMark(product, text);
  if (!arm) {
    // The Zef family names its files per ascent, so only the station is
    // compared: a product must not go out under one index with another in
    // its body.
    if (!mark || mark->Station == message.StationIndText) return true;
    prompt.ShowMessage(txt("Файл ") + DisplayPath(path) + txt(": в тексте ") +
                       ProductCaption(product) + txt(" станция ") + mark->Station +
                       txt(", в настройках (STATION.CNF, StationInd) станция ") +
                       message.StationIndText + txt(". Отправка ") + ProductName(product) +
                       txt(" отменена"));
    return false;
  }
  if (!mark) {
    prompt.ShowMessage(txt("В файле ") + DisplayPath(path) +
                       txt(" не найдены срок и станция выпуска. Отправка ") + ProductName(product) +
                       txt(" отменена"));
    return false;
  }
  const TDateFields nominal = DecodeDateTime(message.NominalTime);
  const TDateFields report = DecodeDateTime(message.ReportTime);
  const auto same = [&](const TDateFields& t) {
    return mark->Day == t.Day && mark->Hour == t.Hour;
  };
  if (mark->Station == message.StationIndText && (same(nominal) || same(report))) return true;
  prompt.ShowMessage(
      txt("Файл ") + DisplayPath(path) + txt(" относится к другому выпуску: в нем ") +
      DayHourText(mark->Day, mark->Hour) + txt(", станция ") + mark->Station + txt("; выпуск ") +
      DayHourText(nominal.Day, nominal.Hour) + txt(", станция ") + message.StationIndText +
      txt(". Отправка ") + ProductName(product) + txt(" отменена"));
  return false;
}
