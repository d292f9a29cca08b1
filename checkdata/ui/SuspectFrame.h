#pragma once
// The colour of the frames around the table cells and chart points that a
// finding of the quality checks is about; the window uses it for nothing
// else.
#include <QColor>

inline QColor SuspectFrameColour() { return QColor(255, 140, 0); }
