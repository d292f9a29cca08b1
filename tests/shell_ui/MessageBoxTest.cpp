// The multi-button message box offscreen: its layout rules, its answers to
// buttons, keys and the close box, and the desktop program's prompt on it.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>

#include "ModalWindows.h"
#include "base/CodePage.h"
#include "shell/ui/QtPrompt.h"
#include "shell/ui/mbxMC.h"

namespace {

// Wraps a UTF-8 literal as a QString, so that expected texts can be compared with what the widgets
// show.
QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Runs each literal through txt, in order. The tests later turn these strings back with
// Cp1251ToUtf8 before comparing them with what the widgets show.
std::vector<std::string> Texts(std::initializer_list<const char*> utf8) {
  std::vector<std::string> texts;
  for (const char* t : utf8) texts.push_back(txt(t));
  return texts;
}

// Holds the title, the question and three button captions. Tests that pass 3 as the cancel button
// make the last caption the cancel button.
const std::vector<std::string> kFileExists =
    Texts({"Файл уже существует", "A_IUKD90RUMS151200_C_RUMS_202405151131_27612.bin",
           "Создать новый", "Использовать существующий", "Отменить отправку BUFR"});

// Index i holds button i+1, so Buttons(box)[n - 1] is the nth button.
std::vector<QPushButton*> Buttons(TmbxMC& box) { return {box.Btn1, box.Btn2, box.Btn3, box.Btn4}; }

int Bottom(const QWidget* w) { return w->y() + w->height(); }

// Every shown button has the same width and is centred in the window.
void ExpectEqualCentredButtons(TmbxMC& box, int n) {
  // Checks all four buttons, not only the shown ones. The hidden ones must also share Btn1's width
  // and centring.
  for (int i = 0; i < 4; ++i) {
    QPushButton* b = Buttons(box)[i];
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(b->isVisibleTo(&box), i < n);
    EXPECT_EQ(b->width(), box.Btn1->width());
    // The centring uses integer division, so an odd spare width leaves the extra pixel on the
    // right.
    EXPECT_EQ(b->x(), (box.width() - b->width()) / 2);
  }
}

// Measures the caption as the box shows it. TextShowMnemonic leaves the '&' out of the width, and
// the string is converted back from code page 1251 first.
int CaptionWidth(TmbxMC& box, const std::string& caption) {
  return QFontMetrics(box.Btn1->font())
      .size(Qt::TextShowMnemonic, QString::fromStdString(Cp1251ToUtf8(caption)))
      .width();
}

// --- layout -----------------------------------------------------------------------

TEST(MessageBoxLayout, OneLineQuestionWithTwoButtonsKeepsTheDesignedBox) {
  // The arguments are the parent, then the title, the question and the captions in that order,
  // then the icon, the default button and the cancel button. Buttons are counted from 1.
  TmbxMC box(nullptr, Texts({"Запрос", "Продолжить работу?", "&Да", "&Нет"}), mcConfirmation, 1, 2);
  EXPECT_EQ(box.width(), 463);
  EXPECT_EQ(box.height(), 100);
  EXPECT_EQ(box.Btn1->y(), 42);
  // The buttons stack 29 pixels apart: a 25-pixel height plus a 4-pixel gap.
  EXPECT_EQ(box.Btn2->y(), 71);
  EXPECT_EQ(box.Btn1->height(), 25);
  ExpectEqualCentredButtons(box, 2);
  // The widest caption with 8 pixels of room on either side besides the
  // designed 6: a caption must not touch the button's frame.
  EXPECT_EQ(box.Btn1->width(),
            std::max(CaptionWidth(box, txt("&Да")), CaptionWidth(box, txt("&Нет"))) + 22);
  // The question's label starts beside the icon and reaches 5 pixels short
  // of the right edge.
  EXPECT_EQ(box.lblQuerry->x(), 34);
  EXPECT_EQ(box.lblQuerry->y(), 5);
  EXPECT_EQ(box.lblQuerry->x() + box.lblQuerry->width(), 463 - 5);
  EXPECT_EQ(box.lblQuerry->text(), Q("Продолжить работу?"));
  // The icon ends 4 pixels above the light band's edge (at 6 its shadow
  // reached into the button area), clear of the left edge.
  EXPECT_EQ(box.imgIcon->geometry(), QRect(1, 3, 32, 32));
  // With the icon at y 3 and 32 high, its bottom()+1 is 35, and 35 + 4 = 39. The light band ends
  // at Btn1's y minus 3, which is 42 - 3 = 39.
  EXPECT_LE(box.imgIcon->geometry().bottom() + 1 + 4, box.Btn1->y() - 3);
  EXPECT_EQ(box.windowTitle(), Q("Запрос"));
}

// Without a tall question the client height ends just above the first
// unused button (or 5 pixels below the fourth).
TEST(MessageBoxLayout, ClientHeightFollowsTheNumberOfButtons) {
  // The steps are 30, 29 and 31 pixels, so the expected heights are listed rather than computed
  // from the 29-pixel button pitch.
  const int heights[] = {70, 100, 129, 160};
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    std::vector<std::string> texts = Texts({"Запрос", "Вопрос"});
    // The captions are "Кнопка 1" to "Кнопка n". The digit comes from std::to_string and is
    // appended after the conversion.
    for (int i = 1; i <= n; ++i) texts.push_back(txt("Кнопка ") + std::to_string(i));
    TmbxMC box(nullptr, texts, mcNoIcon, 0, 0);
    EXPECT_EQ(box.height(), heights[n - 1]);
    EXPECT_EQ(box.width(), 463);
    ExpectEqualCentredButtons(box, n);
    // Captions start at texts[2], because texts[0] is the title and texts[1] the question.
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(Buttons(box)[i]->text(), QString::fromStdString(Cp1251ToUtf8(texts[i + 2])));
  }
}

