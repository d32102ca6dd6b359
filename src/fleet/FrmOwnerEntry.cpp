/*
 * Edits owners on RecordScreen with its chooser but no tabs, so there is no document panel and
 * Form_Resize has nothing to fit. The fields sit in a grid inside a group box, under a row holding
 * the caption and the chooser and above the buttons, all in Qt layouts rather than fixed twips.
 * Choosing an owner loads it with FillForm, and New empties the form through newRecord. Save
 * checks the right and the name, stores an OwnerRecord and shows its returned id before
 * recordSaved clears the form and refills the lists.
 */
#include "fleet/FrmOwnerEntry.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/PickLists.h"
#include "core/ScreenWidgets.h"
#include "core/TypeAhead.h"
#include "fleet/FleetRules.h"
#include "fleet/FleetStore.h"
#include "platform/Hourglass.h"
#include "platform/PickList.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fleet {

using namespace core;

FrmOwnerEntry::FrmOwnerEntry()
    : RecordScreen("frmOwnerEntry")
{
    SetupControls();
    setCaption("Owner Entry/Edit");
}

void FrmOwnerEntry::SetupControls()
{
    // makeChooser must run before chooser() has a list to return.
    makeChooser("cmbDriver", "cmbDriverID");
    cmbDriver = chooser();
    cmbDriver->setMinimumWidth(platform::twips(4000));
    txtName = selectAllBox("txtName", 100);
    txtAddress1 = selectAllBox("txtAddress1", 50);
    txtAddress2 = selectAllBox("txtAddress2", 50);
    txtCity = selectAllBox("txtCity", 50);
    cmbState = pickList("cmbState");
    txtZip = selectAllBox("txtZip", 50);
    txtPhone1 = selectAllBox("txtPhone1", 50);
    txtPhone2 = selectAllBox("txtPhone2", 50);
    txtPhone3 = selectAllBox("txtPhone3", 50);
    txtNote = memoBox("txtNote", 500);
    txtNote->setFixedHeight(platform::twips(1200));
    chkInactive = checkBox("chkInactive", "Inactive");
    btnNew = button("btnNew", "New");
    btnSave = button("btnSave", "Save");
    btnExit = button("btnExit", "Exit");
    // The ID box is made last but placed in the grid's first row.
    txtID = textBox("txtID");
    txtID->setEnabled(false);

    auto* contact = named(new QGroupBox("Contact Info"), "fraContactInfo");
    auto* fields = new QGridLayout(contact);
    // add puts the label in column 0 and the box in column 1 of the current row, then moves down:
    // ID is row 0 and Notes row 10, so the Inactive box takes row 11 with no label beside it.
    int row = 0;
    auto add = [&](const QString& caption, QWidget* box) {
        fields->addWidget(rightLabel(caption), row, 0);
        fields->addWidget(box, row++, 1);
    };
    add("ID", txtID);
    add("Name", txtName);
    add("Address 1", txtAddress1);
    add("Address 2", txtAddress2);
    add("City", txtCity);
    add("State", cmbState);
    add("Zip", txtZip);
    add("Phone 1", txtPhone1);
    add("Phone 2", txtPhone2);
    add("Phone 3", txtPhone3);
    add("Notes", txtNote);
    fields->addWidget(chkInactive, row, 1);
    fields->setColumnStretch(1, 1);
    // ID, State and Zip stay narrow while column 1 stretches for the other fields.
    txtID->setMaximumWidth(platform::twips(1335));
    cmbState->setMaximumWidth(platform::twips(1335));
    txtZip->setMaximumWidth(platform::twips(1335));

    // The chooser takes the spare width of the top row; the leading stretch pushes the buttons
    // right, and the trailing one keeps everything at the top.
    auto* top = new QHBoxLayout;
    top->addWidget(label("Select Owner"));
    top->addWidget(cmbDriver, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnNew, btnSave, btnExit})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(contact);
    layout->addLayout(buttons);
    layout->addStretch();

    // txtID, though disabled, ends the chain after Exit.
    tabOrder({cmbDriver, txtName, txtAddress1, txtAddress2, txtCity, cmbState, txtZip, txtPhone1, txtPhone2,
              txtPhone3, txtNote, chkInactive, btnNew, btnSave, btnExit, txtID});
    keepSelectionOnTab(txtID);

    connectChooser([this] { cmbDriver_Click(); }, [this](int& key) { cmbDriver_KeyPress(key); });
    onKeyPress(cmbState, this, [this](int& key) { cmbState_KeyPress(key); });
    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmOwnerEntry::Form_Load()
{
    // Without tabs there is no openRecordWindow call: the window is only moved, and no documents
    // are listed.
    moveToTopLeft();
    guarded([this] { FillLists(); });
}

