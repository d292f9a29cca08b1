// The four TEMP parts cut out of the coded TEMP file and wrapped into
// bulletins; the 31313 and 61616 completions of part B; the question about an
// existing spool file.
#include <gtest/gtest.h>

#include "BulletinTestSupport.h"
#include "base/DateTime.h"
#include "bulletins/SpoolFiles.h"
#include "bulletins/TempBulletin.h"

using namespace bt;

namespace {

// Six lines with CR LF ends, and each part closes with '='. The TTDD line starts with a blank, so
// it is not found as a part.
const char* const kKn4 =
    "TTAA 65121 27612 99012 15150 27005\r\n"
    "92812 09556 28510=\r\n"
    "TTBB 6512/ 27612 00012 15150 11985 13356\r\n"
    "31313 58003 81125=\r\n"
    "TTCC 65121 27612 70850 65959=\r\n"
    " TTDD 6512/ 27612 11975 65559=\r\n";

class TempBulletinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    msg.TempFile = dir / "5.5.2024-11.31.KN4";
    msg.SetTimes(EncodeDateTime(2024, 5, 15, 12, 0), EncodeDateTime(2024, 5, 15, 11, 31));
    msg.AddSonde(80);
    // The extra numbers of sonde 137 (1, 22) and sonde 90 (3, 4) show up in the 61616 groups as
    // 70122 and 70304.
    msg.AddSonde(137, 1, 22);
    msg.AddSonde(90, 3, 4);
    msg.Meta.NIMBnum = 7;
  }
  // Builds settings from ini lines for each test, reporting through the fixture's prompt.
  tDiroSettings Settings(const std::vector<std::string>& lines) {
    return SettingsFrom(dir, lines, msg, prompt);
  }
  TTempDir dir;
  TFileMessage msg;
  TScriptedPrompt prompt;
};

// Holds one case: extra settings lines, file text or nullptr for kKn4, part 1 to 4, BBB, and the
// expected bulletin when built is true or the single message when it is false.
struct TTempCase {
  const char* name;
  std::vector<std::string> settings;
  const char* file;  // nullptr: kKn4
  int part;
  const char* bbb;
  const char* expected;  // the bulletin, or the failure message
  bool built;
};

TEST_F(TempBulletinTest, BulletinsByteForByte) {
  // With no settings, the part is copied as it stands and \r\nNNNN is appended. #$xx entries in
  // the settings stand for single characters, as #$20 for the blank in the heading case.
  const TTempCase cases[] = {
      {"default part A",
       {},
       nullptr,
       1,
       "",
       "TTAA 65121 27612 99012 15150 27005\r\n92812 09556 28510=\r\nNNNN",
       true},
      {"one-line part A",
       {},
       "TTAA 65121 27612 99012 15150=\r\n",
       1,
       "",
       "TTAA 65121 27612 99012 15150=\r\nNNNN",
       true},
      {"part C", {}, nullptr, 3, "", "TTCC 65121 27612 70850 65959=\r\nNNNN", true},
      {"marker after a blank is no marker", {}, nullptr, 4, "", "Часть не найдена", false},
      {"no end mark", {}, "TTAA 65121 27612\r\n99012 15150\r\n", 1, "", "Ошибка формата", false},
      {"end mark off: everything to the end",
       {"[FM35]", "TEMPOrgSep="},
       "TTAA 65121=\r\nTTBB 1\r\n",
       1,
       "",
       "TTAA 65121=\r\nTTBB 1\r\nNNNN",
       true},
      {"heading, BBB, section heading, CR CR LF",
       {"[FM35]", "AHead=USRS01#$20RUMS#$20{ddhh}00<BBB>#$0D#$0D#$0A", "ASecHead=#$20",
        "CRLF=#$0D#$0D#$0A", "TEMPBBBHead=#$20", "TEMPBBBTail=", "TEMPSep=#$3D#$3D",
        "TEMPTail=#$0D#$0D#$0ANNNN"},
       nullptr,
       1,
       "CCA",
       "USRS01 RUMS 151200 CCA\r\r\n 65121 27612 99012 15150 27005\r\r\n92812 09556 "
       "28510==\r\r\nNNNN",
       true},
      {"date in the section heading, leading blanks of the rest dropped",
       {"[FM35]", "ASecHead=A{ddhh}#$20"},
       "TTAA   \t65121=\r\n",
       1,
       "",
       "A1512 65121=\r\nNNNN",
       true},
      {"end mark inside the heading cuts there",
       {"[FM35]", "AHead=HEAD=#$0D#$0A"},
       nullptr,
       1,
       "",
       "HEAD=\r\nNNNN",
       true},
      {"trailing blanks before the separator dropped",
       {},
       "TTAA 65121   \r\n  =\r\n",
       1,
       "",
       "TTAA 65121=\r\nNNNN",
       true},
  };
  // Each case rewrites the file and clears the prompt, so no case leans on another.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteTestFile(msg.TempFile, c.file ? c.file : kKn4);
    prompt.Clear();
    const tDiroSettings s = Settings(c.settings);
    tBulletinChoice choice;
    choice.BBB = c.bbb;
    tBulletin b;
    const bool built = BuildTempBulletin(static_cast<TProduct>(c.part), s, msg, choice, prompt, b);
    EXPECT_EQ(built, c.built);
    if (c.built) {
      EXPECT_EQ(b.Text, c.expected);
      EXPECT_TRUE(prompt.Asked().empty());
    } else {
      // A refused part leaves an empty text and exactly one message.
      EXPECT_EQ(b.Text, "");
      EXPECT_EQ(Messages(prompt), std::vector<std::string>{c.expected});
    }
  }
}

