#include "CalendarTestKit.h"
#include "EditorStandIns.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "platform/db/Database.h"
#include "schedules/FrmRouteNavigator.h"
#include "schedules/ScheduleScreens.h"
#include "support/Fixture.h"
#include "tours/TourData.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiSubWindow>

using namespace tourdata;
using platform::CalendarGrid;
using schedules::FrmRouteNavigator;
using testsupport::MessageScript;
using testsupport::RouteEditorStandIn;

namespace {
// Writes one route row with its dates and city, and no mileage.
void addStop(qint64 tour, qint64 bus, int row, const QDate& start, const QDate& end, const QString& city)
{
    db::insertRow("TourRoute", {{"TourID", tour}, {"BusID", bus}, {"Row", row}, {"CityState", city},
                                {"StartDate", start}, {"EndDate", end}});
}
} // namespace

// The route calendar on a seeded database: one row per active bus by type
// and name, each stop a bar with its key, the hover, the scroll hold and the
// double-click into the route editor.
class TestFrmRouteNavigator : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    FrmRouteNavigator* m_form = nullptr;
    // Ids of the coach, the trailer and the lead tour, used to build the keys the tests expect.
    qint64 coach = 0, rig = 0, tour = 0;

    CalendarGrid* grid() { return testsupport::control<CalendarGrid>(m_form, "vsfgSched"); }
    QString route() { return testsupport::control<QLineEdit>(m_form, "txtCityState")->text(); }
    void open()
    {
        // Opening through the menu item means the rights given by loginAs apply.
        m_mdi->item("RouteNavigator")->trigger();
        m_form = core::Screens::find<FrmRouteNavigator>("frmRouteNavigator");
        QVERIFY(m_form);
        m_form->JumpTo(QDate(2025, 3, 15));
        grid()->setLeftCol(30); // the first days of March in view
    }

