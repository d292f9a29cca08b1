// The FTP upload against a real FTP server (pyftpdlib) on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "PeerServer.h"
#include "RecordingObserver.h"
#include "TestSupport.h"
#include "transmit/FTPUpload.h"

namespace fs = std::filesystem;

namespace {

// Builds n test bytes where byte i is (i*7 + i/251) & 0xFF: i=1 gives 7, and i=251 gives (1757+1)
// & 0xFF = 222 instead of 221. Because i*7 alone repeats every 256 bytes, the i/251 term makes
// bytes 256 apart differ, so a chunk written at the wrong offset changes the content.
std::string Pattern(size_t n) {
  std::string data(n, '\0');
  for (size_t i = 0; i < n; ++i) data[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
  return data;
}

class FTPUploadTest : public ::testing::Test {
 protected:
  // Each call starts a fresh server and refills task_ with the same settings; extra arguments go
  // after the common ones. The "in" folder must exist before the server starts, since the task
  // changes into it. If the server has no port, ASSERT_GT returns from Start at once and the test
  // body still runs.
  void Start(std::vector<std::string> extra = {}) {
    fs::create_directories(root_.Path() + "in");
    std::vector<std::string> args = {
        "--root",     root_.Path(), "--user", "station",
        "--password", "s3cret",     "--log",  logs_ / "connections.log"};
    args.insert(args.end(), extra.begin(), extra.end());
    // The server appends one "CONNECT" line to connections.log for each control connection. Tests
    // use this count.
    server_ = std::make_unique<TPeerServer>("ftp_server.py", args);
    ASSERT_GT(server_->Port(), 0);
    // The port goes inside Host as "host:port", so the task has no separate port field to set.
    task_.Host = "127.0.0.1:" + std::to_string(server_->Port());
    task_.User = "station";
    task_.Password = "s3cret";
    task_.RemoteDir = "in";
    // ItemName holds a Windows path. The caption shows only "IUKA01.bin", the part after the last
    // backslash.
    task_.ItemName = "C:\\spool\\BUFR\\IUKA01.bin";
    task_.TempName = "A_IUKA01.bin.tmp";
    task_.RemoteName = "A_IUKA01.bin";
    SetData(Pattern(3000));
    task_.ChunkSize = 256;
  }
  // data_ keeps the bytes the tests compare the uploaded file against. It is also what task_.Data
  // is set from.
  void SetData(std::string data) {
    data_ = std::move(data);
    task_.Data = data_;
  }
  std::string InDir(const std::string& name) const { return root_.Path() + "in/" + name; }
  // directory_iterator yields files in no set order. The tests only compare this list with an
  // empty list or a one-name list, so the order never matters.
  std::vector<std::string> InFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_.Path() + "in"))
      names.push_back(e.path().filename().string());
    return names;
  }
  TTransferResult Upload() { return UploadByFTP(task_, obs_); }

  TTempDir root_, logs_;
  std::unique_ptr<TPeerServer> server_;
  tFTPTaskRecord task_;
  std::string data_;
  TRecordingObserver obs_;
};

