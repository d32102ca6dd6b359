/*
 * Tests the run that sends office invoice payments to the books. Each test writes InvoicePayments
 * rows and fills a payment list with every row ticked. It calls sendNewPayments on a Kit over the
 * fixture ledger, then checks three things: the list's Result and QBRef cells, the QBID written
 * back to the database, and what the ledger holds and logged. init gives every test a fresh
 * database and fresh books that share one customer, and it clears the call log, so Add counts and
 * call counts cover only the run. Injected ledger faults and refused log writes make the run fail
 * part way, and a second sendNewPayments call then shows how a retry behaves.
 */
#include "LedgerFixture.h"

#include "accounting_sync/PostingRuns.h"
#include "accounting_sync/SyncStore.h"
#include "accounting_sync/WorkRows.h"
#include "platform/accounting/AccountingKit.h"
#include "platform/accounting/AccountingLedger.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QTemporaryDir>

using namespace accounting_sync;
using namespace platform::accounting;

namespace {

// Every payment goes on invoice 100, which init ties to customer 1, and is dated 2026-04-02. The
// date passes through the connection's toDb so it is stored in that engine's own format.
void payment(qint64 id, double amount, const QString& method, const QString& note)
{
    db::insertRow("InvoicePayments", {{"ID", id},
                                      {"InvoiceID", 100},
                                      {"PaymentDate", db::gConn().toDb(QDate(2026, 4, 2))},
                                      {"Amount", amount},
                                      {"PaymentMethod", method},
                                      {"Note", note}});
}

// An empty result means the run wrote no books id back to the payment row.
QString storedId(qint64 id)
{
    return db::scalar("SELECT QBID FROM InvoicePayments WHERE ID = ?", {id}).toString();
}

// Matches on the list's ID cell as decimal text, so tests do not depend on the list's row order;
// gives -1 when no row has that id.
int rowOf(TextRows& rows, qint64 payment)
{
    for (int r = 0; r < rows.count(); ++r)
        if (rows.cell(r, PaymentCol::ID) == QString::number(payment))
            return r;
    return -1;
}

} // namespace

class TestPaymentRun : public QObject {
    Q_OBJECT

    std::unique_ptr<synctest::LedgerFixture> m_books;
    // The kit is built over this ledger by reference, which is why init and cleanup reset the kit
    // before the ledger.
    std::unique_ptr<Ledger> m_ledger;
    std::unique_ptr<Kit> m_kit;

    // Every payment now in the office table becomes a row, and each is ticked for transfer so the
    // run considers all of them.
    TextRows newRows()
    {
        TextRows rows(newPaymentRows());
        for (QStringList& r : rows.rows())
            r[PaymentCol::Transfer] = "True";
        return rows;
    }

private slots:
    void init()
    {
        ZV_FRESH_DATABASE();
        // The old kit goes first because it refers to the old ledger; the new fixture then gives
        // each test empty books.
        m_kit.reset();
        m_ledger.reset();
        m_books = std::make_unique<synctest::LedgerFixture>();
        m_ledger = m_books->open();
        m_kit = std::make_unique<Kit>(*m_ledger);
        // Customer 1, tour 5 and invoice 100 are what payment() attaches to.
        db::insertRow("Customer", {{"ID", 1}, {"Name", "O'Hara Music"}});
        db::insertRow("Tour", {{"ID", 5}, {"TourName", "Spring Run"}, {"CustomerID", 1}});
        db::insertRow("Invoice", {{"ID", 100}, {"TourID", 5}, {"CustomerID", 1}, {"InvoiceTotal", 500}});
        // The customer is in the books; payments go to it, not to the tour's job.
        m_kit->Customer1.Reset();
        m_kit->Customer1.Name = "O'Hara Music";
        m_kit->Customer1.Add();
        // Clears the log so the setup's Customer add never counts in the tests' call and Add
        // totals.
        m_ledger->clearLog();
    }
    void cleanup()
    {
        // Same order as init: the kit must not outlive the ledger it refers to.
        m_kit.reset();
        m_ledger.reset();
    }

