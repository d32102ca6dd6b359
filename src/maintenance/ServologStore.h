#pragma once

#include "core/PickLists.h"
#include "maintenance/ServologRules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Statement;
} // namespace db

// The statements of the maintenance fields, the buses' values and the
// preventive-maintenance run.
namespace maintenance {

struct FieldDefinition {
    qint64 id = 0; // 0: not stored yet
    QString name;
    QString fieldType;
    QString category;
};

// Every definition by name (then by id), for the field list.
std::vector<core::PickEntry> fieldEntries();
// The categories in use, each once, by name.
QStringList fieldCategories();
std::optional<FieldDefinition> loadField(qint64 id);
// Adds the definition (id 0) or changes it; returns its id. Throws when
// the definition was deleted meanwhile.
qint64 saveField(const FieldDefinition& field);
// Deletes the definition unless some bus holds a value row for it (false).
bool deleteField(qint64 id);

// Every definition with the bus's value row for it, by category and name,
// in one statement. Without a bus (0) nothing.
std::vector<ValueRow> busValueRows(qint64 busId);

// Writes every row as the bus's value for its field, in one transaction: the
// bus's row for the field is updated (edit stamps), or added (both stamps)
// when it has none, whether the grid had loaded one or not.
void saveBusValues(qint64 busId, const std::vector<ValueRow>& rows, const QString& user, const QDateTime& now);

// The run's one statement: every active bus with its ten values, by name.
QString pmBusesSql();
std::vector<PmBus> pmBuses();

// The run's selection and rule test: every active bus with current miles,
// each rule that is due handed to `fire` in rule order, buses by name. The
// values tested are those read at the start. Throws ValueError for a value
// that cannot be read (firings before it stand).
void testPmRules(const QDate& today, const std::function<void(const PmWorkingRow&, const PmFiring&)>& fire);

// Stores the firings of one run: for each, the ticket and the bus's three
// field values in one transaction. Its statements are prepared once.
class FiringWriter {
public:
    FiringWriter(QString user);
    ~FiringWriter();
    // Returns the new ticket's id.
    qint64 write(const PmWorkingRow& bus, const PmFiring& firing, const QDate& today, const QDateTime& now);

private:
    QString m_user;
    std::unique_ptr<db::Statement> m_ticket;
    std::unique_ptr<db::Statement> m_value;
};

} // namespace maintenance
