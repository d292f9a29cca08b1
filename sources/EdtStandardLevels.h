#pragma once
// Completion of an ARM EDT series with the standard pressure levels it passes
// through, before the series becomes the model's profile.
class TPEXEdtData;

// Marks the records that lie exactly on a standard level, inserts the
// standard levels between records (interpolated in log pressure), adds the
// levels between a surface of 900 .. 1000 hPa and 1000 hPa below the surface,
// and keeps header words 3 (last record with wind) and 6 (record closing the
// data to 100 hPa) pointing at the same records.  With partI the work stops
// once the series has passed 100 hPa.
void CompleteStandardLevels(TPEXEdtData& edt, bool partI);
