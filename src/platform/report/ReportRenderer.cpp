/*
 * Turns a ReportLayout and its rows into printable bands, splits them into pages and paints or
 * dumps them. The constructor runs flow, which walks the rows through report, group and detail
 * sections, calling emitSection and resolve to append bands to m_bands, with subreport bands right
 * after their parent band. Then paginate places those bands on pages. paint and dump read the
 * pages and build each page header and footer on demand, since they need the page number and page
 * count. Fonts and split subreport rows are cached in members across all of this.
 */
#include "platform/report/ReportRenderer.h"

#include "platform/Memory.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>


namespace platform::report {

namespace {
// Pixel size is the style size rounded, at least 1: size 0.4 gives 1, size 10.6 gives 11.
QFont makeFont(const Style& s)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    // Pixel sizes in point units: measured alike on every device, scaled with the page.
    f.setPixelSize(qMax(1, qRound(s.size)));
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Text is always top-aligned; the style picks horizontal alignment and either word wrap or a
// single line.
int flagsFor(const Style& s)
{
    int f = Qt::AlignTop;
    switch (s.align) {
    case Align::Left:
        f |= Qt::AlignLeft;
        break;
    case Align::Center:
        f |= Qt::AlignHCenter;
        break;
    case Align::Right:
        f |= Qt::AlignRight;
        break;
    }
    f |= s.wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    return f;
}

// A section with no height and no items yields no band, no subreports, and takes no page space.
bool isEmptySection(const Section& s)
{
    return s.height() <= 0 && s.items().empty();
}

} // namespace

// A font, its metrics, and a cache of elided strings; the cache is mutable because paintBand, a
// const method, fills it.
struct Renderer::Font {
    QFont font;
    QFontMetricsF metrics;
    // A text cut to a width, kept: headings, labels and page furniture come
    // back on every page.
    mutable QHash<std::pair<QString, double>, QString> elided;

    // The first call for a text and width elides it; later calls return the stored result.
    const QString& elide(const QString& text, double width) const
    {
        auto found = elided.constFind({text, width});
        if (found == elided.constEnd())
            found = elided.insert({text, width}, metrics.elidedText(text, Qt::ElideRight, width));
        return found.value();
    }
};

// Keeps a reference to the layout, so the layout must outlive the renderer; paginate needs the
// bands that flow builds, so it runs second.
Renderer::Renderer(const ReportLayout& layout)
    : m_layout(layout)
{
    flow(layout, layout.data(), 0, true);
    paginate();
}

Renderer::~Renderer() = default;

// The key rounds the size the same way makeFont does, so sizes 9.6 and 10.4 share one font.
const Renderer::Font& Renderer::font(const Style& s) const
{
    // A report uses a handful of styles over thousands of items: each font and
    // its metrics are made once.
    const FontKey key{qMax(1, qRound(s.size)), s.bold, s.italic};
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        const QFont f = makeFont(s);
        found = m_fonts.emplace(key, std::make_unique<Font>(Font{f, QFontMetricsF(f), {}})).first;
    }
    return *found->second;
}

// Builds one band from a section for the given row context, shifted right by left; row stays -1
// unless main.
Band Renderer::resolve(const ReportLayout& layout, const Section& s, const Context& c, double left,
                       bool main) const
{
    Band b;
    b.section = s.name();
    b.kind = s.kind();
    b.layout = layout.layoutName();
    b.left = left;
    b.height = s.height();
    b.row = main ? c.row() : -1;
    b.keepWithNext = s.keepWithNext();
    b.newPageBefore = s.newPageBefore();
    b.newPageAfter = s.newPageAfter();
    for (const Item& i : s.items()) {
        // Subreport items get no item here; emitSection flows them into bands of their own.
        if (i.kind == Item::Kind::Subreport)
            continue;
        ResolvedItem r;
        r.kind = i.kind;
        r.name = i.name;
        r.rect = i.rect;
        r.style = i.style;
        switch (i.kind) {
        case Item::Kind::Text:
            r.text = i.text;
            break;
        case Item::Kind::TextObject:
            r.text = layout.textObjectText(i.name);
            break;
        case Item::Kind::Field:
            r.text = formatValue(c.value(i.name), i.format);
            break;
        case Item::Kind::Formula:
            r.text = i.formula(c);
            break;
        default:
            break;
        }
        // Wrapped text is measured against a practically unbounded height; an item at y 5, height
        // 12, needing 30 grows to bottom 35, and the band to at least 35.
        if (i.style.wrap && !r.text.isEmpty()) {
            const QFontMetricsF& fm = font(i.style).metrics;
            const QRectF need = fm.boundingRect(QRectF(0, 0, i.rect.width(), 1e6), flagsFor(i.style), r.text);
            r.rect.setHeight(qMax(i.rect.height(), need.height()));
            b.height = qMax(b.height, r.rect.bottom());
        }
        b.items.push_back(std::move(r));
    }
    return b;
}

