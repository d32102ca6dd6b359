/*
 * Checks that saving in the tour editor refreshes an open task navigator and no longer reaches it
 * once closed. The list starts with only its header row. A tour with one line starting three days
 * from today is added, and the editor is filled and saved. After that the list must hold one Tour
 * Start row. Each test runs with the main window open on an unlocked menu.
 */
#include "app/wiring.h"
#include "core/Globals.h"
#include "core/Screen.h"
#include "customers/FrmTaskNavigator.h"
#include "platform/Grid.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "tours/TourData.h"

#include <QPushButton>

// The tour editor's save rebuilds an open task list, through the real screens.
class TestTaskListReload : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { app::registerScreens(); }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::openMainWindow(testsupport::Menu::Unlocked);
        testsupport::loginAs("Admin");
    }

    void cleanup() { testsupport::closeMainWindow(); }

    void savingATourShowsItsStartRow()
    {
        auto* list = core::Screens::load<customers::FrmTaskNavigator>("frmTaskNavigator");
        QVERIFY(gTaskNavigatorOpen);
        QCOMPARE(list->vsfgSched->rows(), 1);

        const qint64 customer = tourdata::addCustomer("Acme");
        const qint64 bus = tourdata::addBus("Coach A");
        const qint64 tour = tourdata::addTour(customer, "Spring", "Lead");
        // The expected date text below is built from this same value in MM/dd/yyyy form.
        const QDate start = QDate::currentDate().addDays(3);
        tourdata::addLine(tour, 1, bus, start, start.addDays(60));

        core::Screen* editor = core::Screens::load("frmRentalEntry");
        QMetaObject::invokeMethod(editor, "FillForm", Q_ARG(QString, QString::number(tour)));
        testsupport::control<QPushButton>(editor, "btnSave")->click();

        const platform::Grid* g = list->vsfgSched;
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->textMatrix(1, 1), QString("Tour Start"));
        QCOMPARE(g->textMatrix(1, 2), start.toString("MM/dd/yyyy"));
        // Column 3 joins customer and tour name with a dash, then two spaces before the bus label.
        QCOMPARE(g->textMatrix(1, 3), QString("Acme - Spring  Bus:Coach A"));

        // Closed, the list is called no more.
        list->btnExit->click();
        QVERIFY(!gTaskNavigatorOpen);
        // A second save after exit must still complete with the navigator flag cleared.
        testsupport::control<QPushButton>(editor, "btnSave")->click();
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestTaskListReload)
#include "tst_tasklistreload.moc"