// The test runs once in active mode and once in passive mode. Each round starts its own server and
// clears the shared observer. At the end of a round it removes the log and the folder, so the
// second round finds nothing left by the first.
TEST_F(FTPUploadTest, UploadsUnderTemporaryNameAndRenames) {
  for (bool passive : {false, true}) {
    SCOPED_TRACE(passive ? "passive" : "active");
    Start();
    task_.Passive = passive;
    obs_ = TRecordingObserver();
    ASSERT_EQ(Upload(), TTransferResult::Success) << obs_.LastPhase().text;
    EXPECT_EQ(ReadTestFile(InDir("A_IUKA01.bin")), data_);
    EXPECT_EQ(InFiles(), std::vector<std::string>{"A_IUKA01.bin"});
    EXPECT_EQ(obs_.caption, "Загружен IUKA01.bin/A_IUKA01.bin");
    EXPECT_EQ(obs_.LastPhase().text, "Загрузка завершена успешно");
    EXPECT_FALSE(obs_.LastPhase().red);
    std::vector<std::string> phases;
    for (const auto& p : obs_.phases) phases.push_back(p.text);
    EXPECT_EQ(phases, (std::vector<std::string>{"Инициализация", "Подключение к серверу",
                                                "Переход к папке загрузки", "Загрузка бюллетеня",
                                                "Переименование A_IUKA01.bin.tmp",
                                                "Загрузка завершена успешно"}));
    // 3000 bytes in 256-byte writes: the counter moves chunk by chunk.
    ASSERT_GE(obs_.progress.size(), 3u);
    // 3000 bytes in 256-byte writes is 11 full chunks and one of 184 bytes. The counter starts at
    // 0/3000, steps to 256/3000 and ends at 3000/3000.
    EXPECT_EQ(obs_.progress.front(), "0/3000");
    EXPECT_EQ(obs_.progress[1], "256/3000");
    EXPECT_EQ(obs_.progress.back(), "3000/3000");
    EXPECT_TRUE(obs_.StatusContains("Есть соединение"));
    EXPECT_TRUE(obs_.StatusContains("Ответ получен "));
    EXPECT_FALSE(obs_.StatusContains("s3cret"));
    // A single CONNECT line shows that folder change, upload and rename all used one control
    // connection.
    EXPECT_EQ(ReadTestFile(logs_ / "connections.log"), "CONNECT\n") << "one control connection";
    server_.reset();
    fs::remove(logs_ / "connections.log");
    fs::remove_all(root_.Path() + "in");
  }
}

// A zero-byte upload still passes the size check and the rename. It leaves an empty file under the
// final name.
TEST_F(FTPUploadTest, EmptyDataIsUploadedCheckedAndRenamed) {
  Start();
  SetData("");
  ASSERT_EQ(Upload(), TTransferResult::Success) << obs_.LastPhase().text;
  EXPECT_TRUE(fs::exists(InDir("A_IUKA01.bin")));
  EXPECT_EQ(fs::file_size(InDir("A_IUKA01.bin")), 0u);
}

// The 19-byte bulletin fits in one 1024-byte write, so progress goes straight from 0/19 to 19/19.
TEST_F(FTPUploadTest, DataSmallerThanChunkGoesInOneWrite) {
  Start();
  SetData("TTAA 12001 27612=\r\n");
  task_.ChunkSize = 1024;
  ASSERT_EQ(Upload(), TTransferResult::Success);
  EXPECT_EQ(ReadTestFile(InDir("A_IUKA01.bin")), data_);
  EXPECT_EQ(obs_.progress.front(), "0/19");
  EXPECT_EQ(obs_.progress.back(), "19/19");
}

// With no final name there is no rename step, and the file stays under its temporary name.
TEST_F(FTPUploadTest, EmptyRemoteNameKeepsTemporaryName) {
  Start();
  task_.RemoteName = "";
  ASSERT_EQ(Upload(), TTransferResult::Success);
  EXPECT_EQ(InFiles(), std::vector<std::string>{"A_IUKA01.bin.tmp"});
  EXPECT_EQ(ReadTestFile(InDir("A_IUKA01.bin.tmp")), data_);
}

// With an empty RemoteDir there is no folder change, and the file lands in the server root.
TEST_F(FTPUploadTest, WithoutFolderStaysWhereLoginLeads) {
  Start();
  task_.RemoteDir = "";
  ASSERT_EQ(Upload(), TTransferResult::Success);
  EXPECT_EQ(ReadTestFile(root_ / "A_IUKA01.bin"), data_);
}

