#pragma once
// The send record: a settings-style file beside the ascent's main file, with
// the extension ".GTS", that remembers which products went out, with which BBB
// indicator, and with which ascent details; and the look of a product's
// button once the product is recorded.
#include <array>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "bulletins/Products.h"
#include "delivery/AscentKeys.h"

class TUAMessage;
struct tDiroSettings;

// What the main window shows on a recorded product's button: the caption,
// struck out, not bold, in black.
struct tProductButton {
  std::string Caption;
  bool StrikeOut = true;
  bool Bold = false;
  bool Black = true;
  bool ClearBUFRPending = false;  // products 7 and 8 clear the BUFR-pending mark
};

// ascent main file with its extension replaced by ".GTS".
std::string SendRecordPath(const TUAMessage& message);

// A product's entry in the record.
struct tSentProduct {
  bool Sent = false;  // [GTS] <key> holds a date and time
  std::string BBB;    // [GTS] BBB_<key>
};

// The whole record as read back when the ascent is opened again.
struct tSendRecord {
  std::optional<long long> CodeListVersion;  // [BUFR] bufrcnf, when there
  // [Ascent]: written with TTBB and the BUFR products only, so a record of
  // text products alone (TTAA, say) has none.
  bool HasDetails = false;
  tStoredAscentKeys Details;
  std::array<tSentProduct, 8> Products;  // by product - 1
  const tSentProduct& Product(TProduct product) const { return Products[product - 1]; }
};

// Reads the record at file.  A product whose entry is not a date and time is
// not sent: its two keys are removed from the file.
tSendRecord ReadSendRecord(const std::string& file);

// The button's caption before anything is appended: the product caption, for
// the layer button the one the settings give (with its hour offset).
std::string BaseButtonCaption(TProduct product, const tDiroSettings& settings);

// The look of a product's button once the product has been handed on.
tProductButton SentButtonLook(TProduct product, const tDiroSettings& settings,
                              const std::string& bbb);

// Records product 1 ... 8 as handed on at the local time `now` with the BBB
// indicator bbb: [GTS] <key> and BBB_<key>.  For TTBB and the BUFR products,
// when detailsChanged is set, also the [BUFR] versions and the [Ascent]
// details, and detailsChanged is cleared.  Raises EAeroError when the record
// cannot be written.  Answers the button's new look.
tProductButton MarkProductSent(TProduct product, const tDiroSettings& settings,
                               const TUAMessage& message, const std::string& bbb,
                               const tAscentDetails& details, bool& detailsChanged, TDateTime now);

// After a product is recorded: whether the BBB group's red caption turns blue,
// i.e. it was red and none of TTBB, "BUFR I", "BUFRII" is red any more.
bool BBBGroupTurnsBlue(bool bbbGroupRed, bool ttbbRed, bool bufr1Red, bool bufr2Red);
