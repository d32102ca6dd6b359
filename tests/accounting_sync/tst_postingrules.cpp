/*
 * Tests the posting rules that turn invoice lines into document item lines, document headers,
 * owner commission rows and journal entry lines. The rules checked are item naming and quantity
 * and rate formatting for invoices and credit memos, the choice of document kind from a total, and
 * header and memo truncation. The tests also cover when a line yields an owner row and its amount,
 * the zero-bus-rate error, and how owner rows become debit and credit pairs. The helpers give
 * every line the same description, unit, tour and bus id, so each data row varies only what it
 * checks.
 */
#include "accounting_sync/PostingRules.h"
#include "accounting_sync/SyncValues.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

using namespace accounting_sync;

namespace {

InvoiceLine line(const QString& acct, const QString& owner, const QString& bus, double qty2, double rate)
{
    InvoiceLine l;
    l.acct = acct;
    l.ownerName = owner;
    l.busName = bus;
    // A bus id is set only when a bus name is given, so a line without a bus has neither.
    l.busId = bus.isEmpty() ? QString() : QStringLiteral("7");
    l.tourId = QStringLiteral("3");
    l.qty2 = qty2;
    l.rate = rate;
    l.description = QStringLiteral("Coach lease");
    l.uom = QStringLiteral("Days");
    return l;
}

// A line on a tour whose first line for the bus has the given daily and
// monthly commission over the given bus rate.
InvoiceLine commissionLine(const QString& acct, const QString& uom, double qty2, double rate, double daily,
                           double monthly, std::optional<double> busRate = 100.0)
{
    // Uses the same daily and monthly values both for the line itself and for the ratio line the
    // commission is taken from.
    InvoiceLine l = line(acct, QStringLiteral("Ann Owner"), QStringLiteral("Bus 12"), qty2, rate);
    l.uom = uom;
    l.commissionDaily = daily;
    l.commissionMonthly = monthly;
    l.ratioCommission = daily;
    l.ratioCommissionPerMonth = monthly;
    // An empty busRate, together with an empty ratioCommission, stands for a tour with no ratio
    // line.
    l.ratioBusRate = busRate;
    return l;
}

} // namespace

// Registers InvoiceLine so it can be a QTest data column.
Q_DECLARE_METATYPE(accounting_sync::InvoiceLine)