// The first attempt finds the stale temporary file. It sends a delete and reports failure, so the
// folder ends up empty. The second attempt, with a fresh observer, then uploads normally.
TEST_F(FTPUploadTest, LeftoverTemporaryFileIsDeletedAndTheNextAttemptSucceeds) {
  Start();
  WriteTestFile(InDir("A_IUKA01.bin.tmp"), "half a bulletin");
  EXPECT_EQ(Upload(), TTransferResult::Failure);
  EXPECT_EQ(obs_.phases[obs_.phases.size() - 1].text,
            "Временный файл уже существует, отправлена команда на удаление. Повторите "
            "загрузку.A_IUKA01.bin.tmp");
  EXPECT_TRUE(obs_.LastPhase().red);
  EXPECT_EQ(obs_.caption, "Ошибка IUKA01.bin/A_IUKA01.bin");
  EXPECT_TRUE(InFiles().empty());
  obs_ = TRecordingObserver();
  ASSERT_EQ(Upload(), TTransferResult::Success);
  EXPECT_EQ(ReadTestFile(InDir("A_IUKA01.bin")), data_);
}

// The final name already exists, so the upload fails before writing anything. The old content
// stays and no temporary file is left behind.
TEST_F(FTPUploadTest, ExistingFinalNameIsNeverReplaced) {
  Start();
  WriteTestFile(InDir("A_IUKA01.bin"), "sent earlier");
  EXPECT_EQ(Upload(), TTransferResult::Failure);
  EXPECT_EQ(obs_.LastPhase().text,
            "Файл уже существует A_IUKA01.bin! Попробуйте повторить загрузку");
  EXPECT_TRUE(obs_.LastPhase().red);
  EXPECT_EQ(ReadTestFile(InDir("A_IUKA01.bin")), "sent earlier");
  EXPECT_EQ(InFiles(), std::vector<std::string>{"A_IUKA01.bin"});
}

// A refused login counts as a failure to connect. The rejected password must not appear in any
// status line.
TEST_F(FTPUploadTest, WrongPasswordFailsToConnect) {
  Start();
  task_.Password = "wrong";
  EXPECT_EQ(Upload(), TTransferResult::Failure);
  EXPECT_EQ(obs_.LastPhase().text, "Ошибка подключения к серверу");
  EXPECT_TRUE(InFiles().empty());
  EXPECT_FALSE(obs_.StatusContains("wrong"));
}

// Each byte of "s3cret" is XORed with the key byte at position i % 2 and written as two uppercase
// hex digits. 's' (0x73) ^ 'K' (0x4B) gives "38", and '3' (0x33) ^ 'k' (0x6B) gives "58". The &
// 0xFF keeps a negative char from printing as more than two digits.
TEST_F(FTPUploadTest, ScrambledPasswordIsDecoded) {
  Start();
  // "s3cret" combined with the key "Kk".
  std::string hex;
  const std::string plain = "s3cret", key = "Kk";
  for (size_t i = 0; i < plain.size(); ++i) {
    char buf[3];
    snprintf(buf, sizeof buf, "%02X", (plain[i] ^ key[i % key.size()]) & 0xFF);
    hex += buf;
  }
  task_.Password = hex;
  task_.PasswordEncoded = true;
  task_.PasswordKey = key;
  EXPECT_EQ(Upload(), TTransferResult::Success) << obs_.LastPhase().text;
}

// A folder path several levels deep that does not exist makes the folder change fail.
TEST_F(FTPUploadTest, MissingFolderFails) {
  Start();
  task_.RemoteDir = "no/such/folder";
  EXPECT_EQ(Upload(), TTransferResult::Failure);
  EXPECT_EQ(obs_.LastPhase().text, "Ошибка перехода в папку назначения");
}

// Resetting the server closes its port before any attempt. With ForceConnect set, the same refused
// connection is reported as having no Internet connection rather than as a server connection
// error.
TEST_F(FTPUploadTest, NothingListensAtTheServer) {
  Start();
  std::string host = task_.Host;
  server_.reset();
  for (bool force : {false, true}) {
    obs_ = TRecordingObserver();
    task_.ForceConnect = force;
    EXPECT_EQ(Upload(), TTransferResult::Failure);
    EXPECT_EQ(obs_.LastPhase().text,
              force ? "Нет соединения с Интернетом" : "Ошибка подключения к серверу");
  }
}

