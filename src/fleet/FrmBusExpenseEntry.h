#pragma once

#include "core/Screen.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class MaskedEdit;
class PickList;
} // namespace platform

namespace fleet {

// "Bus Expense Entry/Edit": one expense booked against a bus or trailer. An
// expense is reached from the expense navigator, which puts its id into
// txtID and calls FillForm.
class FrmBusExpenseEntry : public core::Screen {
    Q_OBJECT
public:
    FrmBusExpenseEntry();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // Loads the expense whose id stands in txtID.
    Q_INVOKABLE void FillForm();
    // Puts the expense id into txtID (the navigator's double-click).
    Q_INVOKABLE void setExpenseId(const QString& id);

    void FillLists();
    void ClearForm();

    // Event handlers, connected to their controls.
    void cmbBus_KeyPress(int& KeyAscii);
    void cmbCategory_KeyPress(int& KeyAscii);
    void btnDelete_Click();
    void btnNew_Click();
    void btnSave_Click();
    void btnExit_Click();

private:
    void SetupControls();
    void fillPickLists();
    // Chooses the entry of the id in both lists; false when the list has no such id.
    static bool chooseById(platform::PickList* names, platform::PickList* ids,
                           const std::optional<qint64>& id);

    QLineEdit* txtID = nullptr;
    QDateEdit* dtDate = nullptr;
    platform::PickList* cmbBus = nullptr;
    platform::PickList* cmbBusID = nullptr;
    platform::PickList* cmbCategory = nullptr;
    platform::PickList* cmbCategoryID = nullptr;
    QPlainTextEdit* txtDesc = nullptr;
    platform::MaskedEdit* txtAmount = nullptr;
    QCheckBox* chkBillable = nullptr;
    QLabel* lblEnteredBy = nullptr;
    QLabel* lblEnteredDate = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace fleet
