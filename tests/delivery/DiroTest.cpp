// DIRO.CNF at start-up: the bulletin settings together with the FTP and SMTP
// tasks of the chosen channels, and channels chosen after start-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "BulletinTestSupport.h"
#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "delivery/Diro.h"

using namespace bt;

namespace {

// The whole start-up step over the demo station's DIRO.CNF with its channels
// switched.
class ReadDiroTest : public ::testing::Test {
 protected:
  // The demo file with every "key=value" line of `changes` put in place of
  // the demo's line for that key in the named section.
  void WriteDiro(const std::vector<std::pair<std::string, std::string>>& changes) {
    std::string bytes = ReadTestFile(DemoFolder() + "DIRO.CNF");
    for (const auto& [section, line] : changes) {
      const size_t sec = bytes.find("[" + section + "]");
      ASSERT_NE(sec, std::string::npos) << section;
      const std::string key = line.substr(0, line.find('=') + 1);
      const size_t at = bytes.find("\n" + key, sec);
      ASSERT_NE(at, std::string::npos) << line;
      const size_t end = bytes.find('\r', at + 1);
      bytes.replace(at + 1, end - at - 1, line);
    }
    WriteTestFile(dir / "DIRO.CNF", bytes);
  }
  void Read() { ReadDiroSettings(dir.Path(), msg, prompt, settings, tasks); }
  std::string ErrorOfRead() {
    try {
      Read();
    } catch (const EAeroError& e) {
      return Cp1251ToUtf8(e.what());
    }
    return "";
  }

