/*
 * Installs Qt's Russian qtbase translation, trying the translations folder beside the program
 * before Qt's own.
 */
#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool LoadQtTranslation(QCoreApplication& app) {
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  const QString folders[] = {
      QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
      QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
  for (const QString& folder : folders) {
    auto* translator = new QTranslator(&app);
    // The first folder whose file both loads and installs wins.
    if (translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
      return true;
    // A translator that failed is deleted at once, not left as an idle child of app.
    delete translator;
  }
  return false;
}
