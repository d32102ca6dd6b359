#include "tours/FrmRentalEntry.h"

#include "platform/MaskedEdit.h"
#include "platform/PickList.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// The tour header: customer, status, address and contacts, and the handlers
// of the bus-line editor's dates that the header owns.
namespace tours {

using platform::MaskedEdit;

void FrmRentalEntry::ClearTourHeader()
{
    cmbCustomer->setListIndex(-1);
    txtTour->clear();
    txtID->clear();
    IsLoadingTour = true;
    cmbStatus->setListIndex(-1);
    LoadedStatus.clear();
    IsLoadingTour = false;
    for (QLineEdit* box : {txtAddress1, txtAddress2, txtCity, txtZip})
        box->clear();
    txtNotes->clear();
    cmbState->setListIndex(-1);
    for (QLineEdit* box :
         {txtContact1, txtPhone1, txtFax1, txtEmail1, txtContact2, txtPhone2, txtFax2, txtEmail2})
        box->clear();
    txtEmail1a->clear();
    txtEmail2a->clear();
    for (MaskedEdit* box : {txtTotalTourBudget, txtTotalContract, txtTotalClient})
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

} // namespace tours
