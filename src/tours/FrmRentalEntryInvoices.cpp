#include "tours/FrmRentalEntry.h"

#include "platform/Grid.h"
#include "platform/TextFormat.h"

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

} // namespace tours
