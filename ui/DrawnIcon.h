#pragma once
// A small button picture drawn in code rather than read from an image file
// (the first image file a program reads brings in every image-format
// plugin, a cost at start-up that a drawing does not have).
#include <QIcon>
#include <functional>

class QPainter;

// A 16 × 16 picture on a transparent ground; draw paints it, antialiased.
QIcon DrawnIcon(const std::function<void(QPainter&)>& draw);
