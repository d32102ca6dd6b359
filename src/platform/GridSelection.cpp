/*
 * Keeps the grid's current cell and selection. m_anchor marks where a selection starts and the
 * current index marks its far corner, so row()/col() report the anchor and rowSel()/colSel() the
 * far corner. Program moves go through moveCurrent with auto-scroll off. A move that keeps the
 * anchor selects the rectangle from the anchor to the current cell, and any other move resets the
 * anchor. currentChanged keeps the anchor in step with the user's moves, and notifyRowCol signals
 * only when the anchor cell changes.
 */
#include "platform/Grid.h"

#include "platform/GridModel.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

// The grid's current cell and selection, kept apart from its layout and drawing.
namespace platform {

namespace {

// Draws the cells as the standard delegate does, the selection only while the grid has the focus.
class FocusSelectionDelegate : public QStyledItemDelegate {
public:
    // The grid becomes the delegate's parent and so owns it.
    explicit FocusSelectionDelegate(Grid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!m_grid->selectionOnlyWithFocus() || m_grid->hasFocus()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Clearing the selected and focus states makes the base class paint the cell as
        // unselected.
        QStyleOptionViewItem plain(option);
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        // The view has already drawn the selected row's panel under the cell.
        painter->fillRect(option.rect, option.palette.brush(QPalette::Base));
        QStyledItemDelegate::paint(painter, plain, index);
    }

private:
    Grid* m_grid;
};

} // namespace

// ---- current cell and selection

QModelIndex Grid::cellIndex(int row, int col) const
{
    return m_model->index(row, col);
}

int Grid::row() const
{
    // Falls back to the current index when there is no anchor, giving -1 when neither is valid.
    return m_anchor.isValid() ? m_anchor.row() : currentIndex().row();
}

int Grid::col() const
{
    return m_anchor.isValid() ? m_anchor.column() : currentIndex().column();
}

int Grid::rowSel() const
{
    return currentIndex().row();
}

int Grid::colSel() const
{
    return currentIndex().column();
}

// Returns the first visible column after the fixed ones. If all are hidden, it returns the first
// column after the fixed ones, or the last column (-1 with no columns) when every column is fixed.
int Grid::firstScrollableCol() const
{
    for (int c = fixedCols(); c < cols(); ++c)
        if (!colHidden(c))
            return c;
    return fixedCols() < cols() ? fixedCols() : cols() - 1;
}

void Grid::setRow(int row)
{
    if (row == -1) {
        selectionModel()->clearSelection();
        selectionModel()->clearCurrentIndex();
        return;
    }
    if (row < fixedRows() || row >= rows()) {
        qWarning("Grid::setRow: %d is not a row below the fixed ones", row);
        return;
    }
    // Keeps the present column when it lies past the fixed ones, and otherwise moves to the first
    // scrollable column.
    const int c = col() >= fixedCols() ? col() : firstScrollableCol();
    if (c >= 0)
        moveCurrent(cellIndex(row, c), false);
}

void Grid::setCol(int col)
{
    if (col < fixedCols() || col >= cols()) {
        qWarning("Grid::setCol: %d is not a column after the fixed ones", col);
        return;
    }
    const int r = row() >= fixedRows() ? row() : fixedRows();
    if (r < rows())
        moveCurrent(cellIndex(r, col), false);
}

void Grid::setRowSel(int row)
{
    // Only the row is checked here, through column 0. Without an anchor there is nothing to
    // extend, so this acts like setRow.
    if (!m_model->contains(row, 0))
        return;
    if (!m_anchor.isValid()) {
        setRow(row);
        return;
    }
    // Extends from the anchor to the new row in the far corner's column, or in the anchor's column
    // when there is no current cell.
    moveCurrent(cellIndex(row, colSel() >= 0 ? colSel() : col()), true);
}

void Grid::setColSel(int col)
{
    if (!m_model->contains(0, col))
        return;
    if (!m_anchor.isValid()) {
        setCol(col);
        return;
    }
    moveCurrent(cellIndex(rowSel() >= 0 ? rowSel() : row(), col), true);
}

void Grid::select(int row, int col, int rowSel, int colSel)
{
    // Sets the anchor at (row, col), then extends to the corner. A negative corner means a single
    // cell, and an out-of-range corner leaves only the anchor selected.
    if (!m_model->contains(row, col))
        return;
    moveCurrent(cellIndex(row, col), false);
    rowSel = rowSel < 0 ? row : rowSel;
    colSel = colSel < 0 ? col : colSel;
    if ((rowSel != row || colSel != col) && m_model->contains(rowSel, colSel))
        moveCurrent(cellIndex(rowSel, colSel), true);
}

bool Grid::selectionByRow() const
{
    return selectionBehavior() == QAbstractItemView::SelectRows;
}

void Grid::setSelectionByRow(bool byRow)
{
    setSelectionBehavior(byRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    // Reselects the anchor-to-current rectangle so the present selection takes the new row or cell
    // shape.
    selectAnchorToCurrent();
}

void Grid::setListBoxSelection(bool listBox)
{
    m_listBox = listBox;
    // List-box mode allows separate picks with Ctrl and Shift; otherwise only one contiguous block
    // can be selected.
    setSelectionMode(listBox ? QAbstractItemView::ExtendedSelection : QAbstractItemView::ContiguousSelection);
    if (listBox)
        setSelectionByRow(true);
}

QList<int> Grid::selectedRows() const
{
    QList<int> chosen;
    // Fixed rows are left out, and the sort and unique that follow drop rows counted twice by
    // overlapping ranges.
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int r = std::max(range.top(), fixedRows()); r <= range.bottom(); ++r)
            chosen << r;
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

void Grid::setSelectionOnlyWithFocus(bool onlyWithFocus)
{
    m_selectionOnlyWithFocus = onlyWithFocus;
    if (onlyWithFocus && !dynamic_cast<FocusSelectionDelegate*>(itemDelegate()))
        setItemDelegate(new FocusSelectionDelegate(this));
    viewport()->update();
}

void Grid::showCell(int row, int col)
{
    if (m_model->contains(row, col) && row >= fixedRows() && col >= fixedCols())
        scrollTo(cellIndex(row, col));
}

int Grid::topRow() const
{
    const int r = rowAt(0);
    // Never above the first row after the fixed ones, and falls back to it when no row lies at the
    // viewport's top edge.
    return r < 0 ? fixedRows() : std::max(r, fixedRows());
}

void Grid::setTopRow(int row)
{
    const int c = firstScrollableCol();
    if (c >= 0 && m_model->contains(row, c) && row >= fixedRows())
        scrollTo(cellIndex(row, c), QAbstractItemView::PositionAtTop);
}

void Grid::moveCurrent(const QModelIndex& current, bool keepAnchor)
{
    // The program's moves do not scroll; showCell does when a screen wants it.
    const bool autoScroll = hasAutoScroll();
    setAutoScroll(false);
    moveCurrentNoScroll(current, keepAnchor);
    setAutoScroll(autoScroll);
}

void Grid::moveCurrentNoScroll(const QModelIndex& current, bool keepAnchor)
{
    if (keepAnchor) {
        // m_extending stops currentChanged from moving the anchor while the far corner moves.
        m_extending = true;
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        m_extending = false;
        selectAnchorToCurrent();
        return;
    }
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionByRow())
        flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(current, flags);
    // Set here too, because setCurrentIndex on the index already current sends no currentChanged.
    m_anchor = current;
    notifyRowCol();
}

void Grid::selectAnchorToCurrent()
{
    const QModelIndex current = currentIndex();
    if (!m_anchor.isValid() || !current.isValid())
        return;
    const int top = std::min(m_anchor.row(), current.row());
    const int bottom = std::max(m_anchor.row(), current.row());
    const int left = std::min(m_anchor.column(), current.column());
    const int right = std::max(m_anchor.column(), current.column());
    // For example, anchor (5,2) and current (3,4) select rows 3..5 and columns 2..4.
    const QItemSelection range(cellIndex(top, left), cellIndex(bottom, right));
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionByRow())
        flags |= QItemSelectionModel::Rows;
    selectionModel()->select(range, flags);
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // While m_structureDepth is above zero, a moved current index only fills an empty anchor and
    // sends no signals.
    if (m_structureDepth > 0) {
        if (!m_anchor.isValid())
            m_anchor = current;
        return;
    }
    if (!m_extending)
        m_anchor = current;
    notifyRowCol();
}

void Grid::notifyRowCol()
{
    // Because row() and col() follow the anchor, extending a selection sends no signal.
    if (row() == m_lastRow && col() == m_lastCol)
        return;
    m_lastRow = row();
    m_lastCol = col();
    emit rowColChange();
    emit enterCell();
}

} // namespace platform