    void paymentsReachTheBooks()
    {
        payment(1, 12.34, "Check", "Deposit 5");
        // A zero payment with no method and no note is still posted.
        payment(2, 0, "", "");
        TextRows rows = newRows();
        sendNewPayments(*m_kit, rows);

        const struct {
            qint64 id;
            int cents;
            const char* memo;
        } expect[] = {{1, 1234, "Check - Deposit 5"}, {2, 0, " - "}};
        for (const auto& e : expect) {
            const int r = rowOf(rows, e.id);
            QCOMPARE(rows.cell(r, PaymentCol::Result), QString("Successful"));
            const QString id = storedId(e.id);
            QCOMPARE(rows.cell(r, PaymentCol::QBRef), id);
            // The ledger's lookup is dereferenced straight away because the test expects the
            // stored id to name an existing payment.
            const Payment p = *m_ledger->payment(id);
            QCOMPARE(p.customerName, QString("O'Hara Music"));
            // The ledger reports the date as yyyy-MM-dd whatever form it was sent in.
            QCOMPARE(p.transactionDate, QString("2026-04-02"));
            QCOMPARE(int(p.amount), e.cents);
            QCOMPARE(p.memo, QString(e.memo));
            QCOMPARE(int(p.paymentFlag), 1);
        }
        // Still ticked and "Successful": the next click asks nothing of the books.
        const size_t calls = m_ledger->callLog().size();
        sendNewPayments(*m_kit, rows);
        QCOMPARE(m_ledger->callLog().size(), calls);
    }

    void runEndsAtTheFirstFailure()
    {
        payment(1, 10, "Cash", "");
        payment(2, 20, "Cash", "");
        payment(3, 30, "Cash", "");
        Fault f;
        f.object = "ReceivePayment1";
        f.operation = "Add";
        // skip 1 lets the first ReceivePayment1 Add through and fails the second with 3190.
        f.skip = 1;
        f.number = 3190;
        f.description = "Payment refused";
        m_ledger->addFault(f);

        TextRows rows = newRows();
        sendNewPayments(*m_kit, rows);
        QCOMPARE(rows.cell(rowOf(rows, 1), PaymentCol::Result), QString("Successful"));
        QVERIFY(!storedId(1).isEmpty());
        // A failure shows as "Error <number>: <description>", and no id is stored for that
        // payment.
        QCOMPARE(rows.cell(rowOf(rows, 2), PaymentCol::Result), QString("Error 3190: Payment refused"));
        QVERIFY(storedId(2).isEmpty());
        // Payment 3 is never tried: its cells stay empty, and only two Adds appear in the log.
        QCOMPARE(rows.cell(rowOf(rows, 3), PaymentCol::Result), QString());
        QCOMPARE(rows.cell(rowOf(rows, 3), PaymentCol::QBRef), QString());
        int adds = 0;
        for (const CallRecord& c : m_ledger->callLog())
            adds += c.operation == "Add";
        QCOMPARE(adds, 2);
    }

