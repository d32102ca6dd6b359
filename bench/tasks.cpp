// The search navigator's Find over every tour and the task list's rebuild
// over four weeks of a year, each beside the statements that give their rows.
#include "Bench.h"

#include "customers/FrmCustomerNavigator.h"
#include "customers/FrmTaskNavigator.h"
#include "platform/db/Database.h"

#include <QDateEdit>

namespace {

// Running total of the lengths of every value readAll reads.
qsizetype g_sink = 0;

// The statements through the data layer, every column of every row read.
void readAll(const QString& sql, const db::Params& params = {})
{
    // Unlike the direct QSqlQuery reader in the period reports, this one goes through db::select.
    for (const db::Row& r : db::select(sql, params))
        for (int i = 0; i < r.columnCount(); ++i)
            g_sink += r.value(i).toString().size();
}

// `tours` tours of 40 customers, each with about five contacts (none for every tenth).
void makeToursWithContacts(int tours)
{
    db::Transaction t;
    db::Statement customer(
        "INSERT INTO Customer (Name, Contact1, Address1, City, State, Zip, Phone1, Email1, "
        "Inactive) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0) RETURNING ID");
    std::vector<qint64> customers;
    for (int c = 0; c < 40; ++c) {
        // Because 17 and 40 are coprime, (c*17) % 40 yields each of 0..39 once, but out of order
        // (c=1 → Act 17, c=2 → Act 34, c=3 → Act 11). Id order and name order therefore differ.
        customer.run({QStringLiteral("Act %1").arg((c * 17) % 40), "Manager", "1 Main", "Nashville", "TN",
                      "37201", "6155550100", "act@example.com"});
        customers.push_back(customer.scalar().toLongLong());
    }
    db::Statement tour("INSERT INTO Tour (CustomerID, TourName, Status, Contact1) VALUES (?, ?, 'Lead', ?) "
                       "RETURNING ID");
    db::Statement contact(
        "INSERT INTO TourContacts (TourID, ContactType, Name, Contact, Address, City, State, "
        "Zip, Phone, Cell, Fax, Email) VALUES (?, ?, ?, ?, '2 Side', 'Austin', 'TX', '78701', "
        "'5125550100', '5125550101', '5125550102', 'c@example.com')");
    const QStringList types{"Business Manager", "Other", "Personal Manager", "Production Manager",
                            "Tour Manager"};
    for (int i = 0; i < tours; ++i) {
        tour.run({customers[size_t(i % 40)], QStringLiteral("Tour %1").arg(i), "Boss"});
        const qint64 id = tour.scalar().toLongLong();
        // Every tenth tour has no contacts. The others have 4 + i % 3: i=1 gives 5, i=2 gives 6,
        // i=3 gives 4. The navigator's LEFT JOIN still lists contactless tours once.
        const int count = i % 10 == 0 ? 0 : 4 + i % 3;
        for (int k = 0; k < count; ++k)
            contact.run({id, types.at(k % 5), QStringLiteral("Company %1").arg(k * 7 + i % 11),
                         QStringLiteral("Person %1").arg(k)});
    }
    t.commit();
}

// A year of business: `tours` tours through 2026 with two bus lines each,
// two invoices each, and a task on every other day.
void makeYear(int tours)
{
    db::Transaction t;
    const qint64 customer = db::insert("Customer", {{"Name", "Bench Band"}, {"Inactive", 0}});
    db::Statement bus("INSERT INTO Bus (Name, Type, Inactive) VALUES (?, 'Bus', 0) RETURNING ID");
    std::vector<qint64> buses;
    for (int b = 0; b < 30; ++b) {
        bus.run({QStringLiteral("Coach %1").arg(b)});
        buses.push_back(bus.scalar().toLongLong());
    }
    // The six statuses cycle by tour. The date-line selects drop Quote - Active, and the invoice
    // select keeps only Verbal, Signed and Committed.
    const QStringList statuses{"Contract - Signed", "Contract - Verbal",    "Lead",
                               "Quote - Active",    "Contract - Committed", "Contract - Dispatched"};
    db::Statement tour("INSERT INTO Tour (CustomerID, TourName, Status) VALUES (?, ?, ?) RETURNING ID");
    db::Statement line("INSERT INTO TourItems (ID, TourID, BusID, StartDate, EndDate, TravelDaysIn, "
                       "TravelDaysOut) VALUES (?, ?, ?, ?, ?, 1, 2)");
    db::Statement invoice("INSERT INTO Invoice (TourID, CustomerID, DueDate, InvoiceTotal, Type) "
                          "VALUES (?, ?, ?, 1000, 'Daily')");
    const QDate jan1(2026, 1, 1);
    for (int i = 0; i < tours; ++i) {
        tour.run({customer, QStringLiteral("Tour %1").arg(i), statuses.at(i % statuses.size())});
        const qint64 id = tour.scalar().toLongLong();
        // Starts are spread evenly over 2026 with integer division: with 300 tours, i=150 gives
        // day 182, 2 July.
        const QDate start = jan1.addDays((i * 365) / tours);
        for (int k = 1; k <= 2; ++k)
            line.run({k, id, buses[size_t((i + k) % 30)], start.addDays(k), start.addDays(10 + 5 * k)});
        // Two invoices due at the start and 14 days later; InvoiceDate is left unset.
        invoice.run({id, customer, start});
        invoice.run({id, customer, start.addDays(14)});
    }
    db::Statement task(
        "INSERT INTO Tasks (Category, TaskAction, TaskDate, Description, DateEntered, EnteredBy) "
        "VALUES ('Call', 'Phone', ?, 'Call the office', ?, 'bench')");
    // Days 0, 2, …, 364 give 183 tasks, all entered at 09:00 on 1 January.
    for (int d = 0; d < 365; d += 2)
        task.run({jan1.addDays(d), QDateTime(jan1, QTime(9, 0))});
    t.commit();
}

} // namespace

