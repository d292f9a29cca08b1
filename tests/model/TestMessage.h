#pragma once
// The smallest concrete ascent message for the model's own tests.
#include "model/MyIniFile.h"
#include "model/UAMessage.h"

// Each test file gets its own copy, so other test files may define their own
// TTestMessage without clashing.
namespace {

class TTestMessage : public TUAMessage {
 public:
  // Zef systems 0 to 7 by default.
  explicit TTestMessage(uint16_t supported = 0x00FF) : TUAMessage(supported) {}
  bool LoadAscent() override { return false; }
  std::string GetFileFilter(TDateTime) const override { return {}; }
  bool AssignSourceFile(const std::string&, uint8_t&) override { return false; }
  bool GetTempFile(int, std::string&) const override { return false; }
  bool GetLayerFile(std::string&) const override { return false; }
  bool GetSurfaceLayerFile(std::string&) const override { return false; }
  std::string GetSourceFileName(TDateTime) const override { return {}; }
  void GetInitialFolder(const TMyIniFile&, bool& found, std::string&, TDateTime) const override {
    found = false;
  }
};

// The demo station's settings folder.
inline std::string DemoFolder() {
  std::string data = AERO_TEST_DATA;  // <source>/tests/data
  return data.substr(0, data.size() - std::string("tests/data").size()) + "demo/";
}

}  // namespace
