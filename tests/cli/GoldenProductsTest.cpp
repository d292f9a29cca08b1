// The eight products of fixed generated ascents, byte for byte against the
// files stored in tests/data/products/.  Any change of a product's bytes shows
// here; a deliberate one is taken over by running the test once with
// AERO_UPDATE_GOLDEN=1 and committing the new files after looking at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "RunProcess.h"
#include "ShellFixture.h"
#include "model/FileUtils.h"
#include "tools/ascentgen/ARMAscentWriter.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

struct tGoldenCase {
  const char* Name;  // folder under tests/data/products
  int System;        // 0..7 Zef, 8 ARM
};
void PrintTo(const tGoldenCase& c, std::ostream* os) { *os << c.Name; }

class GoldenProductsTest : public ::testing::TestWithParam<tGoldenCase> {
 protected:
  void SetUp() override {
    settings = dir.Path() + "cnf/";
    archive = dir.Path() + "archive/";
    spool = dir.Path() + "spool/";
    CopyDemoSettings(settings);
    SetValue(settings + "DIRO.CNF", "SPOOLING", "TLGSave", spool + "TLG/");
    SetValue(settings + "DIRO.CNF", "SPOOLING", "BUFRSave", spool + "BUFR/");
    for (const auto& f : {archive, spool + "TLG/", spool + "BUFR/"})
      std::filesystem::create_directories(f);
    SetValue(settings + "STATION.CNF", "NIMB", "NIMB", std::to_string(GetParam().System));
  }

  // Writes the case's ascent; answers its main file and the folder that
  // receives the BUFR files.
  std::pair<std::string, std::string> Ascent() {
    const TDateTime launch = EncodeDateTime(2024, 5, 15, 11, 31);
    if (GetParam().System == 8) {
      SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "Src", archive);
      SetValue(settings + "NIMB2BFR.CNF", "ARM", "TLGPath", archive);
      TArmAscent a;
      a.DataRoot = archive;
      a.NominalTime = EncodeDateTime(2024, 5, 15, 12, 0);
      a.LaunchTime = launch;
      a.StationIndex = 27612;
      a.Records = SyntheticArmProfile({});
      return {WriteArmAscent(a).StgFile, archive + "RESULT/2405/"};
    }
    SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "Src", archive + "{yyyy\\m}");
    TZefAscentRequest request;
    request.SystemCode = GetParam().System;
    request.Folder = archive + "2024/5";
    request.LaunchTime = launch;
    request.RadioZondType = 58;
    const std::string info = WriteZefAscent(request).InfoFile;
    return {info, ExtractFilePath(info)};
  }

  TTempDir dir;
  std::string settings, archive, spool;
};

TEST_P(GoldenProductsTest, AllEightProductsAreByteIdentical) {
  const auto [ascent, bufrFolder] = Ascent();
  const tProcessResult r = RunProcess(
      AEROSEND_CLI,
      {"-C", settings, "-AC", ascent, "all", "--observer", "АБВ", "--serial", "123456",
       "--termination", "0"},
      {"PATH=/usr/bin:/bin", "LANG=C.UTF-8"}, dir.Path());
  ASSERT_TRUE(r.exited);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  std::vector<std::pair<std::string, std::string>> products;  // name, path
  for (const auto& e : std::filesystem::directory_iterator(spool + "TLG/2024/05/"))
    products.emplace_back(e.path().filename().string(), e.path().string());
  for (const auto& e : std::filesystem::directory_iterator(bufrFolder))
    if (e.path().extension() == ".bin")
      products.emplace_back(e.path().filename().string(), e.path().string());
  ASSERT_EQ(products.size(), 8u) << r.output;

  const std::string golden =
      std::string(AERO_TEST_DATA) + "/products/" + GetParam().Name + "/";
  const bool update = std::getenv("AERO_UPDATE_GOLDEN") != nullptr;
  for (const auto& [name, path] : products) {
    SCOPED_TRACE(name);
    const std::string made = ReadTestFile(path);
    if (update) WriteTestFile(golden + name, made);
    const std::string stored = ReadTestFile(golden + name);
    ASSERT_EQ(made.size(), stored.size());
    EXPECT_TRUE(made == stored) << "first difference at byte "
                                << std::mismatch(made.begin(), made.end(), stored.begin())
                                           .first - made.begin();
  }
}

INSTANTIATE_TEST_SUITE_P(Ascents, GoldenProductsTest,
                         ::testing::Values(tGoldenCase{"zef-tae3-a", 2},
                                           tGoldenCase{"zef-tae3-b", 4},
                                           tGoldenCase{"zef-profile", 1},
                                           tGoldenCase{"arm", 8}),
                         [](const auto& param) {
                           std::string n = param.param.Name;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

}  // namespace
