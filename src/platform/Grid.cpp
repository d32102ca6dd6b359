/*
 * Grid is a table widget over GridModel. Its fixed rows and columns are hidden among the ordinary
 * cells and painted instead in the two header areas and a corner widget, so they stay put while
 * the cells scroll. Every change of shape runs inside a StructureChange scope; the outermost
 * scope's end drops a current cell that landed on a fixed row and records the anchor and the last
 * row and column. Column widths and hidden flags live in two vectors kept at the column count.
 * applyColumn and applyFixedRows turn them, and the fixed counts, into header section sizes and
 * hidden sections, and layoutFixedArea must follow any change to the fixed area's size. Mouse
 * events from the cells and, through the event filter, from the header viewports and the corner
 * all reach handleMouse, which turns a matching press and release into a click and a click on a
 * fixed row into a sort.
 */
#include "platform/Grid.h"

#include "platform/GridHeader.h"
#include "platform/GridModel.h"
#include "platform/TextFormat.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <algorithm>

namespace platform {

// Scopes nest through a depth counter on the grid, so only the outermost scope's end does the
// follow-up work.
Grid::StructureChange::StructureChange(Grid* grid)
    : m_grid(grid)
{
    ++m_grid->m_structureDepth;
}

Grid::StructureChange::~StructureChange()
{
    // This is checked before the decrement, so it runs only at the outermost end.
    if (m_grid->m_structureDepth == 1) {
        // With the last rows gone the item view falls back on a header row;
        // the grid then has no current cell.
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid() && current.row() < m_grid->fixedRows()) {
            m_grid->selectionModel()->clearCurrentIndex();
            m_grid->m_anchor = QPersistentModelIndex();
        }
    }
    // Inner scopes stop here; for example, setRows inside another change leaves the anchor and the
    // last position to the outer scope.
    if (--m_grid->m_structureDepth > 0)
        return;
    // An anchor cleared above, or never set, restarts at the current cell, so a later
    // shift-extension has a start point.
    if (!m_grid->m_anchor.isValid())
        m_grid->m_anchor = m_grid->currentIndex();
    m_grid->m_lastRow = m_grid->row();
    m_grid->m_lastCol = m_grid->col();
}

Grid::Grid(QWidget* parent)
    : QTableView(parent)
{
    m_model = new GridModel(this);
    // The two headers do not show labels. They are the areas where the fixed rows (top) and fixed
    // columns (left) are painted.
    m_topHeader = new GridHeader(Qt::Horizontal, this);
    m_leftHeader = new GridHeader(Qt::Vertical, this);
    setHorizontalHeader(m_topHeader);
    setVerticalHeader(m_leftHeader);
    setModel(m_model);

    // A minimum of 1 lets setColWidth make columns as narrow as one pixel.
    m_topHeader->setMinimumSectionSize(1);
    m_topHeader->setDefaultSectionSize(64);
    m_leftHeader->setMinimumSectionSize(1);
    // Six pixels over the font height; the FontChange branch of changeEvent recomputes this, so
    // fixed rows follow the font.
    m_leftHeader->setDefaultSectionSize(fontMetrics().height() + 6);
    // Both headers stay hidden until layoutFixedArea finds a fixed area of some size.
    m_topHeader->hide();
    m_leftHeader->hide();
    m_corner = new QWidget(this);
    m_corner->hide();
    // The filter lets eventFilter paint the corner and map presses, releases and moves in the
    // fixed area to cells. Mouse tracking reports moves made with no button held.
    for (QWidget* w : {m_topHeader->viewport(), m_leftHeader->viewport(), m_corner}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }

    setFocusPolicy(Qt::StrongFocus);
    setTabKeyNavigation(false);
    // Editing stays off until setEditable turns it on.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setMouseTracking(true);

    m_model->setBaseFont(font());
    updateStyleColors();

    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
                // Inserting at or above the fixed boundary pushes rows down. Reapplying over the
                // fixed rows plus the inserted count unhides rows pushed out of the fixed range.
                // For example, with 2 fixed rows and 3 rows inserted at 0, rows 0–4 are reapplied,
                // so the old fixed rows, now at 3 and 4, are shown again.
                if (first < fixedRows()) {
                    applyFixedRows(fixedRows() + last - first + 1);
                    layoutFixedArea();
                }
            });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int) {
        // Removing rows inside the fixed range pulls later rows up into it, and they must be
        // hidden among the cells.
        if (first < fixedRows()) {
            applyFixedRows(fixedRows());
            layoutFixedArea();
        }
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& tl, const QModelIndex& br) {
                // Only the top-left corner of the changed range is checked; a range that starts
                // inside the fixed rows or columns repaints the header area that shows it.
                updateFixedArea(tl.row(), tl.column(), br.row(), br.column());
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &Grid::selChange);
}

