/*
 * Checks the window arithmetic the calendars share, plus month steps, spans, travel-day truncation
 * and the bus calendar's placement into CalendarCells. The window runs from the first of the month
 * before the chosen date to the end of the third month after it. Four label columns come first, so
 * the column count is 4 plus the days, and headerRows returns three rows that wide.
 * placeBusSchedule fills the headers, one Contracts row per bus and then one Quotes row per bus,
 * and returns the chosen date's column.
 */
#include "CalendarTestKit.h"
#include "platform/CalendarCells.h"
#include "schedules/CalendarRules.h"

#include <QtTest>

using namespace schedules;
using platform::CalendarCells;

namespace {

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// Reads a cell's background as a colour through resolve; uncoloured cells compare equal to the
// default QColor.
QColor backOf(const CalendarCells& cells, int row, int col)
{
    return cells.back(row, col).resolve(Qt::blue);
}

BusBooking line(qint64 bus, qint64 tour, const QString& status, const QDate& start, const QDate& end,
                int in = 0, int out = 0)
{
    // Item 1 makes every booking key end in :1.
    return calendartest::booking(bus, tour, 1, status, start, end, in, out);
}

QDate day(int m, int d)
{
    // All placement cases use 2025, so February has 28 columns.
    return QDate(2025, m, d);
}

} // namespace

// The calendars' window, header rows, span rule and the bus calendar's
// placement of bookings, travel days, overlaps, quotes and route cities.
class TestCalendarRules : public QObject {
    Q_OBJECT

private slots:
    void window_data()
    {
        QTest::addColumn<QDate>("chosen");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<QString>("firstWeekday");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("chosenWeekday");
        QTest::addColumn<QString>("lastWeekday");
        QTest::addColumn<QDate>("lastDay");
        // 1 February to 30 June 2025 is 28 + 31 + 30 + 31 + 30 = 150 days, giving 154 columns, and
        // 15 March is column 4 + 28 + 14 = 46.
        QTest::newRow("15 March 2025") << QDate(2025, 3, 15) << "2/1/2025"
                                       << "6/30/2025" << 154 << "February 2025"
                                       << "Sa" << 46 << "Sa"
                                       << "M" << QDate(2025, 6, 30);
        // A 29-day February adds one column, giving 155, and shifts 15 March to column 47.
        QTest::newRow("15 March 2024, 29-day February")
            << QDate(2024, 3, 15) << "2/1/2024"
            << "6/30/2024" << 155 << "February 2024"
            << "Th" << 47 << "F"
            << "Su" << QDate(2024, 6, 30);
        QTest::newRow("January") << QDate(2025, 1, 10) << "12/1/2024"
                                 << "4/30/2025" << 155 << "December 2024"
                                 << "Su" << 44 << "F"
                                 << "W" << QDate(2025, 4, 30);
        // The window depends on the month only. 31 January falls in the same December to April
        // window as 10 January, at column 4 + 31 + 30 = 65.
        QTest::newRow("31st, same window as the 1st") << QDate(2025, 1, 31) << "12/1/2024"
                                                      << "4/30/2025" << 155 << "December 2024"
                                                      << "Su" << 65 << "F"
                                                      << "W" << QDate(2025, 4, 30);
        // October 2027 to February 2028 is 31 + 30 + 31 + 31 + 29 = 152 days, giving 156 columns;
        // 15 November is column 4 + 31 + 14 = 49.
        QTest::newRow("November before a leap February")
            << QDate(2027, 11, 15) << "10/1/2027"
            << "2/29/2028" << 156 << "October 2027"
            << "F" << 49 << "M"
            << "Tu" << QDate(2028, 2, 29);
        // 2100 is divisible by 4 but no leap year: 29 columns, the last without a weekday.
        QTest::newRow("February 2100") << QDate(2099, 11, 15) << "10/1/2099"
                                       << "2/29/2100" << 156 << "October 2099"
                                       << "Th" << 49 << "Su"
                                       << "" << QDate(2100, 2, 28);
    }

