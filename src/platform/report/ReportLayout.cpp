/*
 * Builds the report layout model that a renderer reads. Context reads the current row and
 * aggregates over an inclusive row range of the bound data. Section collects positioned items
 * through chainable adders, and Group pairs a key formula with its own header and footer.
 * ReportLayout owns the five fixed sections, the groups, the text-object texts and the subreports.
 * sections() rebuilds the fixed order on each call, and section, hasTextObject and textObjectNames
 * all walk it, so adding a group shifts the numbers of detail and every later section. setText
 * rejects any name that no section's item declares, so items must be added before texts are set.
 */
#include "platform/report/ReportLayout.h"

#include "platform/TextFormat.h"

#include <QSet>

namespace platform::report {

// ---- Context

Context::Context(const ReportLayout& layout, int row, int first, int last, int page, int pages)
    : Context(layout, layout.data(), row, first, last, page, pages)
{}

// Each reader goes to data() at m_row; with m_row -1 the value reads as null, because
// ReportData::value returns null for a row out of range.
QVariant Context::value(const QString& column) const
{
    return data().value(m_row, column);
}

QString Context::text(const QString& column) const
{
    return data().text(m_row, column);
}

double Context::number(const QString& column) const
{
    return data().number(m_row, column);
}

qint64 Context::integer(const QString& column) const
{
    return data().integer(m_row, column);
}

QDate Context::date(const QString& column) const
{
    return data().date(m_row, column);
}

bool Context::isNull(const QString& column) const
{
    return value(column).isNull();
}

// Sums over [m_first, m_last] inclusive. When m_last < m_first the loop does not run and the
// result is 0. A NULL adds 0 through ReportData::number.
double Context::sum(const QString& column) const
{
    double total = 0;
    for (int r = m_first; r <= m_last; ++r)
        total += data().number(r, column);
    return total;
}

namespace {
// Puts a 0x1f separator after each key column's text so that column boundaries survive. ("a","bc")
// gives "a\x1fbc\x1f" while ("ab","c") gives "ab\x1fc\x1f", so the two keys never collide.
QString keyOf(const ReportData& d, int row, const QList<int>& cols)
{
    QString k;
    for (int c : cols) {
        k += plainText(d.value(row, c));
        k += QChar(0x1f);
    }
    return k;
}

// Resolves every key name before any row is read, so an unknown name throws with the same message
// columnOrThrow uses.
QList<int> keyColumns(const ReportData& d, const QStringList& names)
{
    QList<int> cols;
    for (const QString& n : names) {
        const int c = d.column(n);
        if (c < 0)
            throw ReportError(QStringLiteral("The report's data has no column named %1.").arg(n));
        cols << c;
    }
    return cols;
}
} // namespace

// Only the first row of each key combination adds its value. With keys {"Id"} and rows (1, 10),
// (1, 10), (2, 5), the total is 15, not 25. With an empty key list every row has the empty key, so
// only the first row counts.
double Context::sumDistinct(const QString& column, const QStringList& keys) const
{
    const ReportData& d = data();
    const QList<int> cols = keyColumns(d, keys);
    QSet<QString> seen;
    double total = 0;
    for (int r = m_first; r <= m_last; ++r) {
        const QString k = keyOf(d, r, cols);
        if (seen.contains(k))
            continue;
        seen.insert(k);
        total += d.number(r, column);
    }
    return total;
}

// Counts the distinct key combinations in the range; an empty range gives 0, and an empty key list
// gives 1 for any non-empty range.
int Context::countDistinct(const QStringList& keys) const
{
    const ReportData& d = data();
    const QList<int> cols = keyColumns(d, keys);
    QSet<QString> seen;
    for (int r = m_first; r <= m_last; ++r)
        seen.insert(keyOf(d, r, cols));
    return seen.size();
}

// Empty when setText was never called for the name.
QString Context::textObject(const QString& name) const
{
    return m_layout.textObjectText(name);
}

// ---- Formats

QString formatValue(const QVariant& value, Format format)
{
    // A null value shows empty text under every format, including YesNo, so a null flag shows
    // neither "Yes" nor "No".
    if (value.isNull())
        return {};
    switch (format) {
    case Format::Plain:
        return plainText(value);
    case Format::Money: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // Uses the same fallback as ReportData::number: a value that does not convert directly
        // goes through platform::Val on its text.
        return platform::FormatMoney(ok ? d : platform::Val(value.toString()));
    }
    case Format::Date:
        return platform::FormatDate(db::toDate(value));
    case Format::Number2:
        return QString::number(value.toDouble(), 'f', 2);
    case Format::Integer:
        // qRound64 rounds 2.5 to 3. Text that is not a number converts to 0 and shows "0", just as
        // Number2 shows "0.00".
        return QString::number(qRound64(value.toDouble()));
    case Format::YesNo: {
        const QString s = value.toString().trimmed().toLower();
        // The words "true" and "false" decide the result in any letter case and with surrounding
        // spaces. Otherwise any nonzero number means Yes, so "1" and "-1" give Yes, while "0" and
        // a non-numeric text such as "y" give No.
        const bool on = s == "true" || (s != "false" && value.toDouble() != 0.0);
        return on ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    }
    // Reached only for a Format value outside the enumerators.
    return {};
}

// ---- Section

namespace {
Item makeItem(Item::Kind kind, const QString& name, const QRectF& rect, Style style)
{
    Item i;
    i.kind = kind;
    i.name = name;
    i.rect = rect;
    i.style = style;
    return i;
}
} // namespace

Section& Section::text(const QString& text, const QRectF& rect, Style style)
{
    Item i = makeItem(Item::Kind::Text, {}, rect, style);
    i.text = text;
    m_items.push_back(std::move(i));
    return *this;
}

Section& Section::textObject(const QString& name, const QRectF& rect, Style style)
{
    m_items.push_back(makeItem(Item::Kind::TextObject, name, rect, style));
    return *this;
}

Section& Section::field(const QString& column, const QRectF& rect, Style style, Format format)
{
    Item i = makeItem(Item::Kind::Field, column, rect, style);
    i.format = format;
    m_items.push_back(std::move(i));
    return *this;
}

Section& Section::formula(const QString& name, const QRectF& rect, Formula f, Style style)
{
    Item i = makeItem(Item::Kind::Formula, name, rect, style);
    i.formula = std::move(f);
    m_items.push_back(std::move(i));
    return *this;
}

// A Context built without page numbers carries 0 for both, so the formula then reads "Page 0 of
// 0".
Section& Section::pageNofM(const QRectF& rect, Style style)
{
    return formula(
        "PageNofM", rect,
        [](const Context& c) {
            return QStringLiteral("Page %1 of %2").arg(c.pageNumber()).arg(c.pageCount());
        },
        style);
}

Section& Section::line(const QRectF& rect)
{
    m_items.push_back(makeItem(Item::Kind::Line, {}, rect, {}));
    return *this;
}

Section& Section::box(const QRectF& rect)
{
    m_items.push_back(makeItem(Item::Kind::Box, {}, rect, {}));
    return *this;
}

// ---- Group

Group::Group(QString name, Formula key, int number)
    : m_name(std::move(name))
    , m_key(std::move(key))
    , m_header(SectionKind::GroupHeader, QStringLiteral("Group Header #%1: %2").arg(number).arg(m_name))
    , m_footer(SectionKind::GroupFooter, QStringLiteral("Group Footer #%1: %2").arg(number).arg(m_name))
{
    // Section names carry the group's number and name: the second group added on "Region" gives
    // "Group Header #2: Region".
    m_header.setKeepWithNext(true);
}

Section& Group::header(double height)
{
    m_header.setHeight(height);
    return m_header;
}

Section& Group::footer(double height)
{
    m_footer.setHeight(height);
    return m_footer;
}

// ---- ReportLayout

ReportLayout::ReportLayout(QString layoutName)
    : m_name(std::move(layoutName))
    , m_pageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
                   QPageLayout::Point)
{}

