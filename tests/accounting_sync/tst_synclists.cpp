/*
 * Tests the queries that fill the five work lists: new invoices up to a date bound, changed
 * invoices, queued invoice deletions, new payments and queued payment deletions. Each test seeds
 * records through the fixture helpers and compares the returned rows of text cells, checking which
 * records qualify, their order and the exact cells. The record test checks that a ListedRecord,
 * built for one list kind, reads a row's record again by the key the row was filled with, whether
 * or not the list would still show that record.
 */
#include "SyncData.h"
#include "accounting_sync/SyncStore.h"
#include "accounting_sync/WorkRows.h"
#include "support/Fixture.h"

#include <QtTest>

using namespace accounting_sync;
using namespace synctest;

namespace {
// Collects one cell from every row; QStringList::value yields an empty string where a row is too
// short.
QStringList column(const CellRows& rows, int col)
{
    QStringList out;
    for (const QStringList& r : rows)
        out << r.value(col);
    return out;
}
} // namespace

class TestSyncLists : public QObject {
    Q_OBJECT

private slots:
    void init() { ZV_FRESH_DATABASE(); }

    void newInvoices()
    {
        const qint64 acme = addCustomer("acme");
        const qint64 zed = addCustomer("Zed Touring");
        const qint64 spring = addTour(acme, "Spring");
        const qint64 autumn = addTour(acme, "autumn");
        const qint64 z = addTour(zed, "Z");
        const QDate bound(2024, 3, 31);
        // An invoice dated exactly on the bound is listed, while the one a day later is not.
        const qint64 onBound = addInvoice({spring, acme, bound});
        addInvoice({spring, acme, bound.addDays(1)});                          // a day later
        // An empty-string QBID still counts as unsent. The next invoice, whose QBID holds a
        // removal mark, is left out, and so is the undated one.
        const qint64 emptyId = addInvoice({autumn, acme, QDate(2024, 1, 2), QString("")});
        addInvoice({spring, acme, QDate(2024, 1, 3), QString("tester - 3/1/2024 10:00:00 AM")});
        addInvoice({spring, acme, QDate(), kNull});                              // no date
        // Tour and customer ids of 0 point at no records. The invoice is still listed, with blank
        // customer and tour cells, and it sorts first.
        const qint64 orphan = addInvoice({0, 0, QDate(2024, 2, 1)});            // no tour, no customer
        const qint64 zz = addInvoice({z, zed, QDate(2024, 2, 1), kNull, kNull, 1234.5});

        // Expected order: the orphan first, then the first customer's "autumn" tour before
        // "Spring" because case is ignored, then the second customer.
        const CellRows rows = newInvoiceRows(bound);
        // By customer ignoring case (a missing one first), tour ignoring case, number.
        QCOMPARE(column(rows, InvoiceCol::Invoice),
                 (QStringList{QString::number(orphan), QString::number(emptyId), QString::number(onBound),
                              QString::number(zz)}));
        const QStringList z0 = rows.back();
        // A row holds 14 cells: the tick flag, customer, tour, invoice number, dates as
        // month/day/year with leading zeros, the total with no trailing zeros, further invoice
        // fields, and four trailing cells that start empty.
        QCOMPARE(z0, (QStringList{"False", "Zed Touring", "Z", QString::number(zz), "02/01/2024", "03/02/2024",
                                  "1234.5", "0", "Daily", "note", "", "", "", ""}));
        QCOMPARE(rows.front().value(InvoiceCol::Customer), QString());
        QCOMPARE(rows.front().value(InvoiceCol::TourName), QString());
        // Moving the bound one day later adds only the next-day invoice; the undated and marked
        // invoices stay out.
        QCOMPARE(newInvoiceRows(bound.addDays(1)).size(), size_t(5));
    }

    void changedInvoices()
    {
        const qint64 c = addCustomer("Acme");
        const qint64 t = addTour(c, "Spring");
        // Only this invoice qualifies, with a real QBID and NeedsUpdated set to "YES". The others
        // show that a "Pre-Import" QBID, an empty or null QBID, or a null or empty NeedsUpdated
        // each keep an invoice off the list.
        const qint64 changed = addInvoice({t, c, QDate(2024, 3, 1), QString("55"), QString("YES"), 10, QString("56")});
        addInvoice({t, c, QDate(2024, 3, 1), QString("Pre-Import"), QString("YES")});
        addInvoice({t, c, QDate(2024, 3, 1), QString("57"), kNull});
        addInvoice({t, c, QDate(2024, 3, 1), QString("58"), QString("")});
        addInvoice({t, c, QDate(2024, 3, 1), QString(""), QString("YES")});
        addInvoice({t, c, QDate(2024, 3, 1), kNull, QString("YES")});
        const CellRows rows = updateInvoiceRows();
        QCOMPARE(column(rows, InvoiceCol::Invoice), QStringList{QString::number(changed)});
        QCOMPARE(rows[0].value(InvoiceCol::NeedsUpdated), QString("YES"));
        QCOMPARE(rows[0].value(InvoiceCol::QBRef), QString("55"));
        QCOMPARE(rows[0].value(InvoiceCol::GJQBRef), QString("56"));
        QCOMPARE(rows[0].value(InvoiceCol::Result), QString());
        QCOMPARE(rows[0].size(), 14);
    }

