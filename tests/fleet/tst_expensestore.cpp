/*
 * Tests the expense categories and bus expenses kept by ExpenseStore, each test on a fresh
 * database. Records are saved by 'clerk' at the fixed time kNow, so stamps compare exactly.
 * Updates pass another user and a later time to show that the stamps stay as first written.
 * Whether a category may be deleted follows expenseCategoryUseCount. listExpenses returns expense
 * rows carrying bus and category names, narrowed by an ExpenseFilter. Small helpers reduce pick
 * entries and list rows to plain lists for comparison.
 */
#include "fleet/ExpenseStore.h"
#include "fleet/FleetStore.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

using namespace fleet;

namespace {

// Fixed entry stamp, so DateEntered can be compared for equality after a save.
const QDateTime kNow(QDate(2026, 5, 4), QTime(9, 30, 0));

// Keeps only each entry's display text, in list order.
QStringList names(const std::vector<core::PickEntry>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out << e.text;
    return out;
}

// Inserts a new expense, since no id is set, entered by 'clerk' at kNow, and returns its id. The
// bus and category are bare ids. The tests pass ids such as 999 that have no row, and the save
// still succeeds.
qint64 addExpense(const QDate& date, std::optional<qint64> bus, std::optional<qint64> category,
                  const QString& description = "Fuel", double amount = 10, bool billable = true)
{
    ExpenseRecord e;
    e.expenseDate = date;
    e.busId = bus;
    e.categoryId = category;
    e.description = description;
    e.amount = amount;
    e.billable = billable;
    return saveExpense(e, "clerk", kNow);
}

// Keeps each row's id in list order, for comparing list order by id.
QList<qint64> ids(const std::vector<ExpenseListRow>& rows)
{
    QList<qint64> out;
    for (const auto& r : rows)
        out << r.id;
    return out;
}

} // namespace

