#pragma once
// The user-interface edge: Windows-1251 texts of the core to and from QString.
#include <QString>
#include <string>
#include <string_view>

QString ToQ(std::string_view cp1251);
std::string FromQ(const QString& text);
