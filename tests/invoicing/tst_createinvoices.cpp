/*
 * Tests the invoice generator screen, FrmCreateInvoices, against a tour in a fresh database and an
 * editor screen registered under the name frmRentalEntry. open() loads the editor with the tour ID
 * in txtID and disables it, then loads the generator and calls LoadTour. LoadTour fills the first
 * tab's date range from the tour's "Per Day" lines and the second tab's from its other lines.
 * Calculate reads bus lines from the editor's vsfgItems grid and writes invoices. It then calls
 * the editor's FillInvoiceGrid and FillPaymentsGrid in that order, re-enables the editor and
 * closes the generator. init fixes the user name, an 8.25 tax rate and gTaxable with only index 0
 * set, so totals, tax and EnteredBy are predictable.
 */
#include "core/Globals.h"
#include "core/Screen.h"
#include "core/ScreenWidgets.h"
#include "invoicing/FrmCreateInvoices.h"
#include "invoicing/InvoiceStore.h"
#include "invoicing/InvoicingScreens.h"
#include "platform/Grid.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/Rows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>

using invoicing::FrmCreateInvoices;

using testsupport::count;

namespace {

// Stands in for the tour editor: the tour it shows, its bus-line grid and
// the refreshes a run asks of it.
class FakeTourEditor : public core::Screen {
    Q_OBJECT
public:
    // Builds the editor the generator works with, holding a txtID box and a vsfgItems grid of 102
    // columns that starts with one row. addBusLine appends bus lines below that row.
    FakeTourEditor()
        : Screen("frmRentalEntry")
    {
        txtID = core::named(new QLineEdit(this), "txtID");
        vsfgItems = core::named(new platform::Grid(this), "vsfgItems");
        vsfgItems->setCols(102);
        vsfgItems->setRows(1);
    }
    QLineEdit* txtID;
    platform::Grid* vsfgItems;
    // Records each refresh call in the order it arrives.
    QStringList calls;
    // Q_INVOKABLE makes both methods callable by name through Qt's meta-object system. Each call
    // only appends its name to calls.
    Q_INVOKABLE void FillInvoiceGrid() { calls << "FillInvoiceGrid"; }
    Q_INVOKABLE void FillPaymentsGrid() { calls << "FillPaymentsGrid"; }
};

// Appends one row and sets only the given columns; every other cell keeps the grid's default.
void addBusLine(platform::Grid* grid, const std::map<int, QString>& cells)
{
    const int r = grid->rows();
    grid->setRows(r + 1);
    for (const auto& [col, text] : cells)
        grid->setTextMatrix(r, col, text);
}

void addTourItem(qint64 tour, const QString& rateType, QDate start, QDate end, double in, double out)
{
    // The static counter gives each line an explicit ID that is unique across the whole run. The
    // database is recreated for each test, but this counter is not reset.
    static int line = 0;
    // An invalid start date is stored as NULL, which the generator treats as a line it cannot use.
    db::insertRow("TourItems", {{"ID", ++line},
                                {"TourID", tour},
                                {"StartDate", start.isValid() ? QVariant(start) : QVariant()},
                                {"EndDate", end},
                                {"TravelDaysIn", in},
                                {"TravelDaysOut", out},
                                {"BusRateType", rateType}});
}

} // namespace

// The generator screen: what LoadTour shows, the Daily run through the tour
// editor's grid, its confirmation and the inputs it refuses.
class TestCreateInvoices : public QObject {
    Q_OBJECT
    qint64 customer = 0, tour = 0;

