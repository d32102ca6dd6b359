/*
 * Gives each work-list view its cell access: marked reads column 0 of any view, TextRows answers
 * from plain string lists with a copy taken at construction as the filling, and GridRows shifts
 * every data row down one grid row so the header row is never touched.
 */
#include "accounting_sync/WorkRows.h"

#include "accounting_sync/SyncValues.h"
#include "platform/Grid.h"

namespace accounting_sync {

bool WorkRows::marked(int row) const
{
    return toBool(cell(row, 0));
}

QString TextRows::cell(int row, int col) const
{
    // A cell out of range, by row or by column, reads as a null text instead of failing.
    if (row < 0 || size_t(row) >= m_rows.size() || col < 0 || col >= m_rows[size_t(row)].size())
        return {};
    return m_rows[size_t(row)][col];
}

void TextRows::setCell(int row, int col, const QString& text)
{
    // The row must exist (at() throws std::out_of_range), but the columns are padded: setCell(0,
    // 3, t) on a one-cell row appends three empty cells, then overwrites the last.
    QStringList& r = m_rows.at(size_t(row));
    while (r.size() <= col)
        r.append(QString());
    r[col] = text;
}

QStringList TextRows::asFilled(int row) const
{
    // Rows added after construction through rows() have no kept copy, so they answer with their
    // current cells.
    if (row >= 0 && size_t(row) < m_filled.size())
        return m_filled[size_t(row)];
    return row >= 0 && size_t(row) < m_rows.size() ? m_rows[size_t(row)] : QStringList();
}

int GridRows::count() const
{
    // The header row is not data; an empty grid gives 0, not -1.
    return std::max(0, m_grid.rows() - 1);
}

QString GridRows::cell(int row, int col) const
{
    return m_grid.textMatrix(row + 1, col);
}

void GridRows::setCell(int row, int col, const QString& text)
{
    m_grid.setTextMatrix(row + 1, col, text);
}

QStringList GridRows::asFilled(int row) const
{
    const QVariant kept = m_grid.rowData(row + 1);
    // With no row data kept, the row's cells are read as they stand now.
    if (kept.isValid())
        return kept.toStringList();
    QStringList cells;
    for (int c = 0; c < m_grid.cols(); ++c)
        cells << m_grid.textMatrix(row + 1, c);
    return cells;
}

} // namespace accounting_sync
