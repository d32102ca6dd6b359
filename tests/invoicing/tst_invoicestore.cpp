/*
 * Runs the invoice store's operations against a database and checks the rows they leave behind:
 * invoices and their numbered lines, payments and the Paid total they keep, the queue tables of
 * records to delete on the accounting side, and the work list of invoices to reuse. Helpers build
 * invoices, lines and payments with fixed values, and markSent writes accounting ids straight into
 * the tables to stand for records already sent. refuse installs a trigger that makes one kind of
 * write fail, so tests can check that a failed operation leaves no partial rows and no open
 * transaction. init resets program state and the database before each test.
 */
#include "core/Globals.h"
#include "invoicing/InvoiceStore.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/Rows.h"

using namespace invoicing;

using testsupport::count;

namespace {

// Dates are fixed, and subtotal and invoice total both take total, so tests vary only tour,
// customer, type and amount.
Invoice makeInvoice(qint64 tour, qint64 customer, const QString& type, double total = 100)
{
    Invoice i;
    i.tourId = tour;
    i.customerId = customer;
    i.invoiceDate = QDate(2026, 3, 1);
    i.dueDate = QDate(2026, 3, 15);
    i.subTotal = total;
    i.invoiceTotal = total;
    i.type = type;
    return i;
}

// priceExt is twice the rate, in step with qty2 of 2, so cent rounding shows on both stored
// values.
InvoiceItem line(const QString& description, double rate, const QString& busType = QString())
{
    InvoiceItem l;
    l.qty1 = 1;
    l.qty2 = 2;
    l.uom = "Days";
    l.description = description;
    l.rate = rate;
    l.priceExt = 2 * rate;
    l.busType = busType;
    l.acct = "Truck and Trailer Lease";
    l.orderField = 1;
    return l;
}

Payment payment(qint64 invoice, double amount, const QDate& date = QDate(2026, 3, 5),
                const QString& note = "")
{
    Payment p;
    p.invoiceId = invoice;
    p.paymentDate = date;
    p.amount = amount;
    p.paymentMethod = "Check";
    p.note = note;
    return p;
}

// Sets the accounting ids with plain SQL, bypassing the store. Any table name other than Invoice
// updates InvoicePayments.
void markSent(const QString& table, qint64 id, const QVariant& qbid, const QVariant& gjqbid = {})
{
    if (table == "Invoice")
        db::execute("UPDATE Invoice SET QBID = ?, GJQBID = ? WHERE ID = ?", {qbid, gjqbid, id});
    else
        db::execute("UPDATE InvoicePayments SET QBID = ? WHERE ID = ?", {qbid, id});
}

// Reads the stored Paid column directly rather than through the store's getters.
double paid(qint64 invoiceId)
{
    return db::scalar("SELECT Paid FROM Invoice WHERE ID = ?", {invoiceId}).toDouble();
}

// A trigger that refuses every `event` (INSERT, UPDATE) on the table, so a save fails half-way.
void refuse(const QString& table, const QString& event)
{
    // A PostgreSQL trigger has to call a function, so a function that raises is created first; the
    // other engine raises inline with RAISE(ABORT). Both triggers fire before each affected row.
    if (testsupport::onPostgreSQL()) {
        db::execute("CREATE OR REPLACE FUNCTION zv_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                    "'refused'; END $$ LANGUAGE plpgsql");
        db::execute(QStringLiteral("CREATE TRIGGER zv_refuse BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION "
                                   "zv_refuse()")
                        .arg(event, table));
    } else {
        db::execute(QStringLiteral("CREATE TRIGGER zv_refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, "
                                   "'refused'); END")
                        .arg(event, table));
    }
}

} // namespace

// The invoice store on both engines: every operation's rows, its accounting
// queue entries and its all-or-nothing writing.
class TestInvoiceStore : public QObject {
    Q_OBJECT

private slots:
    // clerk becomes the user that rows entered during the test record.
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        gUsername = "clerk";
    }

