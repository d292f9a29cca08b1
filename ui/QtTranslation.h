#pragma once
// Qt's own texts in the program's language: the open dialog ("Папка",
// "Имя файла", …), the text fields' context menu, the standard buttons.
// Without them those texts stay English inside a Russian program.
class QCoreApplication;

// Loads Qt's Russian translation into app, from a "translations" folder
// beside the program (where a Windows installation keeps it) or from Qt's
// own translations folder; false when neither holds it (the texts then stay
// English, nothing else changes).
bool LoadQtTranslation(QCoreApplication& app);
