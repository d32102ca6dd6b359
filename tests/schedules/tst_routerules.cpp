/*
 * Drives the schedule rules with Qt Test's data-driven pattern: each `_data` slot declares typed
 * columns and adds named rows, and the slot of the same name runs once per row, fetching the
 * columns with QFETCH and checking with QCOMPARE, QVERIFY or QTEST. The two helpers build inputs.
 * `stop` gives a StopTimes with May 2025 date texts. `line` gives a ten-field grid line where only
 * row, dates, miles, hours and running vary. The rules under test are plain functions, so no
 * database or window is opened.
 */
#include "schedules/RouteRules.h"
#include "support/Fixture.h"

#include <limits>

using namespace schedules;

// Test data columns carry their values as QVariant, so each vector type used as a column needs a
// metatype declaration or addColumn cannot take it.
Q_DECLARE_METATYPE(std::vector<StopTimes>)
Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<Leg>)
Q_DECLARE_METATYPE(std::vector<QStringList>)

namespace {
// Three stops, the hours given; the dates of May 2025 as day numbers.
StopTimes stop(int startDay, int endDay, const QString& hours)
{
    // Day numbers become month/day/year texts, e.g. stop(9, 9, "3") gives start and end "5/9/2025"
    // with hours "3".
    return {QStringLiteral("5/%1/2025").arg(startDay), QStringLiteral("5/%1/2025").arg(endDay), hours};
}

// The first two fields are fixed; saveConvertsEveryValue shows the fourth is stored as cityState
// and the last as notes.
QStringList line(const QString& row, const QString& start, const QString& end, const QString& miles,
                 const QString& hours, const QString& running)
{
    return {"7", "3", row, "Nashville, TN", start, end, miles, hours, running, "notes"};
}
} // namespace

// The route editor's rules: rolling hours, totals, rounding, the legs a
// move or delete recomputes, and what a save stores.
class TestRouteRules : public QObject {
    Q_OBJECT
private slots:
    void rollingHours_data()
    {
        QTest::addColumn<std::vector<StopTimes>>("stops");
        QTest::addColumn<std::vector<double>>("expected");
        // Stops on days 1 and 9 share a window, so the second total is 5 + 3 = 8; the next row
        // moves it to day 10 and the total falls back to its own 3.
        QTest::addRow("8 days apart count") << std::vector{stop(1, 1, "5"), stop(9, 9, "3")}
                                            << std::vector<double>{5, 8};
        QTest::addRow("9 days apart do not") << std::vector{stop(1, 1, "5"), stop(10, 10, "3")}
                                             << std::vector<double>{5, 3};
        // The first stop runs to day 12, past the second stop's start on day 10, so the two
        // overlap and add up to 8.
        QTest::addRow("an overlap counts") << std::vector{stop(1, 12, "5"), stop(10, 11, "3")}
                                           << std::vector<double>{5, 8};
        // Stop 1 lies in stop 4's window: 2 and 3 count too, whatever their dates.
        QTest::addRow("the stops between count")
            << std::vector{stop(1, 20, "10"), stop(2, 2, "1"), stop(3, 3, "2"), stop(25, 25, "4")}
            << std::vector<double>{10, 11, 13, 17};
        // Empty and non-numeric hours add 0, so the sum starts at the third stop: 2.25, then 2.25
        // + 3.5 = 5.75.
        QTest::addRow("no number counts nothing")
            << std::vector{stop(1, 1, ""), stop(2, 2, "abc"), stop(3, 3, "2.25"), stop(4, 4, "3.5")}
            << std::vector<double>{0, 0, 2.25, 5.75};
        // QCOMPARE on doubles is fuzzy, so this row checks that 20.1 + 19.9 + 20 lands on 60
        // within that tolerance.
        QTest::addRow("sums to exactly 60") << std::vector{stop(1, 1, "20.1"), stop(2, 2, "19.9"), stop(3, 3, "20")}
                                            << std::vector<double>{20.1, 40, 60};
        // The dateless stop totals only its own 4, but the third stop's 11 is 5 + 4 + 2: it still
        // counts as a stop between days 1 and 3.
        QTest::addRow("a stop without dates stands alone")
            << std::vector{stop(1, 1, "5"), StopTimes{"", "", "4"}, stop(3, 3, "2")}
            << std::vector<double>{5, 4, 11};
    }
    void rollingHours()
    {
        QFETCH(std::vector<StopTimes>, stops);
        QFETCH(std::vector<double>, expected);
        const std::vector<double> got = schedules::rollingHours(stops);
        // Sizes are compared first so the loop never indexes past the shorter vector.
        QCOMPARE(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i)
            QCOMPARE(got[i], expected[i]);
        // Checked outside the table because it compares with < against kHoursLimit rather than for
        // equality.
        QVERIFY(schedules::rollingHours({stop(1, 1, "59.99")})[0] < kHoursLimit);
    }

