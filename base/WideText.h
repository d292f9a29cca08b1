#pragma once
// Windows only: Windows-1251 text to and from the UTF-16 of the system's
// wide-character calls, whatever the machine's ANSI code page is.
#include <string>
#include <string_view>

std::wstring Cp1251ToWide(std::string_view cp1251);
// Characters Windows-1251 lacks become '?'.
std::string WideToCp1251(std::wstring_view wide);
