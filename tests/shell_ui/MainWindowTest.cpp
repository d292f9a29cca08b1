// The operator's main window, offscreen, on a copy of the demo station with
// one generated ascent: the controls as they are laid out, the details
// entered with keys and the mouse, the eight products sent by their buttons,
// the open dialog, the About entry, -M, the exit checks and the single
// instance against a second aerosend process.
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "MainWindowFixture.h"
#include "ModalWindows.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/MyIniFile.h"
#include "base/ScriptedPrompt.h"
#include "bulletins/Products.h"
#include "shell/AscentDetails.h"
#include "shell/Clock.h"
#include "shell/HeadlessSendServices.h"
#include "shell/MainWindowStartup.h"
#include "shell/ui/QtPrompt.h"
#include "shell/ui/QtSendServices.h"
#include "shell/ui/SingleInstance.h"
#include "shell/ui/SpinField.h"
#include "shell/ui/dlgDisplayTLG.h"
#include "shell/ui/mbxMC.h"
#include "shell/ui/mfUlmar.h"
#include "tools/ascentgen/DemoStation.h"
#include "ui/QtText.h"
#include "ui/QtTranslation.h"
#include "ui/RussianFileColumns.h"

namespace fs = std::filesystem;

namespace {

// Lets the event loop run until the condition holds (or a generous limit
// passes on a loaded machine).
bool WaitFor(const std::function<bool()>& condition) {
  // The condition is tested before every wait, so one that already holds returns true without
  // running the event loop at all; only the expiry of this timer, counted from here, makes the
  // result false.
  QDeadlineTimer limit(60000);
  while (!condition()) {
    if (limit.hasExpired()) return false;
    // processEvents with a 20 ms limit handles what is pending (timers, posted events, paints) and
    // then returns, so the condition is polled again at least every 20 ms instead of blocking in a
    // nested event loop.
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The caption colour is read from the palette the window gives the control (Active group,
// WindowText), not from a rendered picture, and the tests compare it exactly with the RGB
// constants below.
QColor TextColour(const QWidget* w) {
  return w->palette().color(QPalette::Active, QPalette::WindowText);
}
// QColor's == compares exact values, so the window must set these very colours; a near shade fails
// the comparison.
const QColor kRed = QColor::fromRgb(0xFF0000);
const QColor kBlue = QColor::fromRgb(0x0000FF);
const QColor kBlack = QColor::fromRgb(0x000000);

// Tries a label, then any abstract button (push, radio or check box), then a group box; any other
// widget, such as a spin field or a combo box, gives an empty string, which is why those rows
// carry a null caption.
QString CaptionOf(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  return {};
}

// The tests here end the data check without its window, with "ОК".
class MainWindow : public TMainWindowFixture {
 protected:
  // Every test of this suite runs the data check through the headless services instead of a
  // window, so a BUFR click never opens the modal check window here.
  void SetUp() override {
    TMainWindowFixture::SetUp();
    // The owner widget is ignored; each call builds its own THeadlessSendServices on the fixture's
    // scripted prompt, with an empty second argument, and passes readOnly on unchanged.
    services.SetCheckWindow([this](QWidget*, TUAMessage& message, bool readOnly) {
      return THeadlessSendServices(prompt, {}).ShowCheckData(message, readOnly);
    });
  }
};

// --- the window as it is laid out ----------------------------------------------------

struct tComponentCase {
  const char* name;
  const char* caption;  // nullptr: the control has none of its own
  // The exact tool tip; an empty string means the control must have none.
  const char* hint;
  // QFont::pixelSize returns -1 for a font set in points, so a control whose font is given in
  // points fails its row.
  int pixelSize;
  bool bold;
};

TEST_F(MainWindow, EveryComponentHasItsCaptionHintAndFont) {
  fs::remove(Ascvar());  // no ascent reopened: the design captions
  Start();
  // Each row names a child by its objectName; Find reports a missing name as a failure carrying
  // that name.
  const tComponentCase cases[] = {
      {"lblAscent", " <=   Вы&берите выпуск", "Выпуск", 19, false},
      {"btnAscent", "Вып&уск", "Выбрать выпуск", 16, true},
      {"gbxInfo", "Введите сведения о выпуске", "Ввод информации о выпуске", 13, true},
      {"lblAscentNumber", "&№", "", 11, false},
      {"speAscentNumber", nullptr, "№ выпуска в году", 11, false},
      {"rdgRepeated", "Повторны&й", "Для повторного выпуска указать \"Нет\"", 11, false},
      {"lblObserver", "Старший с&мены", "", 11, false},
      {"cmbObserver", nullptr, "Инициалы старшего смены", 11, false},
      {"btnDelObserver", "-", "", 11, false},
      {"lblRaRa", "Радиозо&нд/система", "", 11, false},
      {"cmbRaRa", nullptr, "Выбор типа радиозонда", 11, false},
      {"lblSondeId", "№ &р/з", "", 11, false},
      {"edtSondeId", nullptr, "Серийный номер радиозонда (радиоблока и датчиков)", 11, false},
      {"lblBalloon", "Оболо&чка", "", 11, false},
      {"cmbBalloon", nullptr, "Тип оболочки", 11, false},
      {"lblGas", "Га&з", "", 11, false},
      {"cmbGas", nullptr, "Газ для наполнения оболочки", 11, false},
      {"lblNozzleLift", "По&д. сила, кг", "", 11, false},
      {"speNozzleLift", nullptr, "Подъемная сила", 11, false},
      {"lblTrainLen", "Д&лина подвеса,м", "", 11, false},
      {"speTrainLen", nullptr, "Длина подвеса радиозонда к оболочке", 11, false},
      {"lblTerminationReason", "Прекра&щение", "", 11, false},
      {"cmbTerminationReason", nullptr, "Причина прекращения выпуска", 11, false},
      {"lbl61616", nullptr, "Содержание раздела 10 (31313)", 11, false},
      {"gbxBBB", "BBB:", "", 15, true},
      {"cbxBBB", "+", "Включить в заголовок указатель BBB", 11, false},
      {"rbtCCx", "CCx", "Исправленное сообщение", 11, false},
      {"rbtRRx", "RRx", "Дополнительное сообщение", 11, false},
      {"btnTTAA", "TTAA", "Отправить часть А", 13, true},
      {"btnTTBB", "TTBB", "Отправить часть B", 13, true},
      {"btnTTCC", "TTCC", "Отправить часть C", 13, true},
      {"btnTTDD", "TTDD", "Отправить часть D", 13, true},
      {"btnLayer", "СЛОЙ", "Отправить СЛОЙ", 13, true},
      {"btnPriz", "ПРИЗ", "Отправить ПРИЗЕМНЫЙ СЛОЙ", 13, true},
      {"btnBUFRAB", "BUFR I", "Создать и отправить BUFR с данными до 100 гПа", 13, true},
      {"btnBUFRCD", "BUFRII", "Создать и отправить BUFR со всеми данными", 13, true},
      {"btnClose2", "Выход", "Закончить работу", 11, false},
  };
  for (const tComponentCase& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* w = Find(c.name);
    // Skipping a missing control keeps the loop from dereferencing null and lets the remaining
    // rows still be checked.
    if (!w) continue;
    // A null caption skips only the caption comparison; the tool tip and the font are still
    // checked for that control.
    if (c.caption) {
      EXPECT_EQ(CaptionOf(w), Q(c.caption));
    }
    EXPECT_EQ(w->toolTip(), Q(c.hint));
    EXPECT_EQ(w->font().pixelSize(), c.pixelSize);
    EXPECT_EQ(w->font().bold(), c.bold);
  }
  // Product buttons wait for an ascent; the group caption is red, the
  // 61616 display grey.
  for (QPushButton* b : window->Buttons) EXPECT_FALSE(b->isEnabled()) << CaptionOf(b).toStdString();
  EXPECT_EQ(TextColour(window->gbxInfo), kRed);
  EXPECT_EQ(TextColour(window->lbl61616), QColor::fromRgb(0x808080));
  EXPECT_EQ(TextColour(window->btnDelObserver), kRed);
  // NoFocus keeps the delete button out of the Tab order and off mouse focus, so tabbing through
  // the details never stops on it.
  EXPECT_EQ(window->btnDelObserver->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(window->lbl61616->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(window->rbtRepeated[0]->text(), Q("Не&т"));
  EXPECT_EQ(window->rbtRepeated[1]->text(), Q("Д&а"));
  EXPECT_TRUE(window->rbtCCx->isChecked());
  // These controls must all start disabled while no ascent is open and BBB is off.
  for (QWidget* w :
       std::initializer_list<QWidget*>{window->speAscentNumber, window->rdgRepeated, window->rbtCCx,
                                       window->rbtRRx, window->cmbBBBChar})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(MainWindow, FixedFrameFieldLimitsAndLists) {
  Start();
  // The window must come up at exactly the declared size, and equal minimum and maximum sizes keep
  // it from being resized.
  EXPECT_EQ(window->size(), QSize(kMainWindowWidth, kMainWindowHeight));
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  // The flags drop the maximise button but keep minimise and the system menu.
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_EQ(window->font().pixelSize(), 11);
  EXPECT_EQ(window->windowTitle(), ToQ(startup->Core->Caption));
  EXPECT_EQ(QCoreApplication::applicationName(), ToQ(startup->Core->ApplicationTitle));
  EXPECT_TRUE(QCoreApplication::applicationName().startsWith(Q("KESTOR ")));

  struct tSpinCase {
    TSpinField* field;
    double minimum, maximum, step;
    int decimals, maxLength;
  };
  // Each row gives field, minimum, maximum, step, decimals and the character limit; for example
  // the lift field runs from 0.2 to 10 in steps of 0.1, shown with two decimals, in at most four
  // characters.
  for (const tSpinCase& c : {tSpinCase{window->speAscentNumber, 0, 1500, 1, 0, 4},
                             tSpinCase{window->speNozzleLift, 0.2, 10, 0.1, 2, 4},
                             tSpinCase{window->speTrainLen, 5, 80, 0.5, 1, 4}}) {
    SCOPED_TRACE(c.field->objectName().toStdString());
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so limits such as 0.1 and 0.2 match
    // the literals despite binary rounding.
    EXPECT_DOUBLE_EQ(c.field->minimum(), c.minimum);
    EXPECT_DOUBLE_EQ(c.field->maximum(), c.maximum);
    EXPECT_DOUBLE_EQ(c.field->singleStep(), c.step);
    EXPECT_EQ(c.field->decimals(), c.decimals);
    EXPECT_EQ(c.field->MaxLength(), c.maxLength);
  }
  EXPECT_EQ(window->edtSondeId->maxLength(), 20);
  ASSERT_TRUE(window->cmbObserver->isEditable());
  // The supervisor box is editable but takes at most four characters, the length the typing test
  // cuts initials to.
  EXPECT_EQ(window->cmbObserver->lineEdit()->maxLength(), 4);
  // These lists accept only their own items; typing into them cannot add a value.
  for (QComboBox* list : {window->cmbRaRa, window->cmbBalloon, window->cmbGas,
                          window->cmbTerminationReason, window->cmbBBBChar})
    EXPECT_FALSE(list->isEditable()) << list->objectName().toStdString();
  // The lists come from the code lists.
  const TAscentDetails& d = Details();
  // The radiosonde and termination lists must hold as many rows as the details' code lists, and
  // more than one radiosonde type.
  EXPECT_EQ(window->cmbRaRa->count(), static_cast<int>(d.cmbRaRa.Items.size()));
  EXPECT_GT(window->cmbRaRa->count(), 1);
  EXPECT_EQ(window->cmbTerminationReason->count(),
            static_cast<int>(d.cmbTerminationReason.Items.size()));
  // The letter list holds 26 entries ending in Z at index 25; the BBB test relies on index 0 being
  // A.
  EXPECT_EQ(window->cmbBBBChar->count(), 26);
  EXPECT_EQ(window->cmbBBBChar->itemText(25), Q("Z"));
}

TEST_F(MainWindow, AcceleratorsAndLabelClicksFocusTheirControls) {
  Start();
  struct tAccelCase {
    QLabel* label;
    char32_t letter;  // the accelerator's capital letter
    QWidget* control;
  };
  const tAccelCase cases[] = {
      {window->lblAscentNumber, U'№', window->speAscentNumber},
      {window->lblObserver, U'М', window->cmbObserver},
      {window->lblRaRa, U'Н', window->cmbRaRa},
      {window->lblSondeId, U'Р', window->edtSondeId},
      {window->lblBalloon, U'Ч', window->cmbBalloon},
      {window->lblGas, U'З', window->cmbGas},
      {window->lblNozzleLift, U'Д', window->speNozzleLift},
      {window->lblTrainLen, U'Л', window->speTrainLen},
      {window->lblTerminationReason, U'Щ', window->cmbTerminationReason},
  };
  // Accelerators act only in the active window, and activation arrives through the event loop,
  // hence the polling wait.
  window->activateWindow();
  ASSERT_TRUE(WaitFor([&] { return QApplication::activeWindow() == window.get(); }));
  for (const tAccelCase& c : cases) {
    SCOPED_TRACE(c.label->objectName().toStdString());
    // The test expects both Alt plus the letter and a click on the label to move focus to this
    // buddy control.
    EXPECT_EQ(c.label->buddy(), c.control);
    // QKeySequence::mnemonic reads the character after & in the caption: "Старший с&мены" gives
    // Alt+М, the capital held in the table.
    EXPECT_EQ(QKeySequence::mnemonic(c.label->text()),
              QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(c.letter))));
    // Focus is moved elsewhere first, so the check after the key proves the key moved it rather
    // than it already being there.
    window->btnAscent->setFocus();
    // A Cyrillic key: QTest only spells out Latin ones itself.
    const QString text = QString(QChar(static_cast<char16_t>(c.letter))).toLower();
    // Press and release go to whatever widget has focus, not to the label, because the accelerator
    // has to work from anywhere in the window.
    for (QTest::KeyAction a : {QTest::Press, QTest::Release})
      QTest::sendKeyEvent(a, QApplication::focusWidget(), Qt::Key(c.letter), text, Qt::AltModifier);
    EXPECT_TRUE(WaitFor([&] { return c.control->hasFocus(); }));
    window->btnAscent->setFocus();
    // A left click on the label must move focus just as its accelerator does.
    QTest::mouseClick(c.label, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return c.control->hasFocus(); }));
  }
  // These buttons have no buddy row but must still carry an & accelerator in their captions.
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(window->btnAscent),
                             static_cast<QAbstractButton*>(window->rbtRepeated[0]),
                             static_cast<QAbstractButton*>(window->rbtRepeated[1])})
    EXPECT_FALSE(QKeySequence::mnemonic(b->text()).isEmpty()) << b->text().toStdString();
}

// The first image file a process reads brings in every image-format plugin
// (a few milliseconds of start-up); the main window draws its pictures
// itself, so showing and painting it loads none.
TEST_F(MainWindow, ShowingTheWindowReadsNoImageFile) {
  Start();
  // grab paints the whole window into a pixmap, which forces a full paint even on the offscreen
  // platform.
  window->grab();
  std::string maps;
  // /proc/self/maps lists every file mapped into this process, so a loaded image-format plugin
  // would show as a path containing "/imageformats/"; this check reads Linux-only state.
  ASSERT_TRUE(ReadFileBytes("/proc/self/maps", maps));
  EXPECT_EQ(maps.find("/imageformats/"), std::string::npos) << maps;
}

// --- the ascent and its details -------------------------------------------------

TEST_F(MainWindow, StartUpReopensTheNewestAscent) {
  Start();
  // Loaded is set only when the start-up reopened an ascent; tests that remove ASCVAR.CNF see it
  // false, so the reopening depends on that file.
  ASSERT_TRUE(Details().Loaded);
  const QString name = ToQ(NameWithoutExt(station.Ascent));
  // The label shows the ascent file's name, a bar, then the launch time with its time-zone mark.
  EXPECT_EQ(window->lblAscent->text(), name + Q("|15.05.24 12:00 ВСВ"));
  // Blue marks a loaded ascent.
  EXPECT_EQ(TextColour(window->lblAscent), kBlue);
  EXPECT_TRUE(window->speAscentNumber->isEnabled());
  EXPECT_TRUE(window->lblAscentNumber->isEnabled());
  // Missing details are red; the text buttons are ready, BUFR waits.
  for (QWidget* w : std::initializer_list<QWidget*>{
           window->lblObserver, window->cmbObserver, window->lblSondeId, window->edtSondeId,
           window->lblTerminationReason, window->cmbTerminationReason, window->gbxInfo})
    EXPECT_EQ(TextColour(w), kRed) << w->objectName().toStdString();
  // TTBB is left out here; it is checked enabled only once every detail has been entered.
  for (TProduct p : {ptTTAA, ptTTCC, ptTTDD, ptLayer, ptSurfaceLayer})
    EXPECT_TRUE(window->Buttons[p - 1]->isEnabled()) << p;
  // Both BUFR buttons stay disabled while supervisor, serial and termination reason are missing.
  EXPECT_FALSE(window->Buttons[ptBUFR1 - 1]->isEnabled());
  EXPECT_FALSE(window->Buttons[ptBUFR2 - 1]->isEnabled());
}

TEST_F(MainWindow, TypedInputIsFilteredAndColoured) {
  Start();
  struct tTypedCase {
    QWidget* field;  // where the keys go
    QWidget* shown;  // where the filtered text is read back
    QLabel* label;
    const char* typed;
    const char* shownText;
    QColor colour;
  };
  QLineEdit* observer = window->cmbObserver->lineEdit();
  // Each case replaces the field's text by typing, reads the filtered text back and checks the
  // label's colour; for example "аб1в9" drops the trailing 9 at four characters and upper-cases
  // the rest to "АБ1В", which is blue since it has at least three.
  const tTypedCase cases[] = {
      // Capitals, cut to four characters; valid from three on.
      {observer, observer, window->lblObserver, "аб1в9", "АБ1В", kBlue},
      // A Latin letter is dropped: one digit is too short.
      {observer, observer, window->lblObserver, "a1", "1", kRed},
      // The blank and "#" are dropped.
      {window->edtSondeId, window->edtSondeId, window->lblSondeId, "rs-92 #123", "RS-92123", kBlue},
      // Above the maximum becomes the minimum, not the maximum, once the
      // operator has finished typing (a value on its way, "2" of "25.5",
      // is not corrected under the operator's hands).
      {window->speNozzleLift, window->speNozzleLift, window->lblNozzleLift, "12", "0.20", kBlue},
      {window->speTrainLen, window->speTrainLen, window->lblTrainLen, "3", "5.0", kBlue},
      {window->speTrainLen, window->speTrainLen, window->lblTrainLen, "25.5", "25.5", kBlue},
      // An ascent number above 1500 becomes 1.
      {window->speAscentNumber, window->speAscentNumber, window->lblAscentNumber, "2000", "1",
       kBlue},
  };
  for (const tTypedCase& c : cases) {
    SCOPED_TRACE(c.typed);
    Type(c.field, Q(c.typed));
    // Spin fields give their text through Text(); every other shown widget in the table is a
    // QLineEdit, which the static_cast relies on.
    const QString text = qobject_cast<TSpinField*>(c.shown)
                             ? static_cast<TSpinField*>(c.shown)->Text()
                             : static_cast<QLineEdit*>(c.shown)->text();
    EXPECT_EQ(text, Q(c.shownText));
    EXPECT_EQ(TextColour(c.label), c.colour);
  }
  // After all cases the details hold the last values typed: the lift of 12, above the maximum of
  // 10, was replaced by the minimum 0.2, and the serial as filtered.
  EXPECT_DOUBLE_EQ(Details().speNozzleLift.Value, 0.2);
  EXPECT_EQ(Details().edtSondeId.Text, "RS-92123");
}

TEST_F(MainWindow, ProductCaptionsWithTheirBBBFitTheirButtons) {
  Start();
  const struct {
    TProduct product;
    const char* caption;
  } cases[] = {
      {ptBUFR1, "BUFR I-RRB"}, {ptBUFR2, "BUFRII-CCZ"}, {ptTTAA, "TTAA-RRB"}, {ptTTBB, "TTBB"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // The caption and the struck-out flag are written straight into the details and Render draws
    // them, so no product has to be sent.
    Details().Button(c.product).Text = c.caption;
    Details().Button(c.product).StruckOut = true;
    window->Render();
    const QPushButton* b = window->Buttons[c.product - 1];
    EXPECT_EQ(b->text(), Q(c.caption));
    // Glyph, gap and caption inside the area the style leaves for them.
    QStyleOptionButton option;
    // option is filled from the button so the style computes its content area for this button's
    // own size and font.
    option.initFrom(b);
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    // The width needed is the icon, a 4-pixel gap and the caption's advance without &, since &
    // marks an accelerator and is not drawn.
    const int needed =
        b->iconSize().width() + 4 +
        QFontMetrics(b->font()).horizontalAdvance(b->text().remove(QLatin1Char('&')));
    EXPECT_LE(needed, contents.width());
    // The caption has to fit without the font shrinking below 11 pixels.
    EXPECT_GE(b->font().pixelSize(), 11);
  }
}

TEST_F(MainWindow, TheDisabledRepeatedGroupKeepsABlackCaption) {
  Start();  // the demo station has Repeated off
  ASSERT_FALSE(window->rdgRepeated->isEnabled());
  const QImage picture = window->rdgRepeated->grab().toImage();
  // Grey values run from 0 (black) to 255; only the rows of the first text line, where the group's
  // caption stands, are scanned.
  int darkest = 255;
  for (int y = 0; y < QFontMetrics(window->rdgRepeated->font()).height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      darkest = std::min(darkest, qGray(picture.pixel(x, y)));
  // A caption drawn in a light disabled grey leaves its darkest pixel at 60 or above and fails.
  EXPECT_LT(darkest, 60) << "the caption is drawn grey";
}

// WCAG's contrast of two colours: (L1 + 0.05) / (L2 + 0.05) of their relative
// luminances.
double Contrast(QColor a, QColor b) {
  auto luminance = [](QColor c) {
    auto channel = [](double v) {
      // Each channel is scaled to 0..1 and the sRGB curve undone: a linear part at or below
      // 0.04045, a 2.4 power above it.
      v /= 255;
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The three weights sum to 1, so white has luminance 1 and black 0.
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
  };
  const double la = luminance(a), lb = luminance(b);
  // The lighter over the darker keeps the ratio at least 1: black on white gives (1 + 0.05) / (0 +
  // 0.05) = 21, two equal colours give 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The disabled options of "Повторный" were #B6B6B6 on #EAEAEA (1.9:1), and
// the group's caption stood on the details group's frame line.  The options
// read at 4.5:1 at least; the caption lies below that line.
TEST_F(MainWindow, TheRepeatedGroupIsDrawnClear) {
  Start();
  ASSERT_FALSE(window->rbtRepeated[0]->isEnabled());
  for (QRadioButton* option : window->rbtRepeated) {
    SCOPED_TRACE(option->text().toStdString());
    const QImage picture = option->grab().toImage();
    // The background is sampled at the picture's right edge, halfway down, past the end of the
    // caption.
    const QColor background = picture.pixelColor(picture.width() - 1, picture.height() / 2);
    // darkest starts as the background and is replaced by any darker pixel in the right two
    // thirds; the left third is skipped so the radio indicator's ring is not taken for text.
    QColor darkest = background;
    // Right of the indicator: the caption's glyphs.
    for (int y = 0; y < picture.height(); ++y)
      for (int x = picture.width() / 3; x < picture.width(); ++x)
        if (qGray(picture.pixel(x, y)) < qGray(darkest.rgb())) darkest = picture.pixelColor(x, y);
    EXPECT_GE(Contrast(darkest, background), 4.5)
        << darkest.name().toStdString() << " on " << background.name().toStdString();
  }
  // The details group's frame line, in the group's own picture: the rows of
  // the Repeated box's caption hold none of it.
  const QImage group = window->gbxInfo->grab().toImage();
  // QColor::darker(112) divides the brightness by 1.12; a pixel within 2 grey levels of that shade
  // counts as the frame line.
  const QColor window_ = window->gbxInfo->palette().color(QPalette::Window);
  const QColor line = window_.darker(112);
  int frameTop = -1;
  // The scan runs down one column, 20 pixels in from the group's right edge, to 20 rows below the
  // Repeated box's top, stopping at the first matching row.
  for (int y = 0; y < window->rdgRepeated->y() + 20 && frameTop < 0; ++y)
    if (std::abs(qGray(group.pixel(group.width() - 20, y)) - qGray(line.rgb())) <= 2) frameTop = y;
  // frameTop stays -1 when no row matched, and the position check would then mean nothing.
  ASSERT_GE(frameTop, 0) << "no frame line found";
  // The Repeated box, and with it its caption, must begin below the frame line's row.
  EXPECT_GT(window->rdgRepeated->y(), frameTop);
}

TEST_F(MainWindow, ACommaIsTheDecimalPoint) {
  Start();
  // The comma is read as the decimal point and the value is shown with the field's decimals: "1,5"
  // becomes "1.50" with two, "25,5" stays "25.5" with one.
  Type(window->speNozzleLift, Q("1,5"));
  EXPECT_EQ(window->speNozzleLift->Text(), Q("1.50"));
  EXPECT_DOUBLE_EQ(Details().speNozzleLift.Value, 1.5);
  Type(window->speTrainLen, Q("25,5"));
  EXPECT_EQ(window->speTrainLen->Text(), Q("25.5"));
  EXPECT_DOUBLE_EQ(Details().speTrainLen.Value, 25.5);
}

TEST_F(MainWindow, ASerialOfDroppedCharactersKeepsBUFRDisabled) {
  Start();
  EnterAllDetails();
  ASSERT_TRUE(window->Buttons[ptBUFR1 - 1]->isEnabled());
  // Every character of "###" is dropped, so the serial turns empty: the label goes red and both
  // BUFR buttons, enabled a moment before, are disabled again.
  Type(window->edtSondeId, Q("###"));
  EXPECT_EQ(window->edtSondeId->text(), QString());
  EXPECT_EQ(TextColour(window->lblSondeId), kRed);
  EXPECT_FALSE(window->Buttons[ptBUFR1 - 1]->isEnabled());
  EXPECT_FALSE(window->Buttons[ptBUFR2 - 1]->isEnabled());
}

TEST_F(MainWindow, ASupervisorJoinsTheListWhenTheOperatorLeavesTheBox) {
  Start();
  // The list's items are copied before typing so the count can be compared afterwards.
  const QStringList before = [&] {
    QStringList l;
    for (int i = 0; i < window->cmbObserver->count(); ++i) l << window->cmbObserver->itemText(i);
    return l;
  }();
  window->cmbObserver->setFocus();
  // Six letters are cut to four capitals, "ИВАН"; while focus stays in the box nothing joins the
  // list, and no partial text such as "ИВА" appears in it at any point.
  Type(window->cmbObserver->lineEdit(), Q("Иванов"));
  EXPECT_EQ(window->cmbObserver->count(), before.size());
  EXPECT_EQ(window->cmbObserver->findText(Q("ИВА")), -1);
  // Tab leaves the box; only then is the supervisor added and made the current entry.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), window->cmbObserver->lineEdit());
  EXPECT_EQ(window->cmbObserver->count(), before.size() + 1);
  EXPECT_GE(window->cmbObserver->findText(Q("ИВАН")), 0);
  EXPECT_EQ(window->cmbObserver->findText(Q("ИВА")), -1);
  EXPECT_EQ(window->cmbObserver->currentText(), Q("ИВАН"));
}

TEST_F(MainWindow, EnterPressesTheFocusedButton) {
  Start();
  window->btnClose2->setFocus();
  // Return on the focused exit button must press it, so the window is hidden.
  QTest::keyClick(window->btnClose2, Qt::Key_Return);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindow, AllDetailsEnableTheBUFRButtons) {
  Start();
  EnterAllDetails();
  EXPECT_TRUE(window->Buttons[ptBUFR1 - 1]->isEnabled());
  EXPECT_TRUE(window->Buttons[ptBUFR2 - 1]->isEnabled());
  // TTBB, disabled before the details were complete, becomes available together with the BUFR
  // buttons.
  EXPECT_TRUE(window->Buttons[ptTTBB - 1]->isEnabled());
  EXPECT_EQ(TextColour(window->gbxInfo), kBlue);  // changed by the operator
  EXPECT_EQ(window->cmbObserver->currentText(), Q("АБВ"));
}

TEST_F(MainWindow, AltMinusDeletesTheSupervisorWhateverHasTheFocus) {
  TMyIniFile ascvar(Ascvar());
  // Two supervisors are written to the SMENA section before start-up: N gives their count, smena0
  // and smena1 hold each of them.
  ascvar.WriteInteger("SMENA", "N", 2);
  ascvar.WriteString("SMENA", "smena0", txt("АБВ"));
  ascvar.WriteString("SMENA", "smena1", txt("ГДЕ"));
  Start();
  window->cmbObserver->setFocus();
  // Down chooses an entry, giving a supervisor to delete.
  QTest::keyClick(window->cmbObserver, Qt::Key_Down);
  const QString chosen = window->cmbObserver->currentText();
  ASSERT_FALSE(chosen.isEmpty());
  window->edtSondeId->setFocus();
  // Alt+minus goes to the serial field, not to the list: it still deletes the chosen supervisor,
  // and the minus never reaches the field.
  QTest::keyClick(window->edtSondeId, Qt::Key_Minus, Qt::AltModifier);
  EXPECT_EQ(window->cmbObserver->findText(chosen), -1);
  EXPECT_EQ(window->edtSondeId->text(), QString());  // the key did not reach the edit
  EXPECT_EQ(window->cmbObserver->count(), 1);
  // Alt with the keypad minus, sent to a spin field, deletes the other one: the count goes from 2
  // to 1 to 0.
  QTest::keyClick(window->speTrainLen, Qt::Key_Minus, Qt::AltModifier | Qt::KeypadModifier);
  EXPECT_EQ(window->cmbObserver->count(), 0);
}

TEST_F(MainWindow, BBBChoiceShowsItsText) {
  // With RRx set to 1 in the options, the RRx choice becomes available once BBB is switched on.
  TMyIniFile(station.Settings + "NIMB2BFR.CNF").WriteInteger("OPTIONS", "RRx", 1);
  Start();
  // Switching BBB on shows CCA: CCx is checked from the start and the letter list starts at A.
  QTest::mouseClick(window->cbxBBB, Qt::LeftButton);
  EXPECT_EQ(window->lblBBB->text(), Q("CCA"));
  EXPECT_EQ(TextColour(window->gbxBBB), kBlue);
  EXPECT_TRUE(window->rbtRRx->isEnabled());
  QTest::mouseClick(window->rbtRRx, Qt::LeftButton);
  window->cmbBBBChar->setFocus();
  // RRx chosen and Down moving the letter from A to B give RRB, shown and stored in the details
  // alike.
  QTest::keyClick(window->cmbBBBChar, Qt::Key_Down);
  EXPECT_EQ(window->lblBBB->text(), Q("RRB"));
  EXPECT_EQ(Details().BBB, "RRB");
  // Switching BBB off clears the text, puts the letter back to A, turns the group black and
  // disables RRx again.
  QTest::mouseClick(window->cbxBBB, Qt::LeftButton);
  EXPECT_EQ(window->lblBBB->text(), QString());
  EXPECT_EQ(window->cmbBBBChar->currentText(), Q("A"));
  EXPECT_EQ(TextColour(window->gbxBBB), kBlack);
  EXPECT_FALSE(window->rbtRRx->isEnabled());
}

TEST_F(MainWindow, OpenDialogOffersTheFamilysFilterAndOpensTheChosenAscent) {
  fs::remove(Ascvar());
  clock.Advance(30);  // a month later: no recent ascent, all ascents listed
  Start();
  ASSERT_FALSE(Details().Loaded);
  QStringList filters;
  QString selected, folder, title;
  // The window as built, with the operator's choice in its open dialog.
  class TChoosingWindow : public TmfUlmar {
   public:
    using TmfUlmar::TmfUlmar;
    // ExecOpenDialog is the window's hook for running its open dialog; overriding it lets the test
    // inspect the dialog as configured and return a file instead of showing it.
    std::function<QString(QFileDialog&)> Choose;

   protected:
    QString ExecOpenDialog(QFileDialog& dialog) override { return Choose(dialog); }
  };
  // The old window is destroyed before the new one is built on the same core and services.
  window.reset();
  auto* chooser = new TChoosingWindow(*startup->Core, prompt, services);
  // window owns the chooser; the raw pointer is kept only to set Choose.
  window.reset(chooser);
  window->ShowFirst();
  int visits = 0;
  // Choose has to be set before the click: calling an empty std::function would throw
  // bad_function_call.
  chooser->Choose = [&](QFileDialog& d) {
    ++visits;
    filters = d.nameFilters();
    selected = d.selectedNameFilter();
    folder = d.directory().absolutePath();
    title = d.windowTitle();
    EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(d.defaultSuffix(), Q("info"));
    return QString::fromStdString(station.Ascent);
  };
  QTest::mouseClick(window->btnAscent, Qt::LeftButton);
  EXPECT_EQ(visits, 1);
  EXPECT_EQ(title, Q("Выберите выпуск"));
  ASSERT_EQ(filters.size(), 2);
  // Two filters, recent ascents first and all .info files second; with no recent ascent the second
  // is preselected.
  EXPECT_TRUE(filters[0].startsWith(Q("Последние выпуски (")));
  EXPECT_EQ(filters[1], Q("Все выпуски (*.info)"));
  EXPECT_EQ(selected, filters[1]);
  EXPECT_EQ(QDir(folder), QDir(ToQ(startup->Core->InitialFolder)));
  // Opening through the dialog must ask the operator nothing.
  EXPECT_TRUE(prompt.Asked().empty());
  EXPECT_TRUE(Details().Loaded);
  EXPECT_TRUE(window->lblAscent->text().startsWith(ToQ(NameWithoutExt(station.Ascent)) + "|"));
}

TEST_F(MainWindow, QtsOwnTextsAreRussian) {
  // The translation has to be installed before the window starts, so dialogs and menus built
  // afterwards use Russian texts.
  ASSERT_TRUE(LoadQtTranslation(*qApp));
  Start();
  QStringList captions;
  // The callback collects the dialog's three labels and its visible push buttons, then rejects the
  // dialog so the click returns.
  TOnModal<QFileDialog> look([&](QFileDialog* d) {
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
      if (auto* l = d->findChild<QLabel*>(QLatin1String(name))) captions << l->text();
    for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
      if (qobject_cast<QPushButton*>(b) && b->isVisible()) captions << b->text();
    d->reject();
  });
  QTest::mouseClick(window->btnAscent, Qt::LeftButton);
  EXPECT_EQ(look.Visits, 1);
  // createStandardContextMenu hands the new menu to the caller, hence the unique_ptr.
  std::unique_ptr<QMenu> menu(window->edtSondeId->createStandardContextMenu());
  for (const QAction* a : menu->actions())
    if (!a->isSeparator()) captions << a->text().section(QLatin1Char('\t'), 0, 0);
  // The translators are deleted so later tests in this process run without them.
  for (QTranslator* t : qApp->findChildren<QTranslator*>()) delete t;
  for (const char* expected :
       {"Перейти к:", "&Имя файла:", "Типы файлов:", "&Открыть", "Отмена", "&Отменить действие",
        "&Вырезать", "&Копировать", "В&ставить", "Выделить всё"})
    EXPECT_TRUE(captions.contains(Q(expected)))
        << expected << " in " << captions.join(QLatin1Char('|')).toStdString();
}

// The file model writes sizes and dates in the system's locale ("64 bytes",
// "17 Dec ...") and its columns were cut; the open dialog shows them in
// Russian, each column as wide as its texts.
TEST_F(MainWindow, TheOpenDialogsColumnsAreRussianAndWholeAfterAll) {
  Start();
  const QString ascent = ToQ(station.Ascent);
  // A fixed modification time makes the date column predictable.
  const QDateTime modified(QDate(2026, 12, 17), QTime(8, 35));
  {
    // setFileTime works on an open file; the block closes it before the dialog looks at it.
    QFile file(ascent);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
  }
  QStringList row;
  bool whole = false;
  TOnModal<QFileDialog> look([&](QFileDialog* d) {
    // If the dialog has no proxy, no file model behind it or no tree view, nothing is recorded and
    // the row-size assertion below fails.
    auto* proxy = d->proxyModel();
    auto* files = proxy ? qobject_cast<QFileSystemModel*>(proxy->sourceModel()) : nullptr;
    auto* view = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (files != nullptr && view != nullptr) {
      d->setViewMode(QFileDialog::Detail);
      // The ascent's row is found in the file model by its path and mapped into the proxy's
      // coordinates, where the view reads it.
      const QModelIndex name = proxy->mapFromSource(files->index(ascent));
      // The size column fills in only once the model has gathered the file's details, so it is
      // polled until non-empty.
      QTest::qWaitFor([&] { return proxy->data(name.siblingAtColumn(1)).toString() != ""; });
      for (int column = 0; column < 4; ++column)
        row << proxy->data(name.siblingAtColumn(column)).toString();
      // A short wait lets the header resize its sections to the new texts before their widths are
      // read.
      QTest::qWait(50);
      whole = true;
      // Each text with the margin an item view keeps on either side of it
      // (a narrower cell elides the text).
      const int margin =
          view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
      // Columns 1 to 3 are size, type and date; the name column's width is not checked.
      for (int column = 1; column < 4; ++column) {
        const int needed = view->fontMetrics().horizontalAdvance(row[column]) + 2 * margin;
        const int width = view->header()->sectionSize(column);
        EXPECT_GE(width, needed) << column;
        // whole holds the result of all three width checks, asserted once more after the dialog
        // has closed.
        whole &= width >= needed;
      }
    }
    d->reject();
  });
  QTest::mouseClick(window->btnAscent, Qt::LeftButton);
  ASSERT_EQ(look.Visits, 1);
  ASSERT_EQ(row.size(), 4) << row.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(row[0], QFileInfo(ascent).fileName());
  const qint64 size = QFileInfo(ascent).size();
  // The size must be written as RussianFileSize writes it, with no English "bytes".
  EXPECT_EQ(row[1], RussianFileSize(size));
  EXPECT_FALSE(row[1].contains(QLatin1String("byte"))) << row[1].toStdString();
  EXPECT_EQ(row[2], Q("Файл info"));
  EXPECT_EQ(row[3], Q("17.12.2026 08:35"));
  EXPECT_TRUE(whole);
}

// --- sending --------------------------------------------------------------------------

TEST_F(MainWindow, AllEightProductsGoToTheSpoolByTheirButtons) {
  Start();
  EnterAllDetails();
  // Six of the eight products open a preview, which is accepted; the two BUFR products send
  // without one, so six visits are expected.
  TOnModal<TdlgDisplayTLG> preview([](TdlgDisplayTLG* d) { d->btnOK->click(); });
  for (QPushButton* b : window->Buttons) {
    SCOPED_TRACE(b->objectName().toStdString());
    ASSERT_TRUE(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(b->font().strikeOut());
  }
  EXPECT_EQ(preview.Visits, 6);
  // In the session that sent it a caption keeps no trailing minus; the minus appears when the send
  // record is read on reopening.
  EXPECT_EQ(window->Buttons[ptTTAA - 1]->text(), Q("TTAA"));
  size_t spooled = 0;
  // Every regular file in the spool's folders is counted, the dated BUFR folders included.
  for (const auto& e : fs::recursive_directory_iterator(station.Spool))
    if (e.is_regular_file()) ++spooled;
  EXPECT_EQ(spooled, 8u);  // six bulletins and the copies of the two BUFR files
  // Both BUFR files went out, so nothing is left pending.
  EXPECT_FALSE(Details().BufrPending);

  // Reopened, the captions come from the send record.
  Start();
  // A trailing minus marks a product the send record names as sent.
  const char* const reopened[] = {"TTAA-", "TTBB-", "TTCC-",   "TTDD-",
                                  "СЛОЙ-", "ПРИЗ-", "BUFR I-", "BUFRII-"};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(window->Buttons[i]->text(), Q(reopened[i]));
    EXPECT_TRUE(window->Buttons[i]->font().strikeOut());
  }
  // A corrected serial calls the BUFR products again, in red; once both went
  // out again the BBB group turns blue.
  TabThroughDetails();
  // After Tab has checked the details, a changed serial calls both BUFR products back in red and
  // turns the BBB group red.
  Type(window->edtSondeId, Q("123457"));
  EXPECT_EQ(TextColour(window->Buttons[ptBUFR1 - 1]), kRed);
  EXPECT_EQ(TextColour(window->gbxBBB), kRed);
  QTest::mouseClick(window->Buttons[ptBUFR1 - 1], Qt::LeftButton);
  QTest::mouseClick(window->Buttons[ptBUFR2 - 1], Qt::LeftButton);
  EXPECT_EQ(TextColour(window->Buttons[ptBUFR1 - 1]), kBlack);
  EXPECT_EQ(TextColour(window->gbxBBB), kBlue);
}

TEST_F(MainWindow, AnErrorOfAClickIsShownAndNothingIsRecorded) {
  Start();
  EnterAllDetails();
  TOnModal<TdlgDisplayTLG> preview([](TdlgDisplayTLG* d) { d->btnOK->click(); });
  // A spool folder that cannot be made: the file is in the way.
  fs::remove_all(station.Spool + "TLG/");
  // A plain file named TLG stands where the spool folder would be made.
  WriteTestFile(station.Spool + "TLG", "in the way");
  // The prompt's record is cleared so Asked() holds only what the click raised.
  prompt.Clear();
  QTest::mouseClick(window->Buttons[ptTTAA - 1], Qt::LeftButton);
  ASSERT_FALSE(prompt.Asked().empty());
  EXPECT_EQ(prompt.Asked().back().icon, mcError);
  // Nothing is recorded after the error: the button is neither struck out nor disabled, so it can
  // be clicked again.
  EXPECT_FALSE(window->Buttons[ptTTAA - 1]->font().strikeOut());
  EXPECT_TRUE(window->Buttons[ptTTAA - 1]->isEnabled());
}

// --- the application around the window ------------------------------------------------

TEST_F(MainWindow, AboutEntryShowsTheVersionAndFolders) {
  Start();
  // The About entry is an action on the central widget, with the & accelerator on О.
  EXPECT_TRUE(window->centralWidget()->actions().contains(window->actAbout));
  EXPECT_EQ(window->actAbout->text(), Q("&О программе"));
  prompt.Clear();
  window->actAbout->trigger();
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(), startup->Core->AboutText());
  // rfind with position 0 matches only at the start, so this checks a prefix: the version line, a
  // carriage return, then "Cnf:".
  EXPECT_EQ(prompt.Asked()[0].Text().rfind("NIMB2BUFR v.3.0.0.7\rCnf:", 0), 0u);
}

TEST_F(MainWindow, MinimisedAfterTheFirstShowWithM) {
  // -M shows the window first and then minimises it; BringToFront must restore it.
  Start({"-M"});
  EXPECT_TRUE(WaitFor([&] { return window->isMinimized(); }));
  window->BringToFront();
  EXPECT_FALSE(window->isMinimized());
}

TEST_F(MainWindow, FatalStopIsShownAndEndsWithExitCodeOne) {
  // Without STATION.CNF the start-up stops.
  fs::remove(station.Settings + "STATION.CNF");
  // A real TQtPrompt shows a TmbxMC box; the callback records its text and presses its first
  // button.
  TQtPrompt asker;
  QString shown;
  TOnModal<TmbxMC> ok([&](TmbxMC* box) {
    shown = box->lblQuerry->text();
    box->Btn1->click();
  });
  // The start-up runs outside the fixture's Start, which would assert a Ready outcome.
  TMainWindowStartup failing({"-C", station.Settings}, station.Program, asker, clock);
  const TStartupOutcome outcome = failing.Run();
  EXPECT_EQ(outcome, TStartupOutcome::Stopped);
  EXPECT_EQ(StartupExitCode(outcome), 1);
  EXPECT_TRUE(shown.startsWith(Q("Не найден "))) << shown.toStdString();
  // A stopped start-up leaves no core behind.
  EXPECT_EQ(failing.Core, nullptr);
}

TEST_F(MainWindow, SecondStartRaisesTheFirstWindowAndLeavesNoLogLine) {
  // The socket lives in the temporary folder: this test's own.
  const QByteArray oldTmp = qgetenv("TMPDIR");
  // The old TMPDIR is kept and put back once the child has ended, before any assertion can return
  // early.
  qputenv("TMPDIR", QByteArray::fromStdString(dir.Path()));
  Start();
  TSingleInstance first;
  // first listens as a running copy would; its Activated signal raises the window.
  ASSERT_TRUE(first.Listen());
  QObject::connect(&first, &TSingleInstance::Activated, window.get(), &TmfUlmar::BringToFront);
  window->showMinimized();
  ASSERT_TRUE(WaitFor([&] { return window->isMinimized(); }));

  const std::string log = dir.Path() + "x.log";
  // The log is seeded with one line: a second copy that wrote to it would change its content.
  WriteTestFile(log, "first run\r\n");
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TMPDIR", QString::fromStdString(dir.Path()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  second.setProcessEnvironment(env);
  second.start(QStringLiteral(AEROSEND_BIN),
               {"-C", QString::fromStdString(station.Settings), "-L", QString::fromStdString(log)});
  // A copy still running after 60 s is killed so the test cannot hang.
  const bool ended = second.waitForFinished(60000);
  if (!ended) second.kill();
  if (oldTmp.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", oldTmp);
  ASSERT_TRUE(ended) << "the second copy did not end";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  // The second copy hands over and ends normally with code 0.
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(ReadTestFile(log), "first run\r\n");
  // The window comes back from minimised once first receives the second copy's activation.
  EXPECT_TRUE(WaitFor([&] { return !window->isMinimized(); }));
}

TEST_F(MainWindow, ASecondStartDuringTheFirstsStartUpQuestionEndsAtOnce) {
  // Both copies' sockets live in the temporary folder: this test's own.
  const QByteArray oldTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QByteArray::fromStdString(dir.Path()));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TMPDIR", QString::fromStdString(dir.Path()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  // The first copy stops at its first question: a settings folder that
  // does not exist.
  QProcess first;
  // Both copies get the test's TMPDIR, so they look for one another in the test's folder.
  first.setProcessEnvironment(env);
  first.start(QStringLiteral(AEROSEND_BIN),
              {"-C", QString::fromStdString(dir.Path() + "nowhere"), "-AC"});
  ASSERT_TRUE(first.waitForStarted());
  // claimed is true once a probe connects to the single-instance name, or once the first copy has
  // ended, in which case the second is not started.
  const bool claimed = WaitFor([&] {
    QLocalSocket probe;
    probe.connectToServer(TSingleInstance::Name());
    return probe.waitForConnected(200) || first.state() == QProcess::NotRunning;
  });
  const std::string log = dir.Path() + "second.log";
  QProcess second;
  second.setProcessEnvironment(env);
  // The second copy starts only while the first still runs and holds the name; never started, it
  // cannot finish, and ended stays false.
  if (claimed && first.state() == QProcess::Running)
    second.start(QStringLiteral(AEROSEND_BIN), {"-C", QString::fromStdString(station.Settings),
                                                "-L", QString::fromStdString(log)});
  const bool ended = second.waitForFinished(30000);
  if (!ended) second.kill();
  // Waiting once more after a kill lets the process be reaped.
  second.waitForFinished();
  // The first copy is still waiting at its question and has to be killed.
  first.kill();
  first.waitForFinished();
  if (oldTmp.isNull()) qunsetenv("TMPDIR");
  else qputenv("TMPDIR", oldTmp);
  ASSERT_TRUE(claimed) << "the first copy did not take the name while it asked";
  ASSERT_TRUE(ended) << "the second copy ran on";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  // No log file at all: the second copy ended before opening its log.
  EXPECT_FALSE(FileExists(log));
}

TEST_F(MainWindow, BringingToFrontRaisesTheOpenQuestionToo) {
  Start();
  bool restored = false;
  TOnModal<TmbxMC> answer([&](TmbxMC* box) {
    // The question went out of sight with the rest of the program; a second
    // start brings it back, not only the main window beneath it.
    box->showMinimized();
    // Both the question and the main window are minimised, as when the whole program goes out of
    // sight.
    window->showMinimized();
    WaitFor([&] { return box->isMinimized() && window->isMinimized(); });
    window->BringToFront();
    // restored records the outcome while the box is still open; the box is then answered so
    // ShowMessage returns.
    restored = !box->isMinimized() && box->isVisible() && !window->isMinimized();
    box->Btn1->click();
  });
  // ShowMessage blocks in the box's modal loop, and the callback runs inside it.
  TQtPrompt asker(window.get());
  asker.ShowMessage("x");
  EXPECT_EQ(answer.Visits, 1);
  EXPECT_TRUE(restored);
}

// --- closing ----------------------------------------------------------------------------

TEST_F(MainWindow, WithQEscAsksAndTheQuestionsCloseBoxKeepsTheProgramOpen) {
  TQtPrompt asker;
  // -Q makes Esc ask before closing; a real TQtPrompt shows a TmbxMC, and its owner is set once
  // the window exists.
  Start({"-Q"}, &asker);
  asker.SetOwner(window.get());
  std::vector<QString> captions;
  bool closeBox = true;
  TOnModal<TmbxMC> answer([&](TmbxMC* box) {
    captions.push_back(box->windowTitle());
    if (closeBox) box->close();                 // the question's close box
    else QTest::keyClick(box, Qt::Key_Escape);  // Esc presses its one button
  });
  // The first Esc comes from the serial field; the question is closed by its close box and the
  // program stays.
  QTest::keyClick(window->edtSondeId, Qt::Key_Escape);
  EXPECT_EQ(answer.Visits, 1);
  EXPECT_TRUE(window->isVisible());
  closeBox = false;
  // The second Esc comes from the ascent button; Esc in the box presses its single button and the
  // window closes.
  QTest::keyClick(window->btnAscent, Qt::Key_Escape);
  EXPECT_EQ(answer.Visits, 2);
  EXPECT_FALSE(window->isVisible());
  ASSERT_EQ(captions.size(), 2u);
  // Only the first question's title is checked: the BUFR message has not been sent.
  EXPECT_EQ(captions[0], Q("Сообщение BUFR еще не отправлено!"));
}

TEST_F(MainWindow, AscvarIsWrittenOnlyAfterAChange) {
  const std::string before = ReadTestFile(Ascvar());
  Start();
  // Closing with nothing changed must leave the file byte for byte as before.
  window->btnClose2->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(ReadTestFile(Ascvar()), before);

  Start();
  Type(window->edtSondeId, Q("123456"));
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_NE(ReadTestFile(Ascvar()), before);
  // After a change the file is written with the ascent's details, the radiosonde type among them.
  EXPECT_TRUE(TMyIniFile(Ascvar()).ValueExists("Ascent", "RaRa"));
}

TEST_F(MainWindow, TheThirdRefusedReminderSaysItWasReminderTwo) {
  // A radar station (system 3) whose corrections were confirmed 40 days ago.
  TMyIniFile stationFile(station.Settings + "STATION.CNF");
  stationFile.WriteInteger("NIMB", "NIMB", 3);
  stationFile.WriteString("NIMB", "CorrAz", "1.5");
  stationFile.WriteString("NIMB", "CorrEl", "0.5");
  TMyIniFile(Ascvar()).WriteDateTime("AZEL", "dt", clock.NowLocal() - 40);
  TQtPrompt asker;
  std::vector<QString> messages;
  TOnModal<TmbxMC> answer([&](TmbxMC* box) {
    // A box with a visible second button is the corrections question and is refused; any other box
    // is a message, recorded and dismissed.
    if (box->Btn2->isVisible()) {
      box->Btn2->click();  // "Поправки будут уточнены к следующему разу"
    } else {
      messages.push_back(box->lblQuerry->text());
      box->Btn1->click();
    }
  });
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    messages.clear();
    Start({}, &asker);
    asker.SetOwner(window.get());
    messages.clear();  // what the start-up said about the ascent of another system
    // Something was changed in this run: the exit saves and reminds.
    Details().AscvarChanged = true;
    window->btnClose2->click();
    EXPECT_FALSE(window->isVisible());
    // remind counts the refusals: 1, 2, 3 after the three runs.
    EXPECT_EQ(TMyIniFile(Ascvar()).ReadInteger("AZEL", "remind", -1), run);
    // The first two refusals show nothing; only the third shows the message naming reminder two.
    if (run < 3) EXPECT_TRUE(messages.empty());
    else EXPECT_EQ(messages, std::vector<QString>{Q("Это было напоминание №2")});
  }
}

}  // namespace
