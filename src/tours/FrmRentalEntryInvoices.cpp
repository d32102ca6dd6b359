/*
 * Builds the shown tour's invoice and payment grids from the invoicing store and acts on their
 * rows. Both grids share one layout: a single fixed header row, the data rows, then a computed
 * Totals row, so the row handlers use isDataRow to skip the first and the last. Every delete
 * rebuilds both grids from the store. FillInvoiceGrid ends with AddInvoiceTotalsRow because
 * SetupInvoiceGrid leaves only the header. Edit, manual invoice and calculate open invoicing
 * screens by name and pass the invoice or tour id as text.
 */
#include "tours/FrmRentalEntry.h"

#include "core/Lookups.h"
#include "core/Screen.h"
#include "invoicing/InvoiceStore.h"
#include "platform/Grid.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

#include <QLineEdit>

#include <algorithm>

// The tour's invoice and payment lists on the "Contract Payment Schedule" tab.
namespace tours {

void FrmRentalEntry::SetupInvoiceGrid()
{
    // Setting zero rows drops every old invoice and totals row; the header added next becomes the
    // only fixed row.
    vsfgInvoices->setRows(0);
    vsfgInvoices->setCols(11);
    vsfgInvoices->addItem(QStringList{"Invoice", "Invoice Date", "Due Date", "Subtotal", "Tax", "Total",
                                      "Paid", "Balance", "Type", "Notes", "Entered"});
    vsfgInvoices->setFixedRows(1);
    vsfgInvoices->setFixedCols(0);
}

void FrmRentalEntry::AddInvoiceTotalsRow()
{
    vsfgInvoices->setAllAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Columns 3 to 7 are Subtotal, Tax, Total, Paid and Balance; each is summed into the Totals
    // row.
    for (int c = 3; c <= 7; ++c)
        vsfgInvoices->setColFormat(c, "$#,##0.00");
    for (int c = 3; c <= 7; ++c)
        vsfgInvoices->subtotal(c, QString::fromLatin1(platform::kGridMoneyFormat), QColor(224, 224, 224),
                               QColor(), true, "Totals");
    vsfgInvoices->autoSize(0, vsfgInvoices->cols() - 1);
    vsfgInvoices->setFixedRows(1);
    vsfgInvoices->setFixedCols(0);
    vsfgInvoices->viewport()->update();
}

void FrmRentalEntry::FillPaymentsGrid()
{
    const QString gridMoney = QString::fromLatin1(platform::kGridMoneyFormat);
    vsfgPayments->setRedraw(false);
    vsfgPayments->setRows(0);
    vsfgPayments->setCols(7);
    vsfgPayments->addItem(
        QStringList{"ID", "Payment Date", "Invoice", "Method", "Amount", "Note", "Entered"});
    vsfgPayments->setFixedRows(1);
    vsfgPayments->setFixedCols(0);
    // No tour shown: no payments, and nothing to ask the database.
    if (const auto tour = core::idFromText(txtID->text())) {
        // Column 0 holds the payment id that btnDeletePayment_Click reads back; column 4, the
        // amount, is summed below.
        for (const invoicing::Payment& p : invoicing::paymentsOfTour(*tour))
            vsfgPayments->addItem(
                QStringList{QString::number(p.id), platform::ShortDate(p.paymentDate),
                            QString::number(p.invoiceId), p.paymentMethod, platform::NumText(p.amount),
                            p.note, p.enteredBy + " - " + platform::FormatGeneralDate(p.enteredDate)});
    }
    vsfgPayments->setAllAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    vsfgPayments->setColFormat(4, gridMoney);
    vsfgPayments->subtotal(4, gridMoney, QColor(0xE0, 0xE0, 0xE0), QColor(), true, "Totals");
    vsfgPayments->autoSize(0, vsfgPayments->cols() - 1);
    vsfgPayments->setFixedRows(1);
    vsfgPayments->setFixedCols(0);
    vsfgPayments->setRedraw(true);
}

void FrmRentalEntry::FillInvoiceGrid()
{
    vsfgInvoices->setRedraw(false);
    SetupInvoiceGrid();
    // No tour shown: no invoices, and nothing to ask the database.
    if (const auto tour = core::idFromText(txtID->text())) {
        for (const invoicing::Invoice& i : invoicing::invoicesOfTour(*tour))
            vsfgInvoices->addItem(QStringList{
                // Balance is computed here, not read from the store: a total of 500.00 with 200.00
                // paid shows 300.00. Column 0 holds the invoice id that delete, edit and print
                // read back.
                QString::number(i.id), i.invoiceDate.toString("MM/dd/yyyy"), i.dueDate.toString("MM/dd/yyyy"),
                platform::NumText(i.subTotal), platform::NumText(i.tax), platform::NumText(i.invoiceTotal),
                platform::NumText(i.paid), platform::NumText(i.invoiceTotal - i.paid), i.type, i.notes,
                i.enteredBy + " - " + platform::FormatGeneralDate(i.enteredDate)});
    }
    AddInvoiceTotalsRow();
    vsfgInvoices->setRedraw(true);
}

namespace {

// An invoice or payment row: neither the header nor the totals row.
bool isDataRow(const platform::Grid* g, int row)
{
    // With one header row, row 0 and row -1 (no current row) both fail, as does any row past the
    // end.
    return row >= g->fixedRows() && row < g->rows() && !g->isTotalsRow(row);
}

} // namespace

void FrmRentalEntry::btnDeleteInvoice_Click()
{
    const int row = vsfgInvoices->row();
    if (!isDataRow(vsfgInvoices, row))
        return;
    if (platform::MsgBox("Are you sure you want to permanently delete the selected invoice?",
                         "Delete Confirmation", platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    // A row whose first cell is not a number deletes nothing, yet both grids are still rebuilt.
    if (const auto id = core::idFromText(vsfgInvoices->textMatrix(row, 0)))
        invoicing::deleteInvoice(*id);
    // The payments grid is rebuilt as well, since it lists the payments against this tour's
    // invoices.
    FillInvoiceGrid();
    FillPaymentsGrid();
}

void FrmRentalEntry::btnDeletePayment_Click()
{
    const int row = vsfgPayments->row();
    if (!isDataRow(vsfgPayments, row))
        return;
    if (platform::MsgBox("Are you sure you want to permanently delete the selected payment?",
                         "Delete Confirmation", platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    if (const auto id = core::idFromText(vsfgPayments->textMatrix(row, 0)))
        invoicing::deletePayment(*id);
    // The invoice grid is rebuilt as well, because its Paid and Balance columns come from the
    // store.
    FillInvoiceGrid();
    FillPaymentsGrid();
}

void FrmRentalEntry::vsfgInvoices_DblClick()
{
    // A double-click on the header opens nothing, whichever invoice is current.
    const int under = vsfgInvoices->mouseRow();
    // A mouseRow of -1 does not count as the header, so the current invoice still opens.
    if (under >= 0 && under < vsfgInvoices->fixedRows())
        return;
    btnEditInvoice_Click();
}

void FrmRentalEntry::btnEditInvoice_Click()
{
    // The header and the totals row carry no invoice to open.
    const int row = vsfgInvoices->row();
    if (!isDataRow(vsfgInvoices, row))
        return;
    // The manual invoice screen belongs to invoicing; the editor stays enabled.
    if (core::Screen* manual = core::Screens::load(QStringLiteral("frmManualInvoices"))) {
        // SetupGrid is invoked before LoadInvoice; if the screen lacks either method, that call
        // does nothing and no message is shown.
        QMetaObject::invokeMethod(manual, "SetupGrid", Qt::DirectConnection);
        QMetaObject::invokeMethod(manual, "LoadInvoice", Qt::DirectConnection,
                                  Q_ARG(QString, vsfgInvoices->textMatrix(row, 0)));
    }
}

void FrmRentalEntry::btnManualInvoice_Click()
{
    openForTour("frmManualInvoices");
}

void FrmRentalEntry::btnCalculate_Click()
{
    openForTour("frmCreateInvoices");
}

void FrmRentalEntry::openForTour(const char* formName)
{
    if (txtID->text().isEmpty()) {
        platform::MsgBox("You must save the current tour or select a tour before creating invoices.",
                         "No Tour Selected", platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    // The other screen enables the editor again when it closes.
    setEnabled(false);
    core::Screen* screen = core::Screens::load(QString::fromLatin1(formName));
    if (!screen) {
        setEnabled(true);
        return;
    }
    QMetaObject::invokeMethod(screen, "LoadTour", Qt::DirectConnection, Q_ARG(QString, txtID->text()));
}

QString FrmRentalEntry::selectedInvoiceNumbers() const
{
    if (vsfgInvoices->row() < 0)
        return QString();
    // With no extended selection, rowSel is -1 and the range is just the current row. Current row
    // 4 with rowSel 1 covers rows 1 to 4; the header is clamped out, and any totals row inside the
    // range is skipped.
    const int other = vsfgInvoices->rowSel() < 0 ? vsfgInvoices->row() : vsfgInvoices->rowSel();
    int first = std::min(vsfgInvoices->row(), other);
    const int last = std::max(vsfgInvoices->row(), other);
    first = std::max(first, vsfgInvoices->fixedRows());
    QStringList numbers;
    for (int r = first; r <= last && r < vsfgInvoices->rows(); ++r)
        if (!vsfgInvoices->isTotalsRow(r))
            numbers << vsfgInvoices->textMatrix(r, 0);
    return numbers.join(',');
}

void FrmRentalEntry::btnPrintInvoices_Click()
{
    const QString numbers = selectedInvoiceNumbers();
    // With only the header selected, or no current row, nothing is printed.
    if (numbers.isEmpty())
        return;
    runProcedure("ShowInvoiceReport", {numbers, true, true, 1});
}

} // namespace tours
