/*
 * Tests Grid, a table view over GridModel that the screens fill with rows of text. Cells hold raw
 * text by row and column; column formats, dates, colours and bold apply only when shown. The first
 * fixedRows rows and fixedCols columns are hidden among the scrolling cells and drawn in the
 * header areas instead; they are never formatted or made current. Most slots add a tab-separated
 * header row, fix it with setFixedRows(1), add data rows and read textMatrix for stored text and
 * displayText or model data for what shows. They check row, col, rowSel and the signals for the
 * current cell and selection; slots that click or grab pixels show the grid and wait for it first.
 */
#include "support/Fixture.h"

#include "platform/Grid.h"
#include "platform/GridModel.h"
#include "platform/TextFormat.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QSignalSpy>

using platform::Grid;

namespace {

// A grid laid out like the screens lay out theirs: a header row added as one
// tab-separated text, then the data rows.
void fillInvoiceLike(Grid& g, const QList<QStringList>& lines)
{
    // setRows(0) empties the grid, so a filled grid is rebuilt from nothing; the header goes in
    // before setFixedRows, so it becomes row 0 and is then fixed.
    g.setRows(0);
    g.setCols(5);
    g.addItem("Invoice\tDate\tSubtotal\tPaid\tType");
    g.setFixedRows(1);
    g.setFixedCols(0);
    for (const QStringList& l : lines)
        g.addItem(l.join('\t'));
}

// Row r of cols fields: the row number, then r.c for each later column, so lineOf(3, 3) gives 3,
// 3.1 and 3.2.
QStringList lineOf(int row, int cols)
{
    QStringList fields;
    for (int c = 0; c < cols; ++c)
        fields << (c == 0 ? QString::number(row) : QStringLiteral("%1.%2").arg(row).arg(c));
    return fields;
}

} // namespace

class TestGrid : public QObject {
    Q_OBJECT

private slots:
    void storedTextAndDisplay();
    void cellColoursOverRanges();
    void addItemSplitsFields_data();
    void addItemSplitsFields();
    void addItemListKeepsTabsInCells();
    void rowsAndColsGrowAndShrink();
    void totalsRow();
    void totalsCaptionDoesNotOverwriteATotal();
    void hiddenColumnsKeepContents();
    void fixedCellsAreNotAmongTheScrollingCells();
    void autoSizeFitsTheShownText();
    void autoSizeFitsTheWidestByTheFont_data();
    void autoSizeFitsTheWidestByTheFont();
    void mouseRowAndCol();
    void fixedRowStaysInViewWhenScrolled();
    void currentCellSignals();
    void rightClickLeavesTheCurrentRow();
    void rangeSelection();
    void programMovesDoNotScroll();
    void outlineRows();
    void fillWithRedrawOffIsAnnouncedOnce();
    void sortRowsOnSeveralColumns_data();
    void sortRowsOnSeveralColumns();
    void sortKeepsTheCurrentRowNumber();
    void dateColumns_data();
    void dateColumns();
    void headerClickSortsAndShowsTheDirection();
    void draggedHeaderMovesItsColumnOnly();
    void listBoxSelection();
    void selectionShownOnlyWithFocus();
};

void TestGrid::storedTextAndDisplay()
{
    Grid g;
    fillInvoiceLike(g, {{"1012", "03/01/2024", "1234.5", "250", "Daily"}});
    // kGridMoneyFormat keeps the decimals stored, giving $1,234.5, while kMoneyFormat gives two
    // decimals, $250.00.
    g.setColFormat(2, platform::kGridMoneyFormat);
    g.setColFormat(3, platform::kMoneyFormat);
    g.setColFormat(4, platform::kMoneyFormat);

    QCOMPARE(g.textMatrix(1, 2), "1234.5");
    QCOMPARE(g.displayText(1, 2), "$1,234.5");
    // The model's display data is the formatted text, not the stored one.
    QCOMPARE(g.model()->index(1, 2).data().toString(), "$1,234.5");
    QCOMPARE(g.displayText(1, 3), "$250.00");
    // Text that is not a number passes through a money format unchanged.
    QCOMPARE(g.displayText(1, 4), "Daily");
    // Header cells are never formatted, even where they read as numbers.
    g.setTextMatrix(0, 3, "2024");
    QCOMPARE(g.displayText(0, 3), "2024");
    QCOMPARE(g.textMatrix(0, 0), "Invoice");

    // An empty format removes the formatting again.
    g.setColFormat(2, QString());
    QCOMPARE(g.displayText(1, 2), "1234.5");

    // The screens edit through their own boxes unless they ask otherwise.
    QVERIFY(!(g.model()->flags(g.model()->index(1, 2)) & Qt::ItemIsEditable));
    // Even with editing turned on, header cells stay read-only.
    g.setEditable(true);
    QVERIFY(g.model()->flags(g.model()->index(1, 2)) & Qt::ItemIsEditable);
    QVERIFY(!(g.model()->flags(g.model()->index(0, 2)) & Qt::ItemIsEditable));
}

