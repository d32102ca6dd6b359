#pragma once

#include "platform/report/ReportLayout.h"

#include <QString>

namespace platform::report {

class Renderer;

// Writes every page of the report to a PDF file. Throws ReportError when the
// file cannot be written.
void exportPdf(const ReportLayout& layout, const QString& path);
void exportPdf(const Renderer& rendered, const QString& path);

// Prints without a dialog: copies copies (at least one) on the named
// printer, or on the default printer when the name is empty. A printer
// that cannot make copies itself gets the pages again for each copy. A
// printer name ending in ".pdf" prints into that file.
void printReport(const ReportLayout& layout, int copies, const QString& printerName = {});
void printReport(const Renderer& rendered, int copies, const QString& printerName = {});

// Where printing without a dialog goes: the system's default printer unless
// this names another printer or a ".pdf" file (tests, and workstations
// without a printer).
void setDefaultPrinter(const QString& nameOrPdfFile);
QString defaultPrinter();

} // namespace platform::report
