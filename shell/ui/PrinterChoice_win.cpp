/*
 * Windows printer choice: a printer writing a file is switched to native output with its file name
 * dropped, so Windows' dialog can open over it.
 */
#ifdef _WIN32
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "base/CodePage.h"
#include "shell/ui/PrinterChoice.h"

bool ChoosePrinter(QPrinter& printer, QWidget* parent) {
  if (printer.outputFormat() != QPrinter::NativeFormat) {
    // Qt's dialog on Windows returns at once, unseen, for such a printer.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) return true;
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
  }
  QPrintDialog dialog(&printer, parent);
  // Accepted means the print goes on with the chosen printer.
  return dialog.exec() == QDialog::Accepted;
}

std::string NoPrinterAdvice() {
  return txt("установите принтер; файл PDF пишет принтер \"Microsoft Print to PDF\"");
}
#endif
