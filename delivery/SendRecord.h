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

// Where a sent product's button caption comes from.  Handed on now, the
// caption carries "-" and the BBB indicator only when there is one ("TTAA",
// "TTAA-CCA"); restored from the send record, it always carries the "-"
// ("TTAA-" for one sent without), as the record's reader has always shown
// it, so a reopened ascent's marks read as the record's.
enum class TSentCaptionFrom { Sending, Record };
std::string SentButtonCaption(const std::string& baseCaption, const std::string& bbb,
                              TSentCaptionFrom from);

// The look of a product's button once the product has been handed on.
tProductButton SentButtonLook(TProduct product, const tDiroSettings& settings,
                              const std::string& bbb);

// A product as it was handed on: which (1 ... 8), its BBB indicator, and
// when (local time).
struct tHandedOn {
  TProduct Product = ptTTAA;
  std::string BBB;
  TDateTime At = 0;
};

// What recording a product did: the button's new look, and whether the
// ascent's details went into the record with it.
struct tSentMark {
  tProductButton Button;
  bool DetailsWritten = false;
};

// Records the product: [GTS] <key> and BBB_<key>.  For TTBB and the BUFR
// products, when detailsChanged, also the [BUFR] versions and the [Ascent]
// details.  Raises EAeroError when the record cannot be written.
tSentMark MarkProductSent(const tHandedOn& sent, const tDiroSettings& settings,
                          const TUAMessage& message, const tAscentDetails& details,
                          bool detailsChanged);

// After a product is recorded: whether the BBB group's red caption turns blue,
// i.e. it was red and none of TTBB, "BUFR I", "BUFRII" is red any more.
bool BBBGroupTurnsBlue(bool bbbGroupRed, bool ttbbRed, bool bufr1Red, bool bufr2Red);
