/*
 * Runs the pdftotext and pdfinfo programs and reads what they print, giving empty text when either
 * fails.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

namespace {
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // A run longer than 60 seconds or a nonzero exit counts as failure and yields an empty string.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

QString pdfText(const QString& path)
{
    return run("pdftotext", {"-layout", path, "-"});
}

int pdfPageCount(const QString& path)
{
    const QRegularExpression re("^Pages:\\s+(\\d+)", QRegularExpression::MultilineOption);
    const auto m = re.match(run("pdfinfo", {path}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace testsupport
