// ascentgen: writes a synthetic ascent in the files of a Zef sounding system.
//   ascentgen --system N --out FOLDER [--seed S] [--levels N] [--rows N]
//             [--launch "dd.mm.yyyy hh:nn"] [--station IIiii] [--no-spoints]
//             [--no-ground] [--no-raw] [--no-sp] [--tae03] [--kn04] [--jet M/S]
//             [--last-in ASCVAR.CNF]
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "model/CmdLine.h"
#include "model/CodePage.h"
#include "model/DateTime.h"
#include "model/MyIniFile.h"
#include "model/ProgramVersion.h"
#include "model/TextUtils.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

const char kUsage[] =
    "usage: ascentgen --system N --out FOLDER [--seed S] [--levels N] [--rows N]\n"
    "                 [--launch \"dd.mm.yyyy hh:nn\"] [--station IIiii]\n"
    "                 [--no-spoints] [--no-ground] [--no-raw] [--no-sp]\n"
    "                 [--tae03] [--kn04] [--jet M/S] [--last-in ASCVAR.CNF]\n"
    "Writes a synthetic ascent of Zef sounding system N (0 ... 7) into FOLDER and\n"
    "prints the path of its .info file on the first line.  --last-in (with\n"
    "--launch) names the ascent as the last one handled in that ASCVAR.CNF, so\n"
    "that aerosend's start-up reopens it.\n"
    "  -h, --help  this text\n"
    "  --version   the version\n";

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

bool IntArg(const std::string& text, int& value) { return ParseInteger(text, value); }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (HelpRequested(args)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (VersionRequested(args)) {
    std::puts(VersionLine("ascentgen").c_str());
    return 0;
  }
  TZefAscentRequest request;
  bool haveSystem = false;
  std::string lastIn;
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
      request.Model.LevelCount = v;
    } else if (a == "--rows" && hasValue && IntArg(argv[++i], v)) {
      request.TableRows = v;
    } else if (a == "--station" && hasValue && IntArg(argv[++i], v) && v > 0) {
      request.StationInd = static_cast<uint32_t>(v);
    } else if (a == "--launch" && hasValue) {
      const auto t = ParseDateTime(argv[++i]);
      if (!t) return Usage();
      request.LaunchTime = *t;
    } else if (a == "--no-spoints") {
      request.WriteSPoints = false;
    } else if (a == "--no-ground") {
      request.WriteGround = false;
    } else if (a == "--no-raw") {
      request.WriteRaw = false;
    } else if (a == "--no-sp") {
      request.WriteSP = false;
    } else if (a == "--tae03") {
      request.UseTae03 = true;
    } else if (a == "--kn04") {
      request.UseKN04 = true;
    } else if (a == "--last-in" && hasValue) {
      lastIn = Utf8ToCp1251(argv[++i]);
    } else if (a == "--jet" && hasValue && IntArg(argv[++i], v) && v > 0) {
      request.Model.JetMaxSpeed = v;
    } else {
      return Usage();
    }
  }
  if (!haveSystem || request.Folder.empty()) return Usage();
  // The start-up reopens only an ascent of the last hours: no default time.
  if (!lastIn.empty() && request.LaunchTime == 0) return Usage();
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
