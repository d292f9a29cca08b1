#pragma once
// Looks shared by the two progress windows.
#include <QColor>

class QLabel;

// The phase line's colour while all goes well (the active-caption colour of
// the desktop this program grew up on) and on failure.
QColor PhaseNormalColour();
QColor PhaseFailureColour();
void SetPhaseColour(QLabel* label, bool failure);
