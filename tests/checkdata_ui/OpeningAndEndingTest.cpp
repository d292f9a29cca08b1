// Opening the check window with saved check results, and the ways it ends:
// "ОК" with its question, "Отмена" and the close box with theirs, read-only.
#include "../shell_ui/ModalWindows.h"
#include "CheckWindowFixture.h"

namespace {

// Adds to the window fixture two helpers: one writes saved check results beside the ascent before
// the window opens, and one finds a question the scripted prompt was asked by a piece of its text.
class OpeningAndEnding : public TCheckWindowFixture {
 protected:
  // Check results of "BUFR I" (level 5, temperature) and of "BUFRII" (level
  // 6, wind) beside the ascent, the message's flags clean again.
  void SaveResults(bool partI, bool partII) {
    // Setting the part first decides which part's results SaveRejectFlags writes. The level's flag
    // is cleared right after saving, so the window can only show it by loading the saved results.
    const auto save = [&](bool forPartI, int level, uint8_t flags) {
      message.SetPartI(forPartI);
      message.Profile.Levels[level].RejFlags = flags;
      SaveRejectFlags(message);
      message.Profile.Levels[level].RejFlags = 0;
    };
    if (partI) save(true, 5, rfTemp | rfHumidity);
    if (partII) save(false, 6, rfWind);
    // The fixture's part again, since the window under test is opened for "BUFRII".
    message.SetPartI(false);
  }
  // Returns the first asked question whose text contains the piece, or nullptr. Tests use it where
  // other questions may be asked before or after the one they check.
  const TAskedQuestion* Question(const std::string& text) const {
    for (const TAskedQuestion& q : prompt.Asked())
      if (q.Text().find(text) != std::string::npos) return &q;
    return nullptr;
  }
};

// Each case saves results for one or both parts, answers the opening question with one answer
// index, and checks which flags the window opened with, or that it never opened.
TEST_F(OpeningAndEnding, SavedResultsQuestionInItsThreeVariants) {
  // LoadI and LoadII open with that part's saved flags, Ignore opens with clean flags, and Abandon
  // never shows the window and cancels the send.
  enum TOutcome { LoadI, LoadII, Ignore, Abandon };
  const struct {
    bool partI, partII;
    const char* question;
    int answer;
    TOutcome outcome;
  } cases[] = {
      {false, true, "Обнаружены результаты правки данных всего выпуска", 1, LoadII},
      {false, true, "Обнаружены результаты правки данных всего выпуска", 2, Ignore},
      {false, true, "Обнаружены результаты правки данных всего выпуска", 3, Abandon},
      {true, true, "Обнаружены результаты правки данных выпуска: до 100 гПа и всего выпуска", 1,
       LoadII},
      {true, true, "Обнаружены результаты правки данных выпуска: до 100 гПа и всего выпуска", 2,
       LoadI},
      {true, true, "Обнаружены результаты правки данных выпуска: до 100 гПа и всего выпуска", 3,
       Ignore},
      {true, true, "Обнаружены результаты правки данных выпуска: до 100 гПа и всего выпуска", 4,
       Abandon},
      {true, false, "Обнаружены результаты правки данных выпуска до 100 гПа", 1, LoadI},
      {true, false, "Обнаружены результаты правки данных выпуска до 100 гПа", 2, Ignore},
      {true, false, "Обнаружены результаты правки данных выпуска до 100 гПа", 3, Abandon},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.question) + " / " + std::to_string(c.answer));
    // Both result files are removed before each case, so only the ones SaveResults writes are
    // found. The prompt is then cleared, so Asked()[0] is the saved-results question.
    std::remove(ChangeFileExt(message.Ascent.SourceFile, ".rjI").c_str());
    std::remove(ChangeFileExt(message.Ascent.SourceFile, ".rjII").c_str());
    SaveResults(c.partI, c.partII);
    prompt.Clear();
    prompt.Answer(c.answer);
    // The window as it opened: the flags of levels 5 and 6.
    uint8_t shown5 = 255, shown6 = 255;
    // Runs while the window is modal. It reads the flags the window opened with and presses
    // "Отмена"; since nothing was edited, closing asks nothing more.
    TOnModal<TfrmViewCheckData> on([&](TfrmViewCheckData* w) {
      shown5 = w->Check().LevelFlags[5];
      shown6 = w->Check().LevelFlags[6];
      EXPECT_EQ(FromQ(w->ProfileModel()->data(w->ProfileModel()->index(6)).toString()),
                FormatLevelLine(message.Profile.Levels[6], shown6));
      QTest::mouseClick(w->btnCancel, Qt::LeftButton);  // not edited: no question
    });
    // False in every case, because each case ends either with "Отмена" or with the send abandoned.
    const bool result = ShowCheckDataWindow(nullptr, message, false, prompt);
    EXPECT_FALSE(result);
    ASSERT_FALSE(prompt.Asked().empty());
    const TAskedQuestion& q = prompt.Asked()[0];
    EXPECT_EQ(q.texts[0], txt("Запрос"));
    EXPECT_EQ(q.Text(),
              txt(c.question) + "\r" + message.Ascent.SourceName + "\r" + txt("Загрузить?"));
    // texts holds the title, the text and one entry per answer. So with both parts saved there are
    // four answers and six entries, otherwise three answers and five.
    EXPECT_EQ(q.texts.size(), c.partI && c.partII ? 6u : 5u);
    // On Abandon the window is never shown, and a second question tells that the send was
    // cancelled.
    if (c.outcome == Abandon) {
      EXPECT_EQ(on.Visits, 0);
      EXPECT_NE(Question(txt("Отправка BUFR отменена")), nullptr);
      continue;
    }
    EXPECT_EQ(on.Visits, 1);
    EXPECT_EQ(shown5, c.outcome == LoadI ? rfTemp | rfHumidity : 0);
    EXPECT_EQ(shown6, c.outcome == LoadII ? rfWind : 0);
    // Every level's flag is cleared so that nothing from this case reaches the next case's saved
    // files or expectations.
    for (int i = 0; i < message.Profile.LevelCount; ++i) message.Profile.Levels[i].RejFlags = 0;
  }
}

