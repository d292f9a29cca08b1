// The shift supervisors' initials kept in section [SMENA] of ASCVAR.CNF, and
// their Latin form for the BUFR observer identification.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "base/CodePage.h"
#include "base/MyIniFile.h"
#include "model/CodeLists.h"

namespace {

const char* const kSection = "SMENA";

// Latin small letters in capitals, cut to the length the message keeps.
std::string NormalisedInitials(std::string_view s) {
  std::string r(s.substr(0, cObserverLength));
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

int StoredCount(const TMyIniFile& ini) {
  return static_cast<int>(std::llabs(static_cast<long long>(ini.ReadInteger(kSection, "N", 0))));
}

// The index i of a key "smena<i>" written as the program writes it (decimal,
// no leading zeros); -1 for any other key.
long long EntryIndex(std::string_view key) {
  if (key.size() <= 5 || !SameTextCp1251(key.substr(0, 5), "smena")) return -1;
  const std::string_view digits = key.substr(5);
  if (digits.size() > 9 || (digits.size() > 1 && digits.front() == '0')) return -1;
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The stored entries smena0 .. smenaN-1 that exist, in index order.  Only the
// keys that are there are read, so a damaged N cannot stall the start-up.
std::map<long long, std::string> StoredEntries(const TMyIniFile& ini, int count) {
  std::vector<std::string> keys;
  ini.ReadSection(kSection, keys);
  std::map<long long, std::string> entries;
  for (const auto& key : keys) {
    const long long i = EntryIndex(key);
    if (i >= 0 && i < count) entries[i] = ini.ReadString(kSection, key, "?");
  }
  return entries;
}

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
  if (capital && t[0] >= 'a' && t[0] <= 'z') t[0] = static_cast<char>(t[0] - 'a' + 'A');
  return t;
}

}  // namespace

void ReadObservers(const TMyIniFile& ini, std::vector<std::string>& list) {
  list.clear();
  for (const auto& [index, value] : StoredEntries(ini, StoredCount(ini))) {
    (void)index;
    if (value == "?" || value.empty()) continue;
    list.push_back(NormalisedInitials(value));
  }
}

void WriteObservers(TMyIniFile& ini, const std::vector<std::string>& list) {
  std::vector<std::string> wanted;
  for (const auto& entry : list) wanted.push_back(NormalisedInitials(entry));
  // Compare the entries too, not only the count: a supervisor deleted and
  // another added in the same run must not bring the old list back.
  const int count = StoredCount(ini);
  if (count == static_cast<int>(wanted.size())) {
    const auto stored = StoredEntries(ini, count);
    bool same = stored.size() == wanted.size();
    for (size_t i = 0; same && i < wanted.size(); ++i) {
      const auto it = stored.find(static_cast<long long>(i));
      same = it != stored.end() && it->second == wanted[i];
    }
    if (same) return;
  }
  ini.EraseSection(kSection);
  ini.WriteInteger(kSection, "N", static_cast<int>(wanted.size()));
  for (size_t i = 0; i < wanted.size(); ++i)
    ini.WriteString(kSection, "smena" + std::to_string(i), wanted[i]);
}

std::string ObserverToLatin(std::string_view initials) {
  std::string out;
  for (char c : initials.substr(0, 3)) {
    out += Transcribe(c);
    if (out.size() == cObserverLength) break;
  }
  return out;
}
