// An ascent opened again: what its send record holds (the sent marks and,
// after TTBB or a BUFR product, the details), and the sonde code of its
// data against the chosen sonde type.
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "bulletins/Products.h"
#include "model/CodeLists.h"
#include "model/UAMessage.h"
#include "shell/AscentDetails.h"

bool TAscentDetails::RestoreFromSendRecord() {
  const std::string file = SendRecordFile();
  if (message_.Ascent.SourceFile.empty() || !FileExists(file)) return false;
  const tSendRecord record = ReadSendRecord(file);

  if (record.CodeListVersion &&
      *record.CodeListVersion != static_cast<long long>(message_.Codes.CnfVer))
    prompt_.ShowMessage(CodeListVersionWarning(message_.Codes.CnfVer, *record.CodeListVersion));

  for (TProduct tag : kAllProducts) {
    const tSentProduct& sent = record.Product(tag);
    if (!sent.Sent) continue;
    TControlState& b = Button(tag);
    b.StruckOut = true;
    b.Bold = false;
    b.Text = SentButtonCaption(ButtonCaption(tag), sent.BBB, TSentCaptionFrom::Record);
  }
  // Only TTBB and the BUFR products write the details.  After a text
  // product alone the record has none: the ascent opens as a new one would
  // (proposed number, last-used values), not with number 0 and no
  // supervisor.
  if (!record.HasDetails) return false;

  const tStoredAscentKeys& d = record.Details;
  speAscentNumber.Value = static_cast<double>(d.Number);
  if (options_.Repeated) rdgRepeated.ItemIndex = d.Repeated ? 1 : 0;
  SelectIndex(cmbRaRa, d.SondeIndex);
  SelectIndex(cmbBalloon, d.BalloonIndex);
  SelectIndex(cmbGas, d.GasIndex);
  edtSondeId.Text = d.SerialNumber;
  speNozzleLift.Value = d.NozzleLift;
  speTrainLen.Value = d.TrainLength;
  if (d.TerminationIndex) {
    SelectIndex(cmbTerminationReason, *d.TerminationIndex);
  } else {
    cmbTerminationReason.ItemIndex = -1;
    cmbTerminationReason.Text.clear();
  }
  std::string observer = d.Observer;
  for (char& c : observer)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (!observer.empty()) {
    if (FindComboItem(&cmbObserver.Items, observer) < 0) AddObserver(observer);
    cmbObserver.ItemIndex = FindComboItem(&cmbObserver.Items, observer);
    cmbObserver.Text = observer;
  }
  return true;
}

void TAscentDetails::CompareSondeCode(uint8_t dataCode, bool restored) {
  const int mode = options_.RaRaOn;
  if (mode < 1 || mode > 3 || dataCode == 255 || (restored && mode == 3)) return;
  const int chosenIndex = cmbRaRa.ItemIndex;
  const int chosen = chosenIndex >= 0 ? message_.GetSondeCode(chosenIndex) % 100 : -1;
  if (chosen == dataCode) return;

  int found = -1;
  for (int i = 0; i < static_cast<int>(cmbRaRa.Items.size()); ++i)
    if (message_.GetSondeCode(i) % 100 == dataCode) {
      found = i;
      break;
    }
  const std::string data = std::to_string(dataCode);
  if (found < 0) {
    prompt_.ShowMessage(txt("Кодовые цифры радиозонда/системы:") + data +
                        txt("\rв данных выпуска ") + message_.Ascent.SourceName +
                        txt("\rбольше не используются!"));
    return;
  }
  bool take = true;
  // With nothing chosen there is nothing to keep, so the data's code is
  // taken without a question.
  if (mode == 3 && chosenIndex >= 0) {
    enum : int { kKeepChosen = 1, kUseData = 2 };
    const std::string kept = std::to_string(chosen);
    const int answer = prompt_.MCMessageBox({txt("Запрос"),
                                             txt("В данных выпуска") + message_.Ascent.SourceName +
                                                 txt("\rкодовые цифры радиозонда/системы:") + data +
                                                 txt("\rне совпадают с заданными:") + kept + "!",
                                             txt("Оставить ") + kept, txt("Использовать ") + data},
                                            mcConfirmation, 1, 0);
    take = answer == kUseData;
  }
  if (take) {
    cmbRaRa.ItemIndex = found;
    cmbRaRa.Text = cmbRaRa.Items[found];
    Show61616();
  }
}
