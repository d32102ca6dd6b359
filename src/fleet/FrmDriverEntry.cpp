/*
 * Edits one driver at a time on top of RecordScreen: the constructor builds the chooser, a "Driver
 * Info" page of fields at fixed twip positions and a "Documents" page holding the document panel.
 * Form_Load places the window, then fills the state, driver and document category lists and lists
 * the documents. Choosing a driver loads it with FillForm and refreshes the documents, and New
 * empties the form through newRecord. Save checks the right and the name, copies every field into
 * a DriverRecord and stores it, then recordSaved clears the form and refills the lists through
 * this screen's overrides.
 */
#include "fleet/FrmDriverEntry.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/PickLists.h"
#include "core/ScreenWidgets.h"
#include "core/TypeAhead.h"
#include "fleet/FleetRules.h"
#include "fleet/FleetStore.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fleet {

using namespace core;

namespace {
// The tab strip's height: the page begins below it, the documented tops count from above it.
constexpr int kTabStrip = 360;
} // namespace

FrmDriverEntry::FrmDriverEntry()
    : RecordScreen("frmDriverEntry")
{
    SetupControls();
    setCaption("Driver Entry/Edit");
}

void FrmDriverEntry::SetupControls()
{
    // makeChooser comes first because chooser() returns the pick list it creates, and placeChooser
    // and connectChooser act on that list.
    makeChooser("cmbDriver", "cmbDriverID");
    cmbDriver = chooser();
    placeChooser("lblSelectDriver", "Select Driver", 1400, 1560);
    // The driver document panel goes on page index 1, "Documents"; page 0 is left for the fields,
    // with the tabs at the default top 600 and height 9735.
    const QList<QWidget*> pages =
        makeRecordTabs({"Driver Info", "Documents"}, 1, documents::HostKind::Driver);
    SetupDriverInfo(pages.at(0));

    // The chooser hands the focus to the tabs, and the chain below then runs down the fields in
    // screen order and ends on the buttons, so every widget in it must already exist.
    setTabOrder(cmbDriver, recordTabs());
    tabOrder({txtID,
              txtName,
              txtAddress1,
              txtAddress2,
              txtCity,
              cmbState,
              txtZip,
              txtPhone1,
              txtPhone2,
              txtPhone3,
              txtEmail,
              txtNote,
              txtRate,
              txtSSN,
              txtDriversLicenseNo,
              txtDriversLicenseExp,
              txtPassportNo,
              txtPassportExp,
              chkInactive,
              btnNew,
              btnSave,
              btnExit});

    // A click reloads the form and the documents; keys go to the type-ahead in cmbDriver_KeyPress.
    connectChooser([this] { cmbDriver_Click(); }, [this](int& key) { cmbDriver_KeyPress(key); });
    onKeyPress(cmbState, this, [this](int& key) { cmbState_KeyPress(key); });
    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

// Each documented top counts from above the tab strip, so row subtracts kTabStrip to get the
// page's own coordinate: the ID row at 480 lands at 120 on the page.
void FrmDriverEntry::SetupDriverInfo(QWidget* page)
{
    // Boxes at left 1320, 3500 wide, a row every 360 twips; labels right-aligned at their left.
    auto row = [page](QWidget* box, const QString& caption, int top, int width = 3500, int height = 285) {
        // The label's name is the box's name after its three-letter prefix, so txtName gives
        // lblName and cmbState gives lblState.
        QLabel* l = labelAt(page, "lbl" + box->objectName().mid(3), caption, 20, top - kTabStrip, 1270, 285);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeAt(box, page, 1320, top - kTabStrip, width, height);
    };
    txtID = textBox("txtID");
    txtID->setEnabled(false);
    row(txtID, "ID", 480, 1335);
    txtName = selectAllBox("txtName", 100);
    row(txtName, "Name", 840);
    txtAddress1 = selectAllBox("txtAddress1", 50);
    row(txtAddress1, "Address 1", 1200);
    txtAddress2 = selectAllBox("txtAddress2", 50);
    row(txtAddress2, "Address 2", 1560);
    txtCity = selectAllBox("txtCity", 50);
    row(txtCity, "City", 1920);
    cmbState = pickList("cmbState");
    row(cmbState, "State", 2280, 1335, 315);
    txtZip = selectAllBox("txtZip", 50);
    row(txtZip, "Zip", 2640, 1335);
    txtPhone1 = selectAllBox("txtPhone1", 50);
    row(txtPhone1, "Phone 1", 3000);
    txtPhone2 = selectAllBox("txtPhone2", 50);
    row(txtPhone2, "Phone 2", 3360);
    txtPhone3 = selectAllBox("txtPhone3", 50);
    row(txtPhone3, "Phone 3", 3720);
    txtEmail = selectAllBox("txtEmail", 50);
    row(txtEmail, "Email", 4080);
    // Notes are 1515 high, so they cover the rows from 4440 to 5955, and the next row starts at
    // 6000.
    txtNote = memoBox("txtNote", 500);
    row(txtNote, "Notes", 4440, 3495, 1515);
    // The rate box is the only money field; ClearForm shows 0 in it rather than emptying it.
    txtRate = moneyBox("txtRate");
    row(txtRate, "Default Rate", 6000, 1695, 255);
    selectAllOnEntry(txtRate);
    txtSSN = textBox("txtSSN", 50);
    row(txtSSN, "SSN", 6360);
    txtDriversLicenseNo = textBox("txtDriversLicenseNo", 50);
    row(txtDriversLicenseNo, "Drvs Lic. No.", 6720);
    txtDriversLicenseExp = textBox("txtDriversLicenseExp", 50);
    row(txtDriversLicenseExp, "Drvs Lic. Exp.", 7080);
    txtPassportNo = textBox("txtPassportNo", 50);
    row(txtPassportNo, "Passport No.", 7440);
    txtPassportExp = textBox("txtPassportExp", 50);
    row(txtPassportExp, "Passport Exp.", 7800);
    for (QLineEdit* box : {txtSSN, txtDriversLicenseNo, txtDriversLicenseExp, txtPassportNo, txtPassportExp})
        keepSelectionOnTab(box);
    chkInactive = placeAt(checkBox("chkInactive", "Inactive"), page, 600, 8280 - kTabStrip, 975, 285);
    chkInactive->setLayoutDirection(Qt::RightToLeft); // caption to the left of the box
    // The three buttons are 1335 wide and start 1440 apart, one row of 360 below the Inactive box.
    btnNew = placeAt(button("btnNew", "New"), page, 600, 8640 - kTabStrip, 1335, 375);
    btnSave = placeAt(button("btnSave", "Save"), page, 2040, 8640 - kTabStrip, 1335, 375);
    btnExit = placeAt(button("btnExit", "Exit"), page, 3480, 8640 - kTabStrip, 1335, 375);
}

void FrmDriverEntry::Form_Load()
{
    // The window is placed outside the guard; the lists come before the documents, so the panel's
    // category list is already filled when the documents show.
    openRecordWindow();
    guarded([this] {
        FillLists();
        showRecordDocuments();
    });
}

void FrmDriverEntry::FillLists()
{
    // The hourglass lasts until the function returns. The state list is emptied before it is
    // filled because recordSaved runs FillLists again after every save.
    platform::Hourglass wait;
    cmbState->clearItems();
    FillStateLists({cmbState});
    // refillPaired fills the names and the hidden ids together, so a name's position gives its id.
    refillPaired(cmbDriver, chooserIds(), driverEntries());
    documentPanel()->FillCategoryList();
}

void FrmDriverEntry::FillForm()
{
    // If no driver is chosen, or none is found under the id, the form is emptied rather than left
    // showing the last driver.
    const auto id = chosenRecordId();
    const auto d = id ? loadDriver(*id) : std::nullopt;
    if (!d) {
        ClearForm();
        return;
    }
    txtID->setText(QString::number(d->id));
    txtName->setText(d->name);
    txtAddress1->setText(d->address1);
    txtAddress2->setText(d->address2);
    txtCity->setText(d->city);
    cmbState->setText(d->state);
    txtZip->setText(d->zip);
    txtPhone1->setText(d->phone1);
    txtPhone2->setText(d->phone2);
    txtPhone3->setText(d->phone3);
    txtEmail->setText(d->email);
    txtNote->setPlainText(d->notes);
    // A driver with no default rate shows 0, the same text ClearForm puts there.
    txtRate->setText(platform::NumText(d->defaultRate.value_or(0)));
    txtSSN->setText(d->ssn);
    txtDriversLicenseNo->setText(d->licenseNo);
    txtDriversLicenseExp->setText(d->licenseExpiration);
    txtPassportNo->setText(d->passportNo);
    txtPassportExp->setText(d->passportExpiration);
    chkInactive->setChecked(d->inactive);
}

void FrmDriverEntry::ClearForm()
{
    for (QLineEdit* box : {txtID, txtName, txtAddress1, txtAddress2, txtCity, txtZip})
        box->clear();
    cmbState->setListIndex(-1);
    for (QLineEdit* box : {txtPhone1, txtPhone2, txtPhone3, txtEmail})
        box->clear();
    txtNote->clear();
    chkInactive->setChecked(false);
    txtRate->setText("0");
    for (QLineEdit* box : {txtSSN, txtDriversLicenseNo, txtDriversLicenseExp, txtPassportNo, txtPassportExp})
        box->clear();
}

void FrmDriverEntry::cmbDriver_Click()
{
    // The fields come first, then the documents of the newly chosen driver.
    FillForm();
    showRecordDocuments();
}

void FrmDriverEntry::cmbDriver_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(cmbDriver, KeyAscii);
}

