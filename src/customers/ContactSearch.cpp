#include "customers/ContactSearch.h"

#include "core/Lookups.h"
#include "platform/db/Database.h"

namespace customers {

namespace {

// A statement's conditions, each joined by AND, every filter text bound.
class Conditions {
public:
    // Adds "(c1 LIKE .. OR c2 LIKE ..)" for the columns when the text takes part.
    void contains(const QString& text, const QStringList& columns)
    {
        if (text.isEmpty())
            return;
        QStringList terms;
        for (const QString& c : columns) {
            terms << db::gConn().containsText(c);
            params.push_back(text);
        }
        add(terms.size() == 1 ? terms.first() : "(" + terms.join(" OR ") + ")");
    }
    void customer(const QString& id)
    {
        if (id.isEmpty())
            return;
        add("Tour.CustomerID = ?");
        // A list entry always holds a number; anything else names no customer.
        params.push_back(core::idFromText(id).value_or(-1));
    }
    QString where() const { return m_where; }
    db::Params params;

private:
    void add(const QString& condition) { m_where += (m_where.isEmpty() ? " WHERE " : " AND ") + condition; }
    QString m_where;
};

QStringList slotColumns(const QString& stem, std::initializer_list<int> numbers, const QString& first = {})
{
    QStringList columns;
    if (!first.isEmpty())
        columns << "Customer." + first;
    for (int n : numbers)
        columns << QStringLiteral("Customer.%1%2").arg(stem).arg(n);
    return columns;
}

// A NULL is the empty text.
QString text(const db::Row& r, int at)
{
    const QVariant& v = r.value(at);
    return v.isNull() ? QString() : v.toString();
}

// The separators always stand, also between empty parts.
QString address(const db::Row& r, int from)
{
    return text(r, from) + ", " + text(r, from + 1) + ", " + text(r, from + 2) + " " + text(r, from + 3);
}

} // namespace

QStringList contactSearchHeaders()
{
    return {"TourContactID", "CustomerID", "TourID", "Customer", "Tour", "Type", "Company",
            "Contact",       "Address",    "Phone",  "Cell",     "Fax",  "Email"};
}

QList<QStringList> searchContacts(const ContactFilters& f)
{
    QList<QStringList> rows;

    Conditions tc;
    tc.customer(f.customerId);
    tc.contains(f.type, {"TourContacts.ContactType"});
    tc.contains(f.company, {"TourContacts.Name"});
    tc.contains(f.contact, {"TourContacts.Contact", "Tour.Contact1", "Tour.Contact2", "Tour.Address1"});
    tc.contains(f.city, {"TourContacts.City"});
    tc.contains(f.state, {"TourContacts.State"});
    tc.contains(f.phone, {"TourContacts.Phone", "TourContacts.Cell", "TourContacts.Fax"});
    tc.contains(f.tour, {"Tour.TourName"});
    tc.contains(f.notes, {"TourContacts.Notes"});
    // Columns read by position: 0 contact ID, 1 customer ID, 2 tour ID, 3 customer, 4 tour,
    // 5 type, 6 company, 7 person, 8..11 address, city, state, zip, 12 phone, 13 cell, 14 fax, 15 e-mail.
    const QString contactSql =
        "SELECT TourContacts.ID, Customer.ID, Tour.ID, Customer.Name, Tour.TourName, "
        "TourContacts.ContactType, "
        "TourContacts.Name, TourContacts.Contact, TourContacts.Address, TourContacts.City, "
        "TourContacts.State, "
        "TourContacts.Zip, TourContacts.Phone, TourContacts.Cell, TourContacts.Fax, TourContacts.Email "
        "FROM Tour LEFT JOIN TourContacts ON Tour.ID = TourContacts.TourID "
        "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID" +
        tc.where() +
        " ORDER BY UPPER(COALESCE(TourContacts.ContactType, '')), UPPER(COALESCE(TourContacts.Name, '')), "
        "UPPER(COALESCE(TourContacts.Contact, '')), TourContacts.ID";
    for (const db::Row& r : db::select(contactSql, tc.params))
        rows.append({text(r, 0), text(r, 1), text(r, 2), text(r, 3), text(r, 4), text(r, 5), text(r, 6),
                     text(r, 7), address(r, 8), text(r, 12), text(r, 13), text(r, 14), text(r, 15)});

    Conditions cc;
    cc.customer(f.customerId);
    cc.contains(f.company, slotColumns("Name", {3, 4, 5, 6}, "Name"));
    cc.contains(f.contact, slotColumns("Contact", {1, 2, 3, 4, 5, 6}));
    cc.contains(f.city, slotColumns("City", {3, 4, 5, 6}, "City"));
    cc.contains(f.state, slotColumns("State", {3, 4, 5, 6}, "State"));
    cc.contains(f.phone, slotColumns("Phone", {1, 2, 3, 4, 5, 6}) + slotColumns("Fax", {1, 2, 3, 4, 5, 6}) +
                             slotColumns("Cell", {3, 4, 5, 6}));
    cc.contains(f.tour, {"Tour.TourName"});
    cc.contains(f.notes, {"Customer.Notes"});
    // 0 customer ID, 1 customer, 2 tour, 3 tour ID, 4 person, 5..8 address, city, state, zip,
    // 9 phone, 10 fax, 11 e-mail: always the customer's first slot.
    const QString customerSql =
        "SELECT Customer.ID, Customer.Name, Tour.TourName, Tour.ID, Customer.Contact1, Customer.Address1, "
        "Customer.City, Customer.State, Customer.Zip, Customer.Phone1, Customer.Fax1, Customer.Email1 "
        "FROM Tour LEFT JOIN Customer ON Tour.CustomerID = Customer.ID" +
        cc.where() +
        " ORDER BY UPPER(COALESCE(Customer.Name, '')), UPPER(COALESCE(Tour.TourName, '')), Tour.ID";
    for (const db::Row& r : db::select(customerSql, cc.params))
        rows.append({QString(), text(r, 0), text(r, 3), text(r, 1), text(r, 2), QStringLiteral("Customer"),
                     text(r, 1), text(r, 4), address(r, 5), text(r, 9), QString(), text(r, 10), text(r, 11)});
    return rows;
}

} // namespace customers
