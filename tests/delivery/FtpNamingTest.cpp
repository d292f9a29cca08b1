// The naming keys of an FTP channel's section of DIRO.CNF.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/MyIniFile.h"
#include "base/TextUtils.h"
#include "delivery/Diro.h"
#include "delivery/FtpPayload.h"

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

// The length before a BUFR file of the older convention is read back
// strictly: what leaves must state exactly the bytes that follow.
TEST(FtpPayload, TheBUFREnvelopeIsReadBackStrictly) {
  const std::string file = "\x01\r\r\n001\r\r\nIUKD90 RUMS 151200\r\r\nBUFR...7777\r\r\n\x03";
  EXPECT_EQ(BUFRFtpEnvelopeContent(BUFRFtpEnvelope(file)), std::string_view(file));
  const std::string wrapped = BUFRFtpEnvelope(file);
  struct Case {
    const char* what;
    std::string payload;
  } const cases[] = {
      {"one byte more", wrapped + "x"},
      {"one byte less", wrapped.substr(0, wrapped.size() - 1)},
      {"length off by one", ZeroPad(static_cast<long long>(file.size()) + 1, 8) + "00" + file},
      {"another format", ZeroPad(static_cast<long long>(file.size()), 8) + "01" + file},
      {"no length", file},
      {"blank in the length", " " + wrapped.substr(1)},
      {"too short", "0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(BUFRFtpEnvelopeContent(c.payload), std::nullopt) << c.what;
}

}  // namespace