private slots:
    void initTestCase()
    {
        schedules::registerScreens();
        core::Screens::registerScreen("frmRouteEntry", [] { return new RouteEditorStandIn; });
    }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // The user holds both rights. doubleClickOpensTheRoute later logs in without Route
        // Entry/Edit.
        testsupport::loginAs("User", {"Route Navigator", "Route Entry/Edit"}, "router");
        rig = db::insert("Bus", {{"Name", "Rig"}, {"Type", "Trailer"}});
        coach = db::insert("Bus", {{"Name", "coach"}, {"Type", "Bus"}});
        // The type "bus" in lower case groups with "Bus". The expected row order is Untyped,
        // Alpha, coach, Rig, and the inactive Retired bus is not shown.
        db::insert("Bus", {{"Name", "Alpha"}, {"Type", "bus"}});
        db::insert("Bus", {{"Name", "Untyped"}});
        addBus("Retired", 1);
        const qint64 acme = addCustomer("Acme");
        tour = addTour(acme, "Spring", "Lead");
        addLine(tour, 1, coach, QDate(2025, 1, 1), QDate(2025, 3, 31));
        addLine(tour, 2, coach, QDate(2025, 4, 1), QDate(2025, 4, 30)); // one route over two lines
        addStop(tour, coach, 1, QDate(2025, 1, 20), QDate(2025, 2, 1), "Denver, CO");
        addStop(tour, coach, 2, QDate(2025, 3, 1), QDate(2025, 3, 3), "Omaha, NE");
        const qint64 quote = addTour(acme, "Maybe", "Quote - Active");
        addLine(quote, 1, rig, QDate(2025, 3, 1), QDate(2025, 3, 5));
        addStop(quote, rig, 1, QDate(2025, 3, 1), QDate(2025, 3, 5), "Quoted, TX");
        m_mdi = new core::MDI;
        m_mdi->resize(1400, 800);
        m_mdi->show();
    }
    void cleanup()
    {
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
        m_form = nullptr;
    }

    void showsStopsAsBars()
    {
        MessageScript none;
        open();
        QCOMPARE(m_form->caption(), QString("Route Navigator"));
        m_form->JumpTo(QDate(2025, 3, 15));
        // JumpTo sets the left column itself, so the test puts it back to 30 afterwards.
        QCOMPARE(grid()->leftCol(), 46);
        grid()->setLeftCol(30);
        QCOMPARE(grid()->textMatrix(2, 3), QString("Bus/Trailer"));
        for (int c = 0; c < 3; ++c)
            QVERIFY(grid()->colHidden(c));
        QStringList names;
        for (int r = 3; r < grid()->rows(); ++r)
            names << grid()->textMatrix(r, 3);
        // Rows 3 onward hold one bus each, with its name in column 3.
        QCOMPARE(names, QStringList({"Untyped", "Alpha", "coach", "Rig"}));
        const int row = 5;
        QCOMPARE(grid()->textMatrix(row, 4), QString("Denver, CO")); // ends on the first day: column 4 only
        QCOMPARE(grid()->textMatrix(row, 5), QString());
        // A second text layer holds each stop's "tour:bus:row" key.
        QCOMPARE(grid()->textMatrix(row, 4, 1), QString("%1:%2:1").arg(tour).arg(coach));
        QCOMPARE(grid()->textMatrix(row, 33), QString("Omaha, NE"));
        QCOMPARE(grid()->textMatrix(row, 34, 1), QString("%1:%2:2").arg(tour).arg(coach));
        const QColor highlight = grid()->palette().color(QPalette::Highlight);
        QCOMPARE(grid()->cellBackColor(row, 33), highlight);
        // The bar's text and background share one colour, so the city does not show in the cell,
        // though hover reads it.
        QCOMPARE(grid()->cellForeColor(row, 33), highlight);
        // Omaha's bar ends before column 35, which has no colour set.
        QVERIFY(!grid()->cellBackColor(row, 35).isValid());
        QCOMPARE(grid()->textMatrix(6, 32), QString()); // a quote's stops never show
        // Only the month titles merge.
        QCOMPARE(grid()->mergedRange(row, 33), QRect(QPoint(33, row), QPoint(33, row)));
        const quint64 before = db::statementCount();
        m_form->Reload();
        // A reload runs exactly two statements.
        QCOMPARE(db::statementCount() - before, quint64(2));
    }

    void hoverClickAndTheScrollHold()
    {
        open();
        using namespace calendartest;
        hover(grid(), 5, 33);
        QCOMPARE(route(), QString("Omaha, NE"));
        // Hovering fills both the city box and the hover text.
        QCOMPARE(grid()->hoverText(), QString("Omaha, NE"));
        testsupport::control<QLineEdit>(m_form, "txtCityState")->setText("typed");
        hover(grid(), 5, 33); // the same cell again rewrites nothing
        QCOMPARE(route(), QString("typed"));
        hover(grid(), 0, 33);
        // Moving onto header row 0 clears both.
        QCOMPARE(route(), QString());
        QCOMPARE(grid()->hoverText(), QString());
        hover(grid(), 5, 33); // back into the same cell: shown again
        QCOMPARE(route(), QString("Omaha, NE"));
        // A click on a cell cut by the right edge makes it current without scrolling.
        const int left = grid()->leftCol();
        const QRect view = grid()->viewport()->rect();
        const QPoint edge(view.right() - 2, centreOf(grid(), 5, 40).y());
        const QPoint cell = grid()->cellAt(edge);
        QVERIFY(cell.x() > 40);
        QVERIFY(grid()->cellRect(5, cell.x()).right() >= view.right() - 2);
        click(grid(), edge);
        QCOMPARE(grid()->col(), cell.x());
        QCOMPARE(grid()->leftCol(), left);
        // The click lands on an empty cell, so the city box stays empty.
        QCOMPARE(route(), QString());
    }

    void doubleClickOpensTheRoute()
    {
        open();
        using namespace calendartest;
        // A double-click on a cell with no stop opens nothing.
        doubleClick(grid(), 5, 40);
        QVERIFY(!core::Screens::find("frmRouteEntry"));
        doubleClick(grid(), 5, 33);
        auto* editor = core::Screens::find<RouteEditorStandIn>("frmRouteEntry");
        QVERIFY(editor);
        // The editor is asked once, with tour and bus as "tour/bus".
        QCOMPARE(editor->calls, QStringList{QString("%1/%2").arg(tour).arg(coach)});
        testsupport::loginAs("User", {"Route Navigator"}, "viewer");
        MessageScript msgs;
        msgs.expect("You do not have permission to view this record.", "Invalid Permission");
        // Without Route Entry/Edit, a double-click shows the permission message and the editor
        // gets no second call.
        doubleClick(grid(), 5, 33);
        QCOMPARE(editor->calls.size(), 1);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmRouteNavigator)
#include "tst_frmroutenavigator.moc"
// The editor stand-ins are declared in a header of this folder.
#include "moc_EditorStandIns.cpp"
