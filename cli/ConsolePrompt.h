#pragma once
// The operator's questions on the console: every message and question is
// printed (as UTF-8) with the answer given, which comes from the answers of
// the command line in order and, when they run out, is the question's
// default button.
#include <ostream>

#include "base/ScriptedPrompt.h"

class TConsolePrompt : public TScriptedPrompt {
 public:
  explicit TConsolePrompt(std::ostream& out)
      : TScriptedPrompt(TUnscripted::DefaultAnswer), out_(out) {}
  int MessageBox(const std::string& text, const std::string& caption, TMsgButtons buttons, int icon,
                 int defaultButton = 0) override;

 protected:
  int AskMC(const std::vector<std::string>& texts, int icon, int defaultButton,
            int cancelButton) override;

 private:
  std::ostream& out_;
};

// A Windows-1251 text for the console: UTF-8, each CR shown as a line break.
std::string ConsoleText(const std::string& text);