// A suppressed or empty section also skips its subreports.
void Renderer::emitSection(const ReportLayout& layout, const Section& s, const Context& c, double left,
                           bool main)
{
    if (isEmptySection(s) || s.suppressed(c))
        return;
    m_bands.push_back(resolve(layout, s, c, left, main));
    for (const Item& i : s.items()) {
        if (i.kind != Item::Kind::Subreport)
            continue;
        // Each subreport flows right after this band, shifted by this band's left plus the item's
        // x.
        ReportLayout* sub = layout.OpenSubreport(i.name);
        const QString link = layout.subreportLink(i.name);
        if (link.isEmpty())
            flow(*sub, sub->data(), left + i.rect.x(), false);
        else // the rows of this band's link value only
            flow(*sub, linkedRows(*sub, link, c.value(link)), left + i.rect.x(), false);
    }
}

// Returns the subreport rows whose link column matches value; returns an empty table with the same
// columns when none match.
const ReportData& Renderer::linkedRows(const ReportLayout& sub, const QString& link, const QVariant& value)
{
    // The subreport's rows split by link value once, not scanned again for every band.
    auto shares = m_shares.find({&sub, link});
    // Keyed by subreport and link column: the partition is built once per pair and reused for
    // every band.
    if (shares == m_shares.end())
        shares = m_shares.emplace(std::pair(&sub, link), Shares{sub.data().partitioned(link), {}}).first;
    const auto found = shares->second.byValue.constFind(plainText(value));
    if (found != shares->second.byValue.constEnd())
        return found.value();
    // A column count of zero means the empty share has not been built yet.
    if (shares->second.none.columnCount() == 0)
        shares->second.none = ReportData(sub.data().columns(), {});
    return shares->second.none;
}

// Emits the report header, then for each row the group headers that open, the detail and the group
// footers that close, then the report footer. With no rows the header gets row -1 and no group or
// detail bands follow.
void Renderer::flow(const ReportLayout& layout, const ReportData& d, double left, bool main)
{
    const int n = d.rowCount();
    const int last = n - 1;
    emitSection(layout, layout.reportHeader(), Context(layout, d, n > 0 ? 0 : -1, 0, last), left, main);
    const auto& groups = layout.groups();
    const int g = static_cast<int>(groups.size());
    if (n > 0) {
        // Each row's key per group, once.
        std::vector<std::vector<QString>> keys(g, std::vector<QString>(n));
        for (int r = 0; r < n; ++r) {
            const Context c(layout, d, r, 0, last);
            for (int k = 0; k < g; ++k)
                keys[k][r] = groups[k].key(c);
        }
        // The outermost group level that changes between row r and r + 1 (g: none).
        auto breakLevel = [&](int r) {
            for (int k = 0; k < g; ++k)
                if (keys[k][r] != keys[k][r + 1])
                    return k;
            return g;
        };
        // The last row keeps 0, so every group closes after it. With groups A, B and keys (x,1),
        // (x,2), (y,2): levelAfter is 1, 0.
        std::vector<int> levelAfter(n, 0); // level breaking after row r
        for (int r = 0; r + 1 < n; ++r)
            levelAfter[r] = breakLevel(r);
        std::vector<int> start(g, 0), end(g, 0);
        // The outermost level left out whole at the current row (g: none).
        std::vector<int> hiddenFrom(g + 1, g);
        auto hides = [&](const Section& s, int k) {
            return s.hidesGroup() && s.suppressed(Context(layout, d, start[k], start[k], end[k]));
        };
        // In that example row 0 opens A and B and closes B; row 1 opens B only and closes B and A;
        // row 2 opens both and closes both.
        for (int r = 0; r < n; ++r) {
            // Row 0 opens every level; later rows open from the level that broke before them down
            // to the innermost.
            const int opens = r == 0 ? 0 : levelAfter[r - 1];
            for (int k = opens; k < g; ++k) {
                start[k] = r;
                // A group runs while the following break is inner to it: for row 0 above, A ends
                // at row 1 and B at row 0.
                int e = r;
                while (e < last && levelAfter[e] > k)
                    ++e;
                end[k] = e;
                // A group inside a hidden group is hidden too; otherwise it hides when its header
                // or footer hides the group and is suppressed for the group's rows.
                const int outer = k == 0 ? g : hiddenFrom[k - 1];
                hiddenFrom[k] = outer < g                                                      ? outer
                                : hides(groups[k].header(), k) || hides(groups[k].footer(), k) ? k
                                                                                               : g;
                // A hidden group prints no header, detail or footer, though its rows are still
                // walked.
                if (hiddenFrom[k] == g)
                    emitSection(layout, groups[k].header(), Context(layout, d, r, start[k], end[k]), left,
                                main);
            }
            // The detail's range is the innermost group's rows, or all rows when there are no
            // groups.
            const int first = g ? start[g - 1] : 0;
            const int stop = g ? end[g - 1] : last;
            if (g == 0 || hiddenFrom[g - 1] == g)
                emitSection(layout, layout.detail(), Context(layout, d, r, first, stop), left, main);
            // On the last row closes is 0, so all open groups get their footers.
            const int closes = r == last ? 0 : levelAfter[r];
            for (int k = g - 1; k >= closes; --k)
                if (hiddenFrom[k] == g)
                    emitSection(layout, groups[k].footer(), Context(layout, d, r, start[k], end[k]), left,
                                main);
        }
    }
    // last is -1 when there are no rows.
    emitSection(layout, layout.reportFooter(), Context(layout, d, last, 0, last), left, main);
}

