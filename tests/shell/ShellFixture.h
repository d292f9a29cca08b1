#pragma once
// Helpers of the main-window logic tests: a copy of the demo station's
// settings in a temporary folder, and a small ascent source whose answers a
// test sets.
#include <filesystem>
#include <string>

#include "TestMessage.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/FileUtils.h"
#include "base/MyIniFile.h"
#include "model/UAMessage.h"

namespace {

// Copies the demo station's settings files into folder (ending with "/").
inline void CopyDemoSettings(const std::string& folder) {
  std::filesystem::create_directories(folder);
  for (const char* name :
       {"STATION.CNF", "NIMB2BFR.CNF", "DIRO.CNF", "BUFRCODES.CNF", "BUFRCODES.crc"})
    std::filesystem::copy_file(DemoFolder() + name, folder + name,
                               std::filesystem::copy_options::overwrite_existing);
  // The demo's spool folders are relative to the folder it is run from.
  for (const char* key : {"TLGSave", "BUFRSave"}) {
    const std::string spool = folder + "spool/" + key;
    std::filesystem::create_directories(spool);
    TMyIniFile(folder + "DIRO.CNF").WriteString("SPOOLING", key, spool);
  }
}

// The main-window tests' ascent source: the test message taking ".info"
// files dated by LaunchAt, with a recent ascent found and nothing to load.
struct TTestSource : TTestMessage {
  TTestSource() {
    Opening = TOpening::InfoFiles;
    RecentFound = true;
    LoadResult = false;
  }
};

// Writes one value into a settings file.
inline void SetValue(const std::string& file, const char* section, const char* key,
                     const std::string& value) {
  TMyIniFile(file).WriteString(section, key, value);
}

}  // namespace
