#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

// How the system reads numbers out of texts and shows numbers and texts
// through display formats.
namespace platform {

inline constexpr char kMoneyFormat[] = "$#,##0.00;($#,##0.00)";
inline constexpr char kGridMoneyFormat[] = "$#,###.##";
inline constexpr char kPhoneFormat[] = "(###) ###-####";
inline constexpr char kPercentFormat[] = "#,##0.0%";

// The leading number of a text: blanks anywhere are skipped, then an optional
// sign, digits and at most one full stop, up to the first character that
// cannot continue the number. A text that does not begin with a number is 0.
double Val(const QString& text);

// True when the whole text, blanks at either end aside, is a number as
// Val reads it: an optional sign, digits and at most one full stop.
bool IsNumber(const QString& text);

// A text that reads as a number in the lenient sense, by its full value:
// blanks around it, a sign (leading, trailing or as parentheses), a currency
// sign, digit grouping, a decimal point and an exponent are allowed
// ("$1,200.50" is 1200.5); nothing for any other text, the empty one included.
std::optional<double> LenientNumber(const QString& text);

// The plain decimal text of a value: at most 15 significant digits, no
// grouping, no trailing zeros, no exponent.
QString NumText(double value);

// Shows a number through a display format of up to three sections
// (positive;negative;zero) built from '0' and '#' digit placeholders, '.',
// ',' grouping, '%' and literals.
QString FormatNumber(double value, const QString& format);

// Shows a stored text through a display format: a text that is wholly a
// number is formatted, any other text is shown as it is.
QString FormatText(const QString& text, const QString& format);

// A display format read once, for showing many values through it (a grid
// column's cells): the same results as FormatNumber and FormatText without
// reading the format again for every value.
class DisplayFormat {
public:
    DisplayFormat() = default;
    explicit DisplayFormat(const QString& format);
    bool isEmpty() const { return !m_parsed; }
    const QString& source() const { return m_source; }
    QString number(double value) const;      // as FormatNumber
    QString text(const QString& text) const; // as FormatText

private:
    struct Parsed;
    std::shared_ptr<const Parsed> m_parsed;
    QString m_source;
};

QString FormatMoney(double value);
QString FormatGridMoney(double value);
QString FormatDate(const QDate& date);
// The short date "M/d/yyyy" of captions, grid cells and report titles; empty for no date.
QString ShortDate(const QDate& date);
// The general date form: the date, followed by the time of day (12-hour
// clock with seconds) unless the value falls on midnight.
QString FormatGeneralDate(const QDateTime& value);
QString FormatGeneralDate(const QDate& date, const QTime& time);
// As FormatGeneralDate, written at the end of `out` (no text of its own to allocate).
void AppendGeneralDate(QString& out, const QDate& date, const QTime& time);

// Rounds half away from zero to cents. The one rounding helper for money.
double RoundCents(double value);

} // namespace platform
