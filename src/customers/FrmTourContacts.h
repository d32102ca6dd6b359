#pragma once

#include "core/Screen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Grid;
class MaskedEdit;
class PickList;
} // namespace platform

namespace customers {

struct TourContact;

// The contacts of one tour: a grid of the tour's rows and the fields of the
// one being edited (none chosen: a new one). The tour editor opens it with
// LoadContacts and is disabled until it closes.
class FrmTourContacts : public core::Screen {
    Q_OBJECT

public:
    FrmTourContacts();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // Turns the screen to that tour (its id as text) and fills the grid; an
    // empty id changes nothing.
    Q_INVOKABLE void LoadContacts(const QString& TourID);
    // Rebuilds the grid from the table for the screen's tour.
    Q_INVOKABLE void FillForm();
    void ClearFields();

    void vsfgContacts_RowColChange();
    void btnUpdate_Click();
    void btnDelete_Click();
    void btnAutoFill_Click();
    void btnExit_Click();
    void Form_Resize();

    QLineEdit* txtTourID = nullptr;    // hidden
    QLineEdit* txtContactID = nullptr; // hidden; empty for a new contact
    QComboBox* cmbType = nullptr;
    QLineEdit *txtName = nullptr, *txtContact = nullptr, *txtAddress = nullptr, *txtCity = nullptr,
              *txtZip = nullptr, *txtEmail = nullptr, *txtWebsite = nullptr;
    platform::PickList* cmbState = nullptr;
    platform::MaskedEdit *txtPhone = nullptr, *txtCell = nullptr, *txtFax = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QPushButton *btnUpdate = nullptr, *btnDelete = nullptr, *btnAutoFill = nullptr, *btnExit = nullptr;
    platform::Grid* vsfgContacts = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupControls();
    void connectHandlers();
    // The edit fields as a row of the screen's tour.
    TourContact fields() const;
    // The customer the tour editor shows: its id, or 0 when none is chosen.
    qint64 tourEditorCustomer() const;
    bool refusedWithoutPermission() const;
    bool refusedWithoutTour() const;

    QWidget* panel = nullptr;
    bool filling = false;
};

} // namespace customers
