// The bulletin preview offscreen: reading, editing, restoring, the edited-text
// question (answered by the test's prompt), the ways out, and printing to a
// PDF file read back with pdftotext.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "ModalWindows.h"
#include "PeerServer.h"
#include "TestSupport.h"
#include "base/CodePage.h"
#include "base/ScriptedPrompt.h"
#include "base/TextUtils.h"
#include "shell/ui/PrinterChoice.h"
#include "shell/ui/dlgDisplayTLG.h"
#include "ui/FixedPitchFont.h"

namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// A surface-layer bulletin with the WMO line ends and a Cyrillic heading.
const std::string kBulletin =
    txt("ЩЭРС01 RUMS 151200\r\r\nПРИЗ 27612 15121 00998 11250 10650=\r\r\nNNNN");
const std::string kCaption = txt("Телеграмма:ПРИЗ");

void Type(QWidget* w, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, ch == '\r' ? Qt::Key_Return : 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
  }
}

void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

// Types at the end of the memo.
void Edit(TdlgDisplayTLG& dlg, const QString& text) {
  dlg.memTLG->moveCursor(QTextCursor::End);
  Type(dlg.memTLG, text);
}

TEST(PreviewDialog, OpensWithItsTextsAndTheBulletinLineByLine) {
  TScriptedPrompt prompt;
  TdlgDisplayTLG dlg(nullptr, prompt, kBulletin, kCaption, false, txt("Отправить"));
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), Q("Телеграмма:ПРИЗ"));
  EXPECT_EQ(dlg.toolTip(), Q("Просмотр текстовых телеграмм перед отправкой"));
  EXPECT_EQ(dlg.btnOK->text(), Q("Отправить"));
  EXPECT_EQ(dlg.btnOK->toolTip(), Q("Подтвердить продолжение"));
  EXPECT_EQ(dlg.btnCancel->text(), Q("Отмена"));
  EXPECT_EQ(dlg.btnCancel->toolTip(), Q("Отказаться от продолжения"));
  EXPECT_EQ(dlg.btnRestore->text(), Q("Восстановить"));
  EXPECT_EQ(dlg.btnRestore->toolTip(), Q("Восстановить исходный текст телеграммы"));
  EXPECT_EQ(dlg.btnPrint->text(), Q("Печать"));
  EXPECT_EQ(dlg.btnPrint->toolTip(), Q("Вывести на печать"));
  EXPECT_EQ(dlg.cbxPrintSetup->text(), Q("Принтер"));
  EXPECT_EQ(dlg.cbxPrintSetup->toolTip(), Q("Вывести диалог настроек принтера перед печатью"));
  EXPECT_FALSE(dlg.cbxPrintSetup->isChecked());
  EXPECT_TRUE(dlg.btnOK->isDefault());
  EXPECT_EQ(dlg.focusWidget(), dlg.btnOK);
  EXPECT_EQ(dlg.size(), QSize(453, 456));
  EXPECT_EQ(dlg.minimumSize(), QSize(453, 300));

  // The WMO line end CR CR LF is one line end in the memo.
  EXPECT_EQ(dlg.memTLG->toPlainText(),
            Q("ЩЭРС01 RUMS 151200\nПРИЗ 27612 15121 00998 11250 10650=\nNNNN"));
  EXPECT_EQ(dlg.memTLG->font().pixelSize(), 11);
  // Every character at one width, so that the groups of the bulletin's lines
  // stand in columns as laid out in the memo.
  EXPECT_EQ(AdvanceSpread(dlg.memTLG->font()), 0.0);
  const qreal w = QFontMetricsF(dlg.memTLG->font()).horizontalAdvance(QChar('0'));
  QTextCursor cursor(dlg.memTLG->document()->findBlockByNumber(1));
  const int lineStart = dlg.memTLG->cursorRect(cursor).left();
  for (int column : {5, 11, 17, 29}) {
    cursor.setPosition(cursor.block().position() + column);
    EXPECT_NEAR(dlg.memTLG->cursorRect(cursor).left() - lineStart, column * w, 1) << column;
  }
  for (const QChar ch : Q("ЩЭРСПИЗЁжё№"))
    EXPECT_TRUE(QFontMetrics(dlg.memTLG->font()).inFont(ch)) << QString(ch).toStdString();
  EXPECT_EQ(dlg.memTLG->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(dlg.memTLG->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(dlg.memTLG->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(dlg.InitialText, kBulletin);
  EXPECT_FALSE(dlg.memTLG->document()->isModified());
}

TEST(PreviewDialog, EmptyCaptionsKeepTheDesignedOnes) {
  TScriptedPrompt prompt;
  TdlgDisplayTLG dlg(nullptr, prompt, kBulletin, "", true, "");
  EXPECT_EQ(dlg.windowTitle(), Q("Телеграмма"));
  EXPECT_EQ(dlg.btnOK->text(), Q("OK"));
}

TEST(PreviewDialog, ReadOnlyDisablesRestoreAndNeverAsks) {
  TScriptedPrompt prompt;
  TdlgDisplayTLG dlg(nullptr, prompt, kBulletin, kCaption, true, txt("Отправить"));
  dlg.show();
  EXPECT_FALSE(dlg.btnRestore->isEnabled());
  EXPECT_TRUE(dlg.memTLG->isReadOnly());
  EXPECT_TRUE(dlg.InitialText.empty());
  dlg.memTLG->setFocus();
  Edit(dlg, Q("Ж"));
  Key(dlg.memTLG, Qt::Key_Backspace);
  EXPECT_FALSE(dlg.memTLG->document()->isModified());
  dlg.btnOK->click();
  EXPECT_TRUE(prompt.Asked().empty());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Text(), kBulletin);
}

TEST(PreviewDialog, EditedTextAsksAndAnswerTwoRestoresAndStays) {
  TScriptedPrompt prompt;
  prompt.Answer(2);
  TdlgDisplayTLG dlg(nullptr, prompt, kBulletin, kCaption, false, txt("Отправить"));
  dlg.show();
  Edit(dlg, Q(" 333"));
  dlg.btnOK->click();
  ASSERT_EQ(prompt.Asked().size(), 1u);
  const TAskedQuestion& q = prompt.Asked()[0];
  EXPECT_TRUE(q.multiButton);
  EXPECT_EQ(q.texts,
            (std::vector<std::string>{txt("Запрос на подтверждение"),
                                      txt("Телеграмма:ПРИЗ-данные подверглись правке!"),
                                      txt("Отправить с изменениями"), txt("Восстановить текст"),
                                      txt("Вернуться к просмотру")}));
  EXPECT_EQ(q.icon, mcConfirmation);
  EXPECT_EQ(q.defaultButton, 2);
  EXPECT_EQ(q.cancelButton, 3);
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_FALSE(dlg.memTLG->document()->isModified());
  EXPECT_EQ(dlg.Text(), kBulletin);
  // Restored: OK now closes without a question.
  dlg.btnOK->click();
  EXPECT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(dlg.isVisible());
}

TEST(PreviewDialog, AnswerThreeKeepsTheEditsAndAnswerOneSendsThem) {
  TScriptedPrompt prompt;
  prompt.Answer(3).Answer(1);
  TdlgDisplayTLG dlg(nullptr, prompt, kBulletin, kCaption, false, txt("Отправить"));
  dlg.show();
  Edit(dlg, Q("\rНОВАЯ"));  // Enter, then a new last line
  dlg.btnOK->click();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(dlg.memTLG->document()->isModified());
  dlg.btnOK->click();
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(prompt.Asked().size(), 2u);
  // Edited lines take the bulletin's own line end.
  EXPECT_EQ(dlg.Text(), kBulletin + txt("\r\r\nНОВАЯ"));
}

TEST(PreviewDialog, RestoreClearsTheMarkSoOKReturnsTheRestoredTextAtOnce) {
  TScriptedPrompt prompt;  // any question would fail the test
  std::string text = kBulletin;
  TOnModal<TdlgDisplayTLG> operate([](TdlgDisplayTLG* dlg) {
    Edit(*dlg, Q("X"));
    dlg->btnRestore->click();
    dlg->btnOK->click();
  });
  EXPECT_TRUE(PreviewTLG(nullptr, prompt, text, kCaption, false, txt("Отправить")));
  EXPECT_TRUE(prompt.Asked().empty());
  EXPECT_EQ(text, kBulletin);
}

TEST(PreviewDialog, EditedTextReachesTheCaller) {
  TScriptedPrompt prompt;
  prompt.Answer(1);
  std::string text = kBulletin;
  TOnModal<TdlgDisplayTLG> operate([](TdlgDisplayTLG* dlg) {
    dlg->memTLG->moveCursor(QTextCursor::Start);
    Type(dlg->memTLG, Q("Ж"));
    dlg->btnOK->click();
  });
  EXPECT_TRUE(PreviewTLG(nullptr, prompt, text, kCaption, false, ""));
  EXPECT_EQ(text, txt("Ж") + kBulletin);
}

TEST(PreviewDialog, CancelEscAndTheCloseBoxLeaveTheTextAsItCame) {
  struct Case {
    const char* what;
    std::function<void(TdlgDisplayTLG*)> leave;
  };
  const Case cases[] = {
      {"Отмена", [](TdlgDisplayTLG* d) { d->btnCancel->click(); }},
      {"Esc", [](TdlgDisplayTLG* d) { Key(d->btnOK, Qt::Key_Escape); }},
      // Enter presses the focused button, not the default "Отправить".
      {"Enter on Отмена",
       [](TdlgDisplayTLG* d) {
         d->btnCancel->setFocus();
         Key(d->btnCancel, Qt::Key_Return);
       }},
      {"close box", [](TdlgDisplayTLG* d) { d->close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TScriptedPrompt prompt;
    std::string text = kBulletin;
    TOnModal<TdlgDisplayTLG> operate([&](TdlgDisplayTLG* dlg) {
      Edit(*dlg, Q("X"));
      c.leave(dlg);
    });
    EXPECT_FALSE(PreviewTLG(nullptr, prompt, text, kCaption, false, txt("Отправить")));
    EXPECT_EQ(operate.Visits, 1);
    EXPECT_EQ(text, kBulletin);
    EXPECT_TRUE(prompt.Asked().empty());
  }
}

// --- printing -------------------------------------------------------------------------

// Whether the printer dialog is Qt's own (Linux): the tests answer it, and it
// offers a PDF file.  Windows' own dialog is out of their reach and knows only
// the system's printers.
#ifdef _WIN32
constexpr bool kQtPrinterDialog = false;
#else
constexpr bool kQtPrinterDialog = true;
#endif

struct tPdfWord {
  double xMin, yMin, xMax;
  std::string text;
};

// The tests print on a PDF file whose printable area is the whole page, so
// that positions on the page are positions in the printed text.
class PreviewPrintTest : public ::testing::Test {
 protected:
  void PointAtPdf(TdlgDisplayTLG& dlg, const std::string& file) {
    dlg.Printer().setOutputFileName(QString::fromStdString(file));
    dlg.Printer().setFullPage(true);
  }
  // The PDF's text as pdftotext lays it out, in lines.
  std::vector<std::string> PdfLines(const std::vector<std::string>& options) {
    std::vector<std::string> argv{"pdftotext", "-enc", "UTF-8"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(pdf);
    argv.push_back(txtFile);
    EXPECT_EQ(RunProgram(argv), 0);
    return SplitString(ReadTestFile(txtFile), '\n');
  }
  // Every word with its box (points from the page's top left corner).
  std::vector<tPdfWord> PdfWords() {
    std::vector<tPdfWord> words;
    for (const std::string& line : PdfLines({"-bbox"})) {
      const size_t at = line.find("<word ");
      if (at == std::string::npos) continue;
      auto attribute = [&](const char* name) {
        const size_t p = line.find(std::string(name) + "=\"", at) + std::string(name).size() + 2;
        return std::stod(line.substr(p, line.find('"', p) - p));
      };
      const size_t open = line.find('>', at) + 1;
      words.push_back({attribute("xMin"), attribute("yMin"), attribute("xMax"),
                       line.substr(open, line.find("</word>") - open)});
    }
    return words;
  }
  TTempDir dir;
  std::string pdf = dir / "print.pdf";
  std::string txtFile = dir / "print.txt";
};

TEST_F(PreviewPrintTest, EveryLineIsPrintedAfterFourEmptyLinesAndSixteenBlanks) {
  TScriptedPrompt prompt;
  TdlgDisplayTLG dlg(nullptr, prompt, kBulletin, kCaption, false, txt("Отправить"));
  Edit(dlg, Q("\rЖ"));  // edits are printed too
  PointAtPdf(dlg, pdf);
  dlg.btnPrint->click();
  EXPECT_TRUE(prompt.Asked().empty());

  // The printed lines start 16 character widths from the left edge, and the
  // first one four line heights from the top: four empty lines above it.
  const std::vector<tPdfWord> words = PdfWords();
  ASSERT_EQ(words.size(), 11u);
  const tPdfWord& nnnn = words[9];
  ASSERT_EQ(nnnn.text, "NNNN");
  const double charWidth = (nnnn.xMax - nnnn.xMin) / 4;
  const double lineHeight = words[3].yMin - words[0].yMin;  // ПРИЗ under ЩЭРС01
  ASSERT_GT(lineHeight, 0);
  EXPECT_NEAR(words[0].yMin / lineHeight, 4.0, 0.3);
  for (const size_t first : {0u, 3u, 9u, 10u})
    EXPECT_NEAR(words[first].xMin / charWidth, 16.0, 0.1);
  EXPECT_EQ(words[10].text, "Ж");
  EXPECT_NEAR(words[10].yMin - words[0].yMin, 3 * lineHeight, 0.5);

  // Laid out on the fixed pitch, the text reads as it was printed.
  char pitch[32];
  std::snprintf(pitch, sizeof pitch, "%.4f", charWidth);
  const std::vector<std::string> lines = PdfLines({"-layout", "-fixed", pitch});
  ASSERT_GE(lines.size(), 4u);
  const std::string indent(16, ' ');
  EXPECT_EQ(lines[0], indent + "ЩЭРС01 RUMS 151200");
  EXPECT_EQ(lines[1], indent + "ПРИЗ 27612 15121 00998 11250 10650=");
  EXPECT_EQ(lines[2], indent + "NNNN");
  EXPECT_EQ(lines[3], indent + "Ж");
}

TEST_F(PreviewPrintTest, LongBulletinGoesOnOverSeveralPages) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += txt("СТРОКА") + std::to_string(i) + "\r\r\n";
  TScriptedPrompt prompt;
  TdlgDisplayTLG dlg(nullptr, prompt, text, kCaption, true, "");
  PointAtPdf(dlg, pdf);
  dlg.btnPrint->click();
  EXPECT_TRUE(prompt.Asked().empty());
  const std::vector<tPdfWord> words = PdfWords();
  ASSERT_EQ(words.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(words[i].text, "СТРОКА" + std::to_string(i + 1));
  // pdftotext ends every page with a form feed.
  long pages = 0;
  for (const std::string& line : PdfLines({"-layout"}))
    pages += std::count(line.begin(), line.end(), '\f');
  EXPECT_EQ(pages, 3);
}

TEST_F(PreviewPrintTest, EmptyBulletinPrintsOnlyTheEmptyLines) {
  TScriptedPrompt prompt;
  TdlgDisplayTLG dlg(nullptr, prompt, "", kCaption, true, "");
  PointAtPdf(dlg, pdf);
  dlg.btnPrint->click();
  EXPECT_TRUE(prompt.Asked().empty());
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_TRUE(PdfWords().empty());
  for (const std::string& line : PdfLines({"-layout"}))
    EXPECT_EQ(line.find_first_not_of(" \f"), std::string::npos) << line;
}

TEST_F(PreviewPrintTest, RefusedPrinterIsReportedAndTheDialogStaysOpen) {
  TScriptedPrompt prompt;
  TdlgDisplayTLG dlg(nullptr, prompt, kBulletin, kCaption, false, txt("Отправить"));
  dlg.show();
  Edit(dlg, Q("X"));
  const std::string refused = dir / "no-such-folder/print.pdf";
  dlg.Printer().setOutputFileName(QString::fromStdString(refused));
  dlg.btnPrint->click();
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].icon, mcError);
  // The message says why: a bare "Ошибка печати:" left the operator guessing.
  EXPECT_EQ(prompt.Asked()[0].Text(),
            txt("Ошибка печати: ") + refused + txt(": нет папки ") + dir / "no-such-folder");
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.Text(), kBulletin + "X");
  EXPECT_FALSE(std::filesystem::exists(refused));
}

// A print that failed left the printer "active": every later print in the
// same preview failed too, even to a PDF file chosen in the printer dialog
// ("Cannot be changed while printer is active").  Each print starts afresh.
TEST_F(PreviewPrintTest, AFailedPrintDoesNotSpoilTheNextOne) {
  const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
  const std::string refused = dir / "no-such-folder/print.pdf";
  struct Case {
    const char* why;
    bool run;
    std::function<void(TdlgDisplayTLG&)> fail;
    std::string cause;
  };
  const Case cases[] = {
      // The operator's case: "Печать" on a machine without a printer.
      {"no printer", noPrinter, [](TdlgDisplayTLG&) {},
       txt("в системе нет принтера (") + NoPrinterAdvice() + ")"},
      {"refused file", true,
       [&](TdlgDisplayTLG& dlg) { dlg.Printer().setOutputFileName(Q(refused.c_str())); },
       refused + txt(": нет папки ") + dir / "no-such-folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (!c.run) continue;
    std::filesystem::remove(pdf);
    TScriptedPrompt prompt;
    TdlgDisplayTLG dlg(nullptr, prompt, kBulletin, kCaption, true, "");
    c.fail(dlg);
    dlg.btnPrint->click();
    ASSERT_EQ(prompt.Asked().size(), 1u);
    EXPECT_EQ(prompt.Asked()[0].Text(), txt("Ошибка печати: ") + c.cause);

    dlg.Printer().setOutputFileName(Q(pdf.c_str()));
    if (kQtPrinterDialog) {
      // "Принтер" ticked, a PDF file chosen (the dialog shows the choice).
      dlg.cbxPrintSetup->setChecked(true);
      TOnModal<QPrintDialog> choosePdf([&](QPrintDialog* d) {
        EXPECT_EQ(d->printer()->outputFileName(), Q(pdf.c_str()));
        d->accept();
      });
      dlg.btnPrint->click();
      EXPECT_EQ(choosePdf.Visits, 1);
    } else {
      // The PDF file chosen on the printer itself.
      dlg.btnPrint->click();
    }
    EXPECT_EQ(prompt.Asked().size(), 1u) << prompt.Asked().back().Text();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(PdfWords().size(), 10u);
  }
}

TEST_F(PreviewPrintTest, PrinterDialogComesFirstAndItsCancelPrintsNothing) {
  if (!kQtPrinterDialog) GTEST_SKIP() << "Windows' own printer dialog waits for a person";
  TScriptedPrompt prompt;
  TdlgDisplayTLG dlg(nullptr, prompt, kBulletin, kCaption, true, "");
  PointAtPdf(dlg, pdf);
  dlg.cbxPrintSetup->setChecked(true);
  {
    TOnModal<QPrintDialog> cancel([](QPrintDialog* d) { d->reject(); });
    dlg.btnPrint->click();
    EXPECT_EQ(cancel.Visits, 1);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(prompt.Asked().empty());
  }
  TOnModal<QPrintDialog> accept([](QPrintDialog* d) { d->accept(); });
  dlg.btnPrint->click();
  EXPECT_EQ(accept.Visits, 1);
  EXPECT_TRUE(std::filesystem::exists(pdf));
}

#ifdef _WIN32
// Windows' own dialog cannot be opened without a printer in the system (and
// Qt's returned at once, unseen): the ticked "Принтер" then prints on the file
// the printer names, or says why it cannot, instead of doing nothing.
TEST_F(PreviewPrintTest, WithoutAPrinterTheTickedPrinterPrintsOrSaysWhy) {
  if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "the system has a printer";
  TScriptedPrompt prompt;
  TdlgDisplayTLG dlg(nullptr, prompt, kBulletin, kCaption, true, "");
  dlg.cbxPrintSetup->setChecked(true);
  dlg.btnPrint->click();
  ASSERT_EQ(prompt.Asked().size(), 1u);
  EXPECT_EQ(prompt.Asked()[0].Text(),
            txt("Ошибка печати: в системе нет принтера (") + NoPrinterAdvice() + ")");
  PointAtPdf(dlg, pdf);
  dlg.btnPrint->click();
  EXPECT_EQ(prompt.Asked().size(), 1u) << prompt.Asked().back().Text();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(PdfWords().size(), 10u);
}
#endif

}  // namespace
