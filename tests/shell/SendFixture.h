#pragma once
// The fixture of the send workflow tests: the demo station's settings with
// spool folders in a temporary folder, a generated ascent of a Zef system
// (text products) or of the ARM family (BUFR products, whose full profile
// loads there), the real start-up that reopens it, and the workflow over the
// send services a test supplies.  Questions go to a scripted prompt that
// takes the default answer unless told otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ShellFixture.h"
#include "base/ScriptedPrompt.h"
#include "bulletins/Products.h"
#include "delivery/Ascvar.h"
#include "shell/Clock.h"
#include "shell/MainWindowStartup.h"
#include "shell/SendWorkflow.h"
#include "tools/ascentgen/ARMAscentWriter.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

// Whether a question or message shown through the prompt contains text.
inline bool Shown(const TScriptedPrompt& prompt, const std::string& text) {
  for (const auto& q : prompt.Asked())
    if (q.Text().find(text) != std::string::npos) return true;
  return false;
}

class TSendFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = dir.Path() + "cnf/";
    program = dir.Path() + "prog/";
    archive = dir.Path() + "archive/";
    spool = dir.Path() + "spool/";
    CopyDemoSettings(settings);
    for (const auto& f : {program, archive, spool + "TLG/", spool + "BUFR/"})
      std::filesystem::create_directories(f);
    Diro("SPOOLING", "TLGSave", spool + "TLG/");
    Diro("SPOOLING", "BUFRSave", spool + "BUFR/");
  }

  void Diro(const char* section, const char* key, const std::string& value) {
    SetValue(settings + "DIRO.CNF", section, key, value);
  }
  void Option(const char* section, const char* key, const std::string& value) {
    SetValue(settings + "NIMB2BFR.CNF", section, key, value);
  }

  // A Zef ascent of system 2 launched two hours ago.
  void ZefAscent() {
    Option("OPTIONS", "Src", archive + "{yyyy\\m}");
    TZefAscentRequest request;
    request.SystemCode = 2;
    request.Folder = archive + "2024/5";
    request.LaunchTime = launch;
    request.RadioZondType = 58;
    WriteZefAscent(request);
    SetValue(program + "ASCVAR.CNF", "LAST", "dt", FormatDateTime(launch));
  }

  // An ARM-family ascent of the same term.
  void ArmAscent() {
    SetValue(settings + "STATION.CNF", "NIMB", "NIMB", "8");
    Option("OPTIONS", "Src", archive);
    TArmAscent a;
    a.DataRoot = archive;
    a.NominalTime = EncodeDateTime(2024, 5, 15, 12, 0);
    a.LaunchTime = launch;
    a.StationIndex = 27612;
    a.Records = SyntheticArmProfile({});
    WriteArmAscent(a);
    SetValue(program + "ASCVAR.CNF", "LAST", "dt", FormatDateTime(a.NominalTime));
  }

  // The start-up reopens the ascent; the send workflow gets DIRO.CNF's
  // bulletin settings and channel tasks and the services.
  void StartWith(TSendServices& services) {
    clock.Set(launch + 2.0 / 24);
    startup = std::make_unique<TMainWindowStartup>(std::vector<std::string>{"-C", settings},
                                                   program, prompt, clock);
    ASSERT_EQ(startup->Run(), TStartupOutcome::Ready) << startup->FatalText;
    ASSERT_TRUE(Details().Loaded);
    workflow = std::make_unique<TSendWorkflow>(Details(), startup->Core->Diro, startup->Core->Tasks,
                                               services);
    prompt.Clear();
  }

  TAscentDetails& Details() { return *startup->Core->Details; }
  // The counters live in ASCVAR.CNF, where the send workflow takes its
  // numbers from.
  void StoreCounter(const std::function<void(tSendCounters&)>& set) {
    Details().Counters = UpdateSendCounters(Details().AscvarFile(), set);
  }
  TUAMessage& Message() { return *startup->Core->Message; }
  bool Recorded(TProduct product) {
    return FileExists(ChangeFileExt(Message().Ascent.SourceFile, ".GTS")) &&
           TMyIniFile(ChangeFileExt(Message().Ascent.SourceFile, ".GTS"))
               .ValueExists("GTS", SendRecordKey(product));
  }

  TTempDir dir;
  std::string settings, program, archive, spool;
  TDateTime launch = EncodeDateTime(2024, 5, 15, 11, 31);
  TScriptedPrompt prompt{TScriptedPrompt::TUnscripted::DefaultAnswer};
  TFixedClock clock{0, 3};
  std::unique_ptr<TMainWindowStartup> startup;
  std::unique_ptr<TSendWorkflow> workflow;
};

}  // namespace
