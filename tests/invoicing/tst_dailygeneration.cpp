/*
 * Checks the daily-bill generator's helpers and its full output against hand-worked figures, using
 * Qt's data-driven tests, where each *_data slot supplies rows that the matching slot reads back
 * with QFETCH. Bus lines are built as 102-cell grid rows by busLine and paired with the shared
 * settings from inputs(). GenerateDailyBills turns them into bills, and testsupport::billText
 * flattens those bills to strings so whole bills compare line by line. Direct checks cover
 * inclusive day overlaps, half-to-even cent rounding, bill counts, per-line tax and the rejection
 * of unreadable cells.
 */
#include "invoicing/DailyGeneration.h"
#include "platform/TextFormat.h"
#include "support/BillText.h"

#include <QtTest>

#include <map>

using namespace invoicing;

namespace {

// A row of the tour editor's bus-line grid with the given cells set.
QStringList busLine(const std::map<int, QString>& cells)
{
    QStringList row;
    for (int c = 0; c < 102; ++c)
        row << QString();
    // Every cell starts empty, so only the listed columns carry data. Column keys must lie in 0 to
    // 101, since row[col] indexes an element that already exists.
    for (const auto& [col, text] : cells)
        row[col] = text;
    return row;
}

// Sets a tax rate of 8.25 percent and marks slots 0 and 10 taxable. Its bus-type lookup answers
// Coach for id 3 and ? for any other id, which is why Trailer 7 (id 9) prints ? in its bus lines
// below.
DailyInputs inputs(QDate first, int days, QDate last, bool split, QDate due)
{
    DailyInputs in;
    in.firstBillDate = first;
    in.daysPerBill = days;
    in.lastDay = last;
    in.splitOtherCharges = split;
    in.firstDueDate = due;
    in.taxRate = 8.25;
    in.taxable[0] = true;  // truck
    in.taxable[10] = true; // fuel
    in.busType = [](const QString& id) { return id == "3" ? QStringLiteral("Coach") : QStringLiteral("?"); };
    return in;
}

} // namespace

class TestDailyGeneration : public QObject {
    Q_OBJECT
private slots:
    // Counts include both end days. 3/10 to 3/25 against all of March gives 25 - 10 + 1 = 16,
    // ranges that touch on one day give 1, and adjacent or disjoint ranges give 0.
    void overlapDays_data()
    {
        QTest::addColumn<QDate>("s1");
        QTest::addColumn<QDate>("e1");
        QTest::addColumn<QDate>("s2");
        QTest::addColumn<QDate>("e2");
        QTest::addColumn<int>("days");
        const QDate d(2025, 3, 10);
        QTest::newRow("same day") << d << d << d << d << 1;
        QTest::newRow("meet on one day") << d << d.addDays(5) << d.addDays(5) << d.addDays(9) << 1;
        QTest::newRow("next day") << d << d.addDays(5) << d.addDays(6) << d.addDays(9) << 0;
        QTest::newRow("second before") << d << d.addDays(5) << d.addDays(-9) << d.addDays(-1) << 0;
        QTest::newRow("inside") << QDate(2025, 3, 1) << QDate(2025, 3, 31) << d << d.addDays(4) << 5;
        QTest::newRow("10-25 in March")
            << QDate(2025, 3, 10) << QDate(2025, 3, 25) << QDate(2025, 3, 1) << QDate(2025, 3, 31) << 16;
    }
    void overlapDays()
    {
        QFETCH(QDate, s1);
        QFETCH(QDate, e1);
        QFETCH(QDate, s2);
        QFETCH(QDate, e2);
        QFETCH(int, days);
        QCOMPARE(OverlapDays(s1, e1, s2, e2), days);
        // Swapping the two ranges must give the same count.
        QCOMPARE(OverlapDays(s2, e2, s1, e1), days);
    }

