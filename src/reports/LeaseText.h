#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The texts a lease agreement's placeholders are replaced with, made from a
// tour's data: pure rules, no widget and no database.
namespace reports {

// The owners' share of a line's bus and engine totals; a constant of the lease.
inline constexpr double kOwnerShare = 0.9;

// One bus line of the tour as the lease reads it. Empty database values are empty here.
struct LeaseLine {
    QString busName;
    QString busModel;
    QString ownerName;
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    double travelDaysIn = 0;
    double travelDaysOut = 0;
    std::optional<double> busRate;
    std::optional<double> busTotal;
    std::optional<double> engineTotal;
};

struct LeaseInvoice {
    qint64 id = 0;
    std::optional<QDate> dueDate;
    std::optional<double> total;
};

struct LeaseTour {
    bool found = false; // false: no tour row of that number
    QString legalName;
    QString contact1;
    std::vector<LeaseLine> lines;       // in line order
    std::vector<LeaseInvoice> invoices; // in invoice number order
};

struct CompanyBlock {
    QString name, address1, city, state, zip, email, website;
};

struct LeasePeriod {
    QDate start;
    QDate end;
    qint64 days = 0; // 0 when no line gives a period
};

// kOwnerShare times the total, rounded to cents with a half cent going to the even cent.
double ownerShare(double total);

// The period from the earliest line start (start date less travel days in)
// to the latest line end (end date plus travel days out), both days counted.
LeasePeriod leasePeriod(const std::vector<LeaseLine>& lines);

// The eleven placeholders with their replacements, in the order they are
// replaced. Line breaks are CR LF.
std::vector<std::pair<QString, QString>> leaseReplacements(const LeaseTour& tour, const CompanyBlock& company,
                                                           const QDate& today);

} // namespace reports
