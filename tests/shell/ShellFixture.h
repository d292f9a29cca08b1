#pragma once
// Helpers of the main-window logic tests: a copy of the demo station's
// settings in a temporary folder, and a small ascent source whose answers a
// test sets.
#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "model/CodePage.h"
#include "model/DateTime.h"
#include "model/FileUtils.h"
#include "model/MyIniFile.h"
#include "model/UAMessage.h"

namespace {

// The demo station's settings folder.
inline std::string DemoFolder() {
  std::string data = AERO_TEST_DATA;  // <source>/tests/data
  return data.substr(0, data.size() - std::string("tests/data").size()) + "demo/";
}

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

// An ascent source for the Zef systems whose answers the test sets: any
// file with the extension ".info" is accepted, dated by LaunchAt.
class TTestSource : public TUAMessage {
 public:
  TTestSource() : TUAMessage(0x00FF) {}

  bool LoadAscent() override { return false; }
  std::string GetFileFilter(TDateTime) const override { return "Filter"; }
  bool AssignSourceFile(const std::string& name, uint8_t& radiosondeType) override {
    radiosondeType = 255;
    if (ExtractFileExt(name) != ".info") return false;
    SourceFile = name;
    SourceName = NameWithoutExt(name);
    LaunchTime = LaunchAt;
    NominalTime = static_cast<double>(static_cast<long long>(LaunchAt * 24 + 0.5)) / 24.0;
    UpdateReportTime();
    radiosondeType = DataCode;
    return true;
  }
  bool GetTempFile(int, std::string&) const override { return false; }
  bool GetLayerFile(std::string&) const override { return false; }
  bool GetSurfaceLayerFile(std::string&) const override { return false; }
  std::string GetSourceFileName(TDateTime date) const override {
    const TDateFields f = DecodeDateTime(date);
    return std::to_string(f.Year * 10000 + f.Month * 100 + f.Day) + "-" +
           std::to_string(100 + f.Hour).substr(1) + std::to_string(100 + f.Minute).substr(1) +
           ".info";
  }
  void GetInitialFolder(const TMyIniFile&, bool& found, std::string& folder,
                        TDateTime) const override {
    found = RecentFound;
    folder = InitialFolder;
  }

  TDateTime LaunchAt = EncodeDateTime(2024, 5, 15, 11, 31);
  uint8_t DataCode = 255;
  bool RecentFound = true;
  std::string InitialFolder;
};

// Writes one value into a settings file.
inline void SetValue(const std::string& file, const char* section, const char* key,
                     const std::string& value) {
  TMyIniFile(file).WriteString(section, key, value);
}

}  // namespace
