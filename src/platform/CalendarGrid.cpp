/*
 * Draws a scrollable calendar grid by hand over a CalendarCells store. Fixed header rows and
 * columns stay in place while the rest scrolls by whole rows and columns, and the scroll bar
 * values are the top row and left column themselves. A setting that changes layout marks the grid
 * dirty and calls relayout at once only while redraw is on; relayout recomputes the merged spans
 * and column pixel widths, clamps the current cell and the scroll bars, and repaints. While the
 * grid is dirty, hit tests, merged ranges and cell rectangles fall back to single cells or
 * nothing, and painting fills only the background. Mouse and key input move a current cell that is
 * kept inside the scrollable area, and the grid reports through signals.
 */
#include "platform/CalendarGrid.h"

#include "platform/Twips.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace platform {

namespace {
// A column that was never given a width gets 960 twips, two thirds of an inch.
constexpr int kDefaultColTwips = 960;
// Room left and right of a text inside its cell, in pixels.
constexpr int kPad = 3;
} // namespace

CalendarGrid::CalendarGrid(int twins, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_cells(twins)
{
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking delivers move events without a button held, so mouseMove keeps the cell under
    // the pointer current for hover texts.
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A step of 1 because the scroll values are row and column indices, not pixels.
    horizontalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setSingleStep(1);
    m_rowHeight = fontMetrics().height() + 4;
}

void CalendarGrid::setTextMatrix(int row, int col, const QString& text, int layer)
{
    m_cells.setText(row, col, text, layer);
    // Only layer 0 is drawn and merged, so a change to a twin layer leaves the layout clean.
    if (layer == 0) {
        m_dirty = true;
        if (m_redraw)
            relayout();
    }
}

QColor CalendarGrid::cellBackColor(int row, int col) const
{
    return m_cells.back(row, col).resolve(palette().color(QPalette::Highlight));
}

QColor CalendarGrid::cellForeColor(int row, int col) const
{
    return m_cells.fore(row, col).resolve(palette().color(QPalette::Highlight));
}

void CalendarGrid::setFixedRows(int rows)
{
    m_fixedRows = std::max(0, rows);
    // The top row is pushed down past the new fixed rows so that a header row never scrolls in as
    // data.
    m_top = std::max(m_top, m_fixedRows);
    m_dirty = true;
    if (m_redraw)
        relayout();
}

void CalendarGrid::setFixedCols(int cols)
{
    m_fixedCols = std::max(0, cols);
    m_left = std::max(m_left, m_fixedCols);
    m_dirty = true;
    if (m_redraw)
        relayout();
}

int CalendarGrid::colWidth(int col) const
{
    // -1 marks a width never set, as filled in by the resize in setColWidth. A width set to 0 is
    // kept, so a zero-width column is not the same as one using the default.
    if (col < 0 || col >= int(m_colWidth.size()) || m_colWidth[size_t(col)] < 0)
        return kDefaultColTwips;
    return m_colWidth[size_t(col)];
}

void CalendarGrid::setColWidth(int col, int twips)
{
    if (col < 0)
        return;
    if (col >= int(m_colWidth.size()))
        m_colWidth.resize(size_t(col) + 1, -1);
    m_colWidth[size_t(col)] = std::max(0, twips);
    m_dirty = true;
    if (m_redraw)
        relayout();
}

bool CalendarGrid::colHidden(int col) const
{
    return col >= 0 && col < int(m_colHidden.size()) && m_colHidden[size_t(col)];
}

void CalendarGrid::setColHidden(int col, bool hidden)
{
    if (col < 0)
        return;
    if (col >= int(m_colHidden.size()))
        m_colHidden.resize(size_t(col) + 1, false);
    m_colHidden[size_t(col)] = hidden;
    m_dirty = true;
    if (m_redraw)
        relayout();
}

void CalendarGrid::autoSize(int col1, int col2)
{
    const QFontMetrics fm = fontMetrics();
    for (int c = std::max(0, col1); c <= std::min(col2, cols() - 1); ++c) {
        int widest = 0;
        for (int r = 0; r < rows(); ++r)
            widest = std::max(widest, fm.horizontalAdvance(m_cells.text(r, c)));
        // The widest layer-0 text over all rows, header rows included, plus padding, counted as 15
        // twips per pixel. For example, text 60 px wide gives (60 + 6 + 2) * 15 = 1020 twips.
        setColWidth(c, (widest + 2 * kPad + 2) * 15);
    }
}

Qt::Alignment CalendarGrid::colAlignment(int col) const
{
    return col >= 0 && col < int(m_colAlign.size()) ? m_colAlign[size_t(col)] : Qt::Alignment();
}

void CalendarGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0)
        return;
    if (col >= int(m_colAlign.size()))
        m_colAlign.resize(size_t(col) + 1, Qt::Alignment());
    m_colAlign[size_t(col)] = alignment;
    // Alignment does not move any cell, so this only repaints and leaves the grid clean.
    if (m_redraw)
        viewport()->update();
}

