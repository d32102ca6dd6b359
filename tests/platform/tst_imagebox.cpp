/*
 * Checks the picture box against images the test writes itself into a temporary folder. Each test
 * makes a solid picture of a known size with picture(), loads it, and then resizes it, saves it or
 * fails to load it. The result is read back by its size or by the format found in the file's
 * content. Failed loads and saves are expected to throw FileError, and a failed load is expected
 * to leave the box empty even when a picture was shown before.
 */
#include "platform/FileError.h"
#include "platform/ImageBox.h"
#include "support/Fixture.h"

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>

using platform::ImageBox;

// The picture box: loading by path, proportional resizing, saving in the
// format the extension names, and the types it refuses.
class TestImageBox : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes a solid dark-green picture of the given size under the temporary folder and returns
    // its path. With no format named, QImage picks one from the file's extension. A write that
    // fails stops the whole run, since no test can go on without its picture.
    QString picture(const QString& name, const QSize& size, const char* format = nullptr)
    {
        const QString path = m_dir.filePath(name);
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        if (!img.save(path, format))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Tells the reader to judge by the bytes rather than the extension, so a file named .gif that
    // holds a PNG reports "png".
    static QByteArray formatOfFile(const QString& path)
    {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        return reader.format();
    }

private slots:
    // A side of 0 means the side follows the other one in proportion, rounded to the nearest
    // pixel: 1000x500 to width 247 gives 247*500/1000 = 123.5, so 124, and 100x80 to width 247
    // gives 197.6, so 198. When both sides are given, the picture takes exactly that size.
    void resizeFollowsTheOtherSideInProportion_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QSize>("expected");
        QTest::addRow("wide to width") << QSize(1000, 500) << 247 << 0 << QSize(247, 124);
        QTest::addRow("tall to height") << QSize(300, 600) << 0 << 247 << QSize(124, 247);
        QTest::addRow("square") << QSize(640, 640) << 247 << 0 << QSize(247, 247);
        QTest::addRow("small enlarged") << QSize(100, 80) << 247 << 0 << QSize(247, 198);
        QTest::addRow("both given") << QSize(100, 80) << 50 << 60 << QSize(50, 60);
        // 2000x1 to width 247 gives 247/2000 = 0.12 of a pixel, which would round to 0; the box
        // keeps 1.
        QTest::addRow("thin line keeps a pixel") << QSize(2000, 1) << 247 << 0 << QSize(247, 1);
    }
    void resizeFollowsTheOtherSideInProportion()
    {
        QFETCH(QSize, source);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QSize, expected);
        ImageBox box;
        box.LoadFromFile(picture("p.png", source));
        // Loading alone keeps the picture's own size.
        QCOMPARE(box.ImageWidth(), source.width());
        QCOMPARE(box.ImageHeight(), source.height());
        box.Resize(width, height);
        QCOMPARE(QSize(box.ImageWidth(), box.ImageHeight()), expected);
    }

    void savesInTheFormatTheExtensionNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("format");
        QTest::addRow("jpg") << "a.jpg" << QByteArray("jpeg");
        QTest::addRow("JPEG upper case") << "a.JPEG" << QByteArray("jpeg");
        QTest::addRow("png") << "a.png" << QByteArray("png");
        QTest::addRow("bmp") << "a.bmp" << QByteArray("bmp");
        QTest::addRow("tif") << "a.tif" << QByteArray("tiff");
        // The expected format is what the file holds, not what its name says.
        QTest::addRow("gif is written as png") << "a.gif" << QByteArray("png");
    }
    void savesInTheFormatTheExtensionNames()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, format);
        ImageBox box;
        box.LoadFromFile(picture("src.png", QSize(30, 20)));
        box.setQuality(100);
        const QString path = m_dir.filePath(fileName);
        box.SaveToFile(path);
        QCOMPARE(formatOfFile(path), format);
        // Read back by its content, whatever the extension says.
        ImageBox again;
        again.LoadFromFile(path);
        QCOMPARE(QSize(again.ImageWidth(), again.ImageHeight()), QSize(30, 20));
    }

    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addRow("pcx") << "scan.pcx" << QByteArray("\x0a\x05\x01\x08\0\0\0\0\x1f\0\x1f\0", 12);
        QTest::addRow("psd") << "art.psd" << QByteArray("8BPS\0\x01\0\0\0\0\0\0", 12);
        // An empty file name writes nothing, so the load is of a path that does not exist.
        QTest::addRow("missing") << "" << QByteArray();
    }
    void refusesWhatItCannotRead()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        ImageBox box;
        // A picture is shown first, so the test proves that a failed load clears it rather than
        // keeping the old one.
        box.LoadFromFile(picture("shown.png", QSize(10, 10)));
        QString path = m_dir.filePath("nowhere.png");
        if (!fileName.isEmpty()) {
            path = m_dir.filePath(fileName);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        QVERIFY_THROWS_EXCEPTION(platform::FileError, box.LoadFromFile(path));
        QVERIFY(box.isEmpty());
        QCOMPARE(box.ImageWidth(), 0);
    }

    void saveIntoAMissingFolderFailsAndClearEmpties()
    {
        ImageBox box;
        box.LoadFromFile(picture("s.png", QSize(4, 4)));
        // The missing folders are not made, so the save throws. After Clear there is nothing to
        // write, and writing to a stream throws as well.
        QVERIFY_THROWS_EXCEPTION(platform::FileError, box.SaveToFile(m_dir.filePath("no/such/folder/1.png")));
        box.Clear();
        QVERIFY(box.isEmpty());
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY_THROWS_EXCEPTION(platform::FileError, box.writeTo(&buffer, "png"));
    }
};

ZV_TEST_MAIN(TestImageBox)
#include "tst_imagebox.moc"
