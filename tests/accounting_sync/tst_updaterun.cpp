/*
 * Tests the Update Existing Invoices run against a ledger built by LedgerFixture, together with
 * Send New Invoices, Remove From List, and the deletion and payment runs. Tests post invoices with
 * sendNewInvoices, change them in the office tables by rewriting items and setting NeedsUpdated,
 * then run updateExistingInvoices. They then check each row's Result, the QBID, GJQBID and
 * NeedsUpdated stored on the invoice, what the ledger holds, and which calls it logged. init
 * resets program globals, sets the account names and factor the runs read, and opens a new ledger
 * and Kit for every test; cleanup releases them in reverse order. The ledger reports amounts and
 * rates in hundredths, so 600 shows as 60000.
 */
#include "LedgerFixture.h"
#include "SyncData.h"
#include "accounting_sync/DeletionRuns.h"
#include "accounting_sync/PostingRuns.h"
#include "accounting_sync/RemoveFromList.h"
#include "accounting_sync/SyncStore.h"
#include "accounting_sync/UpdateRun.h"
#include "accounting_sync/WorkRows.h"
#include "core/Globals.h"

#include <QtTest>

#include <functional>
#include <set>

using namespace accounting_sync;
using namespace platform::accounting;
using namespace synctest;

namespace {

// This is longer than the 25 characters a credit memo's memo keeps when first posted, as
// creditMemoGetsANewId checks.
const QString kLongTour = "Summer Arena Tour North Leg 26"; // 30 characters

// One invoice item: the bus id (an empty QVariant for no bus), the account text, the quantity and
// the rate.
struct Line {
    QVariant bus;
    QString acct;
    double qty;
    double rate;
};

// Marks every row as selected by writing "True" into its first cell, as Select All would.
TextRows ticked(CellRows cells)
{
    for (QStringList& r : cells)
        r[0] = "True";
    return TextRows(std::move(cells));
}

// The ledger ids the office stores for an invoice, plus its change flag.
struct Stored {
    QString qbid;
    QString gjqbid;
    QVariant needsUpdated;
};

Stored stored(qint64 id)
{
    // Dereferences the first row, so the invoice must still exist when this is called.
    const auto r = db::selectFirst("SELECT QBID, GJQBID, NeedsUpdated FROM Invoice WHERE ID = ?", {id});
    return {r->text("QBID"), r->text("GJQBID"), r->value("NeedsUpdated")};
}

// Renders the ledger's call log as "Object.Operation", appending "!" and the error number for a
// failed call, such as "JournalEntry1.LoadById!20703".
QStringList calls(Ledger& l)
{
    QStringList out;
    for (const CallRecord& r : l.callLog())
        out << r.object + '.' + r.operation + (r.ok() ? "" : "!" + QString::number(r.errorNumber));
    return out;
}

bool live(Ledger& l, const QString& id)
{
    // True only when the ledger knows the id and has not marked it deleted.
    const auto i = l.info(id);
    return i && !i->deleted;
}

} // namespace

class TestUpdateRun : public QObject {
    Q_OBJECT

    LedgerFixture* m_books = nullptr;
    std::unique_ptr<Ledger> m_ledger;
    std::unique_ptr<Kit> m_kit;
    qint64 m_customer = 0;
    qint64 m_tour = 0;
    qint64 m_longTour = 0;
    qint64 m_ownedBus = 0;
    qint64 m_naBus = 0;

    qint64 invoice(double total, const std::vector<Line>& lines, qint64 tour = 0)
    {
        // A tour of 0 means the fixture's default tour. Every invoice gets the same date and
        // starts unsent with no change flag.
        const qint64 id = addInvoice({tour ? tour : m_tour, m_customer, QDate(2024, 3, 1), kNull, kNull, total});
        setLines(id, lines);
        return id;
    }

