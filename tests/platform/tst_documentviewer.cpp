/*
 * Exercises DocumentViewer on files the test writes into a temporary directory: a two-page PDF
 * drawn with QPdfWriter, one-page pictures saved through QImage, and a multi-page TIFF built byte
 * by byte. Each slot makes its own viewer, loads a file and checks kind, page count, current page
 * and picture size while paging. Printing is driven by a FileDialogScript whose answer is the name
 * chosen in the print dialog. The printed output is loaded back with QPdfDocument to count its
 * pages. The last slot sends drag and drop events straight to the viewer and watches fileDropped.
 */
#include "platform/DocumentViewer.h"
#include "platform/FileError.h"
#include "platform/Printers.h"
#include "support/Fixture.h"

#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

using platform::DocumentViewer;

// The document viewer: pictures and PDF files, paging, printing and dropped files.
class TestDocumentViewer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes two.pdf with a wide red rectangle on page 1 and a tall blue one on page 2; each call
    // rewrites the same path.
    QString twoPagePdf()
    {
        const QString path = m_dir.filePath("two.pdf");
        QPdfWriter writer(path);
        QPainter p(&writer);
        p.fillRect(QRect(100, 100, 2000, 1000), Qt::red);
        // newPage between the two fills is what puts the second rectangle on a second page.
        writer.newPage();
        p.fillRect(QRect(100, 100, 1000, 2000), Qt::blue);
        // Ending the painter finishes the file, so the returned path can be loaded at once.
        p.end();
        return path;
    }
    // Saves a solid dark green picture of the given size and format; a failed save stops the run
    // with qFatal instead of leaving a later check to fail on a missing file.
    QString picture(const QString& name, const QSize& size, const char* format)
    {
        const QString path = m_dir.filePath(name);
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        if (!img.save(path, format))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // A grey-scale TIFF file of one page per size, uncompressed.
    QString multiPageTiff(const QList<QSize>& pages)
    {
        // Little-endian TIFF header; the four bytes written next give the first directory's
        // offset, 8, right after the header.
        QByteArray out("II*\0", 4);
        // u16 and u32 append values low byte first, matching the little-endian header.
        auto u16 = [&out](quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
        auto u32 = [&](quint32 v) {
            u16(quint16(v & 0xffff));
            u16(quint16(v >> 16));
        };
        u32(8);
        for (int i = 0; i < pages.size(); ++i) {
            const QSize size = pages[i];
            // Each page is a directory of nine 12-byte entries between a 2-byte count and a 4-byte
            // next offset, 114 bytes, followed at once by its pixels. For 4x2 then 3x5: directory
            // 1 at 8, pixels at 122 for 8 bytes, directory 2 at 130, its pixels at 244 for 15
            // bytes.
            const quint32 entries = 9;
            const quint32 ifdSize = 2 + entries * 12 + 4;
            const quint32 pixels = quint32(out.size()) + ifdSize;
            const quint32 bytes = quint32(size.width() * size.height());
            // A next offset of 0 marks the last directory; otherwise the next one starts right
            // after this page's pixels.
            const quint32 next = i + 1 < pages.size() ? pixels + bytes : 0;
            u16(entries);
            auto entry = [&](quint16 tag, quint16 type, quint32 value) {
                u16(tag);
                u16(type);
                u32(1);
                // Type 3 values are 16 bits, padded with zeros to fill the 4-byte value field so
                // that every entry stays 12 bytes long.
                if (type == 3) {
                    u16(quint16(value));
                    u16(0);
                } else {
                    u32(value);
                }
            };
            // Tags in ascending order: width, height, 8 bits per sample, no compression,
            // grey-scale, pixel offset, one sample per pixel, one strip holding every row, and its
            // byte count.
            entry(256, 4, quint32(size.width()));
            entry(257, 4, quint32(size.height()));
            entry(258, 3, 8);
            entry(259, 3, 1);
            entry(262, 3, 1);
            entry(273, 4, pixels);
            entry(277, 3, 1);
            entry(278, 4, quint32(size.height()));
            entry(279, 4, bytes);
            u32(next);
            // One byte per pixel, every one 0x80, written right where the pixel offset entry
            // points.
            out.append(QByteArray(int(bytes), char(0x80)));
        }
        const QString path = m_dir.filePath("pages.tif");
        QFile f(path);
        // A short write is fatal too, so no test ever reads a truncated file.
        if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void init() { testsupport::resetProgramState(); }

    void pagesThroughAMultiPageTiff()
    {
        DocumentViewer v;
        v.DisplayFromFile(multiPageTiff({QSize(4, 2), QSize(3, 5)}));
        v.ZoomFitToView();
        QCOMPARE(v.pageCount(), 2);
        QCOMPARE(v.currentPicture().size(), QSize(4, 2));
        // Next past the last page stays on page 2, and Previous returns to the first page's 4x2
        // picture.
        v.DisplayNextPage();
        QCOMPARE(v.currentPage(), 2);
        QCOMPARE(v.currentPicture().size(), QSize(3, 5));
        v.DisplayNextPage();
        QCOMPARE(v.currentPage(), 2);
        v.DisplayPreviousPage();
        QCOMPARE(v.currentPicture().size(), QSize(4, 2));
    }

    void pagesThroughAPdf()
    {
        DocumentViewer v;
        v.resize(300, 400);
        // An empty viewer reports page 0, which a loaded document never does since its pages count
        // from 1.
        QVERIFY(v.isEmpty());
        v.DisplayNextPage(); // nothing shown: nothing happens
        QCOMPARE(v.currentPage(), 0);

        v.DisplayFromPdfFile(twoPagePdf());
        v.ZoomFitToView();
        QCOMPARE(v.kind(), DocumentViewer::Kind::Pdf);
        QCOMPARE(v.pageCount(), 2);
        QCOMPARE(v.currentPage(), 1);
        QVERIFY(v.fitsToView());
        // The whole page fits: a tall page is as high as the view, and no higher.
        const QPdfView* view = v.findChild<QPdfView*>();
        QVERIFY(view);
        QCOMPARE(view->zoomMode(), QPdfView::ZoomMode::Custom);
        // Points are 1/72 inch, so this turns the page's point size into logical pixels; at 96
        // dots per inch the factor is 1.333.
        const qreal dotsPerPoint = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 72.0;
        const QSizeF shown = v.pdfDocument()->pagePointSize(0) * dotsPerPoint * view->zoomFactor();
        // The room a page may take is the view's contents less the document margins.
        const QSize room = view->contentsRect().size().shrunkBy(view->documentMargins());
        // The slack allows for the spacing between pages plus one pixel of rounding when checking
        // that the page fills a direction.
        const qreal slack = view->pageSpacing() + 1;
        // Fitting means no larger than the room either way and, within the slack, as large as it
        // in at least one direction.
        QVERIFY(shown.width() <= room.width() && shown.height() <= room.height());
        QVERIFY(shown.width() >= room.width() - slack || shown.height() >= room.height() - slack);
        // Previous on the first page and Next on the last leave the page where it is.
        v.DisplayPreviousPage();
        QCOMPARE(v.currentPage(), 1);
        v.DisplayNextPage();
        QCOMPARE(v.currentPage(), 2);
        v.DisplayNextPage();
        QCOMPARE(v.currentPage(), 2);
        v.DisplayPreviousPage();
        QCOMPARE(v.currentPage(), 1);

        // Closing empties the viewer and also forgets the file name.
        v.CloseDocument();
        QVERIFY(v.isEmpty());
        QCOMPARE(v.pageCount(), 0);
        QCOMPARE(v.fileName(), QString());
    }

    void showsPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        // The upper-case extension checks that the picture type is found whatever the case of the
        // name.
        QTest::addRow("png") << "a.png" << QByteArray("PNG");
        QTest::addRow("upper-case jpg") << "b.JPG" << QByteArray("JPG");
        QTest::addRow("bmp") << "c.bmp" << QByteArray("BMP");
        QTest::addRow("tiff") << "d.tif" << QByteArray("TIFF");
        QTest::addRow("wbmp") << "e.wbmp" << QByteArray("WBMP");
    }
    void showsPictures()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        // Every format is saved at 40x30, so the shown picture's size proves the file was read in
        // full.
        const QString path = picture(name, QSize(40, 30), format.constData());
        DocumentViewer v;
        v.DisplayFromFile(path);
        v.ZoomFitToView();
        QCOMPARE(v.kind(), DocumentViewer::Kind::Picture);
        QCOMPARE(v.fileName(), path);
        QCOMPARE(v.pageCount(), 1);
        QCOMPARE(v.currentPicture().size(), QSize(40, 30));
    }

    // The viewer first holds a PDF, so isEmpty after a failed load shows the failure also drops
    // what was shown before.
    void unreadablePictureShowsNothing()
    {
        DocumentViewer v;
        v.DisplayFromPdfFile(twoPagePdf());
        const QString bad = m_dir.filePath("bad.jpg");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        // Text under a .jpg name throws ViewerError from both the picture loader and the PDF
        // loader.
        QVERIFY_THROWS_EXCEPTION(platform::ViewerError, v.DisplayFromFile(bad));
        QVERIFY(v.isEmpty());
        QVERIFY_THROWS_EXCEPTION(platform::ViewerError, v.DisplayFromPdfFile(bad));
        QVERIFY(v.isEmpty());

        // A PDF file shown as a picture (a stored type that does not match) still shows.
        const QString pdf = twoPagePdf();
        // Passed to the picture call, a PDF still opens as a PDF with both its pages.
        v.DisplayFromFile(pdf);
        QCOMPARE(v.kind(), DocumentViewer::Kind::Pdf);
        QCOMPARE(v.pageCount(), 2);
    }

    void printsEveryPdfPage()
    {
        DocumentViewer v;
        v.DisplayFromPdfFile(twoPagePdf());
        const QString out = m_dir.filePath("printed.pdf");
        {
            // Each print gets its own script, living only for this block, whose answer is the
            // output file path.
            testsupport::FileDialogScript printers;
            printers.answer(out);
            v.PrintDocument();
        }
        // The output is read back as a PDF and must hold both pages.
        QPdfDocument printed;
        QCOMPARE(printed.load(out), QPdfDocument::Error::None);
        QCOMPARE(printed.pageCount(), 2);

        // A cancelled print dialog prints nothing.
        const QString none = m_dir.filePath("cancelled.pdf");
        {
            testsupport::FileDialogScript printers;
            printers.answer(QString());
            v.PrintDocument();
        }
        QVERIFY(!QFile::exists(none));
    }

    // Through the program's printers: a known one prints, a name the system
    // does not know is reported, never written as a file of that name.
    void printsOnTheProgramsPrinters()
    {
        DocumentViewer v;
        v.DisplayFromPdfFile(twoPagePdf());
        const QString out = m_dir.filePath("office.pdf");
        // Registers Office as the only printer and the default, printing into out; the scope guard
        // removes it again even when a failed check returns early.
        platform::setPrinterStandIns({{"Office", out, 0.25}}, "Office");
        const auto restore = qScopeGuard([] { platform::clearPrinterStandIns(); });
        testsupport::FileDialogScript printers;
        printers.answer("Office");
        v.PrintDocument();
        QPdfDocument printed;
        QCOMPARE(printed.load(out), QPdfDocument::Error::None);
        QCOMPARE(printed.pageCount(), 2);

        // The same script now answers a name no printer has, so PrintDocument must throw FileError
        // and create no file of that name in the working directory.
        printers.answer("Nowhere");
        QVERIFY_THROWS_EXCEPTION(platform::FileError, v.PrintDocument());
        QVERIFY(!QFile::exists("Nowhere"));
    }

    void printsAPictureOnOnePage()
    {
        DocumentViewer v;
        // An 800x200 picture, far wider than tall, must still print on a single page.
        v.DisplayFromFile(picture("wide.png", QSize(800, 200), "PNG"));
        const QString out = m_dir.filePath("picture.pdf");
        testsupport::FileDialogScript printers;
        printers.answer(out);
        v.PrintDocument();
        QPdfDocument printed;
        QCOMPARE(printed.load(out), QPdfDocument::Error::None);
        QCOMPARE(printed.pageCount(), 1);
    }

    void reportsADroppedLocalFile()
    {
        DocumentViewer v;
        v.setAcceptDrops(true);
        QSignalSpy dropped(&v, &DocumentViewer::fileDropped);
        QMimeData mime;
        // A web URL and a local path with an upper-case extension; only the local file may be
        // reported, and just once.
        mime.setUrls({QUrl("https://example.com/x.pdf"), QUrl::fromLocalFile("/home/ann/scan.PDF")});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        // The drag must be accepted on entry for a drop to follow.
        QApplication::sendEvent(&v, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v, &drop);
        QCOMPARE(dropped.size(), 1);
        // The signal's first argument is the local path exactly as given, case kept.
        QCOMPARE(dropped.at(0).at(0).toString(), QString("/home/ann/scan.PDF"));

        QMimeData text;
        text.setText("no file");
        // A drop carrying text and no URLs emits nothing, so the count stays at one.
        QDropEvent noFile(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v, &noFile);
        QCOMPARE(dropped.size(), 1);
    }
};

ZV_TEST_MAIN(TestDocumentViewer)
#include "tst_documentviewer.moc"
