/*
 * Tests how a four-part identifier text is parsed into series, issuer, issue and local identifier,
 * and how each malformed text is refused with a specific reason. Station tests write a STATION.CNF
 * into a temporary folder, load it into a test message, and then ask StationWigosId for the
 * identifier. StationWigosId uses the WIGOS key when it is present and otherwise a form built from
 * the station index. Its errors add the file, section, key and value in front of the parser's
 * reason.
 */
#include <gtest/gtest.h>

#include "TestMessage.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "model/WigosId.h"

namespace {

// Writes the given [Station] keys followed by a fixed [NIMB] section, loads the folder, and
// answers what LoadStation answers; the folder is removed when the function returns.
bool LoadStation(TTestMessage& m, const std::string& stationKeys) {
  TTempDir dir;
  WriteTestFile(dir / "STATION.CNF",
                "[Station]\r\n" + stationKeys +
                    "\r\n[NIMB]\r\nNIMB=2\r\nsingle=1\r\nAntennaHeightAbove=12\r\nRadome=1\r\n");
  return m.LoadStation(dir.Path(), 2);
}

TEST(WigosId, WrittenFormsAndTheirElements) {
  struct TCase {
    const char* text;
    tWigosId id;
  } cases[] = {
      {"0-20000-0-27612", {0, 20000, 0, "27612"}},
      {"0-20000-0-01001", {0, 20000, 0, "01001"}},
      {"14-65534-65534-ABCDEFGHIJKLMNOP", {14, 65534, 65534, "ABCDEFGHIJKLMNOP"}},
      {"0-643-1-DOLGO-PRUDNY", {0, 643, 1, "DOLGO-PRUDNY"}},  // the last part may hold dashes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseWigosId(c.text), c.id);
  }
}

// Every bad form is refused with the reason; the station's message adds file,
// key and value.
TEST(WigosId, BadFormsAndTheirMessages) {
  struct TCase {
    const char* text;
    const char* reason;
  } cases[] = {
      {"", "нужны четыре части: серия-издатель-выпуск-местный идентификатор"},
      {"27612", "нужны четыре части: серия-издатель-выпуск-местный идентификатор"},
      {"0-20000-27612", "нужны четыре части: серия-издатель-выпуск-местный идентификатор"},
      {"-20000-0-27612", "не указана серия"},
      {"0--0-27612", "не указан издатель"},
      {"0-20000--27612", "не указан номер выпуска"},
      {"0-20000-0-", "не указан местный идентификатор"},
      {"15-20000-0-27612", "серия 15 вне допустимого диапазона 0..14"},
      {"0-65535-0-27612", "издатель 65535 вне допустимого диапазона 0..65534"},
      {"0-20000-65535-27612", "номер выпуска 65535 вне допустимого диапазона 0..65534"},
      {"0-200000-0-27612", "издатель \"200000\" - не число"},
      {"+0-20000-0-27612", "серия \"+0\" - не число"},
      {"0- 20000-0-27612", "издатель \" 20000\" - не число"},
      {"0-2e4-0-27612", "издатель \"2e4\" - не число"},
      {"0-20000-0-ABCDEFGHIJKLMNOPQ", "местный идентификатор длиннее 16 знаков"},
      {"0-20000-0-DOLGOPRUDNY-27612", "местный идентификатор длиннее 16 знаков"},
      {"0-20000-0-276 12", "местный идентификатор содержит недопустимый знак"},
      {"0-20000-0-27612\t", "местный идентификатор содержит недопустимый знак"},
      {"0-20000-0-\xC4\xEE\xEB", "местный идентификатор содержит недопустимый знак"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each bad text is checked twice: the bare parser gives the reason alone, and the station
    // lookup gives the same reason prefixed with file, section, key and value.
    EXPECT_EQ(ErrorText([&] { ParseWigosId(c.text); }), txt(c.reason));
    TTestMessage m;
    m.Station.StationIndText = "27612";
    m.Station.WigosIdText = c.text;
    // Only the station check is skipped for the empty text; the direct parse above has already
    // confirmed that an empty text is refused.
    if (*c.text == '\0') continue;  // an empty key means the default form
    EXPECT_EQ(ErrorText([&] { StationWigosId(m); }),
              "STATION.CNF: [Station] WIGOS=" + std::string(c.text) + " - " + txt(c.reason));
  }
}

TEST(WigosId, TheStationKeyOrTheWmoIndexForm) {
  TTestMessage m;
  ASSERT_TRUE(LoadStation(m, "StationInd=1001\r\n"));
  // With no WIGOS key the text stays empty, and the identifier becomes 0-20000-0 with the index
  // padded to five digits, so 1001 gives "01001".
  EXPECT_EQ(m.Station.WigosIdText, "");
  EXPECT_EQ(StationWigosId(m), (tWigosId{0, 20000, 0, "01001"}));

  // Reloading into the same message replaces the earlier station; an explicit WIGOS key takes
  // precedence over the index form.
  ASSERT_TRUE(LoadStation(m, "StationInd=27612\r\nWIGOS=0-643-2-RUMS0042\r\n"));
  EXPECT_EQ(StationWigosId(m), (tWigosId{0, 643, 2, "RUMS0042"}));
}

// A bad identifier does not stop the start: the text products do not carry
// it.  The BUFR products ask for it and stop with the message.
TEST(WigosId, ABadStationKeyLoadsAndFailsWhenAsked) {
  TTestMessage m;
  // Loading still succeeds with this three-part text, and the error only appears when
  // StationWigosId is called.
  ASSERT_TRUE(LoadStation(m, "StationInd=27612\r\nWIGOS=0-20000-27612\r\n"));
  EXPECT_EQ(m.Station.StationIndText, "27612");
  EXPECT_EQ(ErrorText([&] { StationWigosId(m); }),
            "STATION.CNF: [Station] WIGOS=0-20000-27612 - " +
                txt("нужны четыре части: серия-издатель-выпуск-местный идентификатор"));
}

}  // namespace