// A coded TEMP text of another station than the settings' used to go out
// under the settings' index in its file name and the other in its body.
TEST_F(TempBulletinTest, AnotherStationInThePartIsRefusedNamingBoth) {
  // The same four parts under station 27613, while the settings say 27612.
  const char* const otherKn4 =
      "TTAA 65121 27613 99012 15150 27005=\r\n"
      "TTBB 6512/ 27613 00012 15150=\r\n"
      "TTCC 65121 27613 70850 65959=\r\n"
      "TTDD 6512/ 27613 11975 65559=\r\n";
  WriteTestFile(msg.TempFile, otherKn4);
  const tDiroSettings s = Settings({});
  const char* const names[] = {"", "TTAA", "TTBB", "TTCC", "TTDD"};
  for (int part = 1; part <= 4; ++part) {
    SCOPED_TRACE(names[part]);
    prompt.Clear();
    tBulletin b;
    // {} gives a default choice.
    EXPECT_FALSE(BuildTempBulletin(static_cast<TProduct>(part), s, msg, {}, prompt, b));
    EXPECT_EQ(b.Text, "");
    EXPECT_EQ(Messages(prompt),
              std::vector<std::string>{std::string("Файл ") + DisplayPath(msg.TempFile) +
                                       ": в тексте " + names[part] +
                                       " станция 27613, в настройках (STATION.CNF, StationInd) "
                                       "станция 27612. Отправка " +
                                       names[part] + " отменена"});
  }
  // The station's own text goes out.
  WriteTestFile(msg.TempFile, kKn4);
  prompt.Clear();
  tBulletin b;
  // With the station's own text back, a part builds with no message.
  EXPECT_TRUE(BuildTempBulletin(ptTTCC, s, msg, {}, prompt, b));
  EXPECT_TRUE(prompt.Asked().empty());
}

// No file is written in this test, so the KN4 file is missing.
TEST_F(TempBulletinTest, MissingFileIsReported) {
  const tDiroSettings s = Settings({});
  tBulletin b;
  EXPECT_FALSE(BuildTempBulletin(ptTTAA, s, msg, {}, prompt, b));
  EXPECT_EQ(Messages(prompt), std::vector<std::string>{"Файл KN4 не найден!"});
}

TEST_F(TempBulletinTest, UnreadableFileRaisesAndBuildsNothing) {
  MakeUnreadableFile(msg.TempFile);
  const tDiroSettings s = Settings({});
  // Text starts as old, so the check shows that the build clears it even though the read throws.
  tBulletin b{"old", "old"};
  EXPECT_THROW(BuildTempBulletin(ptTTAA, s, msg, {}, prompt, b), EAeroError);
  EXPECT_EQ(b.Text, "");
}

TEST_F(TempBulletinTest, SubjectFramesBBB) {
  WriteTestFile(msg.TempFile, kKn4);
  // SubjC sets the subject pattern: {yyyymmdd-hh} takes the nominal time, and <BBB> takes the BBB
  // framed by TEMPBBBHead and TEMPBBBTail.
  const tDiroSettings s =
      Settings({"[SPOOLING]", "TLG=4", "[MAILTXT]", "SubjC=TTCC:{yyyymmdd-hh}<BBB>", "[FM35]",
                "TEMPBBBHead=(", "TEMPBBBTail=)"});
  tBulletinChoice choice;
  choice.BBB = "RRB";
  tBulletin b;
  ASSERT_TRUE(BuildTempBulletin(ptTTCC, s, msg, choice, prompt, b));
  EXPECT_EQ(b.Subject, "TTCC:20240515-12(RRB)");
}

