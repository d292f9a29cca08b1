// The program settings file as the rest of the program sees it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/Error.h"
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

// The self-check's decoder: our own unless the file chooses ecCodes; any
// other value, and ecCodes where the build has none, stops the start naming
// the file, the key and the value.
TEST(MainOptions, TheCheckDecoderIsOursUnlessChosen) {
  const bool ecCodes = BUFRCheckDecoderBuiltIn(TBUFRCheckDecoder::EcCodes);
  struct TCase {
    const char* file;
    std::optional<TBUFRCheckDecoder> decoder;  // nullopt: refused
    const char* refusal;
  } cases[] = {
      {"[OPTIONS]\r\nRRx=1\r\n", TBUFRCheckDecoder::Own, ""},
      {"[OPTIONS]\r\nBUFRCheckDecoder=own\r\n", TBUFRCheckDecoder::Own, ""},
      {"[OPTIONS]\r\nBUFRCheckDecoder= OWN \r\n", TBUFRCheckDecoder::Own, ""},
      {"[OPTIONS]\r\nBUFRCheckDecoder=ecCodes\r\n",
       ecCodes ? std::optional(TBUFRCheckDecoder::EcCodes) : std::nullopt,
       "[OPTIONS] BUFRCheckDecoder=ecCodes - декодер ecCodes не включен в эту сборку программы, "
       "допустим own"},
      {"[OPTIONS]\r\nBUFRCheckDecoder=wreport\r\n", std::nullopt,
       "[OPTIONS] BUFRCheckDecoder=wreport - допустимы own и ecCodes"},
      {"[OPTIONS]\r\nBUFRCheckDecoder=\r\n", std::nullopt,
       "[OPTIONS] BUFRCheckDecoder= - допустимы own и ecCodes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TTempDir dir;
    const std::string file = dir / "NIMB2BFR.CNF";
    WriteTestFile(file, c.file);
    if (c.decoder) {
      EXPECT_EQ(ReadMainOptions(TMyIniFile(file)).BUFRCheckDecoder, *c.decoder);
      continue;
    }
    try {
      (void)ReadMainOptions(TMyIniFile(file));
      ADD_FAILURE() << "not refused";
    } catch (const EAeroError& e) {
      EXPECT_EQ(Cp1251ToUtf8(e.what()), file + ": " + c.refusal);
    }
  }
}

}  // namespace
