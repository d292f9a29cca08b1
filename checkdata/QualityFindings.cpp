/*
 * Runs the quality checks on the message with the working flags and sums each level's suspect item
 * bits. MarkSuspectPoints then marks the chart points whose level has bits for that series.
 */
#include "checkdata/QualityFindings.h"

#include "qc/QualityChecks.h"

void tQualityFindings::Run(const TUAMessage& message, const tFlagRejArr& flags) {
  Findings = RunQualityChecks(QcProfileOf(message, &flags));
  Suspect.assign(message.Profile.LevelCount, 0);
  for (const tQcFinding& f : Findings)
    if (f.Level >= 0 && f.Level < message.Profile.LevelCount)
      Suspect[static_cast<size_t>(f.Level)] |= QcCheckItems(f.Check);
  Ran = true;
}

void MarkSuspectPoints(tCheckCharts& charts, const std::vector<uint8_t>& suspect) {
  const auto mark = [&](tChartSeries& series, uint8_t items) {
    for (size_t i = 0; i < series.Points.size(); ++i)
      series.Points[i].Suspect = i < suspect.size() && (suspect[i] & items);
  };
  // Pressure findings also mark the temperature and height-deviation points.
  mark(charts.T, rfTemp | kQcPressure);
  mark(charts.Td, rfHumidity);
  mark(charts.dH, rfHeight | kQcPressure);
  mark(charts.V, rfWind);
  mark(charts.D, rfWind);
  mark(charts.XY, rfPosition);
}