TEST(MessageBoxLayout, ThreeLineQuestionMovesTheButtonsBelowItAndCentresTheIcon) {
  // A lone "\r" and a "\r\n" must both become a single "\n" in the label.
  TmbxMC box(nullptr,
             Texts({"Запрос", "Первая строка\rвторая строка\r\nтретья строка", "Первая", "Вторая"}),
             mcWarning, 0, 0);
  const int textBottom = Bottom(box.lblQuerry);
  // Past 38, textBottom + 5 exceeds the designed 42, so the buttons must move down and the shift
  // below is positive.
  ASSERT_GT(textBottom, 38) << "three lines are taller than the icon";
  EXPECT_EQ(box.lblQuerry->text(), Q("Первая строка\nвторая строка\nтретья строка"));
  EXPECT_EQ(box.Btn1->y(), textBottom + 5);
  const int shift = box.Btn1->y() - 42;
  EXPECT_EQ(box.Btn2->y(), 71 + shift);
  EXPECT_EQ(box.height(), 100 + shift);
  // The icon is centred on the text's height. For example, a textBottom of 60 puts the icon at (60
  // - 32) / 2 = 14.
  EXPECT_EQ(box.imgIcon->y(), (textBottom - 32) / 2);
  EXPECT_EQ(box.width(), 463);
}

TEST(MessageBoxLayout, CaptionWiderThanTheBoxWidensItToCaptionPlus34) {
  const std::string wide =
      txt("Надпись кнопки, которая заметно шире стандартного окна вопроса и потому расширяет его");
  // The wide caption goes in as button 2, so the widest button is not the first one. Button 3 is
  // both the default and the cancel button.
  std::vector<std::string> texts = Texts({"Запрос", "Вопрос", "Нет"});
  texts.push_back(wide);
  texts.push_back(txt("Отмена"));
  TmbxMC box(nullptr, texts, mcInformation, 3, 3);
  const int caption = CaptionWidth(box, wide);
  // Above 445, the caption plus 34 is clearly past the designed 463, so the box has to widen.
  ASSERT_GT(caption, 445);
  EXPECT_EQ(box.width(), caption + 34);
  EXPECT_EQ(box.Btn1->width(), caption + 22);
  // The button is caption + 22 wide inside a caption + 34 window, which leaves (34 - 22) / 2 = 6
  // pixels on each side.
  EXPECT_EQ(box.Btn1->x(), 6);
  ExpectEqualCentredButtons(box, 3);
  EXPECT_EQ(box.lblQuerry->x() + box.lblQuerry->width(), box.width() - 5);
}

TEST(MessageBoxLayout, LongQuestionWidensTheBoxToTheTextPlusItsMargins) {
  const std::string question =
      txt("Очень длинный вопрос без переводов строки, который не помещается в одну строку окна "
          "стандартной ширины и переносится между словами");
  // A box with an empty question gives the height of a one-line label to compare against.
  TmbxMC box(nullptr, Texts({"Запрос", "", "OK"}), mcNoIcon, 0, 0);
  std::vector<std::string> texts = Texts({"Запрос"});
  texts.push_back(question);
  // "OK" is pushed without txt, since plain ASCII reads the same either way.
  texts.push_back("OK");
  TmbxMC longBox(nullptr, texts, mcError, 1, 1);
  EXPECT_GT(longBox.lblQuerry->height(), box.lblQuerry->height()) << "broken into lines";
  EXPECT_GT(longBox.width(), 463);
  EXPECT_EQ(longBox.width(), longBox.lblQuerry->x() + longBox.lblQuerry->width() + 5);
  ExpectEqualCentredButtons(longBox, 1);
}

