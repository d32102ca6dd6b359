/*
 * Keeps a process-wide table of procedures by name, a log of every call asked for, and readers for
 * call arguments by kind. Subsystems register callables. run logs the call, looks the name up and
 * invokes the callable with the argument list, and the callable's exceptions reach the caller. The
 * argument readers are used inside those callables: each checks that an argument is present and of
 * the right kind, and otherwise throws ProcedureError giving its position counted from 1.
 */
#include "core/Procedures.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

namespace core {

namespace {
// A function-local static, so the table exists on first use, whatever order other files'
// registrations run in.
QHash<QString, Procedures::Procedure>& procedures()
{
    static QHash<QString, Procedures::Procedure> p;
    return p;
}

QList<QPair<QString, QVariantList>>& requestedCalls()
{
    static QList<QPair<QString, QVariantList>> r;
    return r;
}

ProcedureError badArgument(const QString& procedure, int i, const QVariant& v, const QString& kind)
{
    return ProcedureError(QStringLiteral("%1: argument %2 (\"%3\") is not %4.")
                              .arg(procedure)
                              .arg(i + 1)
                              .arg(v.toString(), kind));
}

const QVariant& argument(const QString& procedure, const QVariantList& args, int i)
{
    if (i < 0 || i >= args.size())
        throw ProcedureError(QStringLiteral("%1: argument %2 is missing.").arg(procedure).arg(i + 1));
    return args.at(i);
}
} // namespace

// A second registration under the same name replaces the first.
void Procedures::registerProcedure(const QString& name, Procedure procedure)
{
    procedures().insert(name, std::move(procedure));
}

void Procedures::registerProcedure(const QString& name, std::function<void()> procedure)
{
    // The wrapper throws as soon as any argument is given, before the procedure runs; name is
    // captured so the message names it.
    registerProcedure(name, Procedure([name, procedure](const QVariantList& args) {
                          expectArguments(name, args, 0);
                          procedure();
                      }));
}

bool Procedures::isRegistered(const QString& name)
{
    return procedures().contains(name);
}

bool Procedures::run(const QString& name, const QVariantList& args)
{
    // Logged before the lookup, so a name no subsystem registered still shows in requested() and
    // calls().
    requestedCalls().append({name, args});
    const auto it = procedures().constFind(name);
    if (it == procedures().constEnd())
        return false;
    (*it)(args);
    return true;
}

QStringList Procedures::requested()
{
    QStringList names;
    for (const auto& c : requestedCalls())
        names << c.first;
    return names;
}

QList<QPair<QString, QVariantList>> Procedures::calls()
{
    return requestedCalls();
}

void Procedures::reset()
{
    // Only the log is cleared; registered procedures stay.
    requestedCalls().clear();
}

void expectArguments(const QString& procedure, const QVariantList& args, int count)
{
    if (args.size() != count)
        throw ProcedureError(
            QStringLiteral("%1 takes %2 arguments, not %3.").arg(procedure).arg(count).arg(args.size()));
}

QString textArgument(const QString& procedure, const QVariantList& args, int i)
{
    const QVariant& v = argument(procedure, args, i);
    if (!v.canConvert<QString>())
        throw badArgument(procedure, i, v, "a text");
    return v.toString();
}

bool flagArgument(const QString& procedure, const QVariantList& args, int i)
{
    const QVariant& v = argument(procedure, args, i);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed().toLower();
    // Text is compared trimmed and lower-cased: " TRUE " gives true, and a number 1 or -1 converts
    // to its text and also gives true; anything else, such as "yes", throws.
    if (s == "true" || s == "1" || s == "-1")
        return true;
    if (s == "false" || s == "0")
        return false;
    throw badArgument(procedure, i, v, "true or false");
}

qint64 numberArgument(const QString& procedure, const QVariantList& args, int i)
{
    const QVariant& v = argument(procedure, args, i);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return v.toLongLong();
    case QMetaType::QString: {
        // One to eighteen digits, with optional surrounding spaces and no sign, so the value
        // always fits in qint64; "-5", a nineteen-digit text or a double value all throw.
        static const QRegularExpression digits("^\\s*\\d{1,18}\\s*$");
        if (digits.match(v.toString()).hasMatch())
            return v.toString().trimmed().toLongLong();
        break;
    }
    default:
        break;
    }
    throw badArgument(procedure, i, v, "a whole number");
}

QDate dateArgument(const QString& procedure, const QVariantList& args, int i)
{
    const QVariant& v = argument(procedure, args, i);
    if (v.typeId() == QMetaType::QDate && v.toDate().isValid())
        return v.toDate();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // The month/day/year form is tried first, then ISO; a text that fits neither, or an
        // invalid QDate value, throws.
        QDate d = QDate::fromString(s, "M/d/yyyy");
        if (!d.isValid())
            d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            return d;
    }
    throw badArgument(procedure, i, v, "a date");
}

} // namespace core
