/*
 * Exercises the bus expense navigator: its opening state, the grid of expenses, and the date, bus
 * and category filters behind Refresh. It also covers opening an expense from the grid into the
 * entry screen, resizing and printing. Each test seeds a fresh database with buses Alpha and
 * inactive beta and the Fuel category, logs in with both the navigator and entry rights, and opens
 * the screen through the ExpenseNavigator action. Grid contents are read back one column at a time
 * below the header row, which checks both the filtering and the order. cleanup also clears the
 * printer set up by the print test.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "fleet/FleetScreens.h"
#include "platform/Grid.h"
#include "platform/PickList.h"
#include "platform/Printers.h"
#include "platform/Twips.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/PdfText.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

using platform::MsgResult;
using testsupport::FileDialogScript;
using testsupport::MessageScript;

// The bus expense navigator: its filters, the grid, opening an expense and
// being rebuilt when the entry screen closes, and printing.
class TestFrmBusExpenseNavigator : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // Set by open() and used by every control lookup, so open() comes first in each test.
    core::Screen* m_form = nullptr;
    // Seed IDs from init, used as BusID and CategoryID when adding expenses.
    qint64 m_alpha = 0;
    qint64 m_beta = 0;
    qint64 m_fuel = 0;

    template <class W>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    platform::Grid* grid() { return control<platform::Grid>("vsfgSched"); }
    platform::PickList* list(const QString& name) { return control<platform::PickList>(name); }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    void open()
    {
        m_mdi->item("ExpenseNavigator")->trigger();
        m_form = core::Screens::find("frmBusExpenseNavigator");
        QVERIFY(m_form);
    }
    // Returns the new row's ID; bus and category are QVariant so a test can pass an unknown bus ID
    // or a null category.
    qint64 addExpense(const QDate& date, const QVariant& bus, const QVariant& category,
                      const QString& description, double amount = 10, int billable = 1)
    {
        return db::insert("BusExpense", {{"ExpenseDate", date},
                                         {"BusID", bus},
                                         {"CategoryID", category},
                                         {"Description", description},
                                         {"Amount", amount},
                                         {"Billable", billable}});
    }
    // Starts at row 1 to skip the header, so an empty list means no expense matched.
    QStringList column(int col)
    {
        QStringList out;
        for (int r = 1; r < grid()->rows(); ++r)
            out << grid()->textMatrix(r, col);
        return out;
    }

private slots:
    void initTestCase() { fleet::registerScreens(); }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // Both rights are granted so a double-click can open the entry screen and delete from it.
        testsupport::loginAs("User", {"Bus Expense Navigator", "Bus Expense Entry/Edit"}, "clerk");
        m_alpha = db::insert("Bus", {{"Name", "Alpha"}});
        // beta is inactive and lower-case, yet it is still listed and sorts after Alpha.
        m_beta = db::insert("Bus", {{"Name", "beta"}, {"Inactive", 1}});
        m_fuel = db::insert("ExpenseCategory", {{"Name", "Fuel"}});
        m_mdi = new core::MDI;
        m_mdi->show();
    }
    void cleanup()
    {
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
        // Clears the printer configured in printsTheGridThroughThePrinterChoice so no later test
        // prints to its file.
        platform::clearPrinterStandIns();
    }

    // With no filter every expense is listed, including rows whose bus or category matches
    // nothing, which show blank cells. The expected order is consistent with sorting by bus name,
    // then category, then date, with blanks first.
    void opensOnEveryExpenseInOrder()
    {
        const qint64 tolls = db::insert("ExpenseCategory", {{"Name", "Tolls"}});
        addExpense(QDate(2026, 2, 1), m_beta, m_fuel, "beta fuel", 1234.5, 0);
        addExpense(QDate(2026, 3, 1), m_alpha, tolls, "alpha tolls");
        addExpense(QDate(2026, 2, 2), m_alpha, m_fuel, "alpha fuel late");
        addExpense(QDate(2026, 1, 9), m_alpha, m_fuel, "alpha fuel early");
        // 999 matches no Bus row.
        addExpense(QDate(2026, 5, 5), 999, m_fuel, "gone bus");
        // A null CategoryID.
        addExpense(QDate(2026, 5, 6), m_alpha, QVariant(), "no category");
        open();
        QCOMPARE(m_form->caption(), QString("Bus Expense Navigator"));
        QCOMPARE(m_form->subWindow()->pos(), QPoint(0, 0));
        QVERIFY(gBusExpenseNavigatorOpen);
        QVERIFY(!control<QCheckBox>("chkDate")->isChecked());
        QCOMPARE(control<QDateEdit>("dtStart")->date(), QDate::currentDate());
        // The end date starts 28 days after the start date.
        QCOMPARE(control<QDateEdit>("dtEnd")->date(), QDate::currentDate().addDays(28));
        // A blank entry heads each filter list, so two buses give three items.
        QCOMPARE(list("cmbBus")->listCount(), 3);
        QCOMPARE(list("cmbBus")->itemText(0), QString());
        QCOMPARE(list("cmbBus")->itemText(2), QString("beta"));
        QCOMPARE(list("cmbCategory")->itemText(0), QString());
        QVERIFY(!list("cmbCategoryID")->isVisible());

        QCOMPARE(grid()->cols(), 7);
        QCOMPARE(grid()->fixedRows(), 1);
        QCOMPARE(grid()->fixedCols(), 0);
        QStringList header;
        for (int c = 0; c < 7; ++c)
            header << grid()->textMatrix(0, c);
        QCOMPARE(header,
                 QStringList({"ID", "Date", "Truck", "Category", "Description", "Amount", "Billable"}));
        QCOMPARE(column(4), QStringList({"gone bus", "no category", "alpha fuel early", "alpha fuel late",
                                         "alpha tolls", "beta fuel"}));
        // The unknown bus shows a blank Truck cell; row 2 is the null-category row, with a blank
        // Category cell.
        QCOMPARE(column(2).first(), QString());
        QCOMPARE(grid()->textMatrix(2, 3), QString());
        // beta sorts last.
        const int beta = grid()->rows() - 1;
        QCOMPARE(grid()->textMatrix(beta, 1), QString("02/01/2026"));
        QCOMPARE(grid()->textMatrix(beta, 2), QString("beta"));
        QCOMPARE(grid()->textMatrix(beta, 3), QString("Fuel"));
        // The cell keeps 1234.5, while the displayed text adds the dollar sign and thousands comma
        // and keeps the single decimal.
        QCOMPARE(grid()->textMatrix(beta, 5), QString("1234.5"));
        QCOMPARE(grid()->displayText(beta, 5), QString("$1,234.5"));
        // Billable 0 reads No and 1 reads Yes.
        QCOMPARE(grid()->textMatrix(beta, 6), QString("No"));
        QCOMPARE(grid()->textMatrix(1, 6), QString("Yes"));
        QCOMPARE(grid()->colAlignment(5) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        QCOMPARE(grid()->colAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(grid()->colAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(grid()->fixedAlignment(4) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        // Closing the screen clears the global flag that was set while it was open.
        core::Screens::find("frmBusExpenseNavigator")->close();
        QVERIFY(!gBusExpenseNavigatorOpen);
    }

    // Both end days of the range are included; a start after the end lists nothing rather than
    // swapping the dates.
    void dateFilterKeepsBothEndDays_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("listed");
        QTest::addRow("range") << QDate(2026, 3, 1) << QDate(2026, 3, 31)
                               << QStringList{"first day", "last day"};
        QTest::addRow("start after end") << QDate(2026, 3, 31) << QDate(2026, 3, 1) << QStringList{};
    }
    void dateFilterKeepsBothEndDays()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QStringList, listed);
        addExpense(QDate(2026, 2, 28), m_alpha, m_fuel, "before");
        addExpense(QDate(2026, 3, 1), m_alpha, m_fuel, "first day");
        addExpense(QDate(2026, 3, 31), m_alpha, m_fuel, "last day");
        addExpense(QDate(2026, 4, 1), m_alpha, m_fuel, "after");
        open();
        // Unfiltered at first: the header plus all four rows.
        QCOMPARE(grid()->rows(), 5);
        control<QCheckBox>("chkDate")->setChecked(true);
        control<QDateEdit>("dtStart")->setDate(start);
        control<QDateEdit>("dtEnd")->setDate(end);
        click("btnRefresh");
        QCOMPARE(column(4), listed);
        // The header row survives an empty result.
        QCOMPARE(grid()->textMatrix(0, 0), QString("ID"));
    }

    void busAndCategoryFilters()
    {
        const qint64 tolls = db::insert("ExpenseCategory", {{"Name", "Tolls"}});
        addExpense(QDate(2026, 1, 1), m_alpha, m_fuel, "a fuel");
        addExpense(QDate(2026, 1, 1), m_alpha, tolls, "a tolls");
        addExpense(QDate(2026, 1, 1), m_beta, m_fuel, "b fuel");
        open();
        list("cmbBus")->setText("Alpha");
        click("btnRefresh");
        QCOMPARE(column(4), QStringList({"a fuel", "a tolls"}));
        list("cmbCategory")->setText("Tolls");
        click("btnRefresh");
        QCOMPARE(column(4), QStringList({"a tolls"}));
        // The blank entry takes the filter off.
        list("cmbBus")->setListIndex(0);
        list("cmbCategory")->setListIndex(0);
        click("btnRefresh");
        QCOMPARE(column(4).size(), 3);
    }

    void doubleClickOpensTheExpenseAndClosingTheEntryRebuildsTheGrid()
    {
        addExpense(QDate(2026, 1, 1), m_alpha, m_fuel, "keep");
        const qint64 drop = addExpense(QDate(2026, 1, 2), m_alpha, m_fuel, "drop");
        const qint64 other = addExpense(QDate(2026, 1, 3), m_beta, m_fuel, "other bus");
        open();
        list("cmbBus")->setText("Alpha");
        click("btnRefresh");
        QCOMPARE(column(4), QStringList({"keep", "drop"}));
        // Header row: nothing opens.
        grid()->setRow(0);
        emit grid()->cellDoubleClicked();
        QVERIFY(!core::Screens::find("frmBusExpenseEntry"));

        // Row 2 is "drop", the second expense under Alpha.
        grid()->setRow(2);
        emit grid()->cellDoubleClicked();
        core::Screen* entry = core::Screens::find("frmBusExpenseEntry");
        QVERIFY(entry);
        // The entry screen opens on the clicked row's ID and becomes the active MDI sub-window.
        QCOMPARE(testsupport::control<QLineEdit>(entry, "txtID")->text(), QString::number(drop));
        QCOMPARE(m_mdi->findChild<QMdiArea*>()->activeSubWindow(), entry->subWindow());
        {
            MessageScript script;
            // The prompt's text is not checked here; answering Yes lets the delete go ahead.
            script.expect(QString(), "Delete Confirmation", MsgResult::Yes);
            QTest::mouseClick(testsupport::control<QPushButton>(entry, "btnDelete"), Qt::LeftButton);
        }
        // Deleting does not refresh the navigator; closing the entry screen does, with the same filters.
        QCOMPARE(column(4), QStringList({"keep", "drop"}));
        entry->close();
        QCOMPARE(column(4), QStringList({"keep"}));
        // The rebuild keeps the Alpha filter chosen before.
        QCOMPARE(list("cmbBus")->text(), QString("Alpha"));
        // The other bus's expense exists only so the Alpha filter has something to leave out.
        Q_UNUSED(other);
    }

    // The grid is sized from the sub-window. 900 wide gives twips(900*15-150) = twips(13350), and
    // 600 high gives twips(6850). At 140 high the same sum is 2100-2150 = -50, so the earlier
    // height is kept.
    void theGridFollowsTheWindowSize()
    {
        open();
        QMdiSubWindow* w = m_form->subWindow();
        w->resize(900, 600);
        QCOMPARE(grid()->width(), platform::twips(900 * 15 - 150));
        QCOMPARE(grid()->height(), platform::twips(600 * 15 - 2150));
        w->resize(900, 140); // too low: the height stays
        QCOMPARE(grid()->height(), platform::twips(600 * 15 - 2150));
    }

    // Print asks for a printer through a file dialog. Cancelling prints nothing, and choosing
    // Office writes the header, the row and the formatted amount to a single PDF page.
    void printsTheGridThroughThePrinterChoice()
    {
        addExpense(QDate(2026, 1, 1), m_alpha, m_fuel, "printed row", 99.5);
        open();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("out.pdf");
        // Makes Office the only printer and the default, writing to the temporary PDF.
        platform::setPrinterStandIns({{"Office", pdf, 0.25}}, "Office");
        {
            FileDialogScript dialog;
            dialog.answer(QString()); // cancelled: nothing printed
            click("btnPrint");
        }
        // The cancelled choice leaves no file behind.
        QVERIFY(!QFileInfo::exists(pdf));
        {
            FileDialogScript dialog;
            dialog.answer("Office");
            click("btnPrint");
        }
        const QString text = testsupport::pdfText(pdf);
        QVERIFY2(text.contains("printed row") && text.contains("Description") && text.contains("$99.5"),
                 qPrintable(text));
        QCOMPARE(testsupport::pdfPageCount(pdf), 1);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmBusExpenseNavigator)
#include "tst_frmbusexpensenavigator.moc"
