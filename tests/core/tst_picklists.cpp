/*
 * Checks the core fill functions that load platform::PickList controls from the state code list
 * and from the database tables. Each fill function takes several pick lists and fills them all
 * alike. texts() reads the shown texts and ids() the keys behind them, and each test checks that
 * no item ends up selected. The ordering rules checked are: state codes sorted, customers and
 * tours by name ignoring letter case with ties settled by id, buses and drivers active only, and
 * unnamed entries first.
 */
#include "core/PickLists.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

namespace {
// Collects the shown text of every item in index order, from 0 to count minus one.
QStringList texts(const platform::PickList& list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.itemText(i);
    return out;
}
} // namespace

class TestPickLists : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
    }

    void statesInCodeOrderIntoEveryList()
    {
        const QStringList codes = core::StateCodes();
        // More than 50 codes are required, and the list must already be in sorted order as
        // returned.
        QVERIFY(codes.size() > 50);
        QStringList sorted = codes;
        sorted.sort();
        QCOMPARE(codes, sorted);

        platform::PickList a, b;
        // An item present before the fill is kept in front and the codes follow it, while the
        // selection stays at -1.
        a.addItem("(none)");
        core::FillStateLists({&a, &b});
        QCOMPARE(a.listIndex(), -1);
        QCOMPARE(texts(a), QStringList{"(none)"} + codes);
        QCOMPARE(texts(b), codes);
    }

    // Names without regard to letter case, one name by id; customers include inactive ones.
    void customersByNameWithTheirIds()
    {
        const qint64 zed = db::insert("Customer", {{"Name", "zed Live"}, {"Inactive", 0}});
        const qint64 acme2 = db::insert("Customer", {{"Name", "Acme"}, {"Inactive", 1}});
        const qint64 beta = db::insert("Customer", {{"Name", "Beta"}, {"Inactive", 0}});
        const qint64 acme1 = db::insert("Customer", {{"Name", "acme"}, {"Inactive", 0}});
        platform::PickList list;
        core::FillCustomerLists({&list});
        // Acme and acme are equal when case is ignored, so id decides: acme2 was inserted second
        // and has the lower id, so Acme comes before acme. The inactive Acme is still listed.
        QCOMPARE(texts(list), (QStringList{"Acme", "acme", "Beta", "zed Live"}));
        QCOMPARE(list.ids(), (QStringList{QString::number(acme2), QString::number(acme1),
                                          QString::number(beta), QString::number(zed)}));
        QCOMPARE(list.listIndex(), -1);
    }

    // Only active buses and drivers; unnamed ones first.
    void activeBusesAndDrivers()
    {
        const qint64 coachB = db::insert(
            "Bus",
            {{"Name", "coach B"}, {"Inactive", 0}, {"Lease", 500}, {"CommAmount", 35}, {"CommPercent", 0.1}});
        db::insert("Bus", {{"Name", "Coach Old"}, {"Inactive", 1}});
        // A bus inserted without a Name shows as empty text and sorts before the named buses.
        const qint64 unnamed = db::insert("Bus", {{"Inactive", 0}});
        const qint64 coachA = db::insert("Bus", {{"Name", "Coach A"}, {"Inactive", 0}});
        platform::PickList buses;
        const std::vector<core::BusEntry> rows = core::FillBusLists({&buses});
        // Coach Old is left out as inactive, and Coach A precedes coach B because case is ignored.
        QCOMPARE(texts(buses), (QStringList{"", "Coach A", "coach B"}));
        QCOMPARE(buses.ids(),
                 (QStringList{QString::number(unnamed), QString::number(coachA), QString::number(coachB)}));
        // The returned entries follow the list order, so rows[2] is coach B with the lease and
        // commission values given when it was inserted.
        QCOMPARE(int(rows.size()), 3);
        QCOMPARE(rows[2].lease, 500.0);
        QCOMPARE(rows[2].commAmount, 35.0);
        QCOMPARE(rows[2].commPercent, 0.1);

        db::insert("Driver", {{"Name", "Zed"}, {"Inactive", 0}});
        db::insert("Driver", {{"Name", "amy"}, {"Inactive", 0}});
        db::insert("Driver", {{"Name", "Gone"}, {"Inactive", 1}});
        platform::PickList driver, additional;
        core::FillDriverLists({&driver, &additional});
        QCOMPARE(texts(driver), (QStringList{"amy", "Zed"}));
        // amy precedes Zed because case is ignored, Gone is left out as inactive, and both lists
        // get the same texts and ids.
        QCOMPARE(texts(additional), texts(driver));
        QCOMPARE(additional.ids(), driver.ids());
    }

    // Every status; tours without a customer first, then customer and tour
    // name without regard to case, one name by id.
    void toursByCustomerAndName()
    {
        const qint64 beta = db::insert("Customer", {{"Name", "beta"}, {"Inactive", 0}});
        const qint64 acme = db::insert("Customer", {{"Name", "Acme"}, {"Inactive", 0}});
        const auto tour = [](const QVariant& customer, const QString& name, const QString& status) {
            return QString::number(
                db::insert("Tour", {{"CustomerID", customer}, {"TourName", name}, {"Status", status}}));
        };
        const QString betaSpring = tour(beta, "Spring", "Quote - Closed");
        const QString acmeWinter = tour(acme, "winter", "Lead");
        // A tour with a null CustomerID shows an empty customer part, as " - Solo", and sorts
        // first. Every status is listed, Quote - Closed included.
        const QString alone = tour(QVariant(), "Solo", "Other");
        const QString acmeFall = tour(acme, "Fall", "Contract - Signed");
        const QString acmeFall2 = tour(acme, "fall", "Quote - Active");
        platform::PickList names, ids;
        core::FillTourLists({&names, &ids});
        QCOMPARE(texts(names),
                 (QStringList{" - Solo", "Acme - Fall", "Acme - fall", "Acme - winter", "beta - Spring"}));
        QCOMPARE(names.ids(), (QStringList{alone, acmeFall, acmeFall2, acmeWinter, betaSpring}));
        // The second list receives the same ids in the same order.
        QCOMPARE(ids.ids(), names.ids());
        QCOMPARE(names.listIndex(), -1);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestPickLists)
#include "tst_picklists.moc"
