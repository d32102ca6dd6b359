/*
 * Checks the core lookup helpers against a small database that init rebuilds before every test
 * function, so each test starts from the same buses, drivers and tour lines. The inserted ids are
 * kept as strings in the fields because the lookups take string ids. The expected values cover
 * both found records and misses: an unknown, empty or non-numeric id gives "?", an empty string,
 * -1 or 0.0 rather than an error. The only case expected to raise is a commission ratio over a
 * zero bus rate. Tour-line names run once per row of a data table, and the last tests cover
 * work-table drops inside a transaction and file checks.
 */
#include "core/Lookups.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QFile>
#include <QTemporaryDir>

// Tour 1 has four lines:        Tour 2 has one line:
//   1: Coach 7, Ann Lee / Bo Ray   1: Coach 7, rate 0
//   2: Trailer 3, Ann Lee
//   3: Coach 7 again, Bo Ray as additional driver only
//   4: a deleted bus, no drivers
class TestLookups : public QObject {
    Q_OBJECT

    QString coach, trailer, untyped, ann, bo, nameless;

    // Turns an inserted row id into the string form that the lookups take.
    static QString id(qint64 v) { return QString::number(v); }

    // Writes one TourItems row. An empty QVariant stores NULL, which is how lines without a
    // driver, additional driver or monthly commission are built.
    void addLine(qint64 tour, int line, const QVariant& bus, const QVariant& driver,
                 const QVariant& addDriver, const QVariant& rate, const QVariant& commission,
                 const QVariant& perMonth)
    {
        db::insertRow("TourItems", {{"TourID", tour},
                                    {"ID", line},
                                    {"BusID", bus},
                                    {"DriverID", driver},
                                    {"AddDriverID", addDriver},
                                    {"BusRate", rate},
                                    {"Commission", commission},
                                    {"CommissionPerMonth", perMonth}});
    }

private slots:
    void init()
    {
        // Program globals are reset before the database is recreated, so nothing left by an
        // earlier test can change a lookup.
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        coach = id(db::insert("Bus", {{"Name", "Coach 7"}, {"Type", "Bus"}}));
        trailer = id(db::insert("Bus", {{"Name", "Trailer 3"}, {"Type", "Trailer"}}));
        // A bus with no Type set, used to show that a missing type reads the same as a missing
        // bus.
        untyped = id(db::insert("Bus", {{"Name", "Spare"}}));
        ann = id(db::insert("Driver", {{"Name", "Ann Lee"}, {"Email", "ann@example.com"}}));
        bo = id(db::insert("Driver", {{"Name", "Bo Ray"}}));
        // A driver with an email but no name, so the name lookup has a row to find but nothing to
        // return.
        nameless = id(db::insert("Driver", {{"Email", "x@example.com"}}));
        // The first coach line has rate 600, commission 150 and monthly 3000, which give the
        // ratios 150 / 600 = 0.25 and 3000 / 600 = 5.0 checked below.
        addLine(1, 1, coach.toLongLong(), ann.toLongLong(), bo.toLongLong(), 600.0, 150.0, 3000.0);
        addLine(1, 2, trailer.toLongLong(), ann.toLongLong(), QVariant(), 200.0, 20.0, QVariant());
        // A second coach line on the same tour would give 90 / 900 = 0.1 and 900 / 900 = 1.0. The
        // ratio tests expect 0.25 and 5.0, so the lookup must take the first matching line.
        addLine(1, 3, coach.toLongLong(), QVariant(), bo.toLongLong(), 900.0, 90.0, 900.0);
        // Bus id 999 has no Bus row, so this line points at a deleted bus.
        addLine(1, 4, 999, QVariant(), QVariant(), 100.0, 10.0, 10.0);
        // The zero BusRate here is what makes both ratio lookups for tour 2 throw.
        addLine(2, 1, coach.toLongLong(), QVariant(), QVariant(), 0.0, 50.0, 50.0);
    }

    void busType()
    {
        QCOMPARE(core::GetBusType(coach), QString("Bus"));
        // Spaces around the id are expected to be ignored.
        QCOMPARE(core::GetBusType(" " + trailer + " "), QString("Trailer"));
        QCOMPARE(core::GetBusType(untyped), QString("?")); // no type: as if no bus
        QCOMPARE(core::GetBusType("999"), QString("?"));
        QCOMPARE(core::GetBusType(""), QString("?"));
        // An id that is not a plain number must match nothing and give the same "?" as a missing
        // bus.
        QCOMPARE(core::GetBusType("1 OR 1=1"), QString("?"));
    }

    void driverName()
    {
        QCOMPARE(core::GetDriverName(ann), QString("Ann Lee"));
        QCOMPARE(core::GetDriverName(nameless), QString());
        QCOMPARE(core::GetDriverName("999"), QString());
        QCOMPARE(core::GetDriverName("abc"), QString());
    }

    void routeMileage()
    {
        // Three stops each carry the same total of 1234, and the lookup must return 1234, not 3 ×
        // 1234 = 3702. The total is therefore read per route, not summed over stops.
        for (int stop = 1; stop <= 3; ++stop)
            db::insertRow("TourRoute", {{"TourID", 1},
                                        {"BusID", coach.toLongLong()},
                                        {"Row", stop},
                                        {"CityState", "Nashville, TN"},
                                        {"TotalMileage", 1234}});
        db::insertRow(
            "TourRoute",
            {{"TourID", 2}, {"BusID", trailer.toLongLong()}, {"Row", 1}, {"TotalMileage", QVariant()}});
        QCOMPARE(core::GetRouteMileage("1", coach), 1234);
        QCOMPARE(core::GetRouteMileage("1", trailer), -1); // no stops on this tour
        // The coach has no route on tour 2.
        QCOMPARE(core::GetRouteMileage("2", coach), -1);
        QCOMPARE(core::GetRouteMileage("2", trailer), -1); // a route without a total
        QCOMPARE(core::GetRouteMileage("", coach), -1);
    }

