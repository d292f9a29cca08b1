#pragma once
// Shared pieces of the BUFR tests: the two independent decoders (the seeded
// profiles are in TestProfile.h).
#include <cstdint>
#include <string>
#include <vector>

#include "BitReader.h"
#include "TestMessage.h"
#include "TestProfile.h"
#include "model/UAMessage.h"

// One decoded data value: the element descriptor (FXXYYY as an integer),
// whether it is missing, its value in BUFR units, or its text.
struct TDecodedValue {
  int code = 0;
  bool missing = false;
  double value = 0;
  std::string text;
};

// A whole message decoded into its one subset, element by element.
struct TDecodedMessage {
  int edition = 0, masterTable = 0, centre = 0, subCentre = 0, updateSequence = 0;
  int category = 0, subCategory = 0, localSubCategory = 0, masterVersion = 0, localVersion = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int subsets = 0;
  std::vector<int> descriptors;  // section 3, unexpanded
  std::vector<TDecodedValue> values;
};

// Decodes with ecCodes (C API).  Fails the current test on a decoding error.
TDecodedMessage DecodeWithEcCodes(const std::string& message);
// Decodes with wreport (C++ API).  Fails the current test on a decoding error.
TDecodedMessage DecodeWithWreport(const std::string& message);

// Encodes the message and checks it through both decoders: the header, the
// descriptors and every value against the ascent, in BUFR units.  The
// message must carry the cloud group "75462".
void EncodeAndDecode(TUAMessage& msg);
