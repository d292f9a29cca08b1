// Every way the readers of an ascent refuse damaged files ends in a text the
// operator can act on, never an empty one or a bare prefix, and the error
// names the file (and where in it, when it can) for the log.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GeneratedAscent.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "base/TextUtils.h"
#include "sources/PEXEdtLib.h"

namespace {

// What the load gave: nothing thrown, or the error.
struct tOutcome {
  bool Thrown = false;
  std::string Text, File, Log;
};

tOutcome Load(const std::function<void()>& load) {
  tOutcome o;
  try {
    load();
  } catch (const EAeroError& e) {
    o.Thrown = true;
    o.Text = e.what();
    o.File = e.File();
    o.Log = ErrorLogText(e);
  }
  return o;
}

// The refusal says something after its last colon, names a file, and the
// log line carries that file's name.
void ExpectSpeakingError(const tOutcome& o, const std::string& damage) {
  SCOPED_TRACE(damage);
  ASSERT_TRUE(o.Thrown) << "the damaged file was not refused";
  const std::string text = TrimRight(o.Text);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), ':') << Cp1251ToUtf8(text);
  ASSERT_FALSE(o.File.empty()) << Cp1251ToUtf8(text);
  EXPECT_NE(o.Log.find(ExtractFileName(o.File)), std::string::npos) << Cp1251ToUtf8(o.Log);
}

std::string Bytes(const std::string& path) {
  std::string b;
  EXPECT_TRUE(ReadFileBytes(path, b)) << path;
  return b;
}

void Write(const std::string& path, const std::string& bytes) {
  WriteTestFile(NativePath(path), bytes);
}

// The damages of a text file; each leaves the file as the load meets it.
struct tDamage {
  const char* Name;
  std::function<std::string(const std::string&)> Apply;
};

std::string AnotherStation(const std::string& b) {
  std::string out = b;
  for (size_t at = out.find("27612"); at != std::string::npos; at = out.find("27612", at + 5))
    out.replace(at, 5, "27613");
  return out;
}

const std::vector<tDamage>& MainFileDamages() {
  static const std::vector<tDamage> damages = {
      {"empty", [](const std::string&) { return std::string(); }},
      {"a third of its header", [](const std::string& b) { return b.substr(0, 40); }},
      {"another station", AnotherStation},
      {"a row of garbage after the header, without its line end",
       [](const std::string& b) {
         // Cut inside the first rows and end with a half row.
         const size_t end = b.size() / 2;
         return b.substr(0, b.rfind('\n', end) + 1) + "  1.2";
       }},
  };
  return damages;
}

class ZefReaderErrors : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Systems, ZefReaderErrors, ::testing::Range(0, 8));

TEST_P(ZefReaderErrors, EveryRefusalSpeaksAndNamesItsFile) {
  const int system = GetParam();
  TTempDir dir;
  TZefAscentRequest request;
  request.SystemCode = system;
  request.Folder = dir.Path() + "archive";
  request.Model.Seed = static_cast<uint32_t>(700 + system);
  const auto opened = OpenGeneratedZefAscent(request);
  ASSERT_TRUE(opened);
  TUAZefMessage& m = opened->Message;
  const bool tae3 = TUAZefMessage::UsesTAE3(system);
  const std::string mainFile = ChangeFileExt(opened->Files.InfoFile, tae3 ? ".tae3" : ".prof");
  const std::string whole = Bytes(mainFile);
  auto load = [&m] {
    m.Profile.LevelCount = 0;
    m.LoadAscent();
  };

  for (const tDamage& d : MainFileDamages()) {
    Write(mainFile, d.Apply(whole));
    const tOutcome o = Load(load);
    // A cut row may also be read up to the cut: then there is nothing to say.
    if (!o.Thrown && std::string(d.Name).find("garbage") != std::string::npos) continue;
    ExpectSpeakingError(o, std::string("main file: ") + d.Name);
  }
  Write(mainFile, whole);

  // The main file gone.
  ASSERT_TRUE(DeleteFileAt(mainFile));
  ExpectSpeakingError(Load(load), "main file missing");
  Write(mainFile, whole);

  // The surface layer without its heading.
  const bool ground = TUAZefMessage::UsesGroundVariant(system);
  const std::string layer =
      ChangeFileExt(opened->Files.InfoFile, ground || !tae3 ? ".GROUND" : ".GLAYER");
  if (FileExists(layer)) {
    const std::string layerBytes = Bytes(layer);
    Write(layer, "no heading here\r\n");
    ExpectSpeakingError(Load(load), "surface layer without its heading");
    Write(layer, layerBytes);
  }

  // The raw series with a row that is no time.
  const std::string raw = ChangeFileExt(opened->Files.InfoFile, ground ? ".RAW" : ".RAWDATA");
  if (tae3 && FileExists(raw)) {
    const std::string rawBytes = Bytes(raw);
    const size_t caption = rawBytes.find(txt("ВРЕМ"));
    ASSERT_NE(caption, std::string::npos);
    const size_t rows = rawBytes.find('\n', caption) + 1;
    Write(raw, rawBytes.substr(0, rows) + "x.5 1 2 3\r\n" + rawBytes.substr(rows));
    ExpectSpeakingError(Load(load), "raw series with a row that is no time");
    Write(raw, rawBytes);
  }

  // Undamaged again, it loads.
  EXPECT_FALSE(Load(load).Thrown);
}

TEST(ArmReaderErrors, EveryRefusalSpeaksAndNamesItsFile) {
  TTempDir dir;
  TuaARMMessage msg;
  TArmProfileParams params;
  ASSERT_TRUE(OpenGeneratedArmAscent(msg, dir.Path(), SyntheticArmProfile(params)));
  const std::string edt = msg.EdtFile;
  const std::string whole = Bytes(edt);
  auto load = [&msg] {
    msg.Profile.LevelCount = 0;
    msg.LoadAscent();
  };
  const struct {
    const char* Name;
    std::string Bytes;
  } damages[] = {
      {"empty", ""},
      {"shorter than its header", whole.substr(0, 10)},
      {"only its header", whole.substr(0, kEdtHeaderSize)},
      {"its last record cut", whole.substr(0, whole.size() - 7)},
  };
  for (const auto& d : damages) {
    Write(edt, d.Bytes);
    ExpectSpeakingError(Load(load), std::string("EDT: ") + d.Name);
  }
  ASSERT_TRUE(DeleteFileAt(edt));
  uint8_t code = 0;
  ExpectSpeakingError(Load([&] { msg.AssignSourceFile(msg.StgFile, code); }), "EDT missing");
}

}  // namespace
