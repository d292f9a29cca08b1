// The surface-layer bulletin's input, the surface-layer table (.GROUND).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "bulletins/SurfaceLayerBulletin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The demo fixture is built once per process and then shared. Clearing the prompt before each
  // build keeps one input's prompts from reaching the next.
  TBulletinFixture& f = DemoBulletinFixture();
  PutFuzzFile(std::string(kAscentBase) + ".GROUND",
              std::string_view(reinterpret_cast<const char*>(data), size));
  f.Prompt.Clear();
  tBulletin bulletin;
  Guarded([&] {
    (void)BuildSurfaceLayerBulletin(f.Settings, f.Message, tBulletinChoice{}, f.Prompt, bulletin);
  });
  return 0;
}
