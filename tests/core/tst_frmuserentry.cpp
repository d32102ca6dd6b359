/*
 * Drives the user entry/edit screen through its named widgets and checks what it shows, what it
 * refuses and what a save writes to the database. Before each test, init resets program state,
 * creates a fresh database, logs in as an administrator, inserts three customers (the middle one
 * inactive) and opens the main window. Tests then use open() to load the form and enterName() to
 * type a name and Tab out, which makes the form load a stored user or clear itself for a new one.
 * storeUser writes users straight through core::SaveUser, so tests can start from stored records
 * without using the screen. A MessageScript must be set up with its expected message boxes before
 * the action that raises them.
 */
#include "core/CoreScreens.h"
#include "core/FrmLogin.h"
#include "core/FrmUserEntry.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "core/UserAdmin.h"
#include "core/Users.h"
#include "platform/MaskedEdit.h"
#include "platform/PasswordHash.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Collects each row's text in list order, so a whole list can be checked with a single QCOMPARE.
QStringList texts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Finds a permission by exact name, so tests can grant rights by name without knowing the IDs the
// fresh database assigned.
qint64 permissionId(const QString& name)
{
    return db::scalar("SELECT ID FROM Permission WHERE Name = ?", {name}).toLongLong();
}

// Uses the order core::AllPermissions yields, which is the order the form's available list must
// show when nothing has been granted.
QStringList permissionNames()
{
    QStringList names;
    for (const core::NamedId& p : core::AllPermissions())
        names << p.name;
    return names;
}

// Sorted by PermissionID, so callers compare against an expected list sorted the same way,
// whatever order the grants were written in.
QList<qint64> grantedIds(qint64 userId)
{
    QList<qint64> ids;
    for (const db::Row& r : db::select(
             "SELECT PermissionID FROM UserPermission WHERE UserID = ? ORDER BY PermissionID", {userId}))
        ids << r.integer("PermissionID");
    return ids;
}

} // namespace

class TestFrmUserEntry : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // Set only by open(); tests that load the screen another way never read it.
    core::FrmUserEntry* m_form = nullptr;

    // Looks up a named child of the open form as W; the default is QLineEdit because most fields
    // are plain text boxes.
    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    QComboBox* nameBox() { return control<QComboBox>("cmbName"); }
    QListWidget* list(const QString& name) { return control<QListWidget>(name); }

    void open()
    {
        m_form = core::Screens::load<core::FrmUserEntry>("frmUserEntry");
        QVERIFY(m_form);
        // Focus checks such as hasFocus() only hold while the main window is the active window.
        QApplication::setActiveWindow(m_mdi);
    }
    // Types a name into the name box and leaves it, as a Tab press does.
    void enterName(const QString& name)
    {
        nameBox()->setFocus();
        nameBox()->setEditText(name);
        // The Tab press is what makes the form act on the name; setEditText alone does not (see
        // savingRightAfterTypingAStoredNameLoadsItFirst).
        QTest::keyClick(nameBox(), Qt::Key_Tab);
    }
    bool closed()
    {
        // A closing form is removed by deferred deletion, so pending DeferredDelete events are
        // flushed before the registry lookup; without this a closed form would still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return core::Screens::find("frmUserEntry") == nullptr;
    }
    // Every visible permission list matches its hidden id list, item for item.
    void checkPairs()
    {
        // Maps each permission name to its ID, because the hidden lists hold IDs as text and every
        // row is checked against the name shown in the same row.
        const QHash<QString, qint64> ids = [] {
            QHash<QString, qint64> h;
            for (const core::NamedId& p : core::AllPermissions())
                h.insert(p.name, p.id);
            return h;
        }();
        for (const char* pair : {"lstAllPermissions", "lstUserPermissions"}) {
            QListWidget* names = list(pair);
            // The hidden list's name is the visible one's plus "ID", for example
            // lstUserPermissionsID.
            QListWidget* hidden = list(QString(pair) + "ID");
            QCOMPARE(hidden->count(), names->count());
            for (int i = 0; i < names->count(); ++i)
                QCOMPARE(hidden->item(i)->text().toLongLong(), ids.value(names->item(i)->text()));
        }
    }
    // Defaults give a user with no rights, no web access and no customers, so each test states
    // only what it checks.
    qint64 storeUser(const QString& name, const QString& type, const QList<qint64>& rights = {},
                     const QString& web = core::kNoWeb, const QStringList& customers = {})
    {
        core::UserEntry u;
        u.name = name;
        // The login name is the lowercased name without spaces, so "Ann Lee" becomes "annlee";
        // loginNameMustBeFree relies on this.
        u.username = name.toLower().remove(' ');
        // Fixed password, so a later test can check that an empty password box leaves it
        // unchanged.
        u.password = "stored secret";
        u.type = type;
        u.city = "Memphis";
        u.state = "TN";
        u.phone = "9015550000";
        u.webPermission = web;
        u.permissionIds = rights;
        u.customers = customers;
        return core::SaveUser(u);
    }

