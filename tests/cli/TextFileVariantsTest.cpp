// Every product of an ascent is the same, byte for byte, however its text
// files end their lines (LF, CR LF, CR CR LF, CR alone) and whether an editor
// put a byte-order mark before them, and whether the settings files were
// saved in UTF-8.  Generated ascents of every kind of
// reader (TAE-3 in both forms with raw series and surface layer, the profile
// file, the ARM family's text products) and several atmospheres are written
// once per variant, the settings files with them, and aerosend-cli makes all
// eight products of each; the LF variant is the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "CliStation.h"
#include "RunProcess.h"
#include "base/CodePage.h"
#include "base/FileUtils.h"

namespace {

struct tCase {
  const char* Name;
  int System;  // 0..7 Zef, 8 ARM
  uint32_t Seed;
};
void PrintTo(const tCase& c, std::ostream* os) { *os << c.Name; }

using tProducts = std::map<std::string, std::string>;  // file name -> bytes

class TextFileVariants : public ::testing::TestWithParam<tCase> {
 protected:
  // Writes the case's ascent and settings in the variant under root, runs
  // aerosend-cli for all eight products and answers them.
  tProducts Products(const tLineEndVariant& v, bool utf8Settings = false) {
    const std::string root = dir / v.Name + (utf8Settings ? "_UTF8" : "") + "/";
    const tCliStation station = MakeCliStation(root, GetParam().System, GetParam().Seed);
    const std::string &settings = station.Settings, &archive = station.Archive,
                      &spool = station.Spool;
    // Every text file: the ascent's (not the binary .stg and .EDT) and the
    // settings (not the code lists, whose checksum covers their bytes).
    RewriteTextFiles(archive, v, {".stg", ".EDT"});
    for (const char* name : {"STATION.CNF", "NIMB2BFR.CNF", "DIRO.CNF"}) {
      const std::string text = WithLineEnds(ReadTestFile(settings + name), v);
      WriteTestFile(settings + name, utf8Settings ? Cp1251ToUtf8(text) : text);
    }

    const tProcessResult r = RunProcess(AEROSEND_CLI,
                                        {"-C", settings, "-AC", station.Ascent, "all", "--observer",
                                         "АБВ", "--serial", "123456", "--termination", "0"},
                                        {"PATH=/usr/bin:/bin", "LANG=C.UTF-8"}, root);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0) << v.Name << "\n" << r.output;
    tProducts products;
    for (const auto& e : std::filesystem::recursive_directory_iterator(spool + "TLG/"))
      if (e.is_regular_file())
        products[e.path().filename().string()] = ReadTestFile(e.path().string());
    for (const auto& e : std::filesystem::directory_iterator(station.BUFRFolder))
      if (e.path().extension() == ".bin")
        products[e.path().filename().string()] = ReadTestFile(e.path().string());
    return products;
  }

  TTempDir dir;
};

TEST_P(TextFileVariants, EveryProductEqualsTheLFProduct) {
  const tProducts reference = Products(kLineEndVariants[0]);
  ASSERT_EQ(reference.size(), 8u);
  const auto expectSame = [&](const tProducts& made) {
    ASSERT_EQ(made.size(), reference.size());
    for (const auto& [name, bytes] : reference) {
      SCOPED_TRACE(name);
      const auto it = made.find(name);
      ASSERT_NE(it, made.end());
      EXPECT_TRUE(it->second == bytes)
          << "first difference at byte "
          << std::mismatch(bytes.begin(), bytes.end(), it->second.begin(), it->second.end()).first -
                 bytes.begin();
    }
  };
  for (size_t i = 1; i < std::size(kLineEndVariants); ++i) {
    SCOPED_TRACE(kLineEndVariants[i].Name);
    expectSame(Products(kLineEndVariants[i]));
  }
  // Settings saved in UTF-8 by an editor, with or without a mark.
  for (const size_t i : {0, 5}) {
    SCOPED_TRACE(std::string("UTF-8 settings, ") + kLineEndVariants[i].Name);
    expectSame(Products(kLineEndVariants[i], true));
  }
}

INSTANTIATE_TEST_SUITE_P(Ascents, TextFileVariants,
                         ::testing::Values(tCase{"zef_tae3_a", 2, 1},
                                           tCase{"zef_tae3_a_seed7", 6, 7},
                                           tCase{"zef_tae3_b", 4, 3}, tCase{"zef_profile", 1, 5},
                                           tCase{"zef_profile_seed11", 3, 11},
                                           tCase{"zef_system0", 0, 2}, tCase{"arm", 8, 1},
                                           tCase{"arm_warm", 8, 6}),
                         [](const auto& param) { return std::string(param.param.Name); });

}  // namespace
