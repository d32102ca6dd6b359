/*
 * Qt Test suite that drives the maintenance navigator screen against a freshly built and seeded
 * database. Before each test, init resets program state, creates the database, pins the
 * maintenance clock to 2025-06-15 10:00 and seeds owners, buses, drivers, four tickets and three
 * actions. It then opens the main window, logs in with four rights and opens the navigator through
 * its menu item; cleanup closes the window and clears the clock. Tests set criteria on the
 * screen's widgets, click its buttons and read both grids, turning ticket ids back into the keys
 * T1..T4 through ticketKey. resizeRules calls navigatorLayout directly, without the screen.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/MenuCommands.h"
#include "core/Screen.h"
#include "core/ScreenWidgets.h"
#include "maintenance/Clock.h"
#include "maintenance/FrmServologNavigator.h"
#include "maintenance/MaintenanceScreens.h"
#include "platform/Grid.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

using maintenance::FrmServologNavigator;
using maintenance::NavigatorLayout;
using testsupport::MessageScript;

namespace {

// Stands in for the bus screen: its name list and hidden id list, nothing more.
class BusScreen : public core::Screen {
    Q_OBJECT
public:
    // Both lists are filled from one query in ID order, so entry i of cmbBus and entry i of
    // cmbBusID name the same bus; movedColumnsKeepTheirKeys reads cmbBus after the OpenBus command
    // to see which bus arrived.
    BusScreen()
        : core::Screen("frmBusEntry")
    {
        cmbBus = core::named(new platform::PickList(this), "cmbBus");
        cmbBusID = core::named(new platform::PickList(this), "cmbBusID");
        for (const db::Row& r : db::select("SELECT ID, Name FROM Bus ORDER BY ID")) {
            cmbBus->addItem(r.text("Name"));
            cmbBusID->addItem(r.text("ID"));
        }
    }
    platform::PickList* cmbBus = nullptr;
    platform::PickList* cmbBusID = nullptr;
};

// The exact text MessageScript expects, with the caption "Invalid Permission", whenever the
// navigator refuses to open a screen.
const char kNoRight[] = "You do not have permission to view this record.";

// Reads only rows from fixedRows() up, so the header is skipped: a grid with no rows, or with the
// header alone, gives an empty list, and a header plus two tickets gives two entries.
QStringList column(const platform::Grid* g, int col)
{
    QStringList texts;
    for (int r = g->fixedRows(); r < g->rows(); ++r)
        texts << g->textMatrix(r, col);
    return texts;
}

// The point of a header cell of the grid, in the grid's coordinates.
QPoint headerPoint(const platform::Grid* g, int col)
{
    // x is the centre of the data cell in row 1 of that column, shifted by the viewport's left
    // edge, so the grid needs at least one data row; y lies 3 pixels above the viewport top,
    // inside the header above the data cells.
    return QPoint(g->viewport()->geometry().left() + g->visualRect(g->model()->index(1, col)).center().x(),
                  g->viewport()->geometry().top() - 3);
}

} // namespace

// The maintenance navigator: its criteria, both grids, the double-clicks
// with their rights and the right click that shows the pop-up.
class TestFrmServologNavigator : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // Set by open() in every init, so each test works on a newly opened navigator.
    FrmServologNavigator* f = nullptr;
    QMap<QString, qint64> id; // tickets T1..T4, actions A1..A3, buses, drivers and owners by name
    // Reverse of id for tickets only, so listed() can turn the ids shown in the grid back into
    // T1..T4; an id not in it gives an empty string.
    QMap<qint64, QString> ticketKey;
    // init makes the maintenance clock return this value, which is why every date edit on the
    // screen starts at 2025-06-15.
    const QDateTime m_now{QDate(2025, 6, 15), QTime(10, 0, 0)};

    // Miles, location and entered-by are the same for every ticket, and the entered time is 9:30
    // on the ticket date. Driver and add. driver are QVariants so that a real id, a stored 0 or a
    // NULL can be written. The new id is recorded under its key in both maps.
    qint64 addTicket(const QString& key, qint64 bus, const QVariant& driver, const QVariant& addDriver,
                     const QDate& date, const QString& status, const QString& priority, const QString& description)
    {
        const qint64 t = db::insert("ServologTicket", {{"BusID", bus},
                                                       {"DriverID", driver},
                                                       {"AddDriverID", addDriver},
                                                       {"TicketDate", date},
                                                       {"Miles", 1250.5},
                                                       {"Location", "Nashville, TN"},
                                                       {"Priority", priority},
                                                       {"Status", status},
                                                       {"Description", description},
                                                       {"EnteredBy", "clerk"},
                                                       {"EnteredDate", QDateTime(date, QTime(9, 30))}});
        id[key] = t;
        ticketKey[t] = key;
        return t;
    }
    void addAction(const QString& key, const QString& ticket, const QDate& date, bool billable, double amount)
    {
        // id[ticket] uses QMap::operator[], so the ticket must already be seeded; an unknown key
        // would insert a 0 entry and link the action to ticket id 0.
        id[key] = db::insert("ServologAction", {{"TicketID", id[ticket]},
                                                {"ActionDate", date},
                                                {"Billable", billable},
                                                {"Amount", amount},
                                                {"Description", "Work " + key},
                                                {"EnteredBy", "mech"},
                                                {"EnteredDate", QDateTime(date, QTime(14, 0))}});
    }
    // The data are shaped for the expectations. Coach 7 has the owner Ruth and Coach 9 has none
    // and is inactive. Cy Gone is inactive, so the driver lists hold two names. bo Ray is written
    // in lower case to test type-ahead that ignores case.
    void seed()
    {
        id["Ruth"] = db::insert("Owner", {{"Name", "Ruth Investor"}});
        id["Coach 7"] = db::insert("Bus", {{"Name", "Coach 7"}, {"OwnerID", id["Ruth"]}, {"Inactive", 0}});
        id["Coach 9"] = db::insert("Bus", {{"Name", "Coach 9"}, {"Inactive", 1}});
        id["Ann"] = db::insert("Driver", {{"Name", "Ann Lee"}, {"Inactive", 0}});
        id["Bo"] = db::insert("Driver", {{"Name", "bo Ray"}, {"Inactive", 0}});
        db::insert("Driver", {{"Name", "Cy Gone"}, {"Inactive", 1}});
        // A typed null, so T4 stores NULL for both drivers, while T2 stores 0 for its add. driver.
        const QVariant none(QMetaType(QMetaType::LongLong));
        addTicket("T1", id["Coach 7"], id["Ann"], id["Bo"], QDate(2025, 5, 1), "Open", "High",
                  "Coolant leak at O'Hare");
        addTicket("T2", id["Coach 9"], id["Bo"], 0, QDate(2025, 5, 10), "Closed", "Low", "Brake pads 50% worn");
        addTicket("T3", id["Coach 7"], id["Bo"], id["Ann"], QDate(2025, 5, 20), "Open", "Medium", "Wipers");
        addTicket("T4", id["Coach 9"], none, none, QDate(2025, 6, 1), "Open", "Medium", "Engine service due");
        // A1 is dated a day after A2 although it is inserted first, so the oldest-first action
        // list shows A2 above A1.
        addAction("A1", "T1", QDate(2025, 5, 3), true, 1234.5);
        addAction("A2", "T1", QDate(2025, 5, 2), false, -20);
        addAction("A3", "T3", QDate(2025, 5, 25), false, 0);
    }
    void open()
    {
        m_mdi->item("ServologNavigator")->trigger();
        f = core::Screens::find<FrmServologNavigator>("frmServologNavigator");
        QVERIFY(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }
    // Keys in the order the ticket grid shows them, read from its ticket-id column 0.
    QStringList listed()
    {
        QStringList keys;
        for (const QString& t : column(f->vsfgTickets, 0))
            keys << ticketKey.value(t.toLongLong());
        return keys;
    }
    void rightClick(QWidget* on, const QPoint& at) { QTest::mouseClick(on, Qt::RightButton, {}, at); }
    // Clicks once and then double-clicks at the centre of the cell's visual rect, both in viewport
    // coordinates.
    void doubleClick(platform::Grid* g, int row, int col)
    {
        const QPoint p = g->visualRect(g->model()->index(row, col)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
    }

private slots:
    // Runs once for the whole class; the BusScreen factory is registered under the name
    // frmBusEntry.
    void initTestCase()
    {
        maintenance::registerScreens();
        core::Screens::registerScreen("frmBusEntry", [] { return new BusScreen; });
    }
    // The state reset and the fresh database come first, and seeding comes before the main window,
    // so the navigator opened last loads its lists from the seeded rows.
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        maintenance::setClock([this] { return m_now; });
        seed();
        m_mdi = testsupport::openMainWindow(testsupport::Menu::Unlocked);
        testsupport::loginAs("User", {"Servolog Navigator", "Servolog Ticket Entry/Edit", "Servolog Action View",
                                      "Bus/Trailer View"});
        open();
    }
    void cleanup()
    {
        testsupport::closeMainWindow();
        // An empty function clears the pinned clock, so the next init starts without one.
        maintenance::setClock({});
    }

    void opensWithEmptyGridsAndFilledLists()
    {
        QCOMPARE(f->caption(), QString("Servolog Navigator"));
        // Position and sizes are checked in twips converted by platform::twips.
        QCOMPARE(f->subWindow()->pos(), QPoint(0, 0));
        QCOMPARE(f->subWindow()->width(), platform::twips(11130));
        QCOMPARE(f->height(), platform::twips(8925));
        QCOMPARE(f->Frame1->title(), QString("Selection Criteria"));
        QCOMPARE(f->Frame2->title(), QString("Tickets"));
        QCOMPARE(f->Frame3->title(), QString("Actions"));
        QCOMPARE(f->vsfgTickets->rows(), 0);
        QCOMPARE(f->vsfgActions->rows(), 0);
        QCOMPARE(f->cmbBus->itemText(1), QString("Coach 9")); // inactive buses too
        QCOMPARE(f->cmbBusID->itemText(1), QString::number(id["Coach 9"]));
        // Two of the three seeded drivers are active.
        QCOMPARE(f->cmbDriver->listCount(), 2); // active drivers only
        QCOMPARE(f->cmbAddDriver->itemText(1), QString("bo Ray"));
        QCOMPARE(f->cmbDriverID->itemText(1), QString::number(id["Bo"]));
        QCOMPARE(f->cmbStatus->itemText(2), QString("Void"));
        QCOMPARE(f->cmbPriority->itemText(0), QString("Low"));
        QCOMPARE(f->cmbOwner->itemText(0), QString("Ruth Investor"));
        for (platform::PickList* l : {f->cmbBus, f->cmbDriver, f->cmbAddDriver, f->cmbStatus, f->cmbPriority,
                                      f->cmbOwner})
            QCOMPARE(l->listIndex(), -1);
        // All four date edits start at the date of the pinned clock.
        for (QDateEdit* d : {f->dtTicketStartDate, f->dtTicketEndDate, f->dtActionStartDate, f->dtActionEndDate})
            QCOMPARE(d->date(), QDate(2025, 6, 15));
        QStringList buttons;
        for (QPushButton* b : {f->btnNewTicket, f->btnFind, f->btnClear, f->btnExit})
            buttons << b->text();
        QCOMPARE(buttons, QStringList({"New Ticket", "Find", "Clear", "Exit"}));

        // Type-ahead on the lists.
        gKeyPressDelay = 5;
        // Key clicks only reach a focused widget in the active window; QTRY_VERIFY waits because
        // focus arrives through events.
        QApplication::setActiveWindow(m_mdi);
        f->cmbOwner->setFocus();
        QTRY_VERIFY(f->cmbOwner->hasFocus());
        // "ru" is enough to pick Ruth Investor, and "BO" picks "bo Ray", so matching ignores case.
        QTest::keyClicks(f->cmbOwner, "ru");
        QCOMPARE(f->cmbOwner->text(), QString("Ruth Investor"));
        f->cmbAddDriver->setFocus();
        QTRY_VERIFY(f->cmbAddDriver->hasFocus());
        QTest::keyClicks(f->cmbAddDriver, "BO");
        QCOMPARE(f->cmbAddDriver->text(), QString("bo Ray"));
    }

    void criteria_data()
    {
        QTest::addColumn<QStringList>("lists"); // bus, driver, add. driver, status, priority, owner
        QTest::addColumn<QString>("number");
        QTest::addColumn<QDate>("ticketFrom"); // no date: not ticked
        QTest::addColumn<QDate>("ticketTo");
        QTest::addColumn<QDate>("actionFrom");
        QTest::addColumn<QDate>("actionTo");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("expected");
        // Six empty strings mean no choice in any of the six lists, in the order named on the
        // "lists" column.
        const QStringList none{"", "", "", "", "", ""};
        const QDate no;
        auto row = [&](const char* name, const QStringList& lists, const QStringList& expected,
                       const QString& number = {}, const QString& search = {}) {
            // Rows built here leave all four dates invalid, so neither date box is ticked.
            QTest::addRow("%s", name) << lists << number << no << no << no << no << search << expected;
        };
        row("none: every ticket, newest first", none, {"T4", "T3", "T2", "T1"});
        row("bus", {"Coach 7", "", "", "", "", ""}, {"T3", "T1"});
        row("driver", {"", "bo Ray", "", "", "", ""}, {"T3", "T2"});
        row("add. driver", {"", "", "Ann Lee", "", "", ""}, {"T3"});
        row("driver and add. driver", {"", "Ann Lee", "bo Ray", "", "", ""}, {"T1"});
        row("status", {"", "", "", "Closed", "", ""}, {"T2"});
        row("bus, status and search", {"Coach 7", "", "", "Open", "", ""}, {"T1"}, "", "leak");
        row("priority", {"", "", "", "", "Medium", ""}, {"T4", "T3"});
        row("owner leaves out buses without one", {"", "", "", "", "", "Ruth Investor"}, {"T3", "T1"});
        // "#T2" stands for T2's id, which is only known after seeding; criteria() replaces it
        // before typing.
        row("ticket number", none, {"T2"}, "#T2");
        row("ticket number with blanks", none, {"T2"}, " #T2 ");
        row("ticket number abc ignored", none, {"T4", "T3", "T2", "T1"}, "abc");
        // "1,000" is not read as a number, so every ticket is listed.
        row("grouped number ignored", none, {"T4", "T3", "T2", "T1"}, "1,000");
        row("no such ticket", none, {}, "99999");
        row("search alone, apostrophe, any case", none, {"T1"}, "", "o'hare");
        // T2 is listed only if the underscore matches the blank in "Brake pads 50% worn", so the
        // search text keeps its wildcard characters.
        row("search wildcard", none, {"T2"}, "", "pads_50%");
        // 5/10 to 5/20 takes T2 on 5/10 and T3 on 5/20, so both ends are included.
        QTest::addRow("ticket dates, both ends in") << none << "" << QDate(2025, 5, 10) << QDate(2025, 5, 20) << no
                                                    << no << "" << QStringList{"T3", "T2"};
        QTest::addRow("ticket dates start after end") << none << "" << QDate(2025, 5, 20) << QDate(2025, 5, 10)
                                                      << no << no << "" << QStringList{};
        // 5/2 to 5/25 takes A2 and A1 on T1 and A3 on T3; T1 is still listed once.
        QTest::addRow("action dates list a ticket once") << none << "" << no << no << QDate(2025, 5, 2)
                                                         << QDate(2025, 5, 25) << "" << QStringList{"T3", "T1"};
        // Only A1 falls on 5/3, so only T1 is listed.
        QTest::addRow("action dates, one day") << none << "" << no << no << QDate(2025, 5, 3) << QDate(2025, 5, 3)
                                               << "" << QStringList{"T1"};
    }
    void criteria()
    {
        QFETCH(QStringList, lists);
        QFETCH(QString, number);
        QFETCH(QDate, ticketFrom);
        QFETCH(QDate, ticketTo);
        QFETCH(QDate, actionFrom);
        QFETCH(QDate, actionTo);
        QFETCH(QString, search);
        QFETCH(QStringList, expected);
        platform::PickList* pick[] = {f->cmbBus,    f->cmbDriver,   f->cmbAddDriver,
                                      f->cmbStatus, f->cmbPriority, f->cmbOwner};
        // Only lists with a name are set; the check after each setText shows that the name exists
        // in that list.
        for (int i = 0; i < 6; ++i)
            if (!lists[i].isEmpty()) {
                pick[i]->setText(lists[i]);
                QCOMPARE(pick[i]->text(), lists[i]);
            }
        if (number.contains('#'))
            number.replace("#T2", QString::number(id["T2"]));
        f->txtTicketNumber->setText(number);
        f->txtSearch->setText(search);
        f->chkTicketDate->setChecked(ticketFrom.isValid());
        if (ticketFrom.isValid()) {
            f->dtTicketStartDate->setDate(ticketFrom);
            f->dtTicketEndDate->setDate(ticketTo);
        }
        f->chkActionDate->setChecked(actionFrom.isValid());
        if (actionFrom.isValid()) {
            f->dtActionStartDate->setDate(actionFrom);
            f->dtActionEndDate->setDate(actionTo);
        }
        QTest::mouseClick(f->btnFind, Qt::LeftButton);
        QCOMPARE(listed(), expected);
        // The header row is there even with no match, so "no such ticket" gives one row.
        QCOMPARE(f->vsfgTickets->rows(), expected.size() + 1); // the header row always
        QCOMPARE(f->vsfgTickets->textMatrix(0, 0), QString("Ticket"));
        // Find leaves the action grid empty until a ticket row is chosen.
        QCOMPARE(f->vsfgActions->rows(), 0);
    }

    void ticketAndActionGrids()
    {
        f->btnFind->click();
        platform::Grid* g = f->vsfgTickets;
        QStringList headers;
        for (int c = 0; c < g->cols(); ++c)
            headers << g->textMatrix(0, c);
        QCOMPARE(headers, QStringList({"Ticket", "Date", "Status", "Priority", "BusID", "Bus/Trailer", "DriverID",
                                       "Driver", "Location", "Miles", "Description", "Entered", "Edited"}));
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->fixedCols(), 0);
        // Newest first puts T4, T3, T2 and T1 in rows 1 to 4, so T1 is row 4.
        const int t1 = 4;
        QStringList cells;
        for (int c = 0; c < g->cols(); ++c)
            cells << g->displayText(t1, c);
        // The Edited cell shows " - " because the seeded tickets have no edit values.
        QCOMPARE(cells, QStringList({QString::number(id["T1"]), "5/1/2025", "Open", "High",
                                     QString::number(id["Coach 7"]), "Coach 7", QString::number(id["Ann"]),
                                     "Ann Lee", "Nashville, TN", "1250.5", "Coolant leak at O'Hare",
                                     "clerk - 05/01/2025 9:30:00 AM", " - "}));
        // No driver, and a stored 0 for none, leave the driver's cells empty.
        QCOMPARE(g->textMatrix(1, 6), QString());
        // Row 1 is T4, whose drivers are NULL.
        QCOMPARE(g->textMatrix(1, 7), QString());
        QVERIFY(g->colDate(1));
        QVERIFY(g->colHidden(4));
        QVERIFY(g->colHidden(6));
        QCOMPARE(g->colWidth(10), platform::twips(5000));
        QCOMPARE(g->colAlignment(10) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(g->fixedAlignment(10) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(g->colAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(g->fixedAlignment(9) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(g->listBoxSelection());
        QVERIFY(g->sortOnHeaderClick());
        QVERIFY(g->movableCols());
        QVERIFY(g->selectionOnlyWithFocus());

        // Moving onto a ticket lists its actions, oldest first.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(t1, 2)).center());
        platform::Grid* a = f->vsfgActions;
        QCOMPARE(a->rows(), 3);
        QStringList actionHeaders;
        for (int c = 0; c < a->cols(); ++c)
            actionHeaders << a->textMatrix(0, c);
        QCOMPARE(actionHeaders,
                 QStringList({"ID", "Date", "Billable", "Amount", "Description", "Entered", "Edited"}));
        QCOMPARE(column(a, 0), QStringList({QString::number(id["A2"]), QString::number(id["A1"])}));
        QCOMPARE(a->displayText(2, 1), QString("5/3/2025"));
        QCOMPARE(a->textMatrix(2, 2), QString("True"));
        QVERIFY(a->colBoolean(2));
        QVERIFY(a->colDate(1));
        QCOMPARE(a->colFormat(3), QString("$#,###.##"));
        // The amount 1234.5 is shown as "$1,234.5" under the format "$#,###.##".
        QCOMPARE(a->displayText(2, 3), QString("$1,234.5"));
        QCOMPARE(a->displayText(2, 5), QString("mech - 05/03/2025 2:00:00 PM"));
        QCOMPARE(a->colWidth(4), platform::twips(5000));
        QCOMPARE(a->colAlignment(4) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QVERIFY(a->selectionOnlyWithFocus());

        // A ticket without actions: the header only. Sorting by a header follows the current row.
        g->setRow(1);
        QCOMPARE(a->rows(), 1);
        QWidget* header = g->childAt(headerPoint(g, 0));
        QVERIFY(header);
        // Sorting by the ticket column puts T1..T4 in id order. The current row index stays 1
        // while the ticket there becomes T1, and the action grid reloads to T1's two actions.
        QTest::mouseClick(header, Qt::LeftButton, {}, header->mapFrom(g, headerPoint(g, 0)));
        QCOMPARE(listed(), QStringList({"T1", "T2", "T3", "T4"}));
        QCOMPARE(g->row(), 1);
        QCOMPARE(a->rows(), 3);

        // Find empties the action grid.
        f->btnFind->click();
        QCOMPARE(a->rows(), 0);
    }

    // The bus column dragged to the front and the ticket column to the end:
    // the pop-up and the double-click still read the row's own ids.
    void movedColumnsKeepTheirKeys()
    {
        f->btnFind->click();
        platform::Grid* g = f->vsfgTickets;
        QWidget* header = g->childAt(headerPoint(g, 5));
        QVERIFY(header);
        const QPoint from = header->mapFrom(g, headerPoint(g, 5));
        // The drop point is half of column 0's width, less 2 pixels, left of that column's header
        // centre, which is just inside its left edge.
        const QPoint to = header->mapFrom(g, headerPoint(g, 0)) - QPoint(g->colWidth(0) / 2 - 2, 0);
        QTest::mousePress(header, Qt::LeftButton, {}, from);
        // The mouse moves in five steps between press and release.
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(header, from + (to - from) * step / 5);
        QTest::mouseRelease(header, Qt::LeftButton, {}, to);
        // The Bus/Trailer column now sits first, and the drag did not sort the grid.
        QCOMPARE(g->colPosition(5), 0);
        QCOMPARE(g->sortedCol(), -1);
        // Moves the hidden BusID column to position 1 and the ticket column to the last of the 13
        // positions.
        g->setColPosition(4, 1);
        g->setColPosition(0, 12);

        // Row 3 is T2 on Coach 9.
        QMenu* popup = m_mdi->menu("SVNavPopup");
        // Right-clicking the Location cell of row 3 (T2) moves the current row there and shows the
        // pop-up.
        rightClick(g->viewport(), g->visualRect(g->model()->index(3, 8)).center());
        QCOMPARE(g->row(), 3);
        QTRY_VERIFY(popup->isVisible());
        popup->hide();
        // The command is run directly once the pop-up is hidden; the bus screen must show Coach 9,
        // T2's bus, despite the moved columns.
        core::runMenuCommand("OpenBus");
        auto* bus = core::Screens::find<BusScreen>("frmBusEntry");
        QVERIFY(bus);
        QCOMPARE(bus->cmbBus->text(), QString("Coach 9"));

        // Row 4 is T1, so the ticket screen must open on T1 and Coach 7.
        doubleClick(g, 4, 8);
        auto* ticket = core::Screens::find("frmServologTicketEntry");
        QVERIFY(ticket);
        QCOMPARE(testsupport::control<QLabel>(ticket, "lblID")->text(), QString::number(id["T1"]));
        QCOMPARE(testsupport::control<platform::PickList>(ticket, "cmbBus")->text(), QString("Coach 7"));
    }

    void rightClickOnlyOnDataRows()
    {
        f->btnFind->click();
        platform::Grid* g = f->vsfgTickets;
        g->setRow(2);
        QMenu* popup = m_mdi->menu("SVNavPopup");
        QWidget* header = g->childAt(headerPoint(g, 2));
        QVERIFY(header);
        rightClick(header, header->mapFrom(g, headerPoint(g, 2)));
        // 40 pixels below the centre of the last data row, where no row is drawn.
        const QPoint below(g->visualRect(g->model()->index(4, 2)).center() + QPoint(0, 40));
        rightClick(g->viewport(), below);
        // Gives a pop-up time to appear before checking that neither click showed it, moved the
        // row or sorted the grid.
        QTest::qWait(50);
        QVERIFY(!popup->isVisible());
        QCOMPARE(g->row(), 2);
        QVERIFY(g->sortedCol() < 0);
    }

    void doubleClickAsksTheRight_data()
    {
        QTest::addColumn<bool>("actions"); // else the ticket grid
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("opens");
        // Ticket View is enough for the ticket grid, and Action Entry/Edit is needed for the
        // action grid; each refusing row grants only the other kind's right.
        QTest::addRow("ticket, view") << false << QStringList{"Servolog Ticket View"} << true;
        QTest::addRow("ticket, none") << false << QStringList{"Servolog Action Entry/Edit"} << false;
        QTest::addRow("action, entry") << true << QStringList{"Servolog Action Entry/Edit"} << true;
        QTest::addRow("action, none") << true << QStringList{"Servolog Ticket Entry/Edit"} << false;
    }
    void doubleClickAsksTheRight()
    {
        QFETCH(bool, actions);
        QFETCH(QStringList, rights);
        QFETCH(bool, opens);
        // The login replaces the rights given in init.
        testsupport::loginAs("User", rights + QStringList{"Servolog Navigator"}, "viewer");
        f->btnFind->click();
        platform::Grid* g = f->vsfgTickets;
        // Choosing T1 loads its actions into the action grid, where row 2 is A1. On the ticket
        // grid, the double click on row 2 itself picks T3, which is why T3 is expected there.
        g->setRow(4); // T1
        platform::Grid* target = actions ? f->vsfgActions : g;
        MessageScript script;
        // When the screen opens, nothing is expected, and the check that all expectations were met
        // then needs no message.
        if (!opens)
            script.expect(kNoRight, "Invalid Permission");
        doubleClick(target, 2, 5);
        QVERIFY(script.allMet());
        if (!opens)
            QCOMPARE(script.shown().first().icon, platform::MsgIcon::Exclamation);
        const QString screen = actions ? "frmServologActionEntry" : "frmServologTicketEntry";
        core::Screen* opened = core::Screens::find(screen);
        QCOMPARE(opened != nullptr, opens);
        if (opened)
            QCOMPARE(testsupport::control<QLabel>(opened, "lblID")->text(),
                     QString::number(id[actions ? "A1" : "T3"]));
    }

    // The rights from init include "Servolog Ticket Entry/Edit" but not "Servolog Ticket Entry",
    // so the first click is refused. After the new login, the ticket screen opens with an empty
    // ID, as a new ticket.
    void newTicketAsksItsRight()
    {
        MessageScript script;
        script.expect(kNoRight, "Invalid Permission");
        f->btnNewTicket->click();
        QVERIFY(script.allMet());
        QVERIFY(!core::Screens::find("frmServologTicketEntry"));
        testsupport::loginAs("User", {"Servolog Ticket Entry"}, "desk");
        f->btnNewTicket->click();
        auto* ticket = core::Screens::find("frmServologTicketEntry");
        QVERIFY(ticket);
        QCOMPARE(testsupport::control<QLabel>(ticket, "lblID")->text(), QString());
    }

    void clearEmptiesCriteriaAndGrids()
    {
        f->cmbBus->setText("Coach 7");
        f->cmbOwner->setText("Ruth Investor");
        f->txtTicketNumber->setText("12");
        f->txtSearch->setText("leak");
        f->chkTicketDate->setChecked(true);
        f->chkActionDate->setChecked(true);
        f->dtActionEndDate->setDate(QDate(2026, 1, 1));
        f->btnFind->click();
        f->btnClear->click();
        QCOMPARE(f->cmbBus->listIndex(), -1);
        QCOMPARE(f->cmbOwner->listIndex(), -1);
        // Clear removes the selection but keeps both buses in the list.
        QCOMPARE(f->cmbBus->listCount(), 2);
        QCOMPARE(f->txtTicketNumber->text(), QString());
        QCOMPARE(f->txtSearch->text(), QString());
        QVERIFY(!f->chkTicketDate->isChecked());
        QVERIFY(!f->chkActionDate->isChecked());
        // The date edit returns to the pinned clock's date, not to the date typed before.
        QCOMPARE(f->dtActionEndDate->date(), QDate(2025, 6, 15));
        QCOMPARE(f->vsfgTickets->rows(), 0);
        QCOMPARE(f->vsfgActions->rows(), 0);
        // With both grids emptied, calling the double-click handlers directly must open no screen.
        f->vsfgTickets_DblClick();
        f->vsfgActions_DblClick();
        QVERIFY(!core::Screens::find("frmServologTicketEntry"));
        QVERIFY(!core::Screens::find("frmServologActionEntry"));
    }

    void resizeRules_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<int>>("sizes"); // frames w, grids w, tickets h, ticket grid h, actions top, h, grid h
        // Criteria frame 2415 high, Tickets frame at 2640; what a rule does not reach stays at 1.
        QTest::addRow("opening size") << 11130 << 9400
                                       << QList<int>{10830, 10630, 3041, 2691, 5781, 3041, 2691};
        QTest::addRow("narrow") << 300 << 9400 << QList<int>{1, 1, 3041, 2691, 5781, 3041, 2691};
        // 450 gives frames 150 wide, while the grid width, 200 less, would be negative and is left
        // at 1.
        QTest::addRow("frame too narrow for a grid") << 450 << 9400
                                                     << QList<int>{150, 1, 3041, 2691, 5781, 3041, 2691};
        // Frames 672 high: the action grid follows, the ticket grid does not.
        QTest::addRow("low") << 11130 << 4465 << QList<int>{10830, 10630, 672, 1, 3412, 672, 322};
        QTest::addRow("too low") << 11130 << 3065 << QList<int>{10830, 10630, 1, 1, 1, 1, 1};
    }
    void resizeRules()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QList<int>, sizes);
        const NavigatorLayout start{1, 1, 1, 1, 1, 1, 1};
        // The layout is computed from the start values, the window size, the criteria frame height
        // 2415 and the Tickets frame top 2640.
        const NavigatorLayout l = maintenance::navigatorLayout(start, width, height, 2415, 2640);
        QCOMPARE(QList<int>({l.framesWidth, l.gridsWidth, l.ticketsHeight, l.ticketGridHeight, l.actionsTop,
                             l.actionsHeight, l.actionGridHeight}),
                 sizes);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmServologNavigator)
#include "tst_frmservolognavigator.moc"
