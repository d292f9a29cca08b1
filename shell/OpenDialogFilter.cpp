/*
 * Splits the filter at each bar into alternating names and patterns, and pairs every name with its
 * patterns, semicolons turned into blanks.
 */
#include "shell/OpenDialogFilter.h"

#include <algorithm>

std::vector<std::string> OpenDialogFilters(const std::string& filter) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs while start <= size, so "a|" yields the parts "a" and "" and an empty filter yields one
  // empty part.
  while (start <= filter.size()) {
    const size_t bar = std::min(filter.find('|', start), filter.size());
    parts.push_back(filter.substr(start, bar - start));
    start = bar + 1;
  }
  std::vector<std::string> entries;
  // A name without patterns (a damaged filter) is left out.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns = parts[i + 1];
    std::replace(patterns.begin(), patterns.end(), ';', ' ');
    entries.push_back(parts[i] + " (" + patterns + ")");
  }
  return entries;
}
