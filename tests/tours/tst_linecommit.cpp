/*
 * Tests how bus lines move between the tour editor's boxes and its line grid. The editor's boxes
 * are filled and Update commits them as a row, either new or replacing the line loaded for
 * editing. Grid rows are read back by cell, and the arrows reorder them. Rows placed straight into
 * the grid are loaded into the editor to check how odd cell texts are read. Each test gets a fresh
 * database, three buses, two drivers and a message script that records every message shown.
 */
#include "TourData.h"
#include "core/Globals.h"
#include "core/Screen.h"
#include "invoicing/TourLineColumns.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
#include "support/Fixture.h"
#include "tours/FrmRentalEntry.h"
#include "tours/TourScreens.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace tours;
using namespace tourdata;

namespace {

// Grid columns holding payer texts. Loading a row with all of these set to one payer checks that
// payer's option for every charge.
const QList<int> kPayerCols = {24, 27, 30, 34, 38, 42, 45, 48, 51, 54, 57, 60, 63, 65, 67, 69, 72, 74, 76};

} // namespace

// Bus lines between the editor and the grid: Update (in place or added),
// New, Remove, the two arrows and a grid line loaded back into the editor.
class TestLineCommit : public QObject {
    Q_OBJECT

    FrmRentalEntry* f = nullptr;
    // Records the messages the code would show. A new one is made in init and deleted in cleanup,
    // so expectations never carry across tests.
    testsupport::MessageScript* msgs = nullptr;
    // Database ids of the buses and drivers added in init. Rows should hold these ids in their id
    // cells.
    qint64 coachA = 0, coachB = 0, coachC = 0, amy = 0, zed = 0;

    // Loads the editor with tab 1 current, the one where commit fills the line boxes.
    void open()
    {
        f = core::Screens::load<FrmRentalEntry>("frmRentalEntry");
        QVERIFY(f);
        f->SSTab1->setCurrentIndex(1);
    }

    platform::Grid* grid() const { return f->vsfgItems; }

    // Every cell of grid row r, header row 0 included when r is 0.
    QStringList row(int r) const
    {
        QStringList out;
        for (int c = 0; c < grid()->cols(); ++c)
            out << grid()->textMatrix(r, c);
        return out;
    }

    // Cells of one column from row 1 down, skipping the header. Column 0 holds line numbers, 1 the
    // bus name and 20 the price notes.
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r < grid()->rows(); ++r)
            out << grid()->textMatrix(r, col);
        return out;
    }

    // Commits a line of this bus on these days through the editor.
    void commit(const QString& bus, const QDate& start, const QString& notes = QString())
    {
        f->cmbBus->setText(bus);
        f->dtStart->setDate(start);
        f->dtEnd->setDate(start.addDays(4));
        f->txtPriceNotes->setText(notes);
        f->btnUpdate->click();
    }

    // Five lines of buses A, B, C, A, B on successive weeks, notes "1" to "5".
    void fiveLines()
    {
        const QStringList buses = {"Coach A", "Coach B", "Coach C", "Coach A", "Coach B"};
        for (int i = 0; i < buses.size(); ++i)
            commit(buses[i], QDate(2024, 3, 1).addDays(7 * i), QString::number(i + 1));
        // Six rows means the header plus five lines.
        QCOMPARE(grid()->rows(), 6);
    }

    // Clicks line r of the grid as a user does.
    void clickLine(int r)
    {
        // Selects row r by code, then calls the loader that a real mouse click reaches, as
        // mouseClickLoadsTheLine shows.
        grid()->select(r, 3);
        f->LoadItemFromGrid();
    }

    // A grid line as a load would give it, for the editor to read back.
    QStringList gridLine(int number) const
    {
        QStringList cells(invoicing::tourline::ColumnCount);
        cells[0] = QString::number(number);
        cells[1] = "Coach A";
        cells[2] = QString::number(coachA);
        cells[3] = "3/1/2024";
        cells[4] = "3/10/2024";
        for (int c : {22, 32, 36, 40})
            cells[c] = "Per Day";
        for (int c : kPayerCols)
            cells[c] = "Contract";
        return cells;
    }

