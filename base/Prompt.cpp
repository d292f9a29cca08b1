/*
 * Checks the rules of a multi-button question and hands only an accepted one to the front end's
 * AskMC; a rejected one answers 0 unasked.
 */
#include "base/Prompt.h"

bool TPrompt::ValidMCArguments(const std::vector<std::string>& texts, int icon, int defaultButton,
                               int cancelButton) {
  // n is the button count, because two texts are caption and question: three texts give one
  // button.
  const int n = static_cast<int>(texts.size()) - 2;
  return n >= 1 && n <= 4 && icon >= 0 && icon <= 4 && defaultButton >= 0 && defaultButton <= n &&
         cancelButton >= 0 && cancelButton <= n;
}

int TPrompt::MCMessageBox(const std::vector<std::string>& texts, int icon, int defaultButton,
                          int cancelButton) {
  if (!ValidMCArguments(texts, icon, defaultButton, cancelButton)) return 0;
  return AskMC(texts, icon, defaultButton, cancelButton);
}
