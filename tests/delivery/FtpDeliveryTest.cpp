// Prepared FTP tasks uploaded to a real FTP server (pyftpdlib) on 127.0.0.1:
// what arrives is the payload, byte for byte, under the prepared name.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "BulletinTestSupport.h"
#include "PeerServer.h"
#include "base/DateTime.h"
#include "bulletins/SpoolFiles.h"
#include "delivery/FtpPayload.h"
#include "delivery/SendCounters.h"
#include "transmit/FTPUpload.h"

using namespace bt;

namespace {

// Observer that ignores captions, status, progress and heartbeats and never asks to cancel. It
// keeps only the text of failed phases, so a failed upload can report how many failures it saw.
class TQuietObserver : public TTransferObserver {
 public:
  void Caption(const std::string&) override {}
  void Phase(const std::string& text, bool failure) override {
    if (failure) failures.push_back(text);
  }
  void Status(const std::string&) override {}
  void Progress(const std::string&) override {}
  void Heartbeat() override {}
  bool CancelRequested() override { return false; }
  std::vector<std::string> failures;
};

class FtpDeliveryTest : public ::testing::Test {
 protected:
  // The "in" folder is created under the server root before the server starts, because the task's
  // RemoteDir points there. The server runs with the same user and password the task then carries,
  // and it logs connections to a separate temporary folder.
  void SetUp() override {
    std::filesystem::create_directories(root.Path() + "in");
    server = std::make_unique<TPeerServer>(
        "ftp_server.py",
        std::vector<std::string>{"--root", root.Path(), "--user", "station", "--password", "s3cret",
                                 "--log", logs / "connections.log"});
    // A port of zero or less means the server did not come up. The ASSERT ends SetUp, so no test
    // runs against a missing server.
    ASSERT_GT(server->Port(), 0);
    task.Host = "127.0.0.1:" + std::to_string(server->Port());
    task.User = "station";
    task.Password = "s3cret";
    task.RemoteDir = "in";
    // Fixed message times keep the derived names stable: 15 May 2024 12:00 and 11:31 appear as
    // 151200 and 202405151131 in the expected spool name.
    msg.SetTimes(EncodeDateTime(2024, 5, 15, 12, 0), EncodeDateTime(2024, 5, 15, 11, 31));
  }
  // Reads a file back as the server stored it, from root/in.
  std::string Uploaded(const std::string& name) { return ReadTestFile(root.Path() + "in/" + name); }

  TTempDir root, logs, dir;
  std::unique_ptr<TPeerServer> server;
  tFTPTaskRecord task;
  tFtpNaming naming;
  TFileMessage msg;
  TScriptedPrompt prompt;
  tDiroSettings settings;
  tSendCounters counters;
  std::string buffer;
  TQuietObserver observer;
};

TEST_F(FtpDeliveryTest, TextBulletinInItsEnvelope) {
  const std::string text = W("УЩРС02 RUMS 151200\r\r\nСЛОЙ 27612 15120 11111=\r\r\nNNNN");
  counters.TextEnvelope = 5;
  // Under the default older convention, the file counter 12345678 ends the expected name
  // "761212345678.a". The content is the bulletin wrapped by TextFtpEnvelope with the envelope
  // counter 5.
  counters.TextFile = 12345678;
  ASSERT_TRUE(PrepareTextFtpTask(task, buffer, {text, ptLayer, "", settings}, naming,
                                 {counters, msg, prompt}));
  ASSERT_EQ(UploadByFTP(task, observer), TTransferResult::Success) << observer.failures.size();
  EXPECT_EQ(Uploaded("761212345678.a"), TextFtpEnvelope(text, 5));

  // Without the old convention: the bulletin itself under its spool name.
  naming.OldWmoFtp = false;
  ASSERT_TRUE(PrepareTextFtpTask(task, buffer, {text, ptLayer, "CCA", settings}, naming,
                                 {counters, msg, prompt}));
  ASSERT_EQ(UploadByFTP(task, observer), TTransferResult::Success);
  // With BBB "CCA", the spool name carries the heading, the BBB, the origin and the fixed times,
  // and it holds the bulletin bytes unchanged.
  EXPECT_EQ(Uploaded("A_SLOYRUMS151200CCA_C_RUMS_202405151131_27612.txt"), text);
}

TEST_F(FtpDeliveryTest, BUFRFileAfterItsLength) {
  msg.Product.BUFRFile = dir / "A_IUKD90RUMS151200_C_RUMS_202405151131_27612.bin";
  std::string bytes = "\x01\r\r\n000\r\r\nIUKD90 RUMS 151200\r\r\nBUFR";
  // Because '*' binds tighter than '&', each byte is (i*31) mod 256. The 5000 bytes therefore run
  // through every byte value, including CR, LF and zero, which tests a byte-for-byte binary
  // transfer.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 31 & 0xFF);
  bytes += "7777\r\r\n\x03";
  WriteTestFile(msg.Product.BUFRFile, bytes);
  counters.BUFRFile = 1;
  naming.OriginCCCC = "RUMS";
  ASSERT_TRUE(PrepareBUFRFtpTask(task, buffer, naming, {counters, msg, prompt}));
  ASSERT_EQ(UploadByFTP(task, observer), TTransferResult::Success);
  // Origin RUMS with file counter 1 gives "RUMS00000001.b". The content is the file length
  // zero-padded to 8 digits, then "00", then the file bytes.
  EXPECT_EQ(Uploaded("RUMS00000001.b"),
            ZeroPad(static_cast<long long>(bytes.size()), 8) + "00" + bytes);
  // Preparing and uploading must not ask the operator anything.
  EXPECT_TRUE(prompt.Asked().empty());
}

}  // namespace
