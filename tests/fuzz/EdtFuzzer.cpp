// The ARM processed series (.EDT) with the standard-level completion and the
// load into the ascent model.  The input is the .EDT file and, after the file
// separator, the .stg description the load reads first.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "base/ScriptedPrompt.h"
#include "sources/EdtStandardLevels.h"
#include "sources/PEXEdtLib.h"
#include "sources/PEXStgLib.h"
#include "sources/UAARMMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto files = SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size), 2);
  Guarded([&] {
    for (const bool partI : {true, false}) {
      TPEXEdtData edt;
      edt.LoadFromBytes(*files[0], "fuzz.EDT");
      CompleteStandardLevels(edt, partI);
    }
  });
  if (!files[1]) return 0;

  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TuaARMMessage msg;
  msg.Prompt = &prompt;
  msg.Station.StationLat = 55.93;
  msg.Station.StationLon = 37.52;
  msg.EdtFile = PutFuzzFile("26121500.EDT", files[0]);
  msg.StgFile = PutFuzzFile("26121500.stg", files[1]);
  tStgRecord stg;
  Guarded([&] {
    DecodeStg(*files[1], msg.StgFile, stg);
    msg.Station.StationInd = static_cast<uint32_t>(stg.StationIndex);
  });
  for (const bool partI : {true, false}) {
    msg.SetPartI(partI);
    Guarded([&] { (void)msg.LoadAscent(); });
  }
  return 0;
}