Grid::~Grid() = default;

// ---- shape

int Grid::rows() const
{
    return m_model->rowCount();
}

void Grid::setRows(int rows)
{
    // Rows put in by the program are in no order the header could show.
    forgetSort();
    StructureChange change(this);
    m_model->setRowCount(rows);
}

int Grid::cols() const
{
    return m_model->columnCount();
}

void Grid::setCols(int cols)
{
    // A negative count is read as 0.
    cols = std::max(cols, 0);
    const int old = this->cols();
    if (cols == old)
        return;
    forgetSort();
    StructureChange change(this);
    // The vectors are read while the views take in the new shape.
    if (cols > old) {
        m_colWidth.resize(size_t(cols), -1);
        m_colHidden.resize(size_t(cols), false);
    }
    m_model->setColumnCount(cols);
    m_colWidth.resize(size_t(cols), -1);
    m_colHidden.resize(size_t(cols), false);
    // Columns that are now gone leave the list of totalled columns.
    m_totalCols.removeIf([cols](int c) { return c >= cols; });
    if (cols > old)
        applyColumns(old, cols - 1);
    layoutFixedArea();
}

int Grid::fixedRows() const
{
    return m_model->fixedRows();
}

void Grid::setFixedRows(int rows)
{
    rows = std::max(rows, 0);
    m_model->setFixed(rows, fixedCols());
    // Applying up to the larger of the new and the previous count shows rows that stop being
    // fixed. For example, going from 3 fixed rows to 1 reapplies rows 0–2: row 0 is hidden and
    // rows 1 and 2 are shown again.
    applyFixedRows(std::max(rows, m_appliedFixedRows));
    m_appliedFixedRows = rows;
    layoutFixedArea();
}

int Grid::fixedCols() const
{
    return m_model->fixedCols();
}

void Grid::setFixedCols(int cols)
{
    cols = std::max(cols, 0);
    m_model->setFixed(fixedRows(), cols);
    // This uses the same reasoning as setFixedRows, with columns. When both counts are 0 the range
    // is 0 to -1 and nothing is applied.
    applyColumns(0, std::max(cols, m_appliedFixedCols) - 1);
    m_appliedFixedCols = cols;
    layoutFixedArea();
}

// ---- cells

QString Grid::textMatrix(int row, int col) const
{
    return m_model->text(row, col);
}

void Grid::setTextMatrix(int row, int col, const QString& text)
{
    // Writes outside the grid are dropped with a warning instead of growing the grid.
    if (!m_model->contains(row, col)) {
        qWarning("Grid::setTextMatrix: no cell (%d, %d) in a grid of %d x %d", row, col, rows(), cols());
        return;
    }
    m_model->setText(row, col, text);
}

QString Grid::displayText(int row, int col) const
{
    return m_model->displayText(row, col);
}

void Grid::addItem(const QString& tabSeparatedText, int at)
{
    addItem(tabSeparatedText.split('\t'), at);
}

void Grid::addItem(QStringList cells, int at)
{
    StructureChange change(this);
    m_model->insertTexts(at, std::move(cells));
}

void Grid::addSourceRows(qsizetype count, GridCellMaker cell)
{
    StructureChange change(this);
    m_model->appendSourceRows(count, std::move(cell));
}

void Grid::removeItem(int row)
{
    if (row < 0 || row >= rows()) {
        qWarning("Grid::removeItem: no row %d", row);
        return;
    }
    StructureChange change(this);
    m_model->removeRowAt(row);
}

