// The preview's text as lines: splitting a bulletin into memo lines, joining
// edited lines again, and the text the printer receives.
#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "shell/PreviewText.h"

namespace {

using Lines = std::vector<std::string>;

// CR, LF, CRLF and CR CR LF each end exactly one line, and a trailing end leaves a final empty
// line. For example, "\r\r\r\n" is a CR and then one CR CR LF, which gives three empty lines.
TEST(PreviewText, EveryKindOfLineEndEndsOneLine) {
  struct Case {
    std::string text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {""}},
      {"TTAA", {"TTAA"}},
      {"A\r\r\nB\r\r\nNNNN", {"A", "B", "NNNN"}},
      {"A\r\nB\nC\rD", {"A", "B", "C", "D"}},
      {"A\r\n", {"A", ""}},
      {"A\r\n\r\nB", {"A", "", "B"}},
      {"\r\r\r\n", {"", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SplitMemoLines(c.text), c.lines);
  }
}

// The most frequent end wins and an empty text gets CRLF. In the third case two CRLFs beat one CR
// CR LF.
TEST(PreviewText, EditedLinesGetTheLineEndTheBulletinUsesMost) {
  EXPECT_EQ(MainLineEnd(""), "\r\n");
  EXPECT_EQ(MainLineEnd("USRS01 RUMS\r\r\nTTAA 1\r\nCONT\r\r\nNNNN"), "\r\r\n");
  EXPECT_EQ(MainLineEnd("A\r\nB\r\nC\r\r\nD"), "\r\n");
  EXPECT_EQ(MainLineEnd("A\nB"), "\n");
  EXPECT_EQ(MainLineEnd("A\r\r\nB\r\nC"), "\r\r\n");  // a tie goes to the WMO line end
  const std::string bulletin = txt("ЩЭРС01 RUMS 151200\r\r\nПРИЗ 27612\r\r\nNNNN");
  // Splitting and then joining with the main end gives back the bulletin byte for byte.
  EXPECT_EQ(JoinMemoLines(SplitMemoLines(bulletin), MainLineEnd(bulletin)), bulletin);
}

// Output starts with four CRLFs, and every line gets 16 spaces and CRLF. An empty middle line
// keeps its indent, but an empty last line becomes a bare CRLF, as with empty text.
TEST(PreviewText, PrintTextIndentsEveryLineBelowFourEmptyLines) {
  const std::string indent(16, ' ');
  EXPECT_EQ(PrintText(SplitMemoLines("")), "\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(PrintText(SplitMemoLines(txt("TTAA 65121\r\r\n\r\r\nСЛОЙ\r\r\n"))),
            "\r\n\r\n\r\n\r\n" + indent + "TTAA 65121\r\n" + indent + "\r\n" + indent +
                txt("СЛОЙ") + "\r\n\r\n");
}

}  // namespace
