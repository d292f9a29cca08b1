#pragma once
// The bulletin preview: the finished bulletin in a fixed-pitch memo before it
// is sent, printable, and editable when the send workflow allows it, with a
// way back to the text as it was built.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class TPrompt;

class TdlgDisplayTLG : public QDialog {
  Q_OBJECT
 public:
  // Texts are Windows-1251, lines ended by CR LF (or CR CR LF).  An empty
  // caption keeps "Телеграмма", an empty okCaption "OK".  The prompt asks the
  // edited-text question and reports a printer that fails.
  TdlgDisplayTLG(QWidget* owner, TPrompt& prompt, const std::string& text,
                 const std::string& caption, bool readOnly, const std::string& okCaption);
  ~TdlgDisplayTLG() override;

  QPlainTextEdit* memTLG;
  QCheckBox* cbxPrintSetup;
  QPushButton* btnPrint;
  QPushButton* btnRestore;
  QPushButton* btnCancel;
  QPushButton* btnOK;

  // The text as it was handed in; kept only when editing is allowed.
  std::string InitialText;

  // The dialog's text: the text as it came while the memo is unmodified,
  // otherwise the memo's lines joined by the line end the bulletin used.
  std::string Text() const;

  // The choices "Печать" prints with: the system's default printer until
  // someone (the printer dialog, a test) chooses another.  Each print is made
  // on a new printer that takes these choices over, so one that failed does
  // not keep the next from printing.
  QPrinter& Printer();

 private slots:
  void btnRestoreClick();
  void btnOKClick();
  void btnPrintClick();

 private:
  void LoadMemo(const std::string& text);
  std::vector<std::string> MemoLines() const;

  TPrompt& prompt_;
  std::string text_;
  std::unique_ptr<QPrinter> printer_;
};

// Shows the bulletin modally over owner.  True when the dialog ended with OK;
// text is then the dialog's text.  False ("Отмена", Esc, the close box)
// leaves text as it came.
bool PreviewTLG(QWidget* owner, TPrompt& prompt, std::string& text, const std::string& caption,
                bool readOnly, const std::string& okCaption);
