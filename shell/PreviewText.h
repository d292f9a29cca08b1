#pragma once
// The bulletin preview's text as plain lines: how a bulletin falls into the
// lines of the memo, how edited lines become a bulletin again, and what the
// printer receives.
#include <string>
#include <string_view>
#include <vector>

// The lines of a text as the memo shows them.  CR CR LF (the line end of WMO
// bulletins), CR LF, LF and a lone CR each end a line; a text that ends with
// a line end ends with an empty line.
std::vector<std::string> SplitMemoLines(std::string_view text);

// Lines joined by lineEnd (the inverse of SplitMemoLines for a text with one
// kind of line end).
std::string JoinMemoLines(const std::vector<std::string>& lines, std::string_view lineEnd);

// The line end a text uses most ("\r\r\n", "\r\n", "\n" or "\r"); CR LF for a
// text without one.  Edited lines are joined with it.
std::string MainLineEnd(std::string_view text);

// What the printer receives for the memo's lines (as SplitMemoLines gives
// them; the empty line after a final line end is no printed line): four empty
// lines, then every line after 16 blanks, each ended with CR LF, and the line
// end that closes the write.
std::string PrintText(const std::vector<std::string>& memoLines);