// Each pass adds one more "ва ", so over 40 lengths the wrap point moves through every position
// near "100 гПа".
TEST(MessageBoxLayout, ANumberAndItsUnitStayOnOneLine) {
  // Questions of every length, so that some line break falls right between
  // "100" and "гПа" unless they are held together.
  std::string words;
  for (int k = 0; k < 40; ++k) {
    words += txt("ва ");
    std::vector<std::string> texts = Texts({"Запрос"});
    texts.push_back(txt("Обнаружены результаты правки ") + words +
                    txt("данных выпуска до 100 гПа. Загрузить?"));
    texts.push_back("OK");
    TmbxMC box(nullptr, texts, mcConfirmation, 1, 1);
    // Lays the label's own text out again, with its font, width and word wrap. This finds where Qt
    // breaks the lines, since QLabel does not expose its line breaks.
    QTextLayout layout(box.lblQuerry->text(), box.lblQuerry->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // createLine returns an invalid line once all the text is placed. Each line's start and length
    // then cut its text from the label string.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(box.lblQuerry->width());
      const QString text = box.lblQuerry->text().mid(line.textStart(), line.textLength());
      EXPECT_FALSE(text.startsWith(Q("гПа"))) << k << ": " << text.toStdString();
    }
    layout.endLayout();
  }
}

TEST(MessageBoxLayout, IconsComeFromThePlatformStyle) {
  // Steps through every icon code from mcWarning to mcNoIcon, relying on those codes being
  // contiguous.
  for (int icon = mcWarning; icon <= mcNoIcon; ++icon) {
    SCOPED_TRACE(icon);
    TmbxMC box(nullptr, Texts({"Запрос", "Вопрос", "OK"}), icon, 0, 0);
    EXPECT_EQ(box.imgIcon->isVisibleTo(&box), icon != mcNoIcon);
    if (icon != mcNoIcon) {
      EXPECT_EQ(box.imgIcon->pixmap().width(), 32);
    }
  }
}

TEST(MessageBoxLayout, LightBandStandsBehindIconAndQuestion) {
  TmbxMC box(nullptr, kFileExists, mcConfirmation, 1, 3);
  box.show();
  // grab renders the shown box offscreen into a pixmap, so its pixels can be read without a
  // display.
  const QImage image = box.grab().toImage();
  const int x = box.width() - 2;  // right of every control
  EXPECT_EQ(image.pixelColor(x, 1), box.palette().color(QPalette::Base));
  // The band covers down to Btn1's y minus 4 and stops before Btn1's y minus 2. This matches the
  // band edge at Btn1's y minus 3 checked in the first layout test.
  EXPECT_EQ(image.pixelColor(x, box.Btn1->y() - 4), box.palette().color(QPalette::Base));
  EXPECT_EQ(image.pixelColor(x, box.Btn1->y() - 2), box.palette().color(QPalette::Window));
  EXPECT_EQ(image.pixelColor(x, box.height() - 2), box.palette().color(QPalette::Window));
}

// The question and the buttons are drawn in the bundled fonts, which hold
// every Cyrillic letter.
TEST(MessageBoxLayout, CyrillicIsInTheFontsUsed) {
  TmbxMC box(nullptr, kFileExists, mcConfirmation, 1, 3);
  // The alphabet covers every capital and small letter, including Ё and ё, plus №.
  const QString alphabet = Q("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя№");
  for (const QFont& font : {box.lblQuerry->font(), box.Btn1->font()}) {
    SCOPED_TRACE(QFontInfo(font).family().toStdString());
    EXPECT_TRUE(QFontInfo(font).family().startsWith("DejaVu"));
    const QFontMetrics metrics(font);
    for (const QChar ch : alphabet) EXPECT_TRUE(metrics.inFont(ch)) << QString(ch).toStdString();
  }
}

TEST(MessageBoxLayout, CaptionEndsAtAZeroByte) {
  std::vector<std::string> texts = Texts({"", "Продолжить работу", "Выйти из программы"});
  // Concatenating the '\0' keeps the zero byte inside the std::string. The title must stop there
  // and also drop the "\r" just before it.
  texts[0] = txt("Сообщение BUFR еще не отправлено!\r") + '\0' +
             txt("Пожалуйста, подтвердите выход из программы");
  TmbxMC box(nullptr, texts, mcConfirmation, 1, 1);
  EXPECT_EQ(box.windowTitle(), Q("Сообщение BUFR еще не отправлено!"));
}

