/*
 * Drives the bus screen's Servolog tab through its menu entry and checks the grid it fills, what
 * Save writes to BusServolog, and how the one-row-per-bus-and-field rule is kept both by Save and
 * by the schema upgrade. Each test starts from a fresh database holding one bus, "Coach 7", a
 * clerk login and a clock that returns m_now, so the stamped dates can be compared exactly. The
 * helpers read the grid by column: 0 holds the field ID, 1 its type, 2 the value row's ID, 3 the
 * category, 4 the field name, 5 the value and 6 the notes.
 */
#include "core/CurrentMiles.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "fleet/FleetScreens.h"
#include "maintenance/Clock.h"
#include "maintenance/MaintenanceScreens.h"
#include "platform/Grid.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "support/Fixture.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

using testsupport::MessageScript;

// The maintenance values of a bus on the bus screen's "Servolog" tab: the
// rows it lists, what Save checks and writes, and one row per bus and field.
class TestBusServologTab : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    core::Screen* m_form = nullptr;
    qint64 m_bus = 0;
    // The clock lambda set in init reads this member on each call, so moving it forward between
    // saves changes the stamps Save writes.
    QDateTime m_now{QDate(2025, 6, 1), QTime(9, 30, 0)};

    platform::Grid* grid() { return testsupport::control<platform::Grid>(m_form, "vsfgServolog"); }
    // Passing false leaves the bus list unchosen, which withoutABusNothingIsWritten relies on.
    void open(bool chooseBus = true)
    {
        m_mdi->item("BusEntry")->trigger();
        m_form = core::Screens::find("frmBusEntry");
        QVERIFY(m_form);
        // Index 2 is the Servolog tab of the screen's tab control.
        testsupport::control<QTabWidget>(m_form, "SSTab1")->setCurrentIndex(2);
        if (chooseBus)
            testsupport::control<platform::PickList>(m_form, "cmbBus")->setText("Coach 7");
    }
    void save() { QTest::mouseClick(testsupport::control<QPushButton>(m_form, "btnSaveServolog"), Qt::LeftButton); }
    int rowOf(const QString& field)
    {
        // Starts at 1 to skip the header row, and returns -1 when no row names the field, so
        // callers only ask for fields that are listed.
        for (int r = 1; r < grid()->rows(); ++r)
            if (grid()->textMatrix(r, 4) == field)
                return r;
        return -1;
    }
    // Counts value rows across all buses; each test holds one bus, so this is that bus's count.
    static int valueRows() { return db::scalar("SELECT COUNT(*) FROM BusServolog").toInt(); }

