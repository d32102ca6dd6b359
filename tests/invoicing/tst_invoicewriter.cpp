/*
 * Drives WriteGeneratedInvoices against a fresh database on each engine and checks how a run of
 * bills maps onto a tour's existing invoices of one type. The helpers build stored invoices,
 * lines, bills and payments, and earlier() fixes tour 5 and customer 9, which the runs then
 * target. A run reuses the lowest-numbered existing invoices in bill order and adds new ones when
 * the bills outnumber them. It deletes the surplus invoices with their payments, queues their
 * accounting rows for removal and reports the deletions as messages. snapshot() and refuseLine()
 * let a test force a failure part-way through a run and prove the database is left exactly as it
 * was.
 */
#include "core/Globals.h"
#include "invoicing/InvoiceWriter.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/Rows.h"

using namespace invoicing;

using testsupport::count;

namespace {

// An invoice as if from an older run: tour 5 and customer 9 match the arguments the tests pass to
// WriteGeneratedInvoices, and the notes let a test see whether a reused invoice's notes were
// replaced.
Invoice earlier(const QString& type, double total, const QString& notes = "old note")
{
    Invoice i;
    i.tourId = 5;
    i.customerId = 9;
    i.invoiceDate = QDate(2026, 3, 1);
    i.dueDate = QDate(2026, 3, 1);
    i.subTotal = total;
    i.invoiceTotal = total;
    i.type = type;
    i.notes = notes;
    return i;
}

// One line at quantity 1 whose rate and extension are both ext, so a bill's subtotal is simply the
// sum of its ext values.
InvoiceItem item(const QString& description, double ext)
{
    InvoiceItem l;
    l.qty2 = 1;
    l.uom = "Each";
    l.description = description;
    l.rate = ext;
    l.priceExt = ext;
    l.acct = "Other";
    l.orderField = 16;
    return l;
}

GeneratedBill bill(const QDate& due, std::vector<InvoiceItem> lines)
{
    GeneratedBill b;
    b.due = due;
    // Sums the extensions before the move below empties lines. For example, lines of 70 and 33.33
    // give 103.33, and with the fixed tax of 1.5 the written invoice total is 104.83.
    for (const InvoiceItem& l : lines)
        b.subTotal += l.priceExt;
    b.tax = 1.5;
    b.lines = std::move(lines);
    return b;
}

// A payment dated 2026-03-05 on the given invoice; that date and its amount are what the payments
// message lists.
Payment payment(qint64 invoice, double amount)
{
    Payment p;
    p.invoiceId = invoice;
    p.paymentDate = QDate(2026, 3, 5);
    p.amount = amount;
    p.paymentMethod = "Check";
    return p;
}

// Refuses an invoice line with the given description, so a run fails part-way.
void refuseLine(const QString& description)
{
    // PostgreSQL triggers must call a separate plpgsql function, so the check lives in zv_refuse()
    // and the trigger only calls it; SQLite takes the condition and RAISE(ABORT) inline.
    if (testsupport::onPostgreSQL()) {
        db::execute(
            QStringLiteral("CREATE OR REPLACE FUNCTION zv_refuse() RETURNS trigger AS $$ BEGIN IF "
                           "NEW.Description = '%1' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; "
                           "END $$ LANGUAGE plpgsql")
                .arg(description));
        db::execute("CREATE TRIGGER zv_refuse BEFORE INSERT ON InvoiceItems FOR EACH ROW EXECUTE FUNCTION "
                    "zv_refuse()");
    } else {
        db::execute(
            QStringLiteral("CREATE TRIGGER zv_refuse BEFORE INSERT ON InvoiceItems WHEN NEW.Description "
                           "= '%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(description));
    }
}

// Each invoice of the tour with its lines, as text, to compare before and after.
QStringList snapshot()
{
    QStringList out;
    // Invoices are ordered by ID and lines by invoice and row, so two snapshots of unchanged data
    // compare equal line for line.
    for (const db::Row& r : db::select("SELECT ID, Type, SubTotal, Notes, NeedsUpdated, Paid FROM Invoice "
                                       "ORDER BY ID"))
        out << QStringList{r.text("ID"),    r.text("Type"),         r.text("SubTotal"),
                           r.text("Notes"), r.text("NeedsUpdated"), r.text("Paid")}
                   .join('|');
    for (const db::Row& r :
         db::select("SELECT InvoiceID, Row, Description FROM InvoiceItems ORDER BY InvoiceID, "
                    "Row"))
        out << QStringList{r.text("InvoiceID"), r.text("Row"), r.text("Description")}.join('|');
    // Payments enter only as a count, which is enough to show whether a run deleted any.
    out << QString::number(count("SELECT COUNT(*) FROM InvoicePayments"));
    return out;
}

} // namespace

// A generator run through the reuse protocol on both engines.
class TestInvoiceWriter : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test starts from a fresh database and reset globals; the user name set here is what
        // a written invoice records as enteredBy.
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        gUsername = "clerk";
    }

