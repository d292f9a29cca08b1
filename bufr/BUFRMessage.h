#pragma once
// The BUFR edition 4 TEMP message around the data section: sections 0, 1, 3,
// 4 and 5, their lengths and size limits, the WMO envelope and the file.
#include <string>
#include <string_view>

#include "bufr/BUFRDecoder.h"
#include "bufr/PreparedTemp.h"
#include "model/UAMessage.h"

class TPrompt;

// Message size limits.
constexpr size_t kMaxSection4Length = 655359;
constexpr size_t kMaxMessageLength = 65535;

// Encodes the whole message (sections 0 to 5) of the ascent into bytes: runs
// PrepareLevels, then writes every section.  omittedLevels (optional)
// receives the number of levels left out because their pressure is missing or
// cannot be coded.  Raises EAeroError for a message that exceeds the size
// limits or a value that cannot be coded.
std::string EncodeBUFRMessage(const TUAMessage& msg, int* omittedLevels = nullptr);
// The same for levels already prepared by PrepareLevels.
std::string EncodeBUFRMessage(const TUAMessage& msg, const tPreparedTemp& prepared);

// The bytes of the BUFR file for an encoded message: wrapped in the WMO
// envelope (SOH, sequence number, heading, ETX) when WMOMssgFmt is set, else
// the message alone.
std::string BUFRFileBytes(const TUAMessage& msg, std::string_view message);

// Encodes the message and writes BUFRFile through a temporary name and a
// rename: a failed encoding leaves no file and keeps an earlier good one.
// Raises EAeroError on any failure; answers true.
bool EncodeBUFR(const TUAMessage& msg, int* omittedLevels = nullptr);

// Where a product that failed its self-check is kept: the BUFR file's name
// with ".rejected" added, which no channel sends.
std::string RejectedBUFRFileName(const tBUFRProduct& product);

// How the self-check of a product runs: switched off ([OPTIONS]
// BUFRSelfCheck=0), or with which decoder ([OPTIONS] BUFRCheckDecoder).
struct tBUFRCheckSettings {
  bool On = true;
  TBUFRCheckDecoder Decoder = TBUFRCheckDecoder::Own;
};

// The BUFR product of an ascent whose levels are loaded (the send workflow
// loads them; a message without levels is an error shown to the operator):
// encodes it and, with the check on, decodes the file's bytes with the
// chosen decoder and compares them with the ascent (BUFRSelfCheck.h) before
// the file is written.  A difference or a decoding error writes the bytes to
// RejectedBUFRFileName instead, logs and shows which element of which level
// differs, and answers false; the BUFR file is not written.  A product that
// passes takes away a rejected file of the same name left by an earlier
// check (the log says so), and the log names the decoder that checked it.
// With the check off the log says so.  Any error is shown to the operator
// through prompt and answers false.  When levels had to be left out for their
// pressure, the operator is told how many (the product is still made).
// checkedFile (optional) receives the bytes written, which are the bytes the
// check decoded: whatever leaves the station later must be those.
bool WriteBUFR(const TUAMessage& msg, TPrompt& prompt, const tBUFRCheckSettings& check = {},
               std::string* checkedFile = nullptr);