void Grid::clearRows()
{
    // Fixed rows are kept; a grid with fewer rows than its fixed count is left as it is.
    setRows(std::min(rows(), fixedRows()));
}

// ---- columns

bool Grid::colHidden(int col) const
{
    // Any out-of-range column reads as shown.
    return col >= 0 && size_t(col) < m_colHidden.size() && m_colHidden[size_t(col)];
}

void Grid::setColHidden(int col, bool hidden)
{
    // Unchanged flags return early, which also avoids relaying out the fixed area for nothing.
    if (col < 0 || col >= cols() || m_colHidden[size_t(col)] == hidden)
        return;
    m_colHidden[size_t(col)] = hidden;
    applyColumn(col);
    if (col < fixedCols())
        layoutFixedArea();
}

int Grid::colWidth(int col) const
{
    // A width of -1 means no width has been set, and the header's default of 64 applies.
    if (col >= 0 && size_t(col) < m_colWidth.size() && m_colWidth[size_t(col)] >= 0)
        return m_colWidth[size_t(col)];
    return m_topHeader->defaultSectionSize();
}

void Grid::setColWidth(int col, int width)
{
    // A width of 0 is allowed; applyColumn passes it on to the header.
    if (col < 0 || col >= cols() || width < 0)
        return;
    m_colWidth[size_t(col)] = width;
    applyColumn(col);
    if (col < fixedCols())
        layoutFixedArea();
}

Qt::Alignment Grid::colAlignment(int col) const
{
    return m_model->colAlignment(col);
}

void Grid::setColAlignment(int col, Qt::Alignment alignment)
{
    m_model->setColAlignment(col, alignment);
}

Qt::Alignment Grid::fixedAlignment(int col) const
{
    return m_model->fixedAlignment(col);
}

void Grid::setFixedAlignment(int col, Qt::Alignment alignment)
{
    m_model->setFixedAlignment(col, alignment);
}

void Grid::setAllAlignment(Qt::Alignment alignment)
{
    for (int c = 0; c < cols(); ++c) {
        setFixedAlignment(c, alignment);
        setColAlignment(c, alignment);
    }
}

QString Grid::colFormat(int col) const
{
    return m_model->colFormat(col);
}

void Grid::setColFormat(int col, const QString& format)
{
    m_model->setColFormat(col, format);
}

bool Grid::movableCols() const
{
    return m_topHeader->sectionsMovable();
}

void Grid::setMovableCols(bool movable)
{
    m_topHeader->setSectionsMovable(movable);
}

int Grid::colPosition(int col) const
{
    return col >= 0 && col < cols() ? m_topHeader->visualIndex(col) : -1;
}

void Grid::setColPosition(int col, int position)
{
    if (col < 0 || col >= cols() || position < 0 || position >= cols())
        return;
    // The column is moved from its current visual place. After earlier moves, its logical and
    // visual numbers can differ.
    m_topHeader->moveSection(m_topHeader->visualIndex(col), position);
}

// ---- cell look

QColor Grid::cellBackColor(int row, int col) const
{
    return m_model->look(row, col).back;
}

void Grid::setCellBackColor(int row, int col, const QColor& color)
{
    setCellBackColor(row, col, row, col, color);
}

void Grid::setCellBackColor(int row1, int col1, int row2, int col2, const QColor& color)
{
    m_model->changeLooks(row1, col1, row2, col2, [&](GridModel::CellLook& l) { l.back = color; });
}

QColor Grid::cellForeColor(int row, int col) const
{
    return m_model->look(row, col).fore;
}

void Grid::setCellForeColor(int row, int col, const QColor& color)
{
    setCellForeColor(row, col, row, col, color);
}

void Grid::setCellForeColor(int row1, int col1, int row2, int col2, const QColor& color)
{
    m_model->changeLooks(row1, col1, row2, col2, [&](GridModel::CellLook& l) { l.fore = color; });
}

bool Grid::cellBold(int row, int col) const
{
    return m_model->look(row, col).bold;
}

void Grid::setCellBold(int row, int col, bool bold)
{
    setCellBold(row, col, row, col, bold);
}

void Grid::setCellBold(int row1, int col1, int row2, int col2, bool bold)
{
    m_model->changeLooks(row1, col1, row2, col2, [&](GridModel::CellLook& l) { l.bold = bold; });
}

