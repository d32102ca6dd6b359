/*
 * Tests the calls that record accounting ids on invoices and payments, and the bus current-miles
 * reading kept in BusServolog under field 30. SetInvoiceQBIDs and SetPaymentQBID must change only
 * the row whose id they are given, and SetInvoiceQBIDs also clears that invoice's NeedsUpdated
 * mark. SaveBusCurrentMiles normalises the typed reading to its numeric value and keeps a single
 * row per bus, updating it on later saves. IsValidMileage accepts a new reading only if it is not
 * below that stored value. Every test starts from a fresh database with gUsername set, and that
 * name is what appears in the entered and edited stamps.
 */
#include "core/AccountingIds.h"
#include "core/CurrentMiles.h"
#include "core/Globals.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

class TestAccountingIdsAndMiles : public QObject {
    Q_OBJECT

    static std::vector<db::Row> milesRows(qint64 bus)
    {
        // Field 30 is the "Current Miles" definition checked in theFixedFieldDefinitionsExist.
        return db::select("SELECT * FROM BusServolog WHERE BusID = ? AND BusServologFieldID = 30", {bus});
    }

private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // Stamped into EnteredBy and EditedBy by SaveBusCurrentMiles.
        gUsername = "dana";
    }

    void invoiceIdsClearTheChangedMark()
    {
        // Both invoices start marked "YES" so the test can show that only the named invoice loses
        // its mark.
        const qint64 changed =
            db::insert("Invoice", {{"TourID", 1}, {"NeedsUpdated", "YES"}, {"QBID", "OLD"}});
        const qint64 other = db::insert("Invoice", {{"TourID", 1}, {"NeedsUpdated", "YES"}});
        core::SetInvoiceQBIDs(QString::number(changed), "80000-1'23", QString());
        const db::Row r = *db::selectFirst("SELECT * FROM Invoice WHERE ID = ?", {changed});
        QCOMPARE(r.text("QBID"), QString("80000-1'23"));
        QVERIFY(r.isNull("NeedsUpdated"));
        // Passing an empty QString stores the empty text, so isNull is false while the text
        // compares equal to empty.
        QVERIFY(!r.isNull("GJQBID")); // an empty journal id is the empty text, not NULL
        QCOMPARE(r.text("GJQBID"), QString());
        const db::Row o = *db::selectFirst("SELECT * FROM Invoice WHERE ID = ?", {other});
        QCOMPARE(o.text("NeedsUpdated"), QString("YES"));
        QVERIFY(o.isNull("QBID"));

        // A second call overwrites both ids on the same row, here giving GJQBID a value.
        core::SetInvoiceQBIDs(QString::number(changed), "80000-2", "90000-7");
        QCOMPARE(db::scalar("SELECT GJQBID FROM Invoice WHERE ID = ?", {changed}).toString(),
                 QString("90000-7"));
        // This id text matches no invoice, and no row ends up with QBID "X", so the whole string
        // was treated as one id rather than as part of the query.
        core::SetInvoiceQBIDs("0 OR 1=1", "X", "Y"); // no such invoice: nothing changes
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Invoice WHERE QBID = 'X'").toInt(), 0);
    }

    void paymentId()
    {
        // Both payments belong to invoice 5; only the row with the given payment id may change.
        const qint64 paid = db::insert("InvoicePayments", {{"InvoiceID", 5}, {"Amount", 100.0}});
        const qint64 other = db::insert("InvoicePayments", {{"InvoiceID", 5}, {"Amount", 50.0}});
        core::SetPaymentQBID(QString::number(paid), "A1-7");
        QCOMPARE(db::scalar("SELECT QBID FROM InvoicePayments WHERE ID = ?", {paid}).toString(),
                 QString("A1-7"));
        QVERIFY(db::scalar("SELECT QBID FROM InvoicePayments WHERE ID = ?", {other}).isNull());
    }

    void mileage_data()
    {
        // An invalid QVariant means no current-miles row is inserted at all, whereas
        // QVariant(QMetaType QString) is valid but null and inserts a row with a NULL value.
        QTest::addColumn<QVariant>("stored"); // invalid: the bus has no current-miles row
        QTest::addColumn<QString>("miles");
        QTest::addColumn<bool>("valid");
        // A new reading is valid when it is at least the stored value, e.g. stored 125000 accepts
        // 125000 and 125000.5 but rejects 124999.
        QTest::addRow("no row, any reading") << QVariant() << "12" << true;
        QTest::addRow("no row, zero") << QVariant() << "0" << true;
        QTest::addRow("equal") << QVariant("125000") << "125000" << true;
        QTest::addRow("one mile less") << QVariant("125000") << "124999" << false;
        QTest::addRow("more") << QVariant("125000") << "125000.5" << true;
        QTest::addRow("fraction less") << QVariant("125000.5") << "125000" << false;
        QTest::addRow("stored NULL counts as 0") << QVariant(QMetaType(QMetaType::QString)) << "0" << true;
        QTest::addRow("stored NULL, negative") << QVariant(QMetaType(QMetaType::QString)) << "-1" << false;
        // The stored "1,250" is read as 1250, so 2 is below it and 1251 is above it.
        QTest::addRow("stored grouped reading by its whole value") << QVariant("1,250") << "2" << false;
        QTest::addRow("stored grouped, reading above") << QVariant("1,250") << "1251" << true;
        QTest::addRow("typed grouped, above") << QVariant("1299") << "1,300" << true;
        QTest::addRow("typed grouped, below") << QVariant("1301") << "1,300" << false;
        // The typed "$1,300" counts as 1300: below a stored 1301, equal to a stored 1300.
        QTest::addRow("typed with currency sign, below") << QVariant("1301") << "$1,300" << false;
        QTest::addRow("typed with currency sign, equal") << QVariant("1300") << "$1,300" << true;
        QTest::addRow("leading number of other text") << QVariant("1300") << "1300 mi" << true;
        // Stored text with no number counts as 0, so the reading 0 passes.
        QTest::addRow("stored text without a number") << QVariant("unknown") << "0" << true;
    }
    void mileage()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, miles);
        QFETCH(bool, valid);
        const qint64 bus = db::insert("Bus", {{"Name", "Coach 7"}});
        const qint64 otherBus = db::insert("Bus", {{"Name", "Coach 8"}});
        // Two decoy rows, another bus's field 30 and this bus's field 12, both hold 999999; if the
        // check read either one, the low readings in the data would fail.
        db::insert("BusServolog",
                   {{"BusID", otherBus}, {"BusServologFieldID", 30}, {"FieldValue", "999999"}});
        db::insert("BusServolog", {{"BusID", bus}, {"BusServologFieldID", 12}, {"FieldValue", "999999"}});
        if (stored.isValid())
            db::insert("BusServolog", {{"BusID", bus}, {"BusServologFieldID", 30}, {"FieldValue", stored}});
        QCOMPARE(core::IsValidMileage(QString::number(bus), miles), valid);
    }

    void readingsAreStoredByTheirWholeValue_data()
    {
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("stored");
        // Each row pairs a typed reading with the text that SaveBusCurrentMiles stores, e.g. "
        // 125,000.50 " loses its blanks and comma and stores as "125000.5".
        QTest::addRow("plain") << "1300"
                               << "1300";
        QTest::addRow("grouped") << "1,300"
                                 << "1300";
        QTest::addRow("currency sign") << "$1,300"
                                       << "1300";
        QTest::addRow("blanks and cents") << " 125,000.50 "
                                          << "125000.5";
        QTest::addRow("leading number of other text") << "1300 mi"
                                                      << "1300";
        QTest::addRow("no number") << "none"
                                   << "0";
    }
    void readingsAreStoredByTheirWholeValue()
    {
        QFETCH(QString, reading);
        QFETCH(QString, stored);
        const qint64 bus = db::insert("Bus", {{"Name", "Coach 7"}});
        core::SaveBusCurrentMiles(QString::number(bus), reading);
        QCOMPARE(db::scalar("SELECT FieldValue FROM BusServolog WHERE BusID = ? AND BusServologFieldID = 30",
                            {bus})
                     .toString(),
                 stored);
        // The odometer check holds against the whole value.
        QVERIFY(!core::IsValidMileage(QString::number(bus), QString::number(stored.toDouble() - 1)));
        // A second reading changes the one row, in the same way.
        core::SaveBusCurrentMiles(QString::number(bus), "$2,000");
        QCOMPARE(db::scalar("SELECT FieldValue FROM BusServolog WHERE BusID = ? AND BusServologFieldID = 30",
                            {bus})
                     .toString(),
                 QString("2000"));
        // The count covers every field of the bus, so the second save updated the first row
        // instead of adding one.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusServolog WHERE BusID = ?", {bus}).toInt(), 1);
    }

    void savingCurrentMiles()
    {
        const qint64 bus = db::insert("Bus", {{"Name", "Coach 7"}});
        const qint64 otherBus = db::insert("Bus", {{"Name", "Coach 8"}});
        // The lower bound that the entered and edited stamps must reach.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        core::SaveBusCurrentMiles(QString::number(bus), " 125000.50 ");
        auto rows = milesRows(bus);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].text("FieldValue"), QString("125000.5"));
        QCOMPARE(rows[0].text("EnteredBy"), QString("dana"));
        QCOMPARE(rows[0].text("EditedBy"), QString("dana"));
        QVERIFY(rows[0].dateTime("EnteredDate") >= before);
        // On the first save both stamps come from the same moment.
        QCOMPARE(rows[0].dateTime("EditedDate"), rows[0].dateTime("EnteredDate"));
        QVERIFY(rows[0].isNull("Notes"));
        // 125000 is below the stored 125000.5, so the check refuses it; the other bus has no row
        // and accepts 1.
        QVERIFY(!core::IsValidMileage(QString::number(bus), "125000"));
        QVERIFY(core::IsValidMileage(QString::number(otherBus), "1"));

        // A later reading changes the value and the edit stamps only.
        const QDateTime entered(QDate(2023, 4, 1), QTime(9, 30, 0));
        // Backdates the stamps and adds a note, so the next save's effect on each column can be
        // told apart.
        db::update("BusServolog",
                   {{"EnteredDate", entered}, {"EditedDate", entered}, {"Notes", "odometer replaced"}},
                   {{"ID", rows[0].integer("ID")}});
        gUsername = "eli";
        core::SaveBusCurrentMiles(QString::number(bus), "126010");
        rows = milesRows(bus);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].text("FieldValue"), QString("126010"));
        // Only the value, EditedBy and EditedDate change; the entered stamps and Notes keep what
        // the row had.
        QCOMPARE(rows[0].text("EnteredBy"), QString("dana"));
        QCOMPARE(rows[0].dateTime("EnteredDate"), entered);
        QCOMPARE(rows[0].text("EditedBy"), QString("eli"));
        QVERIFY(rows[0].dateTime("EditedDate") >= before);
        QCOMPARE(rows[0].text("Notes"), QString("odometer replaced"));
        // Saving for one bus never creates a row for another.
        QVERIFY(milesRows(otherBus).empty());
        QVERIFY(core::IsValidMileage(QString::number(bus), "126010"));
        QVERIFY(!core::IsValidMileage(QString::number(bus), "126009"));
    }

    void theFixedFieldDefinitionsExist()
    {
        const auto rows = db::select("SELECT ID, Name, FieldType FROM BusServologFields ORDER BY ID");
        // The 22 definitions run from id 9 to id 30, and the last one is the current-miles field
        // used above.
        QCOMPARE(rows.size(), size_t(22));
        QCOMPARE(rows.front().integer("ID"), 9);
        QCOMPARE(rows.back().integer("ID"), 30);
        QCOMPARE(rows.back().text("Name"), QString("Current Miles"));
        QCOMPARE(rows.back().text("FieldType"), QString("Number"));
        // A field that users add takes the next free number.
        QCOMPARE(db::insert("BusServologFields",
                            {{"Name", "Tire Size"}, {"FieldType", "String"}, {"Category", "Tires"}}),
                 31);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestAccountingIdsAndMiles)
#include "tst_accountingids.moc"
