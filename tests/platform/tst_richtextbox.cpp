/*
 * Tests the rich text box, its printing and the printer list it prints to. Each test slot fills a
 * platform::RichTextBox from RTF or plain text, then edits, saves, loads or prints it, and checks
 * text, formats, caret, page counts or where the words land. The printing tests register named
 * printers through setPrinterStandIns so that printing writes a PDF file. That file is then
 * measured through QPdfDocument, or read word by word with the pdftotext tool, which some tests
 * need and skip without. The cleanup slot clears that printer list after each test, so no test
 * sees another's printers.
 */
#include "platform/FileError.h"
#include "platform/Printers.h"
#include "platform/rtf/RichTextBox.h"
#include "platform/rtf/RtfPrint.h"
#include "support/Fixture.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfDocument>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The template whose plain text is "[CLIENT] leases from [company] for [days] days.": the
// placeholder before "leases" is bold in font 0, the one after "from" is italic in font 1, and the
// rest is plain font 0 at 12 points (\fs24 counts half points).
const QByteArray kTemplate = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}"
                             "\\pard\\f0\\fs24 {\\b [CLIENT]} leases from {\\i\\f1 [company]} "
                             "for [days] days.\\par}";

// Returns the character format of the one character at position, whichever format the characters
// around it have.
QTextCharFormat formatAt(const QTextDocument* doc, int position)
{
    // QTextCursor needs a non-const document; the cursor only reads from it.
    QTextCursor c(const_cast<QTextDocument*>(doc));
    c.setPosition(position);
    // The selection is needed because a cursor without one reports the format of the character
    // before its position, not the one at it.
    c.setPosition(position + 1, QTextCursor::KeepAnchor);
    return c.charFormat();
}

// One word of pdftotext's output: its text, its box in PDF points with y growing downwards, and
// the page it stands on, counted from 1.
struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;
    int page;
};

// The words of a PDF with their boxes in points, through pdftotext -bbox.
QList<Word> pdfWords(const QString& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    // A tool that does not finish within a minute gives an empty list, and the comparisons of the
    // calling test then fail.
    if (!p.waitForFinished(60000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<Word> words;
    int page = 0;
    // One alternation matches both a page start and a word, so the matches come in document order
    // and each word can be given the count of pages opened before it.
    static const QRegularExpression re(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Page elements only advance the counter, so the first page's words get page 1.
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        words << Word{m.captured(5),
                      m.captured(1).toDouble(),
                      m.captured(2).toDouble(),
                      m.captured(3).toDouble(),
                      m.captured(4).toDouble(),
                      page};
    }
    return words;
}

// The page count of a PDF file as QPdfDocument reads it.
int pdfPages(const QString& pdf)
{
    QPdfDocument doc;
    doc.load(pdf);
    return doc.pageCount();
}

// Returns count numbered lines of the same sentence joined by '\n', which setPlainText turns into
// count paragraphs; a count of 0 gives an empty string and so an empty box.
QString paragraphs(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Paragraph %1 of the lease: the lessee keeps the coach clean and returns it "
                                "on the agreed day.")
                     .arg(i);
    return lines.join('\n');
}

} // namespace

// QtTest runs each private slot as a test; a slot named with "_data" supplies the rows that the
// slot of the same name fetches, and the test runs once per row.
class TestRichTextBox : public QObject {
    Q_OBJECT
private slots:
    // setPrinterStandIns sets a list of printers that outlives the test, so it is emptied after
    // every test function.
    void cleanup() { platform::clearPrinterStandIns(); }

    // Find returns the start of the match or -1, and selects the match in the box, as selStart and
    // selLength show.
    void findIgnoresCaseAndWholeWords()
    {
        platform::RichTextBox box;
        box.setTextRTF(kTemplate);
        QCOMPARE(box.Find("[client]"), 0);
        QCOMPARE(box.selStart(), 0);
        QCOMPARE(box.selLength(), 8);
        // The second argument is where the search starts: "[company]" begins at 21, after
        // "[CLIENT] " (9), "leases " (7) and "from " (5); the upper-case pattern still finds it.
        QCOMPARE(box.Find("[COMPANY]", 1), 21);
        QCOMPARE(box.textCursor().selectedText(), QString("[company]"));
        // Matches may lie inside a longer word: "ease" is found at 10, one after the "l" of
        // "leases" at 9.
        QCOMPARE(box.Find("ease"), 10); // inside "leases"
        // Starting at 1 passes the only "[CLIENT]" at 0, and the search does not wrap round to it.
        QCOMPARE(box.Find("[client]", 1), -1);
        QCOMPARE(box.Find("[TOTAL_DAYS]"), -1);
    }