ZV_BENCH_SCENARIO("search navigator: Find with no filter", 2.0, 500, 2000)
{
    makeToursWithContacts(run.size());
    customers::FrmCustomerNavigator form;
    form.resize(900, 700);
    form.show();
    run.raw([] {
        readAll(
            "SELECT TourContacts.ID, Customer.ID, Tour.ID, Customer.Name, Tour.TourName, "
            "TourContacts.ContactType, TourContacts.Name, TourContacts.Contact, TourContacts.Address, "
            "TourContacts.City, TourContacts.State, TourContacts.Zip, TourContacts.Phone, TourContacts.Cell, "
            "TourContacts.Fax, TourContacts.Email FROM Tour LEFT JOIN TourContacts ON Tour.ID = "
            "TourContacts.TourID LEFT JOIN Customer ON Tour.CustomerID = Customer.ID ORDER BY "
            "UPPER(COALESCE(TourContacts.ContactType, '')), UPPER(COALESCE(TourContacts.Name, '')), "
            "UPPER(COALESCE(TourContacts.Contact, '')), TourContacts.ID");
        readAll(
            "SELECT Customer.ID, Customer.Name, Tour.TourName, Tour.ID, Customer.Contact1, "
            "Customer.Address1, "
            "Customer.City, Customer.State, Customer.Zip, Customer.Phone1, Customer.Fax1, Customer.Email1 "
            "FROM Tour LEFT JOIN Customer ON Tour.CustomerID = Customer.ID ORDER BY "
            "UPPER(COALESCE(Customer.Name, '')), UPPER(COALESCE(Tour.TourName, '')), Tour.ID");
    });
    run.measure([&] { form.FillForm(); });
}

ZV_BENCH_SCENARIO("task list: rebuild over 28 days of a year", 2.0, 300, 1200)
{
    makeYear(run.size());
    customers::FrmTaskNavigator form;
    form.resize(900, 700);
    form.show();
    // The window runs from 1 June to 29 June 2026, both inclusive in every select.
    const QDate start(2026, 6, 1);
    const QDate end = start.addDays(28);
    // The form's date pickers hold the same window the raw statements bind, so ReloadGrid reads
    // the same range.
    form.dtStart->setDate(start);
    form.dtEnd->setDate(end);
    run.raw([&] {
        const QString lines =
            "FROM TourItems LEFT JOIN Tour ON TourItems.TourID = Tour.ID "
            "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID LEFT JOIN Bus ON TourItems.BusID = Bus.ID "
            "WHERE Tour.Status <> 'Quote - Closed' AND Tour.Status <> 'Quote - Active' ";
        readAll("SELECT Tour.ID AS TourID, Customer.Name AS CustomerName, Tour.TourName, Invoice.DueDate, "
                "Invoice.ID AS InvoiceID FROM Invoice LEFT JOIN Tour ON Invoice.TourID = Tour.ID "
                "LEFT JOIN Customer ON Tour.CustomerID = Customer.ID "
                "WHERE Tour.Status IN ('Contract - Verbal', 'Contract - Signed', 'Contract - Committed') "
                "AND Invoice.DueDate >= ? AND Invoice.DueDate <= ? "
                "ORDER BY Invoice.DueDate, UPPER(COALESCE(Customer.Name, '')), Invoice.ID",
                {start, end});
        // End is bound before start to match the order StartDate <= ? AND StartDate >= ?.
        readAll(
            "SELECT Tour.ID AS TourID, Customer.Name AS CustomerName, Tour.TourName, TourItems.StartDate, "
            "TourItems.TravelDaysIn, Bus.Name AS BusName " +
                lines +
                "AND TourItems.StartDate <= ? AND TourItems.StartDate >= ? "
                "ORDER BY TourItems.StartDate, TourItems.TourID, TourItems.ID",
            {end, start});
        readAll("SELECT Tour.ID AS TourID, Customer.Name AS CustomerName, Tour.TourName, TourItems.EndDate, "
                "TourItems.TravelDaysOut, Bus.Name AS BusName " +
                    lines +
                    "AND TourItems.EndDate <= ? AND TourItems.EndDate >= ? "
                    "ORDER BY TourItems.EndDate, TourItems.TourID, TourItems.ID",
                {end, start});
        readAll("SELECT ID, Category, TaskAction, TaskDate, Description FROM Tasks "
                "WHERE TaskDate <= ? AND TaskDate >= ? ORDER BY TaskDate, ID",
                {end, start});
    });
    // Each measured call rebuilds the grid from the dates set above.
    run.measure([&] { form.ReloadGrid(); });
}
