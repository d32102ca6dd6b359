// The bus screen's procedures: its lists, loading and clearing a bus, Save,
// the commission rule and the panels' hooks.
#include "fleet/FrmBusEntry.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/PickLists.h"
#include "core/TypeAhead.h"
#include "fleet/FleetRules.h"
#include "fleet/FleetStore.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace fleet {

using namespace core;

namespace {

// Used as both text and id of the first driver entry; defaultDriverOf reads it as no driver.
const QString kNone = QStringLiteral("N/A");

// No value shows as an empty box rather than 0.
QString numberText(const std::optional<double>& value)
{
    return value ? platform::NumText(*value) : QString();
}

} // namespace

void FrmBusEntry::FillLists()
{
    platform::Hourglass wait;
    // Each driver list is emptied and given "N/A" first, so index 0 is "no driver" in all three.
    for (platform::PickList* list : {cmbDriver, cmbAddDriver, cmbDriverID}) {
        list->clearItems();
        list->addItem(kNone, kNone);
    }
    // All three lists are filled in the same order, so a driver has the same index in each;
    // cmbDriverID shows the id as its text.
    for (const PickEntry& d : ActiveDriverEntries()) {
        cmbDriver->addItem(d.text, d.id);
        cmbAddDriver->addItem(d.text, d.id);
        cmbDriverID->addItem(d.id, d.id);
    }
    cmbState->clearItems();
    FillStateLists({cmbState});
    cmbType->clearItems();
    cmbType->addItems(busTypeNames());
    refillPaired(cmbBus, chooserIds(), busEntries());
    refillPaired(cmbOwner, cmbOwnerID, ownerEntries());
    documentPanel()->FillCategoryList();
}

// cmbBus, cmbOwnerID and cmbDriverID keep their choices; only the visible fields are reset.
void FrmBusEntry::ClearForm()
{
    for (QLineEdit* box : {txtID, txtName, txtModel, txtVIN, txtTag, txtBunks})
        box->clear();
    for (platform::MaskedEdit* box : {txtLease, txtCommPercent, txtCommAmount, txtSatellite, txtInternet})
        box->setText(QString());
    txtNotes->clear();
    for (QLineEdit* box : {txtFrontSatAccCard, txtRearSatAccCard, txtInternetCard, txtDriverXMID})
        box->clear();
    for (platform::PickList* list : {cmbType, cmbState, cmbOwner, cmbDriver, cmbAddDriver})
        list->setListIndex(-1);
    chkInactive->setChecked(false);
    ClearPictureFields();
    lstImages->clear();
    lstImagesID->clear();
    lstImagesType->clear();
}

void FrmBusEntry::FillForm()
{
    const auto id = chosenRecordId();
    // No chosen record, or a record that no longer loads, leaves the form cleared.
    const auto b = id ? loadBus(*id) : std::nullopt;
    if (!b) {
        ClearForm();
        return;
    }
    txtID->setText(QString::number(b->id));
    txtName->setText(b->name);
    cmbType->setText(b->type);
    txtModel->setText(b->model);
    txtVIN->setText(b->vin);
    txtTag->setText(b->tag);
    txtBunks->setText(b->bunks);
    txtNotes->setPlainText(b->notes);
    txtFrontSatAccCard->setText(b->frontSatAccessCard);
    txtRearSatAccCard->setText(b->rearSatAccessCard);
    txtInternetCard->setText(b->internetCard);
    txtDriverXMID->setText(b->driverXMID);
    cmbState->setText(b->state);
    // An owner id of 0 stands for no owner.
    if (b->ownerId == 0) {
        // No owner: an owner named "NA" when there is one, else none chosen.
        cmbOwner->setText("NA");
    } else {
        // The owner is found by id, and the name list then takes the same index, which holds
        // because refillPaired fills both lists in one order.
        cmbOwnerID->setCurrentId(QString::number(b->ownerId));
        cmbOwner->setListIndex(cmbOwnerID->listIndex());
    }
    txtLease->setText(numberText(b->lease));
    txtSatellite->setText(numberText(b->satellite));
    txtInternet->setText(numberText(b->internet));
    txtCommPercent->setText(numberText(b->commPercent));
    txtCommAmount->setText(numberText(b->commAmount));
    chooseDefaultDriver(cmbDriver, b->defaultDriver);
    chooseDefaultDriver(cmbAddDriver, b->defaultAddDriver);
    chkInactive->setChecked(b->inactive);
    LoadImageList();
}

