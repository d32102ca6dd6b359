#pragma once

#include "core/Screen.h"

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace platform {
class MaskedEdit;
class PickList;
class SelectAllLineEdit;
} // namespace platform

namespace invoicing {

// Records a payment received from a customer against one of the customer's
// open invoices. One shared instance, opened by name from the main menu.
class FrmReceivePayment : public core::Screen {
    Q_OBJECT

public:
    FrmReceivePayment();

    void Form_Load() override;

    // Fills the invoice list with the chosen customer's open invoices.
    void FillInvoices();

    void cmbInvoice_Click();
    void txtPaymentAmount_LostFocus();
    void btnSave_Click();
    void btnExit_Click();

    platform::PickList* cmbCustomer = nullptr; // ids: the customer ids (cmbCustomerID)
    platform::PickList* cmbInvoice = nullptr;  // the invoice numbers themselves
    QDateEdit* dtDate = nullptr;
    platform::PickList* cmbPaymentMethod = nullptr;
    platform::SelectAllLineEdit* txtCheckNumber = nullptr;
    platform::MaskedEdit* txtInvoiceBalance = nullptr;
    platform::MaskedEdit* txtPaymentAmount = nullptr;
    platform::MaskedEdit* txtNewBalance = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnExit = nullptr;

private:
    void SetupControls();
    void ClearPaymentEntry();
    void setInvoiceListEnabled(bool enabled);
    // The tour editor, when open, shows the tour's invoices and payments anew.
    void refreshTourEditor();
};

} // namespace invoicing
