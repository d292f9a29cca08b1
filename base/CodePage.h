#pragma once
// Conversion between Windows-1251 (the encoding of every text the program
// holds) and UTF-8 (source literals, the Linux file system, the Qt edge).
#include <string>
#include <string_view>

// UTF-8 -> Windows-1251.  Characters the code page lacks become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
// Windows-1251 -> UTF-8.
std::string Cp1251ToUtf8(std::string_view cp1251);
// Between any two character sets iconv knows (e.g. "CP1251", "KOI8-R"), with
// the same '?' for what the target lacks; the text comes back unchanged when
// iconv does not know one of the names.
std::string ConvertCodeset(std::string_view text, const char* toCodeset, const char* fromCodeset);

// True when the text holds at least one non-ASCII byte and is well-formed
// UTF-8 throughout (no overlong forms, no surrogates, nothing above U+10FFFF).
// Windows-1251 text with Cyrillic letters practically never is.
bool IsUtf8WithNonAscii(std::string_view text);

// The program's own texts are written in the source as UTF-8 literals; this
// turns one into the Windows-1251 text the rest of the program works with.
// Write txt("Аварийная остановка :") wherever the system's wording is needed.
std::string txt(std::string_view utf8Literal);

// Letter case folding over Windows-1251 (Latin and Cyrillic letters).
char Cp1251Upper(char c);
char Cp1251Lower(char c);
std::string Cp1251UpperCase(std::string_view s);
std::string Cp1251LowerCase(std::string_view s);
bool SameTextCp1251(std::string_view a, std::string_view b);
