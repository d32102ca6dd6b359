#pragma once

#include "core/Screen.h"

#include <QStringList>

#include <vector>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class Grid;
class MaskedEdit;
class PickList;
} // namespace platform

namespace invoicing {

// Writes an invoice of a tour line by line, or opens a stored invoice of any
// type to change its lines. Opened only by the tour editor; every way of
// closing this screen enables the editor again.
class FrmManualInvoices : public core::Screen {
    Q_OBJECT

public:
    FrmManualInvoices();

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // Empties the item grid and writes its header.
    Q_INVOKABLE void SetupGrid();
    // A new invoice for the tour: the screen starts afresh with the tour's
    // heading. A text that names no tour changes nothing.
    Q_INVOKABLE void LoadTour(const QString& TourID);
    // The stored invoice with its lines; the screen starts afresh first, so
    // nothing of an invoice shown before remains.
    Q_INVOKABLE void LoadInvoice(const QString& InvoiceID);

    void cmbAcct_Click();
    void txtQty_Change();
    void txtRate_Change();
    void vsfgInvoiceItems_RowColChange();
    void btnAdd_Click();
    void btnDelete_Click();
    void btnSave_Click();
    void btnCancel_Click();

    QLineEdit *txtInvoiceNumber = nullptr, *txtInvoiceType = nullptr, *txtTourID = nullptr,
              *txtClient = nullptr, *txtTourName = nullptr, *txtCustomerID = nullptr;
    QDateEdit *dtInvoiceDate = nullptr, *dtDueDate = nullptr;

    QLineEdit* txtQty = nullptr;
    QComboBox* cmbUoM = nullptr;
    QLineEdit* txtDescription = nullptr;
    platform::MaskedEdit *txtRate = nullptr, *txtRateExt = nullptr;
    platform::PickList* cmbAcct = nullptr; // ids: each account's taxable flag, "1" or "0" (cmbTax)
    platform::PickList* cmbBus = nullptr;  // ids: the bus ids (cmbBusID)
    QDateEdit *dtStartDate = nullptr, *dtEndDAte = nullptr;
    QPushButton *btnAdd = nullptr, *btnDelete = nullptr;
    QLineEdit *txtQty2 = nullptr, *txtBusType = nullptr, *txtOther = nullptr, *txtOrderField = nullptr,
              *txtRow = nullptr;

    platform::Grid* vsfgInvoiceItems = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    platform::MaskedEdit *txtSubtotal = nullptr, *txtTax = nullptr, *txtTotal = nullptr;
    QPushButton *btnSave = nullptr, *btnCancel = nullptr;

private:
    void SetupControls();
    void ClearItemEditor();
    void RecalcInvoiceTotals();
    // The screen as it opens: a new invoice of no tour, no lines.
    void resetScreen();
    void fillTourHeading(qint64 tourId);
    void setRangeEnabled(bool enabled);
    void showExtension();
    std::vector<QStringList> gridLines() const;
    void refreshTourEditor();
};

} // namespace invoicing
