/*
 * Tests how owners, drivers and buses are saved and loaded through FleetStore, along with their
 * pick lists, the bus type names and the trimming of database error text. Records are saved by
 * 'clerk' at the fixed time kNow. Later updates by another user at a later time must leave
 * EnteredBy and DateEntered as first written. column reads a field straight from its table, so the
 * tests see what was stored, NULL or empty text, apart from what the load functions return. Errors
 * from refused saves must not quote a driver's personal values.
 */
#include "fleet/FleetStore.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

using namespace fleet;

namespace {

// Fixed entry stamp, so DateEntered compares exactly.
const QDateTime kNow(QDate(2026, 5, 4), QTime(9, 30, 0));

QStringList names(const std::vector<core::PickEntry>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out << e.text;
    return out;
}

// Reads one column of the row with that id. Table and column go into the SQL text, and only the id
// is bound.
QVariant column(const QString& table, const QString& col, qint64 id)
{
    return db::scalar(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?").arg(col, table), {id});
}

} // namespace

// The fleet store: owners, drivers and buses saved and read back, and their lists.
class TestFleetStore : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
    }

    // The name is trimmed, and fields never set are stored as empty text. The update changes name
    // and inactive but not the entry stamps, and leaves a single row.
    void ownerIsInsertedWithStampsAndChangedWithoutThem()
    {
        OwnerRecord o;
        o.name = "  Ridge Leasing  ";
        o.city = "Nashville";
        o.state = "TN";
        o.inactive = true;
        const qint64 id = saveOwner(o, "clerk", kNow);
        auto back = loadOwner(id);
        QVERIFY(back);
        QCOMPARE(back->name, QString("Ridge Leasing"));
        QCOMPARE(back->city, QString("Nashville"));
        QCOMPARE(back->state, QString("TN"));
        QVERIFY(back->inactive);
        // Blank fields are empty text, not NULL.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Owner WHERE Address1 = '' AND Phone3 = '' AND Notes = ''")
                     .toInt(),
                 1);
        QCOMPARE(column("Owner", "EnteredBy", id).toString(), QString("clerk"));
        QCOMPARE(db::toDateTime(column("Owner", "DateEntered", id)), kNow);

        back->name = "Ridge Leasing LLC";
        back->inactive = false;
        QCOMPARE(saveOwner(*back, "other", kNow.addDays(3)), id);
        QCOMPARE(loadOwner(id)->name, QString("Ridge Leasing LLC"));
        QVERIFY(!loadOwner(id)->inactive);
        QCOMPARE(column("Owner", "EnteredBy", id).toString(), QString("clerk"));
        QCOMPARE(db::toDateTime(column("Owner", "DateEntered", id)), kNow);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Owner").toInt(), 1);
    }

    // Fields come back as given, the license expiration being free text. An empty passport
    // expiration is stored as empty text, not NULL. A NULL DefaultRate written outside the store
    // loads as an empty optional.
    void driverKeepsItsPersonalDataAndRate()
    {
        DriverRecord d;
        d.name = "Ann Cole";
        d.ssn = "123-45-6789";
        d.licenseNo = "D1234";
        d.licenseExpiration = "next spring";
        d.passportNo = "P99";
        d.passportExpiration = "";
        d.defaultRate = 1234.5;
        d.email = "ann@example.com";
        const qint64 id = saveDriver(d, "clerk", kNow);
        const auto back = loadDriver(id);
        QVERIFY(back);
        QCOMPARE(back->ssn, d.ssn);
        QCOMPARE(back->licenseNo, d.licenseNo);
        QCOMPARE(back->licenseExpiration, QString("next spring"));
        QCOMPARE(back->passportNo, d.passportNo);
        QCOMPARE(back->email, d.email);
        QCOMPARE(*back->defaultRate, 1234.5);
        QCOMPARE(column("Driver", "PassportExpiration", id).toString(), QString(""));
        QVERIFY(!column("Driver", "PassportExpiration", id).isNull());

        db::execute("UPDATE Driver SET DefaultRate = NULL WHERE ID = ?", {id});
        QVERIFY(!loadDriver(id)->defaultRate);
    }

    // The inactive driver's id, 5000000000, must survive save and load unchanged. An unset
    // additional driver is stored as NULL, and commAmount and satellite, never set here, load as
    // 0. The update then swaps the two: DefaultDriver becomes NULL and DefaultAddDriver the wide
    // id, with EnteredBy kept.
    void busKeepsNullDriversAndWideIds()
    {
        const qint64 owner = db::insert("Owner", {{"Name", "Ridge"}});
        const qint64 far = 5000000000LL; // beyond 32 bits
        db::insert("Driver", {{"ID", far}, {"Name", "Far Driver"}, {"Inactive", 1}});
        BusRecord b;
        b.name = " Coach 9 ";
        b.type = "Bus";
        b.ownerId = owner;
        b.lease = 1200;
        b.commPercent = 0.1;
        b.defaultDriver = far;
        const qint64 id = saveBus(b, "clerk", kNow);
        auto back = loadBus(id);
        QVERIFY(back);
        QCOMPARE(back->name, QString("Coach 9"));
        QCOMPARE(back->ownerId, owner);
        QCOMPARE(*back->defaultDriver, far);
        QVERIFY(!back->defaultAddDriver);
        QVERIFY(column("Bus", "DefaultAddDriver", id).isNull());
        QCOMPARE(*back->lease, 1200.0);
        QCOMPARE(*back->commPercent, 0.1);
        QCOMPARE(*back->commAmount, 0.0);
        QCOMPARE(*back->satellite, 0.0);

        back->defaultDriver.reset();
        back->defaultAddDriver = far;
        saveBus(*back, "other", kNow.addDays(1));
        QVERIFY(column("Bus", "DefaultDriver", id).isNull());
        QCOMPARE(column("Bus", "DefaultAddDriver", id).toLongLong(), far);
        QCOMPARE(column("Bus", "EnteredBy", id).toString(), QString("clerk"));
    }

    void savingARowDeletedElsewhereFails_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addRow("owner") << "Owner";
        QTest::addRow("driver") << "Driver";
        QTest::addRow("bus") << "Bus";
    }
    // Saving with the id of a row deleted directly in the table must raise db::Error saying it no
    // longer exists. The error must not quote the driver's SSN, and no row may come back.
    void savingARowDeletedElsewhereFails()
    {
        QFETCH(QString, table);
        const qint64 id = db::insert(table, {{"Name", "Gone"}});
        db::execute(QStringLiteral("DELETE FROM %1 WHERE ID = ?").arg(table), {id});
        try {
            if (table == "Owner") {
                OwnerRecord o;
                o.id = id;
                o.name = "Back";
                saveOwner(o, "clerk", kNow);
            } else if (table == "Driver") {
                DriverRecord d;
                d.id = id;
                d.name = "Back";
                d.ssn = "987-65-4321";
                saveDriver(d, "clerk", kNow);
            } else {
                BusRecord b;
                b.id = id;
                b.name = "Back";
                saveBus(b, "clerk", kNow);
            }
            QFAIL("the save reported success");
        } catch (const db::Error& e) {
            QVERIFY(e.text().contains("no longer exists"));
            QVERIFY(!e.text().contains("987-65-4321"));
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
    }

    // Forces a refusal whenever Zip is 'refuse': a CHECK constraint on PostgreSQL, otherwise an
    // SQLite trigger raising ABORT on insert. The error must carry text, yet neither the SSN nor
    // the passport number.
    void aRefusedDriverSaveNamesNoPersonalData()
    {
        if (testsupport::onPostgreSQL())
            db::execute("ALTER TABLE Driver ADD CONSTRAINT zv_zip CHECK (Zip <> 'refuse')");
        else
            db::execute("CREATE TRIGGER zv_zip BEFORE INSERT ON Driver WHEN NEW.Zip = 'refuse' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        DriverRecord d;
        d.name = "Ann";
        d.zip = "refuse";
        d.ssn = "123-45-6789";
        d.passportNo = "PX-55501";
        try {
            saveDriver(d, "clerk", kNow);
            QFAIL("the save reported success");
        } catch (const db::Error& e) {
            QVERIFY(!e.text().isEmpty());
            QVERIFY2(!e.text().contains("123-45-6789") && !e.text().contains("PX-55501"),
                     qPrintable(e.text()));
        }
    }

    // withoutRowValues cuts the text at the line break before DETAIL, the part where PostgreSQL
    // lists the failing row's values. Text without such a line comes back unchanged.
    void withoutRowValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addRow("detail cut") << "ERROR: violates check\nDETAIL: Failing row contains (1, Ann, 123)."
                                    << "ERROR: violates check";
        QTest::addRow("no detail") << "refused"
                                   << "refused";
    }
    void withoutRowValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(fleet::withoutRowValues(text), expected);
    }

    // Every list includes inactive records and sorts by name ignoring case, so 'al' comes before
    // 'Bob' and 'Alpha' before 'zeta'. On a fresh database busTypeNames gives exactly these three
    // names.
    void listsHoldEveryRecordByName()
    {
        db::insert("Owner", {{"Name", "zeta"}, {"Inactive", 1}});
        db::insert("Owner", {{"Name", "Alpha"}});
        db::insert("Driver", {{"Name", "Bob"}, {"Inactive", 1}});
        db::insert("Driver", {{"Name", "al"}});
        db::insert("Bus", {{"Name", "Trailer 2"}, {"Inactive", 1}});
        db::insert("Bus", {{"Name", "Coach 1"}});
        QCOMPARE(names(ownerEntries()), (QStringList{"Alpha", "zeta"}));
        QCOMPARE(names(driverEntries()), (QStringList{"al", "Bob"}));
        QCOMPARE(names(busEntries()), (QStringList{"Coach 1", "Trailer 2"}));
        QCOMPARE(busTypeNames(), (QStringList{"Bus", "Sub-Lease Bus", "Trailer"}));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFleetStore)

#include "tst_fleetstore.moc"
