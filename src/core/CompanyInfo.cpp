#include "core/CompanyInfo.h"

#include "core/Globals.h"
#include "platform/TextFormat.h"

namespace core {

const std::array<ChargeRow, 18>& PricingRows()
{
    static const std::array<ChargeRow, 18> rows{{
        {ctBus, "Bus/Trailer", "", nullptr, "BusContract", "Bus", 0},
        {ctDriver, "Driver/Add. Driver", "", nullptr, "DriverContract", "Driver", 1},
        {ctDOT, "DOT/IFTA", "Rate/Day", "DOTRate", "DOTContract", "DOT", 2},
        {ctSatellite, "Satellite", "Rate/Day", "SatelliteRate", "SatelliteContract", "Satellite", 3},
        {ctInternet, "Internet", "Rate/Day", "InternetRate", "InternetContract", "Internet", 4},
        {ctHotelBuyOut, "Hotel Buy Out", "Rate/Day", "HotelBuyOutRate", "HotelBuyOutContract", "Hotel", 5},
        {ctSupplies, "Interior Clean", "Rate/Wk", "SuppliesRate", "SuppliesContract", "Supplies", 6},
        {ctBusWash, "Bus Wash", "Rate/Wk", "BusWashRate", "BusWashContract", "BusWash", 7},
        {ctLinen, "Linens", "Rate/Wk", "LinenRate", "LinenContract", "Linen", 8},
        {ctGenerator, "Generator Svc.", "Rate/Wk", "GeneratorRate", "GeneratorContract", "Generator", 9},
        {ctFuel, "Fuel Est.", "Rate/Mi", "FuelRate", "FuelContract", "Fuel", 10},
        {ctEngine, "Engine Svc.", "Rate/Mi", "EngineRate", "EngineContract", "Engine", 11},
        {ctCleaning, "End of Tour Cleaning", "", "CleaningTotal", "CleaningContract", "Cleaning", 13},
        {ctPermit, "Permits/Tolsl/Parking", "", "PermitTotal", "PermitContract", "Permit", 14},
        {ctMisc, "Overdrives", "", "MiscTotal", "MiscContract", "Misc", 15},
        {ctCarpet, "Flights/Other", "", "CarpetTotal", "CarpetContract", "Carpet", 12},
        {ctPayrollFee, "Wraps/Other", "", "PayrollFeeRate", "PayrollFeeContract", "PayrollFee", 16},
        {ctAdmin, "Co-Driver", "", "AdminFeeRate", "AdminContract", "Admin", 17},
    }};
    return rows;
}

QString PayerFromOptions(bool contract, bool driver)
{
    if (contract)
        return kPayerContract;
    if (driver)
        return kPayerDriverCollect;
    return kPayerClientResp;
}

PayerOption PayerOptionFor(const QString& storedPayer)
{
    if (storedPayer == kPayerContract)
        return PayerOption::Contract;
    if (storedPayer == kPayerDriverCollect)
        return PayerOption::DriverCollect;
    return PayerOption::ClientResp;
}

bool KeyPressDelayAccepted(const QString& text)
{
    return platform::Val(text) >= 1.0;
}

std::optional<db::Row> ReadCompanyRow()
{
    return db::selectFirst("SELECT * FROM Company ORDER BY ID LIMIT 1");
}

void WriteCompanyRow(const db::Values& values)
{
    db::Transaction t;
    if (const auto row = db::selectFirst("SELECT ID FROM Company ORDER BY ID LIMIT 1"))
        db::update("Company", values, {{"ID", row->integer("ID")}});
    else
        db::insert("Company", values);
    t.commit();
}

} // namespace core
