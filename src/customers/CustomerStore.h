#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The Customer table: one row per act, with its address, six contact slots
// and the entry stamp. The customer editor is its only writer.
namespace customers {

// How the editor shows a column.
enum class FieldKind { Text, MultiLine, StateList, Phone, Check };

// One column of a customer with the editor's entry for it.
struct CustomerField {
    QString column;
    QString control;
    QString label;
    FieldKind kind;
    int maxLength; // 0 where the entry takes no typing (lists, the check box)
    int tab;       // 0 "Artist", 1 to 4 slots 3 to 6, 5 "Notes"
};

// Every column a save assigns, in the order it assigns them (every column
// but ID, DateEntered and EnteredBy), with the editor's entry for each.
const std::vector<CustomerField>& customerFields();
// Their column names, in the same order. "Inactive" is the one flag.
const QStringList& customerColumns();

// A customer as the editor shows and writes it. Text columns are kept by
// name; a NULL reads as empty text.
struct CustomerRecord {
    qint64 id = 0;
    QMap<QString, QString> fields;
    bool inactive = false;
    QString enteredBy;
    QDateTime dateEntered; // invalid when NULL

    QString text(const QString& column) const { return fields.value(column); }
    void set(const QString& column, const QString& value) { fields.insert(column, value); }
};

// The row of that ID, or nothing when there is none.
std::optional<CustomerRecord> loadCustomer(qint64 id);

// Adds a row stamped with the moment and user name; returns its new ID.
// The name is stored without its leading and trailing blanks; every other
// text as it stands, an empty one as empty text.
qint64 insertCustomer(const CustomerRecord& customer, const QString& enteredBy,
                      const QDateTime& now = QDateTime::currentDateTime());

// Overwrites every assigned column of row customer.id; the stamps stay.
// Throws db::Error when the row no longer exists (deleted at another workstation).
void updateCustomer(const CustomerRecord& customer);

// The name as stored: blanks removed at both ends, nothing else.
QString trimBlanks(const QString& text);

} // namespace customers
