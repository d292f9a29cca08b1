// The SMTP channel against a real SMTP server (aiosmtpd) on 127.0.0.1; what
// arrives is read back with Python's email package.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>

#include "PeerServer.h"
#include "RecordingObserver.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/TextUtils.h"
#include "transmit/SMTPSend.h"

namespace fs = std::filesystem;

namespace {

// Converts each byte into two lowercase hex digits, so 0xC0 becomes "c0". This matches how the
// summary script prints payloads.
std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// The bulletin as the station writes it: Windows-1251, CR LF.
const std::string kBulletinUtf8 =
    "USSN01 UUWW 160000\r\nСЛОЙ 27612 16001 0/100 1/200\r\nПРИЗ 27612 = конец\r\n";

class SMTPSendTest : public ::testing::Test {
 protected:
  // "starttls" and "tls" need certificates made first. The task then trusts the test CA file.
  // Other modes pass no certificate options.
  void Start(const std::string& mode, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--mode", mode, "--maildir", mail_.Path()};
    if (mode == "starttls" || mode == "tls") {
      ASSERT_TRUE(MakeTestCertificates(certs_.Path()));
      args.insert(args.end(), {"--cert", certs_ / "server.pem", "--key", certs_ / "server.key"});
      task_.CAFile = certs_ / "ca.pem";
    }
    args.insert(args.end(), extra.begin(), extra.end());
    server_ = std::make_unique<TPeerServer>("smtp_server.py", args);
    ASSERT_GT(server_->Port(), 0);
    // TLS by the server's name: Schannel (libcurl 7.88 on Windows) matches
    // the certificate's DNS names only, not its IP addresses.
    const bool tls = mode == "starttls" || mode == "tls";
    task_.Host = (tls ? "localhost:" : "127.0.0.1:") + std::to_string(server_->Port());
    task_.Login = "station";
    task_.Password = "s3cret";
    task_.MailFrom = txt("Аэрологическая станция <aero@station.example>");
    task_.MailTo = "gts@centre.example";
    task_.Subject = txt("СЛОЙ:20261216-00 бюллетень");
    task_.Body = txt(kBulletinUtf8);
    task_.TextBody = true;
  }
  TTransferResult Send() { return SendMailBySMTP(task_, obs_); }

  // What Python's email package makes of mail n.
  std::map<std::string, std::string> Summary(int n = 1) {
    std::map<std::string, std::string> result;
    std::string out = summaries_ / "summary.txt";
    std::string eml = mail_ / ("mail-" + std::to_string(n) + ".eml");
    EXPECT_EQ(
        RunProgram({"/usr/bin/python3", std::string(AERO_TEST_PEERS) + "/mail_summary.py", eml},
                   out),
        0)
        << eml;
    std::string text = ReadTestFile(out);
    // A Python traceback in the output would otherwise just show up as missing keys.
    EXPECT_EQ(text.find("Traceback"), std::string::npos) << text;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      std::string line = text.substr(start, end - start);
      size_t colon = line.find(": ");
      if (colon != std::string::npos) result[line.substr(0, colon)] = line.substr(colon + 2);
      start = end == std::string::npos ? text.size() : end + 1;
    }
    return result;
  }
  std::string Mail(int n = 1) {
    return ReadTestFile(mail_ / ("mail-" + std::to_string(n) + ".eml"));
  }
  // The JSON file holds the envelope the server recorded: sender, recipients and MAIL options.
  std::string Envelope(int n = 1) {
    return ReadTestFile(mail_ / ("mail-" + std::to_string(n) + ".json"));
  }
  std::string Commands() { return ReadTestFile(mail_ / "commands.log"); }
  // Only mail-1 is checked, so this shows delivery only for the first send in a fixture.
  bool Delivered() { return fs::exists(mail_ / "mail-1.eml"); }

  TTempDir mail_, certs_, summaries_, files_;
  std::unique_ptr<TPeerServer> server_;
  tSMTPTaskRecord task_;
  TRecordingObserver obs_;
};

