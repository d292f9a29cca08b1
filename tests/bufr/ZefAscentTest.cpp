// BUFR products of generated Zef-family ascents, loaded through the Zef
// source's own LoadAscent and written through WriteBUFR, checked by both
// decoders.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "BufrTestSupport.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "base/TextUtils.h"
#include "bufr/BUFRMessage.h"
#include "sources/UAZefMessage.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

class ZefProductTest : public ::testing::Test {
 protected:
  TTempDir dir;
  TScriptedPrompt prompt{TScriptedPrompt::TUnscripted::DefaultAnswer};
  TUAZefMessage msg;

  void Open(int system, int tableRows = 0) {
    TZefAscentRequest request;
    request.SystemCode = system;
    request.Folder = dir.Path() + "archive";
    request.Model.Seed = static_cast<uint32_t>(700 + system);
    request.TableRows = tableRows;
    const TZefAscent a = WriteZefAscent(request);
    SetGeneratedStation(msg, request);
    msg.Station.StationIndText = std::to_string(request.StationInd);
    msg.Station.StationGroundHeight = request.StationBarometerHeight;
    msg.Station.StationRSReleaseHeight = request.StationBarometerHeight;
    msg.Prompt = &prompt;
    uint8_t code = 0;
    ASSERT_TRUE(msg.AssignSourceFile(a.InfoFile, code));
  }

  void Check(int ext, bool include61616, bool partI) {
    msg.Profile.LevelCount = 0;
    for (auto& l : msg.Profile.Levels) l = tAscentLevel{};
    msg.SetPartI(partI);
    ASSERT_TRUE(msg.LoadAscent());
    ASSERT_GT(msg.Profile.LevelCount, 10);
    // The generated ascent brings its own cloud group; the decoder check
    // expects the one it knows.
    msg.Ascent.CloudGroup = "75462";
    msg.ValidateCloudGroup();
    SetFullMeta(msg);
    msg.Codes.ExtMeta = static_cast<TExtMeta>(ext);
    msg.Meta.Include61616 = include61616;
    for (int i = 2; i < msg.Profile.LevelCount; i += 23)
      msg.Profile.Levels[i].RejFlags = rfHumidity;
    for (int i = 5; i < msg.Profile.LevelCount; i += 31) msg.Profile.Levels[i].RejFlags = rfAll;
    SCOPED_TRACE("system " + std::to_string(msg.Station.SystemCode) + ", ExtMeta " +
                 std::to_string(ext) + (include61616 ? " 61616" : "") +
                 (partI ? " BUFR I" : " BUFRII") + ", " + std::to_string(msg.Profile.LevelCount) +
                 " levels");
    EncodeAndDecode(msg);
    msg.Product.BUFRFile = dir / "product.bin";
    msg.Bufr.WMOMssgFmt = true;
    msg.Product.Heading = "IUKA01 RUMS 050000";
    msg.SetSequenceNumber(12);
    ASSERT_TRUE(WriteBUFR(msg, prompt));
    const std::string file = ReadTestFile(msg.Product.BUFRFile);
    const std::string bare = EncodeBUFRMessage(msg);
    // The enveloped file carries the bare message unchanged.
    EXPECT_NE(file.find(bare), std::string::npos);
  }
};

class ZefProduct : public ZefProductTest, public ::testing::WithParamInterface<int> {};

// One TAE-3 system of each form and the profile systems.
INSTANTIATE_TEST_SUITE_P(Systems, ZefProduct, ::testing::Values(0, 1, 2, 4, 5));

TEST_P(ZefProduct, BothProductsDecodeToTheLoadedLevels) {
  Open(GetParam());
  for (bool partI : {true, false}) Check(2, true, partI);
  Check(0, false, false);
  Check(4, true, false);
}

// Pressures (Pa) of the levels a message carries, as ecCodes reads them.
std::vector<double> DecodedPressures(const std::string& message) {
  std::vector<double> p;
  for (const tDecodedValue& v : DecodeWithEcCodes(message).Values)
    if (v.Code == 7004 && !v.Missing) p.push_back(v.Value);
  return p;
}

