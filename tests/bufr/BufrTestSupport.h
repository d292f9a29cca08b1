#pragma once
// Shared pieces of the BUFR tests: the two independent decoders (the seeded
// profiles are in TestProfile.h).
#include <cstdint>
#include <string>
#include <vector>

#include "BitReader.h"
#include "TestMessage.h"
#include "TestProfile.h"
#include "bufr/BUFRDecoder.h"
#include "model/UAMessage.h"

// Both decoders answer the program's own decoded record (bufr/BUFRDecoder.h).

// Decodes with ecCodes (C API).  Fails the current test on a decoding error.
tDecodedBUFR DecodeWithEcCodes(const std::string& message);
// Decodes with wreport (C++ API).  Fails the current test on a decoding error.
tDecodedBUFR DecodeWithWreport(const std::string& message);

// Encodes the message and checks it through both decoders: the header, the
// descriptors and every value against the ascent, in BUFR units.  The
// message must carry the cloud group "75462".
void EncodeAndDecode(TUAMessage& msg);
