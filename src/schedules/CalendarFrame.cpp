/*
 * Builds the navigation strip and grid that the calendars share, at twip positions, and sends
 * every refill through JumpTo. JumpTo records the date, sets the picker, lets the subclass's Fill
 * rebuild the grid, drops the cached hover text, then lays the grid out and scrolls to the column
 * Fill returned. Back, forward, GO and Reload all end in JumpTo. A press on the grid saves the
 * scroll position and the release restores it. Double-click handlers read the key kept in the
 * grid's first hidden twin, check the user's rights and open the tour or route editor. Resizes
 * keep the grid fitted to the window's outer size.
 */
#include "schedules/CalendarFrame.h"

#include "core/Permissions.h"
#include "core/ScreenWidgets.h"
#include "platform/MessageBox.h"
#include "platform/CalendarGrid.h"
#include "platform/Hourglass.h"
#include "schedules/CalendarRules.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace schedules {

using namespace core;

namespace {
// FormatScheduleGrid gives every day column this width after each fill.
constexpr int kDayWidth = 320;     // twips
constexpr int kWidthMargin = 200;  // the outer width less this is the grid's width
// These are the grid's size in twips until the first resize, when Form_Resize replaces both from
// the window's size.
constexpr int kGridWidth = 14895;  // as laid out, before the first resize
constexpr int kGridHeight = 8535;
} // namespace

CalendarFrame::CalendarFrame(CalendarLayout layout)
    : Screen(layout.formName)
    , m_layout(std::move(layout))
{
    setCaption(m_layout.caption);
    // Positions and sizes are the twips passed to placeAt. The exit button's left edge and the
    // grid's origin come from the layout, so each calendar can place them differently.
    btnBack = placeAt(button("btnBack", "<<"), this, 120, 120, 1095, 375);
    btnForward = placeAt(button("btnForward", ">>"), this, 1320, 120, 1095, 375);
    Label1 = labelAt(this, "Label1", "Jump To", 2400, 120, 855, 255);
    dtJumpTo = placeAt(datePicker("dtJumpTo", "Jump To"), this, 3360, 120, 1455, 375);
    btnJumpTo = placeAt(button("btnJumpTo", "GO"), this, 4920, 120, 975, 375);
    btnPrint = placeAt(button("btnPrint", "Print"), this, 6000, 120, 1095, 375);
    btnExit = placeAt(button("btnExit", "Exit"), this, m_layout.exitLeft, 120, 1095, 375);
    // The grid is built with the layout's count of hidden twins. The booking or route key is read
    // back from twin 1.
    vsfgSched = placeAt(named(new platform::CalendarGrid(m_layout.twins), "vsfgSched"), this, m_layout.gridLeft,
                        m_layout.gridTop, kGridWidth, kGridHeight);
    // ">>" reaches a twip past the label's left edge: keep the caption clear of it.
    keepApart({btnBack, btnForward, Label1, dtJumpTo, btnJumpTo, btnPrint});

    handle(btnBack, &QPushButton::clicked, [this] { btnBack_Click(); });
    handle(btnForward, &QPushButton::clicked, [this] { btnForward_Click(); });
    handle(btnJumpTo, &QPushButton::clicked, [this] { btnJumpTo_Click(); });
    handle(btnPrint, &QPushButton::clicked, [this] { btnPrint_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void CalendarFrame::placeWindow()
{
    // With no sub-window the screen is neither moved nor resized.
    QMdiSubWindow* w = subWindow();
    if (!w)
        return;
    moveToTopLeft();
    // The calendar is wide: it takes the whole client area it opens in.
    if (QMdiArea* area = w->mdiArea())
        w->resize(area->viewport()->size());
}

// Example in pixels: a widget at x 10 with width 60 has right() 69, so reach becomes 74, and a
// next widget placed at 70 is moved to 74. A widget already at or beyond the reach stays where it
// is.
void CalendarFrame::keepApart(const std::vector<QWidget*>& row)
{
    int reach = 0;
    for (QWidget* w : row) {
        // Only labels and check boxes are widened, and only when their caption needs more room.
        // Buttons and pickers keep their width.
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w)) && w->sizeHint().width() > w->width())
            w->resize(w->sizeHint().width(), w->height());
        if (w->x() < reach)
            w->move(reach, w->y());
        reach = w->geometry().right() + 5;
    }
}

