/*
 * Tests the rental entry editor's invoice tab and tour command buttons on a fresh database for
 * each test. init seeds a customer, a bus and a "Contract - Signed" tour with one line. Each test
 * then loads the editor through the screen registry, fills it for that tour and clicks buttons
 * while a message script answers the editor's message boxes. The screens the editor opens by name
 * are registered as FakeScreen, whose calls list shows what the editor invoked on them. Report
 * requests are read back from core::Procedures, and cleanup fails a test whose scripted messages
 * were not all shown.
 */
#include "TourData.h"
#include "core/Globals.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "tours/FrmRentalEntry.h"
#include "tours/TourScreens.h"

#include <QLineEdit>
#include <QPushButton>

using namespace tourdata;
using tours::FrmRentalEntry;

// Stands in for the screens of later subsystems the editor opens by name:
// records what the editor calls on it.
class FakeScreen : public core::Screen {
    Q_OBJECT
public:
    // The form name is handed to core::Screen, and fake() later looks the screen up under that
    // same name.
    explicit FakeScreen(const QString& formName)
        : core::Screen(formName)
    {}
    // One entry per invoked method, as "Name argument", in call order; tests compare the whole
    // list or its tail.
    QStringList calls;
    // Q_INVOKABLE makes each loader callable through Qt's meta-object system; an empty id is still
    // recorded, which is how contactsAndLease gets "LoadContacts " with a trailing space.
    Q_INVOKABLE void LoadTour(const QString& TourID) { calls << "LoadTour " + TourID; }
    Q_INVOKABLE void LoadContacts(const QString& TourID) { calls << "LoadContacts " + TourID; }
    Q_INVOKABLE void LoadLease(const QString& TourID) { calls << "LoadLease " + TourID; }
    Q_INVOKABLE void SetupGrid() { calls << "SetupGrid"; }
    Q_INVOKABLE void LoadInvoice(const QString& InvoiceID) { calls << "LoadInvoice " + InvoiceID; }
};

// The "Contract Payment Schedule" tab (the invoice list and its commands)
// and the tour commands; on both database engines.
class TestTourCommands : public QObject {
    Q_OBJECT

    FrmRentalEntry* f = nullptr;
    // Created in init; each expectation is set before the click that should show the message, and
    // cleanup checks allMet before deleting it.
    testsupport::MessageScript* msgs = nullptr;
    // Ids of the customer, bus and tour seeded by init; addInvoice ties every invoice to cust and
    // tour.
    qint64 cust = 0, coach = 0, tour = 0;

    void open()
    {
        // Each call asks the registry for the editor; cleanup resets the registry, so every test
        // gets its own instance.
        f = core::Screens::load<FrmRentalEntry>("frmRentalEntry");
        QVERIFY(f);
    }

    qint64 addInvoice(const QDate& date, double total, double paid, const QVariant& qbid = QVariant(),
                      const QVariant& gjqbid = QVariant())
    {
        // Due date is 30 days after the invoice date, and SubTotal equals InvoiceTotal with zero
        // tax; qbid and gjqbid default to an empty QVariant, the "never sent, NULL" case of
        // deleteInvoice.
        return db::insert("Invoice", {{"TourID", tour},
                                      {"CustomerID", cust},
                                      {"InvoiceDate", date},
                                      {"DueDate", date.addDays(30)},
                                      {"SubTotal", total},
                                      {"Tax", 0},
                                      {"InvoiceTotal", total},
                                      {"Paid", paid},
                                      {"Type", "Daily"},
                                      {"EnteredBy", "clerk"},
                                      {"QBID", qbid},
                                      {"GJQBID", gjqbid}});
    }

    qint64 addPayment(qint64 invoice, double amount)
    {
        // Every payment is by check on 2024-04-01; only the amount and the invoice differ.
        return db::insert("InvoicePayments", {{"InvoiceID", invoice},
                                              {"PaymentDate", QDate(2024, 4, 1)},
                                              {"Amount", amount},
                                              {"PaymentMethod", "Check"}});
    }

    // Gives null when the editor never opened that form, which contactsAndLease checks for the
    // lease screen.
    static FakeScreen* fake(const QString& formName) { return core::Screens::find<FakeScreen>(formName); }

