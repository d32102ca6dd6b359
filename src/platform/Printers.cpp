/*
 * Looks up printers by name and builds a QPrinter for one print job. Once setPrinterStandIns has
 * filled the shared optional in standIns(), the lookups read that list instead of the system's
 * QPrinterInfo, and the printers it yields write PDF files on Letter paper. clearPrinterStandIns
 * empties it, and the system's printers answer again. printerForChoice builds on printerNamed: it
 * sends an absolute path to a PDF file, and anything else through the name lookup.
 */
#include "platform/Printers.h"

#include "platform/FileError.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <optional>

namespace platform {

namespace {
struct StandIns {
    QList<PdfPrinter> printers;
    QString defaultName;
};

// A function-local static, built on first use and shared by every function here; it stays empty
// until setPrinterStandIns runs.
std::optional<StandIns>& standIns()
{
    static std::optional<StandIns> s;
    return s;
}
} // namespace

QStringList printerNames()
{
    if (standIns()) {
        QStringList names;
        for (const PdfPrinter& p : standIns()->printers)
            names << p.name;
        return names;
    }
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinterName()
{
    if (standIns())
        return standIns()->defaultName;
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<QPrinter> printerNamed(const QString& name)
{
    if (standIns()) {
        for (const PdfPrinter& p : standIns()->printers) {
            // The first entry with a matching name wins. A name missing from the list gives
            // nullptr, even when the system has such a printer.
            if (p.name != name)
                continue;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(p.fileName);
            // The offset becomes four equal margins in inches. At 0.25 this leaves an 8 by 10.5
            // inch printable area on the 8.5 by 11 page.
            printer->setPageLayout(
                QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                            QMarginsF(p.offsetInches, p.offsetInches, p.offsetInches, p.offsetInches),
                            QPageLayout::Inch));
            printer->setFullPage(false);
            return printer;
        }
        return nullptr;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    printer->setFullPage(false);
    return printer;
}

std::unique_ptr<QPrinter> printerForChoice(const QString& choice)
{
    // The path test comes first, so an absolute path is never looked up as a printer name.
    if (QDir::isAbsolutePath(choice)) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(choice);
        return printer;
    }
    std::unique_ptr<QPrinter> printer = printerNamed(choice);
    if (!printer)
        throw FileError(QStringLiteral("The printer %1 does not exist.").arg(choice));
    return printer;
}

void setPrinterStandIns(const QList<PdfPrinter>& printers, const QString& defaultName)
{
    standIns() = StandIns{printers, defaultName};
}

void clearPrinterStandIns()
{
    standIns().reset();
}

} // namespace platform
