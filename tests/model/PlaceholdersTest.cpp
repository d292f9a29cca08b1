/*
 * Checks the bulletin-heading helpers one by one: date patterns in braces, BBB group placeholders,
 * #$hh escape decoding and blank stripping. It then checks them together through TTestMessage,
 * which builds a whole heading from settings loaded out of a DIRO.CNF written to a temporary
 * folder. LoadBUFRSettings must succeed before BuildHeading, because the templates come from those
 * settings.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestMessage.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/MyIniFile.h"
#include "delivery/Diro.h"
#include "model/Placeholders.h"

namespace {

// Every field differs and most are below ten, so each expected string tells padded from unpadded
// forms (05 against 5) and minutes (04) from months (03).
const TDateTime kTime = EncodeDateTime(2009, 3, 5, 7, 4, 9);  // 05.03.2009 07:04:09

TEST(ExpandDate, PatternElements) {
  struct TCase {
    const char* templ;
    const char* expected;
  } cases[] = {
      {"{ddhh}00", "050700"},
      {"{yyyy\\m}", "2009\\3"},
      {"{yyyy\\mm\\}", "2009\\03\\"},
      {"{yyyymmdd-hh}", "20090305-07"},
      {"{d.m.yyyy-h.n}", "5.3.2009-7.4"},
      {"{yymmddhh}", "09030507"},
      {"{hh:mm:ss}", "07:04:09"},  // m after an hour element means minutes
      {"{h:m:s}", "7:4:9"},
      {"{hhmm}", "0704"},
      {"{dd/mm/yyyy}", "05.03.2009"},
      {"{hh} {mm}", "07 03"},  // a new pair starts afresh: months
      {"{YYYY}", "YYYY"},      // capitals are not pattern letters
      {"{xdd!}", "x05!"},
      {"a{dd}b{hh}c", "a05b07c"},
      {"no placeholder", "no placeholder"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandDate(c.templ, kTime), c.expected) << c.templ;
}

TEST(ExpandDate, BracesItCannotExpandEndTheExpansion) {
  struct TCase {
    const char* templ;
    const char* expected;
  } cases[] = {
      {"a{}b{dd}", "a{}b{dd}"},  // empty pair
      {"a}b{dd}", "a}b{dd}"},    // "}" before the first "{"
      {"{dd}x{}y{hh}", "05x{}y{hh}"},
      {"{dd", "{dd"},    // no "}" at all
      {"{{dd}}", "05"},  // "{dd" gives "{05", then "{05}" gives "05"
  };
  // Expansion runs left to right and stops at the first brace pair it cannot expand, leaving that
  // pair and all that follows as written; as the cases trace, {dd}x{}y{hh} gives 05x{}y{hh}.
  for (const auto& c : cases) EXPECT_EQ(ExpandDate(c.templ, kTime), c.expected) << c.templ;
}

TEST(ExpandBBB, EachPlaceholderKind) {
  struct TCase {
    const char* templ;
    const char* bbb;
    std::string expected;
  } cases[] = {
      {"HEAD<BBB>", "CCA", "HEAD[CCA]"},
      {"HEAD<BBB>", "", "HEAD"},  // no group: head and tail vanish too
      {"HEAD<BBX>", "CCA", "HEAD[COR]"},
      {"HEAD<BBX>", "RRA", "HEAD[RTD]"},
      {"HEAD<BBR>", "RRB", "HEAD[" + txt("РРБ") + "]"},
      {"HEAD<BBR>", "CCC", "HEAD[" + txt("ЦЦВ") + "]"},
      {"HEAD<BBR>", "CCZ", "HEAD[" + txt("ЦЦЩ") + "]"},
      {"HEAD<BRX>", "RRA", "HEAD[" + txt("РТД") + "]"},
      {"HEAD<BRX>", "CCB", "HEAD[" + txt("ЦОР") + "]"},
      {"HEAD<BRX>", "", "HEAD"},
      {"A<BBB>B<BBB>", "CCA", "A[CCA]B<BBB>"},        // only the first occurrence
      {"<BBX> and <BBB>", "CCA", "<BBX> and [CCA]"},  // <BBB> is looked for first
      {"<BRX><BBR>", "RRA", "<BRX>[" + txt("РРА") + "]"},
      {"<bbb>", "CCA", "<bbb>"},
  };
  // The head "[" and tail "]" appear only around a non-empty group. <BBX> turns the CC and RR
  // kinds into COR and RTD, and the national forms write the same in national letters. Only the
  // first match is replaced, case-sensitively, with <BBB> searched before <BBX>.
  for (const auto& c : cases)
    EXPECT_EQ(ExpandBBB(c.templ, "[", c.bbb, "]"), c.expected) << c.templ << " " << c.bbb;
}

TEST(ExpandBBB, NationalFormNeedsAThreeLetterGroup) {
  // A group of two letters, or one with a digit, throws EAeroError, while an empty group gives
  // empty output without error.
  EXPECT_THROW(ExpandBBB("<BBR>", "", "CC", ""), EAeroError);
  EXPECT_THROW(ExpandBBB("<BBR>", "", "CC1", ""), EAeroError);
  EXPECT_EQ(ExpandBBB("<BBR>", "", "", ""), "");
}

TEST(DecodeEscapes, BoundaryCases) {
  struct TCase {
    std::string text;
    std::string expected;
  } cases[] = {
      {"#$2", "#$2"},  // three characters: unchanged
      {"#$20", " "},
      {"#$41#$42", "AB"},
      {"#$4g1", "#$4g1"},  // not hexadecimal
      {"#$G0x", "#$G0x"},
      {"ab#$4", "ab#$4"},      // the digits must lie within the text
      {"x#$0d#$0A", "x\r\n"},  // either letter case
      {"##$23", "##"},
      {"#$23$41", "#$41"},  // a decoded "#" starts nothing
      {"IUKD90#$20RUMS#$20{ddhh}00<BBB>", "IUKD90 RUMS {ddhh}00<BBB>"},
      {"", ""},
      {std::string("#$00ab", 6), std::string("\0ab", 3)},
  };
  // An escape is #$ plus two hex digits of either case, lying wholly inside the text; anything
  // else is copied as is, and decoded bytes are not scanned again.
  for (const auto& c : cases) EXPECT_EQ(DecodeEscapes(c.text), c.expected) << c.text;
}

TEST(DecodeEscapes, UndoesEncodeEscapesForEveryByte) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  const std::string encoded = EncodeEscapes(all);
  // Each of the 256 bytes must encode to printable ASCII 33..126, and decoding must restore the
  // exact string, NUL included.
  for (char c : encoded) {
    const auto u = static_cast<unsigned char>(c);
    EXPECT_TRUE(u > 32 && u < 127) << int(u);
  }
  EXPECT_EQ(DecodeEscapes(encoded), all);
}

TEST(StripBlanks, RemovesBlanksAndControlCharacters) {
  // The explicit length 25 keeps the final 0x01 byte in the input; blanks, tab, CR, LF and that
  // byte are all dropped.
  EXPECT_EQ(StripBlanks(std::string("IUKD90 RUMS\t05\r\n0000 CCA\x01", 25)), "IUKD90RUMS050000CCA");
  EXPECT_EQ(StripBlanks(txt("СЛОЙ 1")), txt("СЛОЙ1"));  // bytes above 127 stay
}

TEST(Heading, BuiltFromTheDefaultTemplates) {
  TTestMessage m;
  TTempDir dir;
  WriteTestFile(dir / "DIRO.CNF", "[BUFR]\r\nCenter=4\r\n");
  ASSERT_TRUE(LoadBUFRSettings(TMyIniFile(dir / "DIRO.CNF"), m));
  m.Ascent.NominalTime = EncodeDateTime(2024, 5, 14, 12, 0);
  m.SetPartI(true);
  m.BuildHeading("");
  EXPECT_EQ(m.Product.Heading, "IUKD90 RUMS 141200");
  m.BuildHeading("CCA");
  EXPECT_EQ(m.Product.Heading, "IUKD90 RUMS 141200 CCA");
  m.SetPartI(false);
  m.BuildHeading("RRB");
  EXPECT_EQ(m.Product.Heading, "IUSD90 RUMS 141200 RRB");
  // ExpandTemplate stores nothing.
  EXPECT_EQ(m.ExpandTemplate("{yyyymmdd-hh}<BBX>", "CCA"), "20240514-12 COR");
  EXPECT_EQ(m.Product.Heading, "IUSD90 RUMS 141200 RRB");
}

TEST(Heading, EmptyBBBHeadJoinsTheGroupWithoutABlank) {
  TTestMessage m;
  TTempDir dir;
  WriteTestFile(dir / "DIRO.CNF",
                "[BUFR]\r\nBUFRBBBHead=\r\nBUFRBBBTail=#$0D#$0D#$0A\r\n"
                "IUKHead=IUKD99#$20RUMS#$20{ddhh}00<BBB>\r\n");
  ASSERT_TRUE(LoadBUFRSettings(TMyIniFile(dir / "DIRO.CNF"), m));
  m.Ascent.NominalTime = EncodeDateTime(2024, 5, 5, 0, 0);
  m.BuildHeading("CCA");
  // With an empty head the group joins the time directly, and the tail decoded from #$0D#$0D#$0A
  // ends the heading with CR CR LF.
  EXPECT_EQ(m.Product.Heading, "IUKD99 RUMS 050000CCA\r\r\n");
}

}  // namespace
