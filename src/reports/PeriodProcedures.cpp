/*
 * Registers the period report procedures with core::Procedures by name. Each wrapper checks the
 * argument count, then converts each argument by position before calling the matching Show
 * function. Procedures that share a signature are registered from a table of name and function
 * pointer, so one lambda shape serves the whole table. The two listings take no arguments and are
 * passed as plain functions.
 */
#include "core/Procedures.h"
#include "reports/PeriodReports.h"

namespace reports {

void registerPeriodProcedures()
{
    using core::Procedures;
    using Args = QVariantList;
    // Arguments: customer, period start, period end, include-zero-balances flag.
    Procedures::registerProcedure("ShowCustomerStatements", [](const Args& a) {
        const QString n = "ShowCustomerStatements";
        core::expectArguments(n, a, 4);
        ShowCustomerStatements(core::textArgument(n, a, 0), core::dateArgument(n, a, 1),
                               core::dateArgument(n, a, 2), core::flagArgument(n, a, 3));
    });
    // (id, name, from, to)
    const std::vector<
        std::pair<QString, void (*)(const QString&, const QString&, const QDate&, const QDate&)>>
        named{{"ShowSalesByCustomerReport", &ShowSalesByCustomerReport},
              {"ShowSalesByDriverReport", &ShowSalesByDriverReport},
              {"ShowDriverPayReport", &ShowDriverPayReport}};
    for (const auto& [name, show] : named) {
        // The lambda runs long after the loop ends, so it captures its own copies of the name and
        // the function pointer.
        Procedures::registerProcedure(name, [name = name, show = show](const Args& a) {
            core::expectArguments(name, a, 4);
            show(core::textArgument(name, a, 0), core::textArgument(name, a, 1),
                 core::dateArgument(name, a, 2), core::dateArgument(name, a, 3));
        });
    }
    // Reports that take only the period start and end.
    const std::vector<std::pair<QString, void (*)(const QDate&, const QDate&)>> periods{
        {"ShowSalesByItemReport", &ShowSalesByItemReport}, {"ShowIncomeReport", &ShowIncomeReport}};
    for (const auto& [name, show] : periods) {
        Procedures::registerProcedure(name, [name = name, show = show](const Args& a) {
            core::expectArguments(name, a, 2);
            show(core::dateArgument(name, a, 0), core::dateArgument(name, a, 1));
        });
    }
    Procedures::registerProcedure("ShowTourReport", [](const Args& a) {
        const QString n = "ShowTourReport";
        core::expectArguments(n, a, 3);
        ShowTourReport(core::textArgument(n, a, 0), core::dateArgument(n, a, 1), core::dateArgument(n, a, 2));
    });
    // Arguments: bus choice, period start, period end, preview flag.
    const std::vector<std::pair<QString, void (*)(const QString&, const QDate&, const QDate&, bool)>> buses{
        {"ShowUtilizationSummaryReport", &ShowUtilizationSummaryReport},
        {"ShowUtilizationReport", &ShowUtilizationReport}};
    for (const auto& [name, show] : buses) {
        Procedures::registerProcedure(name, [name = name, show = show](const Args& a) {
            core::expectArguments(name, a, 4);
            show(core::textArgument(name, a, 0), core::dateArgument(name, a, 1),
                 core::dateArgument(name, a, 2), core::flagArgument(name, a, 3));
        });
    }
    // Five arguments: owner, bus, period start, period end, preview flag.
    Procedures::registerProcedure("ShowOwnerIncomeExpenseReport", [](const Args& a) {
        const QString n = "ShowOwnerIncomeExpenseReport";
        core::expectArguments(n, a, 5);
        ShowOwnerIncomeExpenseReport(core::textArgument(n, a, 0), core::textArgument(n, a, 1),
                                     core::dateArgument(n, a, 2), core::dateArgument(n, a, 3),
                                     core::flagArgument(n, a, 4));
    });
    // Passed as std::function<void()>, so no argument list is read by this code.
    Procedures::registerProcedure("ShowTourContactReport", std::function<void()>(&ShowTourContactReport));
    Procedures::registerProcedure("ShowDriverListingReport", std::function<void()>(&ShowDriverListingReport));
}

} // namespace reports
