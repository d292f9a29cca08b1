#pragma once
// The console of the station's console programs (shortcutter, crcsign):
// their texts are Windows-1251; the terminal shows them, and hands over the
// arguments, in its own character set.
#include <string>
#include <string_view>
#include <vector>

// Sets the console up for the texts: on Windows its output code page becomes
// 1251; elsewhere the user's locale is taken (setlocale(LC_ALL, "")).
void PrepareConsole();

// The character set of the console.  Windows: "CP1251" (PrepareConsole sets
// the console to it).  Elsewhere: the codeset of the user's locale (after
// PrepareConsole); a plain-ASCII locale such as C or POSIX gets UTF-8, since
// ASCII cannot show the Cyrillic texts at all.
std::string ConsoleCodeset();

// Windows-1251 -> the console's character set and back.
std::string Cp1251ToConsole(std::string_view text, const std::string& codeset);
std::string ConsoleToCp1251(std::string_view text, const std::string& codeset);

// The program's arguments without its name, as Windows-1251 text: on Windows
// from the UTF-16 command line, elsewhere argv in the console's character set.
std::vector<std::string> ConsoleArgumentsCp1251(int argc, char* argv[]);

// Whether standard input is a terminal (someone who can press Enter).
bool StdinIsTerminal();