// Rows 10..12 are selected by click and Shift+click, and their temperatures are rejected with
// Shift+F3. "ОК" is then pressed twice, once for each of the two scripted answers.
TEST_F(OpeningAndEnding, OkWritesTheCheckResultsAndPutsTheFlagsIntoTheAscent) {
  prompt.Answer(2).Answer(1);  // "Отмена" first: back to the table; then send
  TOnModal<TfrmViewCheckData> on([&](TfrmViewCheckData* w) {
    const auto rect = [&](int row) {
      return w->lbxProfile->visualRect(w->ProfileModel()->index(row));
    };
    QTest::mouseClick(w->lbxProfile->viewport(), Qt::LeftButton, {}, rect(10).center());
    QTest::mouseClick(w->lbxProfile->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      rect(12).center());
    QTest::keyClick(w->lbxProfile, Qt::Key_F3, Qt::ShiftModifier);
    // The first "ОК" gets answer 2, so the window must stay open with the table still focused.
    QTest::mouseClick(w->btnSend, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->focusWidget(), w->lbxProfile);  // the window's focus, active or not
    QTest::mouseClick(w->btnSend, Qt::LeftButton);
  });
  ASSERT_TRUE(ShowCheckDataWindow(nullptr, message, false, prompt));
  const TAskedQuestion* q = Question(txt("Данные подвергались правке!"));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Text(), txt("Данные подвергались правке!") + "\r" + message.Ascent.SourceName +
                           "\r" + txt("Подтвердите продолжение"));
  EXPECT_EQ(q->texts[2], txt("Отправить с изменениями"));
  // Levels 9 and 13 are the neighbours of the selection and must stay clean in the message.
  for (int i = 9; i <= 13; ++i)
    EXPECT_EQ(message.Profile.Levels[i].RejFlags, i >= 10 && i <= 12 ? rfTemp | rfHumidity : 0)
        << i;
  // The saved results are expected to take 64 bytes for each level of the ascent.
  EXPECT_EQ(FileSizeOf(SavedFile()), 64 * message.Profile.LevelCount);
}

