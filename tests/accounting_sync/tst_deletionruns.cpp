/*
 * Checks deleteOldInvoices and deleteOldPayments, which work through the ticked rows of lists
 * filled from the QBInvoicesToBeDeleted and QBPaymentsToBeDeleted queues and write each outcome
 * into the row's Result cell. Each test builds documents in a fresh ledger and queues them. It
 * fills a list with deleteInvoiceRows or deletePaymentRows, ticks it and runs the deletion. It
 * then checks the results, what is still live in the books, the queue and the exact calls made.
 * The cases show that rows already done are skipped on later runs, that an invoice's journal entry
 * is deleted after the invoice, that some failures keep the queue row and others drop it, and that
 * a queue row gone since the list was filled deletes nothing.
 */
#include "LedgerFixture.h"
#include "SyncData.h"
#include "accounting_sync/DeletionRuns.h"
#include "accounting_sync/RemoveFromList.h"
#include "accounting_sync/SyncStore.h"
#include "accounting_sync/WorkRows.h"

#include <QtTest>

using namespace accounting_sync;
using namespace platform::accounting;
using namespace synctest;

namespace {

// Resets the shared document object so nothing from the previous document carries over. It then
// adds one Truck line at rate 10000 on Acme:Spring and returns the id the books gave it. Used for
// both invoices and credit memos.
QString addDocument(DocumentObject& d, const QString& ref)
{
    d.Reset();
    d.RefNumber = ref;
    d.CustomerFullName = "Acme:Spring";
    d.TransactionDate = "03/01/2024";
    d.ItemCount = 1;
    d.ItemName(0, "Truck");
    d.ItemRate(0, 10000);
    d.Add();
    return d.TransactionId();
}

// Every payment gets the same amount and date, so the tests tell them apart only by the returned
// id.
QString addPayment(Kit& kit)
{
    kit.ReceivePayment1.Reset();
    kit.ReceivePayment1.CustomerName = "Acme:Spring";
    kit.ReceivePayment1.TransactionDate = "03/05/2024";
    kit.ReceivePayment1.Amount = 1234;
    kit.ReceivePayment1.Add();
    return kit.ReceivePayment1.TransactionId();
}

// An id counts as live only when the books know it and it is not marked deleted; an unknown id is
// not live.
bool live(Ledger& l, const QString& id)
{
    const auto i = l.info(id);
    return i && !i->deleted;
}

int queued(const char* table)
{
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

// Formats each call as Object.Operation(argument), followed by the error number only when the call
// failed, for example Invoice1.LoadById(999999)20703.
QStringList calls(Ledger& l)
{
    QStringList out;
    for (const CallRecord& r : l.callLog())
        out << r.object + '.' + r.operation + '(' + r.argument + ')' + (r.ok() ? "" : QString::number(r.errorNumber));
    return out;
}

// Ticks every row by setting its first cell to True; the runs act only on ticked rows, as
// unmarkedRowsAreLeft shows.
TextRows ticked(CellRows cells)
{
    for (QStringList& r : cells)
        r[0] = "True";
    return TextRows(std::move(cells));
}

} // namespace

class TestDeletionRuns : public QObject {
    Q_OBJECT

    LedgerFixture* m_books = nullptr;
    std::unique_ptr<Ledger> m_ledger;
    std::unique_ptr<Kit> m_kit;