// Places bands top to bottom on pages whose body height is the paint rect in points less the page
// header and footer heights.
void Renderer::paginate()
{
    const QRectF area = m_layout.pageLayout().paintRect(QPageLayout::Point);
    const double head = isEmptySection(m_layout.pageHeader()) ? 0 : m_layout.pageHeader().height();
    const double foot = isEmptySection(m_layout.pageFooter()) ? 0 : m_layout.pageFooter().height();
    m_bodyHeight = area.height() - head - foot;
    m_pages.clear();
    m_pages.emplace_back();
    double y = 0;
    const int n = static_cast<int>(m_bands.size());
    for (int i = 0; i < n; ++i) {
        const Band& b = m_bands[i];
        // Only on a page that already holds a band, so the first band never leaves a blank page.
        if (b.newPageBefore && !m_pages.back().empty()) {
            m_pages.emplace_back();
            y = 0;
        }
        // A header goes with the band it heads: the whole chain must fit.
        double need = b.height;
        // Example: a 20-point header kept with a 15-point detail needs 35; at y 780 on an
        // 800-point body both move to a new page.
        for (int j = i; j + 1 < n && m_bands[j].keepWithNext; ++j)
            need += m_bands[j + 1].height;
        // y > 0 lets a band taller than the body sit alone on a fresh page instead of breaking
        // again.
        if (y > 0 && y + need > m_bodyHeight) {
            m_pages.emplace_back();
            y = 0;
        }
        m_pages.back().push_back({i, y});
        y += b.height;
        // Not after the last band, so no blank page ends the report.
        if (b.newPageAfter && i + 1 < n) {
            m_pages.emplace_back();
            y = 0;
        }
    }
}

// n is 1-based; the context takes the first main-layout row on the page, else row 0 when there are
// rows.
Band Renderer::pageHeader(int n) const
{
    const auto& pg = m_pages[n - 1];
    int row = -1;
    for (const PlacedBand& p : pg)
        if (m_bands[p.band].row >= 0) {
            row = m_bands[p.band].row;
            break;
        }
    if (row < 0 && m_layout.data().rowCount() > 0)
        row = 0;
    const Context c(m_layout, row, 0, m_layout.data().rowCount() - 1, n, pageCount());
    // Returns an empty band when suppressed; dump tells that by its empty section name.
    if (isEmptySection(m_layout.pageHeader()) || m_layout.pageHeader().suppressed(c))
        return {};
    return resolve(m_layout, m_layout.pageHeader(), c, 0, true);
}

