#pragma once

#include <QDate>
#include <QStringView>

// The one reader of dates written as text. Each caller names the forms it
// takes; digits are the ASCII digits only, so that whatever one reader takes
// as a date every other reader of the same forms takes too.
namespace platform {

enum DateForm : unsigned {
    kSlashedDate = 0x01,  // M/d/yyyy: month and day of one or two digits, a four-digit year
    kTwoDigitYear = 0x02, // M/d/yy too: 30 to 99 are 1930 to 1999, 00 to 29 are 2000 to 2029
    kDashedDate = 0x04,   // M-d-yyyy too
    kIsoDate = 0x08,      // yyyy-MM-dd (month and day of one or two digits)
    kBlanksAround = 0x10, // blanks before and after the date
    kTimeAfter = 0x20,    // anything after a blank or a 'T' that follows the date (its time)
};

// The date the text holds in one of the forms, or an invalid date. `asShown`
// (when given) tells whether the date is M/d/yyyy exactly as the system
// writes it: nothing before the month, no leading zero, nothing after the year.
QDate readDate(QStringView text, unsigned forms, bool* asShown = nullptr);

} // namespace platform
