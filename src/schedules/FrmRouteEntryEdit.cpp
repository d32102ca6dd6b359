/*
 * Edits one bus's route stops in vsfgRouteList, where row 0 is the header and rows 1 to
 * LineCount() are the stops in order. Adding, moving and deleting a stop change the grid, then
 * remeasure through GetDistance only the legs whose neighbours changed, as the RouteRules helpers
 * list them. Each change then recomputes the totals, clears the entry fields and reformats the
 * grid. Save and Copy To All read the grid back through Lines() and let checkRoute turn it into
 * RouteValues for the route store.
 */
#include "schedules/FrmRouteEntry.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/Procedures.h"
#include "fleet/FleetRules.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"
#include "schedules/RouteRules.h"
#include "schedules/RouteStore.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

#include <algorithm>

// The commands that change the stops and store them.
namespace schedules {

using platform::MsgBox;

// Reads stop rows 1 to LineCount() and skips header row 0. Each row becomes kRouteColumns cells in
// column order, the shape checkRoute expects.
std::vector<QStringList> FrmRouteEntry::Lines() const
{
    std::vector<QStringList> lines;
    for (int r = 1; r <= LineCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < kRouteColumns; ++c)
            cells << vsfgRouteList->textMatrix(r, c);
        lines.push_back(cells);
    }
    return lines;
}

// Adds a stop when the row box names no existing line, or rewrites the line it names; the stop's
// leg is measured from the line before it.
void FrmRouteEntry::btnAddUpdate_Click()
{
    if (!datesShown({dtpStartDate, dtpEndDate}))
        return;
    if (TourCombo->text().isEmpty() || BusCombo->text().isEmpty() || txtStartCityState->text().isEmpty()) {
        MsgBox("You must select a Tour, Bus, and City/State before updating route informatino.",
               "Required Information");
        return;
    }
    platform::Hourglass wait;
    // GetDistance sets LegMiles only on success, so a failed lookup leaves -1 and leads to the
    // message below.
    LegMiles = -1;
    LegHours = 0;
    // After a tour choice the grid may have no header row: the new stop is line 1 all the same.
    if (vsfgRouteList->rows() == 0)
        StartGrid();
    const int n = LineCount();
    // 0 means a new line: empty, unparsable or out-of-range row text all give it.
    const int k = pickedLine(txtRowIndex->text(), n);
    const QString town = txtStartCityState->text();
    QString miles = "0";
    if (k > 1 || (k == 0 && n >= 1)) {
        GetDistance(town, vsfgRouteList->textMatrix(k > 1 ? k - 1 : n, colCityState));
        miles = QString::number(LegMiles);
    }
    // The grid stays unchanged and the fields stay filled, so the place can be corrected.
    if (miles.toInt() < 0) {
        MsgBox("The location: " + m_unplaced + " could not be found.", "Invalid Location");
    } else {
        const QStringList cells = {ChosenTourID(),
                                   ChosenBusID(),
                                   QString::number(k > 0 ? k : n + 1),
                                   town,
                                   platform::ShortDate(dtpStartDate->date()),
                                   platform::ShortDate(dtpEndDate->date()),
                                   miles,
                                   platform::NumText(LegHours),
                                   "0",
                                   txtNotes->text()};
        // An existing line keeps its row number cell; every other cell is overwritten.
        if (k > 0) {
            for (int c = 0; c < kRouteColumns; ++c)
                if (c != colRow)
                    vsfgRouteList->setTextMatrix(k, c, cells[c]);
        } else {
            vsfgRouteList->addItem(cells);
        }
        UpdateRouteTotals();
        ClearRouteLine();
    }
    FormatRouteGrid();
    txtStartCityState->setFocus();
}

// Only the columns from colCityState onward move. By routeHeader's order the cells before it
// include the row number, so the numbering stays 1 to n.
void FrmRouteEntry::SwapLines(int a, int b)
{
    for (int c = colCityState; c < vsfgRouteList->cols(); ++c) {
        const QString t = vsfgRouteList->textMatrix(a, c);
        vsfgRouteList->setTextMatrix(a, c, vsfgRouteList->textMatrix(b, c));
        vsfgRouteList->setTextMatrix(b, c, t);
    }
}

// A leg whose first line is 0 marks a stop that is now first, which gets 0 miles and 0 hours. A
// failed measure writes -1 miles and leaves the old hours.
void FrmRouteEntry::RecomputeLegs(const std::vector<Leg>& legs)
{
    for (const Leg& leg : legs) {
        if (leg.first == 0) {
            vsfgRouteList->setTextMatrix(leg.line, colMiles, "0");
            vsfgRouteList->setTextMatrix(leg.line, colHours, "0");
            continue;
        }
        const int miles = GetDistance(vsfgRouteList->textMatrix(leg.first, colCityState),
                                      vsfgRouteList->textMatrix(leg.second, colCityState));
        vsfgRouteList->setTextMatrix(leg.line, colMiles, QString::number(miles));
        if (miles >= 0)
            vsfgRouteList->setTextMatrix(leg.line, colHours, platform::NumText(LegHours));
    }
}

