#include "core/Globals.h"
#include "documents/DocumentPanel.h"
#include "documents/DocumentStore.h"
#include "documents/NotFoundPicture.h"
#include "platform/DocumentViewer.h"
#include "platform/FileDialogs.h"
#include "platform/Grid.h"
#include "platform/PickList.h"
#include "platform/Shell.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/Rows.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

using documents::HostKind;
using testsupport::count;
using testsupport::MessageScript;

namespace {

// Stands in for the bus, driver, ticket and action screens: a kind and the record on show.
class TestHost : public QWidget, public documents::DocumentHost {
public:
    // Keeps only the kind; the record id is set afterwards through the public field.
    explicit TestHost(HostKind kind)
        : m_kind(kind)
    {}
    HostKind documentHostKind() const override { return m_kind; }
    // A record counts as on show exactly when its id is not empty, so clearing recordId stands for
    // a record with nothing saved.
    bool documentRecordOnShow() const override { return !recordId.isEmpty(); }
    QString documentRecordId() const override { return recordId; }

    QString recordId;

private:
    HostKind m_kind;
};

} // namespace

// The document panel on its hosts: the tree, showing, Browse, drops, Update and Remove.
class TestDocumentPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Folder for files the tests pick or drop, kept apart from the document folder so folderFiles
    // sees only stored files.
    QString m_sources;
    // Ids of the rows init creates: the two categories, the bus and the ticket on it.
    qint64 m_permits = 0;
    qint64 m_insurance = 0;
    qint64 m_bus = 0;
    qint64 m_ticket = 0;
    // Owns the host; the layout makes the panel a child of the host, so destroying the host also
    // destroys the panel m_panel points to.
    std::unique_ptr<TestHost> m_host;
    documents::DocumentPanel* m_panel = nullptr;

    // Finds a named child of the panel, as a line edit unless another widget type is given.
    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_panel, name);
    }
    platform::Grid* tree() { return control<platform::Grid>("fgTree"); }
    platform::DocumentViewer* viewer() { return control<platform::DocumentViewer>("gdViewer"); }
    platform::PickList* category() { return control<platform::PickList>("cmbDoc_Category"); }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

    void makeHost(HostKind kind, const QString& recordId)
    {
        // Assigning a new host destroys any previous one together with its panel, so a test may
        // call makeHost again to switch kinds.
        m_host = std::make_unique<TestHost>(kind);
        m_host->recordId = recordId;
        m_panel = new documents::DocumentPanel(m_host.get(), m_host.get());
        auto* l = new QVBoxLayout(m_host.get());
        l->addWidget(m_panel);
        m_host->resize(900, 700);
        m_host->show();
        // Fills the category list, clears the fields and builds the tree for the record, so each
        // test starts from a loaded panel.
        m_panel->FillCategoryList();
        m_panel->ClearDocumentFields();
        m_panel->FillDocumentTree();
    }
    QString source(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_sources + name;
        QFile f(path);
        // Aborts the run if the file cannot be opened or is written short, since every later check
        // would then compare the wrong bytes.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QString pdf(const QString& name, int pages)
    {
        const QString path = m_sources + name;
        QPdfWriter writer(path);
        QPainter p(&writer);
        // The writer starts on its first page, so a new page opens only before the second and
        // later ones; page i gets a band 1000*(i+1) wide, so pages differ.
        for (int i = 0; i < pages; ++i) {
            if (i > 0)
                writer.newPage();
            p.fillRect(QRect(100, 100, 1000 * (i + 1), 800), Qt::darkBlue);
        }
        return path;
    }
    QString picture(const QString& name)
    {
        const QString path = m_sources + name;
        QImage img(30, 20, QImage::Format_RGB32);
        img.fill(Qt::yellow);
        if (!img.save(path, "PNG"))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        // A missing file reads as "<missing>" rather than empty, so comparing a missing file with
        // an empty one still fails.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList folderFiles() const
    {
        // Hidden files are listed too and names come sorted, so results compare as exact string
        // lists.
        return QDir(gDocumentFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // The tree as "text|bold|node level" lines, hidden ids left out.
    QStringList treeLines()
    {
        // A node row starts with its outline level and ':', any other row with two blanks; then
        // column 0, a '.' and column 1 when set, and '*' when bold, e.g. "1:Permits*" or "
        // A.jpg".
        QStringList out;
        for (int r = 0; r < tree()->rows(); ++r)
            out << QStringLiteral("%1%2%3")
                       .arg(tree()->isSubtotal(r) ? QString::number(tree()->rowOutlineLevel(r)) + ":" : "  ")
                       .arg(tree()->textMatrix(r, 0) +
                            (tree()->textMatrix(r, 1).isEmpty() ? "" : "." + tree()->textMatrix(r, 1)))
                       .arg(tree()->cellBold(r, 0) ? "*" : "");
        return out;
    }
    int rowOf(const QString& name)
    {
        // Only rows with an id in column 2 count, so a category row with the same text is skipped;
        // the result is -1 when no document row has the name.
        for (int r = 0; r < tree()->rows(); ++r)
            if (tree()->textMatrix(r, 0) == name && !tree()->textMatrix(r, 2).isEmpty())
                return r;
        return -1;
    }
    // Browse answered with `path`.
    void browse(const QString& path)
    {
        // The scripted dialog answers the next file dialog with path, as if the user had chosen
        // it.
        testsupport::FileDialogScript dialogs;
        dialogs.answer(path);
        click("btnBrowse");
    }
    void chooseCategory(const QString& name) { category()->setText(name); }
    qint64 attach(const QString& name, qint64 cat, const QString& type, const QString& mapType, qint64 mapId,
                  const QString& src = QString())
    {
        // Stores a document and its link straight through updateDocument, bypassing the panel, and
        // returns the new id; with no source no file is written, which is how tests make documents
        // whose files are missing.
        documents::DocumentChange c;
        c.name = name;
        c.categoryId = cat;
        c.fileType = type;
        c.sourcePath = src;
        c.mapType = mapType;
        c.mapId = mapId;
        return documents::updateDocument(gDocumentFolder, c);
    }

private slots:
    void init()
    {
        // Every test starts from reset globals, no open responder and a fresh database, so ids and
        // counts begin anew.
        testsupport::resetProgramState();
        platform::setOpenResponder({});
        ZV_FRESH_DATABASE();
        gUsername = "clerk";
        m_dir = std::make_unique<QTemporaryDir>();
        QDir(m_dir->path()).mkpath("docs");
        QDir(m_dir->path()).mkpath("src");
        // The document folder ends in '/', since tests build stored paths as this folder plus id
        // and type.
        gDocumentFolder = m_dir->path() + "/docs/";
        m_sources = m_dir->path() + "/src/";
        m_permits = documents::saveCategory(std::nullopt, "Permits");
        m_insurance = documents::saveCategory(std::nullopt, "Insurance");
        m_bus = db::insert("Bus", {{"Name", "Coach 7"}});
        // The ticket belongs to the bus, so its documents show under the bus host's Servolog
        // Tickets root.
        m_ticket = db::insert("ServologTicket", {{"BusID", m_bus}});
    }
    void cleanup()
    {
        // The pointer is dropped before the host that owns the panel is destroyed; clearing the
        // open responder drops any lambda that captured a test's locals by reference.
        m_panel = nullptr;
        m_host.reset();
        platform::setOpenResponder({});
    }

    void busTreeWithoutDocumentsShowsItsThreeBoldRoots()
    {
        makeHost(HostKind::Bus, QString::number(m_bus));
        QCOMPARE(treeLines(),
                 (QStringList{"0:Bus Documents*", "0:Servolog Tickets*", "0:Servolog Actions*"}));
        // Five columns and no fixed rows or columns; columns 2 to 4, from the id on, are hidden.
        QCOMPARE(tree()->cols(), 5);
        QCOMPARE(tree()->fixedRows(), 0);
        QCOMPARE(tree()->fixedCols(), 0);
        for (int c : {2, 3, 4})
            QVERIFY(tree()->colHidden(c));
    }

    void treeListsByCategoryNameAndType()
    {
        // Documents go to the bus, to a ticket and an action below it, and one to another bus id,
        // which must not show.
        const qint64 action = db::insert("ServologAction", {{"TicketID", m_ticket}});
        attach("B", m_permits, "pdf", "Bus", m_bus);
        attach("A", m_permits, "png", "Bus", m_bus);
        attach("A", m_permits, "jpg", "Bus", m_bus);
        attach("C", m_insurance, "pdf", "Bus", m_bus);
        attach("T", m_permits, "pdf", "SV Ticket", m_ticket);
        attach("X", m_permits, "pdf", "SV Action", action);
        attach("Elsewhere", m_permits, "pdf", "Bus", m_bus + 1);

        makeHost(HostKind::Bus, QString::number(m_bus));
        QSignalSpy changes(tree(), &platform::Grid::rowColChange);
        const quint64 before = db::statementCount();
        m_panel->FillDocumentTree();
        QCOMPARE(db::statementCount() - before, quint64(3)); // one query per root, nothing per row
        QCOMPARE(changes.size(), 0);                         // filling raises no row change
        // Within a category, documents order by name and then type, so A.jpg precedes A.png, and
        // Insurance precedes Permits.
        QCOMPARE(treeLines(),
                 (QStringList{"0:Bus Documents*", "1:Insurance*", "  C.pdf", "1:Permits*", "  A.jpg",
                              "  A.png", "  B.pdf", "0:Servolog Tickets*", "1:Permits*", "  T.pdf",
                              "0:Servolog Actions*", "1:Permits*", "  X.pdf"}));
        for (int r = 0; r < tree()->rows(); ++r)
            QVERIFY(!tree()->isRowHidden(r)); // every level open
    }

    void ticketRootsAreNotBoldAndNoRecordGivesAnEmptyTree()
    {
        attach("T", m_permits, "pdf", "SV Ticket", m_ticket);
        makeHost(HostKind::Ticket, QString::number(m_ticket));
        // Ticket roots are plain while category lines stay bold.
        QCOMPARE(treeLines(), (QStringList{"0:Documents", "1:Permits*", "  T.pdf"}));
        m_host->recordId.clear(); // a new ticket, not saved yet
        // Refilling with no record leaves neither rows nor columns.
        m_panel->FillDocumentTree();
        QCOMPARE(tree()->rows(), 0);
        QCOMPARE(tree()->cols(), 0);

        makeHost(HostKind::Action, "");
        QCOMPARE(tree()->rows(), 0);
        QCOMPARE(tree()->cols(), 0);
        // An action id with no documents still shows its single root.
        makeHost(HostKind::Action, "12");
        QCOMPARE(treeLines(), QStringList{"0:Documents"});
    }

    void browseOffersTheDocumentFilter()
    {
        makeHost(HostKind::Bus, QString::number(m_bus));
        platform::FileDialogRequest asked;
        platform::setFileDialogResponder([&](const platform::FileDialogRequest& r) {
            asked = r;
            return QString(); // cancelled
        });
        click("btnBrowse");
        // The dialog is offered the same ten-entry filter the store builds, preset to index 10.
        QCOMPARE(asked.title, QString("Select Document"));
        QCOMPARE(asked.filterIndex, 10);
        QCOMPARE(asked.filter.split('|').size(), 10);
        QVERIFY(asked.filter.split('|').at(9).startsWith("All Files ("));
        QVERIFY(asked.filter.contains("*.PDF"));
        // A cancelled dialog leaves every field empty, the viewer blank and nothing stored.
        for (const char* f : {"txtDoc_FileName", "txtDoc_Name", "txtDoc_FileType", "txtDocID"})
            QCOMPARE(control(f)->text(), QString());
        QVERIFY(viewer()->isEmpty());
        QCOMPARE(count("SELECT COUNT(*) FROM Documents"), 0);
    }

    void updateStoresAnUpperCaseFileAndAttachesItOnce()
    {
        makeHost(HostKind::Bus, QString::number(m_bus));
        // The dotted, upper-case source name splits into name "Front" and type "PDF".
        const QString src = pdf("Front.left.PDF", 2);
        browse(src);
        QCOMPARE(control("txtDoc_FileName")->text(), src);
        QCOMPARE(control("txtDoc_Name")->text(), QString("Front"));
        QCOMPARE(control("txtDoc_FileType")->text(), QString("PDF"));
        QCOMPARE(viewer()->kind(), platform::DocumentViewer::Kind::Pdf); // shown before it is stored
        chooseCategory("Permits");
        // The name is changed before Update, so the stored row takes the typed name rather than
        // the file's.
        control("txtDoc_Name")->setText("Registration");
        click("btnUpdateDocument");

        const qint64 id = db::scalar("SELECT ID FROM Documents").toLongLong();
        // The stored copy is named by the id and the type in its original case, byte for byte the
        // source.
        QCOMPARE(folderFiles(), QStringList{QString::number(id) + ".PDF"});
        QCOMPARE(bytesOf(gDocumentFolder + QString::number(id) + ".PDF"), bytesOf(src));
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap WHERE ImageID = ? AND MapType = 'Bus' AND MapID = ?",
                       {id, m_bus}),
                 1);
        // After Update the fields, category and viewer are cleared and the tree is rebuilt.
        QCOMPARE(control("txtDocID")->text(), QString());
        QCOMPARE(category()->listIndex(), -1);
        QVERIFY(viewer()->isEmpty());
        QCOMPARE(treeLines(), (QStringList{"0:Bus Documents*", "1:Permits*", "  Registration.PDF",
                                           "0:Servolog Tickets*", "0:Servolog Actions*"}));

        // Choosing its row shows it from the folder; the viewer pages through it.
        tree()->setRow(rowOf("Registration"));
        QCOMPARE(control("txtDocID")->text(), QString::number(id));
        QCOMPARE(category()->text(), QString("Permits"));
        // A stored document's row leaves the file-name field empty; the viewer reads the copy in
        // the document folder instead.
        QCOMPARE(control("txtDoc_FileName")->text(), QString());
        QCOMPARE(viewer()->fileName(), gDocumentFolder + QString::number(id) + ".PDF");
        QCOMPARE(viewer()->pageCount(), 2);
        // On the two-page PDF, Command1 moves to the next page and Command2 back.
        click("Command1");
        QCOMPARE(viewer()->currentPage(), 2);
        click("Command2");
        QCOMPARE(viewer()->currentPage(), 1);

        // A second Update (renamed, no file) adds no second attachment.
        control("txtDoc_Name")->setText("Registration 2026");
        click("btnUpdateDocument");
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM Documents"), 1);
        // Row 2 is the renamed document, under root 0 and category 1.
        QCOMPARE(rowOf("Registration 2026"), 2);
    }

    void ticketDocumentUpdatedOnTheBusIsAttachedToTheBusToo()
    {
        // The document is linked only to the ticket; the bus host still lists it under its ticket
        // root.
        const qint64 id = attach("Tyre invoice", m_insurance, "pdf", "SV Ticket", m_ticket);
        makeHost(HostKind::Bus, QString::number(m_bus));
        tree()->setRow(rowOf("Tyre invoice"));
        // Update on the bus links it to the bus as well, giving two links.
        click("btnUpdateDocument");
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap WHERE ImageID = ?", {id}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap WHERE ImageID = ? AND MapType = 'Bus' AND MapID = ?",
                       {id, m_bus}),
                 1);

        // Now attached to two records, it cannot be removed from either.
        tree()->setRow(rowOf("Tyre invoice"));
        MessageScript msgs;
        msgs.expect("Are you sure you want to permanently delete the selected Document?",
                    "Delete Confirmation", platform::MsgResult::Yes)
            .expect("This Document has been used somewhere else. It cannot be deleted.", "Cannot Delete");
        click("btnRemoveDocument");
        QVERIFY(msgs.allMet());
        // The confirmation offers Yes and No, and the refusal shows no icon.
        QCOMPARE(msgs.shown().at(0).buttons, platform::MsgButtons::YesNo);
        QCOMPARE(msgs.shown().at(1).icon, platform::MsgIcon::None);
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap WHERE ImageID = ?", {id}), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM Documents"), 1);
        QCOMPARE(control("txtDocID")->text(), QString()); // every ending clears the fields
    }

    void updateRefusesMissingFields_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("record");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("category");
        QTest::addColumn<bool>("file");
        QTest::addColumn<QString>("message");
        // Bus and driver hosts share the bus wording; ticket and action hosts use the ticket
        // wording.
        const QString bus =
            "You must select a Bus, File, Enter a File Name, and select a category before saving.";
        const QString ticket =
            "You must select a Ticket, File, Enter a File Name, and select a category before saving.";
        QTest::addRow("bus, no name") << int(HostKind::Bus) << true << "" << true << true << bus;
        QTest::addRow("bus, no category") << int(HostKind::Bus) << true << "Doc" << false << true << bus;
        QTest::addRow("bus, no record") << int(HostKind::Bus) << false << "Doc" << true << true << bus;
        QTest::addRow("driver, no file") << int(HostKind::Driver) << true << "Doc" << true << false << bus;
        QTest::addRow("ticket, not saved")
            << int(HostKind::Ticket) << false << "Doc" << true << true << ticket;
        QTest::addRow("action, no name") << int(HostKind::Action) << true << "" << true << true << ticket;
    }
    void updateRefusesMissingFields()
    {
        QFETCH(int, kind);
        QFETCH(bool, record);
        QFETCH(QString, name);
        QFETCH(bool, category);
        QFETCH(bool, file);
        QFETCH(QString, message);
        // Record id "5" need not exist in the database; an empty id means no record on show.
        makeHost(HostKind(kind), record ? "5" : "");
        if (file)
            browse(pdf("scan.pdf", 1));
        control("txtDoc_Name")->setText(name);
        if (category)
            chooseCategory("Permits");
        MessageScript msgs;
        msgs.expect(message, "Not Enough Information");
        click("btnUpdateDocument");
        QVERIFY(msgs.allMet());
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::None);
        // A refused Update writes no document row, no link and no file.
        QCOMPARE(count("SELECT COUNT(*) FROM Documents"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap"), 0);
        QCOMPARE(folderFiles(), QStringList());
    }

    void removeDeletesRowsAndFileTogether()
    {
        // Photo has a real PNG copied in, so selecting it shows a picture.
        const qint64 id = attach("Photo", m_permits, "png", "Bus", m_bus, picture("p.png"));
        makeHost(HostKind::Bus, QString::number(m_bus));
        tree()->setRow(rowOf("Photo"));
        QCOMPARE(viewer()->kind(), platform::DocumentViewer::Kind::Picture);
        {
            MessageScript msgs;
            msgs.expect("Are you sure you want to permanently delete the selected Document?",
                        "Delete Confirmation", platform::MsgResult::No);
            click("btnRemoveDocument");
        }
        // Answering No keeps the document but still clears the fields and viewer.
        QCOMPARE(count("SELECT COUNT(*) FROM Documents"), 1);
        QCOMPARE(control("txtDocID")->text(), QString());
        QVERIFY(viewer()->isEmpty());

        // Row 0 first, so the following setRow moves from another row onto Photo.
        tree()->setRow(0);
        tree()->setRow(rowOf("Photo"));
        // A changed type in the field does not redirect the delete: the row's type names the file.
        control("txtDoc_FileType")->setText("jpg");
        {
            MessageScript msgs;
            msgs.expect("Are you sure you want to permanently delete the selected Document?",
                        "Delete Confirmation", platform::MsgResult::Yes);
            click("btnRemoveDocument");
            QVERIFY(msgs.allMet());
        }
        // Row, link and the .png file all go, though the type field says jpg.
        QCOMPARE(count("SELECT COUNT(*) FROM Documents WHERE ID = ?", {id}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap WHERE ImageID = ?", {id}), 0);
        QCOMPARE(folderFiles(), QStringList());
        QCOMPARE(treeLines(),
                 (QStringList{"0:Bus Documents*", "0:Servolog Tickets*", "0:Servolog Actions*"}));

        // Nothing selected: no question, the fields are cleared.
        MessageScript none;
        click("btnRemoveDocument");
        QVERIFY(none.shown().isEmpty());
    }

    void browseThenStoredRowReplacesTheStoredFile()
    {
        const qint64 id = attach("Plan", m_permits, "png", "Bus", m_bus, picture("old.png"));
        makeHost(HostKind::Bus, QString::number(m_bus));
        // A PDF chosen by Browse before any stored row is selected.
        const QString chosen = pdf("New plan.pdf", 1);
        browse(chosen);
        tree()->setRow(rowOf("Plan"));
        // The row fills the fields; the chosen file stays chosen.
        QCOMPARE(control("txtDocID")->text(), QString::number(id));
        QCOMPARE(control("txtDoc_FileType")->text(), QString("png"));
        QCOMPARE(control("txtDoc_FileName")->text(), chosen);
        // Update writes the chosen file in place of the stored one: the old .png is gone, only
        // id.pdf remains, and the row's type becomes pdf.
        click("btnUpdateDocument");
        QCOMPARE(folderFiles(), QStringList{QString::number(id) + ".pdf"});
        QCOMPARE(bytesOf(gDocumentFolder + QString::number(id) + ".pdf"), bytesOf(chosen));
        QCOMPARE(db::scalar("SELECT FileType FROM Documents WHERE ID = ?", {id}).toString(), QString("pdf"));
        QCOMPARE(count("SELECT COUNT(*) FROM Documents"), 1);
    }

    void droppedFiles()
    {
        const qint64 id = attach("Plan", m_permits, "png", "Bus", m_bus, picture("old.png"));
        // Only bytes under a .JPG name, not a readable JPEG.
        const QString dropped = source("Scan.JPG", "jpeg bytes");

        // The driver screen takes no dropped files.
        makeHost(HostKind::Driver, "3");
        QVERIFY(!viewer()->acceptDrops());
        // Emitting the drop signal directly shows the driver panel ignores it, not merely that the
        // viewer refuses drops.
        emit viewer()->fileDropped(dropped);
        QCOMPARE(control("txtDoc_FileName")->text(), QString());

        // On the bus a drop onto the selected stored document keeps its id;
        // Update stores the new type and leaves the old file in the folder.
        makeHost(HostKind::Bus, QString::number(m_bus));
        QVERIFY(viewer()->acceptDrops());
        tree()->setRow(rowOf("Plan"));
        {
            MessageScript msgs; // an unreadable picture is reported
            msgs.expect(QString());
            emit viewer()->fileDropped(dropped);
        }
        // The drop fills the type but keeps the selected id and its Permits category.
        QCOMPARE(control("txtDocID")->text(), QString::number(id));
        QCOMPARE(control("txtDoc_FileType")->text(), QString("JPG"));
        QCOMPARE(category()->text(), QString("Permits"));
        click("btnUpdateDocument");
        // Unlike a Browse replacement, the new id.JPG ends up beside the earlier id.png.
        QCOMPARE(folderFiles(), (QStringList{QString::number(id) + ".JPG", QString::number(id) + ".png"}));
        QCOMPARE(bytesOf(gDocumentFolder + QString::number(id) + ".JPG"), QByteArray("jpeg bytes"));

        // A file whose type cannot be stored is refused.
        makeHost(HostKind::Bus, QString::number(m_bus));
        MessageScript msgs;
        msgs.expect(QString(), "Invalid Entry");
        // README has no dot, so its type is the whole path, which isStorableType refuses.
        emit viewer()->fileDropped(source("README", "text"));
        QVERIFY(msgs.allMet());
        QCOMPARE(control("txtDoc_FileName")->text(), QString());
    }

    void showingMissingFiles()
    {
        // The placeholder is written into the document folder first; a document whose picture is
        // missing is then shown with it.
        QVERIFY(documents::ensureNotFoundPicture(gDocumentFolder));
        const qint64 jpg = attach("Lost photo", m_permits, "jpg", "Bus", m_bus);
        attach("Lost pdf", m_permits, "PdF", "Bus", m_bus);
        const qint64 present = attach("Manual", m_permits, "pdf", "Bus", m_bus, pdf("m.pdf", 2));
        makeHost(HostKind::Bus, QString::number(m_bus));

        tree()->setRow(rowOf("Lost photo"));
        QCOMPARE(viewer()->fileName(), gDocumentFolder + "NotFound.bmp");
        QCOMPARE(control("txtDocID")->text(), QString::number(jpg));

        tree()->setRow(rowOf("Manual"));
        QCOMPARE(viewer()->fileName(), gDocumentFolder + QString::number(present) + ".pdf");
        // A missing PDF (its type in mixed case) leaves the previous document in the viewer.
        tree()->setRow(rowOf("Lost pdf"));
        // The fields still switch to the missing PDF's row even though the viewer does not.
        QCOMPARE(control("txtDoc_Name")->text(), QString("Lost pdf"));
        QCOMPARE(viewer()->fileName(), gDocumentFolder + QString::number(present) + ".pdf");

        // A root or category row clears the fields and the viewer.
        tree()->setRow(0);
        QCOMPARE(control("txtDoc_Name")->text(), QString());
        QCOMPARE(category()->listIndex(), -1);
        QVERIFY(viewer()->isEmpty());
    }

    void doubleClickOpensTheStoredFile()
    {
        const qint64 id = attach("Manual", m_permits, "pdf", "Bus", m_bus, pdf("m.pdf", 1));
        attach("Lost", m_permits, "pdf", "Bus", m_bus);
        makeHost(HostKind::Bus, QString::number(m_bus));
        QStringList opened;
        platform::setOpenResponder([&](const QString& p) {
            opened << p;
            return true;
        });
        // A category row and a document without a file open nothing; only an existing stored file
        // is handed to the open responder.
        tree()->setRow(1); // the category row
        m_panel->fgTree_DblClick();
        tree()->setRow(rowOf("Lost"));
        m_panel->fgTree_DblClick();
        QCOMPARE(opened, QStringList());
        tree()->setRow(rowOf("Manual"));
        m_panel->fgTree_DblClick();
        QCOMPARE(opened, QStringList{gDocumentFolder + QString::number(id) + ".pdf"});
    }

    void categoryTypeAhead()
    {
        documents::saveCategory(std::nullopt, "Photos");
        makeHost(HostKind::Bus, QString::number(m_bus));
        gKeyPressDelay = 5;
        // Typed "ph" picks Photos over Permits, which shares only the 'p'.
        QTest::keyClicks(category(), "ph");
        QCOMPARE(category()->text(), QString("Photos"));
        // A further key that matches no category leaves Photos chosen.
        QTest::keyClicks(category(), "x");
        QCOMPARE(category()->text(), QString("Photos"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestDocumentPanel)
#include "tst_documentpanel.moc"
