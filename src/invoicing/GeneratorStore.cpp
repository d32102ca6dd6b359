/*
 * Reads what the invoice generator needs to know about a tour and reduces its bus lines to the day
 * spans it bills. tourForInvoicing loads the tour's name, customer, invoice count and raw
 * TourItems lines. LeaseRangesOf folds those lines into two spans: one for lines whose rate type
 * is exactly "Per Day", one for every other rate type.
 */
#include "invoicing/GeneratorStore.h"

#include "invoicing/DailyGeneration.h"
#include "platform/db/Database.h"

namespace invoicing {

namespace {
// An invalid bound counts as unset, so the first usable line sets both ends. Later lines can only
// move first earlier or last later.
void widen(LeaseRange& range, const QDate& first, const QDate& last)
{
    if (!range.first.isValid() || first < range.first)
        range.first = first;
    if (!range.last.isValid() || last > range.last)
        range.last = last;
}
} // namespace

LeaseRanges LeaseRangesOf(const std::vector<LeaseLine>& lines)
{
    LeaseRanges ranges;
    for (const LeaseLine& l : lines) {
        if (!l.startDate.isValid() || !l.endDate.isValid())
            continue;
        // Travel days are rounded to whole days by RoundHalfEven before the shift. For example, a
        // start of 10 March with 2 travel-in days gives a first day of 8 March.
        const QDate first = l.startDate.addDays(-qint64(RoundHalfEven(l.travelDaysIn, 0)));
        const QDate last = l.endDate.addDays(qint64(RoundHalfEven(l.travelDaysOut, 0)));
        // The comparison is exact and case-sensitive, so any other text (an empty one included)
        // widens the monthly range.
        widen(l.busRateType == QLatin1String("Per Day") ? ranges.daily : ranges.monthly, first, last);
    }
    return ranges;
}

std::optional<TourForInvoicing> tourForInvoicing(qint64 tourId)
{
    // The LEFT JOIN keeps a tour whose customer is missing (Name comes back empty). The counting
    // subquery yields 0 rather than dropping the row when the tour has no invoices.
    const auto tour = db::selectFirst(
        QStringLiteral("SELECT t.TourName, t.CustomerID, c.Name, "
                       "(SELECT COUNT(*) FROM Invoice i WHERE i.TourID = t.ID) AS Invoices "
                       "FROM Tour t LEFT JOIN Customer c ON c.ID = t.CustomerID WHERE t.ID = ?"),
        {tourId});
    if (!tour)
        return std::nullopt;
    TourForInvoicing out;
    out.tourName = tour->text("TourName");
    // A NULL CustomerID becomes an empty string rather than "0".
    out.customerId = tour->isNull("CustomerID") ? QString() : QString::number(tour->integer("CustomerID"));
    out.customerName = tour->text("Name");
    out.invoicesExist = tour->integer("Invoices") > 0;
    for (const db::Row& r : db::select(QStringLiteral("SELECT BusRateType, StartDate, EndDate, TravelDaysIn, "
                                                      "TravelDaysOut FROM TourItems WHERE TourID = ?"),
                                       {tourId})) {
        LeaseLine l;
        l.busRateType = r.text("BusRateType");
        l.startDate = r.date("StartDate");
        l.endDate = r.date("EndDate");
        l.travelDaysIn = r.number("TravelDaysIn");
        l.travelDaysOut = r.number("TravelDaysOut");
        out.lines.push_back(std::move(l));
    }
    return out;
}

} // namespace invoicing
