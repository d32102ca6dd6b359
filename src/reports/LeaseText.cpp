/*
 * Turns a LeaseTour into placeholder and replacement pairs for a lease document. ownerShare rounds
 * each line's owner share to the cent, leasePeriod spans the lines' dates widened by their travel
 * days, and leaseReplacements joins these into per-line blocks separated by CRLF.
 */
#include "reports/LeaseText.h"

#include "platform/TextFormat.h"

#include <cmath>

namespace reports {

namespace {

const QString kBreak = QStringLiteral("\r\n");

QString money(const std::optional<double>& v, const char* format)
{
    // An absent amount gives an empty string rather than a formatted zero.
    return v ? platform::FormatNumber(*v, QString::fromLatin1(format)) : QString();
}

// A number of days as a date step: whole days, a half to the even number.
qint64 wholeDays(double days)
{
    // nearbyint under the default rounding mode turns 2.5 into 2 and 3.5 into 4.
    return qint64(std::nearbyint(days));
}

} // namespace

double ownerShare(double total)
{
    // The share in cents, cleared of the binary fraction's noise (0.045
    // is stored a hair above), then rounded with a half to the even cent.
    double cents = total * kOwnerShare * 100.0;
    // Rounds to millionths of a cent so a value meant as an exact half compares equal to 0.5
    // below.
    cents = std::round(cents * 1e6) / 1e6;
    double whole = std::floor(cents);
    const double rest = cents - whole;
    // Halves go to the even cent: 1234.5 cents stays 1234 (12.34), 1235.5 becomes 1236 (12.36);
    // floor keeps rest in [0, 1) for negative totals too.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return whole / 100.0;
}

LeasePeriod leasePeriod(const std::vector<LeaseLine>& lines)
{
    LeasePeriod p;
    for (const LeaseLine& l : lines) {
        if (l.startDate) {
            // Travel days in move the start earlier, travel days out move the end later; the
            // earliest start and latest end over all lines win.
            const QDate start = l.startDate->addDays(-wholeDays(l.travelDaysIn));
            if (!p.start.isValid() || start < p.start)
                p.start = start;
        }
        if (l.endDate) {
            const QDate end = l.endDate->addDays(wholeDays(l.travelDaysOut));
            if (!p.end.isValid() || end > p.end)
                p.end = end;
        }
        // The span counts both ends: an end two days after the start gives 3; qMax keeps the
        // largest span seen.
        if (p.start.isValid() && p.end.isValid())
            p.days = qMax(p.days, p.start.daysTo(p.end) + 1);
    }
    return p;
}

std::vector<std::pair<QString, QString>> leaseReplacements(const LeaseTour& tour, const CompanyBlock& company,
                                                           const QDate& today)
{
    QString ownerDetail, owners, coaches, schedule;
    for (const LeaseLine& l : tour.lines) {
        // A missing bus or engine total leaves the amount after "$" empty but keeps the line's
        // other text.
        ownerDetail +=
            l.busName + " - " + "Owner: " + l.ownerName + " - " + "Bus Total: $" +
            (l.busTotal ? platform::FormatNumber(ownerShare(*l.busTotal), "#,##0.00") : QString()) + " - " +
            "Engine Total: $" +
            (l.engineTotal ? platform::FormatNumber(ownerShare(*l.engineTotal), "#,##0.00") : QString()) +
            kBreak;
        owners += l.ownerName + kBreak;
        coaches += l.busModel + " @ " + money(l.busRate, "$#,##0.00") + kBreak;
    }
    // Two tabs separate invoice number, due date and amount on each line.
    for (const LeaseInvoice& inv : tour.invoices)
        schedule += "Invoice " + QString::number(inv.id) + "\t\t" + "Due: " +
                    (inv.dueDate ? inv.dueDate->toString(QStringLiteral("MM/dd/yyyy")) : QString()) + "\t\t" +
                    money(inv.total, "$#,##0.00") + kBreak;

    const QString contact = company.name + kBreak + company.address1 + kBreak + company.city + ", " +
                            company.state + " " + company.zip + kBreak + company.email + kBreak +
                            company.website;
    const LeasePeriod period = leasePeriod(tour.lines);
    return {
        {"[BUS_OWNER_DETAIL]", ownerDetail},
        {"[BUS_OWNER]", owners},
        {"[LEASE_DATE]", platform::ShortDate(today)},
        {"[CLIENT]", tour.legalName},
        {"[NAME_AND_ADDRESS]", tour.contact1},
        {"[COMP_CONTACT_INFO]", contact},
        {"[PAYMENT_SCHEDULE]", schedule},
        {"[TOTAL_DAYS]", period.days > 0 ? QString::number(period.days) : QString()},
        {"[START_DATE]", platform::ShortDate(period.start)},
        {"[END_DATE]", platform::ShortDate(period.end)},
        {"[COACH_DESCRIPTION]", coaches},
    };
}

} // namespace reports
