/*
 * Tests the reader for the program's config file. readConfigFields splits text into fields: commas
 * and line breaks both separate, leading spaces are skipped, and quotes keep commas inside a
 * field. ReadConfigFile takes the fields by position only: a title, then thirteen label and value
 * pairs whose labels are ignored, with each value stored in its global. Because only position
 * counts, an extra empty field shifts every later value. A missing file or one with too few values
 * raises ConfigError with a message that says which.
 */
#include "core/ConfigFile.h"
#include "core/Globals.h"
#include "support/Fixture.h"

#include <QTemporaryDir>

namespace {
// A title plus 13 label and value pairs, 27 fields in all; the connection string is quoted because
// it holds commas.
const char* const kFull = "\"Zelvanto\"\n"
                          "\"Connection\",\"Driver=SQLite;Database=C:\\data\\z.db;Mode=a,b\"\n"
                          "\"Pictures\",\"/data/pictures/\"\n"
                          "\"Leases\",\"/data/leases/\"\n"
                          "\"Documents\",\"/data/documents/\"\n"
                          "\"Suffix\",\" Commission\"\n"
                          "\"Prefix\",\"Driver:\"\n"
                          "\"Default\",\"Bus Income\"\n"
                          "\"Trailer\",\"Trailer Income\"\n"
                          "\"Engine\",\"Engine Income\"\n"
                          "\"Driver\",\"Driver Pay\"\n"
                          "\"Linen\",\"Linen\"\n"
                          "\"BusWash\",\"Bus Wash\"\n"
                          "\"AddDriver\",\"Add Driver\"\n";
} // namespace

class TestConfigFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const QByteArray& content)
    {
        // Always the same path, truncated, so each call replaces the previous content.
        const QString path = m_dir.filePath("config.txt");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }

private slots:
    void fields_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("fields");
        QTest::addRow("commas") << "a,b,c" << QStringList{"a", "b", "c"};
        QTest::addRow("line breaks count as commas") << "a\nb\r\nc" << QStringList{"a", "b", "c"};
        // Only leading blanks are skipped; text after a closing quote is dropped up to the next
        // separator.
        QTest::addRow("leading spaces skipped") << "  a,   b" << QStringList{"a", "b"};
        QTest::addRow("quoted keeps commas") << "\"x,y;z\",b" << QStringList{"x,y;z", "b"};
        QTest::addRow("after closing quote skipped") << "\"x\" junk,b" << QStringList{"x", "b"};
        // An empty field still takes a position, which is what shifts values in
        // emptyLineShiftsLaterValues.
        QTest::addRow("two separators give empty field") << "a,,b" << QStringList{"a", "", "b"};
        QTest::addRow("empty line gives empty field") << "a\n\nb" << QStringList{"a", "", "b"};
        QTest::addRow("quoted empty") << "\"\",b" << QStringList{"", "b"};
        QTest::addRow("unterminated quote runs to end") << "\"abc" << QStringList{"abc"};
    }
    void fields()
    {
        QFETCH(QString, content);
        QFETCH(QStringList, fields);
        QCOMPARE(core::readConfigFields(content), fields);
    }

    void quotedConnectionStringKeptWhole()
    {
        core::ReadConfigFile(write(kFull));
        QCOMPARE(gConnectionString, QString("Driver=SQLite;Database=C:\\data\\z.db;Mode=a,b"));
        QCOMPARE(gImageFolder, QString("/data/pictures/"));
        QCOMPARE(gLeaseFolder, QString("/data/leases/"));
        QCOMPARE(gDocumentFolder, QString("/data/documents/"));
        QCOMPARE(gQBOwnerAccountSuffix, QString(" Commission"));
        QCOMPARE(gQBAccountAddDriver, QString("Add Driver"));
    }

    void layoutsReadTheSame_data()
    {
        QTest::addColumn<QByteArray>("content");
        QByteArray misspelt(kFull);
        // Labels are never checked, so misspelt labels still read the same values.
        misspelt.replace("\"Pictures\"", "\"Bilder\"").replace("\"Leases\"", "\"Leeses\"");
        QTest::addRow("misspelt labels") << misspelt;
        QByteArray perLine(kFull);
        perLine.replace("\",\"", "\"\n\"");
        QTest::addRow("one field per line") << perLine;
        QByteArray oneLine(kFull);
        oneLine.replace("\n", ",");
        QTest::addRow("all on one line") << oneLine;
        QByteArray crlf(kFull);
        crlf.replace("\n", "\r\n");
        QTest::addRow("CR LF line ends") << crlf;
    }
    void layoutsReadTheSame()
    {
        QFETCH(QByteArray, content);
        core::ReadConfigFile(write(content));
        QCOMPARE(gConnectionString, QString("Driver=SQLite;Database=C:\\data\\z.db;Mode=a,b"));
        QCOMPARE(gImageFolder, QString("/data/pictures/"));
        QCOMPARE(gDocumentFolder, QString("/data/documents/"));
        QCOMPARE(gQBAccountAddDriver, QString("Add Driver"));
    }

    void emptyLineShiftsLaterValues()
    {
        QByteArray content(kFull);
        // The extra line break makes an empty field in the lease label's place, so "Leases"
        // becomes the lease value, "Documents" becomes the document value, and the last label
        // "AddDriver" becomes the add-driver value.
        content.replace("\"Leases\"", "\n\"Leases\"");
        core::ReadConfigFile(write(content));
        QCOMPARE(gImageFolder, QString("/data/pictures/"));
        // The empty field took the lease folder's label place; the label became the value.
        QCOMPARE(gLeaseFolder, QString("Leases"));
        QCOMPARE(gDocumentFolder, QString("Documents"));
        QCOMPARE(gQBAccountAddDriver, QString("AddDriver"));
    }

    void missingOrShortFileIsReported()
    {
        try {
            // A file that does not exist raises ConfigError naming the file.
            core::ReadConfigFile(m_dir.filePath("none.txt"));
            QFAIL("a missing file must be reported");
        } catch (const core::ConfigError& e) {
            QVERIFY(e.message().contains("none.txt"));
            QVERIFY(e.message().contains("does not exist"));
        }
        QByteArray shortFile(kFull);
        // Cutting before "Linen" leaves the title and 10 pairs, Connection through Driver, hence
        // "10 of its thirteen values".
        shortFile.truncate(shortFile.indexOf("\"Linen\""));
        try {
            core::ReadConfigFile(write(shortFile));
            QFAIL("a short file must be reported");
        } catch (const core::ConfigError& e) {
            QVERIFY2(e.message().contains("10 of its thirteen values"), qPrintable(e.message()));
        }
    }
};

ZV_TEST_MAIN(TestConfigFile)
#include "tst_configfile.moc"
