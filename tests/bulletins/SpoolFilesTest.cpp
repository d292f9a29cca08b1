// File names, spool folders, FTP payloads and counters.
#include <gtest/gtest.h>

#include "BulletinTestSupport.h"
#include "base/DateTime.h"
#include "base/MyIniFile.h"
#include "bulletins/SpoolFiles.h"
#include "delivery/Ascvar.h"
#include "delivery/FtpPayload.h"
#include "delivery/SendCounters.h"

using namespace bt;

namespace {

// Nominal time 12:00 and launch 11:31:40; spool names show the launch to the minute, so the
// seconds drop. The source file sits in archive, the folder where BUFR file names are built.
class SpoolFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    msg.SetTimes(EncodeDateTime(2024, 5, 15, 12, 0), EncodeDateTime(2024, 5, 15, 11, 31, 40));
    msg.Ascent.SourceFile = dir / "archive/15.5.2024-11.31.info";
  }
  TTempDir dir;
  TFileMessage msg;
  TScriptedPrompt prompt;
  tDiroSettings settings;
};

// Spool names join the product code, RUMS, the nominal day, hour and minute, the BBB, _C_RUMS_,
// the launch stamp to the minute and the station index. A non-empty TLGSave gets year and month
// folders.
TEST_F(SpoolFilesTest, TextSpoolNames) {
  struct {
    int product;
    const char* bbb;
    const char* tlgSave;
    const char* path;
  } cases[] = {
      {1, "CCA", "C:\\spool\\",
       "C:\\spool\\2024\\05\\A_TTAARUMS151200CCA_C_RUMS_202405151131_27612.txt"},
      {1, "", "C:\\spool\\", "C:\\spool\\2024\\05\\A_TTAARUMS151200_C_RUMS_202405151131_27612.txt"},
      {2, "RRB", "D:", "D:2024\\05\\A_TTBBRUMS151200RRB_C_RUMS_202405151131_27612.txt"},
      {5, "", "", "A_SLOYRUMS151200_C_RUMS_202405151131_27612.txt"},
      {6, "", "", "A_PRIZRUMS151200_C_RUMS_202405151131_27612.txt"},
  };
  // TLGSave is used as given. D: without a separator is followed straight by the year folder, and
  // an empty one leaves the bare file name.
  for (const auto& c : cases) {
    settings.TLGSave = c.tlgSave;
    EXPECT_EQ(TextSpoolPath(static_cast<TProduct>(c.product), settings, msg, c.bbb), c.path);
  }
}

TEST_F(SpoolFilesTest, SaveTextBulletinWritesExactBytes) {
  // TLGSave ends in a backslash, yet the check reads the file through forward slashes.
  settings.TLGSave = dir.Path() + "tlg\\";
  settings.TLG = TSpoolChannel::SpoolFolder;
  const std::string text = W("УЩРС02 RUMS 151200\r\r\nСЛОЙ 27612=\r\r\nNNNN");
  // Saved into the folder, the bulletin is written unchanged, and the save reports the file name
  // and the dated folder.
  SaveTextBulletin(ptLayer, text, settings, msg, "", prompt);
  const std::string path = dir / "tlg/2024/05/A_SLOYRUMS151200_C_RUMS_202405151131_27612.txt";
  EXPECT_EQ(ReadTestFile(path), text);
  EXPECT_EQ(Messages(prompt),
            std::vector<std::string>{"Файл A_SLOYRUMS151200_C_RUMS_202405151131_27612.txt "
                                     "сохранен в папку\r" +
                                     DisplayPath(dir.Path() + "tlg/2024/05/")});
  // Written again, shorter: replaced whole, and no temporary file left.
  prompt.Clear();
  // With TLG set to FTP the file is still written to the spool folder, but no message is shown.
  settings.TLG = TSpoolChannel::FTP;
  SaveTextBulletin(ptLayer, "x", settings, msg, "", prompt);
  EXPECT_EQ(ReadTestFile(path), "x");
  EXPECT_TRUE(prompt.Asked().empty());
  // A single file remains, so no temporary copy is left beside it.
  EXPECT_EQ(FindFiles(dir / "tlg/2024/05", "*").size(), 1u);
}