ReportLayout::~ReportLayout() = default;

// With two groups the order is report header, page header, outer header, inner header, detail,
// inner footer, outer footer, report footer, page footer. That is 5 + 2×2 = 9 sections, numbered 1
// to 9 by section().
std::vector<const Section*> ReportLayout::sections() const
{
    std::vector<const Section*> out{&m_reportHeader, &m_pageHeader};
    for (const Group& g : m_groups)
        out.push_back(&g.header());
    out.push_back(&m_detail);
    for (auto it = m_groups.rbegin(); it != m_groups.rend(); ++it)
        out.push_back(&it->footer());
    out.push_back(&m_reportFooter);
    out.push_back(&m_pageFooter);
    return out;
}

int ReportLayout::sectionCount() const
{
    return static_cast<int>(sections().size());
}

Section& ReportLayout::section(int n)
{
    const auto all = sections();
    if (n < 1 || n > static_cast<int>(all.size()))
        throw ReportError(QStringLiteral("The report %1 has no section %2.").arg(m_name).arg(n));
    // The list holds const pointers to this layout's own members, so casting the constness away
    // returns the section that the layout can change.
    return const_cast<Section&>(*all[n - 1]);
}

bool ReportLayout::hasTextObject(const QString& name) const
{
    for (const Section* s : sections())
        for (const Item& i : s->items())
            if (i.kind == Item::Kind::TextObject && i.name == name)
                return true;
    return false;
}

