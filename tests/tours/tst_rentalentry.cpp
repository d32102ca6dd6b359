/*
 * Drives the tour editor screen frmRentalEntry through core::Screens against a freshly built
 * database and checks what it shows straight after loading. Each test first inserts its buses,
 * drivers, customers or tours with db::insert and only then opens the form, because the form fills
 * its lists while it loads. init resets program state and the database before every test, and
 * cleanup resets core::Screens after it. Other slots check box widths and lengths, the
 * gRentalEntryOpen flag, and the layout and cell handling of the vsfgItems grid.
 */
#include "core/Globals.h"
#include "core/Screen.h"
#include "core/ScreenWidgets.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "tours/FrmRentalEntry.h"
#include "tours/TourScreens.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>

using tours::FrmRentalEntry;

namespace {

// Collects a pick list's display texts in list order, so a whole list, sort order included, can be
// compared in one QCOMPARE.
QStringList items(const platform::PickList* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Inserts a Bus row, active unless inactive is set, and returns its new id. The lease, fixed
// amount and percent feed the commission list the form builds from its buses.
qint64 addBus(const QString& name, double lease, double commAmount, double commPercent, int inactive = 0)
{
    return db::insert("Bus", {{"Name", name},
                              {"Type", "Bus"},
                              {"Lease", lease},
                              {"CommAmount", commAmount},
                              {"CommPercent", commPercent},
                              {"Inactive", inactive}});
}

} // namespace

// The tour editor's start-up: its pick lists, the tour chooser and the empty
// bus-line grid, on both database engines.
class TestRentalEntry : public QObject {
    Q_OBJECT

    FrmRentalEntry* open()
    {
        // load returns null for a name that tours::registerScreens did not register, and qFatal
        // then stops the run before any test can dereference it.
        auto* form = core::Screens::load<FrmRentalEntry>("frmRentalEntry");
        if (!form)
            qFatal("frmRentalEntry is not registered");
        return form;
    }

private slots:
    // Registers the tours screens once for the whole run, before any test opens one.
    void initTestCase() { tours::registerScreens(); }

    void init()
    {
        // Each test starts from reset program state and a fresh, empty database, so rows inserted
        // by one test never reach another.
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
    }

    void cleanup() { core::Screens::reset(); }

    // Every amount box shows the largest amount whole, rates, totals and results alike.
    void amountBoxesShowTheLargestAmount()
    {
        FrmRentalEntry* f = open();
        QList<platform::MaskedEdit*> boxes;
        // Not every charge has a rate box, so a null rateBox entry is skipped, while every
        // charge's total box is checked.
        for (size_t c = 0; c < tours::ChargeCount; ++c) {
            if (f->rateBox[c])
                boxes << f->rateBox[c];
            boxes << f->totalBox[c];
        }
        boxes << f->txtBusBudget << f->txtBusContract << f->txtBusDriver << f->txtBusClient
              << f->txtCommission << f->txtCommissionPerMonth << f->txtTotalTourBudget << f->txtTotalContract
              << f->txtTotalDriver << f->txtTotalClient;
        // The most negative amount, formatted with the commission box's format, must read exactly
        // as kLargestAmountText, so the width check below measures the text a box really has to
        // show.
        QCOMPARE(platform::FormatNumber(-9999999999999.99, f->txtCommission->format()),
                 core::kLargestAmountText);
        for (platform::MaskedEdit* box : boxes) {
            const int text = box->fontMetrics().horizontalAdvance(core::kLargestAmountText);
            // Each box needs four pixels of room beyond the text's advance; a failing box is named
            // by its object name.
            QVERIFY2(box->width() >= text + 4, qPrintable(box->objectName()));
        }
    }