void TestGrid::cellColoursOverRanges()
{
    Grid g;
    g.setCols(4);
    g.setRows(4);
    g.setFixedRows(1);
    // Corners may come in any order: rows 3 down to 1 and columns 2 down to 1 colour the block of
    // rows 1 to 3 and columns 1 to 2, last row and column included.
    g.setCellForeColor(3, 2, 1, 1, Qt::red);
    g.setCellBackColor(2, 3, Qt::yellow);
    g.setCellBold(1, 1, true);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            QCOMPARE(g.cellForeColor(r, c), r >= 1 && c >= 1 && c <= 2 ? QColor(Qt::red) : QColor());
    QCOMPARE(g.model()->index(2, 2).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QCOMPARE(g.model()->index(2, 3).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
    QVERIFY(g.model()->index(1, 1).data(Qt::FontRole).value<QFont>().bold());
    // Cells with no colour or font of their own return no data for that role, so the view's
    // defaults apply.
    QVERIFY(!g.model()->index(2, 1).data(Qt::FontRole).isValid());
    // Header cells have the header look unless given their own.
    QCOMPARE(g.model()->index(0, 1).data(Qt::BackgroundRole).value<QBrush>().color(),
             g.palette().color(QPalette::Button));
    QVERIFY(!g.model()->index(2, 2).data(Qt::BackgroundRole).isValid());
}

void TestGrid::addItemSplitsFields_data()
{
    // Each row's text goes in under a four-column header; cells lists what the four cells of row 1
    // must then hold.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cells");
    QTest::addRow("%s", "one field per cell") << "a\tb\tc\td" << QStringList{"a", "b", "c", "d"};
    QTest::addRow("%s", "fewer fields leave the rest empty") << "a\tb" << QStringList{"a", "b", "", ""};
    QTest::addRow("%s", "empty fields stay in place") << "\t\tc" << QStringList{"", "", "c", ""};
    QTest::addRow("%s", "fields beyond the last column are dropped")
        << "a\tb\tc\td\te" << QStringList{"a", "b", "c", "d"};
    QTest::addRow("%s", "no tab is one field") << "a b" << QStringList{"a b", "", "", ""};
}

void TestGrid::addItemSplitsFields()
{
    QFETCH(QString, text);
    QFETCH(QStringList, cells);
    Grid g;
    g.setCols(4);
    g.addItem("h0\th1\th2\th3");
    g.addItem(text);
    QCOMPARE(g.rows(), 2);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(g.textMatrix(1, c), cells[c]);
    QCOMPARE(g.textMatrix(0, 3), "h3");
}

void TestGrid::addItemListKeepsTabsInCells()
{
    Grid g;
    g.setCols(3);
    // The list form puts each element in its own cell, so a tab inside an element stays in the
    // text.
    g.addItem(QStringList{"1", "a\tb", "c"});
    QCOMPARE(g.textMatrix(0, 1), "a\tb");
    QCOMPARE(g.textMatrix(0, 2), "c");

    // Adding at a position shifts the rows below it.
    g.addItem("0\tfirst", 0);
    QCOMPARE(g.textMatrix(0, 1), "first");
    QCOMPARE(g.textMatrix(1, 0), "1");

    // Removing row 0 gives the row below it back the number 0.
    g.removeItem(0);
    QCOMPARE(g.rows(), 1);
    QCOMPARE(g.textMatrix(0, 0), "1");
}

void TestGrid::rowsAndColsGrowAndShrink()
{
    Grid g;
    g.setCols(2);
    g.setRows(2);
    g.setTextMatrix(1, 1, "x");
    // Growing keeps the existing cells and adds empty ones.
    g.setRows(4);
    g.setCols(3);
    QCOMPARE(g.rows(), 4);
    QCOMPARE(g.cols(), 3);
    QCOMPARE(g.textMatrix(1, 1), "x");
    QCOMPARE(g.textMatrix(3, 2), "");
    g.setTextMatrix(3, 2, "y");
    QCOMPARE(g.textMatrix(3, 2), "y");

    // Shrinking drops the cells cut off, and growing again does not bring them back.
    g.setCols(1);
    g.setCols(3);
    QCOMPARE(g.textMatrix(1, 1), "");
    g.setRows(1);
    g.setRows(4);
    QCOMPARE(g.textMatrix(3, 2), "");

    // Out of range: reads are empty and writes go nowhere.
    QCOMPARE(g.textMatrix(9, 0), "");
    // The out-of-range write must print a warning mentioning setTextMatrix, which ignoreMessage
    // expects and keeps out of the log.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setTextMatrix"));
    g.setTextMatrix(9, 0, "z");
    QCOMPARE(g.rows(), 4);

    // Emptying keeps the fixed rows only.
    g.setFixedRows(1);
    g.setTextMatrix(0, 0, "head");
    // clearRows keeps the fixed header row with its text.
    g.clearRows();
    QCOMPARE(g.rows(), 1);
    QCOMPARE(g.textMatrix(0, 0), "head");
}

void TestGrid::totalsRow()
{
    Grid g;
    fillInvoiceLike(g, {{"1012", "03/01/2024", "1000", "250.5", "Daily"},
                        {"1013", "04/01/2024", "0.1", "0.2", "Daily"},
                        {"1014", "05/01/2024", "$5", "abc", "Manual"}});
    g.setColFormat(2, "$#,##0.00");
    g.setColFormat(3, "$#,##0.00");
    const QColor grey(224, 224, 224);
    // Each call adds its column's total to the same totals row, grey and bold, with the caption
    // Totals in column 0, as the checks below show.
    for (int c = 2; c <= 3; ++c)
        g.subtotal(c, platform::kGridMoneyFormat, grey, QColor(), true, "Totals");

    // Header, three invoices, one totals row.
    QCOMPARE(g.rows(), 5);
    QCOMPARE(g.totalsRow(), 4);
    QVERIFY(g.isTotalsRow(4));
    QVERIFY(!g.isTotalsRow(3));
    QCOMPARE(g.textMatrix(4, 0), "Totals");
    // Texts that do not begin with a number count as 0.
    QCOMPARE(g.textMatrix(4, 2), "1000.1");
    QCOMPARE(g.textMatrix(4, 3), "250.7");
    // The totals row uses the format given to subtotal, the data rows their column's two-decimal
    // format, and "$5", being no number, shows as stored.
    QCOMPARE(g.displayText(4, 2), "$1,000.1");
    QCOMPARE(g.displayText(3, 2), "$5");
    QCOMPARE(g.displayText(1, 2), "$1,000.00");
    // Back colour and bold cover every column of the totals row, not only the summed ones.
    for (int c = 0; c < g.cols(); ++c) {
        QCOMPARE(g.cellBackColor(4, c), grey);
        QVERIFY(g.cellBold(4, c));
    }
    QVERIFY(!g.cellBold(3, 2));

    // Asking again recomputes in the same row and leaves the totals out of the sum.
    g.setTextMatrix(1, 2, "2000");
    g.subtotal(2, platform::kGridMoneyFormat, grey, QColor(), true, "Totals");
    QCOMPARE(g.rows(), 5);
    QCOMPARE(g.textMatrix(4, 2), "2000.1");

    // clearTotals removes the row, after which totalsRow reports -1.
    g.clearTotals();
    QCOMPARE(g.rows(), 4);
    QCOMPARE(g.totalsRow(), -1);

    // Without data rows the totals are 0 and the row still comes.
    fillInvoiceLike(g, {});
    g.subtotal(2, platform::kGridMoneyFormat, grey, QColor(), true, "Totals");
    QCOMPARE(g.rows(), 2);
    // The total of no rows is stored as 0.
    QCOMPARE(g.textMatrix(1, 2), "0");
    QCOMPARE(g.textMatrix(1, 0), "Totals");
}

void TestGrid::totalsCaptionDoesNotOverwriteATotal()
{
    Grid g;
    g.setCols(2);
    g.addItem("Amount\tNote");
    g.setFixedRows(1);
    g.addItem("5\tx");
    g.addItem("7\ty");
    // Column 0 is both summed and where the caption goes; the second call must not write the
    // caption over the total 12, and the notes in column 1, no numbers, total 0.
    g.subtotal(0, QString(), QColor(), QColor(), false, "Totals");
    g.subtotal(1, QString(), QColor(), QColor(), false, "Totals");
    QCOMPARE(g.textMatrix(3, 0), "12");
    QCOMPARE(g.textMatrix(3, 1), "0");
}

void TestGrid::hiddenColumnsKeepContents()
{
    Grid g;
    g.setCols(4);
    g.addItem("#\tBus\tBusID\tStart");
    g.setFixedRows(1);
    g.addItem("1\tBus 7\t42\t03/01/2024");
    // Hidden cells stay readable and writable; colHidden is the grid's own flag and isColumnHidden
    // the view's, and both must agree.
    g.setColHidden(2, true);
    QVERIFY(g.colHidden(2));
    QVERIFY(g.isColumnHidden(2));
    QCOMPARE(g.textMatrix(1, 2), "42");
    g.setTextMatrix(1, 2, "43");
    QCOMPARE(g.textMatrix(1, 2), "43");

    // A width set while hidden is the width once shown again.
    g.setColWidth(2, 77);
    QCOMPARE(g.colWidth(2), 77);
    g.setColHidden(2, false);
    QVERIFY(!g.isColumnHidden(2));
    QCOMPARE(g.columnWidth(2), 77);

    // New columns come shown.
    g.setCols(6);
    QVERIFY(!g.colHidden(5));
    QVERIFY(!g.isColumnHidden(5));
}

void TestGrid::fixedCellsAreNotAmongTheScrollingCells()
{
    Grid g;
    g.resize(400, 200);
    g.setCols(4);
    g.addItem("#\tBus\tStart\tEnd");
    g.addItem("1\tBus 7\ta\tb");
    g.setFixedRows(1);
    g.setFixedCols(2);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));

    // The fixed cells are drawn in the header areas instead.
    QVERIFY(g.isRowHidden(0));
    QVERIFY(g.isColumnHidden(0));
    QVERIFY(g.isColumnHidden(1));
    QVERIFY(!g.isColumnHidden(2));
    QVERIFY(g.horizontalHeader()->isVisible());
    QVERIFY(g.verticalHeader()->isVisible());
    // The vertical header is as wide as both fixed columns together, since it draws them.
    QCOMPARE(g.verticalHeader()->width(), g.colWidth(0) + g.colWidth(1));

    // Fewer fixed rows and columns give their cells back to the scrolling area.
    g.setFixedRows(0);
    g.setFixedCols(1);
    QVERIFY(!g.isRowHidden(0));
    QVERIFY(!g.isColumnHidden(1));
    // Column 0 is still fixed, so it stays hidden in the scrolling area.
    QVERIFY(g.isColumnHidden(0));
    QVERIFY(!g.horizontalHeader()->isVisible());

    // Emptying and rebuilding the grid keeps the header row fixed.
    g.setFixedRows(1);
    g.setRows(0);
    g.addItem("#\tBus\tStart\tEnd");
    g.addItem("1\tBus 8\ta\tb");
    // The row fixed before the rebuild is hidden again as soon as the new header row comes in.
    QVERIFY(g.isRowHidden(0));
    QVERIFY(!g.isRowHidden(1));
}