TEST_F(SpoolFilesTest, SaveTextBulletinFailureRaises) {
  // The dated folder cannot be made: a file stands where a folder should be.
  WriteTestFile(dir / "tlg/2024", "");
  settings.TLGSave = dir.Path() + "tlg\\";
  // Unlike the BUFR copy, a failed text save throws EAeroError and shows nothing.
  EXPECT_THROW(SaveTextBulletin(ptTTAA, "x", settings, msg, "", prompt), EAeroError);
  EXPECT_TRUE(prompt.Asked().empty());
}

// The BUFR file goes into the source file's folder; the blanks of the heading are removed and its
// BBB is kept.
TEST_F(SpoolFilesTest, BUFRFileNames) {
  msg.Product.Heading = "IUKD90 RUMS 151200 CCA";
  BuildBUFRFileName(msg);
  EXPECT_EQ(msg.Product.BUFRFile,
            dir / "archive/A_IUKD90RUMS151200CCA_C_RUMS_202405151131_27612.bin");
  // ShortName leaves out _C_RUMS_ and the launch stamp. The tab and the CR LF of the heading are
  // stripped too.
  msg.Bufr.ShortName = true;
  msg.Product.Heading = "IUSD90\tRUMS 151200\r\n";
  BuildBUFRFileName(msg);
  EXPECT_EQ(msg.Product.BUFRFile, dir / "archive/A_IUSD90RUMS151200_27612.bin");
}

TEST_F(SpoolFilesTest, CopyBUFRToSpool) {
  msg.Product.BUFRFile = dir / "archive/A_IUKD90RUMS151200_27612.bin";
  // The length argument keeps the embedded NUL bytes; from a plain char pointer the string would
  // stop at the first one.
  const std::string bytes("BUFR\0\0\x01\x04 7777", 14);
  WriteTestFile(msg.Product.BUFRFile, bytes);

  // No spool folder: the file stays where it is.
  CopyBUFRToSpool(settings, msg, prompt);
  // Without a spool folder, only the name without its extension is reported as saved.
  EXPECT_EQ(Messages(prompt), std::vector<std::string>{"A_IUKD90RUMS151200_27612\rсохранен"});

  prompt.Clear();
  settings.BUFRSave = dir.Path() + "bufr\\";
  CopyBUFRToSpool(settings, msg, prompt);
  // Copied byte for byte into year and month folders below BUFRSave.
  EXPECT_EQ(ReadTestFile(dir / "bufr/2024/05/A_IUKD90RUMS151200_27612.bin"), bytes);
  EXPECT_EQ(Messages(prompt), std::vector<std::string>{"Файл A_IUKD90RUMS151200_27612.bin "
                                                       "скопирован в папку\r" +
                                                       DisplayPath(dir.Path() + "bufr/2024/05/")});

  // Failures are reported, not raised.
  prompt.Clear();
  // With the source removed, the copy fails.
  DeleteFileAt(msg.Product.BUFRFile);
  EXPECT_NO_THROW(CopyBUFRToSpool(settings, msg, prompt));
  EXPECT_EQ(Messages(prompt), std::vector<std::string>{"Ошибка копирования в папку:" +
                                                       DisplayPath(dir.Path() + "bufr/2024/05/")});
}

// 100 bytes of text give 124 bytes: the 8-digit length, 00, SOH, CR CR LF, the 3-digit number 007,
// CR CR LF, the text, CR CR LF and ETX. From SOH to ETX that is 1+3+3+3+100+3+1 = 114.
TEST(FtpPayload, TextEnvelopeOfHundredBytes) {
  const std::string text(100, 'T');
  const std::string payload = TextFtpEnvelope(text, 7);
  ASSERT_EQ(payload.size(), 124u);
  EXPECT_EQ(payload,
            "00000114"
            "00"
            "\x01"
            "\r\r\n"
            "007"
            "\r\r\n" +
                text +
                "\r\r\n"
                "\x03");
  // The length counts the bytes from SOH to ETX.
  EXPECT_EQ(payload.size() - 10, 114u);
}

