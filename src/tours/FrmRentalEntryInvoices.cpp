#include "tours/FrmRentalEntry.h"

#include "core/Lookups.h"
#include "invoicing/InvoiceStore.h"
#include "platform/Grid.h"
#include "platform/TextFormat.h"

#include <QLineEdit>

// The tour's invoice and payment lists on the "Contract Payment Schedule" tab.
namespace tours {

void FrmRentalEntry::SetupInvoiceGrid()
{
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

} // namespace tours
