// main() of the test programs that open windows: one QApplication for the
// whole run, on the offscreen platform and with the build's own font
// configuration (only the fonts scripts/install-deps installs) unless the
// caller chose others.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("FONTCONFIG_FILE", AERO_FONTCONFIG_FILE, 0);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