    // The invoice numbers listed, top to bottom.
    QStringList listed() const
    {
        QStringList out;
        // Row 0 is the header and the last row holds the totals, so only the rows between them are
        // invoices; with three invoices rows() is 5 and rows 1 to 3 are read.
        for (int r = 1; r < f->vsfgInvoices->rows() - 1; ++r)
            out << f->vsfgInvoices->textMatrix(r, 0);
        return out;
    }

    // The table name is pasted into the SQL, so callers pass only fixed table names.
    int count(const char* table) { return db::scalar(QString("SELECT COUNT(*) FROM ") + table).toInt(); }

private slots:
    void initTestCase()
    {
        tours::registerScreens();
        // These four forms are replaced by fakes after the real screens are registered, so the
        // editor reaches recorders instead of real screens.
        for (const char* form :
             {"frmCreateInvoices", "frmManualInvoices", "frmTourContacts", "frmLeaseAgreement"})
            core::Screens::registerScreen(form, [form] { return new FakeScreen(form); });
    }

    void init()
    {
        // Program state and recorded procedure requests are cleared before the database is
        // rebuilt, so nothing from the previous test leaks into the next one.
        testsupport::resetProgramState();
        core::Procedures::reset();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("Admin");
        msgs = new testsupport::MessageScript;
        cust = addCustomer("Acme Tours");
        coach = addBus("Coach A");
        tour = addTour(cust, "Spring Run", "Contract - Signed");
        // The tour's single line runs on the coach from 3/1 to 3/10.
        addLine(tour, 1, coach, QDate(2024, 3, 1), QDate(2024, 3, 10));
    }

    void cleanup()
    {
        // Runs before the screens are reset, so an expected message that never showed fails this
        // test.
        QVERIFY(msgs->allMet());
        core::Screens::reset();
        delete msgs;
        msgs = nullptr;
        f = nullptr;
    }

    void invoiceList()
    {
        // later and sameDay share 3/1 while first is a month earlier, so the list must order by
        // date and keep the two same-day invoices in the order they were added.
        const qint64 later = addInvoice(QDate(2024, 3, 1), 500, 0);
        const qint64 first = addInvoice(QDate(2024, 2, 1), 1000, 250.5);
        const qint64 sameDay = addInvoice(QDate(2024, 3, 1), 200, 200);
        open();
        f->FillForm(QString::number(tour));
        // Header, three invoices and the totals row.
        QCOMPARE(f->vsfgInvoices->rows(), 5);
        QCOMPARE(listed(),
                 (QStringList{QString::number(first), QString::number(later), QString::number(sameDay)}));
        QCOMPARE(f->vsfgInvoices->textMatrix(1, 1), QString("02/01/2024"));
        // Due date is the invoice date plus 30 days: 2/1/2024 plus 30 days, in a leap year, gives
        // 3/2/2024.
        QCOMPARE(f->vsfgInvoices->textMatrix(1, 2), QString("03/02/2024"));
        // Column 7 is the balance, 1000 - 250.5 = 749.5, stored as a plain number and shown as
        // currency.
        QCOMPARE(f->vsfgInvoices->textMatrix(1, 7), QString("749.5"));
        QCOMPARE(f->vsfgInvoices->displayText(1, 7), QString("$749.50"));
        QCOMPARE(f->vsfgInvoices->textMatrix(4, 0), QString("Totals"));
        // Column 5 on the totals row sums the three invoice totals: 500 + 1000 + 200 = 1700.
        QCOMPARE(f->vsfgInvoices->displayText(4, 5), QString("$1,700."));

        // A tour without invoices: the header and the totals row.
        f->btnNew->click();
        // With no invoices, only the header and the totals rows remain.
        QCOMPARE(f->vsfgInvoices->rows(), 2);
    }

    void deleteInvoice_data()
    {
        QTest::addColumn<QVariant>("qbid");
        QTest::addColumn<bool>("queued");
        // Only an invoice with a non-empty QBID is queued for deletion; a NULL QBID and an empty
        // one both count as never sent.
        QTest::newRow("sent") << QVariant("QB-7") << true;
        QTest::newRow("never sent, NULL") << QVariant() << false;
        QTest::newRow("never sent, empty") << QVariant("") << false;
    }

