#pragma once
// The console's character set.  The installer's texts are Windows-1251; the
// terminal shows them in its own character set.
#include <string>
#include <string_view>

// The character set of the console.  Windows: "CP1251" (main sets the console
// output code page to it).  Elsewhere: the codeset of the user's locale
// (call setlocale(LC_ALL, "") first); a plain-ASCII locale such as C or POSIX
// gets UTF-8, since ASCII cannot show the Cyrillic texts at all.
std::string ConsoleCodeset();

// Windows-1251 -> the console's character set and back.
std::string Cp1251ToConsole(std::string_view text, const std::string& codeset);
std::string ConsoleToCp1251(std::string_view text, const std::string& codeset);
