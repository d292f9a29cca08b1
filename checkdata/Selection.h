#pragma once
// The selected layer of the data check: one contiguous run of levels, kept in
// step between the table's rows and the charts' colour bands.
#include <optional>
#include <utility>
#include <vector>

#include "checkdata/Extents.h"
#include "model/UAMessage.h"

// The selection: end levels (SelFirst the one with the higher pressure) and
// their pressures; -1 everywhere when nothing is selected.
struct tLevelSelection {
  int SelFirst = -1, SelLast = -1;
  double SelStartPressure = -1, SelEndPressure = -1;
  bool Empty() const { return SelFirst < 0; }
  bool operator==(const tLevelSelection&) const = default;
};

// The table as far as the selection is concerned.
struct tTableState {
  std::vector<bool> RowSelected;  // one per level
  int TopRow = 0;
  int VisibleRows = 30;  // rows that fit in the table
  int FocusedRow = 0;
  int SelectedCount() const;
  void ClearSelection();
  // Exactly rows first..last selected.
  void SelectRows(int first, int last);
};

// The colour bands of the TH and DV charts (always the same pair once a
// selection is synchronised); Start is the higher pressure.
struct tBandPair {
  double Start = 925, End = 925;
  bool operator==(const tBandPair&) const = default;
};

// The first contiguous run of selected rows.
std::optional<std::pair<int, int>> FirstContiguousRun(const std::vector<bool>& rowSelected);

// The selection the table's rows give: from the first contiguous run, the end
// with the higher or equal pressure first; empty when there is no run or an
// end level has no pressure.
tLevelSelection SelectionFromTable(const TUAMessage& message, const std::vector<bool>& rowSelected);

// Level 0 alone: what the window selects at opening, after reset, and when a
// band selects nothing.  Selects row 0, scrolls to the top, sets the bands.
tLevelSelection SelectLevelZero(const TUAMessage& message, tTableState& table, tBandPair& bands);

// The level that a band edge at `pressure` selects: the first level from
// `startAt` whose pressure, in whole hundredths of hPa, is not above it, or
// its predecessor when that is closer.  -1 when none.
int LevelAtPressure(const TUAMessage& message, double pressure, int startAt = 0);

// Applies a band's new edges to the selection, the table (rows, scrolling)
// and both bands.
tLevelSelection SyncSelectionFromBands(const TUAMessage& message, double start, double end,
                                       const tLevelSelection& previous, tTableState& table,
                                       tBandPair& bands);

// Scrolls the table so that a selection whose ends moved is in view: its
// last row when only that end moved, else its first row (one row below the
// top).  A selection already in view, or one that did not move, stays put.
void KeepSelectionInView(const tLevelSelection& sel, const tLevelSelection& previous,
                         int levelCount, tTableState& table);

// The band after a click on a chart point of the given pressure: Shift or the
// right button put both edges there; otherwise an edge moves out to it.
tBandPair BandAfterPointClick(const tBandPair& band, double pressure, bool shiftOrRight);

// A band being moved by its body: its edges ordered and held inside the full
// pressure range, keeping its width in hPa.  heldBack tells the window to
// reset its reference mouse position.
tBandPair HoldBandInside(tBandPair band, const tRange& full, bool& heldBack);

// The rows a click on a track point selects.
std::pair<int, int> RowsAfterTrackClick(const tLevelSelection& sel, int level, bool shiftOrRight);
