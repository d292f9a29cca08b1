#include <gtest/gtest.h>

#include "TestSupport.h"
#include "transmit/FTPTask.h"

namespace {

TEST(DecodePassword, Cases) {
  struct {
    std::string key, hex, expected;
  } cases[] = {
      {"", "414243", "ABC"},
      {"", "4G41", " A"},   // a pair that is not hex counts as 32
      {"", "41424", "AB"},  // a trailing odd character is ignored
      {"", "", ""},
      {"", "6a6B", "jk"},  // either letter case
      {"K", "0A09", std::string{char(0x0A ^ 'K'), char(0x09 ^ 'K')}},
      {"ab", "000000", "aba"},  // the key repeats
      {"\x01", "4G", std::string(1, char(32 ^ 1))},
      {"", "C0FF", "\xC0\xFF"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecodePassword(c.key, c.hex), c.expected) << "key " << c.key << " hex " << c.hex;
}

}  // namespace
