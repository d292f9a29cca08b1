#pragma once
// The demo station for the model's own tests.
#include <string>

#include "../support/TestMessage.h"

namespace {

// The demo station's settings folder.
inline std::string DemoFolder() {
  std::string data = AERO_TEST_DATA;  // <source>/tests/data
  return data.substr(0, data.size() - std::string("tests/data").size()) + "demo/";
}

}  // namespace
