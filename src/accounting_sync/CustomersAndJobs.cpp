/*
 * Makes sure the books hold a customer and a tour's job, reading the address and contact from the
 * office's Customer table. The customer path first loads and updates, and falls back to adding.
 * The job path first replays a logged tour rename from OldTourName, then loads the job as
 * customer:tour, and adds it after any failure. Both paths share the kit's single Customer1
 * object, so each one loads or resets it before filling it in.
 */
#include "accounting_sync/CustomersAndJobs.h"

#include "platform/accounting/AccountingKit.h"
#include "platform/db/Database.h"

#include <optional>

namespace accounting_sync {

namespace {

// These are the Customer columns the sync sends: the legal name, the address lines, and the first
// contact, phone and email.
struct CustomerRow {
    QString legalName, address1, address2, city, state, zip, contact, phone, email;
};

// The customer's row by name (compared without regard to case, as every
// look-up by a name is); NULL columns read as empty texts.
std::optional<CustomerRow> customerRow(const QString& name)
{
    // ORDER BY ID takes the lowest id when several names match without regard to case.
    const auto r = db::selectFirst(
        "SELECT LegalName, Address1, Address2, City, State, Zip, Contact1, Phone1, Email1 FROM Customer WHERE "
            + db::gConn().caseInsensitiveEquals("Name") + " ORDER BY ID",
        {name});
    if (!r)
        return std::nullopt;
    return CustomerRow{r->text("LegalName"), r->text("Address1"), r->text("Address2"),
                       r->text("City"),      r->text("State"),    r->text("Zip"),
                       r->text("Contact1"),  r->text("Phone1"),   r->text("Email1")};
}

QString billingAddressOf(const CustomerRow& c)
{
    // The legal name fills the first address line, ahead of the two street lines.
    return billingAddress(c.legalName, c.address1, c.address2, c.city, c.state, c.zip);
}

void setContact(platform::accounting::CustomerObject& c, const CustomerRow& row)
{
    c.BillingAddress = billingAddressOf(row);
    c.Contact = row.contact;
    c.Phone = row.phone;
    c.Email = row.email;
}

// The raw column values are kept, NULLs included, so the delete can match the logged row exactly.
struct RenameRow {
    QVariant customer, oldName, newName;
};

// The rename log has no key: a row is its three values, NULLs matching NULLs.
void deleteRenameRow(const RenameRow& r)
{
    db::execute("DELETE FROM OldTourName WHERE Customer IS NOT DISTINCT FROM ? AND OldName IS NOT DISTINCT FROM ? "
                "AND NewName IS NOT DISTINCT FROM ?",
                {r.customer, r.oldName, r.newName});
}

} // namespace

QString billingAddress(const QString& legalName, const QString& address1, const QString& address2,
                       const QString& city, const QString& state, const QString& zip)
{
    // For example, legal name Acme and city Reno give text starting <Addr1>Acme</Addr1> and
    // containing <City>Reno</City>, with each tag present even when its value is empty.
    return QStringLiteral("<Addr1>") + legalName + QStringLiteral("</Addr1><Addr2>") + address1
        + QStringLiteral("</Addr2><Addr3>") + address2 + QStringLiteral("</Addr3><City>") + city
        + QStringLiteral("</City><State>") + state + QStringLiteral("</State><PostalCode>") + zip
        + QStringLiteral("</PostalCode>");
}

void EnsureQBCustomer(platform::accounting::Kit& kit, const QString& CustomerName)
{
    platform::accounting::CustomerObject& c = kit.Customer1;
    try {
        // If this load or the save below throws, control goes to the add path after the catch.
        c.LoadByName(CustomerName);
        // A customer the books hold but Customer lacks is left unchanged and is not added.
        if (const auto row = customerRow(CustomerName)) {
            setContact(c, *row);
            c.Save();
        }
        return;
    } catch (const std::exception&) {
        // Any failure of the update, a failed save included, means adding it.
    }
    if (const auto row = customerRow(CustomerName)) {
        // Reset clears whatever the failed load or save left in Customer1 before the new record is
        // filled.
        c.Reset();
        c.Name = CustomerName;
        setContact(c, *row);
        c.Add();
    }
}

void EnsureQBJob(platform::accounting::Kit& kit, const QString& CustomerName, const QString& TourName)
{
    platform::accounting::CustomerObject& c = kit.Customer1;
    // The rename row is held while it is carried over, so that a failure before its delete still
    // lets the row be removed below.
    std::optional<RenameRow> pending;
    try {
        const auto r = db::selectFirst("SELECT Customer, OldName, NewName FROM OldTourName WHERE "
                                           + db::gConn().caseInsensitiveEquals("Customer") + " AND "
                                           + db::gConn().caseInsensitiveEquals("NewName"),
                                       {CustomerName, TourName});
        if (r) {
            pending = RenameRow{r->value("Customer"), r->value("OldName"), r->value("NewName")};
            const QString oldName = r->text("OldName");
            // An empty or NULL OldName gives no job to rename, but the log row is still deleted.
            if (!oldName.isEmpty()) {
                // Jobs are named in the books as customer:tour, so customer Acme with old name
                // Spring loads Acme:Spring.
                c.LoadByName(CustomerName + ':' + oldName);
                c.Name = r->text("NewName");
                c.Save();
            }
            deleteRenameRow(*pending);
            // Clearing it means a failure in the final load does not delete the same row a second
            // time.
            pending.reset();
        }
        // This loads the job under its current name, and a throw here leads to the add below.
        c.LoadByName(CustomerName + ':' + TourName);
        return;
    } catch (const std::exception&) {
        // Any failure of the check means adding the job; a failed rename is not tried again.
    }
    // This delete sits outside the try, so a failure of it reaches the caller.
    if (pending)
        deleteRenameRow(*pending);
    if (const auto row = customerRow(CustomerName)) {
        c.Reset();
        // The new job gets the tour name, the customer as parent and only the billing address,
        // with no contact fields set.
        c.Name = TourName;
        c.ParentName = CustomerName;
        c.BillingAddress = billingAddressOf(*row);
        c.Add();
    }
}

} // namespace accounting_sync
