/*
 * Answers the prompt's plain messages and multi-button questions with TmbxMC boxes over the owner
 * window. A plain message becomes a button list that pairs each caption with its mr result, and
 * the box's 1-based pressed index maps back to that result.
 */
#include "shell/ui/QtPrompt.h"

#include <QGuiApplication>

#include "base/CodePage.h"
#include "shell/ui/mbxMC.h"
#include "ui/QtText.h"

namespace {

struct tPlainButton {
  const char* caption;  // UTF-8
  int result;
};

// Captions in button order; the last entry is the one that Esc and the close box answer.
std::vector<tPlainButton> PlainButtons(TMsgButtons buttons) {
  switch (buttons) {
    case TMsgButtons::OK: return {{"OK", mrOk}};
    case TMsgButtons::OKCancel: return {{"OK", mrOk}, {"Отмена", mrCancel}};
    case TMsgButtons::YesNo: return {{"&Да", mrYes}, {"&Нет", mrNo}};
    case TMsgButtons::YesNoCancel: return {{"&Да", mrYes}, {"&Нет", mrNo}, {"Отмена", mrCancel}};
  }
  // A value outside the switch falls back to a lone OK.
  return {{"OK", mrOk}};
}

}  // namespace

int TQtPrompt::MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons,
                          int icon, int defaultButton) {
  const std::vector<tPlainButton> plain = PlainButtons(buttons);
  const int n = static_cast<int>(plain.size());
  std::string shown = caption.empty() ? Title() : caption;
  if (shown.empty()) shown = FromQ(QGuiApplication::applicationDisplayName());
  // TmbxMC's texts: caption, message, then one caption per button, put through txt as the
  // program's other literals are.
  std::vector<std::string> texts{shown, text};
  for (const tPlainButton& b : plain) texts.push_back(txt(b.caption));
  // Esc presses Cancel, else No, else the lone OK: the last button.
  const int cancel = n;
  // An icon out of range shows none; a default button outside 1...n is passed as 0.
  TmbxMC box(owner_, texts, icon < 0 || icon > mcNoIcon ? mcNoIcon : icon,
             defaultButton >= 1 && defaultButton <= n ? defaultButton : 0, cancel);
  const int pressed = box.exec();
  // Any answer outside 1...n, or the close box, counts as the last button: mrCancel for
  // YesNoCancel, mrNo for YesNo.
  if (box.ClosedByCloseBox() || pressed < 1 || pressed > n) return plain[cancel - 1].result;
  return plain[pressed - 1].result;
}

int TQtPrompt::AskMC(const std::vector<std::string>& texts, int icon, int defaultButton,
                     int cancelButton) {
  return ::MCMessageBox(owner_, texts, icon, defaultButton, cancelButton);
}
