#pragma once

#include <QImage>
#include <QString>

namespace documents {

// The picture shown in place of a stored picture whose file is missing: a
// page with "DOCUMENT NOT FOUND" across it, drawn pixel by pixel so that it
// needs no font and no display (the set-up tool makes it).
QImage notFoundPicture();

// Writes "NotFound.bmp" into the document folder when it is not there.
// True when the file is there afterwards.
bool ensureNotFoundPicture(const QString& documentFolder);

} // namespace documents
