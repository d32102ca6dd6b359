#include "accounting_sync/FrmQBSync.h"
#include "accounting_sync/WorkRows.h"
#include "platform/Grid.h"
#include "platform/accounting/AccountingLedger.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace accounting_sync;

namespace {

// True when the whole of the column lies in the list's visible area.
bool inView(platform::Grid& grid, int col)
{
    const int x = grid.columnViewportPosition(col);
    return x >= 0 && x + grid.columnWidth(col) <= grid.viewport()->width();
}

// The screen shown too narrow for its lists, scrolled to their left end.
void showNarrow(FrmQBSync& screen, platform::Grid& grid, int resultCol)
{
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));
    screen.SSTab1->setCurrentWidget(grid.parentWidget());
    screen.resize(360, 420);
    QCoreApplication::processEvents();
    grid.scrollToTop();
    QVERIFY(!inView(grid, resultCol));
}

} // namespace

// The posting buttons of the sync screen drive their runs over the grids.
class TestFrmQBSyncPosting : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_books = 0;
    std::unique_ptr<platform::accounting::Ledger> m_ledger;
    std::unique_ptr<FrmQBSync> m_screen;

private slots:
    void init()
    {
        ZV_FRESH_DATABASE();
        m_ledger = platform::accounting::Ledger::open("Driver=SQLite;Database="
                                                      + m_dir.filePath(QString("books-%1.db").arg(++m_books)));
        db::insertRow("Customer", {{"ID", 1}, {"Name", "Acme Tours"}});
        db::insertRow("Tour", {{"ID", 5}, {"TourName", "Spring Run"}, {"CustomerID", 1}});
        db::insertRow("Invoice", {{"ID", 100},
                                  {"TourID", 5},
                                  {"CustomerID", 1},
                                  {"InvoiceDate", db::gConn().toDb(QDate::currentDate())},
                                  {"InvoiceTotal", 25}});
        db::insertRow("InvoiceItems", {{"InvoiceID", 100}, {"Row", 1}, {"TourID", 5}, {"Qty2", 1}, {"Rate", 25},
                                       {"Acct", "Misc"}, {"Description", "Parking"}});
        db::insertRow("InvoicePayments",
                      {{"ID", 7}, {"InvoiceID", 100}, {"PaymentDate", db::gConn().toDb(QDate::currentDate())},
                       {"Amount", 25}, {"PaymentMethod", "Check"}});
        m_screen = std::make_unique<FrmQBSync>();
        m_screen->useLedger(m_ledger.get());
        m_screen->Form_Load();
    }
    void cleanup()
    {
        m_screen.reset();
        m_ledger.reset();
    }

    void sendNewInvoicesButton()
    {
        platform::Grid& grid = *m_screen->vsfgNew;
        QCOMPARE(grid.rows(), 2);
        m_screen->btnNewSelectAll_Click();
        // Marked as changed after the screen opened: the run's reload of the update list shows it.
        db::insertRow("Invoice", {{"ID", 101}, {"TourID", 5}, {"CustomerID", 1}, {"QBID", "77"},
                                  {"NeedsUpdated", "YES"}});
        QCOMPARE(m_screen->vsfgUpdate->rows(), 1);
        showNarrow(*m_screen, grid, InvoiceCol::Result);
        testsupport::control<QPushButton>(m_screen.get(), "btnSendNewInvoices")->click();
        QVERIFY(inView(grid, InvoiceCol::Result)); // the outcome is in sight

        QCOMPARE(grid.textMatrix(1, InvoiceCol::Result), QString("Successful"));
        const QString id = db::scalar("SELECT QBID FROM Invoice WHERE ID = 100").toString();
        QCOMPARE(grid.textMatrix(1, InvoiceCol::QBRef), id);
        QCOMPARE(m_ledger->document(id)->refNumber, QString("100"));
        QCOMPARE(m_screen->vsfgUpdate->rows(), 2);
        QCOMPARE(m_screen->vsfgUpdate->textMatrix(1, InvoiceCol::Invoice), QString("101"));
        QCOMPARE(grid.rows(), 2); // the new-invoice list itself is not reloaded
    }

    // Each row keeps the values it was filled with, also through a sort: a
    // record the office changed since says so at the click, one that only
    // the user typed over is sent as typed, and Refresh Grid fills afresh.
    void rowsKeepWhatTheyWereFilledWith()
    {
        db::insertRow("Customer", {{"ID", 2}, {"Name", "Bravo Music"}});
        db::insertRow("Tour", {{"ID", 6}, {"TourName", "Winter Run"}, {"CustomerID", 2}});
        db::insertRow("Invoice", {{"ID", 101},
                                  {"TourID", 6},
                                  {"CustomerID", 2},
                                  {"InvoiceDate", db::gConn().toDb(QDate::currentDate())},
                                  {"InvoiceTotal", 40}});
        db::insertRow("InvoiceItems", {{"InvoiceID", 101},
                                       {"Row", 1},
                                       {"TourID", 6},
                                       {"Qty2", 1},
                                       {"Rate", 40},
                                       {"Acct", "Misc"},
                                       {"Description", "Fuel"}});
        m_screen->btnRefreshNew_Click();
        platform::Grid& grid = *m_screen->vsfgNew;
        grid.sortByHeader(InvoiceCol::Customer);
        grid.sortByHeader(InvoiceCol::Customer); // descending: Bravo first
        QCOMPARE(grid.textMatrix(1, InvoiceCol::Invoice), QString("101"));
        grid.setTextMatrix(1, InvoiceCol::TourName, "Winter Run 2"); // typed over: sent so
        db::execute("UPDATE Invoice SET InvoiceTotal = 30 WHERE ID = 100");
        m_screen->btnNewSelectAll_Click();
        testsupport::control<QPushButton>(m_screen.get(), "btnSendNewInvoices")->click();
        QCOMPARE(grid.textMatrix(1, InvoiceCol::Result), QString("Successful"));
        QCOMPARE(m_ledger->document(grid.textMatrix(1, InvoiceCol::QBRef))->customerFullName,
                 QString("Bravo Music:Winter Run 2"));
        QCOMPARE(grid.textMatrix(2, InvoiceCol::Result),
                 QString("Changed in Zelvanto since the list was filled; refresh the list."));
        QVERIFY(db::scalar("SELECT QBID FROM Invoice WHERE ID = 100").toString().isEmpty());

        m_screen->btnRefreshNew_Click();
        QCOMPARE(grid.rows(), 2);
        QCOMPARE(grid.textMatrix(1, InvoiceCol::Total), QString("30"));
        m_screen->btnNewSelectAll_Click();
        testsupport::control<QPushButton>(m_screen.get(), "btnSendNewInvoices")->click();
        QCOMPARE(grid.textMatrix(1, InvoiceCol::Result), QString("Successful"));
    }

    void updatePaymentsButton()
    {
        platform::Grid& grid = *m_screen->vsfgNewPayment;
        QCOMPARE(grid.rows(), 2);
        // Payments go to a customer the books hold already.
        m_screen->kit().Customer1.Reset();
        m_screen->kit().Customer1.Name = "Acme Tours";
        m_screen->kit().Customer1.Add();
        m_screen->btnUpdatePaymentSelectAll_Click();
        showNarrow(*m_screen, grid, PaymentCol::Result);
        testsupport::control<QPushButton>(m_screen.get(), "btnUpdatePayments")->click();
        QVERIFY(inView(grid, PaymentCol::Result));
        QCOMPARE(grid.textMatrix(1, PaymentCol::Result), QString("Successful"));
        const QString id = db::scalar("SELECT QBID FROM InvoicePayments WHERE ID = 7").toString();
        QCOMPARE(grid.textMatrix(1, PaymentCol::QBRef), id);
        QCOMPARE(m_ledger->payment(id)->amount, 2500);
        QCOMPARE(grid.rows(), 2); // not reloaded: the posted row stays with its result
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmQBSyncPosting)
#include "tst_frmqbsyncposting.moc"
