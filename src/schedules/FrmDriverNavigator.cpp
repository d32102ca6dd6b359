/*
 * Shows the driver calendar. The constructor lays out the hover boxes above the grid, builds the
 * co-driver frame and routes the grid's four events to the handlers below. Form_Load fills the
 * co-driver lists, sets the three date pickers to today and jumps there. Fill reads the driver
 * rows for the five-month window of a date and places them. The handlers read back what the grid's
 * cell layers carry: layer vsfgSched3 the route city, vsfgSched4 the text LoadCoDriver takes as an
 * assignment id, vsfgSched5 the co-driver hover text, and fixed column 2 the driver id.
 */
#include "schedules/FrmDriverNavigator.h"

#include "core/Lookups.h"
#include "core/ScreenWidgets.h"
#include "platform/CalendarGrid.h"
#include "schedules/CalendarDriverStore.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace schedules {

using namespace core;

namespace {
// Fixed column 2 is shown and column 1 is hidden. Column 2 holds the driver id that the Click
// handler copies.
CalendarLayout driverLayout()
{
    CalendarLayout l;
    l.formName = QStringLiteral("frmDriverNavigator");
    l.caption = QStringLiteral("Driver Navigator");
    l.twins = 4;
    l.shownFixedCols = {2};
    l.hiddenFixedCols = {1};
    l.gridLeft = 120;
    l.gridTop = 1440;
    l.heightMargin = 2000;
    return l;
}
} // namespace

FrmDriverNavigator::FrmDriverNavigator()
    : CalendarFrame(driverLayout())
{
    QLabel* bus = labelAt(this, "lblBus", "Bus", 120, 630, 400, 255);
    txtDriver = placeAt(textBox("txtDriver"), this, 600, 600, 2295, 285);
    QLabel* route = labelAt(this, "lblRoute", "Route:", 3000, 630, 600, 255);
    txtCityState = placeAt(textBox("txtCityState"), this, 3600, 600, 2295, 285);
    QLabel* coDriver = labelAt(this, "lblCoDriverHover", "CoDriver", 6000, 630, 800, 255);
    txtCoDriverHover = placeAt(textBox("txtCoDriverHover"), this, 6840, 600, 2175, 285);
    keepApart(std::vector<QWidget*>{bus, txtDriver, route, txtCityState, coDriver, txtCoDriverHover});
    SetupCoDriverFrame();
    connectGridEvents([this] { vsfgSched_MouseMove(); }, [this] { vsfgSched_RowColChange(); },
                      [this] { vsfgSched_Click(); }, [this] { vsfgSched_DblClick(); });
}

void FrmDriverNavigator::Form_Load()
{
    placeWindow();
    // The co-driver lists are read once per opening, before the pickers are set and the calendar
    // is placed at today.
    guarded([this] { FillCoDriverLists(); });
    dtCoDriveStart->setDate(QDate::currentDate());
    dtCoDriveEnd->setDate(QDate::currentDate());
    dtJumpTo->setDate(QDate::currentDate());
    guarded([this] { JumpTo(dtJumpTo->date()); });
}

int FrmDriverNavigator::Fill(const QDate& date)
{
    // Loading and placing share one window, built from date, and Fill returns whatever
    // placeDriverSchedule gives back.
    return placeDriverSchedule(vsfgSched->cells(), date, loadDriverSchedule(calendarWindow(date)));
}

QString FrmDriverNavigator::busAt(int row, int col)
{
    return lookupBooking(row, col, GetTourItemBusName);
}

void FrmDriverNavigator::vsfgSched_MouseMove()
{
    const int row = vsfgSched->mouseRow(), col = vsfgSched->mouseCol();
    // Off the day cells, every hover output is emptied and forgetLookup is called, the counterpart
    // of the lookupOnce call below.
    if (!isDayCell(row, col)) {
        for (QLineEdit* box : {txtDriver, txtCityState, txtCoDriverHover})
            box->clear();
        vsfgSched->setHoverText(QString());
        forgetLookup();
        return;
    }
    const QString city = vsfgSched->textMatrix(row, col, vsfgSched3);
    txtCityState->setText(city);
    vsfgSched->setHoverText(city);
    // The hover path reaches busAt through lookupOnce, keyed by row and column, while the row and
    // column change handler calls busAt directly.
    txtDriver->setText(lookupOnce(row, col, [&] { return busAt(row, col); }));
    txtCoDriverHover->setText(vsfgSched->textMatrix(row, col, vsfgSched5));
    // A long text (name, notes) shows its beginning, the co-driver's name.
    txtCoDriverHover->setCursorPosition(0);
}

void FrmDriverNavigator::vsfgSched_RowColChange()
{
    const int row = vsfgSched->row(), col = vsfgSched->col();
    // Outside the days only the driver box is cleared, and the co-driver frame keeps what it
    // shows.
    if (!isDayCell(row, col)) {
        txtDriver->clear();
        return;
    }
    txtDriver->setText(busAt(row, col));
    const QString span = vsfgSched->textMatrix(row, col, vsfgSched4);
    // A cell whose vsfgSched4 layer holds an assignment id loads that assignment into the frame.
    // Any other day cell resets the frame to today's dates and empty lists.
    if (!span.isEmpty())
        LoadCoDriver(span);
    else
        ClearCoDriver();
}

void FrmDriverNavigator::vsfgSched_Click()
{
    const int row = vsfgSched->row();
    if (row < 0)
        return;
    const QString driver = vsfgSched->textMatrix(row, 2);
    txtDriverID->setText(driver);
    // The copied text is an id, so cmbDriver is set by index from cmbDriverID, the hidden list
    // filled in the same order.
    cmbDriverID->setText(driver);
    cmbDriver->setListIndex(cmbDriverID->listIndex());
}

void FrmDriverNavigator::vsfgSched_DblClick()
{
    openTourAtCurrentCell();
}

} // namespace schedules
