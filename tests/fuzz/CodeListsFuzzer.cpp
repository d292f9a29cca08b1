// The code-list file behind its checksum.  The input is the code-list file
// and, after the file separator, its ".crc"; without one the harness signs
// the file itself, so that the lists behind a good checksum are read too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "base/MyIniFile.h"
#include "delivery/Ascvar.h"
#include "model/CodeLists.h"
#include "sources/UAZefMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto files = SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size), 2);
  const std::string path = PutFuzzFile("BUFRCODES.CNF", files[0]);
  if (files[1]) PutFuzzFile("BUFRCODES.crc", files[1]);
  else Guarded([&] { WriteCodeListChecksum(path); });

  // A form-A or a form-B Zef system or the ARM family, one per input: every
  // read goes to the file, so reading it three times would only slow the
  // fuzzing down.
  static const uint8_t kSystems[] = {0, 2, 8};
  TUAZefMessage msg;
  msg.Station.SystemCode = kSystems[size % 3];
  Guarded([&] {
    if (!msg.LoadCodeLists(path)) return;
    for (int i = -1; i <= int(msg.Codes.SystemCodes.Sondes.size()); ++i) {
      (void)msg.GetSondeCode(i);
      (void)msg.SelectSondeSystem(i);
    }
    for (int i = -1; i <= int(msg.Codes.Balloons.size()); ++i) (void)msg.SelectBalloon(i);
    for (int i = -1; i <= int(msg.Codes.Gases.size()); ++i) (void)msg.SelectGas(i);
    for (int i = -1; i <= int(msg.Codes.Terminations.size()); ++i) (void)msg.SelectTermination(i);
  });
  std::vector<std::string> observers;
  ReadObservers(TMyIniFile(path), observers);
  return 0;
}