  TTempDir dir;
  TFileMessage msg;
  TScriptedPrompt prompt;
  tDiroSettings settings;
  tChannelTasks tasks;
};

TEST_F(ReadDiroTest, MissingFileStopsTheStartUp) {
  EXPECT_EQ(ErrorOfRead(), "Не найден " + dir.Path() + "DIRO.CNF");
}

TEST_F(ReadDiroTest, DemoStationWithFtpAndSmtp) {
  WriteDiro({{"SPOOLING", "TLG=2"},
             {"SPOOLING", "TLGSave="},
             {"SPOOLING", "BUFR=4"},
             {"MAILBIN", "CCTo=copy@localhost"},
             {"SMTPBIN", "receipt=1"}});
  msg.Bufr.CCCC.clear();
  Read();
  EXPECT_TRUE(prompt.Asked().empty());
  EXPECT_EQ(settings.TLG, TSpoolChannel::FTP);
  EXPECT_EQ(settings.BUFR, TSpoolChannel::SMTP);
  EXPECT_EQ(tasks.TextFTP.Host, "127.0.0.1");
  EXPECT_EQ(tasks.TextFTPNaming.OriginCCCC, "RUMS");
  EXPECT_EQ(tasks.BUFRFTP.Host, "");  // the BUFR channel is not FTP
  EXPECT_EQ(tasks.TextSMTP.Host, "");
  const tSMTPTaskRecord& bin = tasks.BUFRSMTP;
  EXPECT_EQ(bin.Host, "127.0.0.1:2525");
  EXPECT_EQ(bin.MailTo, "gts@localhost");
  EXPECT_EQ(bin.MailFrom, "aerosend@localhost");
  EXPECT_EQ(bin.CCTo, "copy@localhost");
  EXPECT_EQ(bin.BCCTo, "");
  EXPECT_EQ(bin.ReceiptTo, "aerosend@localhost");
  EXPECT_FALSE(bin.TextBody);
  EXPECT_EQ(settings.Subject[7], "IUK:{yyyymmdd-hh}");
  // The wording and the BUFR settings of the same file.
  EXPECT_EQ(settings.Head[1], "USRS01 RUMS {ddhh}00<BBB>\r\r\n");
  EXPECT_EQ(settings.CRLF, "\r\r\n");
  EXPECT_EQ(settings.LayerCaption, W("СЛОЙ"));
  EXPECT_EQ(msg.Bufr.CCCC, "RUMS");
  EXPECT_EQ(msg.Bufr.IUKHead, "IUKD90 RUMS {ddhh}00<BBB>");
  EXPECT_DOUBLE_EQ(msg.Ascent.TimeOffset, 3 / 24.0);
}

TEST_F(ReadDiroTest, TextSmtpTask) {
  WriteDiro({{"SPOOLING", "TLG=-9"},
             {"SPOOLING", "TLGSave="},
             {"SPOOLING", "BUFR=0"},
             {"MAILTXT", "BCCTo=hidden@localhost"}});
  Read();
  EXPECT_EQ(settings.TLG, TSpoolChannel::SMTP);
  EXPECT_EQ(tasks.TextSMTP.MailTo, "gts@localhost");
  EXPECT_EQ(tasks.TextSMTP.BCCTo, "hidden@localhost");
  EXPECT_EQ(tasks.TextSMTP.CCTo, "");
  EXPECT_TRUE(tasks.TextSMTP.TextBody);
  EXPECT_EQ(tasks.TextSMTP.ReceiptTo, "");
}

TEST_F(ReadDiroTest, IncompleteChannelSectionsStopTheStartUp) {
  struct {
    std::vector<std::pair<std::string, std::string>> changes;
    const char* error;
  } cases[] = {
      {{{"SPOOLING", "TLG=2"}, {"FTPTXT", "PWD="}}, "Ошибка загрузки FTPTXT!"},
      {{{"SPOOLING", "BUFR=2"}, {"FTPBIN", "USER="}}, "Ошибка загрузки FTPBIN!"},
      {{{"SPOOLING", "TLG=4"}, {"SMTPTXT", "login="}}, "SMTPTXT-ошибка загрузки настроек!"},
      {{{"SPOOLING", "BUFR=4"}, {"SMTPBIN", "host="}}, "SMTPBIN-ошибка загрузки настроек!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    auto changes = c.changes;
    changes.push_back({"SPOOLING", "TLGSave="});
    changes.push_back({"SPOOLING", "BUFRSave="});
    WriteDiro(changes);
    EXPECT_EQ(ErrorOfRead(), c.error);
  }
  // An incomplete section of a channel not in use is not looked at.
  WriteDiro(
      {{"SPOOLING", "TLG=1"}, {"SPOOLING", "TLGSave="}, {"FTPTXT", "PWD="}, {"SMTPBIN", "host="}});
  EXPECT_EQ(ErrorOfRead(), "");
}

// A DIRO.CNF that is there but holds nothing would send every bulletin
// without its headings: it is refused like a missing one.  A section that
// stands twice is refused naming it.
TEST_F(ReadDiroTest, EmptyFileAndRepeatedSectionStopTheStartUp) {
  const std::string path = dir.Path() + "DIRO.CNF";
  struct {
    std::string bytes;
    std::string error;
  } cases[] = {
      {"", "Файл " + path + " пуст: в нём нет ни одного раздела"},
      {"\xEF\xBB\xBF\r\n  \r\n", "Файл " + path + " пуст: в нём нет ни одного раздела"},
      {std::string("\xFF\xFE\r\0\n\0", 6), "Файл " + path + " пуст: в нём нет ни одного раздела"},
      {"[FM35]\r\nAHead=A\r\n[SLOY]\r\n[fm35]\r\nAHead=B\r\n",
       "В файле " + path + " раздел [fm35] записан дважды: оставьте один"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    WriteTestFile(path, c.bytes);
    EXPECT_EQ(ErrorOfRead(), c.error);
    // Channels chosen after the start read the same file.
    std::string error;
    try {
      SelectChannels(dir.Path(), 1, 1, prompt, settings, tasks);
    } catch (const EAeroError& e) {
      error = Cp1251ToUtf8(e.what());
    }
    EXPECT_EQ(error, c.error);
  }
  // Only comments: every default, as before.
  WriteTestFile(path, "; nothing\r\n");
  EXPECT_EQ(ErrorOfRead(), "");
}

// Saved as UTF-16 by an editor, the demo file gives what it gives in its own
// code page.
TEST_F(ReadDiroTest, UTF16FileReadsLikeTheFileItWasSavedFrom) {
  WriteDiro({{"SPOOLING", "TLG=2"}, {"SPOOLING", "TLGSave="}, {"SPOOLING", "BUFR=4"}});
  Read();
  const tDiroSettings plain = settings;
  const tChannelTasks plainTasks = tasks;
  const std::string iuk = msg.Bufr.IUKHead;
  const std::string bytes = ReadTestFile(dir.Path() + "DIRO.CNF");
  ASSERT_NE(bytes.find(txt("СЛОЙ")), std::string::npos);
  for (const char* codeset : {"UTF-16LE", "UTF-16BE"}) {
    SCOPED_TRACE(codeset);
    const std::string bom = codeset == std::string("UTF-16LE") ? "\xFF\xFE" : "\xFE\xFF";
    WriteTestFile(dir.Path() + "DIRO.CNF", bom + ConvertCodeset(bytes, codeset, "CP1251"));
    msg.Bufr.IUKHead.clear();
    Read();
    for (int part = 1; part <= 4; ++part) EXPECT_EQ(settings.Head[part], plain.Head[part]);
    EXPECT_EQ(settings.CRLF, plain.CRLF);
    EXPECT_EQ(settings.LayerCaption, txt("СЛОЙ"));
    EXPECT_EQ(settings.SLOYOrgSecHead, plain.SLOYOrgSecHead);
    EXPECT_EQ(settings.PrizHead, plain.PrizHead);
    EXPECT_EQ(settings.TLG, TSpoolChannel::FTP);
    EXPECT_EQ(settings.BUFR, TSpoolChannel::SMTP);
    EXPECT_EQ(tasks.TextFTP.Host, plainTasks.TextFTP.Host);
    EXPECT_EQ(tasks.BUFRSMTP.MailTo, plainTasks.BUFRSMTP.MailTo);
    EXPECT_EQ(msg.Bufr.IUKHead, iuk);
  }
}

// The demo file carries every section of DIRO.CNF: the module's list of
// sections (what the start-up's "no known section" check looks for) is the
// same set.
TEST(DiroSections, AreTheSectionsOfTheDemoFile) {
  std::vector<std::string> demo;
  TMyIniFile(DemoFolder() + "DIRO.CNF").ReadSections(demo);
  std::vector<std::string> listed = DiroSections();
  std::sort(demo.begin(), demo.end());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, demo);
}

}  // namespace