void FrmOwnerEntry::FillLists()
{
    platform::Hourglass wait;
    cmbState->clearItems();
    FillStateLists({cmbState});
    refillPaired(cmbDriver, chooserIds(), ownerEntries());
}

void FrmOwnerEntry::FillForm()
{
    // If no owner is chosen, or none exists under the id, the form is emptied.
    const auto id = chosenRecordId();
    const auto owner = id ? loadOwner(*id) : std::nullopt;
    if (!owner) {
        ClearForm();
        return;
    }
    txtID->setText(QString::number(owner->id));
    txtName->setText(owner->name);
    txtAddress1->setText(owner->address1);
    txtAddress2->setText(owner->address2);
    txtCity->setText(owner->city);
    txtZip->setText(owner->zip);
    txtPhone1->setText(owner->phone1);
    txtPhone2->setText(owner->phone2);
    txtPhone3->setText(owner->phone3);
    txtNote->setPlainText(owner->notes);
    cmbState->setText(owner->state);
    chkInactive->setChecked(owner->inactive);
}

void FrmOwnerEntry::ClearForm()
{
    for (QLineEdit* box : {txtID, txtName, txtAddress1, txtAddress2, txtCity, txtZip})
        box->clear();
    // The state list keeps its items and only loses its selection.
    cmbState->setListIndex(-1);
    for (QLineEdit* box : {txtPhone1, txtPhone2, txtPhone3})
        box->clear();
    txtNote->clear();
    chkInactive->setChecked(false);
}

void FrmOwnerEntry::cmbDriver_Click()
{
    FillForm();
}

void FrmOwnerEntry::cmbDriver_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(cmbDriver, KeyAscii);
}

void FrmOwnerEntry::cmbState_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(cmbState, KeyAscii);
}

void FrmOwnerEntry::btnNew_Click()
{
    newRecord(txtID, txtName);
}

void FrmOwnerEntry::btnSave_Click()
{
    // Stops on a missing save right or an empty name, with mayWriteRecord showing the message.
    if (!mayWriteRecord("Owner Entry/Edit", !txtName->text().isEmpty(),
                        "Owner Name is required before saving."))
        return;
    OwnerRecord o;
    // An empty ID, as after New, gives 0.
    o.id = idFromText(txtID->text()).value_or(0);
    o.name = txtName->text();
    o.address1 = txtAddress1->text();
    o.address2 = txtAddress2->text();
    o.city = txtCity->text();
    o.state = cmbState->text();
    o.zip = txtZip->text();
    o.phone1 = txtPhone1->text();
    o.phone2 = txtPhone2->text();
    o.phone3 = txtPhone3->text();
    o.notes = txtNote->toPlainText();
    o.inactive = chkInactive->isChecked();
    // A row deleted at another workstation throws here and keeps the fields.
    txtID->setText(QString::number(saveOwner(o, gUsername, QDateTime::currentDateTime())));
    // Clears the chooser and the form and refills the lists, so the saved name appears.
    recordSaved();
}

void FrmOwnerEntry::btnExit_Click()
{
    Unload();
}

} // namespace fleet
