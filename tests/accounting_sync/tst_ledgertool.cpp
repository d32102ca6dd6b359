/*
 * Checks the ledger command-line tool by running it as a child process and reading its merged
 * output and exit code. Books are first written through a Kit over a LedgerFixture, or made by the
 * set-up program. The tool is then run against them with a command such as show or list. One test
 * copies the executable into a temporary tree to check where it looks for its config.
 */
#include "LedgerFixture.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

using namespace platform::accounting;

namespace {

// Runs a program to its end; its exit code, or -1 when it did not end normally.
int runProgram(const QString& program, const QStringList& args, QString* output)
{
    QProcess p;
    // Merged channels let one read hold both error text and normal output, which the checks search
    // together.
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZELVANTO_ADMIN_USER", "boss");
    env.insert("ZELVANTO_ADMIN_PASSWORD", "secret");
    p.setProcessEnvironment(env);
    p.start(program, args);
    // Closing stdin gives the child end of input, so it cannot wait for typed input.
    p.closeWriteChannel();
    // A run past 60 seconds or a crash gives -1 and leaves *output as it was.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    *output = QString::fromUtf8(p.readAll());
    return p.exitCode();
}

} // namespace

class TestLedgerTool : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The PostgreSQL run needs a server named by this variable; without it every test is
        // skipped.
        if (testsupport::onPostgreSQL() && qEnvironmentVariableIsEmpty("ZELVANTO_TEST_PG"))
            QSKIP("No PostgreSQL server given (ZELVANTO_TEST_PG)");
    }

    // show prints every line of a journal entry, a payment's reference, and
    // list marks a damaged row instead of printing it wrong.
    void showsWhatTheBooksHold()
    {
        synctest::LedgerFixture books;
        QString journal;
        QString payment;
        {
            auto ledger = books.open();
            Kit kit(*ledger);
            synctest::addCustomerAndJob(kit);
            auto& j = synctest::newJournal(kit, "IN:7", 2);
            for (int n = 0; n < 2; ++n) {
                j.DebitAccount(n, QString("Owner %1").arg(n));
                // Amounts are in cents: 150 is printed as 1.50 in the checks below.
                j.DebitAmount(n, 150);
                j.DebitEntity(n, "Acme:Spring Tour");
                j.CreditAccount(n, QString("Income %1").arg(n));
                j.CreditAmount(n, 150);
            }
            j.Add();
            journal = j.TransactionId();
            auto& p = kit.ReceivePayment1;
            p.Reset();
            p.CustomerName = "Acme";
            p.TransactionDate = "03/02/2024";
            // The smallest 32-bit int, written this way because the literal 2147483648 does not
            // fit an int; show prints it as -21474836.48.
            p.Amount = -2147483647 - 1;
            p.RefNumber = "41";
            p.Add();
            payment = p.TransactionId();
        }
        QString out;
        QCOMPARE(
            runProgram(ZELVANTO_LEDGER_EXE, {"--ledger", books.connectionString(), "show", journal}, &out),
            0);
        // The patterns match whole tab-separated lines; two tabs in a row stand for an empty
        // field.
        const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.filter(QRegularExpression("^Debit\tOwner [01]\t1\\.50\t\tAcme:Spring Tour\t$")).size(),
                 2);
        QCOMPARE(lines.filter(QRegularExpression("^Credit\tIncome [01]\t1\\.50\t\t\t$")).size(), 2);

        QCOMPARE(
            runProgram(ZELVANTO_LEDGER_EXE, {"--ledger", books.connectionString(), "show", payment}, &out),
            0);
        QVERIFY2(out.contains("Ref 41  Customer Acme  Date 2024-03-02  Amount -21474836.48"),
                 qPrintable(out));

        // An unknown kind written straight into the table: list prints the row with "?" and the
        // reason, and show exits with 1.
        books.execOnBooks("UPDATE LedgerTxn SET Kind = 'Estimate' WHERE ID = " + payment);
        QCOMPARE(runProgram(ZELVANTO_LEDGER_EXE, {"--ledger", books.connectionString(), "list"}, &out), 0);
        QVERIFY2(out.contains(payment + "\t?\t41\t2024-03-02\tAcme\tdamaged: unknown kind \"Estimate\"\n"),
                 qPrintable(out));
        QCOMPARE(
            runProgram(ZELVANTO_LEDGER_EXE, {"--ledger", books.connectionString(), "show", payment}, &out),
            1);
        QVERIFY2(out.contains("is damaged: unknown kind \"Estimate\""), qPrintable(out));
    }

    // Built as scripts/run.sh builds it, the tool finds the office's
    // config.txt where set-up wrote it, beside the program in src/app.
    void findsTheOfficeBesideTheProgram()
    {
        if (testsupport::onPostgreSQL())
            QSKIP("The embedded office only");
        QTemporaryDir build;
        QVERIFY(QDir(build.path()).mkpath("src/app") && QDir(build.path()).mkpath("tools"));
        // With the program in tools, the config is looked for in the sibling src/app.
        const QString tool = build.filePath("tools/zelvanto-ledger");
        QVERIFY(QFile::copy(ZELVANTO_LEDGER_EXE, tool));
        // Before set-up, the tool names the file it looked for beside the program.
        QString out;
        QCOMPARE(runProgram(tool, {"list"}, &out), 1);
        QVERIFY2(out.contains(build.filePath("src/app/config.txt")), qPrintable(out));
        QCOMPARE(runProgram(ZELVANTO_SETUP_EXE,
                            {"--config", build.filePath("src/app/config.txt"), "--write-config", "--data-dir",
                             build.filePath("data")},
                            &out),
                 0);
        // The database file is only checked after a command has run, so the earlier list, which
        // fails, gives no such check.
        QCOMPARE(runProgram(tool, {"customers"}, &out), 0);
        QVERIFY(QFileInfo::exists(build.filePath("data/zelvanto-ledger.sqlite")));
        QCOMPARE(runProgram(tool, {"list"}, &out), 0);
        // Books with no transactions make list print nothing.
        QCOMPARE(out, QString());
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestLedgerTool)
#include "tst_ledgertool.moc"
