/*
 * Reads and writes the last-used details file: the [Ascent] keys through the shared helpers, the
 * last ascent number and time, the BUFR and text send counters, the antenna reminder and the
 * [SMENA] list of supervisors. Each writer takes a file lock before opening the file, so
 * UpdateSendCounters reads, changes and writes the counters under one lock. Stored numbers are
 * made non-negative and cut to their digit counts when read. Supervisor initials have Latin small
 * letters capitalised and are cut to kObserverLength both on reading and on writing.
 */
#include "delivery/Ascvar.h"

#include <cstdlib>
#include <map>

#include "base/CodePage.h"
#include "base/FileLock.h"
#include "base/MyIniFile.h"
#include "model/UAMessage.h"

namespace {

constexpr uint32_t kThreeDigits = 1000;
constexpr uint32_t kEightDigits = 100000000;
constexpr long long kAscentNumbers = 1500;

uint32_t Remainder(int value, uint32_t modulus) {
  // The value is widened before llabs, so the absolute value of the smallest int still fits. For
  // example, -1234 with kThreeDigits gives 234.
  return static_cast<uint32_t>(std::llabs(static_cast<long long>(value)) % modulus);
}

// --- [SMENA] -------------------------------------------------------------------

const char* const kObservers = "SMENA";

// Latin small letters in capitals, cut to the length the message keeps.
std::string NormalisedInitials(std::string_view s) {
  std::string r(s.substr(0, kObserverLength));
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

int StoredCount(const TMyIniFile& ini) {
  return static_cast<int>(std::llabs(static_cast<long long>(ini.ReadInteger(kObservers, "N", 0))));
}

// The index i of a key "smena<i>" written as the program writes it (decimal,
// no leading zeros); -1 for any other key.
long long EntryIndex(std::string_view key) {
  // The prefix is compared without regard to letter case, and a bare "smena" with no digits is
  // refused.
  if (key.size() <= 5 || !SameTextCp1251(key.substr(0, 5), "smena")) return -1;
  const std::string_view digits = key.substr(5);
  // Leading zeros are refused, so "smena01" is not read as entry 1.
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
  ini.ReadSection(kObservers, keys);
  std::map<long long, std::string> entries;
  for (const auto& key : keys) {
    const long long i = EntryIndex(key);
    // Indexes at or above count are ignored. When two keys differing only in case give the same
    // index, the one read last wins.
    if (i >= 0 && i < count) entries[i] = ini.ReadString(kObservers, key, "?");
  }
  return entries;
}

}  // namespace

tAscvar ReadAscvar(const std::string& file) {
  const TMyIniFile ini(file);
  tAscvar a;
  a.Ascent = ReadAscentKeys(ini);
  const long long last =
      std::llabs(static_cast<long long>(ini.ReadInteger("LAST", "num", 1))) % kAscentNumbers;
  a.LastNumber = static_cast<uint16_t>(last == 0 ? 1 : last);
  a.LastTime = ini.ReadDateTime("LAST", "dt", 0);
  a.Counters = ReadSendCounters(ini);
  ReadObservers(ini, a.Observers);
  return a;
}

void WriteAscvar(const std::string& file, const tAscvarUpdate& u) {
  // The lock is declared before ini, so it is released only after ini is destroyed.
  const TFileLock lock(file);
  TMyIniFile ini(file);
  WriteAscentKeys(ini, u.Ascent, TAscentKeySet::LastUsed);
  // Only the optional parts present in the update are written. The [Ascent] keys always are, as
  // the last-used set.
  if (u.Last) {
    ini.WriteInteger("LAST", "num", u.Last->first);
    ini.WriteDateTime("LAST", "dt", u.Last->second);
  }
  if (u.Counters) WriteSendCounters(ini, *u.Counters);
  if (u.Observers) WriteObservers(ini, *u.Observers);
}

tSendCounters UpdateSendCounters(const std::string& file,
                                 const std::function<void(tSendCounters&)>& change) {
  const TFileLock lock(file);
  TMyIniFile ini(file);
  tSendCounters counters = ReadSendCounters(ini);
  const tSendCounters stored = counters;
  change(counters);
  // The counter keys are written only when change altered a counter.
  if (!(counters == stored)) WriteSendCounters(ini, counters);
  return counters;
}

tAntennaReminder ReadAntennaReminder(const std::string& file, TDateTime unconfirmed) {
  const TMyIniFile ini(file);
  tAntennaReminder r;
  r.Confirmed = ini.ReadDateTime("AZEL", "dt", unconfirmed);
  // The count is made non-negative. The confirmation time falls back to the caller's unconfirmed
  // value when the key is absent.
  r.Count = std::llabs(static_cast<long long>(ini.ReadInteger("AZEL", "remind", 0)));
  return r;
}

void WriteAntennaReminder(const std::string& file, std::optional<TDateTime> confirmed,
                          long long count) {
  const TFileLock lock(file);
  TMyIniFile ini(file);
  if (confirmed) ini.WriteDateTime("AZEL", "dt", *confirmed);
  ini.WriteInteger("AZEL", "remind", static_cast<int>(count));
}

tSendCounters ReadSendCounters(const TMyIniFile& ascvar) {
  tSendCounters c;
  c.BUFRSequence =
      static_cast<uint16_t>(Remainder(ascvar.ReadInteger("BUFR", "NNN", 0), kThreeDigits));
  // File counters keep eight digits and sequences three; a stored 123456789 reads as 23456789.
  c.BUFRFile = Remainder(ascvar.ReadInteger("BUFR", "NNNNNNNN", 0), kEightDigits);
  c.TextEnvelope =
      static_cast<uint16_t>(Remainder(ascvar.ReadInteger("TLG", "tNNN", 0), kThreeDigits));
  c.TextFile = Remainder(ascvar.ReadInteger("TLG", "tNNNNNNNN", 0), kEightDigits);
  return c;
}

void WriteSendCounters(TMyIniFile& ascvar, const tSendCounters& c) {
  ascvar.WriteInteger("BUFR", "NNN", c.BUFRSequence);
  ascvar.WriteInteger("BUFR", "NNNNNNNN", static_cast<int>(c.BUFRFile));
  ascvar.WriteInteger("TLG", "tNNN", c.TextEnvelope);
  ascvar.WriteInteger("TLG", "tNNNNNNNN", static_cast<int>(c.TextFile));
}

void ReadObservers(const TMyIniFile& ini, std::vector<std::string>& list) {
  list.clear();
  for (const auto& [index, value] : StoredEntries(ini, StoredCount(ini))) {
    (void)index;
    // Entries that are "?" or empty are dropped, so the list can be shorter than N; its order
    // follows the entry indexes.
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
  // When both the count and every normalised entry match what is stored, nothing is written.
  if (count == static_cast<int>(wanted.size())) {
    const auto stored = StoredEntries(ini, count);
    bool same = stored.size() == wanted.size();
    for (size_t i = 0; same && i < wanted.size(); ++i) {
      const auto it = stored.find(static_cast<long long>(i));
      same = it != stored.end() && it->second == wanted[i];
    }
    if (same) return;
  }
  // Otherwise the section is erased first, so that stale smena keys above the new count vanish. It
  // is then rewritten as N and smena0 onwards.
  ini.EraseSection(kObservers);
  ini.WriteInteger(kObservers, "N", static_cast<int>(wanted.size()));
  for (size_t i = 0; i < wanted.size(); ++i)
    ini.WriteString(kObservers, "smena" + std::to_string(i), wanted[i]);
}
