#pragma once
// A BUFR decoder as the self-check of every product sees it: a message in,
// its header, descriptors and every data value out, in message order.  Two
// implementations: the ecCodes library where the build has it, and the
// program's own reader of the tables in BUFRTables.h (the Windows build).
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One data value: the element descriptor as the integer FXXYYY (characters
// inserted by 2 05 YYY carry 205000 + YYY, or 205000 where a decoder does
// not say YYY), whether it is missing, its value in BUFR units, its text.
struct tDecodedValue {
  int Code = 0;
  bool Missing = false;
  double Value = 0;
  std::string Text;
};

// A whole message of one subset.
struct tDecodedBUFR {
  int Edition = 0, MasterTable = 0, Centre = 0, SubCentre = 0, UpdateSequence = 0;
  int Category = 0, SubCategory = 0, LocalSubCategory = 0, MasterVersion = 0, LocalVersion = 0;
  int Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
  int Subsets = 0;
  std::vector<int> Descriptors;  // section 3, unexpanded, as FXXYYY
  std::vector<tDecodedValue> Values;
};

class TBUFRDecoder {
 public:
  virtual ~TBUFRDecoder() = default;
  // The decoder's name for the operator and the log ("ecCodes", …).
  virtual std::string Name() const = 0;
  // Decodes the message (from "BUFR" to "7777").  Raises EAeroError with the
  // decoder's reason when it cannot.
  virtual tDecodedBUFR Decode(std::string_view message) const = 0;
};

// The program's own decoder.
std::unique_ptr<TBUFRDecoder> MakeOwnBUFRDecoder();
// ecCodes; nullptr when the build has no ecCodes.
std::unique_ptr<TBUFRDecoder> MakeEcCodesBUFRDecoder();

// Which decoder the self-check of every product uses ([OPTIONS]
// BUFRCheckDecoder of NIMB2BFR.CNF).  Our own is the default on every
// platform: it is cross-checked against ecCodes and wreport in the tests and
// costs a few per cent of the product, where ecCodes costs many times it.
enum class TBUFRCheckDecoder { Own, EcCodes };
// The setting's text: "own", "ecCodes" (letter case ignored); nullopt for
// anything else.
std::optional<TBUFRCheckDecoder> BUFRCheckDecoderFromText(std::string_view text);
// Whether this build can decode with the choice (ecCodes only where built in).
bool BUFRCheckDecoderBuiltIn(TBUFRCheckDecoder choice);
// The chosen decoder; raises EAeroError for ecCodes in a build without it.
std::unique_ptr<TBUFRDecoder> MakeBUFRDecoder(TBUFRCheckDecoder choice);