    // replaceSelection puts the new text where the selection was, in the format of the first
    // replaced character.
    void replacementTakesTheReplacedTextsFormat()
    {
        platform::RichTextBox box;
        box.setTextRTF(kTemplate);
        QCOMPARE(box.Find("[CLIENT]"), 0);
        box.replaceSelection("Acme Touring LLC");
        QCOMPARE(box.text(), QString("Acme Touring LLC leases from [company] for [days] days."));
        // The 16 letters of the replacement stand at 0 to 15 and are all bold, like "[CLIENT]"
        // was; position 16 is the old blank, which stays plain.
        QCOMPARE(formatAt(box.document(), 0).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(box.document(), 15).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatAt(box.document(), 16).fontWeight(), int(QFont::Normal)); // the blank after it
        // The caret stands after the inserted text.
        QCOMPARE(box.textCursor().position(), 16);

        // The second replacement takes the italic and the font of "[company]", not the bold of the
        // first one.
        const int at = box.Find("[company]");
        box.replaceSelection("Coach Leasing");
        const QTextCharFormat f = formatAt(box.document(), at);
        QVERIFY(f.fontItalic());
        QCOMPARE(f.fontFamilies().toStringList(), QStringList{"Arial"});
    }

    void lineBreaksBecomeOneParagraphEach_data()
    {
        QTest::addColumn<QString>("replacement");
        // Both line endings give the same result: each break starts a new paragraph, and no
        // carriage return is left in the text.
        QTest::addRow("CR LF") << "one\r\ntwo\r\n";
        QTest::addRow("LF") << "one\ntwo\n";
    }
    void lineBreaksBecomeOneParagraphEach()
    {
        QFETCH(QString, replacement);
        platform::RichTextBox box;
        box.setTextRTF(kTemplate);
        box.Find("[days]");
        box.replaceSelection(replacement);
        // The one paragraph of the template plus two breaks makes three blocks; text() shows each
        // paragraph end as '\n'.
        QCOMPARE(box.document()->blockCount(), 3);
        QCOMPARE(box.text(), QString("[CLIENT] leases from [company] for one\ntwo\n days."));
    }

    void tabsStayTabs()
    {
        platform::RichTextBox box;
        box.setTextRTF(kTemplate);
        box.Find("[days]");
        // Two tabs in a row are kept as two tab characters, not turned into blanks or new
        // paragraphs.
        box.replaceSelection("Invoice 12\t\tDue: 03/01/2026");
        QVERIFY(box.text().contains("Invoice 12\t\tDue: 03/01/2026 days."));
    }

    void savesAndLoadsFiles()
    {
        QTemporaryDir dir;
        platform::RichTextBox box;
        box.setTextRTF(kTemplate);
        // The same path is written twice below, so the second save must overwrite the first.
        const QString path = dir.filePath("12.rtf");
        box.SaveFile(path);
        platform::RichTextBox other;
        other.LoadFile(path);
        QCOMPARE(other.text(), box.text());
        // The bold of the first placeholder comes back from the saved file, so the save keeps
        // formats, not just text.
        QCOMPARE(formatAt(other.document(), 0).fontWeight(), int(QFont::Bold));
        // Saving again replaces the file.
        box.Find("[days]");
        // A changed box saved over the old file must read back with the change.
        box.replaceSelection("15");
        box.SaveFile(path);
        other.LoadFile(path);
        QVERIFY(other.text().endsWith("for 15 days."));
    }

