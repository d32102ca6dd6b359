/*
 * Builds the Servolog Ticket Entry screen on the record-screen base: a Ticket Info page, a
 * Documents page, and a row of buttons that follow the window's bottom. Form_Load fills the bus,
 * driver and priority lists and sets new-ticket defaults; LoadTicket fills the page from
 * loadTicket, keeping in m_unlistedDriver and m_unlistedAddDriver any driver the lists cannot
 * show. The status buttons only change lblStatus, behind a rights check. btnSave checks the
 * fields, rights and mileage, builds a TicketRecord, saves it with saveTicket, shows the returned
 * id and mails the ticket.
 */
#include "maintenance/FrmServologTicketEntry.h"

#include "core/CurrentMiles.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/MaintenanceNotices.h"
#include "core/Permissions.h"
#include "core/PickLists.h"
#include "core/ScreenWidgets.h"
#include "core/TypeAhead.h"
#include "fleet/FleetRules.h"
#include "maintenance/Clock.h"
#include "maintenance/TicketSearch.h"
#include "maintenance/TicketStore.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace maintenance {

using namespace core;

namespace {
// Top of the button row in twips, kept until a resize moves the buttons.
constexpr int kButtonsTop = 9960;
} // namespace

// Keeps the buttons 960 twips above the window's bottom; a window 960 twips high or less gives no
// position, and the buttons stay where they are.
std::optional<int> ticketButtonsTop(int windowHeight)
{
    if (windowHeight - 960 > 0)
        return windowHeight - 960;
    return std::nullopt;
}

void followWindowBottom(const QWidget* window, std::initializer_list<QPushButton*> buttons)
{
    if (window->isMinimized())
        return;
    // height() * 15 turns pixels into twips: a 700-pixel window gives 10500, so the buttons go to
    // 9540.
    if (const auto top = ticketButtonsTop(window->height() * 15))
        for (QPushButton* b : buttons)
            b->move(b->x(), platform::twips(*top));
}

FrmServologTicketEntry::FrmServologTicketEntry()
    : RecordScreen("frmServologTicketEntry")
{
    SetupControls();
    setCaption("Servolog Ticket Entry");
}

