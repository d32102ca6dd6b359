#include "Office.h"

#include "maintenance/ServologStore.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

namespace gendata {

using namespace maintenance;

void maintenanceValues(const std::vector<qint64>& buses, quint32 seed, const QDate& asOf)
{
    OfficeBuilder stream(seed ^ 0x5E7F0106u);
    const QDateTime stamp(asOf.addDays(-stream.below(30)), QTime(10, 0));
    db::Transaction t;
    for (qint64 bus : buses) {
        std::vector<ValueRow> rows;
        auto set = [&](int field, const QString& value) {
            rows.push_back({QString::number(field), QString(), QString(), QString(), QString(), value, QString()});
        };
        const double current = 40000 + 1000 * stream.below(800);
        set(kCurrentMiles, platform::NumText(current));
        const struct {
            int interval, lastMiles, lastDate, lastTicket;
            double every;
        } services[] = {{kEngineInterval, kEngineLastMiles, kEngineLastDate, kEngineLastTicket, 15000},
                        {kRearEndInterval, kRearEndLastMiles, kRearEndLastDate, kRearEndLastTicket, 50000},
                        {kTransmissionInterval, kTransmissionLastMiles, kTransmissionLastDate,
                         kTransmissionLastTicket, 60000}};
        for (const auto& s : services) {
            const double every = s.every * (1 + stream.below(2));
            // Serviced within the interval: nothing is due yet.
            set(s.interval, platform::NumText(every));
            set(s.lastMiles, platform::NumText(std::max(0.0, current - 100 * stream.below(int(every / 100)))));
            set(s.lastDate, platform::ShortDate(asOf.addDays(-1 - stream.below(360))));
            set(s.lastTicket, QString());
        }
        const int dated[][3] = {{kTagDue, kTagLastDate, kTagLastTicket},
                                {kIftaDue, kIftaLastDate, kIftaLastTicket},
                                {kDotDue, kDotLastDate, kDotLastTicket}};
        for (const auto& d : dated) {
            const QDate due = asOf.addDays(1 + stream.below(364));
            set(d[0], platform::ShortDate(due));
            set(d[1], platform::ShortDate(due.addYears(-1)));
            set(d[2], QString());
        }
        saveBusValues(bus, rows, QStringLiteral("admin"), stamp);
    }
    t.commit();
}

} // namespace gendata
