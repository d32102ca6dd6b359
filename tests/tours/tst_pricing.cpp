/*
 * Checks the line pricing in tours/Pricing.h. Each test builds a LineInput as the tour editor
 * would hold it, passes it to priceLine, and compares the LineResult's day counts, per-charge
 * totals and payer splits as text. The helper line() gives a reset line between two dates,
 * inputFor() lays a worked case from PricingCases.h over it, and lineOfBilledDays() picks dates
 * whose tour days equal a wanted count. Further slots cover tourTotals over committed lines,
 * half-to-even rounding, payer texts, the bus commission helpers and looksNumeric. Amounts are
 * compared as the strings the functions return, so each check covers number formatting as well as
 * arithmetic.
 */
#include "PricingCases.h"
#include "platform/TextFormat.h"
#include "support/Fixture.h"
#include "tours/Pricing.h"

using namespace tours;

namespace {

// A line from start to end with nothing else typed: every box as a freshly
// reset editor leaves it, the billed figures not yet computed.
LineInput line(QDate start, QDate end)
{
    LineInput in;
    in.start = start;
    in.end = end;
    // Every charge starts as paid by contract, so a test that leaves a payer alone sees that
    // charge land in the contract split, as misc and carpet do in
    // enteredChargesInAndOutOfTheBudget.
    in.payer.fill(Payer::Contract);
    return in;
}

// A worked case as a freshly reset editor holds it, then typed in.
LineInput inputFor(const pricingcases::Case& c)
{
    LineInput in = line(c.start, c.end);
    in.discountDays = c.discountDays;
    in.travelIn = c.travelIn;
    in.travelOut = c.travelOut;
    in.totalMiles = c.totalMiles;
    // All four rate-type boxes take the case's bus rate type, so no worked case can price DOT,
    // satellite or internet over a different period than the bus.
    in.busRateType = in.dotRateType = in.satelliteRateType = in.internetRateType = c.busRateType;
    // Zeroes what a reset editor zeroes: the typed total of each entered charge, and the rate of
    // each rate charge except the bus, driver and additional driver rates, which stay as line()
    // left them.
    for (size_t k = 0; k < ChargeCount; ++k) {
        const Charge ch = Charge(k);
        if (isEnteredCharge(ch))
            in.enteredTotal[k] = "0";
        else if (ch != chBus && ch != chDriver && ch != chAddDriver)
            in.rate[k] = "0";
    }
    // The case's own rates, entered totals and payers are applied last, so they override the zeros
    // above; any charge a case does not list keeps its zero or default.
    for (const auto& [ch, text] : c.rates)
        in.rate[ch] = text;
    for (const auto& [ch, text] : c.entered)
        in.enteredTotal[ch] = text;
    for (const auto& [ch, payer] : c.payers)
        in.payer[ch] = payer;
    return in;
}

// Ends billedDays - 1 days after 1 March 2025, so with no discount or travel the tour and billed
// days equal billedDays: 10 ends on 10 March, 0 ends on 28 February giving 0 days, and -3 ends on
// 25 February giving -3.
LineInput lineOfBilledDays(int billedDays)
{
    const QDate start(2025, 3, 1);
    return line(start, start.addDays(billedDays - 1));
}

} // namespace

