/*
 * Builds one small calendar in a CalendarGrid and checks how its cells merge, which colours they
 * report, how the view scrolls, how points map to cells and where the current cell may go. The
 * helper fill lays out three header rows of months, blanks and day numbers over four fixed columns
 * and twelve day columns. Six data rows follow, with texts and colours arranged so that each merge
 * rule has a cell that shows it. The slots about scrolling and keys show the grid and wait until
 * it is exposed before they measure cells or send keys.
 */
#include "platform/CalendarGrid.h"

#include <QSignalSpy>
#include <QtTest>

using platform::CalendarGrid;
using platform::CellColor;

// The calendar grid: free merging and its limits, scrolling by whole rows and
// columns, the cell under a point, and the current cell.
class TestCalendarGrid : public QObject {
    Q_OBJECT

    // Three header rows, four fixed columns and twelve day columns.
    void fill(CalendarGrid& g)
    {
        // Redraw stays off while every text, flag and width is set, and fill turns it back on at
        // its end.
        g.setRedraw(false);
        auto& cells = g.cells();
        cells.setCols(16);
        QStringList months{"", "", "", ""}, days{"Status", "Type", "ID", "Name"};
        for (int d = 0; d < 12; ++d) {
            // Days 1 to 5 fall under May and days 6 to 12 under June, so the month row holds two
            // runs of equal text, columns 4-8 and 9-15.
            months << (d < 5 ? "May" : "June");
            days << QString::number(d + 1);
        }
        cells.addItem(months);
        // A row of empty texts only, which shows that empty cells never merge.
        cells.addItem(QStringList{"", "", "", ""});
        cells.addItem(days);
        // These are rows 3 to 8. Column 0 holds Contracts for the first three and Quotes for the
        // rest, column 1 holds Trailer only in row 5, column 2 a number and column 3 "Same".
        for (int r = 0; r < 6; ++r)
            cells.addItem(QStringList{r < 3 ? "Contracts" : "Quotes", r == 2 ? "Trailer" : "Bus",
                                      QString::number(r + 1), "Same"});
        // Row 3 gets "Same" in columns 4-9 and 11, the same text as its fixed column 3. Columns
        // 8-9 get a colour of their own, so the run splits at the colour change, and column 11
        // stands alone after the gap at column 10.
        const int row = 3;
        for (int c = 4; c <= 9; ++c)
            cells.setText(row, c, "Same");
        cells.setText(row, 11, "Same");
        cells.setBack(row, 8, 9, CellColor::bgr(0xFFC0FF));
        cells.setText(4, 5, "Alone");
        cells.setText(4, 1, "Contracts"); // equal to its left neighbour, but column 1 merges downwards
        // Every row may merge sideways except row 5, whose columns 4 and 5 then get equal text
        // that must still stay apart.
        for (int r = 0; r < g.rows(); ++r)
            g.setMergeRow(r, r != 5);
        cells.setText(5, 4, "Unmerged");
        cells.setText(5, 5, "Unmerged");
        // Only columns 0 and 1 merge downwards, so the equal "Same" texts in column 3 stay single.
        g.setMergeCol(0, true);
        g.setMergeCol(1, true);
        for (int c = 4; c < 16; ++c)
            g.setColWidth(c, 320);
        g.setFixedRows(3);
        g.setFixedCols(4);
        g.setMergeCells(1);
        g.setRedraw(true);
    }

private slots:
    // Each case names a cell and the rectangle it is merged into, with columns as x and rows as y.
    // For example, the June title at column 9 covers columns 9-15, and a Contracts cell at row 4
    // covers rows 3-5 of column 0, but the header "Status" above it stays apart.
    void mergesFreely_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QRect>("range"); // first/last column as x, first/last row as y
        QTest::newRow("month title across its month") << 0 << 6 << QRect(QPoint(4, 0), QPoint(8, 0));
        QTest::newRow("next month apart") << 0 << 9 << QRect(QPoint(9, 0), QPoint(15, 0));
        QTest::newRow("empty cells never merge") << 1 << 5 << QRect(QPoint(5, 1), QPoint(5, 1));
        QTest::newRow("a day run up to the colour change") << 3 << 5 << QRect(QPoint(4, 3), QPoint(7, 3));
        QTest::newRow("the coloured part of the run") << 3 << 9 << QRect(QPoint(8, 3), QPoint(9, 3));
        QTest::newRow("fixed column apart from equal day text") << 3 << 3 << QRect(QPoint(3, 3), QPoint(3, 3));
        QTest::newRow("a lone equal text further on") << 3 << 11 << QRect(QPoint(11, 3), QPoint(11, 3));
        QTest::newRow("block name down its block") << 4 << 0 << QRect(QPoint(0, 3), QPoint(0, 5));
        QTest::newRow("block name not into the headers") << 2 << 0 << QRect(QPoint(0, 2), QPoint(0, 2));
        QTest::newRow("equal to the block name beside it") << 4 << 1 << QRect(QPoint(1, 4), QPoint(1, 4));
        QTest::newRow("types down their run") << 7 << 1 << QRect(QPoint(1, 6), QPoint(1, 8));
        QTest::newRow("a column that does not merge down") << 4 << 3 << QRect(QPoint(3, 4), QPoint(3, 4));
        QTest::newRow("a row that does not merge") << 5 << 4 << QRect(QPoint(4, 5), QPoint(4, 5));
    }

    void mergesFreely()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QRect, range);
        CalendarGrid g(2);
        fill(g);
        QCOMPARE(g.mergedRange(row, col), range);
    }

    // Colours set on the cell model come back from the grid as QColors. A BGR value comes back as
    // its RGB colour, a cell with no colour gives an invalid QColor, and the highlight marker
    // resolves to the palette's Highlight colour.
    void colours()
    {
        CalendarGrid g(1);
        fill(g);
        QCOMPARE(g.cellBackColor(3, 8), QColor(255, 192, 255));
        QVERIFY(!g.cellBackColor(3, 7).isValid());
        g.cells().setBack(4, 6, 7, CellColor::highlight());
        g.cells().setFore(4, 6, 7, CellColor::highlight());
        QCOMPARE(g.cellBackColor(4, 7), g.palette().color(QPalette::Highlight));
        QCOMPARE(g.cellForeColor(4, 6), g.palette().color(QPalette::Highlight));
    }

    // A 420 pixel window cannot show four fixed columns plus twelve day columns of 320 pixels, so
    // the view must scroll. After fill the first scrollable cell is at row 3, column 4, and
    // scrolling moves in whole columns. A request far past the end stops at a column strictly
    // between 6 and 15.
    void scrollsByWholeColumnsAndRows()
    {
        CalendarGrid g(0);
        g.resize(420, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        fill(g);
        QCOMPARE(g.leftCol(), 4);
        QCOMPARE(g.topRow(), 3);
        g.setLeftCol(6);
        QCOMPARE(g.leftCol(), 6);
        g.setLeftCol(1000); // as far as the grid scrolls: the last column stays in full view
        QVERIFY(g.leftCol() > 6 && g.leftCol() < 15);
        const QRect last = g.cellRect(3, 15);
        QVERIFY(last.right() < g.viewport()->width());
        g.setLeftCol(6);
        // The cell under a point: the fixed part stays, the days follow the scroll.
        const QRect name = g.cellRect(4, 3);
        QCOMPARE(g.cellAt(name.center()), QPoint(3, 4));
        // A header cell in a scrolled column maps back to its own column, 6, so the headers move
        // sideways with the days below them.
        const QRect firstDay = g.cellRect(2, 6);
        QCOMPARE(g.cellAt(firstDay.center()), QPoint(6, 2));
        // A point two pixels above the bottom of the viewport lies on no cell and gives (-1, -1).
        QCOMPARE(g.cellAt(QPoint(5, g.viewport()->height() - 2)), QPoint(-1, -1));
    }

    // select on a header row leaves no current cell, so row() reads -1 and nothing is signalled;
    // selecting row 4, column 6 then signals once. Each arrow key that moves the cell signals
    // again. Up stops at row 3, the first row below the fixed headers, so the count ends at 3.
    void currentCellStaysInTheDataArea()
    {
        CalendarGrid g(0);
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        fill(g);
        QSignalSpy changed(&g, &CalendarGrid::rowColChange);
        g.select(1, 6); // a header row: not current
        QCOMPARE(g.row(), -1);
        g.select(4, 6);
        QCOMPARE(changed.count(), 1);
        g.setFocus();
        QTest::keyClick(&g, Qt::Key_Right);
        QCOMPARE(g.col(), 7);
        QTest::keyClick(&g, Qt::Key_Up);
        QTest::keyClick(&g, Qt::Key_Up);
        QCOMPARE(g.row(), 3);
        QCOMPARE(changed.count(), 3); // the second Up stayed on row 3
    }
};

QTEST_MAIN(TestCalendarGrid)
#include "tst_calendargrid.moc"
