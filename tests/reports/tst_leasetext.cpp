/*
 * Tests the text helpers behind lease documents. ownerShare computes an owner's share of a total,
 * rounding half cents to even. leasePeriod finds a lease's first day, last day and day count from
 * its bus lines. leaseReplacements pairs each placeholder with its text for a tour, a company
 * block and a lease date. leaseTemplatePath resolves a template file name inside the lease folder
 * and refuses names that lead outside it. The helpers only compute values, so the tests need no
 * database or screen.
 */
#include "reports/LeaseFiles.h"
#include "reports/LeaseText.h"
#include "support/Fixture.h"

#include <map>

using reports::LeaseInvoice;
using reports::LeaseLine;
using reports::LeaseTour;

namespace {

// Turns the ordered placeholder/text pairs into a map for lookup by placeholder. The fixed date 3
// February 2026 becomes the lease date.
std::map<QString, QString> replacementsOf(const LeaseTour& tour, const reports::CompanyBlock& company = {})
{
    std::map<QString, QString> out;
    for (const auto& [placeholder, text] : reports::leaseReplacements(tour, company, QDate(2026, 2, 3)))
        out[placeholder] = text;
    return out;
}

// Builds a bus line with only its dates and travel days set. The other fields keep their defaults.
LeaseLine line(QDate start, double in, QDate end, double out)
{
    LeaseLine l;
    l.startDate = start;
    l.endDate = end;
    l.travelDaysIn = in;
    l.travelDaysOut = out;
    return l;
}

} // namespace

