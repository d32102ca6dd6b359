/*
 * Tests the document store against a fresh database and a temporary directory per test function.
 * The directory holds a "docs" folder for stored files and a "src" folder for files to attach.
 * Each test builds a DocumentChange with change() and passes it to updateDocument along with the
 * document folder. It then checks the Documents and DocumentMap rows and the folder's file
 * listing. init has to run first each time: it resets program state, recreates the database, sets
 * the entering user and creates the two categories that change() and the tests refer to.
 */
#include "core/Globals.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentStore.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/Rows.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using documents::DocumentChange;
using testsupport::count;

// Documents, their attachments and stored files, and the categories, on a
// fresh database with a document folder of its own.
class TestDocumentStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;  // the document folder, ending with "/"
    QString m_sources; // where the files to attach come from
    // Ids of the two categories created in init; change() puts new documents in m_permits unless a
    // test overrides it.
    qint64 m_permits = 0;
    qint64 m_insurance = 0;

    // Writes the bytes to a file of that name in the sources folder and returns its full path; a
    // short or failed write stops the whole run with qFatal, so no test goes on with a partial
    // source file.
    QString source(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_sources + name;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    // Returns the literal "<missing>" when the file cannot be opened, so a failed QCOMPARE shows a
    // readable value rather than an empty array.
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList folderFiles() const
    {
        // Lists files only, including hidden and system ones, sorted by name, so a stray hidden or
        // temporary file left by a failed copy shows up in comparisons; subfolders are not listed.
        return QDir(m_folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // Builds a change named "Registration" in the Permits category, attached by default to map
    // type "Bus" with id 7; an empty src means no file is chosen, and the id is left unset, so the
    // store adds a new document.
    DocumentChange change(const QString& src, const QString& type, const QString& mapType = "Bus",
                          qint64 mapId = 7)
    {
        DocumentChange c;
        c.name = "Registration";
        c.categoryId = m_permits;
        c.fileType = type;
        c.sourcePath = src;
        c.mapType = mapType;
        c.mapId = mapId;
        return c;
    }

private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        gUsername = "clerk";
        // Each test gets its own temporary directory; assigning the new one releases the previous
        // one.
        m_dir = std::make_unique<QTemporaryDir>();
        QDir(m_dir->path()).mkpath("docs");
        QDir(m_dir->path()).mkpath("src");
        // Both paths end with "/", so helpers can append a file name directly.
        m_folder = m_dir->path() + "/docs/";
        m_sources = m_dir->path() + "/src/";
        m_permits = documents::saveCategory(std::nullopt, "Permits");
        m_insurance = documents::saveCategory(std::nullopt, "Insurance");
    }

    void newDocumentIsStoredUnderItsIdAndType()
    {
        // The explicit length keeps the embedded zero bytes in the array, so the comparison below
        // checks a byte-exact binary copy rather than text up to the first zero.
        const QByteArray bytes("%PDF-1.4\0binary\xff\x00tail", 22);
        // The source name has extra dots and an upper-case extension; the stored name below is
        // built only from the new id and the given file type, not from the source name.
        const QString src = source("Front.left.PDF", bytes);
        const qint64 id = documents::updateDocument(m_folder, change(src, "PDF"));

        // The folder holds exactly one file named id + "." + type, for example "5.PDF" for id 5.
        QCOMPARE(folderFiles(), QStringList{QString::number(id) + ".PDF"});
        QCOMPARE(bytesOf(m_folder + QString::number(id) + ".PDF"), bytes);
        // Readable at every workstation, never a program.
        const QFileDevice::Permissions perms =
            QFileInfo(m_folder + QString::number(id) + ".PDF").permissions();
        QVERIFY(perms.testFlag(QFileDevice::ReadOther));
        QVERIFY(!(perms & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther)));
        const auto row = db::selectFirst("SELECT * FROM Documents WHERE ID = ?", {id});
        QVERIFY(row);
        QCOMPARE(row->text("Name"), QString("Registration"));
        QCOMPARE(row->integer("CategoryID"), m_permits);
        QCOMPARE(row->text("FileType"), QString("PDF"));
        // The source's name and location are not recorded; FileName and FileLocation stay empty.
        QCOMPARE(row->text("FileName"), QString());
        QCOMPARE(row->text("FileLocation"), QString());
        QCOMPARE(row->text("EnteredBy"), QString("clerk"));
        // Only the date is compared, so the time of entry does not matter.
        QCOMPARE(row->dateTime("EnteredDate").date(), QDate::currentDate());
        const auto maps = db::select("SELECT * FROM DocumentMap WHERE ImageID = ?", {id});
        QCOMPARE(maps.size(), size_t(1));
        QCOMPARE(maps[0].text("MapType"), QString("Bus"));
        QCOMPARE(maps[0].integer("MapID"), qint64(7));
        QCOMPARE(maps[0].text("EnteredBy"), QString("clerk"));

        // A second Update of the stored document (new name, no file) adds no second attachment.
        DocumentChange again = change(QString(), "PDF");
        // Setting the id turns the call into an update of that row; with no source path the stored
        // file is left as it was, as the byte check below confirms.
        again.id = id;
        again.name = "Registration 2026";
        again.categoryId = m_insurance;
        QCOMPARE(documents::updateDocument(m_folder, again), id);
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap WHERE ImageID = ?", {id}), 1);
        QCOMPARE(db::scalar("SELECT Name FROM Documents WHERE ID = ?", {id}).toString(),
                 QString("Registration 2026"));
        // count() here reads the CategoryID value back, compared as an int with the Insurance
        // category id.
        QCOMPARE(count("SELECT CategoryID FROM Documents WHERE ID = ?", {id}), int(m_insurance));
        QCOMPARE(bytesOf(m_folder + QString::number(id) + ".PDF"), bytes);

        // The same document updated on a ticket adds one attachment of that kind.
        DocumentChange onTicket = change(QString(), "PDF", "SV Ticket", 3);
        onTicket.id = id;
        // Calling twice with the same map type and id still leaves one SV Ticket attachment, so an
        // attachment is added only for a pair the document does not have yet.
        documents::updateDocument(m_folder, onTicket);
        documents::updateDocument(m_folder, onTicket);
        // Two attachments: the original Bus/7 plus one SV Ticket/3.
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap WHERE ImageID = ?", {id}), 2);
        QCOMPARE(
            count(
                "SELECT COUNT(*) FROM DocumentMap WHERE ImageID = ? AND MapType = 'SV Ticket' AND MapID = 3",
                {id}),
            1);
        // usesElsewhere counts the document's attachments other than the given pair: excluding
        // Bus/7 or SV Ticket/3 leaves 1, while Bus/8 excludes nothing and leaves 2.
        QCOMPARE(documents::usesElsewhere(id, "Bus", 7), 1);
        QCOMPARE(documents::usesElsewhere(id, "SV Ticket", 3), 1);
        QCOMPARE(documents::usesElsewhere(id, "Bus", 8), 2);
    }

    // Every row must make updateDocument throw: a source never written, a document folder never
    // created, a file type that would climb out of the folder, one holding a separator, and an
    // empty type.
    void failedCopyLeavesNothing_data()
    {
        QTest::addColumn<bool>("missingSource");
        QTest::addColumn<bool>("missingFolder");
        QTest::addColumn<QString>("type");
        QTest::addRow("missing source") << true << false << "pdf";
        QTest::addRow("missing document folder") << false << true << "pdf";
        QTest::addRow("type leaving the folder") << false << false << "/../../x";
        QTest::addRow("type with a separator") << false << false << "a/b";
        QTest::addRow("no type") << false << false << "";
    }
    void failedCopyLeavesNothing()
    {
        QFETCH(bool, missingSource);
        QFETCH(bool, missingFolder);
        QFETCH(QString, type);
        const QString src = missingSource ? m_sources + "gone.pdf" : source("scan.pdf", "data");
        // The "nowhere" folder is never created, so the copy cannot succeed.
        const QString folder = missingFolder ? m_dir->path() + "/nowhere/" : m_folder;
        bool threw = false;
        try {
            documents::updateDocument(folder, change(src, type));
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);
        // Whatever failed, no Documents or DocumentMap row is left behind.
        QCOMPARE(count("SELECT COUNT(*) FROM Documents"), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap"), 0);
        QCOMPARE(folderFiles(), QStringList());
        // Joining the folder, an id and "/../../x" would land on x in the temporary directory's
        // root; this checks nothing was written there.
        QVERIFY(!QFileInfo::exists(m_dir->path() + "/x"));
        // The temporary root must stay free of files, catching partial copies placed beside the
        // docs folder.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void chosenFileReplacesStoredDocument_data()
    {
        QTest::addColumn<QString>("newType");
        QTest::addColumn<bool>("replaceOldFile");
        // Each test row starts from a stored jpg document with contents "old" and then chooses a
        // new file.
        QTest::addColumn<QStringList>("files"); // after the Update, with {id} for the id
        QTest::addRow("same type") << "jpg" << true << QStringList{"{id}.jpg"};
        QTest::addRow("other type") << "png" << true << QStringList{"{id}.png"};
        QTest::addRow("other letter case") << "JPG" << true << QStringList{"{id}.JPG"};
        // With replaceOldFile off and a different type, the old jpg stays beside the new png.
        QTest::addRow("other type, old file kept") << "png" << false << QStringList{"{id}.jpg", "{id}.png"};
    }
    void chosenFileReplacesStoredDocument()
    {
        QFETCH(QString, newType);
        QFETCH(bool, replaceOldFile);
        QFETCH(QStringList, files);
        const qint64 id = documents::updateDocument(m_folder, change(source("old.jpg", "old"), "jpg"));
        const QString idText = QString::number(id);

        DocumentChange c = change(source("new." + newType, "new"), newType);
        c.id = id;
        c.replaceOldFile = replaceOldFile;
        QCOMPARE(documents::updateDocument(m_folder, c), id);
        QStringList want;
        for (const QString& f : files)
            want << QString(f).replace("{id}", idText);
        // Sorted because folderFiles lists by name.
        want.sort();
        QCOMPARE(folderFiles(), want);
        // The stored file of the new type holds the new bytes and the row records that type, while
        // there is still one document and one attachment.
        QCOMPARE(bytesOf(m_folder + idText + "." + newType), QByteArray("new"));
        QCOMPARE(db::scalar("SELECT FileType FROM Documents WHERE ID = ?", {id}).toString(), newType);
        QCOMPARE(count("SELECT COUNT(*) FROM Documents"), 1);
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap"), 1);
    }

    void failedReplaceKeepsTheOldDocument()
    {
        const qint64 id = documents::updateDocument(m_folder, change(source("old.jpg", "old"), "jpg"));
        DocumentChange c = change(m_sources + "vanished.png", "png");
        c.id = id;
        c.name = "Renamed";
        // The source was never written, so the copy fails with FileError.
        QVERIFY_THROWS_EXCEPTION(documents::FileError, documents::updateDocument(m_folder, c));
        QCOMPARE(folderFiles(), QStringList{QString::number(id) + ".jpg"});
        QCOMPARE(bytesOf(m_folder + QString::number(id) + ".jpg"), QByteArray("old"));
        const auto row = db::selectFirst("SELECT Name, FileType FROM Documents WHERE ID = ?", {id});
        // The rename to "Renamed" is not saved either: when the file cannot be copied, the row
        // keeps its old name and type.
        QCOMPARE(row->text("Name"), QString("Registration"));
        QCOMPARE(row->text("FileType"), QString("jpg"));
    }

    void storedFileItselfIsNotCopiedOntoItself()
    {
        const qint64 id = documents::updateDocument(m_folder, change(source("a.pdf", "stored"), "pdf"));
        const QString stored = m_folder + QString::number(id) + ".pdf";
        // The chosen source is the stored file itself.
        DocumentChange c = change(stored, "pdf");
        c.id = id;
        documents::updateDocument(m_folder, c);
        // Choosing the stored file leaves its bytes intact and adds no second file.
        QCOMPARE(bytesOf(stored), QByteArray("stored"));
        QCOMPARE(folderFiles(), QStringList{QString::number(id) + ".pdf"});
    }

    void documentRemovedAtAnotherWorkstation()
    {
        DocumentChange c = change(source("a.pdf", "x"), "pdf");
        // No document with id 999 exists in the fresh database, so the update of it fails with
        // db::Error.
        c.id = 999;
        QVERIFY_THROWS_EXCEPTION(db::Error, documents::updateDocument(m_folder, c));
        // The failed update adds no attachment and copies no file.
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap"), 0);
        QCOMPARE(folderFiles(), QStringList());
    }

    void removeDeletesRowsAndFile_data()
    {
        QTest::addColumn<bool>("fileMissing");
        QTest::addRow("file present") << false;
        QTest::addRow("file already missing") << true;
    }
    void removeDeletesRowsAndFile()
    {
        QFETCH(bool, fileMissing);
        const qint64 keep = documents::updateDocument(m_folder, change(source("k.pdf", "keep"), "pdf"));
        const qint64 id = documents::updateDocument(m_folder, change(source("r.PDF", "remove"), "PDF"));
        // Adds a second Bus/7 row for the same document; removal has to delete both.
        db::insertRow("DocumentMap",
                      {{"ImageID", id}, {"MapType", "Bus"}, {"MapID", 7}}); // a duplicate attachment
        if (fileMissing)
            QVERIFY(QFile::remove(m_folder + QString::number(id) + ".PDF"));
        // Both attachments are Bus/7, so none remain elsewhere.
        QCOMPARE(documents::usesElsewhere(id, "Bus", 7), 0);
        documents::removeDocument(m_folder, id);
        QCOMPARE(count("SELECT COUNT(*) FROM Documents WHERE ID = ?", {id}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap WHERE ImageID = ?", {id}), 0);
        // Only the other document's file remains, and its single attachment is untouched.
        QCOMPARE(folderFiles(), QStringList{QString::number(keep) + ".pdf"});
        QCOMPARE(count("SELECT COUNT(*) FROM DocumentMap WHERE ImageID = ?", {keep}), 1);
    }

    void categories()
    {
        const qint64 again = documents::saveCategory(std::nullopt, "Permits"); // names need not be unique
        const auto all = documents::categories();
        // Three categories, listed by name: Insurance, then both Permits.
        QCOMPARE(all.size(), size_t(3));
        QCOMPARE(all[0].name, QString("Insurance"));
        QCOMPARE(all[1].name, QString("Permits"));
        QCOMPARE(all[2].name, QString("Permits"));

        // Renaming an existing category returns its own id.
        QCOMPARE(documents::saveCategory(m_insurance, "Insurance Papers"), m_insurance);
        QCOMPARE(documents::category(m_insurance)->name, QString("Insurance Papers"));

        documents::updateDocument(m_folder, change(source("a.pdf", "a"), "pdf"));
        // Counts go by category id, not name: the new document went to m_permits, so the second
        // "Permits" category counts 0 and can be deleted.
        QCOMPARE(documents::documentsInCategory(m_permits), 1);
        QCOMPARE(documents::documentsInCategory(again), 0);
        documents::deleteCategory(again);
        QVERIFY(!documents::category(again));
        // A category deleted at another workstation cannot be renamed.
        QVERIFY_THROWS_EXCEPTION(db::Error, documents::saveCategory(again, "Back"));
        QVERIFY(!documents::category(again));
    }

    // Names sort ignoring letter case, on both engines whatever the server's locale.
    void namesSortIgnoringCase()
    {
        const qint64 registration = documents::saveCategory(std::nullopt, "Registration");
        const qint64 lower = documents::saveCategory(std::nullopt, "insurance");
        QStringList names;
        for (const auto& c : documents::categories())
            names << c.name;
        // "Insurance" and "insurance" are equal ignoring case; the expected list keeps them next
        // to each other, ahead of Permits and Registration.
        QCOMPARE(names, (QStringList{"Insurance", "insurance", "Permits", "Registration"}));

        auto add = [&](const QString& name, qint64 cat) {
            // Documents with no file, all attached to Bus 7.
            DocumentChange c = change(QString(), "pdf", "Bus", 7);
            c.name = name;
            c.categoryId = cat;
            return documents::updateDocument(m_folder, c);
        };
        add("Banana", registration);
        add("apple", registration);
        add("cherry", lower);
        add("Cherry", m_insurance);
        QStringList tree;
        for (const auto& e : documents::rootEntries(documents::RootQuery::Attached, "Bus", 7))
            tree << e.catName + "/" + e.docName;
        // Each category stays in one piece even beside one spelled in another case.
        QCOMPARE(tree, (QStringList{"Insurance/Cherry", "insurance/cherry", "Registration/apple",
                                    "Registration/Banana"}));
    }

    // Two categories of one name are one row of the tree: its documents come
    // in name order, whichever category holds them.
    void sameCategoryNameListsDocumentsByName()
    {
        const qint64 second = documents::saveCategory(std::nullopt, "Insurance");
        // The second Insurance category has the higher id.
        QVERIFY(second > m_insurance);
        // The documents are split so that sorting by category id first would give Mid and Zed
        // before Amy; the expected tree instead lists Amy, Mid, Zed.
        for (const auto& [name, cat] : {std::pair<QString, qint64>{"Zed policy", m_insurance},
                                        {"Amy policy", second},
                                        {"Mid policy", m_insurance}}) {
            DocumentChange c = change(QString(), "pdf", "Bus", 7);
            c.name = name;
            c.categoryId = cat;
            documents::updateDocument(m_folder, c);
        }
        QStringList tree;
        for (const auto& e : documents::rootEntries(documents::RootQuery::Attached, "Bus", 7))
            tree << e.catName + "/" + e.docName;
        QCOMPARE(tree, (QStringList{"Insurance/Amy policy", "Insurance/Mid policy", "Insurance/Zed policy"}));
    }

    void rootQueries()
    {
        using documents::RootQuery;
        // Builds one bus with a ticket and an action, and a second bus with its own ticket and
        // action, so every query has documents it must leave out.
        const qint64 bus = db::insert("Bus", {{"Name", "Coach 7"}});
        const qint64 otherBus = db::insert("Bus", {{"Name", "Coach 8"}});
        const qint64 ticket = db::insert("ServologTicket", {{"BusID", bus}});
        const qint64 otherTicket = db::insert("ServologTicket", {{"BusID", otherBus}});
        const qint64 action = db::insert("ServologAction", {{"TicketID", ticket}});
        db::insert("ServologAction", {{"TicketID", otherTicket}});

        auto add = [&](const QString& name, qint64 cat, const QString& type, const QString& mapType,
                       qint64 mapId) {
            DocumentChange c = change(QString(), type, mapType, mapId);
            c.name = name;
            c.categoryId = cat;
            return documents::updateDocument(m_folder, c);
        };
        const qint64 b = add("B", m_permits, "pdf", "Bus", bus);
        // Two documents are both named "A"; the expected order puts the jpg one, added later,
        // ahead of the png one.
        const qint64 a2 = add("A", m_permits, "png", "Bus", bus);
        const qint64 a1 = add("A", m_permits, "jpg", "Bus", bus);
        const qint64 c = add("C", m_insurance, "pdf", "Bus", bus);
        add("Other", m_permits, "pdf", "Bus", otherBus);
        const qint64 t = add("T", m_permits, "pdf", "SV Ticket", ticket);
        add("T2", m_permits, "pdf", "SV Ticket", otherTicket);
        const qint64 ac = add("Act", m_insurance, "pdf", "SV Action", action);

        auto ids = [](const std::vector<documents::TreeEntry>& entries) {
            QStringList out;
            for (const auto& e : entries)
                out << e.docId;
            return out;
        };
        auto text = [](qint64 v) { return QString::number(v); };
        const auto own = documents::rootEntries(RootQuery::Attached, "Bus", bus);
        // The Insurance category comes first with C, then the Permits documents A, A, B; Other on
        // the second bus is absent.
        QCOMPARE(ids(own), (QStringList{text(c), text(a1), text(a2), text(b)}));
        QCOMPARE(own[0].catName, QString("Insurance"));
        QCOMPARE(own[0].catId, text(m_insurance));
        QCOMPARE(own[1].docType, QString("jpg"));
        // Each entry carries a non-empty map id.
        QVERIFY(!own[0].mapId.isEmpty());
        // TicketsOfBus reaches T through its ticket's BusID; T2, on the other bus's ticket, is
        // left out.
        QCOMPARE(ids(documents::rootEntries(RootQuery::TicketsOfBus, "Bus", bus)), QStringList{text(t)});
        // ActionsOfBus reaches Act through action, ticket and bus in turn.
        QCOMPARE(ids(documents::rootEntries(RootQuery::ActionsOfBus, "Bus", bus)), QStringList{text(ac)});
        QCOMPARE(ids(documents::rootEntries(RootQuery::Attached, "SV Ticket", ticket)), QStringList{text(t)});
        // No document is attached as "Driver", so the query finds nothing even with an id in use
        // for a bus.
        QVERIFY(documents::rootEntries(RootQuery::Attached, "Driver", bus).empty());
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestDocumentStore)
#include "tst_documentstore.moc"
