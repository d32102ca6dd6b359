/*
 * Reads and writes rows of the Customer table, with customerFields as the single description of
 * the columns a save assigns. customerColumns is derived from that table in the same order, and
 * valuesOf turns a CustomerRecord into parameters in that order. insertCustomer pairs each
 * parameter with its column by index, and updateCustomer pairs it with its "col = ?" term by
 * position. Adding, removing or reordering a field therefore changes the load, insert and update
 * paths together.
 */
#include "customers/CustomerStore.h"

#include "platform/db/Database.h"

namespace customers {

namespace {

// The one flag column: valuesOf writes it as 1 or 0, and loadCustomer reads it with flag() instead
// of as text.
const QString kInactive = QStringLiteral("Inactive");

// An empty entry is stored as empty text, never as NULL.
QVariant text(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

// Yields one parameter per entry of customerColumns, in the same order; callers rely on index i
// matching column i.
db::Params valuesOf(const CustomerRecord& customer)
{
    db::Params params;
    for (const QString& col : customerColumns()) {
        if (col == kInactive)
            params.push_back(customer.inactive ? 1 : 0);
        else if (col == QLatin1String("Name"))
            params.push_back(text(trimBlanks(customer.text(col))));
        else
            params.push_back(text(customer.text(col)));
    }
    return params;
}

} // namespace

// Built once on first call and then shared. There are 20 "Artist" fields with tab 0, eleven slot
// fields for each of slots 3 to 6, and Notes, making 65 in all.
const std::vector<CustomerField>& customerFields()
{
    using K = FieldKind;
    static const std::vector<CustomerField> fields = [] {
        std::vector<CustomerField> f = {
            {"Name", "txtName", "Name", K::Text, 100, 0},
            {"LegalName", "txtLegalName", "Legal Name", K::Text, 50, 0},
            {"Address1", "txtAddress1", "Address 1", K::Text, 50, 0},
            {"Address2", "txtAddress2", "Address 2", K::Text, 50, 0},
            {"City", "txtCity", "City", K::Text, 50, 0},
            {"State", "cmbState", "State", K::StateList, 0, 0},
            {"Zip", "txtZip", "Zip", K::Text, 50, 0},
            {"Website", "txtWebsite", "Website", K::Text, 100, 0},
            {"Contact1", "txtContact1", "Contact 1", K::Text, 100, 0},
            {"Phone1", "txtPhone1", "Phone", K::Text, 50, 0},
            {"Fax1", "txtFax1", "Fax", K::Text, 50, 0},
            {"Email1", "txtEmail1", "E-Mail", K::Text, 100, 0},
            {"Email1a", "txtEmail1a", "Contact 1 Additional Emails", K::MultiLine, 100, 0},
            {"Contact2", "txtContact2", "Contact 2", K::Text, 100, 0},
            {"Phone2", "txtPhone2", "Phone", K::Text, 50, 0},
            {"Fax2", "txtFax2", "Fax", K::Text, 50, 0},
            {"Email2", "txtEmail2", "E-Mail", K::Text, 100, 0},
            {"Email2a", "txtEmail2a", "Contact 2 Additional Emails", K::MultiLine, 100, 0},
            {"DOT", "txtDOT", "DOT No.", K::Text, 100, 0},
            {"Inactive", "chkInactive", "Inactive", K::Check, 0, 0},
        };
        const struct {
            const char* stem;
            const char* label;
            FieldKind kind;
            int maxLength;
        } slot[] = {{"Name", "Company", K::Text, 100},   {"Contact", "Contact", K::Text, 50},
                    {"Address", "Address", K::Text, 50}, {"City", "City", K::Text, 50},
                    {"State", "State", K::StateList, 0}, {"Zip", "Zip", K::Text, 50},
                    {"Phone", "Phone", K::Phone, 64},    {"Cell", "Cell", K::Phone, 64},
                    {"Fax", "Fax", K::Phone, 64},        {"Email", "E-Mail", K::Text, 100},
                    {"Website", "Website", K::Text, 100}};
        // n runs from 3 to 6, and tab is n - 2, so slots land on tabs 1 to 4. For example, n = 3
        // with stem "State" gives column "State3", control "cmbState3" and tab 1. "Phone1" is a
        // base field of Text kind, while slot phones such as "Phone3" are of Phone kind.
        for (int n = 3; n <= 6; ++n) {
            for (const auto& s : slot) {
                const QString col = QString::fromLatin1(s.stem) + QString::number(n);
                const QString control =
                    (s.kind == K::StateList ? QStringLiteral("cmb") : QStringLiteral("txt")) + col;
                f.push_back({col, control, QString::fromLatin1(s.label), s.kind, s.maxLength, n - 2});
            }
        }
        f.push_back({"Notes", "txtNotes", "Notes", K::MultiLine, 5000, 5});
        return f;
    }();
    return fields;
}

const QStringList& customerColumns()
{
    static const QStringList columns = [] {
        QStringList cols;
        for (const CustomerField& f : customerFields())
            cols << f.column;
        return cols;
    }();
    return columns;
}

// Strips only the space character U+0020; tabs and other whitespace stay. For example, "  ab c "
// becomes "ab c", and a value of nothing but spaces becomes empty.
QString trimBlanks(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

std::optional<CustomerRecord> loadCustomer(qint64 id)
{
    // Uses SELECT *, so columns are looked up by name; columns outside customerColumns are
    // ignored, apart from ID and the two stamps.
    const auto row = db::selectFirst("SELECT * FROM Customer WHERE ID = ?", {id});
    if (!row)
        return std::nullopt;
    CustomerRecord c;
    c.id = row->integer("ID");
    for (const QString& col : customerColumns()) {
        if (col == kInactive)
            c.inactive = row->flag(col);
        else
            c.set(col, row->text(col));
    }
    c.enteredBy = row->text("EnteredBy");
    // A NULL stamp leaves dateEntered invalid, which showEntries uses to omit the date.
    if (!row->isNull("DateEntered"))
        c.dateEntered = row->dateTime("DateEntered");
    return c;
}

qint64 insertCustomer(const CustomerRecord& customer, const QString& enteredBy, const QDateTime& now)
{
    const db::Params params = valuesOf(customer);
    db::Values values;
    // params.at(i) belongs to customerColumns().at(i) because valuesOf walks the same list.
    for (int i = 0; i < customerColumns().size(); ++i)
        values.emplace_back(customerColumns().at(i), params.at(i));
    values.emplace_back("DateEntered", now);
    // The user name goes through text() as well, so a null name is stored as empty text.
    values.emplace_back("EnteredBy", text(enteredBy));
    return db::insert("Customer", values);
}

void updateCustomer(const CustomerRecord& customer)
{
    QStringList sets;
    for (const QString& col : customerColumns())
        sets << col + " = ?";
    db::Params params = valuesOf(customer);
    // The ID is bound last, to the final "?" in the WHERE clause, after one parameter for each SET
    // term.
    params.push_back(customer.id);
    const int changed = db::execute(
        QStringLiteral("UPDATE Customer SET %1 WHERE ID = ?").arg(sets.join(", ")), std::move(params));
    // A count of zero means no row carries that ID, and nothing was written.
    if (changed == 0)
        throw db::Error({},
                        QStringLiteral("Customer %1 no longer exists: it was deleted at another workstation. "
                                       "Nothing was saved.")
                            .arg(customer.id));
}

} // namespace customers