void TestGrid::autoSizeFitsTheShownText()
{
    Grid g;
    g.setCols(2);
    g.addItem("A\tNotes");
    g.setFixedRows(1);
    g.addItem("1234567.5\tshort");
    g.addItem("1\ta much longer note than the header");
    g.setColFormat(0, platform::kMoneyFormat);
    // Fits columns 0 and 1 to their widest shown text, here the formatted $1,234,567.50 rather
    // than the shorter stored 1234567.5.
    g.autoSize(0, 1);
    const QFontMetrics fm(g.font());
    QVERIFY(g.colWidth(0) >= fm.horizontalAdvance("$1,234,567.50"));
    // The upper bound keeps the margin fitting adds under 30 pixels.
    QVERIFY(g.colWidth(0) < fm.horizontalAdvance("$1,234,567.50") + 30);
    QVERIFY(g.colWidth(1) >= fm.horizontalAdvance("a much longer note than the header"));
    // The fitted width is applied to the view too.
    QCOMPARE(g.columnWidth(1), g.colWidth(1));
}

void TestGrid::autoSizeFitsTheWidestByTheFont_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("widest");
    // Fewer but wider letters, found among many narrow ones after and before.
    QTest::newRow("wide letters") << QStringList{"iiiiiiiiiiii", "WWWWWWWW", "lllllllllll", "iiiii"} << "WWWWWWWW";
    QTest::newRow("non-ASCII") << QStringList{"abc", QString::fromUtf8("\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9"), "abcd"}
                               << QString::fromUtf8("\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9");
    QTest::newRow("numbers") << QStringList{"7", "11111", "98765", "1234"} << "98765";
}

