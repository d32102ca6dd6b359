/*
 * Registers three screens by name with their factories, then the report, period and dialog
 * procedures, so that one call makes every screen and report procedure here reachable by name.
 */
#include "reports/ReportScreens.h"

#include "core/Screen.h"
#include "reports/FrmLeaseAgreement.h"
#include "reports/FrmLeaseTemplateEntry.h"
#include "reports/FrmReportDialog.h"
#include "reports/PeriodReports.h"
#include "reports/ReportProcedures.h"
#include "reports/Viewer.h"

namespace reports {

void registerScreens()
{
    core::Screens::registerScreen("frmLeaseTemplateEntry", [] { return new FrmLeaseTemplateEntry; });
    core::Screens::registerScreen("frmLeaseAgreement", [] { return new FrmLeaseAgreement; });
    core::Screens::registerScreen("Viewer", [] { return new Viewer; });
    registerProcedures();
    registerPeriodProcedures();
    registerReportDialogs();
}

} // namespace reports
