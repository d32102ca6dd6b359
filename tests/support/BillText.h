#pragma once

// For the tests of invoice generation: a run of bills as text, so that a
// test compares whole runs at once. Header only: it needs the invoicing
// library, which only those tests link.

#include "invoicing/InvoiceStore.h"
#include "platform/TextFormat.h"

#include <QStringList>

#include <vector>

namespace testsupport {

// A bill's head and each of its lines as one text, bill after bill. `Bill`
// is a daily or monthly bill: number, start, end, due, totals and lines.
template <class Bill>
QStringList billText(const std::vector<Bill>& bills)
{
    QStringList out;
    using platform::NumText;
    for (const Bill& b : bills) {
        out << QStringLiteral("bill %1 %2-%3 due %4 sub %5 tax %6")
                   .arg(b.number)
                   .arg(platform::ShortDate(b.start), platform::ShortDate(b.end), platform::ShortDate(b.due),
                        NumText(b.subTotal), NumText(b.tax));
        for (const invoicing::InvoiceItem& l : b.lines)
            out << QStringList{NumText(l.qty1),
                               NumText(l.qty2),
                               l.uom,
                               l.description,
                               NumText(l.rate),
                               NumText(l.priceExt),
                               l.busId ? QString::number(*l.busId) : "NULL",
                               l.other,
                               l.busType,
                               l.acct,
                               QString::number(l.orderField),
                               l.type,
                               l.taxable ? "1" : "0",
                               platform::ShortDate(l.startDate),
                               platform::ShortDate(l.endDate)}
                       .join('|');
    }
    return out;
}

} // namespace testsupport
