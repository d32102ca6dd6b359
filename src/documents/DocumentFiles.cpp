/*
 * Derives and checks the names of files in the document folder. It proposes a name and a type from
 * a chosen path, decides whether a type may be stored, and builds the stored path "<id>.<type>",
 * which must stay inside the folder. requireStoredFilePath turns storedFilePath's empty result
 * into a FileError. The filter functions build the open-file dialog's entries.
 */
#include "documents/DocumentFiles.h"

#include "platform/FileDialogs.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFileInfo>

namespace documents {

NameAndType nameAndTypeFromPath(const QString& path)
{
    NameAndType out;
    const int lastDot = path.lastIndexOf('.');
    // With no dot, the whole path becomes the type, and isStorableType refuses it once it holds a
    // separator. Example: "C:/scans/bus.front.jpg" gives type "jpg".
    out.type = lastDot >= 0 ? path.mid(lastDot + 1) : path;
    const int firstDot = path.indexOf('.');
    // The stem ends at the first dot anywhere in the path. For "C:/scans/bus.front.jpg" the stem
    // is "C:/scans/bus", and the cut at the last "/" leaves the name "bus". When there is no
    // separator, cut is -1 and mid(0) keeps the whole stem.
    const QString stem = firstDot >= 0 ? path.left(firstDot) : path;
    const int cut = std::max(stem.lastIndexOf('\\'), stem.lastIndexOf('/'));
    out.name = stem.mid(cut + 1);
    return out;
}

bool isStorableType(const QString& type)
{
    // Only ASCII letters and digits pass, within 1 to 10 characters. That keeps separators, dots
    // and blanks out of every stored name.
    if (type.isEmpty() || type.size() > 10)
        return false;
    for (const QChar c : type) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (!ok)
            return false;
    }
    return true;
}

bool isPdfType(const QString& type)
{
    return type.toUpper() == QLatin1String("PDF");
}

std::optional<QString> storedFilePath(const QString& folder, const QString& id, const QString& type)
{
    bool ok = false;
    // The id is trimmed and parsed, then rebuilt with QString::number, so " 0057 " is stored as
    // "57.<type>".
    const qint64 n = id.trimmed().toLongLong(&ok);
    if (!ok || n <= 0 || !isStorableType(type) || folder.trimmed().isEmpty())
        return std::nullopt;
    const QString path = platform::joinPath(folder, QString::number(n) + '.' + type);
    // The name holds no separator, so its folder must be the document folder itself.
    const QString inFolder = QDir::cleanPath(QFileInfo(path).absolutePath());
    // Joining the placeholder name "x" and taking its absolute folder gives the folder's own
    // cleaned path. Relative folders and trailing separators then compare equal.
    const QString docFolder = QDir::cleanPath(QFileInfo(platform::joinPath(folder, "x")).absolutePath());
    if (inFolder != docFolder)
        return std::nullopt;
    return path;
}

QString requireStoredFilePath(const QString& folder, const QString& id, const QString& type)
{
    // Checked first so that a missing folder gets its own message; every other empty result is
    // reported with the file-type message.
    if (folder.trimmed().isEmpty())
        throw FileError(QStringLiteral("No document folder is set in config.txt."));
    if (auto path = storedFilePath(folder, id, type))
        return *path;
    throw FileError(
        QStringLiteral("The file type \"%1\" cannot be stored: a file type is 1 to 10 letters or digits.")
            .arg(type));
}

QString notFoundPicturePath(const QString& folder)
{
    // An empty result is checked by ShowDocument before it asks whether the file exists.
    return folder.trimmed().isEmpty() ? QString() : platform::joinPath(folder, kNotFoundPicture);
}

QStringList documentFilterEntries()
{
    struct Entry {
        const char* description;
        QStringList extensions;
    };
    const Entry entries[] = {
        {"Bitmap Files", {"bmp"}},
        {"JPEG Files", {"jpg", "jpeg"}},
        {"PCX Files", {"pcx"}},
        {"PNG Files", {"png"}},
        {"GIF Files", {"gif"}},
        {"Wireless Bitmap Files", {"wbm", "wbmp"}},
        {"Adobe Photoshop Files", {"psd"}},
        {"TIFF Files", {"tif", "tiff"}},
        {"PDF Files", {"pdf"}},
        {"All Files",
         {"bmp", "jpg", "jpeg", "pcx", "png", "gif", "wbm", "wbmp", "psd", "tif", "tiff", "pdf"}},
    };
    QStringList out;
    // The ten entries are formatted by platform::fileFilterEntry in table order, so "All Files"
    // comes last.
    for (const Entry& e : entries)
        out << platform::fileFilterEntry(QLatin1String(e.description), e.extensions);
    return out;
}

QString documentFilter()
{
    return documentFilterEntries().join('|');
}

} // namespace documents