private slots:
    void initTestCase() { tours::registerScreens(); }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("Admin");
        // Sets every default payer to "Contract", so payers left unset commit as "Contract", as
        // committedCells checks at column 24.
        gDefaultPayer.fill("Contract");
        coachA = addBus("Coach A");
        coachB = addBus("Coach B");
        coachC = addBus("Coach C");
        amy = addDriver("Amy");
        zed = addDriver("Zed");
        msgs = new testsupport::MessageScript;
    }

    void cleanup()
    {
        core::Screens::reset();
        delete msgs;
        msgs = nullptr;
        f = nullptr;
    }

    void updateAddsALineAndPrefillsTheNext()
    {
        open();
        commit("Coach A", QDate(2024, 3, 1));
        commit("Coach B", QDate(2024, 3, 8));
        commit("Coach C", QDate(2024, 3, 15));
        // A fourth line committed from tab 1. After Update the editor jumps back to tab 0, which
        // the check below expects.
        f->SSTab1->setCurrentIndex(1);
        f->cmbBus->setText("Coach A");
        f->dtStart->setDate(QDate(2024, 7, 1));
        f->dtEnd->setDate(QDate(2024, 7, 5));
        f->txtDiscountDays->setText("1");
        f->txtTravelIn->setText("2");
        f->txtTravelOut->setText("1.5");
        f->txtTotalMiles->setStoredText("1,200");
        f->btnUpdate->click();

        QCOMPARE(column(0), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(column(1), QStringList({"Coach A", "Coach B", "Coach C", "Coach A"}));
        QCOMPARE(grid()->textMatrix(4, 3), QString("7/1/2024"));
        // Total miles stays in the grid exactly as typed, "1,200".
        QCOMPARE(grid()->textMatrix(4, 19), QString("1,200"));
        QCOMPARE(f->SSTab1->currentIndex(), 0);
        // The editor starts the next line where the last one left off.
        QCOMPARE(f->txtTourItemID->text(), QString());
        QCOMPARE(f->cmbBus->listIndex(), -1);
        QCOMPARE(f->dtStart->date(), QDate(2024, 7, 1));
        QCOMPARE(f->dtEnd->date(), QDate(2024, 7, 5));
        QCOMPARE(f->txtDiscountDays->text(), QString("1"));
        QCOMPARE(f->txtTravelIn->text(), QString("2"));
        QCOMPARE(f->txtTravelOut->text(), QString("1.5"));
        // The prefilled next line keeps the dates and day counts. The bus is cleared, and total
        // miles keeps only the leading number "1" of "1,200".
        QCOMPARE(f->txtTotalMiles->storedText(), QString("1"));
        QVERIFY(msgs->shown().isEmpty());
    }

    void updateReplacesTheEditedLineInPlace()
    {
        open();
        fiveLines();
        QList<QStringList> before;
        for (int r = 1; r <= 5; ++r)
            before << row(r);
        clickLine(2);
        QCOMPARE(f->txtTourItemID->text(), QString("2"));
        QCOMPARE(f->cmbBus->text(), QString("Coach B"));
        f->cmbBus->setText("Coach C");
        f->btnUpdate->click();

        QCOMPARE(column(0), QStringList({"1", "2", "3", "4", "5"}));
        QCOMPARE(column(1), QStringList({"Coach A", "Coach C", "Coach C", "Coach A", "Coach B"}));
        for (int r : {1, 3, 4, 5})
            QCOMPARE(row(r), before[r - 1]);
        QCOMPARE(grid()->textMatrix(2, 2), QString::number(coachC));
        // The replaced row keeps its notes "2" and gets Coach C's id in column 2, while rows 1, 3,
        // 4 and 5 stay as they were.
        QCOMPARE(grid()->textMatrix(2, 20), QString("2"));
        QCOMPARE(grid()->row(), 2);
        QCOMPARE(f->txtTourItemID->text(), QString());
    }

    // The editor follows its line when the arrows move it, so a later Update
    // changes that line and only that line.
    void movedEditedLineIsTheOneUpdated()
    {
        open();
        fiveLines();
        clickLine(3);
        f->btnBuggyUp->click();
        QCOMPARE(column(20), QStringList({"1", "3", "2", "4", "5"}));
        QCOMPARE(f->txtTourItemID->text(), QString("2"));
        QList<QStringList> moved;
        for (int r = 1; r <= 5; ++r)
            moved << row(r);
        f->txtPriceNotes->setText("changed");
        f->btnUpdate->click();
        QCOMPARE(column(20), QStringList({"1", "changed", "2", "4", "5"}));
        for (int r : {1, 3, 4, 5})
            QCOMPARE(row(r), moved[r - 1]);

        // Another line moved onto the edited one pushes it along.
        clickLine(2);
        grid()->select(1, 3);
        f->btnBuggyDown->click();
        QCOMPARE(column(20), QStringList({"changed", "1", "2", "4", "5"}));
        QCOMPARE(f->txtTourItemID->text(), QString("1"));
        f->txtPriceNotes->setText("again");
        f->btnUpdate->click();
        QCOMPARE(column(20), QStringList({"again", "1", "2", "4", "5"}));
    }

    void committedCells()
    {
        open();
        f->cmbBus->setText("Coach B");
        f->dtStart->setDate(QDate(2024, 12, 30));
        f->dtEnd->setDate(QDate(2025, 1, 2));
        // Only the first line sets these payers. Its DOT and fuel payer cells are checked below at
        // columns 34 and 60.
        f->payer[chDOT].driver->setChecked(true);
        f->payer[chFuel].client->setChecked(true);
        // The admin total is stored rounded to two places, half to even: 0.125 gives 0.12,
        // "$1,200.375" gives 1200.38, and an empty box gives "0".
        f->totalBox[chAdmin]->setStoredText("0.125");
        f->btnUpdate->click();
        f->cmbBus->setText("Coach A");
        f->cmbDriver->setText("Zed");
        f->cmbAddDriver->setText("Amy");
        f->totalBox[chAdmin]->setStoredText("$1,200.375");
        f->btnUpdate->click();
        f->cmbBus->setText("Coach C");
        f->totalBox[chAdmin]->setStoredText("");
        f->btnUpdate->click();

        const QStringList first = row(1);
        // Each committed row has 102 cells. Dates show month/day/year without leading zeros.
        QCOMPARE(first.size(), 102);
        QCOMPARE(first[1], QString("Coach B"));
        QCOMPARE(first[2], QString::number(coachB));
        QCOMPARE(first[3], QString("12/30/2024"));
        QCOMPARE(first[4], QString("1/2/2025"));
        // No driver chosen: empty names and ids.
        for (int c : {5, 6, 7, 8})
            QCOMPARE(first[c], QString());
        QCOMPARE(first[34], QString("Driver Collect"));
        QCOMPARE(first[60], QString("Client Resp"));
        QCOMPARE(first[24], QString("Contract"));
        QCOMPARE(first[75], QString("0.12"));
        const QStringList second = row(2);
        QCOMPARE(second[5], QString("Zed"));
        QCOMPARE(second[6], QString::number(zed));
        QCOMPARE(second[7], QString("Amy"));
        QCOMPARE(second[8], QString::number(amy));
        QCOMPARE(second[75], QString("1200.38"));
        QCOMPARE(row(3)[75], QString("0"));
    }

    // A line committed, loaded back and committed again is the same line.
    void lineSurvivesTheRoundTrip()
    {
        open();
        f->cmbBus->setText("Coach B");
        f->cmbDriver->setText("Amy");
        f->cmbAddDriver->setText("Zed");
        f->dtStart->setDate(QDate(2024, 4, 2));
        f->dtEnd->setDate(QDate(2024, 5, 20));
        f->txtDiscountDays->setText("2");
        f->txtTravelIn->setText("1");
        f->txtTravelOut->setText("1");
        f->txtTotalMiles->setStoredText("2400");
        // The notes contain an apostrophe, and the pickup note below spans two lines. The round
        // trip must keep both.
        f->txtPriceNotes->setText("O'Hara's notes");
        f->rateBox[chBus]->setStoredText("1250");
        f->rateBox[chDriver]->setStoredText("300");
        f->rateBox[chSatellite]->setStoredText("15");
        f->rateBox[chInternet]->setStoredText("7.5");
        f->rateBox[chHotelBuyOut]->setStoredText("120");
        f->rateBox[chFuel]->setStoredText("0.85");
        f->totalBox[chCleaning]->setStoredText("450");
        f->totalBox[chMisc]->setStoredText("100");
        f->descBox[chMisc]->setText("Tips");
        f->descBox[chCarpet]->setText("Extra");
        f->totalBox[chCarpet]->setStoredText("75");
        f->descBox[chAdmin]->setText("Admin fee");
        f->totalBox[chAdmin]->setStoredText("99.5");
        f->payer[chFuel].driver->setChecked(true);
        f->payer[chHotelBuyOut].client->setChecked(true);
        f->txtPickupLocation->setText("Arena");
        f->cmbPickupState->setText("TN");
        f->cmbEndState->setText("GA");
        f->txtPickupNote->setPlainText("Gate 4\nask for Sam");
        f->txtMinBunks->setText("12");
        f->btnUpdate->click();
        const QStringList committed = row(1);
        QCOMPARE(committed[75], QString("99.5"));

        clickLine(1);
        QCOMPARE(f->txtTourItemID->text(), QString("1"));
        QCOMPARE(f->cmbPickupState->text(), QString("TN"));
        // Committing the loaded line again must give the same row cell for cell, with the same
        // line number.
        f->btnUpdate->click();
        QCOMPARE(row(1), committed);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("bus");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        // A user of type "User" is refused with an exclamation icon. An Admin with no bus is asked
        // for the required fields with no icon.
        QTest::addRow("no permission") << "User"
                                       << "Coach A"
                                       << "You do not have permission to update this record."
                                       << "Invalid Permission" << int(platform::MsgIcon::Exclamation);
        QTest::addRow("no bus") << "Admin"
                                << ""
                                << "Bus/Trailer Name and Billed Days are required before updating."
                                << "Required Fields" << int(platform::MsgIcon::None);
    }
    void refusals()
    {
        QFETCH(QString, userType);
        QFETCH(QString, bus);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(int, icon);
        open();
        commit("Coach A", QDate(2024, 3, 1), "kept");
        // The login changes after the first line is committed, so that line exists before the
        // refusal is tested.
        testsupport::loginAs(userType, {}, "other");
        f->cmbBus->setText(bus);
        f->txtPriceNotes->setText("in the editor");
        msgs->expect(text, title);
        f->btnUpdate->click();
        QVERIFY(msgs->allMet());
        QCOMPARE(int(msgs->shown().first().icon), icon);
        // A refused Update adds no row and leaves the editor's text in place.
        QCOMPARE(grid()->rows(), 2);
        QCOMPARE(f->txtPriceNotes->text(), QString("in the editor"));
    }

    void removeRenumbers()
    {
        open();
        fiveLines();
        clickLine(3);
        f->btnRemove->click();
        QCOMPARE(column(0), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(column(20), QStringList({"1", "2", "4", "5"}));
        QCOMPARE(f->txtTourItemID->text(), QString());
        QCOMPARE(f->txtPriceNotes->text(), QString());
        // With a new line in the editor Remove only clears the editor.
        f->txtPriceNotes->setText("typed");
        f->btnRemove->click();
        QCOMPARE(column(20), QStringList({"1", "2", "4", "5"}));
        QCOMPARE(f->txtPriceNotes->text(), QString());
    }

    void arrows_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<int>("selected");
        // Each row gives the line count, the row selected before the click (−1 for none), the
        // direction, the notes order expected after the click and the row selected after it. At
        // either end nothing moves and the selection stays.
        QTest::addRow("up on line 3") << 3 << 3 << true << QStringList{"1", "3", "2"} << 2;
        QTest::addRow("down on line 1") << 3 << 1 << false << QStringList{"2", "1", "3"} << 2;
        QTest::addRow("up on line 1") << 3 << 1 << true << QStringList{"1", "2", "3"} << 1;
        QTest::addRow("down on the last") << 3 << 3 << false << QStringList{"1", "2", "3"} << 3;
        QTest::addRow("up, no lines") << 0 << -1 << true << QStringList{} << -1;
        QTest::addRow("down, no lines") << 0 << -1 << false << QStringList{} << -1;
    }
    void arrows()
    {
        QFETCH(int, lines);
        QFETCH(int, current);
        QFETCH(bool, up);
        QFETCH(QStringList, notes);
        QFETCH(int, selected);
        open();
        for (int i = 0; i < lines; ++i)
            commit("Coach A", QDate(2024, 3, 1), QString::number(i + 1));
        // With no lines there is nothing to select, and the arrow must simply do nothing.
        if (current > 0)
            grid()->select(current, 3);
        (up ? f->btnBuggyUp : f->btnBuggyDown)->click();
        QCOMPARE(column(20), notes);
        QStringList numbers;
        for (int i = 1; i <= lines; ++i)
            numbers << QString::number(i);
        QCOMPARE(column(0), numbers);
        QCOMPARE(grid()->row(), selected);
        // No line was loaded for editing, so moving rows leaves the editor without a line number.
        QCOMPARE(f->txtTourItemID->text(), QString());
    }

    void newOnAnEmptyGridOnlyResets()
    {
        open();
        f->dtStart->setDate(QDate(2020, 1, 1));
        f->txtTravelIn->setText("3");
        f->btnNewBus->click();
        // New resets the start date to today and clears the day boxes. With no grid rows it adds
        // nothing.
        QCOMPARE(f->dtStart->date(), QDate::currentDate());
        QCOMPARE(f->txtTravelIn->text(), QString());
        QCOMPARE(grid()->rows(), 1);
    }

    void pickupTabUpdateIsTheSame()
    {
        open();
        f->SSTab1->setCurrentIndex(2);
        f->cmbBus->setText("Coach A");
        f->txtPickupLocation->setText("Arena");
        // Update on tab 2 commits the same way. It adds row 1, with the pickup location in column
        // 78, and clears the editor.
        f->btnUpdate2->click();
        QCOMPARE(grid()->rows(), 2);
        QCOMPARE(grid()->textMatrix(1, 78), QString("Arena"));
        QCOMPARE(f->SSTab1->currentIndex(), 0);
        QCOMPARE(f->txtPickupLocation->text(), QString());
    }

    // The pickup tab's Update reads the line's dates: one that is not a date
    // adds nothing and brings the pricing tab forward, the box focused.
    void updateTakesOnlyDatesShown()
    {
        open();
        f->cmbBus->setText("Coach A");
        f->SSTab1->setCurrentIndex(2);
        // Types "02302024", which is not a valid date, into the end date and then clicks Update on
        // the pickup tab.
        testsupport::clickAfterTypingDate(f->dtEnd, "02302024", f->btnUpdate2, "End Date");
        QCOMPARE(grid()->rows(), 1);
        // Nothing is added, tab 1 comes forward, and the bus name typed stays put.
        QCOMPARE(f->SSTab1->currentIndex(), 1);
        QCOMPARE(f->cmbBus->text(), QString("Coach A"));
    }

    // ---- a grid line back into the editor

    void headerOrEmptyGridChangesNothing()
    {
        open();
        f->txtPriceNotes->setText("kept");
        // With only the header row there is nothing to load, so the typed notes stay and no line
        // number is set.
        f->LoadItemFromGrid();
        QCOMPARE(f->txtTourItemID->text(), QString());
        QCOMPARE(f->txtPriceNotes->text(), QString("kept"));
    }

    void mouseClickLoadsTheLine()
    {
        open();
        fiveLines();
        f->SSTab1->setCurrentIndex(0);
        // The window must be shown and exposed before visualRect gives a real cell to click.
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const QRect cell = grid()->visualRect(grid()->model()->index(4, 3));
        QVERIFY(cell.isValid());
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f->txtTourItemID->text(), QString("4"));
        QCOMPARE(f->txtPriceNotes->text(), QString("4"));
    }

    void inactiveBusAndDriverAddedOnce()
    {
        open();
        QStringList cells = gridLine(1);
        // Bus 77 and the driver 88 are in no list. Loading must add them as entries so the names
        // and ids can be shown.
        cells[1] = "Old Coach";
        cells[2] = "77";
        cells[5] = cells[7] = "Gone Driver";
        cells[6] = cells[8] = "88";
        grid()->addItem(cells);
        QStringList second = gridLine(2);
        grid()->addItem(second);
        const int buses = f->cmbBus->count();
        const int drivers = f->cmbDriver->count();
        // A second load finds the added entries already there and adds nothing. The commission
        // lists grow with the bus list, and the new bus's entry is "0".
        for (int click = 0; click < 2; ++click) {
            clickLine(1);
            QCOMPARE(f->cmbBus->count(), buses + 1);
            QCOMPARE(f->cmbBusCommRate.size(), buses + 1);
            QCOMPARE(f->cmbBusCommRatePercent.size(), buses + 1);
            QCOMPARE(f->cmbBus->text(), QString("Old Coach"));
            QCOMPARE(f->cmbBus->currentId(), QString("77"));
            QCOMPARE(f->cmbBusCommRate.last(), QString("0"));
            QCOMPARE(f->cmbDriver->count(), drivers + 1);
            QCOMPARE(f->cmbAddDriver->count(), drivers + 1);
            QCOMPARE(f->cmbDriver->currentId(), QString("88"));
            QCOMPARE(f->cmbAddDriver->text(), QString("Gone Driver"));
        }
        // A line without drivers leaves the drivers chosen before.
        clickLine(2);
        QCOMPARE(f->cmbBus->text(), QString("Coach A"));
        QCOMPARE(f->cmbDriver->text(), QString("Gone Driver"));
    }

    void unitCountsFromTotalAndRate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("units"); // empty: the box keeps what the dates gave it
        // Units are total ÷ rate: 1500 ÷ 250 = 6, and 1000 ÷ 300 shows 15 significant digits. A
        // zero, empty or non-number rate leaves the billed days from the dates.
        QTest::addRow("whole") << "250"
                               << "1500"
                               << "6";
        QTest::addRow("fifteen digits") << "300"
                                        << "1000"
                                        << "3.33333333333333";
        QTest::addRow("rate 0") << "0"
                                << "1000" << QString();
        QTest::addRow("no rate") << ""
                                 << "1000" << QString();
        QTest::addRow("odd texts") << "abc"
                                   << "$5" << QString();
    }
    void unitCountsFromTotalAndRate()
    {
        QFETCH(QString, rate);
        QFETCH(QString, total);
        QFETCH(QString, units);
        open();
        QStringList cells = gridLine(1);
        // Rate and total cell pairs read by the bus, satellite and internet unit boxes checked
        // below.
        for (int c : {21, 35, 39})
            cells[c] = rate;
        for (int c : {23, 37, 41})
            cells[c] = total;
        grid()->addItem(cells);
        clickLine(1);
        const QString expected = units.isEmpty() ? f->txtBilledDays->text() : units;
        QCOMPARE(f->txtBusDays->text(), expected);
        QCOMPARE(f->txtSatDays->text(), expected);
        QCOMPARE(f->txtIntDays->text(), expected);
    }

    void payerAndRateTypeFromTheCells_data()
    {
        QTest::addColumn<QString>("payer");
        QTest::addColumn<int>("option"); // 0 contract, 1 driver, 2 client
        QTest::addRow("contract") << "Contract" << 0;
        QTest::addRow("driver collect") << "Driver Collect" << 1;
        QTest::addRow("client resp") << "Client Resp" << 2;
        // Payer texts match only exactly. Empty text and lower-case "contract" both fall to the
        // client option.
        QTest::addRow("empty") << "" << 2;
        QTest::addRow("other case") << "contract" << 2;
    }
    void payerAndRateTypeFromTheCells()
    {
        QFETCH(QString, payer);
        QFETCH(int, option);
        open();
        QStringList cells = gridLine(1);
        for (int c : kPayerCols)
            cells[c] = payer;
        // "Weekly" is not one of the bus rate types listed.
        cells[22] = "Weekly";
        grid()->addItem(cells);
        clickLine(1);
        for (size_t c = 0; c < ChargeCount; ++c) {
            QRadioButton* on = option == 0   ? f->payer[c].contract
                               : option == 1 ? f->payer[c].driver
                                             : f->payer[c].client;
            QVERIFY2(on->isChecked(), qPrintable(on->objectName()));
        }
        // A rate type that is not in the list leaves none chosen.
        QCOMPARE(f->cmbBusRateType->listIndex(), -1);
    }

    void adminTotalRounded_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("box");
        // The loaded admin total rounds half to even. "99.999" rounds to "100", and empty or
        // non-number text gives "0".
        QTest::addRow("half down to even") << "0.125"
                                           << "0.12";
        QTest::addRow("half up to even") << "0.375"
                                         << "0.38";
        QTest::addRow("whole") << "100"
                               << "100";
        QTest::addRow("rounds up") << "99.999"
                                   << "100";
        QTest::addRow("empty") << ""
                               << "0";
        QTest::addRow("no number") << "n/a"
                                   << "0";
    }
    void adminTotalRounded()
    {
        QFETCH(QString, cell);
        QFETCH(QString, box);
        open();
        QStringList cells = gridLine(1);
        cells[75] = cell;
        grid()->addItem(cells);
        clickLine(1);
        QCOMPARE(f->totalBox[chAdmin]->storedText(), box);
    }

    void oddCellsRaiseNothing()
    {
        open();
        // The start date is set first, so the check below can see that the unreadable date cell
        // leaves it unchanged.
        f->dtStart->setDate(QDate(2024, 1, 15));
        QStringList cells = gridLine(1);
        cells[3] = "not a date";
        cells[4] = "";
        // Column 81 holds a state that is not in the list, so no state is chosen. Column 97's text
        // "abc" is copied into the commission box as is.
        cells[81] = "Atlantis";
        cells[97] = "abc";
        grid()->addItem(cells);
        clickLine(1);
        QCOMPARE(f->dtStart->date(), QDate(2024, 1, 15));
        QCOMPARE(f->cmbPickupState->listIndex(), -1);
        QCOMPARE(f->txtCommission->storedText(), QString("abc"));
        // None of these odd cells shows a message.
        QVERIFY(msgs->shown().isEmpty());
    }
};

ZV_TEST_MAIN(TestLineCommit)
#include "tst_linecommit.moc"
