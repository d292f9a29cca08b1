/*
 * Linux printer choice: Qt's print dialog over the given printer, whose accepted settings the
 * print then uses.
 */
#ifndef _WIN32
#include <QPrintDialog>
#include <QPrinter>

#include "base/CodePage.h"
#include "shell/ui/PrinterChoice.h"

bool ChoosePrinter(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

std::string NoPrinterAdvice() { return txt("выберите принтер или файл PDF, отметив \"Принтер\""); }
#endif
