// Which decoder the self-check uses in this build.
#include "bufr/BUFRDecoder.h"

#ifndef AERO_WITH_ECCODES
std::unique_ptr<TBUFRDecoder> MakeEcCodesBUFRDecoder() { return nullptr; }
#endif

std::unique_ptr<TBUFRDecoder> MakeBUFRDecoder() {
  if (auto ecCodes = MakeEcCodesBUFRDecoder()) return ecCodes;
  return MakeOwnBUFRDecoder();
}
