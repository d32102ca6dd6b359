#include "core/FrmUserEntry.h"

#include "core/Errors.h"
#include "core/FocusHelpers.h"
#include "core/Permissions.h"
#include "core/UserAdmin.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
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
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace core {

namespace {

template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

QLabel* rightLabel(const QString& text)
{
    auto* l = new QLabel(text);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit* textBox(const QString& name, int maxLength, bool selectAllOnFocus)
{
    QLineEdit* box = selectAllOnFocus ? new platform::SelectAllLineEdit : new QLineEdit;
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    return box;
}

QListWidget* listBox(const QString& name)
{
    auto* l = named(new QListWidget, name);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setSortingEnabled(false);
    return l;
}

void appendPair(QListWidget* names, QListWidget* ids, const QString& name, const QString& id)
{
    names->addItem(name);
    ids->addItem(id);
}

void removePair(QListWidget* names, QListWidget* ids, int row)
{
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
    for (int row = fromNames->count() - 1; row >= 0; --row) {
        if (selectedOnly && !fromNames->item(row)->isSelected())
            continue;
        appendPair(toNames, toIds, fromNames->item(row)->text(), fromIds->item(row)->text());
        removePair(fromNames, fromIds, row);
    }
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
    cmbName->setInsertPolicy(QComboBox::NoInsert);
    cmbName->setCompleter(nullptr); // no type-ahead in the name box
    cmbName->lineEdit()->setMaxLength(100);
    cmbName->setMinimumWidth(220);
    txtUsername = textBox("txtUsername", 50, false);
    txtPassword = textBox("txtPassword", 50, false);
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPhone = named(new platform::MaskedEdit(platform::kPhoneFormat), "txtPhone");
    txtFax = named(new platform::MaskedEdit(platform::kPhoneFormat), "txtFax");
    cmbType = named(new platform::PickList, "cmbType");
    chkInactive = named(new QCheckBox("Inactive"), "chkInactive");
    txtAddress1 = textBox("txtAddress1", 50, true);
    txtAddress2 = textBox("txtAddress2", 50, true);
    txtCity = textBox("txtCity", 50, true);
    cmbState = named(new platform::PickList, "cmbState");
    txtZip = textBox("txtZip", 50, true);
    txtEmail = textBox("txtEmail", 50, true);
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

    btnSave = named(new QPushButton("Save And Close"), "btnSave");
    btnExit = named(new QPushButton("Exit"), "btnExit");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);

    // Tab "Local Software Interface": the permission picker.
    lstAllPermissions = listBox("lstAllPermissions");
    lstAllPermissionsID = named(new QListWidget(this), "lstAllPermissionsID");
    lstUserPermissions = listBox("lstUserPermissions");
    lstUserPermissionsID = named(new QListWidget(this), "lstUserPermissionsID");
    lstAllPermissionsID->hide();
    lstUserPermissionsID->hide();
    btnAdd = named(new QPushButton("Add >"), "btnAdd");
    btnRemove = named(new QPushButton("< Rem"), "btnRemove");
    btnAddAll = named(new QPushButton("Add >>"), "btnAddAll");
    btnRemoveAll = named(new QPushButton("<< Rem"), "btnRemoveAll");
    auto* local = new QWidget;
    {
        auto* grid = new QGridLayout(local);
        grid->addWidget(new QLabel("All Permissions"), 0, 0);
        grid->addWidget(new QLabel("User Permissions"), 0, 2);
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
    auto* roles = new QButtonGroup(this);
    for (QRadioButton* o : {optNoWeb, optWebAdmin, optWebSalesRep, optWebCustomer})
        roles->addButton(o);
    optNoWeb->setChecked(true);
    lstAllCustomers = listBox("lstAllCustomers");
    lstUserCustomers = listBox("lstUserCustomers");
    btnAddCustomer = named(new QPushButton("Add >"), "btnAddCustomer");
    btnRemoveCustomer = named(new QPushButton("< Rem"), "btnRemoveCustomer");
    auto* web = new QWidget;
    {
        auto* grid = new QGridLayout(web);
        auto* roleRow = new QHBoxLayout;
        for (QRadioButton* o : {optNoWeb, optWebAdmin, optWebSalesRep, optWebCustomer})
            roleRow->addWidget(o);
        roleRow->addStretch();
        grid->addLayout(roleRow, 0, 0, 1, 3);
        grid->addWidget(new QLabel("All Customers"), 1, 0);
        grid->addWidget(new QLabel("User Customers"), 1, 2);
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
    for (platform::MaskedEdit* box : {txtPhone, txtFax})
        connect(box, &platform::MaskedEdit::gotFocus, box,
                [box] { QTimer::singleShot(0, box, [box] { box->selectAll(); }); });
    cmbName->installEventFilter(this);
    txtUsername->installEventFilter(this);
    txtPassword->installEventFilter(this);
    connect(cmbName, &QComboBox::editTextChanged, this, [this] { cmbName_Change(); });
    connect(cmbType, &platform::PickList::clicked, this, [this] { cmbType_Click(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAdd_Click(); });
    connect(btnRemove, &QPushButton::clicked, this, [this] { btnRemove_Click(); });
    connect(btnAddAll, &QPushButton::clicked, this, [this] { btnAddAll_Click(); });
    connect(btnRemoveAll, &QPushButton::clicked, this, [this] { btnRemoveAll_Click(); });
    for (QRadioButton* o : {optNoWeb, optWebAdmin, optWebSalesRep, optWebCustomer})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SetWebRoleState();
        });
    connect(btnAddCustomer, &QPushButton::clicked, this, [this] { btnAddCustomer_Click(); });
    connect(btnRemoveCustomer, &QPushButton::clicked, this, [this] { btnRemoveCustomer_Click(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSave_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
}

bool FrmUserEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbName || watched == txtUsername || watched == txtPassword)
        keepSelectionOnTab(watched, event);
    if (!m_closing && movesToAnotherControl(this, event)) {
        if (watched == cmbName)
            cmbName_LostFocus();
        else if (watched == txtUsername)
            txtUsername_LostFocus();
    }
    return Screen::eventFilter(watched, event);
}

void FrmUserEntry::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    m_closing = true;
}

void FrmUserEntry::Form_Load()
{
    if (QMdiSubWindow* w = subWindow())
        w->move(0, 0);
    // The menu asked already; the screen asks again, since it can be opened without the menu.
    bool allowed = false;
    if (!guarded([&allowed] { allowed = HasPermission("Security"); })) {
        m_closing = true;
        Unload();
        return;
    }
    if (!allowed) {
        platform::MsgBox("You do not have permission to view this record.", "Invalid Permission",
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        m_closing = true;
        Unload();
        return;
    }
    try {
        platform::Hourglass wait;
        DisablePermissionLists();
        {
            const QSignalBlocker block(cmbName);
            cmbName->addItems(UserNames());
            cmbName->setCurrentIndex(-1);
            cmbName->setEditText(QString());
        }
        cmbType->addItems(UserTypes());
        cmbType->setListIndex(-1);
        cmbState->addItems(StateCodes());
        cmbState->setListIndex(-1);
        FillCustomerList();
        SetWebRoleState();
        FillPermissionList();
    } catch (const std::exception& e) {
        reportError(e);
    }
    cmbName->setFocus();
}

void FrmUserEntry::setNameText(const QString& text)
{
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
    const bool enabled = CustomerPickerEnabled(role);
    for (QWidget* w : std::initializer_list<QWidget*>{lstAllCustomers, lstUserCustomers, btnAddCustomer,
                                                      btnRemoveCustomer})
        w->setEnabled(enabled);
}

void FrmUserEntry::cmbType_Click()
{
    if (PermissionPickerEnabled(cmbType->currentText()))
        EnablePermissionLists();
    else
        DisablePermissionLists();
}

void FrmUserEntry::cmbName_Change()
{
    QString text = cmbName->currentText();
    if (!text.contains(QLatin1Char('\'')))
        return;
    // Each removal of the last character is a change of its own, with its own message.
    while (text.contains(QLatin1Char('\''))) {
        platform::MsgBox("You cannot use apostrophe in user names", "Invalid Input");
        text.chop(1);
        setNameText(text);
    }
}

void FrmUserEntry::ClearForm()
{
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
    if (name.isEmpty())
        return;
    try {
        platform::Hourglass wait;
        const std::optional<StoredUser> user = FindUserByName(name);
        if (!user) {
            // A new user: the typed name stays, detached from the list.
            {
                const QSignalBlocker block(cmbName);
                cmbName->setCurrentIndex(-1);
                cmbName->setEditText(name);
            }
            FillPermissionList();
            FillCustomerList();
            return;
        }
        txtUserID->setText(QString::number(user->id));
        {
            const QSignalBlocker block(cmbName);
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

        for (const NamedId& p : PermissionsNotGranted(user->id))
            appendPair(lstAllPermissions, lstAllPermissionsID, p.name, QString::number(p.id));
        for (const NamedId& p : PermissionsGranted(user->id))
            appendPair(lstUserPermissions, lstUserPermissionsID, p.name, QString::number(p.id));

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
        lstAllCustomers->addItems(CustomersNotLinked(user->id));
        lstUserCustomers->addItems(LinkedCustomers(user->id));
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void FrmUserEntry::cmbName_LostFocus()
{
    FillForm();
}

void FrmUserEntry::txtUsername_LostFocus()
{
    bool taken = false;
    try {
        taken = UsernameInUse(txtUsername->text(),
                              txtUserID->text().isEmpty() ? 0 : txtUserID->text().toLongLong());
    } catch (const std::exception& e) {
        reportError(e);
        return;
    }
    if (!taken)
        return;
    platform::MsgBox("This username already exists.  Please choose a different username.", "Username Exists");
    txtUsername->clear();
    txtUsername->setFocus();
}

void FrmUserEntry::btnAdd_Click()
{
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
    QListWidgetItem* item = from->currentItem();
    if (!item || item->text().isEmpty())
        return;
    to->addItem(item->text());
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
    user.webPermission = WebPermissionFromOptions(optWebAdmin->isChecked(), optWebSalesRep->isChecked(),
                                                  optWebCustomer->isChecked());
    for (int i = 0; i < lstUserPermissionsID->count(); ++i)
        user.permissionIds << lstUserPermissionsID->item(i)->text().toLongLong();
    for (int i = 0; i < lstUserCustomers->count(); ++i)
        user.customers << lstUserCustomers->item(i)->text();
    try {
        platform::Hourglass wait;
        txtUserID->setText(QString::number(SaveUser(user)));
    } catch (const std::exception& e) {
        // Nothing was written; the screen stays open with what the user entered.
        reportError(e);
        return;
    }
    m_closing = true;
    Unload();
}

void FrmUserEntry::btnExit_Click()
{
    m_closing = true;
    Unload();
}

} // namespace core
