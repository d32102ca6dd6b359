#pragma once

#include "platform/CalendarCells.h"

#include <QAbstractScrollArea>
#include <QString>

#include <vector>

class QPainter;
class QPrinter;

namespace platform {

// The calendars' grid: the cells of a CalendarCells (a visible layer and its
// hidden twins) drawn with frozen fixed rows and columns, free merging of
// equal neighbouring texts, per-cell colours, and printing across and down.
//
// It scrolls by whole rows and columns, as the calendars expect: the first
// visible scrollable row and column can be read and set. Merged runs and the
// column positions are worked out once per layout (relayout, or redraw
// turned on again), and a repaint draws only the cells in view.
//
// Merging (free): in a row that allows it, neighbouring non-empty cells with
// equal text and equal back colour merge into one; down a column that allows
// it, equal non-empty texts merge. A run never joins fixed and scrollable
// cells, so the frozen part and the scrolled part never share a cell.
class CalendarGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit CalendarGrid(int twins = 0, QWidget* parent = nullptr);

    CalendarCells& cells() { return m_cells; }
    const CalendarCells& cells() const { return m_cells; }

    int rows() const { return m_cells.rows(); }
    int cols() const { return m_cells.cols(); }
    QString textMatrix(int row, int col, int layer = 0) const { return m_cells.text(row, col, layer); }
    void setTextMatrix(int row, int col, const QString& text, int layer = 0);
    QColor cellBackColor(int row, int col) const;
    QColor cellForeColor(int row, int col) const;

    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    // Widths in twips; a column without one is 960 twips wide.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    // Fits the columns col1 to col2 to the widest text of the visible layer.
    void autoSize(int col1, int col2);
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment fixedAlignment(int col) const;
    void setFixedAlignment(int col, Qt::Alignment alignment);

    bool mergeRow(int row) const;
    void setMergeRow(int row, bool allow);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool allow);
    // 0: no merging; 1: free merging.
    int mergeCells() const { return m_mergeMode; }
    void setMergeCells(int mode);
    // The merged run that holds the cell, as first and last row and column
    // (the cell itself when it stands alone).
    QRect mergedRange(int row, int col) const;

    // The first scrollable row and column in view.
    int topRow() const;
    void setTopRow(int row);
    int leftCol() const;
    void setLeftCol(int col);

    // The current cell (never in a fixed row or column; -1 when there is none).
    int row() const { return m_row; }
    int col() const { return m_col; }
    // Makes the cell current and brings it into view, raising rowColChange.
    void select(int row, int col);

    // The cell under the mouse at the last move or press; -1 off the cells.
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }
    // The cell at a point of the viewport; {-1, -1} off the cells.
    QPoint cellAt(const QPoint& viewportPos) const;
    // The cell's rectangle in the viewport (its merged run, or the one cell
    // without wholeRun), empty when out of view.
    QRect cellRect(int row, int col, bool wholeRun = true) const;

    // The tip shown under the pointer; empty shows none.
    QString hoverText() const { return m_hoverText; }
    void setHoverText(const QString& text);

    // Off while filling: changes show (and merges are worked out) once it is on again.
    bool redraw() const { return m_redraw; }
    void setRedraw(bool redraw);
    // Works out merges and positions again after the cells changed.
    void relayout();

    // Printing (CalendarGridPrint.cpp), the visible layer only. With
    // `showDialog` the printer is asked for first (a cancel prints nothing).
    // Margins in twips. Returns false when nothing was printed.
    enum Orientation { Portrait = 1, Landscape = 2 };
    bool PrintGrid(const QString& docName, bool showDialog, int orientation, double marginLeftRight,
                   double marginTopBottom);
    // Draws the grid on the printer's pages: pages across and down, each
    // repeating the fixed rows and the fixed columns.
    void printTo(QPrinter& printer) const;

signals:
    // Raised before the press does anything, for any button.
    void beforeMouseDown();
    void mouseUp();
    void mouseMove();
    // The current cell changed (by a click, the keyboard or select()).
    void rowColChange();
    void click();
    void dblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Span {
        int first = 0; // first row or column of the run
        int last = 0;
    };

    void computeMerges();
    void computeGeometry();
    void updateScrollBars();
    int rowHeight() const { return m_rowHeight; }
    int colPx(int col) const;
    int fixedWidth() const;
    int fixedHeight() const;
    int maxTopRow() const;
    int maxLeftCol() const;
    // Left edge (viewport) of a column, or of a row's top; only for columns in view.
    int colX(int col) const;
    int rowY(int row) const;
    void paintRegion(QPainter& p, const QRect& clip, int row1, int row2, int col1, int col2) const;
    void paintCell(QPainter& p, int row, int col, const QRect& rect, const QRect& clip) const;
    void trackMouse(const QPoint& pos);
    void moveCurrent(int row, int col);
    void showCell(int row, int col);

    CalendarCells m_cells;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    std::vector<int> m_colWidth; // twips, -1 for the default
    std::vector<bool> m_colHidden;
    std::vector<Qt::Alignment> m_colAlign;
    std::vector<Qt::Alignment> m_fixedAlign;
    std::vector<bool> m_mergeRow;
    std::vector<bool> m_mergeCol;
    int m_mergeMode = 0;
    std::vector<Span> m_hSpan; // per cell: its run along the row
    std::vector<Span> m_vSpan; // per cell: its run down the column
    std::vector<int> m_px;     // per column: its width in pixels (0 when hidden)
    int m_rowHeight = 18;
    int m_top = 0;  // first scrollable row in view
    int m_left = 0; // first scrollable column in view
    int m_row = -1;
    int m_col = -1;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    QString m_hoverText;
    bool m_redraw = true;
    bool m_dirty = true;
};

} // namespace platform