Qt::Alignment CalendarGrid::fixedAlignment(int col) const
{
    return col >= 0 && col < int(m_fixedAlign.size()) ? m_fixedAlign[size_t(col)] : Qt::Alignment();
}

void CalendarGrid::setFixedAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0)
        return;
    if (col >= int(m_fixedAlign.size()))
        m_fixedAlign.resize(size_t(col) + 1, Qt::Alignment());
    m_fixedAlign[size_t(col)] = alignment;
    if (m_redraw)
        viewport()->update();
}

bool CalendarGrid::mergeRow(int row) const
{
    return row >= 0 && row < int(m_mergeRow.size()) && m_mergeRow[size_t(row)];
}

void CalendarGrid::setMergeRow(int row, bool allow)
{
    if (row < 0)
        return;
    if (row >= int(m_mergeRow.size()))
        m_mergeRow.resize(size_t(row) + 1, false);
    m_mergeRow[size_t(row)] = allow;
    // This marks the grid dirty but never relayouts, even with redraw on; the new spans take
    // effect at the next relayout, which paintEvent makes when redraw is on.
    m_dirty = true;
}

bool CalendarGrid::mergeCol(int col) const
{
    return col >= 0 && col < int(m_mergeCol.size()) && m_mergeCol[size_t(col)];
}

void CalendarGrid::setMergeCol(int col, bool allow)
{
    if (col < 0)
        return;
    if (col >= int(m_mergeCol.size()))
        m_mergeCol.resize(size_t(col) + 1, false);
    m_mergeCol[size_t(col)] = allow;
    m_dirty = true;
}

void CalendarGrid::setMergeCells(int mode)
{
    // Only 0 is tested: 0 turns merging off, and any other mode merges by the per-row and
    // per-column flags.
    m_mergeMode = mode;
    m_dirty = true;
    if (m_redraw)
        relayout();
}

// The rectangle holds columns in x and rows in y. A vertical run is checked first; computeMerges
// never lets a cell that stands in a vertical run join a horizontal one, so at most one of the two
// spans exceeds the cell.
QRect CalendarGrid::mergedRange(int row, int col) const
{
    if (!m_cells.inside(row, col) || m_dirty)
        return QRect(QPoint(col, row), QPoint(col, row));
    const size_t i = size_t(row) * size_t(cols()) + size_t(col);
    const Span v = m_vSpan[i];
    if (v.first != v.last)
        return QRect(QPoint(col, v.first), QPoint(col, v.last));
    const Span h = m_hSpan[i];
    return QRect(QPoint(h.first, row), QPoint(h.last, row));
}

void CalendarGrid::setRedraw(bool redraw)
{
    m_redraw = redraw;
    if (redraw)
        relayout();
}

