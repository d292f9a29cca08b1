// aerosend-cli run as a process on generated ascents of a Zef system and of
// the ARM family: every product into the spool folders with its name and
// bytes, the BUFR messages decoded (by ecCodes where the build has it), and the FTP and SMTP
// channels against the real servers, with the counters and the send record afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <utility>

#include "PeerServer.h"
#include "RunProcess.h"
#include "ShellFixture.h"
#include "base/CodePage.h"
#include "base/MyIniFile.h"
#include "base/TextUtils.h"
#include "bufr/BUFRDecoder.h"
#include "bulletins/Products.h"
#include "model/CodeLists.h"
#include "tools/ascentgen/ARMAscentWriter.h"
#include "tools/ascentgen/ZefAscentWriter.h"

namespace {

const char* const kNames[] = {"", "TTAA", "TTBB", "TTCC", "TTDD", "SLOY", "PRIZ"};

// The BUFR message inside a file with its WMO envelope.
std::string MessageOf(const std::string& file) {
  const size_t start = file.find("BUFR");
  const size_t end = file.rfind("7777");
  if (start == std::string::npos || end == std::string::npos) return {};
  return file.substr(start, end + 4 - start);
}

// The message decoded by ecCodes where the build has it; else by the
// program's own decoder, which GoldenBUFRDecoders shows to read every stored
// product as ecCodes does.
tDecodedBUFR Decoded(const std::string& message) {
  auto decoder = MakeEcCodesBUFRDecoder();
  if (!decoder) decoder = MakeOwnBUFRDecoder();
  try {
    return decoder->Decode(message);
  } catch (const EAeroError& e) {
    ADD_FAILURE() << decoder->Name() << ": " << e.what();
    return {};
  }
}

// A path as the program prints it: with the platform's own separators.
std::string Shown(const std::string& path) { return TestPathText(TestPath(path).make_preferred()); }

std::string Bytes(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = dir.Path() + "cnf/";
    archive = dir.Path() + "archive/";
    spool = dir.Path() + "spool/";
    CopyDemoSettings(settings);
    for (const auto& f : {archive, spool + "TLG/", spool + "BUFR/"})
      std::filesystem::create_directories(f);
    Diro("SPOOLING", "TLGSave", spool + "TLG/");
    Diro("SPOOLING", "BUFRSave", spool + "BUFR/");
  }
  void Diro(const char* section, const char* key, const std::string& value) {
    SetValue(settings + "DIRO.CNF", section, key, value);
  }
  // The FTP channel of `section` to the test server on `port`, logging in as
  // "station" with "s3cret", into the server's root, files sent as they are.
  void FtpChannel(const char* section, int port) {
    Diro(section, "URL", "127.0.0.1:" + std::to_string(port));
    Diro(section, "PATH", "");
    Diro(section, "USER", "station");
    Diro(section, "PWD", "s3cret");
    Diro(section, "encode", "0");
  }
  // The text bulletins and the BUFR products spool to FTP only, through the
  // test server on `port`.
  void SendAllByFtp(int port) {
    Diro("SPOOLING", "TLG", "2");
    Diro("SPOOLING", "BUFR", "2");
    for (const char* section : {"FTPTXT", "FTPBIN"}) FtpChannel(section, port);
  }

