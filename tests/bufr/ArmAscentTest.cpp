// BUFR products of generated ARM-family ascents, read through the ARM source
// and written through WriteBUFR, checked by both decoders.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BufrTestSupport.h"
#include "GeneratedAscent.h"
#include "TestSupport.h"
#include "base/ScriptedPrompt.h"
#include "bufr/BUFRMessage.h"
#include "sources/UAARMMessage.h"

namespace {

struct TArmProduct : ::testing::Test {
  TTempDir dir;
  TScriptedPrompt prompt{TScriptedPrompt::TUnscripted::DefaultAnswer};
  std::unique_ptr<TuaARMMessage> msg = std::make_unique<TuaARMMessage>();

  // A record every `step` seconds; with maxRecords the step is widened until
  // the series fits (the standard levels the source adds need room too).
  void Open(double step, size_t maxRecords = 0) {
    TArmProfileParams params;
    params.Step = step;
    std::vector<TArmRecord> records = SyntheticArmProfile(params);
    while (maxRecords && records.size() > maxRecords) {
      params.Step *= 1.01;
      records = SyntheticArmProfile(params);
    }
    msg->Prompt = &prompt;
    ASSERT_TRUE(OpenGeneratedArmAscent(*msg, dir.Path(), std::move(records)));
  }

  // Loads the product's levels and checks its message through both decoders
  // and through the file WriteBUFR writes.
  void Check(int ext, bool include61616, bool partI) {
    ClearLevels();
    msg->SetPartI(partI);
    ASSERT_TRUE(msg->LoadAscent());
    msg->Ascent.CloudGroup = "75462";
    msg->ValidateCloudGroup();
    SetFullMeta(*msg);
    msg->Codes.ExtMeta = static_cast<TExtMeta>(ext);
    msg->Meta.Include61616 = include61616;
    // A few of the operator's marks.
    for (int i = 3; i < msg->Profile.LevelCount; i += 41) msg->Profile.Levels[i].RejFlags = rfTemp;
    for (int i = 7; i < msg->Profile.LevelCount; i += 59) msg->Profile.Levels[i].RejFlags = rfWind;
    SCOPED_TRACE("ExtMeta " + std::to_string(ext) + (include61616 ? " 61616" : "") +
                 (partI ? " BUFR I" : " BUFRII") + ", " + std::to_string(msg->Profile.LevelCount) +
                 " levels");
    EncodeAndDecode(*msg);
    msg->Product.BUFRFile = dir / "product.bin";
    msg->Bufr.WMOMssgFmt = false;
    ASSERT_TRUE(WriteBUFR(*msg, prompt));
    EXPECT_EQ(ReadTestFile(msg->Product.BUFRFile), EncodeBUFRMessage(*msg));
  }

  void ClearLevels() {
    msg->Profile.LevelCount = 0;
    for (auto& l : msg->Profile.Levels) l = tAscentLevel{};
  }
};

TEST_F(TArmProduct, EveryExtentAndBothProducts) {
  Open(10);
  for (int ext : {0, 1, 2, 3, 4})
    for (bool include61616 : {false, true})
      for (bool partI : {true, false}) Check(ext, include61616, partI);
}

TEST_F(TArmProduct, AscentOfNearlyThreeThousandLevels) {
  Open(2.0, 2975);
  Check(2, true, false);
  EXPECT_GE(msg->Profile.LevelCount, 2900) << "the generated ascent came out too short";
  EXPECT_LE(msg->Profile.LevelCount, kMaxLevels);
}

}  // namespace
