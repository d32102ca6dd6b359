/*
 * Maps each Charge, by its index, to the tour-line columns holding its rate, rate type, total,
 * payment method and description, with -1 where the charge has no such column. The table is built
 * at compile time by an immediately called lambda and must follow Charge's order, since code
 * indexes it by charge. Only four rows have a rate type (bus, DOT, satellite, internet), and the
 * six rows without a rate are the entered charges.
 */
#pragma once

#include "invoicing/TourLineColumns.h"
#include "tours/Pricing.h"

#include <array>

namespace tours {

// Where each charge of a bus line stands in the line's columns; -1 where
// the charge has no such column (an entered charge has no rate).
struct ChargeColumns {
    int rate;
    int rateType;
    int total;
    // The column of the charge's payment method, the payer picked on the screen.
    int payer;
    // Set only for four of the six entered charges; the others, cleaning and permits, have none.
    int description;
};

// In the order of Charge.
inline constexpr std::array<ChargeColumns, ChargeCount> kChargeColumns = [] {
    using namespace invoicing::tourline;
    // Row order follows the enum, not the column names: the row with colCarpetTotal takes its
    // description from colMisc2Description, and the payroll fee and admin rows take
    // colMisc3Description and colMisc4Description.
    return std::array<ChargeColumns, ChargeCount>{{
        {colBusRate, colBusRateType, colBusTotal, colBusPmtMethod, -1},
        {colDriverRate, -1, colDriverTotal, colDriverPmtMethod, -1},
        {colAddDriverRate, -1, colAddDriverTotal, colAddDriverPmtMethod, -1},
        {colDOTRate, colDOTRateType, colDOTTotal, colDOTPmtMethod, -1},
        {colSatelliteRate, colSatelliteRateType, colSatelliteTotal, colSatellitePmtMethod, -1},
        {colInternetRate, colInternetRateType, colInternetTotal, colInternetPmtMethod, -1},
        {colHotelBuyOutRate, -1, colHotelBuyOutTotal, colHotelBuyOutPmtMethod, -1},
        {colInteriorCleanRate, -1, colInteriorCleanTotal, colInteriorCleanPmtMethod, -1},
        {colBusWashRate, -1, colBusWashTotal, colBusWashPmtMethod, -1},
        {colLinenRate, -1, colLinenTotal, colLinenPmtMethod, -1},
        {colGeneratorRate, -1, colGeneratorTotal, colGeneratorPmtMethod, -1},
        {colFuelRate, -1, colFuelTotal, colFuelPmtMethod, -1},
        {colEngineRate, -1, colEngineTotal, colEnginePmtMethod, -1},
        {-1, -1, colCarpetTotal, colCarpetPmtMethod, colMisc2Description},
        {-1, -1, colCleaningTotal, colCleaningPmtMethod, -1},
        {-1, -1, colPermitsTotal, colPermitsPmtMethod, -1},
        {-1, -1, colMiscTotal, colMiscPmtMethod, colMiscDesc},
        {-1, -1, colPayrollFeeTotal, colPayrollFeePmtMethod, colMisc3Description},
        {-1, -1, colAdminTotal, colAdminPmtMethod, colMisc4Description},
    }};
}();

} // namespace tours
