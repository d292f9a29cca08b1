#pragma once
// Templates of headings, file names and folders: date placeholders in braces,
// BBB placeholders in angle brackets, "#$hh" character escapes of settings
// values, blank removal, and the first file matching a wildcard pattern.
// Pure functions on Windows-1251 text.
#include <string>
#include <string_view>

#include "base/DateTime.h"

// Replaces every "{pattern}" by t formatted with the pattern (yyyy yy m mm d
// dd h hh n nn s ss; m after an hour element means minutes; "/" a point, ":"
// a colon; anything else copied).  Stops at the first brace pair it cannot
// expand (empty, or its "}" before the "{"), leaving the rest as it is.
std::string ExpandDate(std::string_view templ, TDateTime t);

// Handles the first BBB placeholder kind present, in the order <BBB>, <BBX>,
// <BBR>, <BRX>, and only its first occurrence.  An empty bbb removes it;
// otherwise head + group + tail takes its place.  Raises EAeroError for a
// <BBR> with a bbb that is not a three-letter group.
std::string ExpandBBB(std::string_view templ, std::string_view head, std::string_view bbb,
                      std::string_view tail);

// "#$" and two hexadecimal digits become that byte; texts of at most three
// characters are returned unchanged.
std::string DecodeEscapes(std::string_view text);

// The inverse of DecodeEscapes for one line: every byte that a settings line
// cannot carry (control characters, blanks, bytes above 126) and every "#"
// are written as "#$hh".
std::string EncodeEscapes(std::string_view bytes);

// Every byte with a code of 32 or below removed.
std::string StripBlanks(std::string_view text);
