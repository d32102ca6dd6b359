/*
 * Edits one user, picked or typed by name in an editable combo box. Form_Load checks the
 * "Security" permission, fills the lists and starts with the permission picker disabled. Leaving
 * the name box runs FillForm, which clears the screen and then loads the named user or sets up a
 * new one. Permissions live in paired list widgets: a visible name list and a hidden ID list that
 * stay aligned row by row through appendPair, removePair and movePairs. Customers use single
 * lists. btnSave_Click collects the fields, the granted permission IDs and the linked customers
 * into a UserEntry, calls SaveUser, and treats UsernameTaken as a message rather than an error.
 */
#include "core/FrmUserEntry.h"

#include "core/Permissions.h"
#include "core/PickLists.h"
#include "core/ScreenWidgets.h"
#include "core/UserAdmin.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace core {

namespace {

QListWidget* listBox(const QString& name)
{
    // ExtendedSelection allows Shift and Ctrl selection for the multi-move buttons. Sorting is off
    // so the visible list keeps the same row order as its hidden ID list.
    auto* l = named(new QListWidget, name);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setSortingEnabled(false);
    return l;
}

void appendPair(QListWidget* names, QListWidget* ids, const QString& name, const QString& id)
{
    // The name and ID are always added together, so row i of both lists describes the same
    // permission.
    names->addItem(name);
    ids->addItem(id);
}

void removePair(QListWidget* names, QListWidget* ids, int row)
{
    // takeItem removes the item and hands it back to the caller, so it is deleted here to free it.
    delete names->takeItem(row);
    delete ids->takeItem(row);
}

void clearPair(QListWidget* names, QListWidget* ids)
{
    names->clear();
    ids->clear();
}

// Moves the items of one paired list to the end of the other, walking from
// the last item up to the first, so the moved items arrive in reverse order.
void movePairs(QListWidget* fromNames, QListWidget* fromIds, QListWidget* toNames, QListWidget* toIds,
               bool selectedOnly)
{
    // Walking backward keeps the rows not yet visited at their indices while rows are removed. For
    // example, with A, B, C, D and B and D selected, D is moved first and then B, so the target
    // gains D, B.
    for (int row = fromNames->count() - 1; row >= 0; --row) {
        if (selectedOnly && !fromNames->item(row)->isSelected())
            continue;
        appendPair(toNames, toIds, fromNames->item(row)->text(), fromIds->item(row)->text());
        removePair(fromNames, fromIds, row);
    }
    // Clearing the current item means btnAdd and btnRemove do nothing until the user clicks an
    // item again.
    fromNames->setCurrentItem(nullptr);
}

} // namespace

FrmUserEntry::FrmUserEntry()
    : Screen("frmUserEntry")
{
    SetupControls();
    setCaption("User Entry/Edit");
}