    // A second run over thousands of bills rewrites them all: their new
    // values go past one statement's limit on bound values.
    void aSecondRunOverThousandsOfBillsRewritesThemAll()
    {
        const int bills = 3000;
        const qint64 tour = 77;
        std::vector<GeneratedBill> run;
        for (int d = 0; d < bills; ++d)
            run.push_back(bill(QDate(2020, 1, 1).addDays(d), {item("first", 10)}));
        // Tour 77 has no earlier invoices, so the first run adds all 3000.
        const GeneratedRun first = WriteGeneratedInvoices(tour, 9, kDaily, run);
        QCOMPARE(int(first.written.size()), bills);
        for (int d = 0; d < bills; ++d)
            run[size_t(d)] = bill(QDate(2021, 1, 1).addDays(d), {item("second", 20 + d)});
        // Same count with new dates and amounts: every invoice is reused in order, so the IDs
        // match the first run and nothing is deleted.
        const GeneratedRun second = WriteGeneratedInvoices(tour, 9, kDaily, run);
        QCOMPARE(second.written, first.written);
        QVERIFY(second.deleted.empty());
        QCOMPARE(count("SELECT COUNT(*) FROM Invoice WHERE TourID = ?", {tour}), bills);
        QCOMPARE(count("SELECT COUNT(*) FROM InvoiceItems WHERE Description = 'second'"), bills);
        QCOMPARE(count("SELECT COUNT(*) FROM InvoiceItems WHERE Description = 'first'"), 0);
        // Samples the first and last bills and two neighbours in the middle. Bill d has due date
        // 2021-01-01 plus d days and subtotal 20 + d, and reuse sets the NeedsUpdated mark.
        for (int d : {0, 2519, 2520, bills - 1}) {
            const auto i = invoice(second.written[size_t(d)]);
            QCOMPARE(i->dueDate, QDate(2021, 1, 1).addDays(d));
            QCOMPARE(i->subTotal, 20.0 + d);
            QCOMPARE(i->needsUpdated, kNeedsUpdated);
        }
    }

