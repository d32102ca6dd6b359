#pragma once

#include <QString>

#include <array>

// The login state, the company settings in memory, the per-charge tables,
// the accounting constants and the screen-open flags that every screen may read.

// Login state: written by a successful login, never cleared during the run.
inline qint64 gUserID = 0;
inline QString gUserType;
inline QString gUsername;

// Company settings, filled by LoadCompanySettings from the Company row.
inline QString gCompanyName;
inline QString gCompanyAddress1;
inline QString gCompanyAddress2;
inline QString gCompanyCity;
inline QString gCompanyState;
inline QString gCompanyZip;
inline QString gCompanyPhone;
inline QString gCompanyFax;
inline QString gCompanyEmail;
inline QString gCompanyWebsite;
inline double gKeyPressDelay = 0.0;
inline double gTaxRate = 0.0;
inline QString gMaintenanceEmail;
inline QString gEmailFromAddress;
inline QString gEmailFromName;
inline QString gEmailServer;
inline QString gEmailServerUser;
inline QString gEmailServerPassword;

// Constants of the accounting sync.
inline double gQBFactor = 0.0;
inline double gQBOffset = 0.0;

// Per-charge tables. gDefaultRate and gDefaultPayer follow the charge-type
// order; gTaxable follows the numbering of the Company columns Tax0..Tax17.
inline std::array<double, 16> gDefaultRate{};
inline std::array<QString, 19> gDefaultPayer{};
inline std::array<bool, 19> gTaxable{};

// Screen-open flags: set by a screen's load, cleared by its unload.
inline bool gScheduleNavigatorOpen = false;
inline bool gTaskNavigatorOpen = false;
inline bool gRentalEntryOpen = false;
inline bool gBusExpenseNavigatorOpen = false;

// Configuration values from config.txt, filled once by ReadConfigFile.
inline QString gConnectionString;
inline QString gImageFolder;
inline QString gLeaseFolder;
inline QString gDocumentFolder;
inline QString gQBOwnerAccountSuffix;
inline QString gQBDriverAccountPrefix;
inline QString gQBAccountDefault;
inline QString gQBAccountTrailer;
inline QString gQBAccountEngine;
inline QString gQBAccountDriver;
inline QString gQBAccountLinen;
inline QString gQBAccountBusWash;
inline QString gQBAccountAddDriver;

namespace core {

// Charge types in the order of gDefaultRate and gDefaultPayer.
enum ChargeType {
    ctSatellite,
    ctInternet,
    ctHotelBuyOut,
    ctSupplies,
    ctBusWash,
    ctLinen,
    ctGenerator,
    ctFuel,
    ctEngine,
    ctCarpet,
    ctCleaning,
    ctPermit,
    ctMisc,
    ctDOT,
    ctPayrollFee,
    ctAdmin,
    ctBus,
    ctDriver
};

// Puts every value above back to its starting state (a new run; tests).
void resetGlobals();

} // namespace core
