#pragma once
// The open dialog's detail columns in Russian and wide enough to read.  Qt's
// file model writes sizes and dates in the system's locale ("64 bytes",
// "17 Dec ...") and types from the MIME database ("plain text document"),
// whatever language the program speaks; a station's machine often runs in
// English.  Only Qt's own dialog is changed; a native one shows the
// system's.
#include <QString>

class QFileDialog;

// A file's size as the dialog shows it: bytes with the Russian plural
// ("1 байт", "64 байта", "11 байт"), from 1024 on in КБ, МБ, ГБ with one
// decimal.
QString RussianFileSize(qint64 bytes);

// Russian size, type and date columns for the dialog's file list (through
// a proxy model the dialog owns), the name column taking the room the
// others leave, those sized to their contents.
void RussianFileColumns(QFileDialog& dialog);
