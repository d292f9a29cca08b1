// The form of the ascent details as the window first shows it: captions,
// hints, colours, the ranges of the number fields, the products' buttons.
#include "base/CodePage.h"
#include "bulletins/Products.h"
#include "shell/AscentDetails.h"

namespace {

// The hints of the product buttons, by tag - 1.
const char* const kButtonHints[] = {
    "Отправить часть А",
    "Отправить часть B",
    "Отправить часть C",
    "Отправить часть D",
    "Отправить СЛОЙ",
    "Отправить ПРИЗЕМНЫЙ СЛОЙ",
    "Создать и отправить BUFR с данными до 100 гПа",
    "Создать и отправить BUFR со всеми данными",
};

}  // namespace

// Sets the form before an ascent is opened: red prompts on the label and group box, the number
// field and the "repeated" group disabled, and every product button bold but disabled. The "&" in
// a caption marks the letter of its keyboard shortcut.
void TAscentDetails::SetDesignState() {
  lblAscent.Text = txt(" <=   Вы&берите выпуск");
  lblAscent.Colour = TColour::Red;
  lblAscent.Hint = txt("Выпуск");
  btnAscent.Text = txt("Вып&уск");
  btnAscent.Bold = true;
  btnAscent.Hint = txt("Выбрать выпуск");
  gbxInfo.Text = txt("Введите сведения о выпуске");
  gbxInfo.Colour = TColour::Red;
  gbxInfo.Bold = true;
  gbxInfo.Hint = txt("Ввод информации о выпуске");

  lblAscentNumber.Text = txt("&№");
  lblAscentNumber.Enabled = false;
  speAscentNumber.Enabled = false;
  // 1500 stays only until ReadAscentDefaults puts LastNumber + 1 into the field.
  speAscentNumber.Minimum = 0;
  speAscentNumber.Maximum = 1500;
  speAscentNumber.Value = 1500;
  speAscentNumber.Hint = txt("№ выпуска в году");

  rdgRepeated.Text = txt("Повторны&й");
  rdgRepeated.Items = {txt("Не&т"), txt("Д&а")};
  rdgRepeated.Enabled = false;
  rdgRepeated.Hint = txt("Для повторного выпуска указать \"Нет\"");

  lblObserver.Text = txt("Старший с&мены");
  btnDelObserver.Text = "-";
  btnDelObserver.Colour = TColour::Red;
  cmbObserver.Hint = txt("Инициалы старшего смены");
  // Typing is cut at kObserverLength characters; the serial number is cut at kSerialNumberLength
  // the same way.
  cmbObserver.MaxLength = static_cast<int>(kObserverLength);
  lblRaRa.Text = txt("Радиозо&нд/система");
  cmbRaRa.Editable = false;
  cmbRaRa.Hint = txt("Выбор типа радиозонда");
  edtSondeId.Hint = txt("Серийный номер радиозонда (радиоблока и датчиков)");
  edtSondeId.MaxLength = static_cast<int>(kSerialNumberLength);
  lblSondeId.Text = txt("№ &р/з");
  lblBalloon.Text = txt("Оболо&чка");
  cmbBalloon.Editable = false;
  cmbBalloon.Hint = txt("Тип оболочки");
  lblGas.Text = txt("Га&з");
  cmbGas.Editable = false;
  cmbGas.Hint = txt("Газ для наполнения оболочки");
  lblNozzleLift.Text = txt("По&д. сила, кг");
  // The range is 0.2 to 10 kg in steps of 0.1, with two decimals. MaxLength 4 fits the default,
  // since 1.1 shows as "1.10".
  speNozzleLift.Minimum = 0.2;
  speNozzleLift.Maximum = 10;
  speNozzleLift.Value = 1.1;
  speNozzleLift.Step = 0.1;
  speNozzleLift.Decimals = 2;
  speNozzleLift.MaxLength = 4;
  speNozzleLift.Hint = txt("Подъемная сила");
  lblTrainLen.Text = txt("Д&лина подвеса,м");
  // The range is 5 to 80 m in steps of 0.5, with one decimal; "20.0" and "80.0" both fit the
  // four-character limit.
  speTrainLen.Minimum = 5;
  speTrainLen.Maximum = 80;
  speTrainLen.Value = 20;
  speTrainLen.Step = 0.5;
  speTrainLen.Decimals = 1;
  speTrainLen.MaxLength = 4;
  speTrainLen.Hint = txt("Длина подвеса радиозонда к оболочке");
  lblTerminationReason.Text = txt("Прекра&щение");
  cmbTerminationReason.Editable = false;
  cmbTerminationReason.Hint = txt("Причина прекращения выпуска");

  // This is a grey placeholder group until Show61616 sets the label for the chosen sonde type.
  lbl61616.Text = "61616 00000";
  lbl61616.Colour = TColour::Grey;
  lbl61616.Hint = txt("Содержание раздела 10 (31313)");

  gbxBBB.Text = "BBB:";
  gbxBBB.Bold = true;
  cbxBBB.Text = "+";
  cbxBBB.Hint = txt("Включить в заголовок указатель BBB");
  rbtCCx.Text = "CCx";
  rbtCCx.Hint = txt("Исправленное сообщение");
  // CCx is preselected but disabled, like RRx and the letter list, so the first BBB switch-on
  // gives CC.
  rbtCCx.Checked = true;
  rbtCCx.Enabled = false;
  rbtRRx.Text = "RRx";
  rbtRRx.Enabled = false;
  rbtRRx.Hint = txt("Дополнительное сообщение");
  cmbBBBChar.Editable = false;
  // Builds 26 one-letter items, A to Z. Index 0 is "A", which matches SetBBB's letter 0.
  for (char c = 'A'; c <= 'Z'; ++c) cmbBBBChar.Items.emplace_back(1, c);
  cmbBBBChar.ItemIndex = 0;
  cmbBBBChar.Text = "A";
  cmbBBBChar.Enabled = false;

  // The tag minus one indexes both the eight hints and the eight buttons. RestoreFromSendRecord
  // later strikes out sent buttons and removes their bold.
  for (TProduct tag : kAllProducts) {
    TControlState& b = Button(tag);
    b.Text = ButtonCaption(tag);
    b.Hint = txt(kButtonHints[tag - 1]);
    b.Bold = true;
    b.Enabled = false;
  }
  btnClose2.Text = txt("Выход");
  btnClose2.Hint = txt("Закончить работу");
}
