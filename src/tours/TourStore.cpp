/*
 * Reads what the tour editor shows: the status list, the customer details a tour copies, a tour's
 * header, its bus lines as grid texts, and other bookings that clash with a bus's days. Each
 * lookup first turns its id text into a number through recordId. When that fails it returns an
 * empty optional or an empty vector without running any query. The lineColumns table drives how
 * lines are read: its order is the grid's column order, and each entry's kind picks how the raw
 * field becomes cell text. tourLines throws db::Error itself when the result lacks a column the
 * table names.
 */
#include "tours/TourStore.h"

#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "tours/Pricing.h"

#include <QSqlQuery>

namespace tours::store {

// Yields one status per TourStatus row, sorted by the database on Status, so a duplicated status
// appears twice in the list.
QStringList statuses()
{
    QStringList out;
    for (const db::Row& r : db::select("SELECT Status FROM TourStatus ORDER BY Status"))
        out << r.text("Status");
    return out;
}

// Surrounding spaces are dropped first, so " 42 " gives 42. Empty text, "4.2", "12abc" and a
// number beyond the qint64 range all make toLongLong report failure, and each gives nullopt.
std::optional<qint64> recordId(const QString& text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

// Returns nothing both for an id text that is no number and for a number that matches no Customer
// row.
std::optional<CustomerInfo> customerInfo(const QString& customerId)
{
    const auto id = recordId(customerId);
    if (!id)
        return std::nullopt;
    const auto r = db::selectFirst("SELECT Address1, Address2, City, State, Zip, Contact1, Phone1, Fax1, "
                                   "Email1, Email1a, Contact2, Phone2, Fax2, Email2, Email2a "
                                   "FROM Customer WHERE ID = ?",
                                   {*id});
    if (!r)
        return std::nullopt;
    // The braces fill CustomerInfo by position, and every member is a QString. These fifteen
    // arguments must therefore stay in the struct's member order, or values land in the wrong
    // fields without any compile error.
    return CustomerInfo{r->text("Address1"), r->text("Address2"), r->text("City"),     r->text("State"),
                        r->text("Zip"),      r->text("Contact1"), r->text("Phone1"),   r->text("Fax1"),
                        r->text("Email1"),   r->text("Email1a"),  r->text("Contact2"), r->text("Phone2"),
                        r->text("Fax2"),     r->text("Email2"),   r->text("Email2a")};
}

namespace {

// Keeps NULL apart from zero: a NULL column gives an empty text, while a stored 0 is formatted by
// NumText like any other number.
QString numberText(const db::Row& r, const char* column)
{
    return r.isNull(column) ? QString() : platform::NumText(r.number(column));
}

} // namespace

// Copies the needed columns of the Tour row by name. The three money columns go through
// numberText, so an unset budget shows empty rather than as zero. AllInclusive is read as a flag
// and the two stamps as date-times.
std::optional<TourHeader> tourHeader(const QString& tourId)
{
    const auto id = recordId(tourId);
    if (!id)
        return std::nullopt;
    // With SELECT *, every column named below has to exist in Tour. An id that matches no row
    // leaves r empty, which becomes nullopt.
    const auto r = db::selectFirst("SELECT * FROM Tour WHERE ID = ?", {*id});
    if (!r)
        return std::nullopt;
    TourHeader t;
    t.id = r->text("ID");
    t.customerId = r->text("CustomerID");
    t.address1 = r->text("Address1");
    t.address2 = r->text("Address2");
    t.city = r->text("City");
    t.state = r->text("State");
    t.zip = r->text("Zip");
    t.contact1 = r->text("Contact1");
    t.phone1 = r->text("Phone1");
    t.fax1 = r->text("Fax1");
    t.email1 = r->text("Email1");
    t.email1a = r->text("Email1a");
    t.contact2 = r->text("Contact2");
    t.phone2 = r->text("Phone2");
    t.fax2 = r->text("Fax2");
    t.email2 = r->text("Email2");
    t.email2a = r->text("Email2a");
    t.cell1 = r->text("Cell1");
    t.cell2 = r->text("Cell2");
    t.tourName = r->text("TourName");
    t.status = r->text("Status");
    t.notes = r->text("Notes");
    t.totalTourBudget = numberText(*r, "TotalTourBudget");
    t.includedInContract = numberText(*r, "IncludedInContract");
    t.clientResp = numberText(*r, "ClientResp");
    t.allInclusive = r->flag("AllInclusive");
    t.enteredBy = r->text("EnteredBy");
    t.dateEntered = r->dateTime("DateEntered");
    t.editedBy = r->text("EditedBy");
    t.dateEdited = r->dateTime("DateEdited");
    return t;
}

// Has one entry per bus-line grid column, in grid order. The array's size is fixed to
// kLineColumns, the invoicing column count, so listing more entries than that fails to compile.
// tourLines reads index 1 as the bus name.
const std::array<LineColumn, kLineColumns>& lineColumns()
{
    using L = LineColumn;
    // The table is static, so every caller shares one table built on first use. JoinedName entries
    // name aliases from the tourLines query, not TourItems columns. Payer entries give a stem that
    // tourLines extends with "Contract" and "Driver".
    static const std::array<LineColumn, kLineColumns> columns = {{
        {L::LineNumber, "ID"},
        {L::JoinedName, "BusName"},
        {L::Key, "BusID"},
        {L::Date, "StartDate"},
        {L::Date, "EndDate"},
        {L::JoinedName, "DvrName"},
        {L::Key, "DriverID"},
        {L::JoinedName, "AddDvrName"},
        {L::Key, "AddDriverID"},
        {L::Number, "TourBudget"},
        {L::Number, "IncludedInContract"},
        {L::Number, "DriverCollect"},
        {L::Number, "ClientResp"},
        {L::Number, "DiscountedDays"},
        {L::Number, "TravelDaysIn"},
        {L::Number, "TravelDaysOut"},
        {L::Number, "TourDays"},
        {L::Number, "BilledDays"},
        {L::Number, "BilledMonths"},
        {L::Number, "TotalMileage"},
        {L::Text, "PriceNotes"},
        {L::Number, "BusRate"},
        {L::Text, "BusRateType"},
        {L::Number, "BusTotal"},
        {L::Payer, "Bus"},
        {L::Number, "DriverRate"},
        {L::Number, "DriverTotal"},
        {L::Payer, "Driver"},
        {L::Number, "AddDriverRate"},
        {L::Number, "AddDriverTotal"},
        {L::Payer, "AddDriver"},
        {L::Number, "DOTRate"},
        {L::Text, "DOTRateType"},
        {L::Number, "DOTTotal"},
        {L::Payer, "DOT"},
        {L::Number, "SatelliteRate"},
        {L::Text, "SatelliteRateType"},
        {L::Number, "SatelliteTotal"},
        {L::Payer, "Satellite"},
        {L::Number, "InternetRate"},
        {L::Text, "InternetRateType"},
        {L::Number, "InternetTotal"},
        {L::Payer, "Internet"},
        {L::Number, "HotelBuyOutRate"},
        {L::Number, "HotelBuyOutTotal"},
        {L::Payer, "HotelBuyOut"},
        {L::Number, "SuppliesRate"},
        {L::Number, "SuppliesTotal"},
        {L::Payer, "Supplies"},
        {L::Number, "BusWashRate"},
        {L::Number, "BusWashTotal"},
        {L::Payer, "BusWash"},
        {L::Number, "LinenRate"},
        {L::Number, "LinenTotal"},
        {L::Payer, "Linen"},
        {L::Number, "GeneratorRate"},
        {L::Number, "GeneratorTotal"},
        {L::Payer, "Generator"},
        {L::Number, "FuelRate"},
        {L::Number, "FuelTotal"},
        {L::Payer, "Fuel"},
        {L::Number, "EngineRate"},
        {L::Number, "EngineTotal"},
        {L::Payer, "Engine"},
        {L::Number, "CarpetTotal"},
        {L::Payer, "Carpet"},
        {L::Number, "CleaningTotal"},
        {L::Payer, "Cleaning"},
        {L::Number, "PermitTotal"},
        {L::Payer, "Permit"},
        {L::Text, "MiscDesc"},
        {L::Number, "MiscTotal"},
        {L::Payer, "Misc"},
        {L::Number, "PayrollFeeTotal"},
        {L::Payer, "PayrollFee"},
        {L::Number, "AdminTotal"},
        {L::Payer, "Admin"},
        {L::Text, "PickupDate"},
        {L::Text, "PickupLocation"},
        {L::Text, "PickupAddress"},
        {L::Text, "PickupCity"},
        {L::Text, "PickupState"},
        {L::Text, "PickupZip"},
        {L::Text, "PickupPhone"},
        {L::Text, "PickupContacts"},
        {L::Text, "HotelRoomAtPickup"},
        {L::Text, "FirstDrive"},
        {L::Text, "EndingDate"},
        {L::Text, "EndingLocation"},
        {L::Text, "EndingAddress"},
        {L::Text, "EndingCity"},
        {L::Text, "EndingState"},
        {L::Text, "EndingZip"},
        {L::Text, "EndingPhone"},
        {L::Text, "MinimumBunks"},
        {L::Text, "Passengers"},
        {L::Text, "PickupNotes"},
        {L::Number, "Commission"},
        {L::Number, "CommissionPerMonth"},
        {L::Text, "Misc2Desc"},
        {L::Text, "Misc3Desc"},
        {L::Text, "Misc4Desc"},
    }};
    return columns;
}

// Runs a single query and finds each grid column's field position on the first row. It then turns
// every row into kLineColumns cell texts according to the column's kind. A tour with no lines
// returns an empty vector, and in that case the column check never runs.
std::vector<TourLine> tourLines(const QString& tourId)
{
    std::vector<TourLine> out;
    const auto id = recordId(tourId);
    if (!id)
        return out;
    // LEFT JOINs keep a line whose bus or driver id is unset or matches no row; its joined name
    // then reads as NULL and shows as an empty cell. The AddDriver alias lets Driver be joined a
    // second time for the additional driver.
    db::Query q(
        "SELECT TourItems.*, Bus.Name AS BusName, Driver.Name AS DvrName, AddDriver.Name AS AddDvrName "
        "FROM TourItems LEFT JOIN Bus ON TourItems.BusID = Bus.ID "
        "LEFT JOIN Driver ON TourItems.DriverID = Driver.ID "
        "LEFT JOIN Driver AS AddDriver ON TourItems.AddDriverID = AddDriver.ID "
        "WHERE TourItems.TourID = ? ORDER BY TourItems.ID",
        {*id});
    q.exec();
    const auto& columns = lineColumns();
    // Each grid column's field positions, found once for all the lines.
    struct Source {
        int value = -1;
        int driver = -1; // the Driver flag of a payer
    };
    // Holds positions in the QSqlRecord. They are found only once, on the first row, because every
    // row of one result has the same field layout.
    std::array<Source, kLineColumns> at;
    bool located = false;
    QSqlQuery& raw = q.raw();
    while (raw.next()) {
        if (!located) {
            const QSqlRecord rec = raw.record();
            for (int c = 0; c < kLineColumns; ++c) {
                const QString name = QString::fromLatin1(columns[size_t(c)].column);
                if (columns[size_t(c)].kind == LineColumn::Payer) {
                    // A payer reads two flag columns. For example, the entry "Bus" reads
                    // BusContract as its value and BusDriver as its driver flag. Only the value
                    // position is verified below.
                    at[size_t(c)] = {rec.indexOf(name + "Contract"), rec.indexOf(name + "Driver")};
                } else {
                    at[size_t(c)].value = rec.indexOf(name);
                }
                // Fails before any line is built and names the first column the result lacks. A
                // schema change therefore shows up as a db::Error rather than as blank or shifted
                // cells.
                if (at[size_t(c)].value < 0)
                    throw db::Error({}, "TourItems has no column " + name);
            }
            located = true;
        }
        TourLine line;
        line.cells.reserve(kLineColumns);
        for (int c = 0; c < kLineColumns; ++c) {
            const QVariant v = raw.value(at[size_t(c)].value);
            QString cell;
            switch (columns[size_t(c)].kind) {
            case LineColumn::LineNumber:
            case LineColumn::Key:
                // Ids print as plain whole numbers, so 17 becomes "17". NULL stays empty rather
                // than showing "0".
                cell = v.isNull() ? QString() : QString::number(v.toLongLong());
                break;
            case LineColumn::Date:
                cell = platform::ShortDate(db::toDate(v));
                break;
            case LineColumn::Number:
                // Every number is read as a double, so integer and decimal columns both format
                // through NumText. NULL gives an empty cell.
                cell = v.isNull() ? QString() : platform::NumText(v.toDouble());
                break;
            case LineColumn::JoinedName:
            case LineColumn::Text:
                cell = v.toString();
                break;
            case LineColumn::Payer: {
                // A NULL flag is false; the Client flag is never read.
                const auto set = [](const QVariant& f) { return !f.isNull() && f.toInt() != 0; };
                // v here is the Contract flag; together with the Driver flag it is passed to
                // committedPayer, and payerText gives the cell. For example, Contract 1 with
                // Driver NULL passes (true, false).
                cell = payerText(committedPayer(set(v), set(raw.value(at[size_t(c)].driver))));
                break;
            }
            }
            // Cells are appended in table order, so cells[c] always matches lineColumns()[c].
            line.cells << cell;
        }
        // Index 1 is the BusName entry of lineColumns, so reordering that table means moving this
        // index too.
        line.busName = line.cells[1];
        out.push_back(std::move(line));
    }
    return out;
}

// Uses the usual interval test: a stored line S..E clashes with start..end when S <= end and E >=
// start. For a request from day 10 to day 12, a line from day 12 to day 15 clashes (12 <= 12 and
// 15 >= 10), while a line from day 13 to day 15 does not. A bus id that is no number gives no
// conflicts.
std::vector<ScheduleConflict> scheduleConflicts(const QString& busId, const QDate& start, const QDate& end,
                                                const QString& excludeTourId)
{
    std::vector<ScheduleConflict> out;
    const auto bus = recordId(busId);
    if (!bus)
        return out;
    // An empty or non-numeric excludeTourId adds no exclusion, so a tour that is not yet saved is
    // checked against every stored tour.
    const auto exclude = recordId(excludeTourId);
    QString sql =
        "SELECT Customer.Name AS CustomerName, Tour.TourName, TourItems.StartDate, TourItems.EndDate "
        "FROM TourItems LEFT JOIN Tour ON TourItems.TourID = Tour.ID "
        "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID "
        "WHERE Tour.Status <> ? AND Tour.Status <> ? AND TourItems.StartDate <= ? "
        "AND TourItems.EndDate >= ? AND TourItems.BusID = ?";
    // Parameters are positional and must follow the order of the ? marks: the two quote statuses,
    // then end (against StartDate), start (against EndDate), and the bus. A line whose tour has a
    // NULL Status, or whose TourID matches no Tour row, fails the <> tests and is left out,
    // because a comparison with NULL is never true.
    db::Params params{QStringLiteral("Quote - Closed"), QStringLiteral("Quote - Active"), end, start, *bus};
    if (exclude) {
        // The clause goes before ORDER BY, and its value is pushed last to match its ? mark.
        sql += " AND Tour.ID <> ?";
        params.push_back(*exclude);
    }
    // NULLS FIRST puts lines without a customer or tour name ahead of the rest. UPPER makes the
    // name order ignore case, and the two ids break ties so the order is the same on every run.
    sql +=
        " ORDER BY UPPER(Customer.Name) NULLS FIRST, UPPER(Tour.TourName) NULLS FIRST, Tour.ID, TourItems.ID";
    for (const db::Row& r : db::select(sql, params))
        out.push_back({r.text("CustomerName"), r.text("TourName"), r.date("StartDate"), r.date("EndDate")});
    return out;
}

} // namespace tours::store
