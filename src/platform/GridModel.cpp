/*
 * A table model of text rows that a Grid shows, with per-column alignment, format, Boolean and
 * date settings, per-cell colours and weight, and outline and totals flags on each row. A row
 * holds either stored texts or a source index whose texts cellText makes through the one kept
 * maker, until makeTexts turns them into stored texts. Rows added while batching or as source rows
 * sit in m_rows before the views hear of them; announceRows tells the views in one insert, and
 * m_announced counts the rows they already know. Setters report through cellsChanged, which only
 * marks the model dirty while batching; ending the batch announces the rows and repaints the whole
 * table once.
 */
#include "platform/GridModel.h"

#include "platform/DateText.h"

#include "platform/TextFormat.h"

#include <QBrush>
#include <QPainter>
#include <QPixmap>

namespace platform {

namespace {

// The space before an outline row's text, with an open box before a node's.
QPixmap outlineIndent(int depth, bool node)
{
    // Shared by every model, keyed by depth and node flag: depth 2 for a node gives key 5 and a
    // pixmap (2+1)*14+1 = 43 pixels wide with its box at x = 29.
    static QHash<int, QPixmap> cache;
    const int step = 14;
    const int key = depth * 2 + (node ? 1 : 0);
    if (const auto it = cache.constFind(key); it != cache.cend())
        return *it;
    // Depth -1 (an ordinary row with no node above) gives a 1-pixel pixmap, so the text is not
    // indented.
    const int width = std::max(depth + (node ? 1 : 0), 0) * step + 1;
    QPixmap pm(width, 11);
    pm.fill(Qt::transparent);
    if (node) {
        QPainter p(&pm);
        p.setPen(QColor(96, 96, 96));
        const int x = depth * step + 1;
        p.drawRect(x, 1, 8, 8);
        // The short line inside the 8-pixel box draws a minus sign in it.
        p.drawLine(x + 2, 5, x + 6, 5);
    }
    cache.insert(key, pm);
    return pm;
}

} // namespace

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // m_unseen is nonzero only inside announceRows, while its insert is being begun; otherwise
    // rows not yet announced are counted too.
    return parent.isValid() ? 0 : int(m_rows.size()) - m_unseen;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

bool GridModel::contains(int row, int col) const
{
    return row >= 0 && col >= 0 && row < int(m_rows.size()) && col < m_cols;
}

QString GridModel::text(int row, int col) const
{
    // Through cellText, the same call makeTexts uses to fill a source row's cells.
    return contains(row, col) ? cellText(m_rows[size_t(row)], col) : QString();
}

void GridModel::setText(int row, int col, const QString& text)
{
    if (!contains(row, col))
        return;
    Row& r = m_rows[size_t(row)];
    // A source row gets stored texts first, so the edit is kept in the row and no longer comes
    // from the maker.
    makeTexts(r);
    QString& cell = r.cells[col];
    // Unchanged text raises no dataChanged.
    if (cell == text)
        return;
    cell = text;
    cellsChanged(row, col, row, col);
}

QString GridModel::displayText(int row, int col) const
{
    if (!contains(row, col))
        return QString();
    const Row& r = m_rows[size_t(row)];
    const QString t = cellText(r, col);
    // Fixed rows and empty cells skip every format; otherwise a cell's own format wins, then the
    // date column, then the column format.
    if (row < m_fixedRows || t.isEmpty())
        return t;
    const auto look = r.looks.constFind(col);
    if (look != r.looks.cend() && look->hasFormat)
        return FormatText(t, look->format);
    if (m_colDate[size_t(col)]) {
        bool shortForm = false;
        const QDate d = cellDate(t, &shortForm);
        // Text that is no date, or that readDate reports already in the short form, is shown as
        // stored.
        return d.isValid() && !shortForm ? ShortDate(d) : t;
    }
    const DisplayFormat& format = m_colFormat[size_t(col)];
    return format.isEmpty() ? t : format.text(t);
}

Qt::Alignment GridModel::resolvedAlignment(int row, int col) const
{
    // Header rows take the fixed alignment of the column, data rows the column alignment.
    Qt::Alignment a = row < m_fixedRows ? m_fixedAlign[size_t(col)] : m_colAlign[size_t(col)];
    // No horizontal alignment set: numbers to the right, other text to the left.
    if (!(a & Qt::AlignHorizontal_Mask))
        a |= IsNumber(cellText(m_rows[size_t(row)], col)) ? Qt::AlignRight : Qt::AlignLeft;
    if (!(a & Qt::AlignVertical_Mask))
        a |= Qt::AlignVCenter;
    return a;
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    const int col = index.column();
    if (!index.isValid() || !contains(row, col))
        return QVariant();
    const Row& r = m_rows[size_t(row)];
    // Data cells of a Boolean column give a check state and no display text; header cells keep
    // their text.
    const bool check = row >= m_fixedRows && m_colBoolean[size_t(col)];
    switch (role) {
    case Qt::DisplayRole:
        return check ? QVariant() : QVariant(displayText(row, col));
    case Qt::CheckStateRole:
        return check ? QVariant(isTrueText(cellText(r, col)) ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::EditRole:
    // Both roles give the stored text, so an editor starts from it and not from the formatted
    // display.
    case StoredTextRole:
        return cellText(r, col);
    case Qt::DecorationRole:
        // The indent shows only once some row has been made a node (m_outline), and only in column
        // 0 of data rows.
        if (m_outline && col == 0 && row >= m_fixedRows)
            return outlineIndent(outlineDepth(row), r.node);
        return QVariant();
    case Qt::TextAlignmentRole:
        return int(resolvedAlignment(row, col));
    case Qt::BackgroundRole: {
        const auto look = r.looks.constFind(col);
        // The cell's own colour wins; a fixed cell falls back to the fixed colours; otherwise the
        // view's default.
        if (look != r.looks.cend() && look->back.isValid())
            return QBrush(look->back);
        if (isFixed(row, col) && m_fixedBack.isValid())
            return QBrush(m_fixedBack);
        return QVariant();
    }
    case Qt::ForegroundRole: {
        const auto look = r.looks.constFind(col);
        if (look != r.looks.cend() && look->fore.isValid())
            return QBrush(look->fore);
        if (isFixed(row, col) && m_fixedFore.isValid())
            return QBrush(m_fixedFore);
        return QVariant();
    }
    case Qt::FontRole: {
        const auto look = r.looks.constFind(col);
        const bool bold = (look != r.looks.cend() && look->bold) || (m_fixedBold && isFixed(row, col));
        return bold ? QVariant(m_boldFont) : QVariant();
    }
    default:
        return QVariant();
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.isValid() && role == Qt::CheckStateRole && colBoolean(index.column())) {
        // A toggled check box is stored as the text "True" or "False", which isTrueText reads
        // back.
        setText(index.row(), index.column(),
                value.toInt() == Qt::Checked ? QStringLiteral("True") : QStringLiteral("False"));
        return true;
    }
    if (!index.isValid() || (role != Qt::EditRole && role != StoredTextRole))
        return false;
    setText(index.row(), index.column(), value.toString());
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Fixed cells are never editable; a Boolean column is checked rather than typed in.
    if (m_editable && !isFixed(index.row(), index.column()))
        f |= colBoolean(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

GridModel::Row GridModel::emptyRow() const
{
    Row r;
    r.cells.resize(m_cols);
    return r;
}

void GridModel::setRowCount(int rows)
{
    // Pending rows are announced first, so the insert or remove ranges below match what the views
    // already hold.
    announceRows();
    rows = std::max(rows, 0);
    const int old = rowCount();
    if (rows > old) {
        beginInsertRows(QModelIndex(), old, rows - 1);
        m_rows.resize(size_t(rows), emptyRow());
        m_announced = rows;
        endInsertRows();
    } else if (rows < old) {
        beginRemoveRows(QModelIndex(), rows, old - 1);
        // Each removed source row lowers the source count, so the maker is released once none
        // remain.
        for (int r = rows; r < old; ++r)
            dropSource(m_rows[size_t(r)]);
        m_rows.resize(size_t(rows));
        m_announced = rows;
        endRemoveRows();
    }
}

void GridModel::setColumnCount(int cols)
{
    announceRows();
    cols = std::max(cols, 0);
    const int old = m_cols;
    if (cols == old)
        return;
    if (cols > old)
        beginInsertColumns(QModelIndex(), old, cols - 1);
    else
        beginRemoveColumns(QModelIndex(), cols, old - 1);
    // Every source row is given stored texts before the resize, which also releases the maker.
    if (m_sourceRows > 0)
        for (Row& r : m_rows)
            makeTexts(r);
    m_cols = cols;
    for (Row& r : m_rows) {
        r.cells.resize(cols);
        if (cols < old)
            r.looks.removeIf([cols](QHash<int, CellLook>::iterator it) { return it.key() >= cols; });
    }
    m_colAlign.resize(size_t(cols));
    m_fixedAlign.resize(size_t(cols));
    m_colFormat.resize(size_t(cols));
    m_colBoolean.resize(size_t(cols));
    m_colDate.resize(size_t(cols));
    if (cols > old)
        endInsertColumns();
    else
        endRemoveColumns();
}

void GridModel::insertTexts(int at, QStringList cells)
{
    // An index out of range, such as the default -1, appends.
    if (at < 0 || at > rowCount())
        at = rowCount();
    // A list handed over is taken as it is, with no copy of its texts.
    Row r;
    // Pads with empty cells or drops the fields past the last column.
    cells.resize(m_cols);
    r.cells = std::move(cells);
    if (m_batching && at == rowCount()) {
        m_rows.push_back(std::move(r)); // announced with the rest when the batch ends
        return;
    }
    // Pending rows go in before this insert, so `at` means the same row to the views as to the
    // storage.
    announceRows();
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(m_rows.begin() + at, std::move(r));
    ++m_announced;
    endInsertRows();
}

void GridModel::appendSourceRows(qsizetype count, CellMaker maker)
{
    // Rows of an earlier maker keep their texts.
    if (m_sourceRows > 0)
        for (Row& r : m_rows)
            makeTexts(r);
    if (count <= 0)
        return;
    m_maker = std::move(maker);
    m_sourceRows = count;
    if (!m_batching)
        announceRows();
    const int first = rowCount();
    m_rows.reserve(m_rows.size() + size_t(count));
    if (!m_batching)
        beginInsertRows(QModelIndex(), first, first + int(count) - 1);
    for (qsizetype i = 0; i < count; ++i) {
        Row r;
        // The row holds only its source index; its cells stay empty until makeTexts fills them.
        r.source = i;
        m_rows.push_back(std::move(r));
    }
    if (!m_batching) {
        m_announced = rowCount();
        endInsertRows();
    }
}

void GridModel::makeTexts(Row& r)
{
    if (r.source < 0)
        return;
    r.cells.resize(m_cols);
    for (int c = 0; c < m_cols; ++c)
        r.cells[c] = cellText(r, c);
    dropSource(r);
    r.source = -1;
}

void GridModel::dropSource(const Row& r)
{
    // The last source row gone releases the maker and whatever it captured.
    if (r.source >= 0 && --m_sourceRows == 0)
        m_maker = {};
}

void GridModel::announceRows()
{
    const int first = m_announced;
    // For example 10 rows announced and 15 stored: rows 10 to 14 are inserted in one go.
    const int count = int(m_rows.size()) - first;
    if (count <= 0)
        return;
    // The views learn of the new rows in one insert. The rows are not counted
    // while it is announced, so the model never shows rows it has not yet inserted.
    // An index taken to one of them meanwhile (a current cell) must keep its row.
    QList<QPair<int, int>> kept;
    for (const QModelIndex& i : persistentIndexList())
        if (i.row() >= first)
            kept.append({i.row(), i.column()});
    // While the insert begins, rowCount reports only the announced rows, matching the range being
    // inserted.
    m_unseen = count;
    beginInsertRows(QModelIndex(), first, first + count - 1);
    m_unseen = 0;
    m_announced = int(m_rows.size());
    endInsertRows();
    for (const auto& [row, col] : kept)
        changePersistentIndex(createIndex(row + count, col), createIndex(row, col));
}

void GridModel::removeRowAt(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Pending rows are announced first, so the removed index means the same row to the views.
    announceRows();
    beginRemoveRows(QModelIndex(), row, row);
    dropSource(m_rows[size_t(row)]);
    m_rows.erase(m_rows.begin() + row);
    // Keeps m_announced equal to the number of stored rows.
    --m_announced;
    endRemoveRows();
}

void GridModel::setFixed(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == m_fixedRows && cols == m_fixedCols)
        return;
    m_fixedRows = rows;
    m_fixedCols = cols;
    // Every cell repaints: colours, weight, alignment, check boxes and formats all depend on being
    // fixed.
    cellsChanged(0, 0, rowCount() - 1, m_cols - 1);
}

Qt::Alignment GridModel::colAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_colAlign[size_t(col)] : Qt::Alignment();
}

void GridModel::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols || m_colAlign[size_t(col)] == alignment)
        return;
    m_colAlign[size_t(col)] = alignment;
    cellsChanged(0, col, rowCount() - 1, col);
}