    void deleteInvoice()
    {
        QFETCH(QVariant, qbid);
        QFETCH(bool, queued);
        const qint64 keep = addInvoice(QDate(2024, 2, 1), 100, 0);
        // GJQBID is always set on this invoice, so the queued row can be checked for both ids.
        const qint64 inv = addInvoice(QDate(2024, 3, 1), 1000, 500, qbid, "GJ-7");
        db::insertRow("InvoiceItems", {{"InvoiceID", inv}, {"Row", 1}, {"TourID", tour}});
        addPayment(inv, 200);
        addPayment(inv, 300);
        open();
        f->FillForm(QString::number(tour));
        // Two payments of the listed invoice plus the grid's two fixed rows.
        QCOMPARE(f->vsfgPayments->rows(), 4);

        // No: nothing changes.
        f->vsfgInvoices->select(2, 0);
        msgs->expect("Are you sure you want to permanently delete the selected invoice?",
                     "Delete Confirmation", platform::MsgResult::No);
        f->btnDeleteInvoice->click();
        // Answering No leaves both invoices in place.
        QCOMPARE(count("Invoice"), 2);

        msgs->expect("Are you sure you want to permanently delete the selected invoice?",
                     "Delete Confirmation", platform::MsgResult::Yes);
        f->btnDeleteInvoice->click();
        QCOMPARE(listed(), QStringList{QString::number(keep)});
        QCOMPARE(f->vsfgPayments->rows(), 2);
        // Deleting the invoice also removes its items and both payments; the payments are not
        // queued for deletion, and they carry no QBID.
        QCOMPARE(count("InvoiceItems"), 0);
        QCOMPARE(count("InvoicePayments"), 0);
        QCOMPARE(count("QBPaymentsToBeDeleted"), 0);
        const auto q = db::select("SELECT * FROM QBInvoicesToBeDeleted");
        QCOMPARE(int(q.size()), queued ? 1 : 0);
        if (queued) {
            QCOMPARE(q[0].integer("InvoiceID"), inv);
            QCOMPARE(q[0].text("QBID"), QString("QB-7"));
            QCOMPARE(q[0].text("GJQBID"), QString("GJ-7"));
        }

        // The totals row is no invoice: nothing is asked.
        f->vsfgInvoices->select(f->vsfgInvoices->rows() - 1, 0);
        f->btnDeleteInvoice->click();
        QCOMPARE(count("Invoice"), 1);
    }

    void deletePayment()
    {
        const qint64 inv = addInvoice(QDate(2024, 3, 1), 1000, 500);
        addPayment(inv, 200);
        const qint64 p = addPayment(inv, 300);
        // Only the second payment gets a QBID, so its deletion is the one that must be queued.
        db::execute("UPDATE InvoicePayments SET QBID = 'QP-1' WHERE ID = ?", {p});
        open();
        f->FillForm(QString::number(tour));
        int row = 1;
        // Finds p's row by its id in column 0 instead of relying on the order of the payments.
        while (f->vsfgPayments->textMatrix(row, 0) != QString::number(p))
            ++row;
        f->vsfgPayments->select(row, 0);
        msgs->expect("Are you sure you want to permanently delete the selected payment?",
                     "Delete Confirmation", platform::MsgResult::Yes);
        f->btnDeletePayment->click();
        // Paid drops from 500 to the 200 left after the 300 payment is removed, and the balance
        // column becomes 1000 - 200 = 800.
        QCOMPARE(db::scalar("SELECT Paid FROM Invoice WHERE ID = ?", {inv}).toDouble(), 200.0);
        QCOMPARE(f->vsfgInvoices->textMatrix(1, 7), QString("800"));
        // One remaining payment plus the two fixed rows.
        QCOMPARE(f->vsfgPayments->rows(), 3);
        QCOMPARE(db::scalar("SELECT PaymentID FROM QBPaymentsToBeDeleted").toLongLong(), p);
    }

