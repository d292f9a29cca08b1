#include "shell/MainOptions.h"

#include <cstdlib>

#include "base/MyIniFile.h"

TMainOptions ReadMainOptions(const TMyIniFile& ini) {
  TMainOptions o;
  o.BUFRCNF = ini.ReadString("OPTIONS", "BUFRCNF", "");
  o.RaRaOn = static_cast<int>(
      std::llabs(static_cast<long long>(ini.ReadInteger("OPTIONS", "RaRaOn", 2))) % 5);
  o.ObserverOn = ini.ReadBool("OPTIONS", "ObserverOn", true);
  o.RRx = ini.ReadBool("OPTIONS", "RRx", false);
  o.Repeated = ini.ReadBool("OPTIONS", "Repeated", false);
  o.BUFRSelfCheck = ini.ReadBool("OPTIONS", "BUFRSelfCheck", true);
  o.ViewDATA = ini.ReadBool("BUFR", "ViewDATA", true);
  o.EditDATA = ini.ReadBool("BUFR", "EditDATA", true);
  o.DisplayTLG = ini.ReadBool("TLG", "DisplayTLG", true);
  o.EditTLG = ini.ReadBool("TLG", "EditTLG", true);
  o.SaveTLG = ini.ReadBool("TLG", "SaveTLG", true);
  // With RaRaOn 1 the sonde type comes from the data alone, so part B never
  // gets the operator's sonde code.
  o.InjectRaRa = o.RaRaOn == 1 ? false : ini.ReadBool("FM35", "InjectRaRa", true);
  o.Use61616 = ini.ReadBool("FM35", "61616", false);
  if (ini.ValueExists("OPTIONS", "Src")) o.Folders.Src = ini.ReadString("OPTIONS", "Src", "");
  if (ini.ValueExists("ARM", "TLGPath")) o.Folders.TextPath = ini.ReadString("ARM", "TLGPath", "");
  o.Folders.TxtExt = ini.ReadBool("ARM", "TXTExt", false);
  return o;
}
