#include "shell/AscentDetails.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "bulletins/Products.h"
#include "delivery/Ascvar.h"
#include "model/CodeLists.h"
#include "model/UAMessage.h"
#include "shell/Clock.h"

namespace {

constexpr unsigned char kNumeroSign = 0xB9;  // "№" in Windows-1251

bool IsCyrillicCapital(unsigned char c) { return c >= 0xC0 && c <= 0xDF; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The supervisor's initials as they are kept: capitals, and of the first
// four characters only digits and the Cyrillic capitals А .. Я.
std::string FilterObserver(const std::string& text) {
  const std::string upper = Cp1251UpperCase(text).substr(0, kObserverLength);
  std::string r;
  for (char c : upper)
    if (IsDigit(c) || IsCyrillicCapital(static_cast<unsigned char>(c))) r += c;
  return r;
}

// The sonde serial as it is sent: capitals, and of the first 20 characters
// only "-", "/", digits, Latin and Cyrillic capitals and "№".
std::string FilterSerial(const std::string& text) {
  const std::string upper = Cp1251UpperCase(text).substr(0, kSerialNumberLength);
  std::string r;
  for (char c : upper) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '-' || c == '/' || IsDigit(c) || (c >= 'A' && c <= 'Z') || u == kNumeroSign ||
        IsCyrillicCapital(u))
      r += c;
  }
  return r;
}

// "dd.mm.yy hh:nn" of the ascent label.
std::string ShortDateTime(TDateTime t) {
  const TDateFields f = DecodeDateTime(t);
  return ZeroPad(f.Day, 2) + "." + ZeroPad(f.Month, 2) + "." + ZeroPad(f.Year % 100, 2) + " " +
         ZeroPad(f.Hour, 2) + ":" + ZeroPad(f.Minute, 2);
}

long long AbsRemainder(long long value, long long modulus) { return std::llabs(value) % modulus; }

}  // namespace

unsigned ColourValue(TColour colour) {
  switch (colour) {
    case TColour::Blue: return 0x0000FF;
    case TColour::Red: return 0xFF0000;
    case TColour::Grey: return 0x808080;
    case TColour::Black: break;
  }
  return 0x000000;
}

TAscentDetails::TAscentDetails(TUAMessage& message, const TMainOptions& options, TPrompt& prompt,
                               const TClock& clock, std::string ascvarFile)
    : message_(message),
      options_(options),
      prompt_(prompt),
      clock_(clock),
      ascvarFile_(std::move(ascvarFile)) {
  SetDesignState();
}

void TAscentDetails::ApplyOptions() {
  if (options_.SondeTypeFixed()) {
    cmbRaRa.Enabled = false;
    lblRaRa.Enabled = false;
  }
  if (!options_.ObserverOn) {
    cmbObserver.Editable = false;
    btnDelObserver.Enabled = false;
  }
  if (options_.Repeated) {
    rdgRepeated.Enabled = true;
  } else {
    rdgRepeated.ItemIndex = 0;
    rdgRepeated.Colour = TColour::Black;
  }
}

void TAscentDetails::FillLists() {
  message_.FillSondeList(cmbRaRa.Items);
  message_.FillBalloonList(cmbBalloon.Items);
  message_.FillGasList(cmbGas.Items);
  message_.FillTerminationList(cmbTerminationReason.Items);
}

void TAscentDetails::SetLayerCaption(const std::string& caption) {
  layerCaption_ = caption;
  if (!Button(ptLayer).StruckOut) Button(ptLayer).Text = ButtonCaption(ptLayer);
}

std::string TAscentDetails::ButtonCaption(TProduct tag) const {
  if (tag == ptLayer && !layerCaption_.empty()) return layerCaption_;
  return ProductCaption(tag);
}

TControlState& TAscentDetails::Detail(int tag) {
  switch (tag) {
    case dtAscentNumber: return speAscentNumber;
    case dtRepeated: return rdgRepeated;
    case dtObserver: return cmbObserver;
    case dtSondeType: return cmbRaRa;
    case dtSerial: return edtSondeId;
    case dtBalloon: return cmbBalloon;
    case dtGas: return cmbGas;
    case dtNozzleLift: return speNozzleLift;
    case dtTrainLength: return speTrainLen;
    default: return cmbTerminationReason;
  }
}