    void fewerBillsReuseTheLowestAndDeleteTheRest()
    {
        const qint64 a = addInvoice(earlier(kDaily, 10), {item("a", 10)});
        const qint64 b = addInvoice(earlier(kDaily, 20), {item("b", 20)});
        const qint64 c = addInvoice(earlier(kDaily, 1234.5), {item("c", 1234.5)});
        const qint64 monthly = addInvoice(earlier(kMonthly, 7), {item("m", 7)});
        // a carries a paid amount and an accounting id that reuse must keep.
        db::execute("UPDATE Invoice SET Paid = 3, QBID = 'Q-A' WHERE ID = ?", {a});
        db::execute("UPDATE Invoice SET QBID = 'Q-C' WHERE ID = ?", {c}); // GJQBID NULL
        // Two payments on c, only one of them posted with a QBID; deleting c removes both but
        // queues only the posted one.
        const qint64 posted = addPayment(payment(c, 5));
        addPayment(payment(c, 6.25));
        db::execute("UPDATE InvoicePayments SET QBID = 'P-1' WHERE ID = ?", {posted});

        // Three bills, but the middle one has no lines, so only two invoices are needed. The
        // lowest two, a and b, are reused and c is deleted, while the monthly invoice is of
        // another type.
        const GeneratedRun run = WriteGeneratedInvoices(
            5, 9, kDaily,
            std::vector<GeneratedBill>{bill(QDate(2026, 4, 1), {item("O'Neil (4/1/2026 - 4/7/2026)", 70),
                                                                item("1/3 of Fuel", 33.33)}),
                                       bill(QDate(2026, 4, 8), {}), // no lines: no invoice, no number
                                       bill(QDate(2026, 4, 15), {item("Other - (Carpet's) (Bus 12)", 5)})});

        QCOMPARE(run.written, (std::vector<qint64>{a, b}));
        QCOMPARE(run.deleted, (std::vector<qint64>{c}));
        // Message lines are tab-indented and CRLF-ended; c's total 1234.5 shows as $1,234.50 and
        // its date as 03/01/2026.
        QCOMPARE(run.invoicesMessage,
                 QString("The following invoices will be deleted from Zelvanto and marked to be removed from "
                         "QB:\r\n\t%1\t03/01/2026\t$1,234.50\r\n")
                     .arg(c));
        QCOMPARE(run.paymentsMessage,
                 QString("The following payments will be deleted from Zelvanto and marked to "
                         "be removed from QB:\r\n\t03/05/2026\t$5.00\r\n"
                         "\t03/05/2026\t$6.25\r\n"));

        const auto first = invoice(a);
        QVERIFY(first);
        QCOMPARE(first->paid, 3.0);
        QCOMPARE(first->qbid, QString("Q-A"));
        QCOMPARE(first->needsUpdated, kNeedsUpdated);
        // Reuse replaces the old notes with a recreated note instead of appending to them.
        QVERIFY(first->notes.startsWith("Invoice Recreated: "));
        QVERIFY(!first->notes.contains("old note"));
        QCOMPARE(first->dueDate, QDate(2026, 4, 1));
        QCOMPARE(first->invoiceDate, QDate(2026, 4, 1));
        // 70 + 33.33 from the first bill, and the total adds the bill's tax of 1.5.
        QCOMPARE(first->subTotal, 103.33);
        QCOMPARE(first->invoiceTotal, 104.83);
        QCOMPARE(first->enteredBy, QString("clerk"));
        const auto lines = invoiceLines(a);
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[0].row, 1);
        QCOMPARE(lines[0].description, QString("O'Neil (4/1/2026 - 4/7/2026)"));
        QCOMPARE(lines[0].type, kDaily);
        QCOMPARE(lines[1].row, 2);
        QCOMPARE(invoice(b)->dueDate, QDate(2026, 4, 15)); // the third bill's date
        QCOMPARE(invoiceLines(b)[0].description, QString("Other - (Carpet's) (Bus 12)"));

