// ascentgen: writes a synthetic ascent in the files of a Zef sounding system
// (systems 0 ... 7) or of the ARM family (system 8).
//   ascentgen --system N --out FOLDER [--seed S] [--levels N] [--rows N]
//             [--launch "dd.mm.yyyy hh:nn"] [--station IIiii] [--no-spoints]
//             [--no-ground] [--no-raw] [--no-sp] [--tae03] [--kn04] [--jet M/S]
//             [--text FOLDER] [--txt-ext] [--last-in ASCVAR.CNF]
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "base/CmdLine.h"
#include "base/CodePage.h"
#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "base/ProgramVersion.h"
#include "base/TextUtils.h"
#include "tools/ascentgen/ARMAscentWriter.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

const char kUsage[] =
    "usage: ascentgen --system N --out FOLDER [--seed S] [--levels N] [--rows N]\n"
    "                 [--launch \"dd.mm.yyyy hh:nn\"] [--station IIiii]\n"
    "                 [--no-spoints] [--no-ground] [--no-raw] [--no-sp]\n"
    "                 [--tae03] [--kn04] [--jet M/S] [--text FOLDER] [--txt-ext]\n"
    "                 [--last-in ASCVAR.CNF]\n"
    "Writes a synthetic ascent of Zef sounding system N (0 ... 7) into FOLDER and\n"
    "prints the path of its .info file on the first line.\n"
    "System 8 is the ARM family: FOLDER is the data root (NIMB2BFR.CNF's Src),\n"
    "which gets RAW\\yymm\\yymmddhh.stg, RESULT\\yymm\\yymmddhh.EDT and the text\n"
    "products ttaa ... priz (in --text FOLDER instead, the ARM section's TLGPath;\n"
    "named ttaa.txt ... with --txt-ext); the nominal hour is the launch time\n"
    "rounded up to a whole hour, and the .stg's path is printed first.  The\n"
    "Zef-only switches (--levels ... --jet) are refused there.\n"
    "--last-in (with --launch) names the ascent as the last one handled in that\n"
    "ASCVAR.CNF, so that aerosend's start-up reopens it.\n"
    "  -h, --help  this text\n"
    "  --version   the version\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

bool IntArg(const std::string& text, int& value) { return ParseInteger(text, value); }

constexpr int kArmSystem = 8;

// An ARM-family ascent: the same launch, station and seed as a Zef one
// would take; the seed picks the surface temperature and the drift.
int WriteArm(const TZefAscentRequest& request, const std::string& textFolder, bool txtExt,
             const std::string& lastIn) {
  TArmAscent a;
  a.DataRoot = request.Folder;
  a.TextFolder = textFolder;
  a.UseTxtExt = txtExt;
  a.LaunchTime = request.LaunchTime != 0 ? request.LaunchTime : EncodeDateTime(2009, 3, 5, 11, 0);
  // The nominal hour: the launch time rounded up to a whole hour (a
  // launch at 11:31 is the 12:00 ascent).
  a.NominalTime = std::ceil(a.LaunchTime * 24.0 - 1.0 / 3600.0) / 24.0;
  a.StationIndex = static_cast<int32_t>(request.StationInd);
  TArmProfileParams params;
  params.SurfaceTemp = 10.0f + static_cast<float>(request.Model.Seed % 11);
  params.DriftNorthEast = request.Model.Seed % 2 == 0;
  a.Records = SyntheticArmProfile(params);
  try {
    const TArmAscentFiles files = WriteArmAscent(a);
    // The start-up looks for the ascent of the nominal hour.
    if (!lastIn.empty()) TMyIniFile(lastIn).WriteDateTime("LAST", "dt", a.NominalTime);
    std::printf("%s\n", Cp1251ToUtf8(files.StgFile).c_str());
    std::printf("%s\n", Cp1251ToUtf8(files.EdtFile).c_str());
    std::printf("%zu records, %zu text products\n", a.Records.size(), files.TextFiles.size());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ascentgen: %s\n", Cp1251ToUtf8(e.what()).c_str());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (HelpRequested(args)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (VersionRequested(args)) {
    std::fputs(VersionText("ascentgen").c_str(), stdout);
    return 0;
  }
  TZefAscentRequest request;
  bool haveSystem = false;
  bool zefOnly = false;  // a switch that only a Zef ascent knows
  std::string lastIn, textFolder;
  bool txtExt = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    int v = 0;
    if (a == "--system" && hasValue && IntArg(argv[++i], v)) {
      request.SystemCode = v;
      haveSystem = true;
    } else if (a == "--out" && hasValue) {
      request.Folder = Utf8ToCp1251(argv[++i]);
    } else if (a == "--seed" && hasValue && IntArg(argv[++i], v)) {
      request.Model.Seed = static_cast<uint32_t>(v);
    } else if (a == "--levels" && hasValue && IntArg(argv[++i], v)) {
      zefOnly = true;
      request.Model.LevelCount = v;
    } else if (a == "--rows" && hasValue && IntArg(argv[++i], v)) {
      zefOnly = true;
      request.TableRows = v;
    } else if (a == "--station" && hasValue && IntArg(argv[++i], v) && v > 0) {
      request.StationInd = static_cast<uint32_t>(v);
    } else if (a == "--launch" && hasValue) {
      const auto t = ParseDateTime(argv[++i]);
      if (!t) return Usage();
      request.LaunchTime = *t;
    } else if (a == "--no-spoints") {
      zefOnly = true;
      request.WriteSPoints = false;
    } else if (a == "--no-ground") {
      zefOnly = true;
      request.WriteGround = false;
    } else if (a == "--no-raw") {
      zefOnly = true;
      request.WriteRaw = false;
    } else if (a == "--no-sp") {
      zefOnly = true;
      request.WriteSP = false;
    } else if (a == "--tae03") {
      zefOnly = true;
      request.UseTae03 = true;
    } else if (a == "--kn04") {
      zefOnly = true;
      request.UseKN04 = true;
    } else if (a == "--text" && hasValue) {
      textFolder = Utf8ToCp1251(argv[++i]);
    } else if (a == "--txt-ext") {
      txtExt = true;
    } else if (a == "--last-in" && hasValue) {
      lastIn = Utf8ToCp1251(argv[++i]);
    } else if (a == "--jet" && hasValue && IntArg(argv[++i], v) && v > 0) {
      zefOnly = true;
      request.Model.JetMaxSpeed = v;
    } else {
      return Usage();
    }
  }
  if (!haveSystem || request.Folder.empty()) return Usage();
  // The start-up reopens only an ascent of the last hours: no default time.
  if (!lastIn.empty() && request.LaunchTime == 0) return Usage();
  if (request.SystemCode == kArmSystem) {
    if (zefOnly) return Usage();
    return WriteArm(request, textFolder, txtExt, lastIn);
  }
  if (!textFolder.empty() || txtExt) return Usage();
  try {
    const TZefAscent a = WriteZefAscent(request);
    if (!lastIn.empty()) TMyIniFile(lastIn).WriteDateTime("LAST", "dt", request.LaunchTime);
    std::printf("%s\n", Cp1251ToUtf8(a.InfoFile).c_str());
    std::printf("%zu samples, %zu table rows, %zu surface-layer rows\n", a.Profile.size(),
                a.Table.size(), a.Ground.size());
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ascentgen: %s\n", Cp1251ToUtf8(e.what()).c_str());
    return 1;
  }
}
