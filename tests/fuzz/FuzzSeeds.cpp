// fuzz-seeds CORPUS: writes the seed inputs of every harness into
// CORPUS/<harness>/ from generated ascents (the Zef systems that cover each
// file form, and an ARM ascent) and the demo station's settings.  The seeds
// are kept small: the generator runs with few levels and long series are cut.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "base/FileUtils.h"
#include "checkdata/RejectFlagsFile.h"
#include "tools/ascentgen/ARMAscentWriter.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace fs = std::filesystem;

namespace {

// The corpus root from the command line. main sets it before the first Seed call, and every seed
// is written below it.
std::string corpus;

// Writes the seed to CORPUS/harness/name, making the harness folder first. A seed of the same name
// is replaced, because the stream opens for plain binary output without append.
void Seed(const std::string& harness, const std::string& name, const std::string& bytes) {
  fs::create_directories(corpus + "/" + harness);
  std::ofstream(corpus + "/" + harness + "/" + name, std::ios::binary) << bytes;
}

// Two files as one input, divided by kNextFile, in the form that SplitFiles in the harnesses takes
// apart.
std::string Join(const std::string& a, const std::string& b) {
  return a + std::string(kNextFile) + b;
}

// The first `lines` lines of a text.
std::string Head(const std::string& text, int lines) {
  size_t at = 0;
  for (int i = 0; i < lines && at != std::string::npos; ++i) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  return at == std::string::npos ? text : text.substr(0, at);
}

// The generated ascent's companion file: the info path with its extension swapped for ext.
std::string File(const std::string& info, const char* ext) {
  std::string bytes;
  ReadFileBytes(ChangeFileExt(info, ext), bytes);
  return bytes;
}

// Each system gets its own subfolder, so the systems' files never overwrite one another. The
// generator seed is system + 1, which is fixed for each system and differs between them.
std::string ZefAscent(int system, const std::string& folder) {
  TZefAscentRequest r;
  r.SystemCode = system;
  r.Folder = folder + "/" + std::to_string(system);
  r.Model.LevelCount = 120;
  r.Model.Seed = static_cast<uint32_t>(system + 1);
  return WriteZefAscent(r).InfoFile;
}

void ZefSeeds(const std::string& folder) {
  // System 0: form A with its special points, the RAWDATA series, the
  // KN4-only, LAYER and GLAYER names.
  const std::string a = ZefAscent(0, folder);
  // Form A's table with its special points as a two-part input, then the table alone, so the
  // harness also starts from a missing second file.
  Seed("tae3", "form-a", Join(File(a, ".tae3"), File(a, ".SPoints")));
  Seed("tae3", "form-a-no-spoints", File(a, ".tae3"));
  Seed("specialpoints", "system-0", File(a, ".SPoints"));
  Seed("surfacelayer", "glayer", File(a, ".GLAYER"));
  // The raw series are cut to 60 lines to keep the seeds small.
  Seed("rawdata", "rawdata", Head(File(a, ".RAWDATA"), 60));
  Seed("temppart", "kn4", File(a, ".KN4"));
  Seed("layerbulletin", "layer", File(a, ".LAYER"));
  Seed("surfacelayerbulletin", "glayer", File(a, ".GLAYER"));
  // System 2: form B, RAW with .SP, the ground variants.
  const std::string b = ZefAscent(2, folder);
  Seed("tae3", "form-b", File(b, ".tae3"));
  Seed("surfacelayer", "ground", File(b, ".GROUND"));
  Seed("rawdata", "raw-sp", Join(Head(File(b, ".RAW"), 60), File(b, ".SP")));
  // Both coded texts run together into one seed, because the temppart harness writes its whole
  // input as a single .KN04 file.
  Seed("temppart", "kn04", File(b, ".KN4") + File(b, ".KN04"));
  Seed("layerbulletin", "layers", File(b, ".LAYERS"));
  Seed("surfacelayerbulletin", "ground", File(b, ".GROUND"));
  // Systems 1 and 3: the profile file.
  for (const int system : {1, 3})
    Seed("profile", "system-" + std::to_string(system),
         Head(File(ZefAscent(system, folder), ".prof"), 80));
}

void ArmSeeds() {
  TArmAscent arm;
  arm.NominalTime = EncodeDateTime(2026, 12, 15, 0, 0, 0);
  arm.StationIndex = 27612;
  TArmProfileParams params;
  params.Step = 120;
  arm.Records = SyntheticArmProfile(params);
  arm.PartIEndRecord = static_cast<int>(arm.Records.size() / 2);
  const std::string stg = EncodeArmStg(arm);
  // Encoded before StgSize is set, so only the second stg seed, named 166, carries that size.
  Seed("stg", "186", stg);
  Seed("edt", "edt-stg", Join(EncodeArmEdt(arm), stg));
  Seed("edt", "edt", EncodeArmEdt(arm));
  arm.StgSize = 166;
  Seed("stg", "166", EncodeArmStg(arm));
  std::string temp;
  // Products 0 to 3 are joined into the temppart seed. Products 4 and 5 go to the layer and
  // surface-layer bulletins.
  for (int part = 0; part < 4; ++part) temp += ArmProductText(arm, part);
  Seed("temppart", "arm", temp);
  Seed("layerbulletin", "arm", ArmProductText(arm, 4));
  Seed("surfacelayerbulletin", "arm", ArmProductText(arm, 5));
}

// Builds the same message as the checkresults harness and marks a few rejections: level 2
// temperature, level 4 wind and height, shear 1 wind. SaveRejectFlags then writes both files, so
// the seeds are in the form the reader expects.
void CheckResultSeeds() {
  TUAZefMessage msg;
  msg.Station.SystemCode = 2;
  msg.Ascent.SourceFile = FuzzFolder() + kAscentBase + ".info";
  LoadSampleProfile(msg);
  msg.Profile.ShearCount = 2;
  for (int i = 0; i < msg.Profile.ShearCount; ++i) msg.Profile.Shears[i] = tWindShearLevel{};
  msg.Profile.Levels[2].RejFlags = rfTemp;
  msg.Profile.Levels[4].RejFlags = rfWind | rfHeight;
  msg.Profile.Shears[1].RejFlags = rfWind;
  SaveRejectFlags(msg);
  const std::string levels = RejectFlagsFileName(msg);
  std::string l, s;
  ReadFileBytes(levels, l);
  ReadFileBytes(ShearFlagsFileName(levels), s);
  // Seeded with and without the shear file, so the harness also starts from a missing second part.
  Seed("checkresults", "levels-shears", Join(l, s));
  Seed("checkresults", "levels", l);
}

// The settings files are seeded under their own names. The code lists are seeded alone, which the
// harness then signs itself, and also joined with the demo .crc.
void DemoSeeds() {
  for (const char* name : {"STATION.CNF", "DIRO.CNF", "NIMB2BFR.CNF"}) {
    std::string bytes;
    ReadFileBytes(DemoFolder() + name, bytes);
    Seed("settings", name, bytes);
  }
  std::string codes, crc;
  ReadFileBytes(DemoFolder() + "BUFRCODES.CNF", codes);
  ReadFileBytes(DemoFolder() + "BUFRCODES.crc", crc);
  Seed("codelists", "demo", codes);
  Seed("codelists", "demo-crc", Join(codes, crc));
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count answers 2 before any seed is written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz-seeds CORPUS\n");
    return 2;
  }
  corpus = argv[1];
  // The ascents are generated below FuzzFolder(), which the support code removes when the process
  // ends normally.
  ZefSeeds(FuzzFolder() + "ascents");
  ArmSeeds();
  CheckResultSeeds();
  DemoSeeds();
  return 0;
}
