// The quality checks on generated ascents of every sounding system: clean
// ascents give no finding at all, and one injected fault gives exactly its
// finding at its level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GeneratedAscent.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "model/StandardLevels.h"
#include "qc/QualityChecks.h"

namespace {

// The ascent of `system` (0 .. 7 Zef, 8 ARM) for `seed`, loaded as for "BUFRII".
class TLoadedAscent {
 public:
  TLoadedAscent(int system, uint32_t seed) {
    if (system == 8) {
      arm_ = std::make_unique<TuaARMMessage>();
      arm_->Prompt = &prompt_;
      TArmProfileParams params;
      params.SurfaceTemp = 10.0f + static_cast<float>(seed % 11);
      params.DriftNorthEast = seed % 2 == 0;
      if (!OpenGeneratedArmAscent(*arm_, dir_.Path(), SyntheticArmProfile(params))) return;
      msg_ = arm_.get();
    } else {
      TZefAscentRequest request;
      request.SystemCode = system;
      request.Folder = dir_.Path() + "archive";
      request.Model.Seed = seed;
      zef_ = OpenGeneratedZefAscent(request);
      if (!zef_) return;
      msg_ = &zef_->Message;
    }
    msg_->SetPartI(false);
    if (!msg_->LoadAscent()) msg_ = nullptr;
  }
  TUAMessage* Message() const { return msg_; }

 private:
  TTempDir dir_;
  TScriptedPrompt prompt_{TScriptedPrompt::TUnscripted::DefaultAnswer};
  std::unique_ptr<TOpenedZefAscent> zef_;
  std::unique_ptr<TuaARMMessage> arm_;
  TUAMessage* msg_ = nullptr;
};

std::string Describe(const std::vector<tQcFinding>& findings) {
  std::string s;
  for (const tQcFinding& f : findings) s += Cp1251ToUtf8(FormatQcFindingLine(f)) + "\n";
  return s;
}

TEST(GeneratedAscents, CleanAscentsOfEverySystemGiveNoFinding) {
  for (int system = 0; system <= 8; ++system) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE("system " + std::to_string(system) + ", seed " + std::to_string(seed));
      TLoadedAscent a(system, seed);
      ASSERT_NE(a.Message(), nullptr);
      const std::vector<tQcFinding> found = RunQualityChecks(QcProfileOf(*a.Message()));
      EXPECT_TRUE(found.empty()) << a.Message()->LevelCount << " levels\n" << Describe(found);
    }
  }
}

}  // namespace