// The default settings give a multipart/mixed message with one inline koi8-r text part labelled
// 8bit. The text must be the bulletin's bytes unchanged.
TEST_F(SMTPSendTest, TextBulletinArrivesAsOneTextPartInsideMixed) {
  Start("plain");
  ASSERT_EQ(Send(), TTransferResult::Success)
      << obs_.LastPhase().text << " / " << (obs_.statuses.empty() ? "" : obs_.statuses.back());
  EXPECT_EQ(obs_.caption, "Отправлено:СЛОЙ:20261216-00 бюллетень");
  EXPECT_EQ(obs_.LastPhase().text, "Сообщение отправлено");
  std::vector<std::string> phases;
  for (const auto& p : obs_.phases) phases.push_back(p.text);
  EXPECT_EQ(phases, (std::vector<std::string>{"Подготовка сообщения..", "Подключение к серверу..",
                                              "Проверка адресов..", "Отправка сообщения..",
                                              "Сообщение отправлено"}));
  auto s = Summary();
  EXPECT_EQ(s["defects"], "0");
  EXPECT_EQ(s["Subject"], "СЛОЙ:20261216-00 бюллетень");
  EXPECT_EQ(s["From"], "Аэрологическая станция <aero@station.example>");
  EXPECT_EQ(s["To"], "gts@centre.example");
  EXPECT_EQ(s["MIME-Version"], "1.0");
  EXPECT_EQ(s["date-parsed"], "True");
  EXPECT_NE(s["Message-ID"].find("@station.example>"), std::string::npos);
  EXPECT_EQ(s["content-type"], "multipart/mixed");
  EXPECT_EQ(s["Content-Description"], "Multipart message");
  EXPECT_EQ(s["parts"], "1");
  EXPECT_EQ(s["part0.type"], "text/plain");
  EXPECT_EQ(s["part0.charset"], "koi8-r");
  EXPECT_EQ(s["part0.cte"], "8bit") << "a Cyrillic bulletin is labelled 8bit, not refused";
  EXPECT_EQ(s["part0.description"], "Message text");
  EXPECT_EQ(s["part0.disposition"], "inline");
  // Raw: the station's bytes exactly as written.
  EXPECT_EQ(s["part0.payload-hex"], Hex(txt(kBulletinUtf8)));
  EXPECT_EQ(s.count("Return-Receipt-To"), 0u);
  // The server saw the message size with the sender.
  std::string size = "SIZE=" + std::to_string(Mail().size());
  EXPECT_NE(Commands().find(size), std::string::npos) << Commands();
  EXPECT_NE(Commands().find("AUTH"), std::string::npos);
  // If AUTH appeared twice, find and rfind would give different positions.
  EXPECT_EQ(Commands().find("AUTH"), Commands().rfind("AUTH")) << "one login, one connection";
  EXPECT_FALSE(obs_.StatusContains("s3cret"));
  for (const std::string& p : obs_.progress) EXPECT_EQ(p.find("s3cret"), std::string::npos);
}