bool Grid::fixedBold() const
{
    return m_model->fixedBold();
}

void Grid::setFixedBold(bool bold)
{
    m_model->setFixedBold(bold);
}

// ---- totals

void Grid::subtotal(int col, const QString& format, const QColor& backColor, const QColor& foreColor,
                    bool bold, const QString& caption)
{
    if (col < 0 || col >= cols()) {
        qWarning("Grid::subtotal: no column %d", col);
        return;
    }
    // The grid has at most one totals row. It is created at the end on the first subtotal, and the
    // list of totalled columns starts empty with it.
    int totals = totalsRow();
    if (totals < 0) {
        m_totalCols.clear();
        StructureChange change(this);
        m_model->insertTexts(rows(), {});
        totals = rows() - 1;
        m_model->setTotals(totals, true);
    }
    double sum = 0;
    // The sum runs over the data rows only, skipping fixed rows and the totals row itself. For
    // example, three data rows whose texts Val reads as 5, 7 and 8 give 20.
    for (int r = fixedRows(); r < rows(); ++r)
        if (!m_model->isTotals(r))
            sum += Val(m_model->text(r, col));
    if (!m_totalCols.contains(col))
        m_totalCols << col;
    m_model->setText(totals, col, NumText(sum));
    // The format is set on the totals cell alone. An empty format clears hasFormat, so that cell
    // then shows its plain text.
    m_model->changeLooks(totals, col, totals, col, [&](GridModel::CellLook& l) {
        l.hasFormat = !format.isEmpty();
        l.format = format;
    });
    // The caption goes in column 0 unless column 0 holds a sum of its own, which it would
    // otherwise overwrite.
    if (!caption.isEmpty() && !m_totalCols.contains(0))
        m_model->setText(totals, 0, caption);
    // The colours and bold apply to the whole totals row, so the last subtotal call's look wins
    // for every column.
    m_model->changeLooks(totals, 0, totals, cols() - 1, [&](GridModel::CellLook& l) {
        l.back = backColor;
        l.fore = foreColor;
        l.bold = bold;
    });
}

void Grid::clearTotals()
{
    StructureChange change(this);
    // Rows are removed from the bottom up, so the row numbers still to be checked do not shift.
    for (int r = rows() - 1; r >= 0; --r)
        if (m_model->isTotals(r))
            m_model->removeRowAt(r);
    m_totalCols.clear();
}

int Grid::totalsRow() const
{
    return m_model->totalsRow();
}

bool Grid::isTotalsRow(int row) const
{
    return m_model->isTotals(row);
}

// ---- options

