// The FTP task sections [FTPTXT] and [FTPBIN] of DIRO.CNF.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/MyIniFile.h"
#include "delivery/Diro.h"
#include "transmit/FTPTask.h"

namespace {

// Writes a temporary DIRO.CNF whose [FTPTXT] section already holds URL, USER and PWD, appends the
// given lines to that section and returns what ReadFTPTask filled in. The reader's boolean result
// goes to ok only when a pointer is passed, so tests that check only fields can leave it out.
tFTPTaskRecord ReadSection(const std::string& lines, bool* ok = nullptr) {
  TTempDir dir;
  WriteTestFile(dir / "DIRO.CNF", "[FTPTXT]\nURL=ftp.example.org\nUSER=u\nPWD=p\n" + lines);
  tFTPTaskRecord task;
  bool result = ReadFTPTask(TMyIniFile(dir / "DIRO.CNF"), "FTPTXT", task);
  if (ok) *ok = result;
  return task;
}

TEST(FTPTask, Defaults) {
  bool ok = false;
  tFTPTaskRecord t = ReadSection("", &ok);
  EXPECT_TRUE(ok);
  EXPECT_FALSE(t.Passive);
  EXPECT_TRUE(t.CheckRemoteNames);
  EXPECT_TRUE(t.CheckSize);
  EXPECT_EQ(t.ChunkSize, 1024);
  EXPECT_EQ(t.ConnectTimeout, 0u);
  EXPECT_EQ(t.ReceiveTimeout, 0u);
  EXPECT_EQ(t.SendTimeout, 0u);
  EXPECT_FALSE(t.ForceConnect);
  EXPECT_FALSE(t.ForceDisconnect);
  EXPECT_FALSE(t.PasswordEncoded);
  EXPECT_EQ(t.RemoteDir, "");
  EXPECT_EQ(t.TempName, "");
  EXPECT_EQ(t.RemoteName, "");
  EXPECT_TRUE(t.Data.empty());
}

TEST(FTPTask, ChunkRule) {
  struct {
    const char* setting;
    int chunk;
  } cases[] = {{"100", 1024},  {"5000", 1024}, {"-2048", 2048}, {"256", 256},
               {"4096", 4096}, {"255", 1024},  {"4097", 1024},  {"x", 1024}};
  for (const auto& c : cases)
    EXPECT_EQ(ReadSection(std::string("CHUNK=") + c.setting + "\n").ChunkSize, c.chunk)
        << c.setting;
}

TEST(FTPTask, TimeoutsAreAbsoluteValues) {
  // Negative timeouts are taken by absolute value: -5000 gives 5000 and -1 gives 1, while a
  // positive 7000 is kept as it is.
  tFTPTaskRecord t = ReadSection("TOUT_CONNECT=-5000\nTOUT_RECEIVE=7000\nTOUT_SEND=-1\n");
  EXPECT_EQ(t.ConnectTimeout, 5000u);
  EXPECT_EQ(t.ReceiveTimeout, 7000u);
  EXPECT_EQ(t.SendTimeout, 1u);
}

TEST(FTPTask, ValuesAndKey) {
  tFTPTaskRecord t = ReadSection(
      "PASV=1\nCHECKSIZE=0\nPATH=  in/bufr  \nFORCECONNECT=1\nFORCEDISCONNECT=1\n"
      "enkey=K\n");
  EXPECT_TRUE(t.Passive);
  EXPECT_FALSE(t.CheckSize);
  EXPECT_EQ(t.RemoteDir, "in/bufr");
  EXPECT_TRUE(t.ForceConnect);
  EXPECT_TRUE(t.ForceDisconnect);
  EXPECT_EQ(t.PasswordKey, "") << "the key is read only with encode";
  t = ReadSection("encode=1\nenkey=K\n");
  EXPECT_TRUE(t.PasswordEncoded);
  EXPECT_EQ(t.PasswordKey, "K");
}

TEST(FTPTask, IncompleteSettingsAreRefused) {
  for (const char* missing : {"URL", "USER", "PWD"}) {
    TTempDir dir;
    std::string text = "[FTPBIN]\nURL=h\nUSER=u\nPWD=p\n";
    // The replaced span is the key, its '=' and the one-character value. "USER=u" thus becomes
    // "USER=" followed by a blank line, which leaves the key present but empty.
    text.replace(text.find(std::string(missing) + "="), std::string(missing).size() + 2,
                 std::string(missing) + "=\n");
    WriteTestFile(dir / "DIRO.CNF", text);
    tFTPTaskRecord task;
    EXPECT_FALSE(ReadFTPTask(TMyIniFile(dir / "DIRO.CNF"), "FTPBIN", task)) << missing;
  }
  TTempDir dir;
  // A file that lacks the named section is refused as well.
  WriteTestFile(dir / "DIRO.CNF", "[OTHER]\nA=1\n");
  tFTPTaskRecord task;
  EXPECT_FALSE(ReadFTPTask(TMyIniFile(dir / "DIRO.CNF"), "FTPBIN", task));
}

}  // namespace
