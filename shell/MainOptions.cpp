/*
 * Reads the main window's options from the ini file into one TMainOptions value, with a default
 * for each key that is absent. Most options are plain booleans. RaRaOn is folded into a small
 * range, and InjectRaRa depends on it. The two folders keep the values TMainOptions starts with
 * unless their keys exist. The BUFR check decoder is validated strictly, and a bad value raises
 * EAeroError naming the file and the offending setting.
 */
#include "shell/MainOptions.h"

#include <cstdlib>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/MyIniFile.h"

namespace {

// Compared as text: a misspelt decoder must not fall back silently to the
// other one.
TBUFRCheckDecoder ReadCheckDecoder(const TMyIniFile& ini) {
  const std::string value = ini.ReadString("OPTIONS", "BUFRCheckDecoder", "own");
  const std::string setting = ini.FileName() + ": [OPTIONS] BUFRCheckDecoder=" + value;
  const std::optional<TBUFRCheckDecoder> choice = BUFRCheckDecoderFromText(value);
  if (!choice) throw EAeroError(setting + txt(" - допустимы own и ecCodes"));
  if (!BUFRCheckDecoderBuiltIn(*choice))
    throw EAeroError(setting + txt(" - декодер ecCodes не включен в эту сборку программы, "
                                   "допустим own"));
  return *choice;
}

}  // namespace

TMainOptions ReadMainOptions(const TMyIniFile& ini) {
  TMainOptions o;
  o.BUFRCNF = ini.ReadString("OPTIONS", "BUFRCNF", "");
  // The absolute value modulo 5 always gives 0 to 4: -3 becomes 3, and 7 becomes 2.
  // CompareSondeCode acts only on 1 to 3.
  o.RaRaOn = static_cast<int>(
      std::llabs(static_cast<long long>(ini.ReadInteger("OPTIONS", "RaRaOn", 2))) % 5);
  o.ObserverOn = ini.ReadBool("OPTIONS", "ObserverOn", true);
  o.RRx = ini.ReadBool("OPTIONS", "RRx", false);
  o.Repeated = ini.ReadBool("OPTIONS", "Repeated", false);
  o.BUFRSelfCheck = ini.ReadBool("OPTIONS", "BUFRSelfCheck", true);
  o.BUFRCheckDecoder = ReadCheckDecoder(ini);
  o.ViewDATA = ini.ReadBool("BUFR", "ViewDATA", true);
  o.EditDATA = ini.ReadBool("BUFR", "EditDATA", true);
  o.DisplayTLG = ini.ReadBool("TLG", "DisplayTLG", true);
  o.EditTLG = ini.ReadBool("TLG", "EditTLG", true);
  o.SaveTLG = ini.ReadBool("TLG", "SaveTLG", true);
  // With RaRaOn 1 the sonde type comes from the data alone, so part B never
  // gets the operator's sonde code.
  o.InjectRaRa = o.RaRaOn == 1 ? false : ini.ReadBool("FM35", "InjectRaRa", true);
  o.Use61616 = ini.ReadBool("FM35", "61616", false);
  // A missing key leaves the folder TMainOptions started with, rather than an empty text.
  if (ini.ValueExists("OPTIONS", "Src")) o.Folders.Src = ini.ReadString("OPTIONS", "Src", "");
  if (ini.ValueExists("ARM", "TLGPath")) o.Folders.TextPath = ini.ReadString("ARM", "TLGPath", "");
  o.Folders.TxtExt = ini.ReadBool("ARM", "TXTExt", false);
  return o;
}
