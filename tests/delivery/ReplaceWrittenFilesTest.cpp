// Every kind of file the program writes for the operator replaces an earlier
// file of the same name whole.  They are written through a temporary name and
// a rename, and a rename over an existing file is where Windows differs: its
// plain rename refuses an existing target.  The folder has a Cyrillic name,
// as the stations' folders often do.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestMessage.h"
#include "TestProfile.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/MyIniFile.h"
#include "base/ScriptedPrompt.h"
#include "bufr/BUFRMessage.h"
#include "bulletins/DiroSettings.h"
#include "bulletins/SpoolFiles.h"
#include "checkdata/RejectFlagsFile.h"
#include "delivery/Ascvar.h"
#include "delivery/SendCounters.h"
#include "model/CodeLists.h"

namespace {

// A writer makes its kind of file in a folder (Windows-1251 path ending with
// a separator); round 1 and round 2 differ in content and length.  It answers
// the file's path.
struct TWrittenKind {
  const char* kind;
  std::function<std::string(const std::string& folder, int round)> write;
};

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  return ReadFileBytes(path, bytes) ? bytes : "<missing>";
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& path : FindFiles(folder, "*")) names.push_back(ExtractFileName(path));
  return names;
}

// An ascent message with levels and the station around them; fewer levels
// in round 2.
void PrepareAscent(TTestMessage& msg, const std::string& folder, int round) {
  SetUpStation(msg);
  SetLevels(msg, BuildProfile(round == 1 ? 150 : 40, 17));
  msg.Ascent.SourceFile = folder + txt("Зонд 27612.info");
  msg.Product.BUFRFile = folder + txt("A_IUSD90RUMS151200_C_RUMS.bin");
  msg.Bufr.WMOMssgFmt = true;
  msg.Product.PartI = false;
}

const std::vector<TWrittenKind>& WrittenKinds() {
  static const std::vector<TWrittenKind> kinds = {
      {"settings file",
       [](const std::string& folder, int round) {
         const std::string path = folder + "STATION.CNF";
         TMyIniFile ini(path);
         ini.WriteString("STATION", "Name", round == 1 ? std::string(200, 'x') : txt("Москва"));
         return path;
       }},
      {"ASCVAR.CNF counters",
       [](const std::string& folder, int round) {
         const std::string path = folder + "ASCVAR.CNF";
         TMyIniFile ascvar(path);
         tSendCounters counters;
         counters.TextFile = round == 1 ? 12345678 : 9;
         counters.BUFRSequence = static_cast<uint16_t>(round);
         WriteSendCounters(ascvar, counters);
         return path;
       }},
      {"text spool file",
       [](const std::string& folder, int round) {
         const auto owned = std::make_unique<TTestMessage>();  // large for the stack
         TTestMessage& msg = *owned;
         PrepareAscent(msg, folder, round);
         tDiroSettings settings;
         settings.TLG = TSpoolChannel::FTP;
         settings.TLGSave = folder + txt("Телеграммы\\");
         TScriptedPrompt prompt;
         const std::string text = round == 1 ? txt("СЛОЙ 27612 длинный текст=\r\r\nNNNN") : "x";
         SaveTextBulletin(ptLayer, text, settings, msg, "", prompt);
         return TextSpoolPath(ptLayer, settings, msg, "");
       }},
      {"BUFR file",
       [](const std::string& folder, int round) {
         const auto owned = std::make_unique<TTestMessage>();  // large for the stack
         TTestMessage& msg = *owned;
         PrepareAscent(msg, folder, round);
         EncodeBUFR(msg);
         return msg.Product.BUFRFile;
       }},
      {"BUFR spool copy",
       [](const std::string& folder, int round) {
         const auto owned = std::make_unique<TTestMessage>();  // large for the stack
         TTestMessage& msg = *owned;
         PrepareAscent(msg, folder, round);
         EncodeBUFR(msg);
         tDiroSettings settings;
         settings.BUFR = TSpoolChannel::SpoolFolder;
         settings.BUFRSave = folder + "BUFR\\";
         TScriptedPrompt prompt(TScriptedPrompt::TUnscripted::DefaultAnswer);
         EXPECT_TRUE(CopyBUFRToSpool(settings, msg, prompt));
         return settings.BUFRSave + DatedSpoolFolder(msg.Ascent) +
                ExtractFileName(msg.Product.BUFRFile);
       }},
      {"check-results file",
       [](const std::string& folder, int round) {
         const auto owned = std::make_unique<TTestMessage>();  // large for the stack
         TTestMessage& msg = *owned;
         PrepareAscent(msg, folder, round);
         for (int i = 1; i < msg.Profile.LevelCount; i += 7)
           msg.Profile.Levels[i].RejFlags = rfTemp;
         SaveRejectFlags(msg);
         return RejectFlagsFileName(msg);
       }},
      {"code-list checksum",
       [](const std::string& folder, int round) {
         const std::string codeLists = folder + "BUFRCODES.CNF";
         WriteFileAtomic(codeLists,
                         round == 1 ? "[BUFR]\r\nCnfVer=1\r\n" : "[BUFR]\r\nCnfVer=2\r\n");
         WriteCodeListChecksum(codeLists);
         return CodeListChecksumFile(codeLists);
       }},
  };
  return kinds;
}

TEST(ReplaceWrittenFiles, EachKindReplacesTheFileBeforeIt) {
  TTempDir dir;
  // Written twice in one folder, and once (round 2 only) in another: the
  // replaced file holds exactly what a fresh write holds, and the folders
  // hold the same files (no temporary file left behind).
  const std::string twice = Utf8ToCp1251(dir.Path() + "Архив станции") + PathDelim();
  const std::string once = Utf8ToCp1251(dir.Path() + "Новый") + PathDelim();
  ForceFolders(twice);
  ForceFolders(once);
  for (const auto& kind : WrittenKinds()) {
    SCOPED_TRACE(kind.kind);
    std::string first, replaced, fresh;
    ASSERT_NO_THROW(first = kind.write(twice, 1));
    const std::string before = ReadBytes(first);
    ASSERT_NE(before, "<missing>");
    ASSERT_NO_THROW(replaced = kind.write(twice, 2));
    ASSERT_NO_THROW(fresh = kind.write(once, 2));
    EXPECT_EQ(replaced, first);
    EXPECT_NE(ReadBytes(replaced), before);
    EXPECT_EQ(ReadBytes(replaced), ReadBytes(fresh));
    EXPECT_EQ(NamesIn(ExtractFilePath(replaced)), NamesIn(ExtractFilePath(fresh)));
  }
}

TEST(ReplaceWrittenFiles, RenameReplacesAnExistingFile) {
  TTempDir dir;
  const std::string folder = Utf8ToCp1251(dir.Path() + "Переименование") + PathDelim();
  ForceFolders(folder);
  WriteFileAtomic(folder + "new.tmp", "new");
  WriteFileAtomic(folder + txt("старый.bin"), "old contents");
  EXPECT_TRUE(RenameFileTo(folder + "new.tmp", folder + txt("старый.bin")));
  EXPECT_EQ(ReadBytes(folder + txt("старый.bin")), "new");
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{txt("старый.bin")});
  // A source that is missing fails and leaves the target alone.
  EXPECT_FALSE(RenameFileTo(folder + "gone.tmp", folder + txt("старый.bin")));
  EXPECT_EQ(ReadBytes(folder + txt("старый.bin")), "new");
}

}  // namespace
