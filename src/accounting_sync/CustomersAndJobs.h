#pragma once

#include <QString>

namespace platform::accounting {
class Kit;
}

// Making an invoice's customer and its tour's job exist in the books, with
// the customer's address and contact refreshed and a tour rename carried over.
namespace accounting_sync {

// The billing-address text, tags and values in order, values verbatim.
QString billingAddress(const QString& legalName, const QString& address1, const QString& address2,
                       const QString& city, const QString& state, const QString& zip);

// Loads the customer and rewrites its address and contact; on any failure of
// that, adds it. A name without a Customer row adds nothing. A failure of the
// add path reaches the caller.
void EnsureQBCustomer(platform::accounting::Kit& kit, const QString& CustomerName);
// Carries a logged tour rename over to the job, then looks the job up; on any
// failure adds it under its customer. A failure of the add path reaches the caller.
void EnsureQBJob(platform::accounting::Kit& kit, const QString& CustomerName, const QString& TourName);

} // namespace accounting_sync
