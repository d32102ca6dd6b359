// The invoice reports on the ten-year office: the report of a list of
// invoices and the open-invoice report, each up to the hand-over to the
// viewer (a recording presenter here) beside its query read row by row, and
// the invoice report rendered page by page to PDF.
#include "Bench.h"
#include "OfficeQueries.h"

#include "core/CompanySettings.h"
#include "core/InstallationSettings.h"
#include "platform/db/Database.h"
#include "platform/report/ReportOutput.h"
#include "reports/ReportFrame.h"
#include "reports/ReportProcedures.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace {

// Holds the reports handed over instead of showing them; puts the viewer back at its end.
class Recording {
public:
    Recording()
    {
        reports::setPresenter([this](std::shared_ptr<platform::report::ReportLayout> layout, bool, int) {
            last = std::move(layout);
            ++handedOver;
        });
    }
    ~Recording() { reports::setPresenter({}); }
    std::shared_ptr<platform::report::ReportLayout> last;
    int handedOver = 0;
};

// The office's `count` latest invoices that have lines.
std::vector<QVariant> latestInvoices(int count)
{
    std::vector<QVariant> ids;
    for (const db::Row& r : db::select(
             "SELECT ID FROM Invoice WHERE EXISTS (SELECT 1 FROM InvoiceItems WHERE InvoiceID = Invoice.ID) "
             "ORDER BY ID DESC LIMIT ?",
             {count}))
        ids.push_back(r.integer("ID"));
    return ids;
}

QString commaList(const std::vector<QVariant>& ids)
{
    QStringList texts;
    for (const QVariant& id : ids)
        texts << id.toString();
    return texts.join(',');
}

void loadSettings()
{
    core::LoadCompanySettings();
    core::InstallationSettings::load();
}

} // namespace

ZV_BENCH_SCENARIO("reports: ShowInvoiceReport (invoices)", 2.0, 50, 500)
{
    bench::openOfficeDatabase();
    loadSettings();
    const std::vector<QVariant> ids = latestInvoices(run.size());
    run.setShownSize(qint64(ids.size()));
    const QString list = commaList(ids);
    Recording recording;
    run.raw([&] { bench::readAll(reports::invoiceReportSql(int(ids.size())), ids); });
    run.measure([&] { reports::ShowInvoiceReport(list, true, true, 1); });
    if (recording.handedOver == 0)
        throw std::runtime_error("the report was not handed over");
}

ZV_BENCH_SCENARIO("reports: invoice report to PDF, every page (invoices)", 0, 50, 500)
{
    bench::openOfficeDatabase();
    loadSettings();
    const std::vector<QVariant> ids = latestInvoices(run.size());
    run.setShownSize(qint64(ids.size()));
    Recording recording;
    reports::ShowInvoiceReport(commaList(ids), true, true, 1);
    if (!recording.last)
        throw std::runtime_error("the report was not handed over");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("invoices.pdf");
    run.raw([&] { bench::readAll(reports::invoiceReportSql(int(ids.size())), ids); });
    run.measure([&] { platform::report::exportPdf(*recording.last, pdf); });
}

ZV_BENCH_SCENARIO("reports: ShowOpenInvoicesReport (days of invoices)", 2.0, 91, 365)
{
    bench::openOfficeDatabase();
    loadSettings();
    // As of a day that many days after the office's first invoice.
    const QDate first = db::toDate(db::scalar("SELECT MIN(InvoiceDate) FROM Invoice"));
    const QDate asOf = first.addDays(run.size() - 1);
    Recording recording;
    run.raw([&] { bench::readAll(reports::openInvoicesSql(), {asOf, asOf}); });
    run.measure([&] { reports::ShowOpenInvoicesReport(asOf); });
    if (recording.handedOver == 0)
        throw std::runtime_error("the report was not handed over");
}
