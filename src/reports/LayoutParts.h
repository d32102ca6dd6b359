#pragma once

#include "platform/TextFormat.h"
#include "platform/report/ReportLayout.h"
#include "reports/ReportRules.h"

#include <QStringList>

// Pieces the layouts share: the company block, titles and column headings.
namespace reports::layout {

using namespace platform::report;

inline constexpr double kWidth = 540; // Letter less half-inch margins, in points

// The named header objects stacked at (x, y), one line each; a name comes
// first and larger.
inline double companyBlock(Section& s, const QStringList& objects, double x, double y,
                           Align align = Align::Left)
{
    for (const QString& o : objects) {
        const bool name = o == "txtCompanyName";
        Style st{name ? 12.0 : 8.0, name};
        st.align = align;
        s.textObject(o, {x, y, 260, name ? 15.0 : 10.0}, st);
        y += name ? 15 : 10;
    }
    return y;
}

inline void title(Section& s, const QString& text, double y = 0)
{
    s.text(text, {0, y, 270, 22}, Style::boldText(16));
}

struct Column {
    QString heading;
    QString field;
    double x;
    double width;
    Format format = Format::Plain;
    Align align = Align::Left;
};

inline void headings(Section& s, const std::vector<Column>& cols, double y)
{
    for (const Column& c : cols) {
        Style st = Style::boldText(8);
        st.align = c.align;
        s.text(c.heading, {c.x, y, c.width, 11}, st);
    }
    s.line({0, y + 12, kWidth, 0});
}

inline void fields(Section& s, const std::vector<Column>& cols, double y)
{
    for (const Column& c : cols) {
        Style st = Style::plain(8);
        st.align = c.align;
        s.field(c.field, {c.x, y, c.width, 11}, st, c.format);
    }
}

// "City, ST 12345" from three columns; empty when all three are.
inline QString cityLine(const Context& c, const QString& city, const QString& state, const QString& zip)
{
    const QString ci = c.text(city), st = c.text(state), z = c.text(zip);
    if (ci.isEmpty() && st.isEmpty() && z.isEmpty())
        return {};
    return (ci.isEmpty() ? QString() : ci + ", ") + st + (z.isEmpty() ? QString() : " " + z);
}

inline QString money(double v)
{
    return platform::FormatMoney(v);
}

inline QString dateText(const Context& c, const QString& column)
{
    return platform::FormatDate(c.date(column));
}

// The days of a row's line (StartDate to EndDate) inside the period it
// carries (ReportStart to ReportEnd).
inline int periodDays(const Context& c)
{
    return daysInPeriod(c.date("StartDate"), c.date("EndDate"), c.date("ReportStart"), c.date("ReportEnd"));
}

} // namespace reports::layout
