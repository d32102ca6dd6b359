/*
 * Holds worked bus-line pricing cases, each with its inputs and the texts the editor should show.
 * One list is built once and shared by the tests that use it. Each Case starts from line(), which
 * sets only the name and dates; its block then fills in the boxes it needs and the expected
 * results. The expected budget, contract, driver-collect and client texts show which charges each
 * case counts. In the first case, bus 250 plus driver 300 make the budget 550.
 */
#pragma once

// Worked bus lines, priced once by the pricing rule and once through the tour
// editor's boxes. Every box not named holds what a reset editor holds when
// the company defaults are all 0 and every default payer is "Contract".

#include "tours/Pricing.h"

#include <QDate>
#include <QString>

#include <map>
#include <vector>

namespace pricingcases {

// One priced line. The first group of fields is what is typed into the editor, and the second
// group is the texts the editor should show.
struct Case {
    const char* name = "";
    QDate start;
    QDate end;
    QString discountDays, travelIn, travelOut, totalMiles;
    // Bus rate type. Cases that leave it alone price the bus per day, and only the monthly case
    // sets kPerMonth.
    QString busRateType = tours::kPerDay;
    // Rate box text for each charge. Charges that are not named keep their reset value.
    std::map<tours::Charge, QString> rates;   // rate boxes
    // Totals typed directly into a charge's total box. The expected total for such a charge is the
    // same text.
    std::map<tours::Charge, QString> entered; // entered total boxes
    // Payer for each named charge. Charges that are not named keep the default payer, "Contract".
    std::map<tours::Charge, tours::Payer> payers;
    // Expected texts.
    QString tourDays, billedDays, billedMonths;
    // Expected total box text. A charge missing from this map is expected to show "0", as
    // expectedTotal returns.
    std::map<tours::Charge, QString> totals; // charges not named total "0" (entered ones: their box)
    // Expected summary texts. The budget leaves out some charges. Here satellite, DOT, internet
    // and cleaning add to no budget.
    QString budget, contract, driverCollect, client;
};

// Starts a case with only its name and dates set. Every other field keeps its default, so each
// block below sets just what it tests.
inline Case line(const char* name, QDate start, QDate end)
{
    Case c;
    c.name = name;
    c.start = start;
    c.end = end;
    return c;
}

inline const std::vector<Case>& cases()
{
    using namespace tours;
    // Built by a lambda the first time cases() runs. Every later call returns the same vector.
    static const std::vector<Case> all = [] {
        std::vector<Case> v;
        {
            Case c = line("one day of a 31-day month", QDate(2025, 1, 15), QDate(2025, 1, 15));
            c.rates = {{chBus, "250"}, {chDriver, "300"}};
            c.tourDays = "1", c.billedDays = "1", c.billedMonths = "0.03";
            c.totals = {{chBus, "250"}, {chDriver, "300"}};
            c.budget = "550", c.contract = "550", c.driverCollect = "0", c.client = "0";
            v.push_back(c);
        }
        {
            // 86 tour days means 17 + 28 + 31 + 10. Months are 17/31 + 28/28 + 31/31 + 10/30 ≈
            // 2.88. Per-month charges multiply by 2.88, e.g. bus 3000 × 2.88 = 8640. Per-day
            // charges multiply by 86, e.g. driver 200 × 86 = 17200. The budget 25840 is only bus
            // plus driver.
            Case c = line("15 Jan to 10 Apr by the month", QDate(2025, 1, 15), QDate(2025, 4, 10));
            c.busRateType = kPerMonth;
            c.rates = {
                {chBus, "3000"}, {chDriver, "200"}, {chDOT, "100"}, {chSatellite, "50"}, {chInternet, "10"}};
            c.tourDays = "86", c.billedDays = "86", c.billedMonths = "2.88";
            c.totals = {{chBus, "8640"},
                        {chDriver, "17200"},
                        {chDOT, "288"},
                        {chSatellite, "144"},
                        {chInternet, "28.8"}};
            c.budget = "25840", c.contract = "25840", c.driverCollect = "0", c.client = "0";
            v.push_back(c);
        }
        {
            Case c = line("weekly charges over 10 billed days", QDate(2025, 1, 1), QDate(2025, 1, 10));
            c.rates = {{chSupplies, "70"}, {chBusWash, "70"}, {chLinen, "70"}, {chGenerator, "70"}};
            c.tourDays = "10", c.billedDays = "10", c.billedMonths = "0.32";
            // At ten billed days the generator doubles to 140, while supplies, bus wash and linen
            // stay 70.
            c.totals = {{chSupplies, "70"}, {chBusWash, "70"}, {chLinen, "70"}, {chGenerator, "140"}};
            c.budget = "0", c.contract = "0", c.driverCollect = "0", c.client = "0";
            v.push_back(c);
        }
        {
            Case c = line("weekly charges over 5 billed days", QDate(2025, 1, 1), QDate(2025, 1, 5));
            c.rates = {{chSupplies, "70"}, {chBusWash, "70"}, {chLinen, "70"}, {chGenerator, "70"}};
            c.tourDays = "5", c.billedDays = "5", c.billedMonths = "0.16";
            // At five days supplies total 70 × 5 / 7 = 50 and the generator 70. Bus wash and linen
            // fall to the default "0".
            c.totals = {{chSupplies, "50"}, {chGenerator, "70"}};
            c.budget = "0", c.contract = "0", c.driverCollect = "0", c.client = "0";
            v.push_back(c);
        }
        {
            Case c = line("budget split by payer", QDate(2025, 6, 1), QDate(2025, 6, 1));
            c.totalMiles = "100";
            c.rates = {{chBus, "1000"}, {chDriver, "300"}, {chFuel, "2"}, {chSatellite, "50"}};
            c.payers = {{chDriver, Payer::DriverCollect}, {chFuel, Payer::ClientResp}};
            c.tourDays = "1", c.billedDays = "1", c.billedMonths = "0.03";
            c.totals = {{chBus, "1000"}, {chDriver, "300"}, {chFuel, "200"}, {chSatellite, "50"}};
            // Budget 1000 + 300 + 200 = 1500, with satellite left out. Contract keeps only the
            // bus, because driver and fuel go to their own payers.
            c.budget = "1500", c.contract = "1000", c.driverCollect = "300", c.client = "200";
            v.push_back(c);
        }
        {
            Case c = line("travel days and a hotel night", QDate(2025, 1, 5), QDate(2025, 1, 20));
            c.travelIn = "2", c.travelOut = "1";
            c.rates = {{chDriver, "100"}, {chHotelBuyOut, "150"}, {chEngine, "0.25"}};
            c.totalMiles = "1234.5";
            c.entered = {{chPermit, "25"}, {chCleaning, "400"}, {chAdmin, "12"}};
            c.payers = {{chPermit, Payer::ClientResp}, {chAdmin, Payer::DriverCollect}};
            // 16 tour days, plus 2 travel days in and 1 out, gives 19 billed days. Driver 100 × 19
            // = 1900. Engine 0.25 per mile × 1234.5 miles = 308.625.
            c.tourDays = "16", c.billedDays = "19", c.billedMonths = "0.52";
            c.totals = {{chDriver, "1900"}, {chHotelBuyOut, "150"}, {chEngine, "308.625"},
                        {chPermit, "25"},   {chCleaning, "400"},    {chAdmin, "12"}};
            // Budget is every total except cleaning. Contract is that minus permit 25 and admin
            // 12, which are paid by client and driver.
            c.budget = "2395.625", c.contract = "2358.625", c.driverCollect = "12", c.client = "25";
            v.push_back(c);
        }
        {
            Case c = line("discount days beyond the line", QDate(2025, 1, 15), QDate(2025, 1, 15));
            c.discountDays = "5";
            c.rates = {{chDriver, "300"}, {chSupplies, "70"}};
            // Billed days can go negative: 1 tour day − 5 discount days = −4. Driver gives 300 ×
            // −4 = −1200, and supplies give 70 × −4 / 7 = −40.
            c.tourDays = "1", c.billedDays = "-4", c.billedMonths = "0.03";
            c.totals = {{chDriver, "-1200"}, {chSupplies, "-40"}};
            c.budget = "-1200", c.contract = "-1200", c.driverCollect = "0", c.client = "0";
            v.push_back(c);
        }
        {
            Case c = line("typed texts read by their leading number", QDate(2025, 1, 5), QDate(2025, 1, 20));
            // Each box reads only its leading number. "abc" and "$12" give 0, and "1,250" gives 1,
            // so billed days become 16 + 1 = 17.
            c.discountDays = "abc", c.travelIn = "1,250", c.travelOut = "$12";
            c.rates = {{chBus, "1,200"}, {chDriver, "$300"}, {chAddDriver, "abc"}};
            c.tourDays = "16", c.billedDays = "17", c.billedMonths = "0.52";
            // Bus "1,200" is read as 1 per day × 17 = 17. Driver "$300" and the extra driver "abc"
            // read 0, so they stay at the default "0".
            c.totals = {{chBus, "17"}};
            c.budget = "17", c.contract = "17", c.driverCollect = "0", c.client = "0";
            v.push_back(c);
        }
        {
            Case c = line("end before start", QDate(2025, 1, 10), QDate(2025, 1, 5));
            c.rates = {{chBus, "100"}};
            // Days count as end − start + 1 = 5 − 10 + 1 = −4. Months are −4/31 ≈ −0.13, and the
            // bus total is 100 × −4 = −400.
            c.tourDays = "-4", c.billedDays = "-4", c.billedMonths = "-0.13";
            c.totals = {{chBus, "-400"}};
            c.budget = "-400", c.contract = "-400", c.driverCollect = "0", c.client = "0";
            v.push_back(c);
        }
        return v;
    }();
    return all;
}

// The text a charge's total box must show for a case.
inline QString expectedTotal(const Case& c, tours::Charge charge)
{
    // Looks the charge up among the named totals and falls back to "0" for any other charge.
    const auto it = c.totals.find(charge);
    return it != c.totals.end() ? it->second : QStringLiteral("0");
}

} // namespace pricingcases
