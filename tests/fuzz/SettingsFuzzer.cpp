// The settings reader and the start-up readers over it: the input is one
// settings file, read as each of the program's settings files.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "base/MyIniFile.h"
#include "base/ScriptedPrompt.h"
#include "bulletins/DiroSettings.h"
#include "delivery/Ascvar.h"
#include "delivery/Diro.h"
#include "model/CodeLists.h"
#include "shell/MainOptions.h"
#include "sources/UAZefMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"STATION.CNF", "DIRO.CNF", "NIMB2BFR.CNF", "ASCVAR.CNF"})
    PutFuzzFile(name, bytes);

  TMyIniFile ini(FuzzFolder() + "NIMB2BFR.CNF");
  std::vector<std::string> sections, keys;
  ini.ReadSections(sections);
  // Every read goes to the file, so each key is read through one typed read
  // in turn rather than through all seven.
  int turn = 0;
  for (const std::string& s : sections) {
    ini.ReadSection(s, keys);
    for (const std::string& k : keys) {
      switch (turn++ % 7) {
        case 0: (void)ini.ReadString(s, k, ""); break;
        case 1: (void)ini.ReadInteger(s, k, 0); break;
        case 2: (void)ini.ReadBool(s, k, false); break;
        case 3: (void)ini.ReadFloat(s, k, 0); break;
        case 4: (void)ini.ReadDate(s, k, 0); break;
        case 5: (void)ini.ReadTime(s, k, 0); break;
        default: (void)ini.ReadDateTime(s, k, 0); break;
      }
    }
  }
  Guarded([&] { (void)ReadMainOptions(ini); });

  std::vector<std::string> observers;
  ReadObservers(TMyIniFile(FuzzFolder() + "ASCVAR.CNF"), observers);

  TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
  TUAZefMessage msg;
  msg.Prompt = &prompt;
  Guarded([&] { (void)msg.LoadStation(FuzzFolder(), 2); });
  tDiroSettings settings;
  tChannelTasks tasks;
  Guarded([&] { ReadDiroSettings(FuzzFolder(), msg, prompt, settings, tasks); });
  return 0;
}
