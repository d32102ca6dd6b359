/*
 * Declares the user entry and edit screen, a Screen subclass built from Qt widgets plus the
 * platform masked-edit and pick-list controls. The public handlers answer the name box, the user
 * type, the username field, the permission and customer transfer buttons, the web-role choice,
 * save and exit. The private helpers fill, clear and enable the form and its lists. Every control
 * is held as a raw pointer that is null until assigned.
 */
#pragma once

#include "core/Screen.h"

// Forward declarations are enough because the class holds these widgets only through pointers,
// which keeps the Qt widget headers out of every file that includes this one.
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
// The platform controls are declared the same way, since they too are held only through pointers.
class MaskedEdit;
class PickList;
} // namespace platform

namespace core {

// "User Entry/Edit": users, their rights, their web role and web customers.
class FrmUserEntry : public Screen {
    Q_OBJECT
public:
    FrmUserEntry();

    // Overrides the load hook of Screen; the handlers below take their names from the control and
    // the event they answer.
    void Form_Load() override;

    // Event handlers, connected to their controls.
    void cmbName_LostFocus();
    void cmbName_Change();
    void cmbType_Click();
    void txtUsername_LostFocus();
    // Public alongside the event handlers, although its name names no control event.
    void showUsernameExists();
    void btnAdd_Click();
    void btnRemove_Click();
    void btnAddAll_Click();
    void btnRemoveAll_Click();
    void SetWebRoleState();
    void btnAddCustomer_Click();
    void btnRemoveCustomer_Click();
    void btnSave_Click();
    void btnExit_Click();

private:
    void SetupControls();
    void FillForm();
    void ClearForm();
    void FillPermissionList();
    void FillCustomerList();
    void EnablePermissionLists();
    void DisablePermissionLists();
    // Takes the enabled state as a flag, next to the separate EnablePermissionLists and
    // DisablePermissionLists.
    void setPermissionListsEnabled(bool enabled);
    void setNameText(const QString& text);

    QComboBox* cmbName = nullptr;
    QLineEdit* txtUsername = nullptr;
    QLineEdit* txtPassword = nullptr;
    platform::MaskedEdit* txtPhone = nullptr;
    platform::MaskedEdit* txtFax = nullptr;
    platform::PickList* cmbType = nullptr;
    QCheckBox* chkInactive = nullptr;
    QLineEdit* txtAddress1 = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QLineEdit* txtCity = nullptr;
    platform::PickList* cmbState = nullptr;
    QLineEdit* txtZip = nullptr;
    QLineEdit* txtEmail = nullptr;
    QLineEdit* txtUserID = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QListWidget* lstAllPermissions = nullptr;
    QListWidget* lstAllPermissionsID = nullptr;
    QListWidget* lstUserPermissions = nullptr;
    QListWidget* lstUserPermissionsID = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QPushButton* btnAddAll = nullptr;
    QPushButton* btnRemoveAll = nullptr;
    QRadioButton* optNoWeb = nullptr;
    QRadioButton* optWebAdmin = nullptr;
    QRadioButton* optWebSalesRep = nullptr;
    QRadioButton* optWebCustomer = nullptr;
    QListWidget* lstAllCustomers = nullptr;
    QListWidget* lstUserCustomers = nullptr;
    QPushButton* btnAddCustomer = nullptr;
    QPushButton* btnRemoveCustomer = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace core
