/*
 * Qt Test cases for the pictures on the bus screen. init makes a temporary directory with a
 * pictures folder set as gImageFolder, plus a documents folder, one owner and one bus "Coach 1".
 * Each test opens the screen, usually chooses that bus, and feeds a source file through the file
 * dialog before clicking Load Picture, Update (btnAddImage) or Remove. The checks compare the
 * image box, the three parallel lists of names, IDs and types, the BusImages rows, and the files
 * in the pictures folder, each named after its row ID and type. MessageScript blocks state the
 * messages expected while they are open.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "fleet/FleetScreens.h"
#include "platform/FileDialogs.h"
#include "platform/ImageBox.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using testsupport::FileDialogScript;
using testsupport::MessageScript;

namespace {
// Refusal texts shared by several tests. The bus refusal comes from both Update and Remove.
const char kNoBus[] = "You do not have a Bus/Trailer selected or have not saved the current Bus/Trailer.";
const char kNoNameUpdate[] = "You must enter an Image name before updating.";
const char kNoNameRemove[] = "You must select an Image name before removing.";
} // namespace

// The bus screen's pictures: Load Picture with its scaling, Update, choosing
// a stored picture, Remove, and their refusals.
class TestFrmBusEntryPictures : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    core::Screen* m_form = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    // The pictures folder, with a trailing slash. File paths are built by appending "<id>.<type>".
    QString m_folder;
    qint64 m_bus = 0;

    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    platform::ImageBox* picture() { return control<platform::ImageBox>("imgPic"); }
    QListWidget* images(const QString& name = "lstImages") { return control<QListWidget>(name); }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    void open()
    {
        m_mdi->item("BusEntry")->trigger();
        m_form = core::Screens::find("frmBusEntry");
        QVERIFY(m_form);
    }
    // Choosing the bus loads it and its stored pictures into the lists.
    void chooseBus() { control<platform::PickList>("cmbBus")->setText("Coach 1"); }
    // A picture file of that size in the source folder.
    QString source(const QString& relative, const QSize& size, const char* format = nullptr)
    {
        // Sources are written under "src/", apart from the pictures folder that storedFiles lists.
        // A null format lets the suffix choose the file type.
        const QString path = m_dir->filePath("src/" + relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage img(size, QImage::Format_RGB32);
        img.fill(Qt::darkRed);
        // A source that cannot be written stops the whole run, since every check after it would be
        // meaningless.
        if (!img.save(path, format))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    void loadPicture(const QString& path)
    {
        // The script answers the next file dialog with path. An empty path is what the
        // cancelled-load check passes.
        FileDialogScript dialog;
        dialog.answer(path);
        click("btnLoadPic");
    }
    // Hidden files are listed as well, so every file in the folder is counted.
    QStringList storedFiles() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }
    int pictureRows() { return db::scalar("SELECT COUNT(*) FROM BusImages").toInt(); }

private slots:
    void initTestCase() { fleet::registerScreens(); }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Bus/Trailer Entry/Edit"});
        m_dir = std::make_unique<QTemporaryDir>();
        // The folder is created now because storing a picture writes into it.
        m_folder = m_dir->filePath("pictures") + "/";
        QDir().mkpath(m_folder);
        gImageFolder = m_folder;
        gDocumentFolder = m_dir->filePath("docs") + "/";
        const qint64 owner = db::insert("Owner", {{"Name", "Ridge"}});
        m_bus = db::insert("Bus", {{"Name", "Coach 1"}, {"Type", "Bus"}, {"OwnerID", owner}});
        m_mdi = new core::MDI;
        m_mdi->show();
    }
    void cleanup()
    {
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
    }

    void loadedPictureIsScaledAndStoredUnderItsId_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QSize>("stored");
        // The stored size fits the longer side to 247 and keeps the aspect ratio. For example,
        // 1000x500 gives 247x123.5, about 124; 300x600 gives about 124x247; and 100x80 is enlarged
        // to 247x197.6, about 198. The name is the file name up to the first dot, and the type
        // keeps its case, as in "JPG". The checks allow one pixel either way for rounding.
        QTest::addRow("wide") << "wide.png" << QSize(1000, 500) << "wide"
                              << "png" << QSize(247, 124);
        QTest::addRow("tall") << "tall.bmp" << QSize(300, 600) << "tall"
                              << "bmp" << QSize(124, 247);
        QTest::addRow("square") << "sq.jpg" << QSize(400, 400) << "sq"
                                << "jpg" << QSize(247, 247);
        QTest::addRow("small enlarged") << "small.tif" << QSize(100, 80) << "small"
                                        << "tif" << QSize(247, 198);
        QTest::addRow("name up to the first dot") << "bus12.front.JPG" << QSize(50, 50) << "bus12"
                                                  << "JPG" << QSize(247, 247);
        QTest::addRow("gif kept by name") << "anim.gif" << QSize(60, 30) << "anim"
                                          << "gif" << QSize(247, 124);
    }
    void loadedPictureIsScaledAndStoredUnderItsId()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QSize, stored);
        open();
        chooseBus();
        {
            QString title, filter;
            int index = 0;
            // The responder records the dialog's title, filter and filter index. It also writes
            // the source file when the dialog asks for it.
            platform::setFileDialogResponder([&](const platform::FileDialogRequest& r) {
                title = r.title;
                filter = r.filter;
                index = r.filterIndex;
                // Qt writes no GIF: a PNG under that name, read by its content.
                return source(file, size, type == "gif" ? "png" : nullptr);
            });
            click("btnLoadPic");
            // Cleared right after the click so no later dialog receives a newly written source.
            platform::setFileDialogResponder({});
            QCOMPARE(title, QString("Select Image"));
            QCOMPARE(index, 9);
            // The filter has nine "|"-separated parts, and the last one is preselected as index 9.
            QCOMPARE(filter.split('|').size(), 9);
        }
        QCOMPARE(control("txtImageName")->text(), name);
        QCOMPARE(control("txtFileType")->text(), type);
        QCOMPARE(control("txtImageID")->text(), QString());
        QCOMPARE(picture()->Quality(), 100);
        QVERIFY(qAbs(picture()->ImageWidth() - stored.width()) <= 1);
        QVERIFY(qAbs(picture()->ImageHeight() - stored.height()) <= 1);

        click("btnAddImage");
        const qint64 id = db::scalar("SELECT ID FROM BusImages").toLongLong();
        QCOMPARE(storedFiles(), QStringList{QString::number(id) + "." + type});
        QCOMPARE(db::scalar("SELECT BusID FROM BusImages").toLongLong(), m_bus);
        QImageReader reader(m_folder + QString::number(id) + "." + type);
        // The content decides the format because the "gif" row holds PNG data.
        reader.setDecideFormatFromContent(true);
        const QSize got = reader.size();
        QVERIFY2(qAbs(got.width() - stored.width()) <= 1 && qAbs(got.height() - stored.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(got.width()).arg(got.height())));
        // After Update the box is empty and the list holds the new entry.
        QVERIFY(picture()->isEmpty());
        QCOMPARE(control("txtImageName")->text(), QString());
        QCOMPARE(images()->count(), 1);
        QCOMPARE(images()->item(0)->text(), name);
        QCOMPARE(images("lstImagesID")->item(0)->text(), QString::number(id));
        QCOMPARE(images("lstImagesType")->item(0)->text(), type);
        // Chosen again, it shows from its stored file.
        images()->setCurrentRow(0);
        QCOMPARE(control("txtImageID")->text(), QString::number(id));
        QCOMPARE(picture()->ImageWidth(), got.width());
    }

    void refusalsWithoutABusOrAPicture()
    {
        open();
        loadPicture(source("front.png", QSize(20, 10)));
        // Load Picture needs no bus: the 20x10 source is enlarged to 247 wide.
        QCOMPARE(picture()->ImageWidth(), 247); // Load Picture works without a bus
        {
            MessageScript script;
            script.expect(kNoBus, "No Bus Selected");
            // Update and Remove each refuse with the same no-bus message.
            script.expect(kNoBus, "No Bus Selected");
            click("btnAddImage");
            click("btnRemove");
        }
        QCOMPARE(pictureRows(), 0);

        chooseBus();
        loadPicture(source("front.png", QSize(20, 10)));
        click("btnAddImage");
        // Choosing the stored entry shows its picture before the cancelled load clears it.
        images()->setCurrentRow(0);
        QVERIFY(!picture()->isEmpty());
        // A cancelled Load Picture leaves nothing to update, whatever was shown before.
        loadPicture(QString());
        QVERIFY(picture()->isEmpty());
        QCOMPARE(control("txtImageID")->text(), QString());
        {
            MessageScript script;
            script.expect(kNoNameUpdate, "No Image Name");
            // With the name cleared, Update refuses, and the one stored row stays.
            click("btnAddImage");
        }
        QCOMPARE(pictureRows(), 1);
    }

    void removingAPictureNeverStoredSendsNoStatement()
    {
        open();
        chooseBus();
        loadPicture(source("side.png", QSize(20, 10)));
        // statementCount before and after shows that the refused Remove sends nothing to the
        // database.
        const quint64 before = db::statementCount();
        {
            MessageScript script;
            script.expect(kNoNameRemove, "No Image Name");
            click("btnRemove");
        }
        QCOMPARE(db::statementCount(), before);
        QCOMPARE(control("txtImageName")->text(), QString("side"));
    }

    void renameKeepsTheIdAndRemoveLeavesTheFile()
    {
        open();
        chooseBus();
        loadPicture(source("b.png", QSize(20, 10)));
        click("btnAddImage");
        loadPicture(source("a.png", QSize(20, 10)));
        click("btnAddImage");
        // The list is ordered by name, so "a", stored second, sits above "b".
        QCOMPARE(images()->item(0)->text(), QString("a"));
        const QString idOfB = images("lstImagesID")->item(1)->text();
        images()->setCurrentRow(1);
        control("txtImageName")->setText("0 first");
        // Update on a chosen entry renames it in place. Its ID is kept, "0 first" moves to the top
        // and no third file is written.
        click("btnAddImage");
        QCOMPARE(images()->item(0)->text(), QString("0 first"));
        QCOMPARE(images("lstImagesID")->item(0)->text(), idOfB);
        QCOMPARE(storedFiles().size(), 2);

        images()->setCurrentRow(0);
        {
            MessageScript script; // no confirmation
            // Remove asks for no confirmation. It deletes the row and list entry but leaves the
            // picture file in the folder.
            click("btnRemove");
        }
        QCOMPARE(pictureRows(), 1);
        QCOMPARE(images()->count(), 1);
        QVERIFY(storedFiles().contains(idOfB + ".png"));
    }

    void aPictureWhoseFileIsMissingBlanksTheFields()
    {
        open();
        chooseBus();
        loadPicture(source("gone.png", QSize(20, 10)));
        click("btnAddImage");
        // The stored file is deleted behind the screen's back, and the entry is chosen afterwards.
        QVERIFY(QFile::remove(m_folder + images("lstImagesID")->item(0)->text() + ".png"));
        images()->setCurrentRow(0);
        // The box and name come up empty while the row stays selected, so Remove refuses for lack
        // of a name.
        QVERIFY(picture()->isEmpty());
        QCOMPARE(control("txtImageName")->text(), QString());
        QCOMPARE(images()->currentRow(), 0);
        {
            MessageScript script;
            script.expect(kNoNameRemove, "No Image Name");
            click("btnRemove");
        }
        QCOMPARE(pictureRows(), 1);
    }

    void aFailedSaveIsReportedAndLeavesNothing()
    {
        open();
        chooseBus();
        loadPicture(source("x.png", QSize(20, 10)));
        // Pointing the image folder at a directory that does not exist makes the write fail.
        gImageFolder = m_dir->filePath("no-such-folder") + "/";
        {
            MessageScript script;
            script.expect(QString());
            click("btnAddImage");
            // The failure is reported with a critical icon, and neither a row nor a file is left
            // behind.
            QCOMPARE(script.shown().at(0).icon, platform::MsgIcon::Critical);
        }
        QCOMPARE(pictureRows(), 0);
        QCOMPARE(storedFiles(), QStringList());
        // The fields stay for another try.
        QCOMPARE(control("txtImageName")->text(), QString("x"));
    }

    void aTypeNotReadIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        // Two unreadable suffixes and a file with no suffix at all.
        QTest::addRow("pcx") << "scan.pcx";
        QTest::addRow("psd") << "art.psd";
        QTest::addRow("no type") << "noextension";
    }
    void aTypeNotReadIsRefused()
    {
        QFETCH(QString, file);
        open();
        chooseBus();
        const QString path = m_dir->filePath(file);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file content is not one Qt reads as a picture, whatever its suffix.
        f.write("\x0a\x05\x01\x08 not a picture Qt reads");
        f.close();
        {
            MessageScript script;
            script.expect(QString(), "Invalid Picture");
            loadPicture(path);
        }
        // The refused load leaves the box and the file type empty.
        QVERIFY(picture()->isEmpty());
        QCOMPARE(control("txtFileType")->text(), QString());
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmBusEntryPictures)
#include "tst_frmbusentrypictures.moc"