void FrmServologTicketEntry::SetupControls()
{
    // The first tab page, Ticket Info, receives the fields.
    SetupTicketInfo(
        makeRecordTabs({"Ticket Info", "Documents"}, 1, documents::HostKind::Ticket, 120, 9720).at(0));

    // Six buttons 1455 wide and 1560 apart: lefts 120, 1680, 3240, 4800, 6360 and 7920.
    int left = 120;
    auto place = [&](QPushButton* b) {
        placeAt(b, this, left, kButtonsTop, 1455, 375);
        left += 1560;
    };
    btnNew = button("btnNew", "New");
    btnOpen = button("btnOpen", "Open Ticket");
    btnClose = button("btnClose", "Close Ticket");
    btnVoid = button("btnVoid", "Void Ticket");
    btnSave = button("btnSave", "Save");
    btnExit = button("btnExit", "Exit");
    for (QPushButton* b : {btnNew, btnOpen, btnClose, btnVoid, btnSave, btnExit})
        place(b);

    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    handle(btnOpen, &QPushButton::clicked, [this] { btnOpen_Click(); });
    handle(btnClose, &QPushButton::clicked, [this] { btnClose_Click(); });
    handle(btnVoid, &QPushButton::clicked, [this] { btnVoid_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
    for (platform::PickList* list : {cmbBus, cmbDriver, cmbAddDriver, cmbPriority})
        fleet::onKeyPress(list, this, [list](int& key) { ComboAutoComplete(list, key); });
    // A choice in a driver box replaces the driver it could not show.
    connect(cmbDriver, &QComboBox::currentTextChanged, this, [this] { m_unlistedDriver.reset(); });
    connect(cmbAddDriver, &QComboBox::currentTextChanged, this, [this] { m_unlistedAddDriver.reset(); });
}

void FrmServologTicketEntry::SetupTicketInfo(QWidget* page)
{
    int top = 180;
    // Each label goes at kLabelLeft and each box at kBoxLeft; the next row starts kRow lower, or
    // height + 90 lower for a taller box.
    auto row = [&](QWidget* box, const QString& name, const QString& caption, int width, int height = 315) {
        QLabel* l = labelAt(page, "lbl" + name, caption, kLabelLeft, top, kLabelWidth, 285);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeAt(box, page, kBoxLeft, top, width, height);
        top += std::max(kRow, height + 90);
    };
    lblID = named(new QLabel, "lblID");
    lblID->setFrameShape(QFrame::Panel);
    lblID->setFrameShadow(QFrame::Sunken);
    row(lblID, "IDCaption", "ID", 1335, 285);
    showRecordIdIn(lblID);
    cmbBus = pickList("cmbBus");
    row(cmbBus, "Bus", "Bus/Trailer", 4215);
    // The id lists are hidden beside their visible lists; what matters is that each id stands at
    // the same index as its name.
    cmbBusID = placeAt(pickList("cmbBusID"), page, 6360, 180 + kRow, 600, 315);
    cmbBusID->hide();
    cmbDriver = pickList("cmbDriver");
    row(cmbDriver, "Driver", "Driver", 4215);
    cmbDriverID = placeAt(pickList("cmbDriverID"), page, 6360, 180 + 2 * kRow, 600, 315);
    cmbDriverID->hide();
    cmbAddDriver = pickList("cmbAddDriver");
    row(cmbAddDriver, "AddDriver", "Add. Driver", 4215);
    dtDate = datePicker("dtDate", "Date");
    row(dtDate, "Date", "Date", 1695);
    txtMiles = selectAllBox("txtMiles", 20);
    row(txtMiles, "Miles", "Miles", 1695, 285);
    txtLocation = selectAllBox("txtLocation", 200);
    row(txtLocation, "Location", "Location", 7455, 285);
    cmbPriority = pickList("cmbPriority");
    row(cmbPriority, "Priority", "Priority", 1695);
    lblStatus = named(new QLabel, "lblStatus");
    lblStatus->setFrameShape(QFrame::Panel);
    lblStatus->setFrameShadow(QFrame::Sunken);
    row(lblStatus, "StatusCaption", "Status", 1695, 285);
    chkEmailNotification = checkBox("chkEmailNotification", "Email Maintenance");
    // The check box carries its own caption, so it is placed by hand and the row advanced by kRow.
    placeAt(chkEmailNotification, page, kBoxLeft, top, 2400, 285);
    top += kRow;
    txtAddEmailNotify = selectAllBox("txtAddEmailNotify", 500);
    row(txtAddEmailNotify, "AddEmailNotify", "Add. Notify Email", 7455, 285);
    txtAltReplyEmail = selectAllBox("txtAltReplyEmail", 500);
    row(txtAltReplyEmail, "AltReplyEmail", "Alt. Reply Email", 7455, 285);
    lblEntered = named(new QLabel, "lblEntered");
    row(lblEntered, "EnteredCaption", "Entered", 7455, 285);
    lblEdited = named(new QLabel, "lblEdited");
    row(lblEdited, "EditedCaption", "Edited", 7455, 285);
    labelAt(page, "lblDescription", "Description", kLabelLeft, top, kLabelWidth, 285);
    // The description fills from just under its label down to 9240 twips.
    txtDescription =
        placeAt(memoBox("txtDescription", 5000), page, kLabelLeft, top + 300, 9495, 9240 - top - 300);
    fleet::tabOrder({cmbBus, cmbDriver, cmbAddDriver, dtDate, txtMiles, txtLocation, cmbPriority,
                     chkEmailNotification, txtAddEmailNotify, txtAltReplyEmail, txtDescription});
}

void FrmServologTicketEntry::Form_Load()
{
    openRecordWindow();
    // ClearTicket runs after the lists are filled and empties status and email; the new-ticket
    // defaults are then set outside guarded, as btnNew sets them.
    guarded([this] {
        FillTicketLists();
        ClearTicket();
        showRecordDocuments();
    });
    cmbPriority->setText("Medium");
    lblStatus->setText("Open");
    chkEmailNotification->setChecked(true);
}

void FrmServologTicketEntry::Form_Resize()
{
    RecordScreen::Form_Resize();
    // btnNew, btnSave and btnExit are moved to the window's bottom after the base layout.
    followWindowBottom(recordWindow(), {btnNew, btnSave, btnExit});
}

void FrmServologTicketEntry::FillTicketLists()
{
    platform::Hourglass wait;
    cmbDriver->clearItems();
    cmbAddDriver->clearItems();
    cmbDriverID->clearItems();
    // Drivers are fetched once so both driver lists share cmbDriverID's order; the additional
    // driver's id is read by its index there.
    const auto drivers = ActiveDriverEntries();
    fleet::addPaired(cmbDriver, cmbDriverID, drivers);
    QStringList names;
    for (const auto& d : drivers)
        names << d.text;
    cmbAddDriver->addItems(names);
    fleet::refillPaired(cmbBus, cmbBusID, everyBusEntry());
    documentPanel()->FillCategoryList();
    cmbPriority->addItems({"Low", "Medium", "High"});
}

void FrmServologTicketEntry::ClearTicket()
{
    lblID->clear();
    txtMiles->clear();
    txtLocation->clear();
    txtAddEmailNotify->clear();
    txtAltReplyEmail->clear();
    txtDescription->clear();
    lblStatus->clear();
    lblEntered->clear();
    lblEdited->clear();
    // Index -1 leaves each list with nothing chosen.
    for (platform::PickList* list : {cmbBus, cmbDriver, cmbAddDriver, cmbPriority})
        list->setListIndex(-1);
    // The kept drivers are dropped so a cleared form cannot save an earlier ticket's driver.
    m_unlistedDriver.reset();
    m_unlistedAddDriver.reset();
    dtDate->setDate(today());
    chkEmailNotification->setChecked(false);
}

void FrmServologTicketEntry::LoadTicket(const QString& TicketID)
{
    // loadRecord is given a clear step and a fill step; the fill step receives the numeric id.
    loadRecord(
        TicketID, [this] { ClearTicket(); },
        [this](qint64 id) {
            if (const auto t = loadTicket(id)) {
                lblID->setText(QString::number(t->id));
                // The bus is found by its id in the hidden list, whose index is the bus's index in
                // cmbBus; an id that is not listed leaves the bus box empty.
                cmbBus->setListIndex(cmbBusID->findText(QString::number(t->busId), Qt::MatchExactly));
                // An inactive driver is not in the lists: its box shows none,
                // and the save keeps it unless another is chosen.
                auto chooseDriver = [this](platform::PickList* list, const std::optional<qint64>& driver,
                                           std::optional<qint64>& unlisted) {
                    // at is -1 for no driver or for one missing from the lists.
                    const int at =
                        driver ? cmbDriverID->findText(QString::number(*driver), Qt::MatchExactly) : -1;
                    list->setListIndex(at);
                    // The id is kept only when the ticket has a driver the list cannot show. It is
                    // assigned after setListIndex, since a text change there resets the kept id
                    // through the handler connected in SetupControls.
                    unlisted = at < 0 ? driver : std::nullopt;
                };
                chooseDriver(cmbDriver, t->driverId, m_unlistedDriver);
                chooseDriver(cmbAddDriver, t->addDriverId, m_unlistedAddDriver);
                dtDate->setDate(t->ticketDate);
                txtMiles->setText(platform::NumText(t->miles));
                txtLocation->setText(t->location);
                // A priority other than the three items leaves the box empty.
                cmbPriority->setListIndex(cmbPriority->findText(t->priority, Qt::MatchExactly));
                lblStatus->setText(t->status);
                chkEmailNotification->setChecked(t->emailMaintenance);
                txtAddEmailNotify->setText(t->addNotifyEmail);
                txtAltReplyEmail->setText(t->altReplyEmail);
                txtDescription->setPlainText(t->description);
                lblEntered->setText(stampText(t->enteredBy, t->enteredDate));
                lblEdited->setText(stampText(t->editedBy, t->editedDate));
            }
        });
}

void FrmServologTicketEntry::btnNew_Click()
{
    ClearTicket();
    cmbPriority->setText("Medium");
    lblStatus->setText("Open");
    chkEmailNotification->setChecked(true);
    cmbBus->setFocus();
}

void FrmServologTicketEntry::setStatus(const QString& status)
{
    // Either right allows the change; lacking both, a message is shown and the status stays as it
    // was.
    if (!HasPermission("Servolog Ticket Status Change") && !HasPermission("Customer View")) {
        platform::MsgBox("You do not have permission to modify the status of a Ticket.", "Invalid Permission",
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    // The status is only shown here; btnSave is what stores it.
    lblStatus->setText(status);
}

void FrmServologTicketEntry::btnOpen_Click()
{
    setStatus("Open");
}

void FrmServologTicketEntry::btnClose_Click()
{
    setStatus("Closed");
}

void FrmServologTicketEntry::btnVoid_Click()
{
    setStatus("Void");
}

void FrmServologTicketEntry::btnSave_Click()
{
    if (!datesShown({dtDate}))
        return;
    // Miles are read by their whole value: "1,300" is 1300.
    const auto miles = platform::LenientNumber(txtMiles->text());
    // complete needs every required field, and the miles must be non-empty and readable as a
    // number.
    const bool complete = !cmbBus->text().isEmpty() && !txtMiles->text().isEmpty() && miles &&
                          !txtLocation->text().isEmpty() && !cmbPriority->text().isEmpty() &&
                          !lblStatus->text().isEmpty() && !txtDescription->toPlainText().isEmpty();
    // The two rights, complete and the message go to mayWriteRecord; a false result ends the save.
    if (!mayWriteRecord(
            {"Servolog Ticket Entry/Edit", "Servolog Ticket View"}, complete,
            "You must select a bus, enter a valid number of miles, location, priority, status, and "
            "description before saving."))
        return;
    // The bus id stands at the same index in cmbBusID as the chosen bus in cmbBus.
    const QString busId = cmbBusID->itemText(cmbBus->listIndex());
    // The mileage text, as typed, is checked against the chosen bus.
    if (!IsValidMileage(busId, txtMiles->text())) {
        platform::MsgBox("Invalid Mileage. Mileage must be greater than current miles.", "Invalid Miles");
        return;
    }
    platform::Hourglass wait;
    TicketRecord t;
    // An empty or non-numeric ID label gives 0, which marks a new ticket.
    t.id = idFromText(lblID->text()).value_or(0);
    const bool isNew = t.id == 0;
    t.busId = busId.toLongLong();
    auto driverAt = [this](const platform::PickList* list,
                           const std::optional<qint64>& unlisted) -> std::optional<qint64> {
        // With nothing chosen, a driver kept from loading is saved again; otherwise no driver is
        // saved.
        if (list->listIndex() < 0)
            return unlisted;
        return idFromText(cmbDriverID->itemText(list->listIndex()));
    };
    t.driverId = driverAt(cmbDriver, m_unlistedDriver);
    t.addDriverId = driverAt(cmbAddDriver, m_unlistedAddDriver);
    t.ticketDate = dtDate->date();
    t.miles = *miles;
    t.location = txtLocation->text();
    t.priority = cmbPriority->text();
    t.status = lblStatus->text();
    t.emailMaintenance = chkEmailNotification->isChecked();
    t.addNotifyEmail = txtAddEmailNotify->text();
    t.altReplyEmail = txtAltReplyEmail->text();
    t.description = txtDescription->toPlainText();
    // saveTicket also gets the miles text as typed and returns the ticket id; once shown in lblID,
    // it makes the next save of this form not new.
    lblID->setText(QString::number(saveTicket(t, txtMiles->text(), gUsername, now())));
    // Mailed once the ticket and the bus's miles are stored together.
    SendServologTicketEmail(lblID->text(), isNew);
}

void FrmServologTicketEntry::btnExit_Click()
{
    Unload();
}

} // namespace maintenance
