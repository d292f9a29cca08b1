// The eight products of fixed generated ascents, byte for byte against the
// files stored in tests/data/products/.  Any change of a product's bytes shows
// here; a deliberate one is taken over by running the test once with
// AERO_UPDATE_GOLDEN=1 and committing the new files after looking at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "CliStation.h"
#include "RunProcess.h"
#include "base/FileUtils.h"

namespace {

struct tGoldenCase {
  const char* Name;  // folder under tests/data/products
  int System;        // 0..7 Zef, 8 ARM
};
void PrintTo(const tGoldenCase& c, std::ostream* os) { *os << c.Name; }

class GoldenProductsTest : public ::testing::TestWithParam<tGoldenCase> {
 protected:
  TTempDir dir;
};

TEST_P(GoldenProductsTest, AllEightProductsAreByteIdentical) {
  const tCliStation station = MakeCliStation(dir.Path(), GetParam().System);
  const tProcessResult r =
      RunProcess(AEROSEND_CLI,
                 {"-C", station.Settings, "-AC", station.Ascent, "all", "--observer", "АБВ",
                  "--serial", "123456", "--termination", "0"},
                 {"PATH=/usr/bin:/bin", "LANG=C.UTF-8"}, dir.Path());
  ASSERT_TRUE(r.exited);
  ASSERT_EQ(r.exitCode, 0) << r.output;

  std::vector<std::pair<std::string, std::string>> products;  // name, path
  for (const auto& e : std::filesystem::directory_iterator(station.Spool + "TLG/2024/05/"))
    products.emplace_back(e.path().filename().string(), e.path().string());
  for (const auto& e : std::filesystem::directory_iterator(station.BUFRFolder))
    if (e.path().extension() == ".bin")
      products.emplace_back(e.path().filename().string(), e.path().string());
  ASSERT_EQ(products.size(), 8u) << r.output;

  const std::string golden = std::string(AERO_TEST_DATA) + "/products/" + GetParam().Name + "/";
  const bool update = std::getenv("AERO_UPDATE_GOLDEN") != nullptr;
  for (const auto& [name, path] : products) {
    SCOPED_TRACE(name);
    const std::string made = ReadTestFile(path);
    if (update) WriteTestFile(golden + name, made);
    const std::string stored = ReadTestFile(golden + name);
    ASSERT_EQ(made.size(), stored.size());
    EXPECT_TRUE(made == stored) << "first difference at byte "
                                << std::mismatch(made.begin(), made.end(), stored.begin()).first -
                                       made.begin();
  }
}

INSTANTIATE_TEST_SUITE_P(Ascents, GoldenProductsTest,
                         ::testing::Values(tGoldenCase{"zef-tae3-a", 2},
                                           tGoldenCase{"zef-tae3-b", 4},
                                           tGoldenCase{"zef-profile", 1}, tGoldenCase{"arm", 8}),
                         [](const auto& param) {
                           std::string n = param.param.Name;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

}  // namespace
