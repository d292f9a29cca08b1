#pragma once
// A station for aerosend-cli run as a process: the demo settings in a
// folder of the test, spool folders beside them, and one generated ascent of
// a Zef system or of the ARM family, as the end-to-end tests use it.
#include <filesystem>
#include <string>

#include "ShellFixture.h"
#include "tools/ascentgen/ARMAscentWriter.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

struct tCliStation {
  std::string Settings, Archive, Spool;  // folders, ending with "/"
  std::string Ascent;                    // the ascent's main file
  std::string BUFRFolder;                // where its BUFR files go
};

// Under root: cnf/ (the demo settings for sounding system `system`),
// archive/ with the ascent launched 15.05.2024 11:31 (seed: the atmosphere
// of a Zef ascent; the ARM ascent's surface is seed - 1 degrees warmer than
// the generator's default), spool/TLG/ and spool/BUFR/.
inline tCliStation MakeCliStation(const std::string& root, int system, uint32_t seed = 1) {
  tCliStation s{root + "cnf/", root + "archive/", root + "spool/", {}, {}};
  CopyDemoSettings(s.Settings);
  for (const auto& f : {s.Archive, s.Spool + "TLG/", s.Spool + "BUFR/"})
    std::filesystem::create_directories(f);
  SetValue(s.Settings + "DIRO.CNF", "SPOOLING", "TLGSave", s.Spool + "TLG/");
  SetValue(s.Settings + "DIRO.CNF", "SPOOLING", "BUFRSave", s.Spool + "BUFR/");
  SetValue(s.Settings + "STATION.CNF", "NIMB", "NIMB", std::to_string(system));
  const TDateTime launch = EncodeDateTime(2024, 5, 15, 11, 31);
  if (system == 8) {
    SetValue(s.Settings + "NIMB2BFR.CNF", "OPTIONS", "Src", s.Archive);
    SetValue(s.Settings + "NIMB2BFR.CNF", "ARM", "TLGPath", s.Archive);
    TArmAscent a;
    a.DataRoot = s.Archive;
    a.NominalTime = EncodeDateTime(2024, 5, 15, 12, 0);
    a.LaunchTime = launch;
    a.StationIndex = 27612;
    TArmProfileParams p;
    p.SurfaceTemp += static_cast<float>(seed) - 1.0f;
    a.Records = SyntheticArmProfile(p);
    s.Ascent = WriteArmAscent(a).StgFile;
    s.BUFRFolder = s.Archive + "RESULT/2405/";
    return s;
  }
  SetValue(s.Settings + "NIMB2BFR.CNF", "OPTIONS", "Src", s.Archive + "{yyyy\\m}");
  TZefAscentRequest request;
  request.SystemCode = system;
  request.Folder = s.Archive + "2024/5";
  request.LaunchTime = launch;
  request.RadioZondType = 58;
  request.Model.Seed = seed;
  s.Ascent = WriteZefAscent(request).InfoFile;
  s.BUFRFolder = ExtractFilePath(s.Ascent);
  return s;
}

}  // namespace