    // Ids of invoice 1, its journal entry and invoice 2, unpacked by structured bindings in the
    // tests.
    struct TwoQueued {
        QString a, journalOfA, b;
    };
    // Invoice 1 with its journal entry and invoice 2, in the books and queued
    // for deletion in that order.
    TwoQueued queueTwoInvoices()
    {
        // A braced initializer is evaluated left to right, so invoice 1, its journal and invoice 2
        // enter the books in that order.
        TwoQueued q{addDocument(m_kit->Invoice1, "1"), addJournal(*m_kit, "IN:1"),
                    addDocument(m_kit->Invoice1, "2")};
        // Invoice 1 gets queue key 1 together with its journal entry; invoice 2 gets key 2 and no
        // journal.
        queueInvoiceDeletion(1, q.a, q.journalOfA);
        queueInvoiceDeletion(2, q.b, "");
        return q;
    }

private slots:
    void init()
    {
        ZV_FRESH_DATABASE();
        m_books = new LedgerFixture;
        m_ledger = m_books->open();
        m_kit = std::make_unique<Kit>(*m_ledger);
        // Each test starts with customer Acme and job Acme:Spring, the name every document here is
        // filed under.
        addCustomerAndJob(*m_kit, "Acme", "Spring");
    }

    void cleanup()
    {
        // Torn down in reverse of init: the kit was built on the ledger, which was opened from the
        // fixture.
        m_kit.reset();
        m_ledger.reset();
        delete m_books;
    }

    void invoices()
    {
        Kit& kit = *m_kit;
        const QString withJournal = addDocument(kit.Invoice1, "1");
        const QString journal = addJournal(kit, "IN:1");
        const QString alone = addDocument(kit.Invoice1, "2");
        const QString memo = addDocument(kit.CreditMemo1, "3");
        const QString goneJournal = addJournal(kit, "IN:4");
        queueInvoiceDeletion(1, withJournal, journal);
        queueInvoiceDeletion(2, alone, "");
        queueInvoiceDeletion(3, memo, "");
        // Key 4 points at an id the books do not have, while its journal entry is real.
        queueInvoiceDeletion(4, "999999", goneJournal); // the invoice is no longer in the books
        m_ledger->clearLog();

        TextRows rows = ticked(deleteInvoiceRows());
        deleteOldInvoices(kit, rows);

        QCOMPARE(rows.cell(0, DeleteCol::Result), QString("Successful"));
        QCOMPARE(rows.cell(1, DeleteCol::Result), QString("Successful"));
        QCOMPARE(rows.cell(2, DeleteCol::Result), QString("Successful"));
        // The failed load's error number and text become the row's result.
        QCOMPARE(rows.cell(3, DeleteCol::Result),
                 QString("Error 20703: Object \"999999\" specified in the request cannot be found."));
        // All five are gone, including the journal entry of the invoice the books could not find.
        for (const QString& id : {withJournal, journal, alone, memo, goneJournal})
            QVERIFY2(!live(*m_ledger, id), qPrintable(id));
        QCOMPARE(queued("QBInvoicesToBeDeleted"), 0);
        // Each invoice is loaded before it is deleted, and then its journal entry. The credit memo
        // also goes through Invoice1, and row 4's failed load does not stop its journal deletion.
        QCOMPARE(calls(*m_ledger),
                 (QStringList{"Invoice1.LoadById(" + withJournal + ")", "Invoice1.Delete(" + withJournal + ")",
                              "JournalEntry1.LoadById(" + journal + ")", "JournalEntry1.Delete(" + journal + ")",
                              "Invoice1.LoadById(" + alone + ")", "Invoice1.Delete(" + alone + ")",
                              "Invoice1.LoadById(" + memo + ")", "Invoice1.Delete(" + memo + ")",
                              "Invoice1.LoadById(999999)20703", "JournalEntry1.LoadById(" + goneJournal + ")",
                              "JournalEntry1.Delete(" + goneJournal + ")"}));

        // A second click makes no call: the successful rows are done, and
        // the run took the failed row's queue row away itself. That row keeps
        // its error.
        m_ledger->clearLog();
        deleteOldInvoices(kit, rows);
        QVERIFY(calls(*m_ledger).isEmpty());
        QCOMPARE(rows.cell(3, DeleteCol::Result),
                 QString("Error 20703: Object \"999999\" specified in the request cannot be found."));
    }

