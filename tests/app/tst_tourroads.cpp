/*
 * Drives the tour editor's links into the invoice generator and the report viewer end to end,
 * against a fresh database for each test. init builds one customer, two coaches and a tour with a
 * single 20-day line, then loads the editor on that tour. Each test clicks the editor's buttons
 * and then checks three things: which screens the Screens registry still holds, the Invoice
 * tables, and the report that shown() returns. Dialog questions are answered by a MessageScript
 * that must be primed before the click that asks them, and cleanup fails the test if any scripted
 * question was never asked.
 */
#include "app/wiring.h"
#include "core/Globals.h"
#include "core/Screen.h"
#include "invoicing/FrmCreateInvoices.h"
#include "invoicing/TourLineColumns.h"
#include "platform/Grid.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "platform/report/ReportLayout.h"
#include "reports/Viewer.h"
#include "support/Fixture.h"
#include "support/ShownReport.h"
#include "tours/FrmRentalEntry.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using testsupport::shown;
using tours::FrmRentalEntry;

// The tour editor's roads into the other subsystems, with the real screens
// and reports behind them: the invoice generator from Calculate and from the
// save's recalculation question, and the documents in the report viewer.
class TestTourRoads : public QObject {
    Q_OBJECT

    testsupport::MessageScript* msgs = nullptr;
    FrmRentalEntry* f = nullptr;
    // Row ids that init creates fresh for every test; the helpers and tests below read them rather
    // than fixed numbers.
    qint64 cust = 0, coachA = 0, coachB = 0, tour = 0;

    qint64 addLine(int line, qint64 bus, const QDate& start, const QDate& end)
    {
        // The row id is passed in, not generated, so the caller decides the line number; BusTotal
        // is the rate times the inclusive day count, e.g. 1 to 20 March gives daysTo 19, plus 1,
        // times 500 = 10000.
        db::insertRow("TourItems", {{"ID", line},
                                    {"TourID", tour},
                                    {"BusID", bus},
                                    {"StartDate", start},
                                    {"EndDate", end},
                                    {"BusRate", 500},
                                    {"BusRateType", "Per Day"},
                                    {"BusTotal", 500 * (start.daysTo(end) + 1)},
                                    {"BusContract", 1},
                                    {"TourBudget", 5000}});
        // Returns the caller's own id, since the insert is told which ID to use.
        return line;
    }

    static int invoicesOf(qint64 tourId, const QString& type)
    {
        // Counts by Type so generated invoices ("Daily") can be told apart from the "Manual" ones
        // tests insert themselves.
        return db::scalar("SELECT COUNT(*) FROM Invoice WHERE TourID = ? AND Type = ?", {tourId, type})
            .toInt();
    }

    // The invoice numbers the editor's list shows, top to bottom.
    QStringList listed() const
    {
        QStringList out;
        // Row 0 and the last row are skipped, so only the rows between them count; the comparison
        // with storedInvoices expects those rows to be exactly the tour's invoice ids in id order.
        for (int r = 1; r < f->vsfgInvoices->rows() - 1; ++r)
            out << f->vsfgInvoices->textMatrix(r, 0);
        return out;
    }