    void printInvoices_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rowSel");
        QTest::addColumn<QList<int>>("printed");
        // Grid rows 1 to 5 hold ids[0] to ids[4] by date, and row 6 is totals; a selection can run
        // in either direction, and the totals row inside it adds nothing.
        QTest::newRow("rows 2 to 4") << 2 << 4 << QList<int>{1, 2, 3};
        QTest::newRow("selected upwards") << 4 << 2 << QList<int>{1, 2, 3};
        QTest::newRow("into the totals row") << 3 << 6 << QList<int>{2, 3, 4};
        QTest::newRow("totals row only") << 6 << 6 << QList<int>{};
    }

    void printInvoices()
    {
        QFETCH(int, row);
        QFETCH(int, rowSel);
        QFETCH(QList<int>, printed);
        QList<qint64> ids;
        for (int d = 1; d <= 5; ++d)
            ids << addInvoice(QDate(2024, 3, d), 100, 0);
        open();
        f->FillForm(QString::number(tour));
        f->vsfgInvoices->select(row, 0, rowSel, 0);
        QStringList expected;
        for (int i : printed)
            expected << QString::number(ids[i]);
        // The selected invoice ids, in row order and joined by commas, with the totals row left
        // out.
        QCOMPARE(f->selectedInvoiceNumbers(), expected.join(','));
        f->btnPrintInvoices->click();
        // The report is requested only when at least one invoice is selected.
        QCOMPARE(core::Procedures::requested(),
                 expected.isEmpty() ? QStringList{} : QStringList{"ShowInvoiceReport"});
    }

    void invoiceScreens()
    {
        open();
        // A tour never saved: the warning, and the editor stays usable.
        for (QPushButton* b : {f->btnCalculate, f->btnManualInvoice}) {
            msgs->expect("You must save the current tour or select a tour before creating invoices.",
                         "No Tour Selected");
            b->click();
            QVERIFY(f->isEnabled());
        }
        // No other screen was opened by the two refused clicks.
        QVERIFY(core::Screens::requested().size() == 1); // the editor itself

        const qint64 inv = addInvoice(QDate(2024, 3, 1), 100, 0);
        f->FillForm(QString::number(tour));
        f->btnCalculate->click();
        // Opening an invoice screen disables the editor; the test re-enables it to stand for
        // returning from that screen.
        QVERIFY(!f->isEnabled());
        QCOMPARE(fake("frmCreateInvoices")->calls, QStringList{"LoadTour " + QString::number(tour)});
        f->setEnabled(true);
        f->btnManualInvoice->click();
        QVERIFY(!f->isEnabled());
        QCOMPARE(fake("frmManualInvoices")->calls, QStringList{"LoadTour " + QString::number(tour)});
        f->setEnabled(true);
        f->vsfgInvoices->select(1, 0);
        f->btnEditInvoice->click();
        QVERIFY(f->isEnabled());
        // Edit reuses the manual invoice screen, whose first call is the earlier LoadTour; the
        // listed invoice is loaded after SetupGrid, and this time the editor stays enabled.
        QCOMPARE(fake("frmManualInvoices")->calls.mid(1),
                 (QStringList{"SetupGrid", "LoadInvoice " + QString::number(inv)}));
    }

    void documents_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QString>("procedure");
        // Each document button, the permission that allows it and the procedure it requests; two
        // buttons share "Lead Agreement Report".
        QTest::newRow("cc") << "btnCCAuthorization"
                            << "Lease Agreement Report"
                            << "ShowCCAuthReport";
        QTest::newRow("quote") << "btnQuoteSheet"
                               << "Lease Agreement Report"
                               << "ShowQuoteReport";
        QTest::newRow("onboard") << "btnOnBoardLease"
                                 << "Onboard Lease Agreement Report"
                                 << "ShowOnBoardLeaseAgreement";
        QTest::newRow("pickup") << "btnPickupSheet"
                                << "Driver Pickup Report"
                                << "ShowDriverPickupSheet";
        QTest::newRow("investor") << "btnInvestorReport"
                                  << "Investor Report"
                                  << "ShowInvestorReport";
    }

    void documents()
    {
        QFETCH(QString, button);
        QFETCH(QString, permission);
        QFETCH(QString, procedure);
        // This user holds Tour View and another report permission, but never the one the button
        // needs, so the first click is refused.
        testsupport::loginAs("User",
                             {"Tour View", permission == "Lease Agreement Report"
                                               ? QString("Onboard Lease Agreement Report")
                                               : QString("Lease Agreement Report")},
                             "viewer");
        open();
        auto* b = testsupport::control<QPushButton>(f, button);
        // Refused first, even with no tour shown.
        msgs->expect("You do not have permission to view this report.", "Invalid Permission");
        b->click();
        // Now the needed permission is granted; with no tour loaded the click still requests
        // nothing.
        testsupport::loginAs("User", {"Tour View", permission}, "other");
        b->click(); // no tour: nothing
        QCOMPARE(core::Procedures::requested(), QStringList{});
        f->FillForm(QString::number(tour));
        b->click();
        QCOMPARE(core::Procedures::requested(), QStringList{procedure});
        QVERIFY(f->isEnabled());
    }

    void contactsAndLease()
    {
        testsupport::loginAs("User", {"Tour View", "Lease Agreement Report"}, "leaser");
        open();
        // Contacts of a tour never saved: the screen opens on no tour.
        f->btnContacts->click();
        // Contacts open even without a tour, with an empty id.
        QCOMPARE(fake("frmTourContacts")->calls, QStringList{"LoadContacts "});
        QVERIFY(!f->isEnabled());
        f->setEnabled(true);
        // Unlike contacts, the lease screen needs a tour; fake() stays null because the screen was
        // never created.
        f->btnLeaseAgreement->click(); // no tour: nothing
        QVERIFY(!fake("frmLeaseAgreement"));
        f->FillForm(QString::number(tour));
        f->btnLeaseAgreement->click();
        QCOMPARE(fake("frmLeaseAgreement")->calls, QStringList{"LoadLease " + QString::number(tour)});
        QVERIFY(!f->isEnabled());
    }

    void getMiles()
    {
        const qint64 other = addBus("Coach B");
        // Only Coach A has a route on this tour, and its total mileage is 0.
        db::insertRow("TourRoute", {{"TourID", tour}, {"BusID", coach}, {"Row", 1}, {"TotalMileage", 0}});
        open();
        msgs->expect("No Tour/Bus selected. You must select a tour and bus before retrieving Route Mileage.",
                     "No Tour");
        f->btnGetMiles->click();
        f->FillForm(QString::number(tour));
        f->cmbBus->setText("Coach A");
        f->txtTotalMiles->setStoredText("55");
        // The stored mileage replaces the typed 55 with 0.
        f->btnGetMiles->click();
        QCOMPARE(f->txtTotalMiles->storedText(), QString("0"));
        // other is used only for its bus row, "Coach B", which has no route on this tour.
        Q_UNUSED(other);
        f->cmbBus->setText("Coach B");
        f->txtTotalMiles->setStoredText("55");
        msgs->expect("There is no route entered for the selected Bus/Tour.", "No Route");
        f->btnGetMiles->click();
        // When no route is found, the message is shown and the typed mileage is left unchanged.
        QCOMPARE(f->txtTotalMiles->storedText(), QString("55"));
    }

    void newTour()
    {
        open();
        f->FillForm(QString::number(tour));
        f->cmbTour->setCurrentId(QString::number(tour));
        // New clears the tour choice, id, name, items grid and the remembered original tour and
        // bus names.
        f->btnNew->click();
        QCOMPARE(f->cmbTour->text(), QString());
        QVERIFY(f->txtID->text().isEmpty());
        QVERIFY(f->txtTour->text().isEmpty());
        QCOMPARE(f->vsfgItems->rows(), 1);
        QVERIFY(f->OrigTourName.isEmpty());
        QVERIFY(f->OrigBusNames.isEmpty());
        // Saved as a new tour: no earlier name is logged as its old one.
        f->cmbCustomer->setText("Acme Tours");
        f->txtTour->setText("Fresh");
        f->cmbStatus->setText("Lead");
        f->btnSave->click();
        // Because OrigTourName was cleared, saving the new tour logs no old name for "Fresh", and
        // it is saved as a second tour.
        QCOMPARE(db::scalar("SELECT OldName FROM OldTourName WHERE NewName = 'Fresh'").toString(), QString());
        QCOMPARE(count("Tour"), 2);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestTourCommands)
#include "tst_tourcommands.moc"
