// The ten-year office generator: a small office holds what the benchmarks
// look for, its money adds up, and the same seed writes the same office.

#include "support/Fixture.h"

#include "core/Users.h"
#include "gendata/Office.h"
#include "platform/db/Database.h"

#include <QtTest>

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
