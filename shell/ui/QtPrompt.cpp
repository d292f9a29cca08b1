#include "shell/ui/QtPrompt.h"

#include <QMessageBox>
#include <QPushButton>

#include "ui/QtText.h"

namespace {

QMessageBox::Icon IconOf(int icon) {
  switch (icon) {
    case mcWarning: return QMessageBox::Warning;
    case mcError: return QMessageBox::Critical;
    case mcInformation: return QMessageBox::Information;
    case mcConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
  }
}

// A caption may carry more text after a zero byte; the window shows the part
// before it.
QString Caption(const std::string& text) { return ToQ(text.substr(0, text.find('\0'))); }

}  // namespace

int TQtPrompt::MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons,
                          int icon, int defaultButton) {
  struct Choice {
    QMessageBox::StandardButton button;
    int result;
  };
  std::vector<Choice> choices;
  switch (buttons) {
    case TMsgButtons::OK: choices = {{QMessageBox::Ok, mrOk}}; break;
    case TMsgButtons::OKCancel:
      choices = {{QMessageBox::Ok, mrOk}, {QMessageBox::Cancel, mrCancel}};
      break;
    case TMsgButtons::YesNo: choices = {{QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}}; break;
    case TMsgButtons::YesNoCancel:
      choices = {
          {QMessageBox::Yes, mrYes}, {QMessageBox::No, mrNo}, {QMessageBox::Cancel, mrCancel}};
      break;
  }
  QMessageBox box(IconOf(icon), Caption(caption), ToQ(text), QMessageBox::NoButton, owner_);
  for (const Choice& c : choices) box.addButton(c.button);
  const size_t def = defaultButton >= 1 ? static_cast<size_t>(defaultButton - 1) : 0;
  if (def < choices.size()) box.setDefaultButton(choices[def].button);
  const int pressed = box.exec();
  for (const Choice& c : choices)
    if (pressed == c.button) return c.result;
  return buttons == TMsgButtons::YesNo ? mrNo : mrCancel;
}

int TQtPrompt::AskMC(const std::vector<std::string>& texts, int icon, int defaultButton,
                     int cancelButton) {
  QMessageBox box(IconOf(icon), Caption(texts[0]), ToQ(texts[1]), QMessageBox::NoButton, owner_);
  std::vector<QPushButton*> buttons;
  for (size_t i = 2; i < texts.size(); ++i)
    buttons.push_back(box.addButton(ToQ(texts[i]), QMessageBox::AcceptRole));
  if (defaultButton > 0) box.setDefaultButton(buttons[defaultButton - 1]);
  if (cancelButton > 0) box.setEscapeButton(buttons[cancelButton - 1]);
  box.exec();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i) + 1;
  return 2;  // closed with the window's close box
}
