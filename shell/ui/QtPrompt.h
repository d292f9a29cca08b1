#pragma once
// The desktop program's operator questions: the multi-button questions and
// the plain messages both in the program's own message box (TmbxMC).
#include "base/Prompt.h"

class QWidget;

class TQtPrompt : public TPrompt {
 public:
  explicit TQtPrompt(QWidget* owner = nullptr) : owner_(owner) {}
  // The window the boxes are centred on and stay above.
  void SetOwner(QWidget* owner) { owner_ = owner; }
  // An empty caption shows the title (Title()), or before the start-up knows
  // it the application's name.  Esc and the close box
  // answer Cancel, or No without a Cancel button, or OK for a lone OK.
  int MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons, int icon,
                 int defaultButton = 0) override;

 protected:
  int AskMC(const std::vector<std::string>& texts, int icon, int defaultButton,
            int cancelButton) override;

 private:
  QWidget* owner_;
};