void Grid::setEditable(bool editable)
{
    m_editable = editable;
    m_model->setEditable(editable);
    // Edit triggers are set only here, because the constructor turns them off.
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

void Grid::setRedraw(bool redraw)
{
    if (redraw == m_redraw)
        return;
    m_redraw = redraw;
    // While redraw is off, both painting and the model's change notices are held back. Turning it
    // on again relays out the fixed area, which may have changed meanwhile, and repaints.
    setUpdatesEnabled(redraw);
    m_model->setBatching(!redraw);
    if (redraw) {
        layoutFixedArea();
        viewport()->update();
    }
}

// ---- fixed area

int Grid::rowHeightOfFixed() const
{
    return m_leftHeader->defaultSectionSize();
}

int Grid::fixedAreaHeight() const
{
    // Every fixed row has one height, the left header's default section size. For example, a font
    // 14 pixels high gives rows of 20, so 2 fixed rows take 40 pixels.
    return std::min(fixedRows(), rows()) * rowHeightOfFixed();
}

int Grid::fixedAreaWidth() const
{
    int width = 0;
    // Only columns that are both fixed and existing count, and hidden ones add no width.
    for (int c = 0, n = std::min(fixedCols(), cols()); c < n; ++c)
        if (!colHidden(c))
            width += colWidth(c);
    return width;
}

void Grid::paintFixedRows(QPainter* painter, const QRect& rect, int col) const
{
    const int h = rowHeightOfFixed();
    const int n = std::min(fixedRows(), rows());
    // The fixed rows of one column are stacked from the top of the header area, each
    // rowHeightOfFixed high.
    for (int r = 0; r < n; ++r)
        paintCell(painter, QRect(rect.x(), r * h, rect.width(), h), r, col);
    // The sort arrow sits on the lowest fixed row of the sorted column.
    if (col == m_sortedCol && n > 0)
        paintSortArrow(painter, QRect(rect.x(), (n - 1) * h, rect.width(), h));
}

void Grid::paintFixedCols(QPainter* painter, const QRect& rect, int row) const
{
    int x = 0;
    for (int c = 0, n = std::min(fixedCols(), cols()); c < n; ++c) {
        if (colHidden(c))
            continue;
        paintCell(painter, QRect(x, rect.y(), colWidth(c), rect.height()), row, c);
        x += colWidth(c);
    }
}

void Grid::paintCell(QPainter* painter, const QRect& rect, int row, int col) const
{
    const QModelIndex index = cellIndex(row, col);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // With grid lines shown, the cell gives up its right and bottom pixel to the lines drawn
    // below, which match the item view's grid colour.
    option.rect = showGrid() ? rect.adjusted(0, 0, -1, -1) : rect;
    // Selection, focus and hover states are stripped, so fixed cells never look selected or
    // hovered.
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    painter->save();
    itemDelegateForIndex(index)->paint(painter, option, index);
    if (showGrid()) {
        const int gridHint = style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this);
        painter->setPen(QColor::fromRgba(static_cast<QRgb>(gridHint)));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    painter->restore();
}

void Grid::applyFixedRows(int upTo)
{
    for (int r = 0, n = std::min(rows(), upTo); r < n; ++r) {
        // Fixed rows are hidden among the cells because the top header area paints them.
        const bool hide = r < fixedRows();
        if (m_leftHeader->isSectionHidden(r) != hide)
            m_leftHeader->setSectionHidden(r, hide);
    }
}

void Grid::applyColumns(int from, int to)
{
    for (int c = std::max(from, 0); c <= to && c < cols(); ++c)
        applyColumn(c);
}

void Grid::applyColumn(int col)
{
    // Fixed columns are drawn in the left header area, never among the cells.
    const bool hide = col < fixedCols() || colHidden(col);
    if (m_topHeader->isSectionHidden(col) != hide)
        m_topHeader->setSectionHidden(col, hide);
    // Columns without a set width keep whatever size the header gives them.
    if (m_colWidth[size_t(col)] >= 0)
        m_topHeader->resizeSection(col, m_colWidth[size_t(col)]);
}

void Grid::layoutFixedArea()
{
    // Each header is shown only when it has something to paint; the corner follows in
    // updateGeometries.
    m_topHeader->setVisible(fixedAreaHeight() > 0);
    m_leftHeader->setVisible(fixedAreaWidth() > 0);
    updateGeometries();
    m_topHeader->viewport()->update();
    m_leftHeader->viewport()->update();
    m_corner->update();
}

void Grid::updateGeometries()
{
    QTableView::updateGeometries();
    // The corner widget is created after the headers and model are set, so this can run before it
    // exists.
    if (!m_corner)
        return;
    const QRect vp = viewport()->geometry();
    const int w = m_leftHeader->isHidden() ? 0 : m_leftHeader->width();
    const int h = m_topHeader->isHidden() ? 0 : m_topHeader->height();
    // The corner covers the space left of and above the viewport where the two headers meet. It is
    // shown only when both headers are, and is raised so it draws over them.
    m_corner->setGeometry(vp.left() - w, vp.top() - h, w, h);
    m_corner->setVisible(w > 0 && h > 0);
    m_corner->raise();
}

void Grid::updateFixedArea(int row1, int col1, int row2, int col2)
{
    Q_UNUSED(row2);
    Q_UNUSED(col2);
    const bool rowsTouched = row1 < fixedRows();
    const bool colsTouched = col1 < fixedCols();
    if (rowsTouched)
        m_topHeader->viewport()->update();
    if (colsTouched)
        m_leftHeader->viewport()->update();
    if (rowsTouched && colsTouched)
        m_corner->update();
}

void Grid::updateStyleColors()
{
    // Fixed cells take the palette's button colours, like header sections.
    m_model->setFixedColors(palette().color(QPalette::Button), palette().color(QPalette::ButtonText));
}

void Grid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
        m_model->setBaseFont(font());
        // The height of the fixed rows follows the font, the same as in the constructor.
        m_leftHeader->setDefaultSectionSize(fontMetrics().height() + 6);
        layoutFixedArea();
        break;
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        updateStyleColors();
        viewport()->update();
        layoutFixedArea();
        break;
    default:
        break;
    }
}

