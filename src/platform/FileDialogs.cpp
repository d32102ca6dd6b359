/*
 * Wraps the open, save and print dialogs behind plain functions that build a FileDialogRequest and
 * hand it to a process-wide responder when one is set, else show a modal Qt dialog on the active
 * window. The '|'-separated filter text becomes Qt name filters, and the 1-based index picks the
 * preselected one.
 */
#include "platform/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {
FileDialogResponder& responder()
{
    // One function-local responder shared by every call; setting an empty one brings the real
    // dialogs back.
    static FileDialogResponder r;
    return r;
}

QStringList qtFilters(const QString& filter)
{
    QStringList out;
    for (const QString& f : filter.split('|', Qt::SkipEmptyParts))
        out << f.trimmed();
    return out;
}

QString run(const FileDialogRequest& req)
{
    if (responder())
        return responder()(req);
    QFileDialog dlg(QApplication::activeWindow(), req.title);
    const QStringList filters = qtFilters(req.filter);
    dlg.setNameFilters(filters);
    // An index outside 1 to the filter count is ignored and the dialog's default filter stays.
    if (req.filterIndex >= 1 && req.filterIndex <= filters.size())
        dlg.selectNameFilter(filters.at(req.filterIndex - 1));
    if (req.kind == FileDialogKind::Save) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!req.fileName.isEmpty())
            dlg.selectFile(req.fileName);
    } else {
        dlg.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling and an empty selection both give an empty text.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}
} // namespace

void setFileDialogResponder(FileDialogResponder r)
{
    responder() = std::move(r);
}

QString fileFilterEntry(const QString& description, const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& ext : extensions)
        patterns << "*." + ext << "*." + ext.toUpper();
    return QStringLiteral("%1 (%2)").arg(description, patterns.join(' '));
}

QString getOpenFileName(const QString& title, const QString& filter, int filterIndex)
{
    return run({FileDialogKind::Open, title, filter, filterIndex, {}});
}

QString getSaveFileName(const QString& title, const QString& filter, int filterIndex, const QString& fileName)
{
    return run({FileDialogKind::Save, title, filter, filterIndex, fileName});
}

QString choosePrinter(const QString& title)
{
    if (responder())
        return responder()({FileDialogKind::Printer, title, {}, 1, {}});
    QPrinter printer;
    // The dialog edits a local QPrinter, whose settings are read back below and then dropped; only
    // the name or path leaves.
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    if (!title.isEmpty())
        dlg.setWindowTitle(title);
    if (dlg.exec() != QDialog::Accepted)
        return {};
    // Print to file comes back as an absolute path, never taken for a printer's name.
    if (printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().isEmpty())
        return QFileInfo(printer.outputFileName()).absoluteFilePath();
    return printer.printerName();
}

} // namespace platform
