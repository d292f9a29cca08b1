// The open dialog's size column in Russian: Qt's own "64 байты" is not.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "ui/RussianFileColumns.h"

namespace {

TEST(RussianFileColumns, SizesTakeTheRussianPlural) {
  const struct {
    qint64 bytes;
    const char* shown;
  } cases[] = {
      {0, "0 байт"},     {1, "1 байт"},        {2, "2 байта"},   {4, "4 байта"},
      {5, "5 байт"},     {11, "11 байт"},      {12, "12 байт"},  {14, "14 байт"},
      {21, "21 байт"},   {22, "22 байта"},     {64, "64 байта"}, {111, "111 байт"},
      {112, "112 байт"}, {1023, "1023 байта"},
  };
  for (const auto& c : cases) EXPECT_EQ(RussianFileSize(c.bytes).toStdString(), c.shown) << c.bytes;
  // From 1024 on in kilobytes and up, Cyrillic units, a decimal comma.
  for (qint64 bytes : {qint64{1536}, qint64{5} << 20}) {
    const QString shown = RussianFileSize(bytes);
    EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << shown.toStdString();
  }
  EXPECT_TRUE(RussianFileSize(1536).startsWith(QStringLiteral("1,5 ")))
      << RussianFileSize(1536).toStdString();
}

}  // namespace
