/*
 * Holds the helpers every report procedure shares. It supplies header text from the company
 * settings in memory, and parses record numbers so that non-digit text is rejected before SQL is
 * built. It also builds SQL fragments for placeholders and NULL-first ordering, and inserts
 * constant columns into fetched rows. Finally it handles output, either through a replaceable
 * presenter or by rendering and then printing or showing the viewer.
 */
#include "reports/ReportFrame.h"

#include "core/Globals.h"
#include "core/Screen.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportRenderer.h"
#include "reports/Viewer.h"

#include <QRegularExpression>

namespace reports {

using platform::report::ReportError;

namespace {
// A function-local static, so there is a single presenter for the program. It stays empty until
// setPresenter fills it.
Presenter& presenter()
{
    static Presenter p;
    return p;
}
} // namespace

QString companyHeaderText(const QString& object, int zipBlanks)
{
    if (object == "txtCompanyName")
        return gCompanyName;
    if (object == "txtCompanyAddress")
        return gCompanyAddress1; // the second address line is printed nowhere
    if (object == "txtCompanyCityStateZip")
        return gCompanyCity + ", " + gCompanyState + QString(zipBlanks, ' ') + gCompanyZip;
    if (object == "txtCompanyPhone")
        return "P: " + gCompanyPhone;
    if (object == "txtCompanyFax")
        return "F: " + gCompanyFax;
    if (object == "txtCompanyEmail")
        return gCompanyEmail;
    if (object == "txtCompanyWebsite")
        return gCompanyWebsite;
    // An unknown object name throws, so a misspelt header object makes the procedure fail before
    // anything is shown.
    throw ReportError(QStringLiteral("%1 is not a company header object.").arg(object));
}

void setCompanyHeader(ReportLayout& layout, const QStringList& objects, int zipBlanks)
{
    for (const QString& o : objects)
        layout.setText(o, companyHeaderText(o, zipBlanks));
}

qint64 recordNumber(const QString& text)
{
    // One to 18 digits always fits in a qint64. For example, " 42 " gives 42, while "42a", "-1"
    // and "" throw.
    static const QRegularExpression digits("^\\s*\\d{1,18}\\s*$");
    if (!digits.match(text).hasMatch())
        throw ReportError(QStringLiteral("\"%1\" is not a record number.").arg(text));
    return text.trimmed().toLongLong();
}

QList<qint64> recordNumbers(const QString& commaList)
{
    QList<qint64> out;
    // Each comma-separated part is checked, so "3,,4" throws on the empty part. Duplicates are
    // kept: "3,3" gives two entries.
    for (const QString& part : commaList.split(','))
        out << recordNumber(part);
    return out;
}

int recordChoice(const QString& text, const QStringList& catchAlls, qint64* id)
{
    // A catch-all wins before any number parse, and letter case must match exactly.
    const int i = catchAlls.indexOf(text);
    if (i >= 0)
        return i;
    *id = recordNumber(text);
    return -1;
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << "?";
    // A count of 0 gives an empty string.
    return marks.join(", ");
}

QString periodText(const QDate& from, const QDate& to)
{
    return platform::ShortDate(from) + " - " + platform::ShortDate(to);
}

QString nullsFirst(const QString& column)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, %1").arg(column);
}

QString nameNullsFirst(const QString& column)
{
    // Ignoring letter case, the same on both engines; equal names in one case
    // stay together for the report's groups.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END, ").arg(column) + db::Connection::byName(column) +
           ", " + column;
}

platform::report::ReportData withConstants(const platform::report::ReportData& data, int position,
                                           const QStringList& names, const QVariantList& values)
{
    QStringList columns = data.columns();
    // The position is clamped to 0..column count. Example: columns A, B, C with position 1 and
    // names X, Y give A, X, Y, B, C. The values are expected to match the names one for one.
    const int at = qBound(0, position, static_cast<int>(columns.size()));
    for (int i = 0; i < names.size(); ++i)
        columns.insert(at + i, names.at(i));
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(data.rowCount());
    for (int r = 0; r < data.rowCount(); ++r) {
        std::vector<QVariant> row;
        row.reserve(columns.size());
        for (int c = 0; c < data.columnCount(); ++c) {
            // The values go in just before the column at the insert point.
            if (c == at)
                row.insert(row.end(), values.begin(), values.end());
            row.push_back(data.value(r, c));
        }
        // When the insert point is past the last column, the loop above never reaches it, so the
        // values are appended here.
        if (at >= data.columnCount())
            row.insert(row.end(), values.begin(), values.end());
        rows.push_back(std::move(row));
    }
    return platform::report::ReportData(std::move(columns), std::move(rows));
}

void present(std::shared_ptr<ReportLayout> layout, bool preview, int copies)
{
    // A set presenter takes the layout in place of both the printer and the viewer.
    if (presenter()) {
        presenter()(std::move(layout), preview, copies);
        return;
    }
    // Rendering comes before printing or showing, so a rendering error throws while an open viewer
    // still holds its previous report.
    auto rendered = std::make_shared<platform::report::Renderer>(*layout);
    if (!preview) {
        platform::report::printReport(*rendered, copies);
        return;
    }
    auto* viewer = core::Screens::load<Viewer>("Viewer");
    if (!viewer)
        throw ReportError("The report viewer is not available.");
    // The viewer receives the layout together with its already-rendered pages.
    viewer->showReport(std::move(layout), std::move(rendered));
}

void setPresenter(Presenter p)
{
    presenter() = std::move(p);
}

} // namespace reports
