// The stored golden BUFR products read the same through the program's own
// decoder as through ecCodes.  The products pass their self-check with
// ecCodes whenever the golden test makes them (the CLI checks every product
// it writes); reading identically, they pass it with the own decoder too,
// which is the one the Windows build checks with.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "bufr/BUFRDecoder.h"

namespace {

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

TEST(GoldenBUFRDecoders, OwnDecoderReadsEveryGoldenProductAsEcCodesDoes) {
  const auto own = MakeOwnBUFRDecoder();
  const auto ecCodes = MakeEcCodesBUFRDecoder();
  ASSERT_TRUE(ecCodes);
  int files = 0;
  for (const auto& folder :
       std::filesystem::directory_iterator(std::string(AERO_TEST_DATA) + "/products")) {
    if (!folder.is_directory()) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      if (entry.path().extension() != ".bin") continue;
      SCOPED_TRACE(entry.path().string());
      ++files;
      const std::string file = ReadTestFile(entry.path().string());
      const size_t start = file.find("BUFR");
      const size_t end = file.rfind("7777");
      ASSERT_NE(start, std::string::npos);
      const std::string message = file.substr(start, end + 4 - start);
      const tDecodedBUFR a = own->Decode(message);
      const tDecodedBUFR b = ecCodes->Decode(message);
      EXPECT_EQ(a.Descriptors, b.Descriptors);
      EXPECT_EQ(
          std::tie(a.Edition, a.MasterTable, a.Centre, a.SubCentre, a.UpdateSequence, a.Category,
                   a.SubCategory, a.LocalSubCategory, a.MasterVersion, a.LocalVersion, a.Year,
                   a.Month, a.Day, a.Hour, a.Minute, a.Second, a.Subsets),
          std::tie(b.Edition, b.MasterTable, b.Centre, b.SubCentre, b.UpdateSequence, b.Category,
                   b.SubCategory, b.LocalSubCategory, b.MasterVersion, b.LocalVersion, b.Year,
                   b.Month, b.Day, b.Hour, b.Minute, b.Second, b.Subsets));
      ASSERT_EQ(a.Values.size(), b.Values.size());
      for (size_t i = 0; i < a.Values.size(); ++i) {
        const tDecodedValue& x = a.Values[i];
        const tDecodedValue& y = b.Values[i];
        // ecCodes does not say which 2 05 YYY inserted characters.
        if (x.Code / 1000 == 205) ASSERT_EQ(y.Code, 205000) << i;
        else ASSERT_EQ(x.Code, y.Code) << i;
        ASSERT_EQ(x.Missing, y.Missing) << i << " code " << x.Code;
        if (x.Missing) continue;
        EXPECT_EQ(Trimmed(x.Text), Trimmed(y.Text)) << i;
        EXPECT_NEAR(x.Value, y.Value, 1e-9 * std::max(1.0, std::fabs(y.Value))) << i;
      }
    }
  }
  EXPECT_EQ(files, 8);
}

}  // namespace