// Part B: the sonde type into the 31313 group.
TEST_F(TempBulletinTest, Fix31313Cases) {
  struct {
    const char* text;
    uint8_t code;
    const char* expected;
    bool fixed;
  } cases[] = {
      {"TTBB 1 31313 58003 81125", 37, "TTBB 1 31313 53703 81125", true},
      {"TTBB 1 31313 58722 81125", 37, "TTBB 1 31313 58722 81125", false},
      {"TTBB 1 31313\r\n58003 81125", 137, "TTBB 1 31313\r\n53703 81125", true},
      {"TTBB 1 31313 58003 81125", 5, "TTBB 1 31313 50503 81125", true},
      {"TTBB 1 21212 00012", 37, "TTBB 1 21212 00012", false},
      {"TTBB 1 31313 580", 37, "TTBB 1 31313 580", false},
      {"31313", 37, "31313", false},
  };
  // The two digits of the sonde code (37 for both 137 and 37) replace the middle of the first
  // group after 31313, even across a line end: 58003 with 37 gives 53703, and with 5 gives 50503.
  // 58722, a short group or no 31313 group leaves the text unchanged.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    prompt.Clear();
    std::string text = c.text;
    // Returns whether the text changed; a failure is also reported once.
    EXPECT_EQ(Fix31313(text, c.code, prompt), c.fixed);
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(Messages(prompt), c.fixed ? std::vector<std::string>{}
                                        : std::vector<std::string>{"Не могу исправить 31313!?"});
  }
}

// Part B: the national section, kept within 60 characters a line.
TEST_F(TempBulletinTest, Add61616LineLengths) {
  // The limit is 60 characters a line. 45 + 12 = 57 and 48 + 12 = 60 fit on the line. 50 + 6 fits
  // only " 61616", so the group moves down. 56 + 6 = 62 puts both on new lines.
  const std::string group = "71234";
  struct {
    size_t lastLine;
    std::string tail;  // what follows the (trimmed) last line
  } cases[] = {
      {45, " 61616 71234"},         // 57 characters on one line
      {48, " 61616 71234"},         // exactly 60
      {50, " 61616\r\n71234"},      // group alone on a new line
      {56, "\r\n 61616\r\n71234"},  // both on new lines
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastLine);
    std::string line(c.lastLine, 'x');
    std::string text = "TTBB 1\r\n" + line;
    ASSERT_TRUE(Add61616Section(text, group, prompt));
    EXPECT_EQ(text, "TTBB 1\r\n" + line + c.tail);
  }
  // A one-line text always takes the section on that line; blanks around a
  // long last line are dropped when it is rebuilt.
  std::string text(70, 'y');
  ASSERT_TRUE(Add61616Section(text, group, prompt));
  EXPECT_EQ(text, std::string(70, 'y') + " 61616 71234");
  // The last line is rebuilt without its blanks, giving 48 characters and so 60 with the section.
  text = "A\r\n  " + std::string(48, 'z') + "  ";
  ASSERT_TRUE(Add61616Section(text, group, prompt));
  EXPECT_EQ(text, "A\r\n" + std::string(48, 'z') + " 61616 71234");
  EXPECT_TRUE(prompt.Asked().empty());

  // A text that already holds 61616 is refused and left unchanged.
  text = "TTBB 61616 00000";
  EXPECT_FALSE(Add61616Section(text, group, prompt));
  EXPECT_EQ(text, "TTBB 61616 00000");
  EXPECT_EQ(Messages(prompt),
            std::vector<std::string>{
                "Раздел 61616 уже имеется в телеграмме TTBB, отредактируйте ее вручную!"});
}

TEST_F(TempBulletinTest, PartBCompletionsFollowTheOptions) {
  WriteTestFile(msg.TempFile, kKn4);
  const tDiroSettings s = Settings({});
  tBulletinChoice choice;
  choice.SondeIndex = 1;  // code 137: 37 in the group, not 90
  choice.InjectRaRa = true;
  choice.Add61616 = true;
  tBulletin b;
  // A single-system station adds 61616 only for sonde code 90.
  ASSERT_TRUE(BuildTempBulletin(ptTTBB, s, msg, choice, prompt, b));
  EXPECT_EQ(b.Text, "TTBB 6512/ 27612 00012 15150 11985 13356\r\n31313 53703 81125=\r\nNNNN");
  choice.SondeIndex = 2;  // code 90
  // Code 90 puts 90 into the 31313 group and adds 61616 70304, built from its numbers 3 and 4.
  ASSERT_TRUE(BuildTempBulletin(ptTTBB, s, msg, choice, prompt, b));
  EXPECT_EQ(b.Text,
            "TTBB 6512/ 27612 00012 15150 11985 13356\r\n31313 59003 81125 61616 70304=\r\nNNNN");
  // With several systems, 61616 is added for code 137 too, built from 1 and 22.
  msg.Station.SingleSystem = false;
  choice.SondeIndex = 1;
  ASSERT_TRUE(BuildTempBulletin(ptTTBB, s, msg, choice, prompt, b));
  EXPECT_EQ(b.Text,
            "TTBB 6512/ 27612 00012 15150 11985 13356\r\n31313 53703 81125 61616 70122=\r\nNNNN");
  EXPECT_TRUE(prompt.Asked().empty());
  // Other parts are never completed.
  ASSERT_TRUE(BuildTempBulletin(ptTTAA, s, msg, choice, prompt, b));
  // Part A gets no 61616 section even with Add61616 set.
  EXPECT_EQ(b.Text.find("61616"), std::string::npos);
}

