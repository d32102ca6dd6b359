#pragma once

#include "core/Screen.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace platform {
class PickList;
} // namespace platform

namespace customers {

// Enters a new task or edits one: the task list opens a task by putting its
// id into txtID and calling FillForm.
class FrmTaskEntry : public core::Screen {
    Q_OBJECT

public:
    FrmTaskEntry();

    void Form_Load() override;

    // Loads the task whose id is in txtID; an empty id or a task that is gone empties the screen.
    Q_INVOKABLE void FillForm();
    void ClearForm();
    void FillCategories();

    void btnNew_Click();
    void btnSave_Click();
    void btnExit_Click();

    QLineEdit* txtID = nullptr;
    QDateEdit* dtDate = nullptr;
    platform::PickList* cmbCategory = nullptr;
    QLineEdit* txtAction = nullptr;
    QLineEdit* txtDesc = nullptr;
    QPushButton *btnNew = nullptr, *btnSave = nullptr, *btnExit = nullptr;

private:
    void SetupControls();
};

} // namespace customers
