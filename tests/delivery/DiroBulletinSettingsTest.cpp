// Reading the bulletin wording, mail addressing and spooling channels of
// DIRO.CNF.
#include <gtest/gtest.h>

#include "BulletinTestSupport.h"
#include "base/DateTime.h"

using namespace bt;

namespace {

// Read writes the lines as a DIRO.CNF under dir and parses it. Time settings land in msg.Ascent,
// and any notices go to prompt, which records them for checking.
class DiroSettingsTest : public ::testing::Test {
 protected:
  tDiroSettings Read(const std::vector<std::string>& lines) {
    return SettingsFrom(dir, lines, msg, prompt);
  }
  TTempDir dir;
  TFileMessage msg;
  TScriptedPrompt prompt;
};

// A file holding only a comment gives every default. The parts are indexed 1 to 4, and the
// subjects are indexed up to 8. No notice is raised.
TEST_F(DiroSettingsTest, EmptyFileGivesEveryDefault) {
  const tDiroSettings s = Read({"; nothing"});
  for (int part = 1; part <= 4; ++part) {
    // Part 1 uses letter A and gives TTAA; part 4 gives TTDD.
    const std::string name = std::string("TT") + "ABCD"[part - 1] + "ABCD"[part - 1];
    EXPECT_EQ(s.Head[part], "");
    EXPECT_EQ(s.OrgSecHead[part], name);
    EXPECT_EQ(s.SecHead[part], name + " ");
  }
  EXPECT_EQ(s.TEMPSep, "=");
  EXPECT_EQ(s.TEMPOrgSep, "=");
  EXPECT_EQ(s.CRLF, "\r\n");
  EXPECT_EQ(s.TEMPTail, "\r\nNNNN");
  EXPECT_EQ(s.TEMPBBBHead, " ");
  EXPECT_EQ(s.TEMPBBBTail, " ");
  EXPECT_EQ(s.SLOYBBBHead, " ");
  EXPECT_EQ(s.SLOYBBBTail, " ");
  EXPECT_EQ(s.PrizCRLF, "\r\n");
  EXPECT_EQ(s.PrizHead + s.PrizSecHead + s.PrizOrgSep + s.PrizSep + s.PrizTail, "");
  EXPECT_EQ(s.PrizBBBHead, "");
  EXPECT_EQ(s.PrizBBBTail, "");
  EXPECT_EQ(s.SLOYOrgSecHead, W("СЛОЙ"));
  EXPECT_EQ(s.SLOYHead + s.SLOYSecHead + s.SLOYSep + s.SLOYOrgSep + s.SLOYTail, "");
  EXPECT_FALSE(s.SLOYAsIs || s.SLOYYYGG || s.SLOYYYGG1st || s.SLOYNoIndex || s.SLOYmph);
  EXPECT_EQ(s.YYGGChar, "0");
  EXPECT_EQ(s.LayerCaption, W("СЛОЙ"));
  EXPECT_EQ(s.TLG, TSpoolChannel::SpoolFolder);
  EXPECT_EQ(s.BUFR, TSpoolChannel::SpoolFolder);
  EXPECT_EQ(s.TLGSave, "");
  EXPECT_EQ(s.BUFRSave, "");
  EXPECT_EQ(s.Subject[1], "TTAA:{yyyymmdd-hh}");
  EXPECT_EQ(s.Subject[6], "PRIZ:{yyyymmdd-hh}");
  EXPECT_EQ(s.Subject[8], "IUS:{yyyymmdd-hh}");
  EXPECT_FALSE(msg.Ascent.UseTimeOffset);
  EXPECT_EQ(msg.Ascent.TimeOffset, 0.0);
  EXPECT_TRUE(prompt.Asked().empty());
}

// Keys in [FM35] carry the part letter A to D. A missing or empty SecHead takes the part's
// OrgSecHead plus a blank.
TEST_F(DiroSettingsTest, DecodedAndFallbackValues) {
  const tDiroSettings s = Read(
      {"[FM35]", "ASecHead=#$20", "BOrgSecHead=XXBB", "CSecHead=", "CRLF=#$0D#$0D#$0A",
       "TEMPOrgSep=", "TEMPTail=#$0D#$0ANNNN#$2", "[Priz]", "CRLF=#$0", "PrizBBBHead=#$2A#$2A"});
  EXPECT_EQ(s.SecHead[1], " ");      // an escaped blank
  EXPECT_EQ(s.SecHead[2], "XXBB ");  // the marker's own value + a blank
  EXPECT_EQ(s.SecHead[3], "TTCC ");  // empty is replaced too
  EXPECT_EQ(s.CRLF, "\r\r\n");
  EXPECT_EQ(s.TEMPOrgSep, "");
  EXPECT_EQ(s.TEMPSep, "");              // empty, replaced by the (empty) end mark
  EXPECT_EQ(s.TEMPTail, "\r\nNNNN#$2");  // an incomplete escape stays
  EXPECT_EQ(s.PrizCRLF, "#$0");          // three characters: not decoded
  EXPECT_EQ(s.PrizBBBHead, "**");
}

// TEMPSep is copied from TEMPOrgSep when it is absent or empty. A non-empty value of its own wins,
// as ;; does here.
TEST_F(DiroSettingsTest, SeparatorFallsBackToEndMark) {
  EXPECT_EQ(Read({"[FM35]", "TEMPOrgSep=#$3D#$3D"}).TEMPSep, "==");
  EXPECT_EQ(Read({"[FM35]", "TEMPSep=", "TEMPOrgSep=="}).TEMPSep, "=");
  EXPECT_EQ(Read({"[FM35]", "TEMPSep=#$3B#$3B", "TEMPOrgSep=="}).TEMPSep, ";;");
}

// The table fixes the code mapping. 5 gives the clipboard like 0, -7 gives FTP, 13 gives system
// mail, and a non-number gives the spool folder. Both channel keys use the same mapping.
TEST_F(DiroSettingsTest, ChannelCodes) {
  struct {
    const char* value;
    TSpoolChannel channel;
  } cases[] = {{"0", TSpoolChannel::Clipboard},  {"1", TSpoolChannel::SpoolFolder},
               {"4", TSpoolChannel::SMTP},       {"5", TSpoolChannel::Clipboard},
               {"-7", TSpoolChannel::FTP},       {"13", TSpoolChannel::SystemMail},
               {"x", TSpoolChannel::SpoolFolder}};
  for (const auto& c : cases) {
    const tDiroSettings s =
        Read({"[SPOOLING]", std::string("TLG=") + c.value, std::string("BUFR=") + c.value});
    EXPECT_EQ(s.TLG, c.channel) << c.value;
    EXPECT_EQ(s.BUFR, c.channel) << c.value;
  }
}

// The value is trimmed, and an empty result stays empty. A bare drive such as D: gets no
// delimiter. A trailing backslash or slash is kept as it is; otherwise a backslash is appended.
TEST_F(DiroSettingsTest, SpoolFolderSettingAppendsBackslash) {
  EXPECT_EQ(SpoolFolderSetting(""), "");
  EXPECT_EQ(SpoolFolderSetting("   "), "");
  EXPECT_EQ(SpoolFolderSetting("D:"), "D:");  // the current folder of drive D
  EXPECT_EQ(SpoolFolderSetting(" C:\\spool "), "C:\\spool\\");
  EXPECT_EQ(SpoolFolderSetting("C:\\spool\\"), "C:\\spool\\");
  EXPECT_EQ(SpoolFolderSetting("/var/spool/"), "/var/spool/");
}

// The existing text folder gets a trailing backslash. The missing BUFR folder causes one notice
// naming it, and the setting is cleared.
TEST_F(DiroSettingsTest, MissingSpoolFoldersAreReportedAndCleared) {
  ForceFolders(dir / "tlg");
  const std::string missing = dir / "nowhere";
  tDiroSettings s =
      Read({"[SPOOLING]", "TLGSave=" + dir.Path() + "tlg", "BUFR=1", "BUFRSave=" + missing});
  EXPECT_EQ(s.TLGSave, dir.Path() + "tlg\\");
  EXPECT_EQ(s.BUFRSave, "");
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(Messages(prompt)[0], missing + PathDelim() + " папка не найдена!");

  // The BUFR folder is looked at only for the spool-folder channel; the text
  // folder whenever it is set.
  prompt.Clear();
  // With channel 2, the missing text folder is still reported and cleared. The BUFR folder is not
  // checked, so it only gains a backslash.
  s = Read({"[SPOOLING]", "TLG=2", "TLGSave=" + missing, "BUFR=2", "BUFRSave=" + missing});
  EXPECT_EQ(s.TLGSave, "");
  EXPECT_EQ(s.BUFRSave, missing + "\\");
  EXPECT_EQ(Messages(prompt),
            std::vector<std::string>{missing + PathDelim() + " папка не найдена!"});
}

TEST_F(DiroSettingsTest, LayerOptionsAndLocalTime) {
  msg.SetTimes(EncodeDateTime(2024, 5, 15, 12, 0), EncodeDateTime(2024, 5, 15, 11, 31));
  // UTCBias=27 gives a one-hour offset, so the 12:00 report time becomes 13:00. Only the first
  // character of YYGGChar is kept, and the caption gains (1).
  tDiroSettings s = Read({"[SLOY]", "SLOYLoc=1", "SLOYYYGG=1", "UTCBias=27", "YYGGChar=/1"});
  EXPECT_TRUE(msg.Ascent.UseTimeOffset);
  EXPECT_DOUBLE_EQ(msg.Ascent.TimeOffset, 1 / 24.0);
  EXPECT_EQ(FormatDateTime(msg.Ascent.ReportTime), "15.05.2024 13:00:00");
  EXPECT_EQ(s.YYGGChar, "/");
  EXPECT_EQ(s.LayerCaption, W("СЛОЙ(1)"));

  // With SLOYLoc=0, the offset is still stored (-15 gives -2 hours), but the report time stays
  // 12:00. An empty YYGGChar stays empty.
  s = Read({"[SLOY]", "SLOYLoc=0", "SLOYYYGG=1", "UTCBias=-15", "YYGGChar="});
  EXPECT_FALSE(msg.Ascent.UseTimeOffset);
  EXPECT_DOUBLE_EQ(msg.Ascent.TimeOffset, -2 / 24.0);
  EXPECT_EQ(FormatDateTime(msg.Ascent.ReportTime), "15.05.2024 12:00:00");  // offset ignored
  EXPECT_EQ(s.YYGGChar, "");
  EXPECT_EQ(s.LayerCaption, W("СЛОЙ"));

  // Local time without the day-and-hour group leaves the caption alone.
  EXPECT_EQ(Read({"[SLOY]", "SLOYLoc=1", "UTCBias=3"}).LayerCaption, W("СЛОЙ"));
  // UTCBiasHours maps 15 to 2 and -15 to -2, keeping the sign, while 12 stays 12.
  EXPECT_EQ(UTCBiasHours(15), 2);
  EXPECT_EQ(UTCBiasHours(-15), -2);
  EXPECT_EQ(UTCBiasHours(12), 12);
}

// [MAILTXT] is read only when the text channel is 3, and [MAILBIN] only when the BUFR channel is
// 4. SubjA sets subject 1, SubjSLOY sets subject 5 and Subj2ABCD sets subject 8. Subjects not
// given keep their defaults.
TEST_F(DiroSettingsTest, MailSectionsOnlyForMailChannels) {
  const std::vector<std::string> mail = {"[MAILTXT]",      "MailFrom=st@x", "MailTo=a@x,b@x",
                                         "SubjA=A{dd}",    "SubjSLOY=S",    "[MAILBIN]",
                                         "MailFrom=bin@x", "MailTo=c@x",    "CCTo=d@x",
                                         "BCCTo=e@x",      "Subj2ABCD=II"};
  std::vector<std::string> lines = {"[SPOOLING]", "TLG=3", "BUFR=1"};
  lines.insert(lines.end(), mail.begin(), mail.end());
  tDiroSettings s = Read(lines);
  EXPECT_EQ(s.MailFrom[MailIndex(TMailKind::Text)], "st@x");
  EXPECT_EQ(s.MailTo[MailIndex(TMailKind::Text)], "a@x,b@x");
  EXPECT_EQ(s.CCTo[MailIndex(TMailKind::Text)], "");  // no built-in copy address
  EXPECT_EQ(s.Subject[1], "A{dd}");
  EXPECT_EQ(s.Subject[2], "TTBB:{yyyymmdd-hh}");
  EXPECT_EQ(s.Subject[5], "S");
  EXPECT_EQ(s.MailTo[MailIndex(TMailKind::BUFR)], "");  // BUFR channel 1: [MAILBIN] not read
  EXPECT_EQ(s.Subject[8], "IUS:{yyyymmdd-hh}");

  // With the channels swapped, the text mail keys and subjects return to their defaults, and
  // [MAILBIN], including its copy addresses, is read.
  lines = {"[SPOOLING]", "TLG=1", "BUFR=4"};
  lines.insert(lines.end(), mail.begin(), mail.end());
  s = Read(lines);
  EXPECT_EQ(s.MailTo[MailIndex(TMailKind::Text)], "");
  EXPECT_EQ(s.Subject[1], "TTAA:{yyyymmdd-hh}");
  EXPECT_EQ(s.MailFrom[MailIndex(TMailKind::BUFR)], "bin@x");
  EXPECT_EQ(s.CCTo[MailIndex(TMailKind::BUFR)], "d@x");
  EXPECT_EQ(s.BCCTo[MailIndex(TMailKind::BUFR)], "e@x");
  EXPECT_EQ(s.Subject[8], "II");
}

}  // namespace