private slots:
    // Registers the screens once for the whole run, so Screens::load can find frmUserEntry by
    // name.
    void initTestCase() { core::registerCoreScreens(); }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // An administrator login, so the Security right check does not block opening; its name is
        // the first entry in the name list.
        testsupport::loginAs("Admin", {}, "boss");
        db::insert("Customer", {{"Name", "Acme Touring"}, {"Inactive", 0}});
        // The inactive customer is left out of the available list for a new user but shown for a
        // stored one.
        db::insert("Customer", {{"Name", "Bravo Live"}, {"Inactive", 1}});
        db::insert("Customer", {{"Name", "Cobalt Music"}, {"Inactive", 0}});
        m_mdi = testsupport::openMainWindow();
    }

    void cleanup()
    {
        testsupport::closeMainWindow();
        m_mdi = nullptr;
    }

    void opensOnlyWithTheSecurityRight_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("opens");
        QTest::addRow("without it") << QStringList{"Tour View"} << false;
        QTest::addRow("with it") << QStringList{"Security"} << true;
    }
    void opensOnlyWithTheSecurityRight()
    {
        QFETCH(QStringList, rights);
        QFETCH(bool, opens);
        // Replaces init's administrator login with a plain User holding only the row's rights.
        testsupport::loginAs("User", rights, "clerk");
        testsupport::MessageScript msgs;
        // The refusal appears during load, so it must be expected before the call.
        if (!opens)
            msgs.expect("You do not have permission to view this record.", "Invalid Permission");
        core::Screens::load("frmUserEntry");
        // When refused, the form closes itself, so nothing is left in the registry.
        QCOMPARE(closed(), !opens);
        if (!opens)
            QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::Exclamation);
    }

    void opensEmpty()
    {
        storeUser("Zoe Park", "User");
        // A user stored under the reserved name never appears in the name list below.
        storeUser(core::kReservedUserName, "Admin");
        open();
        QCOMPARE(m_form->windowTitle(), QString("User Entry/Edit"));
        QCOMPARE(m_form->subWindow()->pos(), QPoint(0, 0));
        QCOMPARE(nameBox()->currentText(), QString());
        QStringList names;
        for (int i = 0; i < nameBox()->count(); ++i)
            names << nameBox()->itemText(i);
        QCOMPARE(names, (QStringList{"boss", "Zoe Park"}));
        QVERIFY(nameBox()->hasFocus());
        auto* type = control<platform::PickList>("cmbType");
        // A listIndex of -1 means no entry is chosen.
        QCOMPARE(type->listIndex(), -1);
        QCOMPARE(type->itemText(0), QString("Admin"));
        QCOMPARE(type->itemText(1), QString("User"));
        QCOMPARE(control<platform::PickList>("cmbState")->listIndex(), -1);
        QVERIFY(control<QRadioButton>("optNoWeb")->isChecked());
        // The customer side stays disabled while the no-web option is checked, and the permission
        // side stays disabled until the type is User.
        QVERIFY(!list("lstAllCustomers")->isEnabled());
        QVERIFY(!control<QPushButton>("btnAddCustomer")->isEnabled());
        QVERIFY(!list("lstAllPermissions")->isEnabled());
        QVERIFY(!control<QPushButton>("btnAddAll")->isEnabled());
        // Disabled or not, the available list still holds every permission.
        QCOMPARE(texts(list("lstAllPermissions")), permissionNames());
        QVERIFY(list("lstUserPermissions")->count() == 0);
        checkPairs();
        // The inactive customer is missing here.
        QCOMPARE(texts(list("lstAllCustomers")), (QStringList{"Acme Touring", "Cobalt Music"}));
        auto* tabs = control<QTabWidget>("SSTab1");
        QCOMPARE(tabs->tabText(0), QString("Local Software Interface"));
        QCOMPARE(tabs->tabText(1), QString("Web Software Interface"));
        QCOMPARE(control("txtPassword")->echoMode(), QLineEdit::Password);
    }

    void newNameClearsTheFieldsAndKeepsTheWebRole()
    {
        // Stored with the web customer role, so the test can see that switching to a new name
        // keeps the role shown.
        const qint64 id =
            storeUser("Zoe Park", "User", {permissionId("QB Sync")}, core::kWebCustomer, {"Acme Touring"});
        open();
        enterName("Zoe Park");
        QVERIFY(control<QRadioButton>("optWebCustomer")->isChecked());
        QCOMPARE(control("txtUserID")->text(), QString::number(id));

        enterName("New Person");
        QCOMPARE(nameBox()->currentText(), QString("New Person"));
        // An index of -1 shows that the typed text matched no stored name, so every field below
        // was cleared.
        QCOMPARE(nameBox()->currentIndex(), -1);
        for (const char* box : {"txtUsername", "txtPassword", "txtAddress1", "txtAddress2", "txtCity",
                                "txtZip", "txtEmail", "txtUserID"})
            QCOMPARE(control(box)->text(), QString());
        QCOMPARE(control<platform::MaskedEdit>("txtPhone")->storedText(), QString());
        QCOMPARE(control<platform::PickList>("cmbType")->listIndex(), -1);
        QCOMPARE(control<platform::PickList>("cmbState")->listIndex(), -1);
        QCOMPARE(texts(list("lstAllPermissions")), permissionNames());
        QCOMPARE(list("lstUserPermissions")->count(), 0);
        checkPairs();
        QCOMPARE(texts(list("lstAllCustomers")), (QStringList{"Acme Touring", "Cobalt Music"}));
        QCOMPARE(list("lstUserCustomers")->count(), 0);
        QVERIFY(control<QRadioButton>("optWebCustomer")->isChecked()); // as last shown
        // Enabled because the kept web customer role still applies.
        QVERIFY(list("lstAllCustomers")->isEnabled());
    }

    void storedUserIsLoadedWithoutItsPassword()
    {
        // One assigned customer has no Customer row, to show that the assigned list shows stored
        // names as they are.
        const qint64 id =
            storeUser("Zoe Park", "User", {permissionId("Tour View"), permissionId("Company Info")},
                      core::kWebSalesRep, {"Cobalt Music", "Gone Customer"});
        // storeUser has no inactive field, so the flag is set directly in the table.
        db::execute("UPDATE \"User\" SET Inactive = 1 WHERE ID = ?", {id});
        open();
        enterName("zoe park"); // found without regard to letter case
        QCOMPARE(nameBox()->currentText(), QString("Zoe Park"));
        QCOMPARE(control("txtUserID")->text(), QString::number(id));
        QCOMPARE(control("txtUsername")->text(), QString("zoepark"));
        QCOMPARE(control("txtPassword")->text(), QString()); // the stored hash never reaches the screen
        QCOMPARE(control("txtCity")->text(), QString("Memphis"));
        QCOMPARE(control<platform::MaskedEdit>("txtPhone")->storedText(), QString("9015550000"));
        QCOMPARE(control<platform::PickList>("cmbType")->text(), QString("User"));
        QCOMPARE(control<platform::PickList>("cmbState")->text(), QString("TN"));
        QVERIFY(control<QCheckBox>("chkInactive")->isChecked());
        QCOMPARE(texts(list("lstUserPermissions")), (QStringList{"Company Info", "Tour View"}));
        // 48 is the 50 that a new name shows (see emptyNameLeftEmptiesTheLists) less the two
        // granted rights, which appear only in the user's list.
        QCOMPARE(list("lstAllPermissions")->count(), 48);
        checkPairs();
        QVERIFY(control<QRadioButton>("optWebSalesRep")->isChecked());
        // For a stored user, the available customers include the inactive one and leave out the
        // one already assigned.
        QCOMPARE(texts(list("lstAllCustomers")), (QStringList{"Acme Touring", "Bravo Live"})); // inactive too
        QCOMPARE(texts(list("lstUserCustomers")), (QStringList{"Cobalt Music", "Gone Customer"}));
        // A "User" opens the picker, with white lists.
        QVERIFY(list("lstAllPermissions")->isEnabled());
        QCOMPARE(list("lstAllPermissions")->palette().color(QPalette::Base), QColor(Qt::white));
    }

    void emptyNameLeftEmptiesTheLists()
    {
        open();
        // Leaving the name box empty empties both available lists instead of filling them as a new
        // name does.
        enterName("");
        QCOMPARE(list("lstAllPermissions")->count(), 0);
        QCOMPARE(list("lstAllCustomers")->count(), 0);
        checkPairs();
        enterName("Somebody");
        QCOMPARE(list("lstAllPermissions")->count(), 50);
    }

    // Entering a box with Tab selects its text only for the contact boxes; the password box keeps
    // the cursor without a selection.
    void onlyTheContactBoxesSelectTheirTextOnEntry()
    {
        storeUser("Zoe Park", "User");
        open();
        enterName("Zoe Park");
        control("txtPassword")->setText("typed");
        control("txtAddress1")->setText("1 Road");
        control<platform::MaskedEdit>("txtPhone")->setStoredText("9015550000");
        // Each pair is a box and whether entering it by Tab must select its text.
        const QList<std::pair<const char*, bool>> stops{
            {"txtPassword", false}, {"txtPhone", true}, {"txtAddress1", true}};
        for (const auto& [name, selects] : stops) {
            QLineEdit* box = control(name);
            box->deselect();
            // Walks back through the focus chain to the nearest visible tab stop, so the Tab press
            // arrives at the box the way a user's would.
            QWidget* before = box->previousInFocusChain();
            while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible())
                before = before->previousInFocusChain();
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box);
            // Lets any selection made in response to the focus change run before the check.
            QCoreApplication::processEvents();
            QVERIFY2(box->hasSelectedText() == selects, name);
        }
    }

    void apostropheIsRefused()
    {
        open();
        testsupport::MessageScript msgs;
        for (int i = 0; i < 6; ++i)
            msgs.expect("You cannot use apostrophe in user names", "Invalid Input");
        nameBox()->setFocus();
        // Pasting the whole name at once raises six messages and leaves only the text before the
        // apostrophe.
        nameBox()->lineEdit()->insert("O'Brien"); // pasted at once
        QCOMPARE(msgs.shown().size(), 6);
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::None);
        QCOMPARE(nameBox()->currentText(), QString("O"));

        msgs.clear();
        msgs.expect("You cannot use apostrophe in user names", "Invalid Input");
        // Typed key by key, only the apostrophe is dropped, with one message, and the letter after
        // it is kept.
        QTest::keyClicks(nameBox(), "'N");
        QCOMPARE(nameBox()->currentText(), QString("ON"));
    }

    void loginNameMustBeFree()
    {
        const qint64 zoe = storeUser("Zoe Park", "User");
        storeUser("Al Green", "User");
        open();
        enterName("Zoe Park");
        QLineEdit* login = control("txtUsername");
        QCOMPARE(login->text(), QString("zoepark"));
        login->setFocus();
        // Leaving the box with the loaded user's own login name is accepted, so the focus moves
        // on.
        QTest::keyClick(login, Qt::Key_Tab); // its own login name
        QVERIFY(!login->hasFocus());

        testsupport::MessageScript msgs;
        msgs.expect("This username already exists.  Please choose a different username.", "Username Exists");
        login->setFocus();
        // Stored login names are lowercased, so refusing this mixed-case form shows that the check
        // ignores letter case.
        login->setText("AlGreen");
        QTest::keyClick(login, Qt::Key_Tab);
        QVERIFY(msgs.allMet());
        // On refusal the box is emptied and keeps the focus, while the loaded user's ID stays.
        QCOMPARE(login->text(), QString());
        QVERIFY(login->hasFocus());
        QCOMPARE(control("txtUserID")->text(), QString::number(zoe));

        // For a new name, even the loaded user's former login name is refused, as there is no own
        // record to exempt.
        enterName("Brand New");
        msgs.expect("This username already exists.  Please choose a different username.", "Username Exists");
        login->setFocus();
        login->setText("zoepark");
        QTest::keyClick(login, Qt::Key_Tab);
        QVERIFY(msgs.allMet());
    }

    void typeOpensAndClosesThePicker()
    {
        open();
        enterName("New Person");
        auto* type = control<platform::PickList>("cmbType");
        type->setText("User");
        QVERIFY(list("lstAllPermissions")->isEnabled());
        QVERIFY(control<QPushButton>("btnRemoveAll")->isEnabled());
        // An enabled list gets a white base.
        QCOMPARE(list("lstUserPermissions")->palette().color(QPalette::Base), QColor(Qt::white));
        type->setText("Admin");
        QVERIFY(!list("lstAllPermissions")->isEnabled());
        QVERIFY(!control<QPushButton>("btnAdd")->isEnabled());
        // A disabled list takes the form's button colour as its base.
        QCOMPARE(list("lstUserPermissions")->palette().color(QPalette::Base),
                 m_form->palette().color(QPalette::Button));
    }

    void permissionMoves()
    {
        open();
        enterName("New Person");
        control<platform::PickList>("cmbType")->setText("User");
        const QStringList all = permissionNames();

        // Add All leaves the user's list in the reverse of the available order.
        control<QPushButton>("btnAddAll")->click();
        QStringList reversed = all;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(texts(list("lstUserPermissions")), reversed);
        QCOMPARE(list("lstAllPermissions")->count(), 0);
        checkPairs();
        control<QPushButton>("btnRemoveAll")->click();
        // Remove All restores the original order exactly.
        QCOMPARE(texts(list("lstAllPermissions")), all);
        checkPairs();

        // "Add >" moves the selected items, which arrive in reverse order.
        QListWidget* from = list("lstAllPermissions");
        for (int row : {0, 2, 4})
            from->item(row)->setSelected(true);
        // Rows 0, 2 and 4 are selected and row 4 is also current; all three move, in reverse
        // order.
        from->setCurrentRow(4, QItemSelectionModel::Select);
        control<QPushButton>("btnAdd")->click();
        QCOMPARE(texts(list("lstUserPermissions")), (QStringList{all[4], all[2], all[0]}));
        checkPairs();
        // Without a current item nothing moves.
        from->item(0)->setSelected(true);
        // A selection without a current item moves nothing, so the count stays 3.
        from->setCurrentItem(nullptr);
        control<QPushButton>("btnAdd")->click();
        QCOMPARE(list("lstUserPermissions")->count(), 3);

        QListWidget* granted = list("lstUserPermissions");
        granted->setCurrentRow(1);
        control<QPushButton>("btnRemove")->click();
        QCOMPARE(texts(granted), (QStringList{all[4], all[0]}));
        // A removed permission goes to the end of the available list, not back to its former
        // place.
        QCOMPARE(list("lstAllPermissions")->item(list("lstAllPermissions")->count() - 1)->text(), all[2]);
        checkPairs();
    }

    void customerMovesTakeTheCurrentItemOnly()
    {
        open();
        enterName("New Person");
        control<QRadioButton>("optWebCustomer")->setChecked(true);
        QListWidget* all = list("lstAllCustomers");
        all->item(0)->setSelected(true);
        // Row 0 is selected but row 1 is current; only the current item moves.
        all->setCurrentRow(1, QItemSelectionModel::Select);
        control<QPushButton>("btnAddCustomer")->click();
        QCOMPARE(texts(list("lstUserCustomers")), QStringList{"Cobalt Music"});
        QCOMPARE(texts(all), QStringList{"Acme Touring"});
        control<QPushButton>("btnAddCustomer")->click(); // no current item any more
        QCOMPARE(texts(all), QStringList{"Acme Touring"});
        list("lstUserCustomers")->setCurrentRow(0);
        control<QPushButton>("btnRemoveCustomer")->click();
        // The returned customer is appended after the one that stayed.
        QCOMPARE(texts(all), (QStringList{"Acme Touring", "Cobalt Music"}));

        control<QRadioButton>("optWebAdmin")->setChecked(true);
        // The web admin role disables both customer lists and their buttons.
        QVERIFY(!all->isEnabled());
        QVERIFY(!list("lstUserCustomers")->isEnabled());
        QVERIFY(!control<QPushButton>("btnRemoveCustomer")->isEnabled());
        control<QRadioButton>("optWebSalesRep")->setChecked(true);
        QVERIFY(all->isEnabled());
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("type");
        // Each row leaves exactly one of the three required fields empty.
        QTest::addRow("no name") << ""
                                 << "nn"
                                 << "User";
        QTest::addRow("no login name") << "Nina North"
                                       << ""
                                       << "User";
        QTest::addRow("no type") << "Nina North"
                                 << "nn"
                                 << "";
    }
    void requiredFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, login);
        QFETCH(QString, type);
        open();
        enterName(name);
        control("txtUsername")->setText(login);
        control<platform::PickList>("cmbType")->setText(type);
        testsupport::MessageScript msgs;
        msgs.expect("Name, User Name, and Type are Required.", "Required Fields");
        control<QPushButton>("btnSave")->click();
        QVERIFY(msgs.allMet());
        QVERIFY(!closed());
        // The only row is the administrator from init, so nothing was written.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM \"User\"").toInt(), 1);
    }

    void newUserIsSavedWithTheGrantedRights()
    {
        open();
        enterName("Nina North");
        control("txtUsername")->setText("nnorth");
        control("txtPassword")->setText("her secret");
        control<platform::PickList>("cmbType")->setText("User");
        control("txtCity")->setText("Austin");
        control<platform::MaskedEdit>("txtFax")->setStoredText("5125550000");
        QListWidget* all = list("lstAllPermissions");
        // Add acts on the current item, so each permission is made current by finding its row by
        // exact name.
        all->setCurrentRow(all->row(all->findItems("Tour View", Qt::MatchExactly).at(0)));
        control<QPushButton>("btnAdd")->click();
        all->setCurrentRow(all->row(all->findItems("QB Sync", Qt::MatchExactly).at(0)));
        control<QPushButton>("btnAdd")->click();
        // Selects a granted item to show that save writes every granted right regardless of
        // selection.
        list("lstUserPermissions")->item(0)->setSelected(true); // what is selected does not matter
        control<QPushButton>("btnSave")->click();
        QVERIFY(closed());

        // findLoginUser takes the plain password, so a match shows the typed password was stored
        // in a form the login accepts.
        const auto user = core::findLoginUser("nnorth", "her secret");
        QVERIFY(user);
        QList<qint64> expected{permissionId("Tour View"), permissionId("QB Sync")};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(grantedIds(user->id), expected);
        const db::Row row = *db::selectFirst("SELECT * FROM \"User\" WHERE ID = ?", {user->id});
        QCOMPARE(row.text("Name"), QString("Nina North"));
        QCOMPARE(row.text("City"), QString("Austin"));
        QCOMPARE(row.text("Fax"), QString("5125550000"));
        // With no web option chosen, the stored role is the text "None".
        QCOMPARE(row.text("WebPermission"), QString("None"));
        // DateEntered is set to the day of the save.
        QCOMPARE(row.date("DateEntered"), QDate::currentDate());
    }

    void aLoginNameTakenMeanwhileIsRefusedAtSave()
    {
        open();
        enterName("Nina North");
        control("txtUsername")->setText("nnorth");
        control<platform::PickList>("cmbType")->setText("User");
        // Another workstation saves the same login name after the box was left.
        storeUser("Nils North", "User");
        // The stored login differs from the typed one only in letter case; the check at save still
        // refuses it.
        db::execute("UPDATE \"User\" SET Username = ? WHERE Name = ?",
                    {QString("NNorth"), QString("Nils North")});

        testsupport::MessageScript msgs;
        msgs.expect("This username already exists.  Please choose a different username.", "Username Exists");
        control<QPushButton>("btnSave")->click();
        QVERIFY(msgs.allMet());
        QVERIFY(!closed());
        QCOMPARE(control("txtUsername")->text(), QString());
        QVERIFY(control("txtUsername")->hasFocus());
        // Nothing of the refused save was written.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM \"User\" WHERE Name = ?", {QString("Nina North")}).toInt(),
                 0);
    }

    void adminKeepsNoRightsAndWebAdminNoCustomers()
    {
        const qint64 id =
            storeUser("Zoe Park", "User", {permissionId("Security")}, core::kWebCustomer, {"Acme Touring"});
        open();
        enterName("Zoe Park");
        // The stored right is shown before the type is changed.
        QCOMPARE(list("lstUserPermissions")->count(), 1);
        control<platform::PickList>("cmbType")->setText("Admin");
        control<QRadioButton>("optWebAdmin")->setChecked(true);
        // The assigned customer still shows after switching to web admin, yet the save below
        // writes none.
        QCOMPARE(list("lstUserCustomers")->count(), 1);
        control("txtCity")->clear(); // an emptied field keeps the stored value
        control<QPushButton>("btnSave")->click();
        QVERIFY(closed());
        // Saving as Admin removed the granted right.
        QVERIFY(grantedIds(id).isEmpty());
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM WebUserCustomers WHERE UserID = ?", {id}).toInt(), 0);
        const db::Row row = *db::selectFirst("SELECT * FROM \"User\" WHERE ID = ?", {id});
        QCOMPARE(row.text("Type"), QString("Admin"));
        QCOMPARE(row.text("WebPermission"), QString("WebAdmin"));
        QCOMPARE(row.text("City"), QString("Memphis"));
        QVERIFY(platform::verifyPassword(row.text("Password"), "stored secret")); // empty box keeps it
    }

    void savingRightAfterTypingAStoredNameLoadsItFirst()
    {
        const qint64 id = storeUser("Zoe Park", "User", {permissionId("Security")});
        open();
        nameBox()->setFocus();
        // Text is set without a Tab, so the name has not been acted on yet.
        nameBox()->setEditText("Zoe Park");
        // The button takes the focus as it is pressed, before it acts.
        QTest::mouseClick(control<QPushButton>("btnSave"), Qt::LeftButton);
        QVERIFY(closed());
        // One row and unchanged rights show that the save updated the loaded user instead of
        // adding a second one with the same name.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM \"User\" WHERE Name = 'Zoe Park'").toInt(), 1);
        QCOMPARE(grantedIds(id), QList<qint64>{permissionId("Security")});
        QCOMPARE(db::selectFirst("SELECT City FROM \"User\" WHERE ID = ?", {id})->text("City"),
                 QString("Memphis"));
    }

    void securityCommandOpensTheScreen()
    {
        // The menu item must be unlocked before its command can be triggered.
        m_mdi->unlockMenu();
        m_mdi->item("Security")->trigger();
        QVERIFY(core::Screens::find<core::FrmUserEntry>("frmUserEntry"));
    }

    void changedPasswordIsTheOneTheLoginTakes()
    {
        open();
        enterName("Nina North");
        control("txtUsername")->setText("nnorth");
        control("txtPassword")->setText("first words");
        control<platform::PickList>("cmbType")->setText("User");
        control<QPushButton>("btnSave")->click();
        QVERIFY(closed());
        open();
        enterName("Nina North");
        // The second save updates the stored user and replaces its password with the newly typed
        // one.
        control("txtPassword")->setText("second words");
        control<QPushButton>("btnSave")->click();
        QVERIFY(closed());
        const qint64 id = core::FindUserByName("Nina North")->id;

        auto* login = core::Screens::load<core::FrmLogin>("frmLogin");
        QVERIFY(login);
        testsupport::MessageScript msgs;
        // The old password must now fail.
        msgs.expect("Your username and/or password is invalid.", "Invalid Username/Password");
        login->txtUsername->setText("nnorth");
        login->txtPassword->setText("first words");
        login->btnLogin->click();
        QVERIFY(msgs.allMet());
        login->txtUsername->setText("nnorth");
        login->txtPassword->setText("second words");
        login->btnLogin->click();
        // A successful login fills the global user ID, login name and type.
        QCOMPARE(gUserID, id);
        QCOMPARE(gUsername, QString("nnorth"));
        QCOMPARE(gUserType, QString("User"));
    }

    void exitDropsChanges()
    {
        storeUser("Zoe Park", "User");
        open();
        enterName("Zoe Park");
        control("txtCity")->setText("Elsewhere");
        control<QPushButton>("btnExit")->click();
        QVERIFY(closed());
        // Exit closes without saving, so the stored city is unchanged.
        QCOMPARE(db::scalar("SELECT City FROM \"User\" WHERE Name = 'Zoe Park'").toString(),
                 QString("Memphis"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmUserEntry)
#include "tst_frmuserentry.moc"
