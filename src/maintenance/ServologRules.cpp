/*
 * Reads stored maintenance values as miles or dates, checks the rows of a bus's maintenance grid
 * before they are saved, and decides which preventive-maintenance rules are due. workingRow turns
 * a PmBus fetched by the store into numeric mileages, throwing a ValueError that names the bus and
 * field when a text cannot be read. dueFiring then tests one PmRule against that row and, when the
 * rule is due, fills a PmFiring with the action, the description, the three field numbers from
 * specOf and the values to write. Nothing here touches the database or a widget.
 */
#include "maintenance/ServologRules.h"

#include "core/DateProcedures.h"
#include "platform/TextFormat.h"

namespace maintenance {

QStringList fieldTypes()
{
    return {QStringLiteral("Date"), QStringLiteral("Number"), QStringLiteral("String")};
}

// Blank and whitespace-only text reads as 0 miles, so a Number field holding only spaces passes
// acceptsValue, and a bus with no current miles reads 0, which the run skips.
std::optional<double> readMiles(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return 0.0;
    if (!platform::IsNumber(stored))
        return std::nullopt;
    return platform::Val(stored);
}

// A blank text gives an invalid QDate inside the optional, not nullopt: callers take the first as
// "no date" and only the second as unreadable.
std::optional<QDate> readDate(const QString& stored)
{
    if (stored.trimmed().isEmpty())
        return QDate();
    const QDate d = core::dateFromText(stored);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Empty is tested first, so even a Date or Number field may be cleared; any type other than Date
// and Number, "String" included, falls to true.
bool acceptsValue(const QString& type, const QString& value)
{
    if (value.isEmpty())
        return true;
    if (type == QLatin1String("Date"))
        return readDate(value).has_value();
    if (type == QLatin1String("Number"))
        return readMiles(value).has_value();
    return true;
}

// Rows are checked top to bottom, and within a row the length check comes before the type check,
// so a 300-character Date value reports the length message, not the date one; the returned index
// lets the caller select that row.
std::optional<RowFault> firstFault(const std::vector<ValueRow>& rows)
{
    for (int i = 0; i < int(rows.size()); ++i) {
        const ValueRow& r = rows[size_t(i)];
        const QString item = r.category + ':' + r.name;
        if (r.notes.size() > kMaxNotesLength || r.value.size() > kMaxValueLength)
            return RowFault{i, "Value or Note field for item " + item +
                                   " is too long. Value field can only be 250 characters and notes field can "
                                   "only be 500 characters."};
        if (r.fieldType == QLatin1String("Date") && !acceptsValue(r.fieldType, r.value))
            return RowFault{i, "Value for item " + item + " must be a valid date."};
        if (r.fieldType == QLatin1String("Number") && !acceptsValue(r.fieldType, r.value))
            return RowFault{i, "Value for item " + item + " must be a valid number."};
    }
    return std::nullopt;
}

ValueError::ValueError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

namespace {

// Builds the message naming the bus, the raw text and the field number, used when a stored value
// cannot be read.
QString badValue(const PmBus& bus, int field, const QString& value, const char* what)
{
    return QStringLiteral("Bus/Trailer \"%1\": the Servolog value \"%2\" of field %3 is not a %4.")
        .arg(bus.busName, value, QString::number(field), QLatin1String(what));
}

// `at` is a position in kPmFields, not a field number; the error reports kPmFields[at], so at 0
// names field 30 (kCurrentMiles).
double miles(const PmBus& bus, size_t at)
{
    const auto m = readMiles(bus.values[at]);
    if (!m)
        throw ValueError(badValue(bus, kPmFields[at], bus.values[at], "number"));
    return *m;
}

struct RuleSpec {
    const char* action;
    std::array<int, 3> fields;
};

// Maps each rule to its action line and the three fields a firing writes: the miles or due date,
// the date of the last service and the last ticket. PmRule::Dot breaks out to the final return,
// which also serves any value outside the listed cases.
RuleSpec specOf(PmRule rule)
{
    switch (rule) {
    case PmRule::Engine:
        return {"Engine Service", {kEngineLastMiles, kEngineLastDate, kEngineLastTicket}};
    case PmRule::RearEnd:
        return {"RearEnd Service", {kRearEndLastMiles, kRearEndLastDate, kRearEndLastTicket}};
    case PmRule::Transmission:
        return {"Transmission Service", {kTransmissionLastMiles, kTransmissionLastDate, kTransmissionLastTicket}};
    case PmRule::Tag:
        return {"Tag Service", {kTagDue, kTagLastDate, kTagLastTicket}};
    case PmRule::Ifta:
        return {"IFTA Sticker Service", {kIftaDue, kIftaLastDate, kIftaLastTicket}};
    case PmRule::Dot:
        break;
    }
    return {"DOT Inspection Service", {kDotDue, kDotLastDate, kDotLastTicket}};
}

} // namespace

// Positions 0 to 6 are read as miles in kPmFields order; positions 7 to 9 are due dates kept as
// text for dueFiring to read. Any mileage that is not a number throws, so one bad value stops the
// whole row.
PmWorkingRow workingRow(const PmBus& bus)
{
    PmWorkingRow r;
    r.busId = bus.busId;
    r.busName = bus.busName;
    r.currentMiles = miles(bus, 0);
    r.lastEngineMiles = miles(bus, 1);
    r.engineInterval = miles(bus, 2);
    r.lastRearEndMiles = miles(bus, 3);
    r.rearEndInterval = miles(bus, 4);
    r.lastTransmissionMiles = miles(bus, 5);
    r.transmissionInterval = miles(bus, 6);
    r.tagDue = bus.values[7];
    r.iftaDue = bus.values[8];
    r.dotDue = bus.values[9];
    return r;
}

// `f` is shared by both lambdas: make fills the common parts only once the rule is known to be
// due, and each lambda then sets firstValue and description.
std::optional<PmFiring> dueFiring(const PmWorkingRow& row, PmRule rule, const QDate& today)
{
    PmFiring f;
    // Only a rule that is due gets its texts.
    auto make = [&] {
        const RuleSpec spec = specOf(rule);
        f.rule = rule;
        f.action = QString::fromLatin1(spec.action);
        f.fields = spec.fields;
        f.secondValue = platform::ShortDate(today);
    };

    auto mileage = [&](double last, double interval, const char* name) -> std::optional<PmFiring> {
        // Fires when the miles since the last service reach the interval: current 52000, last
        // 45000, interval 7000 gives 7000 >= 7000, so it is due. A zero or negative interval,
        // including a blank one read as 0, never fires.
        if (!(interval > 0 && row.currentMiles - last >= interval))
            return std::nullopt;
        make();
        // The current miles go into the rule's last-miles field (fields[0]), so the next run
        // measures the interval from here.
        f.firstValue = platform::NumText(row.currentMiles);
        f.description = QStringLiteral("%1 Service scheduled by Servolog PM\r\nLast %1 Service Miles: %2")
                            .arg(QLatin1String(name), platform::NumText(last));
        return f;
    };
    auto dated = [&](const QString& due, int field, const char* name) -> std::optional<PmFiring> {
        // An empty text returns before it is read; a blank but non-empty one reads as an invalid
        // date, which the check below also treats as not due.
        if (due.isEmpty())
            return std::nullopt;
        const auto d = readDate(due);
        if (!d)
            throw ValueError(QStringLiteral("Bus/Trailer \"%1\": the Servolog value \"%2\" of field %3 is not a date.")
                                 .arg(row.busName, due, QString::number(field)));
        // A blank text reads as no date and never falls due.
        if (!d->isValid() || core::CompareDates(*d, today) >= 1)
            return std::nullopt;
        make();
        // The next due date is the old due date plus one year, not the run's day plus one year, so
        // a late service keeps the original yearly cycle.
        f.firstValue = platform::ShortDate(d->addYears(1));
        f.description = QString::fromLatin1(name) + QStringLiteral(" service scheduled by Servolog PM");
        return f;
    };

    switch (rule) {
    case PmRule::Engine:
        return mileage(row.lastEngineMiles, row.engineInterval, "Engine");
    case PmRule::RearEnd:
        return mileage(row.lastRearEndMiles, row.rearEndInterval, "Rearend");
    case PmRule::Transmission:
        return mileage(row.lastTransmissionMiles, row.transmissionInterval, "Transmission");
    case PmRule::Tag:
        return dated(row.tagDue, kTagDue, "Tag");
    case PmRule::Ifta:
        return dated(row.iftaDue, kIftaDue, "IFTA Sticker");
    case PmRule::Dot:
        return dated(row.dotDue, kDotDue, "DOT Inspection");
    }
    // Reached only for a rule value outside the cases listed in the switch.
    return std::nullopt;
}

} // namespace maintenance
