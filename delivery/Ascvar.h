#pragma once
// ASCVAR.CNF, the file the program keeps beside itself between runs: the
// last-used ascent details, the newest ascent handled, the send counters, the
// shift supervisors' initials and the reminder about the antenna
// corrections.  Every key of the file is read and written here.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "delivery/AscentKeys.h"
#include "delivery/SendCounters.h"

class TMyIniFile;

// What start-up reads.
struct tAscvar {
  tStoredAscentKeys Ascent;            // [Ascent]: the last-used details
  uint16_t LastNumber = 1;             // [LAST] num: its absolute value modulo 1500, 0 gives 1
  TDateTime LastTime = 0;              // [LAST] dt
  tSendCounters Counters;              // [BUFR] and [TLG]
  std::vector<std::string> Observers;  // [SMENA], in stored order
};

tAscvar ReadAscvar(const std::string& file);

// What the end of a run writes back.
struct tAscvarUpdate {
  tAscentDetails Ascent;  // number, serial number and supervisor are not kept
  // The newest ascent handled, when it changed.
  std::optional<std::pair<uint16_t, TDateTime>> Last;
  // The counters, when given: the send workflow writes them as it takes
  // numbers (UpdateSendCounters), so the end of a run leaves them alone.
  std::optional<tSendCounters> Counters;
  // The supervisors, when the operator may type them.
  std::optional<std::vector<std::string>> Observers;
};

// Every read-modify-write of the file holds its lock (base/FileLock.h):
// aerosend and aerosend-cli may run at once, and neither may lose what the
// other wrote.  Raises EAeroError when the file cannot be written or the
// lock not had.
void WriteAscvar(const std::string& file, const tAscvarUpdate& update);

// The counters as stored, changed by change and written back under the
// file's lock; answers the counters now stored.  Raises EAeroError as above.
tSendCounters UpdateSendCounters(const std::string& file,
                                 const std::function<void(tSendCounters&)>& change);

// [AZEL]: when the antenna corrections were last confirmed and how many
// reminders were given since.
struct tAntennaReminder {
  TDateTime Confirmed = 0;  // the given default when never written
  long long Count = 0;      // absolute value
};

tAntennaReminder ReadAntennaReminder(const std::string& file, TDateTime unconfirmed);
// Writes the count and, when given, the time of the confirmation.
void WriteAntennaReminder(const std::string& file, std::optional<TDateTime> confirmed,
                          long long count);

// The parts of the file on their own, for the readers above and for tests.
// Counters: missing keys give 0, a stored value is taken by its absolute
// value modulo 1000 or 100000000.
tSendCounters ReadSendCounters(const TMyIniFile& ascvar);
void WriteSendCounters(TMyIniFile& ascvar, const tSendCounters& counters);
// Supervisors: Latin small letters in capitals, cut to the length the
// message keeps; empty and unreadable entries are skipped.
void ReadObservers(const TMyIniFile& ascvar, std::vector<std::string>& list);
// Rewrites [SMENA] when the list differs from what is stored (count or any
// entry); writes nothing when they agree.
void WriteObservers(TMyIniFile& ascvar, const std::vector<std::string>& list);