// The lists hold active drivers only: a default driver who is missing is
// appended to all three lists, where it stays until the next FillLists.
void FrmBusEntry::chooseDefaultDriver(platform::PickList* list, const std::optional<qint64>& driverId)
{
    if (!driverId) {
        list->setListIndex(-1);
        return;
    }
    const QString id = QString::number(*driverId);
    // The index found in cmbDriverID is valid in all three lists because they are kept aligned.
    int at = cmbDriverID->ids().indexOf(id);
    if (at < 0) {
        const QString name = GetDriverName(id);
        cmbDriverID->addItem(id, id);
        cmbDriver->addItem(name, id);
        cmbAddDriver->addItem(name, id);
        // Appended last in each list, so its index is the last one; for example, with "N/A" and
        // four active drivers, a missing driver gets index 5.
        at = cmbDriverID->listCount() - 1;
    }
    cmbDriverID->setListIndex(at);
    list->setListIndex(at);
}

std::optional<qint64> FrmBusEntry::defaultDriverOf(const platform::PickList* list) const
{
    // The id is read from cmbDriverID at the list's index, not from the list's own text.
    if (list->text().isEmpty() || list->text() == kNone)
        return std::nullopt;
    return idFromText(cmbDriverID->itemText(list->listIndex()));
}

void FrmBusEntry::cmbBus_Click()
{
    // The form is filled first, then the bus's documents and maintenance grid are shown for the
    // same bus.
    FillForm();
    showRecordDocuments();
    LoadFieldGrid();
}

void FrmBusEntry::cmbBus_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(cmbBus, KeyAscii);
}

void FrmBusEntry::cmbOwner_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(cmbOwner, KeyAscii);
}

void FrmBusEntry::cmbState_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(cmbState, KeyAscii);
}

void FrmBusEntry::btnNew_Click()
{
    newRecord(txtID, txtName);
}

void FrmBusEntry::btnSave_Click()
{
    // The screen's caption, the required-fields condition and the message shown when it fails.
    if (!mayWriteRecord("Bus/Trailer Entry/Edit",
                        !txtName->text().isEmpty() && !cmbType->text().isEmpty() &&
                            !cmbOwner->text().isEmpty(),
                        "Bus/Trailer Name, Owner, and Type are required before saving."))
        return;
    BusRecord b;
    // A bus not yet saved has no readable id and is written with id 0.
    b.id = idFromText(txtID->text()).value_or(0);
    b.name = txtName->text();
    b.type = cmbType->text();
    b.model = txtModel->text();
    b.vin = txtVIN->text();
    b.tag = txtTag->text();
    b.bunks = txtBunks->text();
    b.notes = txtNotes->toPlainText();
    b.state = cmbState->text();
    // The owner id is read from cmbOwnerID at cmbOwner's index; an unreadable id stores 0, which
    // FillForm shows as no owner.
    b.ownerId = idFromText(cmbOwnerID->itemText(cmbOwner->listIndex())).value_or(0);
    // Read by their full value: "$1,200.00" is 1200, never 1 or 0.
    b.lease = amountOf(txtLease->text());
    b.commPercent = amountOf(txtCommPercent->text());
    b.commAmount = amountOf(txtCommAmount->text());
    b.satellite = amountOf(txtSatellite->text());
    b.internet = amountOf(txtInternet->text());
    b.frontSatAccessCard = txtFrontSatAccCard->text();
    b.rearSatAccessCard = txtRearSatAccCard->text();
    b.internetCard = txtInternetCard->text();
    b.driverXMID = txtDriverXMID->text();
    b.defaultDriver = defaultDriverOf(cmbDriver);
    b.defaultAddDriver = defaultDriverOf(cmbAddDriver);
    b.inactive = chkInactive->isChecked();
    // A row deleted at another workstation throws here and keeps the fields.
    saveBus(b, gUsername, QDateTime::currentDateTime());
    recordSaved();
}

void FrmBusEntry::btnExit_Click()
{
    Unload();
}

// Either commission box may hold a value, never both; checked only when a box is left.
void FrmBusEntry::txtCommAmount_LostFocus()
{
    // When both boxes hold a value, the box just left is emptied and gets the focus again, so the
    // other value stays.
    if (!commissionConflict(txtCommPercent->text(), txtCommAmount->text()))
        return;
    platform::MsgBox(
        "You can not enter a commission amount if there is a commission percent already entered.",
        "Invalid Entry");
    txtCommAmount->setText(QString());
    txtCommAmount->setFocus();
}

void FrmBusEntry::txtCommPercent_LostFocus()
{
    if (!commissionConflict(txtCommPercent->text(), txtCommAmount->text()))
        return;
    platform::MsgBox(
        "You can not enter a commission percent if there is a commission amount already entered.",
        "Invalid Entry");
    txtCommPercent->setText(QString());
    txtCommPercent->setFocus();
}

} // namespace fleet
