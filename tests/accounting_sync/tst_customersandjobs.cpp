/*
 * Drives EnsureQBCustomer and EnsureQBJob against a LedgerFixture ledger whose call log and
 * injected faults show what reached the books. Each test seeds Customer rows with addCustomer,
 * opens the ledger, wraps it in a Kit and calls the two functions in customer-then-job order. Jobs
 * are looked up under the full name Customer:Job. Rows in OldTourName mark a job as renamed; the
 * tests check that the matching row is used up whether the rename works, fails or has nothing to
 * rename, and that other rows remain.
 */
#include "LedgerFixture.h"
#include "SyncData.h"
#include "accounting_sync/CustomersAndJobs.h"

#include <QtTest>

using namespace accounting_sync;
using namespace platform::accounting;
using namespace synctest;

namespace {

// The legal name carries an ampersand and angle brackets, which the expected billing address in
// newCustomerAndJob keeps unchanged inside the tags. The legal name takes Addr1 and the two
// address lines move down to Addr2 and Addr3.
const db::Values kAddress{{"LegalName", "Acme & Sons <Ltd>"}, {"Address1", "1 Main St"}, {"Address2", "Suite 2"},
                          {"City", "Nashville"},          {"State", "TN"},             {"Zip", "37201"},
                          {"Contact1", "Ann"},             {"Phone1", "615-555-0100"},  {"Email1", "ann@acme.test"}};

// Counts rename rows still waiting; EnsureQBJob removes the one it handles, so the count shows
// whether that row was consumed.
int renameRows()
{
    return db::scalar("SELECT COUNT(*) FROM OldTourName").toInt();
}

// Records that a customer's job went from oldName to newName; the QVariant lets a test pass NULL
// as well as an empty string.
void logRename(const QVariant& customer, const QVariant& oldName, const QVariant& newName)
{
    db::insertRow("OldTourName", {{"Customer", customer}, {"OldName", oldName}, {"NewName", newName}});
}

} // namespace