    void pickListsFilledOnLoad()
    {
        const qint64 a = addBus("Coach A", 500, 35, 0);
        const qint64 b = addBus("Coach B", 500, 0, 0.1);
        const qint64 c = addBus("coach C", 675, 35, 0.1);
        // Old Coach and the driver Gone are inactive, and the expected lists below leave both out.
        addBus("Old Coach", 900, 0, 0.2, 1);
        const qint64 zed = db::insert("Driver", {{"Name", "Zed"}, {"Inactive", 0}});
        const qint64 amy = db::insert("Driver", {{"Name", "amy"}, {"Inactive", 0}});
        db::insert("Driver", {{"Name", "Gone"}, {"Inactive", 1}});
        db::insert("Customer", {{"Name", "Beta Band"}, {"Inactive", 1}});
        db::insert("Customer", {{"Name", "Alpha Act"}, {"Inactive", 0}});
        QVERIFY(!gRentalEntryOpen);

        FrmRentalEntry* f = open();
        QCOMPARE(f->windowTitle(), QString("Tour Entry/Edit"));
        QVERIFY(gRentalEntryOpen);
        QVERIFY(!f->IsRecalculating);
        QVERIFY(!f->IsLoadingTour);

        // Names sort without regard to case, so "coach C" follows "Coach B" and "amy" precedes
        // "Zed"; the ids follow in the same order.
        QCOMPARE(items(f->cmbBus), QStringList({"Coach A", "Coach B", "coach C"}));
        QCOMPARE(f->cmbBus->ids(), QStringList({QString::number(a), QString::number(b), QString::number(c)}));
        // cmbBusCommRate runs parallel to cmbBus. Coach A has its fixed 35, Coach B has 500 × 0.1
        // = 50, and coach C has 675 × 0.1 = 67.5, its share winning over its fixed 35.
        // cmbBusCommRatePercent holds each bus's percent.
        QCOMPARE(f->cmbBusCommRate, QStringList({"35", "50", "67.5"}));
        QCOMPARE(f->cmbBusCommRatePercent, QStringList({"0", "0.1", "0.1"}));

        QCOMPARE(items(f->cmbDriver), QStringList({"amy", "Zed"}));
        QCOMPARE(items(f->cmbAddDriver), items(f->cmbDriver));
        QCOMPARE(f->cmbDriver->ids(), QStringList({QString::number(amy), QString::number(zed)}));
        QCOMPARE(f->cmbAddDriver->ids(), f->cmbDriver->ids());

        // Inactive customers stay in the customer list.
        QCOMPARE(items(f->cmbCustomer), QStringList({"Alpha Act", "Beta Band"}));
        // Status texts appear in alphabetical order.
        QCOMPARE(items(f->cmbStatus),
                 QStringList({"Contract - Committed", "Contract - Dispatched", "Contract - Signed",
                              "Contract - Verbal", "Lead", "Other", "Quote - Active", "Quote - Closed"}));

        const QStringList states = items(f->cmbState);
        // States come from the State table, one item per row, sorted so that AK precedes WY; the
        // pickup and end lists hold the same items.
        QCOMPARE(states.size(), db::scalar("SELECT COUNT(*) FROM State").toInt());
        QVERIFY(states.size() > 50);
        QVERIFY(states.indexOf("AK") < states.indexOf("WY"));
        QCOMPARE(items(f->cmbPickupState), states);
        QCOMPARE(items(f->cmbEndState), states);

        // Each of the four rate-type lists offers both types and starts on Per Day.
        for (platform::PickList* list :
             {f->cmbBusRateType, f->cmbDOTRateType, f->cmbSatelliteRateType, f->cmbInternetRateType}) {
            QCOMPARE(items(list), QStringList({"Per Day", "Per Month"}));
            QCOMPARE(list->text(), QString("Per Day"));
        }
        // No tour is shown: nothing chosen, first tab up, the dates today.
        QVERIFY(f->txtID->text().isEmpty());
        QCOMPARE(f->cmbTour->listIndex(), -1);
        QCOMPARE(f->cmbCustomer->listIndex(), -1);
        QCOMPARE(f->cmbBus->listIndex(), -1);
        QCOMPARE(f->SSTab1->currentIndex(), 0);
        QCOMPARE(f->SSTab1->tabText(1), QString("Pricing Info"));
        QCOMPARE(f->dtStart->date(), QDate::currentDate());
        QCOMPARE(f->dtEnd->date(), QDate::currentDate());
    }

    // Rows without a name sort ahead of named ones and show as empty text. The unnamed bus,
    // inserted with no lease or commission figures, gets a commission of 0.
    void unnamedBusesAndDriversComeFirst()
    {
        addBus("Coach A", 500, 35, 0);
        const qint64 unnamedBus = db::insert("Bus", {{"Type", "Bus"}, {"Inactive", 0}});
        db::insert("Driver", {{"Name", "Amy"}, {"Inactive", 0}});
        const qint64 unnamedDriver = db::insert("Driver", {{"Inactive", 0}});

        FrmRentalEntry* f = open();
        QCOMPARE(items(f->cmbBus), QStringList({"", "Coach A"}));
        QCOMPARE(f->cmbBus->idAt(0), QString::number(unnamedBus));
        QCOMPARE(f->cmbBusCommRate, QStringList({"0", "35"}));
        QCOMPARE(items(f->cmbDriver), QStringList({"", "Amy"}));
        QCOMPARE(items(f->cmbAddDriver), QStringList({"", "Amy"}));
        QCOMPARE(f->cmbDriver->idAt(0), QString::number(unnamedDriver));
    }

