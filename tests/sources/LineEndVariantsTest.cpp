// The readers of every Zef system (.info, TAE-3 in both forms, special
// points, raw series with .SP, surface layer, profile file) load the same
// levels, bit for bit, whatever line ends the files use (LF, CR LF, CR CR LF,
// CR alone) and whether a byte-order mark stands before them.
#include <gtest/gtest.h>

#include <cstring>

#include "TestSupport.h"
#include "base/ScriptedPrompt.h"
#include "sources/UAZefMessage.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

struct tLoaded {
  bool opened = false;
  uint8_t sondeCode = 0;
  std::string cloudGroup;
  std::vector<tAscentLevel> levels;
  size_t questions = 0;
};

// Writes the system's ascent into folder in the variant and loads it whole
// (PartI false) or up to 100 hPa.
tLoaded Load(int system, const std::string& folder, const tLineEndVariant& v, bool partI) {
  TZefAscentRequest request;
  request.SystemCode = system;
  request.Folder = folder;
  request.Model.Seed = static_cast<uint32_t>(300 + system);
  if (!TUAZefMessage::UsesTAE3(system)) request.Model.JetMaxSpeed = 112;
  const TZefAscent a = WriteZefAscent(request);
  RewriteTextFiles(folder, v);

  tLoaded out;
  TUAZefMessage m;
  TScriptedPrompt prompt;
  SetGeneratedStation(m, request);
  m.Station.SystemCode = static_cast<uint8_t>(system);
  m.Prompt = &prompt;
  out.opened = m.AssignSourceFile(a.InfoFile, out.sondeCode);
  if (!out.opened) return out;
  m.SetPartI(partI);
  EXPECT_TRUE(m.LoadAscent()) << v.Name;
  out.cloudGroup = m.Ascent.CloudGroup;
  out.levels.assign(m.Profile.Levels.begin(), m.Profile.Levels.begin() + m.Profile.LevelCount);
  out.questions = prompt.Asked().size();
  return out;
}

class ZefLineEnds : public ::testing::TestWithParam<int> {};

TEST_P(ZefLineEnds, EveryVariantLoadsTheLevelsOfTheLFFiles) {
  for (const bool partI : {false, true}) {
    SCOPED_TRACE(partI ? "BUFR I" : "BUFRII");
    TTempDir dir;
    const tLoaded reference = Load(GetParam(), dir / "LF", kLineEndVariants[0], partI);
    ASSERT_TRUE(reference.opened);
    ASSERT_GT(reference.levels.size(), 20u);
    for (const tLineEndVariant& v : kLineEndVariants) {
      SCOPED_TRACE(v.Name);
      const tLoaded loaded = Load(GetParam(), dir / v.Name, v, partI);
      ASSERT_TRUE(loaded.opened);
      EXPECT_EQ(loaded.sondeCode, reference.sondeCode);
      EXPECT_EQ(loaded.cloudGroup, reference.cloudGroup);
      EXPECT_EQ(loaded.questions, reference.questions);
      ASSERT_EQ(loaded.levels.size(), reference.levels.size());
      for (size_t i = 0; i < loaded.levels.size(); ++i)
        EXPECT_EQ(std::memcmp(&loaded.levels[i], &reference.levels[i], sizeof(tAscentLevel)), 0)
            << "level " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, ZefLineEnds, ::testing::Range(0, 8));

}  // namespace