// ---- mouse and keyboard

void Grid::trackMouse(int row, int col)
{
    m_mouseRow = row;
    m_mouseCol = col;
}

void Grid::handleMouse(QEvent* event, int row, int col, const QPoint& gridPos)
{
    const auto* me = static_cast<QMouseEvent*>(event);
    trackMouse(row, col);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (me->button() == Qt::LeftButton) {
            // The press cell and position are kept so the release can tell a click from a drag.
            m_leftDown = true;
            m_pressRow = row;
            m_pressCol = col;
            m_pressPos = gridPos;
        }
        emit mouseDown(me->button(), me->modifiers(), gridPos);
        break;
    case QEvent::MouseButtonRelease: {
        const bool onHeader = row >= 0 && row < fixedRows();
        // A release is a click only if it is the left button, after a left press seen here, and
        // lands on the same cell. On a fixed row it must also not have dragged the header.
        const bool click = me->button() == Qt::LeftButton && m_leftDown && row == m_pressRow &&
                           col == m_pressCol && (!onHeader || isHeaderClick(gridPos));
        if (me->button() == Qt::LeftButton)
            m_leftDown = false;
        // mouseUp is emitted before any sort or cellClicked, so listeners see it first.
        emit mouseUp(me->button(), me->modifiers(), gridPos);
        if (click && m_sortOnHeaderClick && row >= 0 && row < fixedRows() && col >= 0)
            sortByHeader(col);
        if (click)
            emit cellClicked();
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (me->button() == Qt::LeftButton) {
            // The release that follows is no click of its own.
            m_leftDown = false;
            emit cellDoubleClicked();
        }
        break;
    default:
        break;
    }
}

bool Grid::isHeaderClick(const QPoint& releasePos) const
{
    // Dragging a header that far moves its column instead.
    return !movableCols() || (releasePos - m_pressPos).manhattanLength() < QApplication::startDragDistance();
}

void Grid::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // Only the left button moves the current cell; screens place it themselves on a right click.
    if (event->button() == Qt::LeftButton) {
        // m_extending is raised around the base handling so selection code can tell a shift press
        // from a plain one.
        m_extending = event->modifiers().testFlag(Qt::ShiftModifier);
        QTableView::mousePressEvent(event);
        if (m_extending)
            selectAnchorToCurrent();
        m_extending = false;
    } else {
        // The event is accepted without the base handler, so the current cell and selection stay
        // as they were.
        event->accept();
    }
    // The grid position is mapped from viewport to widget coordinates, the same frame as positions
    // from the header areas.
    handleMouse(event, rowAt(p.y()), columnAt(p.x()), viewport()->mapTo(this, p));
}

void Grid::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    trackMouse(rowAt(p.y()), columnAt(p.x()));
    // Only a drag begun by a left press here extends the selection. Moves with other buttons held
    // are ignored.
    if (m_leftDown && event->buttons().testFlag(Qt::LeftButton)) {
        const QModelIndex before = currentIndex();
        m_extending = true;
        QTableView::mouseMoveEvent(event);
        m_extending = false;
        // Ctrl keeps the rows chosen one by one in a list box.
        const bool adding = m_listBox && event->modifiers().testFlag(Qt::ControlModifier);
        if (currentIndex() != before && !adding)
            selectAnchorToCurrent();
    } else if (event->buttons() == Qt::NoButton) {
        // Moves with no button held still reach the item view, for hover.
        QTableView::mouseMoveEvent(event);
    }
}

