#pragma once
// The shift supervisors' initials (ASCVAR.CNF keeps the list) in their Latin
// form for the BUFR observer identification.
#include <string>
#include <string_view>

// At most three initials, Latin letters in capitals, Cyrillic letters
// transcribed; stops once it is four characters long.  May give five
// characters (the message keeps four).
std::string ObserverToLatin(std::string_view initials);
