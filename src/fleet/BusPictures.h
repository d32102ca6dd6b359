#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace platform {
class ImageBox;
} // namespace platform

// The pictures of the buses and trailers: one BusImages row and one file in
// the picture folder each, the file named by the row's id and a checked file
// type, never by what a user typed.
namespace fleet {

// One picture of a bus, as the picture list holds it.
struct BusPicture {
    QString id, name, fileType;
};

// The bus's pictures by name (names in any letter case together), from one statement.
std::vector<BusPicture> busPictures(qint64 busId);

// The stored file of picture `id` with `fileType` in `folder`; nothing when
// the id is no positive whole number, the type is not 1 to 10 letters or
// digits, no folder is set or the name would leave the folder.
std::optional<QString> picturePath(const QString& folder, const QString& id, const QString& fileType);

// Stores the picture as one: the row (a new one when imageId is empty, else
// that row, which must still exist) and the picture written to a temporary
// file in the folder, all inside one transaction; after the commit the file
// is renamed into place. Whatever fails throws (db::Error or FileError) and
// leaves neither a new row nor a file behind. Returns the row's id.
qint64 storeBusPicture(const QString& folder, const std::optional<qint64>& imageId, qint64 busId,
                       const QString& name, const QString& fileType, const platform::ImageBox& picture);

// Deletes the row; the file stays in the picture folder.
void deleteBusPicture(qint64 imageId);

// Load Picture's scaling: the width and height to resize to (0 follows in
// proportion) so that the longer side is 247 pixels; a square one is 247 wide.
std::pair<int, int> pictureResize(int width, int height);
inline constexpr int kPictureSide = 247;

// The open-file dialog's nine entries, "All Image Files" last, each pattern
// offered in lower and upper case; the dialog offers entry 9 first.
QStringList pictureFilterEntries();
QString pictureFilter();
inline constexpr int kPictureFilterIndex = 9;

} // namespace fleet