class TestPostingRules : public QObject {
    Q_OBJECT

private slots:
    void itemLines_data()
    {
        QTest::addColumn<int>("kind"); // 0 invoice, 1 credit memo
        QTest::addColumn<QString>("acct");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("bus");
        QTest::addColumn<double>("qty2");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("taxable");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("name");
        // The quantity option has the form Items[n].Quantity=q, with n the line index.
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("cents");
        QTest::addColumn<QString>("taxCode");

        // A rate of 120 is sent as 12000 cents, and 2.5 is printed without trailing zeros.
        QTest::newRow("invoice 2.5 days at 120, line 0")
            << 0 << "Truck" << "Ann Owner" << "Bus 12" << 2.5 << 120.0 << false << 0 << "Truck"
            << "Items[0].Quantity=2.5" << 12000 << "";
        // On a credit memo the rate's sign flips (-100 gives +10000 cents) while the quantity
        // stays 3; taxable lines get the TAX code.
        QTest::newRow("credit memo 3 at -100 reverses the rate, keeps the quantity")
            << 1 << "Misc" << "" << "" << 3.0 << -100.0 << false << 2 << "Misc" << "Items[2].Quantity=3" << 10000
            << "";
        QTest::newRow("credit memo line of a positive rate goes negative")
            << 1 << "Misc" << "" << "" << 1.0 << 45.5 << true << 0 << "Misc" << "Items[0].Quantity=1" << -4550
            << "TAX";
        // 1/7 = 0.142857… is printed to 5 decimal places as 0.14286.
        QTest::newRow("a seventh of a day to 5 places")
            << 0 << "Truck" << "" << "Bus 1" << 1.0 / 7.0 << 700.0 << false << 1 << "Truck"
            << "Items[1].Quantity=0.14286" << 70000 << "";
        QTest::newRow("a negative quantity keeps its sign")
            << 0 << "Misc" << "" << "" << -2.0 << 10.0 << false << 0 << "Misc" << "Items[0].Quantity=-2" << 1000
            << "";
        // 0.125 becomes 12 cents, not 13.
        QTest::newRow("taxable invoice line") << 0 << "Misc" << "" << "" << 1.0 << 0.125 << true << 0 << "Misc"
                                              << "Items[0].Quantity=1" << 12 << "TAX";
        // An invoice keeps the account name as the item. Credit memo names are mapped: N/A or NA
        // trucks become Truck, other sub-lease trucks Bus', N/A trailers TRL, and named-owner
        // engine service Engine Service'; coach lines stay as they are.
        QTest::newRow("invoice sub-lease truck of N/A unchanged")
            << 0 << "Sub-Lease Truck" << "N/A" << "Bus 4" << 1.0 << 1.0 << false << 0 << "Sub-Lease Truck"
            << "Items[0].Quantity=1" << 100 << "";
        QTest::newRow("credit memo sub-lease truck of N/A")
            << 1 << "Sub-Lease Truck" << "N/A" << "Bus 4" << 1.0 << 1.0 << false << 0 << "Truck"
            << "Items[0].Quantity=1" << -100 << "";
        QTest::newRow("credit memo truck of NA") << 1 << "Truck" << "NA" << "Bus 4" << 1.0 << 1.0 << false << 0
                                                 << "Truck" << "Items[0].Quantity=1" << -100 << "";
        QTest::newRow("credit memo sub-lease truck of a named owner")
            << 1 << "Sub-Lease Truck" << "Ann Owner" << "Bus 4" << 1.0 << 1.0 << false << 0 << "Bus'"
            << "Items[0].Quantity=1" << -100 << "";
        QTest::newRow("credit memo sub-lease truck without a bus")
            << 1 << "Sub-Lease Truck" << "" << "" << 1.0 << 1.0 << false << 0 << "Bus'" << "Items[0].Quantity=1"
            << -100 << "";
        QTest::newRow("credit memo trailer of N/A") << 1 << "Trailer" << "N/A" << "Trl 2" << 1.0 << 1.0 << false
                                                    << 0 << "TRL" << "Items[0].Quantity=1" << -100 << "";
        QTest::newRow("credit memo engine service of NA")
            << 1 << "Engine Service" << "NA" << "Bus 4" << 1.0 << 1.0 << false << 0 << "Engine Service"
            << "Items[0].Quantity=1" << -100 << "";
        QTest::newRow("credit memo engine service of a named owner")
            << 1 << "Engine Service" << "Ann Owner" << "Bus 4" << 1.0 << 1.0 << false << 0 << "Engine Service'"
            << "Items[0].Quantity=1" << -100 << "";
        QTest::newRow("credit memo coach line unchanged")
            << 1 << "Varnick Coach" << "Ann Owner" << "Bus 4" << 1.0 << 1.0 << false << 0 << "Varnick Coach"
            << "Items[0].Quantity=1" << -100 << "";
    }
    void itemLines()
    {
        QFETCH(int, kind);
        QFETCH(QString, acct);
        QFETCH(QString, owner);
        QFETCH(QString, bus);
        QFETCH(double, qty2);
        QFETCH(double, rate);
        QFETCH(bool, taxable);
        QFETCH(int, n);
        InvoiceLine l = line(acct, owner, bus, qty2, rate);
        l.taxable = taxable;
        const DocumentKind k = kind == 0 ? DocumentKind::Invoice : DocumentKind::CreditMemo;
        // Passing namingForNewDocument(k) picks the naming a new document of that kind uses.
        const ItemLineFields f = itemLine(k, namingForNewDocument(k), l, n);
        QTEST(f.name, "name");
        QTEST(f.quantityOption, "option");
        QTEST(int(f.rateCents), "cents");
        QTEST(f.taxCode, "taxCode");
        QCOMPARE(f.description, QString("Coach lease"));
        // The item class is the bus name, so it is empty when there is no bus.
        QCOMPARE(f.itemClass, bus); // no class for a line without a bus
    }

    void updateRunMapsInvoiceLinesToo()
    {
        const InvoiceLine l = line("Sub-Lease Truck", "N/A", "Bus 4", 1, 1);
        // Mapped naming applies the credit-memo renaming to an invoice line as well.
        QCOMPARE(itemLine(DocumentKind::Invoice, ItemNaming::Mapped, l, 0).name, QString("Truck"));
    }

    void kindAndHeader()
    {
        // Zero counts as an invoice; only a negative total gives a credit memo.
        QCOMPARE(kindForTotal(0.0), DocumentKind::Invoice);
        QCOMPARE(kindForTotal(0.01), DocumentKind::Invoice);
        QCOMPARE(kindForTotal(-0.01), DocumentKind::CreditMemo);

        const QString thirty = "Summer Arena Tour North Leg 26"; // 30 characters
        QCOMPARE(thirty.size(), 30);
        const DocumentHeader h = newDocumentHeader("1042", "O'Hara Music", thirty, "03/01/2026", "03/15/2026");
        QCOMPARE(h.refNumber, QString("1042"));
        // The customer full name joins customer and tour with a colon and keeps the whole
        // 30-character tour name.
        QCOMPARE(h.customerFullName, QString("O'Hara Music:") + thirty);
        QCOMPARE(h.transactionDate, QString("03/01/2026"));
        QCOMPARE(h.dueDate, QString("03/15/2026"));
        // The memo is cut to its first 25 characters.
        QCOMPARE(h.memo, QString("Summer Arena Tour North L"));
        QCOMPARE(documentMemo("Short"), QString("Short"));
    }