        QVERIFY(!invoice(c));
        QCOMPARE(count("SELECT COUNT(*) FROM InvoiceItems WHERE InvoiceID = ?", {c}), 0);
        QCOMPARE(count("SELECT COUNT(*) FROM InvoicePayments"), 0);
        // c's NULL GJQBID is queued as an empty string beside its QBID.
        QCOMPARE(count("SELECT COUNT(*) FROM QBInvoicesToBeDeleted WHERE InvoiceID = ? AND QBID = 'Q-C' AND "
                       "GJQBID = ''",
                       {c}),
                 1);
        // Only the payment that had a QBID is queued.
        QCOMPARE(count("SELECT COUNT(*) FROM QBPaymentsToBeDeleted"), 1);
        // The working list the writer fills is empty again after the run.
        QCOMPARE(count("SELECT COUNT(*) FROM tmpInvoiceList"), 0);
        QCOMPARE(invoice(monthly)->notes, QString("old note")); // the other kind is left alone
        QCOMPARE(invoiceLines(monthly).size(), size_t(1));
    }

    void moreBillsAddNewInvoices()
    {
        const qint64 a = addInvoice(earlier(kDaily, 10), {item("a", 10)});
        // Two bills against one earlier invoice: a is reused and a second invoice is added with a
        // higher ID.
        const GeneratedRun run =
            WriteGeneratedInvoices(5, 9, kDaily,
                                   std::vector<GeneratedBill>{bill(QDate(2026, 4, 1), {item("x", 1)}),
                                                              bill(QDate(2026, 4, 8), {item("y", 2)})});
        QCOMPARE(run.written.size(), size_t(2));
        QCOMPARE(run.written[0], a);
        QVERIFY(run.written[1] > a);
        QVERIFY(run.deleted.empty());
        QVERIFY(run.invoicesMessage.isEmpty());
        QVERIFY(run.paymentsMessage.isEmpty());
        // A new invoice starts clear, with no paid amount, notes, mark or accounting id, and its
        // lines are numbered from 1.
        const auto added = invoice(run.written[1]);
        QCOMPARE(added->paid, 0.0);
        QVERIFY(added->notes.isEmpty());
        QVERIFY(added->needsUpdated.isEmpty());
        QVERIFY(added->qbid.isEmpty());
        QCOMPARE(added->type, kDaily);
        QCOMPARE(added->customerId, qint64(9));
        QCOMPARE(invoiceLines(run.written[1])[0].row, 1);
    }

    // A year of weekly bills costs the statements of a month: the bills are
    // written together, reused and new alike, each in its own place.
    void aRunCostsTheSameStatementsWhateverItsBills()
    {
        quint64 statements[2] = {};
        int k = 0;
        // Each pass uses its own tour (104 and 152) with two earlier invoices, so the first two
        // bills are reused and the rest are new.
        for (int bills : {4, 52}) {
            const qint64 tour = 100 + bills;
            Invoice old = earlier(kDaily, 10);
            old.tourId = tour;
            const qint64 a = addInvoice(old, {item("a", 10)});
            const qint64 b = addInvoice(old, {item("b", 10)});
            std::vector<GeneratedBill> run;
            for (int w = 0; w < bills; ++w)
                run.push_back(bill(QDate(2026, 1, 5).addDays(7 * w),
                                   {item(QStringLiteral("week %1").arg(w + 1), 100 + w), item("Fuel", 1)}));
            // Counts prepared statements around the run only; both passes must cost the same,
            // though the second has thirteen times the bills.
            const quint64 before = db::preparedStatementCount();
            const GeneratedRun result = WriteGeneratedInvoices(tour, 9, kDaily, run);
            statements[k++] = db::preparedStatementCount() - before;
            QCOMPARE(int(result.written.size()), bills);
            QCOMPARE(result.written[0], a);
            QCOMPARE(result.written[1], b);
            for (int w = 0; w < bills; ++w) {
                const auto i = invoice(result.written[size_t(w)]);
                QCOMPARE(i->dueDate, QDate(2026, 1, 5).addDays(7 * w));
                QCOMPARE(i->subTotal, 101.0 + w);
                // Only the two reused invoices get the NeedsUpdated mark.
                QCOMPARE(i->needsUpdated, w < 2 ? kNeedsUpdated : QString());
                const auto lines = invoiceLines(i->id);
                QCOMPARE(lines.size(), size_t(2));
                QCOMPARE(lines[0].description, QStringLiteral("week %1").arg(w + 1));
                QCOMPARE(lines[1].row, 2);
            }
        }
        QCOMPARE(statements[1], statements[0]);
    }

    void aRunFailingHalfWayChangesNothing()
    {
        addInvoice(earlier(kDaily, 10), {item("a", 10)});
        const qint64 b = addInvoice(earlier(kDaily, 20), {item("b", 20)});
        // A payment on b, so the snapshot would show it if a failed run had deleted payments.
        addPayment(payment(b, 4));
        const QStringList before = snapshot();
        // Only the second bill's line is refused, so the run fails part-way through writing its
        // lines.
        refuseLine("boom");
        bool failed = false;
        try {
            WriteGeneratedInvoices(5, 9, kDaily,
                                   std::vector<GeneratedBill>{bill(QDate(2026, 4, 1), {item("fine", 1)}),
                                                              bill(QDate(2026, 4, 8), {item("boom", 2)})});
        } catch (const db::Error&) {
            failed = true;
        }
        QVERIFY(failed);
        // The whole run rolls back: invoices, lines and the payment count match the snapshot taken
        // before the trigger was added.
        QCOMPARE(snapshot(), before);
        QCOMPARE(count("SELECT COUNT(*) FROM tmpInvoiceList"), 0);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestInvoiceWriter)

#include "tst_invoicewriter.moc"
