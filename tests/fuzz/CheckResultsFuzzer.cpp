// The check-results files (.rjI with its wind-shear companion .rjI.w) as the
// data check opens them over a loaded profile, and the table it then shows.
// The input is the levels file and, after the file separator, the
// wind-shear file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "checkdata/CheckDataPresenter.h"
#include "checkdata/LevelLine.h"
#include "checkdata/RejectFlagsFile.h"

namespace {

// Every character of a table line is printable: the table is what the
// operator reads, and a control character there means a value went wrong
// where no sanitizer looks.
void CheckPrintable(const std::string& line) {
  for (const char c : line) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto files = SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size), 2);
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TUAZefMessage msg;
  msg.Prompt = &prompt;
  msg.Station.SystemCode = 2;
  msg.Ascent.SourceFile = FuzzFolder() + kAscentBase + ".info";
  msg.SetPartI(true);
  LoadSampleProfile(msg);
  msg.Profile.ShearCount = 2;
  for (int i = 0; i < msg.Profile.ShearCount; ++i) msg.Profile.Shears[i] = tWindShearLevel{};
  const std::string levels = RejectFlagsFileName(msg);
  PutFuzzFile(levels.substr(FuzzFolder().size()), files[0]);
  PutFuzzFile(ShearFlagsFileName(levels).substr(FuzzFolder().size()), files[1]);

  Guarded([&] {
    TCheckDataPresenter check(msg, false, prompt);
    if (!check.Open()) return;
    for (const std::string& row : check.Rows) CheckPrintable(row);
    for (int i = 0; i < msg.Profile.LevelCount; ++i) {
      const uint8_t flags = msg.Profile.Levels[i].RejFlags;
      CheckPrintable(FormatLevelLine(msg.Profile.Levels[i], flags));
      (void)StrikeSpans(msg.Profile.Levels[i], flags);
    }
    check.SetScaleWithoutRejected(true);
    check.ZoomToSelection();
    check.Unzoom();
  });
  return 0;
}