// With ForceConnect and ForceDisconnect both set and the server reachable, the upload must still
// succeed.
TEST_F(FTPUploadTest, ForceConnectPassesWhenServerIsReachable) {
  Start();
  task_.ForceConnect = true;
  task_.ForceDisconnect = true;
  EXPECT_EQ(Upload(), TTransferResult::Success) << obs_.LastPhase().text;
}

// 655360 bytes in 256-byte chunks is 2560 writes. The observer asks to stop after the 10th
// progress line. Fewer than 20 progress lines shows the stop came between chunks, and the empty
// folder shows the partial temporary file was removed.
TEST_F(FTPUploadTest, CancelDuringUploadLeavesNothingOnServer) {
  Start();
  SetData(Pattern(655360));
  obs_.cancelAfterProgress = 10;
  EXPECT_EQ(Upload(), TTransferResult::Cancelled);
  EXPECT_EQ(obs_.LastPhase().text, "Отмена загрузки бюллетеня");
  EXPECT_TRUE(obs_.LastPhase().red);
  EXPECT_EQ(obs_.caption, "Ошибка IUKA01.bin/A_IUKA01.bin");
  EXPECT_LT(obs_.progress.size(), 20u) << "stopped between chunks";
  EXPECT_TRUE(InFiles().empty());
}

// The cancel flag is already set when the upload starts. The folder change is never reached and
// nothing is created.
TEST_F(FTPUploadTest, CancelBeforeTheFolderChangeStops) {
  Start();
  obs_.cancel = true;
  EXPECT_EQ(Upload(), TTransferResult::Cancelled);
  EXPECT_EQ(obs_.LastPhase().text, "Отмена загрузки бюллетеня");
  EXPECT_TRUE(InFiles().empty());
}

// Two server setups run in one test. The first may only list and read, so creating the temporary
// file fails. The second may write but not rename, so the temporary file stays. The server is
// reset and the observer cleared in between.
TEST_F(FTPUploadTest, RefusedCreateAndRefusedRename) {
  Start({"--perm", "elr"});  // may look, may not write
  EXPECT_EQ(Upload(), TTransferResult::Failure);
  EXPECT_EQ(obs_.LastPhase().text, "Не могу создать файл A_IUKA01.bin.tmp");
  EXPECT_TRUE(obs_.LastPhase().red);
  EXPECT_TRUE(InFiles().empty());
  server_.reset();

  Start({"--perm", "elradwMT"});  // may write, may not rename
  obs_ = TRecordingObserver();
  EXPECT_EQ(Upload(), TTransferResult::Failure);
  EXPECT_EQ(obs_.LastPhase().text, "Файл не переименован A_IUKA01.bin.tmp");
  EXPECT_TRUE(obs_.LastPhase().red);
  EXPECT_EQ(InFiles(), std::vector<std::string>{"A_IUKA01.bin.tmp"});
}

// The server keeps only the first 1000 of the 3000 bytes. The size check after the upload reports
// the mismatch, and the rename is never tried.
TEST_F(FTPUploadTest, ServerSideTruncationIsAFailure) {
  Start({"--truncate", "1000"});
  EXPECT_EQ(Upload(), TTransferResult::Failure);
  EXPECT_EQ(obs_.LastPhase().text, "Неверный размер файла A_IUKA01.bin.tmp");
  EXPECT_TRUE(obs_.LastPhase().red);
  // Left for the next attempt to find and delete.
  EXPECT_EQ(InFiles(), std::vector<std::string>{"A_IUKA01.bin.tmp"});
}

