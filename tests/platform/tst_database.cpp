/*
 * Exercises the db layer on both engines it supports. Values of every kind must survive a write
 * and a read, parameters must always be bound as values, and names must be checked before they
 * enter SQL. Transactions must undo all or nothing, and prepared statements must be reusable.
 * Schema upgrades, fixed ids, login-name indexes and connection strings are checked as well. init
 * runs before each slot and gives it a fresh Probe table to work on. Slots branch or skip where
 * SQLite and PostgreSQL differ.
 */
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "support/Fixture.h"

#include <algorithm>

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // The @ID@, @DATE@, @DATETIME@ and @FLAG@ markers let one script text serve both engines;
        // scriptText swaps them for the engine's own column types.
        db::execute(
            db::gConn().scriptText("CREATE TABLE Probe (ID @ID@, Txt VARCHAR(200), Num DOUBLE PRECISION, "
                                   "Day @DATE@, Stamp @DATETIME@, Flag @FLAG@)"));
    }

    // Texts that would change a statement's meaning if pasted into SQL. Each must be stored and
    // found again as plain data, with exactly one row in the table afterwards.
    void hostileTextRoundTrips_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addRow("apostrophe, semicolon, comment") << "O'Brien; DROP TABLE Probe; --";
        QTest::addRow("quotes and backslash") << "say \"hi\" \\ 'there'";
        QTest::addRow("or-true injection") << "x' OR 1=1 --";
        QTest::addRow("unicode") << QString::fromUtf8("Zoë Müller – São Paulo");
    }
    void hostileTextRoundTrips()
    {
        QFETCH(QString, value);
        // insert returns the new row's ID, which must be positive and must equal the ID column
        // read back for the same text.
        const qint64 id = db::insert("Probe", {{"Txt", value}});
        QVERIFY(id > 0);
        const auto row = db::selectFirst("SELECT * FROM Probe WHERE Txt = ?", {value});
        QVERIFY(row.has_value());
        QCOMPARE(row->text("Txt"), value);
        QCOMPARE(row->integer("ID"), id);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Probe").toInt(), 1);
    }

    // IDs grow with each insert, and the ID returned belongs to the row just written.
    void insertReturnsIncreasingIds()
    {
        const qint64 a = db::insert("Probe", {{"Txt", "a"}});
        const qint64 b = db::insert("Probe", {{"Txt", "b"}});
        QVERIFY(b > a);
        QCOMPARE(db::scalar("SELECT Txt FROM Probe WHERE ID = ?", {b}).toString(), QString("b"));
    }

    // Batch sizes from one row to 7000 show that one insertRows call prepares once whatever the
    // number of rows.
    void manyRowsGoInOneStatement_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addRow("one") << 1;
        QTest::addRow("a tour's worth") << 150;
        QTest::addRow("thousands") << 7000;
    }

    void manyRowsGoInOneStatement()
    {
        QFETCH(int, rows);
        db::insert("Probe", {{"Txt", "before"}});
        std::vector<db::Params> values;
        // Each row mixes a text with an apostrophe, a fractional number, a day cycling over 400
        // days, a fixed stamp on 29 February and an alternating flag. This way every column type
        // is checked at the first, middle and last row.
        for (int i = 0; i < rows; ++i)
            values.push_back({QStringLiteral("it's %1").arg(i), i * 0.5, QDate(2024, 1, 1).addDays(i % 400),
                              QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)), i % 2 == 0});
        // The counters are read after the setup insert, so only insertRows' own statements are
        // counted.
        const quint64 before = db::statementCount();
        const quint64 preparedBefore = db::preparedStatementCount();
        const std::vector<qint64> ids =
            db::insertRows("Probe", {"Txt", "Num", "Day", "Stamp", "Flag"}, values, true);
        // One prepared statement, run once a row: every run counts.
        QCOMPARE(db::statementCount() - before, quint64(rows));
        QCOMPARE(db::preparedStatementCount() - preparedBefore, quint64(1));
        QCOMPARE(int(ids.size()), rows);
        // The IDs come back in the order of the rows, each naming its row.
        for (int i : {0, rows / 2, rows - 1}) {
            const auto r = db::selectFirst("SELECT Txt, Num, Day, Stamp, Flag FROM Probe WHERE ID = ?",
                                           {ids[size_t(i)]});
            QVERIFY(r);
            QCOMPARE(r->text("Txt"), QStringLiteral("it's %1").arg(i));
            QCOMPARE(r->number("Num"), i * 0.5);
            QCOMPARE(r->date("Day"), QDate(2024, 1, 1).addDays(i % 400));
            QCOMPARE(r->dateTime("Stamp"), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
            QCOMPARE(r->flag("Flag"), i % 2 == 0);
        }
        // Sorted IDs, together with the per-row checks above, show that the returned list follows
        // the input order. The count includes the "before" row.
        QVERIFY(std::is_sorted(ids.begin(), ids.end()));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Probe").toInt(), rows + 1);
    }

    // The second row has one value for two columns; insertRows must throw db::Error and leave no
    // row behind, not even the well-formed first one.
    void aRowOfTheWrongWidthWritesNothing()
    {
        QVERIFY_THROWS_EXCEPTION(db::Error, db::insertRows("Probe", {"Txt", "Num"}, {{"a", 1}, {"b"}}));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Probe").toInt(), 0);
    }

    // A null QVariant is stored as SQL NULL and read back as a null QString, with isNull true.
    // Dates work as bound parameters both for equality and for order. Asking a row for a column it
    // lacks throws instead of returning an empty value.
    void valuesOfEveryKindRoundTrip()
    {
        const QDate day(2024, 2, 29);
        const QDateTime stamp(QDate(2023, 12, 31), QTime(23, 59, 58));
        db::insert("Probe",
                   {{"Txt", QVariant()}, {"Num", 1234.5}, {"Day", day}, {"Stamp", stamp}, {"Flag", true}});
        const db::Row r = *db::selectFirst("SELECT * FROM Probe");
        QCOMPARE(r.text("Txt"), QString());
        QVERIFY(r.isNull("Txt"));
        QCOMPARE(r.number("num"), 1234.5); // column names ignore letter case
        QCOMPARE(r.date("Day"), day);
        QCOMPARE(r.dateTime("Stamp"), stamp);
        QCOMPARE(r.flag("Flag"), true);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Probe WHERE Day = ?", {day}).toInt(), 1);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Probe WHERE Day < ?", {QDate(2024, 3, 1)}).toInt(), 1);
        QVERIFY_THROWS_EXCEPTION(db::Error, r.value("NoSuchColumn"));
    }

    void stampsKeepTheirClockTimeWhateverTheServerZone()
    {
        // A server whose own zone differs from the workstation's must store the
        // time the user saw, not a time shifted by the difference.
        if (db::gConn().engine() == db::Engine::PostgreSQL)
            db::execute("SET TIME ZONE 'Pacific/Kiritimati'");
        // Any backward shift of more than half an hour would also move the value onto the previous
        // day, which the date check below catches.
        const QDateTime stamp(QDate(2024, 3, 1), QTime(0, 30, 0));
        db::insert("Probe", {{"Stamp", stamp}});
        const db::Row r = *db::selectFirst("SELECT * FROM Probe");
        QCOMPARE(r.dateTime("Stamp"), stamp);
        QCOMPARE(r.date("Stamp"), QDate(2024, 3, 1));
        // The stamp must also match as a bound parameter, so the write and the comparison agree on
        // the stored form.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Probe WHERE Stamp = ?", {stamp}).toInt(), 1);
    }

    // caseInsensitiveEquals yields a condition with one placeholder. It matches any casing of the
    // whole text, but not a longer text.
    void caseInsensitiveComparison()
    {
        db::insert("Probe", {{"Txt", "Admin"}});
        const QString sql = "SELECT COUNT(*) FROM Probe WHERE " + db::gConn().caseInsensitiveEquals("Txt");
        QCOMPARE(db::scalar(sql, {QString("aDMIN")}).toInt(), 1);
        QCOMPARE(db::scalar(sql, {QString("Admins")}).toInt(), 0);
    }

    // containsText yields a condition with one placeholder that matches the filter anywhere in the
    // text, ignoring case. % and _ keep their LIKE meaning: "d%o" finds every text with an o
    // somewhere after a d, and "d_h" finds only "Road_Hog". A backslash is ordinary, a blank finds
    // only the texts containing a space, and the NULL row never matches.
    void containsTextIgnoresCaseAndKeepsWildcards_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("found");
        QTest::addRow("other case") << "rOAD" << QStringList{"O'Road Co", "Road 50% off", "Road_Hog"};
        QTest::addRow("apostrophe") << "o'r" << QStringList{"O'Road Co"};
        QTest::addRow("percent is a wildcard")
            << "d%o" << QStringList{"O'Road Co", "Road 50% off", "Road_Hog"};
        QTest::addRow("underscore is a wildcard") << "d_h" << QStringList{"Road_Hog"};
        QTest::addRow("backslash is ordinary") << "a\\b" << QStringList{"a\\b"};
        QTest::addRow("a blank") << " " << QStringList{"O'Road Co", "Road 50% off"};
    }

    void containsTextIgnoresCaseAndKeepsWildcards()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, found);
        for (const char* t : {"O'Road Co", "Road 50% off", "Road_Hog", "a\\b", "ab"})
            db::insert("Probe", {{"Txt", QString::fromLatin1(t)}});
        db::insert("Probe", {{"Txt", QVariant()}});
        QStringList got;
        for (const db::Row& r :
             db::select("SELECT Txt FROM Probe WHERE " + db::gConn().containsText("Txt") + " ORDER BY Txt",
                        {filter}))
            got << r.text("Txt");
        // Sorting both lists makes the comparison independent of the order the engine returned the
        // rows in.
        found.sort();
        got.sort();
        QCOMPARE(got, found);
    }

    // The update and the insert both succeed before the statement on a missing table throws. The
    // uncommitted Transaction leaving scope must undo all of it, keeping the one original row
    // unchanged and leaving no transaction open.
    void failedSaveLeavesDatabaseUnchanged()
    {
        db::insert("Probe", {{"Txt", "before"}});
        bool threw = false;
        try {
            db::Transaction t;
            db::execute("UPDATE Probe SET Txt = ?", {QString("changed")});
            db::insert("Probe", {{"Txt", "second"}});
            db::execute("INSERT INTO NoSuchTable (X) VALUES (1)");
            t.commit();
        } catch (const db::Error&) {
            threw = true;
        }
        QVERIFY(threw);
        QCOMPARE(db::gConn().transactionDepth(), 0);
        const auto rows = db::select("SELECT Txt FROM Probe");
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].text("Txt"), QString("before"));
    }

    // An inner Transaction that ends without commit dooms the outer one: the outer commit then
    // throws and neither row stays. When both commit, inner first, both rows remain.
    void nestedTransactionRollsBackTheWhole()
    {
        try {
            db::Transaction outer;
            db::insert("Probe", {{"Txt", "outer"}});
            {
                db::Transaction inner;
                db::insert("Probe", {{"Txt", "inner"}});
                // leaves without commit: the whole work must go
            }
            outer.commit();
            QFAIL("commit after a failed inner part must throw");
        } catch (const db::Error&) {
        }
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Probe").toInt(), 0);

        {
            db::Transaction outer;
            db::insert("Probe", {{"Txt", "a"}});
            db::Transaction inner;
            db::insert("Probe", {{"Txt", "b"}});
            inner.commit();
            outer.commit();
        }
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Probe").toInt(), 2);
    }

    // update returns the number of rows it changed, so each call is checked by that count and
    // again by reading the row back.
    void updateMatchesEveryWhereValue()
    {
        const qint64 a = db::insert("Probe", {{"Txt", "a"}, {"Num", 1}});
        const qint64 b = db::insert("Probe", {{"Txt", "b"}, {"Num", 1}});
        db::insert("Probe", {{"Txt", QVariant()}, {"Num", 2}});
        QCOMPARE(db::update("Probe", {{"Txt", "a2"}, {"Num", 3}}, {{"ID", a}}), 1);
        QCOMPARE(db::scalar("SELECT Txt FROM Probe WHERE ID = ?", {a}).toString(), QString("a2"));
        QCOMPARE(db::update("Probe", {{"Txt", "b2"}}, {{"Num", 1}, {"Txt", "b"}}), 1);
        QCOMPARE(db::scalar("SELECT Txt FROM Probe WHERE ID = ?", {b}).toString(), QString("b2"));
        // A NULL in the condition matches the NULL row, not every row.
        QCOMPARE(db::update("Probe", {{"Num", 9}}, {{"Txt", QVariant()}}), 1);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Probe WHERE Num = 9").toInt(), 1);
        // A value that looks like SQL is only ever a value.
        QCOMPARE(db::update("Probe", {{"Num", 0}}, {{"Txt", "x' OR '1'='1"}}), 0);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Probe WHERE Num = 0").toInt(), 0);
    }

    // Each case puts SQL text where update or insert expects a table or column name, and the layer
    // must refuse it with db::Error.
    void namesThatAreNotIdentifiersAreRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("setColumn");
        QTest::addColumn<QString>("whereColumn");
        QTest::addRow("condition as where column") << "Probe"
                                                   << "Txt"
                                                   << "ID = 1 OR 1";
        QTest::addRow("expression as set column") << "Probe"
                                                  << "Txt = 'x', Num"
                                                  << "ID";
        QTest::addRow("statement in table") << "Probe; DROP TABLE Probe"
                                            << "Txt"
                                            << "ID";
        QTest::addRow("quote breaking out") << "\"Probe\"\" x"
                                            << "Txt"
                                            << "ID";
    }
    void namesThatAreNotIdentifiersAreRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, setColumn);
        QFETCH(QString, whereColumn);
        const qint64 id = db::insert("Probe", {{"Txt", "kept"}});
        QVERIFY_THROWS_EXCEPTION(db::Error, db::update(table, {{setColumn, "changed"}}, {{whereColumn, id}}));
        QVERIFY_THROWS_EXCEPTION(db::Error, db::insert(table, {{setColumn, "new"}, {whereColumn, 5}}));
        // An empty condition is refused as well, so an update always needs at least one condition.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::update("Probe", {{"Txt", "all"}}, {}));
        // The one original row is still there with its text, so none of the refused calls wrote
        // anything.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Probe").toInt(), 1);
        QCOMPARE(db::scalar("SELECT Txt FROM Probe").toString(), QString("kept"));
    }

    // A db::Statement is prepared once and run many times; each run binds new values and replaces
    // the previous result. The three inserts inside one transaction count as three statements, and
    // RETURNING ID lets scalar read each new ID from the run just made.
    void preparedStatementRunsAgainWithNewValues()
    {
        const quint64 before = db::statementCount();
        std::vector<qint64> ids;
        {
            db::Transaction t;
            db::Statement add("INSERT INTO Probe (Txt, Num, Day) VALUES (?, ?, ?) RETURNING ID");
            for (int i = 1; i <= 3; ++i) {
                add.run({QStringLiteral("line %1").arg(i), i * 1.5, QDate(2024, 1, i)});
                ids.push_back(add.scalar().toLongLong());
            }
            t.commit();
        }
        QCOMPARE(db::statementCount() - before, quint64(3));
        QVERIFY(ids[0] > 0 && ids[1] > ids[0] && ids[2] > ids[1]);

        // Result columns are looked up ignoring case, as the lower- and upper-case names below
        // show.
        db::Statement find("SELECT ID, Txt, Num, Day FROM Probe WHERE Num >= ? ORDER BY ID");
        auto rows = find.run({3.0}).rows();
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].integer("id"), ids[1]);
        QCOMPARE(rows[1].text("Txt"), QString("line 3"));
        QCOMPARE(rows[1].date("DAY"), QDate(2024, 1, 3));
        // A new run replaces the rows of the last one.
        QVERIFY(find.run({4.5}).next());
        QCOMPARE(find.row().integer("ID"), ids[2]);
        QVERIFY(!find.next());
        // A run that matches nothing yields no row, while a run matching all three still gives a
        // non-null first value.
        QVERIFY(!find.run({100}).next());
        QVERIFY(!find.run({0}).scalar().isNull());

        // rowsAffected reports 1 for an existing ID and 0 for -1, which no row has.
        db::Statement change("UPDATE Probe SET Txt = ? WHERE ID = ?");
        QCOMPARE(change.run({"first", ids[0]}).rowsAffected(), 1);
        QCOMPARE(change.run({"none", -1}).rowsAffected(), 0);
        QCOMPARE(db::scalar("SELECT Txt FROM Probe WHERE ID = ?", {ids[0]}).toString(), QString("first"));

        // Preparing a statement that names an unknown column already throws, before any run.
        QVERIFY_THROWS_EXCEPTION(db::Error, db::Statement("SELECT NoSuchColumn FROM Probe WHERE ID = ?"));
    }

    // toDateTime accepts an ISO date with an optional time after a space or T, optional
    // milliseconds, blanks around the text, and month/day/year with an optional time. An
    // impossible day or hour, letters or empty text give an invalid QDateTime. toDate must agree
    // with the date part, which is a null QDate for those failures.
    void storedDateTextsRead_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDateTime>("expected");
        const QDate day(2026, 1, 5);
        QTest::addRow("date") << "2026-01-05" << QDateTime(day, QTime(0, 0));
        QTest::addRow("date and time") << "2026-01-05 13:45:07" << QDateTime(day, QTime(13, 45, 7));
        QTest::addRow("with T") << "2026-01-05T13:45:07" << QDateTime(day, QTime(13, 45, 7));
        QTest::addRow("milliseconds") << "2026-01-05 13:45:07.250" << QDateTime(day, QTime(13, 45, 7, 250));
        QTest::addRow("blanks around") << " 2026-01-05 " << QDateTime(day, QTime(0, 0));
        QTest::addRow("short date") << "1/5/2026" << QDateTime(day, QTime(0, 0));
        QTest::addRow("short date and time") << "1/5/2026 9:05:00" << QDateTime(day, QTime(9, 5));
        QTest::addRow("no such day") << "2026-02-30" << QDateTime();
        QTest::addRow("no such hour") << "2026-01-05 25:00:00" << QDateTime();
        QTest::addRow("letters") << "2026-0a-05" << QDateTime();
        QTest::addRow("empty") << "" << QDateTime();
    }

    void storedDateTextsRead()
    {
        QFETCH(QString, stored);
        QFETCH(QDateTime, expected);
        QCOMPARE(db::toDateTime(stored), expected);
        QCOMPARE(db::toDate(stored), expected.date());
    }

    // Numbers read as text come out with at most 15 significant digits, exactly as
    // QString::number(value, 'g', 15) writes them. So 0.1 + 0.2 loses its binary tail and shows as
    // 0.3, 1234567890.123456 rounds to 1234567890.12346, and very small or large values switch to
    // exponent form such as 1e-05 and 1e+15.
    void storedNumbersReadAsFifteenDigitText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addRow("whole") << 1300.0 << "1300";
        QTest::addRow("cents") << 1234.5 << "1234.5";
        QTest::addRow("sum with a binary tail") << 0.1 + 0.2 << "0.3";
        QTest::addRow("negative") << -7.25 << "-7.25";
        QTest::addRow("sixteen digits") << 1234567890.123456 << "1234567890.12346";
        QTest::addRow("small") << 0.00001 << "1e-05";
        QTest::addRow("large") << 1e15 << "1e+15";
        QTest::addRow("fourteen nines") << 99999999999999.0 << "99999999999999";
        QTest::addRow("zero") << 0.0 << "0";
    }
    void storedNumbersReadAsFifteenDigitText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        db::insert("Probe", {{"Num", value}});
        const db::Row r = *db::selectFirst("SELECT Num FROM Probe");
        QCOMPARE(r.text("Num"), text);
        QCOMPARE(text, QString::number(value, 'g', 15));
    }

    // Columns can be read by position or by name. A name lookup ignores case, an aliased column is
    // found under its alias, and the same column selected without an alias keeps its own name.
    // columnName is lower-cased before comparing because the engine may report names in its own
    // case.
    void rowsReadByNameOrPosition()
    {
        db::insert("Probe", {{"Txt", "t"}, {"Num", 2.5}});
        const db::Row r = *db::selectFirst("SELECT Txt, Num AS Amount, Num FROM Probe");
        QCOMPARE(r.columnCount(), 3);
        QCOMPARE(r.value(1).toDouble(), 2.5);
        QCOMPARE(r.number("AMOUNT"), 2.5);
        QCOMPARE(r.number("amount"), 2.5); // a second spelling of one name
        QCOMPARE(r.text("txt"), QString("t"));
        QVERIFY(r.has("Amount") && !r.has("Missing"));
        QCOMPARE(r.columnName(0).toLower(), QString("txt"));
    }

    // An empty result from upgrade right after setup shows nothing was left to apply. The checks
    // then confirm a few tables and a column, plus the seeded rows: 50 permissions with each name
    // once, the two user types and at least 51 states.
    void schemaIsVersionedAndUpgradeIsIdempotent()
    {
        QVERIFY(db::schema::currentVersion() >= 10);
        QVERIFY(db::schema::upgrade().isEmpty());
        QVERIFY(db::gConn().tableExists("User"));
        QVERIFY(db::gConn().tableExists("Company"));
        QVERIFY(db::gConn().columnExists("Company", "Tax17"));
        QVERIFY(!db::gConn().tableExists("NoSuchTable"));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Permission").toInt(), 50);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Permission WHERE Name = ?", {QString("Tour Entry/Edit")})
                     .toInt(),
                 1);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM UserType WHERE Name IN ('Admin', 'User')").toInt(), 2);
        QVERIFY(db::scalar("SELECT COUNT(*) FROM State").toInt() >= 51);
    }

    // BusServologFields keeps fixed ids. Ids 9 to 30 hold 22 rows with nothing below 9, and 30 is
    // "Current Miles", the field number the Servolog messages quote for current miles. The next
    // generated id is therefore 31.
    void fixedIdsKeepTheirNumbers()
    {
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusServologFields WHERE ID < 9").toInt(), 0);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusServologFields WHERE ID BETWEEN 9 AND 30").toInt(), 22);
        QCOMPARE(db::scalar("SELECT Name FROM BusServologFields WHERE ID = 30").toString(),
                 QString("Current Miles"));
        QCOMPARE(db::scalar("SELECT Name FROM BusServologFields WHERE ID = 9").toString(),
                 QString("Engine Service Interval (Miles)"));
        QCOMPARE(db::insert("BusServologFields", {{"Name", "Tyres"}}), qint64(31));
    }

    // moveIdentityPast moves the ID counter past the highest ID present and never backwards. With
    // 40 and 41 given explicitly the next generated ID is 42. After 41 and 42 are deleted, moving
    // again still gives 43. A table name that is not an identifier is refused.
    void identityMovesPastGivenIds()
    {
        // A new table: nothing to move past.
        db::moveIdentityPast("Probe");
        QCOMPARE(db::insert("Probe", {{"Txt", "first"}}), qint64(1));
        db::insertRow("Probe", {{"ID", 40}, {"Txt", "given"}});
        db::insertRow("Probe", {{"ID", 41}, {"Txt", "given"}});
        db::moveIdentityPast("Probe");
        QCOMPARE(db::insert("Probe", {{"Txt", "next"}}), qint64(42));
        // A number handed out once is not handed out again.
        db::execute("DELETE FROM Probe WHERE ID >= 41");
        db::moveIdentityPast("Probe");
        QCOMPARE(db::insert("Probe", {{"Txt", "after"}}), qint64(43));
        QVERIFY_THROWS_EXCEPTION(db::Error, db::moveIdentityPast("Probe; DROP TABLE Probe"));
    }

    // Username is unique regardless of case: a second login differing only in case must fail with
    // an error that isDuplicate recognises. A different login and two rows with no login at all
    // are accepted, so several missing usernames may coexist.
    void loginNamesAreUniqueIgnoringCase()
    {
        // User is passed in double quotes because it is a reserved word in PostgreSQL.
        db::insert("\"User\"", {{"Name", "Dana Reyes"}, {"Username", "Dana"}});
        try {
            db::insert("\"User\"", {{"Name", "Another Dana"}, {"Username", "dANA"}});
            QFAIL("a second login name differing in case only must be refused");
        } catch (const db::Error& e) {
            QVERIFY2(e.isDuplicate(), qPrintable(e.code() + " " + e.text()));
        }
        db::insert("\"User\"", {{"Name", "Dana R"}, {"Username", "Danar"}});
        db::insert("\"User\"", {{"Name", "No login yet"}});
        db::insert("\"User\"", {{"Name", "No login either"}});

        // The look-ups by login name and by user name use the indexes made for them.
        for (const QString& column : {QString("Username"), QString("Name")}) {
            const QString query =
                "SELECT ID FROM \"User\" WHERE " + db::gConn().caseInsensitiveEquals(column);
            QString plan;
            if (db::gConn().engine() == db::Engine::SQLite) {
                for (const db::Row& r : db::select("EXPLAIN QUERY PLAN " + query, {QString("dana")}))
                    plan += r.text("detail") + "\n";
            } else {
                // Sequential scans are switched off so the planner picks an index whenever one
                // fits, even on a table this small, and they are switched on again right after.
                db::execute("SET enable_seqscan = off");
                // EXPLAIN cannot be prepared, so the name goes in as text.
                for (const db::Row& r : db::select("EXPLAIN " + QString(query).replace("?", "'dana'")))
                    plan += r.value(0).toString() + "\n";
                db::execute("SET enable_seqscan = on");
            }
            QVERIFY2(
                plan.contains(column == "Name" ? "ix_user_name" : "ux_user_username", Qt::CaseInsensitive),
                qPrintable(plan));
        }
    }

    // A role with only data rights must still find the schema current and see upgrade do nothing.
    // When a script is due, its upgrade must fail with a permission error and leave no transaction
    // open.
    void aUserWhoMayNotChangeTablesStartsOnACurrentSchema()
    {
        if (!testsupport::onPostgreSQL())
            QSKIP("database roles are PostgreSQL's");
        const QString schema = db::scalar("SELECT current_schema()").toString();
        // The DO block creates the role only when it is absent, so the slot can run again against
        // the same server.
        db::execute("DO $$BEGIN IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'zv_clerk') THEN "
                    "CREATE ROLE zv_clerk LOGIN; END IF; END$$");
        db::execute(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO zv_clerk").arg(schema));
        db::execute(
            QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %1 TO zv_clerk")
                .arg(schema));
        const db::ConnectionString owner = db::gConn().settings();
        // The clerk connects to the owner's host, port and database; only the user differs.
        const QString clerk = QStringLiteral("Driver=PostgreSQL;Host=%1;Port=%2;Database=%3;User=zv_clerk")
                                  .arg(owner.host, QString::number(owner.port), owner.database);
        // Each reconnect sets the search path to the test schema, because a new session starts
        // with its own default search path.
        auto openAs = [&](const QString& cs) {
            db::gConn().open(cs);
            db::execute(QStringLiteral("SET search_path TO %1").arg(schema));
        };

        openAs(clerk);
        QVERIFY(db::schema::pending().isEmpty());
        QVERIFY(db::schema::upgrade().isEmpty());

        // With a script due, the clerk's upgrade fails as one that needs other rights.
        openAs(testsupport::currentConnectionString());
        // Deleting its SchemaVersion row makes 011_login_names.sql due again, which pending then
        // reports to the clerk.
        db::execute("DELETE FROM SchemaVersion WHERE Script = ?", {QString("011_login_names.sql")});
        db::execute("CREATE INDEX IX_User_Username ON \"User\" (Username)"); // as before the script
        openAs(clerk);
        QCOMPARE(db::schema::pending(), QStringList{"011_login_names.sql"});
        try {
            db::schema::upgrade();
            QFAIL("the clerk may not change tables");
        } catch (const db::Error& e) {
            QVERIFY2(e.isPermissionDenied(), qPrintable(e.code() + " " + e.text()));
        }
        QCOMPARE(db::gConn().transactionDepth(), 0);
        // Reconnecting as the owner lets the slots and clean-up that follow run with full rights.
        openAs(testsupport::currentConnectionString());
    }

    // Keys and the driver name ignore case and surrounding blanks. The port is 5432 when none is
    // given, SQLite included, and the host is empty when absent.
    void connectionStringsAreParsed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sqlite");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addRow("sqlite") << "Driver=SQLite;Database=/tmp/x.db" << true << "/tmp/x.db"
                                << "" << 5432;
        QTest::addRow("postgres") << "Driver=PostgreSQL;Host=db.local;Port=5433;Database=tours;User=office"
                                  << false << "tours"
                                  << "db.local" << 5433;
        QTest::addRow("spaces and case") << " driver = postgresql ; database = t ;host=h" << false << "t"
                                         << "h" << 5432;
    }
    void connectionStringsAreParsed()
    {
        QFETCH(QString, text);
        QFETCH(bool, sqlite);
        QFETCH(QString, database);
        QFETCH(QString, host);
        QFETCH(int, port);
        const db::ConnectionString cs = db::ConnectionString::parse(text);
        QCOMPARE(cs.engine == db::Engine::SQLite, sqlite);
        QCOMPARE(cs.database, database);
        QCOMPARE(cs.host, host);
        QCOMPARE(cs.port, port);
    }

    // A string without a known Driver key throws already at parse. A failed open must name the
    // file or the database in its message, and the failed SQLite open leaves the connection
    // closed.
    void badConnectionsFailWithAMessage()
    {
        QVERIFY_THROWS_EXCEPTION(db::Error, db::ConnectionString::parse("Provider=SQLOLEDB;Data Source=x"));
        try {
            db::gConn().open("Driver=SQLite;Database=/nonexistent/folder/none.db");
            QFAIL("opening a missing SQLite file must fail");
        } catch (const db::Error& e) {
            QVERIFY2(e.text().contains("/nonexistent/folder/none.db"), qPrintable(e.text()));
        }
        QVERIFY(!db::gConn().isOpen());
        // Nothing listens on this port: the attempt fails and names the database.
        try {
            db::gConn().open("Driver=PostgreSQL;Host=127.0.0.1;Port=1;Database=nowhere;User=nobody", 10);
            QFAIL("opening an unreachable server must fail");
        } catch (const db::Error& e) {
            QVERIFY2(e.text().contains("nowhere"), qPrintable(e.text()));
        }
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestDatabase)
#include "tst_database.moc"
