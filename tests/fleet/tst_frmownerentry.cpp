/*
 * Checks the owner screen. Its contact boxes must sit inside the Contact Info frame with their
 * length limits and select-all behaviour. Choosing an owner in the picker, by setting its text or
 * by typing, must fill every field, and Save must write them back to the Owner table. init logs in
 * with "Owner Entry/Edit" and shows a new MDI for each test. cleanup resets the screen registry so
 * open() always finds a newly built screen.
 */
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "fleet/FleetScreens.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

// The owner screen: its controls, loading an owner and saving its fields.
class TestFrmOwnerEntry : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // Set by open(). The control and list helpers read it.
    core::Screen* m_form = nullptr;

    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    // On this screen the owner picker is also named cmbDriver.
    platform::PickList* list(const QString& name = "cmbDriver") { return control<platform::PickList>(name); }
    void open()
    {
        m_mdi->item("OwnerEntry")->trigger();
        m_form = core::Screens::find("frmOwnerEntry");
        QVERIFY(m_form);
    }

private slots:
    void initTestCase() { fleet::registerScreens(); }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Owner Entry/Edit"});
        m_mdi = new core::MDI;
        m_mdi->show();
    }
    void cleanup()
    {
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
    }

    void opensWithItsControls()
    {
        open();
        QCOMPARE(m_form->caption(), QString("Owner Entry/Edit"));
        QCOMPARE(m_form->subWindow()->pos(), QPoint(0, 0));
        auto* frame = control<QGroupBox>("fraContactInfo");
        QCOMPARE(frame->title(), QString("Contact Info"));
        // txtName allows 100 characters and every other contact box allows 50. Each must also be a
        // select-all edit inside the frame.
        const QList<std::pair<const char*, int>> limits = {
            {"txtName", 100}, {"txtAddress1", 50}, {"txtAddress2", 50}, {"txtCity", 50},
            {"txtZip", 50},   {"txtPhone1", 50},   {"txtPhone2", 50},   {"txtPhone3", 50}};
        for (const auto& [name, limit] : limits) {
            QCOMPARE(control(name)->maxLength(), limit);
            QVERIFY(frame->isAncestorOf(control(name)));
            QVERIFY2(qobject_cast<platform::SelectAllLineEdit*>(control(name)), name);
        }
        QVERIFY(frame->isAncestorOf(control("txtID")));
        QVERIFY(!control("txtID")->isEnabled());
        QVERIFY(frame->isAncestorOf(control<QPlainTextEdit>("txtNote")));
        QVERIFY(frame->isAncestorOf(control<QCheckBox>("chkInactive")));
        QVERIFY(!frame->isAncestorOf(list()));
        QVERIFY(!list("cmbDriverID")->isVisible());
        // The state list holds one entry per row of the State table, and nothing is chosen on
        // open.
        QCOMPARE(list("cmbState")->count(), db::scalar("SELECT COUNT(*) FROM State").toInt());
        QCOMPARE(list("cmbState")->listIndex(), -1);
        QCOMPARE(list()->listIndex(), -1);
    }

    void loadsAndSavesEveryField()
    {
        // Address2 is NULL and Inactive is 1, so the test covers loading a NULL box and an
        // inactive owner.
        const qint64 id = db::insert("Owner", {{"Name", "Ridge Leasing"},
                                               {"Address1", "1 Main St"},
                                               {"Address2", QVariant()},
                                               {"City", "Nashville"},
                                               {"State", "TN"},
                                               {"Zip", "37201"},
                                               {"Phone1", "615-555-0100"},
                                               {"Notes", "two coaches"},
                                               {"Inactive", 1}});
        // A second owner with a NULL state and no address is used at the end to check that
        // switching owners clears the boxes.
        db::insert("Owner", {{"Name", "Blank Owner"}, {"State", QVariant()}});
        open();
        // Inactive owners stay in the list.
        list()->setText("Ridge Leasing");
        QCOMPARE(control("txtID")->text(), QString::number(id));
        QCOMPARE(control("txtAddress1")->text(), QString("1 Main St"));
        QCOMPARE(control("txtAddress2")->text(), QString());
        QCOMPARE(control("txtCity")->text(), QString("Nashville"));
        QCOMPARE(list("cmbState")->text(), QString("TN"));
        QCOMPARE(control("txtPhone1")->text(), QString("615-555-0100"));
        QCOMPARE(control<QPlainTextEdit>("txtNote")->toPlainText(), QString("two coaches"));
        QVERIFY(control<QCheckBox>("chkInactive")->isChecked());

        // The spaces around the name must be trimmed on save.
        control("txtName")->setText("  Ridge Leasing LLC ");
        list("cmbState")->setListIndex(-1);
        control<QCheckBox>("chkInactive")->setChecked(false);
        QTest::mouseClick(control<QPushButton>("btnSave"), Qt::LeftButton);
        const auto row = db::selectFirst("SELECT * FROM Owner WHERE ID = ?", {id});
        QCOMPARE(row->text("Name"), QString("Ridge Leasing LLC"));
        // A cleared state is stored as an empty string, not NULL.
        QCOMPARE(row->value("State").toString(), QString(""));
        QVERIFY(!row->isNull("State"));
        // Address2 was NULL when loaded and is written back as an empty string.
        QVERIFY(!row->isNull("Address2"));
        QVERIFY(!row->flag("Inactive"));
        // The edit updates the existing row, so there are still two owners.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Owner").toInt(), 2);
        // The picker is refilled and shows the new name.
        QVERIFY(list()->findText("Ridge Leasing LLC") >= 0);

        // A NULL state shows none chosen.
        list()->setText("Ridge Leasing LLC");
        QCOMPARE(list("cmbState")->listIndex(), -1);
        list()->setText("Blank Owner");
        QCOMPARE(list("cmbState")->listIndex(), -1);
        // Switching to Blank Owner clears the Address1 left over from the previous owner.
        QCOMPARE(control("txtAddress1")->text(), QString());
    }

    void typingInThePickListLoadsTheOwner()
    {
        db::insert("Owner", {{"Name", "Ridge Leasing"}, {"City", "Nashville"}});
        db::insert("Owner", {{"Name", "Rolling Stock"}, {"City", "Austin"}});
        open();
        // gKeyPressDelay is set before typing.
        gKeyPressDelay = 5;
        list()->setFocus();
        // Typing "ro" must pick Rolling Stock, not Ridge Leasing, which shares only the first
        // letter. Choosing it loads Austin into the city box.
        QTest::keyClicks(list(), "ro");
        QCOMPARE(list()->text(), QString("Rolling Stock"));
        QCOMPARE(control("txtCity")->text(), QString("Austin"));
        list("cmbState")->setFocus();
        // Typing lower-case "tx" picks TX, so the state list matches typed text regardless of
        // case.
        QTest::keyClicks(list("cmbState"), "tx");
        QCOMPARE(list("cmbState")->text(), QString("TX"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmOwnerEntry)

#include "tst_frmownerentry.moc"
