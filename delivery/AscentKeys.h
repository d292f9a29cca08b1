#pragma once
// The [Ascent] section that ASCVAR.CNF (the last-used details) and the send
// record (the details a product went out with) share: the one place its keys
// are read and written.
#include <optional>
#include <string>

class TMyIniFile;

// The ascent details the operator entered on the main window.
struct tAscentDetails {
  int Number = 1;  // ascent number as typed
  bool Repeated = false;
  int SondeIndex = -1;       // entry of the sonde-type list; -1: none chosen
  std::string SerialNumber;  // empty: none
  int BalloonIndex = -1;
  int GasIndex = -1;
  double NozzleLift = 0;   // kg
  double TrainLength = 0;  // m
  int TerminationIndex = -1;
  std::string Observer;  // shift supervisor's initials; empty: none
};

// The [Ascent] keys as read back.  The list indexes stay as stored: a list
// selects the remainder of their absolute value divided by its length.
struct tStoredAscentKeys {
  long long Number = 0;  // absolute value
  bool Repeated = false;
  long long SondeIndex = 0;  // RaRa
  std::string SerialNumber;  // RS
  long long BalloonIndex = 0;
  long long GasIndex = 0;
  double NozzleLift = 1.1;  // kg: remainder of the hundredths divided by 1001, made positive
  double TrainLength = 20;  // m: remainder of the hundredths divided by 8001, made positive
  std::optional<long long> TerminationIndex;  // only when the key is there
  std::string Observer;
};

tStoredAscentKeys ReadAscentKeys(const TMyIniFile& ini);

// Which keys a file keeps: the send record keeps all of them; ASCVAR.CNF no
// ascent number, serial number or supervisor.
enum class TAscentKeySet { SendRecord, LastUsed };

// Writes the keys of the set; an index of none (-1) and an empty text delete
// their key.  Lift and length are kept in hundredths, to the nearest integer
// with ties to even.
void WriteAscentKeys(TMyIniFile& ini, const tAscentDetails& details, TAscentKeySet set);
