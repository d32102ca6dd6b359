/*
 * Exercises the user-administration rules and the user save path, checking results with direct
 * queries against the tables. The first tests feed the pure rule functions tables of inputs: web
 * permission text, web role parsing, type rules, the web customer action and apostrophe trimming.
 * The later tests call SaveUser and read back the User, UserPermission and WebUserCustomers rows,
 * using the helpers in the anonymous namespace. They also check the login lookup, name-in-use
 * checks and the list queries. Each test starts from a fresh database, and the whole class runs
 * once per database engine.
 */
#include "core/PickLists.h"
#include "core/UserAdmin.h"
#include "core/Users.h"
#include "platform/PasswordHash.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QDate>

using core::UserEntry;

namespace {

// Looks a right up by its name; a name with no row gives a null value, which toLongLong turns into
// 0.
qint64 permissionId(const QString& name)
{
    return db::scalar("SELECT ID FROM Permission WHERE Name = ?", {name}).toLongLong();
}

// Ordered by PermissionID, so comparisons don't depend on the order SaveUser inserted the rows.
QList<qint64> grantedIds(qint64 userId)
{
    QList<qint64> ids;
    for (const db::Row& r : db::select(
             "SELECT PermissionID FROM UserPermission WHERE UserID = ? ORDER BY PermissionID", {userId}))
        ids << r.integer("PermissionID");
    return ids;
}

// Ordered by name; webCustomersFollowTheRole relies on this to expect Acme before Zed Tours.
QStringList webCustomers(qint64 userId)
{
    QStringList names;
    for (const db::Row& r : db::select(
             "SELECT CustomerName FROM WebUserCustomers WHERE UserID = ? ORDER BY CustomerName", {userId}))
        names << r.text("CustomerName");
    return names;
}

QString storedHash(qint64 userId)
{
    // User is quoted because it is a reserved word in SQL.
    return db::scalar("SELECT Password FROM \"User\" WHERE ID = ?", {userId}).toString();
}

// Builds the smallest entry a save needs. The username is the lowercased name with spaces removed,
// so "Ann Lee" becomes "annlee", and web access starts as none.
UserEntry entry(const QString& name, const QString& type)
{
    UserEntry u;
    u.name = name;
    u.username = name.toLower().remove(' ');
    u.type = type;
    u.webPermission = core::kNoWeb;
    return u;
}

// Makes the database refuse a UserPermission row for this right, so a save fails half way.
void refusePermissionRow(qint64 refusedId)
{
    // PostgreSQL triggers must call a separate function. The other branch uses the WHEN clause and
    // RAISE(ABORT) form. Either way, only inserts of the refused id fail, so other rows in the
    // same save can go in first.
    if (testsupport::onPostgreSQL()) {
        db::execute(QStringLiteral("CREATE FUNCTION refuse_right() RETURNS trigger AS $$ BEGIN "
                                   "IF NEW.PermissionID = %1 THEN RAISE EXCEPTION 'right refused'; END IF; "
                                   "RETURN NEW; END $$ LANGUAGE plpgsql")
                        .arg(refusedId));
        db::execute("CREATE TRIGGER refuse_right BEFORE INSERT ON UserPermission FOR EACH ROW "
                    "EXECUTE FUNCTION refuse_right()");
    } else {
        db::execute(
            QStringLiteral("CREATE TRIGGER refuse_right BEFORE INSERT ON UserPermission "
                           "WHEN NEW.PermissionID = %1 BEGIN SELECT RAISE(ABORT, 'right refused'); END")
                .arg(refusedId));
    }
}

} // namespace