Qt::Alignment GridModel::fixedAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_fixedAlign[size_t(col)] : Qt::Alignment();
}

void GridModel::setFixedAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols || m_fixedAlign[size_t(col)] == alignment)
        return;
    m_fixedAlign[size_t(col)] = alignment;
    // Only the header rows use this alignment, and the bound is capped at the row count.
    cellsChanged(0, col, std::min(m_fixedRows, rowCount()) - 1, col);
}

bool GridModel::colBoolean(int col) const
{
    return col >= 0 && col < m_cols && m_colBoolean[size_t(col)];
}

void GridModel::setColBoolean(int col, bool boolean)
{
    if (col < 0 || col >= m_cols || m_colBoolean[size_t(col)] == boolean)
        return;
    m_colBoolean[size_t(col)] = boolean;
    cellsChanged(0, col, rowCount() - 1, col);
}

bool GridModel::colDate(int col) const
{
    return col >= 0 && col < m_cols && m_colDate[size_t(col)];
}

void GridModel::setColDate(int col, bool date)
{
    if (col < 0 || col >= m_cols || m_colDate[size_t(col)] == date)
        return;
    m_colDate[size_t(col)] = date;
    cellsChanged(0, col, rowCount() - 1, col);
}

QDate GridModel::cellDate(const QString& text, bool* shortForm)
{
    // Accepts slashed or ISO dates, blanks around them and a time of day after the date.
    return readDate(text, kSlashedDate | kIsoDate | kBlanksAround | kTimeAfter, shortForm);
}

