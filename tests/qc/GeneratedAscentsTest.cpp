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
#include "qc/QcRun.h"
#include "qc/QcThresholds.h"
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
      EXPECT_TRUE(found.empty()) << a.Message()->Profile.LevelCount << " levels\n"
                                 << Describe(found);
    }
  }
}

}  // namespace

namespace {

using namespace qc;

bool NearStandard(double p) { return StandardIndex(p) >= 0; }

// The level where a fault goes in: in the middle troposphere, with
// everything measured from 4 levels below to 5 above and no standard level
// from 3 below on; of those the one whose neighbours lie closest together.
int FaultLevel(const TUAMessage& m) {
  int best = -1;
  double bestSpan = 1e9;
  for (int k = 4; k + 6 < m.Profile.LevelCount; ++k) {
    const double p = m.Profile.Levels[k].Pressure;
    if (p > 650 || p < 350) continue;
    bool ok = true;
    for (int i = k - 4; i <= k + 5 && ok; ++i) {
      const tAscentLevel& l = m.Profile.Levels[i];
      ok = IsPresent(l.Temp) && IsPresent(l.DewPoint) && IsPresent(l.Height) &&
           IsPresent(l.WindDir) && IsPresent(l.WindSpeed) &&
           (i < k - 3 || !NearStandard(l.Pressure));
    }
    if (!ok) continue;
    const double span = Spacing(m.Profile.Levels[k - 3].Pressure, m.Profile.Levels[k + 3].Pressure);
    if (span < bestSpan) {
      bestSpan = span;
      best = k;
    }
  }
  return best;
}

// Height the neighbours of level k span, km (as the spike checks measure it).
double SpanKm(const TUAMessage& m, int k) {
  return Spacing(m.Profile.Levels[k - 3].Pressure, m.Profile.Levels[k + 3].Pressure) / 1000;
}

struct tFault {
  const char* Name;
  TQcCheck Check;
  // Spoils the ascent at level k; answers the range of levels the finding
  // may name (a layer's fault is found where its limit is passed).
  std::pair<int, int> (*Inject)(TUAMessage& m, int k);
};

const tFault kFaults[] = {
    {"temperature spike", TQcCheck::TempSpike,
     [](TUAMessage& m, int k) {
       m.Profile.Levels[k].Temp +=
           static_cast<float>(1.5 * (kTempSpikeBase + kTempSpikeGradient * SpanKm(m, k)) + 1);
       return std::pair{k, k};
     }},
    {"superadiabatic layer", TQcCheck::Superadiabatic,
     [](TUAMessage& m, int k) {
       // Colder by up to 3.5 K over the levels of up to 100 m above k (at
       // most 3) and back.
       int top = k;
       while (top < k + 2 && m.Profile.Levels[top + 1].Height < m.Profile.Levels[k].Height + 100)
         ++top;
       const int span = top - k + 1;
       for (int i = 0; i < 2 * span - 1; ++i) {
         const double w = 1.0 - std::abs(i - (span - 1)) / static_cast<double>(span);
         m.Profile.Levels[k + i].Temp -= static_cast<float>(3.5 * w);
         m.Profile.Levels[k + i].DewPoint -= static_cast<float>(3.5 * w);
       }
       return std::pair{k, k + 2 * span - 2};
     }},
    {"dew point above temperature", TQcCheck::DewPointAboveTemp,
     [](TUAMessage& m, int k) {
       m.Profile.Levels[k].DewPoint = m.Profile.Levels[k].Temp + 1.0f;
       return std::pair{k, k};
     }},
    {"pressure drift", TQcCheck::Hydrostatic,
     [](TUAMessage& m, int k) {
       // From the first standard level above the fault level on, the heights
       // belong to other pressures.
       int s = k;
       while (s < m.Profile.LevelCount && !NearStandard(m.Profile.Levels[s].Pressure)) ++s;
       for (int i = s; i < m.Profile.LevelCount; ++i)
         if (IsPresent(m.Profile.Levels[i].Height)) m.Profile.Levels[i].Height += 150;
       return std::pair{s, s};
     }},
    {"wind spike", TQcCheck::WindSpike,
     [](TUAMessage& m, int k) {
       m.Profile.Levels[k].WindSpeed +=
           static_cast<float>(1.5 * (kWindSpikeBase + kWindSpikeGradient * SpanKm(m, k)) + 2);
       return std::pair{k, k};
     }},
    {"humidity drop-out", TQcCheck::HumidityDropout,
     [](TUAMessage& m, int k) {
       const double limit =
           kDropoutBase +
           kDropoutGradient *
               Spacing(m.Profile.Levels[k - 1].Pressure, m.Profile.Levels[k + 1].Pressure) / 1000;
       const double below = m.Profile.Levels[k - 1].Temp - m.Profile.Levels[k - 1].DewPoint;
       const double above = m.Profile.Levels[k + 1].Temp - m.Profile.Levels[k + 1].DewPoint;
       m.Profile.Levels[k].DewPoint =
           static_cast<float>(m.Profile.Levels[k].Temp - std::max(below, above) - limit - 10);
       return std::pair{k, k};
     }},
    {"stuck pressure", TQcCheck::PressureNotFalling,
     [](TUAMessage& m, int k) {
       for (int i = k; i < k + 5; ++i)
         m.Profile.Levels[i].Pressure = m.Profile.Levels[k - 1].Pressure;
       return std::pair{k, k};
     }},
};

TEST(GeneratedAscents, OneInjectedFaultGivesExactlyItsFinding) {
  for (int system = 0; system <= 8; ++system) {
    for (const tFault& fault : kFaults) {
      SCOPED_TRACE("system " + std::to_string(system) + ", " + fault.Name);
      TLoadedAscent a(system, 3);
      TUAMessage* m = a.Message();
      ASSERT_NE(m, nullptr);
      const int k = FaultLevel(*m);
      ASSERT_GE(k, 0);
      const auto [first, last] = fault.Inject(*m, k);
      const std::vector<tQcFinding> found = RunQualityChecks(QcProfileOf(*m));
      ASSERT_EQ(found.size(), 1u) << "fault at level " << k + 1 << "\n" << Describe(found);
      EXPECT_EQ(found[0].Check, fault.Check) << Describe(found);
      EXPECT_GE(found[0].Level, first) << Describe(found);
      EXPECT_LE(found[0].Level, last) << Describe(found);
      // Flagged out, the fault leaves nothing to find.
      for (int i = first; i <= last; ++i)
        m->Profile.Levels[i].RejFlags = QcCheckItems(fault.Check) & rfAll;
      if (fault.Check == TQcCheck::PressureNotFalling || fault.Check == TQcCheck::Hydrostatic)
        continue;  // a pressure goes with its whole level; heights are flagged one by one
      EXPECT_TRUE(RunQualityChecks(QcProfileOf(*m)).empty());
    }
  }
}

}  // namespace
