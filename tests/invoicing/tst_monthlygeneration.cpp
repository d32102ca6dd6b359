/*
 * Tests the generator that turns bus lines priced by the month into one bill per calendar month of
 * a lease, checking the bill count, each line's quantity, amount, tax and due date. Test rows are
 * built as 102-cell grid rows and passed to GenerateMonthlyBills together with the dates, tax
 * rate, taxable flags and bus-type lookup from inputs(). testsupport::billText renders the result
 * as text, so each expected list holds a header per bill followed by that bill's lines. Unreadable
 * dates must raise std::invalid_argument with a message naming the bus line.
 */
#include "invoicing/MonthlyGeneration.h"
#include "platform/TextFormat.h"
#include "support/BillText.h"

#include <QtTest>

#include <map>
#include <stdexcept>

using namespace invoicing;

namespace {

// A row of the tour editor's bus-line grid with the given cells set.
QStringList busLine(const std::map<int, QString>& cells)
{
    // Every cell starts empty, so a column missing from the map reads as blank to the generator.
    QStringList row;
    // The row always has 102 cells, indices 0 to 101, so any column passed in the map must be
    // below 102.
    for (int c = 0; c < 102; ++c)
        row << QString();
    // Cells given in the map replace the blanks at those indices and leave the rest empty.
    for (const auto& [col, text] : cells)
        row[col] = text;
    return row;
}

// A bus line priced by the month over the dates, the coach paid by the
// contract at `rate`, with further cells as given.
QStringList monthlyLine(const QString& bus, const QString& id, const QString& start, const QString& end,
                        const QString& rate, std::map<int, QString> more = {})
{
    // std::map::insert never overwrites an existing key, so a caller passing column 1, 2, 3, 4,
    // 21, 22 or 24 in `more` keeps its own value for that column.
    more.insert({{1, bus}, {2, id}, {3, start}, {4, end}, {21, rate}, {22, "Per Month"}, {24, "Contract"}});
    return busLine(more);
}

// Builds the shared run settings: 8.25 percent tax, only indices 0 and 3 taxable, and a bus-type
// lookup that gives "Coach" for id "3" and "?" for any other id, as the expected lines show.
MonthlyInputs inputs(QDate first, QDate last, QDate due)
{
    MonthlyInputs in;
    in.firstDay = first;
    in.lastDay = last;
    in.firstDueDate = due;
    in.taxRate = 8.25;
    // Only these two flags are set; the DOT fee and driver-service lines carry other kinds and
    // come out untaxed, e.g. bill 1 of the worked example taxes 1645.17 at 8.25% = 135.73 and
    // leaves the 54.84 fee out.
    in.taxable[0] = true; // truck
    in.taxable[3] = true; // satellite
    in.busType = [](const QString& id) { return id == "3" ? QStringLiteral("Coach") : QStringLiteral("?"); };
    return in;
}

} // namespace

