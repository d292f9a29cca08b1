#pragma once
// A prompt that answers from a script: the answers are given in advance, in
// the order the questions will come; every question asked is recorded with
// its texts so that a caller can check what the operator would have seen.
#include <deque>
#include <string>
#include <vector>

#include "base/Prompt.h"

struct TAskedQuestion {
  bool multiButton = false;        // MCMessageBox (true) or a plain box
  std::vector<std::string> texts;  // MC: caption, question, buttons; plain: text, caption
  TMsgButtons buttons = TMsgButtons::OK;
  int icon = 0, defaultButton = 0, cancelButton = 0;
  int answer = 0;
  // The question text (MC: texts[1]; plain: texts[0]).
  const std::string& Text() const { return multiButton ? texts[1] : texts[0]; }
};

class TScriptedPrompt : public TPrompt {
 public:
  // What to do when a question comes that the script has no answer for.
  enum class TUnscripted {
    Fail,           // raise EAeroError naming the question
    DefaultAnswer,  // the default button (MC), or OK / the default plain answer
  };
  explicit TScriptedPrompt(TUnscripted policy = TUnscripted::Fail) : policy_(policy) {}

  // Queues the answer to the next question (button number, or TModalResult).
  TScriptedPrompt& Answer(int answer) {
    answers_.push_back(answer);
    return *this;
  }
  int MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons, int icon,
                 int defaultButton = 0) override;

  const std::vector<TAskedQuestion>& Asked() const { return asked_; }
  size_t PendingAnswers() const { return answers_.size(); }
  void Clear() {
    asked_.clear();
    answers_.clear();
  }

 protected:
  int AskMC(const std::vector<std::string>& texts, int icon, int defaultButton,
            int cancelButton) override;

 private:
  int NextAnswer(const TAskedQuestion& q, int defaultAnswer);
  TUnscripted policy_;
  std::deque<int> answers_;
  std::vector<TAskedQuestion> asked_;
};