    // Three ticked payments; the books take the second but its reply is lost,
    // or the call cannot write its log. A second click leaves each payment
    // in the books once, its id stored.
    void retriedPaymentIsPostedOnce_data()
    {
        QTest::addColumn<bool>("lostReply");
        QTest::newRow("lost reply") << true;
        QTest::newRow("log write refused") << false;
    }
    void retriedPaymentIsPostedOnce()
    {
        QFETCH(bool, lostReply);
        for (int id = 1; id <= 3; ++id)
            payment(id, 10 * id, "Cash", "");
        if (lostReply) {
            Fault f;
            f.object = "ReceivePayment1";
            f.operation = "Add";
            f.skip = 1;
            // afterAct makes the fault fire after the add has taken effect, so payment 2 is in the
            // books while the run sees error 3100.
            f.afterAct = true;
            f.number = 3100;
            f.description = "The connection to the books was lost";
            m_ledger->addFault(f);
        } else {
            // This refuses the LedgerLog write whose Argument is "2". The run then reports 21012
            // and payment 2 never reaches the books, as the count of 0 below shows.
            m_books->refuseWrites("LedgerLog", "Argument", "2");
        }
        TextRows rows = newRows();
        sendNewPayments(*m_kit, rows);
        QCOMPARE(rows.cell(rowOf(rows, 1), PaymentCol::Result), QString("Successful"));
        QVERIFY(rows.cell(rowOf(rows, 2), PaymentCol::Result)
                    .startsWith(lostReply ? "Error 3100: " : "Error 21012: "));
        QCOMPARE(rows.cell(rowOf(rows, 3), PaymentCol::Result), QString());
        QCOMPARE(m_ledger->byRefNumber(Kind::Payment, "2").size(), size_t(lostReply ? 1 : 0));
        // Writes must be allowed again before the retry, or the same refusal would repeat.
        if (!lostReply)
            m_books->allowWrites("LedgerLog");

        // The retry has to bring each payment into the books exactly once. That means taking up
        // payment 2 in the lost-reply case and posting it in the refused-log case.
        sendNewPayments(*m_kit, rows);
        QSet<QString> stored;
        for (int id = 1; id <= 3; ++id) {
            QCOMPARE(rows.cell(rowOf(rows, id), PaymentCol::Result), QString("Successful"));
            const auto inBooks = m_ledger->byRefNumber(Kind::Payment, QString::number(id));
            QCOMPARE(inBooks.size(), size_t(1));
            QCOMPARE(storedId(id), inBooks.front().id);
            // The office amounts 10, 20 and 30 are checked in cents as 1000, 2000 and 3000.
            QCOMPARE(int(m_ledger->payment(inBooks.front().id)->amount), 1000 * id);
            stored.insert(storedId(id));
        }
        QCOMPARE(stored.size(), 3);
        int payments = 0;
        // Counts payment transactions over all dates, so a duplicate of any payment would push the
        // total past 3.
        for (const TransactionInfo& t : m_ledger->since(QDate(1900, 1, 1)))
            payments += t.kind == Kind::Payment;
        QCOMPARE(payments, 3);
    }

