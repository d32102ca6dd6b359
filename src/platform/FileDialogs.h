#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The open-file and save-file dialogs and the printer choice. A cancelled
// dialog returns an empty text. Tests script the answers.
namespace platform {

enum class FileDialogKind { Open, Save, Printer };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QString title;
    QString filter;      // "Pictures (*.jpg *.png)|All Files (*.*)" style: entries separated by '|'
    int filterIndex = 1; // 1-based, as the screens give it
    QString fileName;    // proposed name
};

// One entry of a dialog's filter: "JPEG Files (*.jpg *.JPG *.jpeg *.JPEG)",
// each extension offered in lower and upper case.
QString fileFilterEntry(const QString& description, const QStringList& extensions);

QString getOpenFileName(const QString& title, const QString& filter, int filterIndex = 1);
QString getSaveFileName(const QString& title, const QString& filter, int filterIndex = 1,
                        const QString& fileName = QString());
// Returns the chosen printer's name, the absolute path of the dialog's print
// to file, or an empty text when cancelled (see printerForChoice).
QString choosePrinter(const QString& title = QString());

using FileDialogResponder = std::function<QString(const FileDialogRequest&)>;
void setFileDialogResponder(FileDialogResponder responder);

} // namespace platform
