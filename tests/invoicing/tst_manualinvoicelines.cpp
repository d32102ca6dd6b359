/*
 * Checks the pure rules behind manual invoice lines, with no database or application object. These
 * cover the account list and its tax flags, how quantity and rate text become an extension, and
 * the fifteen grid cells built for a new line or written back over an existing one. They also
 * cover the rounded totals and the conversion between cells and a stored InvoiceItem. Each test
 * feeds text as typed into the grid or editor and compares the exact cell strings or values that
 * come back, and the data-driven slots pair each input with its expected result.
 */
#include "invoicing/ManualInvoiceLines.h"
#include "platform/TextFormat.h"

#include <QtTest>

using namespace invoicing;

namespace {

// The editor holding a new line of the account at `index`, for bus "Bus 7" (id 12).
LineEditor editorFor(int index, bool taxable, const QString& qty = "2", const QString& rate = "50")
{
    // rateExt is derived from qty and rate by the same function the tests check, so a caller
    // passes only the raw texts; acct is read from the account list at index.
    LineEditor e;
    e.qty = qty;
    e.uom = "Each";
    e.description = "Diesel";
    e.rate = rate;
    e.rateExt = platform::NumText(lineExtension(qty, rate));
    e.acctIndex = index;
    e.acct = QString::fromLatin1(manualAccounts().at(size_t(index)).name);
    e.taxable = taxable;
    // Bus 12 named "Bus 7" and the April range appear in the expected cells; the dates appear only
    // for range accounts such as Truck.
    e.busId = "12";
    e.busName = "Bus 7";
    e.startDate = "4/1/2025";
    e.endDate = "4/30/2025";
    return e;
}

} // namespace

// The manual invoice's rules: accounts and their flags, the line cells of a
// new and a written-back line, the totals and the stored form of a line.
class TestManualInvoiceLines : public QObject {
    Q_OBJECT
private slots:
    void accountsAndFlags()
    {
        // Only flags 0 and 12 are set below, yet ten accounts come back taxed, listed in account
        // order.
        QCOMPARE(manualAccounts().size(), size_t(27));
        std::array<bool, 19> company{};
        company[0] = true;  // truck, trailer, varnick coach
        company[12] = true; // overdrives
        // One flag text per account in the order of manualAccounts(), where "1" marks a taxed
        // account.
        const QStringList flags = manualTaxFlags(company);
        QStringList taxed;
        for (int i = 0; i < flags.size(); ++i)
            if (flags[i] == "1")
                taxed << QString::fromLatin1(manualAccounts()[size_t(i)].name);
        QCOMPARE(taxed, (QStringList{"Truck", "Sub-Lease Truck", "Trailer", "Overdrives", "Comforters",
                                     "Misc.", "Supplies", "Co-Driver", "Varnick Coach", "Driver Services"}));
        QCOMPARE(QString::fromLatin1(manualAccounts()[13].name), QString("Fuel"));
        QCOMPARE(manualGridHeaders().size(), 15);
    }

