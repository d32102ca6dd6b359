#pragma once

#include "core/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform {
class PickList;
class SelectAllLineEdit;
} // namespace platform

namespace maintenance {

// "Servolog Field Entry": the maintenance fields every bus can hold a value
// for, each with a name, a category and a type.
class FrmServologFieldEntry : public core::Screen {
    Q_OBJECT
public:
    FrmServologFieldEntry();

    void Form_Load() override;

    // Event handlers, connected to their controls.
    void cmbField_Click();
    void cmbField_KeyPress(int& KeyAscii);
    void cmbType_KeyPress(int& KeyAscii);
    void txtName_GotFocus();
    void btnNew_Click();
    void btnSave_Click();
    void btnDelete_Click();
    void btnExit_Click();

private:
    void SetupControls();
    void FillFieldLists();
    void LoadField();
    void ClearField();

    platform::PickList* cmbField = nullptr;
    platform::PickList* cmbFieldID = nullptr;
    QLineEdit* txtID = nullptr;
    platform::SelectAllLineEdit* txtName = nullptr;
    QComboBox* cmbCategory = nullptr;
    platform::PickList* cmbType = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace maintenance