    // Rounding is to cents, with ties going to the even cent: 0.125 gives 0.12 and 0.375 gives
    // 0.38. Tax on 50 at 8.25 percent is 4.125, which becomes 4.12 rather than 4.13, and a
    // negative tie such as -0.125 rounds to -0.12.
    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("half down to even") << 0.125 << 0.12;
        QTest::newRow("half up to even") << 0.375 << 0.38;
        QTest::newRow("tax of 10.03") << 8.25 / 100 * 10.03 << 0.83;
        QTest::newRow("tax of 50 at 8.25") << 8.25 / 100 * 50 << 4.12;
        QTest::newRow("a third") << 100.0 / 3 << 33.33;
        QTest::newRow("negative half") << -0.125 << -0.12;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(RoundHalfEven(value), rounded);
    }

    // Bills start on 3/1 and last 7 days. A last day of 3/14 closes the second bill (3/1-3/7,
    // 3/8-3/14), giving 2, and 3/15 opens a third. A last day 6 days before the start still yields
    // one bill, while 7 days before yields none.
    void billCount_data()
    {
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("bills");
        QTest::newRow("14th") << QDate(2025, 3, 14) << 2;
        QTest::newRow("15th") << QDate(2025, 3, 15) << 3;
        QTest::newRow("before by less than D") << QDate(2025, 2, 23) << 1;
        QTest::newRow("before by D") << QDate(2025, 2, 22) << 0;
    }
    void billCount()
    {
        QFETCH(QDate, last);
        QFETCH(int, bills);
        QCOMPARE(DailyBillCount(QDate(2025, 3, 1), last, 7), bills);
        // A bill length of 0 yields no bills, whatever the last day.
        QCOMPARE(DailyBillCount(QDate(2025, 3, 1), last, 0), 0);
    }

    // Each expected bill is a header string with its number, period, due date, subtotal and tax,
    // followed by one string per line item in billText's format.
    void workedRuns_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<bool>("split");
        // In the four-bill case the bills run from 3/29-4/4 to 4/19-4/25 to reach 4/20. Bus 5's
        // fuel of 100 gives 25 on every bill, even before Trailer 7 starts. With split off, the
        // 400 buy-out and the 30 overdrive appear whole on bill 4 only. Bill 2's tax is 400 ×
        // 0.0825 = 33, plus 2.06 on the fuel, which makes 35.06.
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        // In the split case the bus runs 3/8 to 3/17, so bill 1 takes 7 days at 500 (3500) and
        // bill 2 takes the last 3 (1500). Each lump sum is halved, so fuel of 100 becomes two 50s.
        // Bill 1's subtotal is 3500 + 2100 + 50 + 350 + 100 = 6100. Tax is rounded per line:
        // 288.75 plus 4.125 kept as 4.12 gives 292.87, where taxing 3550 at once would give
        // 292.88.
        QTest::addColumn<QStringList>("expected");

        // Travel-in days before the start, a driver with an apostrophe, a
        // payer other than "Contract", split lump sums, tax per line.
        QTest::newRow("two bills, split")
            << QList<QStringList>{busLine({{1, "Bus 12"},    {2, "3"},
                                           {3, "3/10/2025"}, {5, "O'Neil"},
                                           {7, "Sam"},       {14, "2"},
                                           {17, "10"},       {21, "500"},
                                           {23, "5000"},     {24, "Contract"},
                                           {25, "300"},      {27, "Contract"},
                                           {28, "250"},      {30, "Driver Collect"},
                                           {44, "700"},      {45, "Contract"},
                                           {59, "100"},      {60, "Contract"},
                                           {62, "80"},       {63, "Client Resp"},
                                           {64, "200"},      {65, "Contract"},
                                           {99, "Carpet's"}, {68, "$50"},
                                           {69, "Contract"}, {71, "60"},
                                           {72, "contract"}})}
            << true << QDate(2025, 3, 8) << QDate(2025, 3, 17)
            << QStringList{
                   "bill 1 3/8/2025-3/14/2025 due 3/1/2025 sub 6100 tax 292.87",
                   "1|7|Days|Bus 12 (3/8/2025 - 3/14/2025)|500|3500|3|Bus 12|Coach|Truck and Trailer "
                   "Lease|1|Daily|1|3/8/2025|3/14/2025",
                   "1|7|Days|O'Neil (3/8/2025 - 3/14/2025)|300|2100|3|Bus 12 - O'Neil||Hotel "
                   "Buyout|4|Daily|0||",
                   "1|1|Each|1/2 of Fuel|50|50|3|Bus 12 - Fuel||Fuel Surcharge.|14|Daily|1||",
                   "1|1|Each|1/2 of Hotel Buy Out|350|350|3|Bus 12 - Hotel Buy Out||Hotel Buyout|9|Daily|0||",
                   "1|1|Each|1/2 of Other - (Carpet's) (Bus 12)|100|100|3|Bus 12 - Other||Other|16|Daily|0||",
                   "bill 2 3/15/2025-3/21/2025 due 3/8/2025 sub 2900 tax 127.87",
                   "1|3|Days|Bus 12 (3/15/2025 - 3/17/2025)|500|1500|3|Bus 12|Coach|Truck and Trailer "
                   "Lease|1|Daily|1|3/15/2025|3/17/2025",
                   "1|3|Days|O'Neil (3/15/2025 - 3/17/2025)|300|900|3|Bus 12 - O'Neil||Hotel "
                   "Buyout|4|Daily|0||",
                   "1|1|Each|2/2 of Fuel|50|50|3|Bus 12 - Fuel||Fuel Surcharge.|14|Daily|1||",
                   "1|1|Each|2/2 of Hotel Buy Out|350|350|3|Bus 12 - Hotel Buy Out||Hotel Buyout|9|Daily|0||",
                   "1|1|Each|2/2 of Other - (Carpet's) (Bus 12)|100|100|3|Bus 12 - Other||Other|16|Daily|0||",
               };

        // Bills crossing a month end, a line starting mid-bill, whole lump
        // sums on the final bill only, a bus rate of 0 (no bus, no engine
        // line, its end at its start), fuel of 100 over 4 bills, driver days
        // that end apart from the bus's.
        QTest::newRow("four bills, final bill")
            << QList<QStringList>{busLine({{1, "Trailer 7"},
                                           {2, "9"},
                                           {3, "4/8/2025"},
                                           {5, "Lee"},
                                           {17, "3"},
                                           {21, "100"},
                                           {23, "700"},
                                           {24, "Contract"},
                                           {25, "200"},
                                           {27, "Contract"},
                                           {44, "400"},
                                           {45, "Contract"},
                                           {62, "40"},
                                           {63, "Contract"},
                                           {70, "Late"},
                                           {71, "30"},
                                           {72, "Contract"}}),
                                  busLine({{1, "Bus 5"},
                                           {2, "3"},
                                           {3, "4/1/2025"},
                                           {5, "Kim"},
                                           {17, "2"},
                                           {21, "0"},
                                           {23, "0"},
                                           {24, "Contract"},
                                           {25, "150"},
                                           {27, "Contract"},
                                           {59, "100"},
                                           {60, "Contract"},
                                           {62, "40"},
                                           {63, "Contract"}})}
            << false << QDate(2025, 3, 29) << QDate(2025, 4, 20)
            << QStringList{
                   "bill 1 3/29/2025-4/4/2025 due 3/1/2025 sub 335 tax 2.06",
                   "1|1|Each|1/4 of Engine Service|10|10|9|Trailer 7 - Fuel Surcharge||Fuel "
                   "Surcharge.|15|Daily|0||",
                   "1|2|Days|Kim (4/1/2025 - 4/1/2025)|150|300|3|Bus 5 - Kim||Hotel Buyout|4|Daily|0||",
                   "1|1|Each|1/4 of Fuel|25|25|3|Bus 5 - Fuel||Fuel Surcharge.|14|Daily|1||",
                   "bill 2 4/5/2025-4/11/2025 due 3/8/2025 sub 1035 tax 35.06",
                   "1|4|Days|Trailer 7 (4/8/2025 - 4/11/2025)|100|400|9|Trailer 7|?|Truck and Trailer "
                   "Lease|1|Daily|1|4/8/2025|4/11/2025",
                   "1|3|Days|Lee (4/8/2025 - 4/11/2025)|200|600|9|Trailer 7 - Lee||Hotel Buyout|4|Daily|0||",
                   "1|1|Each|2/4 of Engine Service|10|10|9|Trailer 7 - Fuel Surcharge||Fuel "
                   "Surcharge.|15|Daily|0||",
                   "1|1|Each|2/4 of Fuel|25|25|3|Bus 5 - Fuel||Fuel Surcharge.|14|Daily|1||",
                   "bill 3 4/12/2025-4/18/2025 due 3/15/2025 sub 335 tax 26.81",
                   "1|3|Days|Trailer 7 (4/12/2025 - 4/14/2025)|100|300|9|Trailer 7|?|Truck and Trailer "
                   "Lease|1|Daily|1|4/12/2025|4/14/2025",
                   "1|1|Each|3/4 of Engine Service|10|10|9|Trailer 7 - Fuel Surcharge||Fuel "
                   "Surcharge.|15|Daily|0||",
                   "1|1|Each|3/4 of Fuel|25|25|3|Bus 5 - Fuel||Fuel Surcharge.|14|Daily|1||",
                   "bill 4 4/19/2025-4/25/2025 due 3/22/2025 sub 465 tax 2.06",
                   "1|1|Each|4/4 of Engine Service|10|10|9|Trailer 7 - Fuel Surcharge||Fuel "
                   "Surcharge.|15|Daily|0||",
                   "1|1|Each|Hotel Buy Out|400|400|9|Trailer 7 - Hotel Buy Out||Hotel Buyout|9|Daily|0||",
                   "1|1|Each|Overdrives - (Late) (Trailer 7)|30|30|9|Trailer 7 - "
                   "Gratuities||Gratuities|19|Daily|0||",
                   "1|1|Each|4/4 of Fuel|25|25|3|Bus 5 - Fuel||Fuel Surcharge.|14|Daily|1||",
               };
    }
    void workedRuns()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(bool, split);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QStringList, expected);
        // Every case uses 7-day bills and a first due date of 3/1, so bill n is due 7(n - 1) days
        // after 3/1: 3/1, 3/8, 3/15, 3/22.
        const DailyInputs in = inputs(first, 7, last, split, QDate(2025, 3, 1));
        const QStringList got = testsupport::billText(
            GenerateDailyBills(std::vector<QStringList>(lines.begin(), lines.end()), in));
        // Comparing item by item before the sizes reports the first string that differs, not just
        // a difference in length.
        for (int i = 0; i < std::min(got.size(), expected.size()); ++i)
            QCOMPARE(got.at(i), expected.at(i));
        QCOMPARE(got.size(), expected.size());
    }

    // One-day bills from 1/1 to 1/3 give three bills. Fuel of 100 splits into three lines of
    // 33.33, which sum to 99.99; no cent is moved onto the last one. Each bus line's 10.03 taxes
    // to 0.827475, rounded to 0.83, so the two give 1.66, whereas taxing their 20.06 together
    // would give 1.65. Fuel is made untaxable here so that it adds no tax.
    void thirdsAndTaxPerLine()
    {
        const QStringList a = busLine({{1, "A"},
                                       {2, "3"},
                                       {3, "1/1/2025"},
                                       {21, "10.03"},
                                       {23, "10.03"},
                                       {24, "Contract"},
                                       {59, "100"},
                                       {60, "Contract"}});
        const QStringList b =
            busLine({{1, "B"}, {2, "3"}, {3, "1/1/2025"}, {21, "10.03"}, {23, "10.03"}, {24, "Contract"}});
        DailyInputs in = inputs(QDate(2025, 1, 1), 1, QDate(2025, 1, 3), true, QDate(2025, 1, 1));
        in.taxable[10] = false;
        const auto bills = GenerateDailyBills({a, b}, in);
        QCOMPARE(bills.size(), std::size_t(3));
        QCOMPARE(bills[0].lines.size(), std::size_t(3)); // bus A, fuel A, bus B
        QCOMPARE(bills[0].tax, 1.66);
        QCOMPARE(bills[0].subTotal, 10.03 + 33.33 + 10.03);
        for (const DailyBill& bill : bills) {
            // On bill 1, bus A's line comes before its fuel. The later bills hold no bus days, so
            // fuel is their first line.
            const InvoiceItem& fuel = bill.lines[bill.number == 1 ? 1 : 0];
            QCOMPARE(fuel.description, QStringLiteral("%1/3 of Fuel").arg(bill.number));
            QCOMPARE(fuel.rate, 33.33);
            QCOMPARE(fuel.priceExt, 33.33);
        }
        // Due dates step by the one-day bill length from 1/1, so the third bill is due on 1/3.
        QCOMPARE(bills[2].due, QDate(2025, 1, 3));
    }

    // An empty date cell and a non-numeric value in a number cell each make the generator throw
    // std::invalid_argument instead of returning bills.
    void unreadableCells()
    {
        const DailyInputs in = inputs(QDate(2025, 1, 1), 7, QDate(2025, 1, 3), true, QDate(2025, 1, 1));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 GenerateDailyBills({busLine({{3, ""}, {24, "Contract"}})}, in));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 GenerateDailyBills({busLine({{3, "1/1/2025"}, {14, "two"}})}, in));
    }
};

QTEST_MAIN(TestDailyGeneration)
#include "tst_dailygeneration.moc"