    // Rates and extended prices are rounded to cents on write: 100.126 is stored as 100.13, and
    // its doubled price 200.252 as 200.25. Lines are numbered from 1 in the order given. Unset
    // dates and bus ids, and the accounting columns, stay NULL. EnteredDate must fall within a
    // second of the call.
    void addInvoiceWritesTheRowAndNumberedLines()
    {
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        InvoiceItem coach = line("Coach 1 - 3/1 to 3/2", 100.126, "Bus");
        coach.busId = 7;
        coach.taxable = true;
        coach.startDate = QDate(2026, 3, 1);
        coach.endDate = QDate(2026, 3, 2);
        coach.tourId = 999; // ignored: lines carry the invoice's tour and type
        coach.type = "Other";
        const qint64 id = addInvoice(makeInvoice(5, 9, kDaily, 250.5), {coach, line("Fuel", 10.5)});
        QVERIFY(id > 0);

        const auto inv = invoice(id);
        QVERIFY(inv);
        QCOMPARE(inv->tourId, 5);
        QCOMPARE(inv->customerId, 9);
        QCOMPARE(inv->invoiceDate, QDate(2026, 3, 1));
        QCOMPARE(inv->dueDate, QDate(2026, 3, 15));
        QCOMPARE(inv->invoiceTotal, 250.5);
        QCOMPARE(inv->paid, 0.0);
        QCOMPARE(inv->type, kDaily);
        QCOMPARE(inv->enteredBy, QString("clerk"));
        QVERIFY(inv->enteredDate >= before && inv->enteredDate <= QDateTime::currentDateTime().addSecs(1));
        QCOMPARE(count("SELECT COUNT(*) FROM Invoice WHERE ID = ? AND NeedsUpdated IS NULL AND QBID IS NULL "
                       "AND GJQBID IS NULL AND Notes IS NULL",
                       {id}),
                 1);

        const auto lines = invoiceLines(id);
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[0].row, 1);
        QCOMPARE(lines[1].row, 2);
        QCOMPARE(lines[0].tourId, 5);
        QCOMPARE(lines[0].type, kDaily);
        QCOMPARE(lines[0].rate, 100.13);
        QCOMPARE(lines[0].priceExt, 200.25);
        QCOMPARE(lines[0].busId, std::optional<qint64>(7));
        QVERIFY(lines[0].taxable);
        QCOMPARE(lines[0].startDate, QDate(2026, 3, 1));
        QCOMPARE(lines[0].endDate, QDate(2026, 3, 2));
        QCOMPARE(lines[1].description, QString("Fuel"));
        QVERIFY(!lines[1].busId);
        QVERIFY(!lines[1].taxable);
        QCOMPARE(count("SELECT COUNT(*) FROM InvoiceItems WHERE InvoiceID = ? AND StartDate IS NULL "
                       "AND EndDate IS NULL AND BusID IS NULL",
                       {id}),
                 1);
    }

    void rewriteInvoice_data()
    {
        QTest::addColumn<bool>("renew");
        QTest::addRow("generator reuse: new stamps") << true;
        QTest::addRow("manual save: stamps kept") << false;
    }

    // A rewrite replaces the header values and every line, renumbering from 1. It keeps Paid (40,
    // not the 999 passed in), the payment and both accounting ids, and sets NeedsUpdated to YES.
    // Stamp::Renew records the current user and time as the entering ones, while Stamp::Keep
    // leaves the back-dated 2020 stamp and the first user in place.
    void rewriteInvoice()
    {
        QFETCH(bool, renew);
        gUsername = "first";
        const qint64 id = addInvoice(makeInvoice(5, 9, kDaily), {line("a", 1), line("b", 2), line("c", 3)});
        addPayment(payment(id, 40));
        markSent("Invoice", id, "Q-1", "J-1");
        db::execute("UPDATE Invoice SET EnteredDate = ? WHERE ID = ?",
                    {QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), id});

        gUsername = "second";
        Invoice changed = makeInvoice(5, 9, kDaily, 300);
        changed.id = id;
        changed.notes = "Invoice Recreated: 3/9/2026 10:00:00 AM";
        changed.paid = 999; // never written by a rewrite
        QVERIFY(invoicing::rewriteInvoice(changed, {line("only", 150)}, renew ? Stamp::Renew : Stamp::Keep));

        const auto inv = invoice(id);
        QCOMPARE(inv->invoiceTotal, 300.0);
        QCOMPARE(inv->paid, 40.0);
        QCOMPARE(inv->qbid, QString("Q-1"));
        QCOMPARE(inv->gjqbid, QString("J-1"));
        QCOMPARE(inv->needsUpdated, QString("YES"));
        QCOMPARE(inv->notes, changed.notes);
        QCOMPARE(inv->enteredBy, QString(renew ? "second" : "first"));
        QCOMPARE(inv->enteredDate.date() == QDate(2020, 1, 2), !renew);
        const auto lines = invoiceLines(id);
        QCOMPARE(lines.size(), size_t(1));
        QCOMPARE(lines[0].row, 1);
        QCOMPARE(lines[0].description, QString("only"));
        QCOMPARE(count("SELECT COUNT(*) FROM InvoicePayments WHERE InvoiceID = ?", {id}), 1);

        // An id with no invoice row makes the rewrite return false and insert no lines for it.
        changed.id = id + 100;
        QVERIFY(!invoicing::rewriteInvoice(changed, {line("x", 1)}, Stamp::Keep));
        QCOMPARE(count("SELECT COUNT(*) FROM InvoiceItems WHERE InvoiceID = ?", {id + 100}), 0);
    }

    // The refused line insert makes the rewrite throw db::Error. The removal of the old lines and
    // the NeedsUpdated flag are undone with it, so the invoice keeps both lines and an empty flag.
    void aFailedRewriteKeepsTheOldLines()
    {
        const qint64 id = addInvoice(makeInvoice(5, 9, kManual), {line("a", 1), line("b", 2)});
        Invoice changed = makeInvoice(5, 9, kManual);
        changed.id = id;
        refuse("InvoiceItems", "INSERT");
        QVERIFY_THROWS_EXCEPTION(db::Error, invoicing::rewriteInvoice(changed, {line("c", 3)}, Stamp::Keep));
        QCOMPARE(invoiceLines(id).size(), size_t(2));
        QCOMPARE(invoice(id)->needsUpdated, QString());
    }

    // Only lines of invoices with both the given tour and the given type are removed; the invoice
    // headers remain.
    void deleteGeneratedLinesKeepsOtherTypesAndTours()
    {
        const qint64 daily = addInvoice(makeInvoice(5, 9, kDaily), {line("a", 1), line("b", 1)});
        const qint64 manual = addInvoice(makeInvoice(5, 9, kManual), {line("m", 1)});
        const qint64 otherTour = addInvoice(makeInvoice(6, 9, kDaily), {line("o", 1)});
        deleteGeneratedLines(5, kDaily);
        QCOMPARE(invoiceLines(daily).size(), size_t(0));
        QCOMPARE(invoiceLines(manual).size(), size_t(1));
        QCOMPARE(invoiceLines(otherTour).size(), size_t(1));
        QVERIFY(invoice(daily)); // the invoice row itself stays
    }

    void deleteInvoice_data()
    {
        QTest::addColumn<QVariant>("qbid");
        QTest::addColumn<QVariant>("gjqbid");
        QTest::addColumn<bool>("queued");
        QTest::addRow("sent with journal entry") << QVariant("Q-7") << QVariant("J-7") << true;
        QTest::addRow("sent, no journal entry") << QVariant("Q-7") << QVariant() << true;
        QTest::addRow("unsent, NULL") << QVariant() << QVariant() << false;
        QTest::addRow("unsent, empty") << QVariant("") << QVariant("") << false;
    }

    // Deleting an invoice removes its lines and payments. It is queued only when its QBID is
    // non-empty, with NULL and the empty string both counting as unsent, and GJQBID is copied as
    // stored. Its payments are not queued even when sent, as P-1 is here, and the other invoice's
    // rows are untouched.
    void deleteInvoice()
    {
        QFETCH(QVariant, qbid);
        QFETCH(QVariant, gjqbid);
        QFETCH(bool, queued);
        const qint64 id = addInvoice(makeInvoice(5, 9, kDaily), {line("a", 1)});
        const qint64 keep = addInvoice(makeInvoice(5, 9, kDaily), {line("k", 1)});
        const qint64 pay = addPayment(payment(id, 10));
        addPayment(payment(keep, 10));
        markSent("Invoice", id, qbid, gjqbid);
        markSent("Payment", pay, "P-1");

        invoicing::deleteInvoice(id);
        QVERIFY(!invoice(id));
        QCOMPARE(count("SELECT COUNT(*) FROM InvoiceItems WHERE InvoiceID = ?", {id}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM InvoicePayments WHERE InvoiceID = ?", {id}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM QBPaymentsToBeDeleted"), 0); // its payments are not queued
        const auto rows = db::select("SELECT InvoiceID, QBID, GJQBID FROM QBInvoicesToBeDeleted");
        QCOMPARE(rows.size(), size_t(queued ? 1 : 0));
        if (queued) {
            QCOMPARE(rows[0].integer("InvoiceID"), id);
            QCOMPARE(rows[0].text("QBID"), qbid.toString());
            QCOMPARE(rows[0].isNull("GJQBID"), gjqbid.isNull()); // as stored
        }
        QVERIFY(invoice(keep));
        QCOMPARE(invoiceLines(keep).size(), size_t(1));
        QCOMPARE(count("SELECT COUNT(*) FROM InvoicePayments WHERE InvoiceID = ?", {keep}), 1);
    }

    // fillWorkList replaces the listed rows for the tour and type instead of adding to them, so
    // the leftover row for b still leaves 2 rows, and tour 6's row stays. takeNextReusableInvoice
    // then hands out ids lowest first, each only once, and returns nullopt when none remain for
    // that tour and type.
    void workListHandsOutLowestNumbersFirst()
    {
        const qint64 a = addInvoice(makeInvoice(5, 9, kDaily));
        const qint64 b = addInvoice(makeInvoice(5, 9, kDaily));
        addInvoice(makeInvoice(5, 9, kMonthly));
        addInvoice(makeInvoice(6, 9, kDaily));
        // A row left by a run that stopped half-way is replaced, not doubled.
        db::execute("INSERT INTO tmpInvoiceList (InvoiceID, TourID, Type) VALUES (?, 5, 'Daily')", {b});
        db::execute("INSERT INTO tmpInvoiceList (InvoiceID, TourID, Type) VALUES (1234, 6, 'Daily')");

        fillWorkList(5, kDaily);
        QCOMPARE(count("SELECT COUNT(*) FROM tmpInvoiceList WHERE TourID = 5 AND Type = 'Daily'"), 2);
        QCOMPARE(takeNextReusableInvoice(5, kDaily), std::optional<qint64>(a));
        QCOMPARE(takeNextReusableInvoice(5, kDaily), std::optional<qint64>(b));
        QCOMPARE(takeNextReusableInvoice(5, kDaily), std::nullopt);
        QCOMPARE(takeNextReusableInvoice(5, kMonthly), std::nullopt); // never listed
        QCOMPARE(count("SELECT COUNT(*) FROM tmpInvoiceList WHERE TourID = 6"), 1);
    }

    // Once one invoice is taken for reuse, deleteSurplusInvoices deletes the rest of the list with
    // their lines and payments and returns their ids, here sent and then unsent. Only the invoice
    // with a non-empty QBID is queued, and its NULL GJQBID is queued as an empty string, unlike
    // deleteInvoice. Payments are queued only when their QBID is non-empty, and the work list ends
    // up empty.
    void surplusInvoicesAreDeletedAndTheSentOnesQueued()
    {
        const qint64 reused = addInvoice(makeInvoice(5, 9, kDaily), {line("r", 1)});
        const qint64 sent = addInvoice(makeInvoice(5, 9, kDaily), {line("s", 1)});
        const qint64 unsent = addInvoice(makeInvoice(5, 9, kDaily), {line("u", 1)});
        const qint64 monthly = addInvoice(makeInvoice(5, 9, kMonthly), {line("m", 1)});
        markSent("Invoice", sent, "Q-2"); // GJQBID NULL
        markSent("Invoice", unsent, "");
        const qint64 sentPay = addPayment(payment(sent, 5));
        const qint64 unsentPay = addPayment(payment(sent, 6));
        addPayment(payment(unsent, 7));
        const qint64 keptPay = addPayment(payment(reused, 8));
        markSent("Payment", sentPay, "P-2");
        markSent("Payment", unsentPay, "");
        markSent("Payment", keptPay, "P-3");

        fillWorkList(5, kDaily);
        QCOMPARE(takeNextReusableInvoice(5, kDaily), std::optional<qint64>(reused));
        QCOMPARE(deleteSurplusInvoices(5, kDaily), (std::vector<qint64>{sent, unsent}));

        QCOMPARE(count("SELECT COUNT(*) FROM Invoice"), 2);
        QVERIFY(invoice(reused) && invoice(monthly));
        QCOMPARE(count("SELECT COUNT(*) FROM InvoiceItems"), 2);
        QCOMPARE(count("SELECT COUNT(*) FROM InvoicePayments"), 1);
        const auto inv = db::select("SELECT InvoiceID, QBID, GJQBID FROM QBInvoicesToBeDeleted");
        QCOMPARE(inv.size(), size_t(1));
        QCOMPARE(inv[0].integer("InvoiceID"), sent);
        QCOMPARE(inv[0].text("QBID"), QString("Q-2"));
        QVERIFY(!inv[0].isNull("GJQBID"));
        QCOMPARE(inv[0].text("GJQBID"), QString(""));
        const auto pay = db::select("SELECT PaymentID, QBID FROM QBPaymentsToBeDeleted");
        QCOMPARE(pay.size(), size_t(1));
        QCOMPARE(pay[0].integer("PaymentID"), sentPay);
        QCOMPARE(pay[0].text("QBID"), QString("P-2"));
        QCOMPARE(count("SELECT COUNT(*) FROM tmpInvoiceList"), 0);

        QVERIFY(deleteSurplusInvoices(5, kDaily).empty()); // nothing listed: nothing deleted
        QCOMPARE(count("SELECT COUNT(*) FROM Invoice"), 2);
    }

    // Paid is the sum of all payments, negative ones included: 100 + 50.25 - 20 = 130.25. The
    // note's apostrophe, semicolon and double dash come back unchanged and never reach the
    // invoice's Notes. The payment records clerk and a NULL QBID.
    void paymentsRaisePaid()
    {
        const qint64 id = addInvoice(makeInvoice(5, 9, kDaily, 500));
        const QString note = "Driver's bonus; -- paid";
        const qint64 first = addPayment(payment(id, 100, QDate(2026, 3, 5), note));
        addPayment(payment(id, 50.25));
        QCOMPARE(paid(id), 150.25);
        addPayment(payment(id, -20));
        QCOMPARE(paid(id), 130.25);

        const auto r = db::selectFirst("SELECT * FROM InvoicePayments WHERE ID = ?", {first});
        QVERIFY(r);
        QCOMPARE(r->text("Note"), note);
        QCOMPARE(r->integer("InvoiceID"), id);
        QCOMPARE(r->date("PaymentDate"), QDate(2026, 3, 5));
        QCOMPARE(r->number("Amount"), 100.0);
        QCOMPARE(r->text("PaymentMethod"), QString("Check"));
        QCOMPARE(r->text("EnteredBy"), QString("clerk"));
        QVERIFY(r->isNull("QBID"));
        QCOMPARE(count("SELECT COUNT(*) FROM Invoice WHERE Notes = ?", {note}), 0);
    }

    // A null QString note is stored as an empty string, not as NULL.
    void anEmptyNoteIsStoredEmpty()
    {
        const qint64 id = addInvoice(makeInvoice(5, 9, kDaily));
        const qint64 p = addPayment(payment(id, 1, QDate(2026, 3, 5), QString()));
        QCOMPARE(count("SELECT COUNT(*) FROM InvoicePayments WHERE ID = ? AND Note = ''", {p}), 1);
    }

    void aFailedPaymentWritesNothing_data()
    {
        QTest::addColumn<bool>("invoiceGone");
        QTest::addRow("paid total refused") << false;
        QTest::addRow("invoice deleted meanwhile") << true;
    }

    // A refused update of Paid and a payment for a nonexistent invoice (id + 50) both throw
    // db::Error. In each case the new payment row is rolled back, Paid stays at 100 and no
    // transaction is left open.
    void aFailedPaymentWritesNothing()
    {
        QFETCH(bool, invoiceGone);
        const qint64 id = addInvoice(makeInvoice(5, 9, kDaily, 500));
        addPayment(payment(id, 100));
        qint64 target = id;
        if (invoiceGone)
            target = id + 50;
        else
            refuse("Invoice", "UPDATE");
        QVERIFY_THROWS_EXCEPTION(db::Error, addPayment(payment(target, 60)));
        QCOMPARE(count("SELECT COUNT(*) FROM InvoicePayments"), 1);
        QCOMPARE(paid(id), 100.0);
        QCOMPARE(db::gConn().transactionDepth(), 0);
    }

    void deletePayment_data()
    {
        QTest::addColumn<QVariant>("qbid");
        QTest::addColumn<bool>("queued");
        QTest::addRow("sent") << QVariant("P-9") << true;
        QTest::addRow("unsent, NULL") << QVariant() << false;
        QTest::addRow("unsent, empty") << QVariant("") << false;
    }

    // Deleting a payment lowers Paid by its amount (150.25 - 100 = 50.25) and queues the payment
    // only when its QBID is non-empty. A second delete of the same id returns false and changes
    // nothing.
    void deletePayment()
    {
        QFETCH(QVariant, qbid);
        QFETCH(bool, queued);
        const qint64 id = addInvoice(makeInvoice(5, 9, kDaily, 500));
        const qint64 p = addPayment(payment(id, 100));
        addPayment(payment(id, 50.25));
        markSent("Payment", p, qbid);

        QVERIFY(invoicing::deletePayment(p));
        QCOMPARE(paid(id), 50.25);
        QCOMPARE(count("SELECT COUNT(*) FROM InvoicePayments WHERE ID = ?", {p}), 0);
        QCOMPARE(
            count("SELECT COUNT(*) FROM QBPaymentsToBeDeleted WHERE PaymentID = ? AND QBID = 'P-9'", {p}),
            queued ? 1 : 0);
        QCOMPARE(count("SELECT COUNT(*) FROM QBPaymentsToBeDeleted"), queued ? 1 : 0);

        QVERIFY(!invoicing::deletePayment(p)); // already gone: Paid stays
        QCOMPARE(paid(id), 50.25);
    }

    // Payments on every invoice type of the tour come back by payment date, then by invoice. p3 on
    // 2/27 comes first, then p2 before p1 on 3/2, because the daily invoice was added first. Other
    // tours are left out, and an unknown tour gives an empty list.
    void paymentsOfTourInDateThenInvoiceOrder()
    {
        const qint64 daily = addInvoice(makeInvoice(5, 9, kDaily));
        const qint64 manual = addInvoice(makeInvoice(5, 9, kManual));
        const qint64 other = addInvoice(makeInvoice(6, 9, kDaily));
        const qint64 p1 = addPayment(payment(manual, 30, QDate(2026, 3, 2)));
        const qint64 p2 = addPayment(payment(daily, 20, QDate(2026, 3, 2)));
        const qint64 p3 = addPayment(payment(daily, -5, QDate(2026, 2, 27)));
        addPayment(payment(other, 99, QDate(2026, 3, 1)));
        const auto list = paymentsOfTour(5);
        std::vector<qint64> ids;
        for (const Payment& p : list)
            ids.push_back(p.id);
        QCOMPARE(ids, (std::vector<qint64>{p3, p2, p1}));
        QCOMPARE(list[0].amount, -5.0);
        QVERIFY(paymentsOfTour(77).empty());
    }

    void openInvoicesCountWholeCents_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("paidAmount");
        QTest::addColumn<bool>("open");
        QTest::addColumn<double>("balance");
        QTest::addRow("paid to the cent, floating total") << 1464.1000000000001 << 1464.10 << false << 0.0;
        QTest::addRow("one cent short") << 1464.10 << 1464.09 << true << 0.01;
        QTest::addRow("overpaid: credit balance") << 100.0 << 120.0 << true << -20.0;
        QTest::addRow("unpaid") << 100.0 << 0.0 << true << 100.0;
        QTest::addRow("settled") << 100.0 << 100.0 << false << 0.0;
    }

    // Balances are judged in whole cents. A total of 1464.1000000000001 paid with 1464.10 is
    // settled even though the raw difference is not zero, and one cent short is open. Overpaying
    // counts as open, with a balance of -20. openInvoiceIds lists only customer 9's invoices, and
    // a missing invoice has a balance of 0.
    void openInvoicesCountWholeCents()
    {
        QFETCH(double, total);
        QFETCH(double, paidAmount);
        QFETCH(bool, open);
        QFETCH(double, balance);
        const qint64 id = addInvoice(makeInvoice(5, 9, kDaily, total));
        if (paidAmount != 0)
            addPayment(payment(id, paidAmount));
        addInvoice(makeInvoice(5, 10, kDaily, 50)); // another customer's
        QCOMPARE(invoice(id)->invoiceTotal, total); // stored exactly
        QCOMPARE(openInvoiceIds(9), open ? std::vector<qint64>{id} : std::vector<qint64>{});
        QCOMPARE(isOpenBalance(total - paidAmount), open);
        QCOMPARE(invoiceBalance(id), balance);
        QCOMPARE(invoiceBalance(id + 99), 0.0);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestInvoiceStore)

#include "tst_invoicestore.moc"
