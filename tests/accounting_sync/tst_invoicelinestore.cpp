/*
 * Tests loadInvoiceLines on a fresh database that init seeds with owners, buses, one tour with
 * three tour lines, four items of invoice 100 inserted out of Row order and one item of invoice
 * 101. For the invoice kind each item joins the tour line of its own bus, and when a bus has two
 * such lines the lower one is used. For the credit-memo kind item row n joins tour line n, yet the
 * commission ratio inputs still come from the bus's first line. Missing owners, buses or tour
 * lines and NULL commissions come back as empty strings, zeros or empty optionals.
 */
#include "accounting_sync/InvoiceLineStore.h"
#include "core/Lookups.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

using namespace accounting_sync;

namespace {

// Every item belongs to tour 5, with description "Line <row>" so rows can be told apart; bus may
// be a null QVariant.
void item(qint64 invoice, int row, const QVariant& bus, const QString& acct, double qty2, double rate,
          int taxable = 0)
{
    db::insertRow("InvoiceItems", {{"InvoiceID", invoice},
                                   {"Row", row},
                                   {"TourID", 5},
                                   {"Qty2", qty2},
                                   {"UoM", "Days"},
                                   {"Description", QStringLiteral("Line %1").arg(row)},
                                   {"Rate", rate},
                                   {"BusID", bus},
                                   {"Acct", acct},
                                   {"Taxable", taxable}});
}

// Commission values are QVariants so a test line can store NULL.
void tourLine(int id, qint64 bus, const QVariant& commission, const QVariant& perMonth, double busRate)
{
    db::insertRow("TourItems", {{"ID", id},
                                {"TourID", 5},
                                {"BusID", bus},
                                {"Commission", commission},
                                {"CommissionPerMonth", perMonth},
                                {"BusRate", busRate}});
}

} // namespace