// Answer 1 keeps the window open, 2 saves the results and closes it, and 3 closes it without
// saving. The close box and "Отмена" must behave the same way.
TEST_F(OpeningAndEnding, CancelAndTheCloseBoxAskWhenEdited) {
  enum TEnd { StaysOpen, ClosedUnsaved, ClosedSaved };
  const struct {
    bool closeBox;
    int answer;
    TEnd end;
  } cases[] = {
      {false, 1, StaysOpen}, {false, 2, ClosedSaved}, {false, 3, ClosedUnsaved},
      {true, 1, StaysOpen},  {true, 2, ClosedSaved},  {true, 3, ClosedUnsaved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.closeBox) + " / " + std::to_string(c.answer));
    // Each case starts with no saved file and a fresh window, and rejects levels 20..21 with
    // Shift+F2.
    std::remove(SavedFile().c_str());
    prompt.Clear();
    OpenWindow();
    SelectRows(20, 21);
    Key(Qt::Key_F2, Qt::ShiftModifier);
    prompt.Answer(c.answer);
    // close() goes through the window's close event, as a click on the close box does.
    if (c.closeBox) window->close();
    else QTest::mouseClick(window->btnCancel, Qt::LeftButton);
    const TAskedQuestion* q = Question(txt("Результаты правки данных выпуска"));
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->texts[0], txt("Предупреждение"));
    EXPECT_EQ(q->Text(), txt("Результаты правки данных выпуска") + "\r" +
                             message.Ascent.SourceName + "\r" + txt("будут потеряны!"));
    EXPECT_EQ(window->isVisible(), c.end == StaysOpen);
    // Neither way of ending is a send, so Result() is false even when the results were saved.
    EXPECT_FALSE(check->Result());
    EXPECT_EQ(FileExists(SavedFile()), c.end == ClosedSaved);
    // Only the saving answer puts the whole-level flag into the message. Otherwise the message
    // stays as it was.
    EXPECT_EQ(message.Profile.Levels[20].RejFlags, c.end == ClosedSaved ? rfAll : 0);
    if (c.end == StaysOpen) {
      EXPECT_EQ(QApplication::focusWidget(), window->lbxProfile);
    }
    message.Profile.Levels[20].RejFlags = message.Profile.Levels[21].RejFlags = 0;
  }
}

// Without an edit, "Отмена" asks nothing and writes no results file.
TEST_F(OpeningAndEnding, CancelWithoutEditsClosesWithoutAQuestionAndWritesNothing) {
  OpenWindow();
  QTest::mouseClick(window->btnCancel, Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(prompt.Asked().empty());
  EXPECT_FALSE(check->Result());
  EXPECT_FALSE(FileExists(SavedFile()));
}

// Level 7 starts with a wind flag, so the test can see that an existing flag survives every
// attempt to change it.
TEST_F(OpeningAndEnding, ReadOnlyChangesNothingAndOkStillAsks) {
  message.Profile.Levels[7].RejFlags = rfWind;
  OpenWindow(true);
  const QString caption = window->windowTitle();
  SelectRows(5, 9);
  // Every flag key from F2 to F7 is pressed in all three forms, then every flag button is clicked.
  for (int key = Qt::Key_F2; key <= Qt::Key_F7; ++key) {
    Key(key, Qt::ShiftModifier);
    Key(key, Qt::ControlModifier);
    Key(key);
  }
  for (QPushButton* b : window->FlagButtons) QTest::mouseClick(b, Qt::LeftButton);
  for (int i = 0; i < message.Profile.LevelCount; ++i)
    ASSERT_EQ(Flags(i), i == 7 ? rfWind : 0) << i;
  EXPECT_EQ(window->windowTitle(), caption);
  EXPECT_FALSE(check->Edited);
  prompt.Answer(1);
  // Even unedited, "ОК" asks for confirmation. Answer 1 goes on: the window closes with a true
  // result, the message keeps level 7's flag, and the results file is written.
  QTest::mouseClick(window->btnSend, Qt::LeftButton);
  const TAskedQuestion* q = Question(txt("Правка не производилась!"));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Text(), txt("Правка не производилась!") + "\r" + message.Ascent.SourceName + "\r" +
                           txt("Подтвердите продолжение "));
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(check->Result());
  EXPECT_EQ(message.Profile.Levels[7].RejFlags, rfWind);
  EXPECT_TRUE(FileExists(SavedFile()));
}

}  // namespace