    void commissionRatios()
    {
        QCOMPARE(core::GetCommissionRatio("1", coach), 0.25); // the first of the two Coach 7 lines
        // 3000 / 600 = 5.0, again from the first coach line.
        QCOMPARE(core::GetMonthlyCommissionRatio("1", coach), 5.0);
        // 20 / 200 = 0.1.
        QCOMPARE(core::GetCommissionRatio("1", trailer), 0.1);
        QCOMPARE(core::GetMonthlyCommissionRatio("1", trailer), 0.0); // no monthly commission
        QCOMPARE(core::GetCommissionRatio("1", untyped), 0.0);        // no line for the bus
        // Tour 3 has no lines at all, so the ratio falls back to 0.0.
        QCOMPARE(core::GetMonthlyCommissionRatio("3", coach), 0.0);
    }

    void aZeroRateIsAnErrorNotAnInfiniteRatio()
    {
        // The only coach line on tour 2 has BusRate 0, so both ratios raise DivisionByZero instead
        // of returning infinity.
        QVERIFY_THROWS_EXCEPTION(core::DivisionByZero, core::GetCommissionRatio("2", coach));
        QVERIFY_THROWS_EXCEPTION(core::DivisionByZero, core::GetMonthlyCommissionRatio("2", coach));
        // Catching through the db::Error base shows that DivisionByZero derives from it and
        // carries the code and text those handlers read.
        try {
            core::GetCommissionRatio("2", coach);
            QFAIL("no error raised");
        } catch (const db::Error& e) { // callers that handle database errors handle this one too
            QCOMPARE(e.code(), QString("11"));
            QCOMPARE(e.text(), QString("Division by zero"));
        }
    }

    void invoiceTourID()
    {
        const qint64 invoice = db::insert("Invoice", {{"TourID", 42}, {"Type", "Manual"}});
        const qint64 tourless = db::insert("Invoice", {{"Type", "Manual"}});
        // The tour id comes back as a string. An invoice without a TourID gives an empty string,
        // just like an unknown invoice.
        QCOMPARE(core::GetInvoiceTourID(id(invoice)), QString("42"));
        QCOMPARE(core::GetInvoiceTourID(id(tourless)), QString());
        QCOMPARE(core::GetInvoiceTourID("999"), QString());
    }

    void tourItemNames_data()
    {
        QTest::addColumn<QString>("tour");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("drivers");
        QTest::addColumn<QString>("bus");
        // Names join as "driver / additional driver". With only the additional driver the string
        // keeps " / " in front; with neither, the result is empty.
        QTest::addRow("driver and additional driver") << "1"
                                                      << "1"
                                                      << "Ann Lee / Bo Ray"
                                                      << "Coach 7";
        QTest::addRow("driver only: no trailing slash") << "1"
                                                        << "2"
                                                        << "Ann Lee"
                                                        << "Trailer 3";
        QTest::addRow("additional driver only") << "1"
                                                << "3"
                                                << " / Bo Ray"
                                                << "Coach 7";
        // A line whose bus row is gone yields an empty bus name, not an error.
        QTest::addRow("no drivers, bus deleted") << "1"
                                                 << "4"
                                                 << ""
                                                 << "";
        QTest::addRow("no such line") << "1"
                                      << "9"
                                      << ""
                                      << "";
        QTest::addRow("no such tour") << "7"
                                      << "1"
                                      << ""
                                      << "";
    }
    void tourItemNames()
    {
        QFETCH(QString, tour);
        QFETCH(QString, line);
        QFETCH(QString, drivers);
        QFETCH(QString, bus);
        QCOMPARE(core::GetTourItemDriverNames(tour, line), drivers);
        QCOMPARE(core::GetTourItemBusName(tour, line), bus);
    }

    void dropTableOnlyDropsTheWorkTables()
    {
        // Creates a work table by hand so DropTable has something to remove.
        db::execute("CREATE TABLE tmpCustomerInvoices (InvoiceID BIGINT)");
        core::DropTable("tmpCustomerInvoices");
        QVERIFY(!db::gConn().tableExists("tmpCustomerInvoices"));
        core::DropTable("tmpCustomerInvoices"); // already gone: nothing happens
        core::DropTable("Invoice");             // not a work table: left alone
        // Only an exact work-table name is dropped. A name with another statement after it leaves
        // every table, Bus included, in place.
        core::DropTable("tmpCustomerPayments; DROP TABLE Bus");
        QVERIFY(db::gConn().tableExists("Invoice"));
        QVERIFY(db::gConn().tableExists("Bus"));

        // Inside a save's transaction the drop of a missing table leaves the work intact.
        db::Transaction t;
        db::insert("Owner", {{"Name", "NA"}});
        core::DropTable("TMPCUSTOMERPAYMENTS");
        db::insert("Owner", {{"Name", "Kept"}});
        t.commit();
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Owner").toInt(), 2);
    }

    void fileExists()
    {
        QTemporaryDir dir;
        // Creates an empty file, which still counts as existing.
        QFile f(dir.filePath("12.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(core::FileExists(dir.filePath("12.pdf")));
        QVERIFY(!core::FileExists(dir.filePath("13.pdf")));
        QVERIFY(!core::FileExists(dir.path())); // a folder is not a file
        // A null path is never a file.
        QVERIFY(!core::FileExists(QString()));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestLookups)
#include "tst_lookups.moc"
