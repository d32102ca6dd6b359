// The preventive-maintenance run's selection and rule test over an active
// fleet with nothing due, beside its one statement read through db::select.
#include "Bench.h"

#include "gendata/Office.h"
#include "maintenance/ServologStore.h"
#include "platform/db/Database.h"

namespace {

// Running total of the lengths of every value the raw pass reads, so the pass has a result that
// outlives its loop.
qsizetype g_sink = 0;

// Inserts `count` active buses named Coach 100 upward in one committed transaction and returns
// their ids in insertion order. Each id comes from the statement's RETURNING ID, read with
// scalar() right after that row's run.
std::vector<qint64> activeBuses(int count)
{
    std::vector<qint64> ids;
    db::Transaction t;
    db::Statement add("INSERT INTO Bus (Name, Type, Inactive) VALUES (?, 'Bus', 0) RETURNING ID");
    for (int i = 0; i < count; ++i) {
        add.run({QStringLiteral("Coach %1").arg(100 + i)});
        ids.push_back(add.scalar().toLongLong());
    }
    t.commit();
    return ids;
}

} // namespace

ZV_BENCH_SCENARIO("preventive maintenance: selection and rule test", 2.0, 150, 300)
{
    // Gives those buses maintenance values as of kMaintenanceAsOf, so the rule test below runs
    // with that date over this fleet.
    gendata::maintenanceValues(activeBuses(run.size()), 7, gendata::kMaintenanceAsOf);
    run.raw([] {
        for (const db::Row& r : db::select(maintenance::pmBusesSql()))
            for (int i = 0; i < r.columnCount(); ++i)
                g_sink += r.value(i).toString().size();
    });
    run.measure([] {
        int fired = 0;
        maintenance::testPmRules(gendata::kMaintenanceAsOf,
                                 [&](const maintenance::PmWorkingRow&, const maintenance::PmFiring&) { ++fired; });
        // Any firing ends the process, because the scenario is defined as a fleet with nothing
        // due.
        if (fired != 0)
            qFatal("the fleet had something due");
    });
}