    void extension_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("text");
        // Quantity and rate are read as leading numbers: "2 days" counts as 2 and an empty
        // quantity gives 0. Blanks inside are dropped, so "1 0" is 10 and 10 × 2.5 is 25, while
        // "$1,200" yields an extension of 0.
        QTest::newRow("3 x 19.99") << "3"
                                   << "19.99"
                                   << "59.97";
        QTest::newRow("a word after the number") << "2 days"
                                                 << "50"
                                                 << "100";
        QTest::newRow("empty quantity") << ""
                                        << "50"
                                        << "0";
        QTest::newRow("grouped rate") << "2"
                                      << "$1,200"
                                      << "0";
        QTest::newRow("blanks inside") << "1 0"
                                       << "2.5"
                                       << "25";
    }
    void extension()
    {
        QFETCH(QString, qty);
        QFETCH(QString, rate);
        QFETCH(QString, text);
        QCOMPARE(platform::NumText(lineExtension(qty, rate)), text);
    }

    void newLine_data()
    {
        QTest::addColumn<int>("account");
        QTest::addColumn<bool>("taxable");
        QTest::addColumn<QStringList>("cells");
        // Cells are in grid order. The tax cell is extension × rate / 100, so 100 at 8.25 gives
        // 8.25, and an untaxed line gives 0. The row cell is the row passed in (3), and the order
        // field is one past the account index (13 → 14, 0 → 1).
        QTest::newRow("fuel, taxable")
            << 13 << true << QStringList{"2", "Each", "Diesel", "50", "100",          "Fuel", "8.25", "12",
                                         "",  "",     "1",      "",   "Bus 7 - Fuel", "14",   "3"};
        QTest::newRow("fuel, not taxable")
            << 13 << false << QStringList{"2", "Each", "Diesel", "50", "100",          "Fuel", "0", "12",
                                          "",  "",     "1",      "",   "Bus 7 - Fuel", "14",   "3"};
        // Truck is a range account: the editor's dates and the bus type Truck are filled in, where
        // the fuel rows leave them empty.
        QTest::newRow("truck") << 0 << false
                               << QStringList{
                                      "2",  "Each",     "Diesel",    "50", "100",   "Truck",         "0",
                                      "12", "4/1/2025", "4/30/2025", "1",  "Truck", "Bus 7 - Truck", "1",
                                      "3"};
    }
    void newLine()
    {
        QFETCH(int, account);
        QFETCH(bool, taxable);
        QFETCH(QStringList, cells);
        // The tax rate 8.25 and row 3 are the last two arguments.
        QCOMPARE(newLineCells(editorFor(account, taxable), 8.25, 3), cells);
    }

    void writtenBack()
    {
        // An existing fuel line at row 2 with its own dates, Qty2 of 4 and order field 14.
        const QStringList fuel{"2",        "Each",     "Diesel", "50", "100",          "Fuel", "8.25", "12",
                               "3/1/2025", "3/2/2025", "4",      "",   "Bus 7 - Fuel", "14",   "2"};
        // Taken from the grid: the carried cells come back from the editor.
        LineEditor e = editorFor(13, true, "3");
        e.qty2 = "4";
        e.other = "Bus 7 - Fuel";
        e.orderField = "14";
        // Quantity 3 makes the extension 150 and the tax 150 × 8.25% = 12.375, unrounded; the fuel
        // line keeps its old dates and its row 2.
        QCOMPARE(writtenBackCells(fuel, e, 8.25),
                 (QStringList{"3", "Each", "Diesel", "50", "150", "Fuel", "12.375", "12", "3/1/2025",
                              "3/2/2025", "4", "", "Bus 7 - Fuel", "14", "2"}));
        // Turned into a trailer line: the pickers' dates; the bus type only when it had none.
        LineEditor t = e;
        t.acct = "Trailer";
        t.acctIndex = 2;
        t.taxable = false;
        QStringList cells = writtenBackCells(fuel, t, 8.25);
        // Cells 6 to 11: tax 0 now the line is untaxed, the bus id, the pickers' April dates in
        // place of the old ones, Qty2, and the bus type filled from the account.
        QCOMPARE(cells.mid(6, 6), (QStringList{"0", "12", "4/1/2025", "4/30/2025", "4", "Trailer"}));
        t.busType = "Coach";
        cells = writtenBackCells(fuel, t, 8.25);
        QCOMPARE(cells[mcBusType], QString("Coach"));
    }

    void totals_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<double>("subTotal");
        QTest::addColumn<double>("tax");
        // Only the extension and tax cells matter to the totals, so the other cells stay empty.
        auto line = [](const QString& ext, const QString& tax) {
            QStringList cells(15);
            cells[mcRateExt] = ext;
            cells[mcTax] = tax;
            return cells;
        };
        QTest::newRow("no lines") << QList<QStringList>{} << 0.0 << 0.0;
        // 0.125 rounds half to even, giving 0.12.
        QTest::newRow("a tax of exactly 0.125") << QList<QStringList>{line("1.5", "0.125")} << 1.5 << 0.12;
        // Per-line rounding: 10.005 becomes 10.00 and 0.375 becomes 0.38, so the subtotal is 110
        // and the tax 0.38 + 8.25 = 8.63; the empty cells add nothing.
        QTest::newRow("each rounded before adding")
            << QList<QStringList>{line("10.005", "0.375"), line("100", "8.25"), line("", "")} << 110.0
            << 8.63;
    }
    void totals()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(double, subTotal);
        QFETCH(double, tax);
        const ManualTotals t = manualTotals(std::vector<QStringList>(lines.begin(), lines.end()));
        QCOMPARE(t.subTotal, subTotal);
        QCOMPARE(t.tax, tax);
        QCOMPARE(t.total(), subTotal + tax);
    }

    void storedAndBack()
    {
        const QStringList cells{"2",  "Each",     "Don't",    "50.125", "100.255", "Truck",         "8.27",
                                "12", "3/1/2025", "3/2/2025", "1",      "Truck",   "Bus 7 - Truck", "1",
                                "1"};
        const StoredLineOrError s = storedLineOfCells(cells, 1);
        QVERIFY(s.item);
        QCOMPARE(s.item->rate, 50.12); // halves to even
        // 100.255 becomes 100.26.
        QCOMPARE(s.item->priceExt, 100.26);
        QCOMPARE(s.item->description, QString("Don't"));
        QCOMPARE(s.item->busId, std::optional<qint64>(12));
        QVERIFY(s.item->taxable);
        QCOMPARE(s.item->startDate, QDate(2025, 3, 1));
        // Loaded back: the tax at the rate of the moment.
        InvoiceItem stored = *s.item;
        stored.row = 1;
        // The tax is recomputed from the stored extension, 100.26 × 10% = 10.026, not taken from
        // the 8.27 it was stored from.
        QCOMPARE(cellsOfStoredLine(stored, 10),
                 (QStringList{"2", "Each", "Don't", "50.12", "100.26", "Truck", "10.026", "12", "3/1/2025",
                              "3/2/2025", "1", "Truck", "Bus 7 - Truck", "1", "1"}));
        stored.taxable = false;
        stored.busId.reset();
        stored.startDate = QDate();
        // An untaxed line gives tax 0, and a missing bus and start date give empty cells.
        const QStringList back = cellsOfStoredLine(stored, 10);
        QCOMPARE(back[mcTax], QString("0"));
        QCOMPARE(back[mcBusID], QString());
        QCOMPARE(back[mcStartDate], QString());
        // An untaxed line with empty dates and no bus is stored so.
        const StoredLineOrError u = storedLineOfCells(back, 1);
        QVERIFY(u.item && !u.item->taxable && !u.item->busId && !u.item->startDate.isValid());
    }

    void refusals_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("qty with a word") << int(mcQty) << "2 days"
                                         << "The Qty of line 4 is not a number.";
        QTest::newRow("empty qty") << int(mcQty) << ""
                                   << "The Qty of line 4 is not a number.";
        QTest::newRow("qty1") << int(mcQty1) << "one"
                              << "The Qty1 of line 4 is not a number.";
        QTest::newRow("bus id") << int(mcBusID) << "12a"
                                << "The BusID of line 4 is not a bus number.";
        QTest::newRow("order") << int(mcOrderField) << "x"
                               << "The OrderField of line 4 is not a number.";
        // 2/30/2025 is shaped like a date, but no such day exists.
        QTest::newRow("start") << int(mcStartDate) << "2/30/2025"
                               << "The StartDate of line 4 is not a date.";
        QTest::newRow("end") << int(mcEndDate) << "soon"
                             << "The EndDate of line 4 is not a date.";
    }
    void refusals()
    {
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // A valid fuel line with empty dates; each data row spoils one cell, and the message names
        // that column and the line number 4 passed below.
        QStringList cells{"2", "Each", "D", "50", "100", "Fuel", "0", "12", "", "", "1", "", "O", "14", "4"};
        cells[col] = text;
        const StoredLineOrError s = storedLineOfCells(cells, 4);
        QVERIFY(!s.item);
        QCOMPARE(s.error, message);
    }
};

// No QApplication is created, as these rules touch no widgets.
QTEST_APPLESS_MAIN(TestManualInvoiceLines)

#include "tst_manualinvoicelines.moc"
