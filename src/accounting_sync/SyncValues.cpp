/*
 * Reads cell texts as numbers, keys and Booleans, and writes numbers back as text, in the "C"
 * locale, so the machine's locale never changes a value. A failure is raised as
 * platform::accounting::Error with the numbers the header names. errorResult and errorResultStart
 * build the Result text of a failed row from any exception.
 */
#include "accounting_sync/SyncValues.h"

#include "platform/accounting/AccountingKit.h"
#include "platform/db/Database.h"

#include <QLocale>

#include <cfenv>
#include <cmath>
#include <limits>

namespace accounting_sync {

using platform::accounting::Error;

namespace {

Error typeMismatch()
{
    return Error(platform::accounting::kTypeMismatch, QStringLiteral("Type mismatch"));
}

Error overflow()
{
    return Error(platform::accounting::kOverflow, QStringLiteral("Overflow"));
}

double nearest(double v)
{
    const int mode = std::fegetround();
    // nearbyint follows the current rounding mode; setting to-nearest gives ties to even (2.5
    // gives 2, 3.5 gives 4), and the caller's mode is restored.
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(v);
    std::fesetround(mode);
    return r;
}

} // namespace

double toNumber(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    // Example: "($1,234.50)" loses its parentheses (negative), then "$", then commas, and reads
    // 1234.5, giving -1234.5. "(-5)" flips the sign twice and gives 5.
    if (t.startsWith('(') && t.endsWith(')')) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith('-')) {
        negative = !negative;
        t = t.mid(1).trimmed();
    }
    if (t.startsWith('$'))
        t = t.mid(1);
    t.remove(',');
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // The sign checks reject a second sign, so "--5" and "$-5" are 13. An empty remainder such as
    // "$" is 13, and so is a text read as infinite or not a number.
    if (!ok || t.isEmpty() || !std::isfinite(v) || t.startsWith('-') || t.startsWith('+'))
        throw typeMismatch();
    return negative ? -v : v;
}

qint32 toKey(const QString& text)
{
    const QString t = text.trimmed();
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    // Examples: "12.0" has a '.' and is 13; "3000000000" fits 64 bits but not 32 and is 6; an
    // empty text is 13.
    if (!ok) {
        // Digits too many for 64 bits are still a whole number, only too large.
        static const QString digits = QStringLiteral("0123456789");
        const QString body = t.startsWith('-') || t.startsWith('+') ? t.mid(1) : t;
        if (!body.isEmpty() && std::all_of(body.begin(), body.end(), [](QChar c) { return c.isDigit(); }))
            throw overflow();
        throw typeMismatch();
    }
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        throw overflow();
    return qint32(v);
}

bool toBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // Any other text goes through toNumber: "-1" is true, "0" false, "yes" raises 13.
    return toNumber(t) != 0;
}

double divide(double a, double b)
{
    if (b == 0)
        throw Error(platform::accounting::kDivisionByZero, QStringLiteral("Division by zero"));
    return a / b;
}

double roundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    if (!std::isfinite(scaled))
        throw overflow();
    // Example: 0.125 to 2 places scales to exactly 12.5, rounds to 12 and gives 0.12.
    return nearest(scaled) / scale;
}

QString numberText(double value)
{
    if (!std::isfinite(value))
        throw overflow();
    // The test catches -0.0 too, so negative zero prints "0" rather than "-0".
    if (value == 0)
        return QStringLiteral("0");
    return QLocale::c().toString(value, 'f', QLocale::FloatingPointShortest);
}

QString errorResult(const std::exception& e)
{
    if (const auto* k = dynamic_cast<const Error*>(&e))
        return errorResultStart(k->number()) + k->description();
    if (const auto* d = dynamic_cast<const db::Error*>(&e))
        return QStringLiteral("Error %1: %2").arg(d->code(), d->text());
    // Any other exception becomes number 0 with its what() text.
    return QStringLiteral("Error 0: %1").arg(QString::fromLocal8Bit(e.what()));
}

QString errorResultStart(int number)
{
    // Shares its prefix with errorResult, so a shown Result can be tested with startsWith; for 13
    // it is "Error 13: ".
    return QStringLiteral("Error %1: ").arg(number);
}

} // namespace accounting_sync