    static QStringList storedInvoices(qint64 tourId)
    {
        QStringList out;
        // Ordered by ID, so comparing with listed() also checks the order the editor shows.
        for (const db::Row& r : db::select("SELECT ID FROM Invoice WHERE TourID = ? ORDER BY ID", {tourId}))
            out << r.text("ID");
        return out;
    }

private slots:
    // Done once for the whole class so that Screens::load and Screens::find can resolve screen
    // names in every test.
    void initTestCase() { app::registerScreens(); }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("Admin", {}, "clerk");
        // Set directly, because no Company row is loaded in this fixture.
        gTaxRate = 8.25;
        // Created before any click so every dialog the editor raises meets a scripted answer.
        msgs = new testsupport::MessageScript;
        cust = db::insert("Customer", {{"Name", "O'Neil Band"}, {"Inactive", 0}});
        coachA = db::insert("Bus", {{"Name", "Coach A"}, {"Type", "Bus"}, {"Inactive", 0}});
        coachB = db::insert("Bus", {{"Name", "Coach B"}, {"Type", "Bus"}, {"Inactive", 0}});
        tour = db::insert(
            "Tour", {{"CustomerID", cust}, {"TourName", "Spring's Run"}, {"Status", "Contract - Signed"}});
        addLine(1, coachA, QDate(2024, 3, 1), QDate(2024, 3, 20));
        f = core::Screens::load<FrmRentalEntry>("frmRentalEntry");
        QVERIFY(f);
        // The tour id is passed as text; the editor reads the tour and its line from the rows
        // inserted above.
        f->FillForm(QString::number(tour));
    }

    void cleanup()
    {
        // Checked before Screens::reset, so a question that was expected but never asked fails the
        // test that set it up.
        QVERIFY(msgs->allMet());
        core::Screens::reset();
        delete msgs;
        msgs = nullptr;
        // The pointer is only cleared, not deleted; the screen is left to Screens::reset above.
        f = nullptr;
    }

    // Calculate opens the generator on the tour with the editor disabled; its
    // run writes the invoices, refreshes the editor's list and gives the editor back.
    void calculateRunsTheGenerator()
    {
        f->btnCalculate->click();
        // The editor stays disabled for as long as the generator is open and is enabled again at
        // 116 once the generator has gone.
        QVERIFY(!f->isEnabled());
        auto* gen = core::Screens::find<invoicing::FrmCreateInvoices>("frmCreateInvoices");
        QVERIFY(gen);
        // The generator arrives already filled from the tour, so the test only has to set the
        // period length.
        QCOMPARE(gen->txtTourID->text(), QString::number(tour));
        QCOMPARE(gen->txtTourName->text(), QString("Spring's Run"));
        QVERIFY(gen->btnCalculate->isEnabled());
        gen->txtDays->setText("7");
        gen->btnCalculate->click();

        // The generator closes itself when its run ends, so find returns null.
        QVERIFY(!core::Screens::find("frmCreateInvoices"));
        QVERIFY(f->isEnabled());
        QVERIFY(invoicesOf(tour, "Daily") >= 2);
        QCOMPARE(listed(), storedInvoices(tour));

        // A second run asks first; No leaves the invoices as they were.
        const QStringList before = storedInvoices(tour);
        f->btnCalculate->click();
        gen = core::Screens::find<invoicing::FrmCreateInvoices>("frmCreateInvoices");
        // The second opening sees the invoices from the first run and checks chkInvoicesExist.
        QVERIFY(gen && gen->chkInvoicesExist->isChecked());
        // Primed before the click at 128, because that click raises the question synchronously.
        msgs->expect("Invoices already exist for this tour. If you continue, all 'auto-invoices' will be "
                     "edited or deleted, are you sure you want to continue?",
                     "Delete Confirmation", platform::MsgResult::No);
        gen->btnCalculate->click();
        QVERIFY(!core::Screens::find("frmCreateInvoices"));
        QVERIFY(f->isEnabled());
        // Answering No keeps the same invoice ids, so nothing was deleted or regenerated.
        QCOMPARE(storedInvoices(tour), before);
    }

    // A contracted tour whose bus changed: Yes to the question generates the
    // invoices by periods of days, and the generator is gone when the save ends.
    void saveRecalculatesThroughTheGenerator()
    {
        f->vsfgItems->setTextMatrix(1, invoicing::tourline::colBus, "Coach B");
        f->vsfgItems->setTextMatrix(1, invoicing::tourline::colBusID, QString::number(coachB));
        msgs->expect("Would you like to recalculate the invoices for this tour?", "Recalculate Invoices",
                     platform::MsgResult::Yes);
        f->btnSave->click();
        // The generator is opened and closed inside the save, so none remains afterwards.
        QVERIFY(!core::Screens::find("frmCreateInvoices"));
        QVERIFY(f->isEnabled());
        QVERIFY(invoicesOf(tour, "Daily") >= 2);
        // At least one generated item carries coachB's id, which shows the regeneration used the
        // edited line.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM InvoiceItems i JOIN Invoice v ON v.ID = i.InvoiceID "
                            "WHERE v.TourID = ? AND i.BusID = ?",
                            {tour, coachB})
                         .toInt() > 0,
                 true);
        QCOMPARE(listed(), storedInvoices(tour));
    }

    void documentsOpenInTheViewer_data()
    {
        // Each row pairs a button's object name with the report layout name that the button should
        // show.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("layout");
        QTest::newRow("card") << "btnCCAuthorization"
                              << "crptCCAuthReport";
        QTest::newRow("quote") << "btnQuoteSheet"
                               << "crptQuoteReport";
        QTest::newRow("on board") << "btnOnBoardLease"
                                  << "crptOnBoardLeaseAgreement";
        QTest::newRow("pickup") << "btnPickupSheet"
                                << "crptDriverPickupSheet";
        QTest::newRow("investor") << "btnInvestorReport"
                                  << "crptInvestorReport";
    }

    void documentsOpenInTheViewer()
    {
        QFETCH(QString, button);
        QFETCH(QString, layout);
        // The investor report lists the tour's invoiced bus lines.
        const qint64 inv =
            db::insert("Invoice", {{"TourID", tour}, {"CustomerID", cust}, {"Type", "Manual"}});
        // Gives the investor report a bus line to list, so rowCount at 183 is at least 1 for that
        // row too.
        db::insertRow("InvoiceItems",
                      {{"InvoiceID", inv}, {"TourID", tour}, {"Row", 1}, {"Acct", "Bus"}, {"BusID", coachA}});
        // The button is looked up by its object name, so a renamed button fails here rather than
        // in the comparison.
        testsupport::control<QPushButton>(f, button)->click();
        const auto report = shown();
        QVERIFY(report);
        QCOMPARE(report->layoutName(), layout);
        QVERIFY(report->data().rowCount() >= 1);
        // The viewer does not leave the editor disabled, unlike the generator.
        QVERIFY(f->isEnabled());
    }

    // Print Invoices shows the selected invoices in the invoice layout.
    void printInvoicesOpensTheViewer()
    {
        // Only this first invoice gets an item; the second exists so that the selection decides
        // which invoice is printed.
        const qint64 a = db::insert("Invoice", {{"TourID", tour},
                                                {"CustomerID", cust},
                                                {"InvoiceDate", QDate(2024, 3, 1)},
                                                {"InvoiceTotal", 100},
                                                {"Type", "Manual"}});
        db::insert("Invoice", {{"TourID", tour},
                               {"CustomerID", cust},
                               {"InvoiceDate", QDate(2024, 3, 8)},
                               {"InvoiceTotal", 200},
                               {"Type", "Manual"}});
        db::insertRow("InvoiceItems",
                      {{"InvoiceID", a}, {"Row", 1}, {"Description", "Coach A"}, {"PriceExt", 100}});
        // Reloads the list so the two invoices inserted above appear in it.
        f->FillInvoiceGrid();
        f->btnPrintInvoices->click(); // nothing selected: nothing shown
        QVERIFY(!shown());
        f->vsfgInvoices->select(1, 0);
        f->btnPrintInvoices->click();
        const auto report = shown();
        QVERIFY(report);
        QCOMPARE(report->layoutName(), QString("crptInvoice2Report"));
        QCOMPARE(report->data().text(0, "ID"), QString::number(a));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestTourRoads)
#include "tst_tourroads.moc"
