// The customer screens' fills: the customer editor's lists and the tour
// contacts grid, each beside the queries that give their rows.
#include "Bench.h"

#include "customers/CustomerStore.h"
#include "customers/FrmCustomerEntry2.h"
#include "customers/FrmTourContacts.h"
#include "customers/TourContactStore.h"
#include "platform/db/Database.h"

#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Every contact that makeContacts inserts carries this tour ID, and the raw query and the form's
// text box use the same one.
constexpr qint64 kTour = 42;

// Adds up the lengths of the texts read, so the reads have a result that is kept.
qsizetype g_sink = 0;

// A forward-only prepared read of every column as text. The parameter is bound only when valid, so
// the default QVariant() runs the statement with nothing bound.
void readAll(const QString& sql, const QVariant& param = QVariant())
{
    QSqlQuery q(db::gConn().database());
    q.setForwardOnly(true);
    q.prepare(sql);
    if (param.isValid())
        q.addBindValue(param);
    q.exec();
    while (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            g_sink += q.value(i).toString().size();
}

// Name numbers come from (i * 7919) % count, so the names are not in insertion order. With a count
// of 1000, i = 1 gives "Act 919" and i = 2 gives "Act 838". The legal name keeps i.
void makeCustomers(int count)
{
    // All inserts share one transaction, committed after the last row.
    db::Transaction t;
    db::Statement add("INSERT INTO Customer (Name, LegalName, City) VALUES (?, ?, ?)");
    for (int i = 0; i < count; ++i)
        add.run({QStringLiteral("Act %1").arg((i * 7919) % count), QStringLiteral("Act %1 LLC").arg(i),
                 "Nashville"});
    t.commit();
}

// Contact types cycle by i % 5 and companies by i % 53. For example, i = 7 gives "Personal
// Manager" and "Company 7". All rows share the tour, the entry time and the entering user.
void makeContacts(int count)
{
    db::Transaction t;
    db::Statement add("INSERT INTO TourContacts (TourID, ContactType, Name, Contact, Phone, Email, Notes, "
                      "EnteredDate, EnteredBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QStringList types{"Business Manager", "Other", "Personal Manager", "Production Manager",
                            "Tour Manager"};
    const QDateTime when(QDate(2026, 5, 1), QTime(9, 30));
    for (int i = 0; i < count; ++i)
        add.run({kTour, types.at(i % types.size()), QStringLiteral("Company %1").arg(i % 53),
                 QStringLiteral("Person %1").arg(i), "6155550100", "someone@example.com", "Auto Populate",
                 when, "bench"});
    t.commit();
}

} // namespace

ZV_BENCH_SCENARIO("customer editor: fill the state and customer lists", 3.0, 1000, 10000)
{
    makeCustomers(run.size());
    // The form is built before timing, so only FillLists is measured.
    customers::FrmCustomerEntry2 form;
    run.raw([] {
        readAll("SELECT State FROM State ORDER BY State");
        readAll("SELECT ID, Name FROM Customer ORDER BY UPPER(Name), ID");
    });
    run.measure([&] { form.FillLists(); });
}

ZV_BENCH_SCENARIO("tour contacts: fill the grid of a tour", 3.0, 100, 1000)
{
    makeContacts(run.size());
    customers::FrmTourContacts form;
    // The form is sized and shown, and the tour ID is written to its text box, all before any fill
    // is timed.
    form.resize(800, 600);
    form.show();
    form.txtTourID->setText(QString::number(kTour));
    run.raw([] {
        // Sorts ignoring case, treats NULL as empty text, and breaks ties by ID.
        readAll("SELECT * FROM TourContacts WHERE TourID = ? ORDER BY UPPER(COALESCE(ContactType, '')), "
                "UPPER(COALESCE(Name, '')), UPPER(COALESCE(Contact, '')), ID",
                kTour);
    });
    run.measure([&] { form.FillForm(); });
}
