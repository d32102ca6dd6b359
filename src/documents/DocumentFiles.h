#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// The files of the document store: the document folder holds each document
// as "<ID>.<FileType>" and the picture shown for a missing one. Stored names
// come only from a record's id and a checked file type, never from what a
// user typed or dropped.
namespace documents {

// A file operation of the store that failed (copy, rename, delete, a name
// that would leave the folder); the text says what and why.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& text)
        : std::runtime_error(text.toStdString())
    {}
};

inline constexpr char kNotFoundPicture[] = "NotFound.bmp";

// The name and file type proposed for a chosen or dropped file: the type is
// the text after the path's last ".", the name the last folder-or-file part
// (split at "\" and "/") of the text before the path's first ".".
struct NameAndType {
    QString name;
    QString type;
};
NameAndType nameAndTypeFromPath(const QString& path);

// A type the store keeps: 1 to 10 letters or digits (so no separator, dot or blank).
bool isStorableType(const QString& type);

// True when the type is shown through the PDF viewer (any letter case).
bool isPdfType(const QString& type);

// The stored file of document `id` with `type` in `folder`, or nothing when
// the id is no positive whole number, the type is not storable, the folder is
// not set or the name would leave the folder.
std::optional<QString> storedFilePath(const QString& folder, const QString& id, const QString& type);
// The same, throwing FileError instead of giving nothing.
QString requireStoredFilePath(const QString& folder, const QString& id, const QString& type);

// The folder's "NotFound.bmp"; empty when no folder is set.
QString notFoundPicturePath(const QString& folder);

// The open-file dialog's ten entries ("Bitmap Files (*.bmp *.BMP)", ...),
// each pattern offered in lower and upper case; the last is "All Files".
QStringList documentFilterEntries();
// The entries as the file-dialog service takes them (joined by "|").
QString documentFilter();
inline constexpr int kDocumentFilterIndex = 10;

} // namespace documents
