#pragma once
// The main window of aerosend.
#include <QMainWindow>

// The window class name the single-instance rule looks for.
inline constexpr const char* cMainWindowClassName = "PEX2BUFR#QLM";

class TmfUlmar : public QMainWindow {
  Q_OBJECT
 public:
  explicit TmfUlmar(QWidget* parent = nullptr);
};