    void window()
    {
        QFETCH(QDate, chosen);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(int, columns);
        QFETCH(QString, firstTitle);
        QFETCH(QString, firstWeekday);
        QFETCH(int, column);
        QFETCH(QString, chosenWeekday);
        QFETCH(QString, lastWeekday);
        QFETCH(QDate, lastDay);
        const CalendarWindow w = calendarWindow(chosen);
        QCOMPARE(w.startText, start);
        QCOMPARE(w.endText, end);
        QCOMPARE(w.columns, columns);
        // In the February 2100 row, the end text and the column count include a 29 February, while
        // lastDay is the real 28 February.
        QCOMPARE(w.lastDay, lastDay);
        QCOMPARE(dayColumn(chosen), column);
        QCOMPARE(w.columnOf(chosen), std::optional<int>(column));
        // The label passed here lands in row 2, column 3.
        const auto rows = headerRows(w, "Truck/Trailer");
        for (const QStringList& r : rows)
            QCOMPARE(r.size(), columns);
        // Row 0 holds a month title at the first column of each month, and the four label columns
        // stay empty.
        QCOMPARE(rows[0].mid(0, 5), (QStringList{"", "", "", "", firstTitle}));
        QCOMPARE(rows[0][column], MonthTitle(chosen));
        QCOMPARE(rows[1][4], firstWeekday);
        QCOMPARE(rows[1][column], chosenWeekday);
        // The last weekday is empty in the February 2100 row, whose final column has no real date.
        QCOMPARE(rows[1].last(), lastWeekday);
        QCOMPARE(rows[2].mid(0, 6), (QStringList{"Status", "Type", "ID", "Truck/Trailer", "1", "2"}));
        QCOMPARE(rows[2][column], QString::number(chosen.day()));
    }

    void monthTitleIsEnglish()
    {
        // Month titles stay English under a German default locale. The C locale is set again
        // afterwards so that later tests do not inherit German.
        QLocale::setDefault(QLocale(QLocale::German));
        QCOMPARE(MonthTitle(QDate(2025, 3, 1)), QString("March 2025"));
        QCOMPARE(MonthTitle(QDate(2024, 12, 31)), QString("December 2024"));
        QLocale::setDefault(QLocale::c());
    }