    void totalsLeaveOutFailedLegs_data()
    {
        QTest::addColumn<QStringList>("miles");
        QTest::addColumn<QStringList>("hours");
        QTest::addColumn<qint64>("totalMiles");
        QTest::addColumn<double>("totalHours");
        // Worked totals: 0 + 120 + 35 = 155 miles and 0 + 2.25 + 3.5 = 5.75 hours.
        QTest::addRow("plain") << QStringList{"0", "120", "35"} << QStringList{"0", "2.25", "3.5"} << qint64(155)
                               << 5.75;
        // The leg with -1 miles is left out of the miles, giving 35, yet the hours are 0 + 2 + 1 =
        // 3.0, so its hours still count.
        QTest::addRow("a failed leg") << QStringList{"0", "-1", "35"} << QStringList{"0", "2", "1"} << qint64(35)
                                      << 3.0;
        // Texts that are no number add 0 to both totals instead of refusing.
        QTest::addRow("no numbers") << QStringList{"", "x"} << QStringList{"", "y"} << qint64(0) << 0.0;
    }
    void totalsLeaveOutFailedLegs()
    {
        QFETCH(QStringList, miles);
        QFETCH(QStringList, hours);
        const RouteTotals t = routeTotals(miles, hours);
        // QTEST compares with the column of that name in the current row.
        QTEST(t.miles, "totalMiles");
        QTEST(t.hours, "totalHours");
    }

