/*
 * Shows every bus's bookings on a CalendarFrame calendar with two twin layers and fixed column 2
 * hidden. Fill loads the bus schedule for the window around a date, passing the Show Other box's
 * state, and places it. gScheduleNavigatorOpen is set on load and cleared on unload. Hovering
 * shows the day's route city from the vsfgSched3 layer and the booking's drivers, and a
 * double-click opens the tour at the current cell.
 */
#include "schedules/FrmScheduleNavigator.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/ScreenWidgets.h"
#include "platform/CalendarGrid.h"
#include "platform/Hourglass.h"
#include "schedules/CalendarStore.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace schedules {

using namespace core;

namespace {
CalendarLayout busLayout()
{
    CalendarLayout l;
    l.formName = QStringLiteral("frmScheduleNavigator");
    l.caption = QStringLiteral("Schedule Navigator");
    l.twins = 2;
    l.hiddenFixedCols = {2};
    return l;
}
} // namespace

FrmScheduleNavigator::FrmScheduleNavigator()
    : CalendarFrame(busLayout())
{
    chkOther = placeAt(checkBox("chkOther", "Show Other"), this, 8520, 120, 855, 375);
    // Checked from the start, so the first fill already passes true for Show Other.
    chkOther->setChecked(true);
    QLabel* label2 = labelAt(this, "Label2", "Driver/Add. Driver", 9360, 120, 1335, 255);
    txtDriver = placeAt(textBox("txtDriver"), this, 10800, 120, 3135, 285);
    QLabel* label3 = labelAt(this, "Label3", "Route:", 13920, 120, 735, 255);
    txtCityState = placeAt(textBox("txtCityState"), this, 14760, 120, 3495, 285);
    keepApart(std::vector<QWidget*>{btnExit, chkOther, label2, txtDriver, label3, txtCityState});
    // A click (not a change made in code) rebuilds the calendar.
    handle(chkOther, &QCheckBox::clicked, [this] { chkOther_Click(); });
    connectGridEvents([this] { vsfgSched_MouseMove(); }, [this] { vsfgSched_RowColChange(); }, {},
                      [this] { vsfgSched_DblClick(); });
}

void FrmScheduleNavigator::Form_Load()
{
    gScheduleNavigatorOpen = true;
    placeWindow();
    dtJumpTo->setDate(QDate::currentDate());
    guarded([this] { JumpTo(dtJumpTo->date()); });
}

void FrmScheduleNavigator::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    gScheduleNavigatorOpen = false;
}

void FrmScheduleNavigator::chkOther_Click()
{
    if (!datesShown({dtJumpTo})) {
        // The click changes nothing: the calendar still shows the old setting.
        chkOther->setChecked(!chkOther->isChecked());
        return;
    }
    platform::Hourglass wait;
    JumpTo(dtJumpTo->date());
}

int FrmScheduleNavigator::Fill(const QDate& date)
{
    return FillBusSchedule(date);
}

int FrmScheduleNavigator::FillBusSchedule(const QDate& date)
{
    const CalendarWindow window = calendarWindow(date);
    const BusScheduleRows rows = loadBusSchedule(window, chkOther->isChecked());
    return placeBusSchedule(vsfgSched->cells(), date, rows);
}

QString FrmScheduleNavigator::driversAt(int row, int col)
{
    return lookupBooking(row, col, GetTourItemDriverNames);
}

void FrmScheduleNavigator::vsfgSched_MouseMove()
{
    const int row = vsfgSched->mouseRow(), col = vsfgSched->mouseCol();
    if (!isDayCell(row, col)) {
        txtDriver->clear();
        txtCityState->clear();
        vsfgSched->setHoverText(QString());
        // Resets the lookup that lookupOnce keeps, so the next day cell is looked up afresh.
        forgetLookup();
        return;
    }
    const QString city = vsfgSched->textMatrix(row, col, vsfgSched3);
    txtCityState->setText(city);
    vsfgSched->setHoverText(city);
    // The drivers come through lookupOnce for this cell; forgetLookup above resets it when the
    // pointer leaves the day cells.
    txtDriver->setText(lookupOnce(row, col, [&] { return driversAt(row, col); }));
}

void FrmScheduleNavigator::vsfgSched_RowColChange()
{
    const int row = vsfgSched->row(), col = vsfgSched->col();
    // Unlike the hover, a selection change calls driversAt directly every time and clears the box
    // outside day cells.
    txtDriver->setText(isDayCell(row, col) ? driversAt(row, col) : QString());
}

void FrmScheduleNavigator::vsfgSched_DblClick()
{
    openTourAtCurrentCell();
}

} // namespace schedules
