#pragma once
// The main window's pictures: just started, its open dialog, an ascent
// opened with its details still red, a comma typed as the decimal point,
// all details entered, after all eight products were sent (struck-out
// captions, blue BBB group), and reopened after a BUFR product went out with
// a BBB ("BUFR I-RRB").
#include <QString>
#include <functional>
#include <string>

class QWidget;

// A bulletin as the send workflow handed it to its preview.
struct tPreviewShot {
  std::string Caption, Text;  // Windows-1251
};

// grab shows the window, saves its picture as the file and closes it.  ttaa
// receives the demo ascent's TTAA as the program previewed it.
bool MainWindowShots(const QString& folder,
                     const std::function<bool(QWidget&, const QString&)>& grab, tPreviewShot& ttaa);
