/*
 * Holds the rules that map the user screen's options to stored web roles and decide which pickers
 * and rows apply, plus the statements that read users, rights and customers. SaveUser writes a
 * user in one transaction and calls KeepsPermissionRows and WebCustomerRule, so a save follows the
 * same rules the screen shows. Each list is ordered by UPPER(Name) and then Name, which gives an
 * order without regard to letter case and a fixed order between names that differ only in case.
 * Files and statements share no state beyond the global connection.
 */
#include "core/UserAdmin.h"

#include "platform/PasswordHash.h"
#include "platform/db/Database.h"

#include <QDate>

namespace core {

// All three options set gives kWebAdmin, and none set gives "None".
QString WebPermissionFromOptions(bool webAdmin, bool webSalesRep, bool webCustomer)
{
    if (webAdmin)
        return kWebAdmin;
    if (webSalesRep)
        return kWebSalesRep;
    if (webCustomer)
        return kWebCustomer;
    return kNoWeb;
}

// The comparison is exact, so "webadmin" gives NoWeb.
WebRole WebRoleFor(const QString& webPermission)
{
    if (webPermission == kWebAdmin)
        return WebRole::WebAdmin;
    if (webPermission == kWebSalesRep)
        return WebRole::WebSalesRep;
    if (webPermission == kWebCustomer)
        return WebRole::WebCustomer;
    return WebRole::NoWeb;
}

// Any other type keeps its rows, including an empty type or "admin" in lower case.
bool KeepsPermissionRows(const QString& type)
{
    return type != QLatin1String("Admin");
}

// Narrower than KeepsPermissionRows: a type such as "Manager" keeps its stored rows, but its
// picker stays closed.
bool PermissionPickerEnabled(const QString& type)
{
    return type == QLatin1String("User");
}

bool CustomerPickerEnabled(WebRole role)
{
    return role == WebRole::WebSalesRep || role == WebRole::WebCustomer;
}

// WebCustomer with no customers gives KeepStored, and with one customer gives Rewrite. WebAdmin,
// "None" or an unknown role gives DeleteAll whatever the list holds.
WebCustomerWrite WebCustomerRule(const QString& webPermission, const QStringList& customers)
{
    if (webPermission == kWebCustomer || webPermission == kWebSalesRep)
        // An emptied list keeps what was stored before.
        return customers.isEmpty() ? WebCustomerWrite::KeepStored : WebCustomerWrite::Rewrite;
    return WebCustomerWrite::DeleteAll;
}

// "ab'cd" gives "ab'c", "ab'", "ab", and the loop stops at the first text free of apostrophes. "'"
// gives a single empty text.
QStringList ApostropheTailSteps(const QString& text)
{
    QStringList steps;
    QString t = text;
    while (t.contains(QLatin1Char('\''))) {
        t.chop(1);
        steps << t;
    }
    return steps;
}

// ---- statements
// Names are listed without regard to letter case, as they are compared.

namespace {

// The password column is left out, so no read here returns the hash.
const QString kUserColumns = QStringLiteral(
    "ID,Name,Username,Type,Address1,Address2,City,State,Zip,Phone,Fax,Email,Inactive,WebPermission");

// Reads each column by name, so the order in kUserColumns does not matter here.
StoredUser storedUser(const db::Row& r)
{
    StoredUser u;
    u.id = r.integer("ID");
    u.name = r.text("Name");
    u.username = r.text("Username");
    u.type = r.text("Type");
    u.address1 = r.text("Address1");
    u.address2 = r.text("Address2");
    u.city = r.text("City");
    u.state = r.text("State");
    u.zip = r.text("Zip");
    u.phone = r.text("Phone");
    u.fax = r.text("Fax");
    u.email = r.text("Email");
    u.inactive = r.flag("Inactive");
    u.webPermission = r.text("WebPermission");
    return u;
}

// Collects one text column from each row in the order the statement returns them.
QStringList column(const QString& sql, const QString& name, db::Params params = {})
{
    QStringList out;
    for (const db::Row& r : db::select(sql, std::move(params)))
        out << r.text(name);
    return out;
}

// Each row must have a "Name" column; PermissionsGranted aliases its columns so that both names
// exist.
std::vector<NamedId> namedIds(const QString& sql, const QString& idColumn, db::Params params = {})
{
    std::vector<NamedId> out;
    for (const db::Row& r : db::select(sql, std::move(params)))
        out.push_back({r.text("Name"), r.integer(idColumn)});
    return out;
}

} // namespace

QStringList UserNames()
{
    // removeAll compares with exact case, so only the exact reserved spelling is dropped.
    QStringList names = column("SELECT Name FROM \"User\" ORDER BY UPPER(Name), Name", "Name");
    names.removeAll(kReservedUserName);
    return names;
}

std::optional<StoredUser> FindUserByName(const QString& name)
{
    // Names that differ only in case all match, and ORDER BY ID makes the lowest ID the one
    // returned.
    const auto row = db::selectFirst("SELECT " + kUserColumns + " FROM \"User\" WHERE " +
                                         db::gConn().caseInsensitiveEquals("Name") + " ORDER BY ID",
                                     {name});
    if (!row)
        return std::nullopt;
    return storedUser(*row);
}

bool UsernameInUse(const QString& username, qint64 exceptId)
{
    const QString where = db::gConn().caseInsensitiveEquals("Username");
    // A new user has no ID yet, so 0 compares the login name with every stored user.
    if (exceptId != 0)
        return db::selectFirst("SELECT ID FROM \"User\" WHERE " + where + " AND ID <> ?",
                               {username, exceptId})
            .has_value();
    return db::selectFirst("SELECT ID FROM \"User\" WHERE " + where, {username}).has_value();
}

QStringList UserTypes()
{
    return column("SELECT Name FROM UserType ORDER BY UPPER(Name), Name", "Name");
}

std::vector<NamedId> AllPermissions()
{
    return namedIds("SELECT ID,Name FROM Permission ORDER BY UPPER(Name), Name", "ID");
}

std::vector<NamedId> PermissionsNotGranted(qint64 userId)
{
    return namedIds("SELECT ID,Name FROM Permission WHERE ID NOT IN "
                    "(SELECT PermissionID FROM UserPermission WHERE UserID = ?) ORDER BY UPPER(Name), Name",
                    "ID", {userId});
}

std::vector<NamedId> PermissionsGranted(qint64 userId)
{
    // A granted row whose right no longer exists still shows (with an empty name), so that
    // the next save does not keep it silently.
    return namedIds(
        "SELECT Permission.Name AS Name, UserPermission.PermissionID AS PermissionID "
        "FROM UserPermission LEFT JOIN Permission ON UserPermission.PermissionID = Permission.ID "
        "WHERE UserPermission.UserID = ? ORDER BY UPPER(Permission.Name) NULLS FIRST, Permission.Name",
        "PermissionID", {userId});
}

QStringList ActiveCustomerNames()
{
    return column("SELECT Name FROM Customer WHERE Inactive = 0 ORDER BY UPPER(Name), Name", "Name");
}

QStringList CustomersNotLinked(qint64 userId)
{
    // Without IS NOT NULL, a single NULL CustomerName would make NOT IN yield no rows at all,
    // under standard SQL rules.
    return column("SELECT Name FROM Customer WHERE Name NOT IN "
                  "(SELECT CustomerName FROM WebUserCustomers WHERE UserID = ? AND CustomerName IS NOT NULL) "
                  "ORDER BY UPPER(Name), Name",
                  "Name", {userId});
}

QStringList LinkedCustomers(qint64 userId)
{
    return column("SELECT CustomerName FROM WebUserCustomers WHERE UserID = ? "
                  "ORDER BY UPPER(CustomerName), CustomerName",
                  "CustomerName", {userId});
}

qint64 SaveUser(const UserEntry& user)
{
    // Every write below runs inside this transaction, and commit comes last, so an exception from
    // any step leaves it uncommitted.
    db::Transaction t;

    // The name decides between a new user and a stored one.
    qint64 id = 0;
    // The match ignores letter case, so saving "smith" updates a stored "Smith" instead of adding
    // a new user.
    if (const auto found = db::selectFirst("SELECT ID FROM \"User\" WHERE " +
                                               db::gConn().caseInsensitiveEquals("Name") + " ORDER BY ID",
                                           {user.name}))
        id = found->integer("ID");
    else
        id = db::insert("\"User\"", {{"DateEntered", QDate::currentDate()}, {"Name", user.name}});

    db::Values values;
    // An emptied contact field keeps what was stored.
    const std::pair<const char*, const QString*> contacts[] = {
        {"Address1", &user.address1}, {"Address2", &user.address2}, {"City", &user.city},
        {"State", &user.state},       {"Zip", &user.zip},           {"Phone", &user.phone},
        {"Fax", &user.fax},           {"Email", &user.email}};
    // Only non-empty contact fields are written. Inactive, Type, Username and WebPermission are
    // always written, even when empty.
    for (const auto& [col, text] : contacts)
        if (!text->isEmpty())
            values.push_back({QString::fromLatin1(col), *text});
    values.push_back({"Inactive", user.inactive});
    values.push_back({"Type", user.type});
    values.push_back({"Username", user.username});
    // The login compares the password without its outer blanks, so that is what is hashed;
    // a box of blanks keeps the stored password like an empty one.
    const QString password = user.password.trimmed();
    // A box holding "  " trims to empty, so the Password column is left untouched.
    if (!password.isEmpty())
        values.push_back({"Password", platform::hashPassword(password)});
    values.push_back({"WebPermission", user.webPermission});
    try {
        // For a new user the duplicate error comes after its insert; the insert belongs to the
        // same uncommitted transaction.
        db::update("\"User\"", values, {{"ID", id}});
    } catch (const db::Error& e) {
        if (e.isDuplicate())
            throw UsernameTaken(); // the unique login-name index refused it
        throw;
    }

    // Rights are replaced as a whole: all rows are deleted, then the list is inserted again in
    // order. An "Admin" ends with none.
    db::execute("DELETE FROM UserPermission WHERE UserID = ?", {id});
    if (KeepsPermissionRows(user.type))
        for (qint64 permissionId : user.permissionIds)
            db::insertRow("UserPermission", {{"UserID", id}, {"PermissionID", permissionId}});

    switch (WebCustomerRule(user.webPermission, user.customers)) {
    case WebCustomerWrite::KeepStored:
        break;
    case WebCustomerWrite::Rewrite:
        db::execute("DELETE FROM WebUserCustomers WHERE UserID = ?", {id});
        // Empty names in the list are skipped.
        for (const QString& customer : user.customers)
            if (!customer.isEmpty())
                db::insertRow("WebUserCustomers", {{"UserID", id}, {"CustomerName", customer}});
        break;
    case WebCustomerWrite::DeleteAll:
        db::execute("DELETE FROM WebUserCustomers WHERE UserID = ?", {id});
        break;
    }

    t.commit();
    return id;
}

} // namespace core