// With CheckSize off, the truncated file is renamed and the upload counts as a success.
TEST_F(FTPUploadTest, WithoutSizeCheckTruncationGoesUnnoticed) {
  Start({"--truncate", "1000"});
  task_.CheckSize = false;
  EXPECT_EQ(Upload(), TTransferResult::Success);
  EXPECT_EQ(fs::file_size(InDir("A_IUKA01.bin")), 1000u);
}

// The server drops the connection after 20000 of the 200000 bytes. The long receive time-out shows
// the failure comes from the broken connection and not from the timer.
TEST_F(FTPUploadTest, ConnectionDroppedMidTransferIsAFailure) {
  Start({"--drop", "20000"});
  SetData(Pattern(200000));
  task_.ChunkSize = 4096;
  task_.ReceiveTimeout = 20000;
  EXPECT_EQ(Upload(), TTransferResult::Failure);
  EXPECT_TRUE(obs_.LastPhase().red);
  EXPECT_FALSE(fs::exists(InDir("A_IUKA01.bin")));
}

}  // namespace

// --- servers that stop answering ---------------------------------------------

// A server that accepts the connection and then says nothing, at each phase:
// the upload ends as a failure within the configured time-outs (1 s here)
// and leaves no file under the final name.
TEST(FTPSilentServer, EachPhaseEndsAsAFailure) {
  // Each case names the phase at which the server goes silent. EPSV is paired with passive mode
  // and EPRT with active mode, since each mode sends only its own data-channel command. 16 << 20
  // is 16 MiB.
  struct Case {
    const char* phase;
    bool passive;
    size_t dataSize;
  } const cases[] = {
      {"greeting", true, 3000},
      {"USER", true, 3000},
      {"CWD", true, 3000},
      {"EPSV", true, 3000},
      {"EPRT", false, 3000},
      {"STOR", true, 3000},
      // More than the socket buffers hold, so that the data itself stalls.
      {"data", true, 16 << 20},
      {"data", false, 3000},
  };
  // Each case gets its own temporary root, server and task. All of them are released at the end of
  // the iteration.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phase) + (c.passive ? " passive" : " active"));
    TTempDir root;
    fs::create_directories(root.Path() + "in");
    TPeerServer server("ftp_server.py", {"--root", root.Path(), "--user", "station", "--password",
                                         "s3cret", "--silent", c.phase});
    ASSERT_GT(server.Port(), 0);
    tFTPTaskRecord task;
    task.Host = "127.0.0.1:" + std::to_string(server.Port());
    task.User = "station";
    task.Password = "s3cret";
    task.RemoteDir = "in";
    task.Passive = c.passive;
    // 1000 ms for connect, receive and send means every silent phase ends within about a second.
    task.ConnectTimeout = task.ReceiveTimeout = task.SendTimeout = 1000;
    task.ItemName = "IUKA01.bin";
    task.TempName = "A_IUKA01.bin.tmp";
    task.RemoteName = "A_IUKA01.bin";
    const std::string data = Pattern(c.dataSize);
    task.Data = data;
    TRecordingObserver obs;
    EXPECT_EQ(UploadByFTP(task, obs), TTransferResult::Failure) << obs.LastPhase().text;
    EXPECT_FALSE(fs::exists(root.Path() + "in/A_IUKA01.bin"));
    EXPECT_TRUE(obs.StatusContains("Сервер не отвечает, время ожидания истекло"))
        << obs.LastPhase().text << " / " << obs.statuses.back();
  }
}

// A time-out setting of 0 is the documented default, never "wait for ever".
TEST(FTPSilentServer, ZeroTimeOutsMeanTheDefault) {
  // FTPTimeout maps 0 to kFTPDefaultTimeout, 60000 ms. Any other value, such as 2500, is returned
  // unchanged.
  EXPECT_EQ(FTPTimeout(0), kFTPDefaultTimeout);
  EXPECT_EQ(kFTPDefaultTimeout, 60000u);
  EXPECT_EQ(FTPTimeout(2500), 2500u);
}
