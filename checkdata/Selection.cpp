/*
 * Keeps one contiguous run of selected levels in step between the table's rows and the charts'
 * bands. Table rows become a selection through FirstContiguousRun and SelectionFromTable. Band
 * edges become one through SyncSelectionFromBands: it maps each edge to a level with
 * LevelAtPressure, selects those rows, scrolls with KeepSelectionInView and snaps both bands to
 * the levels' pressures, falling back to SelectLevelZero. The click helpers only compute new bands
 * or rows for the caller to apply. Level 0 is treated as the highest pressure and the last level
 * as the lowest.
 */
#include "checkdata/Selection.h"

#include <algorithm>
#include <cmath>

namespace {

// Pressures are compared in whole hundredths of hPa, so 850.004 and 850 both become 85000 and
// count as equal.
long long Hundredths(double p) { return std::llround(p * 100.0); }

}  // namespace

int tTableState::SelectedCount() const {
  return static_cast<int>(std::count(RowSelected.begin(), RowSelected.end(), true));
}

void tTableState::ClearSelection() { std::fill(RowSelected.begin(), RowSelected.end(), false); }

void tTableState::SelectRows(int first, int last) {
  ClearSelection();
  // Rows outside the table are ignored: a negative first starts at row 0, a last past the end
  // stops at the last row, and first > last leaves nothing selected.
  for (int i = std::max(first, 0); i <= last && i < static_cast<int>(RowSelected.size()); ++i)
    RowSelected[i] = true;
}

std::optional<std::pair<int, int>> FirstContiguousRun(const std::vector<bool>& rows) {
  const auto first = std::find(rows.begin(), rows.end(), true);
  if (first == rows.end()) return std::nullopt;
  // The run ends before the next unselected row or at the end of the vector; rows 2, 3, 4 selected
  // with row 5 clear give (2, 4), and later runs are ignored.
  const auto end = std::find(first, rows.end(), false);
  return std::make_pair(static_cast<int>(first - rows.begin()),
                        static_cast<int>(end - rows.begin()) - 1);
}

tLevelSelection SelectionFromTable(const TUAMessage& m, const std::vector<bool>& rows) {
  const auto run = FirstContiguousRun(rows);
  if (!run || run->second >= m.Profile.LevelCount) return {};
  int a = run->first, b = run->second;
  const double pa = m.Profile.Levels[a].Pressure, pb = m.Profile.Levels[b].Pressure;
  if (IsMissing(pa) || IsMissing(pb)) return {};
  // Ordered so that SelFirst has the higher or equal pressure.
  if (pb > pa) std::swap(a, b);
  return {a, b, m.Profile.Levels[a].Pressure, m.Profile.Levels[b].Pressure};
}

tLevelSelection SelectLevelZero(const TUAMessage& m, tTableState& table, tBandPair& bands) {
  if (m.Profile.LevelCount == 0) {
    table.ClearSelection();
    return {};
  }
  table.SelectRows(0, 0);
  table.TopRow = 0;
  table.FocusedRow = 0;
  const double p = m.Profile.Levels[0].Pressure;
  bands = {p, p};
  return {0, 0, p, p};
}

int LevelAtPressure(const TUAMessage& m, double pressure, int startAt) {
  const long long target = Hundredths(pressure);
  int prev = -1;
  for (int i = std::max(startAt, 0); i < m.Profile.LevelCount; ++i) {
    const double p = m.Profile.Levels[i].Pressure;
    if (IsMissing(p)) continue;
    // Example with levels 1000, 925, 850 hPa and pressure 900: 850 is the first level not above
    // it, but 925 is only 25 away against 50, so level 1 is returned. Levels with missing pressure
    // are skipped and never become prev.
    if (Hundredths(p) <= target) {
      if (prev >= 0 &&
          std::fabs(m.Profile.Levels[prev].Pressure - pressure) < std::fabs(p - pressure))
        return prev;
      return i;
    }
    prev = i;
  }
  return -1;
}