    // A failed deletion keeps its queue row, and the next click works it
    // only while that row is still there.
    void otherFailureKeepsTheQueueRow_data()
    {
        QTest::addColumn<bool>("lostReply");
        QTest::addColumn<bool>("takenOff");
        QTest::addColumn<QString>("second"); // %1: invoice 1's id in the books
        QTest::newRow("clicked again") << false << false << "Successful";
        // Lost reply: the deletion happens in the books but still reports 3260, so the retry
        // cannot find the invoice.
        QTest::newRow("reply lost, clicked again")
            << true << false << "Error 20703: Object \"%1\" specified in the request cannot be found.";
        QTest::newRow("taken off the list meanwhile")
            << false << true << "Deleted in Zelvanto since the list was filled.";
    }

    void otherFailureKeepsTheQueueRow()
    {
        QFETCH(bool, lostReply);
        QFETCH(bool, takenOff);
        QFETCH(QString, second);
        Kit& kit = *m_kit;
        const auto [a, ja, b] = queueTwoInvoices();
        Fault f;
        f.object = "Invoice1";
        f.operation = "Delete";
        // afterAct decides whether the deletion is carried out in the books before the error is
        // reported.
        f.match = a;
        f.afterAct = lostReply;
        f.number = 3260;
        f.description = "The books are locked by another user";
        m_ledger->addFault(f);
        TextRows rows = ticked(deleteInvoiceRows());
        deleteOldInvoices(kit, rows);
        QCOMPARE(rows.cell(0, DeleteCol::Result), QString("Error 3260: The books are locked by another user"));
        QCOMPARE(rows.cell(1, DeleteCol::Result), QString("Successful"));
        QCOMPARE(live(*m_ledger, a), !lostReply);
        // Invoice 1's journal entry stays when the invoice's deletion reports failure, even if the
        // invoice itself went.
        QVERIFY(live(*m_ledger, ja));
        QVERIFY(!live(*m_ledger, b));
        // Only the failed row's queue row remains.
        QCOMPARE(db::scalar("SELECT InvoiceID FROM QBInvoicesToBeDeleted").toInt(), 1);
        if (takenOff) {
            // Another workstation's list: invoice 1 ticked and taken off it.
            TextRows there = ticked(deleteInvoiceRows());
            // removeQueuedInvoiceDeletions works on its own ticked list and drops invoice 1's
            // queue row.
            removeQueuedInvoiceDeletions(there);
            QCOMPARE(there.cell(0, DeleteCol::Result), QString("Removed"));
        }

        m_ledger->clearLog();
        // On the second run row 1 is already Successful and is not redone, while row 0 is worked
        // only if its queue row still exists.
        deleteOldInvoices(kit, rows);
        QCOMPARE(rows.cell(0, DeleteCol::Result), second.arg(a));
        QCOMPARE(rows.cell(1, DeleteCol::Result), QString("Successful"));
        // Taken off the list, the invoice and its entry stay in the books untouched.
        QCOMPARE(live(*m_ledger, a), takenOff);
        QCOMPARE(live(*m_ledger, ja), takenOff);
        // Calls are made unless the queue row was taken off.
        QCOMPARE(calls(*m_ledger).isEmpty(), takenOff);
        QCOMPARE(queued("QBInvoicesToBeDeleted"), 0);
    }

    void unmarkedRowsAreLeft()
    {
        const QString a = addDocument(m_kit->Invoice1, "1");
        queueInvoiceDeletion(1, a, "");
        m_ledger->clearLog();
        TextRows rows(deleteInvoiceRows());
        deleteOldInvoices(*m_kit, rows);
        // Nothing was ticked, so there are no calls and no result, and the queue row is kept.
        QVERIFY(calls(*m_ledger).isEmpty());
        QCOMPARE(rows.cell(0, DeleteCol::Result), QString());
        QCOMPARE(queued("QBInvoicesToBeDeleted"), 1);
    }

