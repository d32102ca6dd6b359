#pragma once

#include "core/Screen.h"

class QLineEdit;
class QPushButton;

namespace platform {
class PickList;
class SelectAllLineEdit;
} // namespace platform

namespace reports {

// "Lease Template Entry": the register of the lease templates that the lease
// agreement offers, each a name and a file in the lease folder.
class FrmLeaseTemplateEntry : public core::Screen {
    Q_OBJECT
public:
    FrmLeaseTemplateEntry();

    void Form_Load() override;

    void cmbDriver_Click();
    void btnNew_Click();
    void btnSave_Click();
    void btnDelete_Click();
    void btnExit_Click();

private:
    void SetupControls();
    void ClearTemplateFields();
    void FillTemplateList();
    void LoadTemplate();

    platform::PickList* cmbDriver = nullptr;
    platform::PickList* cmbDriverID = nullptr;
    QLineEdit* txtID = nullptr;
    platform::SelectAllLineEdit* txtName = nullptr;
    platform::SelectAllLineEdit* txtFileName = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnExit = nullptr;
};

} // namespace reports
