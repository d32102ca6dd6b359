/*
 * Reads numbers out of user text, shows numbers and texts through display formats, writes dates
 * and times, and rounds money to cents. Every rounding goes through Decimal: toDecimal takes the
 * 15-significant-digit decimal reading of a double, roundTo cuts it, and
 * integerDigits/fractionDigits lay the digits out. For a display format, splitSections cuts it at
 * unquoted semicolons, parseSection turns each part into tokens and counts, and render fills the
 * placeholders. DisplayFormat parses once and keeps the result behind a shared pointer to const,
 * so copies share one parse. Dates and times are built in a fixed DigitWriter buffer and appended
 * to the text in one step.
 */
#include "platform/TextFormat.h"

#include <QList>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

// A finite value as its decimal digits: value = 0.digits x 10^exponent.
// Working on the 15-digit decimal form rather than on the binary value makes
// 0.0725 x 100 round like 7.25 and 1.005 like 1.005, as a user reads them.
struct Decimal {
    std::string digits; // no leading or trailing zeros; empty for zero
    // Worked example: 123.45 is digits "12345" with exponent 3, and 0.0725 is digits "725" with
    // exponent -1.
    int exponent = 0;
    bool negative = false;

    bool isZero() const { return digits.empty(); }
};

// Trailing zeros can go without changing the value, since the value is 0.digits. Each leading zero
// dropped lowers the exponent by one: "0725" with exponent 0 becomes "725" with exponent -1. A
// value with no digits left gets exponent 0, so zero has a single form.
void trimDigits(Decimal& d)
{
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    d.exponent -= int(lead);
    if (d.digits.empty())
        d.exponent = 0;
}

// The sign is kept apart through signbit, so -0.0 gives a negative Decimal with no digits.
Decimal toDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0)
        return d;
    char buf[64];
    // Scientific form with precision 14 yields 15 significant digits, as in "1.23450000000000e+02"
    // for 123.45.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr);
    const size_t e = s.find('e');
    // Joins the lead digit and the digits after the point, skipping the '.', to give
    // "123450000000000".
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    // Scientific form is d.ddd x 10^e, while Decimal is 0.dddd x 10^(e+1). For 123.45 that is
    // e+02, so the exponent is 3.
    d.exponent = std::stoi(s.substr(e + 1)) + 1;
    trimDigits(d);
    return d;
}

