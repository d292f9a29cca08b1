/*
 * Reads and writes the ".GTS" send record beside an ascent's source file and derives a recorded
 * product's button look. MarkProductSent writes a product's date and time and its BBB under a
 * TFileLock. For TTBB and the BUFR products it also writes table versions and ascent keys when
 * asked. ReadSendRecord reads without the lock and takes it only when entries that are not a date
 * and time must be removed.
 */
#include "delivery/SendRecord.h"

#include <cmath>
#include <vector>

#include "base/FileLock.h"
#include "base/FileUtils.h"
#include "base/MyIniFile.h"
#include "bulletins/DiroSettings.h"
#include "bulletins/Products.h"
#include "model/UAMessage.h"

namespace {

void WriteDetails(TMyIniFile& ini, const TUAMessage& m, const tAscentDetails& d) {
  // Table versions and the code-list version are stored with the ascent keys; ReadSendRecord
  // returns bufrcnf as CodeListVersion.
  ini.WriteInteger("BUFR", "inttab", m.Codes.MasterTableVersion);
  ini.WriteInteger("BUFR", "loctab", m.Codes.LocalTableVersion);
  ini.WriteInteger("BUFR", "bufrcnf", static_cast<int>(m.Codes.CnfVer));
  WriteAscentKeys(ini, d, TAscentKeySet::SendRecord);
}

}  // namespace

std::string SendRecordPath(const TUAMessage& message) {
  return ChangeFileExt(message.Ascent.SourceFile, ".GTS");
}

tSendRecord ReadSendRecord(const std::string& file) {
  const TMyIniFile gts(file);
  tSendRecord r;
  // Set only when the key exists, so a stored 0 is still reported as version 0.
  if (gts.ValueExists("BUFR", "bufrcnf")) r.CodeListVersion = gts.ReadInteger("BUFR", "bufrcnf", 0);
  r.HasDetails = gts.SectionExists("Ascent");
  if (r.HasDetails) r.Details = ReadAscentKeys(gts);
  std::vector<std::string> unsent;
  for (TProduct product : kAllProducts) {
    const std::string key = SendRecordKey(product);
    // Products are numbered from 1, so product - 1 is the array slot.
    tSentProduct& p = r.Products[product - 1];
    // An entry that does not read as a date and time gives 0 and counts as not sent. Only then are
    // its keys queued for removal.
    p.Sent = gts.ReadDateTime("GTS", key, 0) != 0;
    if (p.Sent) p.BBB = gts.ReadString("GTS", "BBB_" + key, "");
    else if (gts.ValueExists("GTS", key) || gts.ValueExists("GTS", "BBB_" + key))
      unsent.push_back(key);
  }
  // With nothing to remove, no lock is taken and the file is not written.
  if (unsent.empty()) return r;
  // Taking entries away is a write: under the lock, and only entries that
  // are still no date and time (the other front end may have sent since).
  const TFileLock lock(file);
  TMyIniFile locked(file);
  for (const std::string& key : unsent) {
    if (locked.ReadDateTime("GTS", key, 0) != 0) continue;
    if (locked.ValueExists("GTS", key)) locked.DeleteKey("GTS", key);
    if (locked.ValueExists("GTS", "BBB_" + key)) locked.DeleteKey("GTS", "BBB_" + key);
  }
  return r;
}

std::string BaseButtonCaption(TProduct product, const tDiroSettings& settings) {
  return product == ptLayer ? settings.LayerCaption : ProductCaption(product);
}

tSentMark MarkProductSent(const tHandedOn& sent, const tDiroSettings& settings,
                          const TUAMessage& message, const tAscentDetails& details,
                          bool detailsChanged) {
  const std::string key = SendRecordKey(sent.Product);
  const std::string file = SendRecordPath(message);
  const TFileLock lock(file);
  TMyIniFile record(file);
  // Always date and time, also at midnight: the record is read back as both.
  record.WriteString("GTS", key, FormatDateTime(sent.At));
  // An empty BBB deletes any earlier BBB key, so a resend without an indicator does not keep the
  // old one.
  if (!sent.BBB.empty()) record.WriteString("GTS", "BBB_" + key, sent.BBB);
  else record.DeleteKey("GTS", "BBB_" + key);
  tSentMark mark;
  // Text products other than TTBB never write details, which is why a record of text products
  // alone reads with HasDetails false.
  if ((sent.Product == ptTTBB || IsBUFRProduct(sent.Product)) && detailsChanged) {
    WriteDetails(record, message, details);
    mark.DetailsWritten = true;
  }
  mark.Button = SentButtonLook(sent.Product, settings, sent.BBB);
  return mark;
}

std::string SentButtonCaption(const std::string& baseCaption, const std::string& bbb,
                              TSentCaptionFrom from) {
  // Only a product handed on now without a BBB keeps the bare caption. "TTAA" with "CCA" gives
  // "TTAA-CCA"; "TTAA" with "" from the record gives "TTAA-".
  if (bbb.empty() && from == TSentCaptionFrom::Sending) return baseCaption;
  return baseCaption + "-" + bbb;
}

tProductButton SentButtonLook(TProduct product, const tDiroSettings& settings,
                              const std::string& bbb) {
  tProductButton button;
  button.Caption =
      SentButtonCaption(BaseButtonCaption(product, settings), bbb, TSentCaptionFrom::Sending);
  button.ClearBUFRPending = IsBUFRProduct(product);
  return button;
}

bool BBBGroupTurnsBlue(bool bbbGroupRed, bool ttbbRed, bool bufr1Red, bool bufr2Red) {
  return bbbGroupRed && !ttbbRed && !bufr1Red && !bufr2Red;
}