// The expense categories and bus expenses: saved and read back, the category
// in-use rule, and the navigator's filtered list.
class TestExpenseStore : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
    }

    // The name is trimmed on insert, so '  Tyres  ' becomes 'Tyres', and a name of blanks becomes
    // empty text. The update by 'other' two days later must keep the first EnteredBy and
    // DateEntered.
    void categoryIsInsertedWithStampsAndChangedWithoutThem()
    {
        const qint64 id = saveExpenseCategory({0, "  Tyres  ", "front and rear"}, "clerk", kNow);
        auto back = loadExpenseCategory(id);
        QVERIFY(back);
        QCOMPARE(back->name, QString("Tyres"));
        QCOMPARE(back->notes, QString("front and rear"));
        back->name = "   ";
        back->notes.clear();
        QCOMPARE(saveExpenseCategory(*back, "other", kNow.addDays(2)), id);
        // A name of blanks is stored as empty text; cleared notes as empty text.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM ExpenseCategory WHERE Name = '' AND Notes = ''").toInt(),
                 1);
        QCOMPARE(db::scalar("SELECT EnteredBy FROM ExpenseCategory WHERE ID = ?", {id}).toString(),
                 QString("clerk"));
        QCOMPARE(db::toDateTime(db::scalar("SELECT DateEntered FROM ExpenseCategory WHERE ID = ?", {id})),
                 kNow);

        // A NULL Notes written outside the store loads as an empty QString. id + 1 has no row in
        // the fresh database, so it loads as an empty optional.
        db::execute("UPDATE ExpenseCategory SET Notes = NULL WHERE ID = ?", {id});
        QCOMPARE(loadExpenseCategory(id)->notes, QString());
        QVERIFY(!loadExpenseCategory(id + 1));
    }

    // Ordering ignores case: plain binary order would put 'Tolls' before 'tolls'. Of the two names
    // equal apart from case, the earlier-saved one comes first, and both are kept.
    void categoriesListByNameWithDuplicates()
    {
        const qint64 a = saveExpenseCategory({0, "tolls", ""}, "clerk", kNow);
        saveExpenseCategory({0, "Fuel", ""}, "clerk", kNow);
        const qint64 b = saveExpenseCategory({0, "Tolls", ""}, "clerk", kNow);
        const auto entries = expenseCategoryEntries();
        QCOMPARE(names(entries), QStringList({"Fuel", "tolls", "Tolls"}));
        QCOMPARE(entries[1].id, QString::number(a));
        QCOMPARE(entries[2].id, QString::number(b));
    }

    // Two expenses use the category, so deleteExpenseCategory returns false and keeps the row
    // until both are deleted. An unused category deletes at once, and deleting it again still
    // returns true.
    void categoryInUseIsKeptUntilItsLastExpenseIsDeleted()
    {
        const qint64 used = saveExpenseCategory({0, "Repairs", ""}, "clerk", kNow);
        const qint64 unused = saveExpenseCategory({0, "Parking", ""}, "clerk", kNow);
        const qint64 e1 = addExpense(QDate(2026, 1, 2), 1, used);
        const qint64 e2 = addExpense(QDate(2026, 1, 3), 2, used);
        QCOMPARE(expenseCategoryUseCount(used), 2);
        QCOMPARE(expenseCategoryUseCount(unused), 0);

        QVERIFY(!deleteExpenseCategory(used));
        QVERIFY(loadExpenseCategory(used));
        deleteExpense(e1);
        QVERIFY(!deleteExpenseCategory(used));
        deleteExpense(e2);
        QVERIFY(deleteExpenseCategory(used));
        QVERIFY(!loadExpenseCategory(used));
        QVERIFY(deleteExpenseCategory(unused));
        // One deleted elsewhere already is gone all the same.
        QVERIFY(deleteExpenseCategory(unused));
    }

    void expenseRoundTripsAndKeepsItsStamps()
    {
        // Bus 7 and category 3 need no rows. Unlike category names, the description keeps its
        // blanks. A negative amount and billable false round-trip, false being stored as 0.
        const qint64 id = addExpense(QDate(2026, 2, 28), 7, 3, "  oil change  ", -1234.5, false);
        auto back = loadExpense(id);
        QVERIFY(back);
        QCOMPARE(back->expenseDate, QDate(2026, 2, 28));
        QCOMPARE(*back->busId, 7);
        QCOMPARE(*back->categoryId, 3);
        QCOMPARE(back->description, QString("  oil change  "));
        QCOMPARE(back->amount, -1234.5);
        QVERIFY(!back->billable);
        QCOMPARE(back->enteredBy, QString("clerk"));
        QCOMPARE(back->dateEntered, kNow);
        QCOMPARE(db::scalar("SELECT Billable FROM BusExpense WHERE ID = ?", {id}).toInt(), 0);

        // The update by 'other' nine days later changes amount and billable, stored as 1. It keeps
        // both stamps and leaves a single row.
        back->billable = true;
        back->amount = 0;
        QCOMPARE(saveExpense(*back, "other", kNow.addDays(9)), id);
        back = loadExpense(id);
        QVERIFY(back->billable);
        QCOMPARE(db::scalar("SELECT Billable FROM BusExpense WHERE ID = ?", {id}).toInt(), 1);
        QCOMPARE(back->enteredBy, QString("clerk"));
        QCOMPARE(back->dateEntered, kNow);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusExpense").toInt(), 1);
    }

    // Both saves name ids whose rows were deleted directly in the table. Each must raise
    // db::Error, and neither may put its row back.
    void savingARowDeletedElsewhereFails()
    {
        const qint64 expense = addExpense(QDate(2026, 1, 1), 1, 1);
        const qint64 category = saveExpenseCategory({0, "Fuel", ""}, "clerk", kNow);
        db::execute("DELETE FROM BusExpense");
        db::execute("DELETE FROM ExpenseCategory");
        auto e = ExpenseRecord{};
        e.id = expense;
        e.expenseDate = QDate(2026, 1, 1);
        QVERIFY_THROWS_EXCEPTION(db::Error, saveExpense(e, "clerk", kNow));
        QVERIFY_THROWS_EXCEPTION(db::Error, saveExpenseCategory({category, "Fuel", ""}, "clerk", kNow));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusExpense").toInt(), 0);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM ExpenseCategory").toInt(), 0);
    }

    // The table refuses any Billable other than 0 or 1 even when the store is bypassed, so the
    // insert of 2 must fail.
    void billableHoldsOnlyZeroOrOne()
    {
        QVERIFY_THROWS_EXCEPTION(
            db::Error,
            db::execute("INSERT INTO BusExpense (ExpenseDate, Billable) VALUES (?, 2)", {QDate(2026, 1, 1)}));
    }

    // The listing puts rows whose bus has no row first, then orders by bus name ignoring case
    // (alpha before Beta), then by category name, with a missing one first. The date range keeps
    // both end days, and a start after the end gives nothing rather than being swapped. An invalid
    // QDate means no bound.
    void listFilters_data()
    {
        QTest::addColumn<QString>("bus");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected"); // descriptions in list order
        const QDate none;
        QTest::addRow("no filter") << ""
                                   << "" << none << none
                                   << QStringList{"gone bus",     "alpha nocat", "alpha fuel 1",
                                                  "alpha fuel 2", "alpha tolls", "Beta fuel"};
        QTest::addRow("both end days kept") << ""
                                            << "" << QDate(2026, 3, 1) << QDate(2026, 3, 31)
                                            << QStringList{"alpha fuel 1", "alpha tolls", "Beta fuel"};
        QTest::addRow("one day") << ""
                                 << "" << QDate(2026, 3, 31) << QDate(2026, 3, 31)
                                 << QStringList{"alpha tolls"};
        QTest::addRow("start after end") << ""
                                         << "" << QDate(2026, 4, 1) << QDate(2026, 3, 1) << QStringList{};
        QTest::addRow("bus") << "Alpha"
                             << "" << none << none
                             << QStringList{"alpha nocat", "alpha fuel 1", "alpha fuel 2", "alpha tolls"};
        QTest::addRow("category") << ""
                                  << "Fuel" << none << none
                                  << QStringList{"alpha fuel 1", "alpha fuel 2", "Beta fuel"};
        QTest::addRow("all three") << "Alpha"
                                   << "Fuel" << QDate(2026, 3, 2) << QDate(2026, 12, 31)
                                   << QStringList{"alpha fuel 2"};
    }
    void listFilters()
    {
        QFETCH(QString, bus);
        QFETCH(QString, category);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        // Built inside the test rather than in init, but init runs before every data row, so each
        // row starts from an empty database.
        const qint64 alpha = db::insert("Bus", {{"Name", "alpha"}});
        const qint64 beta = db::insert("Bus", {{"Name", "Beta"}});
        const qint64 fuel = saveExpenseCategory({0, "Fuel", ""}, "clerk", kNow);
        const qint64 tolls = saveExpenseCategory({0, "tolls", ""}, "clerk", kNow);
        addExpense(QDate(2026, 3, 1), beta, fuel, "Beta fuel");
        addExpense(QDate(2026, 4, 5), alpha, fuel, "alpha fuel 2");
        addExpense(QDate(2026, 3, 31), alpha, tolls, "alpha tolls");
        addExpense(QDate(2026, 3, 1), alpha, fuel, "alpha fuel 1");
        // Category 999 and bus 998 have no rows. These two expenses show how missing names are
        // ordered and filtered.
        addExpense(QDate(2026, 2, 28), alpha, 999, "alpha nocat");
        addExpense(QDate(2026, 2, 1), 998, tolls, "gone bus");

        // Fields left unset put no filter on that column. The data strings only choose which of
        // the created ids to use.
        ExpenseFilter f;
        if (!bus.isEmpty())
            f.busId = bus == "Alpha" ? alpha : beta;
        if (!category.isEmpty())
            f.categoryId = fuel;
        if (from.isValid())
            f.from = from;
        if (to.isValid())
            f.to = to;
        QStringList got;
        for (const ExpenseListRow& r : listExpenses(f))
            got << r.description;
        QCOMPARE(got, expected);
    }

    // An empty filter lists everything. The orphan row, whose bus and category have no rows, is
    // still listed first, with empty names and its billable flag. The full row carries its date,
    // both names, amount and billable false.
    void listRowCarriesEveryColumn()
    {
        const qint64 bus = db::insert("Bus", {{"Name", "Coach 4"}});
        const qint64 cat = saveExpenseCategory({0, "Wash", ""}, "clerk", kNow);
        const qint64 id = addExpense(QDate(2026, 7, 4), bus, cat, "wash", 1234.5, false);
        const qint64 orphan = addExpense(QDate(2026, 7, 5), 555, 556, "orphan", -3, true);
        const auto rows = listExpenses({});
        QCOMPARE(ids(rows), QList<qint64>({orphan, id}));
        QCOMPARE(rows[0].busName, QString());
        QCOMPARE(rows[0].categoryName, QString());
        QVERIFY(rows[0].billable);
        QCOMPARE(rows[1].expenseDate, QDate(2026, 7, 4));
        QCOMPARE(rows[1].busName, QString("Coach 4"));
        QCOMPARE(rows[1].categoryName, QString("Wash"));
        QCOMPARE(rows[1].amount, 1234.5);
        QVERIFY(!rows[1].billable);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestExpenseStore)
#include "tst_expensestore.moc"
