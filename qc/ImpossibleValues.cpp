/*
 * Holds the table of physically impossible values and applies it in one pass over the levels in
 * order. CheckImpossibleValues skips levels rejected as a whole or unusable with their flags. It
 * then tests pressure, temperature, humidity or dew point, and wind direction or speed, and adds a
 * finding for each breach, which also marks the item suspect for the rest of the run.
 * FindImpossibleValues runs only this class on a fresh run. ImpossibleValuesStop turns those
 * findings into the operator's stop message, pairing each one with its rule from the table.
 */
#include "qc/ImpossibleValues.h"

#include <cmath>

#include "base/CodePage.h"
#include "qc/QcRun.h"
#include "qc/QcThresholds.h"

using namespace qc;

const std::vector<tImpossibleRule>& ImpossibleRules() {
  // Built once, on the first call. Each check that CheckImpossibleValues adds has an entry here,
  // so RuleText finds a rule for every finding it is given.
  static const std::vector<tImpossibleRule> rules = {
      {TQcCheck::PressureNotPositive, "давление не выше 0 гПа",
       "у атмосферы нет уровня без давления"},
      {TQcCheck::PressureNotFalling, "давление растет со временем",
       "шар поднимается, давление на нем только падает"},
      {TQcCheck::TempImpossible, "температура вне -100...+60 °C",
       "холоднее -95 °C и теплее +57 °C воздух не измерялся нигде"},
      {TQcCheck::HumidityImpossible, "влажность вне 0...100,5 %",
       "пересыщения выше округления датчик не показывает"},
      {TQcCheck::DewPointAboveTemp, "точка росы выше температуры более чем на 0,05 K",
       "точка росы не бывает выше температуры воздуха"},
      {TQcCheck::WindDirImpossible, "направление ветра вне 0...360°",
       "направление задается в пределах круга"},
      {TQcCheck::WindSpeedImpossible, "скорость ветра вне 0...150 м/с",
       "скорость не бывает отрицательной, а ветра сильнее 150 м/с не измерялись"},
  };
  return rules;
}

namespace {

// Takes the first entry with the check and returns an empty string when none matches.
std::string RuleText(TQcCheck check) {
  for (const tImpossibleRule& r : ImpossibleRules())
    if (r.Check == check) return txt(r.Rule);
  return {};
}

}  // namespace

void CheckImpossibleValues(TQcRun& run) {
  int previous = -1;  // the last level whose pressure counts
  for (int i = 0; i < run.P.Count; ++i) {
    const uint8_t f = run.P.FlagsOf(i);
    const tAscentLevel& l = run.L(i);
    if (f == rfAll || !TUAMessage::LevelUsableWith(l, f)) continue;
    if (IsPresent(l.Pressure)) {
      // Written as a negation so that a NaN pressure also counts as not positive.
      if (!(l.Pressure > 0)) {
        run.Add(i, TQcCheck::PressureNotPositive, l.Pressure, 0,
                txt("Давление ") + Num(l.Pressure) + txt(" гПа не выше 0"));
      } else if (previous >= 0 && l.Pressure > run.L(previous).Pressure) {
        run.Add(i, TQcCheck::PressureNotFalling, l.Pressure, run.L(previous).Pressure,
                txt("Давление растет: ") + Num(l.Pressure) + txt(" гПа после ") +
                    Num(run.L(previous).Pressure) + txt(" гПа уровня ") +
                    std::to_string(previous + 1));
      } else {
        previous = i;
      }
    }
    // After a pressure finding on this level, the kQcPressure mark makes run.Temp and run.Dew
    // false, so the temperature and dew-point tests skip it. The humidity and wind tests read the
    // raw flags and still run.
    if (run.Temp(i) && (l.Temp < kTempLowest || l.Temp > kTempHighest))
      run.Add(i, TQcCheck::TempImpossible, l.Temp,
              l.Temp < kTempLowest ? kTempLowest : kTempHighest,
              txt("Температура ") + Num(l.Temp) + txt(" °C вне -100...+60 °C"));
    if (!DewPointRejected(f) && IsPresent(l.Humidity) &&
        (l.Humidity < 0 || l.Humidity > kHumidityHighest))
      run.Add(i, TQcCheck::HumidityImpossible, l.Humidity, l.Humidity < 0 ? 0 : kHumidityHighest,
              txt("Влажность ") + Num(l.Humidity) + txt(" % вне 0...100,5 %"));
    else if (run.Dew(i) && run.Temp(i) && l.DewPoint - l.Temp > kDewPointAboveTemp)
      run.Add(i, TQcCheck::DewPointAboveTemp, l.DewPoint - l.Temp, kDewPointAboveTemp,
              txt("Точка росы ") + Num(l.DewPoint) + txt(" °C выше температуры ") + Num(l.Temp) +
                  txt(" °C"));
    // A bad direction is reported instead of the speed, so each level gets at most one wind
    // finding. Either value is tested alone, even when its partner is missing.
    if (!(f & rfWind) && IsPresent(l.WindDir) &&
        (l.WindDir < kWindDirLowest || l.WindDir > kWindDirHighest))
      run.Add(i, TQcCheck::WindDirImpossible, l.WindDir,
              l.WindDir < kWindDirLowest ? kWindDirLowest : kWindDirHighest,
              txt("Направление ветра ") + Num(l.WindDir, 0) + txt("° вне 0...360°"));
    else if (!(f & rfWind) && IsPresent(l.WindSpeed) &&
             (l.WindSpeed < 0 || l.WindSpeed > kWindSpeedHighest))
      run.Add(i, TQcCheck::WindSpeedImpossible, l.WindSpeed,
              l.WindSpeed < 0 ? 0 : kWindSpeedHighest,
              txt("Скорость ветра ") + Num(l.WindSpeed) + txt(" м/с вне 0...150 м/с"));
  }
}

std::vector<tQcFinding> FindImpossibleValues(const tQcProfile& profile) {
  // The run holds a reference to the profile, and its findings are moved out before the run is
  // destroyed.
  TQcRun run(profile);
  CheckImpossibleValues(run);
  return std::move(run.Findings);
}

std::string ImpossibleValuesStop(const TUAMessage& msg) {
  const std::vector<tQcFinding> found = FindImpossibleValues(QcProfileOf(msg));
  if (found.empty()) return {};
  constexpr size_t kShown = 10;
  std::string text = txt("Сообщение BUFR не составлено: физически невозможные значения");
  // With 13 findings, ten lines are written, then "и еще 3". Levels are counted from 1, and the
  // lines are separated by '\r'.
  for (size_t n = 0; n < found.size() && n < kShown; ++n) {
    const tQcFinding& f = found[n];
    text += txt("\rуровень ") + std::to_string(f.Level + 1) + " (" + Num(f.Pressure) +
            txt(" гПа): ") + f.Text + txt(" — правило: ") + RuleText(f.Check);
  }
  if (found.size() > kShown) text += txt("\rи еще ") + std::to_string(found.size() - kShown);
  text += txt("\rЗабракуйте эти значения в окне проверки данных: они уйдут как отсутствующие");
  return text;
}
