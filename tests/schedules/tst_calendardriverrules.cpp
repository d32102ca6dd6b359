/*
 * Checks how the driver and route calendars are placed into a CalendarCells grid, and how their
 * cell keys are cut. Rows 0 to 2 are headers, followed by one Contracts row per driver or bus; for
 * drivers, one Quotes row each follows all the Contracts rows. Column 4 is the first day of the
 * window. For 15 March 2025 the window runs from 1 February to 30 June, so column c is 1 February
 * plus c minus 4 days. Both placement calls return the chosen day's column. Text, keys, cities and
 * co-driver data sit in separate layers of the same cells.
 */
#include "CalendarTestKit.h"
#include "platform/CalendarCells.h"
#include "schedules/CalendarDriverRules.h"

#include <QtTest>

using namespace schedules;
using platform::CalendarCells;

namespace {

// Fixes the year at 2025, whose 28-day February the column arithmetic below assumes.
QDate day(int m, int d)
{
    return QDate(2025, m, d);
}

DriverBooking line(qint64 driver, qint64 tour, const QString& status, const QDate& start, const QDate& end,
                   int in = 0, int out = 0)
{
    // Item 2 makes every booking key end in :2, as the checks expect.
    return calendartest::booking(driver, tour, 2, status, start, end, in, out);
}

QColor backOf(const CalendarCells& cells, int row, int col)
{
    // Reads a cell's background as a colour through resolve; an uncoloured cell compares equal to
    // the default QColor.
    return cells.back(row, col).resolve(QColor(1, 2, 3));
}

} // namespace

