/*
 * Builds a self-contained demo station under root. It creates the settings, program, archive and
 * spool folders and copies five settings files from demoFolder, replacing older copies. It then
 * points the archive and spool entries of those copies at the new folders and writes one system-2
 * ascent into the archive's year/month folder.
 */
#include "tools/ascentgen/DemoStation.h"

#include <filesystem>

#include "base/MyIniFile.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

// The demo station's sounding system.
constexpr int kDemoSystem = 2;

}  // namespace

TDemoStation WriteDemoStation(const std::string& root, const std::string& demoFolder,
                              TDateTime launch, bool lastAscent) {
  namespace fs = std::filesystem;
  TDemoStation s{root + "cnf/", root + "prog/", root + "archive/", root + "spool/", ""};
  for (const std::string& f :
       {s.Settings, s.Program, s.Archive, s.Spool + "TLG/", s.Spool + "BUFR/"})
    fs::create_directories(f);
  for (const char* name :
       {"STATION.CNF", "NIMB2BFR.CNF", "DIRO.CNF", "BUFRCODES.CNF", "BUFRCODES.crc"})
    fs::copy_file(demoFolder + name, s.Settings + name, fs::copy_options::overwrite_existing);
  TMyIniFile(s.Settings + "NIMB2BFR.CNF").WriteString("OPTIONS", "Src", s.Archive + "{yyyy\\m}");
  TMyIniFile diro(s.Settings + "DIRO.CNF");
  diro.WriteString("SPOOLING", "TLGSave", s.Spool + "TLG/");
  diro.WriteString("SPOOLING", "BUFRSave", s.Spool + "BUFR/");

  const TDateFields f = DecodeDateTime(launch);
  TZefAscentRequest request;
  request.SystemCode = kDemoSystem;
  // The month is not zero-padded: a launch in March 2009 goes to archive/2009/3.
  request.Folder = s.Archive + std::to_string(f.Year) + "/" + std::to_string(f.Month);
  request.LaunchTime = launch;
  s.Ascent = WriteZefAscent(request).InfoFile;
  if (lastAscent) TMyIniFile(s.Program + "ASCVAR.CNF").WriteDateTime("LAST", "dt", launch);
  return s;
}
