/*
 * Tests the accounting kit against real books, opened through LedgerFixture on SQLite or on a
 * PostgreSQL server. Each test opens its own books and fills them through the kit's objects
 * (Customer1, Invoice1, CreditMemo1 and JournalEntry1). It then checks the results through the
 * ledger's query side: info, document, journalEntry, byRefNumber, since, holds and callLog.
 * Failures are compared by Error number, mostly through failureOf, and many cases also confirm
 * that a refused call wrote nothing. Faults added with addFault make chosen calls fail, either
 * before or after they act.
 */
#include "LedgerFixture.h"

#include <QtTest>

#include <limits>

using namespace platform::accounting;
using namespace synctest;

namespace {

// The document emptied and begun: its reference, customer or job, and date.
DocumentObject& newDocument(DocumentObject& doc, const QString& ref,
                            const QString& customer = "Acme:Spring Tour")
{
    // Reset comes first so fields left on the shared object by an earlier document do not carry
    // into this one. The same object is returned for chaining.
    doc.Reset();
    doc.RefNumber = ref;
    doc.CustomerFullName = customer;
    doc.TransactionDate = "03/01/2024";
    return doc;
}

// An invoice of two lines for the job; returns its id.
QString addInvoice(DocumentObject& doc, const QString& ref, const QString& customer = "Acme:Spring Tour")
{
    newDocument(doc, ref, customer);
    doc.DueDate = "03/31/2024";
    doc.Memo = "Spring Tour";
    doc.TransactionFlag = true;
    doc.ItemCount = 2;
    doc.ItemName(0, "Truck");
    doc.ItemRate(0, 12000);
    doc.SetOption("Items[0].Quantity=2.5");
    doc.ItemName(1, "Fuel");
    doc.ItemRate(1, 5000);
    doc.Add();
    return doc.TransactionId();
}

// Books holding the customer Acme with its jobs Spring Tour and Fall Tour.
struct TwoJobs {
    synctest::LedgerFixture books;
    std::unique_ptr<Ledger> ledger = books.open();
    Kit kit{*ledger};
    TwoJobs()
    {
        addCustomerAndJob(kit);
        kit.Customer1.Reset();
        kit.Customer1.Name = "Fall Tour";
        kit.Customer1.ParentName = "Acme";
        kit.Customer1.Add();
    }
};

// Returns the Error number the call throws, or 0 when it returns normally. Exceptions of any other
// type pass through to the test.
int failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

class TestAccountingKit : public QObject {
    Q_OBJECT

private slots:
    // The books need no office database, only the server in the PostgreSQL run.
    void init()
    {
        // In the PostgreSQL run without a server given, every test is skipped rather than failed.
        if (testsupport::onPostgreSQL() && qEnvironmentVariableIsEmpty("ZELVANTO_TEST_PG"))
            QSKIP("No PostgreSQL server given (ZELVANTO_TEST_PG)");
    }

    // toCents rounds half to even: 0.125 gives 12 and 0.375 gives 38, both exact ties in binary.
    // The range is a signed 32-bit cent count, so 21474836.48 (2147483648 cents) and -21474836.49
    // fail with error 6, "Overflow".
    void cents_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("cents");
        QTest::addColumn<int>("error");
        QTest::newRow("half down to even") << 0.125 << 12 << 0;
        QTest::newRow("half up to even") << 0.375 << 38 << 0;
        QTest::newRow("negative half") << -0.125 << -12 << 0;
        QTest::newRow("negative") << -250.0 << -25000 << 0;
        QTest::newRow("zero") << 0.0 << 0 << 0;
        QTest::newRow("largest") << 21474836.47 << 2147483647 << 0;
        QTest::newRow("one cent past") << 21474836.48 << 0 << 6;
        QTest::newRow("smallest") << -21474836.48 << -2147483647 - 1 << 0;
        QTest::newRow("one cent below") << -21474836.49 << 0 << 6;
    }
    void cents()
    {
        QFETCH(double, amount);
        QFETCH(int, cents);
        QFETCH(int, error);
        // If a row that expects an error gets a result, it fails at QCOMPARE(error, 0). If a row
        // that expects success throws, it fails in the catch because the number is not 0.
        try {
            QCOMPARE(toCents(amount), cents);
            QCOMPARE(error, 0);
        } catch (const Error& e) {
            QCOMPARE(e.number(), error);
            QCOMPARE(e.description(), QString("Overflow"));
        }
    }