// Rounds half away from zero to `places` decimals.
void roundTo(Decimal& d, int places)
{
    if (d.isZero())
        return;
    // keep is how many leading digits remain. For 1.005 to 2 places (digits "1005", exponent 1),
    // keep is 3. The cut digit is '5', so "100" becomes "101", which is 1.01.
    const int keep = d.exponent + places;
    // The value already has no more than `places` decimals, so nothing changes.
    if (keep >= int(d.digits.size()))
        return;
    // Every digit lies beyond the next place after `places`, so the value rounds to zero. For
    // 0.0004 to 2 places, digits are "4" with exponent -3, giving keep -1.
    if (keep < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    // The sign is held apart, so rounding the magnitude up rounds half away from zero.
    const bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        // Carries through nines. For 0.995 to 2 places, "99" becomes "00". Nothing is left to add
        // to, so a '1' goes in front and the exponent rises: "100" with exponent 1, trimmed to 1.
        while (i >= 0 && d.digits[size_t(i)] == '9')
            d.digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++d.digits[size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    trimDigits(d);
}

// The digits before the decimal point, padded with zeros where the exponent passes the stored
// digits. Digits "12" with exponent 4 give "1200". The result is empty for a value below 1.
std::string integerDigits(const Decimal& d)
{
    if (d.isZero() || d.exponent <= 0)
        return {};
    std::string s = d.digits.substr(0, size_t(std::min<int>(d.exponent, int(d.digits.size()))));
    s.append(size_t(d.exponent) - s.size(), '0');
    return s;
}

// Exactly `places` digits after the point. Decimal i sits at index exponent+i of digits. Digits
// "725" with exponent -1 and 4 places give "0725".
std::string fractionDigits(const Decimal& d, int places)
{
    std::string s(size_t(places), '0');
    if (d.isZero())
        return s;
    for (int i = 0; i < places; ++i) {
        const int at = d.exponent + i;
        if (at >= 0 && at < int(d.digits.size()))
            s[size_t(i)] = d.digits[size_t(at)];
    }
    return s;
}

// Rebuilds a double by parsing "0.<digits>e<exponent>" with from_chars, which gives the nearest
// double.
double toDouble(const Decimal& d)
{
    if (d.isZero())
        return 0;
    const std::string s = "0." + d.digits + "e" + std::to_string(d.exponent);
    double v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return d.negative ? -v : v;
}

// ---- display formats

struct Token {
    // Group is a comma that groups thousands. Percent and Literal are written out as their text.
    enum Kind { Zero, Hash, Point, Group, Percent, Literal } kind;
    QString text;

    bool isDigit() const { return kind == Zero || kind == Hash; }
};

struct Section {
    QList<Token> tokens;
    // integerPlaces and decimalPlaces count the '0'/'#' placeholders before and after the first
    // '.'.
    int integerPlaces = 0;
    int decimalPlaces = 0;
    // Each '%' multiplies the value by 100 in renderValue and is also shown as text.
    int percents = 0;
    bool grouping = false;

    bool hasDigits() const { return integerPlaces + decimalPlaces > 0; }
};

// A semicolon splits only outside double quotes and when not escaped by a backslash. Quotes and
// backslashes stay in the section text for parseSection to read.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == '"')
            quoted = !quoted;
        if (!quoted && c == '\\' && i + 1 < format.size()) {
            current += c;
            current += format[++i];
            continue;
        }
        if (!quoted && c == ';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// A quoted run becomes one Literal, and an unclosed quote runs to the end of the section. A
// backslash takes the next character literally; a trailing lone backslash is dropped. A second '.'
// or a comma after the point is an ordinary literal.
Section parseSection(const QString& text)
{
    Section s;
    bool seenPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '"') {
            const qsizetype end = text.indexOf('"', i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            s.tokens.append({Token::Literal, text.mid(i + 1, stop - i - 1)});
            i = stop;
        } else if (c == '\\') {
            if (i + 1 < text.size())
                s.tokens.append({Token::Literal, QString(text[++i])});
        } else if (c == '0' || c == '#') {
            s.tokens.append({c == '0' ? Token::Zero : Token::Hash, QString(c)});
            (seenPoint ? s.decimalPlaces : s.integerPlaces)++;
        } else if (c == '.' && !seenPoint) {
            s.tokens.append({Token::Point, QString(c)});
            seenPoint = true;
        } else if (c == ',' && !seenPoint) {
            s.tokens.append({Token::Group, QString(c)});
        } else if (c == '%') {
            s.tokens.append({Token::Percent, QString(c)});
            ++s.percents;
        } else {
            s.tokens.append({Token::Literal, QString(c)});
        }
    }
    // A comma groups thousands only between digit placeholders of the
    // integer part; anywhere else it is shown as it stands.
    bool digitBefore = false;
    // In "#,##0" the comma has placeholders on both sides, so the section groups. In "$,#" no
    // placeholder comes before it, so it becomes a literal ','. Group tokens are never written
    // themselves, because emitDigit places the commas.
    for (qsizetype i = 0; i < s.tokens.size(); ++i) {
        Token& t = s.tokens[i];
        if (t.kind == Token::Point)
            break;
        if (t.isDigit())
            digitBefore = true;
        if (t.kind != Token::Group)
            continue;
        bool digitAfter = false;
        for (qsizetype j = i + 1; j < s.tokens.size() && s.tokens[j].kind != Token::Point; ++j)
            digitAfter = digitAfter || s.tokens[j].isDigit();
        if (digitBefore && digitAfter)
            s.grouping = true;
        else
            t.kind = Token::Literal;
    }
    return s;
}

// Lays the digits into the placeholders: integer digits fill the integer
// placeholders from the right, extra leading digits all go into the first
// one; '#' shows nothing where there is no digit, '0' shows 0.
QString render(const Section& s, const std::string& integer, const std::string& fraction)
{
    // Worked example: "#,##0.00" has 4 integer placeholders. For integer "1234567", extra is 3 and
    // shown is 7. Commas follow the digits that leave 6 and 3 still to come, giving "1,234,567".
    const int placeholders = s.integerPlaces;
    const int digits = int(integer.size());
    const int extra = std::max(0, digits - placeholders);

    // The number of digits that will be shown, for placing the group commas.
    int shown = extra;
    {
        int fromRight = placeholders - 1;
        for (const Token& t : s.tokens) {
            if (t.kind == Token::Point)
                break;
            if (!t.isDigit())
                continue;
            // A placeholder counts if a digit falls in it, or if it is '0'. For integer "" (value
            // 0.5) and "#,##0", only the last placeholder shows, as "0".
            if (fromRight < digits || t.kind == Token::Zero)
                ++shown;
            --fromRight;
        }
        // With no integer placeholders, every integer digit is written at the point (see
        // Token::Point below), so all of them count.
        if (placeholders == 0)
            shown = digits;
    }

    QString out;
    int emitted = 0;
    auto emitDigit = [&](char c) {
        out += QChar(c);
        const int position = shown - ++emitted;
        if (s.grouping && position > 0 && position % 3 == 0)
            out += ',';
    };

    // Decimal placeholders after the last significant one that are '#' and
    // would show a trailing 0 show nothing.
    int lastDecimal = s.decimalPlaces - 1;
    {
        // Walks back from the last decimal placeholder. It drops trailing '#' places whose digit
        // is 0 and stops at a '0' placeholder or a nonzero digit. For "$#,###.##", fraction "50"
        // keeps one decimal (".5"), and fraction "00" keeps none, so 12 shows as "$12.".
        int i = s.decimalPlaces - 1;
        for (qsizetype k = s.tokens.size() - 1; k >= 0 && i >= 0; --k) {
            const Token& t = s.tokens[k];
            if (!t.isDigit())
                continue;
            if (t.kind == Token::Hash && fraction[size_t(i)] == '0') {
                lastDecimal = --i;
                continue;
            }
            break;
        }
    }

    bool afterPoint = false;
    int fromRight = placeholders - 1;
    int decimal = 0;
    for (const Token& t : s.tokens) {
        switch (t.kind) {
        case Token::Point:
            if (placeholders == 0)
                for (char c : integer)
                    emitDigit(c);
            afterPoint = true;
            out += '.';
            break;
        case Token::Zero:
        case Token::Hash:
            if (afterPoint) {
                if (decimal <= lastDecimal)
                    out += QChar(fraction[size_t(decimal)]);
                ++decimal;
                break;
            }
            // The first integer placeholder also takes every leading digit the placeholders cannot
            // hold.
            if (fromRight == placeholders - 1)
                for (int i = 0; i < extra; ++i)
                    emitDigit(integer[size_t(i)]);
            // Placeholder fromRight holds the digit that many places from the right end of
            // integer.
            if (fromRight < digits)
                emitDigit(integer[size_t(digits - 1 - fromRight)]);
            else if (t.kind == Token::Zero)
                emitDigit('0');
            --fromRight;
            break;
        case Token::Group:
            break;
        case Token::Percent:
        case Token::Literal:
            out += t.text;
            break;
        }
    }
    return out;
}

QString renderValue(const Section& s, Decimal d)
{
    // Each '%' adds 2 to the exponent, multiplying by 100. With "#,##0.0%", 0.0725 becomes 7.25,
    // rounds to 7.3, and shows as "7.3%".
    d.exponent += 2 * s.percents;
    // Keeps zero in its single form after the shift.
    if (d.isZero())
        d.exponent = 0;
    roundTo(d, s.decimalPlaces);
    return render(s, integerDigits(d), fractionDigits(d, s.decimalPlaces));
}

// Repeats renderValue's scaling and rounding only to find out whether the shown value would be
// zero.
bool roundsToZero(const Section& s, Decimal d)
{
    d.exponent += 2 * s.percents;
    roundTo(d, s.decimalPlaces);
    return d.isZero();
}

// At least one ASCII digit, an optional leading sign and at most one '.', with nothing else. "-.5"
// passes; "." and "1e5" do not.
bool isWholeNumber(const QString& t)
{
    qsizetype i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i].isDigit() && t[i].unicode() < 128)
            digits = true;
        else if (t[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

// Non-empty and ASCII digits only; a sign or point fails.
bool isAllDigits(const QString& t)
{
    for (QChar c : t)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return !t.isEmpty();
}

// Formats like "(###) ###-####": '#' placeholders and literals only.
bool isPhoneStyle(const Section& s, int sectionCount)
{
    // Only a single section with '#' placeholders and literals qualifies; kPhoneFormat does.
    if (sectionCount != 1 || s.integerPlaces == 0 || s.decimalPlaces > 0 || s.grouping || s.percents > 0)
        return false;
    for (const Token& t : s.tokens)
        if (t.kind == Token::Zero || t.kind == Token::Point)
            return false;
    return true;
}

} // namespace

// Blanks are skipped even between digits, so "1 000" is 1000. A sign counts only as the first
// non-blank character. Reading stops at the first other character, so "12abc" is 12 and "-" alone
// is 0.
double Val(const QString& text)
{
    std::string number;
    bool point = false;
    bool digits = false;
    bool signAllowed = true;
    for (QChar c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
            continue;
        const char16_t u = c.unicode();
        if (signAllowed && (u == '+' || u == '-')) {
            if (u == '-')
                number += '-';
            signAllowed = false;
            continue;
        }
        signAllowed = false;
        if (u >= '0' && u <= '9') {
            number += char(u);
            digits = true;
        } else if (u == '.' && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    const char* begin = number.data();
    const char* end = begin + number.size();
    const bool negative = *begin == '-';
    if (negative)
        ++begin;
    double v = 0;
    const auto res = std::from_chars(begin, end, v, std::chars_format::fixed);
    // On out of range, from_chars leaves v untouched, so v is still 0 here.
    if (res.ec == std::errc::result_out_of_range) {
        // Only overflow can bring a long run of integer digits out of range.
        const bool big =
            std::string_view(begin, end).find_first_of("123456789") < std::string_view(begin, end).find('.');
        v = big ? std::numeric_limits<double>::infinity() : 0.0;
    }
    // Returns a plain 0 for input such as "-0", never -0.0.
    if (v == 0)
        return 0;
    return negative ? -v : v;
}

bool IsNumber(const QString& text)
{
    return isWholeNumber(text.trimmed());
}

std::optional<double> LenientNumber(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    // Parentheses mark the value negative and rule out another sign. "(5)" is -5, but "(-5)" is
    // refused: the '-' is not taken as a sign, so no digits follow.
    if (t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    qsizetype i = 0;
    bool sign = false;
    bool currency = false;
    auto skipBlanks = [&] {
        while (i < t.size() && t[i].isSpace())
            ++i;
    };
    // A leading sign and a '$' may come in either order, each at most once, with blanks between
    // them.
    for (;;) {
        skipBlanks();
        if (i < t.size() && (t[i] == '+' || t[i] == '-') && !sign && !negative) {
            negative = t[i] == '-';
            sign = true;
            ++i;
        } else if (i < t.size() && t[i] == '$' && !currency) {
            currency = true;
            ++i;
        } else {
            break;
        }
    }
    std::string number;
    bool digits = false;
    // Commas count only after the first digit and are dropped without checking their spacing, so
    // "1,2,3" reads as 123. "$1,200.50" yields "1200.50", which is 1200.5.
    while (i < t.size() && ((t[i] >= '0' && t[i] <= '9') || (t[i] == ',' && digits))) {
        if (t[i] != ',') {
            number += char(t[i].unicode());
            digits = true;
        }
        ++i;
    }
    if (i < t.size() && t[i] == '.') {
        number += '.';
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
            number += char(t[i].unicode());
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return std::nullopt;
    // An exponent needs at least one digit; a bare "e" makes the whole text fail.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            exponent += char(t[j++].unicode());
        bool expDigits = false;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') {
            exponent += char(t[j++].unicode());
            expDigits = true;
        }
        if (!expDigits)
            return std::nullopt;
        number += exponent;
        i = j;
    }
    skipBlanks();
    // A trailing sign is taken only when no leading sign was given, so "12-" is -12. After
    // parentheses it keeps the value negative.
    if (i < t.size() && (t[i] == '+' || t[i] == '-') && !sign) {
        negative = negative || t[i] == '-';
        ++i;
    }
    skipBlanks();
    if (i != t.size())
        return std::nullopt;
    double v = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), v);
    // A number beyond the range of double is refused.
    if (res.ec != std::errc())
        return std::nullopt;
    return negative ? -v : v;
}

QString NumText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // A whole number of at most 15 digits is its own text (odometer miles, ids).
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    const Decimal d = toDecimal(value);
    if (d.isZero())
        return QStringLiteral("0");
    const std::string integer = integerDigits(d);
    // Decimals is the number of digits past the point. For 0.1+0.2 the 15-digit reading is "3"
    // with exponent 0, so the text is "0.3".
    const int decimals = std::max(0, int(d.digits.size()) - d.exponent);
    QString out;
    if (d.negative)
        out += '-';
    out += integer.empty() ? QStringLiteral("0") : QString::fromStdString(integer);
    if (decimals > 0)
        out += '.' + QString::fromStdString(fractionDigits(d, decimals));
    return out;
}

struct DisplayFormat::Parsed {
    QList<Section> sections;
    // Lets number() choose the negative or zero section only when it was written: "0.00;;" has
    // three sections but only the first counts.
    std::vector<bool> given; // a section written out (not left empty)
    bool phone = false;
};

DisplayFormat::DisplayFormat(const QString& format)
    : m_source(format)
{
    // An empty format leaves m_parsed null: number() falls back to NumText and text() returns its
    // input.
    if (format.isEmpty())
        return;
    auto p = std::make_shared<Parsed>();
    for (const QString& t : splitSections(format)) {
        p->sections << parseSection(t);
        p->given.push_back(!t.isEmpty());
    }
    p->phone = isPhoneStyle(p->sections.first(), int(p->sections.size()));
    m_parsed = std::move(p);
}

QString DisplayFormat::number(double value) const
{
    if (!m_parsed || !std::isfinite(value))
        return NumText(value);
    const QList<Section>& sections = m_parsed->sections;
    auto given = [&](int i) { return size_t(i) < m_parsed->given.size() && m_parsed->given[size_t(i)]; };

    Decimal d = toDecimal(value);
    // -0.0 counts as not negative.
    const bool negative = d.negative && !d.isZero();
    d.negative = false;

    int pick = 0;
    bool minus = false;
    // A given negative section is shown without a minus; it carries its own sign marks, as
    // kMoneyFormat shows -1234.5 as "($1,234.50)". A zero with a given third section uses it.
    // Otherwise section 0 is used, with '-' in front of a negative value.
    if (negative && given(1))
        pick = 1;
    else if (!negative && d.isZero() && given(2))
        pick = 2;
    else
        minus = negative;

    // A value that shows as zero is shown as zero: no minus, no negative section.
    if (!d.isZero() && sections[pick].hasDigits() && roundsToZero(sections[pick], d)) {
        d = Decimal{};
        pick = given(2) ? 2 : 0;
        minus = false;
    }
    const QString shown = renderValue(sections[pick], d);
    return minus ? "-" + shown : shown;
}

QString DisplayFormat::text(const QString& text) const
{
    if (text.isEmpty() || !m_parsed)
        return text;
    const QString t = text.trimmed();
    // A text that is not a number comes back unchanged, blanks included.
    if (!isWholeNumber(t))
        return text;
    // Phone numbers keep every digit as typed, leading zeros included.
    if (m_parsed->phone && isAllDigits(t))
        return render(m_parsed->sections.first(), t.toStdString(), {});
    return number(Val(t));
}

QString FormatNumber(double value, const QString& format)
{
    // Parses the format on every call; DisplayFormat keeps one parse for repeated use.
    return DisplayFormat(format).number(value);
}

QString FormatText(const QString& text, const QString& format)
{
    if (text.isEmpty() || format.isEmpty())
        return text;
    return DisplayFormat(format).text(text);
}

QString FormatMoney(double value)
{
    return FormatNumber(value, kMoneyFormat);
}

QString FormatGridMoney(double value)
{
    return FormatNumber(value, kGridMoneyFormat);
}

namespace {

// Dates and times are written digit by digit into a small buffer and added
// to their text at once: grids and lists write thousands of them, and the
// format-string forms read their format again every time.
class DigitWriter {
public:
    // Digits are gathered from the right, padded with zeros up to width, then copied in reading
    // order: 7 with width 2 is "07". The callers here pass only non-negative parts.
    void number(int value, int width)
    {
        char digits[12];
        int n = 0;
        do {
            digits[n++] = char('0' + value % 10);
            value /= 10;
        } while (value > 0 && n < 11);
        while (n < width)
            digits[n++] = '0';
        while (n > 0)
            m_text[m_size++] = digits[--n];
    }
    void add(char c) { m_text[m_size++] = c; }
    void appendTo(QString& out) const { out.append(QLatin1StringView(m_text, m_size)); }

private:
    char m_text[64];
    qsizetype m_size = 0;
};

// A valid date, month and day at least `width` digits ("MM/dd/yyyy" or
// "M/d/yyyy"); false for a year beyond four digits. The date's parts are
// reckoned once.
bool writeDate(DigitWriter& w, const QDate& date, int width)
{
    // Years outside 0..9999 return false before anything is written, so the caller falls back to
    // QDate::toString.
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return false;
    w.number(month, width);
    w.add('/');
    w.number(day, width);
    w.add('/');
    w.number(year, 4);
    return true;
}

// As writeDate, at the end of `out`.
void appendDate(QString& out, const QDate& date, int width)
{
    DigitWriter w;
    if (writeDate(w, date, width))
        w.appendTo(out);
    else
        out += date.toString(width == 2 ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("M/d/yyyy"));
}

} // namespace

QString FormatDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    QString out;
    out.reserve(10);
    appendDate(out, date, 2);
    return out;
}