    void setLines(qint64 id, const std::vector<Line>& lines)
    {
        // The old items are deleted first so the invoice holds exactly the given lines, numbered
        // from 1 and tagged with the invoice's tour.
        db::execute("DELETE FROM InvoiceItems WHERE InvoiceID = ?", {id});
        const qint64 tour = db::scalar("SELECT TourID FROM Invoice WHERE ID = ?", {id}).toLongLong();
        int row = 0;
        for (const Line& l : lines)
            db::insertRow("InvoiceItems", {{"InvoiceID", id},
                                           {"Row", ++row},
                                           {"TourID", tour},
                                           {"Qty2", l.qty},
                                           {"UoM", "Each"},
                                           {"Description", QStringLiteral("Line %1").arg(row)},
                                           {"Rate", l.rate},
                                           {"BusID", l.bus},
                                           {"Acct", l.acct},
                                           {"Taxable", 0}});
    }

    void change(qint64 id, double total)
    {
        // Setting NeedsUpdated to "YES" on an invoice with a real QBID is what puts it on the
        // changed list.
        db::execute("UPDATE Invoice SET NeedsUpdated = 'YES', InvoiceTotal = ? WHERE ID = ?", {total, id});
    }

    void postAll()
    {
        // Sends every unsent invoice and asserts that each succeeded, so later steps start from
        // stored QBID and GJQBID values.
        TextRows rows = ticked(newInvoiceRows(QDate(2030, 1, 1)));
        sendNewInvoices(*m_kit, rows);
        for (int r = 0; r < rows.count(); ++r)
            QCOMPARE(rows.cell(r, InvoiceCol::Result), QString("Successful"));
    }

