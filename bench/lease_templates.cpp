// Loading lease templates, hostile and real-looking, beside building the
// same paragraphs of plain text in a document: the reader's cost over the
// document's own. Sizes are in kilobytes of RTF, or in rows for the print of
// a table (beside printing the same texts as plain paragraphs).
#include "Bench.h"

#include "platform/rtf/RtfPrint.h"
#include "platform/rtf/RtfReader.h"

#include <QBuffer>
#include <QImage>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Paragraphs of one tab stop each, never reset: every stop stays in force.
QByteArray tabStopFile(int kilobytes)
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    for (int i = 1; rtf.size() < kilobytes * 1024; ++i)
        rtf += "\\tx" + QByteArray::number(i % 9000 + 1) + " a\\par\n";
    return rtf + "}";
}

// A template as a word processor writes one: tables of fonts and colours, a
// letterhead logo, headings, clauses with placeholders, tab-aligned lines, a
// two-column signature table and hidden notes.
QByteArray realTemplate(int kilobytes)
{
    QImage logo(120, 100, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x)
            logo.setPixel(x, y, noise.generate() | 0xFF000000u);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                     "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fmodern\\fcharset0 Courier New;}}\n"
                     "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green32\\blue96;}\n"
                     "{\\stylesheet{\\f0\\fs24 Normal;}}{\\info{\\title Coach lease}}\n"
                     "{\\header\\pard\\qr\\f1\\fs16 Coach lease [CLIENT]\\par}\n"
                     "\\pard\\qc{\\*\\shppict{\\pict\\pngblip\\picw120\\pich100\\picwgoal1800\\pichgoal1500\n";
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128)
        rtf += hex.mid(i, 128) + '\n';
    rtf += "}}\\par\n";
    for (int clause = 1; rtf.size() < kilobytes * 1024; ++clause) {
        const QByteArray n = QByteArray::number(clause);
        rtf += "\\pard\\sb240\\sa120\\keepn\\f1\\fs28\\b\\cf2 " + n + ". Clause " + n + "\\b0\\cf0\\par\n";
        rtf += "\\pard\\qj\\fi360\\sl276\\slmult1\\f0\\fs24 The lessee {\\b [CLIENT]} takes the coach "
               "[COACH_DESCRIPTION] from [START_DATE] to [END_DATE] and returns it clean, with the "
               "fuel tank full, at the depot named in clause " + n + "; the lessor\\rquote s driver "
               "alone drives it.{\\v  Note for the office: check the deposit.} Caf\\'e9 and "
               "na\\u239\\'efve are kept.\\par\n";
        rtf += "\\pard\\tx2880\\tqr\\tx8640\\f2\\fs20 Coach:\\tab [BUS_OWNER]\\tab $1,000.00\\par\n";
        if (clause % 5 == 0)
            rtf += "\\trowd\\trgaph108\\cellx4320\\cellx8640\\pard\\intbl\\f0\\fs24 Lessor\\par "
                   "Name: ________\\cell\\pard\\intbl Lessee\\par Name: ________\\cell\\row\n";
    }
    return rtf + "\\pard\\par}";
}

// The paragraphs' text alone, put in a document as plainly as can be.
void plainDocument(const QByteArray& rtf)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    const QList<QByteArray> paragraphs = rtf.split('\n');
    for (const QByteArray& p : paragraphs) {
        c.insertBlock();
        c.insertText(QString::fromLatin1(p));
    }
}

void load(const QByteArray& rtf)
{
    QTextDocument doc;
    platform::readRtf(rtf, &doc);
}

} // namespace

ZV_BENCH_SCENARIO("lease template: load a file of tab stops", 3.0, 240)
{
    const QByteArray rtf = tabStopFile(run.size());
    run.raw([&] { plainDocument(rtf); });
    run.measure([&] { load(rtf); });
}

ZV_BENCH_SCENARIO("lease template: load a real-looking template", 5.0, 256, 1024)
{
    const QByteArray rtf = realTemplate(run.size());
    run.raw([&] { plainDocument(rtf); });
    run.measure([&] { load(rtf); });
}

namespace {

// A font table of 20,000 fonts (past the reader's cap) and text switching
// among them word by word, as a hostile file does.
QByteArray fontSwitchFile(int kilobytes)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (int i = 0; i < 20000; ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fswiss Font" + QByteArray::number(i) + ";}";
    rtf += "}\n";
    for (int s = 0; rtf.size() < kilobytes * 1024; ++s) {
        rtf += "\\f" + QByteArray::number(s * 7919 % 20000) + " x ";
        if (s % 50 == 49)
            rtf += "\\par\n";
    }
    return rtf + "}";
}

// A table of two columns, one short row after another.
QByteArray tableFile(int rows)
{
    QByteArray rtf = "{\\rtf1\\ansi Rates:\\par ";
    for (int r = 1; r <= rows; ++r)
        rtf += "\\trowd\\cellx2880\\cellx5760\\intbl Day " + QByteArray::number(r) + "\\cell $" +
               QByteArray::number(r * 25) + ".00\\cell\\row\n";
    return rtf + "\\pard Signed.\\par}";
}

void printToPdf(const QTextDocument& doc, const QString& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    platform::printDocument(&doc, &printer, 1440, 1440, 1440, 1440);
}

} // namespace

ZV_BENCH_SCENARIO("lease template: load a file of many font switches", 12.0, 1024, 2048, 4096)
{
    const QByteArray rtf = fontSwitchFile(run.size());
    run.raw([&] { plainDocument(rtf); });
    run.measure([&] { load(rtf); });
}

// The table's rows beside the same texts printed as plain paragraphs.
ZV_BENCH_SCENARIO("lease template: print a table of N rows", 15.0, 100, 1000)
{
    QTextDocument table;
    platform::readRtf(tableFile(run.size()), &table);
    QTextDocument plain;
    QTextCursor c(&plain);
    for (int r = 1; r <= run.size(); ++r) {
        c.insertText("Day " + QString::number(r) + "\t$" + QString::number(r * 25) + ".00");
        c.insertBlock();
    }
    QTemporaryDir dir;
    run.raw([&] { printToPdf(plain, dir.filePath("plain.pdf")); });
    run.measure([&] { printToPdf(table, dir.filePath("table.pdf")); });
}