    // With no rows at all every list is empty, the parallel commission list included, and the tour
    // chooser has nothing to pick.
    void emptyTablesGiveEmptyLists()
    {
        FrmRentalEntry* f = open();
        QCOMPARE(f->cmbBus->count(), 0);
        QVERIFY(f->cmbBusCommRate.isEmpty());
        QCOMPARE(f->cmbDriver->count(), 0);
        QCOMPARE(f->cmbCustomer->count(), 0);
        QCOMPARE(f->cmbTour->count(), 0);
    }

    // Each tour shows as customer name, " - ", tour name, in sorted order. A tour with no customer
    // reads " - Orphan" and comes first, and Alpha Act's Autumn precedes its Spring.
    void tourChooserListsToursWithoutCustomerFirst()
    {
        const qint64 zeta = db::insert("Customer", {{"Name", "Zeta Band"}});
        const qint64 alpha = db::insert("Customer", {{"Name", "Alpha Act"}});
        const qint64 winter =
            db::insert("Tour", {{"CustomerID", zeta}, {"TourName", "Winter"}, {"Status", "Lead"}});
        const qint64 spring =
            db::insert("Tour", {{"CustomerID", alpha}, {"TourName", "Spring"}, {"Status", "Quote - Active"}});
        const qint64 autumn = db::insert(
            "Tour", {{"CustomerID", alpha}, {"TourName", "Autumn"}, {"Status", "Contract - Signed"}});
        const qint64 orphan = db::insert("Tour", {{"TourName", "Orphan"}, {"Status", "Other"}});

        FrmRentalEntry* f = open();
        QCOMPARE(items(f->cmbTour), QStringList({" - Orphan", "Alpha Act - Autumn", "Alpha Act - Spring",
                                                 "Zeta Band - Winter"}));
        QCOMPARE(f->cmbTour->ids(), QStringList({QString::number(orphan), QString::number(autumn),
                                                 QString::number(spring), QString::number(winter)}));
        QCOMPARE(f->cmbTour->listIndex(), -1);

        // With a tour in the editor the refilled chooser shows it chosen.
        f->txtID->setText(QString::number(spring));
        f->FillTourList();
        QCOMPARE(f->cmbTour->count(), 4);
        QCOMPARE(f->cmbTour->text(), QString("Alpha Act - Spring"));
        // An id that matches no tour leaves the refilled chooser with nothing selected, dropping
        // the earlier Spring choice.
        f->txtID->setText("999999");
        f->FillTourList();
        QCOMPARE(f->cmbTour->listIndex(), -1);
    }

    // Loading the form sets gRentalEntryOpen, and Unload clears it again.
    void unloadClearsTheOpenFlag()
    {
        FrmRentalEntry* f = open();
        QVERIFY(gRentalEntryOpen);
        f->Unload();
        QVERIFY(!gRentalEntryOpen);
    }

    // A box takes no more than its column holds, so a save cannot fail on length.
    void boxesFitTheirColumns_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("length");
        // Nine free-text boxes, each limited to 255 characters; testsupport::control finds each
        // one by object name on a newly opened form.
        for (const char* name :
             {"txtMiscDesc", "txtMisc2Desc", "txtMisc3Desc", "txtMisc4Desc", "txtPickupDate",
              "txtPickupLocation", "txtPickupAddress", "txtPickupContact", "txtHotelRoom"})
            QTest::addRow("%s", name) << name << 255;
    }
    void boxesFitTheirColumns()
    {
        QFETCH(QString, box);
        QFETCH(int, length);
        QCOMPARE(testsupport::control<QLineEdit>(open(), box)->maxLength(), length);
    }

