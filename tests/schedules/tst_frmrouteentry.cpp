/*
 * Drives the route editor screen against a scripted map, on a fresh database that init() seeds
 * with one customer, two tours, four buses and the routes of two buses no longer on the tour. The
 * helpers find controls by object name, choose tours and buses through the pick lists, add stops
 * by clicking Update and read the grid back one column at a time, so every test goes through the
 * screen's own handlers. stored() turns the TourRoute table into comparable strings, so the save
 * tests can check the whole table before and after a click. Each test calls open() itself, and
 * cleanup clears the screens, the map and the data-folder variable between tests.
 */
#include "core/Globals.h"
#include "core/InstallationSettings.h"
#include "core/Lookups.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "platform/Grid.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "schedules/FrmRouteEntry.h"
#include "schedules/ScheduleScreens.h"
#include "support/Fixture.h"
#include "support/ScriptedMap.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using schedules::FrmRouteEntry;
using testsupport::MessageScript;

namespace {
// kNotFound is the title shown with each "could not be found" message; kInvalid is the title shown
// with the "is not a number" refusal.
const QString kNotFound = "Invalid Location";
const QString kInvalid = "Invalid Entry";
} // namespace

// The route editor with a scripted map: the lists, loading, the stops'
// editing with their legs, and Save and Copy To All on both engines.
class TestFrmRouteEntry : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::ScriptedMap> map;
    // Set by open(). Every control helper below reads through it, so each test must call open()
    // before using them.
    FrmRouteEntry* f = nullptr;
    // Ids of the rows that init() inserts. The database is recreated for each test, so the ids are
    // recreated too.
    qint64 acme = 0, spring = 0, solo = 0, coachA = 0, coachB = 0, coachY = 0, trailerZ = 0;

    // Finds a child control of the screen by object name. W defaults to QLineEdit because most
    // fields these tests touch are text boxes.
    template <class W = QLineEdit>
    W* c(const QString& name)
    {
        return testsupport::control<W>(f, name);
    }
    // Once a route is loaded, row 0 of this grid is the header and stops start at row 1.
    platform::Grid* grid() { return c<platform::Grid>("vsfgRouteList"); }
    platform::PickList* list(const QString& name) { return c<platform::PickList>(name); }
    // Ids are handled as text because the pick lists and the grid hold them as strings.
    QString id(qint64 v) { return QString::number(v); }

    void open()
    {
        // Returns null if the name was not registered, which is why initTestCase registers the
        // schedule screens.
        f = core::Screens::load<FrmRouteEntry>("frmRouteEntry");
        QVERIFY(f);
    }
    // The tour is chosen by id rather than by index because the list order depends on customer
    // names.
    void chooseTour(qint64 tour) { list("TourCombo")->setCurrentId(id(tour)); }
    // The bus is chosen by index because a bus on two tour lines is listed twice, and the index
    // decides which of the two entries is used.
    void chooseBus(int index) { list("BusCombo")->setListIndex(index); }
    void click(const QString& button) { QTest::mouseClick(c<QPushButton>(button), Qt::LeftButton); }
    // By default the stop runs from May 1 to May 2, 2025. Clicking Update adds a new line, or
    // replaces the line whose number txtRowIndex holds.
    void enter(const QString& town, const QString& notes = QString(), const QDate& start = QDate(2025, 5, 1),
               const QDate& end = QDate(2025, 5, 2))
    {
        c("txtStartCityState")->setText(town);
        c<QDateEdit>("dtpStartDate")->setDate(start);
        c<QDateEdit>("dtpEndDate")->setDate(end);
        c("txtNotes")->setText(notes);
        click("btnAddUpdate");
    }
    // Calls the click handler directly after moving the row, so the entry fields and txtRowIndex
    // fill as they would for a user's click.
    void pick(int row)
    {
        grid()->setRow(row);
        f->vsfgRouteList_Click();
    }
    // Column `col` of every stop line, top to bottom.
    QStringList column(int col)
    {
        QStringList out;
        // Starts at 1 to skip the header. On a grid with no rows at all the loop returns an empty
        // list.
        for (int r = 1; r < grid()->rows(); ++r)
            out << grid()->textMatrix(r, col);
        return out;
    }
    // After enterThreeStops this reads "26 / 7.76".
    QString totals() { return c("txtTotalMileage")->text() + " / " + c("txtTotalHours")->text(); }
    // The bus list shows one entry per tour line, in line order. This is why spring lists Coach B,
    // Coach A and Coach B.
    void addLine(qint64 tour, int line, qint64 bus)
    {
        db::insertRow("TourItems", {{"ID", line}, {"TourID", tour}, {"BusID", bus}});
    }
    // Each stop written here has a zero leg and TotalHours 1. total becomes TotalMileage, which
    // the screen shows as the route's mileage.
    void storeStop(qint64 tour, qint64 bus, int row, const QString& town, int total = 0)
    {
        db::insertRow("TourRoute", {{"TourID", tour},
                                    {"BusID", bus},
                                    {"Row", row},
                                    {"CityState", town},
                                    {"MileageBetween", 0},
                                    {"TotalMileage", total},
                                    {"TotalHours", 1}});
    }
    // The stored routes as "tour:bus:row town miles hours running totalMiles totalHours".
    QStringList stored(const QString& prefix = QString())
    {
        QStringList out;
        // The rows are ordered by tour, bus and row, so comparisons do not depend on the order of
        // insertion.
        for (const db::Row& r : db::select("SELECT * FROM TourRoute ORDER BY TourID, BusID, Row"))
            out << QStringLiteral("%1:%2:%3 %4 %5 %6 %7 %8 %9")
                       .arg(r.text("TourID"), r.text("BusID"), r.text("Row"), r.text("CityState"))
                       .arg(r.number("MileageBetween"))
                       .arg(r.number("Hours"))
                       .arg(r.number("CumHours"))
                       .arg(r.integer("TotalMileage"))
                       .arg(r.integer("TotalHours"));
        // Callers end the prefix with ":" so that "3:1:" keeps bus 1 and drops bus 12, whose lines
        // begin "3:12:".
        return prefix.isEmpty() ? out : out.filter(QRegularExpression("^" + QRegularExpression::escape(prefix)));
    }
    // Three stops of Acme's spring tour on Coach B, entered through the screen.
    void enterThreeStops()
    {
        chooseTour(spring);
        chooseBus(0);
        enter("Nashville, TN", "load in", QDate(2025, 5, 1), QDate(2025, 5, 1));
        enter("Memphis, TN", "", QDate(2025, 5, 3), QDate(2025, 5, 4));
        enter("St. Louis, MO", "", QDate(2025, 5, 6), QDate(2025, 5, 7));
    }