// The Monthly scheme: the months of a lease, the four kinds of line of each
// bus line priced by the month, their quantities, amounts and due dates.
class TestMonthlyGeneration : public QObject {
    Q_OBJECT
private slots:
    // The rows agree with counting calendar months inclusively, with no floor at zero: (last year
    // × 12 + last month) − (first year × 12 + first month) + 1.
    void billCount_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("bills");
        QTest::newRow("worked example") << QDate(2010, 3, 15) << QDate(2010, 5, 10) << 3;
        QTest::newRow("within one month") << QDate(2010, 3, 15) << QDate(2010, 3, 20) << 1;
        // November, December, January and February make 4, so the count carries across the change
        // of year.
        QTest::newRow("across a year end") << QDate(2010, 11, 30) << QDate(2011, 2, 1) << 4;
        QTest::newRow("last in the month before") << QDate(2010, 3, 15) << QDate(2010, 2, 28) << 0;
        // 2009×12+3 − (2010×12+3) + 1 = −11; a last day before the first day yields a negative
        // count rather than zero.
        QTest::newRow("last a year before") << QDate(2010, 3, 15) << QDate(2009, 3, 15) << -11;
    }
    void billCount()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(int, bills);
        QCOMPARE(MonthlyBillCount(first, last), bills);
    }

    // Each row gives the grid lines, the lease's first and last day and the first due date, then
    // the expected rendering of every bill.
    void workedRuns_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QStringList>("expected");

        // The documented example: a bus over the whole lease at 3000 a month
        // with its DOT fee; the coach's quantity rounded to 5 places, the
        // fee's not; a short last month; a line starting mid-lease.
        QTest::newRow("March 15 to May 10")
            << QList<QStringList>{monthlyLine("Bus 12", "3", "3/15/2010", "5/10/2010", "3000",
                                              {{31, "100"}, {34, "Contract"}}),
                                  monthlyLine("Trailer 7", "9", "4/10/2010", "5/10/2010", "600")}
            << QDate(2010, 3, 15) << QDate(2010, 5, 10) << QDate(2010, 3, 15)
            << QStringList{
                   "bill 1 3/15/2010-3/31/2010 due 3/15/2010 sub 1700.01 tax 135.73",
                   "1|0.54839|Months|Bus 12 (3/15/2010 - 3/31/2010)|3000|1645.17|3|Bus 12|Coach|Truck and "
                   "Trailer Lease|1|Monthly|1|3/15/2010|3/31/2010",
                   "1|0.548387096774194|Months|DOT/IFTA Fee (Bus 12)|100|54.84|3|Bus 12 - DOT/IFTA Fees||DOT "
                   "Fee|5|Monthly|0||",
                   "bill 2 4/1/2010-4/30/2010 due 4/15/2010 sub 3520 tax 282.15",
                   "1|1|Months|Bus 12 (4/1/2010 - 4/30/2010)|3000|3000|3|Bus 12|Coach|Truck and Trailer "
                   "Lease|1|Monthly|1|4/1/2010|4/30/2010",
                   "1|1|Months|DOT/IFTA Fee (Bus 12)|100|100|3|Bus 12 - DOT/IFTA Fees||DOT Fee|5|Monthly|0||",
                   "1|0.7|Months|Trailer 7 (4/1/2010 - 4/30/2010)|600|420|9|Trailer 7|?|Truck and Trailer "
                   "Lease|1|Monthly|1|4/10/2010|4/30/2010",
                   "bill 3 5/1/2010-5/10/2010 due 5/15/2010 sub 1193.55 tax 95.81",
                   "1|0.32258|Months|Bus 12 (5/1/2010 - 5/10/2010)|3000|967.74|3|Bus 12|Coach|Truck and "
                   "Trailer Lease|1|Monthly|1|5/1/2010|5/10/2010",
                   "1|0.32258064516129|Months|DOT/IFTA Fee (Bus 12)|100|32.26|3|Bus 12 - DOT/IFTA "
                   "Fees||DOT Fee|5|Monthly|0||",
                   "1|0.32258|Months|Trailer 7 (5/1/2010 - 5/10/2010)|600|193.55|9|Trailer 7|?|Truck and "
                   "Trailer Lease|1|Monthly|1|5/1/2010|5/10/2010",
               };

        // A leap February counts 29 days, the short month of a common year 28;
        // a due date on the 31st shortens and the count goes on from there.
        QTest::newRow("leap February")
            << QList<QStringList>{monthlyLine("Bus 1", "3", "1/20/2012", "3/5/2012", "2900"),
                                  monthlyLine("Bus 2", "4", "2/10/2012", "3/5/2012", "1450")}
            << QDate(2012, 1, 20) << QDate(2012, 3, 5) << QDate(2012, 1, 31)
            << QStringList{
                   "bill 1 1/20/2012-1/31/2012 due 1/31/2012 sub 1122.59 tax 92.61",
                   "1|0.3871|Months|Bus 1 (1/20/2012 - 1/31/2012)|2900|1122.59|3|Bus 1|Coach|Truck and "
                   "Trailer Lease|1|Monthly|1|1/20/2012|1/31/2012",
                   "bill 2 2/1/2012-2/29/2012 due 2/29/2012 sub 3900.01 tax 321.75",
                   "1|1|Months|Bus 1 (2/1/2012 - 2/29/2012)|2900|2900|3|Bus 1|Coach|Truck and Trailer "
                   "Lease|1|Monthly|1|2/1/2012|2/29/2012",
                   "1|0.68966|Months|Bus 2 (2/1/2012 - 2/29/2012)|1450|1000.01|4|Bus 2|?|Truck and Trailer "
                   "Lease|1|Monthly|1|2/10/2012|2/29/2012",
                   "bill 3 3/1/2012-3/5/2012 due 3/29/2012 sub 701.61 tax 57.88",
                   "1|0.16129|Months|Bus 1 (3/1/2012 - 3/5/2012)|2900|467.74|3|Bus 1|Coach|Truck and Trailer "
                   "Lease|1|Monthly|1|3/1/2012|3/5/2012",
                   "1|0.16129|Months|Bus 2 (3/1/2012 - 3/5/2012)|1450|233.87|4|Bus 2|?|Truck and Trailer "
                   "Lease|1|Monthly|1|3/1/2012|3/5/2012",
               };
        // With the first due date on January 31, bill 1 keeps that date even though it covers
        // February, and bill 2 falls on February 28, the last day of a common February.
        QTest::newRow("common February")
            << QList<QStringList>{monthlyLine("Bus 1", "3", "2/15/2010", "3/10/2010", "2800")}
            << QDate(2010, 2, 15) << QDate(2010, 3, 10) << QDate(2010, 1, 31)
            << QStringList{
                   "bill 1 2/15/2010-2/28/2010 due 1/31/2010 sub 1400 tax 115.5",
                   "1|0.5|Months|Bus 1 (2/15/2010 - 2/28/2010)|2800|1400|3|Bus 1|Coach|Truck and Trailer "
                   "Lease|1|Monthly|1|2/15/2010|2/28/2010",
                   "bill 2 3/1/2010-3/10/2010 due 2/28/2010 sub 903.22 tax 74.52",
                   "1|0.32258|Months|Bus 1 (3/1/2010 - 3/10/2010)|2800|903.22|3|Bus 1|Coach|Truck and "
                   "Trailer "
                   "Lease|1|Monthly|1|3/1/2010|3/10/2010",
               };

        // Within one month: one bill from the first day to the last. The
        // other three kinds, each only when the contract pays it, a blank bus
        // rate billing no coach, a line priced by the day billing nothing.
        QTest::newRow("one month, the other charges")
            << QList<QStringList>{busLine({{1, "Bus 4"},
                                           {2, "3"},
                                           {3, "6/1/2011"},
                                           {4, "6/15/2011"},
                                           {22, "Per Month"},
                                           {24, "Contract"},
                                           {31, "90"},
                                           {34, "Driver Collect"},
                                           {35, "300"},
                                           {38, "Contract"},
                                           {39, "600"},
                                           {40, "Per Day"},
                                           {42, "Contract"}}),
                                  busLine({{1, "Bus 5"},
                                           {2, "4"},
                                           {3, "6/1/2011"},
                                           {4, "6/15/2011"},
                                           {21, "100"},
                                           {22, "Per Day"},
                                           {24, "Contract"},
                                           {31, "90"},
                                           {34, "Contract"}})}
            << QDate(2011, 6, 3) << QDate(2011, 6, 12) << QDate(2011, 6, 1)
            << QStringList{
                   "bill 1 6/3/2011-6/12/2011 due 6/1/2011 sub 300 tax 8.25",
                   "1|0.333333333333333|Months|Satellite/Internet (Bus 4)|300|100|3|Bus 4 - "
                   "Satellite/Internet||Satellite|6|Monthly|1||",
                   "1|0.333333333333333|Months|Driver Services (Bus 4)|600|200|3|Bus 4 - Driver "
                   "Services||Driver Services|7|Monthly|0||",
               };

        // A month in which nothing is billed writes no invoice but holds its due date.
        QTest::newRow("a month without lines")
            << QList<QStringList>{monthlyLine("Bus 1", "", "3/1/2010", "3/31/2010", "3100"),
                                  monthlyLine("Bus 1", "", "5/1/2010", "5/31/2010", "3100")}
            << QDate(2010, 3, 1) << QDate(2010, 5, 31) << QDate(2010, 3, 1)
            << QStringList{
                   "bill 1 3/1/2010-3/31/2010 due 3/1/2010 sub 3100 tax 255.75",
                   "1|1|Months|Bus 1 (3/1/2010 - 3/31/2010)|3100|3100|NULL|Bus 1|?|Truck and Trailer "
                   "Lease|1|Monthly|1|3/1/2010|3/31/2010",
                   "bill 2 4/1/2010-4/30/2010 due 4/1/2010 sub 0 tax 0",
                   "bill 3 5/1/2010-5/31/2010 due 5/1/2010 sub 3100 tax 255.75",
                   "1|1|Months|Bus 1 (5/1/2010 - 5/31/2010)|3100|3100|NULL|Bus 1|?|Truck and Trailer "
                   "Lease|1|Monthly|1|5/1/2010|5/31/2010",
               };

        // Like the zero bill count above, a last day in the month before the first yields no bills
        // at all.
        QTest::newRow("last day in an earlier month")
            << QList<QStringList>{monthlyLine("Bus 1", "3", "3/1/2010", "3/31/2010", "3100")}
            << QDate(2010, 3, 1) << QDate(2010, 2, 27) << QDate(2010, 3, 1) << QStringList{};
    }
    // The rows are copied from QList into std::vector because that is the container
    // GenerateMonthlyBills takes here.
    void workedRuns()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QDate, due);
        QFETCH(QStringList, expected);
        const std::vector<QStringList> busLines(lines.begin(), lines.end());
        // Comparing whole rendered lists checks bill order, line order within a bill, and every
        // amount in a single assertion.
        QCOMPARE(testsupport::billText(GenerateMonthlyBills(busLines, inputs(first, last, due))), expected);
    }

    // Each row builds a line that would otherwise bill, with one date cell that QDate cannot read:
    // an empty start, or an end on March 32.
    void unreadableDatesAreRefused_data()
    {
        QTest::addColumn<QStringList>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("start") << monthlyLine("Bus 1", "3", "", "3/31/2010", "3100")
                               << "The Start Date of bus line 2 is not a date.";
        QTest::newRow("end") << monthlyLine("Bus 1", "3", "3/1/2010", "3/32/2010", "3100")
                             << "The End Date of bus line 2 is not a date.";
    }
    // Runs a single month and expects the generator to stop with std::invalid_argument before
    // producing anything.
    void unreadableDatesAreRefused()
    {
        QFETCH(QStringList, line);
        QFETCH(QString, message);
        // A line that bills nothing is not read: only the second one counts.
        const std::vector<QStringList> lines{
            busLine({{1, "Bus 9"}, {22, "Per Month"}, {24, "Client Resp"}, {21, "50"}}), line};
        // Reaching QFAIL means the run returned without throwing, which fails the row.
        try {
            GenerateMonthlyBills(lines, inputs(QDate(2010, 3, 1), QDate(2010, 3, 31), QDate(2010, 3, 1)));
            QFAIL("no error");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromStdString(e.what()), message);
        }
    }
};

// QTEST_APPLESS_MAIN builds main() without creating a QApplication, which is enough because these
// tests create no widgets.
QTEST_APPLESS_MAIN(TestMonthlyGeneration)

#include "tst_monthlygeneration.moc"