bool GridModel::isTrueText(const QString& text)
{
    // "True" in any letter case or any non-zero number counts as true: " 2 " is true, "0", "False"
    // and empty are false.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool number = false;
    const double v = t.toDouble(&number);
    return number && v != 0;
}

QString GridModel::colFormat(int col) const
{
    return col >= 0 && col < m_cols ? m_colFormat[size_t(col)].source() : QString();
}

void GridModel::setColFormat(int col, const QString& format)
{
    if (col < 0 || col >= m_cols || m_colFormat[size_t(col)].source() == format)
        return;
    // The format is parsed once here and not per cell shown.
    m_colFormat[size_t(col)] = DisplayFormat(format);
    cellsChanged(0, col, rowCount() - 1, col);
}

GridModel::CellLook GridModel::look(int row, int col) const
{
    if (!contains(row, col))
        return CellLook();
    // A cell with no look set gets a default CellLook.
    return m_rows[size_t(row)].looks.value(col);
}

bool GridModel::isNode(int row) const
{
    return row >= 0 && row < rowCount() && m_rows[size_t(row)].node;
}

void GridModel::setNode(int row, bool node)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows[size_t(row)].node = node;
    // Outline drawing stays on once any row has been a node, even after that row is cleared.
    m_outline = m_outline || node;
    // From this row to the bottom: the depths of the rows below depend on the nearest node above
    // them.
    cellsChanged(row, 0, rowCount() - 1, 0);
}

