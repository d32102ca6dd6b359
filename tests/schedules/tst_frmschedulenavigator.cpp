#include "CalendarTestKit.h"
#include "EditorStandIns.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "platform/CalendarGrid.h"
#include "platform/Printers.h"
#include "platform/Twips.h"
#include "platform/db/Database.h"
#include "schedules/CalendarRules.h"
#include "schedules/FrmScheduleNavigator.h"
#include "schedules/ScheduleScreens.h"
#include "support/Fixture.h"
#include "support/PdfText.h"
#include "tours/TourData.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>

using namespace tourdata;
using platform::CalendarGrid;
using schedules::FrmScheduleNavigator;
using testsupport::FileDialogScript;
using testsupport::MessageScript;
using testsupport::TourEditorStandIn;

// The bus calendar on a seeded database: opening, what the fill shows from
// the stored rows, the month steps and the picker, "Show Other", no bus,
// resizing, printing and closing; the hover and the double-click.
class TestFrmScheduleNavigator : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // Set by open() and cleared in cleanup; it is only a lookup result and is never deleted here.
    FrmScheduleNavigator* m_form = nullptr;

    // Finds a child of the form by object name, so open() must have run first.
    template <class W>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    CalendarGrid* grid() { return control<CalendarGrid>("vsfgSched"); }
    QDateEdit* picker() { return control<QDateEdit>("dtJumpTo"); }
    // QAbstractButton covers the check box as well, so "chkOther" is clicked the same way as the
    // push buttons.
    void click(const QString& name) { QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton); }
    // Triggering the menu item is the path a user takes; the form must then be registered as
    // "frmScheduleNavigator".
    void open()
    {
        m_mdi->item("ScheduleNavigator")->trigger();
        m_form = core::Screens::find<FrmScheduleNavigator>("frmScheduleNavigator");
        QVERIFY(m_form);
    }
    // Layer 0 is the text shown. The tests read layer 1 as "tourID:line" and layer 2 as the route
    // city of that day.
    QString cell(int row, int col, int layer = 0) { return grid()->textMatrix(row, col, layer); }
    // Starts at row 3, the first row below the three fixed header rows, and runs to the last row.
    QStringList column(int col)
    {
        QStringList out;
        for (int r = 3; r < grid()->rows(); ++r)
            out << cell(r, col);
        return out;
    }

