/*
 * Prints each message box and multiple-choice question, together with the answer TScriptedPrompt
 * chose, as UTF-8 text on the stream it was given. Each override asks the base class for the
 * answer first and then echoes the text, so the printed answer is always the one returned.
 * ConsoleText turns the Windows-1251 texts into what the console shows.
 */
#include "cli/ConsolePrompt.h"

#include "base/CodePage.h"

std::string ConsoleText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Message texts break lines with a lone CR; bulletins with CR CR LF.
    if (text[i] == '\r') {
      // A CR followed by LF or by another CR is dropped, and a lone CR becomes a line break. For
      // example, "a\r\r\nb" skips both CRs and keeps the LF, giving "a\nb"; "a\rb" also gives
      // "a\nb".
      if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r')) continue;
      out += '\n';
    } else {
      out += text[i];
    }
  }
  return Cp1251ToUtf8(out);
}

int TConsolePrompt::MessageBox(const std::string& text, const std::string& caption,
                               TMsgButtons buttons, int icon, int defaultButton) {
  const int answer = TScriptedPrompt::MessageBox(text, caption, buttons, icon, defaultButton);
  out_ << "> ";
  // The program's title captions a window; on the console it would only
  // repeat itself before every message.
  if (!caption.empty() && caption != Title()) out_ << ConsoleText(caption) << ": ";
  out_ << ConsoleText(text);
  if (buttons != TMsgButtons::OK) {
    // Any answer that is not yes, no or ok is shown as cancel.
    const char* name = answer == mrYes  ? "yes"
                       : answer == mrNo ? "no"
                       : answer == mrOk ? "ok"
                                        : "cancel";
    out_ << " [" << name << "]";
  }
  out_ << "\n";
  return answer;
}

int TConsolePrompt::AskMC(const std::vector<std::string>& texts, int icon, int defaultButton,
                          int cancelButton) {
  const int answer = TScriptedPrompt::AskMC(texts, icon, defaultButton, cancelButton);
  // texts[0] and texts[1] are printed as the heading, so both must exist. Options are numbered
  // from 1: texts[2] is option 1, and the chosen one gets an arrow.
  out_ << "? " << ConsoleText(texts[0]) << ": " << ConsoleText(texts[1]) << "\n";
  for (size_t b = 2; b < texts.size(); ++b)
    out_ << "    " << (b - 1) << ") " << ConsoleText(texts[b])
         << (static_cast<int>(b - 1) == answer ? "   <- " : "") << "\n";
  // An answer that names no listed option has no arrow, so it is printed as a number. With three
  // options (size 5), answers 0 and 4 both land here.
  if (answer < 1 || answer + 1 >= static_cast<int>(texts.size()))
    out_ << "    answer " << answer << "\n";
  return answer;
}
