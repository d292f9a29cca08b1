#pragma once
// The printer dialog before a print, on the platform's own terms.  On Linux it
// is Qt's dialog, which offers a PDF file beside the system's printers.  On
// Windows it is Windows' own, which knows only the system's printers (a PDF
// file through "Microsoft Print to PDF") and cannot be opened on a printer set
// to a PDF file: such a printer is turned to the default printer first.
// Without any printer in the system there is nothing to choose from: no
// dialog, and the print goes on, to fail with its reason unless the printer
// names a file.
#include <string>

class QPrinter;
class QWidget;

// False when the operator cancelled the dialog: nothing is to be printed.
bool ChoosePrinter(QPrinter& printer, QWidget* parent);

// What the operator can do when the system has no printer (Windows-1251).
std::string NoPrinterAdvice();