void Grid::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        QTableView::mouseReleaseEvent(event);
    handleMouse(event, rowAt(p.y()), columnAt(p.x()), viewport()->mapTo(this, p));
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // The base handler, which starts editing on a double click, is called only when the grid is
    // editable.
    if (m_editable && event->button() == Qt::LeftButton)
        QTableView::mouseDoubleClickEvent(event);
    handleMouse(event, rowAt(p.y()), columnAt(p.x()), viewport()->mapTo(this, p));
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    // As with a shift click, a shift key press makes selectAnchorToCurrent stretch the selection
    // from the anchor.
    m_extending = event->modifiers().testFlag(Qt::ShiftModifier);
    QTableView::keyPressEvent(event);
    if (m_extending)
        selectAnchorToCurrent();
    m_extending = false;
}

void Grid::focusInEvent(QFocusEvent* event)
{
    // The item view would make the first cell current on focus; the current
    // cell changes only by the user's choice or the program's.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void Grid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* area = nullptr;
    if (watched == m_topHeader->viewport())
        area = m_topHeader->viewport();
    else if (watched == m_leftHeader->viewport())
        area = m_leftHeader->viewport();
    else if (watched == m_corner)
        area = m_corner;
    if (!area)
        return QTableView::eventFilter(watched, event);

    const int h = rowHeightOfFixed();
    const int shownFixedRows = std::min(fixedRows(), rows());
    // A y is divided by the fixed row height. For example, with h = 20, y = 45 gives row 2 if at
    // least 3 fixed rows are shown, and -1 otherwise.
    auto fixedRowAt = [&](int y) { return y >= 0 && h > 0 && y / h < shownFixedRows ? y / h : -1; };
    // Walks the shown fixed columns from the left, adding their widths, and gives -1 past the last
    // one.
    auto fixedColAt = [&](int x) {
        int left = 0;
        for (int c = 0, n = std::min(fixedCols(), cols()); c < n; ++c) {
            if (colHidden(c))
                continue;
            if (x >= left && x < left + colWidth(c))
                return c;
            left += colWidth(c);
        }
        return -1;
    };

    switch (event->type()) {
    case QEvent::Paint:
        // The corner paints the cells that are both in fixed rows and in fixed columns. Paint
        // events for the header viewports go on to the headers' own painting.
        if (area == m_corner) {
            QPainter painter(m_corner);
            for (int r = 0; r < shownFixedRows; ++r) {
                int x = 0;
                for (int c = 0, n = std::min(fixedCols(), cols()); c < n; ++c) {
                    if (colHidden(c))
                        continue;
                    paintCell(&painter, QRect(x, r * h, colWidth(c), h), r, c);
                    x += colWidth(c);
                }
            }
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint p = me->position().toPoint();
        int row = -1;
        int col = -1;
        if (area == m_topHeader->viewport()) {
            row = fixedRowAt(p.y());
            // Across the top header, columns come from the header's own sections, so scrolled and
            // moved columns map correctly.
            col = m_topHeader->logicalIndexAt(p.x());
        } else if (area == m_leftHeader->viewport()) {
            row = m_leftHeader->logicalIndexAt(p.y());
            col = fixedColAt(p.x());
        } else {
            row = fixedRowAt(p.y());
            col = fixedColAt(p.x());
        }
        if (event->type() == QEvent::MouseButtonPress) {
            setFocus(Qt::MouseFocusReason);
            // A press on the fixed columns of a row makes that row current.
            if (me->button() == Qt::LeftButton && area == m_leftHeader->viewport() && row >= fixedRows())
                setRow(row);
        }
        if (event->type() == QEvent::MouseMove)
            trackMouse(row, col);
        else
            handleMouse(event, row, col, area->mapTo(this, p));
        // The header view itself moves a dragged column.
        const bool drag = area == m_topHeader->viewport() && movableCols() &&
                          event->type() != QEvent::MouseButtonDblClick &&
                          (me->button() == Qt::LeftButton || me->buttons().testFlag(Qt::LeftButton));
        // The event is consumed so the headers do not select or resize. The exception is a left
        // press or drag on a movable top header, which passes on so the header can move the
        // section.
        return !drag;
    }
    case QEvent::Wheel:
        // Wheel turns over the fixed area scroll the cells as if made over them.
        QCoreApplication::sendEvent(viewport(), event);
        return true;
    default:
        return false;
    }
}

} // namespace platform
