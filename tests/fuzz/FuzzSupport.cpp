#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/MyIniFile.h"
#include "delivery/Diro.h"
#include "model/UAMessage.h"

namespace fs = std::filesystem;

namespace {

// Where the folder is made: in memory where the system has such a file
// system.  The harnesses rewrite their files for every input, and on a disk
// file system each rewrite of a file cut to a new length waits for the
// journal: on a busy machine that, not the readers, took most of an input's
// time.  TMPDIR, where set, still decides.
fs::path FuzzFolderBase() {
  std::error_code ec;
  if (std::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", ec)) return "/dev/shm";
  return fs::temp_directory_path();
}

// The folder, removed again when the process ends normally.
struct TFuzzFolder {
  TFuzzFolder() : path(FuzzFolderBase() / ("aerofuzz-" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~TFuzzFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  fs::path path;
};

}  // namespace

const std::string& FuzzFolder() {
  static const TFuzzFolder folder;
  static const std::string name = folder.path.string() + "/";
  return name;
}

std::string PutFuzzFile(const std::string& name, std::optional<std::string_view> bytes) {
  const std::string path = FuzzFolder() + name;
  std::error_code ec;
  if (!bytes) {
    fs::remove(path, ec);
    return path;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  return path;
}

std::vector<std::optional<std::string_view>> SplitFiles(std::string_view data, size_t count) {
  std::vector<std::optional<std::string_view>> parts(count);
  for (size_t i = 0; i < count; ++i) {
    const size_t at = i + 1 < count ? data.find(kNextFile) : std::string_view::npos;
    parts[i] = data.substr(0, at);
    if (at == std::string_view::npos) break;
    data.remove_prefix(at + kNextFile.size());
  }
  return parts;
}

void LoadSampleProfile(TUAMessage& msg) {
  struct {
    float Time, Pressure, Temp, DewPoint, Height, Dir, Speed;
  } const rows[] = {
      {0, 1000.0f, 12.5f, 8.0f, 150, 200, 3},         {120, 925.0f, 8.0f, 4.0f, 800, 220, 8},
      {300, 850.0f, 4.0f, -1.0f, 1500, 240, 12},      {600, 700.0f, -4.5f, -12.0f, 3000, 250, 15},
      {1200, 500.0f, -20.0f, -30.0f, 5600, 260, 22},  {2400, 300.0f, -45.0f, -55.0f, 9200, 270, 35},
      {3600, 100.0f, -60.0f, -80.0f, 16500, 280, 20}, {5400, 10.0f, -45.0f, -85.0f, 31000, 90, 10},
  };
  msg.Profile.LevelCount = 0;
  for (const auto& r : rows) {
    tAscentLevel& l = msg.Profile.Levels[msg.Profile.LevelCount++];
    l = tAscentLevel{};
    l.Time = r.Time;
    l.Pressure = r.Pressure;
    l.Temp = r.Temp;
    l.DewPoint = r.DewPoint;
    l.Humidity = 50;
    l.Height = r.Height;
    l.WindDir = r.Dir;
    l.WindSpeed = r.Speed;
    l.LatShift = kMissing;
    l.LonShift = kMissing;
  }
  msg.Profile.Levels[0].Sig = sigSurface;
}

std::string DemoFolder() { return AERO_FUZZ_DEMO "/"; }

TBulletinFixture::TBulletinFixture() {
  Message.Prompt = &Prompt;
  if (!Message.LoadStation(DemoFolder(), 2)) throw EAeroError("demo STATION.CNF");
  Message.Station.SystemCode = 2;
  if (!Message.LoadCodeLists(DemoFolder() + "BUFRCODES.CNF")) throw EAeroError("demo code lists");
  ReadBulletinSettings(TMyIniFile(DemoFolder() + "DIRO.CNF"), Message, Prompt, Settings);
  uint8_t sondeType = 0;
  const std::string info = PutFuzzFile(std::string(kAscentBase) + ".info", "");
  if (!Message.AssignSourceFile(info, sondeType)) throw EAeroError("ascent name");
  Prompt.Clear();
}

TBulletinFixture& DemoBulletinFixture() {
  static TBulletinFixture fixture;
  return fixture;
}
