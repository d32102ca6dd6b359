/*
 * Builds and runs the accounting sync screen: a tab control with five work lists (new invoices,
 * invoice updates, invoice deletions, payments to send, payments to delete). Each list has select,
 * refresh and post buttons, and all but the last have a remove button, each wired to a member
 * handler. Form_Load sets the Dated Before date, sizes the window and fills all five lists, and
 * each list keeps its original cells as row data for the later runs. Positions are kept in twips
 * and converted with platform::twips, and every resize goes through resizeLayout. The accounting
 * kit is made on first use, on a given ledger or else on the office's own.
 */
#include "accounting_sync/FrmQBSync.h"

#include "accounting_sync/OfficeLedger.h"
#include "accounting_sync/SyncStore.h"
#include "accounting_sync/SyncValues.h"
#include "accounting_sync/WorkRows.h"
#include "core/Lookups.h"
#include "core/ScreenWidgets.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/TextFormat.h"
#include "platform/Twips.h"
#include "platform/accounting/AccountingKit.h"
#include "platform/accounting/AccountingLedger.h"

#include <QDateEdit>

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace accounting_sync {

namespace {

// Money columns show a dollar sign, thousands separators and two decimals.
const QString kMoneyFormat = QStringLiteral("$#,##0.00");

// The tab bar takes the top of the tab control; the rows laid out below the
// control's top edge stand this much higher on a tab's page.
const int kTabBarTwips = 360;

// The window opens just wide enough for every control on the tabs: the tab
// control, 340 narrower than the window, holds the rightmost one (the date
// picker of the first tab, 12600 + 1815) with the page's left margin (120)
// on its right too, so the picker's drop-down button is in sight.
const int kOpeningWidth = 12600 + 1815 + 120 + 340;
const int kOpeningHeight = 8000;

// Shows the screen in its normal state at the front.
void bringForward(core::Screen* s)
{
    // A screen with no MDI sub-window is left as it is.
    if (QMdiSubWindow* w = s->subWindow()) {
        w->showNormal();
        w->raise();
        if (QMdiArea* area = w->mdiArea())
            area->setActiveSubWindow(w);
    }
}

void markAll(platform::Grid* grid, const QString& mark)
{
    // Row 0 is the header, so marking starts at row 1, in column 0, which fillList makes the
    // Boolean select column.
    for (int r = 1; r < grid->rows(); ++r)
        grid->setTextMatrix(r, 0, mark);
}

} // namespace

SyncLayout resizeLayout(const SyncLayout& current, int w, int h)
{
    SyncLayout l = current;
    // The width and height rules apply independently, and a width of 340 or less keeps the current
    // tab and grid widths; for example, w = 14000 gives a tab of 13660 and a grid of 13460.
    if (w - 340 > 0) {
        l.tabWidth = w - 340;
        l.gridWidth = l.tabWidth - 200;
    }
    // The grid height changes only when the tab is taller than 1000: h = 8000 gives a tab of 6800
    // and a grid of 5800, while h = 2000 gives a tab of 800 and keeps the grid height.
    if (h - 1200 > 0) {
        l.tabHeight = h - 1200;
        if (l.tabHeight > 1000)
            l.gridHeight = l.tabHeight - 1000;
    }
    // The Exit position is set on every call, with no lower bound, so a very small window gives
    // negative values.
    l.exitTop = h - 1000;
    l.exitLeft = w - 1800;
    return l;
}

QDate initialDatedBefore(const QDate& today)
{
    // So the 31st of a month followed by a shorter month becomes that shorter month's last day.
    return today.addMonths(1); // Qt gives a missing day as the month's last
}

FrmQBSync::FrmQBSync()
    : Screen(QStringLiteral("frmQBSync"))
{
    setCaption(QStringLiteral("Accounting Sync"));
    SetupControls();
}

FrmQBSync::~FrmQBSync() = default;

void FrmQBSync::useLedger(platform::accounting::Ledger* ledger)
{
    // Dropping the kit makes the next kit() call build one on the new ledger.
    m_ledger = ledger;
    m_kit.reset();
}

platform::accounting::Kit& FrmQBSync::kit()
{
    // The kit, and the office ledger when none was given, are made on the first call; m_ownLedger
    // is declared before m_kit, so the kit is destroyed before the ledger it uses.
    if (!m_kit) {
        if (!m_ledger) {
            m_ownLedger = openOfficeLedger();
            m_ledger = m_ownLedger.get();
        }
        m_kit = std::make_unique<platform::accounting::Kit>(*m_ledger);
    }
    return *m_kit;
}

QWidget* FrmQBSync::makeTab(int index, const QString& prefix, platform::Grid*& grid)
{
    // Every table here is indexed by tab (0 new, 1 update, 2 delete, 3 payments, 4 payment
    // deletions), so index must be 0 to 4.
    static const char* const captions[] = {"Send New Invoices", "Update Existing Invoices", "Delete Old Invoices",
                                           "Update/Send Payments", "Delete Payments"};
    static const char* const refreshNames[] = {"btnRefreshNew", "btnRefreshUpdate", "btnRefreshDeleteGrid",
                                               "btnRefreshNewPaymentGrid", "btnRefreshDeletePaymentGrid"};
    static const char* const postNames[] = {"btnSendNewInvoices", "btnUpdateExistingInvoices", "btnDeleteOldInvoices",
                                            "btnUpdatePayments", "btnDeletePayments"};
    static const char* const postCaptions[] = {"Send New Invoices To QB", "Update Existing Invoices",
                                               "Remove Old Invoices From QB", "Update/Send Payments",
                                               "Remove Old Payments From QB"};
    static const char* const removeNames[] = {"btnRemoveFromListInvoice", "btnRemoveFromListUpdate",
                                              "btnRemoveFromListDelete", "btnRemoveFromListPayments", nullptr};
    static const char* const gridNames[] = {"vsfgNew", "vsfgUpdate", "vsfgDelete", "vsfgNewPayment",
                                            "vsfgDeletePayments"};

    auto* page = new QWidget;
    // Controls keep their form coordinates and are lifted by the tab bar's height, so 480 - 360
    // puts them 120 twips from the page top.
    const int top = 480 - kTabBarTwips;
    auto* selectAll = core::placeAt(core::button("btn" + prefix + "SelectAll", "Select All"), page, 120, top, 1455, 375);
    auto* selectNone =
        core::placeAt(core::button("btn" + prefix + "SelectNone", "Select None"), page, 1680, top, 1455, 375);
    auto* refresh = core::placeAt(core::button(refreshNames[index], "Refresh Grid"), page, 3240, top, 2895, 375);
    auto* post = core::placeAt(core::button(postNames[index], postCaptions[index]), page, 6240, top, 2895, 375);
    QPushButton* remove = nullptr;
    if (removeNames[index])
        remove = core::placeAt(core::button(removeNames[index], "Remove From List"), page, 9240, top, 1815, 375);

    // The grid goes back through the reference so SetupControls can store it in that tab's member.
    grid = core::named(new platform::Grid(page), QString::fromLatin1(gridNames[index]));
    grid->setGeometry(platform::twipsRect(120, 960 - kTabBarTwips, 13440, 5800));
    grid->setEditable(true);
    grid->setSortOnHeaderClick(true);
    SSTab1->addTab(page, QString::fromLatin1(captions[index]));

    using F = void (FrmQBSync::*)();
    struct Handlers {
        F all, none, refresh, post, remove, dbl;
    };
    // There is one row of member-function pointers per tab, and nullptr marks a control with no
    // handler.
    static const Handlers handlers[] = {
        {&FrmQBSync::btnNewSelectAll_Click, &FrmQBSync::btnNewSelectNone_Click, &FrmQBSync::btnRefreshNew_Click,
         &FrmQBSync::btnSendNewInvoices_Click, &FrmQBSync::btnRemoveFromListInvoice_Click, &FrmQBSync::vsfgNew_DblClick},
        {&FrmQBSync::btnUpdateSelectAll_Click, &FrmQBSync::btnUpdateSelectNone_Click,
         &FrmQBSync::btnRefreshUpdate_Click, &FrmQBSync::btnUpdateExistingInvoices_Click,
         &FrmQBSync::btnRemoveFromListUpdate_Click, &FrmQBSync::vsfgUpdate_DblClick},
        {&FrmQBSync::btnDeleteSelectAll_Click, &FrmQBSync::btnDeleteSelectNone_Click,
         &FrmQBSync::btnRefreshDeleteGrid_Click, &FrmQBSync::btnDeleteOldInvoices_Click,
         &FrmQBSync::btnRemoveFromListDelete_Click, &FrmQBSync::vsfgDelete_DblClick},
        {&FrmQBSync::btnUpdatePaymentSelectAll_Click, &FrmQBSync::btnUpdatePaymentSelectNone_Click,
         &FrmQBSync::btnRefreshNewPaymentGrid_Click, &FrmQBSync::btnUpdatePayments_Click,
         &FrmQBSync::btnRemoveFromListPayments_Click, nullptr},
        {&FrmQBSync::btnDeletePaymentSelectAll_Click, &FrmQBSync::btnDeletePaymentSelectNone_Click,
         &FrmQBSync::btnRefreshDeletePaymentGrid_Click, &FrmQBSync::btnDeletePayments_Click, nullptr, nullptr},
    };
    const Handlers& h = handlers[index];
    // Each lambda captures the member pointer by value and calls it on this screen.
    handle(selectAll, &QPushButton::clicked, [this, f = h.all] { (this->*f)(); });
    handle(selectNone, &QPushButton::clicked, [this, f = h.none] { (this->*f)(); });
    handle(refresh, &QPushButton::clicked, [this, f = h.refresh] { (this->*f)(); });
    handle(post, &QPushButton::clicked, [this, f = h.post] { (this->*f)(); });
    if (remove)
        handle(remove, &QPushButton::clicked, [this, f = h.remove] { (this->*f)(); });
    // Only tabs 0 to 2, whose lists show an invoice, open a tour on double-click.
    if (h.dbl)
        handle(grid, &platform::Grid::cellDoubleClicked, [this, f = h.dbl, g = grid] {
            // A double-click on the header sorts; only a data row opens its tour.
            if (g->mouseRow() >= g->fixedRows())
                (this->*f)();
        });
    return page;
}

void FrmQBSync::SetupControls()
{
    // The tabs are added in index order, so SSTab1's page indexes match makeTab's index.
    SSTab1 = core::placeAt(core::named(new QTabWidget, "SSTab1"), this, 120, 120, 13660, 6800);
    makeTab(0, "New", vsfgNew);
    makeTab(1, "Update", vsfgUpdate);
    makeTab(2, "Delete", vsfgDelete);
    makeTab(3, "UpdatePayment", vsfgNewPayment);
    makeTab(4, "DeletePayment", vsfgDeletePayments);

    // The date picker sits only on the first tab, right of its buttons, at the spot kOpeningWidth
    // is sized for.
    QWidget* first = SSTab1->widget(0);
    core::labelAt(first, "lblDatedBefore", "Dated Before:", 11400, 480 - kTabBarTwips + 60, 1150, 255);
    dtNewDate = core::placeAt(core::datePicker("dtNewDate", "Dated Before"), first, 12600, 480 - kTabBarTwips,
                              1815, 375);

    btnExit = core::placeAt(core::button("btnExit", "Exit"), this, 12200, 7000, 1455, 375);
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
    SSTab1->setCurrentIndex(0);
}

void FrmQBSync::Form_Load()
{
    // This must come before LoadNewGrid, which filters by this date.
    dtNewDate->setDate(initialDatedBefore(QDate::currentDate()));
    // The window is sized through its MDI sub-window when it has one, otherwise directly.
    if (QMdiSubWindow* w = subWindow())
        w->resize(platform::twips(kOpeningWidth), platform::twips(kOpeningHeight));
    else
        resize(platform::twips(kOpeningWidth), platform::twips(kOpeningHeight));
    LoadUpdateGrid();
    LoadNewGrid();
    LoadDeleteGrid();
    LoadNewPaymentGrid();
    LoadDeletePaymentGrid();
}

void FrmQBSync::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, then the layout rules for the new size.
    Screen::resizeEvent(event);
    Form_Resize();
}

