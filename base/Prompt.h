#pragma once
// Questions to the operator.  The core never shows a window: every question
// goes through this interface.  The desktop program answers with its message
// boxes, tests and aerosend-cli with scripted answers.
#include <string>
#include <vector>

// Icons of the multi-button box.
enum TMCIcon { mcWarning = 0, mcError = 1, mcInformation = 2, mcConfirmation = 3, mcNoIcon = 4 };

// Buttons of a plain message box.
enum class TMsgButtons { OK, OKCancel, YesNo, YesNoCancel };

// Results of a plain message box.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Answers of MCMessageBox besides the button numbers: the close box answers
// as button 2 does, whatever the buttons are, and a question whose arguments
// break the rules is not asked.
constexpr int kMCClosed = 2;
constexpr int kMCNotAsked = 0;

class TPrompt {
 public:
  virtual ~TPrompt() = default;

  // The multi-button question.  texts[0] is the caption, texts[1] the
  // question, texts[2..N+1] the captions of buttons 1..N (1 <= N <= 4).
  // icon 0..4 (TMCIcon); defaultButton and cancelButton 0..N.  Answers the
  // number of the pressed button, 2 when the box is closed with its close box,
  // and 0 without asking anything when the arguments break these rules.
  int MCMessageBox(const std::vector<std::string>& texts, int icon, int defaultButton,
                   int cancelButton);

  // A plain message box; answers a TModalResult.  defaultButton counts from 1
  // (0: the first).
  virtual int MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons,
                         int icon, int defaultButton = 0) = 0;

  // A plain message with an OK button, captioned with the title.
  void ShowMessage(const std::string& text) { MessageBox(text, title_, TMsgButtons::OK, mcNoIcon); }

  // The caption of messages that bring none of their own: the application
  // title once the start-up knows it; empty before, when the front end
  // shows the program's name.
  void SetTitle(const std::string& title) { title_ = title; }
  const std::string& Title() const { return title_; }

  // Whether arguments are acceptable to MCMessageBox.
  static bool ValidMCArguments(const std::vector<std::string>& texts, int icon, int defaultButton,
                               int cancelButton);

 protected:
  // Shows an accepted multi-button question.
  virtual int AskMC(const std::vector<std::string>& texts, int icon, int defaultButton,
                    int cancelButton) = 0;

 private:
  std::string title_;
};
