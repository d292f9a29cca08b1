// fixed_pitch_probe FAMILY PIXELS LOG: chooses the fixed-pitch face for
// FAMILY at PIXELS under the process's font configuration (FONTCONFIG_FILE;
// the font folder QT_QPA_FONTDIR on Windows), twice, with the log in LOG, and
// prints the chosen family and the spread of its advances, one per line.
// Fontconfig reads its configuration once per process, hence a process per
// configuration.
#include <QFontInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "ui/FixedPitchFont.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: fixed_pitch_probe FAMILY PIXELS LOG\n", stderr);
    return 2;
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (!OpenLogFile(argv[3])) return 2;
  QFont wanted(QString::fromUtf8(argv[1]));
  wanted.setPixelSize(std::atoi(argv[2]));
  const QFont font = FixedPitchFont(wanted);
  FixedPitchFont(wanted);
  std::printf("%s\n%.3f\n", QFontInfo(font).family().toUtf8().constData(), AdvanceSpread(font));
  CloseLog();
  return 0;
}
