#pragma once

#include <QImage>
#include <QLabel>
#include <QString>

class QIODevice;

namespace platform {

// The picture box of the screens: holds one picture and shows it centred,
// at its own size (a larger one is shown shrunk to fit, the picture itself
// unchanged). It reads the formats Qt reads, the image-format plugins
// included, and writes those Qt writes.
class ImageBox : public QLabel {
    Q_OBJECT

public:
    explicit ImageBox(QWidget* parent = nullptr);

    // Replaces the picture with the file's, found by its content whatever its
    // extension says. Throws FileError (the picture then cleared) when the
    // file is missing or holds no picture Qt can read.
    void LoadFromFile(const QString& path);
    // Pixel size of the picture; 0 when empty.
    int ImageWidth() const { return m_image.width(); }
    int ImageHeight() const { return m_image.height(); }
    // Scales the picture to width by height with smooth resampling; 0 for
    // one side makes it follow the other in proportion (rounded).
    void Resize(int width, int height);
    // Saves the picture into the file at `path`, replacing it in one step,
    // in the format its extension names (see writeTo). Throws FileError.
    void SaveToFile(const QString& path) const;
    // Writes the picture in the format `fileType` names, at the quality
    // setting; a type Qt reads but cannot write (gif) is written as PNG, which
    // LoadFromFile reads back by its content. Throws FileError.
    void writeTo(QIODevice* device, const QString& fileType) const;
    void Clear();
    bool isEmpty() const { return m_image.isNull(); }
    const QImage& image() const { return m_image; }

    // The writers' quality, 0 to 100 (-1: each format's default). The screens
    // set it to 100 after a load.
    int Quality() const { return m_quality; }
    void setQuality(int quality) { m_quality = quality; }

    // True when Qt writes pictures of this file type (any letter case).
    static bool canWrite(const QString& fileType);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void display();

    QImage m_image;
    int m_quality = -1;
};

} // namespace platform
