#pragma once
// The concrete ascent message of the tests that need the model without a
// real source.  What its source operations answer is set by the test:
// LoadAscent hands over a prepared profile (or fails, when told to); a
// source file is accepted as given, only as an ".info" file dated by
// LaunchAt, or not at all; the product files are plain paths.
#include <algorithm>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/FileUtils.h"
#include "model/UAMessage.h"

class TTestMessage : public TUAMessage {
 public:
  enum class TOpening {
    AnyName,    // any file, nothing taken from it
    InfoFiles,  // ".info" files: names, LaunchAt and DataCode as a source would set them
    Refused,    // no file
  };

  // Zef systems 0 to 7 by default.
  explicit TTestMessage(uint16_t supported = 0x00FF) : TUAMessage(supported) {}

  bool LoadAscent() override {
    ++LoadCalls;
    if (!LoadResult) return false;
    if (!LoadedLevels.empty()) {
      Profile.LevelCount = static_cast<uint16_t>(std::min<size_t>(LoadedLevels.size(), kMaxLevels));
      std::copy_n(LoadedLevels.begin(), Profile.LevelCount, Profile.Levels.begin());
    }
    return true;
  }
  std::string GetFileFilter(TDateTime) const override { return "Filter"; }
  bool AssignSourceFile(const std::string& name, uint8_t& radiosondeType) override {
    radiosondeType = 255;
    switch (Opening) {
      case TOpening::AnyName: return true;
      case TOpening::Refused: return false;
      case TOpening::InfoFiles: break;
    }
    if (ExtractFileExt(name) != ".info") return false;
    Ascent.SourceFile = name;
    Ascent.SourceName = NameWithoutExt(name);
    Ascent.LaunchTime = LaunchAt;
    Ascent.NominalTime = static_cast<double>(static_cast<long long>(LaunchAt * 24 + 0.5)) / 24.0;
    UpdateReportTime();
    radiosondeType = DataCode;
    return true;
  }
  bool GetTempFile(int, std::string& path) const override { return Given(TempFile, path); }
  bool GetLayerFile(std::string& path) const override { return Given(LayerFile, path); }
  bool GetSurfaceLayerFile(std::string& path) const override { return Given(SurfaceFile, path); }
  // "yyyymmdd-hhnn.info"
  std::string GetSourceFileName(TDateTime date) const override {
    const TDateFields f = DecodeDateTime(date);
    return std::to_string(f.Year * 10000 + f.Month * 100 + f.Day) + "-" +
           std::to_string(100 + f.Hour).substr(1) + std::to_string(100 + f.Minute).substr(1) +
           ".info";
  }
  void GetInitialFolder(const tSourceFolderSettings&, bool& found, std::string& folder,
                        TDateTime) const override {
    found = RecentFound;
    folder = InitialFolder;
  }

  // Nominal, report and launch times in one go.
  void SetTimes(TDateTime nominal, TDateTime launch) {
    Ascent.NominalTime = nominal;
    Ascent.LaunchTime = launch;
    UpdateReportTime();
  }
  void AddSonde(uint16_t code, uint16_t manuf = 0, uint16_t model = 0) {
    tRsSystemCodes s;
    s.code = code;
    s.manuf = manuf;
    s.model = model;
    Codes.SystemCodes.Sondes.push_back(s);
    Codes.SystemCodes.N = static_cast<uint16_t>(Codes.SystemCodes.Sondes.size());
  }

  // LoadAscent: what it hands over (nothing: the levels stay as they are),
  // what it answers, how often it was called.
  std::vector<tAscentLevel> LoadedLevels;
  bool LoadResult = true;
  int LoadCalls = 0;
  // AssignSourceFile and the catalogue.
  TOpening Opening = TOpening::AnyName;
  TDateTime LaunchAt = EncodeDateTime(2024, 5, 15, 11, 31);
  uint8_t DataCode = 255;
  bool RecentFound = false;
  std::string InitialFolder;
  // The product files; one exists when it is on disk.
  std::string TempFile, LayerFile, SurfaceFile;

 private:
  static bool Given(const std::string& file, std::string& path) {
    path = file;
    return FileExists(path);
  }
};