  // A Zef ascent of the demo station's system 2.
  std::string ZefAscent() {
    SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "Src", archive + "{yyyy\\m}");
    TZefAscentRequest request;
    request.SystemCode = 2;
    request.Folder = archive + "2024/5";
    request.LaunchTime = EncodeDateTime(2024, 5, 15, 11, 31);
    request.RadioZondType = 58;
    return WriteZefAscent(request).InfoFile;
  }

  // An ARM-family ascent; its texts replace those of any ascent before it.
  // spoil (optional) changes its records before they are written.
  std::string ArmAscent(TDateTime nominal = EncodeDateTime(2024, 5, 15, 12, 0),
                        TDateTime launch = EncodeDateTime(2024, 5, 15, 11, 31),
                        const std::function<void(std::vector<TArmRecord>&)>& spoil = {}) {
    SetValue(settings + "STATION.CNF", "NIMB", "NIMB", "8");
    SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "Src", archive);
    SetValue(settings + "NIMB2BFR.CNF", "ARM", "TLGPath", archive);
    TArmAscent a;
    a.DataRoot = archive;
    a.NominalTime = nominal;
    a.LaunchTime = launch;
    a.StationIndex = 27612;
    a.Records = SyntheticArmProfile({});
    if (spoil) spoil(a.Records);
    return WriteArmAscent(a).StgFile;
  }

  // Runs the CLI in the test's folder (-AC: ASCVAR.CNF there).
  tProcessResult Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"-C", settings, "-AC"});
    for (const char* d : {"--observer", "АБВ", "--serial", "123456", "--termination", "0"})
      args.push_back(d);
    return RunRaw(args);
  }
  // The same with exactly these arguments.
  tProcessResult RunRaw(const std::vector<std::string>& args) {
    return RunProcess(AEROSEND_CLI, args, {"PATH=/usr/bin:/bin", "LANG=C.UTF-8"}, dir.Path());
  }

  std::string TextName(int product) const {
    return std::string("A_") + kNames[product] + "RUMS151200_C_RUMS_202405151131_27612.txt";
  }
  std::string BUFRName(int product) const {
    return std::string("A_") + (product == 7 ? "IUK" : "IUS") +
           "D90RUMS151200_C_RUMS_202405151131_27612.bin";
  }

  // All eight products into the spool folders; the BUFR files decoded.
  // bufrFolder: where the BUFR files go, beside the ascent's main file.
  void AllEight(const std::string& ascent, const std::string& bufrFolder) {
    const tProcessResult r = Run({ascent, "all"});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (TProduct product : {ptTTAA, ptTTBB, ptTTCC, ptTTDD, ptLayer, ptSurfaceLayer}) {
      SCOPED_TRACE(kNames[product]);
      const std::string path = spool + "TLG/2024/05/" + TextName(product);
      const std::string text = Bytes(path);
      EXPECT_NE(r.output.find(std::string(kNames[product]) + "\tsent\t"), std::string::npos);
      EXPECT_NE(text.find(std::string("RUMS 151200\r\r\n")), std::string::npos);
      EXPECT_EQ(text.substr(text.size() - 4), "NNNN");
    }
    for (int product = 7; product <= 8; ++product) {
      SCOPED_TRACE(product);
      const std::string file = Bytes(bufrFolder + BUFRName(product));
      EXPECT_EQ(Bytes(spool + "BUFR/2024/05/" + BUFRName(product)), file);
      const tDecodedBUFR m = Decoded(MessageOf(file));
      EXPECT_EQ(m.Edition, 4);
      EXPECT_EQ(m.UpdateSequence, 0);
      EXPECT_EQ(m.Year, 2024);
      EXPECT_EQ(m.Month, 5);
      EXPECT_EQ(m.Day, 15);
      EXPECT_GT(m.Values.size(), 100u);
    }
    const TMyIniFile record(bufrFolder + NameWithoutExt(ExtractFileName(ascent)) + ".GTS");
    for (const char* key : {"AA", "BB", "CC", "DD", "SL", "PZ", "AB", "CD"})
      EXPECT_TRUE(record.ValueExists("GTS", key)) << key;
    const TMyIniFile ascvar(dir.Path() + "ASCVAR.CNF");
    EXPECT_EQ(ascvar.ReadInteger("BUFR", "NNN", -1), 2);
  }

  TTempDir dir;
  std::string settings, archive, spool;
};

TEST_F(CliTest, AllEightProductsOfAZefAscent) {
  const std::string ascent = ZefAscent();
  AllEight(ascent, ExtractFilePath(ascent));
}

// The ARM family's main file is the .EDT series in RESULT\yymm.
TEST_F(CliTest, AllEightProductsOfAnARMAscent) { AllEight(ArmAscent(), archive + "RESULT/2405/"); }

// ascentgen makes an ARM ascent too, one that the program sends whole.
TEST_F(CliTest, AllEightProductsOfAnARMAscentMadeByAscentgen) {
  SetValue(settings + "STATION.CNF", "NIMB", "NIMB", "8");
  SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "Src", archive);
  SetValue(settings + "NIMB2BFR.CNF", "ARM", "TLGPath", archive + "tlg");
  const tProcessResult made =
      RunProcess(std::string(AERO_BINARY_DIR) + "/bin/ascentgen",
                 {"--system", "8", "--out", archive, "--text", archive + "tlg", "--launch",
                  "15.05.2024 11:31", "--station", "27612", "--last-in", dir.Path() + "ASCVAR.CNF"},
                 {"PATH=/usr/bin:/bin"}, dir.Path());
  ASSERT_TRUE(made.exited);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  const std::string stg = made.output.substr(0, made.output.find('\n'));
  EXPECT_EQ(Shown(stg), Shown(archive + "RAW/2405/24051512.stg"));
  EXPECT_TRUE(FileExists(archive + "tlg/ttaa"));
  EXPECT_EQ(TMyIniFile(dir.Path() + "ASCVAR.CNF").ReadDateTime("LAST", "dt", 0),
            EncodeDateTime(2024, 5, 15, 12, 0));
  AllEight(stg, archive + "RESULT/2405/");
  // The Zef-only switches are refused for it.
  const tProcessResult refused = RunProcess(std::string(AERO_BINARY_DIR) + "/bin/ascentgen",
                                            {"--system", "8", "--out", archive, "--tae03"},
                                            {"PATH=/usr/bin:/bin"}, dir.Path());
  ASSERT_TRUE(refused.exited);
  EXPECT_EQ(refused.exitCode, 2);
}

