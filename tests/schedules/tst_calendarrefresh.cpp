/*
 * Checks that saving a tour in the tour editor refills the open bus calendar at the date in its
 * picker. After the calendar closes, a save leaves it closed but still writes to the database. The
 * test logs in as a planner and shows the main window. It adds one bus and one signed tour with a
 * line from 1 to 5 March 2025. It then opens the calendar through the main window's
 * ScheduleNavigator action.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "platform/CalendarGrid.h"
#include "platform/PickList.h"
#include "schedules/FrmScheduleNavigator.h"
#include "schedules/ScheduleScreens.h"
#include "support/Fixture.h"
#include "tours/FrmRentalEntry.h"
#include "tours/TourData.h"
#include "tours/TourScreens.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>

using namespace tourdata;

// Saving a tour in the tour editor refills an open bus calendar for the
// picker's date, and opens nothing once the calendar is closed.
class TestCalendarRefresh : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        schedules::registerScreens();
        tours::registerScreens();
    }

    void tourSaveRefillsTheOpenCalendar()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("Admin", {}, "planner");
        core::MDI mdi;
        mdi.show();
        const qint64 bus = addBus("Coach");
        const qint64 t = addTour(addCustomer("Acme"), "Spring", "Contract - Signed");
        addLine(t, 1, bus, QDate(2025, 3, 1), QDate(2025, 3, 5));

        mdi.item("ScheduleNavigator")->trigger();
        auto* cal = core::Screens::find<schedules::FrmScheduleNavigator>("frmScheduleNavigator");
        QVERIFY(cal);
        // JumpTo moves to 31 March, then the picker alone is set to 15 March. The refill must use
        // the picker's date, so CurrentDate later reads 15 March.
        cal->JumpTo(QDate(2025, 3, 31));
        auto* picker = testsupport::control<QDateEdit>(cal, "dtJumpTo");
        picker->setDate(QDate(2025, 3, 15));
        auto* grid = testsupport::control<platform::CalendarGrid>(cal, "vsfgSched");
        // Row 3 is the single bus's Contracts row, and column 32 is 1 March in the February to
        // June window (4 plus 28).
        QCOMPARE(grid->textMatrix(3, 32), QString("Acme - Spring"));

        auto* editor = core::Screens::load<tours::FrmRentalEntry>("frmRentalEntry");
        QVERIFY(editor);
        editor->FillForm(QString::number(t));
        editor->txtTour->setText("Summer");
        editor->btnSave->click();
        QCOMPARE(cal->CurrentDate(), QDate(2025, 3, 15));
        QCOMPARE(grid->textMatrix(3, 32), QString("Acme - Summer"));

        testsupport::control<QPushButton>(cal, "btnExit")->click();
        // Exit clears the global open flag before the second save.
        QVERIFY(!gScheduleNavigatorOpen);
        editor->txtTour->setText("Autumn");
        editor->btnSave->click();
        QVERIFY(!core::Screens::find("frmScheduleNavigator"));
        QCOMPARE(db::scalar("SELECT TourName FROM Tour WHERE ID = ?", {t}).toString(), QString("Autumn"));
        // There is no cleanup slot, so the registered screens are reset here.
        core::Screens::reset();
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestCalendarRefresh)
#include "tst_calendarrefresh.moc"
