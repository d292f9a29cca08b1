// Where an installed program keeps its settings and ASCVAR.CNF, and when a
// program counts as installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "TestSupport.h"
#include "base/InstalledFolders.h"

namespace {

TEST(InstalledFolders, FollowTheXdgVariables) {
  struct Case {
    const char *stateHome, *configHome, *dataHome, *state, *config, *demoSpool;
  };
  const Case cases[] = {
      // Unset: the defaults under the home folder.
      {"", "", "", "/home/op/.local/state/aerosend/", "/home/op/.config/aerosend/",
       "/home/op/.local/share/aerosend/demo-spool/"},
      {"/var/st", "/cfg/", "/d", "/var/st/aerosend/", "/cfg/aerosend/", "/d/aerosend/demo-spool/"},
      // A relative value is not valid and is ignored.
      {"st", "./cfg", "share", "/home/op/.local/state/aerosend/", "/home/op/.config/aerosend/",
       "/home/op/.local/share/aerosend/demo-spool/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stateHome) + " " + c.configHome + " " + c.dataHome);
    const TInstalledFolders f =
        InstalledFoldersFor("/home/op", c.stateHome, c.configHome, c.dataHome);
    EXPECT_EQ(f.State, c.state);
    EXPECT_EQ(f.Settings, (std::vector<std::string>{c.config, SystemSettingsFolder()}));
    EXPECT_EQ(f.Demo, DemoSettingsFolder());
    EXPECT_EQ(f.DemoSpool, c.demoSpool);
  }
  EXPECT_TRUE(SystemSettingsFolder().ends_with("etc/aerosend/")) << SystemSettingsFolder();
  EXPECT_TRUE(DemoSettingsFolder().ends_with("/share/aerosend/demo/")) << DemoSettingsFolder();
}

TEST(InstalledFolders, SettingsAreTheFirstFolderWithNimb2bfrCnf) {
  TTempDir dir;
  const TInstalledFolders f{dir / "state/", {dir / "user/", dir / "system/"}};
  EXPECT_EQ(f.FindSettings(), "");
  // A folder without NIMB2BFR.CNF does not count, whatever else it holds.
  WriteTestFile(dir / "user/STATION.CNF", "[STATION]\r\n");
  WriteTestFile(dir / "system/NIMB2BFR.CNF", "[OPTIONS]\r\n");
  EXPECT_EQ(f.FindSettings(), dir / "system/");
  WriteTestFile(dir / "user/NIMB2BFR.CNF", "[OPTIONS]\r\n");
  EXPECT_EQ(f.FindSettings(), dir / "user/");
}

TEST(InstalledFolders, AProgramIsInstalledWhereItMayNotWrite) {
  TTempDir dir;
  EXPECT_TRUE(FolderWritable(dir.Path()));
  EXPECT_FALSE(ProgramInstalled(dir.Path()));
  // The installation's own program folder, even for root who may write there.
  EXPECT_TRUE(ProgramInstalled(InstalledProgramFolder()));
  const std::string bin = InstalledProgramFolder();
  EXPECT_TRUE(ProgramInstalled(bin.substr(0, bin.size() - 1)));
  EXPECT_TRUE(ProgramInstalled(dir / "missing/"));

  if (geteuid() == 0) GTEST_SKIP() << "root may write to any folder";
  std::filesystem::create_directory(dir / "ro");
  std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_FALSE(FolderWritable(dir / "ro/"));
  EXPECT_TRUE(ProgramInstalled(dir / "ro/"));
  std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}

}  // namespace
