// The grid's costs for a screen fill: adding the rows of a query and fitting
// the columns to them, beside the query that gives the rows.
#include "Bench.h"

#include "platform/Grid.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// ID plus F1 to F11; the builders loop i from 1 to 11.
constexpr int kGridColumns = 12;
const char* const kGridQuery = "SELECT * FROM Filled ORDER BY ID";

// Invoice-like rows: a number, texts, a date and money amounts.
void makeFillTable(int rows)
{
    QStringList defs{"ID @ID@"}, names, marks;
    for (int i = 1; i < kGridColumns; ++i) {
        // F1 to F3 are text and F4 to F11 are doubles. For example, i = 4 gives "F4 DOUBLE
        // PRECISION".
        defs << QStringLiteral("F%1 %2").arg(i).arg(i <= 3 ? "VARCHAR(60)" : "DOUBLE PRECISION");
        names << QStringLiteral("F%1").arg(i);
        marks << "?";
    }
    db::execute(db::gConn().scriptText("CREATE TABLE Filled (" + defs.join(", ") + ")"));
    db::Transaction t;
    db::Statement add("INSERT INTO Filled (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")");
    // One parameter per F column, reused for every row at index i - 1.
    db::Params values(kGridColumns - 1);
    for (int r = 0; r < rows; ++r) {
        for (int i = 1; i < kGridColumns; ++i)
            values[size_t(i - 1)] = i <= 3
                                        ? QVariant(QStringLiteral("Customer %1 of row %2").arg(r % 97).arg(r))
                                        : QVariant(r * 13.37 + i * 1000.01);
        add.run(values);
    }
    t.commit();
}

qsizetype g_sink = 0;

// Reads every cell by position as text, with no grid involved.
void rawQuery()
{
    QSqlQuery q(db::gConn().database());
    q.setForwardOnly(true);
    q.exec(kGridQuery);
    while (q.next())
        for (int i = 0; i < kGridColumns; ++i)
            g_sink += q.value(i).toString().size();
}

void fill(platform::Grid& g)
{
    // Redraw stays off while rows are added and is turned back on only after the last row.
    g.setRedraw(false);
    // fill runs again on every measured pass against the same grid, so its row count is set to
    // zero first.
    g.setRows(0);
    g.setCols(kGridColumns);
    QStringList header;
    for (int c = 0; c < kGridColumns; ++c)
        header << QStringLiteral("Column %1").arg(c);
    // The header is added as the first row, and then that one row is made fixed.
    g.addItem(header);
    g.setFixedRows(1);
    g.setFixedCols(1);
    // Columns 4 to 11 show F4 to F11, the double columns.
    for (int c = 4; c < kGridColumns; ++c)
        g.setColFormat(c, platform::kGridMoneyFormat);
    QStringList cells;
    for (const db::Row& row : db::select(kGridQuery)) {
        cells.clear();
        for (int c = 0; c < kGridColumns; ++c)
            cells << row.text(c == 0 ? QStringLiteral("ID") : QStringLiteral("F%1").arg(c));
        g.addItem(cells);
    }
    g.setRedraw(true);
}

} // namespace

ZV_BENCH_SCENARIO("grid: fill from a query, redraw off", 3.0, 1000, 5000)
{
    makeFillTable(run.size());
    platform::Grid g;
    g.resize(1000, 600);
    g.show();
    run.raw(rawQuery);
    run.measure([&] { fill(g); });
}

ZV_BENCH_SCENARIO("grid: autoSize every column, money formats", 3.0, 1000, 5000)
{
    makeFillTable(run.size());
    platform::Grid g;
    g.resize(1000, 600);
    g.show();
    // The grid is filled once, before timing, so autoSize works on all the rows and only autoSize
    // is measured.
    fill(g);
    run.raw(rawQuery);
    // Spans columns 0 to 11, every column of the grid.
    run.measure([&] { g.autoSize(0, kGridColumns - 1); });
}