    TextRows update()
    {
        TextRows rows = ticked(updateInvoiceRows());
        // Clearing the log first means calls() shows only the update run's calls.
        m_ledger->clearLog();
        updateExistingInvoices(*m_kit, rows);
        return rows;
    }

private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // The journal amounts checked below follow from this factor: an owned bus's Engine Service
        // line of 600 gives 600 × 0.9 = 540, a debit of 54000.
        gQBFactor = 0.9;
        gQBOwnerAccountSuffix = "Owner - ";
        gQBAccountDefault = "Commission Income";
        gQBAccountTrailer = "Trailer Income";
        gQBAccountEngine = "Engine Service Income";
        m_books = new LedgerFixture;
        m_ledger = m_books->open();
        m_kit = std::make_unique<Kit>(*m_ledger);
        m_customer = addCustomer("Acme");
        m_tour = addTour(m_customer, "Spring");
        m_longTour = addTour(m_customer, kLongTour);
        // One bus has a named owner and the other has the owner "N/A". In these tests journal
        // debits come from the Engine Service line on the owned bus, while a Fuel line on that bus
        // gives no journal entry.
        const qint64 smith = db::insert("Owner", {{"Name", "Smith"}});
        const qint64 na = db::insert("Owner", {{"Name", "N/A"}});
        m_ownedBus = db::insert("Bus", {{"Name", "Coach 7"}, {"OwnerID", smith}});
        m_naBus = db::insert("Bus", {{"Name", "Coach 9"}, {"OwnerID", na}});
    }

    void cleanup()
    {
        // The kit was built from the ledger and the ledger from the fixture, so they are released
        // in reverse order.
        m_kit.reset();
        m_ledger.reset();
        delete m_books;
    }

    void updatedInvoice()
    {
        // The posted total of 700 is 500 + 2 × 100. After the rewrite the lines add up to 3 × 100
        // + 600 + 50 = 950.
        const qint64 id = invoice(700, {{m_ownedBus, "Engine Service", 1, 500}, {m_naBus, "Sub-Lease Truck", 2, 100}});
        postAll();
        const Stored before = stored(id);
        QVERIFY(!before.gjqbid.isEmpty());
        setLines(id, {{m_naBus, "Sub-Lease Truck", 3, 100}, {m_ownedBus, "Engine Service", 1, 600},
                      {QVariant(), "Trailer", 1, 50}});
        change(id, 950);

        // The row's Result, its GJQBRef cell and the stored ids are checked first, then the
        // rewritten document.
        TextRows rows = update();
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Successful"));
        const Stored after = stored(id);
        // The invoice keeps its ledger id, but its journal entry is replaced: the old one is
        // deleted, and the new id is stored and shown in the row.
        QCOMPARE(after.qbid, before.qbid);
        QVERIFY(after.needsUpdated.isNull());
        QVERIFY(!after.gjqbid.isEmpty() && after.gjqbid != before.gjqbid);
        QCOMPARE(rows.cell(0, InvoiceCol::GJQBRef), after.gjqbid);
        QVERIFY(!live(*m_ledger, before.gjqbid));
        // The first debit comes from the owned bus's line of 600: 600 × 0.9 = 540, stored as
        // 54000.
        QCOMPARE(m_ledger->journalEntry(after.gjqbid)->debits.at(0).amount + 0, 54000);

        const Document doc = *m_ledger->document(after.qbid);
        // The document's reference is the office invoice number, and its lines keep the order of
        // the items.
        QCOMPARE(doc.refNumber, QString::number(id));
        QCOMPARE(doc.kind, Kind::Invoice);
        QCOMPARE(int(doc.lines.size()), 3);
        QCOMPARE(doc.lines[0].itemName, QString("Truck")); // mapped on an update: owner "N/A"
        QCOMPARE(doc.lines[0].quantity, QString("3"));
        QCOMPARE(doc.lines[0].itemClass, QString("Coach 9"));
        QCOMPARE(doc.lines[1].itemName, QString("Engine Service'"));
        QCOMPARE(doc.lines[1].rate, 60000);
        QCOMPARE(doc.lines[2].itemName, QString("TRL"));
        QCOMPARE(doc.lines[2].itemClass, QString());
        // Exactly one invoice and one journal entry remain under the invoice's references; the
        // journal's reference is the number prefixed with "IN:".
        QCOMPARE(m_ledger->byRefNumber(Kind::Invoice, QString::number(id)).size(), size_t(1));
        QCOMPARE(m_ledger->byRefNumber(Kind::JournalEntry, "IN:" + QString::number(id)).size(), size_t(1));
        const QStringList log = calls(*m_ledger);
        // The log shows the document was saved in place and not added again.
        QVERIFY(log.contains("Invoice1.Save"));
        QVERIFY(!log.contains("Invoice1.Add"));
    }

    void noOwnerRowsLeft()
    {
        // Once no line yields a journal amount, the update deletes the old entry, clears GJQBID
        // and leaves nothing under the "IN:" reference.
        const qint64 id = invoice(500, {{m_ownedBus, "Engine Service", 1, 500}});
        postAll();
        const QString journal = stored(id).gjqbid;
        setLines(id, {{m_ownedBus, "Fuel", 1, 500}});
        change(id, 500);
        TextRows rows = update();
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Successful"));
        QCOMPARE(stored(id).gjqbid, QString());
        QVERIFY(!live(*m_ledger, journal));
        QVERIFY(m_ledger->byRefNumber(Kind::JournalEntry, "IN:" + QString::number(id)).empty());
    }

    void creditMemoGetsANewId()
    {
        // A negative total posts as a credit memo on the 30-character tour, and its memo is cut to
        // the first 25 characters when first sent.
        const qint64 id = invoice(-300, {{m_naBus, "Sub-Lease Truck", 3, -100}}, m_longTour);
        postAll();
        const QString old = stored(id).qbid;
        QCOMPARE(m_ledger->document(old)->memo, kLongTour.left(25));
        change(id, -300);
        TextRows rows = update();
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Successful"));
        const QString now = stored(id).qbid;
        // Updating a credit memo gives it a new ledger id with the full tour name as memo, and its
        // line rate of -100 is stored as 10000.
        QVERIFY(now != old);
        QCOMPARE(m_ledger->document(now)->memo, kLongTour);
        QCOMPARE(m_ledger->document(now)->kind, Kind::CreditMemo);
        QCOMPARE(m_ledger->document(now)->lines.at(0).rate, 10000);
        // The old id no longer loads (error 20703), and the log shows the delete that removed it.
        try {
            m_kit->CreditMemo1.LoadById(old);
            QFAIL("the old credit memo still loads");
        } catch (const Error& e) {
            QCOMPARE(e.number(), 20703);
        }
        QVERIFY(calls(*m_ledger).contains("CreditMemo1.Delete"));
    }

    void totalChangedSign_data()
    {
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("then");
        QTest::newRow("invoice to credit memo") << 200.0 << -200.0;
        QTest::newRow("credit memo to invoice") << -200.0 << 200.0;
    }
    // When the total changes sign, the document kind must change with it. Exactly one invoice or
    // credit memo is then listed, and the stored id names a document of the new kind.
    void totalChangedSign()
    {
        QFETCH(double, first);
        QFETCH(double, then);
        const qint64 id = invoice(first, {{QVariant(), "Fuel", 1, first}});
        postAll();
        setLines(id, {{QVariant(), "Fuel", 1, then}});
        change(id, then);
        TextRows rows = update();
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Successful"));
        int documents = 0;
        for (const TransactionInfo& t : m_ledger->since(QDate(2000, 1, 1), false))
            documents += t.kind == Kind::Invoice || t.kind == Kind::CreditMemo;
        QCOMPARE(documents, 1);
        const Document doc = *m_ledger->document(stored(id).qbid);
        QCOMPARE(doc.kind, then < 0 ? Kind::CreditMemo : Kind::Invoice);
    }

    void notFoundInTheBooks()
    {
        const qint64 id = invoice(500, {{m_ownedBus, "Engine Service", 1, 500}});
        postAll();
        const QString journal = stored(id).gjqbid;
        // Points the stored QBID at an id the ledger does not hold.
        db::execute("UPDATE Invoice SET QBID = '999999' WHERE ID = ?", {id});
        change(id, 500);
        TextRows rows = update();
        // The row reports "Not Found In QB", both stored ids and the flag are cleared, and the old
        // journal entry is deleted. This moves the invoice from the changed list back to the new
        // list, to be posted again.
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Not Found In QB"));
        const Stored after = stored(id);
        QCOMPARE(after.qbid, QString());
        QCOMPARE(after.gjqbid, QString());
        QVERIFY(after.needsUpdated.isNull());
        QVERIFY(!live(*m_ledger, journal));
        QVERIFY(m_ledger->byRefNumber(Kind::JournalEntry, "IN:" + QString::number(id)).empty());
        QVERIFY(updateInvoiceRows().empty());
        QCOMPARE(newInvoiceRows(QDate(2030, 1, 1)).size(), size_t(1));
        // Still ticked without a refresh: the same look-up fails again and the run ends there.
        updateExistingInvoices(*m_kit, rows);
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Not Found In QB"));
    }

    void journalGoneInTheBooks()
    {
        const qint64 id = invoice(500, {{m_ownedBus, "Engine Service", 1, 500}});
        postAll();
        const Stored before = stored(id);
        // The journal entry is deleted directly in the books, so the office still stores its id.
        m_kit->JournalEntry1.LoadById(before.gjqbid);
        m_kit->JournalEntry1.Delete();
        change(id, 500);
        TextRows rows = update();
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Successful"));
        const Stored after = stored(id);
        QCOMPARE(after.qbid, before.qbid);
        QVERIFY(!after.gjqbid.isEmpty() && after.gjqbid != before.gjqbid);
        QCOMPARE(m_ledger->byRefNumber(Kind::Invoice, QString::number(id)).size(), size_t(1));
        // The failed load of the old entry is logged once. The run still adds a new entry and
        // reports success, and the invoice keeps its id.
        QCOMPARE(calls(*m_ledger).filter("JournalEntry1.LoadById!20703").size(), 1);
    }

    // Send New Invoices posted the invoice, and its journal entry reached the
    // books without its reply; the books also hold another job's entry under
    // the invoice's reference. The invoice is changed (its tour or customer
    // renamed too), then updated: the lost entry goes, the other stays as it
    // was. A renamed customer is a new customer in the books, so the lost
    // entry names the job the books held for the document, not the one now.
    void journalLeftUnderTheReference_data()
    {
        QTest::addColumn<QString>("renamed"); // "", "tour" or "customer"
        QTest::addColumn<double>("sign");     // -1: a credit memo
        QTest::newRow("same tour") << "" << 1.0;
        QTest::newRow("tour renamed") << "tour" << 1.0;
        QTest::newRow("customer renamed") << "customer" << 1.0;
        QTest::newRow("credit memo, customer renamed") << "customer" << -1.0;
    }
    void journalLeftUnderTheReference()
    {
        QFETCH(QString, renamed);
        QFETCH(double, sign);
        // With sign -1 both the invoice and its single owned-bus line are negative, which makes it
        // a credit memo.
        const qint64 id = invoice(500 * sign, {{m_ownedBus, "Engine Service", 1, 500 * sign}});
        const QString ref = "IN:" + QString::number(id);
        addCustomerAndJob(*m_kit, "Other Co", "Other Tour");
        // Another customer's job gets a journal entry of 450.00 under this invoice's "IN:"
        // reference.
        const QString other = addJournal(*m_kit, ref, 45000, "Other Co:Other Tour");
        // The next journal add reaches the books but its reply is replaced with error 3180, so the
        // run reports that error for the row.
        loseNextAddReply(*m_ledger, "JournalEntry1", 3180, "No reply");
        TextRows news = ticked(newInvoiceRows(QDate(2030, 1, 1)));
        sendNewInvoices(*m_kit, news);
        QCOMPARE(news.cell(0, InvoiceCol::Result), QString("Error 3180: No reply"));
        const auto both = m_ledger->byRefNumber(Kind::JournalEntry, ref);
        // Two entries now share the reference, and the later one is this invoice's lost entry.
        QCOMPARE(both.size(), size_t(2));
        const QString lost = both.back().id;
        QVERIFY(lost != other);

        QString job = "Acme:Spring";
        if (renamed == "tour") {
            db::execute("UPDATE Tour SET TourName = 'Summer' WHERE ID = ?", {m_tour});
            // The rename is also written to OldTourName with the customer and both names.
            db::insertRow("OldTourName",
                          {{"Customer", "Acme"}, {"OldName", "Spring"}, {"NewName", "Summer"}});
            job = "Acme:Summer";
        } else if (renamed == "customer") {
            db::execute("UPDATE Customer SET Name = 'Acme Travel' WHERE ID = ?", {m_customer});
            job = "Acme Travel:Spring";
        }
        setLines(id, {{m_ownedBus, "Engine Service", 1, 800 * sign}});
        change(id, 800 * sign);
        TextRows rows = update();
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Successful"));
        const Stored after = stored(id);
        QVERIFY(!live(*m_ledger, lost));
        QVERIFY(live(*m_ledger, after.gjqbid));
        const auto left = m_ledger->byRefNumber(Kind::JournalEntry, ref);
        QCOMPARE(left.size(), size_t(2));
        QCOMPARE(left.front().id, other);
        QCOMPARE(left.back().id, after.gjqbid);
        const JournalEntry ours = *m_ledger->journalEntry(after.gjqbid);
        // 800 × 0.9 = 720, stored as 72000 and debited to the job under its current name.
        QCOMPARE(ours.debits.at(0).amount + 0, 72000);
        QCOMPARE(ours.debits.at(0).entity, job);
        QCOMPARE(m_ledger->document(after.qbid)->customerFullName, job);
        // The other job's entry keeps its amount, its credit entity and its date.
        const JournalEntry theirs = *m_ledger->journalEntry(other);
        QCOMPARE(theirs.debits.at(0).amount + 0, 45000);
        QCOMPARE(theirs.credits.at(0).entity, QString("Other Co:Other Tour"));
        QCOMPARE(theirs.transactionDate, QString("2024-03-01"));
    }

    // Two changed invoices listed; then the office changed or deleted the
    // first before the click. Its row is not worked (the books and its stored
    // ids as they were) and says why; the run goes on with the second.
    void changedSinceTheListWasFilled_data()
    {
        QTest::addColumn<QStringList>("sql"); // %1: the first invoice's number
        QTest::addColumn<QString>("result");
        // Each data row changes the first invoice or its customer, or deletes it. The renamed
        // customer owns only the first invoice, because the second belongs to a different
        // customer.
        QTest::newRow("invoice date")
            << QStringList{"UPDATE Invoice SET InvoiceDate = '2024-03-02' WHERE ID = %1"}
            << kChangedSinceFilled;
        QTest::newRow("total") << QStringList{"UPDATE Invoice SET InvoiceTotal = 900 WHERE ID = %1"}
                               << kChangedSinceFilled;
        QTest::newRow("customer renamed")
            << QStringList{"UPDATE Customer SET Name = 'Acme Travel' WHERE Name = 'Acme'"}
            << kChangedSinceFilled;
        QTest::newRow("deleted") << QStringList{"DELETE FROM InvoiceItems WHERE InvoiceID = %1",
                                                "DELETE FROM Invoice WHERE ID = %1"}
                                 << kDeletedSinceFilled;
    }
    void changedSinceTheListWasFilled()
    {
        QFETCH(QStringList, sql);
        QFETCH(QString, result);
        const qint64 a = invoice(500, {{m_ownedBus, "Engine Service", 1, 500}});
        const qint64 bravo = addCustomer("Bravo");
        const qint64 b = addInvoice({addTour(bravo, "Winter"), bravo, QDate(2024, 3, 1), kNull, kNull, 100});
        // The second invoice's Fuel line gives it no journal entry.
        setLines(b, {{QVariant(), "Fuel", 1, 100}});
        postAll();
        const Stored before = stored(a);
        setLines(a, {{m_ownedBus, "Engine Service", 1, 800}});
        change(a, 800);
        change(b, 100);
        TextRows rows = ticked(updateInvoiceRows());
        // Both invoices are listed, with the first invoice in the first row.
        QCOMPARE(rows.count(), 2);
        QCOMPARE(rows.cell(0, InvoiceCol::Invoice), QString::number(a));
        // These statements run after the list is filled, with %1 replaced by the first invoice's
        // id.
        for (const QString& statement : sql)
            db::execute(statement.arg(a));
        m_ledger->clearLog();

        updateExistingInvoices(*m_kit, rows);
        QCOMPARE(rows.cell(0, InvoiceCol::Result), result);
        QCOMPARE(rows.cell(1, InvoiceCol::Result), kSuccessful);
        // No ledger call may name either old id of the first invoice, so its document and journal
        // entry stay as posted, with the rate still 500.00.
        for (const CallRecord& c : m_ledger->callLog())
            QVERIFY2(c.argument != before.qbid && c.argument != before.gjqbid,
                     qPrintable(c.object + '.' + c.operation));
        QCOMPARE(m_ledger->document(before.qbid)->lines.at(0).rate + 0, 50000);
        QVERIFY(live(*m_ledger, before.gjqbid));
        // A deleted invoice leaves no stored values to check. A changed one keeps both ids and
        // stays flagged for a later run.
        if (result == kChangedSinceFilled) {
            const Stored after = stored(a);
            QCOMPARE(after.qbid, before.qbid);
            QCOMPARE(after.gjqbid, before.gjqbid);
            QCOMPARE(after.needsUpdated.toString(), QString("YES"));
        }
    }

    // Remove From List leaves its rows ticked until the list is read again,
    // and Select All ticks them too; no run works a removed row. The books
    // keep what they hold under its record's references, the office what the
    // removal stored, the row "Removed"; the other row goes through.
    void removedRowsAreNotWorked_data()
    {
        QTest::addColumn<QString>("list");
        // One data row for each list that Remove From List serves.
        for (const char* list : {"new invoices", "changed invoices", "invoice deletions", "new payments"})
            QTest::newRow(list) << QString(list);
    }
    void removedRowsAreNotWorked()
    {
        QFETCH(QString, list);
        const qint64 a = invoice(500, {{m_ownedBus, "Engine Service", 1, 500}});
        const qint64 b = invoice(300, {{m_ownedBus, "Engine Service", 1, 300}});
        // Every list except the new-invoice list needs posted invoices.
        if (list != "new invoices")
            postAll();
        qint64 removed = a;
        int keyCol = InvoiceCol::Invoice;
        int resultCol = InvoiceCol::Result;
        TextRows rows;
        std::function<void()> remove;
        // The default run is Send New Invoices, replaced below for the other lists. The office
        // query snapshots the removed record's stored state as one string.
        std::function<void()> run = [&] { sendNewInvoices(*m_kit, rows); };
        QString office =
            "SELECT QBID || '|' || GJQBID || '|' || COALESCE(NeedsUpdated, '-') FROM Invoice WHERE ID = ?";
        if (list == "new invoices") {
            rows = TextRows(newInvoiceRows(QDate(2030, 1, 1)));
            // QBID is still null here, and a null operand makes the whole || chain null, so it is
            // turned into "-".
            office =
                "SELECT COALESCE(QBID, '-') || '|' || COALESCE(NeedsUpdated, '-') FROM Invoice WHERE ID = ?";
            remove = [&] { removeNewInvoices(rows, "tester"); };
        } else if (list == "changed invoices") {
            setLines(a, {{m_ownedBus, "Engine Service", 1, 800}});
            change(a, 800);
            change(b, 300);
            rows = TextRows(updateInvoiceRows());
            remove = [&] { removeChangedInvoices(rows); };
            run = [&] { updateExistingInvoices(*m_kit, rows); };
        } else if (list == "invoice deletions") {
            // Both posted invoices are queued with their stored ids, and for this list the office
            // snapshot is the count of queue rows.
            for (qint64 id : {a, b})
                queueInvoiceDeletion(id, stored(id).qbid, stored(id).gjqbid);
            rows = TextRows(deleteInvoiceRows());
            keyCol = DeleteCol::Invoice;
            resultCol = DeleteCol::Result;
            office = "SELECT COUNT(*) FROM QBInvoicesToBeDeleted WHERE InvoiceID = ?";
            remove = [&] { removeQueuedInvoiceDeletions(rows); };
            run = [&] { deleteOldInvoices(*m_kit, rows); };
        } else {
            // Two payments are added to the first invoice, and the first of them is the one
            // removed.
            removed = addPayment(a, 10);
            addPayment(a, 20);
            rows = TextRows(newPaymentRows());
            keyCol = PaymentCol::ID;
            resultCol = PaymentCol::Result;
            office = "SELECT COALESCE(QBID, '-') FROM InvoicePayments WHERE ID = ?";
            remove = [&] { removeNewPayments(rows, "tester"); };
            run = [&] { sendNewPayments(*m_kit, rows); };
        }
        QCOMPARE(rows.count(), 2);
        // The removed record's row is found by its key rather than assumed to be first.
        const int r = rows.cell(0, keyCol) == QString::number(removed) ? 0 : 1;
        QCOMPARE(rows.cell(r, keyCol), QString::number(removed));
        // What the books hold under the removed record's references: a
        // posting, rewrite or deletion of it shows there.
        const QString ref = QString::number(removed);
        const auto booksUnder = [&] {
            QStringList out;
            for (const TransactionInfo& t : m_ledger->since(QDate(2000, 1, 1), true))
                if (t.refNumber == ref || t.refNumber == "IN:" + ref)
                    out << QStringLiteral("%1 %2 %3 %4")
                               .arg(t.id, t.transactionDate)
                               .arg(t.amount)
                               .arg(t.deleted);
            return out;
        };
        // Removal must change the office snapshot: a mark is stored, the flag is cleared, or the
        // queue row is deleted.
        const QString beforeRemoval = db::scalar(office, {removed}).toString();
        rows.setCell(r, 0, "True"); // Transfer
        remove();
        const QString afterRemoval = db::scalar(office, {removed}).toString();
        QVERIFY(afterRemoval != beforeRemoval);
        QCOMPARE(rows.cell(r, resultCol), kRemoved);

        for (int i = 0; i < rows.count(); ++i) // Select All
            rows.setCell(i, 0, "True");
        // The books are captured after removal and before the run. The run must leave them, the
        // office snapshot and the "Removed" Result unchanged, while the other row succeeds.
        const QStringList books = booksUnder();
        run();

        QCOMPARE(rows.cell(r, resultCol), kRemoved);
        QCOMPARE(rows.cell(1 - r, resultCol), kSuccessful);
        QCOMPARE(db::scalar(office, {removed}).toString(), afterRemoval);
        QCOMPARE(booksUnder(), books);
    }

    void endsAtTheFirstFailure()
    {
        std::vector<qint64> ids;
        // Five identical invoices on one tour, listed in creation order.
        for (int i = 0; i < 5; ++i)
            ids.push_back(invoice(100, {{QVariant(), "Fuel", 1, 100}}));
        postAll();
        for (qint64 id : ids)
            change(id, 100);
        // This fault makes Invoice1.Save fail with 3200 on the third invoice's id.
        Fault f;
        f.object = "Invoice1";
        f.operation = "Save";
        f.match = stored(ids[2]).qbid;
        f.number = 3200;
        f.description = "The books are busy";
        m_ledger->addFault(f);
        TextRows rows = update();
        QCOMPARE(rows.count(), 5);
        for (int r = 0; r < 5; ++r) {
            const QString result = rows.cell(r, InvoiceCol::Result);
            const Stored s = stored(rows.cell(r, InvoiceCol::Invoice).toLongLong());
            // The two rows before the failure succeed and lose their flag. The third row shows the
            // error, and the last two keep an empty Result and their flag.
            if (r < 2) {
                QCOMPARE(result, QString("Successful"));
                QVERIFY(s.needsUpdated.isNull());
            } else {
                QCOMPARE(result, r == 2 ? QString("Error 3200: The books are busy") : QString());
                QCOMPARE(s.needsUpdated.toString(), QString("YES"));
            }
        }
        // Three saves in all, because the run stops at the failure.
        QCOMPARE(calls(*m_ledger).filter("Invoice1.Save").size(), 3);
    }

    void invoiceWithoutLines()
    {
        const qint64 a = invoice(100, {{QVariant(), "Fuel", 1, 100}});
        const qint64 b = invoice(100, {{QVariant(), "Fuel", 1, 100}});
        postAll();
        // An invoice left with no items fails with an error 3021 result, and the run stops before
        // the second invoice, whose Result stays empty.
        setLines(a, {});
        change(a, 100);
        change(b, 100);
        TextRows rows = update();
        QVERIFY(rows.cell(0, InvoiceCol::Result).startsWith("Error 3021: "));
        QCOMPARE(rows.cell(1, InvoiceCol::Result), QString());
        QCOMPARE(stored(a).needsUpdated.toString(), QString("YES"));
    }

    void wholeRound()
    {
        const qint64 a = invoice(500, {{m_ownedBus, "Engine Service", 1, 500}});
        const qint64 b = invoice(-200, {{m_ownedBus, "Engine Service", 1, -200}});
        const qint64 c = invoice(300, {{m_ownedBus, "Engine Service", 1, 300}});
        // This invoice is unticked when sending and then removed from the list, so its QBID holds
        // a removal mark.
        invoice(50, {{QVariant(), "Fuel", 1, 50}}); // taken off the list by hand
        TextRows news = ticked(newInvoiceRows(QDate(2030, 1, 1)));
        for (int r = 0; r < news.count(); ++r)
            if (news.cell(r, InvoiceCol::Total) == "50")
                news.setCell(r, 0, "False");
        sendNewInvoices(*m_kit, news);
        // Only the unticked invoice is still unsent at this point.
        TextRows left = ticked(newInvoiceRows(QDate(2030, 1, 1)));
        removeNewInvoices(left, "tester");

        setLines(a, {{m_ownedBus, "Engine Service", 1, 800}});
        change(a, 800);
        // b's total is unchanged but its flag is set, so the credit memo is updated and gets a new
        // id.
        change(b, -200);
        update();

        // c is deleted in the office: its ids are queued, then removed from the books.
        const Stored sc = stored(c);
        queueInvoiceDeletion(c, sc.qbid, sc.gjqbid);
        db::execute("DELETE FROM InvoiceItems WHERE InvoiceID = ?", {c});
        db::execute("DELETE FROM Invoice WHERE ID = ?", {c});
        TextRows queue = ticked(deleteInvoiceRows());
        deleteOldInvoices(*m_kit, queue);

        // Collects every ledger id the office still stores, skipping empty values and removal
        // marks.
        std::multiset<QString> named;
        for (const db::Row& r : db::select("SELECT QBID, GJQBID FROM Invoice"))
            for (const QString& id : {r.text("QBID"), r.text("GJQBID")})
                if (!id.isEmpty() && !id.startsWith("tester - "))
                    named.insert(id);
        std::multiset<QString> books;
        // The books' listed transactions must match those ids one for one, with nothing left over
        // from the update or the deletion.
        for (const TransactionInfo& t : m_ledger->since(QDate(2000, 1, 1), false))
            books.insert(t.id);
        QCOMPARE(books, named);
        QCOMPARE(named.size(), size_t(4)); // a and b, each with a journal entry
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestUpdateRun)
#include "tst_updaterun.moc"
