/*
 * Grid's outline and row-data calls pass straight to its model; outline then hides or shows each
 * row by the depth the model works out.
 */
#include "platform/Grid.h"
#include "platform/GridModel.h"

namespace platform {

bool Grid::isSubtotal(int row) const
{
    return m_model->isNode(row);
}

void Grid::setIsSubtotal(int row, bool node)
{
    m_model->setNode(row, node);
}

QVariant Grid::rowData(int row) const
{
    return m_model->rowData(row);
}

void Grid::setRowData(int row, const QVariant& data)
{
    m_model->setRowData(row, data);
}

int Grid::rowOutlineLevel(int row) const
{
    return m_model->outlineLevel(row);
}

void Grid::setRowOutlineLevel(int row, int level)
{
    m_model->setOutlineLevel(row, level);
}

void Grid::outline(int level)
{
    for (int r = fixedRows(); r < rows(); ++r) {
        const int depth = m_model->outlineDepth(r);
        // A negative level shows every row, and rows of depth -1 are never hidden.
        setRowHidden(r, level >= 0 && depth > level);
    }
}

} // namespace platform