private slots:
    // Registers the screens once, so open() can load frmRouteEntry by name.
    void initTestCase() { schedules::registerScreens(); }
    void init()
    {
        // Resets the global state, the database, the user name (saved as EnteredBy), the recorded
        // procedure calls and the settings, so every test starts from the same point.
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        gUsername = "planner";
        core::Procedures::reset();
        core::InstallationSettings::clear();
        map = std::make_unique<testsupport::ScriptedMap>();
        // Leg hours are given as fractions of a day: 0.1234 × 24 = 2.96, 0.2 × 24 = 4.8 and 0.25 ×
        // 24 = 6. The tests below expect the map to refuse Atlantis, TN and Springfield.
        map->place("Nashville, TN").place("Memphis, TN").place("St. Louis, MO", 2).place("Atlantis, TN", 0)
            .place("Springfield", 3).leg("Nashville, TN", "Memphis, TN", 12.5, 0.1234)
            .leg("Memphis, TN", "St. Louis, MO", 13.5, 0.2).leg("Nashville, TN", "St. Louis, MO", 300, 0.25);
        // Solo has no customer and is listed first, as " - Solo".
        acme = db::insert("Customer", {{"Name", "Acme"}, {"Inactive", 0}});
        spring = db::insert("Tour", {{"CustomerID", acme}, {"TourName", "Spring"}, {"Status", "Lead"}});
        solo = db::insert("Tour", {{"TourName", "Solo"}, {"Status", "Quote - Closed"}});
        coachB = db::insert("Bus", {{"Name", "Coach B"}, {"Inactive", 0}});
        coachA = db::insert("Bus", {{"Name", "Coach A"}, {"Inactive", 0}});
        trailerZ = db::insert("Bus", {{"Name", "Zed Trailer"}, {"Inactive", 0}});
        // coach Y is inactive. Because it has a stored route, it still appears in the bus list
        // under the REMOVED prefix.
        coachY = db::insert("Bus", {{"Name", "coach Y"}, {"Inactive", 1}});
        addLine(spring, 1, coachB);
        addLine(spring, 2, coachA);
        addLine(spring, 3, coachB);
        // Routes of buses that have left the tour.
        storeStop(spring, trailerZ, 1, "Memphis, TN");
        storeStop(spring, coachY, 1, "Nashville, TN");
    }
    void cleanup()
    {
        // Clears the open screens, drops the scripted map and unsets the data folder that the
        // offline-map test sets.
        core::Screens::reset();
        map.reset();
        qunsetenv("ZELVANTO_DATA");
    }

    void opensWithItsControlsAndTheMap()
    {
        open();
        QCOMPARE(f->caption(), QString("Route Entry/Edit"));
        const QList<std::pair<const char*, const char*>> captions = {
            {"btnAddUpdate", "Update"}, {"btnClearRow", "Clear Line"}, {"btnDelete", "Delete"},
            {"btnBuggyUp", "/\\  |"},   {"btnBuggyDown", " |   \\/"},  {"btnPrint", "Print"},
            {"btnCopyToAll", "Copy To All"}, {"btnViewMap", "View Map"}, {"btnSave", "Save"},
            {"btnExit", "Exit"}};
        for (const auto& [name, caption] : captions)
            QCOMPARE(c<QPushButton>(name)->text(), QString(caption));
        QCOMPARE(c<QCheckBox>("chkCopy")->text(), QString("Copy Route"));
        // Notes are capped at 500 characters.
        QCOMPARE(c("txtNotes")->maxLength(), 500);
        // The id lists are hidden and run alongside the visible lists, index for index.
        for (const char* hidden : {"TourIDCombo", "BusIDCombo"})
            QVERIFY(!list(hidden)->isVisible());
        QVERIFY(!c("txtRowIndex")->isVisible());
        // The start date defaults to today.
        QCOMPARE(c<QDateEdit>("dtpStartDate")->date(), QDate::currentDate());
        // Before a route loads, the grid has neither a header row nor columns.
        QCOMPARE(grid()->rows(), 0);
        QCOMPARE(grid()->cols(), 0);
        QCOMPARE(list("BusCombo")->count(), 0);
        QCOMPARE(list("TourCombo")->listIndex(), -1);

        // Tour list: every status, tours without a customer first; ids paired.
        QCOMPARE(list("TourCombo")->itemText(0), QString(" - Solo"));
        // Acme's tour comes second, and the hidden id list holds its id at the same index.
        QCOMPARE(list("TourCombo")->itemText(1), QString("Acme - Spring"));
        QCOMPARE(list("TourIDCombo")->itemText(1), id(spring));

        // The keyboard order.
        const QStringList order = {"TourCombo",    "BusCombo",      "txtStartCityState", "dtpStartDate",
                                   "dtpEndDate",   "txtNotes",      "btnAddUpdate",      "btnClearRow",
                                   "btnDelete",    "vsfgRouteList", "btnBuggyUp",        "btnBuggyDown",
                                   "txtTotalMileage", "btnPrint",   "btnCopyToAll",      "btnViewMap",
                                   "btnSave",      "btnExit",       "chkCopy",           "txtTotalHours"};
        // Walks the focus chain from TourCombo and records each listed name the first time it
        // appears. The 200-step cap ends the walk if a control is never reached.
        QWidget* w = c<QWidget>("TourCombo");
        QStringList seen;
        for (int i = 0; i < 200 && seen.size() < order.size(); ++i, w = w->nextInFocusChain())
            if (order.contains(w->objectName()) && !seen.contains(w->objectName()))
                seen << w->objectName();
        QCOMPARE(seen, order);

        // The map: one instance for the screen, hidden until View Map, saved and quit at the end.
        QCOMPARE(map->state().instances, 1);
        QVERIFY(!map->state().visible);
        QVERIFY(map->state().userControl);
        // Exit saves the map and quits it exactly once.
        click("btnExit");
        QVERIFY(map->state().saved);
        QCOMPARE(map->state().quits, 1);
    }

    void busesOfTheTourThenTheRemovedOnes()
    {
        // Both stops carry TotalMileage 500, which appears below as the route's mileage.
        storeStop(spring, coachB, 1, "Nashville, TN", 500);
        storeStop(spring, coachB, 2, "Memphis, TN", 500);
        open();
        chooseTour(spring);
        QStringList texts;
        for (int i = 0; i < list("BusCombo")->count(); ++i)
            texts << list("BusCombo")->itemText(i);
        // Removed buses follow the tour's lines. "coach Y" sorts before "Zed Trailer", which only
        // a case-insensitive order gives.
        QCOMPARE(texts, (QStringList{"Coach B", "Coach A", "Coach B", "REMOVED -- coach Y", "REMOVED -- Zed Trailer"}));
        QCOMPARE(list("BusIDCombo")->itemText(4), id(trailerZ));
        // Choosing a tour alone loads no route.
        QCOMPARE(grid()->rows(), 0);

        // Either entry of a bus on two lines loads its route, with its totals.
        chooseBus(2);
        QCOMPARE(column(3), (QStringList{"Nashville, TN", "Memphis, TN"}));
        QCOMPARE(grid()->textMatrix(0, 3), QString("City, State"));
        QCOMPARE(grid()->fixedRows(), 1);
        QVERIFY(grid()->colHidden(0) && grid()->colHidden(1));
        // The totals read 500 from TotalMileage and 1 from TotalHours of the stored stops.
        QCOMPARE(totals(), QString("500 / 1"));
        // Index 4 is the removed Zed Trailer, whose route stored in init() is loaded.
        chooseBus(4);
        QCOMPARE(column(3), QStringList{"Memphis, TN"});
        // A bus without stops leaves the header row and the totals shown before.
        chooseBus(1);
        QCOMPARE(grid()->rows(), 1);
        QCOMPARE(totals(), QString("0 / 1"));

        // A tour choice empties the grid entirely and keeps the totals.
        chooseTour(solo);
        QCOMPARE(grid()->rows(), 0);
        QCOMPARE(list("BusCombo")->count(), 0);
        QCOMPARE(totals(), QString("0 / 1"));
    }

    // Column 8 is a running sum of the hours in column 7. A row is painted once that sum reaches
    // 60.
    void loadShowsTheRollingHoursAndPaintsFrom60()
    {
        const auto add = [&](int row, const QDate& start, const QDate& end, double hours) {
            db::insertRow("TourRoute", {{"TourID", spring}, {"BusID", coachA}, {"Row", row}, {"CityState", "X"},
                                        {"StartDate", start}, {"EndDate", end}, {"MileageBetween", 100},
                                        {"Hours", hours}, {"CumHours", 0}, {"TotalMileage", 300},
                                        {"TotalHours", QVariant()}, {"Notes", "n"}});
        };
        // The Hours values 30, 29.99 and 0.01 make running sums of 30, 59.99 and 60. The stored
        // CumHours of 0 is not what the grid shows.
        add(1, QDate(2025, 5, 1), QDate(2025, 5, 1), 30);
        add(2, QDate(2025, 5, 9), QDate(2025, 5, 9), 29.99);
        add(3, QDate(2025, 5, 9), QDate(2025, 5, 10), 0.01);
        open();
        c("txtTotalHours")->setText("stale");
        chooseTour(spring);
        chooseBus(1);
        // Dates are shown as month/day/year with no zero padding.
        QCOMPARE(grid()->textMatrix(1, 4), QString("5/1/2025"));
        QCOMPARE(column(6), (QStringList{"100", "100", "100"}));
        QCOMPARE(column(8), (QStringList{"30", "59.99", "60"}));
        // A null TotalHours shows as an empty field, replacing "stale".
        QCOMPARE(totals(), QString("300 / "));
        const QColor paint = QColor::fromRgb(0xFFC0FF);
        QVERIFY(grid()->cellBackColor(2, 0) != paint);
        // Row 3 reaches exactly 60, so it is painted from column 0 to column 9. Row 2, at 59.99,
        // is not painted.
        QCOMPARE(grid()->cellBackColor(3, 0), paint);
        QCOMPARE(grid()->cellBackColor(3, 9), paint);

        // Under 60 after a change, the row stays painted until a reload.
        grid()->setTextMatrix(2, 7, "1");
        // FormatRouteGrid recomputes column 8 from column 7: 30, then 30 + 1 = 31, then 31 + 0.01
        // = 31.01.
        f->FormatRouteGrid();
        QCOMPARE(column(8), (QStringList{"30", "31", "31.01"}));
        QCOMPARE(grid()->cellBackColor(3, 5), paint);

        // Picking a line fills the entry fields only.
        pick(2);
        QCOMPARE(c("txtRowIndex")->text(), QString("2"));
        QCOMPARE(c("txtStartCityState")->text(), QString("X"));
        QCOMPARE(c<QDateEdit>("dtpStartDate")->date(), QDate(2025, 5, 9));
        QCOMPARE(c<QDateEdit>("dtpEndDate")->date(), QDate(2025, 5, 9));
        QCOMPARE(c("txtNotes")->text(), QString("n"));
        // Picking a line leaves the totals as they were.
        QCOMPARE(totals(), QString("300 / "));
        // A stale picked number survives a load.
        chooseBus(0);
        chooseBus(1);
        QCOMPARE(c("txtRowIndex")->text(), QString("2"));
        // Reloading reads the stored hours again and drops the edit made to the grid.
        QCOMPARE(column(8), (QStringList{"30", "59.99", "60"}));
    }

    void theFirstStopIsNeverLookedUp()
    {
        open();
        chooseTour(spring);
        chooseBus(0);
        enter("Atlantis, TN", "start");
        // The first line is numbered 1, and its leg reads 0 miles and 0 hours.
        QCOMPARE(column(2), QStringList{"1"});
        QCOMPARE(column(6), QStringList{"0"});
        QCOMPARE(column(7), QStringList{"0"});
        // Hidden columns 0 and 1 hold the tour and bus ids. Column 5 holds the end date and column
        // 9 the notes.
        QCOMPARE(grid()->textMatrix(1, 0), id(spring));
        QCOMPARE(grid()->textMatrix(1, 1), id(coachB));
        QCOMPARE(grid()->textMatrix(1, 5), QString("5/2/2025"));
        QCOMPARE(grid()->textMatrix(1, 9), QString("start"));
        QVERIFY(map->state().searches.isEmpty());
        // A successful Update clears the town field.
        QCOMPARE(c("txtStartCityState")->text(), QString());

        // The next stop cannot be placed from a town the map does not know: that town is named.
        MessageScript msgs;
        msgs.expect("The location: Atlantis, TN could not be found.", kNotFound);
        // The message names the earlier stop, not the new one. The line is not added, and the
        // typed town stays in the field.
        enter("Nashville, TN");
        QCOMPARE(grid()->rows(), 2);
        QCOMPARE(c("txtStartCityState")->text(), QString("Nashville, TN"));
        QVERIFY(msgs.allMet());
    }

    void updateComputesTheLegAndRefusesUnknownTowns()
    {
        open();
        MessageScript msgs;
        // Without a tour, Update refuses before it looks anything up.
        msgs.expect("You must select a Tour, Bus, and City/State before updating route informatino.",
                    "Required Information");
        enter("Nashville, TN");
        QCOMPARE(grid()->rows(), 0);

        enterThreeStops();
        QCOMPARE(column(2), (QStringList{"1", "2", "3"}));
        // The worked numbers: miles 12 and 14, hours 2.96 and 4.8, and running hours 2.96 and 2.96
        // + 4.8 = 7.76.
        QCOMPARE(column(6), (QStringList{"0", "12", "14"}));
        QCOMPARE(column(7), (QStringList{"0", "2.96", "4.8"}));
        QCOMPARE(column(8), (QStringList{"0", "2.96", "7.76"}));
        QCOMPARE(totals(), QString("26 / 7.76"));
        // LegMiles keeps the last leg computed, 14, as a 16-bit value.
        QCOMPARE(f->LegMiles, qint16(14));
        QCOMPARE(map->state().calculated, (QStringList{"St. Louis, MO", "Memphis, TN"}));
        QVERIFY(!map->state().visible);

        msgs.expect("The location: Atlantis, TN could not be found.", kNotFound);
        msgs.expect("The location: Springfield could not be found.", kNotFound);
        // Here the message names the new town, because that is the one the map cannot place from
        // St. Louis. No line is added and the totals are unchanged.
        enter("Atlantis, TN");
        enter("Springfield");
        QCOMPARE(grid()->rows(), 4);
        QCOMPARE(totals(), QString("26 / 7.76"));

        // Changing line 2 keeps its number and recomputes its own leg only.
        pick(2);
        c("txtStartCityState")->setText("St. Louis, MO");
        click("btnAddUpdate");
        QCOMPARE(column(3), (QStringList{"Nashville, TN", "St. Louis, MO", "St. Louis, MO"}));
        QCOMPARE(column(6), (QStringList{"0", "300", "14"}));
        // After an update the picked number is cleared, so the next Update adds a line.
        QCOMPARE(c("txtRowIndex")->text(), QString());
        // Changing line 1 makes it "0" and "0" again.
        pick(1);
        c("txtStartCityState")->setText("Memphis, TN");
        click("btnAddUpdate");
        QCOMPARE(column(6), (QStringList{"0", "300", "14"}));
        QCOMPARE(column(7), (QStringList{"0", "6", "4.8"}));
        // A picked number past the grid adds a line.
        c("txtRowIndex")->setText("9");
        enter("Nashville, TN");
        QCOMPARE(column(2), (QStringList{"1", "2", "3", "4"}));
        QVERIFY(msgs.allMet());
    }

    void movesAndDeleteRecomputeTheLegs()
    {
        open();
        enterThreeStops();
        // Move line 2 up: it becomes the first stop, and lines 2 and 3 get new legs.
        grid()->setRow(2);
        click("btnBuggyUp");
        QCOMPARE(column(3), (QStringList{"Memphis, TN", "Nashville, TN", "St. Louis, MO"}));
        QCOMPARE(column(2), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(4), (QStringList{"5/3/2025", "5/1/2025", "5/6/2025"}));
        // Memphis is now first, with 0. Nashville from Memphis is 12, and St. Louis from Nashville
        // is 300 miles and 6 hours. The dates in column 4 move with their lines.
        QCOMPARE(column(6), (QStringList{"0", "12", "300"}));
        QCOMPARE(column(7), (QStringList{"0", "2.96", "6"}));
        QCOMPARE(grid()->row(), 1);
        // The totals are 12 + 300 = 312 miles and 2.96 + 6 = 8.96 hours.
        QCOMPARE(totals(), QString("312 / 8.96"));
        // Up on line 1 and down on the last change nothing, the picked line included.
        pick(3);
        click("btnBuggyDown");
        grid()->setRow(1);
        click("btnBuggyUp");
        QCOMPARE(column(3), (QStringList{"Memphis, TN", "Nashville, TN", "St. Louis, MO"}));
        QCOMPARE(c("txtRowIndex")->text(), QString("3"));
        // Move line 1 down.
        grid()->setRow(1);
        click("btnBuggyDown");
        QCOMPARE(column(3), (QStringList{"Nashville, TN", "Memphis, TN", "St. Louis, MO"}));
        QCOMPARE(column(6), (QStringList{"0", "12", "14"}));
        QCOMPARE(grid()->row(), 2);
        // A move that takes effect clears the picked number.
        QCOMPARE(c("txtRowIndex")->text(), QString());

        // Delete: asked first; a No keeps the line.
        MessageScript msgs;
        msgs.expect("Are you sure you want to delete the selected row?", "Delete Confirmation",
                    platform::MsgResult::No);
        pick(1);
        click("btnDelete");
        // Four rows are the header plus three stops.
        QCOMPARE(grid()->rows(), 4);
        msgs.expect("Are you sure you want to delete the selected row?", "Delete Confirmation",
                    platform::MsgResult::Yes);
        click("btnDelete");
        // After Nashville is deleted, Memphis becomes the first stop with 0. St. Louis keeps its
        // 14 miles and 4.8 hours from Memphis.
        QCOMPARE(column(3), (QStringList{"Memphis, TN", "St. Louis, MO"}));
        QCOMPARE(column(2), (QStringList{"1", "2"}));
        QCOMPARE(column(6), (QStringList{"0", "14"}));
        QCOMPARE(column(7), (QStringList{"0", "4.8"}));
        QCOMPARE(totals(), QString("14 / 4.8"));
        // Nothing picked, or a number the grid no longer has: Delete does nothing.
        click("btnDelete");
        c("txtRowIndex")->setText("5");
        click("btnDelete");
        // Three rows are the header plus the two stops left.
        QCOMPARE(grid()->rows(), 3);
        QVERIFY(msgs.allMet());
    }

    void aFailedLegShowsMinusOneAndLeavesTheTotals()
    {
        open();
        enterThreeStops();
        // A first stop is never looked up, so the map may not know it.
        pick(1);
        c("txtStartCityState")->setText("Atlantis, TN");
        click("btnAddUpdate");
        grid()->setRow(3);
        click("btnBuggyUp");
        QCOMPARE(column(3), (QStringList{"Atlantis, TN", "St. Louis, MO", "Memphis, TN"}));
        QCOMPARE(column(6), (QStringList{"0", "-1", "14"}));
        QCOMPARE(column(7), (QStringList{"0", "4.8", "4.8"}));
        QCOMPARE(totals(), QString("14 / 9.6"));
    }

    void saveStoresTheRouteOnce()
    {
        open();
        enterThreeStops();
        c("txtTotalHours")->setText("12.5");
        c<QCheckBox>("chkCopy")->setChecked(true);
        click("btnSave");
        // Saving a second time replaces the rows instead of adding them, and each save unticks
        // Copy Route.
        click("btnSave");
        QVERIFY(!c<QCheckBox>("chkCopy")->isChecked());
        const QString b = id(spring) + ":" + id(coachB);
        QCOMPARE(stored(b + ":"),
                 (QStringList{b + ":1 Nashville, TN 0 0 0 26 12", b + ":2 Memphis, TN 12 2.96 2.96 26 12",
                              b + ":3 St. Louis, MO 14 4.8 7.76 26 12"}));
        const auto row = db::selectFirst("SELECT * FROM TourRoute WHERE TourID = ? AND BusID = ? AND Row = 1",
                                         {spring, coachB});
        QCOMPARE(row->date("StartDate"), QDate(2025, 5, 1));
        QCOMPARE(row->text("Notes"), QString("load in"));
        QCOMPARE(row->text("EnteredBy"), QString("planner"));
        QVERIFY(row->dateTime("EnteredDate").isValid());
        QCOMPARE(core::GetRouteMileage(id(spring), id(coachB)), 26);

        c("txtTotalHours")->setText("13.5");
        // The thousands separator is accepted, and the value is stored as 1234.
        c("txtTotalMileage")->setText("1,234");
        click("btnSave");
        // 13.5 is stored as 14. Together with 12.5 becoming 12, this shows halves rounding to the
        // even number.
        QCOMPARE(db::scalar("SELECT MIN(TotalHours) FROM TourRoute WHERE BusID = ?", {coachB}).toInt(), 14);
        QCOMPARE(core::GetRouteMileage(id(spring), id(coachB)), 1234);

        // Reloaded, the stored route reads as it was saved.
        chooseBus(1);
        chooseBus(0);
        QCOMPARE(column(3), (QStringList{"Nashville, TN", "Memphis, TN", "St. Louis, MO"}));
        QCOMPARE(column(7), (QStringList{"0", "2.96", "4.8"}));
        // The reloaded totals are the saved values, not a new sum of the legs.
        QCOMPARE(totals(), QString("1234 / 14"));

        // Saving an empty grid removes the stored route.
        while (grid()->rows() > 1)
            grid()->removeItem(1);
        click("btnSave");
        // GetRouteMileage gives -1 once the tour and bus have no stored route.
        QCOMPARE(core::GetRouteMileage(id(spring), id(coachB)), -1);
    }

    void saveWithoutTourOrBusIsRefused()
    {
        open();
        MessageScript msgs;
        msgs.expect("You must select a Tour and Bus before saving.", "Not Enough Info");
        msgs.expect("You must select a route before copying.", "No Route Selected");
        msgs.expect("You must select a Tour and Bus before printing.", "Not Enough Info");
        chooseTour(spring);
        click("btnSave");
        click("btnCopyToAll");
        click("btnPrint");
        QVERIFY(msgs.allMet());
        for (const platform::Message& m : msgs.shown())
            QCOMPARE(int(m.icon), int(platform::MsgIcon::None));
        // The refused Print ran no procedure.
        QVERIFY(core::Procedures::calls().isEmpty());

        chooseBus(1);
        click("btnPrint");
        QCOMPARE(core::Procedures::calls().size(), 1);
        QCOMPARE(core::Procedures::calls()[0].first, QString("ShowBusRouteReport"));
        // With a bus chosen, Print runs ShowBusRouteReport with the tour id, the bus id and true.
        QCOMPARE(core::Procedures::calls()[0].second, (QVariantList{id(spring), id(coachA), true}));
    }

    void aRefusedOrFailedSaveChangesNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addRow("save") << "btnSave";
        QTest::addRow("copy to all") << "btnCopyToAll";
    }
    // Routes are stored on several tours and buses first, so that before covers the rows a copy
    // could overwrite.
    void aRefusedOrFailedSaveChangesNothing()
    {
        QFETCH(QString, button);
        storeStop(spring, coachB, 1, "Nashville, TN", 77);
        storeStop(spring, coachA, 1, "Memphis, TN", 88);
        storeStop(solo, coachA, 1, "St. Louis, MO", 99);
        const QStringList before = stored();
        open();
        enterThreeStops();
        MessageScript msgs;
        // Copy To All asks for confirmation before it checks anything, so each of its clicks needs
        // an answer.
        const auto confirm = [&] {
            if (button == "btnCopyToAll")
                msgs.expect(QString(), "Copy Confirmation", platform::MsgResult::Yes);
        };

        confirm();
        // The mileage is checked before any row is written.
        msgs.expect("Total Mileage: \"26 miles\" is not a number. Nothing was saved.", kInvalid);
        c("txtTotalMileage")->setText("26 miles");
        click(button);
        QCOMPARE(stored(), before);
        c("txtTotalMileage")->setText("26");

        // Two lines with one number: the database refuses the second row half-way.
        grid()->setTextMatrix(3, 2, "2");
        confirm();
        msgs.expect(QString());
        click(button);
        // The rows already written are rolled back, so the table matches before.
        QCOMPARE(stored(), before);
        QVERIFY(msgs.allMet());
        // No transaction is left open after the failure.
        QCOMPARE(db::gConn().transactionDepth(), 0);
    }

    void copyToAllWritesEachBusOnce()
    {
        // Trailer Z now has two stored stops, which the copy must replace with four.
        storeStop(spring, trailerZ, 2, "Springfield");
        storeStop(solo, coachA, 1, "St. Louis, MO", 99);
        open();
        enterThreeStops();
        enter("Nashville, TN");
        MessageScript msgs;
        msgs.expect("Are you sure you want to copy the selected route to all buses/trailers for this tour? This "
                    "will overwrite any existing routes for those buses/trailers.",
                    "Copy Confirmation", platform::MsgResult::No);
        click("btnCopyToAll");
        // A No answer writes nothing, so the four rows seeded so far remain.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM TourRoute").toInt(), 4);
        msgs.expect(QString(), "Copy Confirmation", platform::MsgResult::Yes);
        c<QCheckBox>("chkCopy")->setChecked(true);
        click("btnCopyToAll");
        QVERIFY(msgs.allMet());
        // Unlike Save, Copy To All leaves Copy Route ticked.
        QVERIFY(c<QCheckBox>("chkCopy")->isChecked());
        // Coach B (listed twice), Coach A and the two removed buses: four routes of four stops.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM TourRoute WHERE TourID = ?", {spring}).toInt(), 16);
        // Each of the four buses gets 16 / 4 = 4 rows. Trailer Z's earlier two rows are gone.
        for (qint64 bus : {coachB, coachA, coachY, trailerZ}) {
            QCOMPARE(db::scalar("SELECT COUNT(*) FROM TourRoute WHERE TourID = ? AND BusID = ?", {spring, bus})
                         .toInt(),
                     4);
            // 326 = 12 + 14 + 300. The fourth stop, Nashville after St. Louis, adds the 300-mile
            // leg.
            QCOMPARE(core::GetRouteMileage(id(spring), id(bus)), 326);
        }
        // The Solo tour's route is left as it was.
        QCOMPARE(stored(id(solo) + ":"), QStringList{id(solo) + ":" + id(coachA) + ":1 St. Louis, MO 0 0 0 99 1"});
    }

    void threeBusesAndFourStopsGiveTwelveRows()
    {
        // Without the removed buses' routes, the bus list is Coach B, Coach A, Coach B.
        db::execute("DELETE FROM TourRoute");
        addLine(spring, 4, trailerZ);
        open();
        enterThreeStops();
        enter("Nashville, TN");
        MessageScript msgs;
        msgs.expect(QString(), "Copy Confirmation", platform::MsgResult::Yes);
        click("btnCopyToAll");
        // Coach B's two entries produce one route, so three buses of four stops give 12 rows.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM TourRoute").toInt(), 12);
        QCOMPARE(db::scalar("SELECT COUNT(DISTINCT BusID) FROM TourRoute").toInt(), 3);
    }

    void aGridWithoutHeaderTakesLineOne()
    {
        open();
        c<QCheckBox>("chkCopy")->setChecked(true);
        MessageScript msgs;
        // With Copy Route ticked, choosing the bus shows a message and loads nothing.
        msgs.expect(QString(), "Copy Route");
        chooseTour(spring);
        chooseBus(1);
        // Nothing loaded means no header row either.
        QCOMPARE(grid()->rows(), 0);
        enter("Memphis, TN");
        QCOMPARE(grid()->rows(), 2);
        // The first Update builds the header and numbers the stop 1.
        QCOMPARE(grid()->textMatrix(0, 2), QString("Row"));
        QCOMPARE(column(2), QStringList{"1"});
        click("btnSave");
        QCOMPARE(stored(id(spring) + ":" + id(coachA) + ":"),
                 QStringList{id(spring) + ":" + id(coachA) + ":1 Memphis, TN 0 0 0 0 0"});
        QVERIFY(msgs.allMet());
    }

    void copyRouteKeepsTheStopsForAnotherTour()
    {
        open();
        enterThreeStops();
        c<QCheckBox>("chkCopy")->setChecked(true);
        MessageScript msgs;
        msgs.expect("The Route for the selected Tour/Bus will not be loaded because the Copy Route box is checked. "
                    "To copy this route, select the appropriate bus and then click the Save button. This will "
                    "overwrite any route previously entered for the selected Tour/Bus.",
                    "Copy Route");
        chooseTour(solo);
        // The Spring route stays in the grid while another tour is chosen.
        QCOMPARE(grid()->rows(), 4);
        addLine(solo, 1, coachA);
        msgs.expect(QString(), "Copy Route");
        chooseTour(spring);
        chooseBus(1);
        QCOMPARE(grid()->rows(), 4);
        click("btnSave");
        // Saving writes the kept stops to Coach A of spring, for 12 + 14 = 26 miles.
        QCOMPARE(core::GetRouteMileage(id(spring), id(coachA)), 26);

        // FillForm loads the route even while Copy Route is ticked (after its message).
        storeStop(solo, coachA, 1, "St. Louis, MO");
        c<QCheckBox>("chkCopy")->setChecked(true);
        msgs.expect(QString(), "Copy Route");
        f->FillForm(id(solo), id(coachA));
        // FillForm loads the route despite the tick, and it chooses the bus by id.
        QCOMPARE(column(3), QStringList{"St. Louis, MO"});
        QCOMPARE(list("BusCombo")->text(), QString("Coach A"));
        QVERIFY(msgs.allMet());
    }

    void fillFormChoosesAndLoads()
    {
        open();
        // FillForm with an empty tour or bus id chooses nothing.
        f->FillForm("", id(coachB));
        f->FillForm(id(spring), "");
        QCOMPARE(list("TourCombo")->listIndex(), -1);
        // Calling through the meta-object shows that FillForm can be invoked by name.
        QVERIFY(QMetaObject::invokeMethod(f, "FillForm", Q_ARG(QString, id(spring)), Q_ARG(QString, id(coachY))));
        QCOMPARE(list("TourCombo")->text(), QString("Acme - Spring"));
        // A removed bus can be chosen by id, and its stored route loads.
        QCOMPARE(list("BusCombo")->text(), QString("REMOVED -- coach Y"));
        QCOMPARE(column(3), QStringList{"Nashville, TN"});

        // A tour entered since the screen opened is found; an unknown bus loads nothing.
        const qint64 later = db::insert("Tour", {{"CustomerID", acme}, {"TourName", "Winter"}});
        addLine(later, 1, coachA);
        storeStop(later, coachA, 1, "Memphis, TN");
        f->FillForm(id(later), id(coachA));
        // The tour inserted after open() is still found by id.
        QCOMPARE(list("TourCombo")->text(), QString("Acme - Winter"));
        QCOMPARE(column(3), QStringList{"Memphis, TN"});
        f->FillForm(id(later), "999999");
        // An unknown bus id keeps the tour that FillForm chose.
        QCOMPARE(list("TourCombo")->text(), QString("Acme - Winter"));
        f->FillForm("999999", id(coachA));
        // An unknown tour id leaves the current tour in place.
        QCOMPARE(list("TourCombo")->text(), QString("Acme - Winter"));
    }

    void viewMapShowsTheStopsItCanPlace()
    {
        open();
        click("btnViewMap");
        QVERIFY(map->state().visible);
        // With no stops, View Map shows the map and calculates nothing.
        QVERIFY(map->state().calculated.isEmpty());
        chooseTour(spring);
        chooseBus(0);
        enter("Atlantis, TN");
        // These lines are added straight to the grid, so no leg is looked up for them.
        grid()->addItem(QStringList{id(spring), id(coachB), "2", "Nashville, TN"});
        grid()->addItem(QStringList{id(spring), id(coachB), "3", "Springfield"});
        click("btnViewMap");
        QCOMPARE(map->state().calculated, (QStringList{"Nashville, TN", "Springfield"}));
        // Clicking View Map again reuses the same map instance.
        QCOMPARE(map->state().instances, 1);
    }

    // The program's own map on the fixture gazetteer, read from the data folder.
    void theOfflineMapReadsTheDataFolderAndTheSettings()
    {
        // Without the scripted map, the screen uses the program's own offline map.
        map.reset();
        QTemporaryDir data;
        // The data folder is empty here, so even Memphis cannot be placed.
        qputenv("ZELVANTO_DATA", data.path().toLocal8Bit());
        open();
        chooseTour(spring);
        chooseBus(0);
        enter("Nashville, TN");
        MessageScript msgs;
        msgs.expect("The location: Memphis, TN could not be found.", kNotFound);
        enter("Memphis, TN");
        QVERIFY(msgs.allMet());
        click("btnExit");

        // With the fixture gazetteer copied in, the map can place towns.
        QVERIFY(QFile::copy(QStringLiteral(ZV_TEST_DATA) + "/gazetteer.csv", data.filePath("gazetteer.csv")));
        open();
        chooseTour(spring);
        chooseBus(0);
        enter("Nashville, TN");
        enter("memphis, tennessee");
        // "memphis, tennessee" matches Memphis, TN despite the lower case and the full state name,
        // giving 236 miles and 4.28 hours.
        QCOMPARE(column(6), (QStringList{"0", "236"}));
        QCOMPARE(column(7), (QStringList{"0", "4.28"}));
        click("btnExit");

        core::InstallationSettings::set("RouteRoadFactor", "1.5");
        core::InstallationSettings::set("RouteAverageSpeed", "50");
        open();
        // With the road factor and average speed from the settings, the same pair gives 294 miles
        // and 5.89 hours.
        QCOMPARE(f->GetDistance("Memphis, TN", "Nashville, TN"), 294);
        QCOMPARE(f->LegHours, 5.89);
        QCOMPARE(f->GetDistance("Springfield, IL", "Atlantis, GA"), -1);
        // A failed lookup returns -1 and leaves LegMiles at 294 from the previous call.
        QCOMPARE(f->LegMiles, qint16(294));
    }
};

// Runs the whole class once on each database engine.
ZV_TEST_MAIN_BOTH_ENGINES(TestFrmRouteEntry)
#include "tst_frmrouteentry.moc"
