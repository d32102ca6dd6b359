/*
 * Edits the stops of one bus's route on one tour. Picking a tour fills the bus list, and picking a
 * bus loads that bus's stored route into the grid, where row 0 is the header and each later row is
 * a stop. Each visible pick list has a hidden id list filled in the same order, so the visible
 * index selects the id. Picking a grid line copies it into the city, date and notes boxes and
 * records its row number in the hidden txtRowIndex. FormatRouteGrid recomputes the running hours
 * and marks lines at the limit, and UpdateRouteTotals sums miles and hours into the totals boxes.
 */
#include "schedules/FrmRouteEntry.h"

#include "core/DateProcedures.h"
#include "core/PickLists.h"
#include "core/ScreenWidgets.h"
#include "core/TypeAhead.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace schedules {

using namespace core;

FrmRouteEntry::FrmRouteEntry()
    : Screen("frmRouteEntry")
{
    SetupControls();
    setCaption("Route Entry/Edit");
}

FrmRouteEntry::~FrmRouteEntry() = default;

void FrmRouteEntry::SetupControls()
{
    TourCombo = pickList("TourCombo");
    TourIDCombo = pickList("TourIDCombo");
    BusCombo = pickList("BusCombo");
    BusIDCombo = pickList("BusIDCombo");
    // The id lists and the row index box are in no layout, so they are given this form as parent
    // and hidden. They only carry ids and the picked row number.
    for (platform::PickList* ids : {TourIDCombo, BusIDCombo}) {
        ids->setParent(this);
        ids->hide();
    }
    chkCopy = checkBox("chkCopy", "Copy Route");
    // The column holds 255 characters.
    txtStartCityState = textBox("txtStartCityState", 255);
    dtpStartDate = datePicker("dtpStartDate", "Start Date");
    dtpEndDate = datePicker("dtpEndDate", "End Date");
    btnAddUpdate = button("btnAddUpdate", "Update");
    btnClearRow = button("btnClearRow", "Clear Line");
    btnDelete = button("btnDelete", "Delete");
    txtRowIndex = textBox("txtRowIndex");
    txtRowIndex->setParent(this);
    txtRowIndex->hide();
    txtNotes = textBox("txtNotes", 500);
    vsfgRouteList = named(new platform::Grid, "vsfgRouteList");
    btnBuggyUp = button("btnBuggyUp", "/\\  |");
    btnBuggyDown = button("btnBuggyDown", " |   \\/");
    txtTotalMileage = textBox("txtTotalMileage");
    txtTotalHours = textBox("txtTotalHours");
    btnPrint = button("btnPrint", "Print");
    btnCopyToAll = button("btnCopyToAll", "Copy To All");
    btnViewMap = button("btnViewMap", "View Map");
    btnSave = button("btnSave", "Save");
    btnExit = button("btnExit", "Exit");

    auto* lists = new QGridLayout;
    lists->addWidget(label("Select Tour"), 0, 0);
    lists->addWidget(TourCombo, 0, 1);
    lists->addWidget(label("Select Bus"), 1, 0);
    lists->addWidget(BusCombo, 1, 1);
    lists->addWidget(chkCopy, 2, 1, Qt::AlignRight);
    lists->setColumnStretch(1, 1);

    auto* line = new QGridLayout;
    line->addWidget(label("City, State"), 0, 0);
    line->addWidget(label("Start Date"), 0, 1);
    line->addWidget(label("End Date"), 0, 2);
    line->addWidget(txtStartCityState, 1, 0);
    line->addWidget(dtpStartDate, 1, 1);
    line->addWidget(dtpEndDate, 1, 2);
    line->addWidget(btnAddUpdate, 1, 3);
    line->addWidget(btnClearRow, 1, 4);
    line->addWidget(btnDelete, 1, 5);
    line->setColumnStretch(0, 1);
    // The city box keeps at least 3600 twips, while the column stretch gives it any extra width.
    txtStartCityState->setMinimumWidth(platform::twips(3600));

    auto* notes = new QHBoxLayout;
    notes->addWidget(label("Notes"));
    notes->addWidget(txtNotes, 1);

    auto* moves = new QVBoxLayout;
    for (QPushButton* b : {btnBuggyUp, btnBuggyDown}) {
        b->setFixedWidth(platform::twips(500));
        moves->addWidget(b);
    }
    moves->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(vsfgRouteList, 1);
    middle->addLayout(moves);

    auto* totals = new QGridLayout;
    totals->addWidget(rightLabel("Total Mileage"), 0, 0);
    totals->addWidget(txtTotalMileage, 0, 1);
    totals->addWidget(rightLabel("Total Hours"), 1, 0);
    totals->addWidget(txtTotalHours, 1, 1);
    for (QLineEdit* box : {txtTotalMileage, txtTotalHours})
        box->setMaximumWidth(platform::twips(1400));
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(totals);
    bottom->addStretch();
    for (QPushButton* b : {btnPrint, btnCopyToAll, btnViewMap, btnSave, btnExit})
        bottom->addWidget(b, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(line);
    layout->addLayout(notes);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    // Tab moves through the entry line before the grid, and chkCopy and txtTotalHours come last.
    fleet::tabOrder({TourCombo, BusCombo, txtStartCityState, dtpStartDate, dtpEndDate, txtNotes, btnAddUpdate,
                     btnClearRow, btnDelete, vsfgRouteList, btnBuggyUp, btnBuggyDown, txtTotalMileage, btnPrint,
                     btnCopyToAll, btnViewMap, btnSave, btnExit, chkCopy, txtTotalHours});

    handle(TourCombo, &platform::PickList::clicked, [this] { TourCombo_Click(); });
    handle(BusCombo, &platform::PickList::clicked, [this] { BusCombo_Click(); });
    // The key handlers get the key by reference, so ComboAutoComplete can change it before the
    // list sees it.
    fleet::onKeyPress(TourCombo, this, [this](int& key) { TourCombo_KeyPress(key); });
    fleet::onKeyPress(BusCombo, this, [this](int& key) { BusCombo_KeyPress(key); });
    handle(vsfgRouteList, &platform::Grid::cellClicked, [this] { vsfgRouteList_Click(); });
    handle(btnAddUpdate, &QPushButton::clicked, [this] { btnAddUpdate_Click(); });
    handle(btnBuggyUp, &QPushButton::clicked, [this] { btnBuggyUp_Click(); });
    handle(btnBuggyDown, &QPushButton::clicked, [this] { btnBuggyDown_Click(); });
    handle(btnClearRow, &QPushButton::clicked, [this] { btnClearRow_Click(); });
    handle(btnDelete, &QPushButton::clicked, [this] { btnDelete_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnCopyToAll, &QPushButton::clicked, [this] { btnCopyToAll_Click(); });
    handle(btnPrint, &QPushButton::clicked, [this] { btnPrint_Click(); });
    handle(btnViewMap, &QPushButton::clicked, [this] { btnViewMap_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmRouteEntry::Form_Load()
{
    // Room for the ten columns of a route, within the main window's client area.
    if (QMdiSubWindow* w = subWindow()) {
        // With no MDI area, or an empty viewport, the full 15000 by 10200 twips is used. Otherwise
        // boundedTo clips each dimension to the viewport separately, so a viewport shorter but
        // wider than that keeps the full width.
        const QSize room = w->mdiArea() ? w->mdiArea()->viewport()->size() : QSize();
        const QSize wanted = platform::twipsRect(0, 0, 15000, 10200).size();
        w->resize(room.isEmpty() ? wanted : wanted.boundedTo(room));
    }
    guarded([this] { StartMap(); });
    // The grid starts with no rows and no columns until a route is loaded.
    vsfgRouteList->setFixedRows(0);
    vsfgRouteList->setRows(0);
    vsfgRouteList->setCols(0);
    // Only the tour list is filled here; the bus list waits for a tour to be picked.
    guarded([this] { FillTourCombo(); });
    dtpStartDate->setDate(QDate::currentDate());
    dtpEndDate->setDate(QDate::currentDate());
    TourCombo->setFocus();
}

void FrmRouteEntry::FillTourCombo()
{
    platform::Hourglass wait;
    FillTourLists(TourEntries());
}

void FrmRouteEntry::FillTourLists(const std::vector<core::PickEntry>& tours)
{
    // Both lists are rebuilt from one pass over the same entries, so index i in TourCombo names
    // the id at index i in TourIDCombo.
    TourCombo->clearItems();
    TourIDCombo->clearItems();
    QStringList texts, ids;
    for (const PickEntry& t : tours) {
        texts << t.text;
        ids << t.id;
    }
    TourCombo->addItems(texts, ids);
    TourIDCombo->addItems(ids, ids);
}

void FrmRouteEntry::FillBusCbox(const QString& TourID)
{
    fleet::refillPaired(BusCombo, BusIDCombo, store::tourBuses(TourID));
}

void FrmRouteEntry::StartGrid()
{
    vsfgRouteList->setFixedRows(0);
    vsfgRouteList->setRows(0);
    // Row 0 is the header from routeHeader, so LineCount and every loop over stops begins at row
    // 1.
    vsfgRouteList->setCols(kRouteColumns);
    vsfgRouteList->addItem(routeHeader());
}

int FrmRouteEntry::LineCount() const
{
    // The count is the rows less the header, never negative. An empty grid and a header-only grid
    // both count 0 lines, and 6 rows count 5.
    return std::max(vsfgRouteList->rows() - 1, 0);
}

void FrmRouteEntry::LoadRoute(const QString& BusID, const QString& TourID)
{
    StartGrid();
    const store::StoredRoute route = store::loadRoute(BusID, TourID);
    for (const QStringList& cells : route.lines)
        vsfgRouteList->addItem(cells);
    // An empty route leaves the totals boxes holding whatever they showed before.
    if (!route.lines.empty()) {
        txtTotalMileage->setText(route.totalMileage);
        txtTotalHours->setText(route.totalHours);
    }
    FormatRouteGrid();
}

void FrmRouteEntry::FormatRouteGrid()
{
    platform::Grid* g = vsfgRouteList;
    // Redraw stays off for the whole pass and is turned back on at its end.
    g->setRedraw(false);
    const int n = LineCount();
    std::vector<StopTimes> stops;
    for (int r = 1; r <= n; ++r)
        stops.push_back({g->textMatrix(r, colStartDate), g->textMatrix(r, colEndDate), g->textMatrix(r, colHours)});
    // rollingHours gets one entry per line in grid order, so its value at index r-1 belongs to row
    // r.
    const std::vector<double> rolling = rollingHours(stops);
    for (int r = 1; r <= n; ++r) {
        const double sum = rolling[size_t(r - 1)];
        g->setTextMatrix(r, colRunning, platform::NumText(sum));
        // Never unpainted here: a stop once over the limit stays marked until a reload.
        if (sum >= kHoursLimit)
            g->setCellBackColor(r, 0, r, g->cols() - 1, QColor::fromRgb(kHoursLimitColor));
    }
    g->setAllAlignment(Qt::AlignCenter);
    // The test skips the hiding for a grid without the id columns, such as the column-less grid
    // Form_Load leaves.
    if (g->cols() > colBusID) {
        g->setColHidden(colTourID, true);
        g->setColHidden(colBusID, true);
    }
    // Autosizing runs only when there is at least one column to size.
    if (g->cols() > 0)
        g->autoSize(0, g->cols() - 1);
    // The header row is frozen when it exists; an empty grid gets no fixed row.
    g->setFixedRows(std::min(g->rows(), 1));
    g->setRedraw(true);
}

void FrmRouteEntry::UpdateRouteTotals()
{
    QStringList miles, hours;
    // Only stop lines are read; the header row 0 is skipped.
    for (int r = 1; r <= LineCount(); ++r) {
        miles << vsfgRouteList->textMatrix(r, colMiles);
        hours << vsfgRouteList->textMatrix(r, colHours);
    }
    // The miles box shows QString::number of the miles total, while the hours go through NumText.
    const RouteTotals t = routeTotals(miles, hours);
    txtTotalMileage->setText(QString::number(t.miles));
    txtTotalHours->setText(platform::NumText(t.hours));
}

void FrmRouteEntry::ClearRouteLine()
{
    // Clearing txtRowIndex unpicks the line; the date pickers keep their dates.
    txtRowIndex->clear();
    txtStartCityState->clear();
    txtNotes->clear();
}

void FrmRouteEntry::vsfgRouteList_Click()
{
    const int r = vsfgRouteList->row();
    // Only a stop line can be picked; the header row and an empty grid pick nothing.
    if (r < 1 || r > LineCount())
        return;
    txtRowIndex->setText(QString::number(r));
    txtStartCityState->setText(vsfgRouteList->textMatrix(r, colCityState));
    // A date cell that does not parse leaves its picker at its current date.
    for (auto [col, picker] : {std::pair{colStartDate, dtpStartDate}, std::pair{colEndDate, dtpEndDate}}) {
        const QDate d = dateFromText(vsfgRouteList->textMatrix(r, col));
        if (d.isValid())
            picker->setDate(d);
    }
    txtNotes->setText(vsfgRouteList->textMatrix(r, colNotes));
}

QString FrmRouteEntry::ChosenTourID() const
{
    const int i = TourCombo->listIndex();
    // The id is empty when the visible text is empty or nothing is picked. Otherwise it is the
    // hidden list's item at the same index.
    return TourCombo->text().isEmpty() || i < 0 ? QString() : TourIDCombo->itemText(i);
}

QString FrmRouteEntry::ChosenBusID() const
{
    const int i = BusCombo->listIndex();
    return BusCombo->text().isEmpty() || i < 0 ? QString() : BusIDCombo->itemText(i);
}

void FrmRouteEntry::TourCombo_Click()
{
    if (TourCombo->text().isEmpty())
        return;
    FillBusCbox(ChosenTourID());
    // Without Copy Route, a new tour empties the grid until a bus is picked. With it, the route
    // already in the grid stays there and only the message below is shown.
    if (!chkCopy->isChecked()) {
        vsfgRouteList->setFixedRows(0);
        // Setting the rows to 0 also drops the header row; LoadRoute rebuilds it through
        // StartGrid.
        vsfgRouteList->setRows(0);
        return;
    }
    platform::MsgBox("The Route for the selected Tour/Bus will not be loaded because the Copy Route box is "
                     "checked. To copy this route, select the appropriate bus and then click the Save button. "
                     "This will overwrite any route previously entered for the selected Tour/Bus.",
                     "Copy Route");
}

void FrmRouteEntry::BusCombo_Click()
{
    // With Copy Route checked, a bus pick loads nothing, so the grid keeps the route that is to be
    // copied.
    if (chkCopy->isChecked())
        return;
    if (!BusCombo->text().isEmpty())
        LoadRoute(ChosenBusID(), ChosenTourID());
}

void FrmRouteEntry::TourCombo_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(TourCombo, KeyAscii);
}

void FrmRouteEntry::BusCombo_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(BusCombo, KeyAscii);
}

void FrmRouteEntry::FillForm(const QString& TourID, const QString& BusID)
{
    guarded([&] {
        // A call missing either id does nothing at all.
        if (TourID.isEmpty() || BusID.isEmpty())
            return;
        platform::Hourglass wait;
        // Found in the hidden id list, the tour's index is the same index TourCombo uses.
        int tour = TourIDCombo->findText(TourID);
        if (tour < 0) {
            // A tour entered since the list was filled: the lists are filled
            // again for it, and left as they are for an id no tour has.
            const std::vector<PickEntry> tours = TourEntries();
            if (std::none_of(tours.begin(), tours.end(), [&](const PickEntry& t) { return t.id == TourID; }))
                return;
            FillTourLists(tours);
            tour = TourIDCombo->findText(TourID);
        }
        TourCombo->setListIndex(tour);
        // The bus is looked up in BusIDCombo as it stands after the tour pick. An unknown bus
        // leaves the tour picked and the grid unchanged.
        const int bus = BusIDCombo->findText(BusID);
        if (bus < 0)
            return;
        BusCombo->setListIndex(bus);
        // LoadRoute takes the bus id first, then the tour id.
        LoadRoute(BusID, TourID);
    });
}

} // namespace schedules