TControlState* TAscentDetails::Label(int tag) {
  switch (tag) {
    case dtAscentNumber: return &lblAscentNumber;
    case dtObserver: return &lblObserver;
    case dtSondeType: return &lblRaRa;
    case dtSerial: return &lblSondeId;
    case dtBalloon: return &lblBalloon;
    case dtGas: return &lblGas;
    case dtNozzleLift: return &lblNozzleLift;
    case dtTrainLength: return &lblTrainLen;
    case dtTermination: return &lblTerminationReason;
    default: return nullptr;  // the radio group carries its own caption
  }
}

void TAscentDetails::Paint(int tag, TColour colour) {
  Detail(tag).Colour = colour;
  if (TControlState* label = Label(tag)) label->Colour = colour;
}

void TAscentDetails::SelectIndex(TControlState& list, long long stored) {
  if (list.Items.empty()) {
    list.ItemIndex = -1;
    list.Text.clear();
    return;
  }
  list.ItemIndex =
      static_cast<int>(AbsRemainder(stored, static_cast<long long>(list.Items.size())));
  list.Text = list.Items[list.ItemIndex];
}

void TAscentDetails::Show61616() {
  lbl61616.Text =
      "61616 " + message_.BuildGroup61616(cmbRaRa.ItemIndex < 0 ? 0x7FFFFFFF : cmbRaRa.ItemIndex);
}

void TAscentDetails::AddObserver(const std::string& initials) {
  // The list is sorted, as the window's combo box keeps it.
  auto& items = cmbObserver.Items;
  items.insert(std::upper_bound(items.begin(), items.end(), initials), initials);
}

// --- opening an ascent ---------------------------------------------------------------

std::string TAscentDetails::SendRecordFile() const { return SendRecordPath(message_); }

tAscentDetails TAscentDetails::Values() const {
  tAscentDetails v;
  v.Number = static_cast<int>(std::lround(speAscentNumber.Value));
  v.Repeated = rdgRepeated.ItemIndex == 1;
  v.SondeIndex = cmbRaRa.ItemIndex;
  v.SerialNumber = edtSondeId.Text;
  v.BalloonIndex = cmbBalloon.ItemIndex;
  v.GasIndex = cmbGas.ItemIndex;
  v.NozzleLift = speNozzleLift.Value;
  v.TrainLength = speTrainLen.Value;
  v.TerminationIndex = cmbTerminationReason.ItemIndex;
  v.Observer = cmbObserver.Text;
  return v;
}

