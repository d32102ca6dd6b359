/*
 * Checks the customer statements, which are built in work tables and then read back for the
 * viewer. tmpCustomerInvoices and tmpCustomerPayments hold the opening balances, and
 * tmpCustomerStatement holds the period's rows. The helpers add customers, tours, invoices and
 * payments, and each test runs ShowCustomerStatements and inspects the rows, text objects and
 * rendered dump. OtherWorkstation repeats the same SQL steps on a second connection inside a
 * locked transaction in a thread. This lets the last test show that two runs with different
 * periods each read their own figures.
 */
#include "core/Errors.h"
#include "core/Globals.h"
#include "core/Procedures.h"
#include "core/Screen.h"
#include "platform/db/Database.h"
#include "platform/report/ReportRenderer.h"
#include "reports/PeriodReports.h"
#include "reports/ReportScreens.h"
#include "reports/Viewer.h"
#include "support/Fixture.h"
#include "support/ShownReport.h"

#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

using platform::report::ReportData;
using platform::report::ReportLayout;
using testsupport::column;
using testsupport::run;
using testsupport::shown;

namespace {

// The statement period used by most tests, February 2026.
const QDate kFrom(2026, 2, 1);
const QDate kTo(2026, 2, 28);

qint64 customer(const QString& name)
{
    const qint64 c = db::insert("Customer", {{"Name", name}});
    return c;
}

// The tour's contact and phone appear on the statement rows as Contact and Phone.
qint64 tourOf(qint64 cust, const QString& name)
{
    return db::insert("Tour", {{"CustomerID", cust},
                               {"TourName", name},
                               {"Address1", "1 Stage Rd"},
                               {"City", "Austin"},
                               {"State", "TX"},
                               {"Zip", "78701"},
                               {"Phone1", "512-555-0101"},
                               {"Contact1", "Mo Manager"}});
}

// The due date is 15 days after the invoice date, so an invoice of 10 February is due 25 February.
qint64 invoice(qint64 cust, qint64 tour, const QDate& date, double total)
{
    return db::insert("Invoice", {{"TourID", tour},
                                  {"CustomerID", cust},
                                  {"InvoiceDate", date},
                                  {"DueDate", date.addDays(15)},
                                  {"InvoiceTotal", total},
                                  {"Type", "Daily"}});
}

// Method and note default to Check and 100. On the statement a payment's description joins them,
// as in "Check 877(Invoice: n)", and a null note gives no description.
void payment(qint64 inv, const QDate& date, double amount, QVariant method = "Check", QVariant note = "100")
{
    db::insert("InvoicePayments", {{"InvoiceID", inv},
                                   {"PaymentDate", date},
                                   {"Amount", amount},
                                   {"PaymentMethod", method},
                                   {"Note", note}});
}

// The statements of another workstation, on a connection of its own: it takes
// the same lock, fills the work tables for its own period, lets the caller
// start its run, and only then reads its rows and ends.
class OtherWorkstation : public QThread {
public:
    // Connection string of the main test connection; SQLite uses only its database part.
    QString connection;
    // PostgreSQL schema of the main connection, so both connections see the same tables.
    QString schema;
    bool postgres = false;
    QDate from, to;
    // Released once the work tables are filled under the lock, or when opening fails, so the
    // waiting test never blocks forever.
    QSemaphore filled;
    // The Total of each row read back, as text.
    QStringList totals;
    // First error only; empty means every step worked.
    QString error;

protected:
    void run() override
    {
        {
            // The inner scope ends d's lifetime before removeDatabase, which Qt needs in order to
            // drop a connection that is no longer in use.
            QSqlDatabase d;
            if (postgres) {
                const db::ConnectionString cs = db::ConnectionString::parse(connection);
                d = QSqlDatabase::addDatabase("QPSQL", "other");
                d.setHostName(cs.host);
                d.setPort(cs.port);
                d.setDatabaseName(cs.database);
                d.setUserName(cs.user);
            } else {
                d = QSqlDatabase::addDatabase("QSQLITE", "other");
                d.setDatabaseName(db::ConnectionString::parse(connection).database);
                // Lets SQLite wait up to 20 seconds for another connection's lock instead of
                // failing at once.
                d.setConnectOptions("QSQLITE_BUSY_TIMEOUT=20000");
            }
            if (!d.open()) {
                error = d.lastError().text();
                filled.release();
                return;
            }
            auto exec = [&](const QString& sql, const QVariantList& params = {}) {
                QSqlQuery q(d);
                bool ok = false;
                if (params.isEmpty()) { // PostgreSQL prepares no SET, BEGIN or LOCK
                    ok = q.exec(sql);
                } else {
                    q.prepare(sql);
                    for (const QVariant& p : params)
                        q.addBindValue(p);
                    ok = q.exec();
                }
                // Only the first failure is kept, so the message names the step that went wrong.
                if (!ok && error.isEmpty())
                    error = sql + ": " + q.lastError().text();
                return q;
            };
            const QString f = from.toString(Qt::ISODate), t = to.toString(Qt::ISODate);
            if (postgres) {
                exec("SET client_min_messages TO WARNING");
                exec("SET search_path TO " + schema);
                exec("BEGIN");
                // The exclusive lock holds the statement table until COMMIT, so a run on the main
                // connection taking the same lock must wait.
                exec("LOCK TABLE tmpCustomerStatement IN EXCLUSIVE MODE");
            } else {
                // BEGIN IMMEDIATE takes SQLite's write lock at once rather than at the first
                // write.
                exec("BEGIN IMMEDIATE");
            }
            exec("DROP TABLE IF EXISTS tmpCustomerInvoices");
            exec("CREATE TABLE tmpCustomerInvoices (CustomerName VARCHAR(255), Invoiced DOUBLE PRECISION)");
            // The opening balance queries take only the period start; the row queries take start
            // and end.
            exec(reports::statementInvoicesSql(), {f});
            exec("DROP TABLE IF EXISTS tmpCustomerPayments");
            exec("CREATE TABLE tmpCustomerPayments (CustomerName VARCHAR(255), Payments DOUBLE PRECISION)");
            exec(reports::statementPaymentsSql(), {f});
            exec("DELETE FROM tmpCustomerStatement");
            exec(reports::statementInvoiceRowsSql(), {f, t});
            exec(reports::statementPaymentRowsSql(), {f, t});
            // From here the caller may start its run, which blocks on the lock this transaction
            // holds.
            filled.release();
            QThread::msleep(400); // the other run is now waiting for the lock
            // Reads after the pause, so a run that had not waited would have replaced these rows
            // first.
            QSqlQuery q = exec(reports::statementReadSql(false));
            while (q.next())
                totals << QString::number(q.value("Total").toDouble());
            q.finish();
            // COMMIT frees the lock and lets the waiting run fill the tables for its own period.
            exec("COMMIT");
            d.close();
        }
        QSqlDatabase::removeDatabase("other");
    }
};

} // namespace

