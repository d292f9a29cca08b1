/*
 * Turns up to three Windows-1251 initials into Latin text for the observer identification. Small
 * Latin letters are raised to capitals. Cyrillic letters are transcribed through a 32-entry table,
 * with the first letter capitalised only for Cyrillic capitals, and ё/Ё become yo/Yo. Every other
 * byte is copied unchanged.
 */
#include "model/Observers.h"

#include "model/UAMessage.h"

namespace {

// Latin transcription of the Cyrillic small letters а .. я (Windows-1251
// 0xE0 .. 0xFF) in code order.
const char* const kSmallLetters[32] = {"a", "b",  "v",  "g",  "d", "e", "zh", "z", "i",  "j", "k",
                                       "l", "m",  "n",  "o",  "p", "r", "s",  "t", "u",  "f", "x",
                                       "c", "ch", "sh", "sc", "'", "y", "'",  "e", "yu", "ya"};

std::string Transcribe(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (c >= 'a' && c <= 'z') return std::string(1, static_cast<char>(c - 'a' + 'A'));
  std::string t;
  bool capital = false;
  if (u >= 0xE0) {
    t = kSmallLetters[u - 0xE0];
  } else if (u >= 0xC0) {
    t = kSmallLetters[u - 0xC0];
    capital = true;
  } else if (u == 0xB8) {  // ё
    t = "yo";
  } else if (u == 0xA8) {  // Ё
    t = "yo";
    capital = true;
  } else {
    return std::string(1, c);
  }
  // Only the first Latin letter is raised, so a Cyrillic capital with a two-letter transcription
  // gives a capital followed by a small letter.
  if (capital && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
  return t;
}

}  // namespace

std::string ObserverToLatin(std::string_view initials) {
  std::string out;
  for (char c : initials.substr(0, 3)) {
    out += Transcribe(c);
    // The check runs only after each whole transcription is added, so a length that jumps from 3
    // to 5 is kept. For example, three small Cyrillic letters transcribed "a", "sh", "sc" give
    // five characters.
    if (out.size() == kObserverLength) break;
  }
  return out;
}
