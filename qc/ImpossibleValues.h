#pragma once
// Physically impossible values: the table of rules that stops "BUFR I" and
// "BUFRII" before they are encoded.  A value the operator has flagged out
// goes out as missing and stops nothing.
#include <string>
#include <vector>

#include "qc/QualityChecks.h"

// One rule of the table, with the reason it is impossible.
struct tImpossibleRule {
  TQcCheck Check;
  const char* Rule;    // UTF-8, as the operator reads it
  const char* Reason;  // UTF-8
};
const std::vector<tImpossibleRule>& ImpossibleRules();

// Every impossible value of the profile's levels, in level order.
std::vector<tQcFinding> FindImpossibleValues(const tQcProfile& profile);

// Empty when the ascent's levels (with their reject flags) hold no impossible
// value; otherwise the operator's message (Windows-1251) naming each level
// (counted from 1), its value and the rule, at most the first ten.
std::string ImpossibleValuesStop(const TUAMessage& msg);
