#include "tours/FrmRentalEntry.h"

#include "core/Errors.h"
#include "core/Globals.h"
#include "core/PickLists.h"
#include "platform/Hourglass.h"
#include "platform/PickList.h"
#include "tours/TourStore.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTabWidget>

// Opening the tour editor, its pick lists and the tour chooser.
namespace tours {

using platform::PickList;

void FrmRentalEntry::Form_Load()
{
    gRentalEntryOpen = true;
    IsLoadingTour = false;
    moveToTopLeft();
    core::guarded([this] {
        fillPickLists();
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
    Q_UNUSED(cancel);
    gRentalEntryOpen = false;
}

void FrmRentalEntry::FillTourList()
{
    platform::Hourglass wait;
    cmbTour->clearItems();
    for (const store::TourChoice& t : store::tourChoices())
        cmbTour->addItem(t.customerName + " - " + t.tourName, t.id);
    if (!txtID->text().isEmpty())
        cmbTour->setCurrentId(txtID->text());
}

} // namespace tours
