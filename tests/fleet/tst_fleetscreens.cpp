/*
 * Drives the owner, driver and bus entry screens through the main window's menu and checks what
 * they share. Each data-driven test runs once per screen from the table screens() builds: menu
 * item, form name, table, pick list, view right and required-fields message. init makes a fresh
 * database holding one owner, 'Ridge Leasing', and shows a new main window. cleanup resets the
 * screens and then deletes the window. Tests log in, open the screen and work its controls by
 * object name, checking results both on screen and in the table.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "fleet/FleetScreens.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

using testsupport::MessageScript;

// What the owner, driver and bus screens have in common: New and Save, the
// pick list after a save, the required name and the View-only right.
class TestFleetScreens : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // Set by open. Cleared in cleanup so no pointer to a screen carries into the next test.
    core::Screen* m_form = nullptr;
    // Id of the owner that init inserts, reused when the view-right test opens the owner screen.
    qint64 m_owner = 0;

    // Finds a child of the open screen by object name, typed as QLineEdit unless another widget
    // type is given.
    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Texts of the named pick list's items, in display order.
    QStringList names(const QString& list)
    {
        QStringList out;
        auto* l = control<platform::PickList>(list);
        for (int i = 0; i < l->count(); ++i)
            out << l->itemText(i);
        return out;
    }
    // Triggers the named menu action, then looks up the open screen by form name and expects to
    // find it.
    void open(const QString& menuItem, const QString& form)
    {
        m_mdi->item(menuItem)->trigger();
        m_form = core::Screens::find(form);
        QVERIFY(m_form);
    }
    // The bus screen also requires a type and an owner.
    void fillOtherRequired(const QString& table)
    {
        // Owner and driver screens need only a name, so nothing else is filled for them.
        if (table != "Bus")
            return;
        // Set by text: 'Ridge Leasing' is the owner init inserts and 'Trailer' is one of the bus
        // type names.
        control<platform::PickList>("cmbType")->setText("Trailer");
        control<platform::PickList>("cmbOwner")->setText("Ridge Leasing");
    }
    int rows(const QString& table)
    {
        return db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }

    // Static and called from each _data function, so every shared test runs once for owner, driver
    // and bus. The owner screen's list is named cmbDriver, just as the driver screen's is.
    static void screens()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("required");
        QTest::addRow("owner") << "OwnerEntry"
                               << "frmOwnerEntry"
                               << "Owner"
                               << "cmbDriver"
                               << "Owner View"
                               << "Owner Name is required before saving.";
        QTest::addRow("driver") << "DriverEntry"
                                << "frmDriverEntry"
                                << "Driver"
                                << "cmbDriver"
                                << "Driver View"
                                << "Driver Name is required before saving.";
        QTest::addRow("bus") << "BusEntry"
                             << "frmBusEntry"
                             << "Bus"
                             << "cmbBus"
                             << "Bus/Trailer View"
                             << "Bus/Trailer Name, Owner, and Type are required before saving.";
    }

private slots:
    void initTestCase() { fleet::registerScreens(); }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // Inserted before every test so the bus screen has an owner to pick. On the owner screen
        // it also appears in the list.
        m_owner = db::insert("Owner", {{"Name", "Ridge Leasing"}});
        m_mdi = new core::MDI;
        m_mdi->show();
    }
    void cleanup()
    {
        // Screens are reset first, then the window is deleted and both pointers cleared, so each
        // test opens its screen anew.
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
        m_form = nullptr;
    }

    void aNewRecordIsListedByNameAndLoadsWithItsId_data() { screens(); }
    // Picking 'Zulu' loads its id, and New clears the id and the selection. Saving 'Mike' stamps
    // EnteredBy with 'tester', then clears id, name and selection while the list gains the new
    // name.
    void aNewRecordIsListedByNameAndLoadsWithItsId()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, form);
        QFETCH(QString, table);
        QFETCH(QString, list);
        testsupport::loginAs("Admin");
        const qint64 zulu = db::insert(table, {{"Name", "Zulu"}});
        db::insert(table, {{"Name", "alpha"}});
        open(menuItem, form);
        QCOMPARE(names(list).filter("Zulu").size(), 1);

        control<platform::PickList>(list)->setText("Zulu");
        QCOMPARE(control("txtID")->text(), QString::number(zulu));
        click("btnNew");
        QCOMPARE(control("txtID")->text(), QString());
        QCOMPARE(control<platform::PickList>(list)->listIndex(), -1);
        QTest::keyClicks(control("txtName"), "Mike");
        fillOtherRequired(table);
        click("btnSave");

        const qint64 mike =
            db::scalar(QStringLiteral("SELECT ID FROM %1 WHERE Name = 'Mike'").arg(table)).toLongLong();
        QVERIFY(mike > 0);
        QCOMPARE(
            db::scalar(QStringLiteral("SELECT EnteredBy FROM %1 WHERE ID = ?").arg(table), {mike}).toString(),
            QString("tester"));
        QCOMPARE(control("txtID")->text(), QString());
        QCOMPARE(control("txtName")->text(), QString());
        QCOMPARE(control<platform::PickList>(list)->listIndex(), -1);
        // The list ignores case, so 'alpha' comes before 'Mike'. On the owner screen init's 'Ridge
        // Leasing' falls between 'Mike' and 'Zulu'.
        QStringList expected{"alpha", "Mike", "Zulu"};
        if (table == "Owner")
            expected.insert(2, "Ridge Leasing");
        QCOMPARE(names(list), expected);

        control<platform::PickList>(list)->setText("Mike");
        QCOMPARE(control("txtID")->text(), QString::number(mike));
        QCOMPARE(control("txtName")->text(), QString("Mike"));
    }

    void aMissingNameIsRefused_data() { screens(); }
    // Save with an empty name shows the required message, titled Required Fields with no icon, and
    // adds no row. On the bus screen fillOtherRequired leaves the name as the only gap.
    void aMissingNameIsRefused()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, form);
        QFETCH(QString, table);
        QFETCH(QString, required);
        testsupport::loginAs("Admin");
        open(menuItem, form);
        const int before = rows(table);
        fillOtherRequired(table);
        {
            MessageScript script;
            script.expect(required, "Required Fields");
            click("btnSave");
            QVERIFY(script.allMet());
            QCOMPARE(script.shown().first().icon, platform::MsgIcon::None);
        }
        QCOMPARE(rows(table), before);
    }

    void aNameOfBlanksIsStoredEmpty_data() { screens(); }
    // A name of three blanks passes the required check and is stored as empty text.
    void aNameOfBlanksIsStoredEmpty()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, form);
        QFETCH(QString, table);
        testsupport::loginAs("Admin");
        open(menuItem, form);
        control("txtName")->setText("   ");
        fillOtherRequired(table);
        click("btnSave");
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Name = ''").arg(table)).toInt(), 1);
    }

    void theViewRightBrowsesButCannotSave_data() { screens(); }
    // With only the view right, a record can be picked and loaded. Save then shows an exclamation
    // message and leaves the stored name alone, while the edited text stays in the box.
    void theViewRightBrowsesButCannotSave()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, form);
        QFETCH(QString, table);
        QFETCH(QString, list);
        QFETCH(QString, view);
        testsupport::loginAs("User", {view});
        // The owner table already holds init's 'Ridge Leasing', so only the driver and bus tables
        // get a row of that name.
        const qint64 id = table == "Owner" ? m_owner : db::insert(table, {{"Name", "Ridge Leasing"}});
        open(menuItem, form);
        control<platform::PickList>(list)->setText("Ridge Leasing");
        QCOMPARE(control("txtID")->text(), QString::number(id));
        control("txtName")->setText("Changed");
        {
            MessageScript script;
            script.expect("You do not have permission to save this record.", "Invalid Permission");
            click("btnSave");
            QVERIFY(script.allMet());
            QCOMPARE(script.shown().first().icon, platform::MsgIcon::Exclamation);
        }
        QCOMPARE(db::scalar(QStringLiteral("SELECT Name FROM %1 WHERE ID = ?").arg(table), {id}).toString(),
                 QString("Ridge Leasing"));
        QCOMPARE(control("txtName")->text(), QString("Changed"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFleetScreens)

#include "tst_fleetscreens.moc"