void TestGrid::autoSizeFitsTheWidestByTheFont()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, widest);
    Grid g;
    g.setCols(3);
    g.addItem("x\tH\ty");
    g.setFixedRows(1);
    for (const QString& t : texts)
        g.addItem("x\t" + t + "\ty");
    // Column 0 holds x in every cell, header included, so its fitted width less the advance of x
    // is the margin fitting adds; column 1 must be its widest text's advance plus that same
    // margin.
    const int marginless = [&] {
        g.autoSize(QList<int>{0});
        return g.colWidth(0) - QFontMetrics(g.font()).horizontalAdvance("x");
    }();
    g.setColWidth(2, 7);
    // Only the listed column is fitted, and widest is measured by the font, so eight W's beat
    // twelve i's.
    g.autoSize(QList<int>{1});
    QCOMPARE(g.colWidth(1), QFontMetrics(g.font()).horizontalAdvance(widest) + marginless);
    QCOMPARE(g.colWidth(2), 7); // not listed, not fitted
}

void TestGrid::mouseRowAndCol()
{
    Grid g;
    g.resize(500, 300);
    g.setCols(4);
    g.addItem("#\tBus\tStart\tEnd");
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int r = 1; r <= 3; ++r)
        g.addItem(lineOf(r, 4));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));

    // visualRect is in viewport coordinates, so the mouse events go to the viewport.
    const QRect cell = g.visualRect(g.model()->index(2, 3));
    QTest::mouseMove(g.viewport(), cell.center());
    QCOMPARE(g.mouseRow(), 2);
    QCOMPARE(g.mouseCol(), 3);

    // Below the last row there is no row, but still a column.
    const QPoint below(cell.center().x(), g.visualRect(g.model()->index(3, 3)).bottom() + 20);
    // A press and release below the last row set mouseRow to -1 while mouseCol still follows x.
    QTest::mousePress(g.viewport(), Qt::LeftButton, {}, below);
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(g.mouseRow(), -1);
    QCOMPARE(g.mouseCol(), 3);

    // The header row and the fixed column report their own indexes.
    const QPoint aboveCell(g.viewport()->geometry().left() + cell.center().x(),
                           g.viewport()->geometry().top() - 3);
    // Three pixels above the viewport is the horizontal header, which draws the fixed row 0; the
    // same x lands in column 3.
    QWidget* header = g.childAt(aboveCell);
    QVERIFY(header);
    QTest::mouseClick(header, Qt::LeftButton, {}, header->mapFrom(&g, aboveCell));
    QCOMPARE(g.mouseRow(), 0);
    QCOMPARE(g.mouseCol(), 3);
    // Three pixels left of the viewport is the vertical header, which draws the fixed column 0.
    const QPoint leftOfRow2(g.viewport()->geometry().left() - 3,
                            g.viewport()->geometry().top() + cell.center().y());
    QWidget* fixedCol = g.childAt(leftOfRow2);
    QVERIFY(fixedCol);
    QTest::mouseClick(fixedCol, Qt::LeftButton, {}, fixedCol->mapFrom(&g, leftOfRow2));
    QCOMPARE(g.mouseRow(), 2);
    QCOMPARE(g.mouseCol(), 0);
    // A press on a row's fixed cell makes the row current.
    QCOMPARE(g.row(), 2);
}

void TestGrid::fixedRowStaysInViewWhenScrolled()
{
    Grid g;
    g.resize(300, 200);
    g.setCols(3);
    g.addItem("#\tName\tCity");
    g.setFixedRows(1);
    for (int r = 1; r <= 60; ++r)
        g.addItem(lineOf(r, 3));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));

    // Scrolled to the bottom, a later row sits at the top of the viewport, yet the header still
    // reports row 0.
    g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
    QVERIFY(g.rowAt(2) > 1);
    const QPoint top(g.viewport()->geometry().left() + 5, g.viewport()->geometry().top() - 3);
    QWidget* header = g.childAt(top);
    QVERIFY(header);
    // A move with no button pressed is enough to update mouseRow and mouseCol.
    QTest::mouseMove(header, header->mapFrom(&g, top));
    QCOMPARE(g.mouseRow(), 0);
    QCOMPARE(g.mouseCol(), 0);
}