    // The first ledger is closed when the block ends. The same books are then opened again, which
    // shows the id survives reopening. The date comes back in year-month-day form, and the
    // quantity as the text "2.5".
    void addedIdLoadsAfterReopening()
    {
        synctest::LedgerFixture books;
        QString id;
        {
            auto ledger = books.open();
            Kit kit(*ledger);
            addCustomerAndJob(kit);
            id = addInvoice(kit.Invoice1, "1001");
            QVERIFY(!id.isEmpty());
        }
        auto ledger = books.open();
        Kit kit(*ledger);
        kit.Invoice1.Reset();
        kit.Invoice1.LoadById(id);
        QCOMPARE(kit.Invoice1.RefNumber, QString("1001"));
        QCOMPARE(kit.Invoice1.CustomerFullName, QString("Acme:Spring Tour"));
        QCOMPARE(kit.Invoice1.TransactionDate, QString("2024-03-01"));
        QCOMPARE(int(kit.Invoice1.ItemCount), 2);
        QCOMPARE(kit.Invoice1.ItemQuantity(0), QString("2.5"));
        QCOMPARE(kit.Invoice1.ItemRate(1), 5000);
        // An invoice id loads through the credit-memo object too.
        kit.CreditMemo1.Reset();
        kit.CreditMemo1.LoadById(id);
        QCOMPARE(kit.CreditMemo1.RefNumber, QString("1001"));
        QCOMPARE(ledger->info(id)->amount, qint64(2.5 * 12000 + 5000));
    }

    void idsThatDoNotLoad_data()
    {
        QTest::addColumn<QString>("which");
        QTest::newRow("deleted") << "deleted";
        QTest::newRow("unknown") << "unknown";
        QTest::newRow("journal id to Invoice1") << "journal";
        QTest::newRow("invoice id to JournalEntry1") << "invoice-as-journal";
        QTest::newRow("removal mark") << "mark";
        QTest::newRow("empty") << "empty";
    }
    // Each row names an id that must fail with kNotFound: a deleted invoice, an unknown number, an
    // id of the wrong kind for the object, a text that is no id, and an empty text. Afterwards the
    // first invoice must still be undeleted.
    void idsThatDoNotLoad()
    {
        QFETCH(QString, which);
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        addCustomerAndJob(kit);
        const QString invoice = addInvoice(kit.Invoice1, "1001");
        const QString journal = addJournal(kit, "IN:1001");
        const QString gone = addInvoice(kit.Invoice1, "1002");
        // Delete acts on the document the object last added, here invoice 1002.
        kit.Invoice1.Delete();
        QCOMPARE(ledger->info(gone)->deleted, true);

        std::function<void()> load;
        if (which == "deleted")
            load = [&] { kit.Invoice1.LoadById(gone); };
        else if (which == "unknown")
            load = [&] { kit.Invoice1.LoadById("999999"); };
        else if (which == "journal")
            load = [&] { kit.Invoice1.LoadById(journal); };
        else if (which == "invoice-as-journal")
            load = [&] { kit.JournalEntry1.LoadById(invoice); };
        else if (which == "mark")
            load = [&] { kit.Invoice1.LoadById("tester - 3/1/2024 10:15:00 AM"); };
        else
            load = [&] { kit.Invoice1.LoadById(""); };
        QCOMPARE(failureOf(load), int(kNotFound));
        // A failed load leaves nothing loaded: Delete has nothing to act on.
        if (which == "invoice-as-journal")
            QCOMPARE(failureOf([&] { kit.JournalEntry1.Delete(); }), int(kNothingLoaded));
        else
            QCOMPARE(failureOf([&] { kit.Invoice1.Delete(); }), int(kNothingLoaded));
        QCOMPARE(ledger->info(invoice)->deleted, false);
    }

    // Ids are unique across kinds and are not reused after a deletion: the deleted invoice's id
    // goes neither to the later journal nor to the credit memo. Loading and saving keep the id, as
    // the last check shows.
    void idsAreNeverReused()
    {
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        addCustomerAndJob(kit);
        const QString a = addInvoice(kit.Invoice1, "1");
        kit.Invoice1.Delete();
        const QString b = addJournal(kit, "IN:1");
        const QString c = addInvoice(kit.CreditMemo1, "2");
        QVERIFY(a != b && b != c && a != c);
        QCOMPARE(ledger->info(c)->kind, Kind::CreditMemo);
        // Saved through the invoice object, a credit memo becomes an invoice.
        kit.Invoice1.Reset();
        kit.Invoice1.LoadById(c);
        kit.Invoice1.Save();
        QCOMPARE(ledger->info(c)->kind, Kind::Invoice);
        QCOMPARE(kit.Invoice1.TransactionId(), c);
    }

