#include "core/CompanySettings.h"

#include "core/Globals.h"
#include "core/Mail.h"
#include "core/Screen.h"
#include "platform/db/Database.h"

namespace core {

namespace {
const char* const kAmountColumns[16] = {"SatelliteRate", "InternetRate", "HotelBuyOutRate", "SuppliesRate",
                                        "BusWashRate",   "LinenRate",    "GeneratorRate",   "FuelRate",
                                        "EngineRate",    "CarpetTotal",  "CleaningTotal",   "PermitTotal",
                                        "MiscTotal",     "DOTRate",      "PayrollFeeRate",  "AdminFeeRate"};
const char* const kPayerColumns[18] = {
    "SatelliteContract", "InternetContract",  "HotelBuyOutContract", "SuppliesContract", "BusWashContract",
    "LinenContract",     "GeneratorContract", "FuelContract",        "EngineContract",   "CarpetContract",
    "CleaningContract",  "PermitContract",    "MiscContract",        "DOTContract",      "PayrollFeeContract",
    "AdminContract",     "BusContract",       "DriverContract"};
} // namespace

void LoadCompanySettings()
{
    const auto row = db::selectFirst("SELECT * FROM Company ORDER BY ID LIMIT 1");
    if (!row) {
        Screens::load("frmCompanyInfo");
        return;
    }
    const db::Row& r = *row;
    gCompanyName = r.text("Name");
    gCompanyAddress1 = r.text("Address1");
    gCompanyAddress2 = r.text("Address2");
    gCompanyCity = r.text("City");
    gCompanyState = r.text("State");
    gCompanyZip = r.text("Zip");
    gCompanyPhone = r.text("Phone");
    gCompanyFax = r.text("Fax");
    gCompanyEmail = r.text("Email");
    gCompanyWebsite = r.text("Website");
    gKeyPressDelay = r.number("KeyPressDelay");
    gTaxRate = r.number("TaxRate");
    gMaintenanceEmail = r.text("MaintenanceEmail");
    gEmailFromAddress = r.text("EmailFromAddress");
    gEmailFromName = r.text("EmailFromName");
    gEmailServer = r.text("EmailServer");
    gQBFactor = 0.9;
    gEmailServerUser = r.text("EmailServerUser");
    // The server password is a workstation setting; the shared table's column is not read.
    gEmailServerPassword = workstationMailPassword();
    for (int i = 0; i < 16; ++i) {
        gDefaultRate[i] = r.number(QString::fromLatin1(kAmountColumns[i]));
        gDefaultPayer[i] = r.text(QString::fromLatin1(kPayerColumns[i]));
    }
    gDefaultPayer[16] = r.text("BusContract");
    gDefaultPayer[17] = r.text("DriverContract");
    for (int i = 0; i < 18; ++i)
        gTaxable[i] = r.number("Tax" + QString::number(i)) != 0.0;
}

} // namespace core