void TestGrid::currentCellSignals()
{
    Grid g;
    g.resize(500, 300);
    g.setCols(3);
    g.addItem("#\tName\tCity");
    g.setFixedRows(1);
    g.setSelectionByRow(true);
    for (int r = 1; r <= 4; ++r)
        g.addItem(lineOf(r, 3));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // Spies on the grid's own signals for a change of current cell, entering a cell, clicks and
    // double clicks.
    QSignalSpy rowCol(&g, &Grid::rowColChange);
    QSignalSpy enter(&g, &Grid::enterCell);
    QSignalSpy clicked(&g, &Grid::cellClicked);
    QSignalSpy doubled(&g, &Grid::cellDoubleClicked);

    // Nothing is current until the user or the program chooses.
    QCOMPARE(g.row(), -1);
    // Focus alone makes no cell current and sends no rowColChange.
    g.setFocus();
    QCOMPARE(g.row(), -1);
    QCOMPARE(rowCol.count(), 0);

    // The first click makes row 3 current, sends rowColChange, enterCell and cellClicked once
    // each, and with selection by row selects the whole row.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(3, 1)).center());
    QCOMPARE(g.row(), 3);
    QCOMPARE(g.col(), 1);
    QCOMPARE(rowCol.count(), 1);
    QCOMPARE(enter.count(), 1);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(g.selectionModel()->isRowSelected(3, QModelIndex()));

    // Clicking the current cell again is a click, not a change.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(3, 1)).center());
    QCOMPARE(rowCol.count(), 1);
    QCOMPARE(clicked.count(), 2);

    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(3, 1)).center());
    QCOMPARE(doubled.count(), 1);

    // setRow keeps the column, and setting the same row again sends nothing.
    g.setRow(2);
    QCOMPARE(g.row(), 2);
    QCOMPARE(g.col(), 1);
    QCOMPARE(rowCol.count(), 2);
    g.setRow(2);
    QCOMPARE(rowCol.count(), 2);

    // The Down key moves the current row and counts as a change, like a click.
    QTest::keyClick(&g, Qt::Key_Down);
    QCOMPARE(g.row(), 3);
    QCOMPARE(rowCol.count(), 3);

    // Rows added or removed around the current one are no change of it.
    g.addItem(lineOf(9, 3), 1);
    // Inserting at 1 pushed the current row from 3 to 4 and removing row 1 brings it back to 3,
    // neither with a signal.
    g.removeItem(1);
    QCOMPARE(rowCol.count(), 3);
    QCOMPARE(g.row(), 3);

    // A header row is never current.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setRow"));
    g.setRow(0);
    QCOMPARE(g.row(), 3);

    // setRow(-1) clears the current row and counts as a change.
    g.setRow(-1);
    QCOMPARE(g.row(), -1);
    QCOMPARE(rowCol.count(), 4);

    // Removing the last data rows leaves no current row, not the header.
    g.setRow(1);
    g.clearRows();
    QCOMPARE(g.row(), -1);
    QCOMPARE(g.rowSel(), -1);
}

void TestGrid::rightClickLeavesTheCurrentRow()
{
    Grid g;
    g.resize(500, 300);
    g.setCols(3);
    g.addItem("#\tName\tCity");
    g.setFixedRows(1);
    for (int r = 1; r <= 4; ++r)
        g.addItem(lineOf(r, 3));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setRow(1);
    QSignalSpy up(&g, &Grid::mouseUp);
    QSignalSpy clicked(&g, &Grid::cellClicked);

    // Row 4, column 2, away from the current row 1.
    const QPoint p = g.visualRect(g.model()->index(4, 2)).center();
    // A right click moves mouseRow but not the current row and is no cellClicked; mouseUp carries
    // the button first and the point third, in the grid's coordinates rather than the viewport's.
    QTest::mouseClick(g.viewport(), Qt::RightButton, {}, p);
    QCOMPARE(g.row(), 1);
    QCOMPARE(g.mouseRow(), 4);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(up.at(0).at(2).toPoint(), g.viewport()->mapTo(&g, p));
}

void TestGrid::rangeSelection()
{
    Grid g;
    g.resize(500, 300);
    g.setCols(3);
    g.addItem("#\tName\tCity");
    g.setFixedRows(1);
    g.setSelectionByRow(true);
    for (int r = 1; r <= 5; ++r)
        g.addItem(lineOf(r, 3));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));

    // The current row stays where the selection began; the end row follows the shift-click.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(4, 1)).center());
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      g.visualRect(g.model()->index(2, 1)).center());
    QCOMPARE(g.row(), 4);
    QCOMPARE(g.rowSel(), 2);
    for (int r = 1; r <= 5; ++r)
        QCOMPARE(g.selectionModel()->isRowSelected(r, QModelIndex()), r >= 2 && r <= 4);

    // select takes start row, start column, end row and end column; the start row becomes current
    // and the end row rowSel.
    g.select(2, 0, 3, g.cols() - 1);
    QCOMPARE(g.row(), 2);
    QCOMPARE(g.rowSel(), 3);
    QVERIFY(g.selectionModel()->isRowSelected(3, QModelIndex()));
    QVERIFY(!g.selectionModel()->isRowSelected(4, QModelIndex()));

    // Setting the row collapses the selection to it.
    g.setRow(5);
    QCOMPARE(g.rowSel(), 5);
    QVERIFY(!g.selectionModel()->isRowSelected(3, QModelIndex()));
}

void TestGrid::programMovesDoNotScroll()
{
    Grid g;
    g.resize(300, 200);
    g.setCols(20);
    g.setRows(30);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));

    // Selecting a whole line, as the line moves do, keeps the view where it is.
    g.select(25, 0, 25, 19);
    QCOMPARE(g.horizontalScrollBar()->value(), 0);
    QCOMPARE(g.verticalScrollBar()->value(), 0);
    // showCell is the call that scrolls, bringing the far corner cell into view.
    g.showCell(25, 19);
    QVERIFY(g.horizontalScrollBar()->value() > 0);
    QVERIFY(g.verticalScrollBar()->value() > 0);
}