// With Raw off and a UTF-8 text charset, every transfer encoding must decode back to the original
// UTF-8 bulletin. meSevenBit is still labelled 8bit here because the text has Cyrillic bytes. n
// follows the number of the stored mail file.
TEST_F(SMTPSendTest, EveryTransferEncodingDecodesToTheConvertedText) {
  Start("plain");
  struct {
    tMailEncoding encoding;
    const char* cte;
  } cases[] = {
      {meSevenBit, "8bit"}, {meEightBit, "8bit"},       {meQuotedPrintable, "quoted-printable"},
      {meBase64, "base64"}, {meUUEncode, "x-uuencode"}, {meXXEncode, "x-xxencode"}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cte);
    task_.Encoding = c.encoding;
    task_.Raw = false;
    task_.TextCharset = mcsUTF8;
    ASSERT_EQ(Send(), TTransferResult::Success);
    auto s = Summary(++n);
    EXPECT_EQ(s["part0.cte"], c.cte);
    EXPECT_EQ(s["part0.charset"], "utf-8");
    EXPECT_EQ(s["part0.payload-hex"], Hex(kBulletinUtf8));
    EXPECT_EQ(s["part0.defects"], "0");
  }
  // A 7-bit clean text keeps the 7bit label; a long line survives
  // quoted-printable soft breaks.
  task_.Encoding = meSevenBit;
  // This body is pure ASCII, so the 7-bit setting keeps its 7bit label.
  task_.Body = "TTAA 66001 27612 99016 15050 18005=\r\n";
  ASSERT_EQ(Send(), TTransferResult::Success);
  EXPECT_EQ(Summary(++n)["part0.cte"], "7bit");
  task_.Encoding = meQuotedPrintable;
  // A 300-character line of '=' with a trailing space forces quoted-printable to escape and
  // soft-break it. The decoded payload must still match exactly, and no stored line may exceed 78
  // characters.
  task_.Body = std::string(300, '=') + " \r\n" + txt("Ж") + "\r\n";
  ASSERT_EQ(Send(), TTransferResult::Success);
  EXPECT_EQ(Summary(++n)["part0.payload-hex"], Hex(std::string(300, '=') + " \r\nЖ\r\n"));
  for (const std::string& line : SplitString(Mail(n), '\n')) EXPECT_LE(line.size(), 78u);
}

// For each header charset the subject and the quoted display name must decode to the same text.
// The raw mail must contain a base64 encoded-word in that charset.
TEST_F(SMTPSendTest, HeaderCharsetsEncodeSubjectAndNames) {
  Start("plain");
  int n = 0;
  for (TMailCharset cs : {mcsWindows1251, mcsKOI8R, mcsUTF7, mcsUTF8}) {
    SCOPED_TRACE(MailCharsetName(cs));
    task_.HeaderCharset = cs;
    task_.Subject = txt("Очень длинная тема письма со словами ПРИЗ и СЛОЙ за 16.12.2026");
    task_.MailTo = txt("\"Иванов, И.И.\" <two@centre.example>");
    ASSERT_EQ(Send(), TTransferResult::Success);
    auto s = Summary(++n);
    EXPECT_EQ(s["Subject"], "Очень длинная тема письма со словами ПРИЗ и СЛОЙ за 16.12.2026");
    EXPECT_EQ(s["To"], "Иванов, И.И. <two@centre.example>");
    EXPECT_NE(Mail(n).find(std::string("=?") + MailCharsetName(cs) + "?B?"), std::string::npos);
  }
}

// TextBody off makes Body a file path to attach. The BUFR-like file, bytes i*13 & 0xFF between
// "BUFR" and "7777", goes out as a base64 octet-stream after an empty text part.
TEST_F(SMTPSendTest, BufrAttachmentWithEmptyTextPart) {
  Start("plain");
  std::string bufr = "BUFR";
  for (int i = 0; i < 3000; ++i) bufr.push_back(static_cast<char>(i * 13 & 0xFF));
  bufr += "7777";
  WriteTestFile(files_ / "IUKA01_RUMS.bin", bufr);
  task_.TextBody = false;
  task_.Body = files_ / "IUKA01_RUMS.bin";
  ASSERT_EQ(Send(), TTransferResult::Success);
  auto s = Summary();
  EXPECT_EQ(s["defects"], "0");
  EXPECT_EQ(s["content-type"], "multipart/mixed");
  EXPECT_EQ(s["parts"], "2");
  EXPECT_EQ(s["part0.type"], "text/plain");
  EXPECT_EQ(s["part0.payload-hex"], "");
  EXPECT_EQ(s["part1.type"], "application/octet-stream");
  EXPECT_EQ(s["part1.cte"], "base64");
  EXPECT_EQ(s["part1.filename"], "IUKA01_RUMS.bin");
  EXPECT_EQ(s["part1.description"], "Attached file: IUKA01_RUMS.bin");
  EXPECT_EQ(s["part1.disposition"], "attachment");
  EXPECT_EQ(s["part1.payload-hex"], Hex(bufr));

  // Without ForceMixed the container holds the attachment alone; without
  // Mixed the attachment is the whole message.
  task_.ForceMixed = false;
  ASSERT_EQ(Send(), TTransferResult::Success);
  s = Summary(2);
  EXPECT_EQ(s["parts"], "1");
  EXPECT_EQ(s["part0.type"], "application/octet-stream");
  task_.Mixed = false;
  task_.ForceMixed = true;
  ASSERT_EQ(Send(), TTransferResult::Success);
  s = Summary(3);
  EXPECT_EQ(s["content-type"], "application/octet-stream");
  EXPECT_EQ(s["parts"], "1");
  EXPECT_EQ(s["part0.payload-hex"], Hex(bufr));
  EXPECT_EQ(s["part0.description"], "Attached file: IUKA01_RUMS.bin");
}

