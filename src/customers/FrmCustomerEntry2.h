#pragma once

#include "core/Screen.h"
#include "customers/CustomerStore.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class PickList;
} // namespace platform

namespace customers {

// The customer editor: pick a customer by name (or New), edit its six tabs,
// Save. It deletes nothing. Another screen opens a customer through the
// paired lists: the id into cmbCustomerID, then its position into cmbCustomer.
class FrmCustomerEntry2 : public core::Screen {
    Q_OBJECT

public:
    FrmCustomerEntry2();

    void Form_Load() override;

    void FillLists();
    void LoadCustomer();
    void ClearForm();

    void btnNew_Click();
    void btnSave_Click();
    void btnExit_Click();
    void txtName_Change();
    void txtLegalName_Change();

    platform::PickList* cmbCustomer = nullptr;
    platform::PickList* cmbCustomerID = nullptr; // hidden: the ids, position by position
    QTabWidget* SSTab1 = nullptr;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtLegalName = nullptr;
    QCheckBox* chkInactive = nullptr;
    QLabel* lblEnteredBy = nullptr;
    QPushButton *btnNew = nullptr, *btnSave = nullptr, *btnExit = nullptr;

private:
    void SetupControls();
    QWidget* makeEntry(const CustomerField& field);
    QWidget* artistTab();
    QWidget* slotTab(int tab);
    QWidget* notesTab();
    void connectHandlers();

    // Reads the entries into a record, and shows a record in them, in column order.
    CustomerRecord entries() const;
    void showEntries(const CustomerRecord& customer);
    // Removes apostrophes from a name entry after saying so.
    void apostropheGuard(QLineEdit* box, const QString& message);

    QHash<QString, QWidget*> entry; // by column
    QList<platform::PickList*> stateLists;
};

} // namespace customers
