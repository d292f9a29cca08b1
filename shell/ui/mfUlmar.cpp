#include "shell/ui/mfUlmar.h"

TmfUlmar::TmfUlmar(QWidget* parent) : QMainWindow(parent) {
  setObjectName(cMainWindowClassName);
  setWindowTitle(QStringLiteral("Аэрология - отправка"));
  resize(640, 480);
}
