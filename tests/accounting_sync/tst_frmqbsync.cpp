#include "SyncData.h"
#include "accounting_sync/FrmQBSync.h"
#include "accounting_sync/SyncScreens.h"
#include "accounting_sync/WorkRows.h"
#include "core/MainWindow.h"
#include "platform/Grid.h"
#include "platform/Twips.h"
#include "support/Fixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace accounting_sync;
using namespace synctest;

namespace {

// Stands in for the tour editor: remembers the tours it was asked to show.
class TourEditor : public core::Screen {
    Q_OBJECT
public:
    // Registers under the same name that initTestCase maps and the double-click tests look up, so
    // the registry returns this recorder.
    TourEditor()
        : core::Screen("frmRentalEntry")
    {}
    // Q_INVOKABLE lets the screen reach it through Qt's meta-object system; the ids are kept in
    // call order, so a count that stays at one proves a second double-click opened nothing.
    Q_INVOKABLE void FillForm(const QString& id) { shown << id; }
    QStringList shown;
};

// Starts at row 1 to skip the fixed header row, so a grid holding only its header gives an empty
// list.
QStringList columnOf(platform::Grid* g, int col)
{
    QStringList out;
    for (int r = 1; r < g->rows(); ++r)
        out << g->textMatrix(r, col);
    return out;
}

} // namespace

class TestFrmQBSync : public QObject {
    Q_OBJECT

    qint64 m_tour = 0;
    // Set by init: m_tour is the "Spring" tour, the one the double-click test expects the editor
    // to receive.
    qint64 m_invoice = 0;

    // Loads by the registry name that exitCloses later checks is gone.
    FrmQBSync* open() { return core::Screens::load<FrmQBSync>("frmQBSync"); }

private slots:
    void initTestCase()
    {
        registerScreens();
        // Maps the editor's name to the recorder so the tests can find it and read back what it
        // was shown.
        core::Screens::registerScreen("frmRentalEntry", [] { return new TourEditor; });
    }

    void init()
    {
        // Order matters: program state is reset before the database is recreated, and the login
        // needs the window opened just before it.
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::openMainWindow(testsupport::Menu::Unlocked);
        testsupport::loginAs("Admin");
        const qint64 c = addCustomer("Acme");
        m_tour = addTour(c, "Spring");
        // Has no QB reference and no update flag, so it lands in the new list; its total of 1234.5
        // is later checked both raw and as "$1,234.50".
        m_invoice = addInvoice({m_tour, c, QDate::currentDate(), kNull, kNull, 1234.5});
        addInvoice({addTour(c, "Autumn"), c, QDate::currentDate()});
        // Carries a QB reference and the "YES" flag, so it appears only in the update list, which
        // therefore has header plus one row.
        addInvoice({m_tour, c, QDate::currentDate(), QString("70"), QString("YES")});
        addPayment(m_invoice, 10);
        // Queues an invoice id that no row has, so double-clicking it in the delete list must open
        // nothing.
        queueInvoiceDeletion(999999, "80", "");
        queuePaymentDeletion(5, "90");
    }

    void cleanup() { testsupport::closeMainWindow(); }