    void addChecksBeforeWriting_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("error");
        QTest::newRow("job missing") << "job" << int(kNameNotFound);
        QTest::newRow("date unreadable") << "date" << int(kBadDate);
        QTest::newRow("line without item") << "line" << int(kLineNotNamed);
        QTest::newRow("option past ItemCount") << "option" << int(kLineIndex);
    }
    // Each row plants one fault. Add must reject it before writing, so since() lists no
    // transaction, yet the call is still logged with its error number.
    void addChecksBeforeWriting()
    {
        QFETCH(QString, fault);
        QFETCH(int, error);
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        addCustomerAndJob(kit);
        DocumentObject& d =
            newDocument(kit.Invoice1, "1001", fault == "job" ? "Acme:No Such Tour" : "Acme:Spring Tour");
        if (fault == "date")
            d.TransactionDate = "13/45/2024";
        d.ItemCount = 2;
        d.ItemName(0, "Truck");
        d.ItemName(1, fault == "line" ? "" : "Fuel");
        // Items[2] is one past the last index when ItemCount is 2, so the option row fails with
        // kLineIndex.
        d.SetOption(fault == "option" ? "Items[2].Quantity=1" : "Items[1].Quantity=1");
        QCOMPARE(failureOf([&] { d.Add(); }), error);
        QVERIFY(ledger->since(QDate(2000, 1, 1)).empty());
        const auto log = ledger->callLog();
        QCOMPARE(log.back().operation, QString("Add"));
        QCOMPARE(log.back().errorNumber, error);
    }

    void lineIndexIsChecked_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("ok");
        QTest::newRow("first") << 1 << 0 << true;
        QTest::newRow("last") << 3 << 2 << true;
        QTest::newRow("at count") << 3 << 3 << false;
        QTest::newRow("negative") << 3 << -1 << false;
        QTest::newRow("no lines") << 0 << 0 << false;
    }
    // Valid indexes are 0 to ItemCount - 1, for invoice lines and journal debit lines alike. A
    // ledger from unavailable is enough because no books are touched: a valid index passes with 0
    // instead of kNotSetUp.
    void lineIndexIsChecked()
    {
        QFETCH(int, count);
        QFETCH(int, line);
        QFETCH(bool, ok);
        auto ledger = Ledger::unavailable("none");
        Kit kit(*ledger);
        kit.Invoice1.ItemCount = qint16(count);
        QCOMPARE(failureOf([&] { kit.Invoice1.ItemName(line, "Truck"); }), ok ? 0 : int(kLineIndex));
        kit.JournalEntry1.DebitLineCount = qint16(count);
        QCOMPARE(failureOf([&] { kit.JournalEntry1.DebitAmount(line, 1); }), ok ? 0 : int(kLineIndex));
    }

    // Debits of 100 against credits of 99 are refused with kUnbalanced and nothing is stored. Once
    // the credit is raised to 100, the same object adds successfully.
    void journalMustBalance()
    {
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        JournalEntryObject& j = newJournal(kit, "IN:1");
        j.DebitAccount(0, "A");
        j.DebitAmount(0, 100);
        j.CreditAccount(0, "B");
        j.CreditAmount(0, 99);
        QCOMPARE(failureOf([&] { j.Add(); }), int(kUnbalanced));
        QVERIFY(ledger->byRefNumber(Kind::JournalEntry, "IN:1").empty());
        j.CreditAmount(0, 100);
        j.Add();
        QCOMPARE(ledger->byRefNumber(Kind::JournalEntry, "IN:1").size(), size_t(1));
        QCOMPARE(ledger->journalEntry(j.TransactionId())->credits.at(0).account, QString("B"));
    }

    // Names are matched without regard to case, so the same customer spelled in lower case is
    // refused as in use. Job names may contain colons and apostrophes.
    void customersAndJobs()
    {
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        addCustomerAndJob(kit, "O'Brien Music", "Fall: Leg 1");
        const QString id = addInvoice(kit.Invoice1, "7", "O'Brien Music:Fall: Leg 1");

        // A name in use and a job under a missing customer are refused.
        QCOMPARE(failureOf([&] { addCustomerAndJob(kit, "o'brien music", "x"); }), int(kNameInUse));
        kit.Customer1.Reset();
        kit.Customer1.Name = "Job";
        kit.Customer1.ParentName = "Nobody";
        QCOMPARE(failureOf([&] { kit.Customer1.Add(); }), int(kParentNotFound));

        // A job renamed keeps its transactions.
        kit.Customer1.LoadByName("O'Brien Music:Fall: Leg 1");
        QCOMPARE(kit.Customer1.Name, QString("Fall: Leg 1"));
        QCOMPARE(kit.Customer1.ParentName, QString("O'Brien Music"));
        kit.Customer1.Name = "Fall Tour";
        kit.Customer1.Save();
        QCOMPARE(failureOf([&] { kit.Customer1.LoadByName("O'Brien Music:Fall: Leg 1"); }), int(kNameNotFound));
        kit.Customer1.LoadByName("O'Brien Music:Fall Tour");
        QCOMPARE(ledger->document(id)->customerFullName, QString("O'Brien Music:Fall Tour"));
    }

    void faultFailsOnlyTheMatchingCall_data()
    {
        QTest::addColumn<bool>("afterAct");
        QTest::newRow("before acting") << false;
        QTest::newRow("lost reply") << true;
    }
    // The fault matches only object Invoice1, operation Add and argument 1002, and it fires once.
    // The CreditMemo1 add of 1002 passes, the first Invoice1 add of 1002 fails with 3100, and the
    // retry succeeds. With afterAct the failed add has already written, so two invoices numbered
    // 1002 exist; without it only the retry's exists.
    void faultFailsOnlyTheMatchingCall()
    {
        QFETCH(bool, afterAct);
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        addCustomerAndJob(kit);
        Fault f;
        f.object = "Invoice1";
        f.operation = "Add";
        f.match = "1002";
        f.afterAct = afterAct;
        f.number = 3100;
        f.description = "The connection to the books was lost";
        ledger->addFault(f);
        // Clearing the log leaves it holding only the four adds below, not the customer set-up
        // calls.
        ledger->clearLog();

        addInvoice(kit.Invoice1, "1001");
        addInvoice(kit.CreditMemo1, "1002"); // another object: passes
        try {
            addInvoice(kit.Invoice1, "1002");
            QFAIL("the fault did not fire");
        } catch (const Error& e) {
            QCOMPARE(e.number(), 3100);
            QCOMPARE(e.description(), QString("The connection to the books was lost"));
        }
        addInvoice(kit.Invoice1, "1002"); // fired once: spent

        QCOMPARE(ledger->byRefNumber(Kind::Invoice, "1002").size(), size_t(afterAct ? 2 : 1));
        const auto log = ledger->callLog();
        QCOMPARE(log.size(), size_t(4));
        const QStringList objects{"Invoice1", "CreditMemo1", "Invoice1", "Invoice1"};
        const QStringList args{"1001", "1002", "1002", "1002"};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(log[size_t(i)].object, objects[i]);
            QCOMPARE(log[size_t(i)].operation, QString("Add"));
            QCOMPARE(log[size_t(i)].argument, args[i]);
            QCOMPARE(log[size_t(i)].errorNumber, i == 2 ? 3100 : 0);
        }
    }

    // skip 2 lets the first two matching calls through, whichever object makes them. always keeps
    // the fault firing after that until clearFaults.
    void faultAfterLettingSomePass()
    {
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        addCustomerAndJob(kit);
        const QString id = addInvoice(kit.Invoice1, "1");
        Fault f;
        f.operation = "LoadById";
        f.skip = 2;
        f.always = true;
        f.number = 20703;
        f.description = "gone";
        ledger->addFault(f);
        QCOMPARE(failureOf([&] { kit.Invoice1.LoadById(id); }), 0);
        QCOMPARE(failureOf([&] { kit.CreditMemo1.LoadById(id); }), 0);
        QCOMPARE(failureOf([&] { kit.Invoice1.LoadById(id); }), 20703);
        QCOMPARE(failureOf([&] { kit.Invoice1.LoadById(id); }), 20703);
        ledger->clearFaults();
        QCOMPARE(failureOf([&] { kit.Invoice1.LoadById(id); }), 0);
    }

    // Faults are held in the books, not in one Ledger object. A fault added through a second
    // connection fails the first connection's Add, and the customer is not created.
    void faultSetByAnotherConnectionIsSeen()
    {
        synctest::LedgerFixture books;
        auto running = books.open();
        auto tool = books.open();
        Kit kit(*running);
        Fault f;
        f.object = "Customer1";
        f.number = 500;
        f.description = "refused";
        tool->addFault(f);
        kit.Customer1.Name = "Acme";
        QCOMPARE(failureOf([&] { kit.Customer1.Add(); }), 500);
        QVERIFY(!running->customer("Acme"));
    }

    // Two debits and two credits, with a customer and a job as entities,
    // read back whole through the kit and through the queries.
    void journalReadsBackWhole()
    {
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        addCustomerAndJob(kit);
        JournalEntryObject& j = newJournal(kit, "IN:1001", 2);
        const QStringList entities{"Acme", "Acme:Spring Tour"};
        for (int n = 0; n < 2; ++n) {
            j.DebitAccount(n, QString("Debit %1").arg(n));
            j.DebitAmount(n, 100 * (n + 1));
            j.DebitLineMemo(n, QString("d%1").arg(n));
            j.DebitEntity(n, entities[n]);
            j.DebitClass(n, "Coach 7");
            j.CreditAccount(n, QString("Credit %1").arg(n));
            j.CreditAmount(n, 100 * (2 - n));
            j.CreditLineMemo(n, QString("c%1").arg(n));
            // Entities cross between the sides, and only debits get a class, so credit classes
            // must read back empty.
            j.CreditEntity(n, entities[1 - n]);
        }
        j.Add();
        const QString id = j.TransactionId();

        const auto check = [&](const JournalEntry& e) {
            QCOMPARE(e.debits.size(), size_t(2));
            QCOMPARE(e.credits.size(), size_t(2));
            for (int n = 0; n < 2; ++n) {
                const JournalLine& d = e.debits[size_t(n)];
                const JournalLine& c = e.credits[size_t(n)];
                QCOMPARE(d.account, QString("Debit %1").arg(n));
                QCOMPARE(int(d.amount), 100 * (n + 1));
                QCOMPARE(d.memo, QString("d%1").arg(n));
                QCOMPARE(d.entity, entities[n]);
                QCOMPARE(d.lineClass, QString("Coach 7"));
                QCOMPARE(c.account, QString("Credit %1").arg(n));
                QCOMPARE(int(c.amount), 100 * (2 - n));
                QCOMPARE(c.entity, entities[1 - n]);
                QCOMPARE(c.lineClass, QString());
            }
        };
        check(*ledger->journalEntry(id));
        j.Reset();
        j.LoadById(id);
        QCOMPARE(int(j.DebitLineCount), 2);
        QCOMPARE(int(j.CreditLineCount), 2);
        check(j.record());
        // The reported amount is one side's sum: 100 + 200 = 300 cents.
        QCOMPARE(ledger->info(id)->amount, qint64(300));
    }

    // The books hold a record only as they would keep it now: every field
    // and every line alike, a customer or job by its id in the books.
    void holdsTheDocumentAsKept_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("holds");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("job named in another case") << "case" << true;
        QTest::newRow("job renamed since") << "renamed" << true;
        QTest::newRow("date written as the books keep it") << "iso date" << true;
        QTest::newRow("another job") << "job" << false;
        QTest::newRow("kind") << "kind" << false;
        QTest::newRow("date") << "date" << false;
        QTest::newRow("due date") << "due" << false;
        QTest::newRow("memo") << "memo" << false;
        QTest::newRow("memo in another case") << "memo case" << false;
        QTest::newRow("flag") << "flag" << false;
        QTest::newRow("item name") << "item" << false;
        QTest::newRow("description") << "description" << false;
        QTest::newRow("rate") << "rate" << false;
        QTest::newRow("quantity") << "quantity" << false;
        QTest::newRow("class") << "class" << false;
        QTest::newRow("tax code") << "tax" << false;
        QTest::newRow("lines swapped, same amount") << "swapped" << false;
        QTest::newRow("a line more") << "line" << false;
        QTest::newRow("a date the books cannot read") << "bad date" << false;
        QTest::newRow("deleted in the books") << "deleted" << false;
    }
    // Adds a two-line invoice, then changes one thing in its record or in the books and asks holds
    // whether the books still keep it so. A match on the customer ignores case and follows a
    // rename. A date written as the books store it also matches, but memo case, every line field,
    // line order and an extra line all count.
    void holdsTheDocumentAsKept()
    {
        QFETCH(QString, change);
        QFETCH(bool, holds);
        TwoJobs books;
        Kit& kit = books.kit;
        DocumentObject& doc = kit.Invoice1;
        newDocument(doc, "1001");
        doc.DueDate = "03/31/2024";
        doc.Memo = "Spring Tour";
        doc.TransactionFlag = true;
        doc.ItemCount = 2;
        for (int n = 0; n < 2; ++n) {
            doc.ItemName(n, "Truck");
            doc.ItemDescription(n, QString("Day %1").arg(n));
            doc.ItemRate(n, 10000);
            doc.ItemClass(n, "Coach 7");
            doc.ItemTaxCode(n, "TAX");
            doc.SetOption(QString("Items[%1].Quantity=2").arg(n));
        }
        doc.Add();
        const QString id = doc.TransactionId();

        Document d = doc.record();
        // Quantities are not part of the Document. They travel as (line, text) option pairs passed
        // to holds alongside it.
        std::vector<std::pair<int, QString>> options = doc.options();
        if (change == "case") {
            d.customerFullName = "ACME:spring tour";
        } else if (change == "renamed") {
            kit.Customer1.LoadByName("Acme:Spring Tour");
            kit.Customer1.Name = "Summer Tour";
            kit.Customer1.Save();
            d.customerFullName = "Acme:Summer Tour";
        } else if (change == "iso date") {
            d.transactionDate = "2024-03-01";
        } else if (change == "job") {
            d.customerFullName = "Acme:Fall Tour";
        } else if (change == "kind") {
            d.kind = Kind::CreditMemo;
        } else if (change == "date" || change == "bad date") {
            d.transactionDate = change == "date" ? "03/02/2024" : "03/32/2024";
        } else if (change == "due") {
            d.dueDate.clear();
        } else if (change == "memo" || change == "memo case") {
            d.memo = change == "memo" ? "Spring Tour 2" : "SPRING TOUR";
        } else if (change == "flag") {
            d.transactionFlag = false;
        } else if (change == "item") {
            d.lines[1].itemName = "Bus'";
        } else if (change == "description") {
            d.lines[1].description = "Day 2";
        } else if (change == "rate") {
            d.lines[1].rate = 10001;
        } else if (change == "quantity") {
            // 2.00001 on a 10000-cent line changes the amount by only 0.1 cent, yet holds reports
            // a difference, so quantities are compared as given rather than through the rounded
            // amount.
            options[1].second = "2.00001";
        } else if (change == "class") {
            d.lines[1].itemClass.clear();
        } else if (change == "tax") {
            d.lines[1].taxCode.clear();
        } else if (change == "swapped") {
            // Swapping descriptions leaves both lines' totals equal, yet holds fails, so lines are
            // compared in order.
            std::swap(d.lines[0].description, d.lines[1].description);
        } else if (change == "line") {
            d.lines.push_back(ItemLine{"Fuel", "", 0, "", "", ""});
        } else if (change == "deleted") {
            doc.Delete();
        }
        QCOMPARE(books.ledger->holds(id, d, options), holds);
        // The invoice id held up against a journal entry is false, whatever the journal holds.
        QVERIFY(!books.ledger->holds(id, JournalEntry())); // an invoice is no journal entry
    }

    void holdsTheJournalAsKept_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("holds");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("job named in another case") << "case" << true;
        QTest::newRow("date") << "date" << false;
        QTest::newRow("account") << "account" << false;
        QTest::newRow("amount on both sides") << "amount" << false;
        QTest::newRow("memo") << "memo" << false;
        QTest::newRow("another job") << "job" << false;
        QTest::newRow("class") << "class" << false;
        QTest::newRow("sides swapped") << "sides" << false;
        QTest::newRow("unbalanced") << "unbalanced" << false;
    }
    // Only entity names ignore case. Swapping the sides moves each account to the other side, and
    // an unbalanced edit (debit 1 against credit 56000) also fails.
    void holdsTheJournalAsKept()
    {
        QFETCH(QString, change);
        QFETCH(bool, holds);
        TwoJobs books;
        Kit& kit = books.kit;
        JournalEntryObject& j = newJournal(kit, "IN:1001");
        j.DebitAccount(0, "Owner - Smith");
        j.DebitAmount(0, 56000);
        j.DebitLineMemo(0, "Day 1");
        j.DebitEntity(0, "Acme:Spring Tour");
        j.DebitClass(0, "Coach 7");
        j.CreditAccount(0, "Lease Income");
        j.CreditAmount(0, 56000);
        j.CreditLineMemo(0, "Day 1");
        j.CreditEntity(0, "Acme:Spring Tour");
        j.CreditClass(0, "Coach 7");
        j.Add();
        const QString id = j.TransactionId();

        JournalEntry e = j.record();
        JournalLine& debit = e.debits[0];
        if (change == "case")
            debit.entity = e.credits[0].entity = "acme:SPRING TOUR";
        else if (change == "date")
            e.transactionDate = "03/02/2024";
        else if (change == "account")
            debit.account = "Owner - Jones";
        else if (change == "amount")
            debit.amount = e.credits[0].amount = 49000;
        else if (change == "memo")
            debit.memo = "Day 2";
        else if (change == "job")
            debit.entity = e.credits[0].entity = "Acme:Fall Tour";
        else if (change == "class")
            debit.lineClass.clear();
        else if (change == "sides")
            std::swap(e.debits, e.credits);
        else if (change == "unbalanced")
            debit.amount = 1;
        QCOMPARE(books.ledger->holds(id, e), holds);
    }

    // Amounts pass as 32-bit whole cents: a quantity that is no finite
    // number, or a line or sum past that range, is error 6 and posts nothing.
    void amountsPastTheRangeOverflow_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("lines"); // of that rate and quantity
        QTest::addColumn<bool>("overflows");
        const int most = std::numeric_limits<qint32>::max();
        const int least = std::numeric_limits<qint32>::min();
        QTest::newRow("inf") << 100 << "inf" << 1 << true;
        QTest::newRow("-inf") << 100 << "-inf" << 1 << true;
        QTest::newRow("nan") << 100 << "nan" << 1 << true;
        QTest::newRow("1e308") << 100 << "1e308" << 1 << true;
        QTest::newRow("1e308 of nothing") << 0 << "1e308" << 1 << false;
        QTest::newRow("largest line") << most << "1" << 1 << false;
        QTest::newRow("smallest line") << least << "1" << 1 << false;
        QTest::newRow("one cent past") << most << "1.0000000005" << 1 << true;
        QTest::newRow("twice the largest") << most << "2" << 1 << true;
        QTest::newRow("two largest lines") << most << "1" << 2 << true;
        QTest::newRow("two smallest lines") << least << "1" << 2 << true;
    }
    // Each line's amount is rate × quantity in cents and must fit qint32, and so must the sum.
    // 1e308 × 100 overflows, but 1e308 × 0 is 0 and passes. 2147483647 × 1.0000000005 ≈
    // 2147483648.07 rounds one cent past the largest value. Two largest lines each fit, but their
    // sum does not.
    void amountsPastTheRangeOverflow()
    {
        QFETCH(int, rate);
        QFETCH(QString, quantity);
        QFETCH(int, lines);
        QFETCH(bool, overflows);
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        addCustomerAndJob(kit);
        DocumentObject& d = newDocument(kit.Invoice1, "1001");
        d.ItemCount = qint16(lines);
        try {
            for (int n = 0; n < lines; ++n) {
                d.ItemName(n, "Truck");
                d.ItemRate(n, rate);
                d.SetOption(QString("Items[%1].Quantity=%2").arg(n).arg(quantity));
            }
            d.Add();
            QVERIFY2(!overflows, "no overflow");
            // The expected amount is computed in double, for example 2147483647 × 1 × 1 for the
            // largest line.
            QCOMPARE(ledger->info(d.TransactionId())->amount,
                     qint64(double(rate) * quantity.toDouble() * lines));
        } catch (const Error& e) {
            QVERIFY2(overflows, qPrintable(e.description()));
            QCOMPARE(e.number(), int(kOverflow));
            QCOMPARE(e.description(), QString("Overflow"));
            // An overflow must post nothing at all, which since() from an early date confirms.
            QVERIFY(ledger->since(QDate(1900, 1, 1)).empty());
        }
    }

    // Each amount fits in 32 bits and the sides balance, yet the two debits sum to 4294967294,
    // past the range, so Add fails with kOverflow and nothing posts.
    void journalSumsOverflow()
    {
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        JournalEntryObject& j = newJournal(kit, "IN:1", 2);
        for (int n = 0; n < 2; ++n) {
            j.DebitAccount(n, "A");
            j.DebitAmount(n, std::numeric_limits<qint32>::max());
            j.CreditAccount(n, "B");
            j.CreditAmount(n, std::numeric_limits<qint32>::max());
        }
        QCOMPARE(failureOf([&] { j.Add(); }), int(kOverflow));
        QVERIFY(ledger->since(QDate(1900, 1, 1)).empty());
    }

    // The log entry is written with the act: a log that cannot be written
    // undoes the act, so a call reported as failed has done nothing.
    void failedLogWriteUndoesTheAct()
    {
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        addCustomerAndJob(kit);
        // The trigger refuses log rows whose Operation is Add. The invoice's Add therefore fails
        // with kLedgerFailure and leaves no invoice 1001. After allowWrites the same add succeeds,
        // and the last log entry carries the new id.
        books.refuseWrites("LedgerLog", "Operation", "Add");
        QCOMPARE(failureOf([&] { addInvoice(kit.Invoice1, "1001"); }), int(kLedgerFailure));
        QVERIFY(ledger->byRefNumber(Kind::Invoice, "1001", true).empty());
        books.allowWrites("LedgerLog");
        addInvoice(kit.Invoice1, "1001");
        QCOMPARE(ledger->byRefNumber(Kind::Invoice, "1001").size(), size_t(1));
        QCOMPARE(ledger->callLog().back().resultId, kit.Invoice1.TransactionId());
    }

    // Rows the kit never writes (changed by hand or by another program) are
    // reported as damaged, never read as something else.
    void damagedRowsAreReported_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown kind") << "UPDATE LedgerTxn SET Kind = 'Estimate'"
                                      << "unknown kind \"Estimate\"";
        QTest::newRow("amount past 32 bits") << "UPDATE LedgerTxn SET Amount = 4294967396"
                                             << "Amount \"4294967396\" is beyond the 32-bit range";
        QTest::newRow("rate past 32 bits") << "UPDATE LedgerItem SET Rate = -4294967396"
                                           << "Rate \"-4294967396\" is beyond the 32-bit range";
    }
    // Edits the stored rows directly. Both LoadById and document() must then throw the same
    // message, which names the id and the bad value. The check through since() is made only for
    // damage to LedgerTxn rows.
    void damagedRowsAreReported()
    {
        QFETCH(QString, damage);
        QFETCH(QString, expected);
        synctest::LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        addCustomerAndJob(kit);
        const QString id = addInvoice(kit.Invoice1, "1001");
        books.execOnBooks(damage);
        const QString text = QString("Transaction %1 in the books is damaged: %2").arg(id, expected);
        try {
            kit.Invoice1.LoadById(id);
            QFAIL("the damaged row loaded");
        } catch (const Error& e) {
            QCOMPARE(e.number(), int(kDamaged));
            QCOMPARE(e.description(), text);
        }
        try {
            ledger->document(id);
            QFAIL("the damaged row was read");
        } catch (const Error& e) {
            QCOMPARE(e.description(), text);
        }
        if (!damage.contains("LedgerItem")) {
            const auto listed = ledger->since(QDate(1900, 1, 1));
            QCOMPARE(listed.size(), size_t(1));
            QCOMPARE(listed.front().damage, expected);
        }
    }

    void ledgerNotSetUp()
    {
        // Every shown call on this ledger fails with kNotSetUp and carries the description given
        // here. The failed call is still logged exactly once.
        auto ledger = Ledger::unavailable("The accounting ledger is not set up");
        Kit kit(*ledger);
        try {
            kit.Customer1.LoadByName("Acme");
            QFAIL("no failure");
        } catch (const Error& e) {
            QCOMPARE(e.number(), int(kNotSetUp));
            QCOMPARE(e.description(), QString("The accounting ledger is not set up"));
        }
        QCOMPARE(ledger->callLog().size(), size_t(1));
        QCOMPARE(ledger->callLog().front().errorNumber, int(kNotSetUp));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestAccountingKit)
#include "tst_accountingkit.moc"