void TestGrid::fillWithRedrawOffIsAnnouncedOnce()
{
    Grid g;
    g.resize(600, 400);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    g.setCols(4);
    g.addItem("No\tA\tB\tC");
    g.setFixedRows(1);
    g.addItem(lineOf(1, 4));
    g.setRow(1);
    g.setCol(2);

    // Counts row insertions as the model announces them to the view.
    QSignalSpy inserted(g.gridModel(), &QAbstractItemModel::rowsInserted);
    // With redraw off, inserts are held back from the model's signals until setRedraw(true), while
    // the grid's own reads see them at once.
    g.setRedraw(false);
    for (int r = 2; r <= 500; ++r)
        g.addItem(lineOf(r, 4));
    // The rows are there to read while the fill goes on.
    QCOMPARE(g.rows(), 501);
    QCOMPARE(g.textMatrix(300, 2), QString("300.2"));
    g.setRow(250);                // a current cell among the rows not yet shown
    g.addItem(lineOf(999, 4), 1); // and an insert in the middle
    g.setRedraw(true);

    QCOMPARE(g.rows(), 502);
    QCOMPARE(inserted.count(), 2); // the bottom rows at once, then the middle one
    QCOMPARE(g.textMatrix(1, 0), QString("999"));
    QCOMPARE(g.textMatrix(501, 3), QString("500.3"));
    // The insert at row 1 moved the current row from 250 to 251, still on the line whose column 0
    // reads 250.
    QCOMPARE(g.row(), 251);
    QCOMPARE(g.textMatrix(g.row(), 0), QString("250"));
    // After the flush the view's model agrees with the grid's row count.
    QCOMPARE(g.model()->rowCount(), 502);

    // A fill of the bottom only: one notification for all of it.
    inserted.clear();
    g.setRedraw(false);
    for (int r = 0; r < 300; ++r)
        g.addItem(lineOf(r, 4));
    g.setRedraw(true);
    QCOMPARE(inserted.count(), 1);
    // Arguments 1 and 2 are the first and last new rows: 502 to 502 + 300 - 1 = 801.
    QCOMPARE(inserted.first().at(1).toInt(), 502);
    QCOMPARE(inserted.first().at(2).toInt(), 801);
    // Row 801 is lineOf(299, 4), the last row of the fill.
    QCOMPARE(g.textMatrix(801, 1), QString("299.1"));
}

void TestGrid::outlineRows()
{
    Grid g;
    // Each row is added with one field, so only column 0 of the two is filled.
    g.setCols(2);
    for (const char* line : {"Root", "Category", "doc 1", "doc 2", "Other root", "doc 3"})
        g.addItem(QString(line));
    // Until a row has an outline level, depth is negative and column 0 has no decoration.
    QVERIFY(g.gridModel()->outlineDepth(0) < 0); // no outline yet: no indentation
    QVERIFY(!g.gridModel()->data(g.gridModel()->index(2, 0), Qt::DecorationRole).isValid());
    // Rows 0 and 4 become level 0 nodes, and row 1 a level 1 node under row 0.
    for (int r : {0, 4}) {
        g.setIsSubtotal(r, true);
        g.setRowOutlineLevel(r, 0);
    }
    g.setIsSubtotal(1, true);
    g.setRowOutlineLevel(1, 1);
    g.setCellBold(1, 0, true);
    QVERIFY(g.isSubtotal(0) && g.isSubtotal(1) && !g.isSubtotal(2));
    QCOMPARE(g.rowOutlineLevel(1), 1);
    // An ordinary row sits one level below the node above it.
    QList<int> depths;
    for (int r = 0; r < g.rows(); ++r)
        depths << g.gridModel()->outlineDepth(r);
    // Rows 2 and 3 sit under the level 1 node, so depth 2; row 5 sits under the level 0 node at
    // row 4, so depth 1.
    QCOMPARE(depths, (QList<int>{0, 1, 2, 2, 0, 1}));
    QVERIFY(g.gridModel()->data(g.gridModel()->index(2, 0), Qt::DecorationRole).isValid());
    QVERIFY(g.cellBold(1, 0));
    QCOMPARE(g.textMatrix(2, 0), QString("doc 1")); // the indentation is no part of the text

    // outline(1) hides the rows deeper than level 1, here the two docs at depth 2; outline(-1)
    // shows every row again.
    g.outline(1);
    QList<bool> hidden;
    for (int r = 0; r < g.rows(); ++r)
        hidden << g.isRowHidden(r);
    QCOMPARE(hidden, (QList<bool>{false, false, true, true, false, false}));
    g.outline(-1);
    for (int r = 0; r < g.rows(); ++r)
        QVERIFY(!g.isRowHidden(r));
}

void TestGrid::sortRowsOnSeveralColumns_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("order"); // column 3 of the data rows after the sort
    // Rows: key columns 0 and 1, a text column 2 and a tag in column 3 telling the rows apart.
    // "9" before "10" and "100": by value, not as text; an empty key is text and comes first.
    QTest::addRow("numbers by value") << QList<int>{0} << QStringList{"e", "b", "a", "c", "d", "f"};
    // Column 0 holds 10, 9, 10, 10, empty and 100 for a to f, so by value the empty e comes first,
    // then 9, the 10s in their added order a, c, d, then 100. A second key orders those 10s by
    // column 1: 1.5, 1.5, 2 gives c, d, a.
    QTest::addRow("then the second key") << QList<int>{0, 1} << QStringList{"e", "b", "c", "d", "a", "f"};
    // Banana sorts between apple and cherry despite its capital, and the empty name of f comes
    // first.
    QTest::addRow("text ignores case") << QList<int>{2} << QStringList{"f", "a", "b", "c", "d", "e"};
    // Column 1 ascending: -10, -3, 1.5, 1.5, 2, 7.
    QTest::addRow("negative numbers") << QList<int>{1} << QStringList{"f", "b", "c", "d", "a", "e"};
}

