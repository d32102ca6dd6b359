/*
 * Exercises customers::insertCustomer, updateCustomer and loadCustomer against a real Customer
 * table, checking stored values both with raw db::scalar queries and by reading records back.
 * Every test starts from init, which resets program state and builds a fresh database, so IDs and
 * row counts begin from an empty table. Column values go through CustomerRecord::set and text,
 * while inactive, id, enteredBy and dateEntered are separate members of the record.
 */
#include "customers/CustomerStore.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

using customers::CustomerRecord;

namespace {

// Fills only Name and LegalName and leaves every other column untouched, so tests can see what the
// store writes for those columns.
CustomerRecord named(const QString& name, const QString& legalName = "Legal")
{
    CustomerRecord c;
    c.set("Name", name);
    c.set("LegalName", legalName);
    return c;
}

} // namespace

class TestCustomerStore : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
    }

    // The table has the 68 documented columns, each wide enough for what the editor lets a user type.
    void everyColumnHoldsTheEditorsLimit()
    {
        // customerColumns leaves out ID, DateEntered and EnteredBy, so the loop below appends them
        // to check that those columns exist too.
        QCOMPARE(customers::customerColumns().size(), 65);
        for (const QString& col :
             customers::customerColumns() + QStringList{"ID", "DateEntered", "EnteredBy"})
            QVERIFY2(db::gConn().columnExists("Customer", col), qPrintable(col));

        CustomerRecord c;
        for (const customers::CustomerField& f : customers::customerFields()) {
            // State columns get a two-letter code. Other columns with a length limit get a text
            // exactly that long whose last letter differs, so a value cut short would fail the
            // comparison. For example, a four-letter column name with maxLength 30 gives 29 'e'
            // characters ('a' + 4) and then 'z'.
            if (f.kind == customers::FieldKind::StateList)
                c.set(f.column, "CA");
            else if (f.maxLength > 0)
                c.set(f.column,
                      QString(f.maxLength - 1, QLatin1Char(char('a' + f.column.size() % 26))) + "z");
        }
        c.inactive = true;
        // Passes a 50-character user name as the author stamp.
        const qint64 id = customers::insertCustomer(c, QString(50, 'u'));
        const auto back = customers::loadCustomer(id);
        QVERIFY(back);
        for (const QString& col : customers::customerColumns())
            QCOMPARE(back->text(col), c.text(col));
        QVERIFY(back->inactive);
        // Checks that the flag is stored as the integer 1, not only that it reads back as true.
        QCOMPARE(db::scalar("SELECT Inactive FROM Customer WHERE ID = ?", {id}).toInt(), 1);
    }

    // A new row stores empty text for every untouched entry, 0 for a clear box, and its stamps.
    void newRowStoresEmptyTextAndStamps()
    {
        // A fixed time to the second lets the stamp be compared exactly after the round trip.
        const QDateTime now(QDate(2026, 3, 4), QTime(15, 6, 7));
        const qint64 id = customers::insertCustomer(named("Acme"), "maria", now);
        QStringList nullChecks;
        for (const QString& col : customers::customerColumns())
            nullChecks << col + " IS NULL";
        // Builds "A IS NULL OR B IS NULL ..." over all customer columns. A count of 0 means the
        // insert wrote empty text, never NULL, for every column that named() did not set.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Customer WHERE " + nullChecks.join(" OR ")).toInt(), 0);
        QCOMPARE(db::scalar("SELECT Name3 FROM Customer WHERE ID = ?", {id}).toString(), QString(""));
        QCOMPARE(db::scalar("SELECT State3 FROM Customer WHERE ID = ?", {id}).toString(), QString(""));
        QCOMPARE(db::scalar("SELECT Inactive FROM Customer WHERE ID = ?", {id}).toInt(), 0);
        const auto back = customers::loadCustomer(id);
        QCOMPARE(back->enteredBy, QString("maria"));
        QCOMPARE(back->dateEntered, now);
    }

    // The rows cover Name trimmed at both ends, an all-blank Name becoming empty, and inner runs
    // of blanks kept. LegalName must come back exactly as given.
    void nameIsTrimmedLegalNameIsNot_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("legal");
        QTest::addColumn<QString>("storedName");
        QTest::addRow("blanks around") << "  Acme Tours  "
                                       << "  Acme LLC "
                                       << "Acme Tours";
        QTest::addRow("only blanks") << "   "
                                     << "L"
                                     << "";
        QTest::addRow("inner blanks kept") << "The  Band"
                                           << "x"
                                           << "The  Band";
    }
    void nameIsTrimmedLegalNameIsNot()
    {
        QFETCH(QString, name);
        QFETCH(QString, legal);
        QFETCH(QString, storedName);
        const qint64 id = customers::insertCustomer(named(name, legal), "u");
        QCOMPARE(customers::loadCustomer(id)->text("Name"), storedName);
        QCOMPARE(customers::loadCustomer(id)->text("LegalName"), legal);
    }

    // An update overwrites every column but keeps the entry stamps; one of a row
    // deleted meanwhile fails and adds nothing.
    void updateOverwritesAndKeepsStamps()
    {
        const QDateTime then(QDate(2025, 1, 2), QTime(8, 0, 0));
        CustomerRecord c = named("Old");
        c.set("Email3", "old@x.com");
        c.inactive = true;
        c.id = customers::insertCustomer(c, "first", then);
        // Blanks around Name are trimmed on update just as on insert.
        c.set("Name", " New ");
        // An empty value overwrites the old address instead of leaving it in place.
        c.set("Email3", "");
        c.set("Notes", "line1\nline2");
        c.inactive = false;
        customers::updateCustomer(c);
        const auto back = customers::loadCustomer(c.id);
        QCOMPARE(back->text("Name"), QString("New"));
        QCOMPARE(back->text("Email3"), QString(""));
        QCOMPARE(back->text("Notes"), QString("line1\nline2"));
        QVERIFY(!back->inactive);
        QCOMPARE(back->enteredBy, QString("first"));
        QCOMPARE(back->dateEntered, then);

        // With the row gone the update throws db::Error, and the zero count shows it did not fall
        // back to inserting a new row.
        db::execute("DELETE FROM Customer WHERE ID = ?", {c.id});
        QVERIFY_THROWS_EXCEPTION(db::Error, customers::updateCustomer(c));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Customer").toInt(), 0);
    }

    // Rows written elsewhere may hold NULL anywhere but ID and Name: they read as empty.
    void nullsReadAsEmpty()
    {
        // Inserting directly, outside the store, leaves every column except ID and Name NULL.
        db::execute("INSERT INTO Customer (Name) VALUES ('Bare')");
        const qint64 id = db::scalar("SELECT ID FROM Customer").toLongLong();
        const auto back = customers::loadCustomer(id);
        QVERIFY(back);
        for (const QString& col : customers::customerColumns())
            if (col != "Name" && col != "Inactive")
                QCOMPARE(back->text(col), QString(""));
        // A NULL Inactive reads as false, and a NULL DateEntered reads as an invalid QDateTime.
        QVERIFY(!back->inactive);
        QVERIFY(!back->dateEntered.isValid());
        QCOMPARE(back->enteredBy, QString(""));
        // An ID with no row yields an empty result rather than a blank record.
        QVERIFY(!customers::loadCustomer(id + 1));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestCustomerStore)
#include "tst_customerstore.moc"
