#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

// The maintenance values of a bus as the rest of the system reads them, the
// checks the bus screen's maintenance tab makes before it saves them, and the
// six rules of the preventive-maintenance run. Pure: no widget, no database.
namespace maintenance {

// The field definitions the system addresses by number.
enum FixedField : int {
    kEngineInterval = 9,
    kRearEndInterval = 10,
    kTransmissionInterval = 11,
    kEngineLastMiles = 12,
    kRearEndLastMiles = 13,
    kTransmissionLastMiles = 14,
    kEngineLastDate = 15,
    kRearEndLastDate = 16,
    kTransmissionLastDate = 17,
    kEngineLastTicket = 18,
    kRearEndLastTicket = 19,
    kTransmissionLastTicket = 20,
    kTagDue = 21,
    kIftaDue = 22,
    kDotDue = 23,
    kTagLastTicket = 24,
    kTagLastDate = 25,
    kIftaLastTicket = 26,
    kIftaLastDate = 27,
    kDotLastTicket = 28,
    kDotLastDate = 29,
    kCurrentMiles = 30,
};

// The field types, in the order the field editor lists them.
QStringList fieldTypes();

// A stored value read as miles: NULL or blanks are 0, a number as
// platform::IsNumber accepts it is its value; nothing for any other text.
std::optional<double> readMiles(const QString& stored);
// A stored value read as a date: NULL or blanks are no date (an invalid
// QDate), a date as core::dateFromText reads it is that date; nothing for
// any other text.
std::optional<QDate> readDate(const QString& stored);

// True when the tab lets `value` stand in a field of type `type`: empty
// values and "String" fields always, a "Date" field a text readDate reads,
// a "Number" field a text readMiles reads.
bool acceptsValue(const QString& type, const QString& value);

// One row of the tab's grid.
struct ValueRow {
    QString fieldId;
    QString fieldType;
    QString valueId; // empty when the bus had no value row for the field
    QString category;
    QString name;
    QString value;
    QString notes;
};

inline constexpr int kMaxValueLength = 250;
inline constexpr int kMaxNotesLength = 500;

struct RowFault {
    int index = -1; // into the rows checked
    QString message;
};

// The first row, from the top, that may not be saved, with its message (its
// title is "Invalid Data"); nothing when every row may be saved.
std::optional<RowFault> firstFault(const std::vector<ValueRow>& rows);

// ---- Preventive maintenance

// A stored value the run cannot read: names the bus and the field.
class ValueError : public std::runtime_error {
public:
    explicit ValueError(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

// The fields of the run's working row, in the order its query reads them.
inline constexpr std::array<int, 10> kPmFields = {kCurrentMiles,         kEngineLastMiles,  kEngineInterval,
                                                  kRearEndLastMiles,     kRearEndInterval,  kTransmissionLastMiles,
                                                  kTransmissionInterval, kTagDue,           kIftaDue,
                                                  kDotDue};

// One active bus as the run's query returns it: its values as stored (NULL
// as an empty text), in the order of kPmFields.
struct PmBus {
    qint64 busId = 0;
    QString busName;
    std::array<QString, 10> values;
};

// The working row of a bus: the mileages read, the due dates as stored.
struct PmWorkingRow {
    qint64 busId = 0;
    QString busName;
    double currentMiles = 0;
    double lastEngineMiles = 0;
    double engineInterval = 0;
    double lastRearEndMiles = 0;
    double rearEndInterval = 0;
    double lastTransmissionMiles = 0;
    double transmissionInterval = 0;
    QString tagDue;
    QString iftaDue;
    QString dotDue;
};

// Reads the mileages of the bus; throws ValueError for one that is no number.
PmWorkingRow workingRow(const PmBus& bus);

enum class PmRule { Engine, RearEnd, Transmission, Tag, Ifta, Dot };
// In the order the run tests them.
inline constexpr std::array<PmRule, 6> kPmRules = {PmRule::Engine, PmRule::RearEnd, PmRule::Transmission,
                                                   PmRule::Tag,    PmRule::Ifta,    PmRule::Dot};

// What a rule that is due writes: its ticket's description, the line the
// screen lists, and the bus's three field values (the third, the ticket id,
// is known once the ticket is stored).
struct PmFiring {
    PmRule rule = PmRule::Engine;
    QString action;
    QString description;
    std::array<int, 3> fields{};
    QString firstValue;  // the current miles, or the due date a year on
    QString secondValue; // the day of the run
};

// The rule's firing when it is due on `today`, else nothing. A due date
// that is no date throws ValueError. The bus's current miles are not tested
// here: a bus without them is skipped before any rule.
std::optional<PmFiring> dueFiring(const PmWorkingRow& row, PmRule rule, const QDate& today);

} // namespace maintenance
