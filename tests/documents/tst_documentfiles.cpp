/*
 * Unit tests for the document store's pure functions, written as Qt Test data-driven slots. They
 * cover how a chosen path splits into a name and a type, which types may be stored, and how a
 * stored file's path is built or refused. They also cover the open dialog's filter entries, the
 * tree lines built from per-root query results, the per-host profiles and the not-found picture.
 * Each *_data slot declares columns and rows; its partner slot reads them with QFETCH and checks
 * results against a named column with QTEST, so a new case needs only a new row.
 */
#include "documents/DocumentFiles.h"
#include "documents/DocumentTree.h"
#include "documents/NotFoundPicture.h"
#include "support/Fixture.h"

#include <QDir>
#include <QTemporaryDir>

// The pure rules of the document store: names and types from a path, the
// stored file's name, the dialog's filter list and the tree's rows.
class TestDocumentFiles : public QObject {
    Q_OBJECT

    static documents::TreeEntry doc(const QString& id, const QString& name, const QString& cat,
                                    const QString& catId, const QString& type)
    {
        // Builds a tree entry whose last field is "m" plus the id, so every document line in
        // treeGroupsByCategory ends in a cell tying it back to its input, e.g. id "3" gives "m3".
        return {id, name, cat, catId, type, "m" + id};
    }

private slots:
    void nameAndType_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        // The expected name runs from the last separator before the first dot up to that dot, and
        // the type from the last dot on, with letter case kept: "Front.left.PDF" gives "Front" and
        // "PDF".
        QTest::addRow("upper-case type, dot in name") << "C:\\Scans\\Front.left.PDF"
                                                      << "Front"
                                                      << "PDF";
        // Here the first dot sits in a folder, so the name comes from that folder ("Old") while
        // the type still comes from the last dot.
        QTest::addRow("dot in a folder") << "C:\\Old.Scans\\Title.pdf"
                                         << "Old"
                                         << "pdf";
        QTest::addRow("linux path") << "/home/ann/scans/Title Page.JPG"
                                    << "Title Page"
                                    << "JPG";
        QTest::addRow("linux dot folder") << "/home/ann/v1.2/plan.tif"
                                          << "v1"
                                          << "tif";
        // With no dot at all the type is the whole path, which isStorableType then refuses (see
        // its "whole path" row).
        QTest::addRow("no dot") << "/home/ann/README"
                                << "README"
                                << "/home/ann/README";
    }
    void nameAndType()
    {
        QFETCH(QString, path);
        const auto nt = documents::nameAndTypeFromPath(path);
        QTEST(nt.name, "name");
        QTEST(nt.type, "type");
    }

    void storableTypes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("storable");
        QTest::addRow("pdf") << "pdf" << true;
        QTest::addRow("PDF") << "PDF" << true;
        QTest::addRow("docx") << "docx" << true;
        // Ten characters is the longest type accepted and eleven is refused; digits are allowed
        // and letter case does not matter.
        QTest::addRow("ten") << "abcdefghi0" << true;
        QTest::addRow("eleven") << "abcdefghi01" << false;
        QTest::addRow("empty") << "" << false;
        // The refused rows cover an empty type, either path separator, dots, a blank and a
        // non-ASCII letter.
        QTest::addRow("slash") << "p/df" << false;
        QTest::addRow("backslash") << "p\\df" << false;
        QTest::addRow("dots") << ".." << false;
        QTest::addRow("whole path") << "/home/ann/README" << false;
        QTest::addRow("blank") << "p df" << false;
        QTest::addRow("accented") << QString::fromUtf8("pdé") << false;
    }
    void storableTypes()
    {
        QFETCH(QString, type);
        QTEST(documents::isStorableType(type), "storable");
    }

    void storedPaths_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("path"); // empty: refused
        // The folder may end in '/', '\\' or nothing; each form yields one '/' before the file,
        // which is the id, a dot and the type as given.
        QTest::addRow("slash-ended folder") << "/data/docs/"
                                            << "57"
                                            << "pdf"
                                            << "/data/docs/57.pdf";
        QTest::addRow("type keeps its case") << "/data/docs/"
                                             << "57"
                                             << "PDF"
                                             << "/data/docs/57.PDF";
        QTest::addRow("folder without separator") << "/data/docs"
                                                  << "8"
                                                  << "jpg"
                                                  << "/data/docs/8.jpg";
        QTest::addRow("backslash-ended folder") << "/data/docs\\"
                                                << "8"
                                                << "jpg"
                                                << "/data/docs/8.jpg";
        // From here on every row is refused: a type holding a separator, an id with non-digits or
        // none at all, and an empty folder.
        QTest::addRow("type leaving the folder") << "/data/docs/"
                                                 << "57"
                                                 << "/../../etc/passwd"
                                                 << "";
        QTest::addRow("type with separator") << "/data/docs/"
                                             << "57"
                                             << "x/y"
                                             << "";
        QTest::addRow("id leaving the folder") << "/data/docs/"
                                               << "../57"
                                               << "pdf"
                                               << "";
        QTest::addRow("id not a number") << "/data/docs/"
                                         << "5x"
                                         << "pdf"
                                         << "";
        QTest::addRow("no id") << "/data/docs/"
                               << ""
                               << "pdf"
                               << "";
        QTest::addRow("no folder") << ""
                                   << "57"
                                   << "pdf"
                                   << "";
    }
    void storedPaths()
    {
        QFETCH(QString, folder);
        QFETCH(QString, id);
        QFETCH(QString, type);
        QFETCH(QString, path);
        const auto got = documents::storedFilePath(folder, id, type);
        // value_or turns a refused (empty optional) result into an empty string, which is how the
        // empty path column stands for refusal.
        QCOMPARE(got.value_or(QString()), path);
        // Only refused rows check the throwing variant, which must raise FileError exactly where
        // storedFilePath returns nothing.
        if (path.isEmpty())
            QVERIFY_THROWS_EXCEPTION(documents::FileError,
                                     documents::requireStoredFilePath(folder, id, type));
    }

    void filterList()
    {
        const QStringList entries = documents::documentFilterEntries();
        const QStringList descriptions = {"Bitmap Files",
                                          "JPEG Files",
                                          "PCX Files",
                                          "PNG Files",
                                          "GIF Files",
                                          "Wireless Bitmap Files",
                                          "Adobe Photoshop Files",
                                          "TIFF Files",
                                          "PDF Files",
                                          "All Files"};
        // Ten entries, each starting with its description and " (" in this order, with "All Files"
        // last.
        QCOMPARE(entries.size(), 10);
        for (int i = 0; i < 10; ++i)
            QVERIFY2(entries[i].startsWith(descriptions[i] + " ("), qPrintable(entries[i]));
        // The dialog's preset index equals the entry count, and the single filter string is the
        // entries joined with '|'.
        QCOMPARE(documents::kDocumentFilterIndex, 10);
        QCOMPARE(documents::documentFilter(), entries.join('|'));
        // JPEG lists both spellings of its extension, each in lower and upper case.
        QCOMPARE(entries[1], QString("JPEG Files (*.jpg *.JPG *.jpeg *.JPEG)"));

        // "All Files" lists the twelve supported types in both letter cases, and nothing else.
        const QString all = entries[9];
        // Takes the text after the first '(', drops the closing ')' and splits on blanks, so "All
        // Files (*.a *.A)" would give two patterns.
        const QStringList patterns = all.mid(all.indexOf('(') + 1).chopped(1).split(' ');
        QCOMPARE(patterns.size(), 24);
        // Each sample name, in assorted letter cases, must match at least one pattern.
        for (const char* file : {"X.PDF", "x.pdf", "scan.Tif", "a.JPEG", "b.wbmp"}) {
            bool listed = false;
            for (const QString& p : patterns)
                listed = listed || QDir::match(p, file);
            // QDir::match ignores case; the exact patterns still hold both cases.
            QVERIFY2(listed, file);
        }
        QVERIFY(patterns.contains("*.PDF"));
        QVERIFY(patterns.contains("*.pdf"));
        // No catch-all pattern, so the last entry admits only the supported types.
        QVERIFY(!patterns.contains("*.*"));
    }

    void pdfTypes()
    {
        // The check ignores letter case but needs the whole type to be pdf, so "pdfx" fails.
        QVERIFY(documents::isPdfType("pdf"));
        QVERIFY(documents::isPdfType("PdF"));
        QVERIFY(!documents::isPdfType("pdfx"));
        QVERIFY(!documents::isPdfType("jpg"));
    }

    void treeOfBusWithoutDocuments()
    {
        const auto profile = documents::hostProfile(documents::HostKind::Bus);
        std::vector<documents::RootResult> roots;
        // Each root of the bus profile gets a result with no entries, as queries that found
        // nothing would give.
        for (const auto& r : profile.roots)
            roots.push_back({r.caption, {}});
        const auto lines = documents::buildTree(roots, profile.boldRoots);
        // With no documents only the three root lines remain; they are bold because the bus
        // profile asks for bold roots, and their hidden id cell is empty.
        QCOMPARE(lines.size(), size_t(3));
        const QStringList captions = {"Bus Documents", "Servolog Tickets", "Servolog Actions"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(lines[size_t(i)].cells[0], captions[i]);
            QVERIFY(lines[size_t(i)].isNode());
            QCOMPARE(lines[size_t(i)].level, 0);
            QVERIFY(lines[size_t(i)].bold);
            QCOMPARE(lines[size_t(i)].cells[documents::kColDocID], QString());
        }
    }

    void treeGroupsByCategory()
    {
        // Rows arrive ordered by category, name, type; a category row opens
        // each run of one exact category name, afresh under every root.
        const std::vector<documents::RootResult> roots = {
            {"Documents",
             {doc("3", "C", "Insurance", "2", "pdf"), doc("1", "A", "Permits", "1", "jpg"),
              doc("4", "A", "Permits", "1", "png"), doc("2", "B", "Permits", "1", "pdf"),
              doc("5", "D", "permits", "7", "pdf")}},
            {"Second", {doc("6", "E", "Permits", "1", "pdf")}},
        };
        // Bold roots off: root lines come out plain, yet category lines are still bold.
        const auto lines = documents::buildTree(roots, false);
        QStringList got;
        // Each line becomes kind:level:cells:bold; kinds 0, 1 and 2 are root, category and
        // document lines, and a document's cells are name, type, id, category id and the last
        // entry field.
        for (const auto& l : lines)
            got << QStringLiteral("%1:%2:%3:%4")
                       .arg(int(l.kind))
                       .arg(l.level)
                       .arg(l.cells.join(','))
                       .arg(l.bold ? "b" : "");
        // Insurance opens before Permits because input order is kept; "permits" in lower case gets
        // its own category line, and "Second" opens Permits again beneath itself.
        const QStringList want = {
            "0:0:Documents,,,,:", "1:1:Insurance,,,,:b", "2:2:C,pdf,3,2,m3:", "1:1:Permits,,,,:b",
            "2:2:A,jpg,1,1,m1:",  "2:2:A,png,4,1,m4:",   "2:2:B,pdf,2,1,m2:", "1:1:permits,,,,:b",
            "2:2:D,pdf,5,7,m5:",  "0:0:Second,,,,:",     "1:1:Permits,,,,:b", "2:2:E,pdf,6,1,m6:",
        };
        QCOMPARE(got, want);
    }

    void hostProfiles()
    {
        using documents::HostKind;
        // Each host kind maps to its own map type string; the panel tests attach documents under
        // these same strings.
        QCOMPARE(documents::hostProfile(HostKind::Bus).mapType, QString("Bus"));
        QCOMPARE(documents::hostProfile(HostKind::Driver).mapType, QString("Driver"));
        QCOMPARE(documents::hostProfile(HostKind::Ticket).mapType, QString("SV Ticket"));
        QCOMPARE(documents::hostProfile(HostKind::Action).mapType, QString("SV Action"));
        // Of the two kinds checked, driver refuses drops and bus takes them; ticket and action
        // roots are plain while driver roots are bold.
        QVERIFY(!documents::hostProfile(HostKind::Driver).takesDroppedFiles);
        QVERIFY(documents::hostProfile(HostKind::Bus).takesDroppedFiles);
        QVERIFY(!documents::hostProfile(HostKind::Ticket).boldRoots);
        QVERIFY(!documents::hostProfile(HostKind::Action).boldRoots);
        QVERIFY(documents::hostProfile(HostKind::Driver).boldRoots);
        QCOMPARE(documents::hostProfile(HostKind::Driver).roots.front().caption, QString("Driver Documents"));
        QCOMPARE(documents::hostProfile(HostKind::Ticket).roots.front().caption, QString("Documents"));
    }

    void notFoundPictureIsWrittenOnce()
    {
        // A fresh temporary folder given with a trailing '/', since the picture's path here is the
        // folder plus the file name.
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        // The first call writes NotFound.bmp, which must then load as a BMP.
        QVERIFY(documents::ensureNotFoundPicture(folder));
        const QString path = folder + "NotFound.bmp";
        QVERIFY(!QImage(path, "BMP").isNull());
        // An existing picture (the firm's own, say) is left alone.
        QImage own(10, 10, QImage::Format_RGB32);
        own.fill(Qt::green);
        QVERIFY(own.save(path, "BMP"));
        QVERIFY(documents::ensureNotFoundPicture(folder));
        QCOMPARE(QImage(path, "BMP").size(), QSize(10, 10));
        // A folder that does not exist and an empty folder both give false.
        QVERIFY(!documents::ensureNotFoundPicture(dir.path() + "/missing/"));
        QVERIFY(!documents::ensureNotFoundPicture(QString()));
    }
};

ZV_TEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
