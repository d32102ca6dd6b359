/*
 * Lists bus expenses in a grid, filtered by bus, category and, when "Date" is ticked, a date
 * range. Form_Load sets the flag gBusExpenseNavigatorOpen, fills the filter lists and loads the
 * grid; Form_Unload clears the flag, which the entry screen reads to decide whether to reload this
 * grid. ReloadGrid always runs InitGrid, LoadGrid and FormatGrid in that order: header row, data
 * rows from listExpenses(filter()), then alignments, fixed header and column sizes, with drawing
 * off until the end. Double-clicking a data row opens the entry screen on that expense, and
 * resizing keeps the grid filling the window.
 */
#include "fleet/FrmBusExpenseNavigator.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/ScreenWidgets.h"
#include "fleet/ExpenseStore.h"
#include "fleet/FleetRules.h"
#include "fleet/FleetStore.h"
#include "fleet/FrmBusExpenseEntry.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace fleet {

using namespace core;

namespace {

// Must match the header text, the fields added per row and the alignment table in FormatGrid.
constexpr int kCols = 7;
// The grid's top, and the room the window keeps beside and below it, in twips.
constexpr int kGridTop = 1440;
constexpr int kWidthLess = 150;
constexpr int kHeightLess = 2150;

// "MM/dd/yyyy", written directly: the grid takes thousands of them in one fill.
QString dateText(const QDate& d)
{
    // An invalid date shows as an empty cell.
    if (!d.isValid())
        return QString();
    const int m = d.month(), day = d.day(), y = d.year();
    // Month and day each give two digits with a leading zero, for example month 3 gives "0" and
    // "3"; the year gives four digits, thousands first.
    const QChar text[] = {QChar('0' + m / 10),        QChar('0' + m % 10),       '/',
                          QChar('0' + day / 10),      QChar('0' + day % 10),     '/',
                          QChar('0' + y / 1000 % 10), QChar('0' + y / 100 % 10), QChar('0' + y / 10 % 10),
                          QChar('0' + y % 10)};
    // Exactly the ten characters built above.
    return QString(text, 10);
}

} // namespace

FrmBusExpenseNavigator::FrmBusExpenseNavigator()
    : Screen("frmBusExpenseNavigator")
{
    SetupControls();
    setCaption("Bus Expense Navigator");
}

