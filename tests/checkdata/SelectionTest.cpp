/*
 * Tests how a selected layer of levels stays in step between the table rows and a pressure band on
 * the charts. FirstContiguousRun and SelectionFromTable turn selected rows into a first and last
 * level with their pressures. LevelAtPressure and SyncSelectionFromBands go the other way, from
 * band pressures to levels, selected rows and table scrolling. The remaining functions move band
 * edges for point clicks and held bands, and rows for track clicks.
 */
#include <gtest/gtest.h>

#include "ProfileBuilder.h"
#include "checkdata/Selection.h"

namespace {

// 20 levels at 1000, 950, ... 50 hPa.
std::unique_ptr<TTestMessage> Fifties() {
  auto m = std::make_unique<TTestMessage>(0x01FF);
  m->Profile.LevelCount = 20;
  for (int i = 0; i < 20; ++i) m->Profile.Levels[i] = MakeLevel(1000 - 50 * i);
  return m;
}

// Builds n row flags with the listed indices set; each index must be below n.
std::vector<bool> Rows(int n, std::initializer_list<int> selected) {
  std::vector<bool> rows(n, false);
  for (int i : selected) rows[i] = true;
  return rows;
}

TEST(Selection, FirstContiguousRun) {
  using R = std::optional<std::pair<int, int>>;
  EXPECT_EQ(FirstContiguousRun(Rows(10, {})), R());
  EXPECT_EQ(FirstContiguousRun(Rows(10, {4})), R({4, 4}));
  // Only the first run counts, so {2, 3, 4, 7, 8} gives 2 to 4.
  EXPECT_EQ(FirstContiguousRun(Rows(10, {2, 3, 4, 7, 8})), R({2, 4}));
  EXPECT_EQ(FirstContiguousRun(Rows(10, {8, 9})), R({8, 9}));
}

TEST(Selection, FromTheTableRows) {
  auto m = Fifties();
  // Row 9 lies outside the first run and is ignored; the run 3 to 6 gives 850 and 700 hPa.
  EXPECT_EQ(SelectionFromTable(*m, Rows(20, {3, 4, 5, 6, 9})), (tLevelSelection{3, 6, 850, 700}));
  EXPECT_TRUE(SelectionFromTable(*m, Rows(20, {})).Empty());
  m->Profile.Levels[6].Pressure = 900;  // the end with the higher pressure comes first
  EXPECT_EQ(SelectionFromTable(*m, Rows(20, {3, 4, 5, 6})), (tLevelSelection{6, 3, 900, 850}));
  m->Profile.Levels[6].Pressure = kMissing;
  // A missing pressure at one end makes the selection empty.
  EXPECT_TRUE(SelectionFromTable(*m, Rows(20, {3, 4, 5, 6})).Empty());
}

TEST(Selection, LevelAtBandPressure) {
  auto m = Fifties();
  struct tCase {
    double p;
    int start, level;
  };
  const tCase cases[] = {
      {875, 0, 3},      // half-way: the first level not above it
      {880, 0, 2},      // the predecessor is closer
      {850.004, 0, 3},  // compared in hundredths
      {850.006, 0, 3}, {1000, 0, 0}, {2000, 0, 0},
      {40, 0, -1},     {880, 3, 3},  // the search starts at the given level
  };
  for (const tCase& c : cases) EXPECT_EQ(LevelAtPressure(*m, c.p, c.start), c.level) << c.p;
  m->Profile.Levels[3].Pressure = kMissing;  // levels without pressure are passed over
  // With level 3 passed over, 849 falls between 900 and 800 hPa and gives level 4.
  EXPECT_EQ(LevelAtPressure(*m, 849, 0), 4);
}

TEST(Selection, SyncFromBands) {
  struct tCase {
    const char* name;
    double start, end;
    tLevelSelection previous;
    int topBefore;
    tLevelSelection sel;
    tBandPair bands;
    int topAfter;
  };
  // Level i of Fifties lies at 1000 - 50i hPa, so 725 lands on level 6 at 700. With five visible
  // rows, moving both ends puts the row above the first on top (row 2 for a first row of 3).
  // Moving only the end leaves the last row one above the bottom: top 7 for row 10, top 16 for row
  // 19. Rows already in view, or an unmoved selection, keep TopRow.
  const tCase cases[] = {
      {"a layer, both ends moved: row above the first on top",
       850,
       700,
       {0, 0, 1000, 1000},
       0,
       {3, 6, 850, 700},
       {850, 700},
       2},
      {"edges in either order", 700, 850, {0, 0, 1000, 1000}, 0, {3, 6, 850, 700}, {850, 700}, 2},
      {"one level: a band of zero height",
       725,
       725,
       {0, 0, 1000, 1000},
       0,
       {6, 6, 700, 700},
       {700, 700},
       5},
      {"cut to the profile", 2000, 10, {0, 0, 1000, 1000}, 0, {0, 19, 1000, 50}, {1000, 50}, 16},
      {"only the end moved: last row near the bottom",
       850,
       500,
       {3, 4, 850, 800},
       2,
       {3, 10, 850, 500},
       {850, 500},
       7},
      {"nothing moved: no scrolling",
       850,
       700,
       {3, 6, 850, 700},
       0,
       {3, 6, 850, 700},
       {850, 700},
       0},
      {"visible: no scrolling", 950, 900, {0, 0, 1000, 1000}, 0, {1, 2, 950, 900}, {950, 900}, 0},
      {"above the profile: back to level 0",
       45,
       40,
       {3, 6, 850, 700},
       4,
       {0, 0, 1000, 1000},
       {1000, 1000},
       0},
  };
  auto m = Fifties();
  for (const tCase& c : cases) {
    tTableState table;
    // Rows 1, 2 and 12 start selected; afterwards only the new run may remain.
    table.RowSelected = Rows(20, {1, 2, 12});  // two or more rows: cleared
    table.VisibleRows = 5;
    table.TopRow = c.topBefore;
    tBandPair bands;
    const tLevelSelection sel =
        SyncSelectionFromBands(*m, c.start, c.end, c.previous, table, bands);
    EXPECT_EQ(sel, c.sel) << c.name;
    EXPECT_EQ(bands, c.bands) << c.name;
    EXPECT_EQ(table.TopRow, c.topAfter) << c.name;
    // The table must end with exactly the selection's rows selected, as one run.
    EXPECT_EQ(FirstContiguousRun(table.RowSelected),
              std::make_optional(std::make_pair(sel.SelFirst, sel.SelLast)))
        << c.name;
    EXPECT_EQ(table.SelectedCount(), sel.SelLast - sel.SelFirst + 1) << c.name;
  }
}

TEST(Selection, PointClicksMoveBandEdges) {
  const tBandPair band{850, 700};
  struct tCase {
    const char* name;
    double p;
    bool shift;
    tBandPair result;
  };
  const tCase cases[] = {
      {"above the end: only the end edge moves", 600, false, {850, 600}},
      {"below the start: only the start edge moves", 900, false, {900, 700}},
      {"inside: nothing moves", 800, false, {850, 700}},
      {"Shift or right button: both edges to the point", 800, true, {800, 800}},
      {"Shift outside the band", 600, true, {600, 600}},
  };
  for (const tCase& c : cases)
    EXPECT_EQ(BandAfterPointClick(band, c.p, c.shift), c.result) << c.name;
}

TEST(Selection, MovedBandIsHeldInsideKeepingItsWidth) {
  const tRange full{10, 1000};
  struct tCase {
    const char* name;
    tBandPair band, result;
    bool held;
  };
  // A band outside the axis is shifted back with its width kept: 1050-950 moves to 1000-900, and
  // 60-5 to 65-10. A band wider than the axis is cut to it. Reordering reversed edges alone does
  // not set held.
  const tCase cases[] = {
      {"inside", {900, 800}, {900, 800}, false},
      {"edges reversed are ordered", {800, 900}, {900, 800}, false},
      {"past the ground", {1050, 950}, {1000, 900}, true},
      {"past the top", {60, 5}, {65, 10}, true},
      {"wider than the axis", {2000, 0}, {1000, 10}, true},
  };
  for (const tCase& c : cases) {
    bool held = false;
    EXPECT_EQ(HoldBandInside(c.band, full, held), c.result) << c.name;
    EXPECT_EQ(held, c.held) << c.name;
  }
}

TEST(Selection, TrackClicks) {
  const tLevelSelection sel{3, 6, 850, 700};
  using P = std::pair<int, int>;
  // A click above the first row moves the start and one below the last moves the end. A click
  // inside pulls the end in to it. Shift, or an empty selection, takes the single clicked row.
  EXPECT_EQ(RowsAfterTrackClick(sel, 1, false), P(1, 6));
  EXPECT_EQ(RowsAfterTrackClick(sel, 8, false), P(3, 8));
  EXPECT_EQ(RowsAfterTrackClick(sel, 5, false), P(3, 5));
  EXPECT_EQ(RowsAfterTrackClick(sel, 5, true), P(5, 5));
  EXPECT_EQ(RowsAfterTrackClick(tLevelSelection{}, 5, false), P(5, 5));
}

}  // namespace
