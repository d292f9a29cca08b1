#pragma once
// The ARM family's text products have fixed names in the text folder (ttaa …
// ttdd, sloy, priz): they always hold the newest ascent's texts.  Before such
// a file is shown or sent, the day, hour and station it holds are compared
// with the ascent's, so that reopening an older ascent never sends the
// newest one's text under the older one's name.  The Zef family names its
// text files per ascent: only the station group of a TEMP part or the layer
// text is compared with the settings' index there.
#include <optional>
#include <string>

#include "bulletins/Products.h"

class TPrompt;
class TUAMessage;

// Day and hour of the report and the station a text product names.
struct tTextAscentMark {
  int Day = 0;
  int Hour = 0;
  std::string Station;  // five digits; empty where a surface-layer title names none
};

// The mark of a text product's source text: for a TEMP part the YYGG and
// IIiii groups after its part letters (TTAA …, days above 50 mean wind in
// knots), for the layer text the IIiii and DDHH groups after "СЛОЙ", for the
// surface-layer text the date (two- or four-digit year), the hour and the
// index of its title, the index before the date or after the hour (or on a
// line above; none: Station empty).  nullopt when the text has no such marks.
std::optional<tTextAscentMark> ReadTextAscentMark(TProduct product, const std::string& text);

// True when the product's file belongs to the opened ascent (for the Zef
// family: when a TEMP part or the layer text names no other station than
// StationInd).  Otherwise tells the operator which file holds which day and
// hour and which the ascent has, and answers false.  The day and hour match
// when they are those of the nominal or of the report time (the national
// bulletins may carry local time).  A surface-layer text without any date
// and hour is not refused outright: the operator is asked, with the file's
// modification time, whether it belongs to the ascent (default: No).
bool TextFileOfThisAscent(TProduct product, const std::string& path, const TUAMessage& message,
                          TPrompt& prompt);
