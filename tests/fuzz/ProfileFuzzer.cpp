// The profile file of systems 1, 3 and 5.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "sources/UAZefMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TUAZefMessage msg;
  msg.Prompt = &prompt;
  msg.Station.SystemCode = 1;
  msg.Ascent.SourceFile = FuzzFolder() + "5.3.2009-11.0.info";
  msg.Station.StationInd = 27612;
  msg.SetPartI(false);
  TTextFile file;
  // An empty input becomes an empty text file, which goes to the reader too.
  file.Assign(std::string(reinterpret_cast<const char*>(data), size));
  Guarded([&] { (void)msg.ReadProfile(file); });
  return 0;
}
