#pragma once

#include "platform/TextFormat.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

namespace platform {

// Makes the text of column `col` of a row from its source row (Grid::addSourceRows).
using GridCellMaker = std::function<QString(qsizetype source, int col)>;

// The cells behind a Grid: every cell holds text; display formats, colours and
// alignment only change how it is shown. Rows and columns are addressed as the
// Grid addresses them, fixed ones included.
class GridModel : public QAbstractTableModel {
public:
    // The text as stored, whatever the display format.
    static constexpr int StoredTextRole = Qt::UserRole + 1;

    struct CellLook {
        QColor back;
        QColor fore;
        bool bold = false;
        bool hasFormat = false; // a cell format replaces the column's one (totals)
        QString format;
    };

    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void setRowCount(int rows);
    void setColumnCount(int cols);
    // Inserts a row at `at` (the end when out of range) holding the texts from column 0.
    void insertTexts(int at, QStringList cells);
    // Adds `count` rows at the end whose texts the maker makes from their
    // source rows 0..count-1 whenever a text is asked for (shown, read,
    // sorted, printed): a read of many thousand records then makes no text it
    // does not show. A text written into such a row makes the whole row texts.
    // The maker is let go (and what it holds) when no row needs it.
    using CellMaker = GridCellMaker;
    void appendSourceRows(qsizetype count, CellMaker maker);
    void removeRowAt(int row);

    // Stable ascending sort of rows row1..row2 (see Grid::sortRows); indexes
    // kept by the views stay at their row numbers.
    void sortRows(int row1, int row2, const QList<int>& keys, bool descending = false);

    bool contains(int row, int col) const;
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QString displayText(int row, int col) const;

    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    void setFixed(int rows, int cols);
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment fixedAlignment(int col) const;
    void setFixedAlignment(int col, Qt::Alignment alignment);
    QString colFormat(int col) const;
    void setColFormat(int col, const QString& format);
    // A Boolean column shows its data cells as check boxes ("True"/"False"),
    // ticked and cleared by the user when the grid is editable.
    bool colBoolean(int col) const;
    void setColBoolean(int col, bool boolean);
    static bool isTrueText(const QString& text);
    // A date column shows its data cells' dates in the short date form.
    bool colDate(int col) const;
    void setColDate(int col, bool date);
    // The date a cell holds: "M/d/yyyy" or "yyyy-MM-dd", either perhaps
    // followed by a blank or 'T' and a time of day; invalid for anything else.
    // shortForm tells whether the text is the date's short form as it stands.
    static QDate cellDate(const QString& text, bool* shortForm = nullptr);

    CellLook look(int row, int col) const;
    bool cellBold(int row, int col) const;
    // Changes the look of every cell of the range through `change`.
    template <typename F>
    void changeLooks(int row1, int col1, int row2, int col2, F change);

    // Outline rows: a node row (a subtotal row of the outline) has a level;
    // an ordinary row sits one level below the nearest node above it, and
    // column 0 shows each row indented by its depth.
    bool isNode(int row) const;
    void setNode(int row, bool node);
    int outlineLevel(int row) const;
    void setOutlineLevel(int row, int level);
    int outlineDepth(int row) const; // -1 above the first node, or for a grid without outline rows

    // A value the program keeps with a row; it moves with the row when rows are sorted.
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant& data);

    bool isTotals(int row) const;
    void setTotals(int row, bool totals);
    int totalsRow() const;

    bool fixedBold() const { return m_fixedBold; }
    void setFixedBold(bool bold);
    void setEditable(bool editable) { m_editable = editable; }
    void setBaseFont(const QFont& font);
    void setFixedColors(const QColor& back, const QColor& fore);

    // While batching, cell changes are gathered and announced once at the end,
    // and rows added at the bottom are announced as one insert of them all.
    void setBatching(bool batching);
    bool batching() const { return m_batching; }

private:
    struct Row {
        QList<QString> cells;
        qsizetype source = -1; // a row of the cell maker: its source row (its cells then empty)
        QHash<int, CellLook> looks;
        bool totals = false;
        bool node = false;
        int level = 0;
        QVariant data;
    };

    Row emptyRow() const;
    QString cellText(const Row& r, int col) const
    {
        return r.source < 0 ? r.cells[col] : m_maker(r.source, col);
    }
    // Gives a row of the cell maker its texts, to be written to.
    void makeTexts(Row& r);
    // Counts a row off the maker's, letting the maker go after the last.
    void dropSource(const Row& r);
    // Announces the rows added at the bottom while batching.
    void announceRows();
    void cellsChanged(int row1, int col1, int row2, int col2);
    Qt::Alignment resolvedAlignment(int row, int col) const;

    std::vector<Row> m_rows;
    int m_cols = 0;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    std::vector<Qt::Alignment> m_colAlign;
    std::vector<Qt::Alignment> m_fixedAlign;
    std::vector<DisplayFormat> m_colFormat;
    std::vector<bool> m_colBoolean;
    std::vector<bool> m_colDate;
    int m_announced = 0; // rows the views have been told of
    int m_unseen = 0;    // rows held but not counted while their insert is announced
    bool m_fixedBold = false;
    bool m_editable = false;
    bool m_batching = false;
    bool m_dirty = false;
    bool m_outline = false;
    CellMaker m_maker;
    qsizetype m_sourceRows = 0; // rows whose texts the maker makes
    QFont m_font;
    QFont m_boldFont;
    QColor m_fixedBack;
    QColor m_fixedFore;
};

template <typename F>
void GridModel::changeLooks(int row1, int col1, int row2, int col2, F change)
{
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 > col2)
        std::swap(col1, col2);
    row1 = std::max(row1, 0);
    col1 = std::max(col1, 0);
    row2 = std::min(row2, rowCount() - 1);
    col2 = std::min(col2, m_cols - 1);
    if (row1 > row2 || col1 > col2)
        return;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            change(m_rows[size_t(r)].looks[c]);
    cellsChanged(row1, col1, row2, col2);
}

} // namespace platform
