/*
 * Tests the RTF reader and writer: readRtf fills a QTextDocument from RTF bytes or throws
 * FileError, and writeRtf turns a document back into RTF. Each test slot reads a fixture file or
 * inline RTF and checks block texts, character and block formats, tables and images. Round trips
 * write a document and read it again, and compare the two through describe(), which lists every
 * format the reader and writer cover. Data-driven rows cover code pages, starred control words,
 * damaged and hostile input and the size limits at which loading is refused. One test hands the
 * written file to the separate unrtf tool.
 */
#include "platform/FileError.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfUnits.h"
#include "platform/rtf/RtfWriter.h"
#include "support/Fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>

namespace {

// The reader puts this invisible character into long words as a break opportunity; tests whose
// expected text has none remove it before comparing.
constexpr QChar kZeroWidthSpace(0x200B);

// Reads a file from the ZV_TEST_DATA folder; a missing file stops the whole test run with qFatal
// instead of failing one test.
QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(ZV_TEST_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// One entry per block, in document order; cells of a table give one block each.
QStringList blockTexts(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// Block n of the document, counting from 0; an invalid block when n is past the end.
QTextBlock block(const QTextDocument& doc, int n)
{
    return doc.findBlockByNumber(n);
}

// The character format of the first character of `text` in the document.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& text)
{
    // The first case-sensitive match from the start of the document; a missing text stops the run.
    const QTextCursor c = doc.find(text, 0, QTextDocument::FindCaseSensitively);
    if (c.isNull())
        qFatal("text not found: %s", qPrintable(text));
    QTextCursor one(const_cast<QTextDocument*>(&doc));
    // A one-character selection, so the format is that of the match's first character and not the
    // one before it.
    one.setPosition(c.selectionStart());
    one.setPosition(c.selectionStart() + 1, QTextCursor::KeepAnchor);
    return one.charFormat();
}

// Compares lengths as whole twips, so conversion through layout units and back does not have to be
// exact.
int twipsOf(qreal units)
{
    return qRound(platform::layoutUnitsToTwips(units));
}

// The first font family, or an empty string when none is set, which is how a font the reader did
// not know shows.
QString family(const QTextCharFormat& f)
{
    const QStringList fams = f.fontFamilies().toStringList();
    return fams.isEmpty() ? QString() : fams.first();
}

// What a reader of the format keeps: the text of every block and fragment
// with the formats the subset covers.
QStringList describe(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        QString tabs;
        for (const QTextOption::Tab& t : bf.tabPositions())
            tabs += QStringLiteral("%1:%2 ").arg(twipsOf(t.position)).arg(int(t.type));
        // Every length is given in twips; line height shows value and type, and break shows the
        // page break policy as a number.
        out << QStringLiteral("block align=%1 li=%2 ri=%3 fi=%4 sb=%5 sa=%6 lh=%7/%8 break=%9 tabs=%10")
                   .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
                   .arg(twipsOf(bf.leftMargin()))
                   .arg(twipsOf(bf.rightMargin()))
                   .arg(twipsOf(bf.textIndent()))
                   .arg(twipsOf(bf.topMargin()))
                   .arg(twipsOf(bf.bottomMargin()))
                   .arg(bf.lineHeight())
                   .arg(bf.lineHeightType())
                   .arg(int(bf.pageBreakPolicy()))
                   .arg(tabs);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            // Weights above Medium count as bold; "-" stands for a colour that is not set, so an
            // unset colour and an explicit black compare as different.
            out << QStringLiteral("  [%1] %2 %3pt b=%4 i=%5 u=%6 s=%7 fg=%8 bg=%9 v=%10")
                       .arg(f.text(), family(cf))
                       .arg(cf.fontPointSize())
                       .arg(cf.fontWeight() > QFont::Medium)
                       .arg(cf.fontItalic())
                       .arg(cf.fontUnderline())
                       .arg(cf.fontStrikeOut())
                       .arg(cf.foreground().style() == Qt::NoBrush ? QString("-")
                                                                   : cf.foreground().color().name())
                       .arg(cf.background().style() == Qt::NoBrush ? QString("-")
                                                                   : cf.background().color().name())
                       .arg(int(cf.verticalAlignment()));
        }
    }
    return out;
}

// A document with every format of the subset, made through the editing API.
void buildSample(QTextDocument& doc)
{
    // The cursor starts in the first block, so the title format applies to it rather than to a new
    // block.
    QTextCursor c(&doc);
    QTextBlockFormat title;
    title.setAlignment(Qt::AlignHCenter);
    title.setBottomMargin(platform::twipsToLayoutUnits(240));
    c.setBlockFormat(title);
    QTextCharFormat big;
    big.setFontFamilies({"DejaVu Sans"});
    big.setFontPointSize(16);
    big.setFontWeight(QFont::Bold);
    // Braces and a backslash in the text make the writer escape them.
    c.insertText("LEASE {AGREEMENT} \\ No. 7", big);

    QTextBlockFormat body;
    body.setAlignment(Qt::AlignJustify);
    body.setLeftMargin(platform::twipsToLayoutUnits(720));
    body.setRightMargin(platform::twipsToLayoutUnits(360));
    // A negative first-line indent hangs the first line out of the 720-twip left margin.
    body.setTextIndent(platform::twipsToLayoutUnits(-360));
    body.setTopMargin(platform::twipsToLayoutUnits(120));
    // 150 with ProportionalHeight is one and a half line spacing.
    body.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    body.setTabPositions({QTextOption::Tab(platform::twipsToLayoutUnits(2880), QTextOption::LeftTab),
                          QTextOption::Tab(platform::twipsToLayoutUnits(8640), QTextOption::RightTab)});
    QTextCharFormat plain;
    plain.setFontFamilies({"DejaVu Serif"});
    plain.setFontPointSize(12);
    c.insertBlock(body, plain);
    c.insertText("Plain\ttabbed\t", plain);
    QTextCharFormat fancy = plain;
    fancy.setFontItalic(true);
    fancy.setFontUnderline(true);
    fancy.setForeground(QColor(200, 0, 0));
    c.insertText("italic red underlined", fancy);
    QTextCharFormat marked = plain;
    marked.setBackground(QColor(255, 255, 0));
    marked.setFontStrikeOut(true);
    c.insertText(" marked", marked);
    QTextCharFormat sup = plain;
    sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    // One superscript and one subscript character, each a fragment of its own.
    c.insertText("2", sup);
    QTextCharFormat sub = plain;
    sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    c.insertText("n", sub);
    // Curly quotes, an accented letter, a dash, a bullet, a no-break space, a line separator and a
    // character outside the 16-bit range, all of which the writer must escape.
    c.insertText(QString::fromUtf8(" “Café” – it’s • ok\u00A0now\u2028next line 😀"), plain);

    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.insertBlock(right, plain);
    // The empty right-aligned paragraph tests that an empty block keeps its format through a round
    // trip.
    c.insertBlock(right, plain); // an empty paragraph
    QTextBlockFormat newPage;
    newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(newPage, plain);
    c.insertText("Second page", plain);
}

} // namespace

