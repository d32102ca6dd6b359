#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The columns of a tour's bus line, as the tour editor's line grid holds
// them and every reader takes them: the editor, its save and load, the
// daily and monthly invoice generators and the data generator. A line is
// one text per column, in this order; the order is a shared format, so a
// column is only ever addressed by its name here.
namespace invoicing::tourline {

enum Column : int {
    colNumber, // "#": the line number
    colBus,    // "Bus/Trailer"
    colBusID,  // hidden
    colStartDate,
    colEndDate,
    colDriver,
    colDriverID, // hidden
    colAddDriver,
    colAddDriverID, // hidden
    colBusBudget,
    colBusContractAmt,
    colBusDriverCollectAmt,
    colBusClientAmt,
    colDiscountDays,
    colTravelInDays,
    colTravelOutDays,
    colTourDays,
    colBilledDays,
    colBilledMonths,
    colTotalMiles,
    colNotes,
    colBusRate,
    colBusRateType, // "Per Day" or "Per Month"
    colBusTotal,
    colBusPmtMethod, // "Contract", "Driver Collect" or "Client Resp"
    colDriverRate,
    colDriverTotal,
    colDriverPmtMethod,
    colAddDriverRate,
    colAddDriverTotal,
    colAddDriverPmtMethod,
    colDOTRate,
    colDOTRateType,
    colDOTTotal,
    colDOTPmtMethod,
    colSatelliteRate,
    colSatelliteRateType,
    colSatelliteTotal,
    colSatellitePmtMethod,
    colInternetRate,
    colInternetRateType,
    colInternetTotal,
    colInternetPmtMethod,
    colHotelBuyOutRate,
    colHotelBuyOutTotal,
    colHotelBuyOutPmtMethod,
    colInteriorCleanRate,
    colInteriorCleanTotal,
    colInteriorCleanPmtMethod,
    colBusWashRate,
    colBusWashTotal,
    colBusWashPmtMethod,
    colLinenRate,
    colLinenTotal,
    colLinenPmtMethod,
    colGeneratorRate,
    colGeneratorTotal,
    colGeneratorPmtMethod,
    colFuelRate,
    colFuelTotal,
    colFuelPmtMethod,
    colEngineRate,
    colEngineTotal,
    colEnginePmtMethod,
    // Headed "Misc. Total" like colMiscTotal; it holds the charge stored as CarpetTotal.
    colCarpetTotal,
    colCarpetPmtMethod,
    colCleaningTotal,
    colCleaningPmtMethod,
    colPermitsTotal,
    colPermitsPmtMethod,
    colMiscDesc,
    colMiscTotal,
    colMiscPmtMethod,
    colPayrollFeeTotal,
    colPayrollFeePmtMethod,
    colAdminTotal,
    colAdminPmtMethod,
    colPickupDate,
    colPickupLocation,
    colPickupAddress,
    colPickupCity,
    colPickupState,
    colPickupZip,
    colPickupPhone,
    colPickupContacts,
    colHotelRoomAtPickup,
    colFirstDrive,
    colEndingDate,
    colEndingLocation,
    colEndingAddress,
    colEndingCity,
    colEndingState,
    colEndingZip,
    colEndingPhone,
    colMinimumBunks,
    colPassengers,
    colPickupNotes,
    colCommissionPerDay,
    colCommissionPerMonth,
    colMisc2Description, // of the charge in colCarpetTotal
    colMisc3Description, // of the payroll fee
    colMisc4Description, // of the admin charge
    ColumnCount
};
static_assert(ColumnCount == 102, "a bus line has 102 columns");

// The header of each column, in order.
const std::array<QString, ColumnCount>& headers();

// The columns shown through the money format.
const QList<int>& moneyColumns();

// The cell of a line, or an empty text where the line is shorter.
inline QString cell(const QStringList& line, int col)
{
    return col < line.size() ? line.at(col) : QString();
}

} // namespace invoicing::tourline
