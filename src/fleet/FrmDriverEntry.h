/*
 * Declares the driver screen: a RecordScreen whose FillLists, FillForm and ClearForm overrides are
 * called by its chooser, New and Save flows, with handlers wired in the constructor. The widget
 * pointers start null and are set while the constructor lays out the controls.
 */
#pragma once

#include "fleet/RecordScreen.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class MaskedEdit;
class PickList;
} // namespace platform

namespace fleet {

// "Driver Entry/Edit": the drivers, with their documents on the second tab.
class FrmDriverEntry : public RecordScreen {
    Q_OBJECT
public:
    FrmDriverEntry();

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
    void SetupDriverInfo(QWidget* page);

    // Cached from chooser(); its ids live in RecordScreen's hidden list and are read through
    // chosenRecordId.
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
    QLineEdit* txtEmail = nullptr;
    QPlainTextEdit* txtNote = nullptr;
    // The one money field; FillForm and ClearForm both show 0 when there is no rate.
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
};

} // namespace fleet