void FrmRouteEntry::btnBuggyDown_Click()
{
    const int r = vsfgRouteList->row();
    const int n = LineCount();
    if (r < 1 || r >= n)
        return;
    platform::Hourglass wait;
    SwapLines(r, r + 1);
    RecomputeLegs(legsAfterMoveDown(r, n));
    vsfgRouteList->select(r + 1, 0, r + 1, vsfgRouteList->cols() - 1);
    ClearRouteLine();
    UpdateRouteTotals();
    FormatRouteGrid();
}

void FrmRouteEntry::btnBuggyUp_Click()
{
    const int r = vsfgRouteList->row();
    const int n = LineCount();
    if (r < 2 || r > n)
        return;
    platform::Hourglass wait;
    SwapLines(r - 1, r);
    RecomputeLegs(legsAfterMoveUp(r, n));
    vsfgRouteList->select(r - 1, 0, r - 1, vsfgRouteList->cols() - 1);
    ClearRouteLine();
    UpdateRouteTotals();
    FormatRouteGrid();
}

void FrmRouteEntry::btnClearRow_Click()
{
    ClearRouteLine();
}

void FrmRouteEntry::btnDelete_Click()
{
    const int n = LineCount();
    const int k = pickedLine(txtRowIndex->text(), n);
    // No valid line is in the row box, so nothing is deleted and no question is asked.
    if (k == 0)
        return;
    if (!fleet::confirmDelete("Are you sure you want to delete the selected row?"))
        return;
    platform::Hourglass wait;
    vsfgRouteList->removeItem(k);
    RecomputeLegs(legsAfterDelete(k, n - 1));
    for (int r = 1; r < n; ++r)
        vsfgRouteList->setTextMatrix(r, colRow, QString::number(r));
    ClearRouteLine();
    UpdateRouteTotals();
    FormatRouteGrid();
}

// The message names the first bad cell; returning nothing makes the caller store nothing.
std::optional<RouteValues> FrmRouteEntry::ValuesToStore(RouteWrite write) const
{
    CheckedRoute route = checkRoute(Lines(), txtTotalMileage->text(), txtTotalHours->text(), write);
    if (!route.values)
        MsgBox(route.refusal, "Invalid Entry");
    return std::move(route.values);
}

void FrmRouteEntry::btnSave_Click()
{
    const auto tour = core::idFromText(ChosenTourID());
    const auto bus = core::idFromText(ChosenBusID());
    if (!tour || !bus) {
        MsgBox("You must select a Tour and Bus before saving.", "Not Enough Info");
        return;
    }
    const auto route = ValuesToStore(RouteWrite::Save);
    if (!route)
        return;
    platform::Hourglass wait;
    store::saveRoute(*tour, *bus, *route, gUsername, QDateTime::currentDateTime());
    chkCopy->setChecked(false);
}

void FrmRouteEntry::btnCopyToAll_Click()
{
    const auto tour = core::idFromText(ChosenTourID());
    if (!tour || ChosenBusID().isEmpty()) {
        MsgBox("You must select a route before copying.", "No Route Selected");
        return;
    }
    // The user confirms before the grid is checked, so a refusal can still follow a Yes.
    if (MsgBox("Are you sure you want to copy the selected route to all buses/trailers for this tour? This will "
               "overwrite any existing routes for those buses/trailers.",
               "Copy Confirmation", platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    const auto route = ValuesToStore(RouteWrite::CopyToAll);
    if (!route)
        return;
    // A bus on two lines of the tour stands twice in the list; its route is written once.
    std::vector<qint64> buses;
    for (int i = 0; i < BusIDCombo->count(); ++i) {
        const auto id = core::idFromText(BusIDCombo->itemText(i));
        if (id && std::find(buses.begin(), buses.end(), *id) == buses.end())
            buses.push_back(*id);
    }
    platform::Hourglass wait;
    store::copyRouteToAll(*tour, buses, *route, gUsername, QDateTime::currentDateTime());
}

void FrmRouteEntry::btnPrint_Click()
{
    const QString tour = ChosenTourID();
    const QString bus = ChosenBusID();
    if (tour.isEmpty() || bus.isEmpty()) {
        MsgBox("You must select a Tour and Bus before printing.", "Not Enough Info");
        return;
    }
    core::Procedures::run("ShowBusRouteReport", {tour, bus, true});
}

void FrmRouteEntry::btnExit_Click()
{
    Unload();
}

} // namespace schedules