// The texts of a lease's placeholders, from a tour's data.
class TestLeaseText : public QObject {
    Q_OBJECT
private slots:
    void ownerShareRoundsHalfCentsToEven_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("share");
        // The expected shares are nine tenths of the total: 1234.50 × 0.9 = 1111.05 and 250 × 0.9
        // = 225.
        QTest::addRow("1,234.50") << 1234.50 << 1111.05;
        QTest::addRow("250.00") << 250.00 << 225.00;
        QTest::addRow("half cent down to even") << 0.05 << 0.04; // 0.045
        QTest::addRow("half cent up to even") << 0.15 << 0.14;   // 0.135
        QTest::addRow("half cent, large") << 1000.05 << 900.04;  // 900.045
        // 0.153 is past the half cent, so it rounds normally to 0.15.
        QTest::addRow("more than half") << 0.17 << 0.15;         // 0.153
        // Ties round to even for negative values too: -0.045 gives -0.04.
        QTest::addRow("negative half cent") << -0.05 << -0.04;   // -0.045
        QTest::addRow("zero") << 0.0 << 0.0;
    }
    void ownerShareRoundsHalfCentsToEven()
    {
        QFETCH(double, total);
        QFETCH(double, share);
        QCOMPARE(reports::ownerShare(total), share);
    }

    void periodCountsTravelDays()
    {
        // Lines 10 March (2 in) to 20 March (1 out) and 7 March (0 in) to 15 March (3 out).
        const std::vector<LeaseLine> lines{line(QDate(2026, 3, 10), 2, QDate(2026, 3, 20), 1),
                                           line(QDate(2026, 3, 7), 0, QDate(2026, 3, 15), 3)};
        const reports::LeasePeriod p = reports::leasePeriod(lines);
        // Each start moves back by its travel days in: 10 March − 2 = 8 March and 7 March − 0 = 7
        // March. The earlier, 7 March, wins.
        QCOMPARE(p.start, QDate(2026, 3, 7));
        // Each end moves forward by its travel days out: 20 March + 1 = 21 March and 15 March + 3
        // = 18 March. The later, 21 March, wins.
        QCOMPARE(p.end, QDate(2026, 3, 21));
        // The count includes both ends: 7 through 21 March is 15 days.
        QCOMPARE(p.days, qint64(15));

        auto r = replacementsOf({true, "Legal", "Contact", lines, {}});
        // Lease dates have no leading zeros, as month/day/year.
        QCOMPARE(r["[START_DATE]"], QString("3/7/2026"));
        QCOMPARE(r["[END_DATE]"], QString("3/21/2026"));
        QCOMPARE(r["[TOTAL_DAYS]"], QString("15"));
    }

    void perLineTexts()
    {
        LeaseLine one = line(QDate(2026, 3, 10), 2, QDate(2026, 3, 20), 1);
        one.busName = "Coach One";
        one.busModel = "Prevost H3-45";
        one.ownerName = "Lone Star Coaches";
        one.busRate = 1500;
        one.busTotal = 1234.50;
        one.engineTotal = 250.00;
        LeaseLine two = line(QDate(2026, 3, 7), 0, QDate(2026, 3, 15), 3);
        two.busName = "Coach Two";
        two.busModel = "Featherlite";
        two.busRate = 987.5;
        two.busTotal = 1000.05;
        two.engineTotal = 0.25;
        LeaseLine empty; // every value empty
        const std::vector<LeaseInvoice> invoices{
            {7, QDate(2026, 3, 1), 12345.6}, {9, QDate(2026, 12, 5), 99.0}, {11, std::nullopt, std::nullopt}};
        const reports::CompanyBlock company{
            "Coach Leasing Co",   "1 Depot Rd",     "Nashville", "TN", "37201",
            "office@example.com", "www.example.com"};
        auto r = replacementsOf({true, "Acme Touring LLC", "Pat Doe", {one, two, empty}, invoices}, company);

        // The bus and engine totals go through ownerShare: 1000.05 becomes 900.04 and 0.25 (0.225)
        // becomes 0.22. Every line ends in CRLF, the last one too.
        QCOMPARE(
            r["[BUS_OWNER_DETAIL]"],
            QString("Coach One - Owner: Lone Star Coaches - Bus Total: $1,111.05 - Engine Total: $225.00\r\n"
                    "Coach Two - Owner:  - Bus Total: $900.04 - Engine Total: $0.22\r\n"
                    " - Owner:  - Bus Total: $ - Engine Total: $\r\n"));
        // One row per bus line: the two lines without an owner give empty rows.
        QCOMPARE(r["[BUS_OWNER]"], QString("Lone Star Coaches\r\n\r\n\r\n"));
        QCOMPARE(r["[COACH_DESCRIPTION]"],
                 QString("Prevost H3-45 @ $1,500.00\r\nFeatherlite @ $987.50\r\n @ \r\n"));
        // Due dates are zero-padded MM/dd/yyyy, unlike the lease date. An invoice with no date or
        // amount leaves both empty.
        QCOMPARE(r["[PAYMENT_SCHEDULE]"], QString("Invoice 7\t\tDue: 03/01/2026\t\t$12,345.60\r\n"
                                                  "Invoice 9\t\tDue: 12/05/2026\t\t$99.00\r\n"
                                                  "Invoice 11\t\tDue: \t\t\r\n"));
        // City, state and zip share one line. The block has no CRLF after its last line.
        QCOMPARE(r["[COMP_CONTACT_INFO]"], QString("Coach Leasing Co\r\n1 Depot Rd\r\nNashville, TN 37201\r\n"
                                                   "office@example.com\r\nwww.example.com"));
        QCOMPARE(r["[CLIENT]"], QString("Acme Touring LLC"));
        QCOMPARE(r["[NAME_AND_ADDRESS]"], QString("Pat Doe"));
        QCOMPARE(r["[LEASE_DATE]"], QString("2/3/2026"));
    }

    void placeholdersInTheirOrder()
    {
        QStringList order;
        // A default tour and a default company still give every placeholder, so the order can be
        // read without data.
        for (const auto& [placeholder, text] : reports::leaseReplacements({}, {}, QDate(2026, 1, 1)))
            order << placeholder;
        QCOMPARE(order, QStringList({"[BUS_OWNER_DETAIL]", "[BUS_OWNER]", "[LEASE_DATE]", "[CLIENT]",
                                     "[NAME_AND_ADDRESS]", "[COMP_CONTACT_INFO]", "[PAYMENT_SCHEDULE]",
                                     "[TOTAL_DAYS]", "[START_DATE]", "[END_DATE]", "[COACH_DESCRIPTION]"}));
    }

    // A tour without bus lines, or no tour at all: the tour's texts are empty.
    void noLinesGiveEmptyTexts()
    {
        auto r = replacementsOf({false, {}, {}, {}, {{3, QDate(2026, 4, 1), 10.0}}});
        for (const char* p : {"[BUS_OWNER_DETAIL]", "[BUS_OWNER]", "[CLIENT]", "[NAME_AND_ADDRESS]",
                              "[TOTAL_DAYS]", "[START_DATE]", "[END_DATE]", "[COACH_DESCRIPTION]"})
            QVERIFY2(r[p].isEmpty(), p);
        // The invoices do not depend on the bus lines and are still listed.
        QCOMPARE(r["[PAYMENT_SCHEDULE]"], QString("Invoice 3\t\tDue: 04/01/2026\t\t$10.00\r\n"));
        QCOMPARE(r["[LEASE_DATE]"], QString("2/3/2026"));
    }

    void templatePaths_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("fileName");
        // An empty expected path stands for nullopt, through value_or below.
        QTest::addColumn<QString>("path"); // empty: refused
        QTest::addRow("plain name") << "/srv/leases/"
                                    << "Standard.rtf"
                                    << "/srv/leases/Standard.rtf";
        QTest::addRow("folder without separator") << "/srv/leases"
                                                  << "Standard.rtf"
                                                  << "/srv/leases/Standard.rtf";
        // Backslashes count as separators in both the folder and the file name.
        QTest::addRow("subfolder with backslash") << "/srv/leases\\"
                                                  << "2026\\Tour.rtf"
                                                  << "/srv/leases/2026/Tour.rtf";
        // ".." is accepted when the normalised path still lies inside the folder.
        QTest::addRow("dots that stay inside") << "/srv/leases"
                                               << "a/../b.rtf"
                                               << "/srv/leases/b.rtf";
        QTest::addRow("absolute") << "/srv/leases"
                                  << "/etc/passwd"
                                  << "";
        QTest::addRow("drive letter") << "/srv/leases"
                                      << "C:\\lease.rtf"
                                      << "";
        QTest::addRow("climbs out") << "/srv/leases"
                                    << "../secret.rtf"
                                    << "";
        QTest::addRow("climbs out with backslashes") << "/srv/leases"
                                                     << "x\\..\\..\\secret.rtf"
                                                     << "";
    }
    void templatePaths()
    {
        QFETCH(QString, folder);
        QFETCH(QString, fileName);
        QFETCH(QString, path);
        QCOMPARE(reports::leaseTemplatePath(folder, fileName).value_or(QString()), path);
    }
};

ZV_TEST_MAIN(TestLeaseText)
#include "tst_leasetext.moc"