    // The books hold payment ID 1 as their reference already. Another's
    // payment (another customer, amount or date) is left as it is and this
    // one is posted anew; this very payment, posted before by a click whose
    // reply was lost, is taken up, also behind another's.
    void paymentUnderATakenReference_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<int>("cents");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("ours");
        // Dates are typed into the kit as MM/dd/yyyy. 1209012 cents matches payment 1's 12090.12,
        // so each row changes only the field its name gives.
        QTest::newRow("another customer and amount") << "Other Co" << 1 << "04/02/2026" << false;
        QTest::newRow("another customer") << "Other Co" << 1209012 << "04/02/2026" << false;
        QTest::newRow("another amount") << "O'Hara Music" << 1209013 << "04/02/2026" << false;
        QTest::newRow("another date") << "O'Hara Music" << 1209012 << "04/03/2026" << false;
        QTest::newRow("this payment, behind another's") << "Other Co" << 1 << "04/02/2026" << true;
    }
    void paymentUnderATakenReference()
    {
        QFETCH(QString, customer);
        QFETCH(int, cents);
        QFETCH(QString, date);
        QFETCH(bool, ours);
        m_kit->Customer1.Reset();
        m_kit->Customer1.Name = "Other Co";
        m_kit->Customer1.Add();
        // Posts the other payment through the kit with RefNumber "1", the same reference the
        // office payment will carry.
        auto& p = m_kit->ReceivePayment1;
        p.Reset();
        p.CustomerName = customer;
        p.TransactionDate = date;
        p.Amount = cents;
        p.Memo = "Wire - theirs";
        p.PaymentFlag = 1;
        p.RefNumber = "1";
        p.Add();
        const QString other = p.TransactionId();
        const Payment before = *m_ledger->payment(other);
        // The office payment, whose amount in cents is 1209012.
        payment(1, 12090.12, "Check", "Deposit 5");
        if (ours) // this payment reaches the books, its reply does not
            synctest::loseNextAddReply(*m_ledger, "ReceivePayment1", 3100,
                                       "The connection to the books was lost");
        // Clears the log after setup so the Add count below covers only the run's clicks.
        m_ledger->clearLog();

        TextRows rows = newRows();
        sendNewPayments(*m_kit, rows);
        if (ours) {
            // In the case where the payment is ours, the first click ends in the lost reply. The
            // second click must find the payment already posted rather than add it again.
            QVERIFY(rows.cell(0, PaymentCol::Result).startsWith("Error 3100: "));
            sendNewPayments(*m_kit, rows);
        }
        QCOMPARE(rows.cell(0, PaymentCol::Result), QString("Successful"));
        const QString id = storedId(1);
        QCOMPARE(rows.cell(0, PaymentCol::QBRef), id);
        // The run never takes the other payment as its own, even where customer, amount or date
        // match.
        QVERIFY(id != other);
        const Payment posted = *m_ledger->payment(id);
        QCOMPARE(posted.customerName, QString("O'Hara Music"));
        QCOMPARE(int(posted.amount), 1209012);
        QCOMPARE(posted.transactionDate, QString("2026-04-02"));
        QCOMPARE(posted.memo, QString("Check - Deposit 5"));
        // The other payment is as it was, and still live.
        const Payment after = *m_ledger->payment(other);
        QCOMPARE(after.customerName, before.customerName);
        QCOMPARE(after.amount, before.amount);
        QCOMPARE(after.transactionDate, before.transactionDate);
        QCOMPARE(after.memo, before.memo);
        // Both payments stay live under reference 1, the other one first.
        const auto live = m_ledger->byRefNumber(Kind::Payment, "1");
        QCOMPARE(live.size(), size_t(2));
        QCOMPARE(live.front().id, other);
        int adds = 0;
        for (const CallRecord& c : m_ledger->callLog())
            adds += c.operation == "Add";
        // One Add across all clicks: in the ours case the retry adds nothing.
        QCOMPARE(adds, 1);
    }

    // The list was filled, then the office changed or deleted payment 1
    // before the click: its row is not posted and says why, and the run goes
    // on to the other customer's payment. A value the user typed over in a
    // cell is no change in the office: it is sent.
    void changedSinceTheListWasFilled_data()
    {
        // An empty sql means no office change; an empty typedNotes means the Notes cell is left as
        // filled.
        QTest::addColumn<QString>("sql"); // run on the office between the filling and the click
        QTest::addColumn<QString>("typedNotes");
        QTest::addColumn<QString>("result");
        QTest::newRow("deleted") << "DELETE FROM InvoicePayments WHERE ID = 1"
                                 << "" << kDeletedSinceFilled;
        QTest::newRow("amount") << "UPDATE InvoicePayments SET Amount = 600 WHERE ID = 1"
                                << "" << kChangedSinceFilled;
        QTest::newRow("date") << "UPDATE InvoicePayments SET PaymentDate = '2026-04-03' WHERE ID = 1"
                              << "" << kChangedSinceFilled;
        QTest::newRow("method") << "UPDATE InvoicePayments SET PaymentMethod = 'Wire' WHERE ID = 1"
                                << "" << kChangedSinceFilled;
        QTest::newRow("notes") << "UPDATE InvoicePayments SET Note = 'Deposit 6' WHERE ID = 1"
                               << "" << kChangedSinceFilled;
        QTest::newRow("customer renamed") << "UPDATE Customer SET Name = 'Hara Music' WHERE ID = 1"
                                          << "" << kChangedSinceFilled;
        // Only the Notes cell changes and the office row stays the same, so the typed value is
        // sent.
        QTest::newRow("notes typed over in the cell") << ""
                                                      << "Deposit 7" << kSuccessful;
    }
    void changedSinceTheListWasFilled()
    {
        QFETCH(QString, sql);
        QFETCH(QString, typedNotes);
        QFETCH(QString, result);
        // A second customer with its own invoice and a note-less payment, known to the books too,
        // so the run has a row to go on to.
        db::insertRow("Customer", {{"ID", 2}, {"Name", "Zed Touring"}});
        db::insertRow("Invoice", {{"ID", 200}, {"TourID", 5}, {"CustomerID", 2}, {"InvoiceTotal", 50}});
        m_kit->Customer1.Reset();
        m_kit->Customer1.Name = "Zed Touring";
        m_kit->Customer1.Add();
        payment(1, 500, "Check", "Deposit 5");
        db::insertRow("InvoicePayments", {{"ID", 2},
                                          {"InvoiceID", 200},
                                          {"PaymentDate", db::gConn().toDb(QDate(2026, 4, 2))},
                                          {"Amount", 50},
                                          {"PaymentMethod", "Cash"}});
        TextRows rows = newRows();
        QCOMPARE(rows.count(), 2);
        // The row index is taken while the list still matches the office.
        const int r1 = rowOf(rows, 1);
        // The office change happens after the list was filled and before the click.
        if (!sql.isEmpty())
            db::execute(sql);
        if (!typedNotes.isEmpty())
            rows.setCell(r1, PaymentCol::Notes, typedNotes);
        m_ledger->clearLog();

        sendNewPayments(*m_kit, rows);
        QCOMPARE(rows.cell(r1, PaymentCol::Result), result);
        // Payment 2 still succeeds: a changed or deleted row is marked and skipped, and it does
        // not end the run.
        QCOMPARE(rows.cell(rowOf(rows, 2), PaymentCol::Result), kSuccessful);
        const auto posted = m_ledger->byRefNumber(Kind::Payment, "1");
        if (result == kSuccessful) {
            QCOMPARE(posted.size(), size_t(1));
            // The memo carries the typed note rather than the office's "Deposit 5".
            QCOMPARE(m_ledger->payment(posted.front().id)->memo, "Check - " + typedNotes);
            QCOMPARE(storedId(1), posted.front().id);
        } else {
            QVERIFY(posted.empty());
            QCOMPARE(rows.cell(r1, PaymentCol::QBRef), QString());
            QVERIFY(storedId(1).isEmpty());
            // No logged call carries "1" as its argument, so the books were neither written nor
            // asked about that payment.
            for (const CallRecord& c : m_ledger->callLog())
                QVERIFY2(c.argument != "1", qPrintable(c.object + '.' + c.operation));
        }
        // A further click says the same of it.
        sendNewPayments(*m_kit, rows);
        QCOMPARE(rows.cell(r1, PaymentCol::Result), result);
        QCOMPARE(m_ledger->byRefNumber(Kind::Payment, "1").size(), posted.size());
    }

    void failedDatabaseWriteDoesNotPostTwice()
    {
        payment(1, 12.34, "Check", "");
        // Refuse the write of the id once.
        if (testsupport::onPostgreSQL()) {
            // The trigger raises on any update of InvoicePayments, so writing the id back fails
            // after the payment is already in the books.
            db::execute("CREATE OR REPLACE FUNCTION zv_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                        "'refused'; END $$ LANGUAGE plpgsql");
            db::execute("CREATE TRIGGER zv_refuse BEFORE UPDATE ON InvoicePayments FOR EACH ROW EXECUTE FUNCTION "
                        "zv_refuse()");
        } else {
            // The SQLite form of the same refusal.
            db::execute("CREATE TRIGGER zv_refuse BEFORE UPDATE ON InvoicePayments BEGIN SELECT RAISE(ABORT, "
                        "'refused'); END");
        }
        TextRows rows = newRows();
        sendNewPayments(*m_kit, rows);
        QVERIFY(rows.cell(0, PaymentCol::Result).startsWith("Error "));
        // The books id is still kept in the row's QBRef cell although the database write failed.
        const QString id = rows.cell(0, PaymentCol::QBRef);
        QVERIFY(!id.isEmpty()); // the payment is in the books and its id in the row
        QVERIFY(storedId(1).isEmpty());
        db::execute(testsupport::onPostgreSQL() ? "DROP TRIGGER zv_refuse ON InvoicePayments" : "DROP TRIGGER zv_refuse");

        // With the trigger gone, the retry stores the id kept in the row. The single Add below
        // shows it does not post again.
        sendNewPayments(*m_kit, rows);
        QCOMPARE(rows.cell(0, PaymentCol::Result), QString("Successful"));
        QCOMPARE(storedId(1), id);
        int adds = 0;
        for (const CallRecord& c : m_ledger->callLog())
            adds += c.operation == "Add";
        QCOMPARE(adds, 1);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestPaymentRun)
#include "tst_paymentrun.moc"