class TestRtf : public QObject {
    Q_OBJECT
private slots:
    // Blocks 9 to 14 are the six cells of the table; block 17 is the paragraph after the page
    // break.
    void readsAWordProcessorDocument()
    {
        QTextDocument doc;
        platform::readRtf(fixture("agreement_wordprocessor.rtf"), &doc);
        const QStringList expected{
            "EQUIPMENT LEASE AGREEMENT",
            QString::fromUtf8(
                "This agreement is made on [LEASE_DATE] between Client Company and the Lessor, called "
                "“the parties”."),
            QString::fromUtf8("Café déjà vu – naïve — résumé • it’s ‘quoted’."),
            "Red underlined courier plain",
            "Coach:\tModel X\t$1,000.00",
            "Marked text and x2 and H2O and struck.",
            QString("First line") + QChar::LineSeparator + "second line in the same paragraph.",
            "Picture follows:  after picture.",
            "Field result: the link text end.",
            // the table's cells, row by row
            "Cell one",
            "Cell two",
            "Cell three",
            "A",
            "",
            "C",
            QString::fromUtf8(
                "Non\u00A0breaking, soft\u00ADhyphen, non\u2011breaking hyphen, escaped {braces} "
                "and \\backslash."),
            QString::fromUtf8("Two-byte fallback: € euro."),
            "Second page text.",
        };
        // The picture leaves no character in its paragraph, hence the two blanks in "Picture
        // follows:  after picture.".
        QCOMPARE(blockTexts(doc), expected);
        // Hidden text is dropped when read.
        QVERIFY(!doc.toPlainText().contains("Hidden"));

        const QTextBlockFormat titleBlock = block(doc, 0).blockFormat();
        QCOMPARE(titleBlock.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(twipsOf(titleBlock.bottomMargin()), 240);
        const QTextCharFormat title = formatOf(doc, "EQUIPMENT");
        QCOMPARE(family(title), QString("Arial"));
        QCOMPARE(title.fontPointSize(), 14.0);
        QCOMPARE(title.fontWeight(), int(QFont::Bold));

        const QTextBlockFormat body = block(doc, 1).blockFormat();
        QCOMPARE(twipsOf(body.leftMargin()), 720);
        QCOMPARE(twipsOf(body.rightMargin()), 360);
        // A positive first-line indent of 360 twips here, not a hanging one.
        QCOMPARE(twipsOf(body.textIndent()), 360);
        QCOMPARE(twipsOf(body.topMargin()), 120);
        QCOMPARE(twipsOf(body.bottomMargin()), 120);
        QCOMPARE(body.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
        QCOMPARE(body.lineHeight(), 150.0);
        QCOMPARE(family(formatOf(doc, "This")), QString("Times New Roman"));
        QCOMPARE(formatOf(doc, "This").fontWeight(), int(QFont::Normal));
        QCOMPARE(formatOf(doc, "Client Company").fontWeight(), int(QFont::Bold));
        QVERIFY(formatOf(doc, "the Lessor").fontItalic());
        QVERIFY(!formatOf(doc, "called").fontItalic());

        const QTextCharFormat courier = formatOf(doc, "Red underlined");
        QCOMPARE(family(courier), QString("Courier New"));
        QCOMPARE(courier.fontPointSize(), 10.0);
        QCOMPARE(courier.foreground().color(), QColor(192, 0, 0));
        QVERIFY(courier.fontUnderline());
        QVERIFY(!formatOf(doc, "plain").fontUnderline());

        const QList<QTextOption::Tab> tabs = block(doc, 4).blockFormat().tabPositions();
        QCOMPARE(tabs.size(), 2);
        QCOMPARE(twipsOf(tabs[0].position), 2880);
        QCOMPARE(tabs[0].type, QTextOption::LeftTab);
        QCOMPARE(twipsOf(tabs[1].position), 8640);
        QCOMPARE(tabs[1].type, QTextOption::RightTab);

        QCOMPARE(formatOf(doc, "Marked").background().color(), QColor(255, 255, 0));
        QCOMPARE(formatOf(doc, "2 and").verticalAlignment(), QTextCharFormat::AlignSuperScript);
        QCOMPARE(formatOf(doc, "2O").verticalAlignment(), QTextCharFormat::AlignSubScript);
        // The sub- and superscript stop where the source ends them: "O" after the subscript "2" is
        // normal again.
        QCOMPARE(formatOf(doc, "O and").verticalAlignment(), QTextCharFormat::AlignNormal);
        QVERIFY(formatOf(doc, "struck").fontStrikeOut());
        QVERIFY(formatOf(doc, "the link text").fontUnderline());

        // Block 11 holds "Cell three", the last cell of the first row, so the cursor stands inside
        // the table.
        QTextCursor inTable(block(doc, 11));
        const QTextTable* table = inTable.currentTable();
        QVERIFY(table);
        QCOMPARE(table->rows(), 2);
        QCOMPARE(table->columns(), 3);
        QCOMPARE(table->cellAt(0, 2).firstCursorPosition().block().text(), QString("Cell three"));
        // Widths come from each cell's right edge minus the one before, here 3000 twips for the
        // middle column.
        QCOMPARE(twipsOf(table->format().columnWidthConstraints().at(1).rawValue()), 3000);
        // Block 15 follows the table and is outside it.
        QVERIFY(!QTextCursor(block(doc, 15)).currentTable());

        const QTextBlockFormat last = block(doc, 17).blockFormat();
        QCOMPARE(last.pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
        QCOMPARE(last.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
        // Only the last block has a page break before it; all others keep the automatic policy.
        for (int n = 0; n < 17; ++n)
            QCOMPARE(block(doc, n).blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_Auto);
        // The document's default tab distance is read from the file as 720 twips.
        QCOMPARE(twipsOf(doc.defaultTextOption().tabStopDistance()), 720);
    }

    void readsAPlainEditorDocument()
    {
        QTextDocument doc;
        platform::readRtf(fixture("agreement_simple.rtf"), &doc);
        QCOMPARE(blockTexts(doc), QStringList({"Lease for [CLIENT]", "Dates: [START_DATE] to [END_DATE]"}));
        const QTextCharFormat f = formatOf(doc, "Dates");
        QCOMPARE(family(f), QString("Calibri"));
        QCOMPARE(f.fontPointSize(), 11.0);
        // Space after of 200 twips and 115% line spacing come from the paragraph format of the
        // second block.
        QCOMPARE(twipsOf(block(doc, 1).blockFormat().bottomMargin()), 200);
        QCOMPARE(block(doc, 1).blockFormat().lineHeight(), 115.0);
    }

    void codePages_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Without \ansicpg, escaped bytes are read as code page 1252.
        QTest::addRow("1252 by default")
            << QByteArray("{\\rtf1 \\'93quoted\\'94 \\'80 \\'e9}") << QString::fromUtf8("“quoted” € é");
        QTest::addRow("1251 from the header")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
            << QString::fromUtf8("Привет");
        // A font's \fcharset picks the code page for text in that font; text in font 0 keeps the
        // default.
        QTest::addRow("1251 from the font's character set")
            << QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Arial Cyr;}}"
                          "\\'e9 {\\f1 \\'e4\\'e0}}")
            << QString::fromUtf8("é да");
        // A font declared with character set 0 stays on 1252 even in a 1251 document, while a font
        // without \fcharset follows the document's code page.
        QTest::addRow("an ANSI font in a 1251 document stays 1252")
            << QByteArray(
                   "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fcharset0 Times;}"
                   "{\\f1\\fcharset204 Arial Cyr;}{\\f2 Plain;}}caf\\'e9 {\\f1 \\'e4\\'e0} {\\f2 \\'e4}}")
            << QString::fromUtf8("café да д");
        // In a double-byte code page each pair of escaped bytes makes one character.
        QTest::addRow("double-byte 932")
            << QByteArray("{\\rtf1\\ansi\\ansicpg932 \\'82\\'a0\\'82\\'a2}") << QString::fromUtf8("あい");
        // A Mac Japanese template, as a Mac word processor writes it.
        QTest::addRow("Mac Japanese 10001")
            << QByteArray("{\\rtf1\\mac\\ansicpg10001\\deff0{\\fonttbl{\\f0\\fcharset78 Osaka;}}"
                          "\\'82\\'a8\\'93\\'c7\\'82\\'dd\\'82\\'ad\\'82\\'be\\'82\\'b3\\'82\\'a2}")
            << QString::fromUtf8("お読みください");
        QTest::addRow("Mac Traditional Chinese 10002")
            << QByteArray("{\\rtf1\\mac\\ansicpg10002 \\'bd\\'d0\\'be\\'5c\\'c5\\'aa}")
            << QString::fromUtf8("請閱讀");
        QTest::addRow("Mac Korean 10003")
            << QByteArray("{\\rtf1\\mac\\ansicpg10003 \\'c0\\'d0\\'be\\'ee}") << QString::fromUtf8("읽어");
        QTest::addRow("Mac Simplified Chinese 10008")
            << QByteArray("{\\rtf1\\mac\\ansicpg10008 \\'c7\\'eb\\'d4\\'c4\\'b6\\'c1}")
            << QString::fromUtf8("请阅读");
        // In a Mac Roman document, each font's Mac character set.
        QTest::addRow("Mac character sets 78 to 81")
            << QByteArray("{\\rtf1\\mac\\deff0{\\fonttbl{\\f0 Geneva;}{\\f1\\fcharset78 Osaka;}"
                          "{\\f2\\fcharset79 Seoul;}{\\f3\\fcharset80 Song;}{\\f4\\fcharset81 Apple LiSung;}}"
                          "\\'8e {\\f1 \\'82\\'a8} {\\f2 \\'c0\\'d0} {\\f3 \\'c7\\'eb} {\\f4 \\'bd\\'d0}}")
            << QString::fromUtf8("é お 읽 请 請");
        // Unescaped bytes of 128 and above are read in the document's code page as well.
        QTest::addRow("raw 8-bit bytes") << QByteArray("{\\rtf1 caf\xe9}") << QString::fromUtf8("café");
        QTest::addRow("unicode with a two-character fallback")
            << QByteArray("{\\rtf1\\uc2 \\u27700\\'93\\'fa!}") << QString::fromUtf8("水!");
        QTest::addRow("unicode above 32767 and a surrogate pair")
            << QByteArray("{\\rtf1\\uc1 \\u-1279?\\u-10179?\\u-8704?}") << QString::fromUtf8("\uFB01😀");
        QTest::addRow("uc0: no fallback") << QByteArray("{\\rtf1\\uc0\\u233 x}") << QString::fromUtf8("éx");
        // \bin3 takes the next three bytes as data, so the braces among them do not close groups.
        QTest::addRow("binary data skipped")
            << QByteArray("{\\rtf1 a{\\*\\blob\\bin3 }}}}b}") << QString("ab");
        // A backslash before a line break acts as \par.
        QTest::addRow("backslash newline is a paragraph")
            << QByteArray("{\\rtf1 one\\\ntwo}") << QString("one\ntwo");
        // A tab in the file counts as the fallback character; line breaks do not.
        QTest::addRow("a tab as the fallback")
            << QByteArray("{\\rtf1\\uc1 \\u8804\t8804}") << QString::fromUtf8("≤8804");
        // The CR LF are not counted, so "?" is the skipped fallback and "8804" stays.
        QTest::addRow("line breaks before the fallback")
            << QByteArray("{\\rtf1\\uc1 \\u8804\r\n?8804}") << QString::fromUtf8("≤8804");
    }

