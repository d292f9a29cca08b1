#pragma once
// The self-check of every BUFR product before it leaves the station: the
// file is decoded by an independent decoder and compared, value by value,
// with what it was made from (the WMO envelope, the section lengths, section
// 1, the descriptors, every element of the TEMP layout for the same prepared
// levels the encoder used).  The expected values come from walking the
// layout tables, so another TEMP template is checked by its own table with
// no second copy of the comparison.
#include <string>
#include <string_view>

#include "bufr/PreparedTemp.h"
#include "model/UAMessage.h"

class TBUFRDecoder;

// The first difference between the file and the ascent, as the operator
// reads it (the decoder named, the element and level that differ, or the
// decoder's error); empty when the file says what the ascent says.
std::string CheckBUFRFile(const TUAMessage& msg, const tPreparedTemp& prepared,
                          std::string_view fileBytes, const TBUFRDecoder& decoder);
