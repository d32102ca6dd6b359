/*
 * Holds the fixed tables behind the company settings screen and the rules that go with them.
 * CompanyChargeColumns is indexed by charge type and names the Company columns for each charge's
 * default amount and payer; PricingRows lists the rows in screen order, each reaching its columns
 * again through its chargeType. The payer helpers turn option flags into a stored payer text and
 * back, and the last two functions read and rewrite the single Company row.
 */
#include "core/CompanyInfo.h"

#include "core/Globals.h"
#include "platform/TextFormat.h"

namespace core {

const std::array<ChargeColumns, 18>& CompanyChargeColumns()
{
    // The position here is the charge type; the last two entries, Bus and Driver, have a payer
    // column but no amount column.
    static const std::array<ChargeColumns, 18> columns{{
        {"SatelliteRate", "SatelliteContract"},
        {"InternetRate", "InternetContract"},
        {"HotelBuyOutRate", "HotelBuyOutContract"},
        {"SuppliesRate", "SuppliesContract"},
        {"BusWashRate", "BusWashContract"},
        {"LinenRate", "LinenContract"},
        {"GeneratorRate", "GeneratorContract"},
        {"FuelRate", "FuelContract"},
        {"EngineRate", "EngineContract"},
        {"CarpetTotal", "CarpetContract"},
        {"CleaningTotal", "CleaningContract"},
        {"PermitTotal", "PermitContract"},
        {"MiscTotal", "MiscContract"},
        {"DOTRate", "DOTContract"},
        {"PayrollFeeRate", "PayrollFeeContract"},
        {"AdminFeeRate", "AdminContract"},
        {nullptr, "BusContract"},
        {nullptr, "DriverContract"},
    }};
    return columns;
}

const std::array<ChargeRow, 18>& PricingRows()
{
    // Screen order, charge type and tax column differ: Flights/Other (ctCarpet) is drawn after
    // Overdrives yet writes Tax12, while End of Tour Cleaning, drawn earlier, writes Tax13.
    static const std::array<ChargeRow, 18> rows{{
        {ctBus, "Bus/Trailer", "", "Bus", 0},
        {ctDriver, "Driver/Add. Driver", "", "Driver", 1},
        {ctDOT, "DOT/IFTA", "Rate/Day", "DOT", 2},
        {ctSatellite, "Satellite", "Rate/Day", "Satellite", 3},
        {ctInternet, "Internet", "Rate/Day", "Internet", 4},
        {ctHotelBuyOut, "Hotel Buy Out", "Rate/Day", "Hotel", 5},
        {ctSupplies, "Interior Clean", "Rate/Wk", "Supplies", 6},
        {ctBusWash, "Bus Wash", "Rate/Wk", "BusWash", 7},
        {ctLinen, "Linens", "Rate/Wk", "Linen", 8},
        {ctGenerator, "Generator Svc.", "Rate/Wk", "Generator", 9},
        {ctFuel, "Fuel Est.", "Rate/Mi", "Fuel", 10},
        {ctEngine, "Engine Svc.", "Rate/Mi", "Engine", 11},
        {ctCleaning, "End of Tour Cleaning", "", "Cleaning", 13},
        {ctPermit, "Permits/Tolsl/Parking", "", "Permit", 14},
        {ctMisc, "Overdrives", "", "Misc", 15},
        {ctCarpet, "Flights/Other", "", "Carpet", 12},
        {ctPayrollFee, "Wraps/Other", "", "PayrollFee", 16},
        {ctAdmin, "Co-Driver", "", "Admin", 17},
    }};
    return rows;
}

QString PayerFromOptions(bool contract, bool driver)
{
    // Contract wins over the driver flag: PayerFromOptions(true, true) gives "Contract".
    if (contract)
        return kPayerContract;
    if (driver)
        return kPayerDriverCollect;
    return kPayerClientResp;
}

PayerOption PayerOptionFor(const QString& storedPayer)
{
    // The comparisons are exact and case-sensitive, so "contract" selects Client Resp.
    if (storedPayer == kPayerContract)
        return PayerOption::Contract;
    if (storedPayer == kPayerDriverCollect)
        return PayerOption::DriverCollect;
    return PayerOption::ClientResp;
}

bool KeyPressDelayAccepted(const QString& text)
{
    // By the leading number, "2.5 sec" is accepted, while "0.5" and a text with no number (read as
    // 0) are rejected.
    return platform::Val(text) >= 1.0;
}

std::optional<db::Row> ReadCompanyRow()
{
    // Ordering by ID keeps the choice stable when the table holds several rows.
    return db::selectFirst("SELECT * FROM Company ORDER BY ID LIMIT 1");
}

void WriteCompanyRow(const db::Values& values)
{
    // The look-up and the update or insert run in one transaction, committed only after the write
    // returns.
    db::Transaction t;
    if (const auto row = db::selectFirst("SELECT ID FROM Company ORDER BY ID LIMIT 1"))
        db::update("Company", values, {{"ID", row->integer("ID")}});
    else
        db::insert("Company", values);
    t.commit();
}

} // namespace core