void CalendarGrid::relayout()
{
    computeMerges();
    computeGeometry();
    m_dirty = false;
    // After a change of shape or of fixed rows and columns, a current cell now outside the
    // scrollable area is dropped to none (-1).
    if (m_row >= rows() || m_col >= cols() || m_row < m_fixedRows || m_col < m_fixedCols)
        m_row = m_col = -1;
    updateScrollBars();
    viewport()->update();
}

void CalendarGrid::computeMerges()
{
    const int nr = rows(), nc = cols();
    const size_t n = size_t(nr) * size_t(nc);
    // Every cell starts as a run of itself; with mode 0 this is all the spans hold.
    m_hSpan.assign(n, Span());
    m_vSpan.assign(n, Span());
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < nc; ++c) {
            const size_t i = size_t(r) * size_t(nc) + size_t(c);
            m_hSpan[i] = {c, c};
            m_vSpan[i] = {r, r};
        }
    if (m_mergeMode == 0)
        return;
    // Down the columns that allow it: header rows and data rows apart.
    for (int c = 0; c < nc; ++c) {
        if (!mergeCol(c))
            continue;
        // Header rows and data rows merge separately, so a header never joins a data cell. With 2
        // fixed rows and "Mon" in rows 1 to 3 of a column, the spans are {1,1} and {2,3}.
        for (auto [from, to] : {std::pair(0, std::min(m_fixedRows, nr)), std::pair(std::min(m_fixedRows, nr), nr)}) {
            int r = from;
            while (r < to) {
                const QString& t = m_cells.text(r, c);
                int end = r;
                // An empty text never merges: each blank cell stays its own run.
                if (!t.isEmpty())
                    while (end + 1 < to && m_cells.text(end + 1, c) == t)
                        ++end;
                for (int k = r; k <= end; ++k)
                    m_vSpan[size_t(k) * size_t(nc) + size_t(c)] = {r, end};
                r = end + 1;
            }
        }
    }
    // Along the rows that allow it: fixed columns and scrollable columns apart;
    // a change of back colour ends a run, as does a cell merged downwards.
    for (int r = 0; r < nr; ++r) {
        if (!mergeRow(r))
            continue;
        const size_t base = size_t(r) * size_t(nc);
        const auto standsDown = [&](int c) {
            const Span v = m_vSpan[base + size_t(c)];
            return v.first != v.last;
        };
        for (auto [from, to] : {std::pair(0, std::min(m_fixedCols, nc)), std::pair(std::min(m_fixedCols, nc), nc)}) {
            int c = from;
            while (c < to) {
                const QString& t = m_cells.text(r, c);
                const CellColor back = m_cells.back(r, c);
                int end = c;
                // A horizontal run also stops where the back colour changes, so two differently
                // coloured days with the same text stay apart.
                if (!t.isEmpty() && !standsDown(c))
                    while (end + 1 < to && !standsDown(end + 1) && m_cells.text(r, end + 1) == t &&
                           m_cells.back(r, end + 1) == back)
                        ++end;
                for (int k = c; k <= end; ++k)
                    m_hSpan[base + size_t(k)] = {c, end};
                c = end + 1;
            }
        }
    }
}

void CalendarGrid::computeGeometry()
{
    m_px.assign(size_t(cols()), 0);
    for (int c = 0; c < cols(); ++c)
        m_px[size_t(c)] = colHidden(c) ? 0 : twips(colWidth(c));
    m_rowHeight = fontMetrics().height() + 4;
}

int CalendarGrid::colPx(int col) const
{
    return col >= 0 && col < int(m_px.size()) ? m_px[size_t(col)] : 0;
}

int CalendarGrid::fixedWidth() const
{
    int w = 0;
    for (int c = 0; c < std::min(m_fixedCols, cols()); ++c)
        w += colPx(c);
    return w;
}

int CalendarGrid::fixedHeight() const
{
    return std::min(m_fixedRows, rows()) * m_rowHeight;
}