void FrmDriverEntry::cmbState_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(cmbState, KeyAscii);
}

void FrmDriverEntry::btnNew_Click()
{
    // Leaves the ID box empty, which Save turns into id 0.
    newRecord(txtID, txtName);
}

void FrmDriverEntry::btnSave_Click()
{
    // Nothing is stored without the save right or a name; mayWriteRecord shows the refusal itself.
    if (!mayWriteRecord("Driver Entry/Edit", !txtName->text().isEmpty(),
                        "Driver Name is required before saving."))
        return;
    DriverRecord d;
    // An empty or unreadable ID gives 0, as after New.
    d.id = idFromText(txtID->text()).value_or(0);
    d.name = txtName->text();
    d.address1 = txtAddress1->text();
    d.address2 = txtAddress2->text();
    d.city = txtCity->text();
    d.state = cmbState->text();
    d.zip = txtZip->text();
    d.phone1 = txtPhone1->text();
    d.phone2 = txtPhone2->text();
    d.phone3 = txtPhone3->text();
    d.email = txtEmail->text();
    d.notes = txtNote->toPlainText();
    d.defaultRate = amountOf(txtRate->text());
    d.ssn = txtSSN->text();
    d.licenseNo = txtDriversLicenseNo->text();
    d.licenseExpiration = txtDriversLicenseExp->text();
    d.passportNo = txtPassportNo->text();
    d.passportExpiration = txtPassportExp->text();
    d.inactive = chkInactive->isChecked();
    // A row deleted at another workstation throws here and keeps the fields.
    saveDriver(d, gUsername, QDateTime::currentDateTime());
    // Clears the chooser and the form and refills the lists, so a new or renamed driver appears
    // under its saved name.
    recordSaved();
}

void FrmDriverEntry::btnExit_Click()
{
    Unload();
}

} // namespace fleet
