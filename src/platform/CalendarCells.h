#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// A cell colour as the calendars set it: none (the grid's own look), a fixed
// colour, or the palette's highlight colour, looked up when painting so that
// it follows the desktop's colours.
class CellColor {
public:
    CellColor() = default;
    static CellColor rgb(const QColor& c) { return CellColor(kSet | (c.rgb() & 0xFFFFFF)); }
    // A colour number with red in the low byte (0xBBGGRR).
    static CellColor bgr(quint32 v)
    {
        return CellColor(kSet | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
    }
    static CellColor highlight() { return CellColor(kHighlight); }

    bool isSet() const { return m_v != 0; }
    bool isHighlight() const { return m_v == kHighlight; }
    // The colour to draw; invalid when none is set.
    QColor resolve(const QColor& highlightColor) const
    {
        if (!isSet())
            return QColor();
        if (isHighlight())
            return highlightColor;
        return QColor(QRgb(0xFF000000u | (m_v & 0xFFFFFF)));
    }
    bool operator==(const CellColor& o) const { return m_v == o.m_v; }
    bool operator!=(const CellColor& o) const { return m_v != o.m_v; }

private:
    static constexpr quint32 kSet = 0x01000000u;
    static constexpr quint32 kHighlight = 0x02000000u;
    explicit CellColor(quint32 v)
        : m_v(v)
    {}
    quint32 m_v = 0;
};

// The cells of a calendar grid, without any widget: a visible layer of text
// plus up to four hidden twin layers of the same shape that carry keys and
// texts for the visible cells, and a back and a text colour per visible cell.
// Every layer has the same rows and columns, so one row and column address
// the same day everywhere. Cells live in flat arrays, row after row.
class CalendarCells {
public:
    static constexpr int kMaxTwins = 4;

    explicit CalendarCells(int twins = 0);

    int twins() const { return m_twins; }
    int layers() const { return m_twins + 1; }
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }

    // A new column count empties every layer (the calendars rebuild from nothing).
    void setCols(int cols);
    // Keeps the first `rows` rows (0 removes every row); new rows are empty.
    void setRows(int rows);
    // Appends a row to every layer from tab-separated fields, column 0 first;
    // fields beyond the last column are dropped.
    void addItem(const QString& tabSeparated);
    void addItem(const QStringList& fields);

    const QString& text(int row, int col, int layer = 0) const;
    void setText(int row, int col, const QString& text, int layer = 0);

    CellColor back(int row, int col) const;
    CellColor fore(int row, int col) const;
    // The colour over the columns col1 to col2 of one row, at once.
    void setBack(int row, int col1, int col2, CellColor color);
    void setFore(int row, int col1, int col2, CellColor color);

    bool inside(int row, int col) const { return row >= 0 && col >= 0 && row < m_rows && col < m_cols; }

private:
    size_t at(int row, int col) const { return size_t(row) * size_t(m_cols) + size_t(col); }

    int m_twins = 0;
    int m_rows = 0;
    int m_cols = 0;
    std::vector<std::vector<QString>> m_text; // one per layer
    std::vector<CellColor> m_back;
    std::vector<CellColor> m_fore;
};

} // namespace platform
