#pragma once
// One row of the data check table: the level's numbers in fixed columns, its
// state mark and its significance letters, and where the strike-through lines
// of rejected items go.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/UAMessage.h"

// The column header of the table (Windows-1251).
const std::string& LevelTableHeader();

// The state mark of a level with the given flags: 'x' (not usable), '?'
// (usable, something rejected) or ' ' (no flag).  Usable levels are those
// marked ' ' or '?'.
char LevelStateMark(const tAscentLevel& level, uint8_t flags);
bool LevelUsableInCheck(const tAscentLevel& level, uint8_t flags);

// The letters of the significance bits that are set: S C R M T U W L.
std::string SignificanceLetters(uint32_t sig);

// The table line of a level (Windows-1251).
std::string FormatLevelLine(const tAscentLevel& level, uint8_t flags);

// Column boundaries of the table in character positions: temperature
// [0]-[1], dew point [2]-[3], height [4]-[5], wind [6]-[7], position
// [8]-[9]; a whole-row line runs from 0 to [10].
constexpr std::array<int, 11> kColumnChars = {13, 18, 19, 24, 25, 30, 31, 38, 39, 54, 64};

// The pixel boundaries for a table font in which the twelve characters
// "+-0123456789" measure sampleWidth pixels.
std::array<int, 11> ColumnPositions(int sampleWidth);

// One strike-through line of a flagged row, as a pair of boundaries in the
// units of `columns` (characters with kColumnChars, pixels with
// ColumnPositions).
struct tStrikeSpan {
  int From = 0, To = 0;
  bool operator==(const tStrikeSpan&) const = default;
};

// The strike-through lines of a row: none for a clean row; the whole row when
// its mark is 'x'; otherwise one per rejected item that is present.
std::vector<tStrikeSpan> StrikeSpans(const tAscentLevel& level, uint8_t flags,
                                     const std::array<int, 11>& columns = kColumnChars);
