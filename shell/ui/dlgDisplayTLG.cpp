/*
 * Shows a bulletin in a fixed-pitch memo with print, restore, cancel and OK buttons, and hands
 * back the text the operator confirmed. The text is loaded into the memo with LF line ends. While
 * the memo is unmodified, Text returns the text exactly as it came; once it is modified, Text
 * rejoins the memo's lines with the bulletin's own line end. Each print runs on a new printer
 * copied from the previous one's choices, and the prompt reports any failure with a reason.
 * PreviewTLG runs the dialog modally and writes the text back only on OK.
 */
#include "shell/ui/dlgDisplayTLG.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include "base/CodePage.h"
#include "base/Prompt.h"
#include "shell/PreviewText.h"
#include "shell/ui/PrinterChoice.h"
#include "ui/EnterPressesButton.h"
#include "ui/FixedPitchFont.h"
#include "ui/QtText.h"

namespace {

// Prints the text, line by line up to each CR LF, in Courier New 8 points (or
// the fixed-pitch face standing in for it) as
// one document.  False when the printer cannot be opened or written.
bool PrintPlainText(QPrinter& printer, const std::string& text) {
  QPainter painter;
  // If the printer cannot be opened, nothing is drawn and the function reports failure at once.
  if (!painter.begin(&printer)) return false;
  QFont font(QStringLiteral("Courier New"));
  font.setPointSize(8);
  painter.setFont(FixedPitchFont(font, &printer));
  const QFontMetrics metrics = painter.fontMetrics();
  const int pageHeight = painter.viewport().height();
  // The first baseline lies one ascent below the top of the page, so the first line's glyphs start
  // at the top edge.
  int baseline = metrics.ascent();
  size_t start = 0;
  // Each line runs from start to the next CR LF, and start then skips those two bytes.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    // A new page starts when the line's descent would pass the page bottom. Example: with height
    // 100, ascent 8, descent 2 and spacing 10, the line at 98 still fits (100 is not over 100),
    // but the line at 108 moves to a new page at baseline 8.
    if (baseline + metrics.descent() > pageHeight) {
      if (!printer.newPage()) return false;
      baseline = metrics.ascent();
    }
    painter.drawText(0, baseline, ToQ(std::string_view(text).substr(start, end - start)));
    baseline += metrics.lineSpacing();
  }
  // A write failure may show only in the printer's state after end, so both conditions are
  // checked.
  return painter.end() && printer.printerState() != QPrinter::Error;
}

// A printer for one print with the choices of the last one (printer or file,
// page, copies), but none of its state: a printer that failed once stays
// "active" and refuses every later change, a new file name among them.
std::unique_ptr<QPrinter> FreshPrinter(const QPrinter* last) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (last == nullptr) return printer;
  // A PDF choice keeps its file name. Otherwise the printer name is copied only when one was set,
  // and the system default stays in place.
  if (last->outputFormat() == QPrinter::PdfFormat) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(last->outputFileName());
  } else if (!last->printerName().isEmpty()) {
    printer->setPrinterName(last->printerName());
  }
  printer->setPageLayout(last->pageLayout());
  printer->setFullPage(last->fullPage());
  printer->setCopyCount(last->copyCount());
  printer->setColorMode(last->colorMode());
  printer->setDuplex(last->duplex());
  return printer;
}

// Why a print failed, as far as the printer lets it be told: the operator
// needs more than the bare "Ошибка печати".
std::string PrintFailureCause(const QPrinter& printer) {
  const QString file = printer.outputFileName();
  // Without a printer in the system Qt's default is a PDF file of no name.
  if (file.isEmpty() && (printer.outputFormat() == QPrinter::PdfFormat ||
                         printer.printerName().isEmpty() || !printer.isValid())) {
    if (QPrinterInfo::availablePrinterNames().isEmpty())
      return txt("в системе нет принтера (") + NoPrinterAdvice() + ")";
    return txt("не выбран принтер или файл для печати");
  }
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    // The check looks at the target file's folder, so that a missing folder is told apart from a
    // folder that cannot be written.
    const QFileInfo folder(QFileInfo(file).absolutePath());
    const std::string shown = FromQ(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir()) return txt("нет папки ") + shown;
    if (!folder.isWritable()) return txt("нет права записи в папку ") + shown;
    return txt("файл не удалось записать");
  }
  return txt("принтер не принял задание");
}

}  // namespace