    void itemsGridLaidOut()
    {
        FrmRentalEntry* f = open();
        platform::Grid* g = f->vsfgItems;
        // Only the header row exists before any tour is loaded. The first two columns, # and
        // Bus/Trailer, are fixed.
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->cols(), 102);
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->fixedCols(), 2);
        const QStringList headers = {"#",
                                     "Bus/Trailer",
                                     "BusID",
                                     "Start Date",
                                     "End Date",
                                     "Driver",
                                     "DriverID",
                                     "Add. Driver",
                                     "Add. Driver ID",
                                     "Bus Budget",
                                     "Bus Contract Amt.",
                                     "Bus Driver Collect Amt.",
                                     "Bus Client Amt.",
                                     "Discount Days",
                                     "Travel In Days",
                                     "Travel Out Days",
                                     "Tour Days",
                                     "Billed Days",
                                     "Billed Months",
                                     "Total Miles",
                                     "Notes",
                                     "Bus Rate",
                                     "Rate Type",
                                     "Bus Total",
                                     "Bus Pmt Method",
                                     "Driver Rate",
                                     "Driver Total",
                                     "Driver Pmt Method",
                                     "Add. Driver Rate",
                                     "Add. Driver Total",
                                     "Add. Driver Pmt Method",
                                     "DOT Rate",
                                     "Rate Type",
                                     "DOT Total",
                                     "DOT Pmt Method",
                                     "Satellite Rate",
                                     "Rate Type",
                                     "Satellite Total",
                                     "Satellite Pmt Method",
                                     "Internet Rate",
                                     "Rate Type",
                                     "Internet Total",
                                     "Internet Pmt Method",
                                     "Hotel Buy Out Rate",
                                     "Hotel Buy Out Total",
                                     "Hotel Buy Out Pmt Method",
                                     "Interior Clean Rate",
                                     "Interior Clean Rate Total",
                                     "Interior Clean Pmt Method",
                                     "Bus Wash Rate",
                                     "Bus Wash Total",
                                     "Bus Wash Pmt Method",
                                     "Linen Rate",
                                     "Linen Total",
                                     "Linen Pmt Method",
                                     "Generator Rate",
                                     "Generator Total",
                                     "Generator Pmt Method",
                                     "Fuel Rate",
                                     "Fuel Total",
                                     "Fuel Pmt Method",
                                     "Engine Rate",
                                     "Engine Total",
                                     "Engine Pmt Method",
                                     "Misc. Total",
                                     "Misc. Pmt Method",
                                     "Cleaning Total",
                                     "Cleaning Pmt Method",
                                     "Permits Total",
                                     "Permits Pmt Method",
                                     "Misc. Desc.",
                                     "Misc. Total",
                                     "Misc. Pmt Method",
                                     "Payroll Fee Total",
                                     "Payroll Fee Pmt Method",
                                     "Admin Total",
                                     "Admin Pmt Method",
                                     "Pickup Date",
                                     "Pickup Location",
                                     "Pickup Address",
                                     "Pickup City",
                                     "Pickup State",
                                     "Pickup Zip",
                                     "Pickup Phone",
                                     "Pickup Contact(s)",
                                     "Hotel Room At Pickup",
                                     "First Drive",
                                     "Ending Date",
                                     "Ending Location",
                                     "Ending Address",
                                     "Ending City",
                                     "Ending State",
                                     "Ending Zip",
                                     "Ending Phone",
                                     "Minimum Bunks",
                                     "Passengers",
                                     "Pickup Notes",
                                     "Bus/Trailer Commision/Day",
                                     "Bus/Trailer Commision/Month",
                                     "Misc 2 Description",
                                     "Misc 3 Description",
                                     "Misc 4 Description"};
        // Headers are matched exactly and in order, including the repeated "Rate Type" and "Misc.
        // Total" texts.
        for (int c = 0; c < 102; ++c)
            QCOMPARE(g->textMatrix(0, c), headers[c]);

        // The rate and total columns, the four bus budget figures and the two commission columns
        // take the money format, and every other column has none. The three id columns, 2, 6 and
        // 8, are the only hidden ones.
        const QList<int> money = {9,  10, 11, 12, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 39, 41, 43, 44, 46,
                                  47, 49, 50, 52, 53, 55, 56, 58, 59, 61, 62, 64, 66, 68, 71, 73, 75, 97, 98};
        for (int c = 0; c < 102; ++c) {
            QCOMPARE(g->colHidden(c), c == 2 || c == 6 || c == 8);
            QCOMPARE(g->colFormat(c), money.contains(c) ? QString("$#,###.##") : QString());
            // Every column, fixed ones included, is centred both ways.
            QCOMPARE(g->colAlignment(c), Qt::AlignHCenter | Qt::AlignVCenter);
        }
    }

    void itemsGridKeepsStoredTexts()
    {
        FrmRentalEntry* f = open();
        platform::Grid* g = f->vsfgItems;
        QStringList cells;
        for (int c = 0; c < 102; ++c)
            cells << QString();
        // A full 102-cell row is added with raw texts, some empty, and then formatted.
        cells[0] = "1";
        cells[2] = "17";
        cells[9] = "1234.5";
        cells[20] = "two\tparts";
        g->addItem(cells);
        f->FormatItemsGrid();
        // textMatrix returns the stored "1234.5" while displayText returns the formatted
        // "$1,234.5", so formatting does not change the stored text.
        QCOMPARE(g->textMatrix(1, 9), QString("1234.5"));
        QCOMPARE(g->displayText(1, 9), QString("$1,234.5"));
        // A hidden id keeps its text; a tab inside a cell stays in its cell.
        QCOMPARE(g->textMatrix(1, 2), QString("17"));
        QCOMPARE(g->textMatrix(1, 20), QString("two\tparts"));
        QCOMPARE(g->textMatrix(1, 21), QString());

        // Clearing the tour header also empties the grid back to its lone header row.
        f->ClearTourHeader();
        QCOMPARE(g->rows(), 1);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestRentalEntry)
#include "tst_rentalentry.moc"
