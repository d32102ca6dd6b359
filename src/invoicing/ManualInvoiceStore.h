#pragma once

#include "core/PickLists.h"
#include "invoicing/InvoiceStore.h"

#include <QString>

#include <optional>
#include <vector>

// What the manual invoice screen reads besides the invoice itself, and its save.
namespace invoicing {

// The tour's name and its customer; nothing when there is no such tour.
struct TourHeading {
    QString customerId; // as text, empty for none
    QString customerName;
    QString tourName;
};
std::optional<TourHeading> tourHeading(qint64 tourId);

// Every bus and trailer, inactive ones included, by name.
std::vector<core::PickEntry> allBuses();

// Adds the invoice (id 0) or rewrites the stored one keeping its entry
// stamps, with all its lines, in one transaction. Returns the invoice
// number, or nothing (and writes nothing) when the stored invoice is gone.
std::optional<qint64> saveManualInvoice(const Invoice& invoice, const std::vector<InvoiceItem>& lines);

} // namespace invoicing
