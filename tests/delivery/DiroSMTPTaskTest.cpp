// The SMTP task sections [SMTPTXT] and [SMTPBIN] of DIRO.CNF.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "base/MyIniFile.h"
#include "delivery/Diro.h"
#include "transmit/SMTPTask.h"

namespace {

// Works like the FTP helper, but the [SMTPTXT] section starts with the three keys the reader
// requires: host, login and kenwort.
tSMTPTaskRecord ReadSection(const std::string& lines, bool* ok = nullptr) {
  TTempDir dir;
  WriteTestFile(dir / "DIRO.CNF", "[SMTPTXT]\nhost=mail.example.org\nlogin=u\nkenwort=p\n" + lines);
  tSMTPTaskRecord task;
  bool result = ReadSMTPTask(TMyIniFile(dir / "DIRO.CNF"), "SMTPTXT", task);
  if (ok) *ok = result;
  return task;
}

TEST(SMTPTask, Defaults) {
  bool ok = false;
  tSMTPTaskRecord t = ReadSection("", &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(t.Mixed);
  EXPECT_TRUE(t.ForceMixed);
  EXPECT_FALSE(t.StartTLS);
  EXPECT_FALSE(t.ImplicitSSL);
  EXPECT_TRUE(t.Raw);
  EXPECT_TRUE(t.Heartbeat);
  EXPECT_TRUE(t.ShowStatus);
  EXPECT_TRUE(t.ShowInfo);
  EXPECT_TRUE(t.RaiseOnError);
  EXPECT_EQ(t.HeaderCharset, mcsKOI8R);
  EXPECT_EQ(t.TextCharset, mcsKOI8R);
  EXPECT_EQ(t.Encoding, meSevenBit);
  EXPECT_EQ(t.HeartbeatMs, 1000);
  EXPECT_EQ(t.ReceiptTo, "");
  EXPECT_EQ(t.CAFile, "");
}

TEST(SMTPTask, TickRule) {
  struct {
    const char* tick;
    int ms;
    bool beat;
  } cases[] = {{"100", 150, true},    {"1", 150, true},      {"149", 150, true},
               {"150", 150, true},    {"15000", 0, false},   {"0", 0, false},
               {"-2000", 2000, true}, {"16000", 1000, true}, {"30000", 0, false}};
  for (const auto& c : cases) {
    tSMTPTaskRecord t = ReadSection(std::string("Tick=") + c.tick + "\n");
    EXPECT_EQ(t.HeartbeatMs, c.ms) << c.tick;
    EXPECT_EQ(t.Heartbeat, c.beat) << c.tick;
  }
  // Beat=0 turns the heartbeat off even when Tick holds a usable 500.
  EXPECT_FALSE(ReadSection("Beat=0\nTick=500\n").Heartbeat);
}

TEST(SMTPTask, CharsetRule) {
  struct {
    const char* kod;
    TMailCharset charset;
  } cases[] = {{"0", mcsWindows1251}, {"1", mcsKOI8R}, {"2", mcsUTF7},       {"3", mcsUTF8},
               {"5", mcsKOI8R},       {"-3", mcsUTF8}, {"4", mcsWindows1251}};
  for (const auto& c : cases) {
    EXPECT_EQ(ReadSection(std::string("HeadKod=") + c.kod + "\n").HeaderCharset, c.charset)
        << c.kod;
    EXPECT_EQ(ReadSection(std::string("TextKod=") + c.kod + "\n").TextCharset, c.charset) << c.kod;
  }
  // MailCharsetName returns the lowercase MIME charset label for each of the four charsets.
  EXPECT_STREQ(MailCharsetName(mcsWindows1251), "windows-1251");
  EXPECT_STREQ(MailCharsetName(mcsKOI8R), "koi8-r");
  EXPECT_STREQ(MailCharsetName(mcsUTF7), "utf-7");
  EXPECT_STREQ(MailCharsetName(mcsUTF8), "utf-8");
}

TEST(SMTPTask, EncodingRule) {
  struct {
    const char* mime;
    tMailEncoding encoding;
  } cases[] = {{"0", meSevenBit}, {"2", meQuotedPrintable}, {"9", meBase64},  {"-4", meUUEncode},
               {"5", meXXEncode}, {"6", meSevenBit},        {"7", meEightBit}};
  for (const auto& c : cases)
    EXPECT_EQ(ReadSection(std::string("mime=") + c.mime + "\n").Encoding, c.encoding) << c.mime;
}

TEST(SMTPTask, FlagsKeysAndReceipt) {
  tSMTPTaskRecord t = ReadSection(
      "Mixed=0\nForceMixed=0\nTLS=1\nSSL=1\nRaw=0\nStatus=0\nInfo=0\nCancel=0\nschlsl=K\n"
      "CAFile= /etc/station/ca.pem \n");
  EXPECT_FALSE(t.Mixed);
  EXPECT_FALSE(t.ForceMixed);
  EXPECT_TRUE(t.StartTLS);
  EXPECT_TRUE(t.ImplicitSSL);
  EXPECT_FALSE(t.Raw);
  EXPECT_FALSE(t.ShowStatus);
  EXPECT_FALSE(t.ShowInfo);
  EXPECT_FALSE(t.RaiseOnError);
  EXPECT_EQ(t.PasswordKey, "") << "the key is read only with cipher";
  EXPECT_EQ(t.CAFile, "/etc/station/ca.pem");
  // receipt=1 alone leaves ReceiptTo empty because MailFrom is empty at read time. ApplyMailFrom
  // then copies the sender into both ReceiptTo and NotificationTo.
  t = ReadSection("cipher=1\nschlsl=K\nreceipt=1\n");
  EXPECT_TRUE(t.PasswordEncoded);
  EXPECT_EQ(t.PasswordKey, "K");
  ApplyMailFrom(t, "aero@station.example");
  EXPECT_EQ(t.ReceiptTo, "aero@station.example");
  EXPECT_EQ(t.NotificationTo, "aero@station.example");
  // Sender set before the section is read: the reader makes the copy.
  TTempDir dir;
  WriteTestFile(dir / "DIRO.CNF", "[SMTPBIN]\nhost=h\nlogin=u\nkenwort=p\nreceipt=1\n");
  tSMTPTaskRecord early;
  early.MailFrom = "first@station.example";
  ASSERT_TRUE(ReadSMTPTask(TMyIniFile(dir / "DIRO.CNF"), "SMTPBIN", early));
  EXPECT_EQ(early.ReceiptTo, "first@station.example");
  // Without receipt=1, ApplyMailFrom leaves ReceiptTo empty.
  tSMTPTaskRecord none = ReadSection("");
  ApplyMailFrom(none, "aero@station.example");
  EXPECT_EQ(none.ReceiptTo, "");
}

TEST(SMTPTask, IncompleteSettingsAreRefused) {
  for (const char* missing : {"host", "login", "kenwort"}) {
    TTempDir dir;
    std::string text = "[SMTPTXT]\nhost=h\nlogin=u\nkenwort=p\n";
    // As in the FTP test, "login=u" becomes "login=" followed by a blank line, so the required key
    // is present but empty.
    text.replace(text.find(std::string(missing) + "="), std::string(missing).size() + 2,
                 std::string(missing) + "=\n");
    WriteTestFile(dir / "DIRO.CNF", text);
    tSMTPTaskRecord task;
    EXPECT_FALSE(ReadSMTPTask(TMyIniFile(dir / "DIRO.CNF"), "SMTPTXT", task)) << missing;
  }
}

}  // namespace
