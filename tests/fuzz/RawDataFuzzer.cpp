// The raw series (.RAW / .RAWDATA) with the special wind points of its .SP
// file, over a loaded profile.  The input is the raw file and, after the file
// separator, the .SP file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "base/ScriptedPrompt.h"
#include "sources/UAZefMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto files = SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size), 2);
  const std::string path = PutFuzzFile("5.3.2009-11.0.RAW", files[0]);
  PutFuzzFile("5.3.2009-11.0.SP", files[1]);
  // Systems 0 and 7 compare heights to the metre and read no .SP file;
  // the others to ten metres, with the .SP file.
  for (const uint8_t system : {0, 2}) {
    TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
    TUAZefMessage msg;
    msg.Prompt = &prompt;
    msg.Station.SystemCode = system;
    msg.Ascent.SourceFile = FuzzFolder() + "5.3.2009-11.0.info";
    msg.Station.StationLat = 55.93;
    msg.Station.StationLon = 37.52;
    LoadSampleProfile(msg);
    Guarded([&] { (void)msg.ReadRawData(path); });
  }
  return 0;
}
