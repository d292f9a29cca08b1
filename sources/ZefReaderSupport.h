#pragma once
// Small pieces the Zef table readers share: fixed columns, number fields that
// may be blank, the wind rule, and the operator's questions.
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"

class TUAMessage;

// A field that is not a number.  The readers turn it into their operator
// question; it never leaves a reader.
class EZefConvertError : public EAeroError {
 public:
  explicit EZefConvertError(const std::string& field);
};

// The number-conversion error for a text that should have been a number:
// it ends the operation (a name, a header), unlike EZefConvertError.  where
// names the file and the place the text was taken from.
[[noreturn]] void RaiseConversionError(const std::string& where, const std::string& text);

// Characters from 1-based column `from`, at most `width` of them; shorter or
// empty when the line ends first.
std::string_view Column(std::string_view line, size_t from, size_t width = std::string_view::npos);
// Blank (only spaces and tabs, or empty).
bool IsBlankText(std::string_view s);

// A real field with blanks on either side; blank gives missing.  Raises
// EZefConvertError for any other text that is not a number.
double RealField(std::string_view field);
// The same for an integer field.
double IntegerField(std::string_view field);

// Round to the nearest integer, ties to even, safe for any double.
long long RoundInt(double v);

// The wind rule of the tables: a missing or negative speed or direction makes
// both missing; a speed that rounds to 0 is calm (direction 0); a direction
// that rounds to 0 with wind is north (360).
void NormaliseWind(double& dir, double& speed);

// A row's dew point from its temperature and dew-point depression; missing
// when either is.
float DewPointOf(double temp, double depression);

// Asks the operator through the message's prompt: caption "Запрос " +
// SourceFile.  Raises EAeroError when the message has no prompt.
int AskOperator(const TUAMessage& msg, const std::string& question,
                const std::vector<std::string>& buttons, int icon, int defaultButton,
                int cancelButton);

// What the operator wants after a row that cannot be read.
enum class TRowErrorAnswer { Continue, Stop, Cancel };

// The question every table reader asks about a row it cannot read:
// what + the row + "Продолжить ввод?", with "Продолжить" (default),
// "Прервать" and "Отменить" (Esc).
TRowErrorAnswer AskRowError(const TUAMessage& msg, const std::string& what, const std::string& row);