    void payments()
    {
        const qint64 c = addCustomer("Acme");
        const qint64 inv = addInvoice({addTour(c, "T"), c});
        // A zero amount is listed and an empty QBID still counts as unposted. The negative amount,
        // the posted payment and the one holding a removal mark are not listed.
        const qint64 zero = addPayment(inv, 0.0);
        addPayment(inv, -10.0);
        addPayment(inv, 50.0, QString("77"));
        addPayment(inv, 25.0, QString("tester - 3/1/2024 10:00:00 AM"));
        const qint64 later = addPayment(inv, 12.5, QString(""), QDate(2024, 4, 1));
        const CellRows rows = newPaymentRows();
        QCOMPARE(column(rows, PaymentCol::ID), (QStringList{QString::number(zero), QString::number(later)}));
        // Payment rows hold ten cells: tick flag, customer, invoice number, date, amount, further
        // payment fields, two empty cells, and the payment id last.
        QCOMPARE(rows[1], (QStringList{"False", "Acme", QString::number(inv), "04/01/2024", "12.5", "Check", "n", "",
                                       "", QString::number(later)}));
    }

    void queues()
    {
        // Rows are queued out of order and read back in ascending order. Invoice rows carry QBID,
        // GJQBID and an empty Result; payment rows have no GJQBID cell.
        queueInvoiceDeletion(9, "90", "");
        queueInvoiceDeletion(3, "30", "31");
        queuePaymentDeletion(8, "80");
        queuePaymentDeletion(2, "20");
        QCOMPARE(deleteInvoiceRows(),
                 (CellRows{{"False", "3", "30", "31", ""}, {"False", "9", "90", "", ""}}));
        QCOMPARE(deletePaymentRows(), (CellRows{{"False", "2", "20", ""}, {"False", "8", "80", ""}}));
    }

    // A row's record read again by the key it was filled with: the cells the
    // list gave it, whatever the list's own test says of it now; none once it
    // is gone. A queue row is found by all it holds.
    void recordsReadAgain()
    {
        const qint64 c = addCustomer("Acme");
        const qint64 inv = addInvoice({addTour(c, "Spring"), c, QDate(2024, 3, 1), kNull, kNull, 1234.5});
        addInvoice({0, 0, QDate(2024, 2, 1)}); // no tour, no customer
        const qint64 pay = addPayment(inv, 12.5);
        queueInvoiceDeletion(9, "90", "91");
        queueInvoiceDeletion(9, "92", "");
        // This row is inserted directly with a null GJQBID, which the list shows as an empty cell,
        // and reading the row back must still find it.
        db::insertRow("QBInvoicesToBeDeleted", {{"InvoiceID", 7}, {"QBID", "70"}, {"GJQBID", kNull}});
        queuePaymentDeletion(8, "80");
        // Each list is paired with the WorkList kind that reads its rows back.
        const std::pair<WorkList, CellRows> lists[] = {
            {WorkList::Invoices, newInvoiceRows(QDate(2030, 1, 1))},
            {WorkList::InvoiceDeletions, deleteInvoiceRows()},
            {WorkList::Payments, newPaymentRows()},
            {WorkList::PaymentDeletions, deletePaymentRows()}};
        for (const auto& [list, rows] : lists) {
            QVERIFY(!rows.empty());
            ListedRecord record(list);
            // A missing record yields a one-cell "none" row, which can never equal a listed row.
            for (const QStringList& row : rows)
                QCOMPARE(record.read(row).value_or(QStringList{"none"}), row);
        }

        // Sent, or dated past the list's bound: no longer listed, still read.
        const QStringList invoiceRow = newInvoiceRows(QDate(2030, 1, 1)).back();
        // The last new-invoice row is inv's, because the invoice with no customer sorts first, and
        // the only payment is the front row.
        const QStringList paymentRow = newPaymentRows().front();
        // A stored QBID plus a date past the bound take the invoice off the new list, and a
        // negative amount takes the payment off its list. Both are still read, with their new
        // values.
        db::execute("UPDATE Invoice SET QBID = '55', InvoiceDate = '2031-01-01' WHERE ID = ?", {inv});
        db::execute("UPDATE InvoicePayments SET QBID = '56', Amount = -1 WHERE ID = ?", {pay});
        ListedRecord invoices(WorkList::Invoices);
        const auto invoiceNow = invoices.read(invoiceRow);
        QVERIFY(invoiceNow);
        QCOMPARE(invoiceNow->value(InvoiceCol::QBRef), QString("55"));
        QCOMPARE(invoiceNow->value(InvoiceCol::InvoiceDate), QString("01/01/2031"));
        ListedRecord payments(WorkList::Payments);
        QCOMPARE(payments.read(paymentRow).value_or(QStringList()).value(PaymentCol::Amount), QString("-1"));

        // Gone.
        const CellRows queue = deleteInvoiceRows();
        // This drops only the queue row with QBID 92. The other row for invoice 9 must still be
        // read, so a queue row is matched on all its cells and not on its invoice id alone.
        db::execute("DELETE FROM QBInvoicesToBeDeleted WHERE QBID = '92'");
        db::execute("DELETE FROM Invoice WHERE ID = ?", {inv});
        db::execute("DELETE FROM InvoicePayments WHERE ID = ?", {pay});
        ListedRecord queued(WorkList::InvoiceDeletions);
        for (const QStringList& row : queue)
            QCOMPARE(queued.read(row).has_value(), row.value(DeleteCol::QBRef) != "92");
        // Deleted records read as nothing.
        QVERIFY(!invoices.read(invoiceRow));
        QVERIFY(!payments.read(paymentRow));
    }

    void nothingPending()
    {
        // In an empty database even a bound far in the future lists nothing.
        QVERIFY(newInvoiceRows(QDate(2100, 1, 1)).empty());
        QVERIFY(updateInvoiceRows().empty());
        QVERIFY(deleteInvoiceRows().empty());
        QVERIFY(newPaymentRows().empty());
        QVERIFY(deletePaymentRows().empty());
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestSyncLists)
#include "tst_synclists.moc"
