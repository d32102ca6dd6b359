/*
 * Draws a Grid's fixed rows or columns where Qt's header views go, taking its height or width from
 * the grid's fixed area and handing each section's painting back to the grid.
 */
#include "platform/GridHeader.h"

#include "platform/Grid.h"

namespace platform {

GridHeader::GridHeader(Qt::Orientation orientation, Grid* grid)
    : QHeaderView(orientation, grid)
    , m_grid(grid)
{
    // Clicks, highlighting, moving and resizing are turned off, so the header only draws.
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionsMovable(false);
    setSectionResizeMode(QHeaderView::Fixed);
}

QSize GridHeader::sizeHint() const
{
    // The table sizes its header margins from this; only one extent counts.
    if (orientation() == Qt::Horizontal)
        return QSize(length(), m_grid->fixedAreaHeight());
    return QSize(m_grid->fixedAreaWidth(), length());
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (orientation() == Qt::Horizontal)
        m_grid->paintFixedRows(painter, rect, logicalIndex);
    else
        m_grid->paintFixedCols(painter, rect, logicalIndex);
}

} // namespace platform