    FrmCreateInvoices* open(FakeTourEditor*& editor)
    {
        // The editor is disabled before the generator loads, so tests can check that the generator
        // re-enables it when it closes.
        editor = core::Screens::load<FakeTourEditor>("frmRentalEntry");
        editor->txtID->setText(QString::number(tour));
        editor->setEnabled(false);
        auto* f = core::Screens::load<FrmCreateInvoices>("frmCreateInvoices");
        f->LoadTour(QString::number(tour));
        return f;
    }

private slots:
    void initTestCase()
    {
        invoicing::registerScreens();
        // Any load of frmRentalEntry now builds a FakeTourEditor, so the generator's lookups reach
        // these grid and refresh methods.
        core::Screens::registerScreen("frmRentalEntry", [] { return new FakeTourEditor; });
    }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        gUsername = "clerk";
        gTaxRate = 8.25;
        // gTaxable is emptied first, so only index 0 is set.
        gTaxable = {};
        gTaxable[0] = true;
        // Apostrophes in the customer and tour names must pass through to the boxes and
        // descriptions unchanged.
        customer = db::insert("Customer", {{"Name", "O'Neil Band"}, {"Inactive", 0}});
        tour = db::insert("Tour", {{"CustomerID", customer}, {"TourName", "Spring's Tour"}});
    }

    void cleanup() { core::Screens::reset(); }

    void loadTourFillsBothTabs()
    {
        addTourItem(tour, "Per Day", QDate(2025, 3, 10), QDate(2025, 3, 20), 2, 1);
        addTourItem(tour, "Per Day", QDate(2025, 3, 12), QDate(2025, 3, 15), 0, 0);
        // The lower-case rate type does not match "Per Day", so this line goes to the second tab.
        // Its range runs from 4/1 minus 0 days to 4/30 plus 3 days, giving 4/1 to 5/3.
        addTourItem(tour, "per day", QDate(2025, 4, 1), QDate(2025, 4, 30), 0, 3); // not exactly "Per Day"
        // An existing invoice of any type ticks "invoices exist" on both tabs.
        db::insert("Invoice", {{"TourID", tour}, {"Type", "Manual"}});
        FakeTourEditor* editor = nullptr;
        FrmCreateInvoices* f = open(editor);
        QCOMPARE(f->windowTitle(), QString("Create Invoices"));
        QCOMPARE(f->txtTourID->text(), QString::number(tour));
        QCOMPARE(f->txtTourName2->text(), QString("Spring's Tour"));
        QCOMPARE(f->txtClient->text(), QString("O'Neil Band"));
        QCOMPARE(f->txtCustomerID->text(), QString::number(customer));
        // The first day is the earliest start minus its travel days in: 3/10 minus 2 gives 3/8.
        // The last day is the latest end plus its travel days out: 3/20 plus 1 gives 3/21.
        QCOMPARE(f->txtFirstDay->text(), QString("3/8/2025"));
        QCOMPARE(f->txtLastDay->text(), QString("3/21/2025"));
        QCOMPARE(f->dtFirstBillDate->date(), QDate(2025, 3, 8));
        QCOMPARE(f->txtDays->text(), QString("7"));
        QCOMPARE(f->dtFirstDueDate->date(), QDate(2025, 3, 1));
        QCOMPARE(f->txtFirstDay2->text(), QString("4/1/2025"));
        QCOMPARE(f->txtLastDay2->text(), QString("5/3/2025"));
        QCOMPARE(f->dtFirstDueDate2->date(), QDate(2025, 4, 1));
        QVERIFY(f->chkInvoicesExist->isChecked() && f->chkInvoicesExist2->isChecked());
        QVERIFY(f->optSplit->isChecked());
        QVERIFY(f->btnCalculate->isEnabled() && f->btnCalculate2->isEnabled());

        // Cancelling gives control back to the editor.
        f->btnCancel2->click();
        QVERIFY(editor->isEnabled()); // closing gives the editor back
    }

    void aTourWithoutLinesCannotCalculate()
    {
        // A line with no start date is skipped, so there is nothing to calculate and no range is
        // shown.
        addTourItem(tour, "Per Day", QDate(), QDate(2025, 3, 20), 0, 0); // no start: not usable
        // With no expectations, this script requires that LoadTour raises no message.
        testsupport::MessageScript script;                               // no message
        FakeTourEditor* editor = nullptr;
        FrmCreateInvoices* f = open(editor);
        QVERIFY(!f->btnCalculate->isEnabled());
        QVERIFY(!f->btnCalculate2->isEnabled());
        QVERIFY(!f->chkInvoicesExist->isChecked());
        QVERIFY(f->txtFirstDay->text().isEmpty());
    }

    // An id of no tour empties both ranges and disables both Calculate
    // buttons; an id of 0 leaves the screen as it was.
    void loadTourOfNoTourLeavesNothingToCalculate()
    {
        addTourItem(tour, "Per Day", QDate(2025, 3, 10), QDate(2025, 3, 20), 0, 0);
        addTourItem(tour, "Per Month", QDate(2025, 4, 1), QDate(2025, 4, 30), 0, 0);
        FakeTourEditor* editor = nullptr;
        FrmCreateInvoices* f = open(editor);
        QVERIFY(f->btnCalculate->isEnabled() && f->btnCalculate2->isEnabled());
        // An ID of "0" leaves the earlier range and buttons in place.
        f->LoadTour("0");
        QCOMPARE(f->txtFirstDay->text(), QString("3/10/2025"));
        QVERIFY(f->btnCalculate->isEnabled() && f->btnCalculate2->isEnabled());
        // An ID that matches no tour empties all four range boxes.
        f->LoadTour(QString::number(tour + 100));
        for (QLineEdit* box : {f->txtFirstDay, f->txtLastDay, f->txtFirstDay2, f->txtLastDay2})
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        QVERIFY(!f->btnCalculate->isEnabled());
        QVERIFY(!f->btnCalculate2->isEnabled());
    }

    void calculateWritesTheDailyInvoices()
    {
        addTourItem(tour, "Per Day", QDate(2025, 3, 10), QDate(2025, 3, 19), 2, 0);
        // An existing Daily invoice, which the run must reuse rather than delete.
        const qint64 old = db::insert("Invoice", {{"TourID", tour}, {"Type", "Daily"}, {"InvoiceTotal", 5}});
        FakeTourEditor* editor = nullptr;
        FrmCreateInvoices* f = open(editor);
        addBusLine(editor->vsfgItems, {{1, "Bus 12"},
                                       {2, "0"},
                                       {3, "3/10/2025"},
                                       {5, "O'Neil"},
                                       {14, "2"},
                                       {17, "10"},
                                       {21, "500"},
                                       {23, "5000"},
                                       {24, "Contract"},
                                       {25, "300"},
                                       {27, "Contract"}});
        {
            testsupport::MessageScript script;
            script.expect(
                "Invoices already exist for this tour. If you continue, all 'auto-invoices' will be "
                "edited or deleted, are you sure you want to continue?",
                "Delete Confirmation", platform::MsgResult::No);
            // Answering No closes the generator without writing anything. The old invoice stays
            // the only one and the editor is enabled again.
            f->btnCalculate->click();
        }
        QVERIFY(core::Screens::find("frmCreateInvoices") == nullptr); // No closes the screen
        QVERIFY(editor->isEnabled());
        QCOMPARE(count("SELECT COUNT(*) FROM Invoice"), 1);

        editor->setEnabled(false);
        f = core::Screens::load<FrmCreateInvoices>("frmCreateInvoices");
        f->LoadTour(QString::number(tour));
        {
            testsupport::MessageScript script;
            // Only the title and the Yes answer are pinned here, not the text.
            script.expect(QString(), "Delete Confirmation", platform::MsgResult::Yes);
            f->btnCalculate->click();
        }
        const auto invoices = invoicing::invoicesOfTour(tour);
        QCOMPARE(invoices.size(), size_t(2));
        // The existing Daily invoice becomes the first invoice of the run.
        QCOMPARE(invoices[0].id, old); // reused
        QCOMPARE(invoices[0].dueDate, QDate(2025, 3, 1));
        // The first bill covers seven days at 500 and seven at 300, 5600 in all. The second
        // carries three days of each.
        QCOMPARE(invoices[0].subTotal, 7 * 500.0 + 7 * 300.0);
        // Tax is 8.25% of the 3500 part alone, so the 300-a-day charge is not taxed.
        QCOMPARE(invoices[0].tax, 288.75);
        QCOMPARE(invoices[1].dueDate, QDate(2025, 3, 8));
        QCOMPARE(invoices[1].subTotal, 3 * 500.0 + 3 * 300.0);
        // The description names the customer and the seven-day period it covers, 3/8 to 3/14.
        QCOMPARE(invoicing::invoiceLines(old)[1].description, QString("O'Neil (3/8/2025 - 3/14/2025)"));
        QCOMPARE(invoicing::invoiceLines(old)[0].busType, QString("?"));
        // The editor is refreshed, invoices first and then payments.
        QCOMPARE(editor->calls, QStringList({"FillInvoiceGrid", "FillPaymentsGrid"}));
        QVERIFY(core::Screens::find("frmCreateInvoices") == nullptr);
        QVERIFY(editor->isEnabled());
    }

    // The Monthly run through the tour editor's grid; a rerun of an unchanged
    // tour rewrites the same numbers, marked for the accounting sync.
    void calculate2WritesTheMonthlyInvoices()
    {
        // A Per Month line from 3/15 to 5/10/2010 leaves the first tab with nothing to calculate.
        addTourItem(tour, "Per Month", QDate(2010, 3, 15), QDate(2010, 5, 10), 0, 0);
        const qint64 daily = db::insert("Invoice", {{"TourID", tour}, {"Type", "Daily"}});
        FakeTourEditor* editor = nullptr;
        FrmCreateInvoices* f = open(editor);
        QVERIFY(!f->btnCalculate->isEnabled());
        // The first due date is set after LoadTour, so the value LoadTour computes is overridden.
        f->dtFirstDueDate2->setDate(QDate(2010, 1, 31));
        addBusLine(editor->vsfgItems, {{1, "Bus 12"},
                                       {2, "0"},
                                       {3, "3/15/2010"},
                                       {4, "5/10/2010"},
                                       {21, "3000"},
                                       {22, "Per Month"},
                                       {24, "Contract"},
                                       {31, "100"},
                                       {34, "Contract"}});
        {
            testsupport::MessageScript script;
            script.expect(QString(), "Delete Confirmation", platform::MsgResult::Yes);
            f->btnCalculate2->click();
        }
        auto monthly = [&] {
            std::vector<invoicing::Invoice> out;
            for (const invoicing::Invoice& i : invoicing::invoicesOfTour(tour))
                if (i.type == "Monthly")
                    out.push_back(i);
            return out;
        };
        const auto first = monthly();
        QCOMPARE(first.size(), size_t(3));
        QCOMPARE(first[0].dueDate, QDate(2010, 1, 31));
        // Monthly due dates clamp to the month's end: Jan 31 plus one month gives Feb 28, and the
        // next step keeps day 28, giving Mar 28.
        QCOMPARE(first[1].dueDate, QDate(2010, 2, 28));
        QCOMPARE(first[2].dueDate, QDate(2010, 3, 28));
        QCOMPARE(first[0].invoiceDate, first[0].dueDate);
        // March 15 to 31 is 17 of 31 days, stored as 0.54839. 3000 times that is 1645.17 and 100
        // times 17/31 is 54.84, which sum to 1700.01.
        QCOMPARE(first[0].subTotal, 1700.01);
        // Tax 135.73 is 8.25% of 1645.17, so only the 3000 line is taxed. The total is 1700.01
        // plus 135.73.
        QCOMPARE(first[0].tax, 135.73);
        QCOMPARE(first[0].invoiceTotal, 1835.74);
        QVERIFY(first[0].needsUpdated.isEmpty());
        QCOMPARE(first[0].enteredBy, QString("clerk"));
        const auto lines = invoicing::invoiceLines(first[0].id);
        QCOMPARE(lines.size(), size_t(2));
        QCOMPARE(lines[0].qty2, 0.54839);
        QCOMPARE(lines[0].type, QString("Monthly"));
        QCOMPARE(lines[0].startDate, QDate(2010, 3, 15));
        QCOMPARE(lines[1].qty2, 17.0 / 31);
        // The second line carries no dates of its own.
        QVERIFY(!lines[1].startDate.isValid() && !lines[1].endDate.isValid());
        QCOMPARE(editor->calls, QStringList({"FillInvoiceGrid", "FillPaymentsGrid"}));
        QVERIFY(editor->isEnabled());
        QVERIFY(!core::Screens::find("frmCreateInvoices"));

        editor->setEnabled(false);
        f = core::Screens::load<FrmCreateInvoices>("frmCreateInvoices");
        f->LoadTour(QString::number(tour));
        // The reloaded screen needs the same first due date, or the rerun would schedule different
        // invoices.
        f->dtFirstDueDate2->setDate(QDate(2010, 1, 31));
        {
            testsupport::MessageScript script; // nothing deleted: only the confirmation
            script.expect(QString(), "Delete Confirmation", platform::MsgResult::Yes);
            f->btnCalculate2->click();
        }
        const auto again = monthly();
        QCOMPARE(again.size(), size_t(3));
        for (size_t i = 0; i < 3; ++i) {
            // A rerun updates the same three invoices in place. It marks each with "YES" in
            // needsUpdated and a "Invoice Recreated: " note.
            QCOMPARE(again[i].id, first[i].id);
            QCOMPARE(again[i].needsUpdated, QString("YES"));
            QVERIFY(again[i].notes.startsWith("Invoice Recreated: "));
        }
        // The Monthly run leaves the Daily invoice alone.
        QVERIFY(invoicing::invoice(daily).has_value()); // the other scheme's invoice stays
        // Three invoices with two lines each leave six Monthly items, so the rerun does not
        // duplicate lines.
        QCOMPARE(count("SELECT COUNT(*) FROM InvoiceItems WHERE Type = 'Monthly'"), 6);
    }

    void calculateRefuses_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<bool>("otherTour");
        QTest::addColumn<QString>("message");
        // Zero and non-numeric text are both refused as below 1.
        QTest::newRow("no days") << "0" << false << "The Number of Days Per Bill must be at least 1.";
        QTest::newRow("text") << "seven" << false << "The Number of Days Per Bill must be at least 1.";
        QTest::newRow("past an int") << "100000000000" << false << "The Number of Days Per Bill must be at most 32767.";
        // 32768, one past the highest allowed value, is refused the same way as a number far too
        // large for an int.
        QTest::newRow("just past the most") << "32768" << false
                                            << "The Number of Days Per Bill must be at most 32767.";
        // This row expects an empty message text and checks only the "Invalid Entry" title.
        QTest::newRow("other tour") << "7" << true << "";
    }
    void calculateRefuses()
    {
        QFETCH(QString, days);
        QFETCH(bool, otherTour);
        QFETCH(QString, message);
        addTourItem(tour, "Per Day", QDate(2025, 3, 10), QDate(2025, 3, 19), 0, 0);
        FakeTourEditor* editor = nullptr;
        FrmCreateInvoices* f = open(editor);
        addBusLine(editor->vsfgItems,
                   {{1, "Bus"}, {3, "3/10/2025"}, {21, "5"}, {23, "50"}, {24, "Contract"}});
        f->txtDays->setText(days);
        if (otherTour)
            editor->txtID->setText(QString::number(tour + 1));
        {
            testsupport::MessageScript script;
            script.expect(message, "Invalid Entry");
            f->btnCalculate->click();
        }
        // A refused run writes no invoice, and the generator stays open so the input can be
        // corrected.
        QCOMPARE(count("SELECT COUNT(*) FROM Invoice"), 0);
        QVERIFY(core::Screens::find("frmCreateInvoices") != nullptr); // stays open to be corrected
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestCreateInvoices)

#include "tst_createinvoices.moc"
