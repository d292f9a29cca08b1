#pragma once
// Passwords held in memory only as long as they are needed, and overwritten
// when they are let go.
#include <string>

// Overwrites the text's bytes with zeros in a way the compiler may not leave
// out as a dead store, and empties it.
void WipeSecret(std::string& secret);
