/*
 * Parses a date from text in the forms the caller's bits allow: three runs of ASCII digits split
 * by a '/' or '-' used twice, then the form is chosen from that separator and the run lengths, and
 * QDate judges the day itself.
 */
#include "platform/DateText.h"

namespace platform {

QDate readDate(QStringView text, unsigned forms, bool* asShown)
{
    // Read by hand: grids of thousands of dates are sorted by it.
    if (asShown)
        *asShown = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    if (forms & kBlanksAround)
        while (i < n && text[i].isSpace())
            ++i;
    const qsizetype start = i;
    int value[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    QChar separator;
    for (int part = 0; part < 3; ++part) {
        // Five digits at most: enough to tell a too-long part from a right one.
        while (i < n && text[i] >= u'0' && text[i] <= u'9' && digits[part] < 5) {
            value[part] = value[part] * 10 + (text[i].unicode() - u'0');
            ++digits[part];
            ++i;
        }
        if (digits[part] == 0)
            return {};
        if (part == 2)
            break;
        // Both separators must match: "1/2-2020" stops here at its '-'.
        if (i >= n || (text[i] != u'/' && text[i] != u'-') || (part == 1 && text[i] != separator))
            return {};
        separator = text[i++];
    }
    const qsizetype end = i;
    if (i < n) {
        // A blank or 'T' right after the year lets a time follow unread, even where kBlanksAround
        // is off.
        const bool timeFollows = (forms & kTimeAfter) && (text[i].isSpace() || text[i] == u'T');
        if (!timeFollows) {
            if (!(forms & kBlanksAround))
                return {};
            while (i < n && text[i].isSpace())
                ++i;
            if (i < n)
                return {};
        }
    }
    const auto short2 = [](int d) { return d >= 1 && d <= 2; };
    if (separator == u'-' && digits[0] == 4) {
        if (!(forms & kIsoDate) || !short2(digits[1]) || !short2(digits[2]))
            return {};
        return QDate(value[0], value[1], value[2]);
    }
    if (!short2(digits[0]) || !short2(digits[1]))
        return {};
    int year = value[2];
    // Only slashed years take two digits: "1/2/29" is 2029, "1/2/30" is 1930, while "1-2-29" is
    // refused.
    if (digits[2] == 2 && separator == u'/' && (forms & kTwoDigitYear))
        year += year < 30 ? 2000 : 1900;
    else if (digits[2] != 4)
        return {};
    if ((separator == u'/' && !(forms & kSlashedDate)) || (separator == u'-' && !(forms & kDashedDate)))
        return {};
    const QDate d(year, value[0], value[1]);
    // "01/05/2020" reads as 5 January but is not as shown: a month of value 1 written with two
    // digits.
    if (asShown && d.isValid())
        *asShown = separator == u'/' && digits[2] == 4 && start == 0 && end == n && digits[0] == (value[0] >= 10 ? 2 : 1) &&
                   digits[1] == (value[1] >= 10 ? 2 : 1);
    return d;
}

} // namespace platform