bool TAscentDetails::OpenAscent(const std::string& path) {
  Loaded = false;
  lblAscent.Text.clear();
  rdgRepeated.ItemIndex = 0;
  if (options_.ObserverOn) {
    cmbObserver.ItemIndex = -1;
    cmbObserver.Text.clear();
  }
  edtSondeId.Text.clear();
  cbxBBB.Checked = false;
  cbxBBBClick();
  cmbTerminationReason.ItemIndex = -1;
  cmbTerminationReason.Text.clear();
  message_.ClearMessage(false);

  for (auto& b : Buttons) {
    b.Enabled = false;
    b.Colour = TColour::Black;
    b.Bold = true;
    b.StruckOut = false;
  }

  // A file that is not there is named as missing: its name alone would
  // otherwise open an ascent that has no data, and it would be remembered
  // as the last ascent.
  if (!FileExists(path)) {
    prompt_.ShowMessage(txt("Не могу найти ") + DisplayPath(path));
    return false;
  }
  uint8_t dataCode = 255;
  if (!message_.AssignSourceFile(path, dataCode)) return false;

  const int system = message_.Station.SystemCode;
  if (system >= 1 && system <= 9 && options_.RaRaOn >= 1 && options_.RaRaOn <= 3 && dataCode == 255)
    prompt_.ShowMessage(
        txt("Ошибка чтения кодовых цифр для типа радиозонда/системы из данных выпуска ") +
        message_.Ascent.SourceName);

  ResetDetailStates();

  const bool restored = RestoreFromSendRecord();
  if (restored) {
    ValidateDetail(dtAscentNumber);
    if (options_.Repeated) ValidateDetail(dtRepeated);
    // Without typing the supervisor is a plain choice from the list, which
    // is checked like the other lists.
    if (!options_.ObserverOn || !cmbObserver.Text.empty()) ValidateDetail(dtObserver);
    ValidateDetail(dtSondeType);
    if (!edtSondeId.Text.empty()) ValidateDetail(dtSerial);
    ValidateDetail(dtBalloon);
    ValidateDetail(dtGas);
    ValidateDetail(dtNozzleLift);
    ValidateDetail(dtTrainLength);
    ValidateDetail(dtTermination);
  } else {
    const TDateFields nominal = DecodeDateTime(message_.Ascent.NominalTime);
    if (nominal.Month == 1 && nominal.Day == 1) speAscentNumber.Value = nominal.Hour < 12 ? 1 : 2;
    else speAscentNumber.Value = LastNumber + 1;
  }

  CompareSondeCode(dataCode, restored);

  Loaded = true;
  speAscentNumber.Enabled = true;
  lblAscentNumber.Enabled = true;
  lblAscent.Colour = TColour::Blue;
  lblAscent.Text =
      message_.Ascent.SourceName + "|" + ShortDateTime(message_.Ascent.NominalTime) + txt(" ВСВ");

  for (TProduct tag : {ptTTAA, ptTTCC, ptTTDD, ptLayer, ptSurfaceLayer}) Button(tag).Enabled = true;
  Button(ptTTBB).Enabled = Valid[dtSondeType];
  UpdateBUFRButtons();
  return true;
}

void TAscentDetails::ResetDetailStates() {
  Valid.fill(false);
  Valid[dtRepeated] = !options_.Repeated;
  Valid[dtSondeType] = options_.SondeTypeFixed();
  Needs61616 = false;
  OperatorValue.fill(std::nullopt);

  gbxInfo.Colour = TColour::Red;
  for (int tag = dtAscentNumber; tag <= dtTermination; ++tag) {
    // The ascent number field is enabled with the ascent; it counts as an
    // input control from the start.
    if (Detail(tag).Enabled || tag == dtAscentNumber) Paint(tag, TColour::Red);
  }
  for (TControlState* c : {&gbxBBB, &cbxBBB, &rbtCCx, &rbtRRx, &cmbBBBChar, &lblBBB})
    c->Colour = TColour::Black;
  for (TProduct tag : kAllProducts) Button(tag).Text = ButtonCaption(tag);
}

// --- checking the details ------------------------------------------------------------

std::string TAscentDetails::DetailValue(int tag) {
  const TControlState& c = Detail(tag);
  return c.Text + '\n' + std::to_string(c.ItemIndex) + '\n' + std::to_string(c.Value);
}

