/*
 * Answers each question from the queued script in the order questions arrive, falls back to the
 * policy once the queue is empty, and records every question in asked_, whether answered or not.
 */
#include "base/ScriptedPrompt.h"

#include "base/CodePage.h"
#include "base/Error.h"

int TScriptedPrompt::NextAnswer(const TAskedQuestion& q, int defaultAnswer) {
  TAskedQuestion rec = q;
  if (!answers_.empty()) {
    rec.answer = answers_.front();
    answers_.pop_front();
  } else if (policy_ == TUnscripted::DefaultAnswer) {
    rec.answer = defaultAnswer;
  } else {
    // The unanswered question is recorded before the throw, so Asked() still shows the question
    // that failed.
    asked_.push_back(rec);
    throw EAeroError("unscripted question: " + q.Text());
  }
  asked_.push_back(rec);
  return rec.answer;
}

int TScriptedPrompt::MessageBox(const std::string& text, const std::string& caption,
                                TMsgButtons buttons, int icon, int defaultButton) {
  TAskedQuestion q;
  q.texts = {text, caption};
  q.buttons = buttons;
  q.icon = icon;
  q.defaultButton = defaultButton;
  // The default plain answer follows defaultButton counted from 1: with YesNoCancel, 3 gives
  // mrCancel, 2 gives mrNo and anything else, 0 included, gives mrYes.
  int def = mrOk;
  switch (buttons) {
    case TMsgButtons::OK: def = mrOk; break;
    case TMsgButtons::OKCancel: def = defaultButton == 2 ? mrCancel : mrOk; break;
    case TMsgButtons::YesNo: def = defaultButton == 2 ? mrNo : mrYes; break;
    case TMsgButtons::YesNoCancel:
      def = defaultButton == 3 ? mrCancel : defaultButton == 2 ? mrNo : mrYes;
      break;
  }
  // A plain message with only OK is no question: it takes no scripted answer.
  if (buttons == TMsgButtons::OK) {
    q.answer = mrOk;
    asked_.push_back(q);
    return mrOk;
  }
  return NextAnswer(q, def);
}

int TScriptedPrompt::AskMC(const std::vector<std::string>& texts, int icon, int defaultButton,
                           int cancelButton) {
  TAskedQuestion q;
  q.multiButton = true;
  q.texts = texts;
  q.icon = icon;
  q.defaultButton = defaultButton;
  q.cancelButton = cancelButton;
  // An MC defaultButton of 0 names no button, so the fallback answer is button 1.
  return NextAnswer(q, defaultButton == 0 ? 1 : defaultButton);
}
