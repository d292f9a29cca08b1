// BUFR products of generated Zef-family ascents, loaded through the Zef
// source's own LoadAscent and written through WriteBUFR, checked by both
// decoders.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "BufrTestSupport.h"
#include "TestSupport.h"
#include "base/ScriptedPrompt.h"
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
    msg.StationIndText = std::to_string(request.StationInd);
    msg.StationGroundHeight = request.StationBarometerHeight;
    msg.StationRSReleaseHeight = request.StationBarometerHeight;
    msg.Prompt = &prompt;
    uint8_t code = 0;
    ASSERT_TRUE(msg.AssignSourceFile(a.InfoFile, code));
  }

  void Check(int ext, bool include61616, bool partI) {
    msg.LevelCount = 0;
    for (auto& l : msg.Levels) l = tAscentLevel{};
    msg.SetPartI(partI);
    ASSERT_TRUE(msg.LoadAscent());
    ASSERT_GT(msg.LevelCount, 10);
    // The generated ascent brings its own cloud group; the decoder check
    // expects the one it knows.
    msg.CloudGroup = "75462";
    msg.ValidateCloudGroup();
    SetFullMeta(msg);
    msg.ExtMeta = static_cast<TExtMeta>(ext);
    msg.Meta.Include61616 = include61616;
    for (int i = 2; i < msg.LevelCount; i += 23) msg.Levels[i].RejFlags = rfHumidity;
    for (int i = 5; i < msg.LevelCount; i += 31) msg.Levels[i].RejFlags = rfAll;
    SCOPED_TRACE("system " + std::to_string(msg.SystemCode) + ", ExtMeta " + std::to_string(ext) +
                 (include61616 ? " 61616" : "") + (partI ? " BUFR I" : " BUFRII") + ", " +
                 std::to_string(msg.LevelCount) + " levels");
    EncodeAndDecode(msg);
    msg.BUFRFile = dir / "product.bin";
    msg.WMOMssgFmt = true;
    msg.Heading = "IUKA01 RUMS 050000";
    msg.SetSequenceNumber(12);
    ASSERT_TRUE(WriteBUFR(msg, prompt));
    const std::string file = ReadTestFile(msg.BUFRFile);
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

TEST_F(ZefProductTest, TableOfNearlyThreeThousandRows) {
  Open(0, 2990);
  Check(1, true, false);
  EXPECT_GE(msg.LevelCount, 2900);
}

}  // namespace
