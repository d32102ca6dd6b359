/*
 * Finds and opens the office's accounting ledger. The connection string is the trimmed
 * AccountingLedger setting or, for a SQLite office database, a file beside it ending in
 * "-ledger.sqlite". An accounting error while opening becomes an unavailable ledger that carries
 * the error's description instead of propagating.
 */
#include "accounting_sync/OfficeLedger.h"

#include "core/InstallationSettings.h"
#include "platform/accounting/AccountingLedger.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFileInfo>

namespace accounting_sync {

QString officeLedgerConnectionString()
{
    const QString setting = core::InstallationSettings::value(QStringLiteral("AccountingLedger")).trimmed();
    if (!setting.isEmpty())
        return setting;
    const db::ConnectionString& office = db::gConn().settings();
    if (office.engine != db::Engine::SQLite || office.database.isEmpty())
        return {};
    const QFileInfo file(office.database);
    // Example: an office database at dir/office.db gives Database=dir/office-ledger.sqlite.
    // completeBaseName drops only the last suffix.
    return QStringLiteral("Driver=SQLite;Database=%1")
        .arg(QDir(file.absolutePath()).filePath(file.completeBaseName() + QStringLiteral("-ledger.sqlite")));
}

std::unique_ptr<platform::accounting::Ledger> openOfficeLedger()
{
    using platform::accounting::Ledger;
    const QString where = officeLedgerConnectionString();
    if (where.isEmpty())
        return Ledger::unavailable(QStringLiteral("The accounting ledger is not set up: a shared office names it "
                                                  "in the installation setting AccountingLedger."));
    try {
        return Ledger::open(where);
    } catch (const platform::accounting::Error& e) {
        return Ledger::unavailable(e.description());
    }
}

} // namespace accounting_sync