// The BUFR file already holds its own SOH to ETX frame, so only the length and 00 are put before
// it, and the length is the file's own 40 bytes.
TEST(FtpPayload, BUFREnvelopeAndNames) {
  const std::string file("\x01\r\r\n001\r\r\nIUKD90 RUMS\r\r\nBUFR...7777\r\r\n\x03", 40);
  const std::string payload = BUFRFtpEnvelope(file);
  EXPECT_EQ(payload,
            "00000040"
            "00" +
                file);
  // The origin drops the first digit of the index, and file numbers are padded to eight digits, so
  // 42 becomes 00000042.
  EXPECT_EQ(OriginFromStationIndex("27612"), "7612");
  EXPECT_EQ(WmoFtpName("7612", 42, ".a"), "761200000042.a");
  EXPECT_EQ(WmoFtpName("RUMS", 99999999, ".b"), "RUMS99999999.b");
}

// TextFile numbers the remote name, and TextEnvelope (999) is the number inside the envelope.
TEST_F(SpoolFilesTest, TextFtpPayloads) {
  tSendCounters counters;
  counters.TextFile = 42;
  counters.TextEnvelope = 999;
  const std::string text(100, 'T');
  tFtpNaming naming;  // the old convention, no centre configured: from the station index
  const tFtpSource source{counters, msg, prompt};
  // The call fills naming.OriginCCCC from the station index when it is empty, as the next check
  // shows.
  std::optional<tFtpPayload> p = BuildTextFtpPayload({text, ptTTCC, "", settings}, naming, source);
  ASSERT_TRUE(p);
  EXPECT_EQ(naming.OriginCCCC, "7612");
  EXPECT_EQ(p->RemoteName, "761200000042.a");
  EXPECT_EQ(p->TempName, "761200000042.a.tmp");
  EXPECT_EQ(p->ItemName, "TTCC");
  EXPECT_EQ(p->Data.size(), 124u);
  EXPECT_EQ(p->Data.substr(0, 17),
            "00000114"
            "00"
            "\x01"
            "\r\r\n"
            "999");

  // Without the old convention the bulletin goes as it is, under its spool name.
  settings.TLGSave = "C:\\spool\\";
  // The first field of naming is OldWmoFtp. Set to false, it sends the raw text under the spool
  // file name, without the TLGSave folder.
  naming = {false, "RUMS"};
  p = BuildTextFtpPayload({text, ptLayer, "CCA", settings}, naming, source);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Data, text);
  EXPECT_EQ(p->RemoteName, "A_SLOYRUMS151200CCA_C_RUMS_202405151131_27612.txt");
  EXPECT_EQ(p->TempName, p->RemoteName + ".tmp");
  EXPECT_EQ(p->ItemName, "SLOY");
  EXPECT_TRUE(prompt.Asked().empty());
}

TEST_F(SpoolFilesTest, PayloadsOverTheBufferAreRefused) {
  tSendCounters counters;
  tFtpNaming naming{true, "RUMS"};
  const tFtpSource source{counters, msg, prompt};
  // The envelope adds 24 bytes: the largest bulletin that fits is 24 shorter.
  std::string text(kMaxFtpPayload - 24, 'x');
  std::optional<tFtpPayload> p = BuildTextFtpPayload({text, ptTTAA, "", settings}, naming, source);
  ASSERT_TRUE(p);
  // Exactly kMaxFtpPayload is accepted. The message shows the limit as 655360, so one byte more is
  // refused.
  EXPECT_EQ(p->Data.size(), kMaxFtpPayload);
  text += 'x';
  EXPECT_FALSE(BuildTextFtpPayload({text, ptTTAA, "", settings}, naming, source));
  EXPECT_EQ(Messages(prompt),
            std::vector<std::string>{"TTAA: объем данных 655361 байт больше допустимого 655360!"});

  prompt.Clear();
  msg.Product.BUFRFile = dir / "big.bin";
  // kMaxFtpPayload - 9 bytes plus the 10-byte length prefix is one byte over the limit.
  WriteTestFile(msg.Product.BUFRFile, std::string(kMaxFtpPayload - 9, 'B'));
  EXPECT_FALSE(BuildBUFRFtpPayload(naming, source));
  EXPECT_EQ(Messages(prompt),
            std::vector<std::string>{msg.Product.BUFRFile + ": объем данных 655361 байт больше "
                                                            "допустимого 655360!"});
  prompt.Clear();
  naming.OldWmoFtp = false;  // no envelope
  // Without the envelope, the same file fits and goes whole.
  p = BuildBUFRFtpPayload(naming, source);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Data.size(), kMaxFtpPayload - 9);
}

