#pragma once

#include <QColor>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <vector>

class QPrinter;

namespace platform {

class GridModel;
// As declared beside GridModel: a cell's text from its source row.
using GridCellMaker = std::function<QString(qsizetype source, int col)>;
class GridHeader;

// The screens' working grid of text cells. Rows and columns count from 0 and
// the fixed (header) rows and columns are ordinary rows and columns of it:
// the captions of a one-header-row grid are textMatrix(0, c). Reading a cell
// returns the stored text; a column format governs the display only.
//
// The fixed rows stay in view when the grid scrolls down and the fixed
// columns when it scrolls sideways: they are drawn where Qt's header views
// would be, in a header look. The current row is never a fixed row.
class Grid : public QTableView {
    Q_OBJECT

public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    GridModel* gridModel() const { return m_model; }

    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    int fixedRows() const;
    void setFixedRows(int rows);
    int fixedCols() const;
    void setFixedCols(int cols);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The text as shown, through the column (or totals) format.
    QString displayText(int row, int col) const;
    // Adds a row at `at` (at the end by default) from tab-separated fields
    // that fill its cells from column 0; fields beyond the last column are dropped.
    void addItem(const QString& tabSeparatedText, int at = -1);
    // The same, a field per cell, so that a tab inside a value stays in its cell.
    void addItem(QStringList cells, int at = -1);
    // Adds `count` rows at the end made from source rows 0..count-1 that the
    // caller keeps (captured by `cell`); `cell` makes a cell's text from its
    // source row whenever the text is asked for, so a read of many thousand
    // records makes only the texts it shows. Every text reads as if the rows
    // had been added by addItem.
    void addSourceRows(qsizetype count, GridCellMaker cell);
    void removeItem(int row);
    // Removes every row below the fixed ones.
    void clearRows();

    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    // An alignment without a horizontal part shows numbers to the right and
    // other text to the left; without a vertical part, centred vertically.
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment fixedAlignment(int col) const;
    void setFixedAlignment(int col, Qt::Alignment alignment);
    // The same alignment for the cells and the header cells of every column.
    void setAllAlignment(Qt::Alignment alignment);
    QString colFormat(int col) const;
    void setColFormat(int col, const QString& format);
    // Data cells of a Boolean column show as check boxes over "True"/"False".
    bool colBoolean(int col) const;
    void setColBoolean(int col, bool boolean);
    // Data cells of a date column that hold a date ("M/d/yyyy" or ISO
    // "yyyy-MM-dd", a time of day after it aside) show in the short date
    // form and sort as dates, cells without one before every date.
    bool colDate(int col) const;
    void setColDate(int col, bool date);
    // A click on a fixed row's cell sorts the data rows ascending by that
    // column, a second click on the same column descending; the header shows
    // the direction until the rows are replaced.
    bool sortOnHeaderClick() const { return m_sortOnHeaderClick; }
    void setSortOnHeaderClick(bool sort) { m_sortOnHeaderClick = sort; }
    // What a header click does: ascending, or descending on a second click.
    void sortByHeader(int col);
    // The column the header shows sorted (-1 for none) and its direction.
    int sortedCol() const { return m_sortedCol; }
    bool sortedDescending() const { return m_sortedDescending; }
    // The user may move a column by dragging its header cell. Cells are still
    // addressed by the column's own number; only where it shows changes.
    bool movableCols() const;
    void setMovableCols(bool movable);
    // Where the column shows, counted from the left (0 for the first).
    int colPosition(int col) const;
    void setColPosition(int col, int position);
    // Fits the widths of the columns col1 to col2 to their widest cells.
    void autoSize(int col1, int col2 = -1);
    // The same for the columns listed, read in one pass over the rows.
    void autoSize(const QList<int>& columns);

    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    void setCellBackColor(int row1, int col1, int row2, int col2, const QColor& color);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    void setCellForeColor(int row1, int col1, int row2, int col2, const QColor& color);
    bool cellBold(int row, int col) const;
    void setCellBold(int row, int col, bool bold);
    void setCellBold(int row1, int col1, int row2, int col2, bool bold);
    bool fixedBold() const;
    void setFixedBold(bool bold);

    // Outline (tree) rows. A node row (IsSubtotal) at an outline level heads
    // the ordinary rows below it, which show indented one level deeper.
    bool isSubtotal(int row) const;
    void setIsSubtotal(int row, bool node);
    // A value kept with a row, out of sight; it follows the row through sorts.
    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant& data);
    int rowOutlineLevel(int row) const;
    void setRowOutlineLevel(int row, int level);
    // Opens the outline down to `level`: deeper rows are hidden; -1 opens every level.
    void outline(int level);

    // Places the grand total of `col` (the sum of the numbers read from every
    // non-fixed row except the totals row) in the one totals row, which is
    // added at the bottom by the first call. The caption goes into column 0
    // unless column 0 itself holds a total. Each call gives the whole totals
    // row its colours and weight. The totals are not kept up to date: call
    // again after changing the rows.
    void subtotal(int col, const QString& format = QString(), const QColor& backColor = QColor(),
                  const QColor& foreColor = QColor(), bool bold = false, const QString& caption = QString());
    void clearTotals();
    int totalsRow() const;
    bool isTotalsRow(int row) const;