TEST_F(SMTPSendTest, ReceiptHeadersCarryTheSender) {
  Start("plain");
  task_.Receipt = true;
  // Both receipt headers carry the address passed to ApplyMailFrom.
  ApplyMailFrom(task_, "aero@station.example");
  ASSERT_EQ(Send(), TTransferResult::Success);
  auto s = Summary();
  EXPECT_EQ(s["Return-Receipt-To"], "aero@station.example");
  EXPECT_EQ(s["Disposition-Notification-To"], "aero@station.example");
}

TEST_F(SMTPSendTest, StartTLSWithTheStationCA) {
  Start("starttls");
  task_.StartTLS = true;
  ASSERT_EQ(Send(), TTransferResult::Success)
      << (obs_.statuses.empty() ? "" : obs_.statuses.back());
  EXPECT_TRUE(Delivered());
  EXPECT_NE(Commands().find("AUTH"), std::string::npos);
}

TEST_F(SMTPSendTest, ImplicitTLSWithTheStationCA) {
  Start("tls");
  task_.ImplicitSSL = true;
  ASSERT_EQ(Send(), TTransferResult::Success)
      << (obs_.statuses.empty() ? "" : obs_.statuses.back());
  EXPECT_TRUE(Delivered());
}

// With no CA file the test certificate cannot be verified. The send fails before any command
// reaches the log, and the tests treat a missing log as "<missing>".
TEST_F(SMTPSendTest, UnknownCertificateIsRefused) {
  Start("tls");
  task_.ImplicitSSL = true;
  task_.CAFile = "";
  EXPECT_EQ(Send(), TTransferResult::Failure);
  EXPECT_EQ(obs_.LastPhase().text, "Ошибка отправки..");
  EXPECT_FALSE(Delivered());
  EXPECT_EQ(Commands(), "<missing>");
}

// The plain server offers no STARTTLS. Asking for it must end the session before AUTH or MAIL.
TEST_F(SMTPSendTest, StartTLSIsRequiredOnceAskedFor) {
  Start("plain");
  task_.StartTLS = true;
  EXPECT_EQ(Send(), TTransferResult::Failure);
  EXPECT_EQ(Commands(), "<missing>") << "no AUTH, no MAIL without TLS";
}

// A server without AUTH fails the send with a status that mentions authorization. The sender is
// never announced.
TEST_F(SMTPSendTest, ServerWithoutAuthGetsNothing) {
  Start("noauth");
  EXPECT_EQ(Send(), TTransferResult::Failure);
  EXPECT_EQ(obs_.LastPhase().text, "Ошибка отправки..");
  EXPECT_TRUE(obs_.LastPhase().red);
  EXPECT_TRUE(obs_.StatusContains("авторизац"));
  EXPECT_EQ(Commands(), "<missing>") << "MAIL FROM must not be sent";
  EXPECT_FALSE(Delivered());
}

// A rejected login stops the send before MAIL, and the wrong password never appears in a status
// line.
TEST_F(SMTPSendTest, WrongPasswordFails) {
  Start("plain");
  task_.Password = "wrong";
  EXPECT_EQ(Send(), TTransferResult::Failure);
  EXPECT_EQ(Commands().find("MAIL"), std::string::npos);
  EXPECT_FALSE(obs_.StatusContains("wrong"));
}

