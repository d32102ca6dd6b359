#pragma once

#include "core/Screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform {
class Grid;
class MaskedEdit;
class PickList;
} // namespace platform

namespace customers {

// The search navigator: nine filters over the tours' contacts and the tours'
// customers, one grid of every match. A right click on a row shows the main
// window's pop-up menu, whose commands read the hidden keys of the current row.
class FrmCustomerNavigator : public core::Screen {
    Q_OBJECT

public:
    FrmCustomerNavigator();

    void Form_Load() override;

    // Runs the search with the filters as they stand and rebuilds the grid.
    Q_INVOKABLE void FillForm();
    void ClearFilters();

    void btnFind_Click();
    void btnClear_Click();
    void btnExit_Click();
    void vsfgContacts_MouseUp(Qt::MouseButton button, const QPoint& pos);
    void vsfgContacts_DblClick() {}
    void Form_Resize();

    platform::PickList* cmbCustomer = nullptr;
    platform::PickList* cmbCustomerID = nullptr; // hidden
    QComboBox* cmbType = nullptr;
    QLineEdit *txtName = nullptr, *txtContact = nullptr, *txtCity = nullptr, *txtTour = nullptr;
    platform::PickList* cmbState = nullptr;
    platform::MaskedEdit *txtPhone = nullptr, *txtNotes = nullptr;
    QPushButton *btnFind = nullptr, *btnClear = nullptr, *btnExit = nullptr;
    platform::Grid* vsfgContacts = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetupControls();
    QWidget* panel = nullptr;
};

} // namespace customers