    void fileErrorsLeaveTheBoxAsItWas()
    {
        QTemporaryDir dir;
        platform::RichTextBox box;
        box.setTextRTF(kTemplate);
        const QString before = box.text();
        // A missing file, a file without an RTF header and a folder that does not exist each throw
        // FileError.
        QVERIFY_THROWS_EXCEPTION(platform::FileError, box.LoadFile(dir.filePath("missing.rtf")));
        QFile plain(dir.filePath("plain.rtf"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("Just text, no rich text header.");
        plain.close();
        QVERIFY_THROWS_EXCEPTION(platform::FileError, box.LoadFile(plain.fileName()));
        // The failed loads leave the text the box had before them.
        QCOMPARE(box.text(), before);
        QVERIFY_THROWS_EXCEPTION(platform::FileError, box.SaveFile(dir.filePath("no/such/folder/1.rtf")));
    }

    // The example of a printer whose printable area begins a quarter inch in.
    void drawingRectangle_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<platform::TwipRect>("rect");
        // With 1440-twip margins and a printable area 360 twips in, the rectangle is measured from
        // that area: 1440 - 360 = 1080 on the left and top, 12240 - 1440 - 360 = 10440 and 15840 -
        // 1440 - 360 = 14040 on the right and bottom, for a 12240 by 15840 twip page.
        QTest::addRow("quarter inch")
            << 360 << platform::TwipRect{1080, 1080, 12240 - 1440 - 360, 15840 - 1440 - 360};
        QTest::addRow("no offset") << 0 << platform::TwipRect{1440, 1440, 12240 - 1440, 15840 - 1440};
    }
    void drawingRectangle()
    {
        QFETCH(int, offset);
        QFETCH(platform::TwipRect, rect);
        // The arguments are the four margins, the two offsets of the printable area and the
        // paper's width and height, all in twips.
        QCOMPARE(platform::drawingRect(1440, 1440, 1440, 1440, offset, offset, 12240, 15840), rect);
    }

    void deviceLengthsRoundHalfToEven_data()
    {
        QTest::addColumn<double>("pixels");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("twips");
        // Twips are pixels * 1440 / dpi: 300 pixels at 1200 dpi give exactly 360.
        QTest::addRow("quarter inch at 1200") << 300.0 << 1200 << 360;
        // Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.6 rounds
        // up to 3.
        QTest::addRow("2.5 to 2") << 2.5 << 1440 << 2;
        QTest::addRow("3.5 to 4") << 3.5 << 1440 << 4;
        QTest::addRow("2.6 to 3") << 2.6 << 1440 << 3;
        // One pixel at 600 dpi is 1440 / 600 = 2.4 twips, which rounds to 2.
        QTest::addRow("one pixel at 600") << 1.0 << 600 << 2; // 2.4
    }
    void deviceLengthsRoundHalfToEven()
    {
        QFETCH(double, pixels);
        QFETCH(int, dpi);
        QFETCH(int, twips);
        QCOMPARE(platform::deviceToTwips(pixels, dpi), twips);
    }

    void printerStandIns()
    {
        QTemporaryDir dir;
        platform::setPrinterStandIns(
            {{"Office Laser", dir.filePath("a.pdf")}, {"Front Desk", dir.filePath("b.pdf")}}, "Front Desk");
        // printerNames keeps the order in which the printers were given.
        QCOMPARE(platform::printerNames(), QStringList({"Office Laser", "Front Desk"}));
        QCOMPARE(platform::defaultPrinterName(), QString("Front Desk"));
        QVERIFY(platform::printerNamed("Office Laser"));
        // Lookup by name is case-sensitive, and an unknown name gives an empty pointer.
        QVERIFY(!platform::printerNamed("office laser"));
        // An empty list with an empty default removes every printer and the default.
        platform::setPrinterStandIns({}, QString());
        QVERIFY(platform::printerNames().isEmpty());
        QVERIFY(platform::defaultPrinterName().isEmpty());
    }

    // The page count follows the length of the text; an empty box prints one page.
    void pagesFollowTheText_data()
    {
        QTest::addColumn<int>("paragraphCount");
        QTest::addColumn<bool>("pageBreak");
        QTest::addColumn<int>("pages");
        // An empty box still prints one page.
        QTest::addRow("empty") << 0 << false << 1;
        QTest::addRow("one page") << 5 << false << 1;
        // 62 paragraphs in a 12-point serif font between one-inch margins fill two pages and part
        // of a third.
        QTest::addRow("about two and a half pages") << 62 << false << 3;
        // Two short paragraphs fit one page, so the second page can only come from the break
        // placed before the last paragraph.
        QTest::addRow("a page break") << 2 << true << 2;
    }
    void pagesFollowTheText()
    {
        QFETCH(int, paragraphCount);
        QFETCH(bool, pageBreak);
        QFETCH(int, pages);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("job.pdf");
        // The printer named "PDF" writes its job to this file, which the test reads back after
        // printing.
        platform::setPrinterStandIns({{"PDF", pdf}}, "PDF");
        platform::RichTextBox box;
        box.document()->setDefaultFont(QFont("DejaVu Serif", 12));
        box.setPlainText(paragraphs(paragraphCount));
        if (pageBreak) {
            QTextCursor c(box.document()->lastBlock());
            QTextBlockFormat f = c.blockFormat();
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.setBlockFormat(f);
        }
        // The document's HTML before printing, to show that PrintRTF lays out the text without
        // changing the box.
        const QString before = box.toHtml();
        auto printer = platform::printerNamed("PDF");
        // PrintRTF takes the four margins in twips and returns the number of pages it printed,
        // which must match the page count of the written file.
        QCOMPARE(platform::PrintRTF(&box, 1440, 1440, 1440, 1440, printer.get()), pages);
        // The printer is released before the file is opened, so the PDF is read only once the
        // printer is gone.
        printer.reset();
        QCOMPARE(pdfPages(pdf), pages);
        QCOMPARE(box.toHtml(), before); // the box is not changed
    }

    // A page break starts exactly one new page, whatever stands around it:
    // an empty paragraph before it, the paragraph reset after it.
    void pageBreakStartsOnePage_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("dpi");
        // Two paragraphs with a page break between them, the simplest case.
        const QByteArray plain = "Page one.\\par\\page Page two: signatures.\\par";
        // The first page full to its last line, so that the empty paragraph
        // before the break spills onto the next page.
        const QByteArray full = "\\pard\\sl-12900\\slmult0 A full page.\\par\\pard\\par\n\\page Page two.\\par";
        // The same text in the form the writer saves it, with an empty paragraph before the break
        // and the paragraph format reset after it.
        const QByteArray saved = "\\pard\\plain\\ql{\\f1\\fs24 Page one.}\\f1\\fs24\\par\n"
                                 "\\pard\\plain\\ql\\f1\\fs24\\par\n\\page\n"
                                 "\\pard\\plain\\ql{\\f1\\fs24 Page two: signatures.}\\f1\\fs24\\par\n";
        // Each of the three bodies is tried on three paper sizes at a screen and a printer
        // resolution: 18 rows.
        for (int paper : {int(QPageSize::Letter), int(QPageSize::A4), int(QPageSize::Legal)})
            for (int dpi : {96, 1200}) {
                QTest::addRow("plain %d %d", paper, dpi) << plain << paper << dpi;
                QTest::addRow("saved %d %d", paper, dpi) << saved << paper << dpi;
                QTest::addRow("full first page %d %d", paper, dpi) << full << paper << dpi;
            }
    }
    void pageBreakStartsOnePage()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, paper);
        QFETCH(int, dpi);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("job.pdf");
        platform::RichTextBox box;
        box.setTextRTF("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}{\\f1 DejaVu Serif;}}\n" + body +
                       "}");
        // A printer made here rather than from the printer list, so that paper size and resolution
        // can be set per row.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setResolution(dpi);
        // A printable area a quarter inch in on every side, inside the one-inch margins PrintRTF
        // is given.
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::PageSizeId(paper)), QPageLayout::Portrait,
                                           QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
        // Every body must give exactly two pages: the break must neither be lost nor add a blank
        // page.
        QCOMPARE(platform::PrintRTF(&box, 1440, 1440, 1440, 1440, printer.get()), 2);
        printer.reset();
        QCOMPARE(pdfPages(pdf), 2);
    }

    // A template the reader refuses part-way leaves the box as it was.
    void aRefusedTemplateLeavesTheBoxAsItWas()
    {
        platform::RichTextBox box;
        box.setTextRTF(kTemplate);
        const QString before = box.text();
        // 50,001 paragraphs exceed the reader's paragraph limit, so setTextRTF throws FileError.
        QVERIFY_THROWS_EXCEPTION(
            platform::FileError,
            box.setTextRTF("{\\rtf1 Text.\\par " + QByteArray("p\\par ").repeated(50001) + "}"));
        // The refused template leaves the earlier text in place.
        QCOMPARE(box.text(), before);
        // The box still takes a template after a refused one.
        box.setTextRTF("{\\rtf1 Next.}");
        QCOMPARE(box.text(), QString("Next."));
    }

    // A long table prints every row, page after page: never a blank page.
    void aLongTablePrintsEveryRow()
    {
        // The word positions come from pdftotext; without the tool the test cannot check them.
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("job.pdf");
        platform::setPrinterStandIns({{"PDF", pdf}}, "PDF");
        // A thousand two-cell rows between a paragraph before and one after; the table runs over
        // many pages.
        QByteArray rtf = "{\\rtf1 Before.\\par ";
        for (int r = 1; r <= 1000; ++r)
            rtf += "\\trowd\\cellx2000\\cellx4000\\intbl row" + QByteArray::number(r) + "\\cell cell" +
                   QByteArray::number(r) + "\\cell\\row\n";
        platform::RichTextBox box;
        box.setTextRTF(rtf + "\\pard After.\\par}");
        auto printer = platform::printerNamed("PDF");
        const int pages = platform::PrintRTF(&box, 1440, 1440, 1440, 1440, printer.get());
        printer.reset();
        // The table needs more than 20 pages, so it breaks across pages many times.
        QVERIFY(pages > 20);
        const QList<Word> words = pdfWords(pdf);
        QStringList text;
        for (const Word& w : words)
            text << w.text;
        QStringList expected{"Before."};
        for (int r = 1; r <= 1000; ++r)
            expected << "row" + QString::number(r) << "cell" + QString::number(r);
        expected << "After.";
        // Every word appears once and in order, so no row is lost or printed twice at a page
        // break.
        QCOMPARE(text, expected);
        // The last word lies on the last page, so no blank page follows the text.
        QCOMPARE(words.last().page, pages);
    }

    // A paragraph of the lowest exact line height leaves the rest of the page printed.
    void hostileLineHeightPrintsTheText()
    {
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("job.pdf");
        platform::setPrinterStandIns({{"PDF", pdf}}, "PDF");
        platform::RichTextBox box;
        // The lowest int as an exact line height; the reader bounds it, so the paragraph gets a
        // large but finite height.
        box.setTextRTF("{\\rtf1 Before the hostile line.\\par\\sl-2147483648 Hostile.\\par\\pard After it.\\par}");
        auto printer = platform::printerNamed("PDF");
        platform::PrintRTF(&box, 1440, 1440, 1440, 1440, printer.get());
        printer.reset();
        const QList<Word> words = pdfWords(pdf);
        QStringList text;
        for (const Word& w : words)
            text << w.text;
        // The paragraphs before and after the hostile one are printed, as is the hostile line
        // itself.
        QCOMPARE(text.join(' '), QString("Before the hostile line. Hostile. After it."));
        // The text starts on the first page, so the hostile paragraph pushes no blank page before
        // it.
        QCOMPARE(words.first().page, 1);
    }

    // Checked through pdftotext: every word lies inside one-inch margins from
    // the paper's edges (US Letter: 612 by 792 points), whatever the printer's
    // printable area.
    void textStaysInsideTheMargins_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addRow("no offset") << 0.0;
        QTest::addRow("quarter inch") << 0.25;
        QTest::addRow("half inch") << 0.5;
    }
    void textStaysInsideTheMargins()
    {
        QFETCH(double, offset);
        if (QStandardPaths::findExecutable("pdftotext").isEmpty())
            QSKIP("pdftotext is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("job.pdf");
        // The third field is how far in, in inches, the printer's printable area begins.
        platform::setPrinterStandIns({{"PDF", pdf, offset}}, "PDF");
        platform::RichTextBox box;
        box.document()->setDefaultFont(QFont("DejaVu Serif", 12));
        box.setPlainText(paragraphs(62));
        QTextCursor c(box.document());
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        // Right alignment on the first paragraph pushes its lines to the right margin, so the
        // right-hand bound is reached by text and not just allowed.
        c.setBlockFormat(right);
        auto printer = platform::printerNamed("PDF");
        QCOMPARE(platform::PrintRTF(&box, 1440, 1440, 1440, 1440, printer.get()), 3);
        printer.reset();
        const QList<Word> words = pdfWords(pdf);
        QVERIFY(words.size() > 500);
        // The smallest box that holds every word on every page, in points.
        double left = 1e9, top = 1e9, right_ = 0, bottom = 0;
        for (const Word& w : words) {
            left = qMin(left, w.xMin);
            top = qMin(top, w.yMin);
            right_ = qMax(right_, w.xMax);
            bottom = qMax(bottom, w.yMax);
        }
        // The text reaches the margins, and goes no further.
        QVERIFY2(left >= 72 - 0.5 && left < 72 + 2, qPrintable(QString::number(left)));
        // 72 points are one inch, and 540 and 720 are one inch in from the 612 and 792 point paper
        // edges; the top may lie up to 6 points lower and the bottom up to 40 points higher, as
        // line boxes and the last line of a page do not reach the margin exactly.
        QVERIFY2(top >= 72 - 0.5 && top < 72 + 6, qPrintable(QString::number(top)));
        QVERIFY2(right_ <= 540 + 0.5 && right_ > 540 - 2, qPrintable(QString::number(right_)));
        QVERIFY2(bottom <= 720 + 0.5 && bottom > 720 - 40, qPrintable(QString::number(bottom)));
        // The first word on the first page is the first word of the text, so nothing is printed
        // before it.
        QCOMPARE(words.first().text, QString("Paragraph"));
        QCOMPARE(words.last().page, 3);
    }
};

ZV_TEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