// Qt Test data-driven slots: each *_data slot adds columns and named rows, and its partner slot
// runs once per row, reading values with QFETCH and checking a result against a named column with
// QTEST.
class TestPricing : public QObject {
    Q_OBJECT
private slots:
    // One row per worked case, named after the case; the row carries only the case's index, and
    // workedLines looks the case up again by it.
    void workedLines_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < pricingcases::cases().size(); ++i)
            QTest::addRow("%s", pricingcases::cases()[i].name) << int(i);
    }
    void workedLines()
    {
        QFETCH(int, index);
        const pricingcases::Case& c = pricingcases::cases()[size_t(index)];
        const LineResult r = priceLine(inputFor(c));
        QCOMPARE(r.tourDays, c.tourDays);
        QCOMPARE(r.billedDays, c.billedDays);
        QCOMPARE(r.billedMonths, c.billedMonths);
        // expectedTotal supplies the wanted text for every charge index, so all ChargeCount totals
        // are checked, not only the charges a case lists.
        for (size_t k = 0; k < ChargeCount; ++k)
            QCOMPARE(r.total[k], pricingcases::expectedTotal(c, Charge(k)));
        QCOMPARE(r.budget, c.budget);
        QCOMPARE(r.contract, c.contract);
        QCOMPARE(r.driverCollect, c.driverCollect);
        QCOMPARE(r.client, c.client);
    }

    // Billed months in each row fit a month-by-month sum of the tour's days in that month over the
    // month's length, rounded to two places: 15 Jan to 10 Apr gives 17/31 + 28/28 + 31/31 + 10/30
    // ≈ 2.882, so 2.88. A whole month prints as 1, with no trailing zeros.
    void daysAndMonths_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("travelIn");
        QTest::addColumn<QString>("travelOut");
        QTest::addColumn<QString>("tourDays");
        QTest::addColumn<QString>("billedDays");
        QTest::addColumn<QString>("billedMonths");
        QTest::addRow("one day of a 31-day month") << QDate(2025, 1, 15) << QDate(2025, 1, 15) << ""
                                                   << ""
                                                   << ""
                                                   << "1"
                                                   << "1"
                                                   << "0.03";
        QTest::addRow("15 Jan to 10 Apr, common year") << QDate(2025, 1, 15) << QDate(2025, 4, 10) << ""
                                                       << ""
                                                       << ""
                                                       << "86"
                                                       << "86"
                                                       << "2.88";
        QTest::addRow("5 to 20 Jan") << QDate(2025, 1, 5) << QDate(2025, 1, 20) << ""
                                     << ""
                                     << ""
                                     << "16"
                                     << "16"
                                     << "0.52";
        QTest::addRow("adjacent months") << QDate(2025, 1, 15) << QDate(2025, 2, 10) << ""
                                         << ""
                                         << ""
                                         << "27"
                                         << "27"
                                         << "0.91";
        QTest::addRow("whole March is 1, not 1.00") << QDate(2025, 3, 1) << QDate(2025, 3, 31) << ""
                                                    << ""
                                                    << ""
                                                    << "31"
                                                    << "31"
                                                    << "1";
        QTest::addRow("whole leap February") << QDate(2024, 2, 1) << QDate(2024, 2, 29) << ""
                                             << ""
                                             << ""
                                             << "29"
                                             << "29"
                                             << "1";
        // February 2100 is taken as 29 days long here, so its 28 days give 28/29 ≈ 0.966, shown as
        // 0.97.
        QTest::addRow("February 2100 counts 29 days") << QDate(2100, 2, 1) << QDate(2100, 2, 28) << ""
                                                      << ""
                                                      << ""
                                                      << "28"
                                                      << "28"
                                                      << "0.97";
        // The sum runs across the year's end: 12/31 for December plus 10/31 for January ≈ 0.71.
        QTest::addRow("across the new year") << QDate(2024, 12, 20) << QDate(2025, 1, 10) << ""
                                             << ""
                                             << ""
                                             << "22"
                                             << "22"
                                             << "0.71";
        // Billed days are tour days less the discount plus both travel days: 16 - 2 + 1 + 3 = 18.
        // Billed months still follow the dates alone.
        QTest::addRow("discount and travel days") << QDate(2025, 1, 5) << QDate(2025, 1, 20) << "2"
                                                  << "1"
                                                  << "3"
                                                  << "16"
                                                  << "18"
                                                  << "0.52";
        // An end before the start is not rejected: tour days are end minus start plus one, -5 + 1
        // = -4, and months go negative the same way, -4/31 ≈ -0.13.
        QTest::addRow("end before start") << QDate(2025, 1, 10) << QDate(2025, 1, 5) << ""
                                          << ""
                                          << ""
                                          << "-4"
                                          << "-4"
                                          << "-0.13";
        // A discount larger than the tour is not clamped: 1 - 5 gives -4 billed days, while months
        // stay at one day's 0.03.
        QTest::addRow("discount beyond the days") << QDate(2025, 1, 15) << QDate(2025, 1, 15) << "5"
                                                  << ""
                                                  << ""
                                                  << "1"
                                                  << "-4"
                                                  << "0.03";
        // Each text is read by its leading number. Letters and a leading dollar sign give 0, and
        // "1,250" stops at the comma to give 1, so billed days are 16 - 0 + 1 + 0 = 17.
        QTest::addRow("typed texts by their leading number")
            << QDate(2025, 1, 5) << QDate(2025, 1, 20) << "abc"
            << "1,250"
            << "$12"
            << "16"
            << "17"
            << "0.52";
        // A negative travel out is not clamped, and the three readings together net to zero,
        // leaving billed days equal to the 16 tour days.
        QTest::addRow("fractions and blanks") << QDate(2025, 1, 5) << QDate(2025, 1, 20) << " 0.5"
                                              << "1 .5"
                                              << "-1"
                                              << "16"
                                              << "16"
                                              << "0.52";
    }
    void daysAndMonths()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        // Only the dates and the three day texts are set; the billed figures start untyped, so
        // priceLine computes them.
        LineInput in = line(start, end);
        QFETCH(QString, discount);
        QFETCH(QString, travelIn);
        QFETCH(QString, travelOut);
        in.discountDays = discount;
        in.travelIn = travelIn;
        in.travelOut = travelOut;
        const LineResult r = priceLine(in);
        QTEST(r.tourDays, "tourDays");
        QTEST(r.billedDays, "billedDays");
        QTEST(r.billedMonths, "billedMonths");
        // The per-charge counts follow the new billed figures.
        QCOMPARE(r.busDays, r.billedDays);
        QCOMPARE(r.satDays, r.billedDays);
        QCOMPARE(r.intDays, r.billedDays);
        QCOMPARE(r.busMonths, r.billedMonths);
        QCOMPARE(r.satMonths, r.billedMonths);
        QCOMPARE(r.intMonths, r.billedMonths);
    }

    // Bus and DOT totals multiply the rate by billed days for kPerDay and by billed months
    // otherwise: 3000 × 2.88 = 8640 and 250 × 16 = 4000. The driver column is the rate times
    // billed days, 3000 × 86 = 258000.
    void rateCharges_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("rateType");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("busTotal");
        QTest::addColumn<QString>("dotTotal");
        QTest::addColumn<QString>("driverTotal");
        const QDate jan15(2025, 1, 15), apr10(2025, 4, 10), jan5(2025, 1, 5), jan20(2025, 1, 20);
        QTest::addRow("3000 per month over 2.88 months") << jan15 << apr10 << kPerMonth << "3000"
                                                         << "8640"
                                                         << "8640"
                                                         << "258000";
        QTest::addRow("250 per day over 16 days") << jan5 << jan20 << kPerDay << "250"
                                                  << "4000"
                                                  << "4000"
                                                  << "4000";
        // Rates are read by their leading number, so "1,200" is 1 and a one-day line totals 1.
        // "$1200" has no leading number and gives 0.
        QTest::addRow("a rate with grouping reads its leading number") << jan5 << jan5 << kPerDay << "1,200"
                                                                       << "1"
                                                                       << "1"
                                                                       << "1";
        QTest::addRow("a rate with a dollar sign reads 0") << jan5 << jan5 << kPerDay << "$1200"
                                                           << "0"
                                                           << "0"
                                                           << "0";
        QTest::addRow("a rate of letters reads 0") << jan5 << jan20 << kPerDay << "abc"
                                                   << "0"
                                                   << "0"
                                                   << "0";
        // Only kPerDay itself selects daily pricing. The lower-case "per day" falls to months, 100
        // × 2.88 = 288, while the drivers still take 100 × 86 = 8600.
        QTest::addRow("any other rate type counts per month") << jan15 << apr10 << "per day"
                                                              << "100"
                                                              << "288"
                                                              << "288"
                                                              << "8600";
    }
    void rateCharges()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, rateType);
        QFETCH(QString, rate);
        LineInput in = line(start, end);
        in.busRateType = in.dotRateType = rateType;
        // All four charges get the same rate, so their totals differ only in the count each one
        // multiplies it by.
        in.rate[chBus] = in.rate[chDOT] = in.rate[chDriver] = in.rate[chAddDriver] = rate;
        const LineResult r = priceLine(in);
        QTEST(r.total[chBus], "busTotal");
        QTEST(r.total[chDOT], "dotTotal");
        // The drivers always go by billed days.
        QTEST(r.total[chDriver], "driverTotal");
        QTEST(r.total[chAddDriver], "driverTotal");
    }

    // The typed billed figures match what the dates give (10 days; 10/31 rounds to 0.32 months),
    // so the typed per-charge counts are kept. Satellite uses its own 4 days, 5 × 4 = 20, and
    // internet per month uses 0.32, 100 × 0.32 = 32; neither takes the bus's 10.
    void satelliteAndInternetUseTheirOwnCounts()
    {
        LineInput in = line(QDate(2025, 1, 1), QDate(2025, 1, 10));
        in.billedDays = "10";
        in.billedMonths = "0.32";
        in.busDays = "10";
        in.satDays = "4";
        in.intDays = "7";
        in.busMonths = in.satMonths = in.intMonths = "0.32";
        in.internetRateType = kPerMonth;
        in.rate[chSatellite] = "5";
        in.rate[chInternet] = "100";
        const LineResult r = priceLine(in);
        QCOMPARE(r.total[chSatellite], "20");
        QCOMPARE(r.total[chInternet], "32");
    }

    // The typed bus count of 3 holds while the typed billed days equal the computed 10, so the bus
    // pays 100 × 3 and DOT 10 × 3, DOT going by the bus count.
    void typedDayCountsLastUntilBilledDaysChange()
    {
        LineInput in = line(QDate(2025, 1, 1), QDate(2025, 1, 10));
        in.rate[chBus] = "100";
        in.rate[chDOT] = "10";
        in.billedDays = "10";
        in.billedMonths = "0.32";
        in.busDays = "3";
        in.busMonths = in.satMonths = in.intMonths = "0.32";
        LineResult r = priceLine(in);
        QCOMPARE(r.busDays, "3");
        QCOMPARE(r.total[chBus], "300");
        QCOMPARE(r.total[chDOT], "30");

        // Moving the end to 12 January makes the computed billed days 12, which no longer equal
        // the typed 10, so the bus count is reset to 12: 100 × 12 = 1200 and 10 × 12 = 120.
        in.end = QDate(2025, 1, 12);
        r = priceLine(in);
        QCOMPARE(r.busDays, "12");
        QCOMPARE(r.total[chBus], "1200");
        QCOMPARE(r.total[chDOT], "120");
    }

    // Each side gives its days less one, not below zero, rounded half to even, and the two sides
    // are added. 2 in and 1 out give 1 + 0 = 1. 3.5 and 2.5 give 2.5 → 2 and 1.5 → 2, so 4. 1.5 on
    // both sides gives two halves that each round to 0.
    void hotelNights_data()
    {
        QTest::addColumn<QString>("travelIn");
        QTest::addColumn<QString>("travelOut");
        QTest::addColumn<double>("nights");
        QTest::addRow("2 in, 1 out") << "2"
                                     << "1" << 1.0;
        QTest::addRow("empty in, 3 out") << ""
                                         << "3" << 2.0;
        QTest::addRow("none") << "0"
                              << "0" << 0.0;
        QTest::addRow("both empty") << ""
                                    << "" << 0.0;
        QTest::addRow("halves round apart") << "1.5"
                                            << "1.5" << 0.0;
        QTest::addRow("a half rounds to even") << "2.5"
                                               << "" << 2.0;
        QTest::addRow("2 nights in, then 1.5 more out round to 4") << "3.5"
                                                                   << "2.5" << 4.0;
        QTest::addRow("letters") << "abc"
                                 << "$12" << 0.0;
        QTest::addRow("grouping ends the number") << "1,250"
                                                  << "4" << 3.0;
    }
    void hotelNights()
    {
        QFETCH(QString, travelIn);
        QFETCH(QString, travelOut);
        QFETCH(double, nights);
        // A ten-day line with a hotel buy-out rate of 150. The expected total is 150 × nights
        // formatted by NumText, so zero nights must show exactly as NumText(0).
        LineInput in = line(QDate(2025, 6, 1), QDate(2025, 6, 10));
        in.travelIn = travelIn;
        in.travelOut = travelOut;
        in.rate[chHotelBuyOut] = "150";
        const LineResult r = priceLine(in);
        QCOMPARE(r.hotelNights, nights);
        QCOMPARE(r.total[chHotelBuyOut], platform::NumText(150 * nights));
    }

    // Every rate is 70. Supplies take a daily share, 70/7 × days, below 7 days and the rate times
    // whole weeks from 7 on. Bus wash and linen take whole weeks only, and the generator takes
    // started weeks. For 10 days there is 1 whole week and 2 started weeks, giving 70, 70, 70 and
    // 140.
    void weeklyCharges_data()
    {
        QTest::addColumn<int>("billedDays");
        QTest::addColumn<QString>("supplies");
        QTest::addColumn<QString>("busWash");
        QTest::addColumn<QString>("linen");
        QTest::addColumn<QString>("generator");
        QTest::addRow("10 days") << 10 << "70"
                                 << "70"
                                 << "70"
                                 << "140";
        QTest::addRow("5 days: a daily share") << 5 << "50"
                                               << "0"
                                               << "0"
                                               << "70";
        QTest::addRow("13 days") << 13 << "70"
                                 << "70"
                                 << "70"
                                 << "140";
        QTest::addRow("14 days") << 14 << "140"
                                 << "140"
                                 << "140"
                                 << "140";
        QTest::addRow("15 days") << 15 << "140"
                                 << "140"
                                 << "140"
                                 << "210";
        QTest::addRow("1 day") << 1 << "10"
                               << "0"
                               << "0"
                               << "70";
        QTest::addRow("0 days") << 0 << "0"
                                << "0"
                                << "0"
                                << "0";
        // Negative days keep the supplies' daily share, 10 × -3 = -30, while the week-based
        // charges stay at 0.
        QTest::addRow("negative days") << -3 << "-30"
                                       << "0"
                                       << "0"
                                       << "0";
    }
    void weeklyCharges()
    {
        QFETCH(int, billedDays);
        // No billed days are typed, so the billed count comes from the dates lineOfBilledDays
        // picks, which the next check confirms.
        LineInput in = lineOfBilledDays(billedDays);
        in.rate[chSupplies] = in.rate[chBusWash] = in.rate[chLinen] = in.rate[chGenerator] = "70";
        const LineResult r = priceLine(in);
        QCOMPARE(r.billedDays, QString::number(billedDays));
        QTEST(r.total[chSupplies], "supplies");
        QTEST(r.total[chBusWash], "busWash");
        QTEST(r.total[chLinen], "linen");
        QTEST(r.total[chGenerator], "generator");
    }

    void weeklyRoundingOfFractionalDays()
    {
        // 6.5 billed days round to 6 (half to even): no whole week, and the
        // generator's 12.5 rounds to 12: one started week.
        LineInput in = lineOfBilledDays(6);
        // Half a travel-in day makes billed days 6.5 without moving the dates.
        in.travelIn = "0.5";
        in.rate[chSupplies] = "100";
        in.rate[chGenerator] = "70";
        const LineResult r = priceLine(in);
        QCOMPARE(r.billedDays, "6.5");
        QCOMPARE(r.wholeWeeks, 0.0);
        // Supplies take the daily share of the unrounded days, 100/7 × 6.5, printed to 15
        // significant digits.
        QCOMPARE(r.total[chSupplies], "92.8571428571429");
        QCOMPARE(r.total[chGenerator], "70");
    }

    // Fuel and engine are each the rate times total miles, with no day count: 1234.5 × 0.6 = 740.7
    // and 1234.5 × 0.25 = 308.625.
    void mileageCharges()
    {
        LineInput in = line(QDate(2025, 6, 1), QDate(2025, 6, 1));
        in.totalMiles = "1234.5";
        in.rate[chFuel] = "0.6";
        in.rate[chEngine] = "0.25";
        const LineResult r = priceLine(in);
        QCOMPARE(r.total[chFuel], "740.7");
        QCOMPARE(r.total[chEngine], "308.625");
    }

    // The budget is bus, driver and fuel, 1000 + 300 + 2 × 100 = 1500, each placed in its payer's
    // split. The satellite total of 50 is computed, but it stays out of the budget and the
    // contract split even though its payer is Contract.
    void budgetSplitsByPayer()
    {
        LineInput in = line(QDate(2025, 6, 1), QDate(2025, 6, 1));
        in.rate[chBus] = "1000";
        in.payer[chBus] = Payer::Contract;
        in.rate[chDriver] = "300";
        in.payer[chDriver] = Payer::DriverCollect;
        in.rate[chFuel] = "2";
        in.totalMiles = "100";
        in.payer[chFuel] = Payer::ClientResp;
        in.rate[chSatellite] = "50";
        in.payer[chSatellite] = Payer::Contract;
        const LineResult r = priceLine(in);
        QCOMPARE(r.total[chSatellite], "50");
        QCOMPARE(r.budget, "1500");
        QCOMPARE(r.contract, "1000");
        QCOMPARE(r.driverCollect, "300");
        QCOMPARE(r.client, "200");
    }

    // Entered totals keep their typed text in the result but are read by leading number for the
    // sums. The budget is 25 + 10.5 + 1 + 0 + 12 = 48.5, and the contract split holds misc and
    // carpet, 10.5 + 1 = 11.5, both left on the default Contract payer.
    void enteredChargesInAndOutOfTheBudget()
    {
        LineInput in = line(QDate(2025, 6, 1), QDate(2025, 6, 1));
        in.enteredTotal[chCleaning] = "400"; // not in the budget
        in.enteredTotal[chPermit] = "25";
        in.payer[chPermit] = Payer::ClientResp;
        in.enteredTotal[chMisc] = "10.5";
        in.enteredTotal[chCarpet] = "1,000";   // reads 1
        in.enteredTotal[chPayrollFee] = "$30"; // reads 0
        in.enteredTotal[chAdmin] = "12";
        in.payer[chAdmin] = Payer::DriverCollect;
        const LineResult r = priceLine(in);
        QCOMPARE(r.total[chCleaning], "400");
        QCOMPARE(r.total[chCarpet], "1,000");
        QCOMPARE(r.budget, "48.5");
        QCOMPARE(r.contract, "11.5");
        QCOMPARE(r.client, "25");
        QCOMPARE(r.driverCollect, "12");
    }

    // DOT, satellite, internet, the four weekly charges and cleaning all get totals (DOT is 70 ×
    // 10 = 700), but none reaches the budget or any payer split, and all of those stay "0".
    void chargesOutsideTheBudget()
    {
        LineInput in = lineOfBilledDays(10);
        for (Charge c : {chDOT, chSatellite, chInternet, chSupplies, chBusWash, chLinen, chGenerator})
            in.rate[c] = "70";
        in.enteredTotal[chCleaning] = "300";
        const LineResult r = priceLine(in);
        QCOMPARE(r.total[chDOT], "700");
        QCOMPARE(r.budget, "0");
        QCOMPARE(r.contract, "0");
        QCOMPARE(r.driverCollect, "0");
        QCOMPARE(r.client, "0");
    }

    // One day less a 5-day discount gives -4 billed days, which flow unclamped into rate × days:
    // 300 × -4 and 200 × -4. Supplies take the daily share, 10 × -4 = -40, but lie outside the
    // budget, so the budget is -1200 - 800 = -2000.
    void negativeBilledDaysGiveNegativeDriverCharges()
    {
        LineInput in = line(QDate(2025, 1, 15), QDate(2025, 1, 15));
        in.discountDays = "5";
        in.rate[chDriver] = "300";
        in.rate[chAddDriver] = "200";
        in.rate[chSupplies] = "70";
        const LineResult r = priceLine(in);
        QCOMPARE(r.total[chDriver], "-1200");
        QCOMPARE(r.total[chAddDriver], "-800");
        QCOMPARE(r.total[chSupplies], "-40");
        QCOMPARE(r.budget, "-2000");
    }

    // Each committed line gives four texts in the order budget, contract, driver collect, client,
    // and the totals add them column by column. An empty list gives "0.0" in every column, while
    // sums print without a trailing zero, so 200 + -5 gives "195".
    void tourTotalsOverCommittedLines()
    {
        const TourTotals none = tourTotals({});
        QCOMPARE(none.budget, "0.0");
        QCOMPARE(none.contract, "0.0");
        QCOMPARE(none.driverCollect, "0.0");
        QCOMPARE(none.client, "0.0");

        const TourTotals two = tourTotals({{"1500", "1000", "300", "200"}, {"0.1", "0.2", "0", "-5"}});
        QCOMPARE(two.budget, "1500.1");
        QCOMPARE(two.contract, "1000.2");
        QCOMPARE(two.driverCollect, "300");
        QCOMPARE(two.client, "195");
        // Cells are meant to hold numbers; anything else never stops the sum.
        const TourTotals odd = tourTotals({{"$1,500.00", "", "abc", "12x"}});
        // These cells are read more widely than priceLine reads its boxes: the currency sign and
        // grouping in "$1,500.00" are accepted, and "12x" still gives its leading 12.
        QCOMPARE(odd.budget, "1500");
        QCOMPARE(odd.contract, "0");
        QCOMPARE(odd.driverCollect, "0");
        QCOMPARE(odd.client, "12");
    }

    // Ties go to the even neighbour at any number of places, negatives included: 0.125 → 0.12,
    // 0.375 → 0.38, 0.5 → 0 and 2.5 → 2.
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("rounded");
        QTest::addRow("0.125") << 0.125 << 2 << 0.12;
        QTest::addRow("0.375") << 0.375 << 2 << 0.38;
        // A value that reads as an exact half in decimal is treated as a tie, whichever side of it
        // the stored double lies on. So 2.885 goes down to the even 2.88 and 2.675 goes up to the
        // even 2.68.
        QTest::addRow("2.885 as it reads") << 2.885 << 2 << 2.88;
        QTest::addRow("2.675 as it reads") << 2.675 << 2 << 2.68;
        QTest::addRow("-0.125") << -0.125 << 2 << -0.12;
        QTest::addRow("0.5") << 0.5 << 0 << 0.0;
        QTest::addRow("1.5") << 1.5 << 0 << 2.0;
        QTest::addRow("2.5") << 2.5 << 0 << 2.0;
        QTest::addRow("not a half") << 2.8817 << 2 << 2.88;
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, rounded);
        QCOMPARE(tours::roundHalfEven(value, places), rounded);
    }

    // committedPayer maps its two flags to a payer: both set gives Contract, only the second gives
    // DriverCollect, and neither gives ClientResp. defaultPayer matches texts exactly and by case,
    // falling back to ClientResp for "" or "contract". payerFromText gives None for a text it does
    // not know, such as one with a trailing dot.
    void payers()
    {
        QCOMPARE(committedPayer(true, true), Payer::Contract);
        QCOMPARE(committedPayer(false, true), Payer::DriverCollect);
        QCOMPARE(committedPayer(false, false), Payer::ClientResp);
        QCOMPARE(payerText(Payer::DriverCollect), "Driver Collect");
        QCOMPARE(payerText(Payer::ClientResp), "Client Resp");
        QCOMPARE(defaultPayer("Driver Collect"), Payer::DriverCollect);
        QCOMPARE(defaultPayer("Contract"), Payer::Contract);
        QCOMPARE(defaultPayer(""), Payer::ClientResp);
        QCOMPARE(defaultPayer("contract"), Payer::ClientResp);
        QCOMPARE(payerFromText("Client Resp."), Payer::None);
    }

    // busCommission returns a per-day commission and the share. A nonzero percent takes that share
    // of the lease, 675 × 0.1 = 67.5, over any fixed amount; with a percent of 0 the fixed amount
    // is the per-day figure. Both print to 15 significant digits, so a third of 10 is
    // 3.33333333333333.
    void busCommissionItems_data()
    {
        QTest::addColumn<double>("lease");
        QTest::addColumn<double>("amount");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("perDay");
        QTest::addColumn<QString>("share");
        QTest::addRow("a share of the lease") << 500.0 << 0.0 << 0.1 << "50"
                                              << "0.1";
        QTest::addRow("a fixed amount") << 500.0 << 35.0 << 0.0 << "35"
                                        << "0";
        QTest::addRow("both: the share wins") << 675.0 << 35.0 << 0.1 << "67.5"
                                              << "0.1";
        QTest::addRow("neither") << 500.0 << 0.0 << 0.0 << "0"
                                 << "0";
        QTest::addRow("a third") << 10.0 << 0.0 << 1.0 / 3 << "3.33333333333333"
                                 << "0.333333333333333";
    }
    void busCommissionItems()
    {
        QFETCH(double, lease);
        QFETCH(double, amount);
        QFETCH(double, percent);
        const BusCommission c = busCommission(lease, amount, percent);
        QTEST(c.perDay, "perDay");
        QTEST(c.share, "share");
    }

    // A nonzero per-day text wins outright, even over a share and a typed rate. Only when it reads
    // 0 does the commission become share × bus rate. That rate is read whole, currency and
    // grouping included, so "$1,200" × 0.1 = 120, and letters give 0.
    void commissionOnBusChoice_data()
    {
        QTest::addColumn<QString>("perDay");
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("busRate");
        QTest::addColumn<QString>("commission");
        QTest::addRow("the lease share, not the typed rate") << "100"
                                                             << "0.1"
                                                             << "1200"
                                                             << "100";
        QTest::addRow("a fixed amount") << "50"
                                        << "0"
                                        << ""
                                        << "50";
        QTest::addRow("nothing, rate empty") << "0"
                                             << "0"
                                             << ""
                                             << "0";
        QTest::addRow("nothing, rate typed") << "0"
                                             << "0"
                                             << "900"
                                             << "0";
        QTest::addRow("a rate with grouping reads whole") << "0"
                                                          << "0.1"
                                                          << "$1,200"
                                                          << "120";
        QTest::addRow("a rate of letters") << "0"
                                           << "0.1"
                                           << "abc"
                                           << "0";
    }
    void commissionOnBusChoice()
    {
        QFETCH(QString, perDay);
        QFETCH(QString, share);
        QFETCH(QString, busRate);
        QTEST(tours::commissionOnBusChoice(perDay, share, busRate), "commission");
    }

    // The commission applies only when the bus rate looks like a number and a rate type is given.
    // Then share × rate goes to the per-day or per-month text by type, and the other text gets 0.
    // The rate is read by its leading number, so "$1200" passes yet gives 0 and "1,200" gives 0.1.
    // When the commission does not apply, both texts are empty.
    void commissionByRateType_data()
    {
        QTest::addColumn<QString>("share");
        QTest::addColumn<QString>("busRate");
        QTest::addColumn<QString>("rateType");
        QTest::addColumn<bool>("applies");
        QTest::addColumn<QString>("perDay");
        QTest::addColumn<QString>("perMonth");
        QTest::addRow("per day") << "0.1"
                                 << "1200" << kPerDay << true << "120"
                                 << "0";
        QTest::addRow("per month") << "0.1"
                                   << "1200" << kPerMonth << true << "0"
                                   << "120";
        QTest::addRow("fixed-amount bus") << "0"
                                          << "1200" << kPerDay << true << "0"
                                          << "0";
        QTest::addRow("dollar sign passes but reads 0") << "0.1"
                                                        << "$1200" << kPerDay << true << "0"
                                                        << "0";
        QTest::addRow("grouping passes, reads its leading number") << "0.1"
                                                                   << "1,200" << kPerDay << true << "0.1"
                                                                   << "0";
        QTest::addRow("empty rate") << "0.1"
                                    << "" << kPerDay << false << ""
                                    << "";
        QTest::addRow("letters") << "0.1"
                                 << "12abc" << kPerDay << false << ""
                                 << "";
        QTest::addRow("no rate type") << "0.1"
                                      << "1200"
                                      << "" << false << ""
                                      << "";
    }
    void commissionByRateType()
    {
        QFETCH(QString, share);
        QFETCH(QString, busRate);
        QFETCH(QString, rateType);
        const CommissionByRateType c = tours::commissionByRateType(share, busRate, rateType);
        QTEST(c.applies, "applies");
        QTEST(c.perDay, "perDay");
        QTEST(c.perMonth, "perMonth");
    }

    // looksNumeric accepts money-style text: blanks around, a currency sign, grouping, parentheses
    // for a negative, an exponent or a trailing sign. It rejects an empty text, a sign alone, a
    // second decimal point, and letters after the number.
    void looksNumeric_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addRow("plain") << "1200" << true;
        QTest::addRow("blanks around") << " 12.5 " << true;
        QTest::addRow("currency and grouping") << "$1,200.00" << true;
        QTest::addRow("negative in parentheses") << "($5.00)" << true;
        QTest::addRow("exponent") << "1e3" << true;
        QTest::addRow("trailing sign") << "5-" << true;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("letters") << "abc" << false;
        QTest::addRow("number then letters") << "12abc" << false;
        QTest::addRow("sign alone") << "-" << false;
        QTest::addRow("two points") << "1.2.3" << false;
    }
    void looksNumeric()
    {
        QFETCH(QString, text);
        QTEST(tours::looksNumeric(text), "numeric");
    }
};

ZV_TEST_MAIN(TestPricing)
#include "tst_pricing.moc"