private slots:
    void initTestCase()
    {
        fleet::registerScreens();
        maintenance::registerScreens();
    }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Bus/Trailer View"}, "clerk");
        // Save stamps EnteredDate and EditedDate from this clock; cleanup clears it again.
        maintenance::setClock([this] { return m_now; });
        m_bus = db::insert("Bus", {{"Name", "Coach 7"}, {"Type", "Bus"}});
        m_mdi = testsupport::openMainWindow(testsupport::Menu::Unlocked);
    }
    void cleanup()
    {
        testsupport::closeMainWindow();
        maintenance::setClock({});
    }

    void listsAndSavesEveryField()
    {
        // Enough fields that the grid scrolls.
        for (int i = 0; i < 40; ++i)
            db::insert("BusServologFields",
                       {{"Name", QString("Extra %1").arg(i, 2, 10, QChar('0'))}, {"FieldType", "String"}, {"Category", "zOther"}});
        open();
        platform::Grid* g = grid();
        // 63 rows are one header row plus the 22 definitions of a fresh database and the 40 added
        // above.
        QCOMPARE(g->rows(), 63);
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->fixedCols(), 5);
        // Columns 0 to 2 hold the field ID, type and value row ID, which the tab carries but does
        // not show.
        for (int c = 0; c < 3; ++c)
            QVERIFY(g->colHidden(c));
        QCOMPARE(g->colAlignment(3) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(g->fixedAlignment(5) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QStringList first;
        // Row 0 is the header, so this compares it and the first three field rows, all of category
        // DOT Inspection.
        for (int r = 0; r < 4; ++r)
            first << g->textMatrix(r, 3) + ":" + g->textMatrix(r, 4);
        QCOMPARE(first, QStringList({"Category:Field", "DOT Inspection:DOT Inspection Due Date",
                                     "DOT Inspection:Last DOT Inspection Date",
                                     "DOT Inspection:Last DOT Inspection Ticket"}));
        QCOMPARE(g->textMatrix(rowOf("Current Miles"), 0), QString("30"));
        QCOMPARE(g->textMatrix(rowOf("Current Miles"), 1), QString("Number"));
        // Column 2 stays empty until Save has written a value row for the field.
        QCOMPARE(g->textMatrix(rowOf("Current Miles"), 2), QString());

        g->setTextMatrix(rowOf("Current Miles"), 5, "125000");
        g->setTextMatrix(rowOf("Current Miles"), 6, "odometer swapped 2024");
        save();
        // Save writes a row for every listed field, not only the edited one: 62 rows, one per
        // definition.
        QCOMPARE(valueRows(), 62);
        const auto miles = db::selectFirst("SELECT * FROM BusServolog WHERE BusID = ? AND BusServologFieldID = 30", {m_bus});
        QCOMPARE(miles->text("FieldValue"), QString("125000"));
        QCOMPARE(miles->text("Notes"), QString("odometer swapped 2024"));
        QCOMPARE(miles->dateTime("EnteredDate"), m_now);
        QCOMPARE(miles->text("EnteredBy"), QString("clerk"));
        QCOMPARE(miles->dateTime("EditedDate"), m_now);
        QCOMPARE(miles->text("EditedBy"), QString("clerk"));
        // 61 is the 62 rows less the Current Miles row that received a value and a note.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusServolog WHERE FieldValue = '' AND Notes = '' AND EnteredBy = 'clerk'").toInt(), 61);
        // After Save the grid's column 2 carries the new row's ID, and the second save below
        // updates that same row.
        QCOMPARE(g->textMatrix(rowOf("Current Miles"), 2), miles->text("ID"));

        // The second save updates the same rows and keeps the grid where it was.
        testsupport::loginAs("User", {"Bus/Trailer View"}, "second");
        // Kept to show that the second save leaves EnteredDate alone while EditedDate moves on by
        // a day.
        const QDateTime first_ = m_now;
        m_now = m_now.addDays(1);
        // Scrolls away from the top so the check after Save can show it keeps the scroll position.
        g->setTopRow(30);
        QCOMPARE(g->topRow(), 30);
        g->setTextMatrix(rowOf("Current Miles"), 5, "126000");
        save();
        QCOMPARE(valueRows(), 62);
        QCOMPARE(g->topRow(), 30);
        const auto again = db::selectFirst("SELECT * FROM BusServolog WHERE ID = ?", {miles->integer("ID")});
        QCOMPARE(again->text("FieldValue"), QString("126000"));
        QCOMPARE(again->dateTime("EnteredDate"), first_);
        QCOMPARE(again->dateTime("EditedDate"), m_now);
        // All 62 rows are restamped as edited by the second login, though only one value changed,
        // while every EnteredBy stays with the first.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusServolog WHERE EditedBy = 'second' AND EnteredBy = 'clerk'").toInt(), 62);
    }

    void invalidDataWritesNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        // 251 characters is one over the 250 allowed for a value; the message names the item as
        // Category:Field.
        QTest::addRow("value of 251") << "Current Miles" << QString(251, '1')
                                      << "Value or Note field for item Mileage:Current Miles is too long. Value field "
                                         "can only be 250 characters and notes field can only be 500 characters.";
        // February has no 30th, so this fails the date check of a Date field.
        QTest::addRow("bad date") << "Tag Due Date" << "2/30/2025"
                                  << "Value for item Tag:Tag Due Date must be a valid date.";
        // The thousands separator makes the text fail the number check of a Number field.
        QTest::addRow("bad number") << "Engine Service Interval (Miles)" << "15,000"
                                    << "Value for item Engine:Engine Service Interval (Miles) must be a valid number.";
    }
    void invalidDataWritesNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        open();
        const int row = rowOf(field);
        grid()->setTextMatrix(row, 5, value);
        // A valid entry on another row, to show that one bad row stops the whole save.
        grid()->setTextMatrix(rowOf("Last Tag Service Date"), 5, "6/1/2025"); // a good row after it
        {
            MessageScript script;
            script.expect(message, "Invalid Data");
            save();
            // The warning is shown with no icon.
            QCOMPARE(script.shown().at(0).icon, platform::MsgIcon::None);
        }
        // Nothing is written, not even the valid row; the grid selects the bad row and keeps its
        // text for correction.
        QCOMPARE(valueRows(), 0);
        QCOMPARE(grid()->row(), row);
        QCOMPARE(grid()->textMatrix(row, 5), value);
    }

    void withoutABusNothingIsWritten()
    {
        open(false);
        // With no bus chosen the grid holds only its header, and Save neither writes nor adds
        // rows.
        QCOMPARE(grid()->rows(), 1);
        save();
        QCOMPARE(valueRows(), 0);
        QCOMPARE(grid()->rows(), 1);
    }

    void aRowAddedMeanwhileIsUpdated()
    {
        open();
        QCOMPARE(grid()->textMatrix(rowOf("Current Miles"), 2), QString());
        // A ticket saved at another workstation after the tab was loaded.
        core::SaveBusCurrentMiles(QString::number(m_bus), "5000");
        grid()->setTextMatrix(rowOf("Current Miles"), 5, "6000");
        save();
        // 22 rows, one per definition of a fresh database, and still one row for field 30 carrying
        // the grid's value: Save updated the row written meanwhile rather than adding a second.
        QCOMPARE(valueRows(), 22);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM BusServolog WHERE BusServologFieldID = 30").toInt(), 1);
        QCOMPARE(db::scalar("SELECT FieldValue FROM BusServolog WHERE BusServologFieldID = 30").toString(),
                 QString("6000"));
    }

    void upgradeRefusesTwoRowsForOneField()
    {
        // A database from before the one-row rule, holding a doubled value.
        db::execute("DROP INDEX UX_BusServolog_BusField");
        db::execute("CREATE INDEX IX_BusServolog_Bus ON BusServolog (BusID, BusServologFieldID)");
        db::execute("DELETE FROM SchemaVersion WHERE Script = '091_maintenance_one_value_per_field.sql'");
        for (const char* v : {"100", "200"})
            db::insert("BusServolog", {{"BusID", m_bus}, {"BusServologFieldID", 30}, {"FieldValue", v}});
        try {
            // The upgrade must throw; reaching QFAIL means it accepted the doubled rows.
            db::schema::upgrade();
            QFAIL("upgraded");
        } catch (const db::Error& e) {
            QVERIFY2(e.text().startsWith("BusServolog holds more than one value row for one bus and field. Keep one "
                                         "row for each bus and field, delete the others, then upgrade again."),
                     qPrintable(e.text()));
        }
        // The failed script stays pending; after one of the two rows is removed, the same upgrade
        // applies it and returns its name.
        QCOMPARE(db::schema::pending(), QStringList({"091_maintenance_one_value_per_field.sql"}));
        db::execute("DELETE FROM BusServolog WHERE FieldValue = '100'");
        QCOMPARE(db::schema::upgrade(), QStringList({"091_maintenance_one_value_per_field.sql"}));
        try {
            // With the script applied, a second row for the same bus and field is refused as a
            // duplicate.
            db::insert("BusServolog", {{"BusID", m_bus}, {"BusServologFieldID", 30}, {"FieldValue", "300"}});
            QFAIL("a second row was taken");
        } catch (const db::Error& e) {
            QVERIFY(e.isDuplicate());
        }
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestBusServologTab)
#include "tst_busservologtab.moc"
