/*
 * Date helpers that read every text date through one permissive parser, so the weekday, comparison
 * and month-length answers agree on what a date is.
 */
#include "core/DateProcedures.h"

#include "platform/DateText.h"

#include <QDateTime>
#include <QStringList>

namespace core {

QDate dateFromText(const QString& text)
{
    // Slashed, dashed and ISO forms, two-digit years, surrounding blanks and a trailing time are
    // all accepted.
    return platform::readDate(text, platform::kSlashedDate | platform::kTwoDigitYear | platform::kDashedDate |
                                        platform::kIsoDate | platform::kBlanksAround | platform::kTimeAfter);
}

QString DayAbbrev(const QString& month, const QString& day, const QString& year)
{
    static const char* const names[] = {"Su", "M", "Tu", "W", "Th", "F", "Sa"};
    // The three parts are trimmed and joined as month/day/year; an unreadable date gives an empty
    // text.
    const QDate d = dateFromText(month.trimmed() + "/" + day.trimmed() + "/" + year.trimmed());
    if (!d.isValid())
        return {};
    // Qt counts Monday as 1 and Sunday as 7; the names start on Sunday.
    return QString::fromLatin1(names[d.dayOfWeek() % 7]);
}

int CompareDates(const QDate& date1, const QDate& date2)
{
    // daysTo is positive when date1 is later: date1 March 2 and date2 March 1 give 1. Qt gives 0
    // when either date is invalid, so such pairs compare as equal.
    const qint64 diff = date2.daysTo(date1);
    return diff < 0 ? -1 : (diff > 0 ? 1 : 0);
}

int CompareDates(const QString& date1, const QString& date2)
{
    return CompareDates(dateFromText(date1), dateFromText(date2));
}

int DaysInMonth(const QDate& date)
{
    // Only the month and year are used; the day of the date does not matter.
    switch (date.month()) {
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return date.year() % 4 == 0 ? 29 : 28;
    default:
        return 31;
    }
}

} // namespace core
