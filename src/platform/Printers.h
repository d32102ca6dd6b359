#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QPrinter;

// The installed printers, chosen by name for one job at a time. Tests put
// stand-in printers in their place that print to PDF files.
namespace platform {

// The device names of the installed printers, in the order the system lists them.
QStringList printerNames();
// The default printer's name; empty when no printer is installed.
QString defaultPrinterName();
// A printer for one job on the named printer, or nullptr when no printer of
// that name is installed. Nothing else is changed: the next job chooses again.
std::unique_ptr<QPrinter> printerNamed(const QString& name);
// A printer for what the print dialog (choosePrinter) returned: an absolute
// file path is its print-to-file, a PDF written there; anything else is a
// printer's name, and one the system does not know throws FileError
// "The printer <name> does not exist." (never a file of that name).
std::unique_ptr<QPrinter> printerForChoice(const QString& choice);

// A stand-in printer: every job goes to the PDF file, on US Letter paper whose
// printable area begins `offsetInches` from each edge.
struct PdfPrinter {
    QString name;
    QString fileName;
    double offsetInches = 0.25;
};
// Replaces the installed printers with stand-ins (an empty list: no printer
// installed) until clearPrinterStandIns.
void setPrinterStandIns(const QList<PdfPrinter>& printers, const QString& defaultName);
void clearPrinterStandIns();

} // namespace platform
