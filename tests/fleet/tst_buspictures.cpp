/*
 * Checks the bus picture store against a fresh database and a temporary folder. storeBusPicture
 * writes a BusImages row plus a file named by the row id and the file type, and a failed save must
 * leave neither behind. Each test first fills the shared ImageBox through loadPicture, which
 * writes a blue PNG into the temporary directory and loads it. init empties and recreates the
 * pictures folder before every test, so folderFiles sees only what the running test wrote. The
 * listing order, picturePath's checks, pictureResize's scaling and the file-dialog filter are
 * checked as plain return values.
 */
#include "fleet/BusPictures.h"
#include "platform/FileError.h"
#include "platform/ImageBox.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

using namespace fleet;

// The bus pictures: rows and files stored as one, the list, the stored names and the scaling rule.
class TestBusPictures : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Ends in a slash, because the tests build expected file paths by appending the id and type
    // straight onto it.
    QString m_folder;
    platform::ImageBox m_box;

    // Fills m_box with a solid image of the given size. The size changes between saves, so a
    // rewrite of the same file can be told apart by its dimensions.
    void loadPicture(const QSize& size)
    {
        const QString path = m_dir.filePath("source.png");
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(path));
        m_box.LoadFromFile(path);
    }

    // Hidden files are listed too, so a stray hidden file left by a failed write would still break
    // the empty-folder checks.
    QStringList folderFiles() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }

