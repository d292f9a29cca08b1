// Which decoder the self-check uses in this build.
#include "bufr/BUFRDecoder.h"

std::unique_ptr<TBUFRDecoder> MakeBUFRDecoder() {
  if (auto ecCodes = MakeEcCodesBUFRDecoder()) return ecCodes;
  return MakeOwnBUFRDecoder();
}
