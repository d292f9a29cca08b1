#pragma once
// What the fuzzing harnesses share: a private folder for the files a reader
// is given, one input standing for several files, a small loaded profile, and
// the rule that a reader's own error is an answer to bad input, not a finding.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"
#include "base/ScriptedPrompt.h"
#include "bulletins/DiroSettings.h"
#include "sources/UAZefMessage.h"

// This process's own folder (made on first use), ending with a separator.
const std::string& FuzzFolder();

// Writes the bytes to FuzzFolder() + name, or removes that file when there
// are none (nullopt), so that a missing file is one of the inputs too.
// Answers the full path.
std::string PutFuzzFile(const std::string& name, std::optional<std::string_view> bytes);

// An input that stands for several files holds them one after the other,
// divided by this line.  Parts beyond the input's own are missing.
inline constexpr std::string_view kNextFile = "\n=====NEXT FILE=====\n";
std::vector<std::optional<std::string_view>> SplitFiles(std::string_view data, size_t count);

// A plain ascent of a few levels from the surface to 10 hPa, for the readers
// that merge into a loaded profile.
void LoadSampleProfile(TUAMessage& msg);

// The settings folder of the demo station.
std::string DemoFolder();

// Runs a reader; EAeroError is its regular answer to input it refuses.  Any
// other exception leaves the harness and counts as a finding.
template <class F>
void Guarded(F&& read) {
  try {
    read();
  } catch (const EAeroError&) {
  }
}

// The bulletin builders' world: the demo station's settings, code lists and
// bulletin wording, and an opened system-2 ascent whose companion files the
// harness writes (FuzzFolder() + kAscentBase + extension).
inline constexpr const char* kAscentBase = "5.3.2009-11.0";
struct TBulletinFixture {
  TBulletinFixture();
  TScriptedPrompt Prompt{TScriptedPrompt::TUnscripted::DefaultAnswer};
  TUAZefMessage Message;
  tDiroSettings Settings;
};
TBulletinFixture& DemoBulletinFixture();
