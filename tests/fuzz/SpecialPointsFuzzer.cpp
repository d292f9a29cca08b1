// The special wind points file (.SPoints) on its own.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "base/ScriptedPrompt.h"
#include "sources/SpecialPoints.h"
#include "sources/UAZefMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The file is written under the ascent's base name, beside the info path set below. The reader
  // is given the full path that PutFuzzFile answers.
  const std::string path = PutFuzzFile("5.3.2009-11.0.SPoints",
                                       std::string_view(reinterpret_cast<const char*>(data), size));
  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TUAZefMessage msg;
  msg.Prompt = &prompt;
  // The message gets only a prompt and a source file; its system code is left as constructed.
  msg.Ascent.SourceFile = FuzzFolder() + "5.3.2009-11.0.info";
  TSpecialPoints points;
  Guarded([&] { (void)ReadSpecialPoints(msg, path, points); });
  return 0;
}
