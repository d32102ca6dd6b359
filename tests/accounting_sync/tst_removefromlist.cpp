/*
 * Tests the Remove From List actions on the new-invoice, changed-invoice, invoice-deletion-queue
 * and new-payment lists. Each test fills a list from a fresh database, ticks rows by writing
 * "True" into column 0, calls the matching remove function, and then checks the row's Result cell
 * and what the tables hold. Removing a new invoice or payment stores a user-and-time mark in its
 * QBID. Removing a changed invoice clears only NeedsUpdated, and removing a queued deletion
 * deletes rows from the queue table.
 */
#include "SyncData.h"
#include "accounting_sync/RemoveFromList.h"
#include "accounting_sync/SyncStore.h"
#include "accounting_sync/WorkRows.h"
#include "platform/TextFormat.h"
#include "support/Fixture.h"

#include <QtTest>

using namespace accounting_sync;
using namespace synctest;

namespace {

// Reads one column of the record with the given ID. The table and column names are pasted into the
// SQL text, while the id is bound as a parameter.
QVariant column(const char* table, const char* col, qint64 id)
{
    return db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(QLatin1String(col), QLatin1String(table)),
                      {id});
}

// The mark as taken at some moment between `before` and now.
bool isMarkSince(const QString& mark, const QDateTime& before)
{
    // The mark's time is taken inside the remove call, so each whole second from `before` to one
    // second past now is formatted and compared. Callers set `before` a second early so that a
    // clock tick during the call is still covered.
    for (QDateTime t = before; t <= QDateTime::currentDateTime().addSecs(1); t = t.addSecs(1))
        if (mark == "tester - " + platform::FormatGeneralDate(t))
            return true;
    return false;
}

} // namespace

// init gives every test slot its own fresh database holding one customer with one tour, and the
// tests pass those ids to addInvoice.
class TestRemoveFromList : public QObject {
    Q_OBJECT

    qint64 m_customer = 0;
    qint64 m_tour = 0;

private slots:
    void init()
    {
        ZV_FRESH_DATABASE();
        m_customer = addCustomer("Acme");
        m_tour = addTour(m_customer, "Spring");
    }

