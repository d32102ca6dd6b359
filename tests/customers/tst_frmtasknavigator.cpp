/*
 * Tests the task list screen, which merges tour starts and ends, invoice due dates and tasks for a
 * date window into one grid sorted by date. seed() builds data around a window of 28 days from W0
 * that crosses a year end. openOnWindow sets the type filter and both dates, then clicks Refresh.
 * The tests cover the travel-day and day-number helpers, the open flag, which sources each filter
 * picks, which screen a double click opens, and printing.
 */
#include "core/Globals.h"
#include "core/Screen.h"
#include "customers/Agenda.h"
#include "customers/CustomerScreens.h"
#include "customers/FrmTaskEntry.h"
#include "customers/FrmTaskNavigator.h"
#include "customers/TaskStore.h"
#include "platform/Grid.h"
#include "platform/PickList.h"
#include "platform/Printers.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "support/PdfText.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using customers::FrmTaskNavigator;

namespace {

// Stands in for the tour editor: remembers the tours it was asked to show.
class TourEditor : public core::Screen {
    Q_OBJECT
public:
    // Registered under the tour editor's screen name in initTestCase, so the navigator's double
    // click finds this class in its place.
    TourEditor()
        : core::Screen("frmRentalEntry")
    {}
    // Q_INVOKABLE so the method can be called by name; each call appends the tour ID it was given.
    Q_INVOKABLE void FillForm(const QString& id) { shown << id; }
    QStringList shown;
};

const QDate W0(2026, 12, 20);    // the window's first day
const QDate W1 = W0.addDays(28); // and its last, in the next year

// IDs the tests compare against the grid: three tours, two invoices inside the window, and the
// first task.
struct Data {
    qint64 spring = 0, summer = 0, later = 0;
    qint64 dueMid = 0, dueLast = 0;
    qint64 firstTask = 0;
};

qint64 addTour(qint64 customer, const QString& name, const QString& status)
{
    return db::insert("Tour", {{"CustomerID", customer}, {"TourName", name}, {"Status", status}});
}

// The travel days are a QVariant so that tests can store NULL, fractions and integers, which
// wholeTravelDays turns into whole days.
void addLine(qint64 tour, int line, qint64 bus, const QDate& start, const QDate& end, const QVariant& in,
             const QVariant& out)
{
    db::insertRow("TourItems", {{"TourID", tour},
                                {"ID", line},
                                {"BusID", bus},
                                {"StartDate", start},
                                {"EndDate", end},
                                {"TravelDaysIn", in},
                                {"TravelDaysOut", out}});
}

qint64 addInvoice(qint64 tour, const QDate& due)
{
    return db::insert("Invoice",
                      {{"TourID", tour}, {"DueDate", due}, {"InvoiceTotal", 100}, {"Type", "Daily"}});
}

qint64 addTask(const QString& category, const QString& action, const QDate& date, const QString& description)
{
    customers::Task t;
    t.category = category;
    t.action = action;
    t.date = date;
    t.description = description;
    return customers::insertTask(t, "kim");
}

// Only signed and dispatched tours add tour rows, only signed tours add invoice rows, and a quote
// adds nothing. Tour rows move their dates outward by whole travel days before the window test.
Data seed()
{
    Data d;
    const qint64 acme = db::insert("Customer", {{"Name", "Acme"}});
    const qint64 a = db::insert("Bus", {{"Name", "Coach A"}});
    const qint64 b = db::insert("Bus", {{"Name", "Coach B"}});
    const qint64 c = db::insert("Bus", {{"Name", "Coach C"}});
    d.spring = addTour(acme, "Spring", "Lead");
    d.summer = addTour(acme, "Summer", "Contract - Signed");
    d.later = addTour(acme, "Later", "Contract - Dispatched");
    const qint64 quote = addTour(acme, "Maybe", "Quote - Active");
    // The start moves two days back to W0 minus 2, inside the window; the NULL travel days out
    // leave the end at W0 plus 5.
    addLine(d.spring, 1, a, W0, W0.addDays(5), 2, QVariant());
    // Selected on its own dates: the travel days would bring it into the window.
    addLine(d.spring, 2, b, W1.addDays(1), W1.addDays(12), 5, QVariant());
    // 1.7 travel days count as 1, so the start shows at W0 plus 2. The end at W1 plus 15, with 0
    // days out, falls outside and is not listed.
    addLine(d.later, 1, c, W0.addDays(3), W1.addDays(15), 1.7, 0);
    addLine(quote, 1, a, W0.addDays(1), W0.addDays(2), 0, 0);
    d.dueMid = addInvoice(d.summer, QDate(2027, 1, 3));
    // The due date equals W1, so it checks that the end date is included; the next invoice, one
    // day before W0, checks the start bound.
    d.dueLast = addInvoice(d.summer, W1);
    addInvoice(d.summer, W0.addDays(-1));
    addInvoice(d.spring, QDate(2027, 1, 5)); // a lead bills nothing here
    addInvoice(d.later, QDate(2027, 1, 4));  // nor does a dispatched tour
    // Three tasks fall inside the window, and the one a day after W1 must be left out.
    d.firstTask = addTask("Call", "Phone", W0, "first day");
    addTask("Meeting", "Lunch", QDate(2026, 12, 28), "before the year's end");
    addTask("Call", "Write", W1, "last day");
    addTask("Call", "Late", W1.addDays(1), "after the window");
    return d;
}

// The four visible columns of each data row are joined with " | " so a whole list compares as
// strings.
QStringList shownRows(const platform::Grid* g)
{
    QStringList rows;
    for (int r = 1; r < g->rows(); ++r)
        rows << QStringList{g->textMatrix(r, 0), g->textMatrix(r, 1), g->textMatrix(r, 2),
                            g->textMatrix(r, 3)}
                    .join(" | ");
    return rows;
}

} // namespace