    // "\*" marks a destination only right after a group's brace; elsewhere it
    // and the word after it are passed over and the text around them stays.
    void starredWords_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        QTest::addRow("among formatting words")
            << QByteArray(
                   "{\\rtf1{\\fonttbl{\\f2\\fswiss Arial;}}{\\loch\\f2 Before \\b0\\*\\cs7\\cf0 The quick "
                   "brown fox\\par}}")
            << QString("Before The quick brown fox");
        // "\*" before text is dropped, but the text after it stays.
        QTest::addRow("before text") << QByteArray("{\\rtf1 a\\*b\\par c}") << QString("ab\nc");
        QTest::addRow("before a group") << QByteArray("{\\rtf1 a\\*{b}c}") << QString("abc");
        // "\*" right after an opening brace makes the whole group a destination, which is skipped.
        QTest::addRow("a destination") << QByteArray("{\\rtf1 a{\\*\\bkmkstart mark}b}") << QString("ab");
        // Line breaks between the brace and "\*" do not change that.
        QTest::addRow("a destination after a line break")
            << QByteArray("{\\rtf1 a{\r\n\\*\\bkmkstart mark}b}") << QString("ab");
    }
    void starredWords()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument doc;
        platform::readRtf(rtf, &doc);
        QCOMPARE(doc.toPlainText(), text);
    }
    void codePages()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument doc;
        platform::readRtf(rtf, &doc);
        QCOMPARE(doc.toPlainText(), text);
    }

    // Damaged files read as far as they make sense and never hang.
    void damagedInput_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Unclosed groups keep their text; closing braces past the outer group end the reading.
        QTest::addRow("unclosed groups") << QByteArray("{\\rtf1 {a{\\b b") << QString("ab");
        QTest::addRow("closing braces first") << QByteArray("{\\rtf1 a}}}b") << QString("a");
        // An escape cut at the end of the file or by a brace adds no character.
        QTest::addRow("cut escape") << QByteArray("{\\rtf1 a\\'4") << QString("a");
        QTest::addRow("short escape") << QByteArray("{\\rtf1 {a\\'4}b}") << QString("ab");
        QTest::addRow("cut control word") << QByteArray("{\\rtf1 a\\") << QString("a");
        // A \bin count longer than the rest of the file ends the reading without text from it.
        QTest::addRow("binary longer than the file")
            << QByteArray("{\\rtf1 a\\bin999999 xyz}") << QString("a");
        QTest::addRow("huge font size") << QByteArray("{\\rtf1\\fs99999999 big}") << QString("big");
        QTest::addRow("unicode without number") << QByteArray("{\\rtf1 \\u x}") << QString("x");
    }
    void damagedInput()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument doc;
        platform::readRtf(rtf, &doc);
        QCOMPARE(doc.toPlainText(), text);
        // 1638 points is the greatest font size the reader keeps, so a huge \fs is bounded.
        QVERIFY(doc.begin().charFormat().fontPointSize() <= 1638);
    }

    // Hostile input loads in time linear in its size and keeps the text
    // around the hostile part.
    void hostileInput_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // Ten thousand tab stops in one paragraph, of which the reader keeps at most 64.
        QTest::addRow("ten thousand stops in one paragraph")
            << "{\\rtf1 Before.\\par\\pard" + QByteArray("\\tx100").repeated(10000) + " a\\tab b\\par After.}"
            << "Before.\na\tb\nAfter.";
        QByteArray manyParagraphs = "{\\rtf1 Before.\\par ";
        for (int i = 0; i < 5000; ++i)
            manyParagraphs += "\\tx" + QByteArray::number(i + 1) + " x\\par ";
        QTest::addRow("a stop added in each paragraph")
            << manyParagraphs + "After.}"
            << "Before.\n" + QString("x\n").repeated(5000) + "After.";
        // The text "deep" lies far inside 200,000 nested groups and is dropped, while the text
        // before and after the groups stays.
        QTest::addRow("deep nesting") << "{\\rtf1 Before " + QByteArray("{").repeated(200000) + "deep" +
                                             QByteArray("}").repeated(200000) + "after.}"
                                      << "Before after.";
        QTest::addRow("deep nesting left open")
            << "{\\rtf1 Before." + QByteArray("{\\b ").repeated(100000) + "deep"
            << "Before.";
        // Inside a skipped group, "\}" and "\{" are escaped braces and \bin2 takes the next two
        // "}" as data, so only the 400 closing braces after them close the 400 opened ones.
        QTest::addRow("braces escaped inside a skipped group")
            << "{\\rtf1 Before " + QByteArray("{").repeated(400) + "\\} \\{ \\bin2 }}" +
                   QByteArray("}").repeated(400) + "after.}"
            << "Before after.";
        // The lowest int and numbers past its range, for many control words, must neither crash
        // the reader nor keep out-of-range lengths.
        QTest::addRow("lowest and overflowing numbers")
            << QByteArray(
                   "{\\rtf1 Before.\\par\\pard\\sl-2147483648\\li-2147483648\\fi99999999999999\\sb-2147483648"
                   "\\tx-2147483648\\fs-2147483648\\cf-2147483648\\uc-2147483648 Hostile "
                   "\\u-2147483648 \\u99999999999 \\ansicpg-2147483648 text.\\par\\pard After.}")
            << "Before.\nHostile text.\nAfter.";
        // A row with 100 cells and no \cellx; each cell's text still stands in a paragraph of its
        // own.
        QTest::addRow("cells past the limit join the last one")
            << "{\\rtf1 Before.\\par\\trowd\\pard\\intbl " + QByteArray("x\\cell ").repeated(100) +
                   "\\row\\pard After.}"
            << "Before.\n" + QString("x\n").repeated(100) + "After.";
        QByteArray tables = "{\\rtf1 Before.\\par ";
        for (int i = 0; i < 3000; ++i)
            tables += "\\trowd\\cellx100\\pard\\intbl c\\cell\\row\\pard p\\par ";
        QTest::addRow("many small tables") << tables + "After.}"
                                           << "Before.\n" + QString("c\np\n").repeated(3000) + "After.";
        QTest::addRow("many rows of one table")
            << "{\\rtf1 Before.\\par\\trowd\\cellx100\\cellx200 " +
                   QByteArray("\\intbl a\\cell b\\cell\\row ").repeated(3000) + "\\pard After.}"
            << "Before.\n" + QString("a\nb\n").repeated(3000) + "After.";
        // One word of 200,000 letters keeps all its letters; the break opportunities put into it
        // are removed before comparing.
        QTest::addRow("a word of 200,000 letters")
            << "{\\rtf1 Before " + QByteArray("x").repeated(200000) + " after.}"
            << "Before " + QString(200000, 'x') + " after.";
        // \v hides text inside its group and from \v to \v0 outside one.
        QTest::addRow("hidden text") << QByteArray(
                                            "{\\rtf1 Shown {\\v hidden }and\\v  also hidden\\v0  shown.}")
                                     << "Shown and shown.";
        // A picture inside hidden text is dropped too.
        QTest::addRow("hidden picture") << QByteArray("{\\rtf1 a{\\v{\\pict\\pngblip 89504e47}}b}") << "ab";
    }
    void hostileInput()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QTextDocument doc;
        platform::readRtf(rtf, &doc);
        // The break opportunities inserted in long words are removed before comparing.
        QCOMPARE(doc.toPlainText().remove(kZeroWidthSpace), text);
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const QTextBlockFormat f = b.blockFormat();
            // At most 64 tab stops per paragraph, and every length within 31,680 twips either way.
            QVERIFY(f.tabPositions().size() <= 64);
            for (qreal length : {f.leftMargin(), f.textIndent(), f.topMargin(), f.lineHeight()})
                QVERIFY2(qAbs(twipsOf(length)) <= 31680, qPrintable(QString::number(twipsOf(length))));
        }
        // What it writes reads back to the same text.
        QTextDocument again;
        // The writer's output of a document read from hostile input must itself be readable.
        platform::readRtf(platform::writeRtf(&doc), &again);
        QCOMPARE(again.toPlainText(), doc.toPlainText());
    }

    // A word longer than any line gets an invisible break opportunity every
    // 64 letters, so that laying it out costs no more than its length;
    // words of text and placeholders stay as they are.
    void longWordsGetBreakOpportunities()
    {
        QTextDocument doc;
        // "[PAYMENT_SCHEDULE] " is 19 characters, followed by a 150-character word and a
        // 64-character one.
        platform::readRtf("{\\rtf1 [PAYMENT_SCHEDULE] " + QByteArray("-1").repeated(75) + " " +
                              QByteArray("y").repeated(64) + "}",
                          &doc);
        const QString text = doc.toPlainText();
        QCOMPARE(text.count(kZeroWidthSpace), 2);
        // The first break comes after 64 characters of the long word, at 19 + 64 = 83.
        QCOMPARE(text.indexOf(kZeroWidthSpace), 19 + 64);
        // The second comes 64 characters later, past the first break: 19 + 64 + 1 + 64 = 148; the
        // remaining 22 characters need none.
        QCOMPARE(text.lastIndexOf(kZeroWidthSpace), 19 + 64 + 1 + 64);
        QVERIFY(text.startsWith("[PAYMENT_SCHEDULE] -1-1"));
        // A word of exactly 64 letters gets no break.
        QVERIFY(text.endsWith(" " + QString(64, 'y')));
    }

    void tabStopsStopAtSixtyFour()
    {
        QTextDocument doc;
        // A hundred right-aligned tab stops; the first 64 are kept.
        platform::readRtf("{\\rtf1\\pard" + QByteArray("\\tqr\\tx1440").repeated(100) + " a\\par}", &doc);
        const QList<QTextOption::Tab> tabs = doc.begin().blockFormat().tabPositions();
        QCOMPARE(tabs.size(), 64);
        QCOMPARE(tabs.last().type, QTextOption::RightTab);
    }

    // An exact line height is written as "\sl-N", never with two signs, and
    // reads back as the same height.
    void exactLineHeightRoundTrip()
    {
        QTextDocument doc;
        // The first paragraph's lowest-int exact height is bounded to 31,680 twips when read; the
        // second is an exact 360 twips.
        platform::readRtf("{\\rtf1\\pard\\sl-2147483648 Hostile.\\par\\pard\\sl-360\\slmult0 Exact.\\par}",
                          &doc);
        const QByteArray rtf = platform::writeRtf(&doc);
        // A bounded negative height must not be written with two minus signs.
        QVERIFY2(!rtf.contains("--"), rtf.constData());
        QTextDocument again;
        platform::readRtf(rtf, &again);
        QCOMPARE(again.toPlainText(), QString("Hostile.\nExact."));
        // The exact height type survives the round trip, and so do both heights.
        QCOMPARE(again.begin().blockFormat().lineHeightType(), int(QTextBlockFormat::FixedHeight));
        QCOMPARE(twipsOf(again.begin().blockFormat().lineHeight()), 31680);
        QCOMPARE(twipsOf(again.lastBlock().blockFormat().lineHeight()), 360);
    }

    void tooLargeIsRefused()
    {
        QTextDocument doc;
        doc.setPlainText("kept");
        // kMaxRtfBytes of text plus the RTF wrapper is over the limit.
        const QByteArray big = "{\\rtf1 " + QByteArray(platform::kMaxRtfBytes, 'x') + "}";
        try {
            platform::readRtf(big, &doc);
            QFAIL("no error");
        } catch (const platform::FileError& e) {
            QCOMPARE(QString::fromLocal8Bit(e.what()),
                     QString("The document is larger than 16 MB, more than the program opens."));
        }
        // The refused document leaves the target document's text unchanged.
        QCOMPARE(doc.toPlainText(), QString("kept"));
    }

    // What the layout could not place in reasonable time is refused at load
    // with a message naming it; each limit is well above a real lease.
    void tooMuchToLayOutIsRefused_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("holds");
        const QByteArray row = "\\trowd\\cellx2000\\cellx4000\\intbl a\\cell b\\cell\\row\n";
        // 5,001 rows, one more than the row limit.
        QTest::addRow("a long table") << "{\\rtf1 " + row.repeated(5001) + "}"
                                      << "more than 5,000 table rows";
        // Rows of 5,000 cells without \cellx; cells past the reader's cell limit join the last
        // cell, whose paragraphs exceed 1,000.
        QTest::addRow("a wide table")
            << "{\\rtf1 " +
                   ("\\trowd" + QByteArray("\\intbl c\\cell ").repeated(5000) + "\\row\n").repeated(2) + "}"
            << "a table cell of more than 1,000 paragraphs";
        // 334 rows of 60 cells make 20,040 cells.
        QTest::addRow("many cells")
            << "{\\rtf1 " +
                   ("\\trowd" + QByteArray("\\intbl c\\cell ").repeated(60) + "\\row\n").repeated(334) + "}"
            << "more than 20,000 table cells";
        // A cell 600 twips wide holding 60 sentences would lay out to a row more than 10 pages
        // tall.
        QTest::addRow("a row many pages tall")
            << "{\\rtf1 \\trowd\\cellx600\\cellx9000\\intbl " +
                   QByteArray("a long line in a narrow cell ").repeated(60) + "\\cell b\\cell\\row}"
            << "a table row of more than 10 pages";
        // 5,001 pairs of groups make 10,002 format changes in one paragraph.
        QTest::addRow("a paragraph of many small groups")
            << "{\\rtf1 " + QByteArray("{\\b a}{\\i b}").repeated(5001) + "\\par}"
            << "a paragraph of more than 10,000 changes of format";
        QTest::addRow("many paragraphs") << "{\\rtf1 " + QByteArray("p\\par ").repeated(50001) + "}"
                                         << "more than 50,000 paragraphs";
        // 400,001 five-character words make 2,000,005 characters.
        QTest::addRow("many characters") << "{\\rtf1 " + QByteArray("word ").repeated(400001) + "}"
                                         << "more than 2,000,000 characters";
    }
    void tooMuchToLayOutIsRefused()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, holds);
        QTextDocument doc;
        try {
            platform::readRtf(rtf, &doc);
            QFAIL("no error");
        } catch (const platform::FileError& e) {
            QCOMPARE(QString::fromLocal8Bit(e.what()),
                     "The document holds " + holds + ", more than the program lays out and prints.");
        }
    }

    // Just inside the limits everything loads.
    void atTheLimitsEverythingLoads()
    {
        const QByteArray row = "\\trowd\\cellx2000\\cellx4000\\intbl a\\cell b\\cell\\row\n";
        QTextDocument doc;
        // 5,000 rows and 4,999 pairs of format groups, each just at its limit.
        platform::readRtf("{\\rtf1 Before.\\par " + row.repeated(5000) + "\\pard " +
                              QByteArray("{\\b a}{\\i b}").repeated(4999) + "c\\par}",
                          &doc);
        QCOMPARE(doc.toPlainText().remove(kZeroWidthSpace),
                 "Before.\n" + QString("a\nb\n").repeated(5000) + QString("ab").repeated(4999) + "c");
    }

    // Many fonts switched often: every word keeps its font up to the cap of
    // the font table; fonts past it read as unknown ones do, and what is
    // written back names each kept font.
    void manyFontsSwitchedOften()
    {
        QByteArray rtf = "{\\rtf1\\deff0{\\fonttbl{\\f0 Base;}";
        // 1,200 fonts declared, more than the font table keeps.
        for (int i = 1; i < 1200; ++i)
            rtf += "{\\f" + QByteArray::number(i) + " Font" + QByteArray::number(i) + ";}";
        rtf += "}";
        QString expected;
        for (int w = 0; w < 12000; ++w) {
            // Word w uses font w * 7 % 1200, so fonts on both sides of the cap appear often; a
            // paragraph ends after every thousandth word except the last.
            rtf += "\\f" + QByteArray::number(w * 7 % 1200) + " w" + QByteArray::number(w) + " ";
            expected += "w" + QString::number(w) + " ";
            if (w % 1000 == 999 && w < 11999) {
                rtf += "\\par ";
                expected += "\n";
            }
        }
        QTextDocument doc;
        platform::readRtf(rtf + "}", &doc);
        QCOMPARE(doc.toPlainText(), expected);
        // w1 uses font 7, and w142 uses 994, since 142 * 7 = 994.
        QCOMPARE(family(formatOf(doc, "w1 ")), QString("Font7"));
        QCOMPARE(family(formatOf(doc, "w142 ")), QString("Font994"));
        // w143 uses 1001, past the cap, and so has no family.
        QCOMPARE(family(formatOf(doc, "w143 ")), QString()); // font 1001, past the cap: as an unknown one
        QTextDocument again;
        platform::readRtf(platform::writeRtf(&doc), &again);
        QCOMPARE(again.toPlainText(), expected);
        // The written file names the kept fonts, so the family survives a second read.
        QCOMPARE(family(formatOf(again, "w142 ")), QString("Font994"));
    }

    // PNG and JPEG pictures show where they stand, at their goal size, and
    // are written back.
    void picturesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QByteArray>("slip"); // after the picture's hex
        QTest::addRow("PNG") << QByteArray("PNG") << QByteArray();
        QTest::addRow("JPEG") << QByteArray("JPEG") << QByteArray();
        QTest::addRow("PNG, a nibble too many") << QByteArray("PNG") << QByteArray("7");
        QTest::addRow("JPEG, a nibble too many") << QByteArray("JPEG") << QByteArray("0");
    }
    void picturesRoundTrip()
    {
        QFETCH(QByteArray, format);
        QFETCH(QByteArray, slip);
        // A plain 40 by 30 image in one colour, saved as PNG or JPEG and embedded as hex.
        QImage logo(40, 30, QImage::Format_RGB32);
        logo.fill(QColor(200, 0, 0));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(logo.save(&buffer, format.constData()));
        const QByteArray blip = format == "PNG" ? "\\pngblip" : "\\jpegblip";
        // The goal size is 600 by 450 twips and \picscalex200 doubles the width to 1200; the
        // \nonshppict alternative and the metafile picture are not shown, so one object character
        // stands in the text.
        const QByteArray rtf = "{\\rtf1 Logo: {\\*\\shppict{\\pict" + blip +
                               "\\picw40\\pich30\\picwgoal600\\pichgoal450\\picscalex200 " + bytes.toHex() +
                               slip +
                               "}}{\\nonshppict{\\pict\\wmetafile8 0100}} {\\pict\\wmetafile8 0100}end.}";
        QTextDocument doc;
        platform::readRtf(rtf, &doc);
        // The blank before "end." is the one between the two groups.
        QCOMPARE(doc.toPlainText(), QString("Logo: \uFFFC end."));

        const QByteArray written = platform::writeRtf(&doc);
        // The written file keeps the picture in its own format.
        QVERIFY(written.contains(blip));
        QTextDocument again;
        platform::readRtf(written, &again);
        QCOMPARE(again.toPlainText(), doc.toPlainText());
        for (const QTextDocument* d : {&doc, &again}) {
            const QTextCharFormat f = formatOf(*d, QString(QChar::ObjectReplacementCharacter));
            QVERIFY(f.isImageFormat());
            const QTextImageFormat image = f.toImageFormat();
            QCOMPARE(twipsOf(image.width()), 1200);
            QCOMPARE(twipsOf(image.height()), 450);
            // The image is stored as a document resource under the format's name, and decodes to
            // the original pixel size.
            const QImage shown =
                QImage::fromData(d->resource(QTextDocument::ImageResource, QUrl(image.name())).toByteArray());
            QCOMPARE(shown.size(), QSize(40, 30));
            // A tolerance of 8 allows for JPEG's lossy compression.
            QVERIFY(qAbs(shown.pixelColor(20, 15).red() - 200) < 8);
        }
    }

    void damagedPicturesAreDropped()
    {
        QTextDocument doc;
        // A PNG cut after its signature, non-hex JPEG data and a \bin picture whose four bytes are
        // braces are each dropped, while the letters around them stay.
        platform::readRtf("{\\rtf1 a{\\pict\\pngblip 89504e470d0a1a0a}b{\\pict\\jpegblip zz}c"
                          "{\\pict\\pngblip\\bin4 \\}{}}d}",
                          &doc);
        QCOMPARE(doc.toPlainText(), QString("abcd"));
    }

    // Pictures that would not decode within the image allocation limit are
    // dropped at load rather than printed as a broken-image sign.
    void picturesOverTheImageLimitAreDropped()
    {
        const int limit = QImageReader::allocationLimit();
        // The limit is in megabytes; pictures whose decoded size would pass it are dropped.
        QImageReader::setAllocationLimit(128);
        QTextDocument doc;
        // The headers of a 6000 x 6000 PNG of 8-bit RGB, and a 4200 x 4200 one of 16-bit RGBA.
        platform::readRtf(
            "{\\rtf1 a{\\pict\\pngblip "
            "89504e470d0a1a0a0000000d49484452000017700000177008020000006c361014}b{\\pict\\pngblip "
            "89504e470d0a1a0a0000000d494844520000106800001068100600000084a431e7}c}",
            &doc);
        // The global limit is restored before comparing, so a failing comparison does not leave it
        // changed for later tests.
        QImageReader::setAllocationLimit(limit);
        QCOMPARE(doc.toPlainText(), QString("abc"));
    }

    // Cells stay side by side, each with its own paragraphs, and are written
    // back as a table.
    void tablesRoundTrip()
    {
        // Two rows of two cells; the first row has a bottom border, and cells of the first row
        // hold two paragraphs each.
        const QByteArray rtf =
            "{\\rtf1{\\fonttbl{\\f0 Arial;}}Signed:\\par"
            "\\trowd\\trgaph108\\clbrdrb\\brdrs\\cellx4320\\cellx8640"
            "\\pard\\intbl Lessor\\par Name: ____\\cell\\pard\\intbl Lessee\\par Name: ____\\cell\\row"
            "\\trowd\\trgaph108\\cellx4320\\cellx8640\\pard\\intbl Date\\cell\\cell\\row"
            "\\pard After the table.\\par}";
        QTextDocument doc;
        platform::readRtf(rtf, &doc);
        QTextDocument again;
        platform::readRtf(platform::writeRtf(&doc), &again);
        for (const QTextDocument* d : {&doc, &again}) {
            // Block 1 is the first cell, after the "Signed:" paragraph.
            QTextCursor c(d->findBlockByNumber(1));
            const QTextTable* table = c.currentTable();
            QVERIFY(table);
            QCOMPARE(table->rows(), 2);
            QCOMPARE(table->columns(), 2);
            QCOMPARE(table->format().border(), 1.0);
            // The second column's width is 8640 - 4320 twips.
            QCOMPARE(twipsOf(table->format().columnWidthConstraints().at(1).rawValue()), 4320);
            const auto cellText = [&](int r, int col) {
                QTextCursor cc = table->cellAt(r, col).firstCursorPosition();
                cc.setPosition(table->cellAt(r, col).lastPosition(), QTextCursor::KeepAnchor);
                // The cell's text from its first to its last position, with paragraph ends shown
                // as '\n'.
                return cc.selectedText().replace(QChar::ParagraphSeparator, '\n');
            };
            QCOMPARE(cellText(0, 0), QString("Lessor\nName: ____"));
            QCOMPARE(cellText(0, 1), QString("Lessee\nName: ____"));
            QCOMPARE(cellText(1, 0), QString("Date"));
            QCOMPARE(cellText(1, 1), QString());
            QCOMPARE(d->firstBlock().text(), QString("Signed:"));
            QCOMPARE(d->lastBlock().text(), QString("After the table."));
            QVERIFY(!QTextCursor(d->lastBlock()).currentTable());
        }
        QCOMPARE(describe(again), describe(doc));
    }

    void roundTripKeepsEveryFormat()
    {
        QTextDocument doc;
        buildSample(doc);
        const QByteArray rtf = platform::writeRtf(&doc);
        QTextDocument again;
        platform::readRtf(rtf, &again);
        // The list of formats must match block by block and fragment by fragment.
        QCOMPARE(describe(again), describe(doc));
        QCOMPARE(again.toPlainText(), doc.toPlainText());
        // And a second trip writes the same bytes.
        const QByteArray second = platform::writeRtf(&again);
        // Writing what was read gives the same bytes; when it does not, comparing the lines shows
        // where they differ.
        if (second != rtf)
            QCOMPARE(QString::fromLatin1(second).split('\n'), QString::fromLatin1(rtf).split('\n'));
    }

    void roundTripOfAFixture()
    {
        QTextDocument doc;
        platform::readRtf(fixture("agreement_wordprocessor.rtf"), &doc);
        QTextDocument again;
        platform::readRtf(platform::writeRtf(&doc), &again);
        QCOMPARE(describe(again), describe(doc));
    }

    void emptyDocumentRoundTrip()
    {
        QTextDocument doc;
        QTextDocument again;
        // An empty document is written and read back as one empty block.
        platform::readRtf(platform::writeRtf(&doc), &again);
        QCOMPARE(again.blockCount(), 1);
        QVERIFY(again.isEmpty());
    }

    void writerEscapes()
    {
        QTextDocument doc;
        doc.setPlainText(QString::fromUtf8("a\\b {c} é “d” 😀"));
        const QByteArray rtf = platform::writeRtf(&doc);
        // Every byte the writer puts out is below 128.
        for (char c : rtf)
            QVERIFY2(uchar(c) < 0x80, "the writer writes ASCII only");
        QVERIFY(rtf.contains("a\\\\b \\{c\\} \\u233? \\u8220?d\\u8221? \\u-10179?\\u-8704?"));
    }

    void notRtfIsRefused()
    {
        QTextDocument doc;
        doc.setPlainText("kept");
        // Bytes without an RTF header are refused and leave the target's text in place.
        QVERIFY_THROWS_EXCEPTION(platform::FileError, platform::readRtf("plain text", &doc));
        QCOMPARE(doc.toPlainText(), QString("kept"));
        // A byte order mark and line breaks before the header are allowed.
        QVERIFY(platform::looksLikeRtf("\xEF\xBB\xBF\r\n{\\rtf1 x}"));
    }

    // unrtf, an independent reader, finds our text and formats in what we write.
    void anotherReaderReadsWhatWeWrite()
    {
        // The check needs the unrtf program and is skipped without it.
        const QString unrtf = QStandardPaths::findExecutable("unrtf");
        if (unrtf.isEmpty())
            QSKIP("unrtf is not installed");
        QTextDocument doc;
        buildSample(doc);
        QTemporaryDir dir;
        const QString path = dir.filePath("sample.rtf");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(platform::writeRtf(&doc));
        f.close();

        QProcess text;
        text.start(unrtf, {"--text", path});
        QVERIFY(text.waitForFinished(30000));
        QCOMPARE(text.exitCode(), 0);
        const QString plain = QString::fromUtf8(text.readAllStandardOutput());
        // Braces and backslash read as text, so the writer's escapes are understood.
        QVERIFY2(plain.contains("LEASE {AGREEMENT} \\ No. 7"), qPrintable(plain));
        QVERIFY2(plain.contains("italic red underlined marked"), qPrintable(plain));
        // Its text form shows a character it cannot map as one "?": exactly one
        // between "it" and "s" tells that it skipped our fallback characters.
        QVERIFY2(plain.contains("Caf"), qPrintable(plain));
        QVERIFY2(plain.contains(QRegularExpression("it.s . ok.now")), qPrintable(plain));
        QVERIFY2(plain.contains("Second page"), qPrintable(plain));

        QProcess html;
        html.start(unrtf, {"--html", path});
        QVERIFY(html.waitForFinished(30000));
        const QString markup = QString::fromUtf8(html.readAllStandardOutput());
        // The HTML output shows bold, italic, superscript and subscript where the sample put them.
        QVERIFY2(markup.contains(QRegularExpression("<b>\\s*LEASE")), qPrintable(markup));
        QVERIFY2(markup.contains(QRegularExpression("<i>.*italic red underlined")), qPrintable(markup));
        QVERIFY2(markup.contains(QRegularExpression("<sup>\\s*2")), qPrintable(markup));
        QVERIFY2(markup.contains(QRegularExpression("<sub>\\s*n")), qPrintable(markup));
    }
};

ZV_TEST_MAIN(TestRtf)
#include "tst_rtf.moc"
