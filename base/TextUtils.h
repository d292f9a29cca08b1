#pragma once
// Small text utilities shared by every subsystem.  Text is Windows-1251;
// positions count from 1 as the system's rules state them.
#include <string>
#include <string_view>
#include <vector>

// Position of the last occurrence of pattern in text; text.size()+1 when absent.
int LastPos(std::string_view pattern, std::string_view text);
// Position of the last occurrence of c; 0 when absent.
int LastCharPos(char c, std::string_view text);
// Fixed notation with `decimals` decimals and a point, right-aligned in
// `width`, then stripped of blanks: (5, 2, 3.14159) -> "3.14".
std::string FormatReal(int width, int decimals, double value);
// A number in plain or exponent notation with a point; leading blanks
// allowed, nothing may follow.
bool ParseReal(std::string_view text, double& value);
// An integer: optional sign and decimal digits, or hexadecimal digits after
// "$" (or after "0x"/"0X", which count as "$").  Nothing may follow.
bool ParseInteger(std::string_view text, int& value);
// Digits of n padded with "0" to width; width "/" when they do not fit.
std::string ZeroPad(long long n, int width);
// Index of the first item equal to text (case counts); -1 when none.
int FindComboItem(const std::vector<std::string>* items, std::string_view text);

// Blanks (space and tab) removed from both ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
// Splits on every occurrence of sep (empty pieces kept).
std::vector<std::string> SplitString(std::string_view s, char sep);
// Splits on runs of blanks (spaces, tabs), no empty pieces.
std::vector<std::string> SplitBlanks(std::string_view s);
