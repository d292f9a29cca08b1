// main() of the test programs that open windows: one QApplication for the
// whole run, on the offscreen platform and with the build's own font
// configuration (only the fonts scripts/install-deps installs) unless the
// caller chose others.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Linux's font configuration; the offscreen platform on Windows reads the
  // same faces from a folder of the build instead.  (Wine does not hand a
  // Windows program the QT_ variables of the Linux environment: these are set
  // here, not by the test runner.)
  if (!qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
    qputenv("FONTCONFIG_FILE", AERO_FONTCONFIG_FILE);
  if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR")) qputenv("QT_QPA_FONTDIR", AERO_FONT_DIR);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