// Paths on the command line are UTF-8, as the file system's names are: a
// settings folder and a log with Cyrillic names are used as they are given;
// a name Windows-1251 cannot hold is refused rather than changed.
TEST_F(CliTest, CyrillicSettingsFolderAndLogName) {
  const std::string ascent = ZefAscent();
  const std::string cyrillic = dir.Path() + "Станция/";  // UTF-8 bytes
  std::filesystem::rename(TestPath(settings), TestPath(cyrillic));
  const std::string log = dir.Path() + "журнал.log";
  const std::vector<std::string> details = {"--observer", "АБВ", "--serial", "123456"};
  std::vector<std::string> args = {"-C", cyrillic, "-AC", "-L", log, ascent, "TTAA"};
  args.insert(args.end(), details.begin(), details.end());
  tProcessResult r = RunRaw(args);
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_TRUE(std::filesystem::exists(spool + "TLG/2024/05/" + TextName(ptTTAA))) << r.output;
  ASSERT_TRUE(std::filesystem::exists(TestPath(log))) << r.output;
  // The start-up wrote its steps into the log of that name (the file
  // functions take the Windows-1251 path the program holds).
  const std::string logText = Bytes(Utf8ToCp1251(log));
  EXPECT_NE(logText.find("InitialDir OK"), std::string::npos) << logText;
  std::filesystem::remove(TestPath(log));

  // A letter Windows-1251 lacks.
  const std::string foreign = dir.Path() + "設定/";
  std::filesystem::rename(TestPath(cyrillic), TestPath(foreign));
  args[1] = foreign;
  r = RunRaw(args);
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("-C " + foreign + ": not a path in UTF-8 of letters Windows-1251 has"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(std::filesystem::exists(TestPath(log)));
}

// A serial of nothing but characters the field drops is no serial: BUFR
// does not go out without one.
TEST_F(CliTest, ASerialOfDroppedCharactersRefusesBUFR) {
  const std::string ascent = ArmAscent();
  const tProcessResult r = RunRaw({"-C", settings, "-AC", ascent, "BUFR1", "--observer", "АБВ",
                                   "--serial", "###", "--termination", "0"});
  ASSERT_TRUE(r.exited);
  EXPECT_NE(r.exitCode, 0) << r.output;
  EXPECT_FALSE(FileExists(archive + "RESULT/2405/" + BUFRName(7)));
}

TEST_F(CliTest, FTPChannelToTheRealServer) {
  TTempDir root;
  TPeerServer server("ftp_server.py",
                     {"--root", root.Path(), "--user", "station", "--password", "s3cret"});
  ASSERT_GT(server.Port(), 0);
  SendAllByFtp(server.Port());
  const std::string ascent = ArmAscent();
  const tProcessResult r = Run({ascent, "TTAA", "BUFR1"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // The older WMO convention: envelope and numbered names.
  const std::string text = Bytes(root.Path() + "RUMS00000000.a");
  const std::string spooled = Bytes(spool + "TLG/2024/05/" + TextName(1));
  EXPECT_EQ(text.size(), spooled.size() + 24);
  EXPECT_EQ(text.substr(0, 20),
            ZeroPad(static_cast<long long>(spooled.size()) + 14, 8) + "00\x01\r\r\n000\r\r\n");
  EXPECT_EQ(text.substr(20, spooled.size()), spooled);
  const std::string bufr = Bytes(root.Path() + "RUMS00000000.b");
  EXPECT_EQ(bufr.substr(10), Bytes(archive + "RESULT/2405/" + BUFRName(7)));
  const TMyIniFile ascvar(dir.Path() + "ASCVAR.CNF");
  EXPECT_EQ(ascvar.ReadInteger("TLG", "tNNN", -1), 1);
  EXPECT_EQ(ascvar.ReadInteger("TLG", "tNNNNNNNN", -1), 1);
  EXPECT_EQ(ascvar.ReadInteger("BUFR", "NNN", -1), 1);
  EXPECT_EQ(ascvar.ReadInteger("BUFR", "NNNNNNNN", -1), 1);
  const TMyIniFile record(archive + "RESULT/2405/24051512.GTS");
  EXPECT_TRUE(record.ValueExists("GTS", "AA"));
  EXPECT_TRUE(record.ValueExists("GTS", "AB"));
}

// The ARM text folder holds the newest ascent's texts: an older ascent
// reopened sends none of them under its own name.
TEST_F(CliTest, ARMTextsOfANewerAscentAreNotSentForAnOlderOne) {
  const std::string older =
      ArmAscent(EncodeDateTime(2024, 5, 14, 0, 0), EncodeDateTime(2024, 5, 13, 23, 30));
  ArmAscent();
  const tProcessResult r = Run({older, "TTAA", "SLOY"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("ttaa относится к другому выпуску: в нем 15 число 12 ч, станция 27612; "
                          "выпуск 14 число 00 ч, станция 27612"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("TTAA\tNOT SENT"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("SLOY\tNOT SENT"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::is_empty(spool + "TLG/"));
}

// A BUFR product that fails its self-check (here: tables newer than ecCodes
// has, and ecCodes chosen as the check's decoder, so it cannot decode it)
// reaches neither the FTP server nor the spool; it is kept aside beside the
// ascent and the log says why.  With the check switched off the same product
// goes out and the log says the check was off.  Our own decoder, the
// default, passes it and takes the rejected file away.
TEST_F(CliTest, ABUFRProductFailingItsCheckIsNotUploaded) {
  TTempDir root;
  TPeerServer server("ftp_server.py",
                     {"--root", root.Path(), "--user", "station", "--password", "s3cret"});
  ASSERT_GT(server.Port(), 0);
  Diro("SPOOLING", "BUFR", "2");
  FtpChannel("FTPBIN", server.Port());
  SetValue(settings + "BUFRCODES.CNF", "BUFR", "TablesVer", "250");
  WriteCodeListChecksum(settings + "BUFRCODES.CNF");
  SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "BUFRCheckDecoder", "ecCodes");
  const std::string ascent = ArmAscent();
  const std::string log = dir.Path() + "aerosend.log";
  const std::string bufr = archive + "RESULT/2405/" + BUFRName(8);

  tProcessResult r = Run({"-L", log, ascent, "BUFR2"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Проверка BUFR (ecCodes): сообщение не декодируется"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("BUFR2\tNOT SENT"), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::is_empty(root.Path())) << "uploaded";
  EXPECT_FALSE(FileExists(bufr));
  EXPECT_TRUE(FileExists(bufr + ".rejected"));
  EXPECT_FALSE(TMyIniFile(archive + "RESULT/2405/24051512.GTS").ValueExists("GTS", "CD"));
  EXPECT_NE(Cp1251ToUtf8(Bytes(log)).find("Проверка BUFR (ecCodes): сообщение не декодируется"),
            std::string::npos);

  SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "BUFRSelfCheck", "0");
  r = Run({"-L", log, ascent, "BUFR2"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(std::filesystem::is_empty(root.Path()));
  EXPECT_TRUE(FileExists(bufr));
  EXPECT_NE(Cp1251ToUtf8(Bytes(log))
                .find("Проверка BUFR отключена (NIMB2BFR.CNF [OPTIONS] "
                      "BUFRSelfCheck=0): " +
                      BUFRName(8)),
            std::string::npos);
  EXPECT_TRUE(FileExists(bufr + ".rejected"));

  SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "BUFRSelfCheck", "1");
  SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "BUFRCheckDecoder", "own");
  r = Run({"-L", log, ascent, "BUFR2"});  // "Файл уже существует": a new one
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_FALSE(FileExists(bufr + ".rejected"));
  const std::string logged = Cp1251ToUtf8(Bytes(log));
  EXPECT_NE(logged.find("Проверка BUFR (aerosend): " + BUFRName(8) + " верен"), std::string::npos)
      << logged;
  EXPECT_NE(logged.find("Проверка BUFR пройдена, удален отложенный файл " + bufr + ".rejected"),
            std::string::npos)
      << logged;
}

// aerosend and aerosend-cli of one station at once: two processes sending 50
// products each through FTP, out of one settings folder and ASCVAR.CNF, each
// product of an ascent by one of them, so that both write every ascent's send
// record.  Every file number, envelope number and BUFR sequence number is
// used once, the counters count every product, and every send is recorded.
TEST_F(CliTest, TwoFrontEndsAtOnceLoseNoNumberAndNoRecord) {
  TTempDir root;
  TPeerServer server("ftp_server.py",
                     {"--root", root.Path(), "--user", "station", "--password", "s3cret"});
  ASSERT_GT(server.Port(), 0);
  SendAllByFtp(server.Port());
  SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "Src", archive + "{yyyy\\m}");
  constexpr int kAscents = 25;
  std::vector<std::string> ascents;
  for (int day = 1; day <= kAscents; ++day) {
    TZefAscentRequest request;
    request.SystemCode = 2;
    request.Folder = archive + "2024/5";
    request.LaunchTime = EncodeDateTime(2024, 5, day, 11, 31);
    request.RadioZondType = 58;
    request.Model.LevelCount = 300;
    ascents.push_back(WriteZefAscent(request).InfoFile);
  }
  // Each front end: one text and one BUFR product of every ascent.
  const std::vector<std::string> products[2] = {{"TTAA", "BUFR1"}, {"TTCC", "BUFR2"}};
  std::vector<tProcessResult> results[2];
  {
    std::vector<std::thread> frontEnds;
    for (int f = 0; f < 2; ++f)
      frontEnds.emplace_back([&, f] {
        for (const std::string& ascent : ascents) {
          std::vector<std::string> args{ascent};
          args.insert(args.end(), products[f].begin(), products[f].end());
          results[f].push_back(Run(args));
        }
      });
    for (std::thread& t : frontEnds) t.join();
  }
  for (const auto& r : results)
    for (const tProcessResult& one : r) {
      ASSERT_TRUE(one.exited);
      EXPECT_EQ(one.exitCode, 0) << one.output;
    }

  // Every upload under its own name, with its own number after SOH.
  std::set<std::string> texts, bufrs;
  std::set<std::string> envelopes, sequences;
  for (const auto& entry : std::filesystem::directory_iterator(root.Path())) {
    const std::string name = entry.path().filename().string();
    const std::string bytes = Bytes(entry.path().string());
    const std::string number = bytes.substr(10 + 4, 3);  // length, "00", SOH CR CR LF
    if (name.ends_with(".a")) {
      texts.insert(name);
      envelopes.insert(number);
    } else if (name.ends_with(".b")) {
      bufrs.insert(name);
      sequences.insert(number);
    }
  }
  constexpr size_t kEach = 2 * kAscents;  // text and BUFR products of both
  EXPECT_EQ(texts.size(), kEach);
  EXPECT_EQ(bufrs.size(), kEach);
  EXPECT_EQ(envelopes.size(), kEach);
  EXPECT_EQ(sequences.size(), kEach);
  const TMyIniFile ascvar(dir.Path() + "ASCVAR.CNF");
  for (const auto& [section, key] : {std::pair{"TLG", "tNNN"}, std::pair{"TLG", "tNNNNNNNN"},
                                     std::pair{"BUFR", "NNN"}, std::pair{"BUFR", "NNNNNNNN"}})
    EXPECT_EQ(ascvar.ReadInteger(section, key, -1), static_cast<int>(kEach)) << key;
  for (const std::string& ascent : ascents) {
    const TMyIniFile record(ChangeFileExt(ascent, ".GTS"));
    for (const char* key : {"AA", "CC", "AB", "CD"})
      EXPECT_TRUE(record.ValueExists("GTS", key)) << ascent << " " << key;
  }
}

// A refused login: nothing recorded, exit code 1, the file number advanced.
TEST_F(CliTest, FailedFTPUploadIsNotRecorded) {
  TTempDir root;
  TPeerServer server("ftp_server.py",
                     {"--root", root.Path(), "--user", "station", "--password", "other"});
  ASSERT_GT(server.Port(), 0);
  Diro("SPOOLING", "BUFR", "2");
  FtpChannel("FTPBIN", server.Port());
  const std::string ascent = ArmAscent();
  const tProcessResult r = Run({ascent, "BUFR2"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("BUFR2\tNOT SENT"), std::string::npos) << r.output;
  EXPECT_FALSE(TMyIniFile(archive + "RESULT/2405/24051512.GTS").ValueExists("GTS", "CD"));
  const TMyIniFile ascvar(dir.Path() + "ASCVAR.CNF");
  EXPECT_EQ(ascvar.ReadInteger("BUFR", "NNN", -1), 0);
  EXPECT_EQ(ascvar.ReadInteger("BUFR", "NNNNNNNN", -1), 1);
}

TEST_F(CliTest, SMTPChannelChosenOnTheCommandLine) {
  TTempDir mail;
  TPeerServer server("smtp_server.py", {"--mode", "plain", "--maildir", mail.Path()});
  ASSERT_GT(server.Port(), 0);
  // DIRO.CNF keeps the spool folder; the command line chooses SMTP.
  for (const char* section : {"SMTPTXT", "SMTPBIN"}) {
    Diro(section, "host", "127.0.0.1:" + std::to_string(server.Port()));
    Diro(section, "login", "station");
    Diro(section, "kenwort", "s3cret");
    Diro(section, "cipher", "0");
  }
  const std::string ascent = ZefAscent();
  const tProcessResult r =
      Run({ascent, "SLOY", "BUFR2", "--tlg-channel", "4", "--bufr-channel", "4"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string first = ReadTestFile(mail / "mail-1.eml");
  const std::string second = ReadTestFile(mail / "mail-2.eml");
  EXPECT_NE(first.find("SLOY:20240515-12"), std::string::npos) << first;
  EXPECT_NE(second.find("IUS:20240515-12"), std::string::npos) << second;
  EXPECT_NE(second.find(BUFRName(8)), std::string::npos);
  const TMyIniFile record(ChangeFileExt(ascent, ".GTS"));
  EXPECT_TRUE(record.ValueExists("GTS", "SL"));
  EXPECT_TRUE(record.ValueExists("GTS", "CD"));
  EXPECT_EQ(TMyIniFile(dir.Path() + "ASCVAR.CNF").ReadInteger("BUFR", "NNN", -1), 1);
}

// A correction: CCA in the names and headings, update sequence 1 in the
// message; the second run's existing-file question is answered from the
// command line ("Отменить отправку BUFR"), so nothing is sent again.
TEST_F(CliTest, CorrectionWithBBBAndScriptedAnswers) {
  const std::string ascent = ZefAscent();
  const tProcessResult r = Run({ascent, "TTAA", "BUFR1", "--bbb", "CCA"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string text =
      Bytes(spool + "TLG/2024/05/A_TTAARUMS151200CCA_C_RUMS_202405151131_27612.txt");
  EXPECT_EQ(text.rfind("USRS01 RUMS 151200 CCA\r\r\n", 0), 0u) << text;
  const std::string bufrFile =
      ExtractFilePath(ascent) + "A_IUKD90RUMS151200CCA_C_RUMS_202405151131_27612.bin";
  EXPECT_EQ(Decoded(MessageOf(Bytes(bufrFile))).UpdateSequence, 1);
  EXPECT_EQ(TMyIniFile(ChangeFileExt(ascent, ".GTS")).ReadString("GTS", "BBB_AB", ""), "CCA");

  const tProcessResult again = Run({ascent, "BUFR1", "--bbb", "CCA", "--answer", "3"});
  ASSERT_TRUE(again.exited);
  EXPECT_EQ(again.exitCode, 1) << again.output;
  EXPECT_NE(again.output.find("BUFR1\tNOT SENT"), std::string::npos) << again.output;
  EXPECT_EQ(TMyIniFile(dir.Path() + "ASCVAR.CNF").ReadInteger("BUFR", "NNN", -1), 1);
}

// --- what a new user meets -------------------------------------------------------------

// Every program answers --help and -h with its usage and exit code 0 (the
// desktop program before it needs a display).
// QC prints the findings of the whole ascent, one a line, tab-separated, and
// exits 0 without one, 4 with some; nothing is written or recorded.
TEST_F(CliTest, QualityCheckPrintsTheFindings) {
  const std::string clean = ArmAscent();
  tProcessResult r = RunRaw({"-C", settings, "-AC", clean, "QC"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find('\t'), std::string::npos) << r.output;

  float spiked = 0;
  const std::string faulty =
      ArmAscent(EncodeDateTime(2024, 5, 15, 12, 0), EncodeDateTime(2024, 5, 15, 11, 31),
                [&](std::vector<TArmRecord>& records) {
                  // The record nearest 600 hPa, away from the standard levels
                  // the source interpolates.
                  size_t k = 0;
                  while (records[k].Pressure > 600) ++k;
                  records[k].Temp += 15;
                  spiked = records[k].Pressure;
                });
  r = RunRaw({"-C", settings, "-AC", faulty, "qc"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 4) << r.output;
  std::vector<std::string> lines;
  for (size_t at = 0; at < r.output.size();) {
    const size_t end = r.output.find('\n', at);
    lines.push_back(r.output.substr(at, end - at));
    at = end == std::string::npos ? r.output.size() : end + 1;
  }
  ASSERT_EQ(lines.size(), 1u) << r.output;
  const size_t t1 = lines[0].find('\t'), t2 = lines[0].find('\t', t1 + 1),
               t3 = lines[0].find('\t', t2 + 1);
  ASSERT_NE(t3, std::string::npos) << lines[0];
  int level = 0;
  EXPECT_TRUE(ParseInteger(lines[0].substr(0, t1), level) && level > 1) << lines[0];
  EXPECT_EQ(lines[0].substr(t1 + 1, t2 - t1 - 1), FormatReal(0, 1, spiked));
  EXPECT_EQ(lines[0].substr(t2 + 1, t3 - t2 - 1), "temperature-spike");
  EXPECT_TRUE(StartsWith(lines[0].substr(t3 + 1), "Выброс температуры: на ")) << lines[0];
  EXPECT_FALSE(std::filesystem::exists(archive + "RESULT/2405/" + BUFRName(8)));
  EXPECT_FALSE(std::filesystem::exists(ChangeFileExt(faulty, ".GTS")));

  // QC is not a product.
  r = RunRaw({"-C", settings, "-AC", faulty, "QC", "TTAA"});
  EXPECT_EQ(r.exitCode, 2) << r.output;
}

// An impossible value stops "BUFRII" with its text and exit code 1; the
// text products still go out.
TEST_F(CliTest, AnImpossibleValueStopsTheBUFRProduct) {
  const std::string ascent =
      ArmAscent(EncodeDateTime(2024, 5, 15, 12, 0), EncodeDateTime(2024, 5, 15, 11, 31),
                [](std::vector<TArmRecord>& records) { records[40].Temp = 300; });
  tProcessResult r = Run({ascent, "TTAA", "BUFR2"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("Сообщение BUFR не составлено: физически невозможные значения"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Температура 300.0 °C вне -100...+60 °C"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("TTAA\tsent\t"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("BUFR2\tNOT SENT"), std::string::npos) << r.output;
  EXPECT_FALSE(std::filesystem::exists(archive + "RESULT/2405/" + BUFRName(8)));
  r = RunRaw({"-C", settings, "-AC", ascent, "QC"});
  EXPECT_EQ(r.exitCode, 4);
  EXPECT_NE(r.output.find("\ttemperature-impossible\t"), std::string::npos) << r.output;
}

TEST(Programs, HelpPrintsTheUsage) {
  for (const char* program :
       {"aerosend", "aerosend-cli", "shortcutter", "crcsign", "ascentgen", "bufrdump"}) {
    for (const char* option : {"--help", "-h"}) {
      SCOPED_TRACE(std::string(program) + " " + option);
      const tProcessResult r = RunProcess(std::string(AERO_BINARY_DIR) + "/bin/" + program,
                                          {option}, {"PATH=/usr/bin:/bin"}, "/");
      ASSERT_TRUE(r.exited);
      EXPECT_EQ(r.exitCode, 0) << r.output;
      EXPECT_EQ(r.output.rfind(std::string("usage: ") + program + " ", 0), 0u) << r.output;
    }
  }
}

// Every program answers --version with its name and the build's one version
// (the desktop program before it needs a display), then its licence; the two front ends' usage
// names the folders an installed program uses.
TEST(Programs, VersionIsTheBuildsOne) {
  for (const char* program :
       {"aerosend", "aerosend-cli", "shortcutter", "crcsign", "ascentgen", "bufrdump"}) {
    SCOPED_TRACE(program);
    const std::string file = std::string(AERO_BINARY_DIR) + "/bin/" + program;
    const tProcessResult r = RunProcess(file, {"--version"}, {"PATH=/usr/bin:/bin"}, "/");
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, std::string(program) + " " + AERO_PROJECT_VERSION + "\n" +
                            "License GPL-3.0-or-later <https://www.gnu.org/licenses/gpl-3.0.html>: "
                            "free to change and pass on, with no warranty.\n");
  }
  for (const char* program : {"aerosend", "aerosend-cli"}) {
    SCOPED_TRACE(program);
    const tProcessResult r = RunProcess(std::string(AERO_BINARY_DIR) + "/bin/" + program,
                                        {"--help"}, {"PATH=/usr/bin:/bin"}, "/");
    for (const char* folder :
         {"$XDG_CONFIG_HOME/aerosend", "$XDG_STATE_HOME/aerosend", "/aerosend/demo"})
      EXPECT_NE(r.output.find(folder), std::string::npos) << folder << "\n" << r.output;
  }
}

// A missing ascent file is named as missing, and it is not remembered as the
// last ascent (every later start would say it cannot find it).
TEST_F(CliTest, AMissingAscentFileIsNamedAndNotRemembered) {
  ZefAscent();
  const std::string missing = archive + "2024/5/15.5.2024-12.31.info";
  const tProcessResult r = Run({missing, "all"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("aerosend-cli: " + Shown(missing) + ": no such file"), std::string::npos)
      << r.output;
  EXPECT_FALSE(TMyIniFile(dir.Path() + "ASCVAR.CNF").SectionExists("LAST"));
}

// The products by their button captions, in any letter case.
TEST_F(CliTest, ProductsByTheirButtonCaptions) {
  const std::string ascent = ZefAscent();
  const tProcessResult r = Run({ascent, "слой", "Приз", "bufr i", "BUFRii", "ttaa", "ALL"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  for (const char* name : {"SLOY", "PRIZ", "BUFR1", "BUFR2", "TTAA", "TTDD"})
    EXPECT_NE(r.output.find(std::string(name) + "\tsent\t"), std::string::npos) << name;
}

// Every refusal says which file or option and why, on standard error and in
// the log, next to the operator's fixed text where there is one.
TEST_F(CliTest, RefusalsNameTheFileAndTheCause) {
  const std::string ascent = ZefAscent();
  const std::string log = dir.Path() + "cli.log";
  struct Case {
    const char* what;
    std::function<void()> breakIt;
    std::vector<std::string> args;
    std::vector<std::string> said;  // UTF-8, each somewhere in the output and in the log
  };
  const Case cases[] = {
      {"settings folder typo",
       [] {},
       {"-C", "typo", "-L", log, ascent, "all"},
       {"Не найдена папка для файлов настроек " + dir.Path() + "typo"}},
      {"no .crc",
       [&] { std::filesystem::remove(settings + "BUFRCODES.crc"); },
       {"-C", settings, "-AC", "-L", log, ascent, "all"},
       {"Ошибка загрузки настроек BUFR",
        Shown(settings + "BUFRCODES.crc") + ": файл контрольной суммы не найден"}},
      {"code lists changed after signing",
       [&] { std::ofstream(settings + "BUFRCODES.CNF", std::ios::app) << "\r\n"; },
       {"-C", settings, "-AC", "-L", log, ascent, "all"},
       {"Ошибка загрузки настроек BUFR", Shown(settings + "BUFRCODES.crc") +
                                             ": контрольная сумма не совпадает с файлом " +
                                             Shown(settings + "BUFRCODES.CNF")}},
      {"sonde index out of range",
       [] {},
       {"-C", settings, "-AC", "-L", log, ascent, "all", "--sonde", "1e20"},
       {"--sonde 1e20: no such entry; the list has entries 0 ... "}},
      {"sonde index not whole",
       [] {},
       {"-C", settings, "-AC", "-L", log, ascent, "all", "--sonde", "0.5"},
       {"--sonde 0.5: no such entry"}},
      {"unknown check decoder",
       [&] { SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "BUFRCheckDecoder", "wreport"); },
       {"-C", settings, "-AC", "-L", log, ascent, "all"},
       {settings + "NIMB2BFR.CNF: [OPTIONS] BUFRCheckDecoder=wreport - допустимы own и ecCodes"}},
      {"Latin initials",
       [] {},
       {"-C", settings, "-AC", "-L", log, ascent, "all", "--observer", "ABV"},
       {"--observer ABV: the supervisor's initials are at least three Cyrillic letters"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyDemoSettings(settings);
    std::filesystem::remove(log);
    c.breakIt();
    const tProcessResult r = RunRaw(c.args);
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    std::string logText;
    ReadFileBytes(log, logText);
    for (const std::string& text : c.said) {
      EXPECT_NE(r.output.find(text), std::string::npos) << text << "\n" << r.output;
      // The log is opened after the settings folder is settled.
      if (std::string(c.what) != "settings folder typo") {
        EXPECT_NE(logText.find(Utf8ToCp1251(text)), std::string::npos) << text;
      }
    }
  }
}

// A send record that cannot be written: the products that went out are
// reported as sent, the record as not written, exit code 3.
TEST_F(CliTest, AnUnwritableSendRecordIsReportedApart) {
  const std::string ascent = ZefAscent();
  std::filesystem::create_directories(ChangeFileExt(ascent, ".GTS"));
  const tProcessResult r = Run({ascent, "TTAA"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 3) << r.output;
  EXPECT_NE(r.output.find("TTAA\tsent\t"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("NOT RECORDED: Продукт TTAA отправлен, но отметка об отправке не "
                          "записана"),
            std::string::npos)
      << r.output;
}

}  // namespace

namespace {

// Every file in the spool folders (none must be there after a refusal).
std::vector<std::string> Spooled(const std::string& spool) {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(spool))
    if (e.is_regular_file()) files.push_back(e.path().string());
  return files;
}

// A byte-order mark before [Station] hid the station index, and every text
// product went out as station 00000.  Now the mark is skipped; a station
// index that is missing or unreadable stops the start, naming file and key.
TEST_F(CliTest, TheStationIndexIsReadOrTheStartStops) {
  const std::string ascent = ZefAscent();
  const std::string station = settings + "STATION.CNF";
  const std::string plain = ReadTestFile(station);
  WriteTestFile(station, "\xEF\xBB\xBF" + plain);
  AllEight(ascent, ExtractFilePath(ascent));

  for (const char* bad : {"27612abc", "", "00000"}) {
    SCOPED_TRACE(bad);
    std::filesystem::remove_all(spool);
    std::filesystem::create_directories(spool);
    WriteTestFile(station, plain);
    SetValue(station, "Station", "StationInd", bad);
    const tProcessResult r = Run({ascent, "all"});
    ASSERT_TRUE(r.exited);
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("aerosend-cli: Проверьте настройки в файле " + Shown(station) +
                            "\nИндекс станции StationInd в разделе [Station] не указан или "
                            "указан неверно!\n"),
              std::string::npos)
        << r.output;
    EXPECT_EQ(Spooled(spool), std::vector<std::string>{});
  }
}

// A station position written with a decimal comma used to become 0 in both
// BUFR messages.  They are refused, naming the file, the key, the value and
// the cause; the six text products, which do not carry it, go out.
TEST_F(CliTest, AStationLatitudeWithACommaStopsOnlyTheBUFRProducts) {
  const std::string ascent = ZefAscent();
  SetValue(settings + "STATION.CNF", "Station", "StationLat", "55,93");
  const tProcessResult r = Run({ascent, "all"});
  ASSERT_TRUE(r.exited);
  EXPECT_NE(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(Shown(settings + "STATION.CNF") +
                          ": [Station] StationLat=55,93 - дробную часть отделяют "
                          "точкой, а не запятой"),
            std::string::npos)
      << r.output;
  for (TProduct product : {ptTTAA, ptTTBB, ptTTCC, ptTTDD, ptLayer, ptSurfaceLayer})
    EXPECT_TRUE(FileExists(spool + "TLG/2024/05/" + TextName(product))) << kNames[product];
  for (int product = 7; product <= 8; ++product) {
    EXPECT_FALSE(FileExists(ExtractFilePath(ascent) + BUFRName(product))) << product;
    EXPECT_FALSE(FileExists(spool + "BUFR/2024/05/" + BUFRName(product))) << product;
  }
}

// The summary printed Cyrillic folders converted twice ("РџР°РїРєР°").
TEST_F(CliTest, CyrillicFoldersArePrintedAsTheyAre) {
  archive = dir.Path() + "Папка выпусков/";
  // Settings and the generator hold paths in Windows-1251.
  SetValue(settings + "NIMB2BFR.CNF", "OPTIONS", "Src", Utf8ToCp1251(archive) + "{yyyy\\m}");
  TZefAscentRequest request;
  request.SystemCode = 2;
  request.Folder = Utf8ToCp1251(archive + "2024/5");
  request.LaunchTime = EncodeDateTime(2024, 5, 15, 11, 31);
  request.RadioZondType = 58;
  const std::string ascent = Cp1251ToUtf8(WriteZefAscent(request).InfoFile);
  const tProcessResult r = Run({ascent, "TTAA", "BUFR1"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("BUFR1\tsent\t" + Shown(archive + "2024/5/" + BUFRName(7)) +
                          "\tspool copy " + Shown(spool + "BUFR/2024/05/" + BUFRName(7)) + "\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("РџР°РїРєР°"), std::string::npos) << r.output;
}

// An ARM launch time years away from the ascent's nominal time used to send
// every product (the BUFR year coded missing); now the ascent is refused and
// nothing is spooled.
TEST_F(CliTest, AnARMLaunchYearsAwayIsRefused) {
  const std::string stg = ArmAscent();
  TArmAscent a;
  a.NominalTime = EncodeDateTime(2024, 5, 15, 12, 0);
  a.LaunchTime = EncodeDateTime(9999, 5, 15, 11, 31);
  a.StationIndex = 27612;
  WriteTestFile(stg, EncodeArmStg(a));
  const tProcessResult r = Run({stg, "all"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("aerosend-cli: Время выпуска 15.05.9999 11:31:00 в файле " + Shown(stg) +
                          " отличается от срока 15.05.2024 12:00:00 больше чем на сутки\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(Spooled(spool), std::vector<std::string>{});
}

// An .EDT header word pointing outside the data: the BUFR products are
// refused with the file and the word named; the text products, made from
// the ARM text files, still go out.
TEST_F(CliTest, AnEdtHeaderWordOutsideTheDataRefusesTheBUFRProducts) {
  const std::string stg = ArmAscent();
  const std::string edt = archive + "RESULT/2405/24051512.EDT";
  std::string bytes = ReadTestFile(edt);
  bytes[10] = static_cast<char>(0xFF), bytes[11] = 0x7F;  // word 6: 32767
  WriteTestFile(edt, bytes);
  const tProcessResult r = Run({stg, "all"});
  ASSERT_TRUE(r.exited);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const std::string said = "Файл " + Shown(edt) +
                           " повреждён: слово 6 заголовка (запись, которой кончаются данные до "
                           "100 гПа) = 32767, а записей ";
  for (const char* product : {"BUFR1", "BUFR2"}) {
    const size_t line = r.output.find(std::string(product) + "\tNOT SENT\t");
    ASSERT_NE(line, std::string::npos) << r.output;
    const std::string text = r.output.substr(line, r.output.find('\n', line) - line);
    EXPECT_NE(text.find("\t" + said), std::string::npos) << text;
  }
  EXPECT_NE(r.output.find("TTAA\tsent\t"), std::string::npos) << r.output;
  EXPECT_TRUE(FindFiles(archive + "RESULT/2405/", "*.bin").empty());
  EXPECT_FALSE(std::filesystem::exists(spool + "BUFR/2024"));
}

}  // namespace