    void markLooksAsDocumented()
    {
        // The mark is the user name, then " - ", then the date as month/day/year. A time of
        // 14:05:09 is added as "2:05:09 PM", while a time of exactly midnight adds nothing.
        QCOMPARE(removalMark("jane", QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9))),
                 QString("jane - 03/01/2024 2:05:09 PM"));
        QCOMPARE(removalMark("jane", QDateTime(QDate(2024, 3, 1), QTime(0, 0))), QString("jane - 03/01/2024"));
    }

    void newInvoices()
    {
        // The fields here are tour, customer, date, QBID and NeedsUpdated. This invoice is unsent
        // but flagged as changed, and the removal must clear that flag too.
        const qint64 removed = addInvoice({m_tour, m_customer, QDate(2024, 3, 1), kNull, QString("YES")});
        const qint64 failed = addInvoice({m_tour, m_customer, QDate(2024, 3, 2)});
        const qint64 unmarked = addInvoice({m_tour, m_customer, QDate(2024, 3, 3)});
        TextRows rows(newInvoiceRows(QDate(2024, 12, 31)));
        rows.setCell(0, 0, "True");
        rows.setCell(1, 0, "True");
        // A ticked row whose Result is already filled is not removed, so this row must come
        // through untouched.
        rows.setCell(1, InvoiceCol::Result, "Error 3260: locked");
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        removeNewInvoices(rows, "tester");

        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Removed"));
        QCOMPARE(rows.cell(1, InvoiceCol::Result), QString("Error 3260: locked"));
        QCOMPARE(rows.cell(2, InvoiceCol::Result), QString());
        QVERIFY(isMarkSince(column("Invoice", "QBID", removed).toString(), before));
        QVERIFY(column("Invoice", "NeedsUpdated", removed).isNull());
        QVERIFY(column("Invoice", "QBID", failed).isNull());
        QVERIFY(column("Invoice", "QBID", unmarked).isNull());
        // Listed nowhere afterwards; the failed row can be removed once Refresh Grid empties its Result.
        QCOMPARE(newInvoiceRows(QDate(2024, 12, 31)).size(), size_t(2));
        // Besides leaving the new list, the removed invoice must not appear on the changed list,
        // even though it now has a QBID and was flagged.
        QVERIFY(updateInvoiceRows().empty());
        // In the refreshed list the failed invoice is the first row and its Result is empty, so
        // ticking it now removes it.
        TextRows again(newInvoiceRows(QDate(2024, 12, 31)));
        again.setCell(0, 0, "True");
        removeNewInvoices(again, "tester");
        QVERIFY(!column("Invoice", "QBID", failed).isNull());
    }

    void changedInvoices()
    {
        // The fields are QBID, NeedsUpdated, total and GJQBID. Removal must clear NeedsUpdated
        // while both stored ids stay, and the unticked second invoice keeps its flag.
        const qint64 a = addInvoice({m_tour, m_customer, QDate(2024, 3, 1), QString("70"), QString("YES"), 10,
                                     QString("71")});
        const qint64 b = addInvoice({m_tour, m_customer, QDate(2024, 3, 2), QString("72"), QString("YES")});
        TextRows rows(updateInvoiceRows());
        rows.setCell(0, 0, "True");
        removeChangedInvoices(rows);
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Removed"));
        QVERIFY(column("Invoice", "NeedsUpdated", a).isNull());
        QCOMPARE(column("Invoice", "QBID", a).toString(), QString("70"));
        QCOMPARE(column("Invoice", "GJQBID", a).toString(), QString("71"));
        QCOMPARE(column("Invoice", "NeedsUpdated", b).toString(), QString("YES"));
    }

    void queuedDeletions()
    {
        // The arguments are invoice id, QBID and GJQBID, and two rows are queued for invoice 5.
        queueInvoiceDeletion(5, "50", "");
        queueInvoiceDeletion(5, "51", "52");
        queueInvoiceDeletion(6, "60", "");
        TextRows rows(deleteInvoiceRows());
        rows.setCell(0, 0, "True");
        rows.setCell(0, DeleteCol::Result, "Error 20703: gone"); // acted on whatever its Result
        removeQueuedInvoiceDeletions(rows);
        QCOMPARE(rows.cell(0, DeleteCol::Result), QString("Removed"));
        QCOMPARE(rows.cell(1, DeleteCol::Result), QString());
        // Only the first grid row was ticked, yet both queue rows of invoice 5 are gone while the
        // second grid row's Result stays empty. Only invoice 6's row remains.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM QBInvoicesToBeDeleted").toInt(), 1);
        QCOMPARE(db::scalar("SELECT InvoiceID FROM QBInvoicesToBeDeleted").toInt(), 6);
    }

    void newPayments()
    {
        const qint64 inv = addInvoice({m_tour, m_customer});
        const qint64 posted = addPayment(inv, 10);
        const qint64 removed = addPayment(inv, 20);
        TextRows rows(newPaymentRows());
        // Payments are listed in id order here, so the payment to be removed is the second row.
        QCOMPARE(rows.cell(1, PaymentCol::ID), QString::number(removed));
        rows.setCell(0, 0, "True");
        rows.setCell(1, 0, "True");
        // Posted while the screen stayed open: the id stored then is kept.
        rows.setCell(0, PaymentCol::Result, "Successful");
        // This simulates a posting that stored a real id while the screen was open. Removal must
        // skip the row whose Result reads "Successful" and keep that id.
        db::execute("UPDATE InvoicePayments SET QBID = '900' WHERE ID = ?", {posted});
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        removeNewPayments(rows, "tester");
        QCOMPARE(rows.cell(0, PaymentCol::Result), QString("Successful"));
        QCOMPARE(rows.cell(1, PaymentCol::Result), QString("Removed"));
        QCOMPARE(column("InvoicePayments", "QBID", posted).toString(), QString("900"));
        QVERIFY(isMarkSince(column("InvoicePayments", "QBID", removed).toString(), before));
        // Both payments now hold a QBID, so neither is listed as new.
        QVERIFY(newPaymentRows().empty());
    }

    void nothingMarkedChangesNothing()
    {
        addInvoice({m_tour, m_customer});
        queueInvoiceDeletion(5, "50", "");
        TextRows news(newInvoiceRows(QDate(2024, 12, 31)));
        TextRows queue(deleteInvoiceRows());
        // With no row ticked, neither the grid nor the tables may change, and the queue keeps its
        // row.
        const auto before = news.rows();
        removeNewInvoices(news, "tester");
        removeQueuedInvoiceDeletions(queue);
        QCOMPARE(news.rows(), before);
        QCOMPARE(newInvoiceRows(QDate(2024, 12, 31)), before);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM QBInvoicesToBeDeleted").toInt(), 1);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestRemoveFromList)
#include "tst_removefromlist.moc"
