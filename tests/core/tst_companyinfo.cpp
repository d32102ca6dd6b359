/*
 * Checks the company-pricing rules in core: the PricingRows table of charge rows, the mapping of
 * payer options to stored text and back, the key-press delay check, and the single Company row.
 * Each charge row names Company columns for its payer, its tax flag and, except for bus and
 * driver, its amount, and the test checks these against the real schema. The tests show that a
 * row's caption position, its tax index and its option stem do not follow one order.
 * WriteCompanyRow keeps at most one Company row and updates only the columns it is given.
 */
#include "core/CompanyInfo.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QSet>

class TestCompanyInfo : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
    }

    void pricingRowsCoverEveryChargeOnce()
    {
        QSet<int> charges, taxes;
        QStringList captions;
        for (const core::ChargeRow& r : core::PricingRows()) {
            charges << r.chargeType;
            taxes << r.taxIndex;
            captions << r.caption;
            // Every row's payer column and its Tax<n> column must exist in Company; an amount
            // column may be absent only for the bus and driver rows.
            QVERIFY(db::gConn().columnExists("Company", r.columns().payer));
            QVERIFY(db::gConn().columnExists("Company", "Tax" + QString::number(r.taxIndex)));
            if (r.columns().amount)
                QVERIFY(db::gConn().columnExists("Company", r.columns().amount));
            else
                QVERIFY(r.chargeType == core::ctBus || r.chargeType == core::ctDriver);
        }
        // 18 distinct charge types and 18 distinct tax indexes, one per row, with captions
        // compared in the order PricingRows returns them.
        QCOMPARE(charges.size(), 18);
        QCOMPARE(taxes.size(), 18);
        QCOMPARE(captions,
                 (QStringList{"Bus/Trailer", "Driver/Add. Driver", "DOT/IFTA", "Satellite", "Internet",
                              "Hotel Buy Out", "Interior Clean", "Bus Wash", "Linens", "Generator Svc.",
                              "Fuel Est.", "Engine Svc.", "End of Tour Cleaning", "Permits/Tolsl/Parking",
                              "Overdrives", "Flights/Other", "Wraps/Other", "Co-Driver"}));
    }

    void taxNumberingOfRows_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("tax");
        QTest::addColumn<QString>("stem");
        QTest::addRow("bus") << "Bus/Trailer" << 0 << "Bus";
        QTest::addRow("driver") << "Driver/Add. Driver" << 1 << "Driver";
        QTest::addRow("dot") << "DOT/IFTA" << 2 << "DOT";
        QTest::addRow("satellite") << "Satellite" << 3 << "Satellite";
        QTest::addRow("hotel") << "Hotel Buy Out" << 5 << "Hotel";
        // Caption order and tax order differ: Flights/Other is 16th of the captions (index 15) yet
        // has tax 12 and stem Carpet, while Overdrives at index 14 has tax 15.
        QTest::addRow("carpet drawn below misc") << "Flights/Other" << 12 << "Carpet";
        QTest::addRow("misc") << "Overdrives" << 15 << "Misc";
        QTest::addRow("admin") << "Co-Driver" << 17 << "Admin";
    }
    void taxNumberingOfRows()
    {
        QFETCH(QString, caption);
        QFETCH(int, tax);
        QFETCH(QString, stem);
        // Searches by caption; a caption not found falls through to QFAIL.
        for (const core::ChargeRow& r : core::PricingRows())
            if (caption == r.caption) {
                QCOMPARE(r.taxIndex, tax);
                QCOMPARE(QString(r.optionStem), stem);
                return;
            }
        QFAIL("caption not found");
    }

    void payerFromOptions_data()
    {
        QTest::addColumn<bool>("contract");
        QTest::addColumn<bool>("driver");
        QTest::addColumn<QString>("payer");
        QTest::addRow("contract") << true << false << "Contract";
        // When both options are set, Contract wins over Driver Collect.
        QTest::addRow("contract wins") << true << true << "Contract";
        QTest::addRow("driver") << false << true << "Driver Collect";
        QTest::addRow("neither") << false << false << "Client Resp";
    }
    void payerFromOptions()
    {
        QFETCH(bool, contract);
        QFETCH(bool, driver);
        QFETCH(QString, payer);
        QCOMPARE(core::PayerFromOptions(contract, driver), payer);
    }

    void payerOptionForStoredText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("option");
        QTest::addRow("contract") << "Contract" << int(core::PayerOption::Contract);
        QTest::addRow("driver collect") << "Driver Collect" << int(core::PayerOption::DriverCollect);
        QTest::addRow("client resp") << "Client Resp" << int(core::PayerOption::ClientResp);
        QTest::addRow("empty") << "" << int(core::PayerOption::ClientResp);
        // Only the exact stored words map back, case included; anything else, empty text included,
        // gives ClientResp.
        QTest::addRow("older wording") << "Driver" << int(core::PayerOption::ClientResp);
        QTest::addRow("other case") << "contract" << int(core::PayerOption::ClientResp);
    }
    void payerOptionForStoredText()
    {
        QFETCH(QString, stored);
        QFETCH(int, option);
        QCOMPARE(int(core::PayerOptionFor(stored)), option);
    }

    void keyPressDelay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Accepted texts have a leading number of at least 1, "3 sec" included; anything below 1
        // or with no number is rejected.
        QTest::addRow("1") << "1" << true;
        QTest::addRow("1.5") << "1.5" << true;
        QTest::addRow("2.5") << "2.5" << true;
        QTest::addRow("0.5") << "0.5" << false;
        QTest::addRow("0") << "0" << false;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("not a number") << "abc" << false;
        QTest::addRow("leading number") << "3 sec" << true;
        QTest::addRow("negative") << "-2" << false;
    }
    void keyPressDelay()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QCOMPARE(core::KeyPressDelayAccepted(text), accepted);
    }

    void writeAddsOneRowThenUpdatesIt()
    {
        // With no Company row the read returns nothing.
        QVERIFY(!core::ReadCompanyRow());
        core::WriteCompanyRow({{"Name", "First"}, {"TaxRate", 5.0}});
        // Set outside WriteCompanyRow so the second write can be shown to leave columns it does
        // not name as they were.
        db::execute("UPDATE Company SET EmailServer = 'mail.example.com'");
        core::WriteCompanyRow({{"Name", "Second"}, {"TaxRate", 6.5}});
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Company").toInt(), 1);
        const db::Row row = *core::ReadCompanyRow();
        QCOMPARE(row.text("Name"), QString("Second"));
        QCOMPARE(row.number("TaxRate"), 6.5);
        QCOMPARE(row.text("EmailServer"), QString("mail.example.com"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestCompanyInfo)
#include "tst_companyinfo.moc"
