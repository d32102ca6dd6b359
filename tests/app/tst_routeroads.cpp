/*
 * Drives the route editor end to end against a fresh database and a scripted map. The test builds
 * a customer, bus, tour and one tour line, then enters two towns into the route, saves it and
 * prints it. It then opens the tour editor on the same tour and bus and checks the miles it reads
 * back. Each test starts from reset program state with an Admin login, and screens are reset
 * afterward.
 */
#include "app/wiring.h"
#include "core/Globals.h"
#include "core/Screen.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "platform/report/ReportViewer.h"
#include "reports/Viewer.h"
#include "schedules/FrmRouteEntry.h"
#include "support/Fixture.h"
#include "support/ScriptedMap.h"
#include "tours/FrmRentalEntry.h"

#include <QLineEdit>
#include <QPushButton>

// The route editor's roads into the other subsystems with the real screens
// behind them: the tour editor's Get Miles reads the saved route, and Print
// previews the stored route sheet.
class TestRouteRoads : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { app::registerScreens(); }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("Admin", {}, "clerk");
    }
    void cleanup() { core::Screens::reset(); }

    void aSavedRouteGivesTheTourItsMilesAndSheet()
    {
        testsupport::ScriptedMap map;
        // The map knows both towns and one leg between them, and the test expects that leg's 212.4
        // to appear in the tour editor as 212.
        map.place("Nashville, TN").place("Memphis, TN").leg("Nashville, TN", "Memphis, TN", 212.4, 0.16);
        const qint64 cust = db::insert("Customer", {{"Name", "Acme"}, {"Inactive", 0}});
        const qint64 bus = db::insert("Bus", {{"Name", "Coach A"}, {"Type", "Bus"}, {"Inactive", 0}});
        const qint64 tour =
            db::insert("Tour", {{"CustomerID", cust}, {"TourName", "Spring"}, {"Status", "Contract - Signed"}});
        // Both editors are filled with this tour and bus, so the line pairing them must exist
        // before either screen loads.
        db::insertRow("TourItems", {{"ID", 1}, {"TourID", tour}, {"BusID", bus}, {"StartDate", QDate(2025, 5, 1)},
                                    {"EndDate", QDate(2025, 5, 9)}});

        auto* route = core::Screens::load<schedules::FrmRouteEntry>("frmRouteEntry");
        QVERIFY(route);
        route->FillForm(QString::number(tour), QString::number(bus));
        auto* town = testsupport::control<QLineEdit>(route, "txtStartCityState");
        // Each town goes through the start field and Add/Update in turn, giving a two-stop route
        // whose one leg is the scripted one.
        for (const char* place : {"Nashville, TN", "Memphis, TN"}) {
            town->setText(place);
            testsupport::control<QPushButton>(route, "btnAddUpdate")->click();
        }
        testsupport::control<QPushButton>(route, "btnSave")->click();
        // Print must leave a Viewer screen open with a report source set.
        testsupport::control<QPushButton>(route, "btnPrint")->click();
        auto* viewer = core::Screens::find<reports::Viewer>("Viewer");
        QVERIFY(viewer);
        QVERIFY(viewer->CRViewer->reportSource());

        auto* editor = core::Screens::load<tours::FrmRentalEntry>("frmRentalEntry");
        QVERIFY(editor);
        editor->FillForm(QString::number(tour));
        // The bus is chosen by id so that Get Miles reads the route saved above for this tour and
        // bus.
        editor->cmbBus->setCurrentId(QString::number(bus));
        editor->btnGetMiles->click();
        QCOMPARE(editor->txtTotalMiles->text(), QString("212"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestRouteRoads)
#include "tst_routeroads.moc"
