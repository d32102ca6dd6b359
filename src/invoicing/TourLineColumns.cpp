/*
 * Keeps one table that pairs each bus-line column with its header text and a flag for amounts, and
 * checks at compile time that the table has one row per Column and lists them in enum order.
 * headers() and moneyColumns() each build their answer from that table on their first call and
 * afterwards hand back a reference to the same static object. A column is added by putting it in
 * the enum and a row for it at the matching place in the table; the two static_asserts stop the
 * build when the two disagree.
 */
#include "invoicing/TourLineColumns.h"

#include <iterator>

namespace invoicing::tourline {

namespace {

// One row of the column table: which column, its header text and whether the column holds an
// amount. The header is a string literal, so the pointer stays valid for the whole program.
struct ColumnInfo {
    Column column;
    const char* header;
    bool money;
};

// Every column with its header and whether it holds an amount, in order.
constexpr ColumnInfo kColumns[] = {
    {colNumber, "#", false},
    {colBus, "Bus/Trailer", false},
    {colBusID, "BusID", false},
    {colStartDate, "Start Date", false},
    {colEndDate, "End Date", false},
    {colDriver, "Driver", false},
    {colDriverID, "DriverID", false},
    {colAddDriver, "Add. Driver", false},
    {colAddDriverID, "Add. Driver ID", false},
    {colBusBudget, "Bus Budget", true},
    {colBusContractAmt, "Bus Contract Amt.", true},
    {colBusDriverCollectAmt, "Bus Driver Collect Amt.", true},
    {colBusClientAmt, "Bus Client Amt.", true},
    {colDiscountDays, "Discount Days", false},
    {colTravelInDays, "Travel In Days", false},
    {colTravelOutDays, "Travel Out Days", false},
    {colTourDays, "Tour Days", false},
    {colBilledDays, "Billed Days", false},
    {colBilledMonths, "Billed Months", false},
    {colTotalMiles, "Total Miles", false},
    {colNotes, "Notes", false},
    {colBusRate, "Bus Rate", true},
    {colBusRateType, "Rate Type", false},
    {colBusTotal, "Bus Total", true},
    {colBusPmtMethod, "Bus Pmt Method", false},
    {colDriverRate, "Driver Rate", true},
    {colDriverTotal, "Driver Total", true},
    {colDriverPmtMethod, "Driver Pmt Method", false},
    {colAddDriverRate, "Add. Driver Rate", true},
    {colAddDriverTotal, "Add. Driver Total", true},
    {colAddDriverPmtMethod, "Add. Driver Pmt Method", false},
    {colDOTRate, "DOT Rate", true},
    {colDOTRateType, "Rate Type", false},
    {colDOTTotal, "DOT Total", true},
    {colDOTPmtMethod, "DOT Pmt Method", false},
    {colSatelliteRate, "Satellite Rate", true},
    {colSatelliteRateType, "Rate Type", false},
    {colSatelliteTotal, "Satellite Total", true},
    {colSatellitePmtMethod, "Satellite Pmt Method", false},
    {colInternetRate, "Internet Rate", true},
    {colInternetRateType, "Rate Type", false},
    {colInternetTotal, "Internet Total", true},
    {colInternetPmtMethod, "Internet Pmt Method", false},
    {colHotelBuyOutRate, "Hotel Buy Out Rate", true},
    {colHotelBuyOutTotal, "Hotel Buy Out Total", true},
    {colHotelBuyOutPmtMethod, "Hotel Buy Out Pmt Method", false},
    {colInteriorCleanRate, "Interior Clean Rate", true},
    {colInteriorCleanTotal, "Interior Clean Rate Total", true},
    {colInteriorCleanPmtMethod, "Interior Clean Pmt Method", false},
    {colBusWashRate, "Bus Wash Rate", true},
    {colBusWashTotal, "Bus Wash Total", true},
    {colBusWashPmtMethod, "Bus Wash Pmt Method", false},
    {colLinenRate, "Linen Rate", true},
    {colLinenTotal, "Linen Total", true},
    {colLinenPmtMethod, "Linen Pmt Method", false},
    {colGeneratorRate, "Generator Rate", true},
    {colGeneratorTotal, "Generator Total", true},
    {colGeneratorPmtMethod, "Generator Pmt Method", false},
    {colFuelRate, "Fuel Rate", true},
    {colFuelTotal, "Fuel Total", true},
    {colFuelPmtMethod, "Fuel Pmt Method", false},
    {colEngineRate, "Engine Rate", true},
    {colEngineTotal, "Engine Total", true},
    {colEnginePmtMethod, "Engine Pmt Method", false},
    {colCarpetTotal, "Misc. Total", true},
    {colCarpetPmtMethod, "Misc. Pmt Method", false},
    {colCleaningTotal, "Cleaning Total", true},
    {colCleaningPmtMethod, "Cleaning Pmt Method", false},
    {colPermitsTotal, "Permits Total", true},
    {colPermitsPmtMethod, "Permits Pmt Method", false},
    {colMiscDesc, "Misc. Desc.", false},
    {colMiscTotal, "Misc. Total", true},
    {colMiscPmtMethod, "Misc. Pmt Method", false},
    {colPayrollFeeTotal, "Payroll Fee Total", true},
    {colPayrollFeePmtMethod, "Payroll Fee Pmt Method", false},
    {colAdminTotal, "Admin Total", true},
    {colAdminPmtMethod, "Admin Pmt Method", false},
    {colPickupDate, "Pickup Date", false},
    {colPickupLocation, "Pickup Location", false},
    {colPickupAddress, "Pickup Address", false},
    {colPickupCity, "Pickup City", false},
    {colPickupState, "Pickup State", false},
    {colPickupZip, "Pickup Zip", false},
    {colPickupPhone, "Pickup Phone", false},
    {colPickupContacts, "Pickup Contact(s)", false},
    {colHotelRoomAtPickup, "Hotel Room At Pickup", false},
    {colFirstDrive, "First Drive", false},
    {colEndingDate, "Ending Date", false},
    {colEndingLocation, "Ending Location", false},
    {colEndingAddress, "Ending Address", false},
    {colEndingCity, "Ending City", false},
    {colEndingState, "Ending State", false},
    {colEndingZip, "Ending Zip", false},
    {colEndingPhone, "Ending Phone", false},
    {colMinimumBunks, "Minimum Bunks", false},
    {colPassengers, "Passengers", false},
    {colPickupNotes, "Pickup Notes", false},
    {colCommissionPerDay, "Bus/Trailer Commision/Day", true},
    {colCommissionPerMonth, "Bus/Trailer Commision/Month", true},
    {colMisc2Description, "Misc 2 Description", false},
    {colMisc3Description, "Misc 3 Description", false},
    {colMisc4Description, "Misc 4 Description", false},
};
// A column added to the enum without a table row, or a row without an enum entry, stops the build
// here; with ColumnCount at 102 the table needs exactly 102 rows.
static_assert(std::size(kColumns) == ColumnCount);

// Runs at compile time and returns false at the first row whose column differs from its index. For
// example, if the rows for colBusRate (21) and colBusRateType (22) were swapped, row 21 would hold
// 22 and the check would fail.
constexpr bool inOrder()
{
    for (int c = 0; c < ColumnCount; ++c)
        if (kColumns[c].column != c)
            return false;
    return true;
}
// headers() relies on this check, because it reads kColumns[c] as the row of column c.
static_assert(inOrder(), "each column stands at its own index");

} // namespace

// The array is filled on the first call only. A function-local static is initialised once,
// thread-safely since C++11, and every caller gets a reference to that one array.
const std::array<QString, ColumnCount>& headers()
{
    static const std::array<QString, ColumnCount> out = [] {
        std::array<QString, ColumnCount> h;
        // The headers are plain ASCII, so fromLatin1 turns them into QStrings unchanged.
        for (int c = 0; c < ColumnCount; ++c)
            h[size_t(c)] = QString::fromLatin1(kColumns[c].header);
        return h;
    }();
    return out;
}

// Lists, in table order, the column number of each row flagged as money. The list therefore starts
// 9, 10, 11, 12 (Bus Budget through Bus Client Amt.) and continues with 21 (Bus Rate) and 23 (Bus
// Total).
const QList<int>& moneyColumns()
{
    // Built once on first use, like headers(); callers share this one list.
    static const QList<int> out = [] {
        QList<int> cols;
        for (const ColumnInfo& c : kColumns)
            if (c.money)
                cols << c.column;
        return cols;
    }();
    return out;
}

} // namespace invoicing::tourline
