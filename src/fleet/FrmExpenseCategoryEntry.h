#pragma once

#include "core/Screen.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class PickList;
class SelectAllLineEdit;
} // namespace platform

namespace fleet {

// "Expense Category Entry": the categories bus expenses are booked under.
// The pick list keeps the name it has always had, cmbDriver, with its ids in
// cmbDriverID.
class FrmExpenseCategoryEntry : public core::Screen {
    Q_OBJECT
public:
    FrmExpenseCategoryEntry();

    void Form_Load() override;

    void FillLists();
    void FillForm();
    void ClearForm();

    // Event handlers, connected to their controls.
    void cmbDriver_Click();
    void btnDelete_Click();
    void btnNew_Click();
    void btnSave_Click();
    void btnExit_Click();
    void txtName_GotFocus();

private:
    void SetupControls();

    platform::PickList* cmbDriver = nullptr;
    platform::PickList* cmbDriverID = nullptr;
    QLineEdit* txtID = nullptr;
    platform::SelectAllLineEdit* txtName = nullptr;
    QPlainTextEdit* txtNote = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace fleet
