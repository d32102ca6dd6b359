#include "platform/Grid.h"
#include "platform/GridModel.h"
#include "platform/GridHeader.h"
#include "platform/TextFormat.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

// Sorting a range of the grid's rows on one or several columns.
namespace platform {

namespace {

// A cell as a sort key, read once: its number when it holds one.
struct Key {
    const QString* text = nullptr;
    double number = 0;
    bool isNumber = false;
};

// Negative, zero or positive as a sorts before, with or after b: two numbers
// by value, anything else as text regardless of letter case.
int compareKeys(const Key& a, const Key& b)
{
    if (a.isNumber && b.isNumber)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    return a.text->compare(*b.text, Qt::CaseInsensitive);
}

} // namespace

void GridModel::sortRows(int row1, int row2, const QList<int>& keys, bool descending)
{
    announceRows();
    if (row1 > row2)
        std::swap(row1, row2);
    row1 = std::max(row1, 0);
    row2 = std::min(row2, rowCount() - 1);
    if (row1 >= row2 || keys.isEmpty())
        return;
    QList<int> cols;
    for (int c : keys)
        if (c >= 0 && c < m_cols)
            cols << c;
    const size_t n = size_t(row2 - row1 + 1);
    const size_t width = size_t(cols.size());
    // The keys are read once a row, not once a comparison.
    std::vector<Key> table(n * width);
    std::vector<QString> texts(n * width);
    for (size_t i = 0; i < n; ++i) {
        const Row& r = m_rows[size_t(row1) + i];
        for (size_t k = 0; k < width; ++k) {
            Key& key = table[i * width + k];
            const int c = cols[qsizetype(k)];
            texts[i * width + k] = cellText(r, c);
            key.text = &texts[i * width + k];
            if (m_colDate[size_t(c)]) {
                // Every cell of a date column is a key by number: no date sorts first.
                const QDate d = cellDate(*key.text);
                key.isNumber = true;
                key.number = d.isValid() ? double(d.toJulianDay()) : -1e300;
                continue;
            }
            key.isNumber = IsNumber(*key.text);
            if (key.isNumber)
                key.number = Val(*key.text);
        }
    }
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        for (size_t k = 0; k < width; ++k) {
            const int c = compareKeys(table[a * width + k], table[b * width + k]);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<Row> sorted;
    sorted.reserve(n);
    for (size_t i : order)
        sorted.push_back(std::move(m_rows[size_t(row1) + i]));
    std::move(sorted.begin(), sorted.end(), m_rows.begin() + row1);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void Grid::sortRows(int row1, int row2, const QList<int>& keys)
{
    StructureChange change(this);
    m_model->sortRows(row1, row2, keys);
    updateFixedArea(0, 0, rows() - 1, cols() - 1);
    viewport()->update();
}

void Grid::sortRowsDescending(int row1, int row2, const QList<int>& keys)
{
    StructureChange change(this);
    m_model->sortRows(row1, row2, keys, true);
    updateFixedArea(0, 0, rows() - 1, cols() - 1);
    viewport()->update();
}

void Grid::sortByHeader(int col)
{
    m_sortedDescending = col == m_sortedCol && !m_sortedDescending;
    m_sortedCol = col;
    if (m_sortedDescending)
        sortRowsDescending(fixedRows(), rows() - 1, {col});
    else
        sortRows(fixedRows(), rows() - 1, {col});
    m_topHeader->viewport()->update();
}

void Grid::forgetSort()
{
    if (m_sortedCol < 0)
        return;
    m_sortedCol = -1;
    m_sortedDescending = false;
    m_topHeader->viewport()->update();
}

void Grid::paintSortArrow(QPainter* painter, const QRect& rect) const
{
    // A small triangle at the right of the header cell: up ascending, down descending.
    const int size = std::max(4, rect.height() / 4);
    const int right = rect.right() - size;
    const int mid = rect.center().y();
    QPolygon arrow;
    if (m_sortedDescending)
        arrow << QPoint(right - size, mid - size / 2) << QPoint(right + size, mid - size / 2)
              << QPoint(right, mid + size / 2);
    else
        arrow << QPoint(right - size, mid + size / 2) << QPoint(right + size, mid + size / 2)
              << QPoint(right, mid - size / 2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::ButtonText));
    painter->drawPolygon(arrow);
    painter->restore();
}

bool Grid::colDate(int col) const
{
    return m_model->colDate(col);
}

void Grid::setColDate(int col, bool date)
{
    m_model->setColDate(col, date);
}

bool Grid::colBoolean(int col) const
{
    return m_model->colBoolean(col);
}

void Grid::setColBoolean(int col, bool boolean)
{
    m_model->setColBoolean(col, boolean);
}

} // namespace platform
