#pragma once

#include "platform/report/ReportLayout.h"

#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace platform::report {

// One item with its text worked out, placed in its band (points).
struct ResolvedItem {
    Item::Kind kind = Item::Kind::Text;
    QString name;
    QRectF rect;
    QString text;
    Style style;
};

// One printed instance of a section: a band of the flow.
struct Band {
    QString section; // the section's name, "Detail", "Group Header #1: ID", ...
    SectionKind kind = SectionKind::Detail;
    QString layout;  // the layout (or subreport) it comes from
    double left = 0; // a subreport's shift to the right
    double height = 0;
    int row = -1; // the main layout's row, -1 for other bands
    bool keepWithNext = false;
    bool newPageBefore = false;
    bool newPageAfter = false;
    std::vector<ResolvedItem> items;
};

struct PlacedBand {
    int band; // index into Renderer::bands()
    double y; // from the top of the page's body area
};

// Works a layout out into bands, breaks them into pages and paints them.
// The page header repeats on every page; a group header stays on the page
// of its first detail; a section may force a new page before or after it.
class Renderer {
public:
    explicit Renderer(const ReportLayout& layout);
    ~Renderer();

    // The body flow: every band between the page header and the page footer.
    const std::vector<Band>& bands() const { return m_bands; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const std::vector<PlacedBand>& page(int index) const { return m_pages[index]; }
    // The page header or footer as printed on page n (1-based); nullopt-like
    // empty band when suppressed.
    Band pageHeader(int n) const;
    Band pageFooter(int n) const;

    // Paints every page onto the device (which gets the layout's page
    // format), copies times over.
    void paint(QPagedPaintDevice* device, int copies = 1) const;

    // The resolved bands as plain text, page by page, one band a line:
    // "[Detail] BusName=Coach 1 | Total=$1,200.00 | Static text".
    QString dump() const;

private:
    struct Font;
    using FontKey = std::tuple<int, bool, bool>; // pixel size, bold, italic
    const Font& font(const Style& s) const;
    Band resolve(const ReportLayout& layout, const Section& s, const Context& c, double left,
                 bool main) const;
    void flow(const ReportLayout& layout, const ReportData& data, double left, bool main);
    void emitSection(const ReportLayout& layout, const Section& s, const Context& c, double left, bool main);
    const ReportData& linkedRows(const ReportLayout& sub, const QString& link, const QVariant& value);
    void paginate();
    void paintBand(QPainter& p, const Band& b, double y) const;

    const ReportLayout& m_layout;
    std::vector<Band> m_bands;
    std::vector<std::vector<PlacedBand>> m_pages;
    double m_bodyHeight = 0;
    // A linked subreport's rows by link value, and its empty share.
    struct Shares {
        QHash<QString, ReportData> byValue;
        ReportData none;
    };
    std::map<std::pair<const ReportLayout*, QString>, Shares> m_shares;
    mutable std::map<FontKey, std::unique_ptr<Font>> m_fonts;
};

// Shorthand: the dump of a layout.
QString dumpText(const ReportLayout& layout);

} // namespace platform::report