TEST_F(SpoolFilesTest, BUFRFtpPayloads) {
  tSendCounters counters;
  // The largest eight-digit number fills the name with no padding.
  counters.BUFRFile = 99999999;
  msg.Product.BUFRFile = dir / "archive/A_IUKD90RUMS151200_C_RUMS_202405151131_27612.bin";
  const std::string bytes("\x01\r\r\n001\r\r\nIUKD90 RUMS 151200\r\r\nBUFR\0\x01...7777\r\r\n\x03",
                          48);
  WriteTestFile(msg.Product.BUFRFile, bytes);
  tFtpNaming naming;
  const tFtpSource source{counters, msg, prompt};
  std::optional<tFtpPayload> p = BuildBUFRFtpPayload(naming, source);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Data,
            "00000048"
            "00" +
                bytes);
  EXPECT_EQ(p->RemoteName, "761299999999.b");
  EXPECT_EQ(p->TempName, "761299999999.b.tmp");
  // For BUFR the item name is the file path, not a product name.
  EXPECT_EQ(p->ItemName, msg.Product.BUFRFile);
  naming.OldWmoFtp = false;
  p = BuildBUFRFtpPayload(naming, source);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Data, bytes);
  EXPECT_EQ(p->RemoteName, "A_IUKD90RUMS151200_C_RUMS_202405151131_27612.bin");
  EXPECT_TRUE(prompt.Asked().empty());

  // A missing file and an unreadable one are each refused with their own message, and both name
  // the file's display path.
  naming.OldWmoFtp = true;
  DeleteFileAt(msg.Product.BUFRFile);
  EXPECT_FALSE(BuildBUFRFtpPayload(naming, source));
  EXPECT_EQ(Messages(prompt),
            std::vector<std::string>{DisplayPath(msg.Product.BUFRFile) + ":Файл не найден!"});
  prompt.Clear();
  MakeUnreadableFile(msg.Product.BUFRFile);
  EXPECT_FALSE(BuildBUFRFtpPayload(naming, source));
  EXPECT_EQ(Messages(prompt),
            std::vector<std::string>{DisplayPath(msg.Product.BUFRFile) + ":Ошибка чтения!"});
}

// The prepare calls write the payload into the caller's buffer, and the task points at those
// bytes, so what the task refers to changes if the buffer does.
TEST_F(SpoolFilesTest, PreparedTasksPointAtTheBuffer) {
  tFTPTaskRecord task;
  tFtpNaming naming;  // old convention, no CCCC0
  tSendCounters counters;
  counters.TextFile = 7;
  counters.BUFRFile = 8;
  std::string buffer = "previous upload";
  const std::string text = "TTAA 65121=\r\nNNNN";
  const tFtpSource source{counters, msg, prompt};
  ASSERT_TRUE(PrepareTextFtpTask(task, buffer, {text, ptTTAA, "", settings}, naming, source));
  EXPECT_EQ(naming.OriginCCCC, "7612");  // kept for the rest of the run
  // The envelope carries 0, the TextEnvelope counter left unset here.
  EXPECT_EQ(std::string(task.Data), TextFtpEnvelope(text, 0));
  EXPECT_EQ(task.Data.data(), buffer.data());
  EXPECT_EQ(task.RemoteName, "761200000007.a");
  EXPECT_EQ(task.TempName, "761200000007.a.tmp");
  EXPECT_EQ(task.ItemName, "TTAA");

  msg.Product.BUFRFile = dir / "a.bin";
  WriteTestFile(msg.Product.BUFRFile, "BUFR");
  ASSERT_TRUE(PrepareBUFRFtpTask(task, buffer, naming, source));
  // A four-byte file gets the length 00000004 and 00 in front.
  EXPECT_EQ(std::string(task.Data), "0000000400BUFR");
  EXPECT_EQ(task.RemoteName, "761200000008.b");
  EXPECT_EQ(task.ItemName, msg.Product.BUFRFile);

  // A refused payload leaves the task as it was.
  DeleteFileAt(msg.Product.BUFRFile);
  // On refusal, neither the task nor the bytes it points at change.
  EXPECT_FALSE(PrepareBUFRFtpTask(task, buffer, naming, source));
  EXPECT_EQ(task.RemoteName, "761200000008.b");
  EXPECT_EQ(std::string(task.Data), "0000000400BUFR");
}

