#pragma once
// The data check window's pictures: a generated ascent with some levels
// rejected, the tool bar in each of its three modes, and a read-only check.
#include <QString>
#include <functional>

class QWidget;

// grab shows the window, saves its picture under the name and closes it.
bool CheckDataShots(const QString& folder,
                    const std::function<bool(QWidget&, const QString&)>& grab);