void FrmQBSync::Form_Resize()
{
    QMdiSubWindow* w = subWindow();
    // A minimised window is skipped so its tiny size does not shrink the controls.
    if (w && w->isMinimized())
        return;
    const QSize outer = w ? w->size() : size();
    // Pixel sizes are turned into twips by multiplying by 15; only the first grid is read, since
    // all five are sized alike, and the exit position needs no input.
    SyncLayout current{SSTab1->width() * 15, SSTab1->height() * 15, vsfgNew->width() * 15, vsfgNew->height() * 15,
                       0, 0};
    const SyncLayout l = resizeLayout(current, outer.width() * 15, outer.height() * 15);
    SSTab1->resize(platform::twips(l.tabWidth), platform::twips(l.tabHeight));
    // All five grids get the same size, whichever tab is showing.
    for (platform::Grid* g : {vsfgNew, vsfgUpdate, vsfgDelete, vsfgNewPayment, vsfgDeletePayments})
        g->resize(platform::twips(l.gridWidth), platform::twips(l.gridHeight));
    btnExit->move(platform::twips(l.exitLeft), platform::twips(l.exitTop));
}

void FrmQBSync::fitColumns(platform::Grid* grid)
{
    // Every column is sized to its contents before the fixed row and column are set again.
    grid->autoSize(0, grid->cols() - 1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->viewport()->update();
}

void FrmQBSync::endRun(platform::Grid* grid, int resultCol)
{
    fitColumns(grid);
    // Only sideways: the rows in view stay as they are.
    const int top = std::max(grid->rowAt(0), 0);
    // An empty list has nothing to scroll to; otherwise, aiming at the top visible row's Result
    // cell moves the view only sideways.
    if (top < grid->rows())
        grid->scrollTo(grid->model()->index(top, resultCol), QAbstractItemView::EnsureVisible);
}

namespace {

// Rebuilds a work list: header row, the rows, then the look once. Each row
// keeps the cells it was filled with out of sight, for the runs to compare
// with the office at the row's turn.
void fillList(platform::Grid* g, const QStringList& headers, const CellRows& rows,
              std::initializer_list<int> money)
{
    // Redraw is off for the rebuild and back on at the end, so the grid paints once.
    g->setRedraw(false);
    // setRows(0) drops the old rows and header, and addItem then appends the header as row 0.
    g->setRows(0);
    g->setCols(int(headers.size()));
    g->addItem(headers);
    g->setFixedRows(1);
    g->setFixedCols(0);
    for (const QStringList& r : rows) {
        g->addItem(r);
        // The row data is an unedited copy of the cells, so edits to the visible cells leave it
        // unchanged.
        g->setRowData(g->rows() - 1, r);
    }
    g->setAllAlignment(Qt::AlignCenter);
    // Column 0 is the select mark, shown as a Boolean.
    g->setColBoolean(0, true);
    for (int c : money)
        g->setColFormat(c, kMoneyFormat);
    g->setRedraw(true);
}

} // namespace

void FrmQBSync::LoadUpdateGrid()
{
    // The update and new lists show their Total and Paid columns as money.
    fillList(vsfgUpdate, invoiceListHeaders(), updateInvoiceRows(), {InvoiceCol::Total, InvoiceCol::Paid});
    fitColumns(vsfgUpdate);
}

void FrmQBSync::LoadNewGrid()
{
    // Only the new-invoice list depends on the Dated Before date.
    fillList(vsfgNew, invoiceListHeaders(), newInvoiceRows(dtNewDate->date()), {InvoiceCol::Total, InvoiceCol::Paid});
    fitColumns(vsfgNew);
}

void FrmQBSync::LoadDeleteGrid()
{
    fillList(vsfgDelete, deleteListHeaders(), deleteInvoiceRows(), {});
    fitColumns(vsfgDelete);
}

void FrmQBSync::LoadNewPaymentGrid()
{
    fillList(vsfgNewPayment, newPaymentListHeaders(), newPaymentRows(), {PaymentCol::Amount});
    fitColumns(vsfgNewPayment);
}

void FrmQBSync::LoadDeletePaymentGrid()
{
    fillList(vsfgDeletePayments, deletePaymentListHeaders(), deletePaymentRows(), {});
    fitColumns(vsfgDeletePayments);
}

void FrmQBSync::btnNewSelectAll_Click() { markAll(vsfgNew, "True"); }
void FrmQBSync::btnNewSelectNone_Click() { markAll(vsfgNew, "False"); }
void FrmQBSync::btnUpdateSelectAll_Click() { markAll(vsfgUpdate, "True"); }
void FrmQBSync::btnUpdateSelectNone_Click() { markAll(vsfgUpdate, "False"); }
void FrmQBSync::btnDeleteSelectAll_Click() { markAll(vsfgDelete, "True"); }
void FrmQBSync::btnDeleteSelectNone_Click() { markAll(vsfgDelete, "False"); }
void FrmQBSync::btnUpdatePaymentSelectAll_Click() { markAll(vsfgNewPayment, "True"); }
void FrmQBSync::btnUpdatePaymentSelectNone_Click() { markAll(vsfgNewPayment, "False"); }
void FrmQBSync::btnDeletePaymentSelectAll_Click() { markAll(vsfgDeletePayments, "True"); }
void FrmQBSync::btnDeletePaymentSelectNone_Click() { markAll(vsfgDeletePayments, "False"); }

void FrmQBSync::btnRefreshUpdate_Click() { LoadUpdateGrid(); }
void FrmQBSync::btnRefreshNew_Click()
{
    // The list reloads only when datesShown returns true for the picker; otherwise it stays as it
    // was.
    if (datesShown({dtNewDate}))
        LoadNewGrid();
}
void FrmQBSync::btnRefreshDeleteGrid_Click() { LoadDeleteGrid(); }
void FrmQBSync::btnRefreshNewPaymentGrid_Click() { LoadNewPaymentGrid(); }
void FrmQBSync::btnRefreshDeletePaymentGrid_Click() { LoadDeletePaymentGrid(); }

void FrmQBSync::openInvoiceTour(platform::Grid* grid, int invoiceCol)
{
    // Without a current data row there is no invoice: nothing opens, nothing is said.
    const int row = grid->row();
    if (row < grid->fixedRows() || row >= grid->rows())
        return;
    // The hourglass shows for the rest of the method, across the look-up and the editor's fill.
    platform::Hourglass busy;
    // The cell goes through toKey and back to text, so the look-up is given the key in plain
    // number form.
    const qint32 invoice = toKey(grid->textMatrix(row, invoiceCol));
    const QString tourId = core::GetInvoiceTourID(QString::number(invoice));
    // An invoice with no tour opens nothing and shows no message.
    if (tourId.isEmpty())
        return;
    core::Screen* editor = core::Screens::load(QStringLiteral("frmRentalEntry"));
    if (!editor)
        return;
    // FillForm is called by name through Qt's meta-object system, so the loaded screen must expose
    // it as invokable; DirectConnection runs it before the window is brought forward.
    QMetaObject::invokeMethod(editor, "FillForm", Qt::DirectConnection, Q_ARG(QString, tourId));
    bringForward(editor);
}

// The new and update lists share the invoice column layout, while the delete list has its own
// invoice column.
void FrmQBSync::vsfgNew_DblClick() { openInvoiceTour(vsfgNew, InvoiceCol::Invoice); }
void FrmQBSync::vsfgUpdate_DblClick() { openInvoiceTour(vsfgUpdate, InvoiceCol::Invoice); }
void FrmQBSync::vsfgDelete_DblClick() { openInvoiceTour(vsfgDelete, DeleteCol::Invoice); }

void FrmQBSync::btnExit_Click()
{
    Unload();
}

} // namespace accounting_sync