class TestInvoiceLineStore : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ZV_FRESH_DATABASE();
        db::insertRow("Owner", {{"ID", 1}, {"Name", "Ann Owner"}});
        db::insertRow("Owner", {{"ID", 2}, {"Name", "N/A"}});
        db::insertRow("Bus", {{"ID", 10}, {"Name", "Coach 10"}, {"OwnerID", 1}});
        db::insertRow("Bus", {{"ID", 11}, {"Name", "Coach 11"}, {"OwnerID", 2}});
        // Owner 0 has no Owner row, so the trailer's owner name comes back empty.
        db::insertRow("Bus", {{"ID", 12}, {"Name", "Trailer 12"}, {"OwnerID", 0}});
        db::insertRow("Tour", {{"ID", 5}, {"TourName", "Spring Run"}});
        // Two lines for coach 10: the lower line number is the one that counts.
        tourLine(1, 10, 20, 0, 100);
        tourLine(2, 10, 30, 45, 300);
        // NULL daily commission with a monthly of 5 and a bus rate of 50: the trailer's tour line.
        tourLine(3, 12, QVariant(), 5, 50);
        db::insertRow("Invoice", {{"ID", 100}, {"TourID", 5}, {"InvoiceTotal", 1}});
        // Added out of order: the document's lines follow Row.
        item(100, 3, QVariant(), "Misc", 1, 15);
        item(100, 1, 10, "Truck", 2.5, 120, 1);
        item(100, 4, 11, "Sub-Lease Truck", 1, 80);
        item(100, 2, 12, "Trailer", 7, 100);
        // Belongs to invoice 101 and must not appear among invoice 100's lines.
        item(101, 1, 10, "Truck", 9, 9); // another invoice's line
    }

    void invoiceLinesOnePerLineInRowOrder()
    {
        const std::vector<InvoiceLine> lines = loadInvoiceLines(100, DocumentKind::Invoice);
        // Coach 10 matches two tour lines, yet its item yields one line.
        QCOMPARE(int(lines.size()), 4); // not 5: coach 10's two tour lines join once
        QCOMPARE(lines[0].row, 1);
        QCOMPARE(lines[1].row, 2);
        QCOMPARE(lines[2].row, 3);
        QCOMPARE(lines[3].row, 4);

        const InvoiceLine& coach = lines[0];
        QCOMPARE(coach.acct, QString("Truck"));
        QCOMPARE(coach.uom, QString("Days"));
        QCOMPARE(coach.description, QString("Line 1"));
        QCOMPARE(coach.qty2, 2.5);
        QCOMPARE(coach.rate, 120.0);
        QVERIFY(coach.taxable);
        QCOMPARE(coach.busName, QString("Coach 10"));
        QCOMPARE(coach.ownerName, QString("Ann Owner"));
        QCOMPARE(coach.tourId, QString("5"));
        QCOMPARE(coach.busId, QString("10"));
        QCOMPARE(coach.commissionDaily, 20.0);
        QCOMPARE(coach.commissionMonthly, 0.0);
        // The ratio the journal uses is the one the look-up gives.
        QCOMPARE(commissionRatio(coach.ratioCommission, coach.ratioBusRate), core::GetCommissionRatio("5", "10"));
        QCOMPARE(commissionRatio(coach.ratioCommissionPerMonth, coach.ratioBusRate),
                 core::GetMonthlyCommissionRatio("5", "10"));

        const InvoiceLine& trailer = lines[1];
        QVERIFY(!trailer.taxable);
        QCOMPARE(trailer.ownerName, QString()); // its owner has no row
        QCOMPARE(trailer.commissionDaily, 0.0); // NULL reads as 0
        QCOMPARE(trailer.commissionMonthly, 5.0);
        QVERIFY(!trailer.ratioCommission);
        QCOMPARE(trailer.ratioCommissionPerMonth, std::optional<double>(5.0));
        QCOMPARE(trailer.ratioBusRate, std::optional<double>(50.0));

        const InvoiceLine& noBus = lines[2];
        QCOMPARE(noBus.busName, QString());
        QCOMPARE(noBus.busId, QString());
        QCOMPARE(noBus.ownerName, QString());
        QVERIFY(!noBus.ratioBusRate);

        const InvoiceLine& na = lines[3];
        QCOMPARE(na.ownerName, QString("N/A"));
        // Coach 11 has no tour line, so the commission is zero and the bus rate optional is empty.
        QCOMPARE(na.commissionDaily, 0.0); // no tour line for coach 11
        QVERIFY(!na.ratioBusRate);
    }

    void creditMemoLinesJoinTheTourLineByPosition()
    {
        const std::vector<InvoiceLine> lines = loadInvoiceLines(100, DocumentKind::CreditMemo);
        QCOMPARE(int(lines.size()), 4);
        QCOMPARE(lines[0].commissionDaily, 20.0); // tour line 1
        QCOMPARE(lines[1].commissionDaily, 30.0); // tour line 2 (coach 10's second line)
        QCOMPARE(lines[1].commissionMonthly, 45.0);
        QCOMPARE(lines[2].commissionDaily, 0.0); // tour line 3, Commission NULL
        QCOMPARE(lines[2].commissionMonthly, 5.0);
        QCOMPARE(lines[3].commissionDaily, 0.0); // no tour line 4
        // The ratio still comes from the first tour line of the line's own bus.
        QVERIFY(!lines[1].ratioCommission);
        QCOMPARE(lines[1].ratioBusRate, std::optional<double>(50.0));
        QCOMPARE(lines[0].ratioCommission, std::optional<double>(20.0));
    }

    void invoiceWithoutLines()
    {
        // Invoice 102 has no items, so both kinds return an empty vector.
        QVERIFY(loadInvoiceLines(102, DocumentKind::Invoice).empty());
        QVERIFY(loadInvoiceLines(102, DocumentKind::CreditMemo).empty());
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestInvoiceLineStore)
#include "tst_invoicelinestore.moc"