QVariant GridModel::rowData(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].data : QVariant();
}

void GridModel::setRowData(int row, const QVariant& data)
{
    if (row >= 0 && row < rowCount())
        m_rows[size_t(row)].data = data;
}

int GridModel::outlineLevel(int row) const
{
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].level : 0;
}

void GridModel::setOutlineLevel(int row, int level)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows[size_t(row)].level = std::max(level, 0);
    cellsChanged(row, 0, rowCount() - 1, 0);
}

int GridModel::outlineDepth(int row) const
{
    if (!m_outline || row < 0 || row >= rowCount())
        return -1;
    if (m_rows[size_t(row)].node)
        return m_rows[size_t(row)].level;
    // An ordinary row sits one level under the nearest node above it: a node at level 1 on row 3
    // puts row 5 at depth 2. The search stops at the fixed rows, giving -1 when no node is found.
    for (int r = row - 1; r >= m_fixedRows; --r)
        if (m_rows[size_t(r)].node)
            return m_rows[size_t(r)].level + 1;
    return -1;
}

bool GridModel::cellBold(int row, int col) const
{
    if (!contains(row, col))
        return false;
    const Row& r = m_rows[size_t(row)];
    const auto look = r.looks.constFind(col);
    return look != r.looks.cend() && look->bold;
}

