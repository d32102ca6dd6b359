/*
 * Sends a laid-out report to a PDF file or to a printer without a dialog, and holds a process-wide
 * default printer name. Each entry point taking a ReportLayout builds a Renderer from it and
 * passes that on to the Renderer overload. Printing goes to the name given, else to the stored
 * default, else to the system printer.
 */
#include "platform/report/ReportOutput.h"

#include "platform/report/ReportRenderer.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

namespace platform::report {

namespace {
// Function-local static shared by setDefaultPrinter and defaultPrinter; it starts empty, which
// means the system's default printer.
QString& defaultPrinterName()
{
    static QString name;
    return name;
}

// Case-insensitive, so both "out.pdf" and "Out.PDF" count as PDF targets.
bool isPdfFile(const QString& name)
{
    return name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}
} // namespace

void exportPdf(const ReportLayout& layout, const QString& path)
{
    exportPdf(Renderer(layout), path);
}

void exportPdf(const Renderer& rendered, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
    QPdfWriter writer(&file);
    // 600 dpi; Renderer::paint scales its point-based layout to this, 600 / 72, about 8.3 device
    // units a point.
    writer.setResolution(600);
    rendered.paint(&writer);
}

void printReport(const ReportLayout& layout, int copies, const QString& printerName)
{
    printReport(Renderer(layout), copies, printerName);
}

void printReport(const Renderer& rendered, int copies, const QString& printerName)
{
    copies = qMax(1, copies);
    // An empty name with no default stored leaves the printer name unset, so QPrinter uses the
    // system printer.
    const QString name = printerName.isEmpty() ? defaultPrinter() : printerName;
    QPrinter printer(QPrinter::HighResolution);
    if (isPdfFile(name)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(name);
    } else if (!name.isEmpty()) {
        printer.setPrinterName(name);
    }
    // Checked after the target is chosen: an unknown printer name or no system printer fails here.
    if (!printer.isValid())
        throw ReportError(QStringLiteral("There is no printer to print on."));
    // Printers that cannot make copies may report a different count back, which sends the pages
    // copies times.
    printer.setCopyCount(copies);
    // A printer that makes its own copies gets the pages once.
    if (printer.supportsMultipleCopies() && printer.copyCount() == copies)
        rendered.paint(&printer, 1);
    else
        rendered.paint(&printer, copies);
}

void setDefaultPrinter(const QString& nameOrPdfFile)
{
    defaultPrinterName() = nameOrPdfFile;
}

QString defaultPrinter()
{
    return defaultPrinterName();
}

} // namespace platform::report
