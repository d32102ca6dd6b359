#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <optional>

// Small look-ups of stored records for the screens of other subsystems. Ids
// arrive as text; a text that holds no whole number names no record.
namespace core {

// A bus line whose BusRate is 0 has no commission ratio. Raised as an error
// like a database error (number and text), for the caller's own handling.
class DivisionByZero : public db::Error {
public:
    DivisionByZero()
        : db::Error(QStringLiteral("11"), QStringLiteral("Division by zero"))
    {}
};

// True when Path names an existing file (not a folder).
bool FileExists(const QString& Path);

// Bus.Type of the bus; "?" when there is no such bus or it has no type.
QString GetBusType(const QString& BusID);

// Driver.Name; "" when there is no such driver or the name is NULL.
QString GetDriverName(const QString& DriverID);

// TourRoute.TotalMileage of the bus's route on the tour; -1 when the bus has no route there.
int GetRouteMileage(const QString& TourID, const QString& BusID);

// Drops one of the work tables (tmpCustomerInvoices, tmpCustomerPayments);
// a table that does not exist, a name not on that list and any error are ignored.
void DropTable(const QString& TableName);

// Commission / BusRate (CommissionPerMonth / BusRate) of the tour's first
// line for the bus; 0 when there is none or either value is NULL. Throws
// DivisionByZero when that line's BusRate is 0; database errors go to the caller.
double GetCommissionRatio(const QString& TourID, const QString& BusID);
double GetMonthlyCommissionRatio(const QString& TourID, const QString& BusID);

// Invoice.TourID as text; "" when there is no such invoice or it has no tour.
QString GetInvoiceTourID(const QString& InvoiceID);

// The line's driver, then " / " and its additional driver when it has one;
// "" when there is no such line.
QString GetTourItemDriverNames(const QString& TourID, const QString& ItemID);

// The name of the line's bus; "" when there is no such line or bus.
QString GetTourItemBusName(const QString& TourID, const QString& ItemID);

// The whole number an id text holds (blanks around it allowed), or nothing.
std::optional<qint64> idFromText(const QString& text);

} // namespace core
