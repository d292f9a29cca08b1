#pragma once
// The quality checks as the data check shows them: the findings over the
// working flags (items flagged out are left out), and per level the items
// a finding is about, which the table frames and the charts mark.
#include <cstdint>
#include <vector>

#include "checkdata/ChartSeries.h"
#include "model/UAMessage.h"
#include "qc/QcFinding.h"

struct tQualityFindings {
  bool Ran = false;  // the checks have run at least once
  std::vector<tQcFinding> Findings;
  // Per level: the QcCheckItems bits of its findings (0: none).
  std::vector<uint8_t> Suspect;

  // Runs every check over the levels with these flags.
  void Run(const TUAMessage& message, const tFlagRejArr& flags);
};

// Marks the chart points of the suspicious items (a finding about the
// pressure marks the level's temperature and height points).
void MarkSuspectPoints(tCheckCharts& charts, const std::vector<uint8_t>& suspect);
