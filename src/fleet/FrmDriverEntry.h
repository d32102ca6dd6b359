#pragma once

#include "core/Screen.h"
#include "documents/DocumentPanel.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace platform {
class MaskedEdit;
class PickList;
} // namespace platform

namespace fleet {

// "Driver Entry/Edit": the drivers, with their documents on the second tab.
class FrmDriverEntry : public core::Screen, public documents::DocumentHost {
    Q_OBJECT
public:
    FrmDriverEntry();

    void Form_Load() override;
    void Form_Resize();

    void FillLists();
    void FillForm();
    void ClearForm();
    // The document panel's, called by this screen alone.
    void FillDocumentTree();

    // Event handlers, connected to their controls.
    void SSTab1_ResetToFirstTab();
    void cmbDriver_Click();
    void cmbDriver_KeyPress(int& KeyAscii);
    void cmbState_KeyPress(int& KeyAscii);
    void btnNew_Click();
    void btnSave_Click();
    void btnExit_Click();

    // The document panel's host: the driver chosen in the pick list.
    documents::HostKind documentHostKind() const override { return documents::HostKind::Driver; }
    bool documentRecordOnShow() const override;
    QString documentRecordId() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupControls();
    void SetupDriverInfo(QWidget* page);

    platform::PickList* cmbDriver = nullptr;
    platform::PickList* cmbDriverID = nullptr;
    QTabWidget* SSTab1 = nullptr;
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
    QLineEdit* txtEmail = nullptr;
    QPlainTextEdit* txtNote = nullptr;
    platform::MaskedEdit* txtRate = nullptr;
    QLineEdit* txtSSN = nullptr;
    QLineEdit* txtDriversLicenseNo = nullptr;
    QLineEdit* txtDriversLicenseExp = nullptr;
    QLineEdit* txtPassportNo = nullptr;
    QLineEdit* txtPassportExp = nullptr;
    QCheckBox* chkInactive = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;
    documents::DocumentPanel* panel = nullptr;
};

} // namespace fleet
