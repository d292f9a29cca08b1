#pragma once
// The concrete ascent message of the tests that need the model without a
// source: it accepts any file and its LoadAscent hands over a prepared
// profile (or fails, when told to).
#include <algorithm>
#include <string>
#include <vector>

#include "model/MyIniFile.h"
#include "model/UAMessage.h"

class TTestMessage : public TUAMessage {
 public:
  // Zef systems 0 to 7 by default.
  explicit TTestMessage(uint16_t supported = 0x00FF) : TUAMessage(supported) {}

  bool LoadAscent() override {
    ++LoadCalls;
    if (!LoadResult) return false;
    if (!Profile.empty()) {
      LevelCount = static_cast<uint16_t>(std::min<size_t>(Profile.size(), cMaxLevels));
      std::copy_n(Profile.begin(), LevelCount, Levels.begin());
    }
    return true;
  }
  std::string GetFileFilter(TDateTime) const override { return {}; }
  bool AssignSourceFile(const std::string&, uint8_t& radiosondeType) override {
    radiosondeType = 255;
    return true;
  }
  bool GetTempFile(int, std::string&) const override { return false; }
  bool GetLayerFile(std::string&) const override { return false; }
  bool GetSurfaceLayerFile(std::string&) const override { return false; }
  std::string GetSourceFileName(TDateTime) const override { return {}; }
  void GetInitialFolder(const TMyIniFile&, bool& found, std::string&, TDateTime) const override {
    found = false;
  }

  // What LoadAscent hands over (nothing: the levels stay as they are), and
  // what it answers.
  std::vector<tAscentLevel> Profile;
  bool LoadResult = true;
  int LoadCalls = 0;
};
