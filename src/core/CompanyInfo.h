#pragma once

#include "platform/db/Database.h"

#include <QString>

#include <array>
#include <optional>

// The rules and statements behind the company settings screen.
namespace core {

// The Company columns that hold a charge type's defaults.
struct ChargeColumns {
    const char* amount; // the default amount; nullptr for Bus and Driver, which have none
    const char* payer;  // the default payer
};
// By charge type (core::ChargeType), the order of gDefaultRate and gDefaultPayer.
const std::array<ChargeColumns, 18>& CompanyChargeColumns();

// One row of the settings screen's pricing group.
struct ChargeRow {
    int chargeType;         // index into gDefaultRate / gDefaultPayer (core::ChargeType)
    const char* caption;    // label of the row
    const char* unit;       // caption after the amount box; empty when none
    const char* optionStem; // the payer options are "opt" + stem + "Contract" / "Driver" / "Client"
    int taxIndex;           // the row's "Taxable" box writes Company column "Tax" + taxIndex

    const ChargeColumns& columns() const { return CompanyChargeColumns()[size_t(chargeType)]; }
};

// The eighteen pricing rows, top to bottom as the screen draws them.
const std::array<ChargeRow, 18>& PricingRows();

inline const QString kPayerContract = QStringLiteral("Contract");
inline const QString kPayerDriverCollect = QStringLiteral("Driver Collect");
inline const QString kPayerClientResp = QStringLiteral("Client Resp");

// The payer for a charge's flags or options: Contract, else Driver Collect,
// else Client Resp. The client flag is never consulted.
QString PayerFromOptions(bool contract, bool driver);

enum class PayerOption { Contract, DriverCollect, ClientResp };
// The option a stored payer selects; any other text (empty, an older wording) is Client Resp.
PayerOption PayerOptionFor(const QString& storedPayer);

// The type-ahead delay must read as at least 1 second by the leading-number rule.
bool KeyPressDelayAccepted(const QString& text);

// The one Company row (the earliest, should there be several), or none.
std::optional<db::Row> ReadCompanyRow();
// Rewrites the given columns of the Company row, adding the row when the table is empty.
void WriteCompanyRow(const db::Values& values);

} // namespace core