    // Ties go to the even integer (12.5 to 12, 13.5 to 14). The expected hours equal the input
    // times 24 rounded to two places, e.g. 0.1234 × 24 = 2.9616 gives 2.96.
    void legsRoundHalvesToEven()
    {
        QCOMPARE(legMiles(12.5), 12);
        QCOMPARE(legMiles(13.5), 14);
        QCOMPARE(legMiles(82.91), 83);
        QCOMPARE(legHours(0.1234), 2.96);
        QCOMPARE(legHours(0.0628128), 1.51);
        // A distance no int holds is checked before it is converted.
        QCOMPARE(legMiles(1e300), std::numeric_limits<int>::max());
        QCOMPARE(legMiles(-1e300), std::numeric_limits<int>::min());
        QCOMPARE(legMiles(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
        QCOMPARE(legMiles(std::numeric_limits<double>::quiet_NaN()), std::numeric_limits<int>::max());
    }

    // Moving the last row down, the first row up, or deleting the last row recomputes no legs.
    // Every delete row passes the row count left after the delete, e.g. 2 when one of 3 is deleted
    // and 0 for the only one.
    void legsToRecompute_data()
    {
        QTest::addColumn<std::vector<Leg>>("legs");
        QTest::addColumn<std::vector<Leg>>("expected");
        QTest::addRow("down from 1 of 3") << legsAfterMoveDown(1, 3) << std::vector<Leg>{{1, 0, 0}, {2, 2, 1}, {3, 3, 2}};
        QTest::addRow("down from 2 of 4") << legsAfterMoveDown(2, 4)
                                          << std::vector<Leg>{{2, 1, 2}, {3, 3, 2}, {4, 4, 3}};
        QTest::addRow("down from 2 of 3") << legsAfterMoveDown(2, 3) << std::vector<Leg>{{2, 1, 2}, {3, 3, 2}};
        QTest::addRow("down from the last") << legsAfterMoveDown(3, 3) << std::vector<Leg>{};
        QTest::addRow("up from 2 of 3") << legsAfterMoveUp(2, 3) << std::vector<Leg>{{1, 0, 0}, {2, 1, 2}, {3, 3, 2}};
        QTest::addRow("up from 3 of 3") << legsAfterMoveUp(3, 3) << std::vector<Leg>{{2, 1, 2}, {3, 2, 3}};
        QTest::addRow("up from 1") << legsAfterMoveUp(1, 3) << std::vector<Leg>{};
        QTest::addRow("delete 1 of 3") << legsAfterDelete(1, 2) << std::vector<Leg>{{1, 0, 0}};
        QTest::addRow("delete 2 of 3") << legsAfterDelete(2, 2) << std::vector<Leg>{{2, 2, 1}};
        QTest::addRow("delete the last") << legsAfterDelete(3, 2) << std::vector<Leg>{};
        QTest::addRow("delete the only one") << legsAfterDelete(1, 0) << std::vector<Leg>{};
    }
    void legsToRecompute()
    {
        QFETCH(std::vector<Leg>, legs);
        QFETCH(std::vector<Leg>, expected);
        // The vectors are compared with == under QVERIFY, so a failure reports no values.
        QVERIFY(legs == expected);
    }

    // Only a number from 1 to the line count picks a line; surrounding spaces are trimmed, and
    // anything else gives 0.
    void pickedLineOutsideTheGridIsNone()
    {
        QCOMPARE(pickedLine("2", 3), 2);
        QCOMPARE(pickedLine(" 3 ", 3), 3);
        QCOMPARE(pickedLine("4", 3), 0);
        QCOMPARE(pickedLine("0", 3), 0);
        QCOMPARE(pickedLine("", 3), 0);
        QCOMPARE(pickedLine("x", 3), 0);
    }

    // Shows each conversion. "1,234" takes its group separator as 1234, and "12.5" total hours
    // round half to even to 12. An ISO "2025-05-09" is taken as a date, the row text "2" becomes
    // the int 2, and empty fields are stored as null.
    void saveConvertsEveryValue()
    {
        const CheckedRoute c = checkRoute({line("1", "5/1/2025", "5/2/2025", "0", "0", "0"),
                                           line("2", "", "2025-05-09", "", "3.5", "")},
                                          "1,234", "12.5", RouteWrite::Save);
        // QVERIFY2 prints the refusal text when no values came back.
        QVERIFY2(c.values, qPrintable(c.refusal));
        QCOMPARE(c.values->totalMileage, 1234);
        QCOMPARE(c.values->totalHours, 12);
        QCOMPARE(int(c.values->stops.size()), 2);
        const StopValues& s = c.values->stops[1];
        QCOMPARE(s.row, 2);
        QVERIFY(s.startDate.isNull());
        QCOMPARE(s.endDate.toDate(), QDate(2025, 5, 9));
        QVERIFY(s.miles.isNull());
        QCOMPARE(s.hours.toDouble(), 3.5);
        QVERIFY(s.running.isNull());
        QCOMPARE(s.cityState, QString("Nashville, TN"));
        QCOMPARE(s.notes, QString("notes"));
        // With no lines, "13.5" rounds to 14 and an empty mileage is stored as 0.
        QCOMPARE(checkRoute({}, "", "13.5", RouteWrite::Save).values->totalHours, 14);
        QCOMPARE(checkRoute({}, "", "", RouteWrite::Save).values->totalMileage, 0);
    }

    void refusals_data()
    {
        QTest::addColumn<std::vector<QStringList>>("lines");
        QTest::addColumn<QString>("miles");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<int>("write");
        QTest::addColumn<QString>("refusal");
        // A line that passes every check, reused so that each row fails on one field only.
        const auto ok = line("1", "5/1/2025", "5/2/2025", "0", "0", "0");
        // The write mode travels as an int column and becomes a RouteWrite again in refusals.
        const int save = int(RouteWrite::Save), copy = int(RouteWrite::CopyToAll);
        QTest::addRow("total mileage") << std::vector{ok} << "12 miles" << "3" << save
                                       << "Total Mileage: \"12 miles\" is not a number. Nothing was saved.";
        QTest::addRow("total hours") << std::vector{ok} << "12" << "3h" << save
                                     << "Total Hours: \"3h\" is not a number. Nothing was saved.";
        // Dates are month first, so "5/32/2025" is refused; the message names the line by its
        // position, 2.
        QTest::addRow("a date") << std::vector{ok, line("2", "5/32/2025", "", "1", "1", "1")} << "1" << "1" << save
                                << "Line 2, Start Date: \"5/32/2025\" is not a date. Nothing was saved.";
        QTest::addRow("miles") << std::vector{line("1", "", "", "far", "1", "1")} << "1" << "1" << save
                               << "Line 1, Miles: \"far\" is not a number. Nothing was saved.";
        QTest::addRow("running") << std::vector{line("1", "", "", "1", "1", "lots")} << "1" << "1" << save
                                 << "Line 1, Running: \"lots\" is not a number. Nothing was saved.";
        QTest::addRow("an empty row number") << std::vector{line("", "", "", "1", "1", "1")} << "1" << "1" << save
                                             << "Line 1, Row: \"\" is not a number. Nothing was saved.";
        // Copy To All refuses a bad mileage or date just as Save does; only hours are treated
        // differently.
        QTest::addRow("copy: total mileage") << std::vector{ok} << "x" << "3" << copy
                                             << "Total Mileage: \"x\" is not a number. Nothing was saved.";
        QTest::addRow("copy: a date") << std::vector{line("1", "", "13/1/2025", "1", "1", "1")} << "1" << "1" << copy
                                      << "Line 1, End Date: \"13/1/2025\" is not a date. Nothing was saved.";
    }
    void refusals()
    {
        QFETCH(std::vector<QStringList>, lines);
        QFETCH(QString, miles);
        QFETCH(QString, hours);
        QFETCH(int, write);
        const CheckedRoute c = checkRoute(lines, miles, hours, RouteWrite(write));
        QVERIFY(!c.values);
        QTEST(c.refusal, "refusal");
    }

    // Copy To All stores 0 for hours that are no number, where Save refuses them.
    void copyStoresZeroForHoursThatAreNoNumber()
    {
        // Empty per-line hours, running "n/a" and total hours "about 3" each become 0.0 or 0.
        const CheckedRoute c =
            checkRoute({line("1", "", "", "0", "", "n/a")}, "10", "about 3", RouteWrite::CopyToAll);
        QVERIFY2(c.values, qPrintable(c.refusal));
        QCOMPARE(c.values->totalHours, 0);
        QCOMPARE(c.values->stops[0].hours, QVariant(0.0));
        QCOMPARE(c.values->stops[0].running, QVariant(0.0));
        // The same line under Save is refused because running "n/a" is no number.
        QVERIFY(!checkRoute({line("1", "", "", "0", "", "n/a")}, "10", "3", RouteWrite::Save).values);
    }
};

// A single-engine program: this test never opens a database.
ZV_TEST_MAIN(TestRouteRules)
#include "tst_routerules.moc"