// Uses the last main-layout row on the page, with no fallback: a page without main rows gets row
// -1.
Band Renderer::pageFooter(int n) const
{
    const auto& pg = m_pages[n - 1];
    int row = -1;
    for (auto it = pg.rbegin(); it != pg.rend(); ++it)
        if (m_bands[it->band].row >= 0) {
            row = m_bands[it->band].row;
            break;
        }
    const Context c(m_layout, row, 0, m_layout.data().rowCount() - 1, n, pageCount());
    if (isEmptySection(m_layout.pageFooter()) || m_layout.pageFooter().suppressed(c))
        return {};
    return resolve(m_layout, m_layout.pageFooter(), c, 0, true);
}

void Renderer::paintBand(QPainter& p, const Band& b, double y) const
{
    for (const ResolvedItem& i : b.items) {
        const QRectF r = i.rect.translated(b.left, y);
        switch (i.kind) {
        // A line is drawn along the top edge of its rect only.
        case Item::Kind::Line:
            p.drawLine(QLineF(r.left(), r.top(), r.right(), r.top()));
            break;
        case Item::Kind::Box:
            p.drawRect(r);
            break;
        default: {
            if (i.text.isEmpty())
                break;
            const Font& f = font(i.style);
            p.setFont(f.font);
            // Unwrapped text is cut with an ellipsis to the rect's width.
            p.drawText(r, flagsFor(i.style), i.style.wrap ? i.text : f.elide(i.text, r.width()));
            break;
        }
        }
    }
}

// Paints every page copies times, at least once, each page starting a new device page except the
// first.
void Renderer::paint(QPagedPaintDevice* device, int copies) const
{
    // Qt's PDF writer compresses every finished page through two buffers of
    // 10 MB, given back to the system and faulted in again page after page.
    platform::keepFreedMemory();
    device->setPageLayout(m_layout.pageLayout());
    QPainter p;
    if (!p.begin(device))
        throw ReportError(QStringLiteral("The report %1 could not be printed.").arg(m_layout.layoutName()));
    // Layout units are points; a 600 dpi device gives a scale of 600 / 72, about 8.3.
    const double sx = device->logicalDpiX() / 72.0;
    const double sy = device->logicalDpiY() / 72.0;
    QPen pen(Qt::black);
    pen.setWidthF(0.5);
    bool first = true;
    for (int copy = 0; copy < qMax(1, copies); ++copy) {
        for (int n = 1; n <= pageCount(); ++n) {
            if (!first && !device->newPage()) {
                p.end();
                throw ReportError(
                    QStringLiteral("The report %1 could not be printed.").arg(m_layout.layoutName()));
            }
            first = false;
            // Reset each page so the scale does not multiply from page to page.
            p.resetTransform();
            p.scale(sx, sy);
            p.setPen(pen);
            const Band head = pageHeader(n);
            paintBand(p, head, 0);
            // Body bands are offset by the page header's height; the footer sits right below the
            // body area.
            const double top = isEmptySection(m_layout.pageHeader()) ? 0 : m_layout.pageHeader().height();
            for (const PlacedBand& pb : page(n - 1))
                paintBand(p, m_bands[pb.band], top + pb.y);
            const Band foot = pageFooter(n);
            paintBand(p, foot, top + m_bodyHeight);
        }
    }
    p.end();
}

namespace {
// Lines and boxes are left out; static text shows alone, other items as name=text.
QString bandLine(const Band& b)
{
    QStringList parts;
    for (const ResolvedItem& i : b.items) {
        if (i.kind == Item::Kind::Line || i.kind == Item::Kind::Box)
            continue;
        parts << (i.kind == Item::Kind::Text ? i.text : i.name + "=" + i.text);
    }
    return QStringLiteral("[%1] %2").arg(b.section, parts.join(" | "));
}
} // namespace

QString Renderer::dump() const
{
    QString out;
    for (int n = 1; n <= pageCount(); ++n) {
        out += QStringLiteral("--- Page %1 of %2\n").arg(n).arg(pageCount());
        const Band head = pageHeader(n);
        if (!head.section.isEmpty())
            out += bandLine(head) + '\n';
        for (const PlacedBand& pb : page(n - 1)) {
            const Band& b = m_bands[pb.band];
            // Bands shifted right, such as subreport bands, are indented two spaces.
            out += (b.left > 0 ? QStringLiteral("  ") : QString()) + bandLine(b) + '\n';
        }
        const Band foot = pageFooter(n);
        if (!foot.section.isEmpty())
            out += bandLine(foot) + '\n';
    }
    return out;
}

QString dumpText(const ReportLayout& layout)
{
    return Renderer(layout).dump();
}

} // namespace platform::report