// Text envelope numbers run 1 to 999 and wrap to 1, BUFR sequence numbers run 0 to 999 and wrap to
// 0, and both file counters wrap from 99999999 to 1.
TEST(SendCounters, Wraps) {
  tSendCounters c;
  c.TextEnvelope = 998;
  c.AdvanceTextEnvelope();
  EXPECT_EQ(c.TextEnvelope, 999);
  c.AdvanceTextEnvelope();
  EXPECT_EQ(c.TextEnvelope, 1);  // after 999 comes 001
  c.BUFRSequence = 999;
  c.AdvanceBUFRSequence();
  EXPECT_EQ(c.BUFRSequence, 0);  // but 000 for BUFR
  c.AdvanceBUFRSequence();
  EXPECT_EQ(c.BUFRSequence, 1);
  c.TextFile = 99999998;
  c.AdvanceTextFile();
  EXPECT_EQ(c.TextFile, 99999999u);
  c.AdvanceTextFile();
  EXPECT_EQ(c.TextFile, 1u);
  c.BUFRFile = 99999999;
  c.AdvanceBUFRFile();
  EXPECT_EQ(c.BUFRFile, 1u);
}

TEST(SendCounters, ReadAndWriteASCVAR) {
  TTempDir dir;
  const std::string path = dir / "ASCVAR.CNF";
  // The file has only a [LAST] section, so every counter reads as 0.
  WriteTestFile(path, "[LAST]\r\nnum=3\r\n");
  TMyIniFile ini(path);
  tSendCounters c = ReadSendCounters(ini);  // no values: all start at 0
  EXPECT_EQ(c.TextEnvelope, 0);
  EXPECT_EQ(c.TextFile, 0u);
  EXPECT_EQ(c.BUFRSequence, 0);
  EXPECT_EQ(c.BUFRFile, 0u);

  // The expected values match the magnitude modulo 1000 for NNN and tNNN and modulo 100000000 for
  // the eight-digit keys: -1234 gives 234, 100000005 gives 5, 1001 gives 1 and -7 gives 7.
  WriteTestFile(path,
                "[BUFR]\r\nNNN=-1234\r\nNNNNNNNN=100000005\r\n[TLG]\r\ntNNN=1001\r\n"
                "tNNNNNNNN=-7\r\n");
  // The same TMyIniFile object sees the rewritten file.
  c = ReadSendCounters(ini);
  EXPECT_EQ(c.BUFRSequence, 234);
  EXPECT_EQ(c.BUFRFile, 5u);
  EXPECT_EQ(c.TextEnvelope, 1);
  EXPECT_EQ(c.TextFile, 7u);

  // The fields in order are TextEnvelope, TextFile, BUFRSequence and BUFRFile, as the checks below
  // show.
  c = {12, 345, 678, 99999999};
  WriteSendCounters(ini, c);
  const tSendCounters back = ReadSendCounters(ini);
  EXPECT_EQ(back.TextEnvelope, 12);
  EXPECT_EQ(back.TextFile, 345u);
  EXPECT_EQ(back.BUFRSequence, 678);
  EXPECT_EQ(back.BUFRFile, 99999999u);
}

}  // namespace