bool GridModel::isTotals(int row) const
{
    return row >= 0 && row < rowCount() && m_rows[size_t(row)].totals;
}

void GridModel::setTotals(int row, bool totals)
{
    if (row >= 0 && row < rowCount())
        m_rows[size_t(row)].totals = totals;
}

int GridModel::totalsRow() const
{
    // Searched from the bottom, so the lowest flagged row is the one returned.
    for (int r = rowCount() - 1; r >= 0; --r)
        if (m_rows[size_t(r)].totals)
            return r;
    return -1;
}

void GridModel::setFixedBold(bool bold)
{
    if (bold == m_fixedBold)
        return;
    m_fixedBold = bold;
    cellsChanged(0, 0, rowCount() - 1, m_cols - 1);
}

void GridModel::setBaseFont(const QFont& font)
{
    m_font = font;
    // The bold copy is the font that FontRole returns for bold cells.
    m_boldFont = font;
    m_boldFont.setBold(true);
}

void GridModel::setFixedColors(const QColor& back, const QColor& fore)
{
    // No repaint is raised here.
    m_fixedBack = back;
    m_fixedFore = fore;
}

void GridModel::setBatching(bool batching)
{
    if (batching == m_batching)
        return;
    m_batching = batching;
    // Ending a batch announces the rows appended during it, then repaints the whole table once if
    // any change was held back.
    if (!batching)
        announceRows();
    if (!batching && m_dirty) {
        m_dirty = false;
        cellsChanged(0, 0, rowCount() - 1, m_cols - 1);
    }
}

void GridModel::cellsChanged(int row1, int col1, int row2, int col2)
{
    // An empty range, such as a table with no rows (row2 = -1), raises nothing.
    if (row1 > row2 || col1 > col2)
        return;
    if (m_batching) {
        m_dirty = true;
        return;
    }
    emit dataChanged(index(row1, col1), index(row2, col2));
}

} // namespace platform
