#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// What the invoice generator reads of a tour before a run.
namespace invoicing {

// One bus line's lease, travel days included.
struct LeaseLine {
    QString busRateType;
    QDate startDate;
    QDate endDate;
    double travelDaysIn = 0;
    double travelDaysOut = 0;
};

// First and last day of a kind of bus line; invalid dates for none.
struct LeaseRange {
    QDate first;
    QDate last;
    bool isEmpty() const { return !first.isValid() || !last.isValid(); }
};

// The daily range ("Per Day", exactly) and the monthly range (every other
// rate type): earliest start minus travel-in days to latest end plus
// travel-out days. A line without both dates is not usable and counts in
// neither.
struct LeaseRanges {
    LeaseRange daily;
    LeaseRange monthly;
};
LeaseRanges LeaseRangesOf(const std::vector<LeaseLine>& lines);

struct TourForInvoicing {
    QString tourName;
    QString customerId; // as text, empty for none
    QString customerName;
    std::vector<LeaseLine> lines;
    bool invoicesExist = false; // of any type
};

// Nothing when there is no such tour.
std::optional<TourForInvoicing> tourForInvoicing(qint64 tourId);

} // namespace invoicing