int CalendarGrid::maxTopRow() const
{
    // For example, a viewport 200 px high with an 18 px fixed header and 18 px rows shows 10 rows,
    // so with 50 rows the top row can go to 40.
    const int visible = std::max(1, (viewport()->height() - fixedHeight()) / m_rowHeight);
    return std::max(m_fixedRows, rows() - visible);
}

int CalendarGrid::maxLeftCol() const
{
    const int room = viewport()->width() - fixedWidth();
    int used = 0;
    int c = cols() - 1;
    // This walks back from the last column while the widths still fit, so that at the returned
    // left column the last column shows whole. With 300 px of room and right-hand widths of 100,
    // 120 and 90, the third one overflows and the column after it is returned.
    while (c >= m_fixedCols && used + colPx(c) <= room) {
        used += colPx(c);
        --c;
    }
    return std::max(m_fixedCols, std::min(cols() - 1, c + 1));
}

void CalendarGrid::updateScrollBars()
{
    QScrollBar* h = horizontalScrollBar();
    QScrollBar* v = verticalScrollBar();
    // Blocking the bars' signals keeps the set values from coming back through scrollContentsBy;
    // m_left and m_top are clamped here directly instead.
    const QSignalBlocker bh(h), bv(v);
    h->setRange(m_fixedCols, maxLeftCol());
    v->setRange(m_fixedRows, maxTopRow());
    // Columns differ in width, so a horizontal page is estimated in columns of 320 twips.
    h->setPageStep(std::max(1, (viewport()->width() - fixedWidth()) / std::max(1, twips(320))));
    v->setPageStep(std::max(1, (viewport()->height() - fixedHeight()) / m_rowHeight));
    m_left = std::clamp(m_left, h->minimum(), h->maximum());
    m_top = std::clamp(m_top, v->minimum(), v->maximum());
    h->setValue(m_left);
    v->setValue(m_top);
}

int CalendarGrid::topRow() const
{
    return m_top;
}

void CalendarGrid::setTopRow(int row)
{
    m_top = row;
    // The value is clamped only through updateScrollBars. While the grid is dirty with redraw off,
    // m_top keeps the value given until the next relayout.
    if (!m_dirty || m_redraw)
        updateScrollBars();
    viewport()->update();
}

int CalendarGrid::leftCol() const
{
    return m_left;
}

void CalendarGrid::setLeftCol(int col)
{
    m_left = col;
    if (!m_dirty || m_redraw)
        updateScrollBars();
    viewport()->update();
}

void CalendarGrid::scrollContentsBy(int, int)
{
    // The pixel deltas are ignored: the bars hold row and column indices, and the whole viewport
    // is repainted.
    m_left = horizontalScrollBar()->value();
    m_top = verticalScrollBar()->value();
    viewport()->update();
}

void CalendarGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

int CalendarGrid::colX(int col) const
{
    // Fixed columns count from x = 0. Scrollable columns count from the fixed width at the left
    // column, and columns scrolled off to the left get negative offsets that fall under the fixed
    // area.
    if (col < m_fixedCols) {
        int x = 0;
        for (int c = 0; c < col; ++c)
            x += colPx(c);
        return x;
    }
    int x = fixedWidth();
    if (col >= m_left)
        for (int c = m_left; c < col; ++c)
            x += colPx(c);
    else
        for (int c = col; c < m_left; ++c)
            x -= colPx(c);
    return x;
}

int CalendarGrid::rowY(int row) const
{
    if (row < m_fixedRows)
        return row * m_rowHeight;
    return fixedHeight() + (row - m_top) * m_rowHeight;
}

