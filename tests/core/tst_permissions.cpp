/*
 * Checks core::HasPermission against the Permission and UserPermission tables of a fresh database
 * set up by init. The data rows show several rules. Names match only with the same letter case,
 * and unknown names fail for users. Type Admin is granted any name, even one with no Permission
 * row, while type admin is checked like any user. The other tests show that resetGlobals makes
 * checks fail even after earlier logins, and that of two Permission rows with one name only the
 * row already present grants the right. They also show that deleting a user's grants takes effect
 * on the next check without a new login.
 */
#include "core/Globals.h"
#include "core/Permissions.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

class TestPermissions : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
    }

    void check_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("granted");
        QTest::addRow("held") << "User" << QStringList{"Tour View"} << "Tour View" << true;
        QTest::addRow("not held") << "User" << QStringList{"Tour View"} << "Tour Entry/Edit" << false;
        QTest::addRow("name in another case") << "User" << QStringList{"Tour View"} << "tour view" << false;
        QTest::addRow("no such right") << "User" << QStringList{"Tour View"} << "Fly Bus" << false;
        QTest::addRow("admin") << "Admin" << QStringList{} << "QB Sync" << true;
        QTest::addRow("admin, no such right") << "Admin" << QStringList{} << "Fly Bus" << true;
        QTest::addRow("admin in lower case") << "admin" << QStringList{} << "QB Sync" << false;
        QTest::addRow("admin in lower case, held") << "admin" << QStringList{"QB Sync"} << "QB Sync" << true;
    }
    void check()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, held);
        QFETCH(QString, asked);
        QFETCH(bool, granted);
        testsupport::loginAs(type, held);
        QCOMPARE(core::HasPermission(asked), granted);
    }

    void beforeALoginEveryCheckFails()
    {
        testsupport::loginAs("Admin", {}, "boss");
        testsupport::loginAs("User", {"Security"}, "clerk");
        core::resetGlobals();
        QCOMPARE(core::HasPermission("Security"), false);
    }

    void theFirstRowOfADuplicatedNameDecides()
    {
        // The ID of the Security row already in the database is read first; the insert then adds a
        // second row with the same name.
        const qint64 first = db::scalar("SELECT ID FROM Permission WHERE Name = 'Security'").toLongLong();
        const qint64 second = db::insert("Permission", {{"Name", "Security"}});
        const qint64 user = testsupport::loginAs("User");
        db::insertRow("UserPermission", {{"UserID", user}, {"PermissionID", second}});
        QCOMPARE(core::HasPermission("Security"), false);
        db::insertRow("UserPermission", {{"UserID", user}, {"PermissionID", first}});
        QCOMPARE(core::HasPermission("Security"), true);
    }

    void withdrawnRightTakesEffectAtOnce()
    {
        const qint64 user = testsupport::loginAs("User", {"QB Sync"});
        QVERIFY(core::HasPermission("QB Sync"));
        db::execute("DELETE FROM UserPermission WHERE UserID = ?", {user});
        QVERIFY(!core::HasPermission("QB Sync"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestPermissions)
#include "tst_permissions.moc"