TEST_F(SMTPSendTest, ScrambledPasswordIsDecoded) {
  Start("plain");
  task_.Password = "387828392E3F";  // "s3cret" with the key "K" (0x4B)
  task_.PasswordEncoded = true;
  task_.PasswordKey = "K";
  ASSERT_EQ(std::string("s3cret")[0] ^ 'K', 0x38);
  EXPECT_EQ(Send(), TTransferResult::Success);
}

// The first refused recipient ends the send. The third address is never offered, and nothing is
// stored.
TEST_F(SMTPSendTest, RefusedRecipientStopsTheList) {
  Start("plain", {"--refuse", "bad@centre.example"});
  task_.MailTo = "one@centre.example, bad@centre.example, three@centre.example";
  EXPECT_EQ(Send(), TTransferResult::Failure);
  EXPECT_EQ(obs_.LastPhase().text, "Ошибка отправки..");
  std::string log = Commands();
  EXPECT_NE(log.find("RCPT one@centre.example"), std::string::npos) << log;
  EXPECT_NE(log.find("RCPT-REFUSED bad@centre.example"), std::string::npos) << log;
  EXPECT_EQ(log.find("three@centre.example"), std::string::npos) << log;
  EXPECT_FALSE(Delivered());
}

// The envelope lists bare addresses from To, Cc and Bcc in that order. The trailing ",  " in BCCTo
// adds nothing. Blind copies appear in the envelope only, never in the headers or body.
TEST_F(SMTPSendTest, CopiesAndBlindCopies) {
  Start("plain");
  task_.MailTo = txt("one@centre.example, \"Петров, П.П.\" <two@centre.example>");
  task_.CCTo = "copy@centre.example";
  task_.BCCTo = "hidden@archive.example,  ";
  ASSERT_EQ(Send(), TTransferResult::Success);
  EXPECT_EQ(Envelope(),
            "{\"from\": \"aero@station.example\", \"to\": [\"one@centre.example\", "
            "\"two@centre.example\", \"copy@centre.example\", "
            "\"hidden@archive.example\"], \"options\": [\"SIZE=" +
                std::to_string(Mail().size()) + "\"]}");
  auto s = Summary();
  EXPECT_EQ(s["To"], "one@centre.example, Петров, П.П. <two@centre.example>");
  EXPECT_EQ(s["Cc"], "copy@centre.example");
  EXPECT_EQ(s.count("Bcc"), 0u);
  EXPECT_EQ(Mail().find("hidden"), std::string::npos);
}

// An empty first entry in the To list is treated as a refusal, not skipped.
TEST_F(SMTPSendTest, EmptyFirstRecipientIsARefusal) {
  Start("plain");
  task_.MailTo = " , one@centre.example";
  EXPECT_EQ(Send(), TTransferResult::Failure);
  EXPECT_FALSE(Delivered());
}

// The optional third argument reports whether the message was built. A missing file fails during
// preparation, names the file in a status line, and no connection starts.
TEST_F(SMTPSendTest, UnreadableAttachmentStopsBeforeConnecting) {
  Start("plain");
  task_.TextBody = false;
  task_.Body = files_ / "missing.bin";
  bool built = true;
  EXPECT_EQ(SendMailBySMTP(task_, obs_, &built), TTransferResult::Failure);
  EXPECT_FALSE(built);
  EXPECT_EQ(obs_.LastPhase().text, "Подготовка сообщения..");
  EXPECT_TRUE(obs_.StatusContains("missing.bin"));
  EXPECT_TRUE(obs_.progress.empty()) << "no connection was made";
}

// A cancel flag set in advance ends the send as Cancelled with a red phase, and nothing is
// delivered.
TEST_F(SMTPSendTest, CancelStopsTheSend) {
  Start("plain");
  obs_.cancel = true;
  EXPECT_EQ(Send(), TTransferResult::Cancelled);
  EXPECT_EQ(obs_.LastPhase().text, "Отмена отправки..");
  EXPECT_TRUE(obs_.LastPhase().red);
  EXPECT_FALSE(Delivered());
}