// The driver calendar's placement (bookings, travel days, route cities,
// co-driver spans) and the route calendar's legs, and cutting the keys.
class TestCalendarDriverRules : public QObject {
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("route");
        // A booking key splits at its first colon only. The tour comes first and the rest, further
        // colons included, second; with no colon the second part is empty.
        QTest::newRow("booking") << "512:3" << "512"
                                 << "3" << false;
        QTest::newRow("booking, further colon kept") << "512:3:9" << "512"
                                                     << "3:9" << false;
        QTest::newRow("booking without colon") << "512" << "512"
                                               << "" << false;
        // A route key keeps its first two fields, tour and bus, and drops the stop number, which
        // may be absent.
        QTest::newRow("route") << "1234:17:3" << "1234"
                               << "17" << true;
        QTest::newRow("route without stop") << "1234:17" << "1234"
                                            << "17" << true;
    }

    void keys()
    {
        QFETCH(QString, key);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, route);
        const auto cut = route ? cutRouteKey(key) : cutBookingKey(key);
        QCOMPARE(cut.first, first);
        QCOMPARE(cut.second, second);
    }

    // Drivers 7 (Amy) and 9 (Bob) over the window of 15 March 2025 (columns 4 to 153).
    void driverPlacement()
    {
        DriverScheduleRows in;
        in.drivers = {{7, "Amy"}, {9, "Bob"}};
        const DriverBooking quote = line(7, 300, "Quote - Active", day(4, 1), day(4, 2)); // cols 63-64
        // Amy's 100 runs 3 to 5 February (columns 6 to 8). Its four travel days in, 30 January to
        // 2 February, show only as columns 4 and 5, and its two days out are columns 9 and 10.
        // 101's four days in, 5 to 8 February, are columns 8 to 11 and take over 100's last day
        // and its travel out.
        in.contracts = {
            line(7, 100, "Contract - Signed", day(2, 3), day(2, 5), 4, 2), // cols 6-8: travel 4-5, 9-10
            line(7, 101, "Lead", day(2, 9), day(2, 10), 4),                // 12-13, travel 8-11 over 100's days
            line(7, 102, "Contract - Dispatched", day(6, 29), day(7, 3), 0, 3), // 152-153, nothing after
            quote,
            line(9, 103, "Contract - Verbal", QDate(2025, 1, 20), day(2, 2), 5), // 4-5, no travel in
            line(9, 104, "Other", day(2, 2), day(2, 2)),                          // col 5 over 103
            line(9, 105, "Lead", day(2, 1), day(2, 1)),                           // col 4 keeps Verbal colour
        };
        // The active quote is also listed with the contracts, so it shows on both Amy's Contracts
        // row and her Quotes row.
        in.quotes = {quote};
        in.legs = {{7, day(2, 3), day(2, 4), "Austin, TX"}, {7, day(2, 4), day(2, 4), "Dallas, TX"}};
        // Span 55 covers Amy's columns 6 and 7 with a co-driver name and notes that keep their
        // spaces. Span 56 covers Bob's column 63 with every text empty.
        in.spans = {{55, 7, day(2, 3), day(2, 4), "Bob", "  nights ", "Act 100", "Tour 100"},
                    {56, 9, day(4, 1), day(4, 1), "", "", "", ""}};
        CalendarCells cells(4);
        // 46 is the column of 15 March: 4 plus 28 February days plus 14.
        QCOMPARE(placeDriverSchedule(cells, day(3, 15), in), 46);
        // Three header rows, then Contracts rows for Amy (3) and Bob (4), then their Quotes rows
        // (5 and 6).
        QCOMPARE(cells.rows(), 3 + 2 * 2);
        const int amy = 3, bob = 4, amyQuote = 5;
        // Row labels, ids and names go into each of the five layers, not only the text layer.
        for (int layer = 0; layer < 5; ++layer) {
            QCOMPARE(cells.text(2, 3, layer), QString("Driver"));
            QCOMPARE(cells.text(amy, 0, layer), QString("Contracts"));
            QCOMPARE(cells.text(amy, 1, layer), QString());
            QCOMPARE(cells.text(amy, 2, layer), QString("7"));
            QCOMPARE(cells.text(amyQuote, 0, layer), QString("Quotes"));
            QCOMPARE(cells.text(amyQuote, 3, layer), QString("Amy"));
        }
        const auto check = [&](int row, int col, const QString& text, const QString& key, const QColor& color) {
            QCOMPARE(cells.text(row, col), text);
            QCOMPARE(cells.text(row, col, kDriverKeys), key);
            QCOMPARE(backOf(cells, row, col), color);
        };
        const QColor none, grey(192, 192, 192), quoteColor(192, 255, 255);
        check(amy, 4, " ", "100:2", grey); // four travel days, two inside the window
        check(amy, 5, " ", "100:2", grey);
        // In the driver calendar a later travel day overwrites an earlier booking day, with no
        // Overlap mark.
        check(amy, 8, " ", "101:2", grey); // a later line's travel day replaces an earlier day
        check(amy, 9, " ", "101:2", grey);
        check(amy, 11, " ", "101:2", grey);
        check(amy, 12, "Act 101 - Tour 101", "101:2", none); // Lead: no colour
        check(amy, 14, "", "", none);
        check(amy, 152, "Act 102 - Tour 102", "102:2", none); // Dispatched: no colour, no travel after
        check(amy, 153, "Act 102 - Tour 102", "102:2", none);
        check(amy, 63, "Act 300 - Tour 300", "300:2", quoteColor); // an active quote on both rows
        check(amyQuote, 63, "Act 300 - Tour 300", "300:2", quoteColor);
        check(bob, 4, "Act 105 - Tour 105", "105:2", QColor(255, 255, 192)); // uncoloured later line
        check(bob, 5, "Act 104 - Tour 104", "104:2", QColor(255, 192, 128));
        check(bob, 6, "", "", none);
        // Route cities on the Contracts row only.
        QCOMPARE(cells.text(amy, 6, kDriverCities), QString("Austin, TX"));
        // Dallas, the later leg, takes 4 February, the day both legs share.
        QCOMPARE(cells.text(amy, 7, kDriverCities), QString("Dallas, TX"));
        QCOMPARE(cells.text(amyQuote, 6, kDriverCities), QString());
        // The span over the booking: its text and colour; the booking's key and city stay.
        const QColor span(255, 192, 255);
        // The span sets the text to customer, " - ", tour and sets its own colour, while the key
        // and city stay from the booking. The co-driver layers hold its id and its name, " - ",
        // notes as given.
        check(amy, 6, "Act 100 - Tour 100", "100:2", span);
        check(amy, 7, "Act 100 - Tour 100", "100:2", span);
        QCOMPARE(cells.text(amy, 7, kDriverCities), QString("Dallas, TX"));
        QCOMPARE(cells.text(amy, 6, kCoDriverIds), QString("55"));
        QCOMPARE(cells.text(amy, 7, kCoDriverTexts), QString("Bob -   nights "));
        QCOMPARE(cells.text(amy, 5, kCoDriverIds), QString());
        QCOMPARE(cells.text(amy, 8, kCoDriverIds), QString());
        // With every field empty, the span text is just " - " and the key layer stays empty.
        check(bob, 63, " - ", "", span);
        QCOMPARE(cells.text(bob, 63, kCoDriverTexts), QString(" - "));
        QCOMPARE(cells.text(bob + 2, 63, kCoDriverIds), QString()); // never on a Quotes row
    }

    void routePlacement()
    {
        // Two buses give the header rows plus one Contracts row each, rows 3 and 4, and no Quotes
        // rows.
        const std::vector<ActiveBus> buses{{17, "Coach", "Bus", ""}, {18, "Rig", "Trailer", ""}};
        const std::vector<RouteStop> stops{{1234, 17, 1, QDate(2025, 1, 20), day(2, 1), "Denver, CO"},
                                           {1234, 17, 2, day(2, 1), day(2, 3), "Omaha, NE"},
                                           {1240, 18, 1, day(6, 30), day(8, 1), "Reno, NV"}};
        CalendarCells cells(1);
        QCOMPARE(placeRouteSchedule(cells, day(3, 15), buses, stops), 46);
        QCOMPARE(cells.rows(), 5);
        QCOMPARE(cells.text(2, 3), QString("Bus/Trailer"));
        QCOMPARE((QStringList{cells.text(3, 0), cells.text(3, 1), cells.text(3, 2), cells.text(3, 3)}),
                 (QStringList{"Contracts", "Bus", "17", "Coach"}));
        // Denver ends and Omaha starts on 1 February (column 4). The later stop takes that day,
        // and its key carries tour, bus and stop.
        QCOMPARE(cells.text(3, 4), QString("Omaha, NE")); // the later stop holds the shared day
        QCOMPARE(cells.text(3, 4, 1), QString("1234:17:2"));
        QCOMPARE(cells.text(3, 6), QString("Omaha, NE"));
        QCOMPARE(cells.text(3, 7), QString());
        // Column 5 is highlighted in both background and foreground, while column 7, after Omaha's
        // last day, has no background set.
        QVERIFY(cells.back(3, 5).isHighlight());
        QVERIFY(cells.fore(3, 5).isHighlight());
        QVERIFY(!cells.back(3, 7).isSet());
        // Reno starts on 30 June, column 153, the window's last, and nothing of it lands before
        // that column.
        QCOMPARE(cells.text(4, 153), QString("Reno, NV"));
        QCOMPARE(cells.text(4, 152), QString());
        CalendarCells january(1);
        // 1 January 2025 gives the December to April window. 35 is 1 January's column (4 plus 31
        // December days), and a leg ending on 1 December still shows in column 4.
        QCOMPARE(placeRouteSchedule(january, QDate(2025, 1, 1), buses, {{1, 17, 1, QDate(2024, 11, 20),
                                                                          QDate(2024, 12, 1), "Edge, TX"}}),
                 35);
        QCOMPARE(january.text(3, 4), QString("Edge, TX")); // a leg ending on the first day
        QCOMPARE(january.text(3, 5), QString());
    }
};

QTEST_MAIN(TestCalendarDriverRules)
#include "tst_calendardriverrules.moc"