TEST(MessageBoxLayout, DefaultButtonHasTheFocus) {
  struct Case {
    int defaultButton, focused;
  };
  // A default of 0 still focuses button 1. Any other value focuses that button.
  for (const Case c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
    SCOPED_TRACE(c.defaultButton);
    TmbxMC box(nullptr, kFileExists, mcConfirmation, c.defaultButton, 3);
    box.show();
    EXPECT_EQ(box.focusWidget(), Buttons(box)[c.focused - 1]);
    // The focused button is the one Enter presses.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Buttons(box)[i]->isDefault(), i + 1 == c.focused);
  }
}

// --- answers ---------------------------------------------------------------------

void Key(QWidget* w, int key) {
  // Sends only a key press, without a release. sendEvent delivers it synchronously, before Key
  // returns.
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

TEST(MessageBoxAnswers, ButtonsKeysAndTheCloseBox) {
  struct Case {
    const char* what;
    int defaultButton, cancelButton;
    std::function<void(TmbxMC*)> act;
    int answer;
    bool closeBox;
  };
  // Only the close box sets ClosedByCloseBox. It answers 2 even when button 1 is the cancel button
  // or there is no cancel button at all.
  const Case cases[] = {
      {"click 3", 1, 3, [](TmbxMC* b) { b->Btn3->click(); }, 3, false},
      {"Enter on the default", 2, 3, [](TmbxMC* b) { Key(b->focusWidget(), Qt::Key_Return); }, 2,
       false},
      {"Esc presses the cancel button", 1, 3,
       [](TmbxMC* b) { Key(b->focusWidget(), Qt::Key_Escape); }, 3, false},
      {"close box, button 2 not the cancel button", 1, 1, [](TmbxMC* b) { b->close(); }, 2, true},
      {"close box without a cancel button", 0, 0, [](TmbxMC* b) { b->close(); }, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TmbxMC box(nullptr, kFileExists, mcConfirmation, c.defaultButton, c.cancelButton);
    // A zero-delay timer runs the action once exec's event loop is running. Called directly, it
    // would act before the box is modal.
    QTimer::singleShot(0, &box, [&] { c.act(&box); });
    EXPECT_EQ(box.exec(), c.answer);
    EXPECT_EQ(box.ClosedByCloseBox(), c.closeBox);
  }
}

TEST(MessageBoxAnswers, EscDoesNothingWithoutACancelButton) {
  bool stayed = false;
  // The handler gets the box while MCMessageBox has it open. It records whether the box is still
  // visible after Esc, then answers with button 1 so the call can return.
  TOnModal<TmbxMC> answer([&](TmbxMC* box) {
    Key(box->focusWidget(), Qt::Key_Escape);
    stayed = box->isVisible();
    box->Btn1->click();
  });
  // A cancel button of 0 means no button is the cancel button.
  EXPECT_EQ(MCMessageBox(nullptr, kFileExists, mcConfirmation, 1, 0), 1);
  EXPECT_TRUE(stayed);
}

TEST(MessageBoxAnswers, BrokenArgumentsAnswerZeroWithoutAWindow) {
  struct Case {
    const char* what;
    std::vector<std::string> texts;
    int icon, defaultButton, cancelButton;
  };
  std::vector<std::string> five = kFileExists;
  // Adding two captions to the three in kFileExists makes five buttons, one more than the box has.
  five.push_back("4");
  five.push_back("5");
  const Case cases[] = {
      {"one text", Texts({"Запрос"}), mcWarning, 0, 0},
      {"no button", Texts({"Запрос", "Вопрос"}), mcWarning, 0, 0},
      {"five buttons", five, mcWarning, 0, 0},
      {"default 3 of 2", Texts({"Запрос", "Вопрос", "Да", "Нет"}), mcWarning, 3, 0},
      {"cancel 3 of 2", Texts({"Запрос", "Вопрос", "Да", "Нет"}), mcWarning, 0, 3},
      {"icon 5", Texts({"Запрос", "Вопрос", "Да"}), 5, 0, 0},
      {"negative default", Texts({"Запрос", "Вопрос", "Да"}), mcWarning, -1, 0},
  };
  // Any window that did appear would be closed and counted. Visits staying at 0 proves that each
  // broken call answered without opening one.
  TOnModal<QWidget> closer([](QWidget* w) { w->close(); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MCMessageBox(nullptr, c.texts, c.icon, c.defaultButton, c.cancelButton), 0);
    TQtPrompt prompt;
    // TQtPrompt must reject the same arguments in the same way.
    EXPECT_EQ(prompt.MCMessageBox(c.texts, c.icon, c.defaultButton, c.cancelButton), 0);
  }
  EXPECT_EQ(closer.Visits, 0);
}

// --- the desktop program's prompt ---------------------------------------------------

TEST(QtPrompt, MultiButtonQuestionsUseTheBox) {
  QStringList seen;
  TOnModal<TmbxMC> answer([&](TmbxMC* box) {
    // Captures what the box shows before answering, since the box is gone once MCMessageBox
    // returns.
    seen << box->windowTitle() << box->lblQuerry->text() << box->Btn2->text();
    box->Btn2->click();
  });
  TQtPrompt prompt;
  // TQtPrompt passes the button number through unchanged, so button 2 answers 2.
  EXPECT_EQ(prompt.MCMessageBox(kFileExists, mcConfirmation, 1, 3), 2);
  EXPECT_EQ(seen, (QStringList{Q("Файл уже существует"),
                               Q("A_IUKD90RUMS151200_C_RUMS_202405151131_27612.bin"),
                               Q("Использовать существующий")}));
}

TEST(QtPrompt, PlainMessagesAnswerTheirButtonsAndTreatTheCloseBoxAsCancel) {
  struct Case {
    const char* what;
    TMsgButtons buttons;
    int defaultButton;
    std::function<void(TmbxMC*)> act;
    int answer;
    QStringList captions;
  };
  // A close box answers the Cancel button when one exists. Without one, a yes/no question answers
  // mrNo and a lone OK answers mrOk.
  const Case cases[] = {
      {"Yes",
       TMsgButtons::YesNo,
       2,
       [](TmbxMC* b) { b->Btn1->click(); },
       mrYes,
       {Q("&Да"), Q("&Нет")}},
      {"Enter on the default No",
       TMsgButtons::YesNo,
       2,
       [](TmbxMC* b) { Key(b->focusWidget(), Qt::Key_Return); },
       mrNo,
       {Q("&Да"), Q("&Нет")}},
      {"close box of a yes/no question",
       TMsgButtons::YesNo,
       0,
       [](TmbxMC* b) { b->close(); },
       mrNo,
       {Q("&Да"), Q("&Нет")}},
      {"Esc with Cancel",
       TMsgButtons::YesNoCancel,
       0,
       [](TmbxMC* b) { Key(b->focusWidget(), Qt::Key_Escape); },
       mrCancel,
       {Q("&Да"), Q("&Нет"), Q("Отмена")}},
      {"close box with Cancel",
       TMsgButtons::YesNoCancel,
       0,
       [](TmbxMC* b) { b->close(); },
       mrCancel,
       {Q("&Да"), Q("&Нет"), Q("Отмена")}},
      {"OK",
       TMsgButtons::OKCancel,
       0,
       [](TmbxMC* b) { b->Btn1->click(); },
       mrOk,
       {Q("OK"), Q("Отмена")}},
      {"close box of a message",
       TMsgButtons::OK,
       0,
       [](TmbxMC* b) { b->close(); },
       mrOk,
       {Q("OK")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList captions;
    QString title, text;
    // The handler is created inside the loop, so each case gets its own and it ends with that
    // case.
    TOnModal<TmbxMC> answer([&](TmbxMC* box) {
      for (QPushButton* b : Buttons(*box))
        if (b->isVisibleTo(box)) captions << b->text();
      title = box->windowTitle();
      text = box->lblQuerry->text();
      c.act(box);
    });
    TQtPrompt prompt;
    EXPECT_EQ(
        prompt.MessageBox(txt("Не найдена папка для файлов настроек\rC:\\cnf"),
                          txt("Продолжить работу?"), c.buttons, mcConfirmation, c.defaultButton),
        c.answer);
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(title, Q("Продолжить работу?"));
    EXPECT_EQ(text, Q("Не найдена папка для файлов настроек\nC:\\cnf"));
  }
}

TEST(QtPrompt, MessageWithoutCaptionShowsTheApplicationName) {
  QString title;
  TOnModal<TmbxMC> answer([&](TmbxMC* box) {
    title = box->windowTitle();
    box->Btn1->click();
  });
  TQtPrompt prompt;
  prompt.ShowMessage(txt("Ошибка BUFR!"));
  // Without a caption, the title is the application's display name. The isEmpty check makes sure
  // this test is not comparing two empty strings.
  EXPECT_EQ(title, QGuiApplication::applicationDisplayName());
  EXPECT_FALSE(title.isEmpty());
}

}  // namespace
