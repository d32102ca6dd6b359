#pragma once

#include <QString>
#include <QStringList>

namespace core {

// The address printed as the accounts-receivable mailbox on invoices.
inline constexpr char kInvoiceMailbox[] = "InvoiceMailbox";

// Settings of the installation, kept by name in InstallationSetting: set by
// the set-up tool, read at start-up with the company settings, empty until set.
class InstallationSettings {
public:
    // Reads every setting into memory (start-up).
    static void load();
    // The value read at start-up or set since; empty when never set.
    static QString value(const QString& name);
    // Writes a setting (the set-up tool) and keeps it in memory.
    static void set(const QString& name, const QString& value);
    // Forgets the values in memory (a new run; tests).
    static void clear();
};

} // namespace core
