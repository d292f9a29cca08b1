/*
 * Maps each product tag to its name, caption and send-record key through tables indexed by the
 * tag, and builds a text product's mail subject. Tags outside 1 ... 8 raise EAeroError before any
 * table is read.
 */
#include "bulletins/Products.h"

#include "base/CodePage.h"
#include "base/Error.h"
#include "bulletins/DiroSettings.h"
#include "model/Placeholders.h"

namespace {

// Returns the tag itself as the table index; entry 0 of each table is an unused blank.
int Checked(TProduct product) {
  if (product < ptTTAA || product > ptBUFR2)
    throw EAeroError("Product number " + std::to_string(int(product)) + " out of range");
  return product;
}

}  // namespace

std::string ProductName(TProduct product) {
  static const char* const kNames[] = {"",     "TTAA", "TTBB",  "TTCC", "TTDD",
                                       "SLOY", "PRIZ", "BUFR1", "BUFR2"};
  return kNames[Checked(product)];
}

std::string ProductCaption(TProduct product) {
  static const char* const kCaptions[] = {"",     "TTAA", "TTBB",   "TTCC",  "TTDD",
                                          "СЛОЙ", "ПРИЗ", "BUFR I", "BUFRII"};
  return txt(kCaptions[Checked(product)]);
}

std::string SendRecordKey(TProduct product) {
  static const char* const kKeys[] = {"", "AA", "BB", "CC", "DD", "SL", "PZ", "AB", "CD"};
  return kKeys[Checked(product)];
}

std::string TextSubject(const tDiroSettings& s, TProduct product, TDateTime nominalTime,
                        const std::string& bbb) {
  // Refuses the BUFR tags, which have subject templates in the settings but no text BBB frame.
  if (!IsTextProduct(product))
    throw EAeroError("Product number " + std::to_string(int(product)) + " is no text product");
  const std::string dated = ExpandDate(s.Subject[product], nominalTime);
  if (product == ptLayer) return ExpandBBB(dated, s.SLOYBBBHead, bbb, s.SLOYBBBTail);
  if (product == ptSurfaceLayer) return ExpandBBB(dated, s.PrizBBBHead, bbb, s.PrizBBBTail);
  // Tags 1 ... 4 share the TEMP BBB frame.
  return ExpandBBB(dated, s.TEMPBBBHead, bbb, s.TEMPBBBTail);
}
