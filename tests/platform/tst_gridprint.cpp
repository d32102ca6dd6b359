/*
 * Tests how a grid is printed: the job settings applied to a printer, the printed text checked
 * against a PDF file, and the printer or file picked from a scripted print dialog. Each test sets
 * its own list of known printers and a default printer through setPrinterStandIns. The test then
 * prints and reads back the PDF text or page count. cleanup clears that list after every test
 * function.
 */
#include "platform/FileError.h"
#include "platform/Grid.h"
#include "platform/Printers.h"
#include "support/Fixture.h"
#include "support/PdfText.h"

#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>

using platform::Grid;

// Printing a grid: the job's settings, the cells as shown, hidden columns
// left out, and the header row on every page.
class TestGridPrint : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    // QTest runs this after each test function, so one test's printer list never reaches the next.
    void cleanup() { platform::clearPrinterStandIns(); }

    void jobSettings_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<double>("margin");
        QTest::addColumn<int>("expectedOrientation");
        QTest::addColumn<double>("expectedMarginPt");
        QTest::addRow("portrait, the printer's minimum")
            << int(Grid::Portrait) << 0.5 << int(QPageLayout::Portrait) << 0.025;
        // 1440 / 20 = 72 pt, one inch.
        QTest::addRow("landscape, one inch")
            << int(Grid::Landscape) << 1440.0 << int(QPageLayout::Landscape) << 72.0;
    }
    void jobSettings()
    {
        QFETCH(int, orientation);
        QFETCH(double, margin);
        QFETCH(int, expectedOrientation);
        QFETCH(double, expectedMarginPt);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath("job.pdf"));
        // Read before preparePrint, because the applied margins are clamped up to these minimums.
        const QMarginsF least = printer.pageLayout().minimumMargins();
        Grid::preparePrint(printer, "Bus Expense Navigator", orientation, margin, margin);
        QCOMPARE(printer.docName(), QString("Bus Expense Navigator"));
        QCOMPARE(int(printer.pageLayout().orientation()), expectedOrientation);
        const QMarginsF m = printer.pageLayout().margins(QPageLayout::Point);
        // The 0.01 tolerance absorbs rounding from converting the layout to points.
        QVERIFY(qAbs(m.left() - std::max(least.left(), expectedMarginPt)) < 0.01);
        QVERIFY(qAbs(m.top() - std::max(least.top(), expectedMarginPt)) < 0.01);
    }

    void printsShownTextWithoutHiddenColumnsOnEveryPage()
    {
        Grid grid;
        grid.setCols(3);
        // The grid starts empty, so rows come only from addItem, and the first one is the header.
        grid.setRows(0);
        grid.addItem("Name\tSecret\tAmount");
        for (int i = 0; i < 120; ++i)
            grid.addItem(QStringLiteral("row %1\thidden%1\t1234.5").arg(i));
        grid.setFixedRows(1);
        grid.setColHidden(1, true);
        grid.setColFormat(2, "$#,###.##");
        grid.autoSize(0, 2);
        const QString pdf = m_dir.filePath("grid.pdf");
        // A single known printer, also the default, whose output goes to this PDF.
        platform::setPrinterStandIns({{"Office", pdf, 0.25}}, "Office");
        // Without the dialog, the grid goes to the default printer.
        QVERIFY(grid.PrintGrid("Grid", false, Grid::Portrait, 0.5, 0.5));
        const QString text = testsupport::pdfText(pdf);
        QVERIFY(text.contains("row 0") && text.contains("row 119"));
        QVERIFY(text.contains("$1,234.5"));
        QVERIFY(!text.contains("hidden"));
        const int pages = testsupport::pdfPageCount(pdf);
        QVERIFY(pages > 1);
        // "Name" appears nowhere but the fixed header row, so its count equals the page count only
        // if the header repeats on each page.
        QCOMPARE(text.count("Name"), pages);
    }

    // The print dialog's answer: a known printer, its print to file (a path),
    // or a name the system does not know, reported and never made a file.
    void printsToTheChosenPrinterOrFile_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("printed"); // the file that must hold the grid
        QTest::addColumn<QString>("error");
        QTest::newRow("printer") << "Office" << "office.pdf" << "";
        QTest::newRow("print to file") << "%dir/chosen.pdf" << "chosen.pdf" << "";
        QTest::newRow("unknown printer") << "Nowhere" << "" << "The printer Nowhere does not exist.";
    }

    void printsToTheChosenPrinterOrFile()
    {
        QFETCH(QString, choice);
        QFETCH(QString, printed);
        QFETCH(QString, error);
        Grid grid;
        grid.setCols(1);
        grid.addItem("cell text");
        platform::setPrinterStandIns({{"Office", m_dir.filePath("office.pdf"), 0.25}}, "Office");
        QFile::remove(m_dir.filePath(printed));
        QString thrown;
        {
            testsupport::FileDialogScript printers;
            // The scripted dialog answers with this choice, with %dir turned into the temporary
            // directory.
            printers.answer(choice.replace("%dir", m_dir.path()));
            try {
                // When nothing is thrown, thrown stays empty, which matches the rows whose error
                // is "".
                grid.PrintGrid("Grid", true, Grid::Portrait, 0.5, 0.5);
            } catch (const platform::FileError& e) {
                thrown = QString::fromLocal8Bit(e.what());
            }
        }
        QCOMPARE(thrown, error);
        if (!printed.isEmpty())
            QVERIFY(testsupport::pdfText(m_dir.filePath(printed)).contains("cell text"));
        // An unknown printer name must not be created as a relative file in the working directory.
        QVERIFY(!QFile::exists("Nowhere"));
    }

    void withoutAPrinterNothingIsPrinted()
    {
        Grid grid;
        grid.setCols(1);
        // No printers and no default, so PrintGrid must report failure.
        platform::setPrinterStandIns({}, QString());
        QVERIFY(!grid.PrintGrid("Grid", false, Grid::Portrait, 0.5, 0.5));
    }
};

ZV_TEST_MAIN(TestGridPrint)
#include "tst_gridprint.moc"