QPoint CalendarGrid::cellAt(const QPoint& pos) const
{
    if (m_dirty || pos.x() < 0 || pos.y() < 0)
        return QPoint(-1, -1);
    int row = -1;
    // A y inside the header area maps straight to a fixed row. Below it, rows past the last row
    // give -1.
    if (pos.y() < fixedHeight())
        row = pos.y() / m_rowHeight;
    else {
        const int r = m_top + (pos.y() - fixedHeight()) / m_rowHeight;
        row = r < rows() ? r : -1;
    }
    int col = -1;
    int x = 0;
    for (int c = 0; c < std::min(m_fixedCols, cols()) && col < 0; ++c) {
        if (pos.x() < x + colPx(c) && colPx(c) > 0)
            col = c;
        x += colPx(c);
    }
    // The scrollable search starts at the left column and stops once x has passed the pointer.
    // Zero-width hidden columns can never match.
    for (int c = m_left; c < cols() && col < 0 && x <= pos.x(); ++c) {
        if (pos.x() < x + colPx(c) && colPx(c) > 0)
            col = c;
        x += colPx(c);
    }
    if (row < 0 || col < 0)
        return QPoint(-1, -1);
    return QPoint(col, row);
}

QRect CalendarGrid::cellRect(int row, int col, bool wholeRun) const
{
    if (!m_cells.inside(row, col) || m_dirty)
        return QRect();
    const QRect range = wholeRun ? mergedRange(row, col) : QRect(QPoint(col, row), QPoint(col, row));
    const int x1 = colX(range.left());
    const int x2 = colX(range.right()) + colPx(range.right());
    const int y1 = rowY(range.top());
    const int y2 = rowY(range.bottom()) + m_rowHeight;
    // The rectangle is clipped to the viewport, so a cell scrolled out of view gives an empty
    // rectangle.
    return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).intersected(viewport()->rect());
}

void CalendarGrid::setHoverText(const QString& text)
{
    if (text == m_hoverText)
        return;
    m_hoverText = text;
    // Only a tooltip already on show is updated in place; otherwise the next ToolTip event shows
    // the new text.
    if (QToolTip::isVisible() && underMouse()) {
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), text, viewport());
    }
}

