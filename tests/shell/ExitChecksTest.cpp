// Closing the main window: the questions, saving ASCVAR.CNF and the
// antenna-correction reminders.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "base/MyIniFile.h"
#include "base/ScriptedPrompt.h"
#include "shell/AscentDetails.h"
#include "shell/Clock.h"
#include "shell/ExitChecks.h"

namespace {

// Each test starts from a fresh temporary folder with the demo settings, station 2 and the code
// lists loaded, and a fixed clock; ASCVAR.CNF lives in that folder and does not exist until a
// close saves it.
class ExitChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    CopyDemoSettings(dir.Path());
    // A failed load ends SetUp before details is built, and gtest then skips the test body.
    ASSERT_TRUE(message.LoadStation(dir.Path(), 2));
    ASSERT_TRUE(message.LoadCodeLists(dir.Path() + "BUFRCODES.CNF"));
    details = std::make_unique<TAscentDetails>(message, options, prompt, clock, Ascvar());
    details->FillLists();
    details->ReadAscentDefaults();
  }
  std::string Ascvar() const { return dir.Path() + "ASCVAR.CNF"; }

  // One run that changed a detail and then closed; answers queued first.
  void ExitOnce() {
    // Setting AscvarChanged makes FormClose save ASCVAR.CNF, and the correction reminders below
    // only run and store their AZEL counters as part of that save.
    details->AscvarChanged = true;
    ASSERT_TRUE(FormClose(*details));
  }

  TTempDir dir;
  TTestSource message;
  TMainOptions options;
  TScriptedPrompt prompt;
  TFixedClock clock{EncodeDateTime(2024, 5, 15, 13, 0)};
  std::unique_ptr<TAscentDetails> details;
};

TEST_F(ExitChecks, ClosingAsksWhileABUFRProductIsOwed) {
  // With nothing owed, closing is allowed without any question.
  EXPECT_TRUE(FormCloseQuery(*details));
  EXPECT_TRUE(prompt.Asked().empty());

  details->BufrPending = true;
  std::string caption = txt("Сообщение BUFR еще не отправлено!\r");
  // The caption holds its two parts in one string, split by an embedded NUL byte rather than
  // ending at it.
  caption += '\0';
  caption += txt("Пожалуйста, подтвердите выход из программы");
  // The button (Enter and Esc press it too) closes; the close box keeps the
  // program open.
  for (const auto& [answer, closes] : {std::pair{1, true}, std::pair{2, false}}) {
    prompt.Clear();
    prompt.Answer(answer);
    EXPECT_EQ(FormCloseQuery(*details), closes);
    ASSERT_EQ(prompt.Asked().size(), 1u);
    const TAskedQuestion& q = prompt.Asked()[0];
    EXPECT_EQ(q.texts, (std::vector<std::string>{caption, txt("Продолжить работу"),
                                                 txt("Выйти из программы")}));
    // The question uses icon 3, and button 1 is both the default and the cancel button.
    EXPECT_EQ(q.icon, 3);
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(q.cancelButton, 1);
  }
}

TEST_F(ExitChecks, ClosingAsksWhileAMailIsBeingSent) {
  details->MailInProgress = true;
  // Refusing leaves Closing false, so the window stays open.
  prompt.Answer(2);  // the close box
  EXPECT_FALSE(FormClose(*details));
  EXPECT_FALSE(details->Closing);
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(
      prompt.Asked()[0].texts,
      (std::vector<std::string>{
          txt("Отправка e-mail еще не завершена!\rПожалуйста, завершите или прервите отправку"),
          txt("Продолжить работу"), txt("Завершить работу программы")}));
  EXPECT_EQ(prompt.Asked()[0].cancelButton, 1);

  prompt.Clear();
  prompt.Answer(1);
  // Confirming closes and is followed by a second, separate message, which makes two entries in
  // Asked.
  EXPECT_TRUE(FormClose(*details));
  EXPECT_TRUE(details->Closing);
  ASSERT_EQ(prompt.Asked().size(), 2u);
  EXPECT_EQ(prompt.Asked()[1].Text(), txt("Убедитесь, что отправка e-mail завершена!"));
}

TEST_F(ExitChecks, SavesAscvarOnlyWhenSomethingChanged) {
  // System 3 is inside the reminded range and both corrections are missing, yet without
  // AscvarChanged no file is written and nothing is asked.
  message.Station.SystemCode = 3;
  message.Meta.AzimuthCorrection = message.Meta.ElevationCorrection = kMissing;
  EXPECT_TRUE(FormClose(*details));
  EXPECT_FALSE(FileExists(Ascvar()));
  EXPECT_TRUE(prompt.Asked().empty());  // and no reminder either

  details->AscvarChanged = true;
  EXPECT_TRUE(FormClose(*details));
  EXPECT_TRUE(FileExists(Ascvar()));
  // The saved file carries the ascent defaults, here nozzle 110.
  EXPECT_EQ(TMyIniFile(Ascvar()).ReadInteger("Ascent", "nozzle", -1), 110);
}

