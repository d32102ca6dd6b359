#include "CalendarTestKit.h"
#include "EditorStandIns.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "platform/PickList.h"
#include "platform/Twips.h"
#include "platform/db/Database.h"
#include "schedules/FrmDriverNavigator.h"
#include "schedules/ScheduleScreens.h"
#include "support/Fixture.h"
#include "tours/TourData.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace tourdata;
using platform::CalendarGrid;
using schedules::FrmDriverNavigator;
using testsupport::MessageScript;
using testsupport::TourEditorStandIn;

// The driver calendar on seeded databases: its rows and bookings, the hover
// and the current cell, co-driver assignments made, changed and deleted
// through the frame, and the double-click.
class TestFrmDriverNavigator : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    FrmDriverNavigator* m_form = nullptr;
    qint64 amy = 0, bob = 0, old = 0, coach = 0, spring = 0, ask = 0;

    // Finds a child of the open form by its object name, so m_form must already be set by open().
    template <class W>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    CalendarGrid* grid() { return control<CalendarGrid>("vsfgSched"); }
    QString text(const QString& box) { return control<QLineEdit>(box)->text(); }
    // Opens the screen through its menu action, as a user would, then finds it among the
    // registered screens. The steps below expect March 3 at column 34, so each test calls this
    // before touching the grid.
    void open()
    {
        m_mdi->item("DriverNav")->trigger();
        m_form = core::Screens::find<FrmDriverNavigator>("frmDriverNavigator");
        QVERIFY(m_form);
        // Jumps to 3/15 and scrolls to column 30, so that the hover and click helpers reach the
        // early March columns the tests use.
        m_form->JumpTo(QDate(2025, 3, 15));
        grid()->setLeftCol(30); // the first days of March in view
    }
    qint64 count(const char* sql) { return db::scalar(QString::fromLatin1(sql)).toLongLong(); }

