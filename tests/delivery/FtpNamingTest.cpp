// The naming keys of an FTP channel's section of DIRO.CNF.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/MyIniFile.h"
#include "delivery/Diro.h"

namespace {

TEST(FtpNaming, KeysOfTheSection) {
  struct Case {
    std::string lines;
    bool oldWmoFtp;
    std::string origin;
  } const cases[] = {
      {"", true, ""},                                 // the older convention by default
      {"FTPWMOOLD=0\nCCCC0=USSRX\n", false, "USSR"},  // at most 4 characters
      {"FTPWMOOLD=1\nCCCC0=RUM\n", true, "RUM"},
      {"[FTPBIN]\nFTPWMOOLD=0\nCCCC0=RUMS\n", true, ""},  // another channel's section
  };
  for (const Case& c : cases) {
    TTempDir dir;
    WriteTestFile(dir / "DIRO.CNF", "[FTPTXT]\nURL=ftp.example.org\n" + c.lines);
    tFtpNaming naming{false, "XXXX"};
    ReadFtpNaming(TMyIniFile(dir / "DIRO.CNF"), "FTPTXT", naming);
    EXPECT_EQ(naming.OldWmoFtp, c.oldWmoFtp) << c.lines;
    EXPECT_EQ(naming.OriginCCCC, c.origin) << c.lines;
  }
}

}  // namespace
