#pragma once

#include "platform/report/ReportLayout.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// What every report procedure shares: the company header text objects, the
// checks that keep argument text out of SQL, and the output step (the one
// viewer, or the printer without a dialog).
namespace reports {

using platform::report::ReportLayout;

// The text of a company header object (txtCompanyName, txtCompanyAddress,
// txtCompanyCityStateZip, txtCompanyPhone, txtCompanyFax, txtCompanyEmail,
// txtCompanyWebsite) from the company settings in memory. zipBlanks is the
// number of blanks before the ZIP.
QString companyHeaderText(const QString& object, int zipBlanks = 1);
// Sets exactly the named header objects.
void setCompanyHeader(ReportLayout& layout, const QStringList& objects, int zipBlanks = 1);

// A record number given as text: digits only, blanks around allowed.
// Anything else throws ReportError before any SQL is built.
qint64 recordNumber(const QString& text);
// Record numbers separated by commas, each checked.
QList<qint64> recordNumbers(const QString& commaList);
// A catch-all ("***All Buses***" and the like) compared exactly, before
// anything else: its position in catchAlls. Otherwise -1, with *id set to
// the record number the text must then be.
int recordChoice(const QString& text, const QStringList& catchAlls, qint64* id);
// "?, ?, ?": one placeholder per value.
QString placeholders(int count);
// txtPeriod: "M/d/yyyy - M/d/yyyy".
QString periodText(const QDate& from, const QDate& to);
// An ORDER BY term that puts NULLs first on every engine, as the original
// server sorted them.
QString nullsFirst(const QString& column);
// The same for a name: NULLs first, then the names ignoring letter case.
QString nameNullsFirst(const QString& column);
// The rows with columns of one value each put in at position: values the
// report hands over with every row (its period) without sending them
// through SQL.
platform::report::ReportData withConstants(const platform::report::ReportData& data, int position,
                                           const QStringList& names, const QVariantList& values);

// The output step. The report is worked out into pages first, so a failure
// shows and prints nothing and leaves an open viewer with its report; then
// it is shown in the one viewer window (preview) or printed without a
// dialog with the number of copies.
void present(std::shared_ptr<ReportLayout> layout, bool preview, int copies = 1);

// Takes the finished report instead of the viewer and the printer (the
// benchmark's recording output); an empty function puts them back.
using Presenter = std::function<void(std::shared_ptr<ReportLayout> layout, bool preview, int copies)>;
void setPresenter(Presenter presenter);

} // namespace reports