void FrmBusExpenseNavigator::SetupControls()
{
    // Positions and sizes are given as left, top, width and height in twips.
    chkDate = placeAt(checkBox("chkDate", "Date"), this, 120, 120, 840, 315);
    dtStart = placeAt(datePicker("dtStart", "Date From"), this, 960, 120, 1575, 315);
    labelAt(this, "lblTo", "to", 2595, 150, 255, 255);
    dtEnd = placeAt(datePicker("dtEnd", "Date To"), this, 2880, 120, 1575, 315);
    labelAt(this, "lblBus", "Bus", 120, 555, 800, 255);
    cmbBus = placeAt(pickList("cmbBus"), this, 960, 525, 3495, 315);
    // Hidden id list matched by index to cmbBus; filter() reads the chosen id from it.
    cmbBusID = placeAt(pickList("cmbBusID"), this, 4500, 525, 300, 315);
    cmbBusID->hide();
    labelAt(this, "lblCategory", "Category", 120, 960, 800, 255);
    cmbCategory = placeAt(pickList("cmbCategory"), this, 960, 930, 3495, 315);
    cmbCategoryID = placeAt(pickList("cmbCategoryID"), this, 4500, 930, 300, 315);
    cmbCategoryID->hide();
    // Plain lists: a typed letter chooses the first name beginning with it.
    for (platform::PickList* list : {cmbBus, cmbCategory})
        list->setTypeAheadEnabled(false);
    btnRefresh = placeAt(button("btnRefresh", "Refresh"), this, 4920, 120, 1215, 375);
    btnPrint = placeAt(button("btnPrint", "Print"), this, 4920, 525, 1215, 375);
    btnExit = placeAt(button("btnExit", "Exit"), this, 4920, 930, 1215, 375);
    vsfgSched = placeAt(named(new platform::Grid, "vsfgSched"), this, 60, kGridTop, 10800, 5400);
    vsfgSched->setSelectionByRow(true);
    tabOrder({chkDate, dtStart, dtEnd, cmbBus, cmbCategory, btnRefresh, btnPrint, btnExit, vsfgSched});

    handle(btnRefresh, &QPushButton::clicked, [this] { btnRefresh_Click(); });
    handle(btnPrint, &QPushButton::clicked, [this] { btnPrint_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
    handle(vsfgSched, &platform::Grid::cellDoubleClicked, [this] { vsfgSched_DblClick(); });
}

void FrmBusExpenseNavigator::Form_Load()
{
    moveToTopLeft();
    if (QMdiSubWindow* w = subWindow())
        w->resize(platform::twips(11280), platform::twips(7800));
    // Set before the lists and grid are read, so the flag is up for as long as the screen is open.
    gBusExpenseNavigatorOpen = true;
    dtStart->setDate(QDate::currentDate());
    // The default range runs from today to 28 days ahead and counts only when "Date" is ticked.
    dtEnd->setDate(QDate::currentDate().addDays(28));
    guarded([this] {
        FillLists();
        ReloadGrid();
    });
}

void FrmBusExpenseNavigator::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    gBusExpenseNavigatorOpen = false;
}

// Read once: buses and categories added later appear when the screen is opened again.
void FrmBusExpenseNavigator::FillLists()
{
    platform::Hourglass wait;
    for (auto [names, ids, entries] : {std::tuple(cmbBus, cmbBusID, busEntries()),
                                       std::tuple(cmbCategory, cmbCategoryID, expenseCategoryEntries())}) {
        names->clearItems();
        ids->clearItems();
        // The blank first entry puts no condition.
        names->addItem(QString(), QString());
        ids->addItem(QString(), QString());
        addPaired(names, ids, entries);
    }
}

ExpenseFilter FrmBusExpenseNavigator::filter() const
{
    ExpenseFilter f;
    f.busId = chosenId(cmbBus, cmbBusID);
    f.categoryId = chosenId(cmbCategory, cmbCategoryID);
    // The dates from the pickers count only while "Date" is ticked; otherwise no date condition is
    // set.
    if (chkDate->isChecked()) {
        f.from = dtStart->date();
        f.to = dtEnd->date();
    }
    return f;
}

void FrmBusExpenseNavigator::ReloadGrid()
{
    InitGrid();
    LoadGrid();
    FormatGrid();
}

void FrmBusExpenseNavigator::InitGrid()
{
    vsfgSched->setRedraw(false);
    // Fixed rows are dropped so the header is added as an ordinary first row; FormatGrid then
    // fixes it.
    vsfgSched->setFixedRows(0);
    vsfgSched->setFixedCols(0);
    vsfgSched->setRows(0);
    vsfgSched->setCols(kCols);
    vsfgSched->addItem("ID\tDate\tTruck\tCategory\tDescription\tAmount\tBillable");
}

void FrmBusExpenseNavigator::LoadGrid()
{
    platform::Hourglass wait;
    // The caller's drawing state is restored afterwards: in ReloadGrid it is still off from
    // InitGrid, so the grid first draws in FormatGrid.
    const bool redraw = vsfgSched->redraw();
    vsfgSched->setRedraw(false);
    // One statement; the rows are added while the grid is not drawn.
    for (const ExpenseListRow& e : listExpenses(filter()))
        vsfgSched->addItem(QStringList{QString::number(e.id), dateText(e.expenseDate), e.busName,
                                       e.categoryName, e.description, platform::NumText(e.amount),
                                       e.billable ? QStringLiteral("Yes") : QStringLiteral("No")});
    vsfgSched->setRedraw(redraw);
}

void FrmBusExpenseNavigator::FormatGrid()
{
    vsfgSched->setRedraw(false);
    // One alignment per column, in header order: centred id and date, left-aligned text,
    // right-aligned amount, centred Billable.
    const Qt::Alignment cells[kCols] = {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignLeft,   Qt::AlignLeft,
                                        Qt::AlignLeft,    Qt::AlignRight,   Qt::AlignHCenter};
    for (int c = 0; c < kCols; ++c) {
        vsfgSched->setColAlignment(c, cells[c] | Qt::AlignVCenter);
        vsfgSched->setFixedAlignment(c, Qt::AlignCenter);
    }
    // Column 5 is Amount.
    vsfgSched->setColFormat(5, platform::kGridMoneyFormat);
    // The header row becomes fixed only now, after all rows are in.
    vsfgSched->setFixedRows(1);
    vsfgSched->setFixedCols(0);
    // Sizes columns 0 to kCols - 1 to their contents.
    vsfgSched->autoSize(0, kCols - 1);
    vsfgSched->setRedraw(true);
}

void FrmBusExpenseNavigator::btnRefresh_Click()
{
    // The dates are read only while "Date" is ticked.
    if (chkDate->isChecked() && !datesShown({dtStart, dtEnd}))
        return;
    ReloadGrid();
}

void FrmBusExpenseNavigator::btnPrint_Click()
{
    // Margins in the grid print's unit (twips): the printer's own minimum.
    vsfgSched->PrintGrid("Bus Expense Navigator", true, platform::Grid::Portrait, 0.5, 0.5);
}

void FrmBusExpenseNavigator::btnExit_Click()
{
    Unload();
}

void FrmBusExpenseNavigator::vsfgSched_DblClick()
{
    platform::Hourglass wait;
    const int row = vsfgSched->row();
    // Only a data row carries an expense id.
    if (row < vsfgSched->fixedRows() || row >= vsfgSched->rows())
        return;
    const QString id = vsfgSched->textMatrix(row, 0);
    // A cell that does not read as an id opens nothing.
    if (!idFromText(id))
        return;
    auto* entry = Screens::load<FrmBusExpenseEntry>("frmBusExpenseEntry");
    if (!entry)
        return;
    // The id must be in place before FillForm, which reads it from txtID.
    entry->setExpenseId(id);
    entry->FillForm();
    // The entry window is brought to the front and made the active window.
    if (QMdiSubWindow* w = entry->subWindow()) {
        w->raise();
        w->showNormal();
        if (w->mdiArea())
            w->mdiArea()->setActiveSubWindow(w);
    }
}

void FrmBusExpenseNavigator::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    // The grid is fitted after the base class has handled the resize.
    Form_Resize();
}

void FrmBusExpenseNavigator::Form_Resize()
{
    QMdiSubWindow* w = subWindow();
    // A minimised window keeps the grid's size.
    if (w && w->isMinimized())
        return;
    // The window's outer size, title bar and borders included.
    const QWidget* window = w ? static_cast<QWidget*>(w) : this;
    // Pixels are taken as 15 twips each and then turned back with twips(); for example, 800 by 600
    // pixels gives 12000 by 9000 twips and a grid of twips(11850) by twips(6850).
    const int widthTwips = window->width() * 15;
    const int heightTwips = window->height() * 15;
    QRect r = vsfgSched->geometry();
    // The thresholds keep the new width and height above zero in a very small window; otherwise
    // that dimension is left unchanged.
    if (widthTwips > 200)
        r.setWidth(platform::twips(widthTwips - kWidthLess));
    if (heightTwips > kHeightLess)
        r.setHeight(platform::twips(heightTwips - kHeightLess));
    vsfgSched->setGeometry(r);
}

} // namespace fleet