void TestGrid::sortRowsOnSeveralColumns()
{
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, order);
    Grid g;
    g.setCols(4);
    g.addItem("K1\tK2\tName\tTag");
    g.setFixedRows(1);
    g.addItem("10\t2\tapple\ta");
    g.addItem("9\t-3\tBanana\tb");
    g.addItem("10\t1.5\tcherry\tc");
    g.addItem("10\t1.5\tcherry\td");
    g.addItem("\t7\tdate\te");
    g.addItem("100\t-10\t\tf");
    // Sorts rows 1 to the last only; the header row lies outside the range and keeps its text.
    g.sortRows(1, g.rows() - 1, keys);
    QStringList got;
    for (int r = 1; r < g.rows(); ++r)
        got << g.textMatrix(r, 3);
    QCOMPARE(got, order);
    QCOMPARE(g.textMatrix(0, 3), QString("Tag"));
}

void TestGrid::sortKeepsTheCurrentRowNumber()
{
    Grid g;
    g.setCols(2);
    g.addItem("N\tT");
    g.setFixedRows(1);
    for (const char* n : {"3", "1", "2"})
        g.addItem(QString("%1\tt%1").arg(n));
    // select(1, 1, 1, 0) leaves row 1, column 1 current; before the sort row 1 holds 3 and t3.
    g.select(1, 1, 1, 0);
    g.sortRows(1, 3, {0});
    // After the sort the current cell keeps its row and column numbers instead of following its
    // line, so it now reads t1.
    QCOMPARE(g.row(), 1);
    QCOMPARE(g.col(), 1);
    QCOMPARE(g.textMatrix(g.row(), 1), QString("t1"));
    QCOMPARE(g.textMatrix(3, 0), QString("3"));
}

void TestGrid::dateColumns_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("order"); // tags after an ascending sort
    // The other rows: 10/1/2023 "y", 1/2/2024 "z", an empty cell "empty". By
    // the day, not the text (9/30 before 10/1); no date first, in its order.
    const QStringList before{"empty", "x", "y", "z"};
    QTest::addRow("short date") << "9/30/2023" << "9/30/2023" << before;
    // Shown dates drop leading zeros, leading blanks, the ISO layout and any time of day, giving
    // M/d/yyyy.
    QTest::addRow("padded") << "09/05/2023" << "9/5/2023" << before;
    QTest::addRow("leading blank") << " 9/5/2023" << "9/5/2023" << before;
    // The same day as y, and x still comes first because rows with equal keys keep their order.
    QTest::addRow("ISO, same day") << "2023-10-01" << "10/1/2023" << before;
    QTest::addRow("ISO with time") << "2023-10-01T08:30:00" << "10/1/2023" << before;
    // December 31 2023 falls between y and z.
    QTest::addRow("with time of day") << "12/31/2023 3:00:00 PM" << "12/31/2023"
                                      << QStringList{"empty", "y", "x", "z"};
    // Text that is no date sorts with the empty cell ahead of the dates, x first since it was
    // added first.
    QTest::addRow("no date") << "soon" << "soon" << QStringList{"x", "empty", "y", "z"};
    // February 30 does not exist, so it counts as no date and is shown as stored.
    QTest::addRow("no such day") << "2/30/2024" << "2/30/2024" << QStringList{"x", "empty", "y", "z"};
}

void TestGrid::dateColumns()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QFETCH(QStringList, order);
    Grid g;
    g.setCols(2);
    g.addItem("Date\tTag");
    g.setFixedRows(1);
    g.addItem(stored + "\tx");
    g.addItem("10/1/2023\ty");
    g.addItem("1/2/2024\tz");
    g.addItem("\tempty");
    // A date column changes only display and sort: stored text stays as given and the header is
    // not converted.
    g.setColDate(0, true);
    QCOMPARE(g.textMatrix(1, 0), stored);
    QCOMPARE(g.displayText(1, 0), shown);
    QCOMPARE(g.displayText(0, 0), QString("Date"));
    g.sortRows(1, g.rows() - 1, {0});
    QStringList got;
    for (int r = 1; r < g.rows(); ++r)
        got << g.textMatrix(r, 1);
    QCOMPARE(got, order);
}

void TestGrid::headerClickSortsAndShowsTheDirection()
{
    Grid g;
    g.resize(500, 300);
    g.setCols(2);
    g.addItem("Date\tName");
    g.setFixedRows(1);
    for (const char* r : {"10/1/2023\tb", "9/30/2023\tc", "1/2/2024\ta"})
        g.addItem(r);
    g.setColDate(0, true);
    g.setSortOnHeaderClick(true);
    g.setMovableCols(true);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    // Clicks the horizontal header above the given column, three pixels over the viewport.
    auto clickHeader = [&](int col) {
        const QRect cell = g.visualRect(g.model()->index(1, col));
        const QPoint p(g.viewport()->geometry().left() + cell.center().x(), g.viewport()->geometry().top() - 3);
        QWidget* header = g.childAt(p);
        QVERIFY(header);
        QTest::mouseClick(header, Qt::LeftButton, {}, header->mapFrom(&g, p));
    };
    auto column = [&](int col) {
        QStringList texts;
        for (int r = 1; r < g.rows(); ++r)
            texts << g.textMatrix(r, col);
        return texts;
    };
    QCOMPARE(g.sortedCol(), -1);
    // The first click sorts ascending by date, putting 9/30/2023 before 10/1/2023, the reverse of
    // their order as text.
    clickHeader(0);
    QCOMPARE(column(0), QStringList({"9/30/2023", "10/1/2023", "1/2/2024"}));
    QCOMPARE(g.sortedCol(), 0);
    QVERIFY(!g.sortedDescending());
    // A second click on the same column sorts descending, 1/2/2024, 10/1/2023, 9/30/2023, whose
    // names read a, b, c.
    clickHeader(0);
    QCOMPARE(column(1), QStringList({"a", "b", "c"}));
    QVERIFY(g.sortedDescending());
    // A click on another column starts that column ascending.
    clickHeader(1);
    QCOMPARE(column(1), QStringList({"a", "b", "c"}));
    QCOMPARE(g.sortedCol(), 1);
    QVERIFY(!g.sortedDescending());
    // New rows are in no order the header could show.
    g.setRows(1);
    QCOMPARE(g.sortedCol(), -1);
}

