/*
 * Opens the tour editor and loads one tour into it. Form_Load fills the pick lists, clears the
 * tour header and the line editor, and fills the tour chooser. FillForm clears them again, reads
 * the tour's header and lines from the store, and fills the grid while IsLoadingTour is set. It
 * then refreshes the totals, invoices and payments. cmbBusCommRate and cmbBusCommRatePercent are
 * built here, entry by entry, alongside cmbBus.
 */
#include "tours/FrmRentalEntry.h"

#include "core/Errors.h"
#include "core/Globals.h"
#include "core/PickLists.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"
#include "tours/TourStore.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>

// Opening the tour editor, its pick lists, the tour chooser and loading a tour.
namespace tours {

using platform::PickList;

void FrmRentalEntry::Form_Load()
{
    gRentalEntryOpen = true;
    IsLoadingTour = false;
    moveToTopLeft();
    core::guarded([this] {
        fillPickLists();
        // Cleared before ResetItemEditor runs, because that method ends by calling
        // RecalculateItem, which returns at once while this flag is set.
        IsRecalculating = false;
        ClearTourHeader();
        ResetItemEditor();
        FillTourList();
    });
    SSTab1->setCurrentIndex(0);
}

void FrmRentalEntry::fillPickLists()
{
    core::FillStateLists({cmbState, cmbPickupState, cmbEndState});
    core::FillCustomerLists({cmbCustomer});
    for (const QString& status : store::statuses())
        cmbStatus->addItem(status);

    const QDate today = QDate::currentDate();
    dtStart->setDate(today);
    dtEnd->setDate(today);

    // One commission and one share are appended per returned bus, in the same order, so the
    // pricing code can read them by cmbBus's list index.
    for (const core::BusEntry& b : core::FillBusLists({cmbBus})) {
        const BusCommission c = busCommission(b.lease, b.commAmount, b.commPercent);
        cmbBusCommRate << c.perDay;
        cmbBusCommRatePercent << c.share;
    }
    core::FillDriverLists({cmbDriver, cmbAddDriver});
    for (PickList* list : {cmbBusRateType, cmbDOTRateType, cmbSatelliteRateType, cmbInternetRateType}) {
        list->addItem(kPerDay);
        list->addItem(kPerMonth);
    }
}

void FrmRentalEntry::Form_Unload(bool& cancel)
{
    // Closing is never cancelled; only the open flag is cleared.
    Q_UNUSED(cancel);
    gRentalEntryOpen = false;
}

void FrmRentalEntry::FillTourList()
{
    platform::Hourglass wait;
    cmbTour->clearItems();
    core::FillTourLists({cmbTour});
    // Keeps the chooser on the tour already shown, if there is one.
    if (!txtID->text().isEmpty())
        cmbTour->setCurrentId(txtID->text());
}

void FrmRentalEntry::FillForm(const QString& TourID)
{
    // Whatever the load finds, no earlier tour's bus names survive it.
    OrigBusNames.clear();
    // IsLoadingTour stays true until FillForm returns, on every path, and its previous value is
    // then restored.
    const QScopedValueRollback loading(IsLoadingTour, true);
    // ResetItemEditor is not called on this path.
    if (TourID.isEmpty()) {
        ClearTourHeader();
        return;
    }
    platform::Hourglass wait;
    ClearTourHeader();
    ResetItemEditor();
    // An id that is no number names no tour: the editor stays cleared.
    const std::optional<store::TourHeader> tour = store::tourHeader(TourID);
    if (!tour)
        return;
    fillHeader(*tour);

    // Lines are read by the id that fillHeader wrote into txtID.
    const std::vector<store::TourLine> lines = store::tourLines(txtID->text());
    // Redrawing is off while the lines are added and turned back on afterwards.
    vsfgItems->setRedraw(false);
    for (const store::TourLine& line : lines) {
        OrigBusNames << line.busName;
        // Cell by cell, so that a stored tab cannot shift the cells after it.
        vsfgItems->addItem(line.cells);
    }
    vsfgItems->setRedraw(true);
    showLoadedDriverTotal();
    FormatItemsGrid();
    // This runs only if the object declares a FillInvoiceGrid method that the meta-object can
    // invoke.
    callIfPresent("FillInvoiceGrid");
    FillPaymentsGrid();
}

void FrmRentalEntry::fillHeader(const store::TourHeader& t)
{
    txtID->setText(t.id);
    // Choosing the customer copies its address and contacts; the tour's own
    // values below replace them, the state only when the tour has one.
    cmbCustomer->setCurrentId(t.customerId);
    txtAddress1->setText(t.address1);
    txtAddress2->setText(t.address2);
    txtCity->setText(t.city);
    if (!t.state.isEmpty())
        cmbState->setText(t.state);
    txtZip->setText(t.zip);
    txtContact1->setText(t.contact1);
    txtPhone1->setText(t.phone1);
    txtFax1->setText(t.fax1);
    txtEmail1->setText(t.email1);
    txtEmail1a->setPlainText(t.email1a);
    txtContact2->setText(t.contact2);
    txtPhone2->setText(t.phone2);
    txtFax2->setText(t.fax2);
    txtEmail2->setText(t.email2);
    txtEmail2a->setPlainText(t.email2a);
    txtTour->setText(t.tourName);
    OrigTourName = t.tourName;
    cmbStatus->setText(t.status);
    LoadedStatus = t.status;
    txtNotes->setPlainText(t.notes);
    txtTotalTourBudget->setStoredText(t.totalTourBudget);
    txtTotalContract->setStoredText(t.includedInContract);
    txtTotalClient->setStoredText(t.clientResp);
    chkAllInclusive->setChecked(t.allInclusive);
    // Each label reads as the name, a spaced hyphen, then the formatted date.
    lblEnteredBy->setText(t.enteredBy + " - " + platform::FormatGeneralDate(t.dateEntered));
    lblEditedBy->setText(t.editedBy + " - " + platform::FormatGeneralDate(t.dateEdited));
    txtCell1->setText(t.cell1);
    txtCell2->setText(t.cell2);
}

void FrmRentalEntry::callIfPresent(const char* procedure)
{
    // The method is looked up by a signature with no parameters, so only an argumentless method is
    // found, and nothing is called when none exists. A method that is found runs at once, within
    // this call, through DirectConnection.
    const QByteArray signature = QByteArray(procedure) + "()";
    if (metaObject()->indexOfMethod(signature.constData()) >= 0)
        QMetaObject::invokeMethod(this, procedure, Qt::DirectConnection);
}

} // namespace tours
