#pragma once

#include "platform/report/ReportData.h"

#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The report engine: a layout written in C++ (sections of positioned items,
// groups, totals and suppress predicates as functions), bound to rows taken
// whole from a query, rendered band by band onto any paged device.
//
// Coordinates and sizes are in points (1/72 inch), relative to the section
// (x from the left margin, y from the section's top). Font sizes are in
// points too.
//
// A layout subclass declares everything in its constructor:
//
//   class crptExample : public ReportLayout {
//   public:
//       crptExample() : ReportLayout("crptExample") {
//           Section& ph = pageHeader(60);
//           ph.textObject("txtCompanyName", {0, 0, 300, 16}, Style::boldText(12));
//           ph.pageNofM({400, 0, 140, 12});
//           Group& g = addGroup("CustomerName");          // rows come sorted by it
//           g.header(18).field("CustomerName", {0, 2, 300, 14}, Style::boldText());
//           Section& d = detail(14);
//           d.field("InvoiceDate", {0, 0, 70, 12}, {}, Format::Date);
//           d.field("InvoiceTotal", {300, 0, 80, 12}, Style::rightText(), Format::Money);
//           d.suppressIf([](const Context& c) { return c.number("InvoiceTotal") == 0; });
//           g.footer(16).formula("total", {300, 2, 80, 12},
//               [](const Context& c) { return FormatMoney(c.sum("InvoiceTotal")); }, Style::rightText());
//       }
//   };
//
// A report procedure then binds the rows and sets the text objects:
//
//   auto layout = std::make_shared<crptExample>();
//   layout->setDataSource(ReportData::fromSql(sql, params));
//   layout->setText("txtCompanyName", gCompanyName);   // throws for a name the layout lacks
//
// Sections come in a fixed order, addressable by section(n) counting from 1:
// report header, page header, each group's header (outer to inner), detail,
// each group's footer (inner to outer), report footer, page footer.
namespace platform::report {

class ReportLayout;

// What a formula or a suppress predicate sees: the current row and the rows
// of the group the section belongs to (the whole report for the report and
// page sections). Aggregates are over that whole group, known before any of
// it is drawn.
class Context {
public:
    Context(const ReportLayout& layout, int row, int first, int last, int page = 0, int pages = 0);
    // Over other rows than the layout's own (a linked subreport's share).
    Context(const ReportLayout& layout, const ReportData& data, int row, int first, int last, int page = 0,
            int pages = 0)
        : m_layout(layout)
        , m_data(data)
        , m_row(row)
        , m_first(first)
        , m_last(last)
        , m_page(page)
        , m_pages(pages)
    {}

    const ReportLayout& layout() const { return m_layout; }
    const ReportData& data() const { return m_data; }
    // The current row; -1 when there is none (an empty report's headers).
    int row() const { return m_row; }
    QVariant value(const QString& column) const;
    QString text(const QString& column) const;
    double number(const QString& column) const;
    qint64 integer(const QString& column) const;
    QDate date(const QString& column) const;
    bool isNull(const QString& column) const;

    // The group's rows: [firstRow, lastRow]; empty when lastRow < firstRow.
    int firstRow() const { return m_first; }
    int lastRow() const { return m_last; }
    int count() const { return m_last >= m_first ? m_last - m_first + 1 : 0; }
    double sum(const QString& column) const;
    // Sum and count over the rows whose key columns differ: a value that
    // the query repeats on several rows counts once.
    double sumDistinct(const QString& column, const QStringList& keyColumns) const;
    int countDistinct(const QStringList& keyColumns) const;

    // Page number and page count; 0 outside the page header and footer.
    int pageNumber() const { return m_page; }
    int pageCount() const { return m_pages; }
    QString textObject(const QString& name) const;

private:
    const ReportLayout& m_layout;
    const ReportData& m_data;
    int m_row;
    int m_first;
    int m_last;
    int m_page;
    int m_pages;
};

using Formula = std::function<QString(const Context&)>;
using Predicate = std::function<bool(const Context&)>;

enum class Align { Left, Center, Right };

struct Style {
    double size = 9;
    bool bold = false;
    bool italic = false;
    Align align = Align::Left;
    // Wrapped text lets its section grow to hold every line.
    bool wrap = false;