TEST_F(ExitChecks, RemindsMonthlyOnceTheCorrectionsAreSet) {
  message.Station.SystemCode = 5;
  message.Meta.AzimuthCorrection = 1.5;
  message.Meta.ElevationCorrection = -0.25;
  // The same reader is reused after every exit, and the checks below expect each read to see what
  // the latest close saved.
  const TMyIniFile ascvar(Ascvar());

  // First exit: the corrections count as confirmed now, without a question.
  ExitOnce();
  EXPECT_TRUE(prompt.Asked().empty());
  const TDateTime confirmed = ascvar.ReadDateTime("AZEL", "dt", 0);
  EXPECT_EQ(FormatDateTime(confirmed), FormatDateTime(clock.NowLocal()));
  // The counter of refusals starts at 0 along with the confirmation time.
  EXPECT_EQ(ascvar.ReadInteger("AZEL", "remind", -1), 0);

  // 31 days later: not yet.
  clock.Advance(31);
  ExitOnce();
  EXPECT_TRUE(prompt.Asked().empty());

  // 32 days: asked; three refusals count 1, 2, 3 and the third names №2.
  clock.Advance(1);
  const std::vector<std::string> question = {
      txt("Запрос на подтверждение"),
      txt("Информация о поправках по азимуту и углу места могла устареть\r"
          "CorrAz=1.50,OrientCorrEl=359.75"),
      txt("Данные о поправках актуальны"), txt("Поправки будут уточнены к следующему разу")};
  message.Meta.ElevationCorrection = 359.75;  // as the station loading stores -0.25
  // Answer 2 refuses, and each refusal raises remind by one. From remind 3 on, a follow-up names
  // remind minus one, so the third refusal shows number 2.
  for (int exit = 1; exit <= 3; ++exit) {
    prompt.Clear();
    prompt.Answer(2);
    ExitOnce();
    ASSERT_GE(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].texts, question);
    // This question has icon, default button and cancel button all 0, unlike the closing
    // questions.
    EXPECT_EQ(prompt.Asked()[0].icon, 0);
    EXPECT_EQ(prompt.Asked()[0].defaultButton, 0);
    EXPECT_EQ(prompt.Asked()[0].cancelButton, 0);
    if (exit < 3) {
      EXPECT_EQ(prompt.Asked().size(), 1u);
    } else {
      ASSERT_EQ(prompt.Asked().size(), 2u);
      EXPECT_EQ(prompt.Asked()[1].Text(), txt("Это было напоминание №2"));
    }
    EXPECT_EQ(ascvar.ReadInteger("AZEL", "remind", -1), exit);
  }

  // Confirming starts the month again.
  prompt.Clear();
  prompt.Answer(1);
  ExitOnce();
  // Answer 1 resets remind to 0 and stores the current time as the new confirmation.
  EXPECT_EQ(ascvar.ReadInteger("AZEL", "remind", -1), 0);
  EXPECT_EQ(FormatDateTime(ascvar.ReadDateTime("AZEL", "dt", 0)), FormatDateTime(clock.NowLocal()));
  prompt.Clear();
  clock.Advance(1);
  ExitOnce();
  EXPECT_TRUE(prompt.Asked().empty());
}

TEST_F(ExitChecks, MissingCorrectionsAreAskedForAtEveryExit) {
  // A missing correction is asked for at every exit, whatever the date, and counts up like a
  // refusal. Exit 3 adds reminder number 2 and exit 4 adds number 3.
  message.Station.SystemCode = 4;
  message.Meta.AzimuthCorrection = 10;
  message.Meta.ElevationCorrection = kMissing;
  for (int exit = 1; exit <= 4; ++exit) {
    prompt.Clear();
    ExitOnce();
    ASSERT_GE(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].Text(),
              txt("Задайте в настройках поправки по азимуту и углу места!"));
    if (exit <= 2) {
      EXPECT_EQ(prompt.Asked().size(), 1u) << exit;
    } else {
      ASSERT_EQ(prompt.Asked().size(), 2u) << exit;
      EXPECT_EQ(prompt.Asked()[1].Text(), txt("Это было напоминание №") + std::to_string(exit - 1));
    }
    EXPECT_EQ(TMyIniFile(Ascvar()).ReadInteger("AZEL", "remind", -1), exit);
  }
}

TEST_F(ExitChecks, SystemsOutsideThreeToSevenAreNeverReminded) {
  message.Meta.AzimuthCorrection = message.Meta.ElevationCorrection = kMissing;
  // Both systems share one folder, so the final section check covers the exits of both.
  for (int system : {2, 8}) {
    message.Station.SystemCode = static_cast<uint8_t>(system);
    prompt.Clear();
    ExitOnce();
    // Even 40 days later, with both corrections missing, nothing is asked.
    clock.Advance(40);
    ExitOnce();
    EXPECT_TRUE(prompt.Asked().empty()) << system;
    EXPECT_FALSE(TMyIniFile(Ascvar()).SectionExists("AZEL"));
  }
}

}  // namespace