// The customer statements: work tables, opening balances, the rows of the
// period, the zero-balance rule and runs from two workstations.
class TestStatements : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { reports::registerScreens(); }

    // Each test starts from a fresh database with the company city, state, zip and phone that the
    // statement text objects show.
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        gCompanyCity = "Nashville";
        gCompanyState = "TN";
        gCompanyZip = "37201";
        gCompanyPhone = "615-555-0100";
    }

    void cleanup() { core::Screens::reset(); }

    // DateRange must hold every day from 1990 to 2100 exactly once. Equal COUNT and COUNT DISTINCT
    // rule out duplicates, and a count equal to the span rules out gaps.
    void dateRangeHoldsEveryDay()
    {
        const auto r =
            db::selectFirst("SELECT MIN(DateField) AS First, MAX(DateField) AS Last, COUNT(*) AS N, "
                            "COUNT(DISTINCT DateField) AS D FROM DateRange");
        QVERIFY(r);
        QCOMPARE(r->date("First"), QDate(1990, 1, 1));
        QCOMPARE(r->date("Last"), QDate(2100, 12, 31));
        const qint64 days = QDate(1990, 1, 1).daysTo(QDate(2100, 12, 31)) + 1;
        QCOMPARE(r->integer("N"), days);
        QCOMPARE(r->integer("D"), days);
        // Leap days are there, and no 29 February of 2100.
        QCOMPARE(
            db::scalar("SELECT COUNT(*) FROM DateRange WHERE DateField = ?", {QDate(2000, 2, 29)}).toInt(),
            1);
        // 2100 is divisible by 100 but not 400, so no day lies between 28 February and 1 March.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM DateRange WHERE DateField > ? AND DateField < ?",
                            {QDate(2100, 2, 28), QDate(2100, 3, 1)})
                     .toInt(),
                 0);
    }

    void openingBalanceAndThePeriodsRows()
    {
        // Acme has 100 + 50 invoiced and 30 paid in January, so its February statement opens at
        // 150 invoiced and 30 paid. It ends at 150 - 30 + 200 - 200 = 120. Bare Act has no opening
        // balance and ends at 75 - 25 = 50.
        const qint64 acme = customer("Acme"), bare = customer("Bare Act"), early = customer("Early Only");
        const qint64 t = tourOf(acme, "Acme Tour");
        invoice(acme, t, QDate(2026, 1, 5), 100);
        const qint64 jan = invoice(acme, t, QDate(2026, 1, 10), 50);
        payment(jan, QDate(2026, 1, 20), 30);
        const qint64 feb = invoice(acme, t, QDate(2026, 2, 10), 200);
        payment(feb, QDate(2026, 2, 10), 200, "Check", "877");
        const qint64 b = invoice(bare, tourOf(bare, "Bare Tour"), QDate(2026, 2, 3), 75);
        payment(b, QDate(2026, 2, 4), 25, "Cash", QVariant()); // no note: no description
        invoice(early, 0, QDate(2025, 12, 1), 500);            // an opening balance alone gives no statement

        QVERIFY(run("ShowCustomerStatements", {reports::kAllCustomers, kFrom, kTo, true}));
        const auto l = shown();
        QVERIFY(l);
        const ReportData& d = l->data();
        QCOMPARE(column(d, "Customer"), (QStringList{"Acme", "Acme", "Bare Act", "Bare Act"}));
        // On one day the invoice comes before the payment; payments are negated.
        QCOMPARE(column(d, "Total"), (QStringList{"200", "-200", "75", "-25"}));
        // Only invoice rows carry the invoice id.
        QCOMPARE(column(d, "ID"), (QStringList{QString::number(feb), "", QString::number(b), ""}));
        // The opening invoiced sum sits on invoice rows and the opening paid sum on payment rows;
        // a customer without earlier activity has null there.
        QCOMPARE(d.number(0, "BeginInvoiced"), 150.0);
        QCOMPARE(d.number(1, "BeginPaid"), 30.0);
        QVERIFY(d.isNull(2, "BeginInvoiced"));
        QVERIFY(d.isNull(3, "BeginPaid"));
        QCOMPARE(d.text(0, "TourName"), QString("Acme Tour"));
        // A payment row's TourName holds method, note and invoice id.
        QCOMPARE(d.text(1, "TourName"), QStringLiteral("Check 877(Invoice: %1)").arg(feb));
        QVERIFY(d.isNull(3, "TourName"));
        // Only invoice rows have a due date: 10 February + 15 days.
        QCOMPARE(d.date(0, "Due"), QDate(2026, 2, 25));
        QVERIFY(d.isNull(1, "Due"));
        QCOMPARE(d.text(0, "BillTo"), QString("Acme"));
        QCOMPARE(d.text(0, "Contact"), QString("Mo Manager"));
        QCOMPARE(d.text(0, "Phone"), QString("512-555-0101"));

        QCOMPARE(l->textObjectText("txtPeriod"), QString("2/1/2026 - 2/28/2026"));
        QCOMPARE(l->textObjectText("txtCompanyCityStateZip"), QString("Nashville, TN 37201"));
        // The phone gets a "P: " prefix.
        QCOMPARE(l->textObjectText("txtCompanyPhone"), QString("P: 615-555-0100"));
        QCOMPARE(l->textObjectsSet().size(), 7);
        const QString dump = platform::report::dumpText(*l);
        // Ending balances are rendered per statement: 120 for Acme and 50 for Bare Act.
        QVERIFY2(dump.contains("EndingBalance=$120.00"), qPrintable(dump));
        QVERIFY(dump.contains("EndingBalance=$50.00"));
    }

    void zeroBalancesAreLeftOutUnlessAskedFor_data()
    {
        // The balance is invoiced minus paid within the period. Without zero balances, a statement
        // within 0.001 of zero, bounds inclusive, is hidden. A difference of 0.0011 either way is
        // shown, as are credits and real balances.
        QTest::addColumn<double>("invoiced");
        QTest::addColumn<double>("paid");
        QTest::addColumn<bool>("shownWithoutZeros");
        QTest::addRow("exactly zero") << 200.0 << 200.0 << false;
        QTest::addRow("0.0004") << 100.0004 << 100.0 << false;
        QTest::addRow("upper bound 0.001") << 100.001 << 100.0 << false;
        QTest::addRow("lower bound -0.001") << 100.0 << 100.001 << false;
        QTest::addRow("0.0011") << 100.0011 << 100.0 << true;
        QTest::addRow("-0.0011") << 100.0 << 100.0011 << true;
        QTest::addRow("a credit") << 100.0 << 150.0 << true;
        QTest::addRow("a balance of 120") << 320.0 << 200.0 << true;
    }

    void zeroBalancesAreLeftOutUnlessAskedFor()
    {
        QFETCH(double, invoiced);
        QFETCH(double, paid);
        QFETCH(bool, shownWithoutZeros);
        const qint64 z = customer("Zed Act"), o = customer("Other Act");
        const qint64 inv = invoice(z, tourOf(z, "Zed Tour"), QDate(2026, 2, 5), invoiced);
        payment(inv, QDate(2026, 2, 6), paid);
        // Other Act owes 10 and is always shown, so the report is never empty.
        invoice(o, tourOf(o, "Other Tour"), QDate(2026, 2, 7), 10);
        for (const bool includeZeros : {false, true}) {
            QVERIFY(run("ShowCustomerStatements", {reports::kAllCustomers, kFrom, kTo, includeZeros}));
            const QString dump = platform::report::dumpText(*shown());
            QCOMPARE(dump.contains("BillTo=Zed Act"), includeZeros || shownWithoutZeros);
            // Nothing of a hidden statement is drawn, its rows included.
            QCOMPARE(dump.contains("TourName=Zed Tour"), includeZeros || shownWithoutZeros);
            QVERIFY(dump.contains("BillTo=Other Act"));
            // Section 5 gets its suppress condition only when zero balances are left out.
            QCOMPARE(shown()->section(5).hasSuppressCondition(), !includeZeros);
        }
    }

    void oneCustomerLeavesEveryCustomersRows()
    {
        const qint64 a = customer("Acme"), b = customer("Bolt");
        invoice(a, tourOf(a, "A"), QDate(2026, 2, 2), 10);
        invoice(b, tourOf(b, "B"), QDate(2026, 2, 3), 20);
        // The name asked for is compared without regard to letter case.
        QVERIFY(run("ShowCustomerStatements", {QString("ACME"), kFrom, kTo, false}));
        // Bolt is left out of the shown rows.
        QCOMPARE(column(shown()->data(), "Customer"), QStringList{"Acme"});
        // The work table still holds one row for each customer, so the name only filters the rows
        // read back.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM tmpCustomerStatement").toInt(), 2);
        // A name with a quote is only a name.
        QVERIFY(run("ShowCustomerStatements", {QString("Bolt' OR '1'='1"), kFrom, kTo, true}));
        // The quoted text matches no customer, so nothing is shown and the work table keeps its
        // two rows.
        QCOMPARE(shown()->data().rowCount(), 0);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM tmpCustomerStatement").toInt(), 2);
    }

    // Customers sort by name ignoring letter case, as the pick lists do.
    void customersSortIgnoringCase()
    {
        const qint64 zed = customer("Zed"), acme = customer("acme");
        invoice(zed, tourOf(zed, "Z"), QDate(2026, 2, 2), 10);
        invoice(acme, tourOf(acme, "A"), QDate(2026, 2, 3), 20);
        QVERIFY(run("ShowCustomerStatements", {reports::kAllCustomers, kFrom, kTo, false}));
        // A plain byte order would put "Zed" first, since capital letters sort before small ones.
        QCOMPARE(column(shown()->data(), "Customer"), (QStringList{"acme", "Zed"}));
    }

    void customersOfOneNameAreOneStatement()
    {
        // Two customers share the name Twin. Their January invoices add up to 10 + 5 = 15 opening
        // on both period rows, and a single BillTo shows they form one statement.
        const qint64 a1 = customer("Twin"), a2 = customer("Twin");
        invoice(a1, tourOf(a1, "T1"), QDate(2026, 1, 2), 10);
        invoice(a2, tourOf(a2, "T2"), QDate(2026, 1, 3), 5);
        invoice(a1, tourOf(a1, "T3"), QDate(2026, 2, 3), 1);
        invoice(a2, tourOf(a2, "T4"), QDate(2026, 2, 4), 2);
        QVERIFY(run("ShowCustomerStatements", {QString("Twin"), kFrom, kTo, true}));
        const ReportData& d = shown()->data();
        QCOMPARE(d.rowCount(), 2);
        QCOMPARE(d.number(0, "BeginInvoiced"), 15.0);
        QCOMPARE(d.number(1, "BeginInvoiced"), 15.0);
        QCOMPARE(platform::report::dumpText(*shown()).count("BillTo=Twin"), 1);
    }

    void anEmptyPeriodHasNoStatements()
    {
        const qint64 a = customer("Acme");
        // The only invoice is a year before the period: it counts toward the opening balance, but
        // no row falls in February.
        invoice(a, 0, QDate(2025, 2, 2), 10);
        QVERIFY(run("ShowCustomerStatements", {reports::kAllCustomers, kFrom, kTo, false}));
        QCOMPARE(shown()->data().rowCount(), 0);
        QVERIFY(!platform::report::dumpText(*shown()).contains("BillTo="));
        // The work tables hold the last run's opening balances.
        QCOMPARE(db::scalar("SELECT SUM(Invoiced) FROM tmpCustomerInvoices").toDouble(), 10.0);
    }

    void twoWorkstationsEachSeeTheirOwnFigures()
    {
        // A February invoice of 10 and a March invoice of 33; the other workstation reports on
        // March, this run on February.
        const qint64 a = customer("Acme");
        const qint64 t = tourOf(a, "A");
        invoice(a, t, QDate(2026, 2, 2), 10);
        invoice(a, t, QDate(2026, 3, 2), 33);
        OtherWorkstation other;
        other.postgres = testsupport::onPostgreSQL();
        other.connection = testsupport::currentConnectionString();
        if (other.postgres)
            other.schema = db::scalar("SELECT current_schema()").toString();
        other.from = QDate(2026, 3, 1);
        other.to = QDate(2026, 3, 31);
        other.start();
        // Blocks until the other thread holds the lock with its March rows in place.
        other.filled.acquire();
        // Waits for the other run's lock, then makes its own rows.
        QVERIFY(run("ShowCustomerStatements", {reports::kAllCustomers, kFrom, kTo, true}));
        QVERIFY(other.wait(30000));
        QVERIFY2(other.error.isEmpty(), qPrintable(other.error));
        // Each run read only its own period's row.
        QCOMPARE(other.totals, QStringList{"33"});
        QCOMPARE(column(shown()->data(), "Total"), QStringList{"10"});
        // After both runs the work table keeps the February rows, written by the run that finished
        // last.
        QCOMPARE(db::scalar("SELECT SUM(Total) FROM tmpCustomerStatement").toDouble(), 10.0);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestStatements)
#include "tst_statements.moc"
