#pragma once
// The eight products of the main window, numbered by their button tag:
// 1 TTAA, 2 TTBB, 3 TTCC, 4 TTDD, 5 СЛОЙ, 6 ПРИЗ, 7 "BUFR I", 8 "BUFRII".
// Tags 1 ... 6 are the text products.
#include <string>

#include "base/DateTime.h"

struct tDiroSettings;

enum TProduct : int {
  ptTTAA = 1,
  ptTTBB = 2,
  ptTTCC = 3,
  ptTTDD = 4,
  ptLayer = 5,         // СЛОЙ
  ptSurfaceLayer = 6,  // ПРИЗ
  ptBUFR1 = 7,         // "BUFR I": the data up to 100 hPa
  ptBUFR2 = 8,         // "BUFRII": all data
};

constexpr TProduct kAllProducts[] = {ptTTAA,  ptTTBB,         ptTTCC,  ptTTDD,
                                     ptLayer, ptSurfaceLayer, ptBUFR1, ptBUFR2};

inline bool IsTextProduct(TProduct p) { return p >= ptTTAA && p <= ptSurfaceLayer; }
inline bool IsBUFRProduct(TProduct p) { return p == ptBUFR1 || p == ptBUFR2; }
// The four parts of the TEMP report (TTAA ... TTDD).
inline bool IsTempPart(TProduct p) { return p >= ptTTAA && p <= ptTTDD; }

// Name used in file names and messages: TTAA ... TTDD, SLOY, PRIZ, BUFR1, BUFR2.
std::string ProductName(TProduct product);
// The button's plain caption: "TTAA" ... "TTDD", "СЛОЙ", "ПРИЗ", "BUFR I", "BUFRII".
std::string ProductCaption(TProduct product);
// Key of the product in the send record: AA, BB, CC, DD, SL, PZ, AB, CD.
std::string SendRecordKey(TProduct product);

// Mail subject of a text product: its subject template with the
// date placeholders expanded for the observation term, then the BBB
// placeholder framed by the product's BBB head and tail.
std::string TextSubject(const tDiroSettings& settings, TProduct product, TDateTime nominalTime,
                        const std::string& bbb);