class TestUserAdmin : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
    }

    void webPermissionFromOptions_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("salesRep");
        QTest::addColumn<bool>("customer");
        QTest::addColumn<QString>("stored");
        QTest::addRow("no web access") << false << false << false << "None";
        QTest::addRow("web admin") << true << false << false << "WebAdmin";
        QTest::addRow("web sales rep") << false << true << false << "WebSalesRep";
        QTest::addRow("web customer") << false << false << true << "WebCustomer";
        // All three options set still gives WebAdmin, because the admin option is checked first.
        QTest::addRow("admin tested first") << true << true << true << "WebAdmin";
    }
    void webPermissionFromOptions()
    {
        QFETCH(bool, admin);
        QFETCH(bool, salesRep);
        QFETCH(bool, customer);
        QFETCH(QString, stored);
        QCOMPARE(core::WebPermissionFromOptions(admin, salesRep, customer), stored);
    }

    void webRoleFromStoredText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("role");
        QTest::addRow("WebAdmin") << "WebAdmin" << int(core::WebRole::WebAdmin);
        QTest::addRow("WebSalesRep") << "WebSalesRep" << int(core::WebRole::WebSalesRep);
        QTest::addRow("WebCustomer") << "WebCustomer" << int(core::WebRole::WebCustomer);
        QTest::addRow("None") << "None" << int(core::WebRole::NoWeb);
        QTest::addRow("empty") << "" << int(core::WebRole::NoWeb);
        // Matching is exact and case-sensitive: an empty or differently cased text gives NoWeb.
        QTest::addRow("other case") << "webadmin" << int(core::WebRole::NoWeb);
    }
    void webRoleFromStoredText()
    {
        QFETCH(QString, stored);
        QFETCH(int, role);
        QCOMPARE(int(core::WebRoleFor(stored)), role);
    }

    void typeRules()
    {
        // Only the exact text "Admin" drops permission rows, and only the exact text "User"
        // enables the picker; "Manager" keeps its rows but gets no picker.
        QVERIFY(!core::KeepsPermissionRows("Admin"));
        QVERIFY(core::KeepsPermissionRows("admin")); // exactly "Admin" only
        QVERIFY(core::KeepsPermissionRows("User"));
        QVERIFY(core::KeepsPermissionRows("Manager"));
        QVERIFY(core::PermissionPickerEnabled("User"));
        QVERIFY(!core::PermissionPickerEnabled("user"));
        QVERIFY(!core::PermissionPickerEnabled("Admin"));
        QVERIFY(!core::PermissionPickerEnabled("Manager"));
    }

    void webCustomerRule_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("customers");
        QTest::addColumn<int>("action");
        const QStringList some{"Acme"};
        // Customer and sales rep roles rewrite the links when a list is given and keep the stored
        // ones when it is empty. Every other role deletes them all, even with a list.
        QTest::addRow("customer with list") << "WebCustomer" << some << int(core::WebCustomerWrite::Rewrite);
        QTest::addRow("sales rep with list") << "WebSalesRep" << some << int(core::WebCustomerWrite::Rewrite);
        QTest::addRow("customer, empty list")
            << "WebCustomer" << QStringList() << int(core::WebCustomerWrite::KeepStored);
        QTest::addRow("sales rep, empty list")
            << "WebSalesRep" << QStringList() << int(core::WebCustomerWrite::KeepStored);
        QTest::addRow("web admin") << "WebAdmin" << some << int(core::WebCustomerWrite::DeleteAll);
        QTest::addRow("none") << "None" << some << int(core::WebCustomerWrite::DeleteAll);
    }
    void webCustomerRule()
    {
        QFETCH(QString, role);
        QFETCH(QStringList, customers);
        QFETCH(int, action);
        QCOMPARE(int(core::WebCustomerRule(role, customers)), action);
    }

    void apostropheTail_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("steps");
        // Steps run from one character shorter than the text down to the position of the first
        // apostrophe. For "O'Brien" (7 characters, apostrophe at index 1) that gives lengths 6
        // down to 1: six steps. Text without an apostrophe gives no steps.
        QTest::addRow("second character")
            << "O'Brien" << QStringList{"O'Brie", "O'Bri", "O'Br", "O'B", "O'", "O"};
        QTest::addRow("last character") << "Smith'" << QStringList{"Smith"};
        QTest::addRow("first character") << "'Ann" << QStringList{"'An", "'A", "'", ""};
        QTest::addRow("two apostrophes")
            << "D'Ar'cy" << QStringList{"D'Ar'c", "D'Ar'", "D'Ar", "D'A", "D'", "D"};
        QTest::addRow("none") << "Ann Lee" << QStringList{};
    }
    void apostropheTail()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, steps);
        QCOMPARE(core::ApostropheTailSteps(typed), steps);
    }

    void newUserGetsExactlyTheGrantedRights()
    {
        UserEntry u = entry("Ann Lee", "User");
        u.password = "first pass";
        u.city = "Nashville";
        u.permissionIds = {permissionId("Tour View"), permissionId("QB Sync")};
        const qint64 id = core::SaveUser(u);

        // Sorted to match grantedIds, which returns ids ordered.
        QList<qint64> expected = u.permissionIds;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(grantedIds(id), expected);
        const db::Row row = *db::selectFirst("SELECT * FROM \"User\" WHERE ID = ?", {id});
        QCOMPARE(row.text("Name"), QString("Ann Lee"));
        QCOMPARE(row.text("Username"), QString("annlee"));
        QCOMPARE(row.text("City"), QString("Nashville"));
        QCOMPARE(row.text("WebPermission"), QString("None"));
        // Inactive is written as an explicit false rather than left null.
        QVERIFY(!row.isNull("Inactive"));
        QCOMPARE(row.flag("Inactive"), false);
        QCOMPARE(row.date("DateEntered"), QDate::currentDate());
        // The stored value is an argon2id hash, not the typed text.
        QVERIFY(row.text("Password").startsWith("$argon2id$"));
        QVERIFY(platform::verifyPassword(row.text("Password"), "first pass"));
    }

    void adminKeepsNoRights()
    {
        UserEntry u = entry("Bo Admin", "User");
        u.permissionIds = {permissionId("Security")};
        const qint64 id = core::SaveUser(u);
        QCOMPARE(grantedIds(id).size(), 1);

        // Changing the type to exactly "Admin" updates the same row and removes every granted
        // right, even though two are listed.
        u.type = "Admin";
        u.permissionIds = {permissionId("Security"), permissionId("Tour View")};
        QCOMPARE(core::SaveUser(u), id);
        QVERIFY(grantedIds(id).isEmpty());

        u.type = "admin"; // not the administrator type: its rights are written
        core::SaveUser(u);
        QCOMPARE(grantedIds(id).size(), 2);
    }

    void savingAgainUpdatesTheSameRowAndKeepsEmptiedFields()
    {
        UserEntry u = entry("Cy Moss", "User");
        u.password = "old secret";
        u.address1 = "1 Road";
        u.phone = "6155551234";
        u.state = "TN";
        const qint64 id = core::SaveUser(u);
        const QDate entered =
            db::selectFirst("SELECT DateEntered FROM \"User\" WHERE ID = ?", {id})->date("DateEntered");

        // The existing row is found by name without regard to case, so this save updates it
        // instead of adding a second user.
        UserEntry again = entry("CY MOSS", "User"); // found without regard to letter case
        again.username = "cmoss";
        again.inactive = true;
        again.password = "new secret";
        QCOMPARE(core::SaveUser(again), id);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM \"User\"").toInt(), 1);

        const db::Row row = *db::selectFirst("SELECT * FROM \"User\" WHERE ID = ?", {id});
        QCOMPARE(row.text("Name"), QString("Cy Moss")); // the name is written only when the row is added
        QCOMPARE(row.text("Username"), QString("cmoss"));
        // Address, phone and state are empty in this entry, yet the stored values stay: empty
        // fields do not overwrite.
        QCOMPARE(row.text("Address1"), QString("1 Road"));
        QCOMPARE(row.text("Phone"), QString("6155551234"));
        QCOMPARE(row.text("State"), QString("TN"));
        QCOMPARE(row.flag("Inactive"), true);
        QCOMPARE(row.date("DateEntered"), entered);
        QVERIFY(platform::verifyPassword(row.text("Password"), "new secret"));
        QVERIFY(!platform::verifyPassword(row.text("Password"), "old secret"));

        // An empty or all-space password leaves the stored hash alone. Otherwise the password is
        // trimmed before hashing, so " padded " verifies as "padded".
        again.password.clear();
        core::SaveUser(again);
        QVERIFY(platform::verifyPassword(storedHash(id), "new secret"));
        again.password = "   ";
        core::SaveUser(again);
        QVERIFY(platform::verifyPassword(storedHash(id), "new secret"));
        again.password = " padded ";
        core::SaveUser(again);
        QVERIFY(platform::verifyPassword(storedHash(id), "padded")); // as the login compares it
    }

    void savedUserLogsInWithTheNewPasswordOnly()
    {
        UserEntry u = entry("Lou Reed", "User");
        u.username = "lreed";
        u.password = "old words";
        const qint64 id = core::SaveUser(u);
        // findLoginUser returns nothing for a wrong password, so dereferencing it here relies on
        // the save having worked.
        QCOMPARE(core::findLoginUser("lreed", "old words")->id, id);

        u.password = "new words";
        core::SaveUser(u);
        const auto user = core::findLoginUser("lreed", "new words");
        QVERIFY(user);
        QCOMPARE(user->id, id);
        QCOMPARE(user->type, QString("User"));
        QVERIFY(!core::findLoginUser("lreed", "old words"));

        // An inactive user cannot log in even with the right password.
        u.inactive = true;
        core::SaveUser(u);
        QVERIFY(!core::findLoginUser("lreed", "new words"));
    }

    void webCustomersFollowTheRole()
    {
        UserEntry u = entry("Di Web", "User");
        u.webPermission = core::kWebCustomer;
        // The empty name is dropped, and the rest come back sorted.
        u.customers = {"Zed Tours", "", "Acme"};
        const qint64 id = core::SaveUser(u);
        QCOMPARE(webCustomers(id), (QStringList{"Acme", "Zed Tours"}));

        u.customers = {"Bravo"};
        u.webPermission = core::kWebSalesRep;
        core::SaveUser(u);
        QCOMPARE(webCustomers(id), QStringList{"Bravo"});

        u.customers.clear(); // an emptied list keeps the stored rows
        core::SaveUser(u);
        QCOMPARE(webCustomers(id), QStringList{"Bravo"});

        u.customers = {"Acme"};
        u.webPermission = core::kWebAdmin;
        core::SaveUser(u);
        QVERIFY(webCustomers(id).isEmpty());

        // Added by hand so the switch to no web access has a row to delete.
        db::insertRow("WebUserCustomers", {{"UserID", id}, {"CustomerName", "Acme"}});
        u.webPermission = core::kNoWeb;
        core::SaveUser(u);
        QVERIFY(webCustomers(id).isEmpty());
    }

    void failedSaveChangesNothing()
    {
        UserEntry u = entry("Ed Fail", "User");
        u.password = "kept";
        u.city = "Austin";
        u.webPermission = core::kWebCustomer;
        u.customers = {"Acme"};
        u.permissionIds = {permissionId("Tour View")};
        const qint64 id = core::SaveUser(u);

        // Only QB Sync is refused, while Security is allowed. The save fails partway through
        // writing rights, and every change it made, from username to customer links, must be
        // undone.
        refusePermissionRow(permissionId("QB Sync"));
        UserEntry changed = u;
        changed.username = "changed";
        changed.password = "other";
        changed.city = "Dallas";
        changed.customers = {"Bravo"};
        changed.permissionIds = {permissionId("Security"), permissionId("QB Sync")};
        QVERIFY_THROWS_EXCEPTION(db::Error, core::SaveUser(changed));

        const db::Row row = *db::selectFirst("SELECT * FROM \"User\" WHERE ID = ?", {id});
        QCOMPARE(row.text("Username"), QString("edfail"));
        QCOMPARE(row.text("City"), QString("Austin"));
        QVERIFY(platform::verifyPassword(row.text("Password"), "kept"));
        QCOMPARE(grantedIds(id), QList<qint64>{permissionId("Tour View")});
        QCOMPARE(webCustomers(id), QStringList{"Acme"});

        // A new user whose rights fail is not left behind either.
        UserEntry fresh = entry("Fay New", "User");
        fresh.permissionIds = {permissionId("QB Sync")};
        // A new user whose rights fail to save must not remain in the User table.
        QVERIFY_THROWS_EXCEPTION(db::Error, core::SaveUser(fresh));
        QVERIFY(!core::FindUserByName("Fay New"));
    }

    void loginNameInUse()
    {
        const qint64 ann = core::SaveUser(entry("Ann Lee", "User"));
        const qint64 bo = core::SaveUser(entry("Bo Ray", "User"));
        // The check ignores case; the second argument excludes that user's own row, and 0 excludes
        // no row here. An empty name is never reported as in use.
        QVERIFY(core::UsernameInUse("annlee", 0));
        QVERIFY(core::UsernameInUse("AnnLee", 0));
        QVERIFY(!core::UsernameInUse("annlee", ann)); // the user's own row does not count
        QVERIFY(core::UsernameInUse("annlee", bo));
        QVERIFY(!core::UsernameInUse("nobody", 0));
        QVERIFY(!core::UsernameInUse("", 0));
        QVERIFY(!core::UsernameInUse("o'hara", 0)); // a bound value: an apostrophe is just a character
    }

    void namesAndLookups()
    {
        core::SaveUser(entry("Zoe Park", "User"));
        core::SaveUser(entry("Al Green", "Admin"));
        core::SaveUser(entry(core::kReservedUserName, "Admin"));
        // The list comes back sorted and leaves out the reserved user name even though that user
        // was saved.
        QCOMPARE(core::UserNames(), (QStringList{"Al Green", "Zoe Park"}));
        const auto found = core::FindUserByName("zoe park");
        QVERIFY(found);
        QCOMPARE(found->name, QString("Zoe Park"));
        QCOMPARE(found->type, QString("User"));
        QVERIFY(!core::FindUserByName("Nobody"));
        // Each type appears once, sorted.
        QCOMPARE(core::UserTypes(), (QStringList{"Admin", "User"}));
        QCOMPARE(core::StateCodes().first(), QString("AB"));
    }

    void grantedAndNotGrantedSplitEveryRight()
    {
        UserEntry u = entry("Gil Hart", "User");
        u.permissionIds = {permissionId("Tour View"), permissionId("Company Info")};
        const qint64 id = core::SaveUser(u);
        // Both lists come back sorted by name and together cover every right exactly once: 2
        // granted plus the rest make 50.
        const auto granted = core::PermissionsGranted(id);
        const auto others = core::PermissionsNotGranted(id);
        QCOMPARE(granted.size(), size_t(2));
        QCOMPARE(granted[0].name, QString("Company Info"));
        QCOMPARE(granted[0].id, permissionId("Company Info"));
        QCOMPARE(granted[1].name, QString("Tour View"));
        QCOMPARE(others.size() + granted.size(), core::AllPermissions().size());
        QCOMPARE(core::AllPermissions().size(), size_t(50));
        for (const auto& p : others)
            QVERIFY(p.name != "Tour View" && p.name != "Company Info");
    }

    void customerLists()
    {
        db::insert("Customer", {{"Name", "Acme"}, {"Inactive", 0}});
        db::insert("Customer", {{"Name", "Bravo"}, {"Inactive", 1}});
        db::insert("Customer", {{"Name", "Cobalt"}, {"Inactive", 0}});
        // Inactive customers are left out of the active list but still offered as unlinked. Linked
        // names need not exist in Customer at all, as "Renamed Ltd" shows.
        QCOMPARE(core::ActiveCustomerNames(), (QStringList{"Acme", "Cobalt"}));

        UserEntry u = entry("Hal Web", "User");
        u.webPermission = core::kWebCustomer;
        u.customers = {"Cobalt", "Renamed Ltd"};
        const qint64 id = core::SaveUser(u);
        QCOMPARE(core::CustomersNotLinked(id), (QStringList{"Acme", "Bravo"})); // inactive ones too
        QCOMPARE(core::LinkedCustomers(id), (QStringList{"Cobalt", "Renamed Ltd"}));
    }
};

// Runs the whole class once per database engine, which is why refusePermissionRow handles both
// trigger forms.
ZV_TEST_MAIN_BOTH_ENGINES(TestUserAdmin)
#include "tst_useradmin.moc"
