#pragma once

#include "fleet/RecordScreen.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class PickList;
} // namespace platform

namespace fleet {

// "Owner Entry/Edit": the bus owners. The pick list keeps the name it has
// always had, cmbDriver, with its ids in cmbDriverID.
class FrmOwnerEntry : public RecordScreen {
    Q_OBJECT
public:
    FrmOwnerEntry();

    void Form_Load() override;

    void FillLists() override;
    void FillForm() override;
    void ClearForm() override;

    // Event handlers, connected to their controls.
    void cmbDriver_Click();
    void cmbDriver_KeyPress(int& KeyAscii);
    void cmbState_KeyPress(int& KeyAscii);
    void btnNew_Click();
    void btnSave_Click();
    void btnExit_Click();

private:
    void SetupControls();

    platform::PickList* cmbDriver = nullptr;
    QLineEdit* txtID = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtAddress1 = nullptr;
    QLineEdit* txtAddress2 = nullptr;
    QLineEdit* txtCity = nullptr;
    platform::PickList* cmbState = nullptr;
    QLineEdit* txtZip = nullptr;
    QLineEdit* txtPhone1 = nullptr;
    QLineEdit* txtPhone2 = nullptr;
    QLineEdit* txtPhone3 = nullptr;
    QPlainTextEdit* txtNote = nullptr;
    QCheckBox* chkInactive = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace fleet
