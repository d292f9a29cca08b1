// The BUFR files of a generated ARM and a generated Zef ascent, byte for byte
// against the files kept in tests/data/bufr-bytes/.  The Linux build and the
// Windows build (run under Wine) both run this test, so both make these same
// bytes: the encoder, the readers and the generator behind them must not
// depend on the platform's arithmetic, library or file handling.
//
// After an intended change of the encoder, set AERO_BUFR_BYTES_OUT to a
// folder: the test writes the files it made there, to be looked at (bufrdump)
// and copied over the kept ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "GeneratedAscent.h"
#include "TestProfile.h"
#include "TestSupport.h"
#include "base/FileUtils.h"
#include "base/ScriptedPrompt.h"
#include "bufr/BUFRMessage.h"

namespace {

class ProductBytes : public ::testing::Test {
 protected:
  TTempDir dir;
  TScriptedPrompt prompt{TScriptedPrompt::TUnscripted::DefaultAnswer};

  // Writes both products of the loaded ascent and compares each file with
  // the kept one named <name>-I.bin / <name>-II.bin.
  void CheckProducts(TUAMessage& msg, const std::string& name) {
    for (const bool partI : {true, false}) {
      const std::string file = name + (partI ? "-I.bin" : "-II.bin");
      SCOPED_TRACE(file);
      msg.Profile.LevelCount = 0;
      for (auto& l : msg.Profile.Levels) l = tAscentLevel{};
      msg.SetPartI(partI);
      ASSERT_TRUE(msg.LoadAscent());
      SetFullMeta(msg);
      msg.Codes.ExtMeta = emSequenceWithGround;
      msg.Meta.Include61616 = true;
      for (int i = 3; i < msg.Profile.LevelCount; i += 29) msg.Profile.Levels[i].RejFlags = rfTemp;
      msg.Product.BUFRFile = dir / file;
      msg.Bufr.WMOMssgFmt = true;
      msg.Product.Heading = partI ? "IUKD90 RUMS 050000" : "IUSD90 RUMS 050000";
      msg.SetSequenceNumber(17);
      ASSERT_TRUE(WriteBUFR(msg, prompt));
      const std::string made = ReadTestFile(msg.Product.BUFRFile);
      if (const char* out = std::getenv("AERO_BUFR_BYTES_OUT"); out != nullptr)
        WriteTestFile(std::string(out) + "/" + file, made);
      const std::string kept = ReadTestFile(TestDataPath("bufr-bytes/" + file));
      ASSERT_EQ(made.size(), kept.size());
      size_t first = 0;
      while (first < made.size() && made[first] == kept[first]) ++first;
      EXPECT_EQ(first, made.size()) << "first differing byte at offset " << first;
    }
  }
};

TEST_F(ProductBytes, GeneratedZefAscent) {
  TZefAscentRequest request;
  request.SystemCode = 0;  // TAE-3 table with raw series and surface layer
  request.Folder = dir.Path() + "archive";
  request.Model.Seed = 4711;
  const auto ascent = OpenGeneratedZefAscent(request);
  ASSERT_TRUE(ascent);
  CheckProducts(ascent->Message, "zef");
}

TEST_F(ProductBytes, GeneratedArmAscent) {
  auto msg = std::make_unique<TuaARMMessage>();  // too large for the stack
  msg->Prompt = &prompt;
  TArmProfileParams params;
  params.Step = 4;
  ASSERT_TRUE(OpenGeneratedArmAscent(*msg, dir.Path(), SyntheticArmProfile(params)));
  CheckProducts(*msg, "arm");
}

}  // namespace
