/*
 * Loads a picture into the box, scales it and saves it, keeping the full-size QImage in m_image
 * apart from the pixmap on screen. Every change to the picture, and every resize of the widget,
 * ends in display(), which shows a shrunk copy when the picture is larger than the contents rect,
 * so showing never alters the stored picture. Saving goes through writeTo, which picks the
 * writer's format with formatOf and falls back to PNG. SaveToFile wraps writeTo in a QSaveFile so
 * that the file is replaced only when commit succeeds.
 */
#include "platform/ImageBox.h"

#include "platform/FileError.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>

#include <cmath>

namespace platform {

namespace {

// Qt's name of the format a file type stands for.
QByteArray formatOf(const QString& fileType)
{
    // Maps alternate extensions to the names QImageWriter lists, so "JPEG" becomes "jpeg" and then
    // "jpg"; other types pass through lowercased.
    const QByteArray format = fileType.toLower().toLatin1();
    if (format == "jpeg")
        return "jpg";
    if (format == "tif")
        return "tiff";
    if (format == "wbm")
        return "wbmp";
    return format;
}

} // namespace

ImageBox::ImageBox(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::Box);
}

void ImageBox::LoadFromFile(const QString& path)
{
    // Clearing first leaves the box empty when either throw below fires.
    Clear();
    if (!QFileInfo(path).isFile())
        throw FileError(QStringLiteral("The file %1 cannot be found.").arg(path));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image;
    if (!reader.read(&image))
        throw FileError(QStringLiteral("The picture %1 cannot be read: %2").arg(path, reader.errorString()));
    // The old picture was already cleared, and the new one is stored only after a successful read.
    m_image = std::move(image);
    display();
}

void ImageBox::Resize(int width, int height)
{
    if (m_image.isNull() || (width <= 0 && height <= 0))
        return;
    const double w = m_image.width();
    const double h = m_image.height();
    // A zero or negative side follows the other in proportion: 400x300 with Resize(0, 150) gives
    // lround(400 * 150 / 300) = 200 wide; max(1, …) keeps a very thin result from rounding to 0.
    if (width <= 0)
        width = std::max(1, int(std::lround(w * height / h)));
    if (height <= 0)
        height = std::max(1, int(std::lround(h * width / w)));
    m_image = m_image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    display();
}

bool ImageBox::canWrite(const QString& fileType)
{
    return QImageWriter::supportedImageFormats().contains(formatOf(fileType));
}

void ImageBox::writeTo(QIODevice* device, const QString& fileType) const
{
    if (m_image.isNull())
        throw FileError(QStringLiteral("There is no picture to save."));
    // A type Qt cannot write, an empty suffix included, is written as PNG.
    QImageWriter writer(device, canWrite(fileType) ? formatOf(fileType) : QByteArray("png"));
    writer.setQuality(m_quality);
    if (!writer.write(m_image))
        throw FileError(QStringLiteral("The picture could not be written: %1").arg(writer.errorString()));
}

void ImageBox::SaveToFile(const QString& path) const
{
    // QSaveFile writes to a temporary file; if writeTo throws before commit, the temporary is
    // discarded and any existing file stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
    writeTo(&file, QFileInfo(path).suffix());
    if (!file.commit())
        throw FileError(QStringLiteral("The file %1 cannot be written: %2").arg(path, file.errorString()));
}

void ImageBox::Clear()
{
    m_image = QImage();
    QLabel::clear();
}

void ImageBox::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first so that contentsRect already has the new size when display()
    // fits the picture.
    QLabel::resizeEvent(event);
    display();
}

void ImageBox::display()
{
    if (m_image.isNull()) {
        QLabel::clear();
        return;
    }
    const QSize room = contentsRect().size();
    QPixmap pixmap = QPixmap::fromImage(m_image);
    // Only a larger picture is shrunk, keeping its proportions: 1600x1200 in a 400x400 room shows
    // as 400x300, while a smaller picture keeps its own size.
    if (room.isValid() && (pixmap.width() > room.width() || pixmap.height() > room.height()))
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(pixmap);
}

} // namespace platform
