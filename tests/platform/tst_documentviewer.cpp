#include "platform/DocumentViewer.h"
#include "support/Fixture.h"

#include <QFile>
#include <QMimeData>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

using platform::DocumentViewer;

// The document viewer: pictures and PDF files, paging, printing and dropped files.
class TestDocumentViewer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString twoPagePdf()
    {
        const QString path = m_dir.filePath("two.pdf");
        QPdfWriter writer(path);
        QPainter p(&writer);
        p.fillRect(QRect(100, 100, 2000, 1000), Qt::red);
        writer.newPage();
        p.fillRect(QRect(100, 100, 1000, 2000), Qt::blue);
        p.end();
        return path;
    }
    QString picture(const QString& name, const QSize& size, const char* format)
    {
        const QString path = m_dir.filePath(name);
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        if (!img.save(path, format))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void init() { testsupport::resetProgramState(); }

    void pagesThroughAPdf()
    {
        DocumentViewer v;
        v.resize(300, 400);
        QVERIFY(v.isEmpty());
        v.DisplayNextPage(); // nothing shown: nothing happens
        QCOMPARE(v.currentPage(), 0);

        v.DisplayFromPdfFile(twoPagePdf());
        v.ZoomFitToView();
        QCOMPARE(v.kind(), DocumentViewer::Kind::Pdf);
        QCOMPARE(v.pageCount(), 2);
        QCOMPARE(v.currentPage(), 1);
        QVERIFY(v.fitsToView());
        v.DisplayPreviousPage();
        QCOMPARE(v.currentPage(), 1);
        v.DisplayNextPage();
        QCOMPARE(v.currentPage(), 2);
        v.DisplayNextPage();
        QCOMPARE(v.currentPage(), 2);
        v.DisplayPreviousPage();
        QCOMPARE(v.currentPage(), 1);

        v.CloseDocument();
        QVERIFY(v.isEmpty());
        QCOMPARE(v.pageCount(), 0);
        QCOMPARE(v.fileName(), QString());
    }

    void showsPictures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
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
        const QString path = picture(name, QSize(40, 30), format.constData());
        DocumentViewer v;
        v.DisplayFromFile(path);
        v.ZoomFitToView();
        QCOMPARE(v.kind(), DocumentViewer::Kind::Picture);
        QCOMPARE(v.fileName(), path);
        QCOMPARE(v.pageCount(), 1);
        QCOMPARE(v.currentPicture().size(), QSize(40, 30));
    }

    void unreadablePictureShowsNothing()
    {
        DocumentViewer v;
        v.DisplayFromPdfFile(twoPagePdf());
        const QString bad = m_dir.filePath("bad.jpg");
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        QVERIFY_THROWS_EXCEPTION(platform::ViewerError, v.DisplayFromFile(bad));
        QVERIFY(v.isEmpty());
        QVERIFY_THROWS_EXCEPTION(platform::ViewerError, v.DisplayFromPdfFile(bad));
        QVERIFY(v.isEmpty());

        // A PDF file shown as a picture (a stored type that does not match) still shows.
        const QString pdf = twoPagePdf();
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
            testsupport::FileDialogScript printers;
            printers.answer(out);
            v.PrintDocument();
        }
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

    void printsAPictureOnOnePage()
    {
        DocumentViewer v;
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
        mime.setUrls({QUrl("https://example.com/x.pdf"), QUrl::fromLocalFile("/home/ann/scan.PDF")});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v, &drop);
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(dropped.at(0).at(0).toString(), QString("/home/ann/scan.PDF"));

        QMimeData text;
        text.setText("no file");
        QDropEvent noFile(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v, &noFile);
        QCOMPARE(dropped.size(), 1);
    }
};

ZV_TEST_MAIN(TestDocumentViewer)
#include "tst_documentviewer.moc"
