/*
 * Keeps bus pictures as BusImages rows, each with a file in the picture folder named by the row's
 * id and type. storeBusPicture ties the two together. It checks the folder and type, then inserts
 * or updates the row inside a transaction. Next it writes the image through a QSaveFile to the
 * path built from the id, commits the transaction, and only then commits the file. The other
 * functions list a bus's pictures, delete rows, choose the resize for a loaded picture and build
 * the open-file dialog's filter.
 */
#include "fleet/BusPictures.h"

#include "documents/DocumentFiles.h"
#include "platform/FileDialogs.h"
#include "platform/FileError.h"
#include "platform/ImageBox.h"
#include "platform/db/Database.h"

#include <QSaveFile>

namespace fleet {

std::vector<BusPicture> busPictures(qint64 busId)
{
    std::vector<BusPicture> out;
    for (const db::Row& r : db::select("SELECT ID, ImageName, FileType FROM BusImages WHERE BusID = ? "
                                       "ORDER BY UPPER(ImageName) NULLS FIRST, ID",
                                       {busId}))
        out.push_back({r.text("ID"), r.text("ImageName"), r.text("FileType")});
    return out;
}

std::optional<QString> picturePath(const QString& folder, const QString& id, const QString& fileType)
{
    return documents::storedFilePath(folder, id, fileType);
}

qint64 storeBusPicture(const QString& folder, const std::optional<qint64>& imageId, qint64 busId,
                       const QString& name, const QString& fileType, const platform::ImageBox& picture)
{
    if (folder.trimmed().isEmpty())
        throw platform::FileError(QStringLiteral("No picture folder is set in config.txt."));
    if (!documents::isStorableType(fileType))
        throw platform::FileError(
            QStringLiteral("The file type \"%1\" cannot be stored: a file type is 1 to 10 letters or digits.")
                .arg(fileType));
    db::Transaction t;
    const db::Values values{
        {"BusID", busId}, {"ImageName", name.isNull() ? QString("") : name}, {"FileType", fileType}};
    qint64 id = 0;
    if (imageId) {
        // An update that touches no rows means the row was removed elsewhere. The throw comes
        // before any file is written, and the transaction is left uncommitted.
        if (db::update("BusImages", values, {{"ID", *imageId}}) == 0)
            throw db::Error({}, QStringLiteral("The picture was not saved: its record (ID %1) no longer "
                                               "exists; it was removed at another workstation.")
                                    .arg(*imageId));
        id = *imageId;
    } else {
        id = db::insert("BusImages", values);
    }
    // The path needs the id, so it is built only after the insert has assigned one.
    const auto path = picturePath(folder, QString::number(id), fileType);
    if (!path)
        throw platform::FileError(
            QStringLiteral("The picture folder %1 cannot hold the picture.").arg(folder));
    // QSaveFile writes to a temporary file and replaces the path only on commit. A failed write
    // therefore leaves any earlier picture file in place.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly))
        throw platform::FileError(
            QStringLiteral("The picture %1 cannot be written: %2").arg(*path, file.errorString()));
    picture.writeTo(&file, fileType);
    // The transaction commits before the file, so a file that takes its place always has its row.
    // If the file then fails, only a newly inserted row is removed; an updated row keeps its new
    // values.
    t.commit();
    if (!file.commit()) {
        // The row is stored but its file could not take its place: a new row goes again.
        const QString why = file.errorString();
        if (!imageId)
            db::execute("DELETE FROM BusImages WHERE ID = ?", {id});
        throw platform::FileError(QStringLiteral("The picture %1 cannot be written: %2").arg(*path, why));
    }
    return id;
}

void deleteBusPicture(qint64 imageId)
{
    db::execute("DELETE FROM BusImages WHERE ID = ?", {imageId});
}

std::pair<int, int> pictureResize(int width, int height)
{
    // A picture 300 wide and 400 high gives {0, 247}: height 247, with the width following in
    // proportion. A 400 by 400 picture gives {247, 0}.
    if (height > width)
        return {0, kPictureSide};
    return {kPictureSide, 0};
}

QStringList pictureFilterEntries()
{
    return {
        platform::fileFilterEntry("Bitmap Files", {"bmp"}),
        platform::fileFilterEntry("JPEG Files", {"jpg", "jpeg"}),
        platform::fileFilterEntry("PCX Files", {"pcx"}),
        platform::fileFilterEntry("PNG Files", {"png"}),
        platform::fileFilterEntry("GIF Files", {"gif"}),
        platform::fileFilterEntry("Wireless Bitmap Files", {"wbm", "wbmp"}),
        platform::fileFilterEntry("Adobe Photoshop Files", {"psd"}),
        platform::fileFilterEntry("TIFF Files", {"tif", "tiff"}),
        platform::fileFilterEntry("All Image Files", {"bmp", "jpg", "jpeg", "pcx", "png", "gif", "wbm",
                                                      "wbmp", "psd", "tif", "tiff"}),
    };
}

QString pictureFilter()
{
    return pictureFilterEntries().join('|');
}

} // namespace fleet