void TAscentDetails::ValidateDetail(int tag) {
  // Blue: changed by the operator now, or earlier and unchanged since (a
  // check on entering the field again does not make it the program's).
  // Black: restored, or set by the program.
  const bool operators = OperatorChange || OperatorValue[tag] == DetailValue(tag);
  const TColour colour = operators ? TColour::Blue : TColour::Black;
  bool resend = false, resendB = false, resendT = false;

  switch (tag) {
    case dtAscentNumber:
      if (speAscentNumber.Value < speAscentNumber.Minimum ||
          speAscentNumber.Value > speAscentNumber.Maximum)
        speAscentNumber.Value = 1;
      Valid[tag] = true;
      Paint(tag, colour);
      resend = OperatorChange;
      break;

    case dtRepeated:
      if (options_.Repeated) {
        Valid[tag] = rdgRepeated.ItemIndex >= 0;
        if (Valid[tag]) {
          Paint(tag, colour);
          resend = OperatorChange;
        }
      } else {
        Valid[tag] = true;
      }
      break;

    case dtObserver:
      if (options_.ObserverOn) {
        const std::string initials = FilterObserver(cmbObserver.Text);
        cmbObserver.Text = initials;
        // A new name joins the list only once it is finished
        // (CommitObserver), never a prefix of what is still being typed.
        cmbObserver.ItemIndex = FindComboItem(&cmbObserver.Items, initials);
        if (initials.size() >= 3) {
          Valid[tag] = true;
          Paint(tag, colour);
        } else {
          // Also an emptied box: a supervisor deleted from the list must not
          // stay valid.
          Valid[tag] = false;
          Paint(tag, TColour::Red);
        }
        resend = OperatorChange;
      } else if (cmbObserver.ItemIndex >= 0) {
        // Without typing the supervisor is chosen from the stored list.
        Valid[tag] = true;
        Paint(tag, colour);
        resend = OperatorChange;
      }
      break;

    case dtSondeType: {
      if (cmbRaRa.ItemIndex < 0) break;
      const int code = message_.GetSondeCode(cmbRaRa.ItemIndex);
      Needs61616 = !(message_.Station.SingleSystem && code != 90);
      lbl61616.Colour = Needs61616 ? TColour::Blue : TColour::Grey;
      lbl61616.Bold = Needs61616;
      Show61616();
      resendB = OperatorChange && ((Needs61616 && options_.Use61616) || options_.InjectRaRa);
      Valid[tag] = true;
      Paint(tag, colour);
      resend = OperatorChange;
      break;
    }

    case dtSerial:
      // Filtered first: a serial of nothing but dropped characters ("###")
      // is as empty as no serial at all, and BUFR must not go out without it.
      edtSondeId.Text = FilterSerial(edtSondeId.Text);
      if (edtSondeId.Text.empty()) {
        Valid[tag] = false;
        Paint(tag, TColour::Red);
      } else {
        Valid[tag] = true;
        Paint(tag, colour);
        resend = OperatorChange;
      }
      break;

    case dtBalloon:
    case dtGas:
      if (Detail(tag).ItemIndex >= 0) {
        Valid[tag] = true;
        Paint(tag, colour);
        resend = OperatorChange;
      }
      break;

    case dtNozzleLift:
    case dtTrainLength: {
      TControlState& field = Detail(tag);
      if (field.Value < field.Minimum || field.Value > field.Maximum) field.Value = field.Minimum;
      Valid[tag] = true;
      Paint(tag, colour);
      resend = OperatorChange;
      break;
    }

    case dtTermination:
      if (cmbTerminationReason.ItemIndex >= 0) {
        Valid[tag] = true;
        Paint(tag, colour);
        resendT = OperatorChange;
      }
      break;

    default: break;
  }
  // The value as checked (filtered, forced into range) is the operator's.
  if (OperatorChange) OperatorValue[tag] = DetailValue(tag);
  OperatorChange = false;

  UpdateTTBB();
  UpdateBUFRButtons();

  // Products already sent whose content the change alters must go out again.
  if (resendB && Sent(ptTTBB) && !cbxBBB.Checked) {
    Button(ptTTBB).Colour = TColour::Red;
    gbxBBB.Colour = TColour::Red;
  }
  if (resend && Sent(ptBUFR1)) {
    Button(ptBUFR1).Colour = TColour::Red;
    gbxBBB.Colour = TColour::Red;
  }
  if ((resend || resendT) && Sent(ptBUFR2)) {
    Button(ptBUFR2).Colour = TColour::Red;
    gbxBBB.Colour = TColour::Red;
  }

  if (!DetailsChanged) DetailsChanged = resend || resendB || resendT;
  if (Button(ptBUFR2).Enabled) gbxInfo.Colour = DetailsChanged ? TColour::Blue : TColour::Black;
}

void TAscentDetails::UpdateTTBB() {
  // Part B needs the sonde type for its sonde code or its 61616 section; with
  // the 61616 section on, whether a sonde needs it is only known once the
  // type is chosen, and a type that does not need it must not keep TTBB
  // disabled for good.
  if (!options_.Use61616 && !options_.InjectRaRa) Button(ptTTBB).Enabled = true;
  else Button(ptTTBB).Enabled = Valid[dtSondeType];
}

