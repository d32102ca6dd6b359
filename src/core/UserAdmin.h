#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

// The rules and statements of the user administration screen: the user row,
// the rights granted to it and the customers a web user may see.
namespace core {

// Never offered in the user screen's name list.
inline const QString kReservedUserName = QStringLiteral("(system)");

// Web roles as stored in "User".WebPermission.
inline const QString kWebAdmin = QStringLiteral("WebAdmin");
inline const QString kWebSalesRep = QStringLiteral("WebSalesRep");
inline const QString kWebCustomer = QStringLiteral("WebCustomer");
inline const QString kNoWeb = QStringLiteral("None");

// The columns of a user row that the screen shows and a save writes.
struct UserDetails {
    QString name;
    QString username;
    QString type;
    QString address1;
    QString address2;
    QString city;
    QString state;
    QString zip;
    QString phone;
    QString fax;
    QString email;
    bool inactive = false;
    QString webPermission; // one of the four stored roles
};

// What a save writes.
struct UserEntry : UserDetails {
    QString password;            // clear text from the box; empty keeps the stored one
    QList<qint64> permissionIds; // granted rights, in list order
    QStringList customers;       // web customers, in list order
};

// A stored user as the screen shows it; the password never leaves the table.
struct StoredUser : UserDetails {
    qint64 id = 0;
};

struct NamedId {
    QString name;
    qint64 id = 0;
};

// ---- rules

// The stored role for the chosen option, tested in the order Web Admin,
// Web Sales Rep, Web Customer; none of them gives "None".
QString WebPermissionFromOptions(bool webAdmin, bool webSalesRep, bool webCustomer);

enum class WebRole { NoWeb, WebAdmin, WebSalesRep, WebCustomer };
// The option a stored role selects; anything unknown (empty included) is no web access.
WebRole WebRoleFor(const QString& webPermission);

// Only an "Admin" (exactly so spelled) keeps no UserPermission rows.
bool KeepsPermissionRows(const QString& type);
// The picker is open for the type "User" only.
bool PermissionPickerEnabled(const QString& type);
// Web Sales Rep and Web Customer choose customers; the others do not.
bool CustomerPickerEnabled(WebRole role);

enum class WebCustomerWrite { KeepStored, Rewrite, DeleteAll };
// What a save does to the user's WebUserCustomers rows.
WebCustomerWrite WebCustomerRule(const QString& webPermission, const QStringList& customers);

// A user name may not hold an apostrophe: characters are dropped from the end,
// one at a time, until none is left. Returns the text after each drop, the
// last being the text that remains; empty when the text holds no apostrophe.
QStringList ApostropheTailSteps(const QString& text);

// ---- statements

// Every user name in name order, the reserved one left out.
QStringList UserNames();
// The user of that name (letter case ignored), the earliest when several.
std::optional<StoredUser> FindUserByName(const QString& name);
// True when another user already has this login name (letter case ignored);
// exceptId 0 compares with every user.
bool UsernameInUse(const QString& username, qint64 exceptId);
QStringList UserTypes();

// Every right in name order.
std::vector<NamedId> AllPermissions();
std::vector<NamedId> PermissionsNotGranted(qint64 userId);
std::vector<NamedId> PermissionsGranted(qint64 userId);

QStringList ActiveCustomerNames();
// Every customer not linked to the user, inactive ones included.
QStringList CustomersNotLinked(qint64 userId);
QStringList LinkedCustomers(qint64 userId);

// Writes the user row (found by name; added when there is none), then its
// rights, then its web customers, all in one transaction. Empty contact
// fields and an empty password keep the stored values. Returns the user's
// ID. Throws db::Error; nothing is changed then.
qint64 SaveUser(const UserEntry& user);

// SaveUser found the login name taken (another workstation saved it first);
// nothing was written.
class UsernameTaken : public std::runtime_error {
public:
    UsernameTaken()
        : std::runtime_error("The username already exists.")
    {}
};

} // namespace core
