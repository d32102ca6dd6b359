#pragma once

#include <QDate>
#include <QString>

namespace tours {

// A date as the tour editor writes it into captions and grid cells: the
// short date "M/d/yyyy", which core::dateFromText reads back.
inline QString shortDate(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("M/d/yyyy")) : QString();
}

} // namespace tours
