/*
 * Maps the BUFRCheckDecoder setting text to a decoder choice and builds that decoder. Whether
 * ecCodes exists is learned only by calling its factory, which gives nullptr in builds without it.
 */
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/TextUtils.h"
#include "bufr/BUFRDecoder.h"

std::optional<TBUFRCheckDecoder> BUFRCheckDecoderFromText(std::string_view text) {
  const std::string value = Trim(text);
  // Blanks around the value are trimmed and letter case is ignored, so " OWN " gives Own.
  if (SameTextCp1251(value, "own")) return TBUFRCheckDecoder::Own;
  if (SameTextCp1251(value, "ecCodes")) return TBUFRCheckDecoder::EcCodes;
  return std::nullopt;
}

bool BUFRCheckDecoderBuiltIn(TBUFRCheckDecoder choice) {
  return choice == TBUFRCheckDecoder::Own || MakeEcCodesBUFRDecoder() != nullptr;
}

std::unique_ptr<TBUFRDecoder> MakeBUFRDecoder(TBUFRCheckDecoder choice) {
  if (choice == TBUFRCheckDecoder::Own) return MakeOwnBUFRDecoder();
  if (auto ecCodes = MakeEcCodesBUFRDecoder()) return ecCodes;
  throw EAeroError(txt("Декодер BUFR ecCodes не включен в эту сборку программы"));
}
