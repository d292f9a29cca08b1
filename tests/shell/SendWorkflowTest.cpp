// The send workflow of the eight product buttons, driven on generated
// ascents opened by the real start-up: a Zef system for the text products,
// the ARM family for the BUFR products (their full profile loads there).
// The windows are the headless services (real FTP and check presenter);
// only the desktop mail program, which cannot run here, answers from the
// test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PeerServer.h"
#include "SendFixture.h"
#include "base/MyIniFile.h"
#include "bulletins/DiroSettings.h"
#include "bulletins/SpoolFiles.h"
#include "checkdata/RejectFlagsFile.h"
#include "shell/HeadlessSendServices.h"
#include "transmit/FTPTask.h"

namespace {

// The headless windows with a preview and a mail program the test answers.
class TTestServices : public THeadlessSendServices {
 public:
  explicit TTestServices(TPrompt& prompt) : THeadlessSendServices(prompt, nullptr) {}
  bool PreviewTLG(const std::string& caption, std::string&, bool readOnly,
                  const std::string& okCaption) override {
    ++Previews;
    PreviewCaption = caption;
    PreviewOK = okCaption;
    PreviewReadOnly = readOnly;
    SpoolFileAtPreview = !SpoolFile.empty() && FileExists(SpoolFile);
    return AcceptPreview;
  }
  int SendByMAPI(const std::string& subject, const std::string&,
                 const std::vector<std::string>* attachments, const std::vector<std::string>& to,
                 const std::vector<std::string>*, const std::vector<std::string>*) override {
    MailSubject = subject;
    MailTo = to;
    if (attachments) MailAttachments = *attachments;
    return MailResult;
  }
  bool AcceptPreview = true;
  int Previews = 0;
  std::string PreviewCaption, PreviewOK;
  bool PreviewReadOnly = false;
  std::string SpoolFile;  // checked when the preview opens
  bool SpoolFileAtPreview = false;
  int MailResult = 0;
  std::string MailSubject;
  std::vector<std::string> MailTo, MailAttachments;
};

std::vector<std::string> Messages(const TScriptedPrompt& prompt) {
  std::vector<std::string> out;
  for (const auto& q : prompt.Asked()) out.push_back(q.Text());
  return out;
}

class SendWorkflowTest : public TSendFixture {
 protected:
  void Start() {
    services = std::make_unique<TTestServices>(prompt);
    StartWith(*services);
  }
  std::unique_ptr<TTestServices> services;
};

// --- text products ---------------------------------------------------------------

TEST_F(SendWorkflowTest, CancelledPreviewWritesNoSpoolFile) {
  ZefAscent();
  Start();
  services->AcceptPreview = false;
  const tSendResult r = workflow->Send(ptTTAA);
  EXPECT_EQ(services->Previews, 1);
  EXPECT_EQ(services->PreviewCaption, txt("Телеграмма:TTAA"));
  EXPECT_EQ(services->PreviewOK, txt("Отправить"));
  EXPECT_FALSE(services->PreviewReadOnly);
  EXPECT_EQ(r.Fate, TSendFate::Stopped);
  EXPECT_FALSE(FileExists(r.File)) << r.File;
  EXPECT_FALSE(Recorded(ptTTAA));
  EXPECT_FALSE(Details().Button(ptTTAA).StruckOut);
}

TEST_F(SendWorkflowTest, SpoolChannelWithoutSaveTLGWritesOnceAfterThePreview) {
  Option("TLG", "SaveTLG", "0");
  ZefAscent();
  Start();
  services->SpoolFile = TextSpoolPath(ptTTAA, startup->Core->Diro, Message(), "");
  const tSendResult r = workflow->Send(ptTTAA);
  EXPECT_EQ(r.File, services->SpoolFile);
  EXPECT_EQ(services->Previews, 1);
  EXPECT_FALSE(services->SpoolFileAtPreview);
  ASSERT_TRUE(FileExists(r.File));
  // Without SaveTLG the existing-file question is asked too (channel 1).
  int saved = 0;
  for (const auto& m : Messages(prompt))
    saved += m.find(txt(" сохранен в папку\r")) != std::string::npos;
  EXPECT_EQ(saved, 1);
  EXPECT_EQ(r.Fate, TSendFate::Recorded);
  EXPECT_TRUE(Recorded(ptTTAA));
  EXPECT_TRUE(Details().Button(ptTTAA).StruckOut);
  EXPECT_FALSE(Details().Button(ptTTAA).Bold);
  EXPECT_EQ(Details().Button(ptTTAA).Text, "TTAA");
}

// A stored TTBB (here one without 31313 and 61616 groups) goes out byte for
// byte: no preview, no sonde-type handling.
TEST_F(SendWorkflowTest, ReusedTTBBGoesOutByteForByte) {
  Diro("SPOOLING", "TLG", "0");
  Option("FM35", "61616", "1");
  ZefAscent();
  Start();
  const std::string path = TextSpoolPath(ptTTBB, startup->Core->Diro, Message(), "");
  const char bytes[] = "TTBB 65121 27612 00995 12345=\r\r\n\0x";
  const std::string stored(bytes, sizeof bytes - 1);
  ForceFolders(ExtractFilePath(path));
  WriteFileAtomic(path, stored);
  prompt.Answer(2);  // "use the stored file"
  const tSendResult r = workflow->Send(ptTTBB);
  EXPECT_EQ(services->Previews, 0);
  EXPECT_EQ(services->Clipboard, stored.substr(0, stored.find('\0')));
  std::string kept;
  ASSERT_TRUE(ReadFileBytes(path, kept));
  EXPECT_EQ(kept, stored);
  EXPECT_TRUE(Shown(prompt, txt("Сообщение TTBB скопировано в буфер обмена")));
  EXPECT_FALSE(Shown(prompt, "31313"));
  EXPECT_EQ(r.Fate, TSendFate::Recorded);
}

TEST_F(SendWorkflowTest, AllSixTextProductsIntoTheSpoolWithBBB) {
  ZefAscent();
  Start();
  Details().SetBBB(true, true, 0);
  ASSERT_EQ(Details().BBB, "CCA");
  for (TProduct product : {ptTTAA, ptTTBB, ptTTCC, ptTTDD, ptLayer, ptSurfaceLayer}) {
    SCOPED_TRACE(product);
    const tSendResult r = workflow->Send(product);
    EXPECT_EQ(r.Fate, TSendFate::Recorded) << r.Error;
    EXPECT_NE(r.File.find("CCA_C_RUMS_202405151131_27612.txt"), std::string::npos) << r.File;
    EXPECT_TRUE(FileExists(r.File));
    EXPECT_TRUE(Details().Button(product).StruckOut);
    EXPECT_NE(Details().Button(product).Text.find("-CCA"), std::string::npos);
  }
  EXPECT_EQ(TMyIniFile(ChangeFileExt(Message().Ascent.SourceFile, ".GTS"))
                .ReadString("GTS", "BBB_PZ", ""),
            "CCA");
}

// --- the mended FTP rule -------------------------------------------------------------

// A text upload that fails (nobody listens on the port) is not recorded; the
// file number advances, the envelope number does not.
TEST_F(SendWorkflowTest, FailedTextUploadIsNotRecorded) {
  Diro("SPOOLING", "TLG", "2");
  Diro("FTPTXT", "URL", "127.0.0.1:1");
  ZefAscent();
  Start();
  StoreCounter([](tSendCounters& c) { c.TextEnvelope = 5; });
  StoreCounter([](tSendCounters& c) { c.TextFile = 41; });
  const tSendResult r = workflow->Send(ptTTCC);
  EXPECT_EQ(r.Fate, TSendFate::Stopped);
  EXPECT_FALSE(Recorded(ptTTCC));
  EXPECT_FALSE(Details().Button(ptTTCC).StruckOut);
  EXPECT_EQ(Details().Counters.TextEnvelope, 5);
  EXPECT_EQ(Details().Counters.TextFile, 42);
  // Written at once, for the other front end.
  const TMyIniFile ascvar(Details().AscvarFile());
  EXPECT_EQ(ascvar.ReadInteger("TLG", "tNNN", -1), 5);
  EXPECT_EQ(ascvar.ReadInteger("TLG", "tNNNNNNNN", -1), 42);
}

// Servers that accept the connection and then go silent (FTP at the upload
// command, SMTP after the data): the click ends as a failure within the
// time-outs, and nothing is recorded as sent.
TEST_F(SendWorkflowTest, SilentServersLeaveNothingRecorded) {
  TTempDir root, mail;
  std::filesystem::create_directories(root.Path() + "incoming");
  TPeerServer ftp("ftp_server.py", {"--root", root.Path(), "--user", "demo", "--password", "pw",
                                    "--silent", "STOR"});
  TPeerServer smtp("smtp_server.py", {"--maildir", mail.Path(), "--user", "demo", "--password",
                                      "pw", "--silent", "data"});
  ASSERT_GT(ftp.Port(), 0);
  ASSERT_GT(smtp.Port(), 0);
  Diro("FTPTXT", "URL", "127.0.0.1:" + std::to_string(ftp.Port()));
  Diro("FTPTXT", "PWD", "pw");
  Diro("FTPTXT", "encode", "0");
  for (const char* key : {"TOUT_CONNECT", "TOUT_RECEIVE", "TOUT_SEND"}) Diro("FTPTXT", key, "1000");
  Diro("SMTPTXT", "host", "127.0.0.1:" + std::to_string(smtp.Port()));
  Diro("SMTPTXT", "kenwort", "pw");
  Diro("SMTPTXT", "cipher", "0");
  ZefAscent();
  for (const char* channel : {"2", "4"}) {
    SCOPED_TRACE(channel);
    Diro("SPOOLING", "TLG", channel);
    Start();
    startup->Core->Tasks.TextSMTP.TimeoutMs = 1000;
    const tSendResult r = workflow->Send(ptTTAA);
    EXPECT_EQ(r.Fate, TSendFate::Stopped);
    EXPECT_FALSE(Recorded(ptTTAA));
    EXPECT_FALSE(Details().Button(ptTTAA).StruckOut);
  }
}

// A send record that cannot be written (here a folder stands in its place;
// a read-only archive folder does the same) does not undo what went out: the
// bulletin is in the spool and reported as handed on, and the failed record
// is an error of its own.
TEST_F(SendWorkflowTest, AnUnwritableSendRecordIsItsOwnError) {
  ZefAscent();
  Start();
  std::filesystem::create_directories(
      NativePath(ChangeFileExt(Message().Ascent.SourceFile, ".GTS")));
  const tSendResult r = workflow->Send(ptTTAA);
  EXPECT_EQ(r.Fate, TSendFate::HandedOn) << r.Error;
  EXPECT_TRUE(r.Error.empty()) << r.Error;
  EXPECT_TRUE(FileExists(r.File)) << r.File;
  EXPECT_NE(r.RecordError.find(txt("TTAA отправлен, но отметка об отправке не записана: ")),
            std::string::npos)
      << r.RecordError;
  EXPECT_TRUE(Shown(prompt, r.RecordError));
  EXPECT_TRUE(Details().Button(ptTTAA).StruckOut);
}

// --- BUFR products (ARM family) ----------------------------------------------------

TEST_F(SendWorkflowTest, BUFRIIntoTheSpoolFolder) {
  ArmAscent();
  Start();
  Details().BufrPending = true;
  StoreCounter([](tSendCounters& c) { c.BUFRSequence = 999; });
  const tSendResult r = workflow->Send(ptBUFR1);
  ASSERT_EQ(r.Fate, TSendFate::Recorded) << r.Error;
  EXPECT_NE(r.File.find("A_IUKD90RUMS151200_C_RUMS_202405151131_27612.bin"), std::string::npos)
      << r.File;
  const std::string copy = spool + "BUFR/2024\\05\\" + ExtractFileName(r.File);
  ASSERT_TRUE(FileExists(copy));
  std::string copied, written;
  ASSERT_TRUE(ReadFileBytes(copy, copied));
  ASSERT_TRUE(ReadFileBytes(r.File, written));
  EXPECT_EQ(copied, written);

  EXPECT_EQ(written.substr(0, 8), "\x01\r\r\n999\r");  // the sequence number used
  EXPECT_EQ(Details().Counters.BUFRSequence, 0);       // after 999 comes 0
  EXPECT_FALSE(Details().BufrPending);
  EXPECT_TRUE(Details().Button(ptBUFR1).StruckOut);
  EXPECT_TRUE(Recorded(ptBUFR1));
}

TEST_F(SendWorkflowTest, ASupervisorTypedKeyByKeyJoinsTheListWhenAProductGoesOut) {
  ZefAscent();
  Start();
  const std::vector<std::string> before = Details().cmbObserver.Items;
  const std::string typed = txt("Иванов");
  for (size_t n = 1; n <= typed.size(); ++n) Details().EnterText(dtObserver, typed.substr(0, n));
  EXPECT_EQ(Details().cmbObserver.Items, before);
  ASSERT_EQ(workflow->Send(ptTTAA).Fate, TSendFate::Recorded);
  std::vector<std::string> after = before;
  after.push_back(txt("ИВАН"));
  std::sort(after.begin(), after.end());
  EXPECT_EQ(Details().cmbObserver.Items, after);
}

// Saved check results: the check's question is answered through the prompt
// like every other; loading them applies them to the encoded message and
// keeps them, refusing them ends the click.
TEST_F(SendWorkflowTest, SavedCheckResultsAreAnsweredThroughThePrompt) {
  ArmAscent();
  Start();
  Message().SetPartI(true);
  ASSERT_TRUE(Message().LoadAscent());
  Message().Profile.Levels[2].RejFlags = 1;
  ASSERT_TRUE(SaveRejectFlags(Message()));
  const std::string saved = RejectFlagsFileName(Message());
  ASSERT_TRUE(FileExists(saved));

  prompt.Answer(3);  // "Отказаться от правки и отменить отправку BUFR"
  EXPECT_EQ(workflow->Send(ptBUFR1).Fate, TSendFate::Stopped);
  EXPECT_TRUE(Shown(prompt, txt("Отправка BUFR отменена")));
  EXPECT_FALSE(Recorded(ptBUFR1));

  prompt.Clear();
  prompt.Answer(1);  // "Загрузить результаты правки"
  ASSERT_EQ(workflow->Send(ptBUFR1).Fate, TSendFate::Recorded);
  EXPECT_EQ(Message().Profile.Levels[2].RejFlags, 1);
  EXPECT_EQ(Message().Profile.Levels[1].RejFlags, 0);
  EXPECT_TRUE(FileExists(saved));
}

TEST_F(SendWorkflowTest, BUFRIIAfterBUFRIAsksOnlyWhenTheNamesCoincide) {
  Option("BUFR", "ViewDATA", "0");
  ArmAscent();
  Start();
  ASSERT_EQ(workflow->Send(ptBUFR1).Fate, TSendFate::Recorded);
  prompt.Clear();
  ASSERT_EQ(workflow->Send(ptBUFR2).Fate, TSendFate::Recorded);
  EXPECT_FALSE(Shown(prompt, txt("Файл уже существует")));

  // Both headings alike: the second product finds the first one's file.
  Message().Bufr.IUSHead = Message().Bufr.IUKHead;
  prompt.Clear();
  prompt.Answer(3);  // "Отменить отправку BUFR"
  const int nnn = Details().Counters.BUFRSequence;
  const tSendResult r = workflow->Send(ptBUFR2);
  ASSERT_FALSE(prompt.Asked().empty());
  const TAskedQuestion& q = prompt.Asked().front();
  EXPECT_TRUE(q.multiButton);
  EXPECT_EQ(q.texts[0], txt("Файл уже существует"));
  EXPECT_EQ(q.texts[1], ExtractFileName(r.File));
  EXPECT_EQ(r.Fate, TSendFate::Stopped);
  EXPECT_EQ(Details().Counters.BUFRSequence, nnn);
}

TEST_F(SendWorkflowTest, RRxLetterBNamesTheFileButKeepsUpdateSequenceZero) {
  Option("BUFR", "ViewDATA", "0");
  ArmAscent();
  Start();
  Details().SetBBB(true, false, 1);
  ASSERT_EQ(Details().BBB, "RRB");
  const tSendResult r = workflow->Send(ptBUFR1);
  ASSERT_EQ(r.Fate, TSendFate::Recorded) << r.Error;
  EXPECT_NE(r.File.find("A_IUKD90RUMS151200RRB_C_RUMS"), std::string::npos) << r.File;
  EXPECT_EQ(Message().Product.UpdateSequence, 0);
  Details().SetBBB(true, true, 2);
  ASSERT_EQ(Details().BBB, "CCC");
  ASSERT_EQ(workflow->Send(ptBUFR1).Fate, TSendFate::Recorded);
  EXPECT_EQ(Message().Product.UpdateSequence, 3);
}

TEST_F(SendWorkflowTest, FailedDesktopMailOfBUFRIIsStillRecorded) {
  Diro("SPOOLING", "BUFR", "3");
  Option("BUFR", "ViewDATA", "0");
  ArmAscent();
  Start();
  Details().BufrPending = true;
  StoreCounter([](tSendCounters& c) { c.BUFRSequence = 17; });
  services->MailResult = 2;
  const tSendResult r = workflow->Send(ptBUFR1);
  EXPECT_TRUE(Shown(prompt, txt("Ошибка отправки!")));
  EXPECT_EQ(services->MailAttachments, std::vector<std::string>{r.File});
  EXPECT_EQ(services->MailTo, std::vector<std::string>{"gts@localhost"});
  EXPECT_EQ(services->MailSubject, "IUK:20240515-12");
  EXPECT_EQ(r.Fate, TSendFate::Recorded);
  EXPECT_TRUE(Details().Button(ptBUFR1).StruckOut);
  EXPECT_FALSE(Details().BufrPending);
  EXPECT_FALSE(Details().MailInProgress);
  EXPECT_EQ(Details().Counters.BUFRSequence, 17);

  services->MailResult = 0;
  workflow->Send(ptBUFR1);
  EXPECT_EQ(Details().Counters.BUFRSequence, 18);
}

TEST_F(SendWorkflowTest, FailedBUFRUploadIsNotRecorded) {
  Diro("SPOOLING", "BUFR", "2");
  Diro("FTPBIN", "URL", "127.0.0.1:1");
  Option("BUFR", "ViewDATA", "0");
  ArmAscent();
  Start();
  Details().BufrPending = true;
  StoreCounter([](tSendCounters& c) { c.BUFRSequence = 7; });
  StoreCounter([](tSendCounters& c) { c.BUFRFile = 99999999; });
  const tSendResult r = workflow->Send(ptBUFR2);
  EXPECT_EQ(r.Fate, TSendFate::Stopped);
  EXPECT_TRUE(FileExists(r.File));
  EXPECT_FALSE(Recorded(ptBUFR2));
  EXPECT_FALSE(Details().Button(ptBUFR2).StruckOut);
  EXPECT_TRUE(Details().BufrPending);
  EXPECT_EQ(Details().Counters.BUFRSequence, 7);
  EXPECT_EQ(Details().Counters.BUFRFile, 1);  // a retry uses a new remote name
}

TEST_F(SendWorkflowTest, FailedCopyIntoTheBUFRSpoolIsNotRecorded) {
  Option("BUFR", "ViewDATA", "0");
  ArmAscent();
  Start();
  // A file where the dated folder should be.
  WriteTestFile(spool + "BUFR/2024", "x");
  Details().BufrPending = true;
  const tSendResult r = workflow->Send(ptBUFR1);
  EXPECT_TRUE(Shown(prompt, txt("Ошибка копирования в папку:")));
  EXPECT_EQ(r.Fate, TSendFate::Stopped);
  EXPECT_FALSE(Recorded(ptBUFR1));
  EXPECT_TRUE(Details().BufrPending);
  EXPECT_FALSE(Details().Button(ptBUFR1).StruckOut);
}

// The spool-folder channel with no folder, or one that was not found at
// start-up, sends nothing: no file in the current folder, nothing recorded,
// the click ends failed naming the setting and the folder.
struct TMissingSpoolCase {
  const char* name;
  const char* key;    // the DIRO.CNF key changed
  const char* value;  // nullptr: the key removed; "nowhere/": a folder not there
  TProduct product;
  const char* error;  // after the product's name; <folder> stands for the folder
};

class SpoolFolderMissingTest : public SendWorkflowTest,
                               public ::testing::WithParamInterface<TMissingSpoolCase> {};

TEST_P(SpoolFolderMissingTest, SendsNothingAndRecordsNothing) {
  const TMissingSpoolCase& c = GetParam();
  const std::string nowhere = spool + "nowhere/";
  if (c.value == nullptr) TMyIniFile(settings + "DIRO.CNF").DeleteKey("SPOOLING", c.key);
  else Diro("SPOOLING", c.key, c.value == std::string("nowhere/") ? nowhere : c.value);
  Option("BUFR", "ViewDATA", "0");
  if (IsBUFRProduct(c.product)) ArmAscent();
  else ZefAscent();
  const std::filesystem::path before = std::filesystem::current_path();
  const std::string here = dir.Path() + "current/";
  std::filesystem::create_directories(here);
  std::filesystem::current_path(here);
  Start();
  Details().BufrPending = true;
  const tSendResult r = workflow->Send(c.product);
  std::filesystem::current_path(before);

  std::string expected = ProductName(c.product) + txt(c.error);
  if (const size_t at = expected.find("<folder>"); at != std::string::npos)
    expected.replace(at, 8, DisplayPath(nowhere));
  EXPECT_EQ(r.Fate, TSendFate::Stopped);
  EXPECT_EQ(r.Error, expected) << Cp1251ToUtf8(r.Error);
  EXPECT_TRUE(Shown(prompt, expected));
  EXPECT_FALSE(Recorded(c.product));
  EXPECT_FALSE(Details().Button(c.product).StruckOut);
  EXPECT_TRUE(std::filesystem::is_empty(here));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpoolFolderMissingTest,
    ::testing::Values(
        TMissingSpoolCase{"TLGSaveEmpty", "TLGSave", "", ptTTAA,
                          " не отправлен: не задана папка ([SPOOLING] TLGSave в DIRO.CNF)"},
        TMissingSpoolCase{"TLGSaveMissing", "TLGSave", nullptr, ptLayer,
                          " не отправлен: не задана папка ([SPOOLING] TLGSave в DIRO.CNF)"},
        TMissingSpoolCase{"TLGSaveNotFound", "TLGSave", "nowhere/", ptTTBB,
                          " не отправлен: папка <folder> не найдена ([SPOOLING] TLGSave в "
                          "DIRO.CNF)"},
        TMissingSpoolCase{"BUFRSaveNotFound", "BUFRSave", "nowhere/", ptBUFR1,
                          " не отправлен: папка <folder> не найдена ([SPOOLING] BUFRSave в "
                          "DIRO.CNF)"}),
    [](const ::testing::TestParamInfo<TMissingSpoolCase>& c) { return c.param.name; });

TEST_F(SendWorkflowTest, SondeTypeRefusedByTheModelEndsTheClick) {
  Option("BUFR", "ViewDATA", "0");
  ArmAscent();
  Start();
  Details().cmbRaRa.ItemIndex = 999;
  const tSendResult r = workflow->Send(ptBUFR1);
  EXPECT_EQ(r.Error, txt("Ошибка задания кодов радиозондов"));
  EXPECT_TRUE(Shown(prompt, txt("Ошибка задания кодов радиозондов")));
  EXPECT_FALSE(Recorded(ptBUFR1));
}

}  // namespace
