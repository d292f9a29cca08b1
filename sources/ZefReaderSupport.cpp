/*
 * Implements the helpers the Zef table readers share: fixed-column slicing, number fields in which
 * a blank means missing, rounding and the wind rule, and the operator's questions. The field
 * parsers raise EZefConvertError, which a row loop turns into a question about the row, while
 * RaiseConversionError raises a plain EAeroError that ends the operation. AskRowError and the load
 * sequence's questions all go through AskOperator, which needs the message's Prompt.
 */
#include "sources/ZefReaderSupport.h"

#include <cmath>

#include "base/CodePage.h"
#include "base/Prompt.h"
#include "base/TextUtils.h"
#include "model/UAMessage.h"

namespace {
std::string NotANumber(const std::string& text) { return "'" + text + "'" + txt(" - не число"); }
}  // namespace

EZefConvertError::EZefConvertError(const std::string& field) : EAeroError(NotANumber(field)) {}

void RaiseConversionError(const std::string& where, const std::string& text) {
  throw EAeroError(where + ": " + NotANumber(text));
}

std::string_view Column(std::string_view line, size_t from, size_t width) {
  // Columns count from 1, so `from` 0, or one past the end of the line, gives an empty view;
  // substr clamps the width, so Column("abcdef", 5, 4) gives "ef".
  if (from == 0 || from > line.size()) return {};
  return line.substr(from - 1, width);
}

bool IsBlankText(std::string_view s) {
  return s.find_first_not_of(" \t") == std::string_view::npos;
}

double RealField(std::string_view field) {
  const std::string t = Trim(field);
  // A blank field is missing rather than an error; the trimmed text goes into the exception so
  // that the question quotes it without its blanks.
  if (t.empty()) return kMissing;
  double v = 0;
  if (!ParseReal(t, v)) throw EZefConvertError(t);
  return v;
}

double IntegerField(std::string_view field) {
  const std::string t = Trim(field);
  if (t.empty()) return kMissing;
  int v = 0;
  if (!ParseInteger(t, v)) throw EZefConvertError(t);
  // The integer comes back as a double so that the missing marker fits, as with RealField.
  return v;
}

long long RoundInt(double v) {
  // The negated test also sends NaN to the lower bound; clamping to ±9e18 keeps the cast to long
  // long defined.
  if (!(v > -9e18)) return -9000000000000000000LL;
  if (v > 9e18) return 9000000000000000000LL;
  return static_cast<long long>(std::nearbyint(v));
}

void NormaliseWind(double& dir, double& speed) {
  if (IsMissing(dir) || IsMissing(speed) || dir < 0 || speed < 0) {
    dir = kMissing;
    speed = kMissing;
    return;
  }
  // Only direction changes: speed 0.4 with direction 270 becomes calm (direction 0), and speed 5
  // with direction 0.3 becomes 360.
  if (RoundInt(speed) == 0) dir = 0;
  else if (RoundInt(dir) == 0) dir = 360;
}

float DewPointOf(double temp, double depression) {
  return static_cast<float>(IsPresent(temp) && IsPresent(depression) ? temp - depression
                                                                     : kMissing);
}

int AskOperator(const TUAMessage& msg, const std::string& question,
                const std::vector<std::string>& buttons, int icon, int defaultButton,
                int cancelButton) {
  // Without a prompt there is no one to answer, so the question is raised as the error text.
  if (!msg.Prompt) throw EAeroError("no prompt for the question: " + question);
  // The prompt gets the caption, then the question, then the button labels; its answer is passed
  // back as it is.
  std::vector<std::string> texts{txt("Запрос ") + msg.Ascent.SourceFile, question};
  texts.insert(texts.end(), buttons.begin(), buttons.end());
  return msg.Prompt->MCMessageBox(texts, icon, defaultButton, cancelButton);
}

TRowErrorAnswer AskRowError(const TUAMessage& msg, const std::string& what,
                            const std::string& row) {
  enum : int { kContinue = 1, kStop = 2 };
  // Answers are the 1-based places of the buttons; the third button, and any other answer, counts
  // as Cancel.
  const int answer =
      AskOperator(msg, what + row + txt("\rПродолжить ввод?"),
                  {txt("Продолжить"), txt("Прервать"), txt("Отменить")}, mcConfirmation, 1, 3);
  if (answer == kContinue) return TRowErrorAnswer::Continue;
  if (answer == kStop) return TRowErrorAnswer::Stop;
  return TRowErrorAnswer::Cancel;
}