TdlgDisplayTLG::TdlgDisplayTLG(QWidget* owner, TPrompt& prompt, const std::string& text,
                               const std::string& caption, bool readOnly,
                               const std::string& okCaption)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      prompt_(prompt),
      text_(text) {
  setObjectName("dlgDisplayTLG");
  EnterPressesFocusedButton(this);
  setWindowTitle(caption.empty() ? QStringLiteral("Телеграмма") : ToQ(caption));
  setToolTip(QStringLiteral("Просмотр текстовых телеграмм перед отправкой"));
  resize(453, 456);
  setMinimumSize(453, 300);

  memTLG = new QPlainTextEdit(this);
  memTLG->setObjectName("memTLG");
  QFont memoFont(QStringLiteral("Courier New"));
  memoFont.setPixelSize(11);
  memTLG->setFont(FixedPitchFont(memoFont));
  memTLG->setLineWrapMode(QPlainTextEdit::NoWrap);
  memTLG->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memTLG->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memTLG->setReadOnly(readOnly);

  cbxPrintSetup = new QCheckBox(QStringLiteral("Принтер"), this);
  cbxPrintSetup->setToolTip(QStringLiteral("Вывести диалог настроек принтера перед печатью"));
  btnPrint = new QPushButton(QStringLiteral("Печать"), this);
  btnPrint->setToolTip(QStringLiteral("Вывести на печать"));
  btnRestore = new QPushButton(QStringLiteral("Восстановить"), this);
  btnRestore->setToolTip(QStringLiteral("Восстановить исходный текст телеграммы"));
  btnRestore->setEnabled(!readOnly);
  btnCancel = new QPushButton(QStringLiteral("Отмена"), this);
  btnCancel->setToolTip(QStringLiteral("Отказаться от продолжения"));
  btnOK = new QPushButton(okCaption.empty() ? QStringLiteral("OK") : ToQ(okCaption), this);
  btnOK->setToolTip(QStringLiteral("Подтвердить продолжение"));
  // Enter means OK wherever the focus is, except in the memo while editing.
  for (QPushButton* b : {btnPrint, btnRestore, btnCancel}) b->setAutoDefault(false);
  btnOK->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cbxPrintSetup);
  buttons->addWidget(btnPrint);
  buttons->addStretch(1);
  buttons->addWidget(btnRestore);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnOK);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(memTLG, 1);
  layout->addLayout(buttons);

  connect(btnPrint, &QPushButton::clicked, this, &TdlgDisplayTLG::btnPrintClick);
  connect(btnRestore, &QPushButton::clicked, this, &TdlgDisplayTLG::btnRestoreClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnOK, &QPushButton::clicked, this, &TdlgDisplayTLG::btnOKClick);

  // Restore is disabled when the dialog is read-only, so an empty InitialText is never loaded.
  if (!readOnly) InitialText = text;
  LoadMemo(text);
  btnOK->setFocus();
}

TdlgDisplayTLG::~TdlgDisplayTLG() = default;

void TdlgDisplayTLG::LoadMemo(const std::string& text) {
  // Loading clears the memo's modified mark.
  memTLG->setPlainText(ToQ(JoinMemoLines(SplitMemoLines(text), "\n")));
}

std::vector<std::string> TdlgDisplayTLG::MemoLines() const {
  std::vector<std::string> lines;
  for (QTextBlock b = memTLG->document()->begin(); b.isValid(); b = b.next())
    lines.push_back(FromQ(b.text()));
  return lines;
}

std::string TdlgDisplayTLG::Text() const {
  // The stored text is returned unchanged, which keeps its original CR CR LF or CR LF ends that
  // the memo's LF lines have lost.
  if (!memTLG->document()->isModified()) return text_;
  return JoinMemoLines(MemoLines(), MainLineEnd(text_));
}

QPrinter& TdlgDisplayTLG::Printer() {
  // The printer is created on first use, so a dialog that never prints never opens a printer.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void TdlgDisplayTLG::btnRestoreClick() { LoadMemo(InitialText); }

void TdlgDisplayTLG::btnOKClick() {
  if (memTLG->document()->isModified()) {
    // Answers 1 and 2 are the first two captions. Button 2 is the default and button 3 answers
    // Esc.
    enum : int { kSendEdited = 1, kRestore = 2 };
    const int answer = prompt_.MCMessageBox(
        {txt("Запрос на подтверждение"), FromQ(windowTitle()) + txt("-данные подверглись правке!"),
         txt("Отправить с изменениями"), txt("Восстановить текст"), txt("Вернуться к просмотру")},
        mcConfirmation, 2, 3);
    // The close box answers as "Восстановить текст".
    if (answer == kRestore) btnRestoreClick();
    // Any answer other than "send edited" keeps the dialog open, including after the text has been
    // restored.
    if (answer != kSendEdited) return;
  }
  accept();
}

void TdlgDisplayTLG::btnPrintClick() {
  std::unique_ptr<QPrinter> printer = FreshPrinter(printer_.get());
  // Cancelling the printer dialog abandons the print and keeps printer_ as it was.
  if (cbxPrintSetup->isChecked() && !ChoosePrinter(*printer, this)) return;
  // The memo's lines are printed as they stand, with any edits included.
  const bool printed = PrintPlainText(*printer, PrintText(MemoLines()));
  // The choices made stay for the next print, whatever became of this one.
  printer_ = FreshPrinter(printer.get());
  if (printed) return;
  // A file name, when there is one, identifies the target better than the printer name does.
  const QString name =
      printer->outputFileName().isEmpty() ? printer->printerName() : printer->outputFileName();
  const std::string cause = PrintFailureCause(*printer);
  prompt_.MessageBox(txt("Ошибка печати: ") + (name.isEmpty() ? cause : FromQ(name) + ": " + cause),
                     "", TMsgButtons::OK, mcError);
}

bool PreviewTLG(QWidget* owner, TPrompt& prompt, std::string& text, const std::string& caption,
                bool readOnly, const std::string& okCaption) {
  TdlgDisplayTLG dialog(owner, prompt, text, caption, readOnly, okCaption);
  // Cancel, Esc and the close box all leave the caller's text untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  text = dialog.Text();
  return true;
}