void TestGrid::draggedHeaderMovesItsColumnOnly()
{
    Grid g;
    g.resize(600, 300);
    g.setCols(4);
    g.addItem("A\tB\tC\tD");
    g.setFixedRows(1);
    g.addItem("a1\tb1\tc1\td1");
    g.addItem("a2\tb2\tc2\td2");
    g.setSortOnHeaderClick(true);
    g.setMovableCols(true);
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    QSignalSpy clicked(&g, &Grid::cellClicked);

    const int headerY = g.viewport()->geometry().top() - 3;
    auto headerPoint = [&](int col) {
        return QPoint(g.viewport()->geometry().left() + g.visualRect(g.model()->index(1, col)).center().x(),
                      headerY);
    };
    QWidget* header = g.childAt(headerPoint(1));
    QVERIFY(header);
    const QPoint from = header->mapFrom(&g, headerPoint(1));
    // The drop point lies two pixels short of column 3's right edge, past its middle, so the
    // dragged column lands after it.
    const QPoint to = header->mapFrom(&g, headerPoint(3)) + QPoint(g.colWidth(3) / 2 - 2, 0);
    QTest::mousePress(header, Qt::LeftButton, {}, from);
    // Five moves between press and release make this a drag, which must not also count as a header
    // click.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(header, from + (to - from) * step / 5);
    QTest::mouseRelease(header, Qt::LeftButton, {}, to);

    // Column 1 now shows last, and column 3 moves up into position 2.
    QCOMPARE(g.colPosition(1), 3);
    QCOMPARE(g.colPosition(3), 2);
    QCOMPARE(g.sortedCol(), -1); // a drag is no click
    QCOMPARE(clicked.count(), 0);
    // Cells keep their column's own number wherever it shows.
    QCOMPARE(g.textMatrix(2, 1), QString("b2"));
    QCOMPARE(g.textMatrix(0, 1), QString("B"));
    // Clicks and the mouse position report the logical column 1, not its shown position.
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(2, 1)).center());
    QCOMPARE(g.col(), 1);
    QTest::mouseMove(header, header->mapFrom(&g, headerPoint(1)));
    QCOMPARE(g.mouseCol(), 1);

    // Moving column 1 to position 0 pushes column 0 to position 1.
    g.setColPosition(1, 0);
    QCOMPARE(g.colPosition(1), 0);
    QCOMPARE(g.colPosition(0), 1);
}

void TestGrid::listBoxSelection()
{
    Grid g;
    g.resize(500, 300);
    g.setCols(3);
    g.addItem("#\tName\tCity");
    g.setFixedRows(1);
    // List box selection turns on selection by row too.
    g.setListBoxSelection(true);
    for (int r = 1; r <= 5; ++r)
        g.addItem(lineOf(r, 3));
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    auto click = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, modifiers, g.visualRect(g.model()->index(row, 1)).center());
    };
    QVERIFY(g.selectionByRow());
    click(2);
    // Ctrl adds row 4 to the selection and makes it current.
    click(4, Qt::ControlModifier);
    QCOMPARE(g.selectedRows(), QList<int>({2, 4}));
    QCOMPARE(g.row(), 4);
    // Shift selects from the current row 4 to row 1, keeps row 2, and leaves row 4 current.
    click(1, Qt::ShiftModifier);
    QCOMPARE(g.selectedRows(), QList<int>({1, 2, 3, 4}));
    QCOMPARE(g.row(), 4);
    // Ctrl on a selected row takes it out of the selection.
    click(3, Qt::ControlModifier);
    QCOMPARE(g.selectedRows(), QList<int>({1, 2, 4}));
    // A plain click, like setRow below, replaces the whole selection with one row.
    click(5);
    QCOMPARE(g.selectedRows(), QList<int>({5}));
    g.setRow(1);
    QCOMPARE(g.selectedRows(), QList<int>({1}));
}

void TestGrid::selectionShownOnlyWithFocus()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit;
    auto* onlyFocused = new Grid;
    auto* always = new Grid;
    for (Grid* g : {onlyFocused, always}) {
        g->setCols(2);
        g->addItem("#\tName");
        g->setFixedRows(1);
        g->addItem("1\tone");
        g->addItem("2\ttwo");
        g->setSelectionByRow(true);
        layout->addWidget(g);
    }
    layout->addWidget(box);
    // Only the first grid hides its selection without focus; the second is the one to compare
    // with.
    onlyFocused->setSelectionOnlyWithFocus(true);
    window.resize(400, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    onlyFocused->setRow(2);
    always->setRow(2);
    // A point of the selected row's background, clear of its text.
    auto selectedLook = [](Grid* g) {
        const QRect cell = g->visualRect(g->model()->index(2, 1));
        // Grabs the viewport and reads a pixel three in from the cell's right edge; any colour
        // other than Base counts as drawn selected.
        const QColor c = g->viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
        return c != g->palette().color(QPalette::Base);
    };
    onlyFocused->setFocus();
    // Focus moves arrive through the event loop, so QTRY_VERIFY waits for them before the pixels
    // are read.
    QTRY_VERIFY(onlyFocused->hasFocus());
    QVERIFY(selectedLook(onlyFocused));
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    QVERIFY(!selectedLook(onlyFocused));
    QVERIFY(selectedLook(always));
    QCOMPARE(onlyFocused->row(), 2); // still chosen, only not drawn
}

ZV_TEST_MAIN(TestGrid)
#include "tst_grid.moc"