// With both switches off, no status or progress lines appear. With both on, status lines include a
// server "250" reply. Progress shows the session with the credentials line replaced by "2:***".
TEST_F(SMTPSendTest, HooksFollowTheSettings) {
  Start("plain");
  task_.ShowStatus = false;
  task_.ShowInfo = false;
  ASSERT_EQ(Send(), TTransferResult::Success);
  EXPECT_TRUE(obs_.progress.empty());
  EXPECT_TRUE(obs_.statuses.empty());
  obs_ = TRecordingObserver();
  task_.ShowStatus = true;
  task_.ShowInfo = true;
  ASSERT_EQ(Send(), TTransferResult::Success);
  EXPECT_TRUE(obs_.StatusContains("250"));
  EXPECT_FALSE(obs_.progress.empty());
  bool masked = false;
  for (const std::string& p : obs_.progress) masked = masked || p == "2:***";
  EXPECT_TRUE(masked) << "the credentials line is masked";
}

// With RaiseOnError and ShowInfo off, a failed login leaves no status line at all.
TEST_F(SMTPSendTest, ErrorsWithoutMessageWhenNotRaised) {
  Start("plain");
  task_.Password = "wrong";
  task_.RaiseOnError = false;
  task_.ShowInfo = false;
  EXPECT_EQ(Send(), TTransferResult::Failure);
  EXPECT_TRUE(obs_.statuses.empty());
}

}  // namespace

namespace {

// A CR LF in the subject becomes two spaces, so it cannot start a Bcc header or reach the
// envelope. A CR LF in an address instead fails the send before the command is written.
TEST_F(SMTPSendTest, LineBreaksCannotAddHeadersOrCommands) {
  Start("plain");
  task_.Subject = "TTAA\r\nBcc: evil@elsewhere.example";
  ASSERT_EQ(Send(), TTransferResult::Success);
  std::string mail = Mail();
  EXPECT_EQ(mail.find("\r\nBcc:"), std::string::npos);
  EXPECT_EQ(Summary()["Subject"], "TTAA  Bcc: evil@elsewhere.example");
  EXPECT_EQ(Envelope().find("evil"), std::string::npos);
  // An address with a line break would smuggle a command to the server.
  task_.Subject = "TTAA";
  task_.MailTo = "gts@centre.example\r\nVRFY evil";
  EXPECT_EQ(Send(), TTransferResult::Failure);
  EXPECT_EQ(Commands().find("evil"), std::string::npos);
  EXPECT_FALSE(fs::exists(mail_ / "mail-2.eml"));
}

}  // namespace

// --- servers that stop answering ---------------------------------------------

// A server that accepts the connection and then says nothing, at each phase:
// the send ends as a failure within its time-out (1 s here), and no mail
// is stored.
TEST_F(SMTPSendTest, ASilentServerEndsTheSendAsAFailure) {
  // Each round starts a new server on the same mail folder and clears the observer. The time-out
  // set after Start is kept because Start does not set TimeoutMs. Resetting the server at the end
  // frees it for the next phase.
  for (const char* phase : {"greeting", "MAIL", "RCPT", "data"}) {
    SCOPED_TRACE(phase);
    Start("plain", {"--silent", phase});
    task_.TimeoutMs = 1000;
    obs_ = TRecordingObserver();
    EXPECT_EQ(Send(), TTransferResult::Failure) << obs_.LastPhase().text;
    EXPECT_TRUE(obs_.LastPhase().red);
    EXPECT_FALSE(Delivered());
    EXPECT_TRUE(obs_.StatusContains("Сервер не отвечает, время ожидания истекло"))
        << obs_.LastPhase().text << " / " << obs_.statuses.back();
    server_.reset();
  }
}

// A default-built task already has TimeoutMs equal to kSMTPDefaultTimeout, 60000 ms.
TEST(SMTPTask, TheTimeOutIsOneMinuteUnlessSet) {
  EXPECT_EQ(tSMTPTaskRecord{}.TimeoutMs, 60000u);
  EXPECT_EQ(kSMTPDefaultTimeout, 60000u);
}