tLevelSelection SyncSelectionFromBands(const TUAMessage& m, double start, double end,
                                       const tLevelSelection& previous, tTableState& table,
                                       tBandPair& bands) {
  // A multi-row selection is dropped before anything else, so the early return for an empty
  // profile leaves no stale run; a single selected row stays.
  if (table.SelectedCount() >= 2) table.ClearSelection();
  if (m.Profile.LevelCount == 0) return {};
  if (start < end) std::swap(start, end);
  // Edges are clamped to the profile's pressures, so a band dragged past either end maps onto the
  // first or last level.
  start = std::min<double>(start, m.Profile.Levels[0].Pressure);
  end = std::max<double>(end, m.Profile.Levels[m.Profile.LevelCount - 1].Pressure);
  bands = {start, end};

  tLevelSelection sel;
  sel.SelFirst = LevelAtPressure(m, start);
  if (sel.SelFirst >= 0) {
    sel.SelStartPressure = m.Profile.Levels[sel.SelFirst].Pressure;
    if (start == end) {
      sel.SelLast = sel.SelFirst;
    } else {
      // Searching from SelFirst keeps SelLast at or after SelFirst.
      sel.SelLast = LevelAtPressure(m, end, sel.SelFirst);
    }
  }
  // An edge with no level at or below its pressure gives level 0 alone, which also resets the
  // bands and scrolls to the top.
  if (sel.SelFirst < 0 || sel.SelLast < 0) return SelectLevelZero(m, table, bands);
  sel.SelEndPressure = m.Profile.Levels[sel.SelLast].Pressure;

  table.SelectRows(sel.SelFirst, sel.SelLast);
  KeepSelectionInView(sel, previous, m.Profile.LevelCount, table);
  bands = {sel.SelStartPressure, sel.SelEndPressure};
  return sel;
}

void KeepSelectionInView(const tLevelSelection& sel, const tLevelSelection& previous,
                         int levelCount, tTableState& table) {
  if (sel.Empty()) return;
  const bool firstMoved = sel.SelFirst != previous.SelFirst;
  const bool lastMoved = sel.SelLast != previous.SelLast;
  const int lastRow = levelCount - 1;
  // Example: TopRow 0 and VisibleRows 30 give lastVisible 28; if only the last end moved, to row
  // 40, TopRow becomes 40 - 30 + 2 = 12, which puts row 40 at the new lastVisible.
  const int lastVisible = std::min(table.TopRow + table.VisibleRows - 2, lastRow);
  const bool visible = sel.SelFirst >= table.TopRow && sel.SelLast <= lastVisible;
  if (!visible && (firstMoved || lastMoved)) {
    if (lastMoved && !firstMoved) table.TopRow = std::max(sel.SelLast - table.VisibleRows + 2, 0);
    else table.TopRow = std::max(sel.SelFirst - 1, 0);
  }
}

tBandPair BandAfterPointClick(const tBandPair& band, double p, bool shiftOrRight) {
  if (shiftOrRight) return {p, p};
  tBandPair b = band;
  // A click below End lowers End, a click above Start raises Start, and a click inside the band
  // leaves it unchanged.
  if (p < b.End) b.End = p;
  else if (p > b.Start) b.Start = p;
  return b;
}

tBandPair HoldBandInside(tBandPair b, const tRange& full, bool& heldBack) {
  heldBack = false;
  if (b.Start < b.End) std::swap(b.Start, b.End);
  const double width = b.Start - b.End;
  // Example with a full range of 100..1050: a band from 1080 to 980 (width 100) becomes 1050 to
  // 950. When the band is wider than the full range, the min below caps Start at full.Max.
  if (b.Start > full.Max) {
    b = {full.Max, full.Max - width};
    heldBack = true;
  }
  if (b.End < full.Min) {
    b = {std::min(full.Min + width, full.Max), full.Min};
    heldBack = true;
  }
  return b;
}

std::pair<int, int> RowsAfterTrackClick(const tLevelSelection& sel, int level, bool shiftOrRight) {
  if (shiftOrRight || sel.Empty()) return {level, level};
  // Example with a selection of 5..10: a click on 3 gives 3..10, a click on 7 gives 5..7, and a
  // click on 12 gives 5..12.
  if (level < sel.SelFirst) return {level, sel.SelLast};
  return {sel.SelFirst, level};
}
