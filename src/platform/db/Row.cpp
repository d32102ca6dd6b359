#include "platform/db/Database.h"

#include <QLocale>
#include <QSqlField>
#include <QSqlRecord>

#include <cmath>

// Rows of a finished query: columns found by name, values read as the
// types the screens need, stored dates read from either engine's text.
namespace db {

namespace {
// A stored number as text: 15 significant digits ('g'). The exact rounding
// to 15 digits is slow, and most values' shortest form has no more than 15
// digits; then it is the same text, found much faster.
QString numberText(double d)
{
    const double magnitude = std::fabs(d);
    if (magnitude >= 1e-4 && magnitude < 1e15) {
        const QString shortest = QString::number(d, 'g', QLocale::FloatingPointShortest);
        int digits = 0;
        bool leading = true, plain = true;
        for (const QChar c : shortest) {
            if (c.isDigit()) {
                leading = leading && c == u'0';
                if (!leading)
                    ++digits;
            } else if (c != u'.' && c != u'-') {
                plain = false;
            }
        }
        if (plain && digits <= 15)
            return shortest;
    }
    return QString::number(d, 'g', 15);
}
} // namespace

namespace detail {

ColumnIndex::ColumnIndex(const QSqlRecord& rec)
{
    m_names.reserve(size_t(rec.count()));
    for (int i = 0; i < rec.count(); ++i) {
        m_names.push_back(rec.fieldName(i));
        m_byName.insert(m_names.back(), i);
    }
    m_spelt = m_names;
}

int ColumnIndex::indexOf(const QString& column) const
{
    if (m_next < m_spelt.size() && m_spelt[m_next] == column)
        return int(m_next++);
    const auto found = m_byName.constFind(column);
    if (found != m_byName.constEnd()) {
        m_spelt[size_t(found.value())] = column;
        m_next = size_t(found.value()) + 1;
        return found.value();
    }
    // Another spelling of a known name ("taxrate" for "TaxRate"): found once,
    // then remembered as spelt.
    int at = -1;
    for (size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i].compare(column, Qt::CaseInsensitive) == 0) {
            at = int(i);
            break;
        }
    if (at >= 0) {
        m_byName.insert(column, at);
        m_spelt[size_t(at)] = column;
        m_next = size_t(at) + 1;
    }
    return at;
}

} // namespace detail

const QVariant& Row::value(const QString& column) const
{
    const int i = m_columns ? m_columns->indexOf(column) : -1;
    if (i < 0)
        throw Error({}, QStringLiteral("Item cannot be found in the collection: %1").arg(column));
    return m_values[size_t(i)];
}

bool Row::isNull(const QString& column) const
{
    return value(column).isNull();
}

QString Row::text(const QString& column) const
{
    const QVariant& v = value(column);
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate:
        return v.toDate().toString("yyyy-MM-dd");
    case QMetaType::QDateTime:
        return v.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    case QMetaType::Double:
        return numberText(v.toDouble());
    default:
        return v.toString();
    }
}

double Row::number(const QString& column) const
{
    const QVariant& v = value(column);
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

qint64 Row::integer(const QString& column) const
{
    const QVariant& v = value(column);
    if (v.isNull())
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    return static_cast<qint64>(v.toDouble());
}

bool Row::flag(const QString& column) const
{
    const QVariant& v = value(column);
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString s = v.toString().trimmed().toLower();
    if (s == "true")
        return true;
    if (s == "false")
        return false;
    return v.toDouble() != 0.0;
}

QDate Row::date(const QString& column) const
{
    return toDate(value(column));
}

QDateTime Row::dateTime(const QString& column) const
{
    return toDateTime(value(column));
}

namespace {

// The n digits of s from `at` as a number; false when one is no digit.
bool digitsAt(QStringView s, qsizetype at, qsizetype n, int* value)
{
    int v = 0;
    for (qsizetype i = at; i < at + n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    *value = v;
    return true;
}

// The stored ISO forms "yyyy-MM-dd", and with " HH:mm:ss" or "THH:mm:ss",
// optionally ".zzz", read digit by digit: SQLite hands every date back as
// such text, and a format parser costs far more per value than the rest of
// reading a row. Anything else is left to the parser (false).
bool isoDate(QStringView s, QDate* date)
{
    int y = 0, m = 0, d = 0;
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-' || !digitsAt(s, 0, 4, &y) || !digitsAt(s, 5, 2, &m) ||
        !digitsAt(s, 8, 2, &d))
        return false;
    *date = QDate(y, m, d);
    return true;
}

bool isoTime(QStringView s, QTime* time)
{
    int h = 0, mi = 0, sec = 0, ms = 0;
    if ((s.size() != 19 && s.size() != 23) || (s[10] != u' ' && s[10] != u'T') || s[13] != u':' ||
        s[16] != u':' || !digitsAt(s, 11, 2, &h) || !digitsAt(s, 14, 2, &mi) || !digitsAt(s, 17, 2, &sec))
        return false;
    if (s.size() == 23 && (s[19] != u'.' || !digitsAt(s, 20, 3, &ms)))
        return false;
    *time = QTime(h, mi, sec, ms);
    return true;
}

} // namespace

QDate toDate(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        const QStringView s = QStringView(text).trimmed();
        QDate d;
        QTime t;
        if (s.size() == 10 && isoDate(s, &d))
            return d;
        if (isoDate(s, &d) && isoTime(s, &t))
            return d.isValid() && t.isValid() ? d : QDate();
    }
    return toDateTime(v).date();
}

QDateTime toDateTime(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    QDate d;
    QTime t;
    if (s.size() == 10 && isoDate(s, &d))
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    if (isoDate(s, &d) && isoTime(s, &t)) {
        const QDateTime dt(d, t);
        if (d.isValid() && t.isValid() && dt.isValid())
            return dt;
    }
    static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                          "yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd"};
    for (const char* f : formats) {
        const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(f));
        if (dt.isValid())
            return dt;
    }
    d = QDate::fromString(s.section(' ', 0, 0), "M/d/yyyy");
    if (d.isValid()) {
        t = QTime::fromString(s.section(' ', 1), "H:mm:ss");
        return QDateTime(d, t.isValid() ? t : QTime(0, 0));
    }
    return {};
}

bool toDateAndTime(const QVariant& v, QDate* date, QTime* time)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        const QStringView s = QStringView(text).trimmed();
        QDate d;
        QTime t(0, 0);
        if (isoDate(s, &d) && (s.size() == 10 || isoTime(s, &t)) && d.isValid() && t.isValid()) {
            *date = d;
            *time = t;
            return true;
        }
    }
    const QDateTime dt = toDateTime(v);
    if (!dt.isValid())
        return false;
    *date = dt.date();
    *time = dt.time();
    return true;
}

} // namespace db
