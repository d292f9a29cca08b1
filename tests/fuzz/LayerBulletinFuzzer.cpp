// The layer bulletin's input, the sounding software's layer file (.LAYERS),
// with the line taken as it is and cut out of the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "bulletins/LayerBulletin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBulletinFixture& f = DemoBulletinFixture();
  PutFuzzFile(std::string(kAscentBase) + ".LAYERS",
              std::string_view(reinterpret_cast<const char*>(data), size));
  tBulletinChoice choice;
  for (const bool asIs : {false, true}) {
    for (const bool mph : {false, true}) {
      tDiroSettings settings = f.Settings;
      settings.SLOYAsIs = asIs;
      settings.SLOYmph = mph;
      f.Prompt.Clear();
      tBulletin bulletin;
      Guarded([&] { (void)BuildLayerBulletin(settings, f.Message, choice, f.Prompt, bulletin); });
    }
  }
  return 0;
}
