#include "tours/FrmRentalEntry.h"

#include "core/Errors.h"
#include "core/Globals.h"
#include "platform/Hourglass.h"
#include "platform/PickList.h"
#include "tours/TourStore.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabWidget>

// Opening the tour editor, its pick lists and the tour chooser.
namespace tours {

using platform::PickList;

void FrmRentalEntry::Form_Load()
{
    gRentalEntryOpen = true;
    IsLoadingTour = false;
    if (QMdiSubWindow* w = subWindow())
        w->move(0, 0);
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
    for (const QString& state : store::states()) {
        cmbState->addItem(state);
        cmbPickupState->addItem(state);
        cmbEndState->addItem(state);
    }
    for (const store::NamedId& c : store::customers())
        cmbCustomer->addItem(c.name, c.id);
    for (const QString& status : store::statuses())
        cmbStatus->addItem(status);

    const QDate today = QDate::currentDate();
    dtStart->setDate(today);
    dtEnd->setDate(today);

    for (const store::BusChoice& b : store::activeBuses()) {
        cmbBus->addItem(b.name, b.id);
        const BusCommission c = busCommission(b.lease, b.commAmount, b.commPercent);
        cmbBusCommRate << c.perDay;
        cmbBusCommRatePercent << c.share;
    }
    for (const store::NamedId& d : store::activeDrivers()) {
        cmbDriver->addItem(d.name, d.id);
        cmbAddDriver->addItem(d.name, d.id);
    }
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
