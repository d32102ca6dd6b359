#include "LedgerFixture.h"
#include "accounting_sync/PostingRuns.h"
#include "accounting_sync/SyncStore.h"
#include "accounting_sync/UpdateRun.h"
#include "accounting_sync/WorkRows.h"
#include "core/Globals.h"
#include "platform/accounting/AccountingKit.h"
#include "platform/accounting/AccountingLedger.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

using namespace accounting_sync;
using namespace platform::accounting;

namespace {

const QString kTourName = "Summer Arena Tour North Leg 26"; // 30 characters
const QString kJob = "Acme Tours:" + kTourName;

void invoice(qint64 id, double total, const QString& gjqbid = QString())
{
    db::insertRow("Invoice", {{"ID", id},
                              {"TourID", 5},
                              {"CustomerID", 1},
                              {"InvoiceDate", db::gConn().toDb(QDate(2026, 3, 1))},
                              {"DueDate", db::gConn().toDb(QDate(2026, 3, 15))},
                              {"InvoiceTotal", total},
                              {"GJQBID", gjqbid.isNull() ? QVariant() : QVariant(gjqbid)}});
}

void item(qint64 invoice, int row, const QVariant& bus, const QString& acct, const QString& uom, double qty2,
          double rate, int taxable = 0)
{
    db::insertRow("InvoiceItems", {{"InvoiceID", invoice},
                                   {"Row", row},
                                   {"TourID", 5},
                                   {"Qty2", qty2},
                                   {"UoM", uom},
                                   {"Description", QStringLiteral("Line %1").arg(row)},
                                   {"Rate", rate},
                                   {"BusID", bus},
                                   {"Acct", acct},
                                   {"Taxable", taxable}});
}

// A trigger that refuses every UPDATE of the table, so a database write fails.
void refuseUpdates(const QString& table)
{
    if (testsupport::onPostgreSQL()) {
        db::execute("CREATE OR REPLACE FUNCTION zv_refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                    "'refused'; END $$ LANGUAGE plpgsql");
        db::execute(QStringLiteral("CREATE TRIGGER zv_refuse BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                   "zv_refuse()")
                        .arg(table));
    } else {
        db::execute(
            QStringLiteral("CREATE TRIGGER zv_refuse BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                .arg(table));
    }
}

void allowUpdates(const QString& table)
{
    db::execute(testsupport::onPostgreSQL() ? QStringLiteral("DROP TRIGGER zv_refuse ON %1").arg(table)
                                            : QStringLiteral("DROP TRIGGER zv_refuse"));
}

struct Stored {
    QString qbid;
    QString gjqbid;
    QVariant needsUpdated;
};

Stored stored(qint64 id)
{
    const auto r = db::selectFirst("SELECT QBID, GJQBID, NeedsUpdated FROM Invoice WHERE ID = ?", {id});
    return {r->text("QBID"), r->text("GJQBID"), r->value("NeedsUpdated")};
}

} // namespace

class TestNewInvoiceRun : public QObject {
    Q_OBJECT

    std::unique_ptr<synctest::LedgerFixture> m_books;
    std::unique_ptr<Ledger> m_ledger;
    std::unique_ptr<Kit> m_kit;

    // The new-invoice list as the screen loads it, every row ticked.
    TextRows newRows()
    {
        TextRows rows(newInvoiceRows(QDate(2030, 1, 1)));
        for (QStringList& r : rows.rows())
            r[InvoiceCol::Transfer] = "True";
        return rows;
    }

    int rowOf(TextRows& rows, qint64 invoice)
    {
        for (int r = 0; r < rows.count(); ++r)
            if (rows.cell(r, InvoiceCol::Invoice) == QString::number(invoice))
                return r;
        return -1;
    }

    std::vector<TransactionInfo> live(Kind kind, const QString& ref) { return m_ledger->byRefNumber(kind, ref); }

    // Update Existing Invoices over the changed-invoice list, which must hold
    // one invoice, ticked; that row's Result.
    QString updateTheChangedOne()
    {
        TextRows changed(updateInvoiceRows());
        if (changed.count() != 1)
            return QStringLiteral("%1 changed invoices listed").arg(changed.count());
        changed.setCell(0, InvoiceCol::Transfer, "True");
        updateExistingInvoices(*m_kit, changed);
        return changed.cell(0, InvoiceCol::Result);
    }

private slots:
    void workedInvoicesAndCreditMemo()
    {
        invoice(100, 500);
        item(100, 1, 10, "Truck", "Days", 2.5, 120, 1);
        item(100, 2, 11, "Sub-Lease Truck", "Days", 1.0 / 7.0, 700);
        item(100, 3, QVariant(), "Engine Service", "Each", 3, 250);
        invoice(101, -300);
        item(101, 1, 11, "Sub-Lease Truck", "Days", 3, -100);
        item(101, 2, 10, "Sub-Lease Truck", "Days", 7, -100);
        item(101, 3, QVariant(), "Sub-Lease Truck", "Each", 1, 40);
        invoice(102, 0);
        item(102, 1, QVariant(), "Misc", "Each", 1, 0);

        TextRows rows = newRows();
        QCOMPARE(rows.count(), 3);
        sendNewInvoices(*m_kit, rows);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(rows.cell(r, InvoiceCol::Result), QString("Successful"));

        // The invoice: its header, its lines (coach 10's two tour lines send line 1 once).
        const Stored s100 = stored(100);
        QVERIFY(s100.needsUpdated.isNull());
        QCOMPARE(rows.cell(rowOf(rows, 100), InvoiceCol::QBRef), s100.qbid);
        QCOMPARE(rows.cell(rowOf(rows, 100), InvoiceCol::GJQBRef), s100.gjqbid);
        const Document d100 = *m_ledger->document(s100.qbid);
        QCOMPARE(d100.kind, Kind::Invoice);
        QCOMPARE(d100.refNumber, QString("100"));
        QCOMPARE(d100.customerFullName, kJob);
        QCOMPARE(d100.transactionDate, QString("2026-03-01"));
        QCOMPARE(d100.dueDate, QString("2026-03-15"));
        QCOMPARE(d100.memo, QString("Summer Arena Tour North L"));
        QVERIFY(d100.transactionFlag);
        QCOMPARE(int(d100.lines.size()), 3);
        const struct {
            const char* name;
            const char* quantity;
            int rate;
            const char* cls;
            const char* tax;
        } invoiceLines[] = {{"Truck", "2.5", 12000, "Coach 10", "TAX"},
                            {"Sub-Lease Truck", "0.14286", 70000, "Coach 11", ""},
                            {"Engine Service", "3", 25000, "", ""}};
        for (int n = 0; n < 3; ++n) {
            QCOMPARE(d100.lines[n].itemName, QString(invoiceLines[n].name));
            QCOMPARE(d100.lines[n].description, QString("Line %1").arg(n + 1));
            QCOMPARE(d100.lines[n].quantity, QString(invoiceLines[n].quantity));
            QCOMPARE(int(d100.lines[n].rate), invoiceLines[n].rate);
            QCOMPARE(d100.lines[n].itemClass, QString(invoiceLines[n].cls));
            QCOMPARE(d100.lines[n].taxCode, QString(invoiceLines[n].tax));
        }
        // Its journal: 2.5 x 120 less 20% to the owner; the engine service at 90% of its rate.
        const JournalEntry j100 = *m_ledger->journalEntry(s100.gjqbid);
        QCOMPARE(j100.refNumber, QString("IN:100"));
        QCOMPARE(j100.transactionDate, QString("2026-03-01"));
        QCOMPARE(int(j100.debits.size()), 2);
        QCOMPARE(int(j100.credits.size()), 2);
        QCOMPARE(j100.debits[0].account, QString("Owner Payable:Ann Owner"));
        QCOMPARE(j100.credits[0].account, QString("Lease Income"));
        QCOMPARE(int(j100.debits[0].amount), 24000);
        QCOMPARE(int(j100.credits[0].amount), 24000);
        QCOMPARE(j100.debits[0].memo, QString("Line 1"));
        QCOMPARE(j100.credits[0].entity, kJob);
        QCOMPARE(j100.debits[0].lineClass, QString("Coach 10"));
        QCOMPARE(j100.credits[0].lineClass, QString("Coach 10"));
        QCOMPARE(j100.debits[1].account, QString("Owner Payable:Unknown Owner"));
        QCOMPARE(j100.credits[1].account, QString("Engine Income"));
        QCOMPARE(int(j100.debits[1].amount), 22500);
        QCOMPARE(j100.debits[1].memo, QString(" (Line 3)"));
        QCOMPARE(j100.debits[1].lineClass, QString()); // no bus, no class
        QCOMPARE(j100.credits[1].lineClass, QString());

        // The credit memo: mapped names, rates with the sign reversed.
        const Stored s101 = stored(101);
        const Document d101 = *m_ledger->document(s101.qbid);
        QCOMPARE(d101.kind, Kind::CreditMemo);
        QCOMPARE(d101.memo, QString("Summer Arena Tour North L"));
        QCOMPARE(int(d101.lines.size()), 3);
        QCOMPARE(d101.lines[0].itemName, QString("Truck"));
        QCOMPARE(d101.lines[0].quantity, QString("3"));
        QCOMPARE(int(d101.lines[0].rate), 10000);
        QCOMPARE(d101.lines[1].itemName, QString("Bus'"));
        QCOMPARE(d101.lines[2].itemName, QString("Bus'"));
        QCOMPARE(int(d101.lines[2].rate), -4000);
        QCOMPARE(d101.lines[2].itemClass, QString());
        // Line 1 (owner N/A, no ratio line for its bus) gives a 0 row, the owner credited;
        // line 2 gives -560, the owner credited as well.
        const JournalEntry j101 = *m_ledger->journalEntry(s101.gjqbid);
        QCOMPARE(j101.refNumber, QString("IN:101"));
        QCOMPARE(int(j101.credits.size()), 2);
        QCOMPARE(j101.credits[0].account, QString("Owner Payable:N/A"));
        QCOMPARE(j101.debits[0].account, QString("Lease Income"));
        QCOMPARE(int(j101.credits[0].amount), 0);
        QCOMPARE(j101.credits[1].account, QString("Owner Payable:Ann Owner"));
        QCOMPARE(int(j101.credits[1].amount), 56000);
        QCOMPARE(int(j101.debits[1].amount), 56000);

        // A total of 0 goes as an invoice; without owner rows no journal entry.
        const Stored s102 = stored(102);
        QCOMPARE(m_ledger->document(s102.qbid)->kind, Kind::Invoice);
        QCOMPARE(s102.gjqbid, QString());
        QVERIFY(live(Kind::JournalEntry, "IN:102").empty());

        // The books changed in the documented order, every call succeeding but
        // the first look-ups of the customer and the job.
        QStringList adds;
        for (const CallRecord& c : m_ledger->callLog()) {
            QVERIFY2(c.ok() || c.operation == "LoadByName", qPrintable(c.object + " " + c.operation + " " + c.errorText));
            if (c.operation == "Add" && c.object != "Customer1")
                adds << c.object + " " + c.argument;
        }
        QCOMPARE(adds, QStringList({"Invoice1 100", "JournalEntry1 IN:100", "CreditMemo1 101", "JournalEntry1 IN:101",
                                    "Invoice1 102"}));
    }

    void runEndsAtTheFirstFailure()
    {
        for (qint64 id = 200; id <= 205; ++id) {
            invoice(id, 10);
            if (id != 201) // 201 has no lines
                item(id, 1, QVariant(), "Misc", "Each", 1, 10);
        }
        Fault f;
        f.object = "Invoice1";
        f.operation = "Add";
        f.match = "203";
        f.number = 3170;
        f.description = "The books refused it";
        m_ledger->addFault(f);

        TextRows rows = newRows();
        sendNewInvoices(*m_kit, rows);
        const QStringList expected{"Successful", "Error with invoice in Zelvanto.", "Successful",
                                   "Error 3170: The books refused it", "", ""};
        for (qint64 id = 200; id <= 205; ++id) {
            const int r = rowOf(rows, id);
            QCOMPARE(rows.cell(r, InvoiceCol::Result), expected[int(id - 200)]);
            const bool posted = id == 200 || id == 202;
            QCOMPARE(stored(id).qbid.isEmpty(), !posted);
            QCOMPARE(rows.cell(r, InvoiceCol::QBRef).isEmpty(), !posted);
        }
        // Nothing was asked of the books after the failing call.
        const std::vector<CallRecord> log = m_ledger->callLog();
        QCOMPARE(log.back().object, QString("Invoice1"));
        QCOMPARE(log.back().operation, QString("Add"));
        QCOMPARE(log.back().errorNumber, 3170);
        QVERIFY(live(Kind::Invoice, "204").empty());

        // The next click passes the posted rows over and goes on from the failed one.
        const size_t calls = log.size();
        m_ledger->clearFaults();
        rows.setCell(rowOf(rows, 201), InvoiceCol::Transfer, "False");
        sendNewInvoices(*m_kit, rows);
        for (qint64 id : {203, 204, 205})
            QCOMPARE(rows.cell(rowOf(rows, id), InvoiceCol::Result), QString("Successful"));
        QCOMPARE(int(live(Kind::Invoice, "200").size()), 1);
        QCOMPARE(rows.cell(rowOf(rows, 201), InvoiceCol::Result), QString("Error with invoice in Zelvanto."));
        for (size_t i = calls; i < m_ledger->callLog().size(); ++i)
            QVERIFY(m_ledger->callLog()[i].argument != "200");
    }

    void failureHalfWayPostsOnce_data()
    {
        QTest::addColumn<QString>("object");   // the failing call's object, or "" for the database write
        QTest::addColumn<bool>("afterAct");    // a lost reply
        QTest::addColumn<QString>(
            "between"); // before the second click: the list "reloaded", the tour "renamed"
        QTest::newRow("journal refused") << "JournalEntry1" << false << "";
        QTest::newRow("journal reply lost") << "JournalEntry1" << true << "";
        QTest::newRow("invoice reply lost") << "Invoice1" << true << "";
        QTest::newRow("invoice reply lost, list reloaded") << "Invoice1" << true << "reloaded";
        QTest::newRow("invoice reply lost, tour renamed") << "Invoice1" << true << "renamed";
        QTest::newRow("database write refused") << "" << false << "";
        QTest::newRow("database write refused, list reloaded") << "" << false << "reloaded";
        QTest::newRow("database write refused, tour renamed") << "" << false << "renamed";
    }
    void failureHalfWayPostsOnce()
    {
        QFETCH(QString, object);
        QFETCH(bool, afterAct);
        QFETCH(QString, between);
        invoice(300, 700);
        item(300, 1, 10, "Truck", "Days", 7, 100);
        if (object.isEmpty()) {
            refuseUpdates("Invoice");
        } else {
            Fault f;
            f.object = object;
            f.operation = "Add";
            f.afterAct = afterAct;
            f.number = 3180;
            f.description = "No reply";
            m_ledger->addFault(f);
        }

        TextRows rows = newRows();
        sendNewInvoices(*m_kit, rows);
        QVERIFY(rows.cell(0, InvoiceCol::Result).startsWith("Error "));
        if (object == "JournalEntry1") {
            // The invoice's id is stored and it is listed among the changed ones.
            QCOMPARE(stored(300).qbid, rows.cell(0, InvoiceCol::QBRef));
            QCOMPARE(stored(300).needsUpdated.toString(), QString("YES"));
            QCOMPARE(int(updateInvoiceRows().size()), 1);
            QVERIFY(newInvoiceRows(QDate(2030, 1, 1)).empty());
        }
        if (object.isEmpty())
            allowUpdates("Invoice");
        if (between == "renamed") { // carried to the job before the retry looks for its posting
            db::execute("UPDATE Tour SET TourName = 'Autumn Leg' WHERE ID = 5");
            db::insertRow("OldTourName",
                          {{"Customer", "Acme Tours"}, {"OldName", kTourName}, {"NewName", "Autumn Leg"}});
        }
        if (!between.isEmpty())
            rows = newRows();
        QCOMPARE(rows.count(), 1);
        sendNewInvoices(*m_kit, rows);
        if (between == "renamed") {
            // The memo names the tour: the invoice in the books is this one with
            // an old memo, left to the update, which rewrites it.
            QCOMPARE(rows.cell(0, InvoiceCol::Result), kLeftForUpdate);
            QCOMPARE(stored(300).needsUpdated.toString(), QString("YES"));
            QCOMPARE(updateTheChangedOne(), QString("Successful"));
        } else {
            QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Successful"));
        }

        const auto invoices = live(Kind::Invoice, "300");
        const auto journals = live(Kind::JournalEntry, "IN:300");
        QCOMPARE(int(invoices.size()), 1);
        QCOMPARE(int(journals.size()), 1);
        QCOMPARE(invoices.front().customerFullName,
                 between == "renamed" ? QString("Acme Tours:Autumn Leg") : kJob);
        QCOMPARE(m_ledger->document(invoices.front().id)->memo,
                 between == "renamed" ? QString("Autumn Leg") : kTourName.left(25));
        const Stored s = stored(300);
        QCOMPARE(s.qbid, invoices.front().id);
        QCOMPARE(s.gjqbid, journals.front().id);
        QVERIFY(s.needsUpdated.isNull());
        int adds = 0;
        for (const CallRecord& c : m_ledger->callLog())
            adds += c.operation == "Add" && c.ok() && c.object != "Customer1";
        QCOMPARE(adds, 2 - int(afterAct)); // a lost reply's Add is logged as failed
    }

    // A click whose reply was lost left the invoice (or its journal entry) in
    // the books; then the invoice changed in the office and the next click
    // came. What the books hold under the reference for this job is the
    // invoice's own: nothing is added beside it. Where it differs, the invoice
    // is left marked as changed with that id, and one Update brings the books
    // to the office's figures.
    void changedAfterALostReply_data()
    {
        QTest::addColumn<QString>("lost"); // the kit object whose Add reply is lost
        QTest::addColumn<bool>("creditMemo");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("result"); // of the click after the change
        const QString left = kLeftForUpdate;
        QTest::newRow("invoice lost, rate changed") << "Invoice1" << false << "rate" << left;
        QTest::newRow("invoice lost, date changed") << "Invoice1" << false << "date" << left;
        QTest::newRow("invoice lost, commission changed")
            << "Invoice1" << false << "commission" << kSuccessful;
        QTest::newRow("credit memo lost, rate changed") << "CreditMemo1" << true << "rate" << left;
        QTest::newRow("credit memo lost, date changed") << "CreditMemo1" << true << "date" << left;
        // The invoice left the new list with its id, so the list is not
        // filled again: its total is not the one the row was filled with.
        QTest::newRow("journal lost, rate of a line without commission changed")
            << "JournalEntry1" << false << "rate" << kChangedSinceFilled;
        QTest::newRow("journal lost, commission changed") << "JournalEntry1" << false << "commission" << left;
        QTest::newRow("journal lost, commission removed")
            << "JournalEntry1" << false << "no commission" << left;
        QTest::newRow("credit memo's journal lost, commission changed")
            << "JournalEntry1" << true << "commission" << left;
    }
    void changedAfterALostReply()
    {
        QFETCH(bool, creditMemo);
        QFETCH(QString, lost);
        QFETCH(QString, change);
        QFETCH(QString, result);
        const bool leftChanged = result != kSuccessful;
        const double sign = creditMemo ? -1 : 1;
        invoice(300, 900 * sign);
        item(300, 1, 10, "Truck", "Days", 7, 100 * sign); // 560.00 to the owner at 20 over 100
        item(300, 2, QVariant(), "Misc", "Each", 1, 200 * sign);
        synctest::loseNextAddReply(*m_ledger, lost, 3180, "No reply");
        TextRows rows = newRows();
        sendNewInvoices(*m_kit, rows);
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Error 3180: No reply"));

        QDate date(2026, 3, 1);
        int ownerCents = 56000;
        if (change == "rate") {
            db::execute("UPDATE InvoiceItems SET Rate = ? WHERE InvoiceID = 300 AND Row = 2", {250 * sign});
            db::execute("UPDATE Invoice SET InvoiceTotal = ? WHERE ID = 300", {950 * sign});
        } else if (change == "date") {
            date = date.addDays(1);
            db::execute("UPDATE Invoice SET InvoiceDate = ? WHERE ID = 300", {db::gConn().toDb(date)});
        } else {
            ownerCents = change == "commission" ? 49000 : 0;
            db::execute("UPDATE TourItems SET Commission = ? WHERE ID = 1", {ownerCents ? 30 : 0});
        }
        if (lost != "JournalEntry1") // not sent yet: the list shows the invoice as it is now
            rows = newRows();
        sendNewInvoices(*m_kit, rows);
        const Kind kind = creditMemo ? Kind::CreditMemo : Kind::Invoice;
        QCOMPARE(int(live(kind, "300").size()), 1);
        QVERIFY(live(Kind::JournalEntry, "IN:300").size() <= 1);
        const QString document = live(kind, "300").front().id;
        QCOMPARE(rows.cell(0, InvoiceCol::QBRef), document);
        QCOMPARE(stored(300).qbid, document);
        if (leftChanged) {
            // Nothing claims a posting: the ids as a half-way row leaves them,
            // the invoice among the changed ones.
            QCOMPARE(rows.cell(0, InvoiceCol::Result), result);
            QCOMPARE(rows.cell(0, InvoiceCol::GJQBRef), QString());
            QCOMPARE(stored(300).gjqbid, QString());
            QCOMPARE(stored(300).needsUpdated.toString(), QString("YES"));
            QVERIFY(newInvoiceRows(QDate(2030, 1, 1)).empty());
            // A further click adds nothing either.
            sendNewInvoices(*m_kit, rows);
            QCOMPARE(rows.cell(0, InvoiceCol::Result), result);
            QCOMPARE(int(live(kind, "300").size()), 1);
            QVERIFY(live(Kind::JournalEntry, "IN:300").size() <= 1);

            QCOMPARE(updateTheChangedOne(), QString("Successful"));
            // The books now hold it as the update writes it (a credit memo
            // under a new id): a click on the list as it stood links it,
            // unless the row no longer shows the invoice as it is.
            sendNewInvoices(*m_kit, rows);
            QCOMPARE(rows.cell(0, InvoiceCol::Result),
                     result == kChangedSinceFilled ? kChangedSinceFilled : kSuccessful);
        } else {
            QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Successful"));
        }

        // The books as the office has it now.
        const auto documents = live(kind, "300");
        const auto journals = live(Kind::JournalEntry, "IN:300");
        QCOMPARE(int(documents.size()), 1);
        QCOMPARE(int(journals.size()), ownerCents ? 1 : 0);
        const Stored s = stored(300);
        QCOMPARE(s.qbid, documents.front().id);
        QCOMPARE(s.gjqbid, ownerCents ? journals.front().id : QString());
        QVERIFY(s.needsUpdated.isNull());
        const Document d = *m_ledger->document(s.qbid);
        QCOMPARE(d.transactionDate, date.toString(Qt::ISODate));
        QCOMPARE(int(d.lines.size()), 2);
        QCOMPARE(int(d.lines[0].rate), 10000);
        QCOMPARE(int(d.lines[1].rate), change == "rate" ? 25000 : 20000);
        if (ownerCents) {
            const JournalEntry j = *m_ledger->journalEntry(s.gjqbid);
            QCOMPARE(j.transactionDate, date.toString(Qt::ISODate));
            QCOMPARE(int(j.debits.size()), 1);
            QCOMPARE(int(j.debits[0].amount), ownerCents);
        }
    }

    // The books hold the invoice's reference (or its journal entry's) for
    // another document. Another job's is left as it is and this one is posted
    // anew; this one, posted before by a click whose reply was lost, is taken
    // up behind the other. One of this job with other figures is this
    // invoice's own earlier posting: nothing is added beside it, its id is
    // stored and the invoice is left marked as changed.
    void documentUnderATakenReference_data()
    {
        QTest::addColumn<QString>("object"); // the kit object of the other document
        QTest::addColumn<QString>("job");
        QTest::addColumn<int>("cents");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("lostReply");
        const QString other = "Other Co:Other Tour";
        const QString day = "03/01/2026";
        QTest::newRow("invoice of another job") << "Invoice1" << other << 70000 << day << false;
        QTest::newRow("invoice of this job, another amount") << "Invoice1" << kJob << 69999 << day << false;
        QTest::newRow("invoice of this job, another date")
            << "Invoice1" << kJob << 70000 << "03/02/2026" << false;
        QTest::newRow("credit memo of another job and amount") << "CreditMemo1" << other << 1 << day << false;
        QTest::newRow("credit memo of this job, another amount")
            << "CreditMemo1" << kJob << 1 << day << false;
        QTest::newRow("journal entry of another job") << "JournalEntry1" << other << 56000 << day << false;
        QTest::newRow("journal entry of this job, another amount")
            << "JournalEntry1" << kJob << 55999 << day << false;
        QTest::newRow("journal entry of this job, another date")
            << "JournalEntry1" << kJob << 56000 << "03/02/2026" << false;
        QTest::newRow("invoice of another job, this one's reply lost")
            << "Invoice1" << other << 70000 << day << true;
        QTest::newRow("journal entry of another job, this one's reply lost")
            << "JournalEntry1" << other << 56000 << day << true;
    }
    void documentUnderATakenReference()
    {
        QFETCH(QString, object);
        QFETCH(QString, job);
        QFETCH(int, cents);
        QFETCH(QString, date);
        QFETCH(bool, lostReply);
        const bool journal = object == "JournalEntry1";
        const bool creditMemo = object == "CreditMemo1";
        const bool ours = job == kJob;
        invoice(300, creditMemo ? -700 : 700);
        item(300, 1, 10, "Truck", "Days", 7, creditMemo ? -100 : 100);
        synctest::addCustomerAndJob(*m_kit, "Other Co", "Other Tour");
        synctest::addCustomerAndJob(*m_kit, "Acme Tours", kTourName);
        QString other;
        if (journal) {
            other = synctest::addJournal(*m_kit, "IN:300", cents, job, date);
        } else {
            DocumentObject& d = creditMemo ? m_kit->CreditMemo1 : m_kit->Invoice1;
            d.Reset();
            d.RefNumber = "300";
            d.CustomerFullName = job;
            d.TransactionDate = date;
            d.ItemCount = 1;
            d.ItemName(0, "Misc");
            d.ItemRate(0, cents);
            d.Add();
            other = d.TransactionId();
        }
        const TransactionInfo before = *m_ledger->info(other);
        if (lostReply)
            synctest::loseNextAddReply(*m_ledger, object, 3180, "No reply");
        m_ledger->clearLog();

        TextRows rows = newRows();
        sendNewInvoices(*m_kit, rows);
        if (lostReply) {
            QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Error 3180: No reply"));
            sendNewInvoices(*m_kit, rows);
        }
        const Stored s = stored(300);
        const QString id = journal ? s.gjqbid : s.qbid;
        const Kind kind = journal ? Kind::JournalEntry : creditMemo ? Kind::CreditMemo : Kind::Invoice;
        const auto underRef = live(kind, journal ? "IN:300" : "300");
        QCOMPARE(underRef.front().id, other);
        int adds = 0;
        for (const CallRecord& c : m_ledger->callLog())
            adds += c.object == object && c.operation == "Add";
        if (ours) {
            QCOMPARE(rows.cell(0, InvoiceCol::Result), kLeftForUpdate);
            QCOMPARE(underRef.size(), size_t(1));
            QCOMPARE(s.qbid, journal ? live(Kind::Invoice, "300").front().id : other);
            QCOMPARE(rows.cell(0, InvoiceCol::QBRef), s.qbid);
            QCOMPARE(s.gjqbid, QString());
            QCOMPARE(s.needsUpdated.toString(), QString("YES"));
            QCOMPARE(adds, 0);
        } else {
            QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Successful"));
            QCOMPARE(rows.cell(0, journal ? InvoiceCol::GJQBRef : InvoiceCol::QBRef), id);
            QCOMPARE(underRef.size(), size_t(2));
            QCOMPARE(underRef.back().id, id);
            // This document as the office sent it.
            const TransactionInfo posted = *m_ledger->info(id);
            QCOMPARE(posted.transactionDate, QString("2026-03-01"));
            if (journal) {
                QCOMPARE(int(posted.amount), 56000);
                QCOMPARE(m_ledger->journalEntry(id)->debits.at(0).entity, kJob);
            } else {
                QCOMPARE(int(posted.amount), 70000);
                QCOMPARE(posted.customerFullName, kJob);
            }
            QCOMPARE(adds, 1); // the lost one included
        }
        // The other is as it was, and still live.
        const TransactionInfo after = *m_ledger->info(other);
        QCOMPARE(after.customerFullName, before.customerFullName);
        QCOMPARE(after.amount, before.amount);
        QCOMPARE(after.transactionDate, before.transactionDate);
        QVERIFY(!after.deleted);
        if (journal)
            QCOMPARE(m_ledger->journalEntry(other)->credits.at(0).entity, job);
    }

    // The list was filled, then the office changed or deleted invoice 300
    // before the click: its row is not worked (nothing asked of the books,
    // nothing stored) and says why, and the run goes on with the next row.
    // Values the office changes beside the invoice's own, and a value the
    // user typed over in a cell, are no change: the row is sent from its cells.
    void changedSinceTheListWasFilled_data()
    {
        QTest::addColumn<QStringList>("sql"); // run on the office between the filling and the click
        QTest::addColumn<QString>("typedDate");
        QTest::addColumn<QString>("result");
        QTest::newRow("invoice and due dates")
            << QStringList{"UPDATE Invoice SET InvoiceDate = '2026-03-02', DueDate = '2026-03-16' WHERE ID = "
                           "300"}
            << "" << kChangedSinceFilled;
        QTest::newRow("due date") << QStringList{"UPDATE Invoice SET DueDate = '2026-03-16' WHERE ID = 300"}
                                  << "" << kChangedSinceFilled;
        QTest::newRow("a line's rate")
            << QStringList{"UPDATE InvoiceItems SET Rate = 150 WHERE InvoiceID = 300",
                           "UPDATE Invoice SET InvoiceTotal = 1050 WHERE ID = 300"}
            << "" << kChangedSinceFilled;
        QTest::newRow("deleted") << QStringList{"DELETE FROM InvoiceItems WHERE InvoiceID = 300",
                                                "DELETE FROM Invoice WHERE ID = 300"}
                                 << "" << kDeletedSinceFilled;
        QTest::newRow("customer renamed")
            << QStringList{"UPDATE Customer SET Name = 'Acme Touring' WHERE ID = 1"} << ""
            << kChangedSinceFilled;
        QTest::newRow("tour renamed") << QStringList{"UPDATE Tour SET TourName = 'Autumn Leg' WHERE ID = 5"}
                                      << "" << kChangedSinceFilled;
        QTest::newRow("paid, type and notes")
            << QStringList{"UPDATE Invoice SET Paid = 100, Type = 'Monthly', Notes = 'x' WHERE ID = 300"}
            << "" << kSuccessful;
        QTest::newRow("date typed over in the cell") << QStringList{} << "03/02/2026" << kSuccessful;
    }
    void changedSinceTheListWasFilled()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, typedDate);
        QFETCH(QString, result);
        invoice(300, 700);
        item(300, 1, 10, "Truck", "Days", 7, 100);
        db::insertRow("Customer", {{"ID", 2}, {"Name", "Bravo Music"}});
        db::insertRow("Tour", {{"ID", 6}, {"TourName", "Winter Run"}, {"CustomerID", 2}});
        db::insertRow("Invoice", {{"ID", 301},
                                  {"TourID", 6},
                                  {"CustomerID", 2},
                                  {"InvoiceDate", db::gConn().toDb(QDate(2026, 3, 1))},
                                  {"InvoiceTotal", 40}});
        item(301, 1, QVariant(), "Misc", "Each", 1, 40);
        TextRows rows = newRows();
        QCOMPARE(rows.count(), 2);
        const int r300 = rowOf(rows, 300);
        const int r301 = rowOf(rows, 301);
        for (const QString& statement : sql)
            db::execute(statement);
        if (!typedDate.isEmpty())
            rows.setCell(r300, InvoiceCol::InvoiceDate, typedDate);
        rows.setCell(r301, InvoiceCol::Transfer, "False");
        m_ledger->clearLog();

        sendNewInvoices(*m_kit, rows);
        QCOMPARE(rows.cell(r300, InvoiceCol::Result), result);
        if (result == kSuccessful) {
            const Document d = *m_ledger->document(stored(300).qbid);
            QCOMPARE(d.transactionDate, typedDate.isEmpty() ? QString("2026-03-01") : QString("2026-03-02"));
            QCOMPARE(int(live(Kind::JournalEntry, "IN:300").size()), 1);
            return;
        }
        // Not even the customer was asked after.
        QCOMPARE(int(m_ledger->callLog().size()), 0);
        QCOMPARE(rows.cell(r300, InvoiceCol::QBRef), QString());
        if (result == kChangedSinceFilled) {
            const Stored s = stored(300);
            QCOMPARE(s.qbid, QString());
            QCOMPARE(s.gjqbid, QString());
            QVERIFY(s.needsUpdated.isNull());
        }
        // The next row is worked; this one says the same again.
        rows.setCell(r301, InvoiceCol::Transfer, "True");
        sendNewInvoices(*m_kit, rows);
        QCOMPARE(rows.cell(r301, InvoiceCol::Result), kSuccessful);
        QCOMPARE(rows.cell(r300, InvoiceCol::Result), result);
        QVERIFY(live(Kind::Invoice, "300").empty());
        QVERIFY(live(Kind::JournalEntry, "IN:300").empty());
        QCOMPARE(int(live(Kind::Invoice, "301").size()), 1);
    }

    // A click posted the invoice (or credit memo) and failed at its journal
    // entry: the invoice keeps the document's id and is marked to update.
    // Then its customer or tour was renamed, or nothing; the update list was
    // filled and updated (the document and its entry now under the job of
    // today). A click on the new-invoice list as it stood adds nothing beside
    // them: one live document and one entry under the reference.
    void staleListAfterAFailedJournal_data()
    {
        QTest::addColumn<bool>("creditMemo");
        QTest::addColumn<QString>("renamed");
        QTest::addColumn<QString>("result"); // of the click on the list as it stood
        for (const bool memo : {false, true}) {
            const char* kind = memo ? "credit memo" : "invoice";
            QTest::addRow("%s, customer renamed", kind) << memo << "customer" << kChangedSinceFilled;
            QTest::addRow("%s, tour renamed", kind) << memo << "tour" << kChangedSinceFilled;
            QTest::addRow("%s, nothing renamed", kind) << memo << "" << kSuccessful;
        }
    }
    void staleListAfterAFailedJournal()
    {
        QFETCH(bool, creditMemo);
        QFETCH(QString, renamed);
        QFETCH(QString, result);
        const double sign = creditMemo ? -1 : 1;
        invoice(300, 700 * sign);
        item(300, 1, 10, "Truck", "Days", 7, 100 * sign);
        synctest::refuseNext(*m_ledger, "JournalEntry1", "Add", 3180, "Refused");
        TextRows rows = newRows();
        sendNewInvoices(*m_kit, rows);
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Error 3180: Refused"));
        QCOMPARE(stored(300).needsUpdated.toString(), QString("YES"));

        QString job = kJob;
        if (renamed == "customer") {
            db::execute("UPDATE Customer SET Name = 'Acme Touring' WHERE ID = 1");
            job = "Acme Touring:" + kTourName;
        } else if (renamed == "tour") {
            db::execute("UPDATE Tour SET TourName = 'Autumn Leg' WHERE ID = 5");
            db::insertRow("OldTourName",
                          {{"Customer", "Acme Tours"}, {"OldName", kTourName}, {"NewName", "Autumn Leg"}});
            job = "Acme Tours:Autumn Leg";
        }
        QCOMPARE(updateTheChangedOne(), kSuccessful);

        sendNewInvoices(*m_kit, rows);
        QCOMPARE(rows.cell(0, InvoiceCol::Result), result);
        const Kind kind = creditMemo ? Kind::CreditMemo : Kind::Invoice;
        const auto documents = live(kind, "300");
        const auto journals = live(Kind::JournalEntry, "IN:300");
        QCOMPARE(int(documents.size()), 1);
        QCOMPARE(int(journals.size()), 1);
        QCOMPARE(documents.front().customerFullName, job);
        const Stored s = stored(300);
        QCOMPARE(s.qbid, documents.front().id);
        QCOMPARE(s.gjqbid, journals.front().id);
        QVERIFY(s.needsUpdated.isNull());
    }

    void init()
    {
        ZV_FRESH_DATABASE();
        m_kit.reset();
        m_ledger.reset();
        m_books = std::make_unique<synctest::LedgerFixture>();
        m_ledger = m_books->open();
        m_kit = std::make_unique<Kit>(*m_ledger);
        gQBFactor = 0.9;
        gQBOwnerAccountSuffix = "Owner Payable:";
        gQBAccountDefault = "Lease Income";
        gQBAccountTrailer = "Trailer Income";
        gQBAccountEngine = "Engine Income";

        db::insertRow("Customer", {{"ID", 1}, {"Name", "Acme Tours"}, {"LegalName", "Acme Tours LLC"}});
        db::insertRow("Tour", {{"ID", 5}, {"TourName", kTourName}, {"CustomerID", 1}});
        db::insertRow("Owner", {{"ID", 1}, {"Name", "Ann Owner"}});
        db::insertRow("Owner", {{"ID", 2}, {"Name", "N/A"}});
        db::insertRow("Bus", {{"ID", 10}, {"Name", "Coach 10"}, {"OwnerID", 1}});
        db::insertRow("Bus", {{"ID", 11}, {"Name", "Coach 11"}, {"OwnerID", 2}});
        // Coach 10 twice on the tour: the first line (20 a day over 100) gives the ratio 0.2.
        db::insertRow("TourItems", {{"ID", 1}, {"TourID", 5}, {"BusID", 10}, {"Commission", 20}, {"BusRate", 100}});
        db::insertRow("TourItems", {{"ID", 2}, {"TourID", 5}, {"BusID", 10}, {"Commission", 50}, {"BusRate", 100}});
    }
    void cleanup()
    {
        m_kit.reset();
        m_ledger.reset();
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestNewInvoiceRun)
#include "tst_newinvoicerun.moc"
