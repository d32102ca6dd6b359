#pragma once

#include <QString>

#include <memory>

namespace platform::accounting {
class Ledger;
}

namespace accounting_sync {

// Where the office's books lie: the installation setting AccountingLedger (a
// connection string), else a file beside a SQLite office's database file.
// Empty for a PostgreSQL office without the setting.
QString officeLedgerConnectionString();
// The office's books; books that cannot be opened (or are not set up) come
// back unavailable, so that every kit call fails with the reason.
std::unique_ptr<platform::accounting::Ledger> openOfficeLedger();

} // namespace accounting_sync