    static Style plain(double size = 9) { return {size}; }
    static Style boldText(double size = 9) { return {size, true}; }
    static Style rightText(double size = 9) { return {size, false, false, Align::Right}; }
    static Style centerText(double size = 9) { return {size, false, false, Align::Center}; }
    static Style wrappedText(double size = 9) { return {size, false, false, Align::Left, true}; }
};

// How a field shows its value.
enum class Format {
    Plain,   // the stored text; numbers plainly
    Money,   // "$#,##0.00;($#,##0.00)"
    Date,    // "MM/dd/yyyy"
    Number2, // two decimals
    Integer, // whole number
    YesNo    // "Yes" / "No" from a flag
};
QString formatValue(const QVariant& value, Format format);

struct Item {
    enum class Kind { Text, TextObject, Field, Formula, Line, Box, Subreport };
    Kind kind = Kind::Text;
    QString name; // text object, column, formula or subreport name
    QRectF rect;
    QString text; // static text
    Style style;
    Format format = Format::Plain;
    Formula formula;
};

enum class SectionKind {
    ReportHeader,
    PageHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    ReportFooter,
    PageFooter
};

class Section {
public:
    Section(SectionKind kind, QString name)
        : m_kind(kind)
        , m_name(std::move(name))
    {}

    SectionKind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    double height() const { return m_height; }
    void setHeight(double points) { m_height = points; }

    Section& text(const QString& text, const QRectF& rect, Style style = {});
    // A named text object whose text the report procedure sets.
    Section& textObject(const QString& name, const QRectF& rect, Style style = {});
    Section& field(const QString& column, const QRectF& rect, Style style = {},
                   Format format = Format::Plain);
    Section& formula(const QString& name, const QRectF& rect, Formula f, Style style = {});
    // "Page n of m".
    Section& pageNofM(const QRectF& rect, Style style = Style::rightText(8));
    // A horizontal rule across rect's width at rect's top, or a frame around rect.
    Section& line(const QRectF& rect);
    Section& box(const QRectF& rect);

    // Hides the section for a row (or a group) when the predicate holds.
    void suppressIf(Predicate p) { m_suppress = std::move(p); }
    // Hides the section always.
    void suppress()
    {
        m_suppress = [](const Context&) { return true; };
    }
    bool suppressed(const Context& c) const { return m_suppress && m_suppress(c); }
    bool hasSuppressCondition() const { return bool(m_suppress); }

    // For a group's header or footer: when the suppress predicate holds for
    // the group, the whole group (its headers, details and footers) is left
    // out, decided before any of it is drawn.
    void setHidesGroup(bool on) { m_hidesGroup = on; }
    bool hidesGroup() const { return m_hidesGroup; }

    // Starts a new page before this section (not on the report's first band).
    void setNewPageBefore(bool on) { m_newPageBefore = on; }
    bool newPageBefore() const { return m_newPageBefore; }
    void setNewPageAfter(bool on) { m_newPageAfter = on; }
    bool newPageAfter() const { return m_newPageAfter; }
    // Kept on one page with the band that follows (group headers by default).
    void setKeepWithNext(bool on) { m_keepWithNext = on; }
    bool keepWithNext() const { return m_keepWithNext; }

