// The TEMP parts cut out of the coded TEMP file (.KN4 / .KN04), with the
// 31313 and 61616 completion of part B.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "bulletins/TempBulletin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TBulletinFixture& f = DemoBulletinFixture();
  PutFuzzFile(std::string(kAscentBase) + ".KN04",
              std::string_view(reinterpret_cast<const char*>(data), size));
  tBulletinChoice choice;
  choice.SondeIndex = 0;
  choice.InjectRaRa = true;
  choice.Add61616 = true;
  for (TProduct part : {ptTTAA, ptTTBB, ptTTCC, ptTTDD}) {
    f.Prompt.Clear();
    tBulletin bulletin;
    Guarded(
        [&] { (void)BuildTempBulletin(part, f.Settings, f.Message, choice, f.Prompt, bulletin); });
  }
  return 0;
}