QString ShortDate(const QDate& date)
{
    if (!date.isValid())
        return QString();
    QString out;
    out.reserve(10);
    appendDate(out, date, 1);
    return out;
}

QString FormatGeneralDate(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    return FormatGeneralDate(value.date(), value.time());
}

QString FormatGeneralDate(const QDate& date, const QTime& time)
{
    QString out;
    AppendGeneralDate(out, date, time);
    return out;
}

void AppendGeneralDate(QString& out, const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return;
    DigitWriter w;
    // When the date cannot be written digit by digit, it is appended through appendDate, and the
    // writer then carries only the time.
    if (!writeDate(w, date, 2)) {
        appendDate(out, date, 2);
        w = DigitWriter();
    }
    // The time is left out at exactly midnight. 13:05:09 adds " 1:05:09 PM" and 00:30 adds
    // "12:30:00 AM".
    if (time.isValid() && time != QTime(0, 0)) {
        // "h:mm:ss AP": the 12-hour clock, 12 for the hour after midnight and noon.
        const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        w.add(' ');
        w.number(hour, 1);
        w.add(':');
        w.number(time.minute(), 2);
        w.add(':');
        w.number(time.second(), 2);
        w.add(' ');
        w.add(time.hour() < 12 ? 'A' : 'P');
        w.add('M');
    }
    w.appendTo(out);
}

double RoundCents(double value)
{
    if (!std::isfinite(value))
        return value;
    // Rounds the 15-digit decimal reading, not the binary value, so 1.005 becomes 1.01 and -2.675
    // becomes -2.68. A result of zero comes back as plain 0.
    Decimal d = toDecimal(value);
    roundTo(d, 2);
    return toDouble(d);
}

} // namespace platform