    void payments()
    {
        Kit& kit = *m_kit;
        const QString p1 = addPayment(kit);
        const QString p2 = addPayment(kit);
        queuePaymentDeletion(10, p1);
        queuePaymentDeletion(11, p2);
        Fault f;
        f.object = "ReceivePayment1";
        f.operation = "LoadById";
        f.match = p1;
        f.number = 3100;
        f.description = "No reply";
        // LoadById fails for p1, so p1 is never deleted on this run.
        m_ledger->addFault(f);
        TextRows rows = ticked(deletePaymentRows());
        deleteOldPayments(kit, rows);
        QCOMPARE(rows.cell(0, DeletePaymentCol::Result), QString("Error 3100: No reply"));
        QCOMPARE(rows.cell(1, DeletePaymentCol::Result), QString("Successful"));
        QVERIFY(live(*m_ledger, p1));
        QVERIFY(!live(*m_ledger, p2));
        // Only the failed payment's queue row remains.
        QCOMPARE(db::scalar("SELECT PaymentID FROM QBPaymentsToBeDeleted").toInt(), 10);
        // Worked again, the failed row goes through.
        deleteOldPayments(kit, rows);
        // The second run gets through, so the fault set above no longer fires.
        QCOMPARE(rows.cell(0, DeletePaymentCol::Result), QString("Successful"));
        QCOMPARE(queued("QBPaymentsToBeDeleted"), 0);
    }

    // The lists were filled, then a queue row went (taken off the list at
    // another workstation, or worked there): its row deletes nothing from the
    // books and says so; the run goes on with the next row.
    void queueRowGoneSinceTheListWasFilled()
    {
        Kit& kit = *m_kit;
        const auto [a, ja, b] = queueTwoInvoices();
        const QString p1 = addPayment(kit);
        const QString p2 = addPayment(kit);
        queuePaymentDeletion(10, p1);
        queuePaymentDeletion(11, p2);
        TextRows invoices = ticked(deleteInvoiceRows());
        TextRows payments = ticked(deletePaymentRows());
        // The queue rows vanish after the lists were filled, as happens when another workstation
        // works or removes them.
        db::execute("DELETE FROM QBInvoicesToBeDeleted WHERE InvoiceID = 1");
        db::execute("DELETE FROM QBPaymentsToBeDeleted WHERE PaymentID = 10");
        m_ledger->clearLog();

        deleteOldInvoices(kit, invoices);
        deleteOldPayments(kit, payments);
        QCOMPARE(invoices.cell(0, DeleteCol::Result),
                 QString("Deleted in Zelvanto since the list was filled."));
        QCOMPARE(invoices.cell(1, DeleteCol::Result), QString("Successful"));
        QCOMPARE(payments.cell(0, DeletePaymentCol::Result),
                 QString("Deleted in Zelvanto since the list was filled."));
        QCOMPARE(payments.cell(1, DeletePaymentCol::Result), QString("Successful"));
        QVERIFY(live(*m_ledger, a) && live(*m_ledger, ja) && live(*m_ledger, p1));
        QVERIFY(!live(*m_ledger, b) && !live(*m_ledger, p2));
        // No call is made at all for invoice 1, its journal entry or p1.
        QCOMPARE(calls(*m_ledger),
                 (QStringList{"Invoice1.LoadById(" + b + ")", "Invoice1.Delete(" + b + ")",
                              "ReceivePayment1.LoadById(" + p2 + ")", "ReceivePayment1.Delete(" + p2 + ")"}));
    }

    void badKeyIsTypeMismatch()
    {
        const QString a = addDocument(m_kit->Invoice1, "1");
        // A hand-built row whose key cell is not a number gets Error 13, and invoice a stays live.
        TextRows rows({{"True", "1 OR 1=1", a, "", ""}});
        deleteOldInvoices(*m_kit, rows);
        QCOMPARE(rows.cell(0, DeleteCol::Result), QString("Error 13: Type mismatch"));
        QVERIFY(live(*m_ledger, a));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestDeletionRuns)
#include "tst_deletionruns.moc"
