#pragma once
// The open dialog's filter as the ascent sources write it, "name|patterns|
// name|patterns" with patterns separated by ";", turned into the entries a
// file dialog lists: "name (pattern pattern)".
#include <string>
#include <vector>

std::vector<std::string> OpenDialogFilters(const std::string& filter);
