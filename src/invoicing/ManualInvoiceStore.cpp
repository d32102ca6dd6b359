/*
 * Supplies the manual invoice screen's tour heading and bus pick list from single queries, and
 * sends its save either to add or to rewrite.
 */
#include "invoicing/ManualInvoiceStore.h"

#include "platform/db/Database.h"

namespace invoicing {

std::optional<TourHeading> tourHeading(qint64 tourId)
{
    // The LEFT JOIN keeps a tour that has no customer; its name then reads from a null column.
    const auto r =
        db::selectFirst(QStringLiteral("SELECT t.CustomerID, c.Name, t.TourName FROM Tour t "
                                       "LEFT JOIN Customer c ON c.ID = t.CustomerID WHERE t.ID = ?"),
                        {tourId});
    if (!r)
        return std::nullopt;
    TourHeading h;
    h.customerId = r->isNull("CustomerID") ? QString() : QString::number(r->integer("CustomerID"));
    h.customerName = r->text("Name");
    h.tourName = r->text("TourName");
    return h;
}

std::vector<core::PickEntry> allBuses()
{
    std::vector<core::PickEntry> out;
    for (const db::Row& r :
         db::select(QStringLiteral("SELECT ID, Name FROM Bus ORDER BY UPPER(Name) NULLS FIRST, ID")))
        out.push_back({r.text("Name"), QString::number(r.integer("ID"))});
    return out;
}

std::optional<qint64> saveManualInvoice(const Invoice& invoice, const std::vector<InvoiceItem>& lines)
{
    // An id of 0 marks a new invoice.
    if (invoice.id == 0)
        return addInvoice(invoice, lines);
    // Stamp::Keep keeps the stored entry stamps; a failed rewrite returns nothing.
    if (!rewriteInvoice(invoice, lines, Stamp::Keep))
        return std::nullopt;
    return invoice.id;
}

} // namespace invoicing