// A name used by items in several sections is listed once, in the order its first item appears.
QStringList ReportLayout::textObjectNames() const
{
    QStringList out;
    for (const Section* s : sections())
        for (const Item& i : s->items())
            if (i.kind == Item::Kind::TextObject && !out.contains(i.name))
                out << i.name;
    return out;
}

// Setting a name twice keeps the latest text and records the name once in m_setTexts.
void ReportLayout::setText(const QString& name, const QString& text)
{
    if (!hasTextObject(name))
        throw ReportError(QStringLiteral("The report %1 has no text object named %2.").arg(m_name, name));
    m_textObjects.insert(name, text);
    if (!m_setTexts.contains(name))
        m_setTexts << name;
}

QString ReportLayout::textObjectText(const QString& name) const
{
    return m_textObjects.value(name);
}

// The returned pointer does not own the layout; m_subreports keeps it, and the first entry with
// the name wins.
ReportLayout* ReportLayout::OpenSubreport(const QString& name) const
{
    for (const Subreport& s : m_subreports)
        if (s.name == name)
            return s.layout.get();
    throw ReportError(QStringLiteral("The report %1 has no subreport named %2.").arg(m_name, name));
}

QStringList ReportLayout::subreportNames() const
{
    QStringList out;
    for (const Subreport& s : m_subreports)
        out << s.name;
    return out;
}

// An unknown name gives empty text, the same as a subreport with no link, rather than throwing as
// OpenSubreport does.
QString ReportLayout::subreportLink(const QString& name) const
{
    for (const Subreport& s : m_subreports)
        if (s.name == name)
            return s.linkColumn;
    return {};
}

Section& ReportLayout::reportHeader(double height)
{
    m_reportHeader.setHeight(height);
    return m_reportHeader;
}

Section& ReportLayout::pageHeader(double height)
{
    m_pageHeader.setHeight(height);
    return m_pageHeader;
}

Section& ReportLayout::detail(double height)
{
    m_detail.setHeight(height);
    return m_detail;
}

Section& ReportLayout::reportFooter(double height)
{
    m_reportFooter.setHeight(height);
    return m_reportFooter;
}

Section& ReportLayout::pageFooter(double height)
{
    m_pageFooter.setHeight(height);
    return m_pageFooter;
}

Group& ReportLayout::addGroup(const QString& column)
{
    // The key is the column's plainText at the current row, so rows whose values show the same
    // text fall into one group.
    return addGroup(column, [column](const Context& c) { return c.text(column); });
}

Group& ReportLayout::addGroup(const QString& name, Formula key)
{
    // Numbers start at 1 for the first group added. The deque keeps references to earlier groups
    // valid when more groups are added.
    m_groups.emplace_back(name, std::move(key), static_cast<int>(m_groups.size()) + 1);
    return m_groups.back();
}

ReportLayout& ReportLayout::addSubreport(Section& section, const QString& name,
                                         std::unique_ptr<ReportLayout> sub, double left,
                                         const QString& linkColumn)
{
    // The item's top is the section's height at the moment of the call, and its size is zero; a
    // later setHeight on the section does not move it.
    Item i = makeItem(Item::Kind::Subreport, name, QRectF(left, section.height(), 0, 0), {});
    section.items().push_back(std::move(i));
    // The reference is taken before the move, because sub is empty afterwards.
    ReportLayout& ref = *sub;
    m_subreports.push_back({name, std::move(sub), linkColumn});
    return ref;
}

void ReportLayout::setLandscape(bool on)
{
    m_pageLayout.setOrientation(on ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void ReportLayout::setMargins(const QMarginsF& points)
{
    m_pageLayout.setMargins(points);
}

} // namespace platform::report