    const std::vector<Item>& items() const { return m_items; }
    std::vector<Item>& items() { return m_items; }

private:
    friend class ReportLayout;
    SectionKind m_kind;
    QString m_name;
    double m_height = 0;
    std::vector<Item> m_items;
    Predicate m_suppress;
    bool m_newPageBefore = false;
    bool m_newPageAfter = false;
    bool m_keepWithNext = false;
    bool m_hidesGroup = false;
};

// Rows with the same key (one after another: the query sorts them) form one
// group, with a header before its first row and a footer after its last.
class Group {
public:
    Group(QString name, Formula key, int number);
    const QString& name() const { return m_name; }
    QString key(const Context& c) const { return m_key(c); }
    // Sets the header's or footer's height and returns it to add items.
    Section& header(double height);
    Section& footer(double height);
    Section& header() { return m_header; }
    Section& footer() { return m_footer; }
    const Section& header() const { return m_header; }
    const Section& footer() const { return m_footer; }

private:
    QString m_name;
    Formula m_key;
    Section m_header;
    Section m_footer;
};

class ReportLayout {
public:
    explicit ReportLayout(QString layoutName);
    virtual ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    const QString& layoutName() const { return m_name; }

    // The layout's first table: the rows its fields, groups and totals read.
    void setDataSource(ReportData data) { m_data = std::move(data); }
    const ReportData& data() const { return m_data; }

    // Text objects. setText throws ReportError for a name the layout lacks.
    void setText(const QString& name, const QString& text);
    QString textObjectText(const QString& name) const;
    bool hasTextObject(const QString& name) const;
    QStringList textObjectNames() const;
    // The text objects that a procedure has set, by name (tests).
    QStringList textObjectsSet() const { return m_setTexts; }

    // Subreports: OpenSubreport throws ReportError for a name the layout lacks.
    ReportLayout* OpenSubreport(const QString& name) const;
    QStringList subreportNames() const;

    // Sections in their fixed order (see above), counted from 1; throws
    // ReportError for a position the layout does not have.
    Section& section(int n);
    const Section& section(int n) const { return const_cast<ReportLayout*>(this)->section(n); }
    int sectionCount() const;
    std::vector<const Section*> sections() const;

    Section& reportHeader() { return m_reportHeader; }
    Section& pageHeader() { return m_pageHeader; }
    Section& detail() { return m_detail; }
    Section& reportFooter() { return m_reportFooter; }
    Section& pageFooter() { return m_pageFooter; }
    const Section& reportHeader() const { return m_reportHeader; }
    const Section& pageHeader() const { return m_pageHeader; }
    const Section& detail() const { return m_detail; }
    const Section& reportFooter() const { return m_reportFooter; }
    const Section& pageFooter() const { return m_pageFooter; }
    const std::deque<Group>& groups() const { return m_groups; }

    QPageLayout pageLayout() const { return m_pageLayout; }

protected:
    // Set the section's height and return it to add items.
    Section& reportHeader(double height);
    Section& pageHeader(double height);
    Section& detail(double height);
    Section& reportFooter(double height);
    Section& pageFooter(double height);
    // Groups nest in the order they are added (the first is the outermost).
    Group& addGroup(const QString& column);
    Group& addGroup(const QString& name, Formula key);
    // A subreport drawn in section after its other items, shifted right by
    // left points. With a link column, each band shows only the subreport
    // rows whose link column equals the main row's.
    ReportLayout& addSubreport(Section& section, const QString& name, std::unique_ptr<ReportLayout> sub,
                               double left = 0, const QString& linkColumn = {});
    void setLandscape(bool on);
    void setMargins(const QMarginsF& points);

private:
    QString m_name;
    ReportData m_data;
    Section m_reportHeader{SectionKind::ReportHeader, "Report Header"};
    Section m_pageHeader{SectionKind::PageHeader, "Page Header"};
    Section m_detail{SectionKind::Detail, "Detail"};
    Section m_reportFooter{SectionKind::ReportFooter, "Report Footer"};
    Section m_pageFooter{SectionKind::PageFooter, "Page Footer"};
    std::deque<Group> m_groups;
    QHash<QString, QString> m_textObjects;
    QStringList m_setTexts;
    struct Subreport {
        QString name;
        std::unique_ptr<ReportLayout> layout;
        QString linkColumn;
    };
    std::vector<Subreport> m_subreports;
    QPageLayout m_pageLayout;

public:
    // For the renderer: the link column of a subreport item ("" for none).
    QString subreportLink(const QString& name) const;
};

} // namespace platform::report