class TestFrmTaskNavigator : public QObject {
    Q_OBJECT

    FrmTaskNavigator* openOnWindow(const QString& filter = {})
    {
        // Refresh is clicked after the filter and both dates are set, so the grid is built from
        // all three.
        auto* f = core::Screens::load<FrmTaskNavigator>("frmTaskNavigator");
        f->cmbType->setText(filter);
        f->dtStart->setDate(W0);
        f->dtEnd->setDate(W1);
        f->btnRefresh->click();
        return f;
    }

private slots:
    void initTestCase()
    {
        customers::registerScreens();
        // Registering after registerScreens puts TourEditor under "frmRentalEntry" for the whole
        // run.
        core::Screens::registerScreen("frmRentalEntry", [] { return new TourEditor; });
    }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::openMainWindow(testsupport::Menu::Unlocked);
        testsupport::loginAs("Admin");
    }

    void cleanup()
    {
        platform::clearPrinterStandIns();
        testsupport::closeMainWindow();
    }

    // wholeTravelDays drops the fraction toward zero (1.7 gives 1, -1.5 gives -1), reads a leading
    // number from text ("3 days" gives 3), and gives 0 for NULL or for text with no number.
    void rules_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("days");
        QTest::addRow("NULL") << QVariant() << 0;
        QTest::addRow("whole") << QVariant(2.0) << 2;
        QTest::addRow("fraction dropped") << QVariant(1.7) << 1;
        QTest::addRow("text") << QVariant("3 days") << 3;
        QTest::addRow("not a number") << QVariant("x") << 0;
        QTest::addRow("negative") << QVariant(-1.5) << -1;
    }

    void rules()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, days);
        QCOMPARE(customers::wholeTravelDays(stored), days);
        // DateCalc is a day count that is 0 on its base day and -1 the day before. It is linear,
        // so six calendar days across a year end add exactly 6.
        QCOMPARE(customers::DateCalc(QDate(1980, 1, 1)), 0);
        QCOMPARE(customers::DateCalc(QDate(1979, 12, 31)), -1);
        QCOMPARE(customers::DateCalc(QDate(2026, 12, 28)) + 6, customers::DateCalc(QDate(2027, 1, 3)));
    }

    void loadsWithTodayAndTheFlag()
    {
        customers::addTaskType("Call");
        // gTaskNavigatorOpen is set by loading the screen and cleared by Exit.
        QVERIFY(!gTaskNavigatorOpen);
        auto* f = core::Screens::load<FrmTaskNavigator>("frmTaskNavigator");
        QCOMPARE(f->windowTitle(), QString("Task List"));
        QVERIFY(gTaskNavigatorOpen);
        QCOMPARE(f->dtStart->date(), QDate::currentDate());
        QCOMPARE(f->dtEnd->date(), QDate::currentDate().addDays(28));
        // The type list starts with an empty item and then Accounts Receivable, with nothing
        // chosen; index -1 means no filter.
        QCOMPARE(f->cmbType->itemText(0), QString());
        QCOMPARE(f->cmbType->itemText(1), QString("Accounts Receivable"));
        QCOMPARE(f->cmbType->listIndex(), -1);
        const platform::Grid* g = f->vsfgSched;
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->textMatrix(0, 5), QString("DateCalc"));
        // Column 4 (the source ID) and column 5 (the DateCalc number) are hidden; the grid holds
        // only its header until Refresh.
        QVERIFY(g->colHidden(4) && g->colHidden(5));
        f->btnExit->click();
        QVERIFY(!gTaskNavigatorOpen);
    }

    // Every source, by date across the year's end; the bounds are inside the window.
    void allSourcesInDateOrder()
    {
        const Data d = seed();
        FrmTaskNavigator* f = openOnWindow();
        const QString inv = "Accounts Receivable | Invoice Due | ";
        // The Later tour's start is two days before its line's date, and the Spring tour's second
        // line is missing because its own dates start after W1. On the shared last day, the
        // invoice comes before the task.
        QCOMPARE(shownRows(f->vsfgSched),
                 (QStringList{"Tour Action | Tour Start | 12/18/2026 | Acme - Spring  Bus:Coach A",
                              "Call | Phone | 12/20/2026 | first day",
                              "Tour Action | Tour Start | 12/22/2026 | Acme - Later  Bus:Coach C",
                              "Tour Action | Tour End | 12/25/2026 | Acme - Spring  Bus:Coach A",
                              "Meeting | Lunch | 12/28/2026 | before the year's end",
                              inv + "01/03/2027 | Acme - Summer  Invoice #:" + QString::number(d.dueMid),
                              inv + "01/17/2027 | Acme - Summer  Invoice #:" + QString::number(d.dueLast),
                              "Call | Write | 01/17/2027 | last day"}));
        const platform::Grid* g = f->vsfgSched;
        // Column 4 holds the tour ID on a tour row and the task ID on a task row, and column 5
        // holds the row date's DateCalc.
        QCOMPARE(g->textMatrix(1, 4), QString::number(d.spring));
        QCOMPARE(g->textMatrix(1, 5), QString::number(customers::DateCalc(QDate(2026, 12, 18))));
        QCOMPARE(g->textMatrix(2, 4), QString::number(d.firstTask));
        // After a refresh no row is current, so a double click right away opens nothing.
        QCOMPARE(g->row(), -1);
        QCOMPARE(g->colAlignment(0), Qt::AlignCenter);
    }

    void filterChoosesTheSources_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("actions");
        // Accounts Receivable keeps only invoices and Tour Action keeps only tour starts and ends.
        // Any other value, such as Call, lists every task whatever its category, which is why the
        // Meeting task's Lunch is included.
        QTest::addRow("invoices") << "Accounts Receivable" << QStringList{"Invoice Due", "Invoice Due"};
        QTest::addRow("tours") << "Tour Action" << QStringList{"Tour Start", "Tour Start", "Tour End"};
        QTest::addRow("any other type lists every task") << "Call" << QStringList{"Phone", "Lunch", "Write"};
    }

    void filterChoosesTheSources()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, actions);
        seed();
        customers::addTaskType("Call");
        FrmTaskNavigator* f = openOnWindow(filter);
        QCOMPARE(f->cmbType->text(), filter);
        QStringList got;
        for (int r = 1; r < f->vsfgSched->rows(); ++r)
            got << f->vsfgSched->textMatrix(r, 1);
        QCOMPARE(got, actions);
    }

    void startAfterEndListsNothing()
    {
        seed();
        FrmTaskNavigator* f = openOnWindow();
        f->dtStart->setDate(W1);
        f->dtEnd->setDate(W0);
        f->btnRefresh->click();
        // A start date after the end date selects nothing from any source, leaving only the header
        // row.
        QCOMPARE(f->vsfgSched->rows(), 1);
    }

    // An invoice row opens its tour; a task row the task; the header row nothing.
    void doubleClickOpensTheRowsTourOrTask()
    {
        const Data d = seed();
        FrmTaskNavigator* f = openOnWindow();
        platform::Grid* g = f->vsfgSched;
        QVERIFY(QTest::qWaitForWindowExposed(g));

        // Row -1 is the header or no row, and a double click there opens neither screen.
        g->setRow(-1);
        f->vsfgSched_DblClick();
        QVERIFY(!core::Screens::find("frmRentalEntry"));
        QVERIFY(!core::Screens::find("frmTaskEntry"));

        // A double click: the first click makes the row current.
        const QPoint invoiceRow = g->visualRect(g->model()->index(6, 1)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, invoiceRow);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, invoiceRow);
        auto* editor = core::Screens::find<TourEditor>("frmRentalEntry");
        QVERIFY(editor);
        // The invoice row opens the tour editor with the summer tour's ID, taken from hidden
        // column 4.
        QCOMPARE(editor->shown, QStringList{QString::number(d.summer)});

        // Row 2 is the first-day task; calling the handler directly skips the mouse and opens the
        // task entry screen with that task.
        g->setRow(2);
        f->vsfgSched_DblClick();
        auto* entry = core::Screens::find<customers::FrmTaskEntry>("frmTaskEntry");
        QVERIFY(entry);
        QCOMPARE(entry->txtID->text(), QString::number(d.firstTask));
        QCOMPARE(entry->txtAction->text(), QString("Phone"));
    }

    // A task's type may carry the text of the invoice or tour rows: the row
    // still opens the task, never a tour whose id happens to equal the task's.
    void taskNamedLikeAnotherSourceOpensTheTask_data()
    {
        QTest::addColumn<QString>("category");
        QTest::newRow("tour action") << QString(customers::kTourAction);
        QTest::newRow("accounts receivable") << QString(customers::kAccountsReceivable);
    }

    void taskNamedLikeAnotherSourceOpensTheTask()
    {
        QFETCH(QString, category);
        const qint64 acme = db::insert("Customer", {{"Name", "Acme"}});
        const qint64 task = addTask(category, "Renew", W0.addDays(2), "named like a tour row");
        // A tour with the task's id, for the wrong record to be at hand.
        db::insertRow("Tour", {{"ID", task}, {"CustomerID", acme}, {"TourName", "Decoy"}, {"Status", "Lead"}});
        FrmTaskNavigator* f = openOnWindow();
        platform::Grid* g = f->vsfgSched;
        // The only row is the task, and its category text matches a source name, so the double
        // click decides by row kind and not by that text.
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->textMatrix(1, 0), category);
        g->setRow(1);
        f->vsfgSched_DblClick();
        QVERIFY(!core::Screens::find("frmRentalEntry"));
        auto* entry = core::Screens::find<customers::FrmTaskEntry>("frmTaskEntry");
        QVERIFY(entry);
        QCOMPARE(entry->txtID->text(), QString::number(task));
        QCOMPARE(entry->txtAction->text(), QString("Renew"));
    }

    void printsTheShownColumnsInLandscape()
    {
        seed();
        QTemporaryDir dir;
        const QString pdf = dir.filePath("agenda.pdf");
        // Printing to "Office" writes to the given PDF file.
        platform::setPrinterStandIns({{"Office", pdf, 0.25}}, "Office");
        FrmTaskNavigator* f = openOnWindow();
        testsupport::FileDialogScript printers;
        printers.answer("Office");
        f->btnPrint->click();
        const QString text = testsupport::pdfText(pdf);
        QVERIFY2(text.contains("Acme - Summer"), qPrintable(text));
        QVERIFY(text.contains("12/18/2026"));
        // The PDF leaves out the hidden DateCalc column, and the window's rows fit on one page.
        QVERIFY(!text.contains(QString::number(customers::DateCalc(QDate(2026, 12, 18)))));
        QCOMPARE(testsupport::pdfPageCount(pdf), 1);

        // A cancelled printer choice prints nothing.
        QFile::remove(pdf);
        // An empty answer is a cancelled choice, and no file is written.
        printers.answer("");
        f->btnPrint->click();
        QVERIFY(!QFile::exists(pdf));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmTaskNavigator)
#include "tst_frmtasknavigator.moc"
