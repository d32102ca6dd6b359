// The bus screen's document tree of the bus with the most maintenance
// tickets in the ten-year office: its own documents, those of its tickets
// and those of the actions on them, beside the three statements read
// through db::select.
#include "Bench.h"
#include "OfficeQueries.h"

#include "documents/DocumentStore.h"
#include "documents/DocumentTree.h"
#include "fleet/FrmBusEntry.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"

ZV_BENCH_SCENARIO("bus screen: document tree of a bus with ten years of tickets (documents)", 2.0, 1)
{
    bench::openOfficeDatabase();
    const auto bus =
        db::selectFirst("SELECT Bus.ID, Bus.Name, COUNT(*) AS Tickets FROM Bus JOIN ServologTicket ON "
                        "ServologTicket.BusID = Bus.ID GROUP BY Bus.ID, Bus.Name "
                        "ORDER BY Tickets DESC, Bus.ID LIMIT 1");
    if (!bus)
        throw std::runtime_error("the office has no maintenance tickets");
    const qint64 busId = bus->integer("ID");
    fleet::FrmBusEntry form;
    form.Form_Load();
    form.findChild<platform::PickList*>("cmbBus")->setText(bus->text("Name"));
    if (form.documentRecordId() != QString::number(busId))
        throw std::runtime_error("the bus screen did not show the bus");
    qint64 shown = 0;
    for (const documents::TreeRoot& root : documents::hostProfile(documents::HostKind::Bus).roots)
        shown += qint64(documents::rootEntries(root.query, documents::kMapBus, busId).size());
    run.setShownSize(shown);
    run.raw([&] {
        for (const documents::TreeRoot& root : documents::hostProfile(documents::HostKind::Bus).roots) {
            db::Params params;
            const QString sql = documents::rootEntriesSql(root.query, documents::kMapBus, busId, params);
            bench::readAll(sql, params);
        }
    });
    run.measure([&] { form.FillDocumentTree(); });
}
