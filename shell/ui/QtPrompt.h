#pragma once
// Operator questions of the desktop program through Qt's message boxes, until
// the main window brings its own multi-button box.
#include "model/Prompt.h"

class QWidget;

class TQtPrompt : public TPrompt {
 public:
  explicit TQtPrompt(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }
  int MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons, int icon,
                 int defaultButton = 0) override;

 protected:
  int AskMC(const std::vector<std::string>& texts, int icon, int defaultButton,
            int cancelButton) override;

 private:
  QWidget* owner_;
};
