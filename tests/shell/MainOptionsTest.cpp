// The program settings file as the rest of the program sees it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestSupport.h"
#include "base/MyIniFile.h"
#include "shell/MainOptions.h"

namespace {

TEST(MainOptions, SourceFoldersAreTakenOnlyWhenWritten) {
  struct TCase {
    const char* file;
    std::optional<std::string> src, textPath;
    bool txtExt;
  } cases[] = {
      {"[OPTIONS]\r\nRRx=1\r\n", std::nullopt, std::nullopt, false},
      // An empty value is a value: the source's default does not apply.
      {"[OPTIONS]\r\nSrc=\r\n[ARM]\r\nTLGPath=\r\n", "", "", false},
      {"[OPTIONS]\r\nsrc=D:\\Zef\\{yyyy\\m}\r\n[ARM]\r\nTXTExt=1\r\n", "D:\\Zef\\{yyyy\\m}",
       std::nullopt, true},
      {"[ARM]\r\nTLGPath=C:\\TLG\r\nTXTExt=0\r\n", std::nullopt, "C:\\TLG", false},
  };
  for (const auto& c : cases) {
    TTempDir dir;
    WriteTestFile(dir / "NIMB2BFR.CNF", c.file);
    const tSourceFolderSettings f = ReadMainOptions(TMyIniFile(dir / "NIMB2BFR.CNF")).Folders;
    EXPECT_EQ(f.Src, c.src) << c.file;
    EXPECT_EQ(f.TextPath, c.textPath) << c.file;
    EXPECT_EQ(f.TxtExt, c.txtExt) << c.file;
  }
}

}  // namespace
