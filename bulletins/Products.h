#pragma once
// The eight products of the main window, numbered by their button tag:
// 1 TTAA, 2 TTBB, 3 TTCC, 4 TTDD, 5 СЛОЙ, 6 ПРИЗ, 7 "BUFR I", 8 "BUFRII".
#include <string>

#include "model/DateTime.h"

struct tDiroSettings;

constexpr int cFirstProduct = 1;
constexpr int cLastTextProduct = 6;
constexpr int cLastProduct = 8;

inline bool IsTextProduct(int tag) { return tag >= 1 && tag <= cLastTextProduct; }
inline bool IsBUFRProduct(int tag) { return tag == 7 || tag == 8; }

// Name used in file names and messages: TTAA ... TTDD, SLOY, PRIZ, BUFR1, BUFR2.
std::string ProductName(int tag);
// The button's plain caption: "TTAA" ... "TTDD", "СЛОЙ", "ПРИЗ", "BUFR I", "BUFRII".
std::string ProductCaption(int tag);
// Key of the product in the send record: AA, BB, CC, DD, SL, PZ, AB, CD.
std::string SendRecordKey(int tag);

// Mail subject of a text product (tags 1 ... 6): its subject template with the
// date placeholders expanded for the observation term, then the BBB
// placeholder framed by the product's BBB head and tail.
std::string TextSubject(const tDiroSettings& settings, int tag, TDateTime nominalTime,
                        const std::string& bbb);
