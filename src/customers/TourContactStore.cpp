/*
 * Maps the TourContacts table to the TourContact struct and builds contact rows from a customer
 * record. columnValues fixes the fourteen editable columns in one order. insertContact,
 * updateContact and the prepared insert in autoPopulate all rely on that order, with the two stamp
 * columns added by each writer. contactsFromCustomer turns numbered customer slots into rows,
 * which autoPopulate writes inside a single transaction.
 */
#include "customers/TourContactStore.h"

#include "platform/db/Database.h"

namespace customers {

namespace {

// Reads slot n by numbered column; for example, n = 4 reads Name4, Contact4 and so on through
// Website4.
TourContact managerSlot(const CustomerRecord& c, int n, const QString& type)
{
    const QString s = QString::number(n);
    TourContact t;
    t.contactType = type;
    t.name = c.text("Name" + s);
    t.contact = c.text("Contact" + s);
    t.address = c.text("Address" + s);
    t.city = c.text("City" + s);
    t.state = c.text("State" + s);
    t.zip = c.text("Zip" + s);
    t.phone = c.text("Phone" + s);
    t.cell = c.text("Cell" + s);
    t.fax = c.text("Fax" + s);
    t.email = c.text("Email" + s);
    t.website = c.text("Website" + s);
    return t;
}

// Slots 1 and 2 carry only contact, phone, fax and email, so company and address stay empty.
TourContact artistSlot(const CustomerRecord& c, int n)
{
    const QString s = QString::number(n);
    TourContact t;
    t.contactType = QStringLiteral("Other");
    t.contact = c.text("Contact" + s);
    t.phone = c.text("Phone" + s);
    t.fax = c.text("Fax" + s);
    t.email = c.text("Email" + s);
    return t;
}

// An empty field is stored as empty text, never as NULL.
QVariant text(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

db::Values columnValues(const TourContact& t)
{
    return {{"TourID", t.tourId},         {"ContactType", text(t.contactType)},
            {"Name", text(t.name)},       {"Contact", text(t.contact)},
            {"Address", text(t.address)}, {"City", text(t.city)},
            {"State", text(t.state)},     {"Zip", text(t.zip)},
            {"Phone", text(t.phone)},     {"Cell", text(t.cell)},
            {"Fax", text(t.fax)},         {"Email", text(t.email)},
            {"Website", text(t.website)}, {"Notes", text(t.notes)}};
}

} // namespace

std::vector<TourContact> contactsFromCustomer(const CustomerRecord& customer)
{
    std::vector<TourContact> out;
    for (int n : {1, 2})
        if (!customer.text("Contact" + QString::number(n)).isEmpty())
            out.push_back(artistSlot(customer, n));
    // managers[n - 3] names slot 3 Business Manager through slot 6 Production Manager. For
    // example, a customer with only Contact2 and Name4 filled gives an Other row, then a Personal
    // Manager row.
    static const char* const managers[] = {"Business Manager", "Personal Manager", "Tour Manager",
                                           "Production Manager"};
    for (int n = 3; n <= 6; ++n) {
        const QString s = QString::number(n);
        if (!customer.text("Name" + s).isEmpty() || !customer.text("Contact" + s).isEmpty())
            out.push_back(managerSlot(customer, n, QString::fromLatin1(managers[n - 3])));
    }
    for (TourContact& t : out)
        t.notes = kAutoPopulateNote;
    return out;
}

std::vector<TourContact> tourContacts(qint64 tourId)
{
    std::vector<TourContact> out;
    for (const db::Row& r :
         db::select("SELECT * FROM TourContacts WHERE TourID = ? ORDER BY UPPER(COALESCE(ContactType, '')), "
                    "UPPER(COALESCE(Name, '')), UPPER(COALESCE(Contact, '')), ID",
                    {tourId})) {
        TourContact t;
        t.id = r.integer("ID");
        t.tourId = r.integer("TourID");
        t.contactType = r.text("ContactType");
        t.name = r.text("Name");
        t.contact = r.text("Contact");
        t.address = r.text("Address");
        t.city = r.text("City");
        t.state = r.text("State");
        t.zip = r.text("Zip");
        t.phone = r.text("Phone");
        t.cell = r.text("Cell");
        t.fax = r.text("Fax");
        t.email = r.text("Email");
        t.website = r.text("Website");
        t.notes = r.text("Notes");
        // A NULL stamp leaves enteredDate invalid, which the contacts screen shows as an empty
        // date.
        if (!r.isNull("EnteredDate"))
            t.enteredDate = r.dateTime("EnteredDate");
        t.enteredBy = r.text("EnteredBy");
        out.push_back(std::move(t));
    }
    return out;
}

QStringList contactTypes()
{
    QStringList out;
    for (const db::Row& r : db::select("SELECT ID, Name FROM TourContactType ORDER BY UPPER(Name), ID"))
        out << r.text("Name");
    return out;
}

qint64 insertContact(const TourContact& contact, const QString& enteredBy, const QDateTime& now)
{
    db::Values values = columnValues(contact);
    values.emplace_back("EnteredDate", now);
    values.emplace_back("EnteredBy", text(enteredBy));
    return db::insert("TourContacts", values);
}

bool updateContact(const TourContact& contact)
{
    // The SET list is built from columnValues, so it names the same fourteen columns as an insert,
    // TourID among them; the ID is bound last for the WHERE.
    QStringList sets;
    db::Params params;
    for (const auto& [col, value] : columnValues(contact)) {
        sets << col + " = ?";
        params.push_back(value);
    }
    params.push_back(contact.id);
    return db::execute(QStringLiteral("UPDATE TourContacts SET %1 WHERE ID = ?").arg(sets.join(", ")),
                       std::move(params)) > 0;
}

void deleteContact(qint64 id)
{
    db::execute("DELETE FROM TourContacts WHERE ID = ?", {id});
}

std::optional<int> autoPopulate(qint64 tourId, qint64 customerId, const QString& enteredBy)
{
    const auto customer = loadCustomer(customerId);
    if (!customer)
        return std::nullopt;
    std::vector<TourContact> rows = contactsFromCustomer(*customer);
    // One run is all or nothing, so a failure half-way leaves no partial set
    // that a second run would then duplicate.
    db::Transaction tx;
    // The column list must follow columnValues order and then the two stamps: fourteen values plus
    // EnteredDate and EnteredBy fill the sixteen placeholders.
    db::Statement add(
        "INSERT INTO TourContacts (TourID, ContactType, Name, Contact, Address, City, State, Zip, "
        "Phone, Cell, Fax, Email, Website, Notes, EnteredDate, EnteredBy) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (TourContact& t : rows) {
        // contactsFromCustomer leaves tourId at 0, so each row is pointed at the tour here.
        t.tourId = tourId;
        db::Params values;
        for (const auto& [column, value] : columnValues(t))
            values.push_back(value);
        values.push_back(QDateTime::currentDateTime());
        values.push_back(text(enteredBy));
        add.run(values);
    }
    tx.commit();
    // A customer with no filled slots commits nothing and returns 0, not an empty optional.
    return static_cast<int>(rows.size());
}

} // namespace customers
