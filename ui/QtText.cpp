/*
 * Converts between the core's Windows-1251 strings and QString by way of UTF-8.
 */
#include "ui/QtText.h"

#include "base/CodePage.h"

QString ToQ(std::string_view cp1251) { return QString::fromStdString(Cp1251ToUtf8(cp1251)); }

std::string FromQ(const QString& text) { return Utf8ToCp1251(text.toStdString()); }
