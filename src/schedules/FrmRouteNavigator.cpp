/*
 * Shows the stored route stops of the buses on a CalendarFrame calendar with one twin layer and
 * fixed columns 0 to 2 hidden. Fill loads the route schedule for the window around a date and
 * places it in the grid's cells. Hovering over a day cell shows its city, and a double-click opens
 * the route at the current cell.
 */
#include "schedules/FrmRouteNavigator.h"

#include "core/ScreenWidgets.h"
#include "platform/CalendarGrid.h"
#include "schedules/CalendarDriverStore.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace schedules {

using namespace core;

namespace {
CalendarLayout routeLayout()
{
    CalendarLayout l;
    l.formName = QStringLiteral("frmRouteNavigator");
    l.caption = QStringLiteral("Route Navigator");
    l.twins = 1;
    l.hiddenFixedCols = {0, 1, 2};
    l.mergeEveryRow = false;
    l.exitLeft = 7440;
    return l;
}
} // namespace

FrmRouteNavigator::FrmRouteNavigator()
    : CalendarFrame(routeLayout())
{
    txtCityState = placeAt(textBox("txtCityState"), this, 8640, 120, 3495, 285);
    connectGridEvents([this] { vsfgSched_MouseMove(); }, [this] { vsfgSched_RowColChange(); },
                      [this] { vsfgSched_Click(); }, [this] { vsfgSched_DblClick(); });
}

void FrmRouteNavigator::Form_Load()
{
    placeWindow();
    dtJumpTo->setDate(QDate::currentDate());
    guarded([this] { JumpTo(dtJumpTo->date()); });
}

int FrmRouteNavigator::Fill(const QDate& date)
{
    const RouteScheduleRows rows = loadRouteSchedule(calendarWindow(date));
    return placeRouteSchedule(vsfgSched->cells(), date, rows.buses, rows.stops);
}

void FrmRouteNavigator::vsfgSched_MouseMove()
{
    const int row = vsfgSched->mouseRow(), col = vsfgSched->mouseCol();
    if (!isDayCell(row, col)) {
        txtCityState->clear();
        vsfgSched->setHoverText(QString());
        // Leaving the day cells forgets the last cell, so returning to the same cell shows its
        // city again.
        m_lastRow = m_lastCol = 0;
        return;
    }
    // Same cell as the last move: the box and hover text already show it.
    if (row == m_lastRow && col == m_lastCol)
        return;
    m_lastRow = row;
    m_lastCol = col;
    const QString city = vsfgSched->textMatrix(row, col);
    txtCityState->setText(city);
    vsfgSched->setHoverText(city);
}

void FrmRouteNavigator::vsfgSched_RowColChange()
{
    txtCityState->setText(vsfgSched->textMatrix(vsfgSched->row(), vsfgSched->col()));
}

void FrmRouteNavigator::vsfgSched_Click()
{
    vsfgSched_RowColChange();
}

void FrmRouteNavigator::vsfgSched_DblClick()
{
    openRouteAtCurrentCell();
}

} // namespace schedules
