// The TAE-3 table in both forms.  The input is the table and, after the file
// separator, the special-points file that form A reads beside it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "sources/UAZefMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto files = SplitFiles(std::string_view(reinterpret_cast<const char*>(data), size), 2);
  const std::string table = PutFuzzFile("5.3.2009-11.0.tae3", files[0]);
  PutFuzzFile("5.3.2009-11.0.SPoints", files[1]);
  for (const TTAE3Form form : {TTAE3Form::A, TTAE3Form::B}) {
    TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
    TUAZefMessage msg;
    msg.Prompt = &prompt;
    msg.Station.SystemCode = form == TTAE3Form::A ? 0 : 2;
    msg.Ascent.SourceFile = FuzzFolder() + "5.3.2009-11.0.info";
    msg.Station.StationInd = 27612;
    msg.SetPartI(false);
    TTextFile file;
    if (!file.Open(table)) continue;
    Guarded([&] { (void)msg.ReadTAE3(form, file); });
  }
  return 0;
}
