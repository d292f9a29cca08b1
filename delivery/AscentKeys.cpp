/*
 * Reads and writes the ascent details in an INI file's [Ascent] section. Reading makes the ascent
 * number non-negative and turns stored hundredths into kilograms and metres, bounded by a modulus.
 * Writing stores lift and length in hundredths and deletes the keys of unchosen indexes and empty
 * texts. Number, serial and observer are written only for a send record.
 */
#include "delivery/AscentKeys.h"

#include <cmath>
#include <cstdlib>

#include "base/MyIniFile.h"

namespace {

const char* const kSection = "Ascent";

// An index key is kept only while an entry is chosen.
void WriteIndex(TMyIniFile& ini, const char* key, int index) {
  if (index >= 0) ini.WriteInteger(kSection, key, index);
  else ini.DeleteKey(kSection, key);
}

void WriteText(TMyIniFile& ini, const char* key, const std::string& text) {
  if (!text.empty()) ini.WriteString(kSection, key, text);
  else ini.DeleteKey(kSection, key);
}

// std::nearbyint rounds in the current rounding mode, which by default is to nearest with ties to
// even; 1.1 kg gives 110.
int Hundredths(double value) { return static_cast<int>(std::nearbyint(value * 100.0)); }

double FromHundredths(long long stored, long long modulus) {
  // The remainder keeps the sign of the stored value, and llabs makes it positive. Stored -1234
  // with modulus 1001 gives -233, so 2.33.
  return static_cast<double>(std::llabs(stored % modulus)) / 100.0;
}

}  // namespace

tStoredAscentKeys ReadAscentKeys(const TMyIniFile& ini) {
  tStoredAscentKeys k;
  k.Number = std::llabs(static_cast<long long>(ini.ReadInteger(kSection, "number", 0)));
  k.Repeated = ini.ReadBool(kSection, "repeated", false);
  k.SondeIndex = ini.ReadInteger(kSection, "RaRa", 0);
  k.SerialNumber = ini.ReadString(kSection, "RS", "");
  k.BalloonIndex = ini.ReadInteger(kSection, "bmanuf", 0);
  k.GasIndex = ini.ReadInteger(kSection, "gas", 0);
  // The defaults of 110 and 2000 hundredths read as 1.1 kg and 20 m. The moduli keep lift at most
  // 10 kg and length at most 80 m.
  k.NozzleLift = FromHundredths(ini.ReadInteger(kSection, "nozzle", 110), 1001);
  k.TrainLength = FromHundredths(ini.ReadInteger(kSection, "train", 2000), 8001);
  // Left unset when the key is absent, so no stored value can be told apart from index 0.
  if (ini.ValueExists(kSection, "termination"))
    k.TerminationIndex = ini.ReadInteger(kSection, "termination", 0);
  k.Observer = ini.ReadString(kSection, "observer", "");
  return k;
}

void WriteAscentKeys(TMyIniFile& ini, const tAscentDetails& d, TAscentKeySet set) {
  const bool record = set == TAscentKeySet::SendRecord;
  if (record) ini.WriteInteger(kSection, "number", d.Number);
  ini.WriteBool(kSection, "repeated", d.Repeated);
  WriteIndex(ini, "RaRa", d.SondeIndex);
  if (record) WriteText(ini, "RS", d.SerialNumber);
  WriteIndex(ini, "bmanuf", d.BalloonIndex);
  WriteIndex(ini, "gas", d.GasIndex);
  ini.WriteInteger(kSection, "nozzle", Hundredths(d.NozzleLift));
  ini.WriteInteger(kSection, "train", Hundredths(d.TrainLength));
  WriteIndex(ini, "termination", d.TerminationIndex);
  if (record) WriteText(ini, "observer", d.Observer);
}