void TAscentDetails::UpdateBUFRButtons() {
  bool partI = false, partII = false;
  if (message_.Codes.ExtMeta != emNone) {
    partI = true;
    for (int tag = dtAscentNumber; tag <= dtTrainLength; ++tag) partI = partI && Valid[tag];
    partII = partI && Valid[dtTermination];
  } else {
    partI = partII = Valid[dtSondeType];
  }
  Button(ptBUFR1).Enabled = partI;
  Button(ptBUFR2).Enabled = partII;
  // Red while details are missing (a supervisor deleted, a serial emptied),
  // as when the ascent was opened; ValidateDetail makes it blue for changes
  // not yet in the send record.
  gbxInfo.Colour = partII ? TColour::Black : TColour::Red;
}

void TAscentDetails::OnInfoChange(int tag) {
  if (!Loaded) return;
  OperatorChange = true;
  DetailsChanged = true;
  AscvarChanged = true;
  ValidateDetail(tag);
}

void TAscentDetails::OnInfoClick(int tag) {
  if (!Loaded) return;
  ValidateDetail(tag);
}

void TAscentDetails::cbxBBBClick() {
  const bool on = cbxBBB.Checked;
  rbtRRx.Enabled = on && options_.RRx;
  rbtCCx.Enabled = on;
  cmbBBBChar.Enabled = on;
  if (on) {
    const int letter = cmbBBBChar.ItemIndex < 0 ? 0 : cmbBBBChar.ItemIndex;
    BBB = std::string(rbtCCx.Checked ? "CC" : "RR") + cmbBBBChar.Items[letter];
    gbxBBB.Colour = TColour::Blue;
  } else {
    BBB.clear();
    cmbBBBChar.ItemIndex = 0;
    cmbBBBChar.Text = "A";
    gbxBBB.Colour = TColour::Black;
  }
  lblBBB.Text = BBB;
}

void TAscentDetails::CommitObserver() {
  if (!options_.ObserverOn || !Valid[dtObserver]) return;
  const std::string& initials = cmbObserver.Text;
  if (FindComboItem(&cmbObserver.Items, initials) < 0) {
    AddObserver(initials);
    AscvarChanged = true;
  }
  cmbObserver.ItemIndex = FindComboItem(&cmbObserver.Items, initials);
}

void TAscentDetails::btnDelObserverClick() {
  auto& items = cmbObserver.Items;
  if (!options_.ObserverOn || cmbObserver.ItemIndex < 0 ||
      cmbObserver.ItemIndex >= static_cast<int>(items.size()))
    return;
  items.erase(items.begin() + cmbObserver.ItemIndex);
  cmbObserver.Text.clear();
  cmbObserver.ItemIndex = -1;
  if (!items.empty()) {
    cmbObserver.ItemIndex = 0;
    cmbObserver.Text = items[0];
  }
  // The list itself changed: keep it for the next run.
  AscvarChanged = true;
  ValidateDetail(dtObserver);
}

void TAscentDetails::EnterText(int tag, const std::string& text) {
  TControlState& c = Detail(tag);
  c.Text = text;
  if (tag == dtObserver) c.ItemIndex = FindComboItem(&c.Items, text);
  OnInfoChange(tag);
}

void TAscentDetails::ChooseItem(int tag, int index) {
  TControlState& c = Detail(tag);
  c.ItemIndex = index;
  if (tag != dtRepeated)
    c.Text = index >= 0 && index < static_cast<int>(c.Items.size()) ? c.Items[index] : "";
  OnInfoChange(tag);
}

void TAscentDetails::EnterValue(int tag, double value) {
  Detail(tag).Value = value;
  OnInfoChange(tag);
}

void TAscentDetails::SetBBB(bool on, bool correction, int letter) {
  cbxBBB.Checked = on;
  rbtCCx.Checked = correction;
  rbtRRx.Checked = !correction;
  cmbBBBChar.ItemIndex = letter;
  cmbBBBChar.Text = cmbBBBChar.Items[letter];
  cbxBBBClick();
}
