#pragma once
// An event filter that sees the events of one window only: it is installed on
// the window and on every widget inside it, those created later included,
// but never on the application, so one window's keys and clicks cannot reach
// another window's handler.  A widget that is a window of its own (a dialog,
// a menu, a list that drops down) keeps its events to itself.
class QObject;
class QWidget;

// From now on filter sees the events of window and of the widgets inside it
// before they do.  The watch lives as long as the window.
void FilterWindowEvents(QWidget* window, QObject* filter);
// Ends that: filter is taken off every widget the watch put it on.  For a
// filter that goes before its window's widgets do (the window itself, whose
// controls are destroyed after its own destructor has run).
void StopFilteringWindowEvents(QWidget* window, QObject* filter);
