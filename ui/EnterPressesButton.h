#pragma once
// On the stations' platform Enter presses the button that has the focus, as
// Space does; Qt's own windows leave Enter to the dialog's default button
// (or to nothing in a main window), so that "Отмена" with the focus would
// answer "OK".  Every window of ours asks for the platform's rule here.
class QWidget;

// From now on, Enter on a focused push or tool button of window clicks that
// button.  The rule lives as long as the window.
void EnterPressesFocusedButton(QWidget* window);
