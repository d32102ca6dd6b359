/*
 * Tests LoadCompanySettings, which copies the one Company row into the program's globals. With no
 * row, it asks for the frmCompanyInfo screen and leaves every global at zero or empty. With a row,
 * it reads each setting from its column, reads NULL as empty, keeps payer text exactly as stored,
 * and fills the rate, payer and tax arrays by index. The mail password comes only from the
 * workstation's environment and never from the table, and each reload overwrites every value from
 * the row as it is now.
 */
#include "core/CompanySettings.h"
#include "core/Globals.h"
#include "core/Screen.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QTemporaryDir>

class TestCompanySettings : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
    }

    void emptyTableAsksForTheSettingsScreen()
    {
        core::LoadCompanySettings();
        // Screens::requested lists the screens asked to open, so the empty table's only effect is
        // a request for the settings screen.
        QCOMPARE(core::Screens::requested(), QStringList{"frmCompanyInfo"});
        QCOMPARE(gCompanyName, QString());
        QCOMPARE(gKeyPressDelay, 0.0);
        QCOMPARE(gQBFactor, 0.0);
        QCOMPARE(gDefaultPayer[16], QString());
        QCOMPARE(gTaxable[0], false);
    }

    void everySettingComesFromItsColumn()
    {
        db::Values v{{"Name", "Brenlow Coaches"},
                     {"Address1", "1 Road"},
                     {"Address2", "Suite 2"},
                     {"City", "Nashville"},
                     {"State", "TN"},
                     {"Zip", "37201"},
                     {"Phone", "6155551234"},
                     {"Fax", "6155554321"},
                     {"Email", "office@example.com"},
                     {"Website", "example.com"},
                     {"KeyPressDelay", 1.5},
                     {"TaxRate", 7.25},
                     {"MaintenanceEmail", "shop@example.com"},
                     {"EmailFromAddress", "from@example.com"},
                     {"EmailFromName", "Office"},
                     {"EmailServer", "mail.example.com"}};
        // The 16 amount columns get 10 plus their position, so each gDefaultRate index can be
        // traced; e.g. CarpetTotal is at 9 and gives 19.
        const char* amounts[] = {"SatelliteRate", "InternetRate", "HotelBuyOutRate", "SuppliesRate",
                                 "BusWashRate",   "LinenRate",    "GeneratorRate",   "FuelRate",
                                 "EngineRate",    "CarpetTotal",  "CleaningTotal",   "PermitTotal",
                                 "MiscTotal",     "DOTRate",      "PayrollFeeRate",  "AdminFeeRate"};
        for (int i = 0; i < 16; ++i)
            v.push_back({amounts[i], 10.0 + i});
        v.push_back({"SatelliteContract", "Contract"});
        v.push_back({"CarpetContract", "Driver Collect"});
        v.push_back({"DOTContract", "Client Resp"});
        v.push_back({"BusContract", "Somebody Else"});
        v.push_back({"DriverContract", "Contract"});
        for (int i = 0; i < 18; ++i)
            v.push_back({"Tax" + QString::number(i), (i == 0 || i == 3) ? 1 : 0});
        db::insert("Company", v);

        core::LoadCompanySettings();
        QVERIFY(core::Screens::requested().isEmpty());
        QCOMPARE(gCompanyName, QString("Brenlow Coaches"));
        QCOMPARE(gCompanyAddress2, QString("Suite 2"));
        QCOMPARE(gCompanyState, QString("TN"));
        QCOMPARE(gCompanyWebsite, QString("example.com"));
        QCOMPARE(gKeyPressDelay, 1.5);
        QCOMPARE(gTaxRate, 7.25);
        QCOMPARE(gMaintenanceEmail, QString("shop@example.com"));
        QCOMPARE(gEmailServer, QString("mail.example.com"));
        QCOMPARE(gEmailServerUser, QString()); // NULL reads as empty
        // 0.9 here although no column above sets it, while the empty-table case leaves it at 0.
        QCOMPARE(gQBFactor, 0.9);
        QCOMPARE(gDefaultRate[0], 10.0);
        QCOMPARE(gDefaultRate[9], 19.0);  // CarpetTotal
        QCOMPARE(gDefaultRate[13], 23.0); // DOTRate
        QCOMPARE(gDefaultRate[15], 25.0); // AdminFeeRate
        QCOMPARE(gDefaultPayer[0], QString("Contract"));
        // Payers are indexed like the amounts, e.g. CarpetContract at 9 and DOTContract at 13,
        // with BusContract at 16 and DriverContract at 17.
        QCOMPARE(gDefaultPayer[9], QString("Driver Collect"));
        QCOMPARE(gDefaultPayer[13], QString("Client Resp"));
        QCOMPARE(gDefaultPayer[16], QString("Somebody Else")); // kept as stored
        QCOMPARE(gDefaultPayer[17], QString("Contract"));
        QCOMPARE(gDefaultPayer[1], QString()); // NULL payer
        QCOMPARE(gTaxable[0], true);           // bus
        QCOMPARE(gTaxable[3], true);           // satellite
        QCOMPARE(gTaxable[1], false);
        QCOMPARE(gTaxable[17], false);
    }

    void theMailPasswordIsTheWorkstationsNotTheTables()
    {
        QTemporaryDir config;
        // Points the config folder at an empty temporary folder, so only the environment variable
        // can supply a password.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("ZELVANTO_SMTP_PASSWORD", "from-this-workstation");
        db::insert("Company", {{"Name", "Brenlow Coaches"},
                               {"EmailServerUser", "office"},
                               {"EmailServerPassword", "kept-in-the-table"}});
        core::LoadCompanySettings();
        QCOMPARE(gEmailServerUser, QString("office"));
        QCOMPARE(gEmailServerPassword, QString("from-this-workstation"));

        qunsetenv("ZELVANTO_SMTP_PASSWORD");
        core::LoadCompanySettings();
        // With the variable gone the password is empty, even though the table still holds one.
        QCOMPARE(gEmailServerPassword, QString()); // no workstation setting: none, never the table's
        // Restored so later tests see the normal config folder.
        qunsetenv("XDG_CONFIG_HOME");
    }

    void reloadReplacesEveryValue()
    {
        const qint64 id = db::insert("Company", {{"Name", "First"}, {"TaxRate", 5.0}, {"Tax2", 1}});
        core::LoadCompanySettings();
        QCOMPARE(gTaxable[2], true);
        // Setting Name to NULL and Tax2 to 0 shows that a reload clears values and does not keep
        // the earlier ones.
        db::update("Company", {{"Name", QVariant()}, {"TaxRate", 6.5}, {"Tax2", 0}}, {{"ID", id}});
        core::LoadCompanySettings();
        QCOMPARE(gCompanyName, QString());
        QCOMPARE(gTaxRate, 6.5);
        QCOMPARE(gTaxable[2], false);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestCompanySettings)
#include "tst_companysettings.moc"
