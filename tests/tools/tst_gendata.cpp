// The ten-year office generator: a small office holds what the benchmarks
// look for, its money adds up, and the same seed writes the same office.

#include "support/Fixture.h"

#include "core/Users.h"
#include "gendata/Office.h"
#include "gendata/StagedOffice.h"
#include "gendata/Texts.h"
#include "platform/Gazetteer.h"
#include "platform/accounting/AccountingLedger.h"
#include "platform/db/Database.h"
#include "schedules/RouteRules.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The office's rows that do not carry the moment of the run, as one text.
QStringList fingerprint()
{
    QStringList out;
    for (const char* sql :
         {"SELECT ID, Name, City, Inactive FROM Customer ORDER BY ID",
          "SELECT ID, Name, Type, OwnerID, Inactive FROM Bus ORDER BY ID",
          "SELECT ID, CustomerID, TourName, Status, TotalTourBudget FROM Tour ORDER BY ID",
          "SELECT TourID, ID, BusID, DriverID, StartDate, EndDate, BusTotal, IncludedInContract FROM "
          "TourItems "
          "ORDER BY TourID, ID",
          "SELECT ID, TourID, InvoiceDate, SubTotal, Tax, InvoiceTotal, Paid, QBID FROM Invoice ORDER BY ID",
          "SELECT ID, InvoiceID, PaymentDate, Amount, PaymentMethod FROM InvoicePayments ORDER BY ID"}) {
        for (const db::Row& r : db::select(QString::fromLatin1(sql))) {
            QStringList cells;
            for (int i = 0; i < r.columnCount(); ++i)
                cells << r.value(i).toString();
            out << cells.join('|');
        }
    }
    return out;
}

// Lines of tours that are no quotes starting on a day of one bus (or driver)
// that an earlier one still holds, travel days included: what the calendars
// would show as "Overlap".
int sharedDays(const char* who)
{
    std::map<qint64, std::vector<std::pair<QDate, QDate>>> taken;
    for (const db::Row& r :
         db::select(QString("SELECT l.%1 AS Who, l.StartDate, l.EndDate, l.TravelDaysIn, "
                            "l.TravelDaysOut FROM TourItems l JOIN Tour t ON t.ID = l.TourID "
                            "WHERE l.%1 > 0 AND t.Status NOT LIKE 'Quote%'")
                        .arg(QLatin1String(who))))
        taken[r.integer("Who")].push_back({r.date("StartDate").addDays(-qint64(r.number("TravelDaysIn"))),
                                           r.date("EndDate").addDays(qint64(r.number("TravelDaysOut")))});
    int shared = 0;
    for (auto& [id, days] : taken) {
        std::sort(days.begin(), days.end());
        QDate held;
        for (const auto& [from, to] : days) {
            if (held.isValid() && from <= held)
                ++shared;
            held = std::max(held, to);
        }
    }
    return shared;
}

struct Run {
    int exitCode = -1;
    QString output;
};