    void monthSteps_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("to");
        // Stepping back from 31 March clips the day to 28 February, or to 29 in a leap year.
        QTest::newRow("31 March back") << QDate(2025, 3, 31) << -1 << QDate(2025, 2, 28);
        // A clipped day is not restored: 28 February plus one month gives 28 March, not 31 March.
        QTest::newRow("clipped day stays clipped") << QDate(2025, 2, 28) << 1 << QDate(2025, 3, 28);
        QTest::newRow("31 March back, leap year") << QDate(2024, 3, 31) << -1 << QDate(2024, 2, 29);
        QTest::newRow("15 January back") << QDate(2025, 1, 15) << -1 << QDate(2024, 12, 15);
        QTest::newRow("20 December forward") << QDate(2024, 12, 20) << 1 << QDate(2025, 1, 20);
        QTest::newRow("31 January forward") << QDate(2025, 1, 31) << 1 << QDate(2025, 2, 28);
    }

    void monthSteps()
    {
        QFETCH(QDate, from);
        QFETCH(int, months);
        QFETCH(QDate, to);
        QCOMPARE(monthStep(from, months), to);
    }

    void spans_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("first"); // -1: not in the window
        QTest::addColumn<int>("last");
        // Spans are clipped to the 15 March 2025 window (columns 4 to 153). 20 January to 3
        // February gives 4 to 6, and 20 June to 5 July gives 143 to 153.
        QTest::newRow("starts before") << QDate(2025, 1, 20) << day(2, 3) << 4 << 6;
        QTest::newRow("inside") << day(3, 1) << day(3, 15) << 32 << 46;
        QTest::newRow("ends after") << day(6, 20) << day(7, 5) << 143 << 153;
        QTest::newRow("covers the window") << QDate(2025, 1, 1) << day(7, 31) << 4 << 153;
        // A span missing the window by even one day at either end gives no value, which the -1
        // rows stand for.
        QTest::newRow("ends the day before") << QDate(2025, 1, 1) << QDate(2025, 1, 31) << -1 << -1;
        QTest::newRow("starts the day after") << day(7, 1) << day(7, 9) << -1 << -1;
        QTest::newRow("last day only") << day(6, 30) << day(6, 30) << 153 << 153;
    }

    void spans()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(int, first);
        QFETCH(int, last);
        const auto s = spanOf(calendarWindow(day(3, 15)), start, end);
        QCOMPARE(s.has_value(), first >= 0);
        if (s) {
            QCOMPARE(s->first, first);
            QCOMPARE(s->last, last);
        }
    }

    void wholeTravelDays_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("days");
        QTest::newRow("null") << QVariant() << 0;
        // Travel days are truncated, not rounded: 2.75 gives 2, and a null value gives 0.
        QTest::newRow("fraction") << QVariant(2.75) << 2;
        QTest::newRow("whole") << QVariant(3.0) << 3;
    }

    void wholeTravelDays()
    {
        QFETCH(QVariant, value);
        QFETCH(int, days);
        QCOMPARE(wholeDays(value), days);
    }

    // Bus 11 ("A", tag T1) and bus 12 ("B", no tag) over the window of 15 March 2025.
    void busPlacement()
    {
        BusScheduleRows in;
        in.buses = {{11, "A", "Bus", "T1"}, {12, "B", "Trailer", ""}, {13, "C", "Trailer", ""}};
        // Bus A's 100 fills columns 32 to 36, with travel days before at 30 and 31 and one after
        // at 37. 101 starts on 5 March (column 36). Columns 36 and 37, a booking day and a travel
        // day already taken, therefore become Overlap under 101's key and colour, and 38 and 39
        // show Verbal.
        in.contracts = {
            line(11, 100, "Contract - Signed", day(3, 1), day(3, 5), 2, 1),  // cols 32..36, travel 30-31, 37
            line(11, 101, "Contract - Verbal", day(3, 5), day(3, 8)),       // 36 and 37 overlap
            line(11, 102, "Lead", day(4, 1), day(4, 1)),                    // col 63
            line(11, 103, "Contract - Dispatched", day(4, 10), day(4, 10)), // col 72
            line(11, 104, "Contract - Committed", day(6, 29), day(6, 29), 0, 1), // travel ends on the last day
            line(12, 105, "Contract - Signed", QDate(2025, 1, 25), day(2, 1), 3), // starts before: no travel
            line(12, 106, "Contract - Signed", day(2, 3), day(2, 4), 3),  // travel clipped: 4, 5
            line(13, 107, "Contract - Signed", day(2, 2), day(2, 2)),     // col 5 taken
            line(13, 108, "Other", day(2, 3), day(2, 3), 3),              // travel 4, 5: 5 is an overlap
            line(13, 109, "Contract - Signed", day(6, 20), day(6, 28), 0, 4), // travel 152-153, range
        };
        // Quote 201 starts on 5 March with one travel day in, 4 March (column 35), inside quote
        // 200's columns 32 to 41.
        in.quotes = {line(11, 200, "Quote - Active", day(3, 1), day(3, 10)),
                     line(11, 201, "Quote - Active", day(3, 5), day(3, 12), 1)};
        // Austin and Dallas share 3 March (column 34). Bus B's leg runs 1 January to 1 February,
        // so only column 4 shows it.
        in.legs = {{11, day(3, 1), day(3, 3), "Austin, TX"}, {11, day(3, 3), day(3, 4), "Dallas, TX"},
                   {12, day(1, 1), day(2, 1), "Early, TX"}};
        CalendarCells cells(2);
        // 46 is the column of 15 March. Three buses give three Contracts rows and then three
        // Quotes rows after the header rows.
        QCOMPARE(placeBusSchedule(cells, day(3, 15), in), 46);
        QCOMPARE(cells.rows(), 3 + 2 * 3);
        QCOMPARE(cells.cols(), 154);
        const int a = 3, b = 4, c = 5, aQuote = 6;
        // Row labels, names and header cells go into all three layers; layer 1 holds keys and
        // layer 2 cities.
        for (int layer = 0; layer < 3; ++layer) {
            QCOMPARE(cells.text(a, 0, layer), QString("Contracts"));
            // A bus name is followed by its tag in parentheses, which stay even when the tag is
            // empty.
            QCOMPARE(cells.text(a, 3, layer), QString("A (T1)"));
            QCOMPARE(cells.text(b, 3, layer), QString("B ()"));
            QCOMPARE(cells.text(aQuote, 0, layer), QString("Quotes"));
            QCOMPARE(cells.text(aQuote, 2, layer), QString("11"));
            QCOMPARE(cells.text(2, 46, layer), QString("15"));
        }
        const auto check = [&](int row, int col, const QString& text, const QString& key, const QColor& color) {
            QCOMPARE(cells.text(row, col), text);
            QCOMPARE(cells.text(row, col, 1), key);
            QCOMPARE(backOf(cells, row, col), color);
        };
        // Each status has its own colour; travel days before a booking are grey and those after it
        // a light red.
        const QColor none, signed_ = rgb(192, 255, 192), verbal = rgb(255, 255, 192), overlap = rgb(255, 192, 255);
        const QColor before = rgb(192, 192, 192), after = rgb(255, 128, 128);
        check(a, 29, "", "", none);
        check(a, 30, " ", "100:1", before);
        check(a, 31, " ", "100:1", before);
        check(a, 32, "Act 100 - Tour 100", "100:1", signed_);
        check(a, 35, "Act 100 - Tour 100", "100:1", signed_);
        check(a, 36, "Overlap", "101:1", overlap);
        check(a, 37, "Overlap", "101:1", overlap); // a travel day counts as taken
        check(a, 38, "Act 101 - Tour 101", "101:1", verbal);
        check(a, 39, "Act 101 - Tour 101", "101:1", verbal);
        check(a, 40, "", "", none);
        check(a, 63, "Act 102 - Tour 102", "102:1", rgb(255, 192, 128));
        check(a, 72, "Act 103 - Tour 103", "103:1", rgb(0, 128, 0));
        check(a, 152, "Act 104 - Tour 104", "104:1", rgb(255, 192, 192));
        // 104's one day after falls on 30 June, the window's last column.
        check(a, 153, " ", "104:1", after);
        // Starts before the window: no travel days before it.
        check(b, 4, "Overlap", "106:1", before);
        check(b, 5, " ", "106:1", before);
        check(b, 6, "Act 106 - Tour 106", "106:1", signed_);
        // Clipped travel coloured as one range after its last cell.
        check(c, 4, " ", "108:1", overlap);
        check(c, 5, "Overlap", "108:1", overlap);
        check(c, 6, "Act 108 - Tour 108", "108:1", rgb(255, 192, 128));
        check(c, 151, "Act 109 - Tour 109", "109:1", signed_);
        // 109 ends 28 June (column 151), and its four days after are clipped to columns 152 and
        // 153.
        check(c, 152, " ", "109:1", after);
        check(c, 153, " ", "109:1", after);
        // Quotes: the later quote replaces, no overlap; its travel day too.
        const QColor quote = rgb(192, 255, 255);
        // On a Quotes row the later quote simply overwrites. 201's travel day at 35 and its days
        // 36 to 43 replace 200 with no Overlap mark.
        check(aQuote, 32, "Act 200 - Tour 200", "200:1", quote);
        check(aQuote, 34, "Act 200 - Tour 200", "200:1", quote);
        check(aQuote, 35, " ", "201:1", before);
        check(aQuote, 36, "Act 201 - Tour 201", "201:1", quote);
        check(aQuote, 43, "Act 201 - Tour 201", "201:1", quote);
        check(aQuote, 44, "", "", none);
        // Route cities on the Contracts rows, the later leg winning.
        QCOMPARE(cells.text(a, 32, 2), QString("Austin, TX"));
        QCOMPARE(cells.text(a, 34, 2), QString("Dallas, TX"));
        QCOMPARE(cells.text(a, 35, 2), QString("Dallas, TX"));
        QCOMPARE(cells.text(a, 36, 2), QString());
        QCOMPARE(cells.text(b, 4, 2), QString("Early, TX"));
        QCOMPARE(cells.text(aQuote, 32, 2), QString());
    }

    void noBusLeavesTheHeaderRows()
    {
        CalendarCells cells(2);
        // With no buses only the three header rows remain. The November 2099 window still reaches
        // its 29 February 2100 end, giving 156 columns and column 49 for 15 November.
        QCOMPARE(placeBusSchedule(cells, QDate(2099, 11, 15), {}), 49);
        QCOMPARE(cells.rows(), 3);
        QCOMPARE(cells.cols(), 156);
        QCOMPARE(cells.text(2, 3, 2), QString("Truck/Trailer"));
    }
};

QTEST_MAIN(TestCalendarRules)
#include "tst_calendarrules.moc"