    void ownerRows_data()
    {
        QTest::addColumn<InvoiceLine>("line");
        QTest::addColumn<QStringList>("owners");
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QStringList>("memos");

        const QStringList ann{"Ann Owner"};
        const QStringList lease{"Coach lease"};
        // Commission lines use a daily ratio of 20 over a bus rate of 100. Each case varies the
        // unit, sign or ratio.
        QTest::newRow("worked example: 7 days at 100, ratio 0.2")
            << commissionLine("Trailer", "Days", 7, 100, 20, 0) << ann << QList<double>{560} << lease;
        QTest::newRow("worked example at -100") << commissionLine("Trailer", "Days", 7, -100, 20, 0) << ann
                                                << QList<double>{-560} << lease;
        QTest::newRow("negative quantity") << commissionLine("Truck", "Day", -7, 100, 20, 0) << ann
                                           << QList<double>{-560} << lease;
        QTest::newRow("unit Each gives no commission row")
            << commissionLine("Truck", "Each", 7, 100, 20, 0) << QStringList{} << QList<double>{} << QStringList{};
        // A Day unit uses only the daily ratio, a Months unit only the monthly one; a Days line
        // with only a monthly ratio gives no row.
        QTest::newRow("daily and monthly on a Day line: daily only")
            << commissionLine("Sub-Lease Truck", "Day", 7, 100, 20, 50) << ann << QList<double>{560} << lease;
        QTest::newRow("monthly ratio by Months") << commissionLine("Varnick Coach", "Months", 2, 1000, 0, 25)
                                                 << ann << QList<double>{1500} << lease;
        QTest::newRow("Days line with only a monthly commission: none")
            << commissionLine("Truck", "Days", 7, 100, 0, 250) << QStringList{} << QList<double>{}
            << QStringList{};
        // A ratio commission of 0.004 is under half a cent and counts as none.
        QTest::newRow("commission under half a cent counts as none")
            << commissionLine("Truck", "Days", 7, 100, 0.004, 0) << QStringList{} << QList<double>{}
            << QStringList{};
        QTest::newRow("other kinds give no commission row")
            << commissionLine("Misc", "Days", 7, 100, 20, 0) << QStringList{} << QList<double>{} << QStringList{};

        // A ratio line with commission 0, or no ratio line at all, still yields a row, with amount
        // 0.
        InvoiceLine firstLineWithout = commissionLine("Truck", "Days", 7, 100, 20, 0);
        firstLineWithout.ratioCommission = 0; // the ratio's line has none: a row of 0
        QTest::newRow("ratio 0 still gives a row of 0") << firstLineWithout << ann << QList<double>{0} << lease;
        InvoiceLine noRatioLine = commissionLine("Truck", "Days", 7, 100, 20, 0);
        noRatioLine.ratioCommission.reset();
        noRatioLine.ratioBusRate.reset();
        QTest::newRow("no ratio line still gives a row of 0") << noRatioLine << ann << QList<double>{0} << lease;

        // Only N/A on engine service drops the row; NA keeps a commission row.
        InvoiceLine na = commissionLine("Truck", "Days", 7, 100, 20, 0);
        na.ownerName = "NA";
        QTest::newRow("owner NA keeps its commission row") << na << QStringList{"NA"} << QList<double>{560}
                                                           << lease;

        InvoiceLine engine = line("Engine Service", "Ann Owner", "Bus 12", 3, 250);
        engine.description = "Oil change";
        // 3 at 250 gives 225, and a negative rate gives the same positive amount.
        QTest::newRow("engine service 3 at 250 gives 225")
            << engine << ann << QList<double>{225} << QStringList{"Bus 12 (Oil change)"};
        InvoiceLine engineNegative = engine;
        engineNegative.rate = -250;
        QTest::newRow("engine service never negative")
            << engineNegative << ann << QList<double>{225} << QStringList{"Bus 12 (Oil change)"};
        InvoiceLine engineHalf = engine;
        // 1.125 rounds half to even, to 1.12.
        engineHalf.rate = 1.25; // 1.125 rounds to even
        QTest::newRow("engine service amount rounded half to even")
            << engineHalf << ann << QList<double>{1.12} << QStringList{"Bus 12 (Oil change)"};
        InvoiceLine engineNA = engine;
        engineNA.ownerName = "N/A";
        QTest::newRow("engine service of N/A") << engineNA << QStringList{} << QList<double>{} << QStringList{};
        InvoiceLine engineNoOwner = engine;
        engineNoOwner.ownerName.clear();
        // An engine service line with no owner is booked to "Unknown Owner".
        QTest::newRow("engine service without owner") << engineNoOwner << QStringList{"Unknown Owner"}
                                                      << QList<double>{225} << QStringList{"Bus 12 (Oil change)"};
        InvoiceLine engineZero = engine;
        engineZero.rate = 0.004;
        QTest::newRow("engine service at a rate under half a cent")
            << engineZero << QStringList{} << QList<double>{} << QStringList{};
    }
    void ownerRows()
    {
        QFETCH(InvoiceLine, line);
        QFETCH(QStringList, owners);
        QFETCH(QList<double>, amounts);
        QFETCH(QStringList, memos);
        // The second argument is 0.9 in every case.
        const std::vector<OwnerRow> rows = accounting_sync::ownerRows(line, 0.9);
        QCOMPARE(int(rows.size()), owners.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].owner, owners[int(i)]);
            QCOMPARE(rows[i].amount, amounts[int(i)]);
            QCOMPARE(rows[i].memo, memos[int(i)]);
            // Every row carries the line's bus name as its class and the line's account as its
            // kind.
            QCOMPARE(rows[i].itemClass, line.busName);
            QCOMPARE(rows[i].kind, line.acct);
        }
    }

    void busRateZeroFailsOnlyWhenTheLineQualifies()
    {
        // A bus rate of 0 on a qualifying Days line throws an error that errorResult reports as
        // "Error 11: Division by zero"; an Each line yields no row and so never divides.
        const InvoiceLine l = commissionLine("Truck", "Days", 7, 100, 20, 0, 0.0);
        try {
            accounting_sync::ownerRows(l, 0.9);
            QFAIL("no error");
        } catch (const std::exception& e) {
            QCOMPARE(errorResult(e), QString("Error 11: Division by zero"));
        }
        const InvoiceLine each = commissionLine("Truck", "Each", 7, 100, 20, 0, 0.0);
        QVERIFY(accounting_sync::ownerRows(each, 0.9).empty());
    }

    void journalEntryLines()
    {
        // The first account is a prefix that the owner name is appended to; the others are the
        // income accounts for lease, trailer and engine rows.
        const JournalAccounts accounts{"Owner Payable:", "Lease Income", "Trailer Income", "Engine Income"};
        const std::vector<OwnerRow> rows{
            {"Ann Owner", 560, "Trailer lease", "Trl 2", "Trailer"},
            {"Ann Owner", -560, "Trailer lease", "Trl 2", "Trailer"},
            {"Unknown Owner", 0, "Coach lease", "", "Truck"},
            {"Bo Owner", 225, "Bus 12 (Oil change)", "Bus 12", "Engine Service"},
        };
        const JournalEntryFields e = journalEntry(rows, "1042", "03/01/2026", "Acme:Tour", accounts);
        // The reference gets an "IN:" prefix.
        QCOMPARE(e.refNumber, QString("IN:1042"));
        QCOMPARE(e.transactionDate, QString("03/01/2026"));
        QCOMPARE(int(e.lines.size()), 4);

        struct Expect {
            const char* debit;
            const char* credit;
            int cents;
            const char* cls;
        };
        // A positive amount debits the owner and credits the kind's income account, while a
        // negative one swaps the sides and keeps positive cents. Truck rows use the lease income
        // account.
        const Expect expect[] = {
            {"Owner Payable:Ann Owner", "Trailer Income", 56000, "Trl 2"},
            {"Trailer Income", "Owner Payable:Ann Owner", 56000, "Trl 2"},
            {"Lease Income", "Owner Payable:Unknown Owner", 0, ""}, // 0 puts the owner on the credit side
            {"Owner Payable:Bo Owner", "Engine Income", 22500, "Bus 12"},
        };
        for (size_t i = 0; i < 4; ++i) {
            const JournalPair& p = e.lines[i];
            QCOMPARE(p.debitAccount(), QString(expect[i].debit));
            QCOMPARE(p.creditAccount(), QString(expect[i].credit));
            QCOMPARE(int(p.cents), expect[i].cents);
            QCOMPARE(p.itemClass, QString(expect[i].cls));
            QCOMPARE(p.memo, rows[i].memo);
            QCOMPARE(p.entity, QString("Acme:Tour"));
        }
        // No owner rows give no journal lines.
        QVERIFY(journalEntry({}, "1", "d", "e", accounts).lines.empty());
    }
};

ZV_TEST_MAIN(TestPostingRules)
#include "tst_postingrules.moc"
