#pragma once
// The pictures of the data check's charts: the TH, DV and XY pages of a
// generated Zef ascent with rejected data and a selected layer, and the TH
// chart zoomed to that layer with the tip over a point.
#include <QString>
#include <functional>

class QWidget;

// grab shows the window, saves its picture under the name and closes it.
bool ChartShots(const QString& folder, const std::function<bool(QWidget&, const QString&)>& grab);
