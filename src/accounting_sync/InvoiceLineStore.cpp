/*
 * Loads an invoice's lines with one SQL statement built for the document kind and maps each result
 * row into an InvoiceLine. It also stores the id of a document that has just been posted.
 * lineQuery decides which tour line supplies the commission columns. loadInvoiceLines binds the
 * invoice id, converts each column, and keeps NULL ratio columns as empty optionals.
 */
#include "accounting_sync/InvoiceLineStore.h"

#include "platform/db/Database.h"

namespace accounting_sync {

namespace {

// FirstLine: the tour's lowest line for the bus (the ratio's line).
// For an invoice it is also the line whose commission decides the row.
QString lineQuery(DocumentKind kind)
{
    // An invoice reads its commission columns from FirstLine. A credit memo reads them from
    // ThisLine, which is joined further down, so the %1 alias must match the join added for that
    // kind.
    const QString commissionLine =
        kind == DocumentKind::Invoice ? QStringLiteral("FirstLine") : QStringLiteral("ThisLine");
    QString sql = QStringLiteral(
        "SELECT InvoiceItems.Row, InvoiceItems.TourID, InvoiceItems.BusID, InvoiceItems.Qty2, "
        "InvoiceItems.UoM, InvoiceItems.Description, InvoiceItems.Rate, InvoiceItems.Acct, "
        "InvoiceItems.Taxable, Bus.Name AS BusName, COALESCE(Owner.Name, '') AS OwnerName, "
        "COALESCE(%1.Commission, 0) AS CommissionDaily, "
        "COALESCE(%1.CommissionPerMonth, 0) AS CommissionMonthly, "
        "FirstLine.Commission AS RatioCommission, FirstLine.CommissionPerMonth AS RatioCommissionPerMonth, "
        "FirstLine.BusRate AS RatioBusRate "
        "FROM InvoiceItems "
        "LEFT JOIN Bus ON InvoiceItems.BusID = Bus.ID "
        "LEFT JOIN Owner ON Bus.OwnerID = Owner.ID "
        "LEFT JOIN TourItems FirstLine ON FirstLine.TourID = InvoiceItems.TourID "
        "AND FirstLine.ID = (SELECT MIN(Lowest.ID) FROM TourItems Lowest "
        "WHERE Lowest.TourID = InvoiceItems.TourID AND Lowest.BusID = InvoiceItems.BusID) ")
                      .arg(commissionLine);
    // ThisLine is joined only for credit memos. The join has to come before the WHERE clause
    // because the SELECT already refers to its alias through %1.
    if (kind == DocumentKind::CreditMemo)
        sql += QStringLiteral("LEFT JOIN TourItems ThisLine ON ThisLine.TourID = InvoiceItems.TourID "
                              "AND ThisLine.ID = InvoiceItems.Row ");
    sql += QStringLiteral("WHERE InvoiceItems.InvoiceID = ? ORDER BY InvoiceItems.Row");
    return sql;
}

} // namespace

std::vector<InvoiceLine> loadInvoiceLines(qint64 invoiceId, DocumentKind kind)
{
    std::vector<InvoiceLine> lines;
    for (const db::Row& r : db::select(lineQuery(kind), {invoiceId})) {
        // Ratio columns are NULL when the tour has no first line for the bus or the value is
        // missing. Keeping them empty makes commissionRatio return 0 instead of dividing.
        const auto ratioValue = [&r](const char* column) {
            return r.isNull(column) ? std::nullopt : std::optional<double>(r.number(column));
        };
        InvoiceLine l;
        l.row = int(r.integer("Row"));
        l.tourId = r.text("TourID");
        l.busId = r.text("BusID");
        l.acct = r.text("Acct");
        l.uom = r.text("UoM");
        l.description = r.text("Description");
        l.qty2 = r.number("Qty2");
        l.rate = r.number("Rate");
        l.taxable = r.flag("Taxable");
        l.busName = r.text("BusName");
        l.ownerName = r.text("OwnerName");
        l.commissionDaily = r.number("CommissionDaily");
        l.commissionMonthly = r.number("CommissionMonthly");
        l.ratioCommission = ratioValue("RatioCommission");
        l.ratioCommissionPerMonth = ratioValue("RatioCommissionPerMonth");
        l.ratioBusRate = ratioValue("RatioBusRate");
        lines.push_back(std::move(l));
    }
    return lines;
}

void storeDocumentIdBeforeJournal(qint64 invoiceId, const QString& qbid)
{
    // Clearing GJQBID and setting NeedsUpdated leaves a journal that never follows to the update
    // run.
    db::execute(QStringLiteral("UPDATE Invoice SET QBID = ?, GJQBID = '', NeedsUpdated = 'YES' WHERE ID = ?"),
                {qbid, invoiceId});
}

} // namespace accounting_sync
