#include "bulletins/Products.h"

#include "bulletins/DiroSettings.h"
#include "model/CodePage.h"
#include "model/Error.h"
#include "model/Placeholders.h"

namespace {

void CheckTag(int tag) {
  if (tag < cFirstProduct || tag > cLastProduct)
    throw EAeroError("Product number " + std::to_string(tag) + " out of range");
}

}  // namespace

std::string ProductName(int tag) {
  static const char* const kNames[] = {"",     "TTAA", "TTBB", "TTCC", "TTDD",
                                       "SLOY", "PRIZ", "BUFR1", "BUFR2"};
  CheckTag(tag);
  return kNames[tag];
}

std::string ProductCaption(int tag) {
  static const char* const kCaptions[] = {"",     "TTAA", "TTBB", "TTCC",   "TTDD",
                                          "СЛОЙ", "ПРИЗ", "BUFR I", "BUFRII"};
  CheckTag(tag);
  return txt(kCaptions[tag]);
}

std::string SendRecordKey(int tag) {
  static const char* const kKeys[] = {"", "AA", "BB", "CC", "DD", "SL", "PZ", "AB", "CD"};
  CheckTag(tag);
  return kKeys[tag];
}

std::string TextSubject(const tDiroSettings& s, int tag, TDateTime nominalTime,
                        const std::string& bbb) {
  if (!IsTextProduct(tag))
    throw EAeroError("Product number " + std::to_string(tag) + " is no text product");
  const std::string dated = ExpandDate(s.Subject[tag], nominalTime);
  if (tag == 5) return ExpandBBB(dated, s.SLOYBBBHead, bbb, s.SLOYBBBTail);
  if (tag == 6) return ExpandBBB(dated, s.PrizBBBHead, bbb, s.PrizBBBTail);
  return ExpandBBB(dated, s.TEMPBBBHead, bbb, s.TEMPBBBTail);
}
