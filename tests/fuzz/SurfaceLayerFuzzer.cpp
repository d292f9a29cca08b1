// The surface-layer table (.GLAYER / .GROUND) merged into a loaded profile.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "base/ScriptedPrompt.h"
#include "sources/UAZefMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = PutFuzzFile("5.3.2009-11.0.GROUND",
                                       std::string_view(reinterpret_cast<const char*>(data), size));
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TUAZefMessage msg;
  msg.Prompt = &prompt;
  // System 2, the system whose generated ascent supplies the .GROUND seed. The table is merged
  // into the eight-level sample profile, whose first level is marked as the surface.
  msg.Station.SystemCode = 2;
  msg.Ascent.SourceFile = FuzzFolder() + "5.3.2009-11.0.info";
  msg.Station.StationBarometerHeight = 187;
  LoadSampleProfile(msg);
  // The path comes from PutFuzzFile, so the reader opens exactly the bytes just written.
  Guarded([&] { (void)msg.ReadSurfaceLayer(path); });
  return 0;
}