bool CalendarGrid::viewportEvent(QEvent* event)
{
    // Tooltips always show m_hoverText, whatever the cell; an empty text hides any tooltip on
    // show.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (m_hoverText.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), m_hoverText, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CalendarGrid::paintEvent(QPaintEvent*)
{
    if (m_dirty && m_redraw)
        relayout();
    QPainter p(viewport());
    const QRect all = viewport()->rect();
    p.fillRect(all, palette().color(QPalette::Window));
    if (m_dirty || rows() == 0 || cols() == 0)
        return;
    const int fw = fixedWidth(), fh = fixedHeight();
    // The last row and column in view.
    const int lastRow = std::min(rows() - 1, m_top + (all.height() - fh) / m_rowHeight + 1);
    int lastCol = m_left;
    for (int x = fw; lastCol < cols() && x < all.width(); ++lastCol)
        x += colPx(lastCol);
    lastCol = std::min(cols() - 1, lastCol);
    const int fr = std::min(m_fixedRows, rows()) - 1, fc = std::min(m_fixedCols, cols()) - 1;
    // The four regions do not overlap: scrollable cells, then the fixed columns beside them, the
    // fixed rows above, and the corner.
    paintRegion(p, QRect(fw, fh, all.width() - fw, all.height() - fh), m_top, lastRow, m_left, lastCol);
    if (fc >= 0)
        paintRegion(p, QRect(0, fh, fw, all.height() - fh), m_top, lastRow, 0, fc);
    if (fr >= 0)
        paintRegion(p, QRect(fw, 0, all.width() - fw, fh), 0, fr, m_left, lastCol);
    if (fr >= 0 && fc >= 0)
        paintRegion(p, QRect(0, 0, fw, fh), 0, fr, 0, fc);
    // The current cell's frame is drawn only when it is scrolled into view, and it is clipped to
    // the scrollable area. It is dotted while the grid has focus.
    if (m_row >= 0 && m_col >= 0 && m_row >= m_top && m_col >= m_left) {
        const QRect r(colX(m_col), rowY(m_row), colPx(m_col), m_rowHeight);
        p.setClipRect(QRect(fw, fh, all.width() - fw, all.height() - fh));
        p.setPen(QPen(palette().color(QPalette::Text), 1, hasFocus() ? Qt::DotLine : Qt::SolidLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
}

void CalendarGrid::paintRegion(QPainter& p, const QRect& clip, int row1, int row2, int col1, int col2) const
{
    if (clip.isEmpty() || row1 > row2 || col1 > col2)
        return;
    p.save();
    p.setClipRect(clip);
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) {
            const QRect range = mergedRange(r, c);
            // A merged run is drawn once, from its first cell in this region.
            if (r != std::max(range.top(), row1) || c != std::max(range.left(), col1))
                continue;
            const int x1 = colX(range.left());
            const int x2 = colX(range.right()) + colPx(range.right());
            if (x2 <= x1)
                continue;
            const int y1 = rowY(range.top());
            const int y2 = rowY(range.bottom()) + m_rowHeight;
            paintCell(p, r, c, QRect(x1, y1, x2 - x1, y2 - y1), clip);
        }
    p.restore();
}

void CalendarGrid::paintCell(QPainter& p, int row, int col, const QRect& rect, const QRect& clip) const
{
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    const QColor highlight = palette().color(QPalette::Highlight);
    QColor back = m_cells.back(row, col).resolve(highlight);
    // Without a set colour, fixed cells use the button colour and data cells the base colour.
    if (!back.isValid())
        back = palette().color(fixed ? QPalette::Button : QPalette::Base);
    p.fillRect(rect, back);
    p.setPen(fixed ? palette().color(QPalette::Mid) : QColor(200, 200, 200));
    p.drawLine(rect.topRight(), rect.bottomRight());
    // Each cell draws only its right and bottom edges, so neighbours do not draw a line twice.
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    const QString& text = m_cells.text(row, col);
    if (text.isEmpty())
        return;
    QColor fore = m_cells.fore(row, col).resolve(highlight);
    if (!fore.isValid())
        fore = palette().color(fixed ? QPalette::ButtonText : QPalette::Text);
    Qt::Alignment align = fixed ? fixedAlignment(col) : colAlignment(col);
    // With no horizontal alignment set, text that parses as a number goes right and other text
    // goes left: "12" right, "Mon" left.
    if (!(align & Qt::AlignHorizontal_Mask)) {
        bool number = false;
        text.toDouble(&number);
        align |= number ? Qt::AlignRight : Qt::AlignLeft;
    }
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    p.setPen(fore);
    // A run scrolled partly out of view shows its text in the part in view.
    p.drawText(rect.intersected(clip).adjusted(kPad, 0, -kPad, 0), int(align) | Qt::TextSingleLine, text);
}

void CalendarGrid::trackMouse(const QPoint& pos)
{
    const QPoint cell = cellAt(pos);
    // Outside every cell both values become -1.
    m_mouseRow = cell.y();
    m_mouseCol = cell.x();
}

void CalendarGrid::mousePressEvent(QMouseEvent* event)
{
    // beforeMouseDown is emitted before the position is read, so its handlers still see the
    // previous mouse cell. A press on a fixed cell leaves the current cell where it is.
    emit beforeMouseDown();
    trackMouse(event->position().toPoint());
    if (m_mouseRow >= m_fixedRows && m_mouseCol >= m_fixedCols)
        moveCurrent(m_mouseRow, m_mouseCol);
    event->accept();
}

void CalendarGrid::mouseReleaseEvent(QMouseEvent* event)
{
    trackMouse(event->position().toPoint());
    emit mouseUp();
    // mouseUp is emitted for any button, and click only for the left button.
    if (event->button() == Qt::LeftButton)
        emit click();
    event->accept();
}

void CalendarGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit beforeMouseDown();
    trackMouse(event->position().toPoint());
    if (m_mouseRow >= m_fixedRows && m_mouseCol >= m_fixedCols)
        moveCurrent(m_mouseRow, m_mouseCol);
    if (event->button() == Qt::LeftButton)
        emit dblClick();
    event->accept();
}

void CalendarGrid::mouseMoveEvent(QMouseEvent* event)
{
    trackMouse(event->position().toPoint());
    emit mouseMove();
}

void CalendarGrid::leaveEvent(QEvent* event)
{
    QAbstractScrollArea::leaveEvent(event);
}

void CalendarGrid::keyPressEvent(QKeyEvent* event)
{
    // With no scrollable cell, keys go to the base class. Otherwise moves start from the first
    // scrollable cell when none is current.
    if (rows() <= m_fixedRows || cols() <= m_fixedCols) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    int r = m_row < 0 ? m_fixedRows : m_row;
    int c = m_col < 0 ? m_fixedCols : m_col;
    const auto step = [&](int from, int dir) {
        int k = from + dir;
        while (k >= m_fixedCols && k < cols() && colHidden(k))
            k += dir;
        // step skips hidden columns and stays put when no visible column is left in that
        // direction.
        return (k >= m_fixedCols && k < cols()) ? k : from;
    };
    const int page = std::max(1, verticalScrollBar()->pageStep());
    switch (event->key()) {
    case Qt::Key_Left: c = step(c, -1); break;
    case Qt::Key_Right: c = step(c, 1); break;
    case Qt::Key_Up: r = std::max(m_fixedRows, r - 1); break;
    case Qt::Key_Down: r = std::min(rows() - 1, r + 1); break;
    case Qt::Key_PageUp: r = std::max(m_fixedRows, r - page); break;
    case Qt::Key_PageDown: r = std::min(rows() - 1, r + page); break;
    // Stepping forward from just before the first scrollable column lands on the first visible
    // one; End steps back from past the last column in the same way.
    case Qt::Key_Home: c = step(m_fixedCols - 1, 1); break;
    case Qt::Key_End: c = step(cols(), -1); break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    moveCurrent(r, c);
    event->accept();
}

void CalendarGrid::select(int row, int col)
{
    moveCurrent(row, col);
}

void CalendarGrid::moveCurrent(int row, int col)
{
    // Cells in the fixed area or outside the grid are never made current.
    if (!m_cells.inside(row, col) || row < m_fixedRows || col < m_fixedCols)
        return;
    // The cell is scrolled into view even when it is already current, so select on the same cell
    // still brings it back. rowColChange is emitted only on a real change.
    showCell(row, col);
    if (row == m_row && col == m_col)
        return;
    m_row = row;
    m_col = col;
    viewport()->update();
    emit rowColChange();
}

void CalendarGrid::showCell(int row, int col)
{
    // Nothing moves while dirty, because the widths and row height may be stale.
    if (m_dirty)
        return;
    int top = m_top, left = m_left;
    const int visibleRows = std::max(1, (viewport()->height() - fixedHeight()) / m_rowHeight);
    if (row < top)
        top = row;
    else if (row >= top + visibleRows)
        top = row - visibleRows + 1;
    if (col < left)
        left = col;
    else {
        const int room = viewport()->width() - fixedWidth();
        int used = 0;
        for (int c = left; c <= col; ++c)
            used += colPx(c);
        // Left columns are dropped until the target column fits the room, keeping at least the
        // target itself. For example, with 250 px of room and widths 100, 100 and 100 from left to
        // col, one column is dropped.
        while (used > room && left < col)
            used -= colPx(left++);
    }
    if (top != m_top || left != m_left) {
        m_top = top;
        m_left = left;
        updateScrollBars();
        viewport()->update();
    }
}

} // namespace platform
