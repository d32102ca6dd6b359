/*
 * Shows tasks and other agenda rows for a category and a date range in a grid. Each row keeps its
 * id in hidden column 4 and a sort value in hidden column 5, and its source is stored as row data.
 * A double-click opens a task row in frmTaskEntry, by putting the id in its txtID and calling
 * FillForm; any other row opens in frmRentalEntry through FillForm with the id. gTaskNavigatorOpen
 * is set on load and cleared both on unload and in the destructor. Print sends the grid in
 * landscape with the date range as its title.
 */
#include "customers/FrmTaskNavigator.h"

#include "core/Globals.h"
#include "core/ScreenWidgets.h"
#include "customers/Agenda.h"
#include "customers/TaskStore.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"
#include "platform/Twips.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace customers {

namespace {

// Column 5 holds the hidden value the rows are sorted by; column 4 holds the row's id.
constexpr int kDateCalcCol = 5;

// Shows the screen, brings it to the front in its normal state.
void bringForward(core::Screen* s)
{
    // A screen without a subwindow is left as it is.
    if (QMdiSubWindow* w = s->subWindow()) {
        w->showNormal();
        w->raise();
        if (QMdiArea* area = w->mdiArea())
            area->setActiveSubWindow(w);
    }
}

} // namespace

FrmTaskNavigator::FrmTaskNavigator()
    : Screen("frmTaskNavigator")
{
    SetupControls();
    setCaption("Task List");
    handle(btnRefresh, &QPushButton::clicked, [this] { btnRefresh_Click(); });
    handle(btnPrint, &QPushButton::clicked, [this] { btnPrint_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
    handle(vsfgSched, &platform::Grid::cellDoubleClicked, [this] { vsfgSched_DblClick(); });
}

FrmTaskNavigator::~FrmTaskNavigator()
{
    // However the screen goes, the tour editor stops calling it.
    gTaskNavigatorOpen = false;
}

void FrmTaskNavigator::SetupControls()
{
    cmbType = core::pickList("cmbType");
    cmbType->setMinimumWidth(platform::twips(2400));
    cmbType->setTypeAheadEnabled(false); // no key handler of its own
    dtStart = core::datePicker("dtStart", "Start");
    dtEnd = core::datePicker("dtEnd", "End");
    btnRefresh = core::button("btnRefresh", "Refresh");
    btnPrint = core::button("btnPrint", "Print");
    btnExit = core::button("btnExit", "Exit");

    filterRow = new QWidget(this);
    auto* row = new QHBoxLayout(filterRow);
    row->addWidget(core::label("Category"));
    row->addWidget(cmbType);
    row->addWidget(core::label("Start"));
    row->addWidget(dtStart);
    row->addWidget(core::label("End"));
    row->addWidget(dtEnd);
    row->addStretch();
    for (QPushButton* b : {btnRefresh, btnPrint, btnExit})
        row->addWidget(b);

    vsfgSched = core::named(new platform::Grid(this), "vsfgSched");
    vsfgSched->setSelectionByRow(true);

    QWidget* order[] = {cmbType, dtStart, dtEnd, btnRefresh, btnPrint, btnExit, vsfgSched};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmTaskNavigator::Form_Load()
{
    if (QMdiSubWindow* w = subWindow())
        w->resize(platform::twips(12000), platform::twips(8000));
    core::guarded([this] {
        cmbType->clearItems();
        // The blank first entry lets the category be left empty.
        cmbType->addItem(QString());
        cmbType->addItems(taskTypes());
    });
    // Set only after the category list is filled.
    gTaskNavigatorOpen = true;
    moveToTopLeft();
    const QDate today = QDate::currentDate();
    dtStart->setDate(today);
    // The range runs from today to 28 days after today.
    dtEnd->setDate(today.addDays(28));
    core::guarded([this] { ReloadGrid(); });
    Form_Resize();
}

void FrmTaskNavigator::Form_Unload(bool& cancel)
{
    // The unload is never cancelled.
    Q_UNUSED(cancel);
    gTaskNavigatorOpen = false;
}

void FrmTaskNavigator::ReloadGrid()
{
    platform::Hourglass wait;
    // Redraw is off during the rebuild; both the normal path and the error path turn it back on.
    vsfgSched->setRedraw(false);
    SetupAgendaGrid();
    try {
        FillAgenda();
    } catch (...) {
        // The rows read so far stay shown; the error goes to the caller's report.
        SortAgenda();
        vsfgSched->setRedraw(true);
        throw;
    }
    SortAgenda();
    vsfgSched->setRedraw(true);
}

void FrmTaskNavigator::SetupAgendaGrid()
{
    vsfgSched->setRows(0);
    vsfgSched->setFixedRows(0);
    // Six columns: 0–3 shown, 4 the id, 5 the sort value.
    vsfgSched->setCols(6);
    vsfgSched->addItem(agendaHeaders());
}

void FrmTaskNavigator::FillAgenda()
{
    for (const AgendaRow& r : agendaRows(cmbType->text(), dtStart->date(), dtEnd->date())) {
        vsfgSched->addItem(agendaCells(r));
        // The row's source is kept as row data, and the double-click reads it to choose the
        // editor.
        vsfgSched->setRowData(vsfgSched->rows() - 1, int(r.source));
    }
}

void FrmTaskNavigator::SortAgenda()
{
    platform::Grid* g = vsfgSched;
    // The header is frozen only after filling, and sorting starts at row 1, so it stays on top.
    g->setFixedRows(1);
    if (g->rows() > 1) {
        g->sortRows(1, g->rows() - 1, {kDateCalcCol});
        // No row is current after the sort, so a double-click before choosing a row opens nothing.
        g->setRow(-1);
    }
    for (int c = 0; c <= 2; ++c) {
        g->setColAlignment(c, Qt::AlignCenter);
        g->setFixedAlignment(c, Qt::AlignCenter);
    }
    g->autoSize(0, 3); // the two key columns are hidden next
    g->setColHidden(4, true);
    g->setColHidden(kDateCalcCol, true);
    g->setFixedCols(0);
}

void FrmTaskNavigator::btnRefresh_Click()
{
    // Nothing reloads unless datesShown accepts both dates.
    if (!datesShown({dtStart, dtEnd}))
        return;
    ReloadGrid();
}

void FrmTaskNavigator::btnPrint_Click()
{
    if (!datesShown({dtStart, dtEnd}))
        return;
    // Practically no margins: the printer's own smallest ones.
    vsfgSched->PrintGrid(platform::ShortDate(dtStart->date()) + " - " + platform::ShortDate(dtEnd->date()), true,
                         platform::Grid::Landscape, 0.5, 0.5);
}

void FrmTaskNavigator::btnExit_Click()
{
    Unload();
}

void FrmTaskNavigator::vsfgSched_DblClick()
{
    platform::Hourglass wait;
    const int r = vsfgSched->row();
    // The header row, or no row at all, opens nothing.
    if (r < 1 || r >= vsfgSched->rows())
        return;
    // A row with an empty id opens nothing.
    const QString id = vsfgSched->textMatrix(r, 4);
    if (id.isEmpty())
        return;
    if (vsfgSched->rowData(r).toInt() == int(AgendaSource::Task)) {
        core::Screen* entry = core::Screens::load("frmTaskEntry");
        // If the screen cannot be loaded, nothing happens.
        if (!entry)
            return;
        // The id is placed in txtID before FillForm is called, because FillForm reads it from
        // there.
        if (auto* box = entry->findChild<QLineEdit*>("txtID"))
            box->setText(id);
        // A direct connection runs FillForm at once, so the form is filled before it is brought
        // forward.
        QMetaObject::invokeMethod(entry, "FillForm", Qt::DirectConnection);
        bringForward(entry);
        return;
    }
    core::Screen* editor = core::Screens::load("frmRentalEntry");
    if (!editor)
        return;
    QMetaObject::invokeMethod(editor, "FillForm", Qt::DirectConnection, Q_ARG(QString, id));
    bringForward(editor);
}

void FrmTaskNavigator::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    Form_Resize();
}

void FrmTaskNavigator::Form_Resize()
{
    if (QMdiSubWindow* w = subWindow(); w && w->isMinimized())
        return;
    // The filter row takes the full width and the height it asks for; the grid starts directly
    // below it.
    filterRow->setGeometry(0, 0, width(), filterRow->sizeHint().height());
    QRect r = vsfgSched->geometry();
    r.moveTopLeft(QPoint(platform::twips(75), filterRow->height()));
    // For example, 800 pixels (12000 twips) give a grid width of twips(11850). A height of 533
    // pixels (7995 twips) gives twips(6995), and std::max keeps the height at least 1.
    if (width() * 15 > 200)
        r.setWidth(platform::twips(width() * 15 - 150));
    if (height() * 15 > 1100)
        r.setHeight(std::max(platform::twips(height() * 15 - 1000), 1));
    vsfgSched->setGeometry(r);
}

} // namespace customers
