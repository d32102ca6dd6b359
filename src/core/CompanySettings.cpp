/*
 * Copies the first Company row into the program's globals at start-up. Plain settings are read
 * column by column; the per-charge default rates and payers come from the CompanyChargeColumns
 * table by charge type, and the eighteen taxable flags from Tax0 to Tax17. The mail password and
 * gQBFactor are not taken from the row.
 */
#include "core/CompanySettings.h"

#include "core/CompanyInfo.h"
#include "core/Globals.h"
#include "core/Mail.h"
#include "core/Screen.h"
#include "platform/db/Database.h"

namespace core {

void LoadCompanySettings()
{
    const auto row = ReadCompanyRow();
    // With no row the settings screen opens for first entry, and every global keeps its earlier
    // value.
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
    // A fixed value, not a column of the row.
    gQBFactor = 0.9;
    gEmailServerUser = r.text("EmailServerUser");
    // The server password is a workstation setting; the shared table's column is not read.
    gEmailServerPassword = workstationMailPassword();
    const auto& columns = CompanyChargeColumns();
    // Index i is the charge type, so gDefaultRate and gDefaultPayer follow the order of
    // CompanyChargeColumns.
    for (size_t i = 0; i < columns.size(); ++i) {
        // Bus and Driver have a default payer only.
        if (columns[i].amount)
            gDefaultRate[i] = r.number(QString::fromLatin1(columns[i].amount));
        gDefaultPayer[i] = r.text(QString::fromLatin1(columns[i].payer));
    }
    // Any nonzero Tax column counts as taxable.
    for (int i = 0; i < 18; ++i)
        gTaxable[i] = r.number("Tax" + QString::number(i)) != 0.0;
}

} // namespace core
