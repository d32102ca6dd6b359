#include "tours/FrmRentalEntry.h"

#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"
#include "tours/TourStore.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

// The tour header: customer, status, address and contacts, and the handlers
// of the bus-line editor's dates that the header owns.
namespace tours {

using platform::MaskedEdit;

void FrmRentalEntry::ClearTourHeader()
{
    cmbCustomer->setListIndex(-1);
    txtTour->clear();
    txtID->clear();
    {
        // Restored, not cleared: a load around this keeps the guard off to its end.
        const QScopedValueRollback loading(IsLoadingTour, true);
        cmbStatus->setListIndex(-1);
        LoadedStatus.clear();
    }
    for (QLineEdit* box : {txtAddress1, txtAddress2, txtCity, txtZip})
        box->clear();
    txtNotes->clear();
    cmbState->setListIndex(-1);
    for (QLineEdit* box :
         {txtContact1, txtPhone1, txtFax1, txtEmail1, txtContact2, txtPhone2, txtFax2, txtEmail2})
        box->clear();
    txtEmail1a->clear();
    txtEmail2a->clear();
    for (MaskedEdit* box : {txtTotalTourBudget, txtTotalContract, txtTotalDriver, txtTotalClient})
        box->setStoredText(QString());
    txtCell1->clear();
    txtCell2->clear();
    lblEnteredBy->clear();
    lblEditedBy->clear();
    chkAllInclusive->setChecked(false);
    SetupItemsGrid();
    FormatItemsGrid();
    SetupInvoiceGrid();
    AddInvoiceTotalsRow();
    FillPaymentsGrid();
}

void FrmRentalEntry::FillCustomerInfo()
{
    if (cmbCustomer->text().isEmpty())
        return;
    const std::optional<store::CustomerInfo> c = store::customerInfo(cmbCustomer->currentId());
    if (!c)
        return;
    txtAddress1->setText(c->address1);
    txtAddress2->setText(c->address2);
    txtCity->setText(c->city);
    // An empty state, or one not in the list, leaves no choice.
    cmbState->setText(c->state);
    txtZip->setText(c->zip);
    txtContact1->setText(c->contact1);
    txtPhone1->setText(c->phone1);
    txtFax1->setText(c->fax1);
    txtEmail1->setText(c->email1);
    txtEmail1a->setPlainText(c->email1a);
    txtContact2->setText(c->contact2);
    txtPhone2->setText(c->phone2);
    txtFax2->setText(c->fax2);
    txtEmail2->setText(c->email2);
    txtEmail2a->setPlainText(c->email2a);
    txtPickupPhone->setText(c->phone1);
    txtEndPhone->setText(c->phone1);
    txtPickupContact->setText(c->contact1);
}

void FrmRentalEntry::cmbCustomer_Click()
{
    FillCustomerInfo();
}

void FrmRentalEntry::cmbStatus_Click()
{
    if (IsLoadingTour)
        return;
    // More than the header and the totals row: at least one invoice is listed.
    if (cmbStatus->text().contains(QLatin1String("Contract")) || vsfgInvoices->rows() <= 2)
        return;
    platform::MsgBox(
        "You cannot change the status of this tour to quote until all invoices have been removed.",
        "Cannot Change Status");
    const QScopedValueRollback loading(IsLoadingTour, true);
    if (LoadedStatus.isEmpty())
        cmbStatus->setListIndex(-1);
    else
        cmbStatus->setText(LoadedStatus);
}

void FrmRentalEntry::cmbTour_Click()
{
    if (!cmbTour->text().isEmpty())
        FillForm(cmbTour->currentId());
}

void FrmRentalEntry::CheckScheduleConflicts()
{
    // A date box showing an entry that is not a date has no dates to check yet.
    if (cmbBus->text().isEmpty() || invalidDateBox({dtStart, dtEnd}))
        return;
    // The stored lines only: the unsaved rows of the grid take no part.
    const std::vector<store::ScheduleConflict> conflicts =
        store::scheduleConflicts(cmbBus->currentId(), dtStart->date(), dtEnd->date(), txtID->text());
    if (conflicts.empty())
        return;
    QString msg = QStringLiteral("The following Tours conflict with the selection: \r\n");
    for (const store::ScheduleConflict& c : conflicts)
        msg += QStringLiteral("     ") + c.customerName + " - " + c.tourName + " - " +
               platform::ShortDate(c.start) + "-" + platform::ShortDate(c.end) + "\r\n";
    platform::MsgBox(msg, "Schedule Conflict");
}

} // namespace tours