void CalendarFrame::Reload()
{
    // Uses the picker's date as it stands, without the datesShown check that GO applies.
    JumpTo(dtJumpTo->date());
}

void CalendarFrame::JumpTo(const QDate& date)
{
    const QDate d = date; // the caller's date is not changed
    m_currentDate = d;
    dtJumpTo->setDate(d);
    // Drawing stays off while Fill adds rows, and FormatScheduleGrid turns it back on. The hover
    // cache is cleared after the fill because the same row and column may now hold another
    // booking.
    vsfgSched->setRedraw(false);
    const int column = Fill(d);
    forgetLookup();
    FormatScheduleGrid(column);
}

void CalendarFrame::FormatScheduleGrid(int leftColumn)
{
    platform::CalendarGrid* g = vsfgSched;
    g->setRedraw(false);
    // Fixed rows and columns are cleared first so that widths, visibility and merging can be set
    // on every column. They are restored only after autoSize has sized the fixed columns.
    g->setFixedCols(0);
    g->setFixedRows(0);
    for (int c = kFirstDayCol; c < g->cols(); ++c)
        g->setColWidth(c, kDayWidth);
    for (int c : m_layout.shownFixedCols)
        g->setColHidden(c, false);
    // With mergeEveryRow false only row 0 merges, which joins the repeated month titles into one
    // cell per month.
    for (int r = 0; r < g->rows(); ++r)
        g->setMergeRow(r, m_layout.mergeEveryRow || r == 0);
    for (int c : m_layout.hiddenFixedCols)
        g->setColHidden(c, true);
    g->autoSize(0, kFirstDayCol - 1);
    g->setFixedRows(kFirstDataRow);
    g->setFixedCols(kFirstDayCol);
    // Columns 0 and 1 hold the Status and Type headings, so equal neighbouring values in them can
    // merge down the rows.
    g->setMergeCol(0, true);
    g->setMergeCol(1, true);
    g->setMergeCells(1);
    for (int c = 0; c < kFirstDayCol; ++c) {
        g->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        g->setFixedAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (int c = kFirstDayCol; c < g->cols(); ++c)
        g->setFixedAlignment(c, Qt::AlignCenter);
    g->setRedraw(true);
    // leftColumn is the column Fill returned, so the chosen day becomes the first scrolled column.
    g->setLeftCol(leftColumn);
}

void CalendarFrame::connectGridEvents(std::function<void()> mouseMove, std::function<void()> rowColChange,
                                      std::function<void()> click, std::function<void()> dblClick)
{
    using G = platform::CalendarGrid;
    // The scroll hold is always connected. Each of the calendar's own handlers is connected only
    // when its std::function is non-empty.
    handle(vsfgSched, &G::beforeMouseDown, [this] { vsfgSched_BeforeMouseDown(); });
    handle(vsfgSched, &G::mouseUp, [this] { vsfgSched_MouseUp(); });
    if (mouseMove)
        handle(vsfgSched, &G::mouseMove, std::move(mouseMove));
    if (rowColChange)
        handle(vsfgSched, &G::rowColChange, std::move(rowColChange));
    if (click)
        handle(vsfgSched, &G::click, std::move(click));
    if (dblClick)
        handle(vsfgSched, &G::dblClick, std::move(dblClick));
}

void CalendarFrame::vsfgSched_BeforeMouseDown()
{
    m_savedTop = vsfgSched->topRow();
    m_savedLeft = vsfgSched->leftCol();
}

void CalendarFrame::vsfgSched_MouseUp()
{
    vsfgSched->setTopRow(m_savedTop);
    vsfgSched->setLeftCol(m_savedLeft);
}

QString CalendarFrame::lookupBooking(int row, int col, QString (*lookup)(const QString&, const QString&)) const
{
    // The booking key lies in the first hidden twin of every calendar.
    const auto [tour, item] = cutBookingKey(vsfgSched->textMatrix(row, col, 1));
    // Example: the key "12:7" calls lookup("12", "7"). A key with no colon, or with nothing after
    // the colon, returns an empty string and lookup is never called.
    if (tour.isEmpty() || item.isEmpty())
        return QString();
    return lookup(tour, item);
}

QString CalendarFrame::lookupOnce(int row, int col, const std::function<QString()>& lookup)
{
    // The -1 that forgetLookup sets matches no cell, so the first hover after a refill always
    // calls lookup.
    if (row != m_lookupRow || col != m_lookupCol) {
        m_lookupText = lookup();
        m_lookupRow = row;
        m_lookupCol = col;
    }
    return m_lookupText;
}

void CalendarFrame::forgetLookup()
{
    m_lookupRow = m_lookupCol = -1;
    m_lookupText.clear();
}

namespace {

bool allowed(std::initializer_list<const char*> rights)
{
    // Holding any one of the listed rights is enough. The message box appears only when the user
    // holds none of them.
    for (const char* right : rights)
        if (HasPermission(QString::fromLatin1(right)))
            return true;
    platform::MsgBox("You do not have permission to view this record.", "Invalid Permission",
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return false;
}

void bringToFront(Screen* screen)
{
    if (QMdiSubWindow* w = screen->subWindow()) {
        w->raise();
        // showNormal restores a minimized or maximized editor before it becomes the active
        // sub-window.
        w->showNormal();
        if (w->mdiArea())
            w->mdiArea()->setActiveSubWindow(w);
    }
}

} // namespace

void CalendarFrame::openTourAtCurrentCell()
{
    const QString key = vsfgSched->textMatrix(vsfgSched->row(), vsfgSched->col(), 1);
    // An empty key returns before the permission check, so clicking an empty cell shows no
    // message.
    if (key.isEmpty() || !allowed({"Tour Entry/Edit", "Tour View"}))
        return;
    platform::Hourglass wait;
    Screen* editor = Screens::load("frmRentalEntry");
    if (!editor)
        return;
    // FillForm is called by name through Qt's meta-object system, with the tour id that comes
    // before the key's colon. The editor has to declare FillForm invokable with one QString
    // argument.
    QMetaObject::invokeMethod(editor, "FillForm", Qt::DirectConnection, Q_ARG(QString, cutBookingKey(key).first));
    bringToFront(editor);
}

void CalendarFrame::openRouteAtCurrentCell()
{
    const QString key = vsfgSched->textMatrix(vsfgSched->row(), vsfgSched->col(), 1);
    if (key.isEmpty() || !allowed({"Route Entry/Edit"}))
        return;
    platform::Hourglass wait;
    Screen* editor = Screens::load("frmRouteEntry");
    if (!editor)
        return;
    // The first two colon-separated parts of the route key are the tour id and bus id passed to
    // the route editor.
    const auto [tour, bus] = cutRouteKey(key);
    QMetaObject::invokeMethod(editor, "FillForm", Qt::DirectConnection, Q_ARG(QString, tour), Q_ARG(QString, bus));
    bringToFront(editor);
}

void CalendarFrame::btnBack_Click()
{
    platform::Hourglass wait;
    // Steps from the date last filled, not from the picker, so a picked date that has not been
    // applied is ignored. A 31st stepped into a shorter month lands on that month's last day.
    JumpTo(monthStep(m_currentDate, -1));
}

void CalendarFrame::btnForward_Click()
{
    platform::Hourglass wait;
    JumpTo(monthStep(m_currentDate, 1));
}

void CalendarFrame::btnJumpTo_Click()
{
    if (!datesShown({dtJumpTo}))
        return;
    platform::Hourglass wait;
    JumpTo(dtJumpTo->date());
}

void CalendarFrame::btnPrint_Click()
{
    // Only the visible grid prints; the twins are data.
    vsfgSched->PrintGrid(QString(), true, platform::CalendarGrid::Landscape, 360, 360);
}

void CalendarFrame::btnExit_Click()
{
    Unload();
}

void CalendarFrame::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    Form_Resize();
}

void CalendarFrame::Form_Resize()
{
    QMdiSubWindow* w = subWindow();
    if (w && w->isMinimized())
        return;
    // The window's outer size, title bar and borders included.
    const QWidget* window = w ? static_cast<QWidget*>(w) : this;
    // The outer size in pixels times 15 gives twips, and then the margin is taken off. A window
    // 1000 pixels wide leaves 15000 - 200 = 14800 twips for the grid.
    const int width = window->width() * 15 - kWidthMargin;
    const int height = window->height() * 15 - m_layout.heightMargin;
    QRect r = vsfgSched->geometry();
    // A window too small to leave a positive size keeps the grid's current width or height.
    if (width > 0)
        r.setWidth(platform::twips(width));
    if (height > 0)
        r.setHeight(platform::twips(height));
    vsfgSched->setGeometry(r);
}

} // namespace schedules
