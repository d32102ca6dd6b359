/*
 * Builds the Servolog Navigator screen: a criteria frame of pick lists, text boxes and two
 * optional date ranges above a Tickets grid and an Actions grid. Find turns the controls into a
 * TicketCriteria, runs searchTickets and loads the ticket grid, emptying the action grid. Moving
 * onto a ticket row, or sorting by a header click, refills the action grid from ticketActions for
 * the id in column 0. Double-clicks open the ticket or action entry screen with that row's key
 * once a right is held, and a right-click on a ticket row shows the SVNavPopup menu. Resizing is
 * split into the pure navigatorLayout rule, which Form_Resize feeds and applies in twips.
 */
#include "maintenance/FrmServologNavigator.h"

#include "core/Lookups.h"
#include "core/MainWindow.h"
#include "core/Permissions.h"
#include "core/PopupKeys.h"
#include "core/ScreenWidgets.h"
#include "core/TypeAhead.h"
#include "fleet/FleetRules.h"
#include "fleet/FleetStore.h"
#include "maintenance/Clock.h"
#include "maintenance/TicketSearch.h"
#include "maintenance/TicketStore.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include <cmath>

namespace maintenance {

using namespace core;

namespace {

// Column counts of the two grids, set before the headers from ticketHeaders and actionHeaders are
// added as row 0.
constexpr int kTicketCols = 13;
constexpr int kActionCols = 7;
// Width in twips given to each grid's description column after the other visible columns are
// fitted to their contents.
constexpr int kDescriptionWidth = 5000;
// The rows of the criteria frame, in twips from its top.
constexpr int kRowTop = 270;
// Vertical step between criteria rows: the sixth pick list, Owner, sits at 270 + 5 * 345 = 1995
// twips.
constexpr int kRowStep = 345;
constexpr int kBoxHeight = 315;

// Converts widget pixels to twips at 15 twips per pixel, the ratio of 1440 twips per inch to 96
// pixels per inch; platform::twips is used for the other direction.
int toTwips(int pixels)
{
    return pixels * 15;
}

// Every column centred, the description left, as in both grids.
void alignColumns(platform::Grid* g, int descriptionCol)
{
    g->setAllAlignment(Qt::AlignCenter);
    g->setColAlignment(descriptionCol, Qt::AlignLeft | Qt::AlignVCenter);
    g->setFixedAlignment(descriptionCol, Qt::AlignLeft | Qt::AlignVCenter);
}

// Starts a grid's fill: no rows, its columns, and its header as row 0.
void beginFill(platform::Grid* g, int cols, const QStringList& headers)
{
    // Redraw stays off until endFill, so rows added between the two calls do not repaint one by
    // one; setRows(0) drops every earlier row, the old header included, before the new header is
    // added.
    g->setRedraw(false);
    g->setRows(0);
    g->setFixedCols(0);
    g->setCols(cols);
    g->addItem(headers);
}

// Ends it: widths to the contents, the description wider, row 0 fixed.
void endFill(platform::Grid* g, int descriptionCol)
{
    // Hidden columns and the description (whose fit would be replaced at once) are not measured.
    QList<int> fitted;
    for (int c = 0; c < g->cols(); ++c)
        if (c != descriptionCol && !g->colHidden(c))
            fitted.append(c);
    g->autoSize(fitted);
    g->setColWidth(descriptionCol, platform::twips(kDescriptionWidth));
    // Row 0, the header added in beginFill, becomes the one fixed row, so data rows start at 1 and
    // the row >= 1 checks elsewhere skip it.
    g->setFixedRows(1);
    g->setRedraw(true);
}

void refuseView()
{
    platform::MsgBox("You do not have permission to view this record.", "Invalid Permission",
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

} // namespace

// Each size changes only when its rule gives a positive result, so a window that is too small
// keeps the current sizes instead of getting negative ones. For a window of 11130 x 8925 twips,
// criteria 2415 high and tickets at 2640: frames 10830, grids 10630, h = 5860, each frame
// lround(2812.8) = 2813, each grid 2463, actions top 2640 + 2813 + 100 = 5553.
NavigatorLayout navigatorLayout(const NavigatorLayout& current, int width, int height, int criteriaHeight,
                                int ticketsTop)
{
    NavigatorLayout l = current;
    if (width - 300 > 0) {
        l.framesWidth = width - 300;
        if (l.framesWidth - 200 > 0)
            l.gridsWidth = l.framesWidth - 200;
    }
    // h is the height left below the criteria frame less 650; each of the two frames takes 48% of
    // it.
    const int h = height - criteriaHeight - 650;
    if (h > 0) {
        l.ticketsHeight = int(std::lround(h * 0.48));
        // The ticket grid follows only once its frame is taller than 700.
        if (l.ticketsHeight - 700 > 0)
            l.ticketGridHeight = l.ticketsHeight - 350;
        l.actionsTop = ticketsTop + l.ticketsHeight + 100;
        l.actionsHeight = int(std::lround(h * 0.48));
        if (l.actionsHeight - 350 > 0)
            l.actionGridHeight = l.actionsHeight - 350;
    }
    return l;
}

// Controls are built before any handler is connected, since each connection needs the widget
// pointers SetupControls assigns.
FrmServologNavigator::FrmServologNavigator()
    : Screen("frmServologNavigator")
{
    SetupControls();
    setCaption("Servolog Navigator");
    handle(btnFind, &QPushButton::clicked, [this] { btnFind_Click(); });
    handle(btnClear, &QPushButton::clicked, [this] { btnClear_Click(); });
    handle(btnNewTicket, &QPushButton::clicked, [this] { btnNewTicket_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
    // Moving the current cell of the ticket grid refills the actions for the new row.
    handle(vsfgTickets, &platform::Grid::rowColChange, [this] { FillActionsGrid(); });
    // A double-click on a header cell sorts; only one on a data row opens.
    handle(vsfgTickets, &platform::Grid::cellDoubleClicked, [this] {
        if (vsfgTickets->mouseRow() >= vsfgTickets->fixedRows())
            vsfgTickets_DblClick();
    });
    handle(vsfgActions, &platform::Grid::cellDoubleClicked, [this] {
        if (vsfgActions->mouseRow() >= vsfgActions->fixedRows())
            vsfgActions_DblClick();
    });
    // A header sort leaves the current row number where it was, now on another ticket.
    handle(vsfgTickets, &platform::Grid::cellClicked, [this] {
        if (vsfgTickets->mouseRow() >= 0 && vsfgTickets->mouseRow() < vsfgTickets->fixedRows())
            FillActionsGrid();
    });
    // Connected directly rather than through handle because the handler needs the button and
    // position; the lambda still runs it through guarded.
    connect(vsfgTickets, &platform::Grid::mouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                guarded([&] { vsfgTickets_MouseUp(button, pos); });
            });
    // Each visible pick list completes typed text against its own items through ComboAutoComplete
    // on every key press.
    for (platform::PickList* list : {cmbBus, cmbDriver, cmbAddDriver, cmbStatus, cmbPriority, cmbOwner})
        fleet::onKeyPress(list, this, [list](int& key) { ComboAutoComplete(list, key); });
}

void FrmServologNavigator::SetupControls()
{
    // Positions and sizes are in twips; Frame1's height is read back by Form_Resize as
    // criteriaHeight.
    Frame1 = placeAt(named(new QGroupBox("Selection Criteria"), "Frame1"), this, 120, 120, 10815, 2415);
    SetupCriteria();

    Frame2 = placeAt(named(new QGroupBox("Tickets"), "Frame2"), this, 120, 2640, 8655, 2295);
    vsfgTickets = placeAt(named(new platform::Grid, "vsfgTickets"), Frame2, 120, 240, 8415, 1935);
    vsfgTickets->setListBoxSelection(true);
    vsfgTickets->setSortOnHeaderClick(true);
    vsfgTickets->setMovableCols(true);
    vsfgTickets->setSelectionOnlyWithFocus(true);

    Frame3 = placeAt(named(new QGroupBox("Actions"), "Frame3"), this, 120, 5040, 8655, 2295);
    vsfgActions = placeAt(named(new platform::Grid, "vsfgActions"), Frame3, 120, 240, 8415, 1935);
    vsfgActions->setSelectionByRow(true);
    vsfgActions->setSelectionOnlyWithFocus(true);

    // Tab order runs through the criteria top to bottom, then the buttons, then the two grids.
    fleet::tabOrder({cmbBus, cmbDriver, cmbAddDriver, cmbStatus, cmbPriority, cmbOwner, txtTicketNumber, txtSearch,
                     chkTicketDate, dtTicketStartDate, dtTicketEndDate, chkActionDate, dtActionStartDate,
                     dtActionEndDate, btnNewTicket, btnFind, btnClear, btnExit, vsfgTickets, vsfgActions});
}

void FrmServologNavigator::SetupCriteria()
{
    // row counts the pick lists placed so far, so each call of list takes the next row down.
    int row = 0;
    auto list = [&](const QString& name, const QString& caption) {
        const int top = kRowTop + row++ * kRowStep;
        // Label names drop the cmb prefix: cmbBus gives lblBus.
        labelAt(Frame1, "lbl" + name.mid(3), caption, 120, top, 1095, kBoxHeight)
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return placeAt(pickList(name), Frame1, 1320, top, 3000, kBoxHeight);
    };
    auto hidden = [&](const QString& name) {
        // The id lists share one position and stay hidden; each is paired by index with its
        // visible list, which is how criteria reads them.
        platform::PickList* ids = placeAt(pickList(name), Frame1, 4620, kRowTop, 100, kBoxHeight);
        ids->hide();
        return ids;
    };
    cmbBus = list("cmbBus", "Bus");
    cmbDriver = list("cmbDriver", "Driver");
    cmbAddDriver = list("cmbAddDriver", "Add. Driver");
    cmbStatus = list("cmbStatus", "Status");
    cmbPriority = list("cmbPriority", "Priority");
    cmbOwner = list("cmbOwner", "Owner");
    cmbBusID = hidden("cmbBusID");
    cmbDriverID = hidden("cmbDriverID");
    cmbOwnerID = hidden("cmbOwnerID");

    auto caption = [&](const QString& name, const QString& text, int top) {
        labelAt(Frame1, name, text, 4800, top, 1215, kBoxHeight)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    caption("lblTicketNumber", "Ticket Number", kRowTop);
    txtTicketNumber = placeAt(selectAllBox("txtTicketNumber", 20), Frame1, 6120, kRowTop, 1455, kBoxHeight);
    caption("lblSearch", "Search", kRowTop + kRowStep);
    txtSearch = placeAt(selectAllBox("txtSearch", 200), Frame1, 6120, kRowTop + kRowStep, 4575, kBoxHeight);

    auto range = [&](QCheckBox*& check, QDateEdit*& start, QDateEdit*& end, const QString& stem,
                     const QString& text, int top) {
        check = placeAt(checkBox("chk" + stem, text), Frame1, 4560, top, 1500, kBoxHeight);
        // Picker names take the stem without its last four letters: TicketDate gives
        // dtTicketStartDate and dtTicketEndDate.
        start = placeAt(datePicker("dt" + stem.left(stem.size() - 4) + "StartDate", text + " From"), Frame1,
                        6120, top, 1575, kBoxHeight);
        labelAt(Frame1, "lbl" + stem + "To", "to", 7740, top, 300, kBoxHeight)->setAlignment(Qt::AlignCenter);
        end = placeAt(datePicker("dt" + stem.left(stem.size() - 4) + "EndDate", text + " To"), Frame1, 8085,
                      top, 1575, kBoxHeight);
    };
    range(chkTicketDate, dtTicketStartDate, dtTicketEndDate, "TicketDate", "Ticket Date", kRowTop + 2 * kRowStep);
    range(chkActionDate, dtActionStartDate, dtActionEndDate, "ActionDate", "Action Date", kRowTop + 3 * kRowStep);

    btnNewTicket = button("btnNewTicket", "New Ticket");
    btnFind = button("btnFind", "Find");
    btnClear = button("btnClear", "Clear");
    btnExit = button("btnExit", "Exit");
    // The buttons are 1095 wide and 1185 apart near the bottom of the criteria frame: lefts 6045,
    // 7230, 8415 and 9600.
    int left = 6045;
    for (QPushButton* b : {btnNewTicket, btnFind, btnClear, btnExit}) {
        placeAt(b, Frame1, left, 1905, 1095, 375);
        left += 1185;
    }
    setDefaultButton(btnFind);
}

void FrmServologNavigator::Form_Load()
{
    moveToTopLeft();
    if (QMdiSubWindow* w = subWindow()) {
        // The designed client area is 8925 twips high; the window adds its frame.
        const int frame = w->height() - height();
        w->resize(platform::twips(11130), platform::twips(8925) + std::max(frame, 0));
    }
    // The grids are emptied and the layout applied after the list fill, outside guarded.
    guarded([this] { FillCriteriaLists(); });
    vsfgTickets->setRows(0);
    vsfgActions->setRows(0);
    // Applies the layout rules at once to the size just set.
    Form_Resize();
}

void FrmServologNavigator::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    Form_Resize();
}

void FrmServologNavigator::Form_Resize()
{
    QMdiSubWindow* w = subWindow();
    // Sizes come from the MDI sub-window when there is one, so its frame is part of the width and
    // height given to navigatorLayout.
    QWidget* window = w ? static_cast<QWidget*>(w) : this;
    if (window->isMinimized())
        return;
    // now holds the current sizes, which navigatorLayout keeps for every rule that does not apply.
    NavigatorLayout now;
    now.framesWidth = toTwips(Frame2->width());
    now.gridsWidth = toTwips(vsfgTickets->width());
    now.ticketsHeight = toTwips(Frame2->height());
    now.ticketGridHeight = toTwips(vsfgTickets->height());
    now.actionsTop = toTwips(Frame3->y());
    now.actionsHeight = toTwips(Frame3->height());
    now.actionGridHeight = toTwips(vsfgActions->height());
    const NavigatorLayout l = navigatorLayout(now, toTwips(window->width()), toTwips(window->height()),
                                              toTwips(Frame1->height()), toTwips(Frame2->y()));
    using platform::twips;
    // Frame2 keeps its position; Frame3 moves to actionsTop with its x unchanged.
    Frame2->resize(twips(l.framesWidth), twips(l.ticketsHeight));
    Frame3->setGeometry(Frame3->x(), twips(l.actionsTop), twips(l.framesWidth), twips(l.actionsHeight));
    vsfgTickets->resize(twips(l.gridsWidth), twips(l.ticketGridHeight));
    vsfgActions->resize(twips(l.gridsWidth), twips(l.actionGridHeight));
}

void FrmServologNavigator::FillCriteriaLists()
{
    platform::Hourglass wait;
    fleet::refillPaired(cmbBus, cmbBusID, everyBusEntry());
    cmbDriver->clearItems();
    cmbAddDriver->clearItems();
    cmbDriverID->clearItems();
    // The drivers are fetched once and fill both driver lists, so cmbAddDriver has the same order
    // as cmbDriverID, which criteria relies on.
    const auto drivers = ActiveDriverEntries();
    fleet::addPaired(cmbDriver, cmbDriverID, drivers);
    for (const PickEntry& d : drivers)
        cmbAddDriver->addItem(d.text);
    cmbStatus->clearItems();
    cmbStatus->addItems({"Open", "Closed", "Void"});
    cmbPriority->clearItems();
    cmbPriority->addItems({"Low", "Medium", "High"});
    fleet::refillPaired(cmbOwner, cmbOwnerID, fleet::ownerEntries());
    // The pickers start at today, though their ranges are read only while their box is ticked.
    for (QDateEdit* d : {dtTicketStartDate, dtTicketEndDate, dtActionStartDate, dtActionEndDate})
        d->setDate(today());
}

TicketCriteria FrmServologNavigator::criteria() const
{
    // Status and priority are set only when an item of their list is chosen; the ticket number and
    // search text are passed as typed, empty or not.
    TicketCriteria c;
    c.busId = fleet::chosenId(cmbBus, cmbBusID);
    c.driverId = fleet::chosenId(cmbDriver, cmbDriverID);
    // The additional driver has no id list of its own: the same position in the drivers'.
    c.addDriverId = fleet::chosenId(cmbAddDriver, cmbDriverID);
    if (cmbStatus->listIndex() >= 0)
        c.status = cmbStatus->text();
    if (cmbPriority->listIndex() >= 0)
        c.priority = cmbPriority->text();
    c.ownerId = fleet::chosenId(cmbOwner, cmbOwnerID);
    c.ticketNumber = txtTicketNumber->text();
    if (chkTicketDate->isChecked())
        c.ticketDates = DateRange{dtTicketStartDate->date(), dtTicketEndDate->date()};
    if (chkActionDate->isChecked())
        c.actionDates = DateRange{dtActionStartDate->date(), dtActionEndDate->date()};
    c.search = txtSearch->text();
    return c;
}

void FrmServologNavigator::UpdateGrids()
{
    platform::Hourglass wait;
    // The last search's rows go first: the new one then reuses their memory.
    vsfgTickets->setRows(0);
    // found is captured by the grid's cell callback, so the results stay alive for as long as that
    // callback exists.
    auto found = std::make_shared<const FoundTickets>(searchTickets(criteria()));
    platform::Grid* g = vsfgTickets;
    beginFill(g, kTicketCols, ticketHeaders());
    g->addSourceRows(found->size(), [found](qsizetype at, int col) { return found->cell(at, col); });
    // Column 10 is the description; column 1 shows dates, and columns 4 and 6 are hidden, so
    // endFill does not size them.
    alignColumns(g, 10);
    g->setColDate(1, true);
    g->setColHidden(4, true);
    g->setColHidden(6, true);
    endFill(g, 10);
    // The action grid is emptied, as no ticket row has been moved onto in the new list.
    vsfgActions->setRows(0);
}

void FrmServologNavigator::FillActionsGrid()
{
    // Row 0 is the header, and a current row outside the grid gives nothing to show, leaving the
    // action grid as it is.
    const int row = vsfgTickets->row();
    if (row < 1 || row >= vsfgTickets->rows())
        return;
    // Column 0 holds the ticket id; text that is not an id gives an action grid with only its
    // header.
    const auto ticket = idFromText(vsfgTickets->textMatrix(row, 0));
    QList<QStringList> actions = ticket ? ticketActions(*ticket) : QList<QStringList>();
    platform::Grid* g = vsfgActions;
    beginFill(g, kActionCols, actionHeaders());
    for (QStringList& action : actions)
        g->addItem(std::move(action));
    // Column 4 is the description; column 3 uses the money format, column 1 dates and column 2
    // booleans.
    alignColumns(g, 4);
    g->setColFormat(3, platform::kGridMoneyFormat);
    g->setColDate(1, true);
    g->setColBoolean(2, true);
    endFill(g, 4);
}

void FrmServologNavigator::btnFind_Click()
{
    // A range is read only while its box is ticked.
    if ((chkTicketDate->isChecked() && !datesShown({dtTicketStartDate, dtTicketEndDate})) ||
        (chkActionDate->isChecked() && !datesShown({dtActionStartDate, dtActionEndDate})))
        return;
    UpdateGrids();
}

void FrmServologNavigator::btnClear_Click()
{
    // Every criterion returns to its empty state: no list entry, blank text, both ranges unticked
    // with their pickers back at today, and both grids without rows.
    for (platform::PickList* list : {cmbBus, cmbDriver, cmbAddDriver, cmbStatus, cmbPriority, cmbOwner})
        list->setListIndex(-1);
    txtTicketNumber->clear();
    txtSearch->clear();
    chkTicketDate->setChecked(false);
    chkActionDate->setChecked(false);
    for (QDateEdit* d : {dtTicketStartDate, dtTicketEndDate, dtActionStartDate, dtActionEndDate})
        d->setDate(today());
    vsfgTickets->setRows(0);
    vsfgActions->setRows(0);
}

void FrmServologNavigator::btnNewTicket_Click()
{
    // A new ticket needs the entry right itself; the refusal message speaks of viewing here too.
    if (!HasPermission("Servolog Ticket Entry")) {
        refuseView();
        return;
    }
    Screens::load("frmServologTicketEntry");
}

void FrmServologNavigator::btnExit_Click()
{
    Unload();
}

void FrmServologNavigator::openFromGrid(platform::Grid* grid, const QStringList& rights, const QString& screen,
                                        const char* procedure)
{
    // Row 0 is the header, and rows outside the grid open nothing.
    const int row = grid->row();
    if (row < 1 || row >= grid->rows())
        return;
    // The target screens attach and remove documents with no right of their own.
    bool permitted = false;
    // Each right is tested, and holding any one of them is enough.
    for (const QString& right : rights)
        permitted = HasPermission(right) || permitted;
    if (!permitted) {
        refuseView();
        return;
    }
    // Column 0 holds the record's key, passed through callWithKey to the target screen's
    // procedure, LoadTicket or LoadAction; nothing is called when the screen does not load.
    const QString key = grid->textMatrix(row, 0);
    if (Screen* target = Screens::load(screen))
        callWithKey(target, procedure, key);
}

void FrmServologNavigator::vsfgTickets_DblClick()
{
    openFromGrid(vsfgTickets, {"Servolog Ticket Entry/Edit", "Servolog Ticket View"}, "frmServologTicketEntry",
                 "LoadTicket");
}

void FrmServologNavigator::vsfgActions_DblClick()
{
    openFromGrid(vsfgActions, {"Servolog Action Entry/Edit", "Servolog Action View"}, "frmServologActionEntry",
                 "LoadAction");
}

void FrmServologNavigator::vsfgTickets_MouseUp(Qt::MouseButton button, const QPoint& pos)
{
    if (button != Qt::RightButton)
        return;
    const int row = vsfgTickets->mouseRow();
    if (row < 1 || row >= vsfgTickets->rows())
        return;
    // The clicked row becomes current before the menu opens, so the menu's commands find it as the
    // current row.
    vsfgTickets->setRow(row);
    // The menu belongs to the main window and opens at the click point mapped to screen
    // coordinates; nothing opens when either is missing.
    if (MDI* main = MDI::instance())
        if (QMenu* popup = main->menu("SVNavPopup"))
            popup->popup(vsfgTickets->mapToGlobal(pos));
}

} // namespace maintenance
