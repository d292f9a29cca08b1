// What the number field lets the operator type: ASCII digits, one decimal
// point (or a comma, which becomes the point) where the field has decimals, at most its maximum
// length; a text that is no number yet (empty, ".") may stand while typing.
#include <gtest/gtest.h>

#include <QValidator>

#include "shell/ui/SpinField.h"

namespace {

struct tTypedText {
  int decimals;
  const char* text;
  QValidator::State expected;
  const char* kept = nullptr;  // the text the field keeps, when it differs
};

TEST(SpinField, TakesDigitsAndOneDecimalPointWithinItsLength) {
  const tTypedText cases[] = {
      {0, "1500", QValidator::Acceptable},
      {0, "", QValidator::Intermediate},
      {0, "1.5", QValidator::Invalid},  // no decimals in a whole-number field
      {0, "-1", QValidator::Invalid},
      {0, "12a", QValidator::Invalid},
      {0, "15000", QValidator::Invalid},  // longer than 4 characters
      {2, "0.25", QValidator::Acceptable},
      {2, "1.", QValidator::Acceptable},
      {2, ".", QValidator::Intermediate},
      {2, ".5", QValidator::Acceptable},
      {2, "1.2.", QValidator::Invalid},
      {2, "1,5", QValidator::Acceptable, "1.5"},
      {2, "1,", QValidator::Acceptable, "1."},
      {2, ",", QValidator::Intermediate, "."},
      {2, "1.2,", QValidator::Invalid},
      {0, "1,", QValidator::Invalid},
      {2, "1e2", QValidator::Invalid},
      {2, "\u0661", QValidator::Invalid},  // a digit, but not an ASCII one
      {2, " 1", QValidator::Invalid},
  };
  for (const tTypedText& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with " + std::to_string(c.decimals) + " decimals");
    TSpinField field;
    field.setDecimals(c.decimals);
    field.SetMaxLength(4);
    QString text = QString::fromUtf8(c.text);
    int pos = 0;
    EXPECT_EQ(field.validate(text, pos), c.expected);
    if (c.expected != QValidator::Invalid) {
      EXPECT_EQ(text, QString::fromUtf8(c.kept ? c.kept : c.text));
    }
  }
}

}  // namespace