// The generator as a user runs it.
Run generate(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(ZELVANTO_GENDATA_EXE, args);
    const bool finished = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit;
    return {finished ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

// The files of a folder, and the bytes of one of them.
QString filesAndBytes(const QString& folder, const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return QDir(folder).entryList(QDir::Files).join(',') + ':' + f.readAll().toHex();
}

void writeFile(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray fileBytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The statements on a SQLite file of its own connection, then `whileOpen`,
// then the connection is closed.
void onFile(const QString& file, const QStringList& statements, const std::function<void()>& whileOpen = {})
{
    {
        QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "elsewhere");
        d.setDatabaseName(file);
        QVERIFY(d.open());
        for (const QString& sql : statements)
            QVERIFY2(QSqlQuery(d).exec(sql), qPrintable(sql));
        if (whileOpen)
            whileOpen();
    }
    QSqlDatabase::removeDatabase("elsewhere");
}

// A file that SQLite keeps beside a database (suffix "-wal", "-shm" or
// "-journal"), as it stands while another database with a table and rows is
// being written.
QByteArray sideFileOfAnother(const QString& folder, const QString& suffix)
{
    const QString file = QDir(folder).filePath("another.db");
    const bool wal = suffix != "-journal";
    QStringList statements{wal ? "PRAGMA journal_mode = WAL" : "PRAGMA journal_mode = DELETE",
                           "PRAGMA wal_autocheckpoint = 0",
                           "CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Body TEXT)"};
    for (int i = 0; i < 20; ++i)
        statements << QStringLiteral("INSERT INTO Notes (Body) VALUES ('another database''s row %1')").arg(i);
    if (!wal)
        statements << "BEGIN" << "UPDATE Notes SET Body = 'half-written'";
    QByteArray bytes;
    onFile(file, statements, [&] { bytes = fileBytes(file + suffix); });
    return bytes;
}

// The tables of the schemas whose names begin so, each with its rows.
QStringList tablesOfSchemas(const QString& prefix)
{
    QStringList out;
    for (const db::Row& r : db::select(
             "SELECT quote_ident(n.nspname) || '.' || quote_ident(c.relname) FROM pg_catalog.pg_class c "
             "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname LIKE ? AND c.relkind "
             "= 'r' "
             "AND n.nspname NOT IN ('pg_catalog', 'information_schema') ORDER BY 1",
             {prefix + '%'})) {
        const QString table = r.value(0).toString();
        out << table + ':' + db::scalar("SELECT COUNT(*) FROM " + table).toString();
    }
    return out;
}

const gendata::texts::Place* placeOf(const QString& cityState)
{
    for (const gendata::texts::Place& p : gendata::texts::kPlaces)
        if (QString::fromUtf8(p.city) + ", " + QString::fromLatin1(p.state) == cityState)
            return &p;
    return nullptr;
}

} // namespace

class TestGendata : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
    }

    void cleanup() { db::gConn().close(); }

    void smallOfficeHoldsWhatTheBenchmarksNeed()
    {
        const gendata::Counts counts = gendata::countsFor(0.002);
        QCOMPARE(counts.tours, 40);
        const gendata::Summary s = gendata::generateOffice(counts, 3, "  open sesame ");
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Customer").toInt(), counts.customers);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Bus").toInt(), counts.buses);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Tour").toInt(), counts.tours);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM TourItems").toLongLong(), s.busLines);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Invoice").toLongLong(), s.invoices);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM InvoicePayments").toLongLong(), s.payments);
        QVERIFY(s.invoices > 0 && s.payments > 0);
        for (int lines : {50, 150})
            QVERIFY2(db::scalar("SELECT COUNT(*) FROM (SELECT TourID FROM TourItems GROUP BY TourID "
                                "HAVING COUNT(*) = ?) AS t",
                                {lines})
                             .toInt() == 1,
                     qPrintable(QString::number(lines)));
        // Only contracted tours are invoiced.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Invoice JOIN Tour ON Invoice.TourID = Tour.ID "
                            "WHERE Tour.Status NOT LIKE 'Contract%'")
                     .toInt(),
                 0);
        // Every invoice's total is its lines plus tax, and no invoice is paid beyond its total.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Invoice WHERE ABS(InvoiceTotal - Tax - "
                            "(SELECT SUM(PriceExt) FROM InvoiceItems WHERE InvoiceID = Invoice.ID)) >= 0.005")
                     .toInt(),
                 0);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Invoice WHERE Paid - InvoiceTotal >= 0.005 OR ABS(Paid - "
                            "(SELECT COALESCE(SUM(Amount), 0) FROM InvoicePayments WHERE InvoiceID = "
                            "Invoice.ID)) >= 0.005")
                     .toInt(),
                 0);
        // Names with apostrophes reach the tables as typed.
        QVERIFY(db::scalar("SELECT COUNT(*) FROM Driver WHERE Name LIKE '%''%'").toInt() +
                    db::scalar("SELECT COUNT(*) FROM Customer WHERE Name LIKE '%''%'").toInt() >
                0);
        // Every user signs in with the password given, without its outer blanks.
        QVERIFY(core::findLoginUser("admin", "open sesame"));
        QVERIFY(!core::findLoginUser("admin", "open"));
    }

    // The office is one that could be real: no bus or driver on two booked
    // lines on one day, legs measured as the route editor measures them,
    // the books holding every id the office stores, the recent weeks still
    // to send, and deletion queues naming ids no row holds or will take.
    void generatedOfficeIsARealOne()
    {
        QTemporaryDir dir;
        auto books =
            platform::accounting::Ledger::open("Driver=SQLite;Database=" + dir.filePath("books.sqlite"));
        const gendata::Summary s =
            gendata::generateOffice(gendata::countsFor(0.01), 5, "pw", {}, books.get());

        QVERIFY(db::scalar("SELECT COUNT(*) FROM Tour WHERE Status LIKE 'Contract%'").toInt() > 100);
        QCOMPARE(sharedDays("BusID"), 0);
        QCOMPARE(sharedDays("DriverID"), 0);
        // Quotes still meet booked lines, as real quotes do.
        QVERIFY(db::selectFirst("SELECT q.ID FROM TourItems q JOIN Tour tq ON tq.ID = q.TourID "
                                "JOIN TourItems a ON a.BusID = q.BusID JOIN Tour ta ON ta.ID = a.TourID "
                                "WHERE tq.Status LIKE 'Quote%' AND ta.Status LIKE 'Contract%' "
                                "AND q.StartDate <= a.EndDate AND a.StartDate <= q.EndDate LIMIT 1"));

        // Each leg: the great-circle miles of its towns times the road factor,
        // halves to even; its hours at 55 miles an hour.
        int legs = 0;
        const gendata::texts::Place* previous = nullptr;
        for (const db::Row& r : db::select(
                 "SELECT Row, CityState, MileageBetween, Hours FROM TourRoute ORDER BY TourID, BusID, Row")) {
            const gendata::texts::Place* here = placeOf(r.text("CityState"));
            QVERIFY2(here, qPrintable(r.text("CityState")));
            if (r.integer("Row") == 1) {
                QCOMPARE(r.number("MileageBetween"), 0.0);
            } else {
                const double miles = platform::greatCircleMiles(previous->latitude, previous->longitude,
                                                                here->latitude, here->longitude) *
                                     1.2;
                QCOMPARE(r.number("MileageBetween"), double(schedules::legMiles(miles)));
                QCOMPARE(r.number("Hours"), schedules::legHours(miles / 55 / 24));
                QVERIFY(r.number("MileageBetween") < 1000); // on to a town near the last
                ++legs;
            }
            previous = here;
        }
        QVERIFY(legs > 100);

        // Every id the office stores is a live transaction of the books.
        QVERIFY(s.sentInvoices > 0 && s.sentPayments > 0);
        int ids = 0;
        // Older ones were brought over before the books began.
        QVERIFY(db::scalar("SELECT COUNT(*) FROM Invoice WHERE QBID = 'Pre-Import' AND InvoiceDate < ?",
                           {QDate(2025, 1, 1)})
                    .toInt() > 0);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Invoice WHERE QBID = 'Pre-Import' AND InvoiceDate >= ?",
                            {QDate(2025, 1, 1)})
                     .toInt(),
                 0);
        for (const char* sql : {"SELECT QBID FROM Invoice WHERE QBID <> '' AND QBID <> 'Pre-Import'",
                                "SELECT GJQBID FROM Invoice WHERE GJQBID <> ''",
                                "SELECT QBID FROM InvoicePayments WHERE QBID <> '' AND QBID <> 'Pre-Import'",
                                "SELECT QBID FROM QBInvoicesToBeDeleted",
                                "SELECT GJQBID FROM QBInvoicesToBeDeleted WHERE GJQBID <> ''",
                                "SELECT QBID FROM QBPaymentsToBeDeleted"})
            for (const db::Row& r : db::select(QString::fromLatin1(sql))) {
                const QString id = r.value(0).toString();
                const auto held = books->info(id);
                QVERIFY2(held && !held->deleted, qPrintable(QString("%1: %2").arg(QLatin1String(sql), id)));
                ++ids;
            }
        QVERIFY(ids > 200);
        // Hand-written invoices of a coach's extra days and of engine work
        // give their owners' commission entries.
        QVERIFY(db::scalar("SELECT COUNT(*) FROM Invoice WHERE Type = 'Manual' AND GJQBID <> ''").toInt() >
                0);
        const QString entry = db::scalar("SELECT MIN(GJQBID) FROM Invoice WHERE GJQBID <> ''").toString();
        const auto journal = books->journalEntry(entry);
        QVERIFY(journal && !journal->debits.empty());
        for (const auto* side : {&journal->debits, &journal->credits})
            for (const auto& line : *side)
                QVERIFY2(!line.account.isEmpty(), qPrintable(entry));
        // The invoice's header names the mailbox that payments are sent to.
        QCOMPARE(db::scalar("SELECT Value FROM InstallationSetting WHERE Name = 'InvoiceMailbox'").toString(),
                 QString("billing@silverline-coach.example"));
        QVERIFY(db::scalar("SELECT COUNT(*) FROM Invoice WHERE NeedsUpdated = 'YES' AND QBID <> '' "
                           "AND QBID <> 'Pre-Import'")
                    .toInt() > 0);
        // The last weeks are still to send.
        QVERIFY(db::scalar("SELECT COUNT(*) FROM Invoice WHERE QBID = '' OR QBID IS NULL").toInt() > 0);
        QVERIFY(db::scalar("SELECT COUNT(*) FROM InvoicePayments WHERE QBID = '' OR QBID IS NULL").toInt() >
                0);

        // The queues name deleted rows, whose ids a new row never takes.
        QVERIFY(db::scalar("SELECT COUNT(*) FROM QBInvoicesToBeDeleted").toInt() > 0);
        QVERIFY(db::scalar("SELECT COUNT(*) FROM QBPaymentsToBeDeleted").toInt() > 0);
        QCOMPARE(
            db::scalar("SELECT COUNT(*) FROM QBInvoicesToBeDeleted q JOIN Invoice i ON i.ID = q.InvoiceID")
                .toInt(),
            0);
        QCOMPARE(
            db::scalar(
                "SELECT COUNT(*) FROM QBPaymentsToBeDeleted q JOIN InvoicePayments p ON p.ID = q.PaymentID")
                .toInt(),
            0);
        const qint64 invoice = db::scalar("SELECT MIN(ID) FROM Invoice").toLongLong();
        const qint64 payment = db::insert("InvoicePayments", {{"InvoiceID", invoice}, {"Amount", 1.0}});
        QCOMPARE(
            db::scalar("SELECT COUNT(*) FROM QBPaymentsToBeDeleted WHERE PaymentID >= ?", {payment}).toInt(),
            0);
    }

    // Books that hold anything are another office's (or a failed run's): the
    // generator refuses them, writes no office and leaves them as they were.
    void booksInUseAreRefused_data()
    {
        QTest::addColumn<QString>("holding");
        QTest::addRow("nothing") << "";
        QTest::addRow("a customer") << "customer";
        QTest::addRow("a fault") << "fault";
        QTest::addRow("a logged call") << "call";
    }
    void booksInUseAreRefused()
    {
        QFETCH(QString, holding);
        QTemporaryDir dir;
        const bool sqlite = !testsupport::onPostgreSQL();
        const QString booksFile = dir.filePath("books.sqlite");
        const QString booksAt =
            sqlite ? "Driver=SQLite;Database=" + booksFile : testsupport::currentConnectionString();
        {
            auto books = platform::accounting::Ledger::open(booksAt);
            platform::accounting::Customer c;
            c.name = "Someone Else's Client";
            if (holding == "customer")
                books->addCustomer("Customer1", c);
            else if (holding == "fault")
                books->addFault({0, "Invoice1", "Add", "", 0, true, false, 1, "no"});
            else if (holding == "call")
                QVERIFY_THROWS_EXCEPTION(platform::accounting::Error,
                                         books->loadCustomer("Customer1", c.name));
        }
        // Another office's books as they may lie: in rollback-journal mode.
        if (sqlite)
            onFile(booksFile, {"PRAGMA journal_mode = DELETE"});
        const auto contents = [&] {
            if (sqlite)
                return filesAndBytes(dir.path(), booksFile);
            auto books = platform::accounting::Ledger::open(booksAt);
            return QStringList{QString::number(books->customers().size()),
                               QString::number(books->faults().size()),
                               QString::number(books->callLog().size())}
                .join(',');
        };
        const QString before = contents();

        const QString office = dir.filePath("office.db");
        const Run run = generate({"--sqlite", office, "--scale", "0.001", "--ledger", booksAt});
        if (holding.isEmpty()) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.output));
            QVERIFY(QFileInfo::exists(office));
            QVERIFY(!platform::accounting::Ledger::open(booksAt)->isEmpty());
            return;
        }
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains("already hold transactions, customers or calls"),
                 qPrintable(run.output));
        QCOMPARE(QDir(dir.path()).entryList({"office*"}, QDir::Files), QStringList());
        // Nothing written, not even the journal mode: no -wal beside them.
        QCOMPARE(contents(), before);
    }

    // A database of something else is never written into: books that hold
    // another's tables are not opened, an existing schema is not replaced.
    void anotherDatabaseIsLeftAsItWas_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("refusal");
        QTest::addRow("a SQLite file of another program as books")
            << "sqlite books"
            << "hold tables of another program (Notes); a new office needs books of its own";
        QTest::addRow("a PostgreSQL database with another's table as books")
            << "pg books"
            << "hold tables of another program (notes); a new office needs books of its own";
        QTest::addRow("an office's schema") << "office schema"
                                            << "exists already; a new office needs a new schema";
        QTest::addRow("the public schema") << "public"
                                           << "public exists already; a new office needs a new schema";
    }
    void anotherDatabaseIsLeftAsItWas()
    {
        QFETCH(QString, target);
        QFETCH(QString, refusal);
        if (target != "sqlite books" && !testsupport::onPostgreSQL())
            QSKIP("a PostgreSQL case");
        QTemporaryDir dir;
        const QString server = testsupport::currentConnectionString();
        const QString file = dir.filePath("notes.sqlite");
        QStringList args{"--scale", "0.001"};
        std::function<QString()> contents;
        if (target == "sqlite books") {
            onFile(file, {"CREATE TABLE Notes (ID INTEGER PRIMARY KEY, Body TEXT)",
                          "INSERT INTO Notes (Body) VALUES ('keep me')"});
            args << "--sqlite" << dir.filePath("office.db") << "--ledger"
                 << "Driver=SQLite;Database=" + file;
            contents = [&] { return filesAndBytes(dir.path(), file); };
        } else {
            // The test's database: its office lies in a schema of its own, and
            // a new connection writes into the public one.
            if (target == "pg books")
                db::execute("CREATE TABLE public.notes (ID INTEGER, Body TEXT)");
            const QString schema =
                target == "public" ? "public" : db::scalar("SELECT current_schema()").toString();
            if (target == "pg books")
                args << "--sqlite" << dir.filePath("office.db") << "--ledger" << server;
            else
                args << "--pg" << server << "--schema" << schema;
            contents = [] {
                QStringList tables;
                for (const db::Row& r :
                     db::select("SELECT table_schema, table_name FROM information_schema.tables "
                                "WHERE table_schema NOT IN ('pg_catalog', 'information_schema') "
                                "ORDER BY 1, 2"))
                    tables << r.value(0).toString() + '.' + r.value(1).toString();
                return tables.join(',') + ':' + db::scalar("SELECT COUNT(*) FROM Permission").toString();
            };
        }
        const QString before = contents();

        const Run run = generate(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(refusal), qPrintable(run.output));
        QCOMPARE(QDir(dir.path()).entryList({"office*"}, QDir::Files), QStringList());
        QCOMPARE(contents(), before);
    }

    // The office is written under a name of this run's own: another run's
    // temporary office (or another office so named) is left as it was, and
    // on PostgreSQL its tables are not even analyzed.
    void temporaryNameOfAnotherIsLeftAlone()
    {
        QTemporaryDir dir;
        if (!testsupport::onPostgreSQL()) {
            const QString office = dir.filePath("office.db");
            writeFile(office + ".part", "another run's office");
            const QString before = fileBytes(office + ".part");
            const Run run = generate({"--sqlite", office, "--scale", "0.001"});
            QVERIFY2(run.exitCode == 0, qPrintable(run.output));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                     QStringList({"office-ledger.sqlite", "office.db", "office.db.part"}));
            QCOMPARE(fileBytes(office + ".part"), before);
            return;
        }
        db::execute("CREATE SCHEMA newoffice_part");
        db::execute("CREATE TABLE newoffice_part.notes (ID INTEGER, Body TEXT)");
        db::execute("INSERT INTO newoffice_part.notes VALUES (1, 'keep me')");
        const Run run = generate(
            {"--pg", testsupport::currentConnectionString(), "--schema", "newoffice", "--scale", "0.001"});
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QCOMPARE(db::scalar("SELECT Body FROM newoffice_part.notes").toString(), QString("keep me"));
        QCOMPARE(tablesOfSchemas("newoffice_part"), QStringList{"newoffice_part.notes:1"});
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM newoffice.Tour").toInt(), gendata::countsFor(0.001).tours);
        QCOMPARE(db::scalar("SELECT COALESCE(SUM(analyze_count), 0) FROM pg_stat_user_tables "
                            "WHERE schemaname <> 'newoffice'")
                     .toInt(),
                 0);
    }

    // A temporary office that is not kept (the run stopped short with an
    // error, or the office's name was taken meanwhile) is removed, and only
    // it: another run's and the office made meanwhile stay as they were.
    void temporaryOfficeNotKeptIsRemoved_data()
    {
        QTest::addColumn<bool>("nameTaken");
        QTest::addRow("the run stopped short") << false;
        QTest::addRow("the office's name taken meanwhile") << true;
    }
    void temporaryOfficeNotKeptIsRemoved()
    {
        QFETCH(bool, nameTaken);
        QTemporaryDir dir;
        const bool pg = testsupport::onPostgreSQL();
        const QString office = pg ? QString("staged") : dir.filePath("office.db");
        if (pg) {
            db::execute("CREATE SCHEMA staged_part");
            db::execute("CREATE TABLE staged_part.notes (ID INTEGER)");
            db::execute("INSERT INTO staged_part.notes VALUES (1)");
        } else {
            writeFile(office + ".part", "another run's office");
        }
        {
            gendata::StagedOffice staged(
                pg ? gendata::StagedOffice::On::PostgreSQL : gendata::StagedOffice::On::SQLite, office);
            db::execute("CREATE TABLE Scratch (ID INTEGER)");
            db::execute("INSERT INTO Scratch VALUES (1)");
            if (nameTaken) {
                if (pg) {
                    db::execute("CREATE SCHEMA staged");
                    db::execute("CREATE TABLE staged.notes (ID INTEGER)");
                    db::execute("INSERT INTO staged.notes VALUES (1)");
                } else {
                    writeFile(office, "an office made meanwhile");
                }
                QVERIFY_THROWS_EXCEPTION(std::exception, staged.keep());
            }
        }
        if (pg) {
            QStringList expected{"staged_part.notes:1"};
            if (nameTaken)
                expected.prepend("staged.notes:1");
            QCOMPARE(tablesOfSchemas("staged"), expected);
            return;
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
                 nameTaken ? QStringList({"office.db", "office.db.part"}) : QStringList{"office.db.part"});
        QCOMPARE(fileBytes(office + ".part"), QByteArray("another run's office"));
        if (nameTaken)
            QCOMPARE(fileBytes(office), QByteArray("an office made meanwhile"));
    }

    // The complete office is moved into place by one call that fails when the
    // name is taken, whatever holds it; nothing is copied over it.
    void moveNeverReplaces_data()
    {
        QTest::addColumn<QString>("atTheName");
        QTest::addRow("nothing") << "";
        QTest::addRow("an office") << "file";
        QTest::addRow("a link to nowhere") << "link";
    }
    void moveNeverReplaces()
    {
        QFETCH(QString, atTheName);
        QTemporaryDir dir;
        const QString from = dir.filePath("office.db.part-abc123");
        const QString to = dir.filePath("office.db");
        const QString nowhere = dir.filePath("nowhere");
        writeFile(from, "the new office");
        if (atTheName == "file")
            writeFile(to, "an office made meanwhile");
        else if (atTheName == "link")
            QVERIFY(QFile::link(nowhere, to));

        const int error = gendata::moveNoReplace(from, to);
        if (atTheName.isEmpty()) {
            QCOMPARE(error, 0);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"office.db"});
            QCOMPARE(fileBytes(to), QByteArray("the new office"));
            return;
        }
        QCOMPARE(error, EEXIST);
        QCOMPARE(fileBytes(from), QByteArray("the new office"));
        if (atTheName == "file") {
            QCOMPARE(fileBytes(to), QByteArray("an office made meanwhile"));
        } else {
            QCOMPARE(QFileInfo(to).symLinkTarget(), nowhere);
            QVERIFY(!QFileInfo::exists(nowhere));
        }
    }

    // An office made at the office's name after the run looked and before it
    // moved its own there is left as it was, and the run says so and removes
    // what it made. The run is held while its output goes into a full pipe:
    // it prints its temporary name after its check and before the move.
    void officeMadeMeanwhileIsLeftAsItWas()
    {
        QTemporaryDir dir;
        QTemporaryDir pipeDir;
        const QString office = dir.filePath("office.db");
        const QString pipe = pipeDir.filePath("out");
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const int held = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(held >= 0);
        const auto closePipe = qScopeGuard([&] { ::close(held); });
        while (::write(held, "x", 1) == 1) {
        }

        QProcess run;
        run.setStandardOutputFile(pipe);
        run.start(ZELVANTO_GENDATA_EXE, {"--sqlite", office, "--scale", "0.001"});
        QVERIFY(QTest::qWaitFor(
            [&] { return !QDir(dir.path()).entryList({"office.db.part-*"}, QDir::Files).isEmpty(); }, 60000));
        writeFile(office, "an office made meanwhile");
        char drained[4096];
        QDeadlineTimer deadline(120000);
        while (!run.waitForFinished(20) && !deadline.hasExpired())
            while (::read(held, drained, sizeof drained) > 0) {
            }
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        const QString output = QString::fromUtf8(run.readAllStandardError());
        QCOMPARE(run.exitCode(), 1);
        QVERIFY2(output.contains(office + " was made while this run wrote the office; it is left as it was."),
                 qPrintable(output));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"office.db"});
        QCOMPARE(fileBytes(office), QByteArray("an office made meanwhile"));
    }

    // Another database's -wal or -journal at the office's name would be read
    // into the new office when it is first opened: the run refuses before it
    // writes anything.
    void sideFilesOfAnotherDatabaseAreRefused_data()
    {
        QTest::addColumn<QString>("suffix");
        for (const char* suffix : {"-wal", "-journal", "-shm"})
            QTest::newRow(suffix) << QString(suffix);
    }
    void sideFilesOfAnotherDatabaseAreRefused()
    {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString office = dir.filePath("office.db");
        const QByteArray side = sideFileOfAnother(elsewhere.path(), suffix);
        QVERIFY(!side.isEmpty());
        writeFile(office + suffix, side);
        const QString before = filesAndBytes(dir.path(), office + suffix);

        const Run run = generate({"--sqlite", office, "--scale", "0.001"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(
            run.output.contains(office + suffix + " lies beside the office's name, left by another database"),
            qPrintable(run.output));
        QCOMPARE(filesAndBytes(dir.path(), office + suffix), before);
    }

    // PostgreSQL lists in its catalogs what this role may not read: such a
    // schema is taken, and such a table makes a database something else's.
    void objectsThisRoleCannotReadCount_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("refusal");
        QTest::addRow("another role's schema of the office's name")
            << "schema"
            << "taken exists already; a new office needs a new schema";
        QTest::addRow("another role's table where the books would go")
            << "books"
            << "hold tables of another program (notes)";
    }
    void objectsThisRoleCannotReadCount()
    {
        QFETCH(QString, target);
        QFETCH(QString, refusal);
        if (!testsupport::onPostgreSQL())
            QSKIP("a PostgreSQL case");
        QTemporaryDir dir;
        // A role of this test's database (roles are the server's): it may
        // make schemas here, and its own schema is where its books would go.
        const QString role = db::scalar("SELECT current_database()").toString() + "_other";
        const auto dropRole = [&] {
            if (db::scalar("SELECT COUNT(*) FROM pg_catalog.pg_roles WHERE rolname = ?", {role}).toInt()) {
                db::execute("DROP OWNED BY " + role + " CASCADE");
                db::execute("DROP ROLE " + role);
            }
        };
        dropRole();
        const auto dropAfter = qScopeGuard(dropRole);
        db::execute("CREATE ROLE " + role + " LOGIN");
        db::execute("GRANT CREATE ON DATABASE " + db::scalar("SELECT current_database()").toString() +
                    " TO " + role);
        db::execute("CREATE SCHEMA " + role + " AUTHORIZATION " + role);
        static const QRegularExpression user("(^|;)\\s*User\\s*=[^;]*",
                                             QRegularExpression::CaseInsensitiveOption);
        QString asRole = testsupport::currentConnectionString();
        asRole.remove(user);
        asRole += ";User=" + role;
        QStringList args{"--scale", "0.001"};
        if (target == "schema") {
            db::execute("CREATE SCHEMA taken");
            args << "--pg" << asRole << "--schema"
                 << "taken"
                 << "--ledger"
                 << "Driver=SQLite;Database=" + dir.filePath("books.sqlite");
        } else {
            db::execute("CREATE TABLE " + role + ".notes (ID INTEGER)");
            args << "--sqlite" << dir.filePath("office.db") << "--ledger" << asRole;
        }
        const QStringList before = tablesOfSchemas("");

        const Run run = generate(args);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.output.contains(refusal), qPrintable(run.output));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(tablesOfSchemas(""), before);
    }

    void sameSeedWritesTheSameOffice()
    {
        const gendata::Counts counts = gendata::countsFor(0.001);
        gendata::generateOffice(counts, 11, "pw");
        const QStringList first = fingerprint();
        QVERIFY(first.size() > 100);
        db::gConn().close();
        ZV_FRESH_DATABASE();
        gendata::generateOffice(counts, 11, "pw");
        QCOMPARE(fingerprint(), first);
        db::gConn().close();
        ZV_FRESH_DATABASE();
        gendata::generateOffice(counts, 12, "pw");
        QVERIFY(fingerprint() != first);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestGendata)
#include "tst_gendata.moc"