// One table row with a pressure of 0 used to end "BUFR I" there (everything
// up to 100 hPa after it lost), then to be left out with a notice.  A
// pressure not above 0 is impossible: both products stop, naming the level;
// once the operator has rejected that level it alone is left out.
TEST_F(ZefProductTest, AZeroPressureStopsUntilItsLevelIsRejected) {
  for (const int system : {0, 2, 3}) {
    SCOPED_TRACE("system " + std::to_string(system));
    Open(system);
    const bool tae3 = TUAZefMessage::UsesTAE3(system);
    const std::string table = ChangeFileExt(msg.Ascent.SourceFile, tae3 ? ".tae3" : ".prof");
    std::string text = ReadTestFile(table);
    // The first row above 600 hPa: its pressure field becomes 0.
    msg.Profile.LevelCount = 0;
    msg.SetPartI(false);
    ASSERT_TRUE(msg.LoadAscent());
    int row = 0;
    while (row < msg.Profile.LevelCount && !(msg.Profile.Levels[row].Pressure < 600)) ++row;
    ASSERT_LT(row, msg.Profile.LevelCount);
    const bool formA = tae3 && TUAZefMessage::TAE3FormOf(system) == TTAE3Form::A;
    const std::string field = FormatReal(formA ? 7 : 8, 1, msg.Profile.Levels[row].Pressure);
    const size_t at = text.find(field);
    ASSERT_NE(at, std::string::npos) << field;
    text.replace(at, field.size(), std::string(field.size() - 3, ' ') + "0.0");
    WriteTestFile(table, text);
    msg.Ascent.CloudGroup = "75462";
    msg.Product.BUFRFile = dir / "zero.bin";
    for (const bool partI : {true, false}) {
      SCOPED_TRACE(partI ? "BUFR I" : "BUFRII");
      msg.Profile.LevelCount = 0;
      msg.SetPartI(partI);
      ASSERT_TRUE(msg.LoadAscent());
      msg.Ascent.CloudGroup = "75462";
      msg.ValidateCloudGroup();
      SetFullMeta(msg);
      int zero = -1, usable = 0;
      for (int i = 0; i < msg.Profile.LevelCount; ++i) {
        if (!TUAMessage::LevelUsable(msg.Profile.Levels[i])) continue;
        if (msg.Profile.Levels[i].Pressure == 0) zero = i;
        else ++usable;
      }
      ASSERT_GE(zero, 0);
      DeleteFileAt(msg.Product.BUFRFile);  // the good one of "BUFR I"
      TScriptedPrompt stop(TScriptedPrompt::TUnscripted::DefaultAnswer);
      EXPECT_FALSE(WriteBUFR(msg, stop));
      ASSERT_FALSE(stop.Asked().empty());
      const std::string asked = Cp1251ToUtf8(stop.Asked()[0].Text());
      EXPECT_NE(asked.find("уровень " + std::to_string(zero + 1) + " (0.0 гПа)"), std::string::npos)
          << asked;
      EXPECT_FALSE(FileExists(msg.Product.BUFRFile));

      msg.Profile.Levels[zero].RejFlags = rfAll;
      int omitted = -1;
      const std::vector<double> p = DecodedPressures(EncodeBUFRMessage(msg, &omitted));
      EXPECT_EQ(omitted, 0);
      EXPECT_EQ(static_cast<int>(p.size()), usable);
      for (const double pa : p) EXPECT_GT(pa, 0);
      // "BUFR I" still reaches 100 hPa.
      if (partI) {
        EXPECT_EQ(*std::min_element(p.begin(), p.end()), 10000);
      }
      TScriptedPrompt notices(TScriptedPrompt::TUnscripted::DefaultAnswer);
      ASSERT_TRUE(WriteBUFR(msg, notices));
    }
  }
}

TEST_F(ZefProductTest, TableOfNearlyThreeThousandRows) {
  Open(0, 2990);
  Check(1, true, false);
  EXPECT_GE(msg.Profile.LevelCount, 2900);
}

}  // namespace
