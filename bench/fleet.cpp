// The fleet screens' heavy fill: the expense navigator's grid over a
// database of bus expenses, beside its one query read through db::select.
#include "Bench.h"

#include "fleet/ExpenseStore.h"
#include "fleet/FrmBusExpenseNavigator.h"
#include "platform/db/Database.h"

namespace {

qsizetype g_sink = 0;

// Ten years of expenses over 40 buses and 12 categories, a few without a bus
// or category row, as a long-running office has them.
void makeExpenses(int count)
{
    db::Transaction t;
    db::Statement bus("INSERT INTO Bus (Name, Type) VALUES (?, 'Bus')");
    for (int i = 0; i < 40; ++i)
        bus.run({QStringLiteral("Coach %1").arg(i, 2, 10, QLatin1Char('0'))});
    db::Statement category("INSERT INTO ExpenseCategory (Name) VALUES (?)");
    const QStringList names{"Fuel",  "Tolls",   "Tyres", "Wash",   "Repairs",  "Parking",
                            "Linen", "Permits", "Parts", "Towing", "Supplies", "Insurance"};
    for (const QString& n : names)
        category.run({n});
    db::Statement add(
        "INSERT INTO BusExpense (ExpenseDate, BusID, CategoryID, Description, Amount, Billable, "
        "DateEntered, EnteredBy) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    const QDate first(2016, 1, 1);
    const QDateTime entered(QDate(2026, 1, 1), QTime(9, 0));
    for (int i = 0; i < count; ++i) {
        const int busId = i % 97 == 0 ? 999 : 1 + (i * 7) % 40;
        const int categoryId = i % 89 == 0 ? 999 : 1 + (i * 5) % 12;
        add.run({first.addDays((i * 37) % 3650), busId, categoryId,
                 QStringLiteral("Expense %1 on the road").arg(i), double((i * 7919) % 250000) / 100.0,
                 i % 3 == 0 ? 0 : 1, entered, "bench"});
    }
    t.commit();
}

} // namespace

ZV_BENCH_SCENARIO("expense navigator: ReloadGrid", 2.0, 2000, 20000)
{
    makeExpenses(run.size());
    fleet::FrmBusExpenseNavigator form;
    form.resize(1000, 700);
    form.show();
    run.raw([] {
        db::Params params;
        const QString sql = fleet::expenseListSql({}, params);
        for (const db::Row& r : db::select(sql, params))
            for (int i = 0; i < r.columnCount(); ++i)
                g_sink += r.value(i).toString().size();
    });
    run.measure([&] { form.ReloadGrid(); });
}