class TestCustomersAndJobs : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs init before every test function, so each test starts from the database state
    // this macro sets up.
    void init() { ZV_FRESH_DATABASE(); }

    void newCustomerAndJob()
    {
        addCustomer("O'Brien Music", kAddress);
        LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        // Customer before job: the job ends up under this customer, with the customer's billing
        // address.
        EnsureQBCustomer(kit, "O'Brien Music");
        EnsureQBJob(kit, "O'Brien Music", "Rock 'n' Roll Tour");
        const auto c = ledger->customer("O'Brien Music");
        QVERIFY(c);
        QCOMPARE(c->name, QString("O'Brien Music"));
        QCOMPARE(c->billingAddress,
                 QString("<Addr1>Acme & Sons <Ltd></Addr1><Addr2>1 Main St</Addr2><Addr3>Suite 2</Addr3><City>Nashville"
                         "</City><State>TN</State><PostalCode>37201</PostalCode>"));
        QCOMPARE(c->contact, QString("Ann"));
        QCOMPARE(c->phone, QString("615-555-0100"));
        QCOMPARE(c->email, QString("ann@acme.test"));
        const auto job = ledger->customer("O'Brien Music:Rock 'n' Roll Tour");
        QVERIFY(job);
        QCOMPARE(job->parentName, QString("O'Brien Music"));
        QCOMPARE(job->billingAddress, c->billingAddress);
        QCOMPARE(job->contact, QString()); // a job has no contact
        // The first calls looked up and failed, then added.
        const auto log = ledger->callLog();
        QStringList calls;
        for (const CallRecord& r : log)
            calls << r.operation + (r.ok() ? "" : "!");
        // A failed call is marked with a trailing '!', so a lookup that found nothing shows as
        // LoadByName!.
        QCOMPARE(calls, (QStringList{"LoadByName!", "Add", "LoadByName!", "Add"}));
    }

    void nullAddressGivesEmptyTags()
    {
        // No address columns are given, so all six tags are still written, each one empty.
        addCustomer("Bare");
        LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        EnsureQBCustomer(kit, "Bare");
        QCOMPARE(ledger->customer("Bare")->billingAddress,
                 QString("<Addr1></Addr1><Addr2></Addr2><Addr3></Addr3><City></City><State></State>"
                         "<PostalCode></PostalCode>"));
    }

    void noCustomerRowAddsNothing()
    {
        LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        // With no Customer row, neither call adds anything and neither throws, since the test goes
        // on to check the list.
        EnsureQBCustomer(kit, "Ghost");
        EnsureQBJob(kit, "Ghost", "Tour");
        QVERIFY(ledger->customers().empty());
    }

    void knownCustomerIsRefreshed()
    {
        const qint64 id = addCustomer("Acme", kAddress);
        LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        EnsureQBCustomer(kit, "Acme");
        EnsureQBJob(kit, "Acme", "Spring");
        // The phone changes only in the database; the log is cleared so just the second round of
        // calls is compared.
        db::update("Customer", {{"Phone1", "615-555-0199"}}, {{"ID", id}});
        ledger->clearLog();
        EnsureQBCustomer(kit, "Acme");
        EnsureQBJob(kit, "Acme", "Spring");
        QCOMPARE(ledger->customer("Acme")->phone, QString("615-555-0199"));
        QStringList calls;
        for (const CallRecord& r : ledger->callLog())
            calls << r.operation + ' ' + r.argument + (r.ok() ? "" : "!");
        // A customer found by name is saved again with fresh data, but a job that is found is only
        // loaded, with no Save.
        QCOMPARE(calls, (QStringList{"LoadByName Acme", "Save Acme", "LoadByName Acme:Spring"}));
    }

    // Renamed has an old job with an invoice to carry over; old job unknown has nothing to rename;
    // the empty and NULL rows create New Name up front, so the job already has its new name.
    void renames_data()
    {
        QTest::addColumn<bool>("oldJobInBooks");
        QTest::addColumn<QVariant>("oldName");
        QTest::newRow("renamed") << true << QVariant("Old Name");
        QTest::newRow("old job unknown") << false << QVariant("Old Name");
        QTest::newRow("empty old name") << true << QVariant("");
        QTest::newRow("NULL old name") << true << QVariant();
    }
    void renames()
    {
        QFETCH(bool, oldJobInBooks);
        QFETCH(QVariant, oldName);
        addCustomer("Acme", kAddress);
        LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        EnsureQBCustomer(kit, "Acme");
        QString invoice;
        if (oldJobInBooks) {
            // An empty or NULL old name makes this create New Name directly, leaving the rename
            // nothing to move.
            EnsureQBJob(kit, "Acme", oldName.toString().isEmpty() ? "New Name" : oldName.toString());
            kit.Invoice1.Reset();
            kit.Invoice1.RefNumber = "1";
            kit.Invoice1.CustomerFullName = "Acme:" + (oldName.toString().isEmpty() ? "New Name" : oldName.toString());
            kit.Invoice1.TransactionDate = "03/01/2024";
            // An invoice filed under the old job shows whether the rename carries over to
            // documents already in the books.
            kit.Invoice1.Add();
            invoice = kit.Invoice1.TransactionId();
        }
        logRename("Acme", oldName, "New Name");
        logRename("Acme", "Other", "Other New"); // another tour's rename stays
        EnsureQBJob(kit, "Acme", "New Name");
        // Only the Other row is left: the New Name row goes in every case, even when the old job
        // was never in the books or the old name is empty.
        QCOMPARE(renameRows(), 1);
        QVERIFY(ledger->customer("Acme:New Name"));
        if (!oldName.toString().isEmpty())
            QVERIFY(!ledger->customer("Acme:Old Name"));
        if (!invoice.isEmpty())
            QCOMPARE(ledger->document(invoice)->customerFullName, QString("Acme:New Name"));
    }

    void failedRenameIsNotTriedAgain()
    {
        addCustomer("Acme", kAddress);
        LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        EnsureQBCustomer(kit, "Acme");
        EnsureQBJob(kit, "Acme", "Old");
        Fault f;
        f.object = "Customer1";
        f.operation = "Save";
        f.match = "Acme:Old";
        // Save on Acme:Old fails with 3170, so the rename cannot be stored.
        f.number = 3170;
        f.description = "locked";
        ledger->addFault(f);
        logRename("Acme", "Old", "New");
        EnsureQBJob(kit, "Acme", "New");
        // The rename row is removed even though the rename failed, so the rename is not tried on
        // the next call. The old job stays and the new name is added as a separate job.
        QCOMPARE(renameRows(), 0);
        QVERIFY(ledger->customer("Acme:Old"));
        QVERIFY(ledger->customer("Acme:New")); // added beside it
    }

    void addPathFailureReachesCaller()
    {
        addCustomer("Acme", kAddress);
        LedgerFixture books;
        auto ledger = books.open();
        Kit kit(*ledger);
        Fault f;
        f.object = "Customer1";
        f.operation = "Add";
        f.number = 3200;
        f.description = "refused";
        ledger->addFault(f);
        // The Add failure is not swallowed by EnsureQBCustomer; it arrives as an Error carrying
        // the number set on the fault.
        try {
            EnsureQBCustomer(kit, "Acme");
            QFAIL("no failure");
        } catch (const Error& e) {
            QCOMPARE(e.number(), 3200);
        }
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestCustomersAndJobs)
#include "tst_customersandjobs.moc"