private slots:
    // The QTemporaryDir lives as long as the test object. Without removing the folder here, files
    // from one test would be seen by the next.
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        m_folder = m_dir.filePath("pictures") + '/';
        QDir(m_folder).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder));
    }

    void storeInsertsThenUpdatesTheSameFile()
    {
        loadPicture(QSize(40, 20));
        // std::nullopt as the id asks for an insert. The returned id names the file, here the id
        // plus ".JPG" with the type's case kept.
        const qint64 id = storeBusPicture(m_folder, std::nullopt, 5, "front", "JPG", m_box);
        QCOMPARE(folderFiles(), QStringList{QString::number(id) + ".JPG"});
        QCOMPARE(db::scalar("SELECT ImageName FROM BusImages WHERE ID = ?", {id}).toString(),
                 QString("front"));

        loadPicture(QSize(10, 30));
        // Passing the id back makes this an update that returns the same id and overwrites the
        // same file rather than adding one. The 10x30 size read back shows the new image was
        // written.
        QCOMPARE(storeBusPicture(m_folder, id, 5, " front, renamed ", "JPG", m_box), id);
        QCOMPARE(folderFiles(), QStringList{QString::number(id) + ".JPG"});
        QCOMPARE(QImageReader(m_folder + QString::number(id) + ".JPG").size(), QSize(10, 30));
        // Names are stored as typed, blanks included.
        QCOMPARE(db::scalar("SELECT ImageName FROM BusImages WHERE ID = ?", {id}).toString(),
                 QString(" front, renamed "));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusImages").toInt(), 1);
    }

    // Each row makes the save fail a different way: a folder that does not exist, no folder at
    // all, a type holding a path separator, and an eleven-character type.
    void aFailedSaveLeavesNoRowAndNoFile_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("type");
        QTest::addRow("folder missing") << "missing/"
                                        << "png";
        QTest::addRow("no folder set") << ""
                                       << "png";
        QTest::addRow("type with a separator") << "pictures/"
                                               << "x/png";
        QTest::addRow("type too long") << "pictures/"
                                       << "abcdefghijk";
    }
    void aFailedSaveLeavesNoRowAndNoFile()
    {
        QFETCH(QString, folder);
        QFETCH(QString, type);
        loadPicture(QSize(5, 5));
        // An empty folder in the data means an empty QString is passed, not a path under the
        // temporary directory.
        const QString where = folder.isEmpty() ? QString() : m_dir.filePath(folder);
        // Any std::exception counts, since the rows fail in different places. Reaching QFAIL means
        // the save returned normally.
        try {
            storeBusPicture(where, std::nullopt, 5, "front", type, m_box);
            QFAIL("the save reported success");
        } catch (const std::exception&) {
        }
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusImages").toInt(), 0);
        QCOMPARE(folderFiles(), QStringList());
        // The store must not create the missing folder while trying to save into it.
        QVERIFY(!QFileInfo::exists(m_dir.filePath("missing")));
    }

    // An ImageBox with nothing loaded must raise platform::FileError before any row or file
    // exists.
    void anEmptyBoxIsNoSave()
    {
        platform::ImageBox empty;
        QVERIFY_THROWS_EXCEPTION(platform::FileError,
                                 storeBusPicture(m_folder, std::nullopt, 5, "x", "png", empty));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusImages").toInt(), 0);
        QCOMPARE(folderFiles(), QStringList());
    }

    // Saving with the id of a deleted row must raise db::Error instead of inserting a fresh row.
    void updatingARowRemovedElsewhereFails()
    {
        loadPicture(QSize(5, 5));
        const qint64 id = storeBusPicture(m_folder, std::nullopt, 5, "front", "png", m_box);
        deleteBusPicture(id);
        QVERIFY_THROWS_EXCEPTION(db::Error, storeBusPicture(m_folder, id, 5, "front", "png", m_box));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusImages").toInt(), 0);
        // Remove leaves the file in the folder.
        QCOMPARE(folderFiles(), QStringList{QString::number(id) + ".png"});
    }

    // Only bus 5's three pictures come back, by name: 'Front' and 'front' together ahead of
    // 'rear', with the id returned as text. A bus with no pictures gives an empty list.
    void listsTheBusPicturesByName()
    {
        loadPicture(QSize(5, 5));
        const qint64 b = storeBusPicture(m_folder, std::nullopt, 5, "rear", "png", m_box);
        const qint64 a1 = storeBusPicture(m_folder, std::nullopt, 5, "Front", "jpg", m_box);
        storeBusPicture(m_folder, std::nullopt, 6, "another bus", "png", m_box);
        const qint64 a2 = storeBusPicture(m_folder, std::nullopt, 5, "front", "png", m_box);
        const auto list = busPictures(5);
        QCOMPARE(int(list.size()), 3);
        QCOMPARE(list[0].id, QString::number(a1));
        QCOMPARE(list[0].name, QString("Front"));
        QCOMPARE(list[0].fileType, QString("jpg"));
        QCOMPARE(list[1].id, QString::number(a2));
        QCOMPARE(list[2].id, QString::number(b));
        QVERIFY(busPictures(7).empty());
    }

    // Only the plain row yields a path. An empty id, an id that is not a number, an empty type, or
    // a type that climbs out of the folder give an empty optional.
    void picturePathStaysInTheFolder_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("valid");
        QTest::addRow("plain") << "57"
                               << "jpg" << true;
        QTest::addRow("no id") << ""
                               << "jpg" << false;
        QTest::addRow("id not a number") << "../57"
                                         << "jpg" << false;
        QTest::addRow("type climbs") << "57"
                                     << "jpg/../../x" << false;
        QTest::addRow("no type") << "57"
                                 << "" << false;
    }
    void picturePathStaysInTheFolder()
    {
        QFETCH(QString, id);
        QFETCH(QString, type);
        QFETCH(bool, valid);
        const auto path = picturePath(m_folder, id, type);
        QCOMPARE(bool(path), valid);
        if (valid)
            QCOMPARE(QFileInfo(*path).absoluteFilePath(), QFileInfo(m_folder + "57.jpg").absoluteFilePath());
    }

    // Traced: 1000x500 is wider than tall, so width becomes 247 and height 0. 300x600 sets the
    // height instead. Square 400x400 goes to width, so ties favour width. 100x80 still gets width
    // 247, so small pictures are enlarged too.
    void scalingRule_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addRow("wide") << QSize(1000, 500) << 247 << 0;
        QTest::addRow("tall") << QSize(300, 600) << 0 << 247;
        QTest::addRow("square") << QSize(400, 400) << 247 << 0;
        QTest::addRow("small") << QSize(100, 80) << 247 << 0;
    }
    void scalingRule()
    {
        QFETCH(QSize, size);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(pictureResize(size.width(), size.height()), std::make_pair(width, height));
    }

    // The second entry must list JPEG in both letter cases and spellings. The ninth, All Image
    // Files, must cover every type, down to *.tiff and upper-case *.PCX. kPictureFilterIndex must
    // equal 9, the entry count.
    void filterOffersNineEntriesWithAllImageFilesLast()
    {
        const QStringList entries = pictureFilterEntries();
        QCOMPARE(entries.size(), 9);
        QCOMPARE(kPictureFilterIndex, 9);
        QVERIFY(entries[8].startsWith("All Image Files ("));
        QVERIFY(entries[1].startsWith("JPEG Files (*.jpg *.JPG *.jpeg *.JPEG"));
        QVERIFY(entries[8].contains("*.tiff") && entries[8].contains("*.PCX"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestBusPictures)
#include "tst_buspictures.moc"
