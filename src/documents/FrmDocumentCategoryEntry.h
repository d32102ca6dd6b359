/*
 * Declares the screen that adds, renames and deletes document categories. Its handlers are public
 * and are wired to their controls in SetupControls. Form_Load fills the lists, and FillForm and
 * ClearForm move a picked category's values into and out of the ID and Name fields.
 */
#pragma once

#include "core/Screen.h"

class QLineEdit;
class QPushButton;

namespace platform {
class PickList;
class SelectAllLineEdit;
} // namespace platform

namespace documents {

// "Document Category Entry": the categories documents are filed under.
class FrmDocumentCategoryEntry : public core::Screen {
    Q_OBJECT
public:
    FrmDocumentCategoryEntry();

    void Form_Load() override;

    // Event handlers, connected to their controls.
    void cmbCategory_Click();
    void cmbCategory_KeyPress(int& KeyAscii);
    void txtName_GotFocus();
    void btnNew_Click();
    void btnSave_Click();
    void btnDelete_Click();
    void btnExit_Click();

    void FillLists();
    void FillForm();
    void ClearForm();

private:
    void SetupControls();

    platform::PickList* cmbCategory = nullptr;
    // Hidden; it holds each category's id at the same index as cmbCategory's name.
    platform::PickList* cmbCategoryID = nullptr;
    QLineEdit* txtID = nullptr;
    platform::SelectAllLineEdit* txtName = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace documents