    // The current cell (-1 when there is none) and the other corner of the
    // selected range, which may lie before or after it.
    int row() const;
    void setRow(int row);
    int col() const;
    void setCol(int col);
    int rowSel() const;
    void setRowSel(int row);
    int colSel() const;
    void setColSel(int col);
    void select(int row, int col, int rowSel = -1, int colSel = -1);
    bool selectionByRow() const;
    void setSelectionByRow(bool byRow);
    // Whole rows, chosen as in a list box: a click chooses one row, Ctrl and
    // a click adds or takes away a row, Shift and a click the rows between.
    // The current row is the one clicked last.
    bool listBoxSelection() const { return m_listBox; }
    void setListBoxSelection(bool listBox);
    // The chosen rows below the fixed ones, top to bottom.
    QList<int> selectedRows() const;
    // The selection is drawn only while the grid has the keyboard focus.
    bool selectionOnlyWithFocus() const { return m_selectionOnlyWithFocus; }
    void setSelectionOnlyWithFocus(bool onlyWithFocus);
    void showCell(int row, int col);
    // The first row below the fixed ones in view at the top; setting it
    // scrolls the grid so that the row stands there (as far as the rows below it allow).
    int topRow() const;
    void setTopRow(int row);

    // The cell under the mouse at the last mouse move or press; -1 where the
    // point is beyond the last row or column.
    int mouseRow() const { return m_mouseRow; }
    int mouseCol() const { return m_mouseCol; }

    // Sorts the rows row1 to row2 ascending by the columns in `keys`, the
    // first key first. Two cells that both hold numbers compare by value, any
    // other two as text regardless of letter case; rows that compare equal on
    // every key keep their order. The current cell stays at its row number.
    void sortRows(int row1, int row2, const QList<int>& keys);
    // The same, descending: rows that compare equal keep their order.
    void sortRowsDescending(int row1, int row2, const QList<int>& keys);

    bool editable() const { return m_editable; }
    void setEditable(bool editable);
    // Off while filling many cells: changes are shown once when it is turned on again.
    bool redraw() const { return m_redraw; }
    void setRedraw(bool redraw);

    // Printing (GridPrint.cpp). Orientation as the screens give it.
    enum Orientation { Portrait = 1, Landscape = 2 };
    // Prints every row and the visible columns, the fixed rows again at the top
    // of each page. With `showDialog` the printer is asked for first (a cancel
    // prints nothing); else the default printer prints. Margins are in twips;
    // where the printer cannot print that close to the edge its own minimum
    // stands. Returns false when nothing was printed. Throws FileError when
    // the printer cannot be opened.
    bool PrintGrid(const QString& docName, bool showDialog, int orientation, double marginLeftRight,
                   double marginTopBottom);
    // Sets the job on the printer: document name, orientation and margins (twips).
    static void preparePrint(QPrinter& printer, const QString& docName, int orientation,
                             double marginLeftRight, double marginTopBottom);
    // Draws the grid on the printer's pages.
    void printTo(QPrinter& printer) const;

signals:
    // The current cell changed by the user or the program; raised with enterCell.
    void rowColChange();
    void enterCell();
    void selChange();
    void cellClicked();
    void cellDoubleClicked();
    // Positions are in the grid's own coordinates.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& pos);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void updateGeometries() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridHeader;

    // Rows and columns moving under the current cell are no change of it.
    class StructureChange {
    public:
        explicit StructureChange(Grid* grid);
        ~StructureChange();
        StructureChange(const StructureChange&) = delete;
        StructureChange& operator=(const StructureChange&) = delete;

    private:
        Grid* m_grid;
    };

    int rowHeightOfFixed() const;
    int fixedAreaHeight() const;
    int fixedAreaWidth() const;
    void paintFixedRows(QPainter* painter, const QRect& rect, int col) const;
    void paintFixedCols(QPainter* painter, const QRect& rect, int row) const;
    void paintCell(QPainter* painter, const QRect& rect, int row, int col) const;
    void paintSortArrow(QPainter* painter, const QRect& rect) const;
    void forgetSort();
    // A header press and release count as a click only this close together.
    bool isHeaderClick(const QPoint& releasePos) const;

    void applyFixedRows(int upTo);
    void applyColumns(int from, int to);
    void applyColumn(int col);
    void layoutFixedArea();
    void updateFixedArea(int row1, int col1, int row2, int col2);
    void updateStyleColors();

    QModelIndex cellIndex(int row, int col) const;
    int firstScrollableCol() const;
    void moveCurrent(const QModelIndex& current, bool keepAnchor);
    void moveCurrentNoScroll(const QModelIndex& current, bool keepAnchor);
    void selectAnchorToCurrent();
    void notifyRowCol();

    void trackMouse(int row, int col);
    void handleMouse(QEvent* event, int row, int col, const QPoint& gridPos);

    GridModel* m_model = nullptr;
    GridHeader* m_topHeader = nullptr;
    GridHeader* m_leftHeader = nullptr;
    QWidget* m_corner = nullptr;
    std::vector<int> m_colWidth; // -1: the default width
    std::vector<bool> m_colHidden;
    int m_appliedFixedRows = 0;
    int m_appliedFixedCols = 0;
    QList<int> m_totalCols;

    QPersistentModelIndex m_anchor;
    int m_lastRow = -1;
    int m_lastCol = -1;
    int m_structureDepth = 0;
    bool m_extending = false;

    int m_mouseRow = -1;
    int m_mouseCol = -1;
    bool m_leftDown = false;
    int m_pressRow = -2;
    int m_pressCol = -2;
    QPoint m_pressPos;

    bool m_editable = false;
    bool m_redraw = true;
    bool m_sortOnHeaderClick = false;
    int m_sortedCol = -1;
    bool m_sortedDescending = false;
    bool m_listBox = false;
    bool m_selectionOnlyWithFocus = false;
};

} // namespace platform