    void datedBefore_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("expected");
        // The expected date is one month later, clamped to a shorter month's last day: 31 January
        // 2024 gives 29 February, and 2023 gives 28 February.
        QTest::newRow("31 January, leap year") << QDate(2024, 1, 31) << QDate(2024, 2, 29);
        QTest::newRow("31 January") << QDate(2023, 1, 31) << QDate(2023, 2, 28);
        QTest::newRow("mid month") << QDate(2024, 3, 15) << QDate(2024, 4, 15);
        QTest::newRow("year end") << QDate(2024, 12, 31) << QDate(2025, 1, 31);
    }
    void datedBefore()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, expected);
        // initialDatedBefore is a free function, so the date rule is tested without opening the
        // screen.
        QCOMPARE(initialDatedBefore(today), expected);
    }

    void opens()
    {
        FrmQBSync* s = open();
        QCOMPARE(s->caption(), QString("Accounting Sync"));
        QCOMPARE(s->dtNewDate->date(), initialDatedBefore(QDate::currentDate()));
        QCOMPARE(s->SSTab1->count(), 5);
        QCOMPARE(s->SSTab1->currentIndex(), 0);
        const QStringList tabs{"Send New Invoices", "Update Existing Invoices", "Delete Old Invoices",
                               "Update/Send Payments", "Delete Payments"};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(s->SSTab1->tabText(i), tabs[i]);
        const QList<QPair<QString, QString>> buttons{
            {"btnSendNewInvoices", "Send New Invoices To QB"},
            {"btnUpdateExistingInvoices", "Update Existing Invoices"},
            {"btnDeleteOldInvoices", "Remove Old Invoices From QB"},
            {"btnUpdatePayments", "Update/Send Payments"},
            {"btnDeletePayments", "Remove Old Payments From QB"},
            {"btnRemoveFromListPayments", "Remove From List"},
            {"btnRefreshDeletePaymentGrid", "Refresh Grid"},
            {"btnDeletePaymentSelectNone", "Select None"},
            {"btnUpdatePaymentSelectAll", "Select All"},
            {"btnExit", "Exit"}};
        for (const auto& [name, caption] : buttons)
            QCOMPARE(testsupport::control<QPushButton>(s, name)->text(), caption);
        // The delete-payments page has no Remove From List button of its own.
        QVERIFY(!s->findChild<QPushButton*>("btnRemoveFromListDeletePayment"));
        QCOMPARE(testsupport::control<QLabel>(s, "lblDatedBefore")->text(), QString("Dated Before:"));

        // Header plus the two invoices without a QB reference; the third is already in the books.
        QCOMPARE(s->vsfgNew->rows(), 3);
        QCOMPARE(s->vsfgNew->cols(), 14);
        QCOMPARE(s->vsfgNew->fixedRows(), 1);
        QCOMPARE(s->vsfgNew->fixedCols(), 0);
        QCOMPARE(s->vsfgNew->textMatrix(0, 13), QString("QB GJ Ref Number"));
        QCOMPARE(columnOf(s->vsfgNew, 2), (QStringList{"Autumn", "Spring"}));
        // The displayed text is currency-formatted while the cell keeps the plain number that the
        // posting reads back.
        QCOMPARE(s->vsfgNew->displayText(2, InvoiceCol::Total), QString("$1,234.50"));
        QCOMPARE(s->vsfgNew->textMatrix(2, InvoiceCol::Total), QString("1234.5"));
        QVERIFY(s->vsfgNew->colBoolean(0));
        QCOMPARE(s->vsfgUpdate->rows(), 2);
        QCOMPARE(s->vsfgDelete->rows(), 2);
        QCOMPARE(s->vsfgDelete->cols(), 5);
        QCOMPARE(s->vsfgNewPayment->rows(), 2);
        QCOMPARE(s->vsfgNewPayment->cols(), 10);
        QCOMPARE(s->vsfgNewPayment->displayText(1, PaymentCol::Amount), QString("$10.00"));
        QCOMPARE(s->vsfgDeletePayments->rows(), 2);
        QCOMPARE(s->vsfgDeletePayments->cols(), 4);
        // Every list starts editable and with every row unmarked, "False" in column 0.
        for (platform::Grid* g : {s->vsfgNew, s->vsfgUpdate, s->vsfgDelete, s->vsfgNewPayment, s->vsfgDeletePayments}) {
            QVERIFY(g->editable());
            for (int r = 1; r < g->rows(); ++r)
                QCOMPARE(g->textMatrix(r, 0), QString("False"));
        }
    }

    void selectAllAndNoneAfterSorting()
    {
        FrmQBSync* s = open();
        // Two clicks on the header sort descending, putting "Spring" on the first data row.
        s->vsfgNew->sortByHeader(InvoiceCol::TourName);
        s->vsfgNew->sortByHeader(InvoiceCol::TourName); // descending
        QCOMPARE(columnOf(s->vsfgNew, InvoiceCol::TourName), (QStringList{"Spring", "Autumn"}));
        s->vsfgNew->setTextMatrix(1, InvoiceCol::Result, "Successful");
        s->btnNewSelectAll_Click();
        QCOMPARE(columnOf(s->vsfgNew, 0), (QStringList{"True", "True"}));
        // GridRows reads rows in displayed order, so index 0 is the sorted first row with the
        // Result typed into it.
        GridRows rows(*s->vsfgNew);
        QVERIFY(rows.marked(0) && rows.marked(1));
        QCOMPARE(rows.cell(0, InvoiceCol::TourName), QString("Spring"));
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Successful"));
        // Select All on one list leaves the other lists' marks as they were.
        QCOMPARE(columnOf(s->vsfgUpdate, 0), QStringList{"False"}); // other lists untouched
        s->btnNewSelectNone_Click();
        QCOMPARE(columnOf(s->vsfgNew, 0), (QStringList{"False", "False"}));
        // Select None clears only the marks, never the Result column.
        QCOMPARE(rows.cell(0, InvoiceCol::Result), QString("Successful"));
        s->btnDeletePaymentSelectAll_Click();
        QCOMPARE(columnOf(s->vsfgDeletePayments, 0), QStringList{"True"});
    }

    void refreshReloadsOnlyItsList()
    {
        FrmQBSync* s = open();
        const qint64 c = addCustomer("Bravo");
        // Dated a day past the cutoff, so it stays out until the cutoff moves to that day.
        addInvoice({addTour(c, "Late"), c, s->dtNewDate->date().addDays(1)});
        s->btnNewSelectAll_Click();
        s->btnRefreshNewPaymentGrid_Click();
        // Refreshing the payment list keeps the new list and its marks.
        QCOMPARE(columnOf(s->vsfgNew, 0), (QStringList{"True", "True"}));
        // Changing the date reloads nothing; Refresh Grid does, with the new date.
        s->dtNewDate->setDate(s->dtNewDate->date().addDays(1));
        QCOMPARE(s->vsfgNew->rows(), 3);
        s->btnRefreshNew_Click();
        // Now header plus three invoices, and every mark is cleared because the rows were filled
        // afresh.
        QCOMPARE(s->vsfgNew->rows(), 4);
        QCOMPARE(columnOf(s->vsfgNew, 0), (QStringList{"False", "False", "False"}));
    }

    void doubleClickOpensTheTour()
    {
        FrmQBSync* s = open();
        // Row 2 is "Spring" because "Autumn" sorts first, so the editor must receive m_tour.
        s->vsfgNew->setRow(2);
        s->vsfgNew_DblClick();
        auto* editor = core::Screens::find<TourEditor>("frmRentalEntry");
        QVERIFY(editor);
        QCOMPARE(editor->shown, QStringList{QString::number(m_tour)});
        // The editor's subwindow is made the active one in the MDI area.
        QCOMPARE(core::Screens::mdiArea()->activeSubWindow(), editor->subWindow());
        // A queued deletion whose invoice no longer exists opens nothing.
        s->vsfgDelete->setRow(1);
        // Row 1 holds the queued invoice 999999, which has no tour to open.
        s->vsfgDelete_DblClick();
        QCOMPARE(editor->shown.size(), 1);
    }

    void doubleClickWithoutDataRow()
    {
        // With the queue emptied only the header row remains, and double-clicking it must create
        // no editor.
        db::execute("DELETE FROM QBInvoicesToBeDeleted");
        FrmQBSync* s = open();
        QCOMPARE(s->vsfgDelete->rows(), 1);
        s->vsfgDelete_DblClick();
        QVERIFY(!core::Screens::find("frmRentalEntry"));
    }

    void resizing_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        // Every row starts from tab 5000×4000 and grid 4800×3000 twips.
        QTest::addColumn<QList<int>>("expected"); // tab w, tab h, grid w, grid h, exit left, exit top
        const QList<int> before{5000, 4000, 4800, 3000};
        // Traced: tab width 14000−340=13660, grid width 13660−200=13460, exit left
        // 14000−1800=12200; tab height 8000−1200=6800, grid height 6800−1000=5800, exit top
        // 8000−1000=7000.
        QTest::newRow("opening size") << 14000 << 8000 << QList<int>{13660, 6800, 13460, 5800, 12200, 7000};
        // A tab width of 340−340=0 is not applied, so tab and grid keep 5000 and 4800, while the
        // Exit button still moves to −1460.
        QTest::newRow("width 340") << 340 << 8000 << QList<int>{5000, 6800, 4800, 5800, -1460, 7000};
        // One twip more gives a tab width of 1, and the grid takes 1−200=−199 even though it is
        // negative.
        QTest::newRow("width 341") << 341 << 8000 << QList<int>{1, 6800, -199, 5800, -1459, 7000};
        // A tab height of 0 keeps both heights; the Exit button still goes to 1200−1000=200.
        QTest::newRow("height 1200") << 14000 << 1200 << QList<int>{13660, 4000, 13460, 3000, 12200, 200};
        // A tab of exactly 1000 is applied, but the grid's 1000−1000=0 is not, so it keeps 3000.
        QTest::newRow("tab exactly 1000 high") << 14000 << 2200 << QList<int>{13660, 1000, 13460, 3000, 12200, 1200};
        // At 1001 the grid height becomes 1.
        QTest::newRow("tab 1001 high") << 14000 << 2201 << QList<int>{13660, 1001, 13460, 1, 12200, 1201};
    }
    void resizing()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(QList<int>, expected);
        // The last two start values are the Exit button's position.
        const SyncLayout l = resizeLayout({5000, 4000, 4800, 3000, 0, 0}, w, h);
        QCOMPARE((QList<int>{l.tabWidth, l.tabHeight, l.gridWidth, l.gridHeight, l.exitLeft, l.exitTop}), expected);
    }

    void resizesWithItsWindowButNotMinimised()
    {
        FrmQBSync* s = open();
        QMdiSubWindow* w = s->subWindow();
        w->resize(1200, 700);
        // 1200 pixels at 15 twips each is 18000 twips; the expected value is the same layout rule,
        // converted back to pixels.
        QCOMPARE(s->SSTab1->width(), platform::twips(1200 * 15 - 340));
        QCOMPARE(s->vsfgNewPayment->width(), platform::twips(1200 * 15 - 340 - 200));
        QCOMPARE(s->btnExit->x(), platform::twips(1200 * 15 - 1800));
        const QPoint exitAt = s->btnExit->pos();
        w->showMinimized();
        // Minimising the window must not move the Exit button.
        QCOMPARE(s->btnExit->pos(), exitAt);
    }

    // At its opening size, on a large and on a small screen, the window
    // shows every control the tabs place: the "Dated Before:" picker whole,
    // its drop-down button included, inside the tab and the window.
    void opensWithEveryControlInSight_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }
    void opensWithEveryControlInSight()
    {
        QFETCH(QSize, screen);
        core::MDI::instance()->setGeometry(QRect(QPoint(0, 0), screen));
        QCoreApplication::processEvents();
        FrmQBSync* s = open();
        QMdiSubWindow* w = s->subWindow();
        // The window opens at 14875×8000 twips and must lie inside the MDI viewport on either
        // screen size.
        QCOMPARE(w->size(), QSize(platform::twips(14875), platform::twips(8000)));
        QVERIFY(w->mdiArea()->viewport()->rect().contains(w->geometry()));
        const QRect inWindow = w->contentsRect();
        // Walks the tabs from last to first, showing each one so that its page is laid out before
        // it is measured.
        for (int t = s->SSTab1->count() - 1; t >= 0; --t) {
            s->SSTab1->setCurrentIndex(t); // a page is laid out while it is shown
            QWidget* page = s->SSTab1->widget(t);
            const QRect pageArea(page->mapTo(w, QPoint(0, 0)), page->size());
            QVERIFY(inWindow.contains(pageArea));
            for (QWidget* c : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Only direct children are checked, and the grids are skipped since they are sized
                // from the window.
                if (qobject_cast<platform::Grid*>(c))
                    continue; // the lists follow the window's size
                const QRect area(c->mapTo(page, QPoint(0, 0)), c->size());
                QVERIFY2(page->rect().contains(area), qPrintable(c->objectName()));
            }
        }
        // The picker draws its drop-down button at its own right edge.
        QVERIFY(s->dtNewDate->calendarPopup());
        const QRect picker(s->dtNewDate->mapTo(w, QPoint(0, 0)), s->dtNewDate->size());
        QVERIFY(inWindow.contains(picker));
    }

    void exitCloses()
    {
        FrmQBSync* s = open();
        s->btnExit_Click();
        // QTRY_VERIFY keeps processing events until the registry no longer finds the screen.
        QTRY_VERIFY(!core::Screens::find("frmQBSync"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmQBSync)
#include "tst_frmqbsync.moc"