private slots:
    void initTestCase()
    {
        schedules::registerScreens();
        core::Screens::registerScreen("frmRentalEntry", [] { return new TourEditorStandIn; });
    }
    void init()
    {
        // Each test starts from a reset program, a new database and a user holding only the
        // navigator right. The window is 1400 by 900, so resize tests start from a known size.
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Schedule Navigator"}, "planner");
        m_mdi = new core::MDI;
        m_mdi->resize(1400, 900);
        m_mdi->show();
    }
    void cleanup()
    {
        // The registry is reset before the MDI is deleted, and both pointers are cleared, so the
        // next test cannot reach the old form.
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
        m_form = nullptr;
        platform::clearPrinterStandIns();
    }

    void opensForToday()
    {
        // An empty message script: the test fails if opening with no bus shows any message.
        MessageScript none;
        open();
        QCOMPARE(m_form->caption(), QString("Schedule Navigator"));
        QCOMPARE(m_form->subWindow()->pos(), QPoint(0, 0));
        QVERIFY(gScheduleNavigatorOpen);
        QVERIFY(control<QCheckBox>("chkOther")->isChecked());
        QCOMPARE(picker()->date(), QDate::currentDate());
        QCOMPARE(m_form->CurrentDate(), QDate::currentDate());
        // The grid scrolls so that today's day column is the leftmost one.
        QCOMPARE(grid()->leftCol(), schedules::dayColumn(QDate::currentDate()));
        // Positions are given in twips and converted to pixels, so these checks hold at any screen
        // density.
        QCOMPARE(control<QPushButton>("btnBack")->geometry(), platform::twipsRect(120, 120, 1095, 375));
        QCOMPARE(control<QPushButton>("btnExit")->geometry(), platform::twipsRect(7200, 120, 1095, 375));
        QCOMPARE(grid()->pos(), QPoint(0, platform::twips(600)));
        // No bus: the header rows only, and no error.
        QCOMPARE(grid()->rows(), 3);
        QCOMPARE(cell(2, 3), QString("Truck/Trailer"));
        // Column 2 is hidden and holds the bus id (compare the check on cell(3, 2) in the fill
        // test).
        QVERIFY(grid()->colHidden(2));
        QCOMPARE(grid()->fixedRows(), 3);
        QCOMPARE(grid()->fixedCols(), 4);
        // The menu command on an open calendar leaves it as it is.
        m_form->JumpTo(QDate(2025, 3, 15));
        m_mdi->item("ScheduleNavigator")->trigger();
        QCOMPARE(m_form->CurrentDate(), QDate(2025, 3, 15));
        // Exit clears the global open flag and removes the screen from the registry.
        click("btnExit");
        QVERIFY(!gScheduleNavigatorOpen);
        QVERIFY(!core::Screens::find("frmScheduleNavigator"));
    }

    void fillsFromTheStoredRows()
    {
        // Mystery has a type with no BusType row and so sorts first. alpha has no tag and shows as
        // "alpha ()".
        const qint64 mystery = db::insert("Bus", {{"Name", "Mystery"}, {"Type", "Custom"}, {"Tag", "M1"}});
        const qint64 alpha = db::insert("Bus", {{"Name", "alpha"}, {"Type", "BUS"}});
        const qint64 zed = db::insert("Bus", {{"Name", "Zed"}, {"Type", "Bus"}, {"Tag", "Z9"}});
        // Old has a signed line in the window but never gets a row in the checks below.
        const qint64 old = addBus("Old", 1);
        const qint64 acme = addCustomer("Acme");
        const qint64 signedTour = addTour(acme, "Spring", "Contract - Signed");
        addLine(signedTour, 1, alpha, QDate(2025, 3, 1), QDate(2025, 3, 5),
                {{"TravelDaysIn", QVariant()}, {"TravelDaysOut", 1.5}});
        addLine(signedTour, 2, old, QDate(2025, 3, 1), QDate(2025, 3, 5));
        const qint64 other = addTour(acme, "Side", "Other");
        addLine(other, 1, zed, QDate(2025, 3, 10), QDate(2025, 3, 11));
        db::insertRow("TourRoute", {{"TourID", other}, {"BusID", zed}, {"Row", 1}, {"CityState", "Nashville, TN"},
                                    {"StartDate", QDate(2025, 3, 10)}, {"EndDate", QDate(2025, 3, 10)}});
        db::insertRow("TourRoute", {{"TourID", other}, {"BusID", zed}, {"Row", 2}, {"CityState", QVariant()},
                                    {"StartDate", QDate(2025, 3, 11)}, {"EndDate", QDate(2025, 3, 11)}});
        const qint64 lead = addTour(QVariant(), "Maybe", "Lead");
        addLine(lead, 1, zed, QDate(2025, 4, 1), QDate(2025, 4, 1));
        const qint64 closed = addTour(acme, "Closed", "Quote - Closed");
        addLine(closed, 1, alpha, QDate(2025, 3, 20), QDate(2025, 3, 21));
        const qint64 quote = addTour(acme, "Ask", "Quote - Active");
        addLine(quote, 1, alpha, QDate(2025, 3, 20), QDate(2025, 3, 21));
        db::insertRow("TourRoute", {{"TourID", quote}, {"BusID", alpha}, {"Row", 1}, {"CityState", "Quoted, TX"},
                                    {"StartDate", QDate(2025, 3, 20)}, {"EndDate", QDate(2025, 3, 20)}});
        // Ends the day before the window; its travel days would fall inside.
        const qint64 early = addTour(acme, "Early", "Contract - Signed");
        // The line ends on 31 January. Its five travel days would cover 1 to 5 February, columns 4
        // to 8, but those cells stay empty, so the fill skips lines that end before the window.
        addLine(early, 1, mystery, QDate(2025, 1, 20), QDate(2025, 1, 31), {{"TravelDaysOut", 5}});

        MessageScript none;
        open();
        const quint64 before = db::statementCount();
        m_form->JumpTo(QDate(2025, 3, 15));
        // The whole refill must take exactly four database statements, however many tours there
        // are.
        QCOMPARE(db::statementCount() - before, quint64(4));
        // The window starts on 1 February, the month before the date shown, at column 4. So 15
        // March is 4 + 28 + 14 = 46, 1 March is 32, 10 March 41, 20 March 51 and 1 April 63.
        QCOMPARE(grid()->leftCol(), 46);
        // A type without a BusType row first; then by order and name, ignoring case.
        QCOMPARE(grid()->rows(), 3 + 2 * 3);
        QCOMPARE(column(3), QStringList({"Mystery (M1)", "alpha ()", "Zed (Z9)", "Mystery (M1)", "alpha ()",
                                         "Zed (Z9)"}));
        // Each bus appears twice: once in the Contracts group and once in the Quotes group below
        // it.
        QCOMPARE(column(0), QStringList({"Contracts", "Contracts", "Contracts", "Quotes", "Quotes", "Quotes"}));
        QCOMPARE(cell(3, 2), QString::number(mystery));
        const int rowMystery = 3, rowAlpha = 4, rowZed = 5, quoteAlpha = 7;
        for (int c = 4; c <= 8; ++c)
            QCOMPARE(cell(rowMystery, c, 0), QString());
        QCOMPARE(cell(rowAlpha, 31), QString()); // no travel days before (NULL)
        QCOMPARE(cell(rowAlpha, 32), QString("Acme - Spring"));
        QCOMPARE(cell(rowAlpha, 32, 1), QString("%1:1").arg(signedTour));
        QCOMPARE(grid()->cellBackColor(rowAlpha, 32), QColor(192, 255, 192));
        // With 1.5 travel days out, only the whole day counts. 6 March (column 37) is marked red
        // with a blank, and 7 March (column 38) stays empty.
        QCOMPARE(cell(rowAlpha, 37), QString(" ")); // 1.5 travel days: one
        QCOMPARE(cell(rowAlpha, 38), QString());
        QCOMPARE(grid()->cellBackColor(rowAlpha, 37), QColor(255, 128, 128));
        QCOMPARE(cell(rowAlpha, 51), QString());
        QCOMPARE(cell(quoteAlpha, 51), QString("Acme - Ask"));
        QCOMPARE(grid()->cellBackColor(quoteAlpha, 51), QColor(192, 255, 255));
        // The quote's route row exists for 20 March, yet layer 2 of the Contracts row stays empty.
        QCOMPARE(cell(rowAlpha, 51, 2), QString()); // a quote's route is never shown
        QCOMPARE(cell(rowZed, 41), QString("Acme - Side"));
        QCOMPARE(cell(rowZed, 41, 2), QString("Nashville, TN"));
        QCOMPARE(cell(rowZed, 42, 2), QString());
        // The lead tour has no customer, so its text starts with " - " and an empty name.
        QCOMPARE(cell(rowZed, 63), QString(" - Maybe"));
        QCOMPARE(grid()->cellBackColor(rowZed, 63), QColor(255, 192, 128));
        // The day run reads once.
        QCOMPARE(grid()->mergedRange(rowAlpha, 33), QRect(QPoint(32, rowAlpha), QPoint(36, rowAlpha)));

        // "Show Other" unticked: the Other tour goes, the Lead stays, the route city stays.
        picker()->setDate(QDate(2025, 3, 14));
        // Clicking the box both unticks "Show Other" and jumps to the picker's date (14 March).
        // Only the Other tour's text goes; its route city on layer 2 stays.
        click("chkOther");
        QCOMPARE(m_form->CurrentDate(), QDate(2025, 3, 14));
        QCOMPARE(cell(rowZed, 41), QString());
        QCOMPARE(cell(rowZed, 41, 2), QString("Nashville, TN"));
        QCOMPARE(cell(rowZed, 63), QString(" - Maybe"));
        click("chkOther");
        QCOMPARE(cell(rowZed, 41), QString("Acme - Side"));
    }

    void monthStepsCountFromTheDateShown()
    {
        open();
        m_form->JumpTo(QDate(2025, 3, 31));
        // A month back from 31 March lands on 28 February, clamped to the month's length. Back
        // also resets the picker to the new date.
        click("btnBack");
        QCOMPARE(m_form->CurrentDate(), QDate(2025, 2, 28));
        QCOMPARE(picker()->date(), QDate(2025, 2, 28));
        // With 28 February shown, the first day column belongs to January, the month before.
        QCOMPARE(cell(0, 4), QString("January 2025"));
        click("btnForward");
        // Forward counts from 28 February, so it gives 28 March, not 31 March.
        QCOMPARE(m_form->CurrentDate(), QDate(2025, 3, 28));
        // A date picked by hand waits for GO, "Show Other" or Reload.
        picker()->setDate(QDate(2025, 7, 4));
        QCOMPARE(m_form->CurrentDate(), QDate(2025, 3, 28));
        // Back steps from the date shown (28 March) and ignores the 4 July still waiting in the
        // picker.
        click("btnBack");
        QCOMPARE(m_form->CurrentDate(), QDate(2025, 2, 28));
        QCOMPARE(picker()->date(), QDate(2025, 2, 28));
        picker()->setDate(QDate(2025, 7, 4));
        click("btnJumpTo");
        QCOMPARE(m_form->CurrentDate(), QDate(2025, 7, 4));
        QCOMPARE(cell(0, 4), QString("June 2025"));
        picker()->setDate(QDate(2099, 11, 15));
        // Reload is reached through the meta-object system, so it must be an invokable slot. It
        // takes the picker's date.
        QVERIFY(QMetaObject::invokeMethod(m_form, "Reload"));
        QCOMPARE(m_form->CurrentDate(), QDate(2099, 11, 15));
        // Shown on 15 November 2099, the grid has 156 columns in all.
        QCOMPARE(grid()->cols(), 156);
    }

    // GO and "Show Other" jump to the date the box shows: an entry that is
    // not a date leaves the calendar and the tick as they were, with a word.
    void jumpsTakeOnlyADateShown_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("jumped"); // none: the calendar stays
        // An empty title tells the helper to expect no message. Otherwise it expects a box titled
        // "Jump To", which the test uses for each entry that is not a whole date.
        QTest::addRow("GO, no 31st of February") << "btnJumpTo"
                                                 << "02312025" << QDate();
        QTest::addRow("Show Other, half typed") << "chkOther"
                                                << "0704" << QDate();
        QTest::addRow("GO, a good date") << "btnJumpTo"
                                         << "07042025" << QDate(2025, 7, 4);
        QTest::addRow("Show Other, a good date") << "chkOther"
                                                 << "07042025" << QDate(2025, 7, 4);
    }
    void jumpsTakeOnlyADateShown()
    {
        QFETCH(QString, command);
        QFETCH(QString, keys);
        QFETCH(QDate, jumped);
        open();
        m_form->JumpTo(QDate(2025, 3, 15));
        auto* other = control<QCheckBox>("chkOther");
        // The tick is saved first, so the test can show that a refused "Show Other" click does not
        // toggle it.
        const bool ticked = other->isChecked();
        testsupport::clickAfterTypingDate(picker(), keys, control<QAbstractButton>(command),
                                          jumped.isValid() ? "" : "Jump To");
        if (jumped.isValid()) {
            QCOMPARE(m_form->CurrentDate(), jumped);
            return;
        }
        QCOMPARE(m_form->CurrentDate(), QDate(2025, 3, 15));
        QCOMPARE(other->isChecked(), ticked);
    }

    void februaryOf2100FillsWithABus()
    {
        const qint64 bus = addBus("Coach");
        const qint64 t = addTour(addCustomer("Far"), "Future", "Contract - Signed");
        // The line runs from 20 February to 5 March 2100, across the end of the 156-column grid.
        addLine(t, 1, bus, QDate(2100, 2, 20), QDate(2100, 3, 5));
        MessageScript none;
        open();
        m_form->JumpTo(QDate(2099, 11, 15));
        QCOMPARE(grid()->cols(), 156);
        // The last column, 155, has an empty header row 1, yet the booking still fills it on row
        // 3.
        QCOMPARE(cell(1, 155), QString());
        QCOMPARE(cell(3, 155), QString("Far - Future"));
    }

    void resizeKeepsTheLastSizeWithinTheMargins()
    {
        open();
        QMdiSubWindow* w = m_form->subWindow();
        w->resize(900, 600);
        // The grid fills the window less margins: the width is 900 × 15 − 200 = 13300 twips and
        // the height is 600 × 15 − 1100 = 7900 twips.
        QCOMPARE(grid()->width(), platform::twips(900 * 15 - 200));
        QCOMPARE(grid()->height(), platform::twips(600 * 15 - 1100));
        // A height of 70 gives 1050 twips, which is less than the 1100 margin, so the grid keeps
        // its last height.
        w->resize(900, 70); // 1050 twips: the height stays
        QCOMPARE(grid()->height(), platform::twips(600 * 15 - 1100));
        w->resize(700, 500);
        const QSize last = grid()->size();
        // Minimizing leaves the size set by the last usable resize, and the position at 600 twips.
        w->showMinimized();
        QCOMPARE(grid()->size(), last);
        QCOMPARE(grid()->pos(), QPoint(0, platform::twips(600)));
    }

    void printsAcrossAndDownWithoutTheTwins()
    {
        const qint64 acme = addCustomer("Acme");
        // Sixty buses with two-digit names, each with a signed tour from 1 to 9 March and a route
        // city. This is enough rows and days to force the print across and down onto several
        // pages.
        for (int i = 0; i < 60; ++i) {
            const qint64 bus = db::insert("Bus", {{"Name", QString("Coach %1").arg(i, 2, 10, QChar('0'))},
                                                  {"Type", "Bus"}, {"Tag", "T"}});
            const qint64 t = addTour(acme, QString("Leg %1").arg(i), "Contract - Signed");
            addLine(t, 1, bus, QDate(2025, 3, 1), QDate(2025, 3, 9));
            db::insertRow("TourRoute", {{"TourID", t}, {"BusID", bus}, {"Row", 1}, {"CityState", "Hidden City"},
                                        {"StartDate", QDate(2025, 3, 1)}, {"EndDate", QDate(2025, 3, 2)}});
        }
        open();
        m_form->JumpTo(QDate(2025, 3, 15));
        QTemporaryDir dir;
        // The PDF is written to the temporary folder unless ZV_KEEP_PDF names a path to keep it
        // at.
        const QString pdf = qEnvironmentVariable("ZV_KEEP_PDF", dir.filePath("calendar.pdf"));
        platform::setPrinterStandIns({{"Office", pdf, 0.25}}, "Office");
        {
            FileDialogScript dialog;
            dialog.answer("Office");
            click("btnPrint");
        }
        // Pages are split on form feeds, and the split page count must match the PDF's own page
        // count.
        const QStringList pages = testsupport::pdfText(pdf).split(QChar('\f'), Qt::SkipEmptyParts);
        QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
        QCOMPARE(testsupport::pdfPageCount(pdf), int(pages.size()));
        for (const QString& page : pages) {
            // Every page repeats the fixed headers, a bus name, a month heading and day numbers,
            // so each printed page reads on its own.
            QVERIFY2(page.contains("Truck/Trailer") && page.contains("Status") && page.contains("Coach"),
                     qPrintable(page));
            QVERIFY2(page.contains(QRegularExpression("(January|February|March|April|May|June|July) 2025")),
                     qPrintable(page));
            QVERIFY2(page.contains(QRegularExpression("\\b1\\b.*\\b2\\b")), qPrintable(page));
            // The hidden layers, route city and "tourID:line" keys, never reach the print.
            QVERIFY2(!page.contains("Hidden City") && !page.contains(":1"), qPrintable(page));
        }
        QVERIFY2(pages.join("").contains("Acme - Leg 0"), qPrintable(pages.join("")));
        QVERIFY(pages.join("").contains("Coach 59"));
    }

    void hoverAndDoubleClick()
    {
        const qint64 bus = addBus("Coach");
        const qint64 amy = addDriver("Amy"), bob = addDriver("Bob");
        const qint64 t = addTour(addCustomer("Acme"), "Spring", "Contract - Signed");
        // The first line has a driver and an added driver. The second line, on 10 March, has only
        // a driver, and the route city is on 3 March only.
        addLine(t, 1, bus, QDate(2025, 3, 3), QDate(2025, 3, 6), {{"DriverID", amy}, {"AddDriverID", bob}});
        addLine(t, 2, bus, QDate(2025, 3, 10), QDate(2025, 3, 10), {{"DriverID", amy}});
        db::insertRow("TourRoute", {{"TourID", t}, {"BusID", bus}, {"Row", 1}, {"CityState", "Austin, TX"},
                                    {"StartDate", QDate(2025, 3, 3)}, {"EndDate", QDate(2025, 3, 3)}});
        open();
        m_form->JumpTo(QDate(2025, 3, 15));
        m_form->FormatScheduleGrid(30);
        using namespace calendartest;
        // Column 34 is 3 March, the first day of the first line, in the Contracts row of the
        // single bus.
        hover(grid(), 3, 34);
        QCOMPARE(control<QLineEdit>("txtDriver")->text(), QString("Amy / Bob"));
        QCOMPARE(control<QLineEdit>("txtCityState")->text(), QString("Austin, TX"));
        QCOMPARE(grid()->hoverText(), QString("Austin, TX"));
        hover(grid(), 3, 41);
        QCOMPARE(control<QLineEdit>("txtDriver")->text(), QString("Amy"));
        QCOMPARE(control<QLineEdit>("txtCityState")->text(), QString());
        // With one bus, row 4 is its Quotes row, which holds no booking, so the boxes empty.
        hover(grid(), 4, 34); // the Quotes row: nothing booked
        QCOMPARE(control<QLineEdit>("txtDriver")->text(), QString());
        hover(grid(), 3, 34);
        // Hovering back over a booked cell first shows that moving onto a fixed column clears
        // boxes that were filled.
        hover(grid(), 3, 3); // a fixed column empties every box
        QCOMPARE(control<QLineEdit>("txtDriver")->text(), QString());
        QCOMPARE(grid()->hoverText(), QString());
        // The current cell shows the drivers too.
        grid()->select(3, 35);
        QCOMPARE(control<QLineEdit>("txtDriver")->text(), QString("Amy / Bob"));

        // 7 March falls between the two lines, so nothing opens.
        doubleClick(grid(), 3, 38); // a free day
        QVERIFY(!core::Screens::find("frmRentalEntry"));
        {
            MessageScript msgs;
            // Without the "Tour Entry/Edit" right, a double-click on a booked day only shows this
            // message and opens nothing.
            msgs.expect("You do not have permission to view this record.", "Invalid Permission");
            doubleClick(grid(), 3, 34);
            QVERIFY(!core::Screens::find("frmRentalEntry"));
        }
        testsupport::loginAs("User", {"Schedule Navigator", "Tour Entry/Edit"}, "booker");
        doubleClick(grid(), 3, 34);
        auto* editor = core::Screens::find<TourEditorStandIn>("frmRentalEntry");
        QVERIFY(editor);
        // The editor is opened once, with the tour id taken from the cell's key.
        QCOMPARE(editor->calls, QStringList{QString::number(t)});
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmScheduleNavigator)
#include "tst_frmschedulenavigator.moc"
// The editor stand-ins are declared in a header of this folder.
#include "moc_EditorStandIns.cpp"