// Points TLGSave into the temporary folder and keeps the TTAA spool path without BBB for the tests
// to create.
class ExistingBulletinTest : public TempBulletinTest {
 protected:
  void SetUp() override {
    TempBulletinTest::SetUp();
    ForceFolders(dir / "tlg");
    settings = Settings({"[SPOOLING]", "TLGSave=" + dir.Path() + "tlg"});
    path = TextSpoolPath(ptTTAA, settings, msg, "");
  }
  tDiroSettings settings;
  std::string path;
};

TEST_F(ExistingBulletinTest, NoFileMeansNewWithoutAsking) {
  // stored starts non-empty so the test shows that it is cleared.
  std::string stored = "x";
  EXPECT_EQ(AskExistingBulletin(ptTTAA, settings, msg, "", prompt, stored), TExistingAnswer::New);
  EXPECT_EQ(stored, "");
  EXPECT_TRUE(prompt.Asked().empty());
}

TEST_F(ExistingBulletinTest, AnswersOfTheQuestion) {
  // The \x01\xFF bytes check that reuse returns the file's bytes untouched.
  const std::string bytes = "TTAA 1\r\r\n2=\r\r\nNNNN\x01\xFF";
  WriteTestFile(NativePath(path), bytes);
  struct {
    int button;
    TExistingAnswer answer;
    const char* stored;
  } cases[] = {
      {1, TExistingAnswer::New, ""},
      {2, TExistingAnswer::Reuse, nullptr},  // also what the close box answers
      {3, TExistingAnswer::Abort, ""},
      {0, TExistingAnswer::Abort, ""},
  };
  // Button 1 gives New, 2 gives Reuse with the file's bytes, and 3 and 0 give Abort; stored is
  // filled only on Reuse.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    prompt.Clear();
    prompt.Answer(c.button);
    std::string stored;
    EXPECT_EQ(AskExistingBulletin(ptTTAA, settings, msg, "", prompt, stored), c.answer);
    EXPECT_EQ(stored, c.stored ? c.stored : bytes);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    const TAskedQuestion& q = prompt.Asked()[0];
    EXPECT_TRUE(q.multiButton);
    std::vector<std::string> texts;
    // The prompt holds its texts in CP1251; they are converted to compare with the UTF-8 literals.
    for (const auto& t : q.texts) texts.push_back(Cp1251ToUtf8(t));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Файл уже существует", "A_TTAARUMS151200_C_RUMS_202405151131_27612.txt",
                         "Создать новый", "Использовать существующий", "Отменить отправку TTAA"}));
    EXPECT_EQ(q.icon, 3);
    // New is the default button, and button 3 is the cancel button.
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(q.cancelButton, 3);
  }
}

TEST_F(ExistingBulletinTest, UnreadableStoredFileMeansNew) {
  // A stored file that cannot be read turns a Reuse answer into New, after a second message about
  // the load error.
  MakeUnreadableFile(TextSpoolPath(ptTTDD, settings, msg, ""));
  prompt.Answer(2);
  std::string stored;
  EXPECT_EQ(AskExistingBulletin(ptTTDD, settings, msg, "", prompt, stored), TExistingAnswer::New);
  EXPECT_EQ(stored, "");
  ASSERT_EQ(prompt.Asked().size(), 2u);
  EXPECT_EQ(Cp1251ToUtf8(prompt.Asked()[0].texts[4]), "Отменить отправку TTDD");
  EXPECT_EQ(Cp1251ToUtf8(prompt.Asked()[1].Text()), "Ошибка загрузки телеграммы:TTDD");
}

TEST_F(ExistingBulletinTest, BBBGivesAnotherFile) {
  // A file exists for no BBB, but CCA names another file, so no question is asked.
  WriteTestFile(NativePath(path), "first");
  std::string stored;
  EXPECT_EQ(AskExistingBulletin(ptTTAA, settings, msg, "CCA", prompt, stored),
            TExistingAnswer::New);
  EXPECT_TRUE(prompt.Asked().empty());
}

}  // namespace