void FrmUserEntry::SetupControls()
{
    cmbName = named(new QComboBox, "cmbName");
    cmbName->setEditable(true);
    // NoInsert keeps typed names out of the list; the list only ever holds the names loaded from
    // UserNames().
    cmbName->setInsertPolicy(QComboBox::NoInsert);
    cmbName->setCompleter(nullptr); // no type-ahead in the name box
    cmbName->lineEdit()->setMaxLength(100);
    cmbName->setMinimumWidth(220);
    txtUsername = textBox("txtUsername", 50);
    txtPassword = textBox("txtPassword", 50);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPhone = maskedBox("txtPhone", platform::kPhoneFormat);
    txtFax = maskedBox("txtFax", platform::kPhoneFormat);
    cmbType = pickList("cmbType");
    chkInactive = checkBox("chkInactive", "Inactive");
    txtAddress1 = selectAllBox("txtAddress1", 50);
    txtAddress2 = selectAllBox("txtAddress2", 50);
    txtCity = selectAllBox("txtCity", 50);
    cmbState = pickList("cmbState");
    txtZip = selectAllBox("txtZip", 50);
    txtEmail = selectAllBox("txtEmail", 50);
    // The hidden box holds the loaded user's ID. It is empty for a new user, and both the username
    // check and the save use it.
    txtUserID = named(new QLineEdit(this), "txtUserID");
    txtUserID->hide();

    auto* fields = new QGridLayout;
    fields->addWidget(rightLabel("Name"), 0, 0);
    fields->addWidget(cmbName, 0, 1, 1, 2);
    fields->addWidget(rightLabel("Username"), 1, 0);
    fields->addWidget(txtUsername, 1, 1, 1, 2);
    fields->addWidget(rightLabel("Password"), 2, 0);
    fields->addWidget(txtPassword, 2, 1, 1, 2);
    fields->addWidget(rightLabel("Phone"), 3, 0);
    fields->addWidget(txtPhone, 3, 1, 1, 2);
    fields->addWidget(rightLabel("Fax"), 4, 0);
    fields->addWidget(txtFax, 4, 1, 1, 2);
    fields->addWidget(rightLabel("Type"), 5, 0);
    fields->addWidget(cmbType, 5, 1);
    fields->addWidget(chkInactive, 5, 2);
    fields->addWidget(rightLabel("Address1"), 0, 3);
    fields->addWidget(txtAddress1, 0, 4, 1, 2);
    fields->addWidget(rightLabel("Address2"), 1, 3);
    fields->addWidget(txtAddress2, 1, 4, 1, 2);
    fields->addWidget(rightLabel("City"), 2, 3);
    fields->addWidget(txtCity, 2, 4, 1, 2);
    fields->addWidget(rightLabel("State/Zip"), 3, 3);
    fields->addWidget(cmbState, 3, 4);
    fields->addWidget(txtZip, 3, 5);
    fields->addWidget(rightLabel("Email"), 4, 3);
    fields->addWidget(txtEmail, 4, 4, 1, 2);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(4, 1);

    btnSave = button("btnSave", "Save And Close");
    btnExit = button("btnExit", "Exit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);

    // Tab "Local Software Interface": the permission picker.
    lstAllPermissions = listBox("lstAllPermissions");
    // The hidden ID lists are the row-by-row partners of the visible permission lists; only they
    // supply the IDs that are saved.
    lstAllPermissionsID = named(new QListWidget(this), "lstAllPermissionsID");
    lstUserPermissions = listBox("lstUserPermissions");
    lstUserPermissionsID = named(new QListWidget(this), "lstUserPermissionsID");
    lstAllPermissionsID->hide();
    lstUserPermissionsID->hide();
    btnAdd = button("btnAdd", "Add >");
    btnRemove = button("btnRemove", "< Rem");
    btnAddAll = button("btnAddAll", "Add >>");
    btnRemoveAll = button("btnRemoveAll", "<< Rem");
    auto* local = new QWidget;
    {
        auto* grid = new QGridLayout(local);
        grid->addWidget(label("All Permissions"), 0, 0);
        grid->addWidget(label("User Permissions"), 0, 2);
        grid->addWidget(lstAllPermissions, 1, 0);
        auto* moves = new QVBoxLayout;
        moves->addStretch();
        for (QPushButton* b : {btnAdd, btnRemove, btnAddAll, btnRemoveAll})
            moves->addWidget(b);
        moves->addStretch();
        grid->addLayout(moves, 1, 1);
        grid->addWidget(lstUserPermissions, 1, 2);
    }

    // Tab "Web Software Interface": the web role and the customer picker.
    optNoWeb = named(new QRadioButton("No Web Access"), "optNoWeb");
    optWebAdmin = named(new QRadioButton("Web Admin"), "optWebAdmin");
    optWebSalesRep = named(new QRadioButton("Web Sales Rep"), "optWebSalesRep");
    optWebCustomer = named(new QRadioButton("Web Customer"), "optWebCustomer");
    // The button group makes the four web roles exclusive, and optNoWeb starts checked.
    auto* roles = new QButtonGroup(this);
    for (QRadioButton* o : {optNoWeb, optWebAdmin, optWebSalesRep, optWebCustomer})
        roles->addButton(o);
    optNoWeb->setChecked(true);
    lstAllCustomers = listBox("lstAllCustomers");
    lstUserCustomers = listBox("lstUserCustomers");
    btnAddCustomer = button("btnAddCustomer", "Add >");
    btnRemoveCustomer = button("btnRemoveCustomer", "< Rem");
    auto* web = new QWidget;
    {
        auto* grid = new QGridLayout(web);
        auto* roleRow = new QHBoxLayout;
        for (QRadioButton* o : {optNoWeb, optWebAdmin, optWebSalesRep, optWebCustomer})
            roleRow->addWidget(o);
        roleRow->addStretch();
        grid->addLayout(roleRow, 0, 0, 1, 3);
        grid->addWidget(label("All Customers"), 1, 0);
        grid->addWidget(label("User Customers"), 1, 2);
        grid->addWidget(lstAllCustomers, 2, 0);
        auto* moves = new QVBoxLayout;
        moves->addStretch();
        moves->addWidget(btnAddCustomer);
        moves->addWidget(btnRemoveCustomer);
        moves->addStretch();
        grid->addLayout(moves, 2, 1);
        grid->addWidget(lstUserCustomers, 2, 2);
    }

    SSTab1 = named(new QTabWidget, "SSTab1");
    SSTab1->addTab(local, "Local Software Interface");
    SSTab1->addTab(web, "Web Software Interface");

    auto* page = new QVBoxLayout(this);
    page->addLayout(fields);
    page->addLayout(buttons);
    page->addWidget(SSTab1, 1);

    // Focus order: the fields, the two buttons, then the tabs' contents.
    const QList<QWidget*> order{cmbName,
                                txtUsername,
                                txtPassword,
                                txtPhone,
                                txtFax,
                                cmbType,
                                chkInactive,
                                txtAddress1,
                                txtAddress2,
                                txtCity,
                                cmbState,
                                txtZip,
                                txtEmail,
                                btnSave,
                                btnExit,
                                SSTab1,
                                lstAllPermissions,
                                btnAdd,
                                btnRemove,
                                btnAddAll,
                                btnRemoveAll,
                                lstUserPermissions,
                                optNoWeb,
                                optWebAdmin,
                                optWebSalesRep,
                                optWebCustomer,
                                lstAllCustomers,
                                btnAddCustomer,
                                btnRemoveCustomer,
                                lstUserCustomers};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The phone and fax boxes select their whole text when entered, as the other contact boxes do.
    selectAllOnEntry(txtPhone);
    selectAllOnEntry(txtFax);
    for (QWidget* box : std::initializer_list<QWidget*>{cmbName, txtUsername, txtPassword})
        keepSelectionOnTab(box);
    whenLeft(cmbName, [this] { cmbName_LostFocus(); });
    whenLeft(txtUsername, [this] { txtUsername_LostFocus(); });
    // This fires on every edit of the name text; setNameText blocks the combo's signals, so
    // corrections made from cmbName_Change do not fire it again.
    handle(cmbName, &QComboBox::editTextChanged, [this] { cmbName_Change(); });
    handle(cmbType, &platform::PickList::clicked, [this] { cmbType_Click(); });
    handle(btnAdd, &QPushButton::clicked, [this] { btnAdd_Click(); });
    handle(btnRemove, &QPushButton::clicked, [this] { btnRemove_Click(); });
    handle(btnAddAll, &QPushButton::clicked, [this] { btnAddAll_Click(); });
    handle(btnRemoveAll, &QPushButton::clicked, [this] { btnRemoveAll_Click(); });
    for (QRadioButton* o : {optNoWeb, optWebAdmin, optWebSalesRep, optWebCustomer})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SetWebRoleState();
        });
    handle(btnAddCustomer, &QPushButton::clicked, [this] { btnAddCustomer_Click(); });
    handle(btnRemoveCustomer, &QPushButton::clicked, [this] { btnRemoveCustomer_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmUserEntry::Form_Load()
{
    moveToTopLeft();
    // The menu asked already; the screen asks again, since it can be opened without the menu.
    bool allowed = false;
    // A failure while checking the permission closes the screen, just as a refusal does.
    if (!guarded([&allowed] { allowed = HasPermission("Security"); })) {
        Unload();
        return;
    }
    if (!allowed) {
        platform::MsgBox("You do not have permission to view this record.", "Invalid Permission",
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        Unload();
        return;
    }
    guarded([this] {
        platform::Hourglass wait;
        // The permission lists stay disabled until cmbType_Click finds a type that allows them.
        DisablePermissionLists();
        {
            // Blocking the signals keeps the list fill and the clearing of the edit text from
            // reaching cmbName_Change.
            const QSignalBlocker block(cmbName);
            cmbName->addItems(UserNames());
            cmbName->setCurrentIndex(-1);
            cmbName->setEditText(QString());
        }
        cmbType->addItems(UserTypes());
        cmbType->setListIndex(-1);
        FillStateLists({cmbState});
        FillCustomerList();
        // This runs after optNoWeb was checked in SetupControls, so the customer picker starts in
        // the state that role calls for.
        SetWebRoleState();
        FillPermissionList();
    });
    cmbName->setFocus();
}

void FrmUserEntry::setNameText(const QString& text)
{
    // The signals are blocked, so the edit text changes without running cmbName_Change.
    const QSignalBlocker block(cmbName);
    cmbName->setEditText(text);
}

void FrmUserEntry::FillPermissionList()
{
    for (const NamedId& p : AllPermissions())
        appendPair(lstAllPermissions, lstAllPermissionsID, p.name, QString::number(p.id));
}

void FrmUserEntry::FillCustomerList()
{
    lstAllCustomers->addItems(ActiveCustomerNames());
}

void FrmUserEntry::setPermissionListsEnabled(bool enabled)
{
    for (QListWidget* list : {lstAllPermissions, lstUserPermissions}) {
        list->setEnabled(enabled);
        QPalette p = list->palette();
        // The background is white when enabled and the screen's button colour when disabled. It is
        // set for all three colour groups, so the look depends only on the enabled flag.
        const QColor background = enabled ? QColor(Qt::white) : palette().color(QPalette::Button);
        p.setColor(QPalette::Active, QPalette::Base, background);
        p.setColor(QPalette::Inactive, QPalette::Base, background);
        p.setColor(QPalette::Disabled, QPalette::Base, background);
        list->setPalette(p);
    }
    for (QPushButton* b : {btnAdd, btnRemove, btnAddAll, btnRemoveAll})
        b->setEnabled(enabled);
}

void FrmUserEntry::EnablePermissionLists()
{
    setPermissionListsEnabled(true);
}

void FrmUserEntry::DisablePermissionLists()
{
    setPermissionListsEnabled(false);
}

void FrmUserEntry::SetWebRoleState()
{
    WebRole role = WebRole::NoWeb;
    if (optWebAdmin->isChecked())
        role = WebRole::WebAdmin;
    else if (optWebSalesRep->isChecked())
        role = WebRole::WebSalesRep;
    else if (optWebCustomer->isChecked())
        role = WebRole::WebCustomer;
    // CustomerPickerEnabled decides from the chosen role whether both customer lists and their two
    // buttons are usable.
    const bool enabled = CustomerPickerEnabled(role);
    for (QWidget* w : std::initializer_list<QWidget*>{lstAllCustomers, lstUserCustomers, btnAddCustomer,
                                                      btnRemoveCustomer})
        w->setEnabled(enabled);
}

void FrmUserEntry::cmbType_Click()
{
    // The permission picker follows the chosen type's text, through PermissionPickerEnabled.
    if (PermissionPickerEnabled(cmbType->currentText()))
        EnablePermissionLists();
    else
        DisablePermissionLists();
}

void FrmUserEntry::cmbName_Change()
{
    // Each removal of the last character is a change of its own, with its own message.
    for (const QString& step : ApostropheTailSteps(cmbName->currentText())) {
        platform::MsgBox("You cannot use apostrophe in user names", "Invalid Input");
        setNameText(step);
    }
}

void FrmUserEntry::ClearForm()
{
    // ClearForm leaves the name box alone but empties the available-permission and customer lists;
    // FillForm has to refill them.
    cmbType->setListIndex(-1);
    cmbState->setListIndex(-1);
    for (QLineEdit* box :
         {txtAddress1, txtAddress2, txtCity, txtZip, txtEmail, txtUsername, txtPassword, txtUserID})
        box->clear();
    txtPhone->setStoredText(QString());
    txtFax->setStoredText(QString());
    chkInactive->setChecked(false);
    clearPair(lstAllPermissions, lstAllPermissionsID);
    clearPair(lstUserPermissions, lstUserPermissionsID);
    lstAllCustomers->clear();
    lstUserCustomers->clear();
}

void FrmUserEntry::FillForm()
{
    ClearForm();
    const QString name = cmbName->currentText();
    // With an empty name the screen stays cleared, including the now empty permission and customer
    // lists.
    if (name.isEmpty())
        return;
    guarded([this, &name] {
        platform::Hourglass wait;
        const std::optional<StoredUser> user = FindUserByName(name);
        if (!user) {
            // A new user: the typed name stays, detached from the list.
            {
                const QSignalBlocker block(cmbName);
                // Setting the index to -1 on an editable combo empties its text, so the typed name
                // is put back straight afterwards.
                cmbName->setCurrentIndex(-1);
                cmbName->setEditText(name);
            }
            // A new user starts with every permission and every active customer available and none
            // granted.
            FillPermissionList();
            FillCustomerList();
            return;
        }
        txtUserID->setText(QString::number(user->id));
        {
            const QSignalBlocker block(cmbName);
            // The matching list entry is selected, and then the text is set to the stored name in
            // case findText found no entry.
            cmbName->setCurrentIndex(cmbName->findText(user->name));
        }
        setNameText(user->name);
        txtUsername->setText(user->username);
        // The stored password is never shown: an empty box keeps it on save.
        txtEmail->setText(user->email);
        txtAddress1->setText(user->address1);
        txtAddress2->setText(user->address2);
        txtCity->setText(user->city);
        txtZip->setText(user->zip);
        txtPhone->setStoredText(user->phone);
        txtFax->setStoredText(user->fax);
        // A stored type or state missing from its list selects nothing.
        cmbType->setListIndex(user->type.isEmpty() ? -1 : cmbType->findText(user->type));
        cmbState->setListIndex(user->state.isEmpty() ? -1 : cmbState->findText(user->state));
        chkInactive->setChecked(user->inactive);

        // The two queries split the permissions between the available list and the granted list,
        // keeping each list's ID partner in step.
        for (const NamedId& p : PermissionsNotGranted(user->id))
            appendPair(lstAllPermissions, lstAllPermissionsID, p.name, QString::number(p.id));
        for (const NamedId& p : PermissionsGranted(user->id))
            appendPair(lstUserPermissions, lstUserPermissionsID, p.name, QString::number(p.id));

        // Each stored web permission checks one role option, and its toggled signal updates the
        // customer picker.
        switch (WebRoleFor(user->webPermission)) {
        case WebRole::WebAdmin:
            optWebAdmin->setChecked(true);
            break;
        case WebRole::WebSalesRep:
            optWebSalesRep->setChecked(true);
            break;
        case WebRole::WebCustomer:
            optWebCustomer->setChecked(true);
            break;
        case WebRole::NoWeb:
            optNoWeb->setChecked(true);
            break;
        }
        // Customers are likewise split into those not linked and those linked to this user.
        lstAllCustomers->addItems(CustomersNotLinked(user->id));
        lstUserCustomers->addItems(LinkedCustomers(user->id));
    });
}

void FrmUserEntry::cmbName_LostFocus()
{
    FillForm();
}

void FrmUserEntry::txtUsername_LostFocus()
{
    bool taken = false;
    // The current user's own ID, or 0 for a new user, is passed along with the name. If the check
    // fails with an error, the error is shown and no "exists" message follows.
    if (!guarded([this, &taken] {
            taken = UsernameInUse(txtUsername->text(),
                                  txtUserID->text().isEmpty() ? 0 : txtUserID->text().toLongLong());
        }) ||
        !taken)
        return;
    showUsernameExists();
}

void FrmUserEntry::showUsernameExists()
{
    platform::MsgBox("This username already exists.  Please choose a different username.", "Username Exists");
    // The clash is cleared and the focus returns to the box, so a different name must be entered.
    txtUsername->clear();
    txtUsername->setFocus();
}

void FrmUserEntry::btnAdd_Click()
{
    // Nothing happens without a current item, even if items are selected; after that, every
    // selected item moves.
    if (!lstAllPermissions->currentItem())
        return;
    movePairs(lstAllPermissions, lstAllPermissionsID, lstUserPermissions, lstUserPermissionsID, true);
}

void FrmUserEntry::btnRemove_Click()
{
    if (!lstUserPermissions->currentItem())
        return;
    movePairs(lstUserPermissions, lstUserPermissionsID, lstAllPermissions, lstAllPermissionsID, true);
}

void FrmUserEntry::btnAddAll_Click()
{
    movePairs(lstAllPermissions, lstAllPermissionsID, lstUserPermissions, lstUserPermissionsID, false);
}

void FrmUserEntry::btnRemoveAll_Click()
{
    movePairs(lstUserPermissions, lstUserPermissionsID, lstAllPermissions, lstAllPermissionsID, false);
}

namespace {
// Moves only the current (last clicked) customer, whatever else is selected.
void moveCurrentCustomer(QListWidget* from, QListWidget* to)
{
    // Only the current item moves, even if others are selected; an item with empty text is
    // skipped.
    QListWidgetItem* item = from->currentItem();
    if (!item || item->text().isEmpty())
        return;
    to->addItem(item->text());
    // Finding the row from the item itself keeps the removal correct whatever the row order is.
    delete from->takeItem(from->row(item));
    from->setCurrentItem(nullptr);
}
} // namespace

void FrmUserEntry::btnAddCustomer_Click()
{
    moveCurrentCustomer(lstAllCustomers, lstUserCustomers);
}

void FrmUserEntry::btnRemoveCustomer_Click()
{
    moveCurrentCustomer(lstUserCustomers, lstAllCustomers);
}

void FrmUserEntry::btnSave_Click()
{
    // Name, username and type are required. State is not, and the password may be empty.
    if (cmbName->currentText().isEmpty() || txtUsername->text().isEmpty() ||
        cmbType->currentText().isEmpty()) {
        platform::MsgBox("Name, User Name, and Type are Required.", "Required Fields");
        return;
    }
    UserEntry user;
    user.name = cmbName->currentText();
    user.username = txtUsername->text();
    user.password = txtPassword->text();
    user.type = cmbType->currentText();
    user.address1 = txtAddress1->text();
    user.address2 = txtAddress2->text();
    user.city = txtCity->text();
    user.state = cmbState->currentText();
    user.zip = txtZip->text();
    user.phone = txtPhone->storedText();
    user.fax = txtFax->storedText();
    user.email = txtEmail->text();
    user.inactive = chkInactive->isChecked();
    // The web permission value is built from the three role options; No Web is the case where none
    // of them is checked.
    user.webPermission = WebPermissionFromOptions(optWebAdmin->isChecked(), optWebSalesRep->isChecked(),
                                                  optWebCustomer->isChecked());
    // The IDs come from the hidden list, whose rows match the visible granted permissions one for
    // one.
    for (int i = 0; i < lstUserPermissionsID->count(); ++i)
        user.permissionIds << lstUserPermissionsID->item(i)->text().toLongLong();
    for (int i = 0; i < lstUserCustomers->count(); ++i)
        user.customers << lstUserCustomers->item(i)->text();
    // On a failure nothing was written; the screen stays open with what the user entered.
    bool taken = false;
    if (!guarded([this, &user, &taken] {
            platform::Hourglass wait;
            // UsernameTaken is caught inside the guarded work, so it returns true and is reported
            // by showUsernameExists rather than as an error.
            try {
                // SaveUser returns the saved user's ID, which is kept in the hidden ID box.
                txtUserID->setText(QString::number(SaveUser(user)));
            } catch (const UsernameTaken&) {
                taken = true;
            }
        }))
        return;
    if (taken) {
        showUsernameExists();
        return;
    }
    // The screen unloads only when the save succeeded and the username was free.
    Unload();
}

void FrmUserEntry::btnExit_Click()
{
    Unload();
}

} // namespace core