private slots:
    void initTestCase()
    {
        schedules::registerScreens();
        core::Screens::registerScreen("frmRentalEntry", [] { return new TourEditorStandIn; });
    }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // The "Tour View" right is needed for the double-click to open a tour, and "planner" is
        // the name the co-driver rows get in EnteredBy and EditedBy.
        testsupport::loginAs("User", {"Schedule Navigator", "Tour View"}, "planner");
        amy = addDriver("amy");
        bob = addDriver("Bob");
        // The grid counts only amy and Bob, so Old, added with the extra argument, gets no row,
        // and neither does the contract on his line.
        old = addDriver("Old", 1);
        coach = addBus("Coach 1");
        const qint64 acme = addCustomer("Acme");
        spring = addTour(acme, "Spring", "Contract - Signed");
        // Spring runs 3/3 to 3/6 on amy's row, with a route stop in Austin over its first two
        // days.
        addLine(spring, 1, coach, QDate(2025, 3, 3), QDate(2025, 3, 6),
                {{"DriverID", amy}, {"AddDriverID", bob}, {"TravelDaysIn", 1}});
        db::insertRow("TourRoute", {{"TourID", spring}, {"BusID", coach}, {"Row", 1}, {"CityState", "Austin, TX"},
                                    {"StartDate", QDate(2025, 3, 3)}, {"EndDate", QDate(2025, 3, 4)}});
        ask = addTour(acme, "Ask", "Quote - Active");
        addLine(ask, 1, coach, QDate(2025, 4, 1), QDate(2025, 4, 2), {{"DriverID", bob}});
        const qint64 closed = addTour(acme, "Closed", "Quote - Closed");
        addLine(closed, 1, coach, QDate(2025, 4, 10), QDate(2025, 4, 11), {{"DriverID", bob}});
        const qint64 gone = addTour(acme, "Gone", "Contract - Signed");
        addLine(gone, 1, coach, QDate(2025, 4, 20), QDate(2025, 4, 21), {{"DriverID", old}});
        // Each test gets its own window, which cleanup() deletes.
        m_mdi = new core::MDI;
        m_mdi->resize(1600, 900);
        m_mdi->show();
    }
    void cleanup()
    {
        // Screens are reset before the window goes. m_form is cleared because the form dies with
        // the window.
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
        m_form = nullptr;
    }

    void fillsTheDriverRows()
    {
        QVERIFY(db::gConn().tableExists("CoDriverData")); // made by the schema scripts
        MessageScript none;
        open();
        QCOMPARE(m_form->caption(), QString("Driver Navigator"));
        QCOMPARE(grid()->pos(), QPoint(platform::twips(120), platform::twips(1440)));
        // Three header rows, then two rows for each of the two active drivers.
        QCOMPARE(grid()->rows(), 3 + 2 * 2);
        QCOMPARE(grid()->textMatrix(3, 3), QString("amy"));
        QCOMPARE(grid()->textMatrix(4, 3), QString("Bob"));
        QCOMPARE(grid()->textMatrix(5, 0), QString("Quotes"));
        QVERIFY(!grid()->colHidden(2));
        QVERIFY(grid()->colHidden(1));
        QCOMPARE(grid()->textMatrix(3, 34), QString("Acme - Spring"));
        QCOMPARE(grid()->cellBackColor(3, 34), QColor(192, 255, 192));
        // The day before Spring's start holds a single space, not empty text.
        QCOMPARE(grid()->textMatrix(3, 33), QString(" "));
        // The vsfgSched3 layer of the same cell carries the route stop's city.
        QCOMPARE(grid()->textMatrix(3, 34, FrmDriverNavigator::vsfgSched3), QString("Austin, TX"));
        QCOMPARE(grid()->textMatrix(4, 63), QString("Acme - Ask")); // an active quote on both rows
        QCOMPARE(grid()->textMatrix(6, 63), QString("Acme - Ask"));
        QCOMPARE(grid()->cellBackColor(6, 63), QColor(192, 255, 255));
        // Column 72 is 4/10, the closed quote's first day.
        QCOMPARE(grid()->textMatrix(4, 72), QString()); // the closed quote nowhere
        const quint64 before = db::statementCount();
        m_form->Reload();
        // A refill takes five statements. It still takes five after a driver is added, so the
        // count does not grow with the number of drivers.
        QCOMPARE(db::statementCount() - before, quint64(5));
        addDriver("Cy");
        const quint64 again = db::statementCount();
        m_form->Reload();
        QCOMPARE(db::statementCount() - again, quint64(5));
    }

    void hoverAndCurrentCell()
    {
        open();
        using namespace calendartest;
        hover(grid(), 3, 34);
        // txtDriver shows the line's bus, not a driver.
        QCOMPARE(text("txtDriver"), QString("Coach 1"));
        QCOMPARE(text("txtCityState"), QString("Austin, TX"));
        QCOMPARE(grid()->hoverText(), QString("Austin, TX"));
        hover(grid(), 3, 40); // a free day
        QCOMPARE(text("txtDriver"), QString());
        QCOMPARE(text("txtCityState"), QString());
        hover(grid(), 3, 34);
        // Hovering over a booking first and then over a header row shows that the header empties
        // the boxes rather than merely leaving them unchanged.
        hover(grid(), 1, 34); // a header row empties every box
        QCOMPARE(text("txtDriver"), QString());
        QCOMPARE(text("txtCityState"), QString());
        QCOMPARE(grid()->hoverText(), QString());
        // The boxes keep their text across a refill.
        hover(grid(), 3, 34);
        m_form->Reload();
        QCOMPARE(text("txtDriver"), QString("Coach 1"));
    }

    void coDriverAssignments()
    {
        open();
        MessageScript msgs;
        using namespace calendartest;
        auto* driverList = control<platform::PickList>("cmbDriver");
        auto* tourList = control<platform::PickList>("cmbTour");
        // The driver list stays disabled until a click loads a driver into the frame.
        QVERIFY(!driverList->isEnabled());
        QCOMPARE(control<QPlainTextEdit>("txtCoDriveNotes")->toPlainText(), QString());
        // A click on amy's row puts her into the frame.
        click(grid(), 3, 40);
        QCOMPARE(text("txtDriverID"), QString::number(amy));
        QCOMPARE(driverList->text(), QString("amy"));
        tourList->setText("Acme - Spring");
        control<QDateEdit>("dtCoDriveStart")->setDate(QDate(2025, 3, 5));
        control<QDateEdit>("dtCoDriveEnd")->setDate(QDate(2025, 3, 7));
        // The notes keep their spaces: they are stored and shown as typed, without trimming.
        control<QPlainTextEdit>("txtCoDriveNotes")->setPlainText("  two nights ");
        QTest::mouseClick(control<QPushButton>("btnSaveCoDriver"), Qt::LeftButton);
        const auto row = db::selectFirst("SELECT * FROM CoDriverData");
        QVERIFY(row);
        QCOMPARE(row->integer("DriverID"), amy);
        // The save stored amy as both driver and co-driver.
        QCOMPARE(row->integer("CoDriverID"), amy);
        QCOMPARE(row->integer("TourID"), spring);
        QCOMPARE(row->text("Notes"), QString("  two nights "));
        QCOMPARE(row->date("StartDate"), QDate(2025, 3, 5));
        QCOMPARE(row->text("EnteredBy"), QString("planner"));
        QCOMPARE(row->text("EditedBy"), QString("planner"));
        QVERIFY(row->dateTime("EnteredDate").isValid());
        // The frame is empty again and the span shows on amy's Contracts row.
        QCOMPARE(text("txtDriverID"), QString());
        QCOMPARE(driverList->listIndex(), -1);
        // After a save the start date box goes back to today.
        QCOMPARE(control<QDateEdit>("dtCoDriveStart")->date(), QDate::currentDate());
        const QString id = QString::number(row->integer("ID"));
        // Columns 36 to 38 are 3/5 to 3/7. Each cell carries the span's ID in vsfgSched4 and
        // "co-driver - notes" in vsfgSched5.
        for (int c = 36; c <= 38; ++c) {
            QCOMPARE(grid()->textMatrix(3, c), QString("Acme - Spring"));
            QCOMPARE(grid()->cellBackColor(3, c), QColor(255, 192, 255));
            QCOMPARE(grid()->textMatrix(3, c, FrmDriverNavigator::vsfgSched4), id);
            QCOMPARE(grid()->textMatrix(3, c, FrmDriverNavigator::vsfgSched5), QString("amy -   two nights "));
        }
        QCOMPARE(grid()->textMatrix(3, 36, FrmDriverNavigator::vsfgSched2), QString("%1:1").arg(spring));
        // The span shows only on the Contracts row, not on the Quotes row below.
        QCOMPARE(grid()->textMatrix(5, 36, FrmDriverNavigator::vsfgSched4), QString());
        // The hover box shows the co-driver's name, the beginning of its text.
        grid()->setLeftCol(30);
        calendartest::hover(grid(), 3, 37);
        auto* coDriver = control<QLineEdit>("txtCoDriverHover");
        QCOMPARE(coDriver->text(), QString("amy -   two nights "));
        // The cursor sits at 0, so the box shows the start of a text longer than it.
        QCOMPARE(coDriver->cursorPosition(), 0);

        // The arrow keys onto the span load it; off it clear the frame.
        grid()->select(3, 35);
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Right);
        QCOMPARE(grid()->col(), 36);
        QCOMPARE(grid()->textMatrix(3, 36, FrmDriverNavigator::vsfgSched4), id);
        QCOMPARE(text("txtCoDriveID"), id);
        QCOMPARE(control<QPlainTextEdit>("txtCoDriveNotes")->toPlainText(), QString("  two nights "));
        QCOMPARE(tourList->text(), QString("Acme - Spring"));
        // A second save under another user updates the same row: EnteredBy and EnteredDate stay,
        // and only EditedBy changes.
        gUsername = "editor";
        QTest::mouseClick(control<QPushButton>("btnSaveCoDriver"), Qt::LeftButton);
        const auto saved = db::selectFirst("SELECT * FROM CoDriverData");
        QCOMPARE(count("SELECT COUNT(*) FROM CoDriverData"), qint64(1));
        QCOMPARE(saved->text("EnteredBy"), QString("planner"));
        QCOMPARE(saved->dateTime("EnteredDate"), row->dateTime("EnteredDate"));
        QCOMPARE(saved->text("EditedBy"), QString("editor"));
        // The save cleared the frame and the refill kept the current cell:
        // selecting it again is no cell change, so the span comes back only
        // by moving onto it.
        grid()->select(3, 36);
        QCOMPARE(text("txtCoDriveID"), QString());
        grid()->select(3, 37);
        QCOMPARE(text("txtCoDriveID"), id);
        QTest::keyClick(grid(), Qt::Key_Left);
        QCOMPARE(text("txtCoDriveID"), id);
        // The first Left reaches 3/5, still inside the span. The second reaches 3/4, off the span,
        // and clears the frame.
        QTest::keyClick(grid(), Qt::Key_Left);
        QCOMPARE(text("txtCoDriveID"), QString());

        // A save with a value missing: refused, nothing written, the calendar redrawn.
        click(grid(), 3, 40);
        const qint64 cy = addDriver("Cy");
        // The tour has no customer, so its cell on 3/20 (column 51) reads " - Late". That text
        // appearing after a refused save shows the calendar was refilled anyway.
        const qint64 t = addTour(QVariant(), "Late", "Contract - Signed");
        addLine(t, 1, coach, QDate(2025, 3, 20), QDate(2025, 3, 20), {{"DriverID", amy}});
        msgs.expect("Driver and CoDriver are required before saving.", "Required Fields");
        QTest::mouseClick(control<QPushButton>("btnSaveCoDriver"), Qt::LeftButton);
        // This warning is shown without an icon.
        QCOMPARE(msgs.shown().last().icon, platform::MsgIcon::None);
        QCOMPARE(count("SELECT COUNT(*) FROM CoDriverData"), qint64(1));
        QCOMPARE(text("txtDriverID"), QString::number(amy)); // the frame stays
        QCOMPARE(grid()->textMatrix(3, 51), QString(" - Late"));
        Q_UNUSED(cy);

        // Delete with nothing loaded deletes nothing; with the span loaded, it goes.
        m_form->ClearCoDriver();
        QTest::mouseClick(control<QPushButton>("btnDeleteCoDriver"), Qt::LeftButton);
        QCOMPARE(count("SELECT COUNT(*) FROM CoDriverData"), qint64(1));
        grid()->select(3, 37);
        QTest::mouseClick(control<QPushButton>("btnDeleteCoDriver"), Qt::LeftButton);
        QCOMPARE(count("SELECT COUNT(*) FROM CoDriverData"), qint64(0));
        QCOMPARE(grid()->textMatrix(3, 37, FrmDriverNavigator::vsfgSched4), QString());
        QVERIFY(msgs.allMet());
    }

    // The co-driver's Save reads its own dates and the calendar's: one that
    // is not a date stops it with a word, the frame as it was.
    void coDriverSaveTakesOnlyDatesShown_data()
    {
        // The name of the date box to type into, the digits to type, and the field name that
        // clickAfterTypingDate is given for the box.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("field");
        QTest::addRow("no 30th of February") << "dtCoDriveEnd"
                                             << "02302025"
                                             << "Date To";
        // Only month and day are typed into the jump box, so it never holds a whole date.
        QTest::addRow("half typed") << "dtJumpTo"
                                    << "0315"
                                    << "Jump To";
    }
    void coDriverSaveTakesOnlyDatesShown()
    {
        QFETCH(QString, box);
        QFETCH(QString, keys);
        QFETCH(QString, field);
        open();
        calendartest::click(grid(), 3, 40);
        control<platform::PickList>("cmbTour")->setText("Acme - Spring");
        testsupport::clickAfterTypingDate(control<QDateEdit>(box), keys,
                                          control<QPushButton>("btnSaveCoDriver"), field);
        QCOMPARE(count("SELECT COUNT(*) FROM CoDriverData"), qint64(0));
        QCOMPARE(text("txtDriverID"), QString::number(amy));
        // The calendar did not move: the bad jump date was not taken either.
        QCOMPARE(m_form->CurrentDate(), QDate(2025, 3, 15));
    }

    void saveOfADeletedAssignmentIsAnError()
    {
        open();
        const qint64 id = db::insert("CoDriverData", {{"DriverID", amy}, {"CoDriverID", bob}, {"TourID", spring},
                                                      {"StartDate", QDate(2025, 3, 10)},
                                                      {"EndDate", QDate(2025, 3, 10)}, {"Notes", "n"}});
        m_form->Reload();
        grid()->select(3, 41);
        QCOMPARE(text("txtCoDriveID"), QString::number(id));
        // The row is deleted behind the form's back while its ID is still loaded in the frame.
        db::execute("DELETE FROM CoDriverData WHERE ID = ?", {id});
        MessageScript msgs;
        // One message box is expected. The count below shows that the save did not write the row
        // back.
        msgs.expect(QString());
        QTest::mouseClick(control<QPushButton>("btnSaveCoDriver"), Qt::LeftButton);
        QVERIFY(msgs.allMet());
        QCOMPARE(count("SELECT COUNT(*) FROM CoDriverData"), qint64(0));
    }

    void doubleClickOpensTheTourWithTheRight()
    {
        open();
        using namespace calendartest;
        // Column 40 is a free day, so nothing opens.
        doubleClick(grid(), 3, 40); // a free day opens nothing
        QVERIFY(!core::Screens::find("frmRentalEntry"));
        doubleClick(grid(), 3, 34);
        auto* editor = core::Screens::find<TourEditorStandIn>("frmRentalEntry");
        QVERIFY(editor);
        QCOMPARE(editor->calls, QStringList{QString::number(spring)});
        // The editor is minimized so that the next double-click can be checked to bring the same
        // window back up while it loads the quote.
        editor->subWindow()->showMinimized();
        doubleClick(grid(), 6, 63);
        QCOMPARE(editor->calls.last(), QString::number(ask));
        QVERIFY(!editor->subWindow()->isMinimized());

        // Logging in without the "Tour View" right makes the double-click show a warning, and the
        // editor gets no third call.
        testsupport::loginAs("User", {"Schedule Navigator"}, "viewer");
        MessageScript msgs;
        msgs.expect("You do not have permission to view this record.", "Invalid Permission");
        doubleClick(grid(), 3, 34);
        QCOMPARE(msgs.shown().last().icon, platform::MsgIcon::Exclamation);
        QCOMPARE(editor->calls.size(), 2);
    }

    void noActiveDriver()
    {
        // With every driver inactive, only the header rows remain and a refill takes a single
        // statement.
        db::execute("UPDATE Driver SET Inactive = 1");
        MessageScript none;
        open();
        QCOMPARE(grid()->rows(), 3);
        const quint64 before = db::statementCount();
        m_form->Reload();
        QCOMPARE(db::statementCount() - before, quint64(1));
        // A click, a hover and a key press on header rows have no checks. They must simply run
        // through on a grid with no driver rows.
        calendartest::click(grid(), 2, 40);
        calendartest::hover(grid(), 1, 40);
        QTest::keyClick(grid(), Qt::Key_Down);
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmDriverNavigator)
#include "tst_frmdrivernavigator.moc"
// The editor stand-ins are declared in a header of this folder.
#include "moc_EditorStandIns.cpp"
