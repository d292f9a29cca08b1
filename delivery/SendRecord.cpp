#include "delivery/SendRecord.h"

#include <cmath>

#include "base/FileUtils.h"
#include "base/MyIniFile.h"
#include "bulletins/DiroSettings.h"
#include "bulletins/Products.h"
#include "model/UAMessage.h"

namespace {

// An index key is kept only while an entry is chosen.
void WriteIndex(TMyIniFile& ini, const char* key, int index) {
  if (index >= 0) ini.WriteInteger("Ascent", key, index);
  else ini.DeleteKey("Ascent", key);
}

void WriteText(TMyIniFile& ini, const char* key, const std::string& text) {
  if (!text.empty()) ini.WriteString("Ascent", key, text);
  else ini.DeleteKey("Ascent", key);
}

// Hundredths to the nearest integer, ties to even.
int Hundredths(double value) { return static_cast<int>(std::nearbyint(value * 100.0)); }

void WriteDetails(TMyIniFile& ini, const TUAMessage& m, const tAscentDetails& d) {
  ini.WriteInteger("BUFR", "inttab", m.MasterTableVersion);
  ini.WriteInteger("BUFR", "loctab", m.LocalTableVersion);
  ini.WriteInteger("BUFR", "bufrcnf", static_cast<int>(m.CnfVer));
  ini.WriteInteger("Ascent", "number", d.Number);
  ini.WriteBool("Ascent", "repeated", d.Repeated);
  WriteIndex(ini, "RaRa", d.SondeIndex);
  WriteText(ini, "RS", d.SerialNumber);
  WriteIndex(ini, "bmanuf", d.BalloonIndex);
  WriteIndex(ini, "gas", d.GasIndex);
  ini.WriteInteger("Ascent", "nozzle", Hundredths(d.NozzleLift));
  ini.WriteInteger("Ascent", "train", Hundredths(d.TrainLength));
  WriteIndex(ini, "termination", d.TerminationIndex);
  WriteText(ini, "observer", d.Observer);
}

}  // namespace

std::string SendRecordPath(const TUAMessage& message) {
  return ChangeFileExt(message.SourceFile, ".GTS");
}

std::string BaseButtonCaption(TProduct product, const tDiroSettings& settings) {
  return product == ptLayer ? settings.LayerCaption : ProductCaption(product);
}

tProductButton MarkProductSent(TProduct product, const tDiroSettings& settings,
                               const TUAMessage& message, const std::string& bbb,
                               const tAscentDetails& details, bool& detailsChanged, TDateTime now) {
  const std::string key = SendRecordKey(product);
  TMyIniFile record(SendRecordPath(message));
  // Always date and time, also at midnight: the record is read back as both.
  record.WriteString("GTS", key, FormatDateTime(now));
  if (!bbb.empty()) record.WriteString("GTS", "BBB_" + key, bbb);
  else record.DeleteKey("GTS", "BBB_" + key);
  if ((product == ptTTBB || IsBUFRProduct(product)) && detailsChanged) {
    WriteDetails(record, message, details);
    detailsChanged = false;
  }

  return SentButtonLook(product, settings, bbb);
}

tProductButton SentButtonLook(TProduct product, const tDiroSettings& settings,
                              const std::string& bbb) {
  tProductButton button;
  button.Caption = BaseButtonCaption(product, settings);
  if (!bbb.empty()) button.Caption += "-" + bbb;
  button.ClearBUFRPending = IsBUFRProduct(product);
  return button;
}

bool BBBGroupTurnsBlue(bool bbbGroupRed, bool ttbbRed, bool bufr1Red, bool bufr2Red) {
  return bbbGroupRed && !ttbbRed && !bufr1Red && !bufr2Red;
}
