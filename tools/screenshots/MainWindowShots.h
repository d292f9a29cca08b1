#pragma once
// The main window's pictures: just started, an ascent opened with its
// details still red, all details entered, and after all eight products were
// sent (struck-out captions, blue BBB group).
#include <QString>
#include <functional>

class QWidget;

// grab shows the window, saves its picture as the file and closes it.
bool MainWindowShots(const QString& folder,
                     const std::function<bool(QWidget&, const QString&)>& grab);
