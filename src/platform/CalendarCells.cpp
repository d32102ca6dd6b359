/*
 * Holds a calendar grid's cells without any widget: one text array per layer, plus a back colour
 * array and a fore colour array, all flat and indexed as row * cols + col. setCols empties
 * everything. setRows and addItem resize every array together, so all layers keep the same shape.
 * Reads outside the grid return empty values and writes outside it are ignored.
 */
#include "platform/CalendarCells.h"

#include <algorithm>

namespace platform {

namespace {
const QString kEmpty;
}

// The twin count is clamped to 0..kMaxTwins: 7 gives 4 twins and 5 layers, and -1 gives a single
// layer.
CalendarCells::CalendarCells(int twins)
    : m_twins(std::clamp(twins, 0, kMaxTwins))
    , m_text(size_t(m_twins + 1))
{}

void CalendarCells::setCols(int cols)
{
    m_cols = std::max(0, cols);
    // Rows go back to 0 because cells laid out at the old width would land in the wrong row and
    // column under the new one.
    m_rows = 0;
    for (auto& layer : m_text)
        layer.clear();
    m_back.clear();
    m_fore.clear();
}

void CalendarCells::setRows(int rows)
{
    m_rows = std::max(0, rows);
    // Rows are stored one after another, so resize keeps exactly the first rows. For example, with
    // 3 columns, going from 5 rows to 2 keeps entries 0..5.
    const size_t n = size_t(m_rows) * size_t(m_cols);
    for (auto& layer : m_text)
        layer.resize(n);
    m_back.resize(n);
    m_fore.resize(n);
}

void CalendarCells::addItem(const QString& tabSeparated)
{
    addItem(tabSeparated.split(QLatin1Char('\t')));
}

void CalendarCells::addItem(const QStringList& fields)
{
    // The new row's index is the old count, read before setRows grows the arrays. Every layer gets
    // the same fields, so twins start out holding the visible text. With 3 columns, "a\tb\tc\td"
    // drops d, and "a" alone leaves columns 1 and 2 empty.
    const int row = m_rows;
    setRows(m_rows + 1);
    const int n = std::min(int(fields.size()), m_cols);
    for (auto& layer : m_text)
        for (int c = 0; c < n; ++c)
            layer[at(row, c)] = fields[c];
}

const QString& CalendarCells::text(int row, int col, int layer) const
{
    // Out of range, this returns a static empty string, so the const reference stays valid for
    // callers.
    if (!inside(row, col) || layer < 0 || layer > m_twins)
        return kEmpty;
    return m_text[size_t(layer)][at(row, col)];
}

void CalendarCells::setText(int row, int col, const QString& text, int layer)
{
    if (inside(row, col) && layer >= 0 && layer <= m_twins)
        m_text[size_t(layer)][at(row, col)] = text;
}

CellColor CalendarCells::back(int row, int col) const
{
    return inside(row, col) ? m_back[at(row, col)] : CellColor();
}

CellColor CalendarCells::fore(int row, int col) const
{
    return inside(row, col) ? m_fore[at(row, col)] : CellColor();
}

void CalendarCells::setBack(int row, int col1, int col2, CellColor color)
{
    if (row < 0 || row >= m_rows)
        return;
    // The column range is clipped to the grid: with 7 columns, setBack(r, -2, 10) colours 0..6,
    // and col1 > col2 colours nothing.
    for (int c = std::max(0, col1); c <= std::min(col2, m_cols - 1); ++c)
        m_back[at(row, c)] = color;
}

void CalendarCells::setFore(int row, int col1, int col2, CellColor color)
{
    if (row < 0 || row >= m_rows)
        return;
    for (int c = std::max(0, col1); c <= std::min(col2, m_cols - 1); ++c)
        m_fore[at(row, c)] = color;
}

} // namespace platform
