/*
 * A screen for entering or editing one action on a maintenance ticket, with a Documents tab.
 * SetTicketID begins a blank action for a ticket, and LoadAction fills the controls through
 * loadAction. btnSave_Click checks the date, the permissions and the required text, reads the
 * amount, and writes an ActionRecord with saveAction. It then shows the returned id and sends the
 * action email. The ID label carries the record state between these calls: while it is empty, the
 * next save adds a new row.
 */
#include "maintenance/FrmServologActionEntry.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/MaintenanceNotices.h"
#include "core/ScreenWidgets.h"
#include "maintenance/ActionStore.h"
#include "maintenance/Clock.h"
#include "maintenance/FrmServologTicketEntry.h"
#include "maintenance/TicketSearch.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace maintenance {

using namespace core;

FrmServologActionEntry::FrmServologActionEntry()
    : RecordScreen("frmServologActionEntry")
{
    SetupControls();
    setCaption("Servolog Action Entry");
}

void FrmServologActionEntry::SetupControls()
{
    // Only the first tab page, "Action Info", gets controls here; at(0) picks it.
    SetupActionInfo(
        makeRecordTabs({"Action Info", "Documents"}, 1, documents::HostKind::Action, 120, 9720).at(0));
    btnSave = placeAt(button("btnSave", "Save"), this, 7440, 9960, 1215, 375);
    btnExit = placeAt(button("btnExit", "Exit"), this, 8760, 9960, 1215, 375);
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmServologActionEntry::SetupActionInfo(QWidget* page)
{
    int top = 180;
    // Each call puts a right-aligned caption at kLabelLeft and the control at kBoxLeft on the same
    // line. It then moves top down by the larger of kRow and the control height plus 90, so the
    // 315-high date picker advances top by max(kRow, 405).
    auto row = [&](QWidget* box, const QString& name, const QString& caption, int width, int height = 285) {
        QLabel* l = labelAt(page, "lbl" + name, caption, kLabelLeft, top, kLabelWidth, 285);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        placeAt(box, page, kBoxLeft, top, width, height);
        top += std::max(kRow, height + 90);
    };
    // Values the user does not type, such as the ID and Ticket ID, are shown as sunken panel
    // labels instead of edit boxes.
    auto display = [](const QString& name) {
        auto* l = named(new QLabel, name);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        return l;
    };
    lblID = display("lblID");
    row(lblID, "IDCaption", "ID", 1335);
    showRecordIdIn(lblID);
    lblTicketID = display("lblTicketID");
    row(lblTicketID, "TicketIDCaption", "Ticket ID", 1335);
    dtDate = datePicker("dtDate", "Date");
    row(dtDate, "Date", "Date", 1695, 315);
    chkEmailNotification = checkBox("chkEmailNotification", "Email Driver");
    // The check boxes carry their own text and have no caption, so they are placed directly and
    // top moves down by one kRow.
    placeAt(chkEmailNotification, page, kBoxLeft, top, 2400, 285);
    top += kRow;
    txtAddEmailNotify = selectAllBox("txtAddEmailNotify", 500);
    row(txtAddEmailNotify, "AddEmailNotify", "Add. Notify Email", 7455);
    chkBillable = checkBox("chkBillable", "Billable");
    placeAt(chkBillable, page, kBoxLeft, top, 2400, 285);
    top += kRow;
    txtAmount = moneyBox("txtAmount");
    row(txtAmount, "Amount", "Exp. Amount", 1695);
    lblEntered = named(new QLabel, "lblEntered");
    row(lblEntered, "EnteredCaption", "Entered", 7455);
    lblEdited = named(new QLabel, "lblEdited");
    row(lblEdited, "EditedCaption", "Edited", 7455);
    labelAt(page, "lblDescription", "Description", kLabelLeft, top, kLabelWidth, 285);
    // The description fills the rest of the page. It starts 300 below its caption and its height
    // is 9240 minus that start, so it always ends at 9240, wherever the rows above finished.
    txtDescription =
        placeAt(memoBox("txtDescription", 5000), page, kLabelLeft, top + 300, 9495, 9240 - top - 300);
}

void FrmServologActionEntry::Form_Load()
{
    openRecordWindow();
    guarded([this] {
        FillCategoryList();
        ClearAction();
        showRecordDocuments();
    });
    // This runs after ClearAction, which unchecks Email Driver, so a freshly loaded screen shows
    // Email Driver checked.
    chkEmailNotification->setChecked(true);
}

void FrmServologActionEntry::Form_Resize()
{
    RecordScreen::Form_Resize();
    followWindowBottom(recordWindow(), {btnSave, btnExit});
}

void FrmServologActionEntry::FillCategoryList()
{
    platform::Hourglass wait;
    documentPanel()->FillCategoryList();
}

void FrmServologActionEntry::ClearAction()
{
    lblID->clear();
    lblTicketID->clear();
    txtAddEmailNotify->clear();
    lblEntered->clear();
    lblEdited->clear();
    txtDescription->clear();
    dtDate->setDate(today());
    chkEmailNotification->setChecked(false);
    chkBillable->setChecked(false);
    txtAmount->setText("0");
}

void FrmServologActionEntry::SetTicketID(const QString& TicketID)
{
    // Clearing first removes any earlier action's ID, so the next save adds a new action for this
    // ticket.
    ClearAction();
    lblTicketID->setText(TicketID);
    dtDate->setFocus();
}

void FrmServologActionEntry::LoadAction(const QString& ActionID)
{
    // Passes loadRecord a clearing step and a filling step that receives the numeric id; according
    // to the header, an empty id only clears.
    loadRecord(
        ActionID, [this] { ClearAction(); },
        [this](qint64 id) {
            if (const auto a = loadAction(id)) {
                lblID->setText(QString::number(a->id));
                lblTicketID->setText(QString::number(a->ticketId));
                dtDate->setDate(a->actionDate);
                chkEmailNotification->setChecked(a->emailDriver);
                txtAddEmailNotify->setText(a->addNotifyEmail);
                chkBillable->setChecked(a->billable);
                // The stored number is shown as plain number text in the money box.
                txtAmount->setText(platform::NumText(a->amount));
                txtDescription->setPlainText(a->description);
                lblEntered->setText(stampText(a->enteredBy, a->enteredDate));
                lblEdited->setText(stampText(a->editedBy, a->editedDate));
            }
        });
}

void FrmServologActionEntry::btnSave_Click()
{
    // The save stops unless datesShown accepts the date control.
    if (!datesShown({dtDate}))
        return;
    // Both a ticket id and a description are required, and the two permission names decide whether
    // the write is allowed.
    if (!mayWriteRecord({"Servolog Action Entry/Edit", "Servolog Action View"},
                        !lblTicketID->text().isEmpty() && !txtDescription->toPlainText().isEmpty(),
                        "You must enter a ticket and  description before saving."))
        return;
    const QString amountText = txtAmount->text().trimmed();
    // A blank amount counts as 0. Otherwise LenientNumber also reads grouping and currency signs,
    // so "$1,000.50" is saved as 1000.5, and text it cannot read stops the save with a message.
    const auto amount =
        amountText.isEmpty() ? std::optional<double>(0.0) : platform::LenientNumber(amountText);
    if (!amount) {
        platform::MsgBox("Amount must be a number.", "Invalid Entry");
        return;
    }
    ActionRecord a;
    a.id = idFromText(lblID->text()).value_or(0);
    // isNew is taken before saving, because the ID label is overwritten with the returned id and
    // the email call needs to know whether the action was just added.
    const bool isNew = a.id == 0;
    a.ticketId = lblTicketID->text().toLongLong();
    a.actionDate = dtDate->date();
    a.emailDriver = chkEmailNotification->isChecked();
    a.addNotifyEmail = txtAddEmailNotify->text();
    a.billable = chkBillable->isChecked();
    a.amount = *amount;
    a.description = txtDescription->toPlainText();
    // Showing the returned id means a second Save on the same screen changes this row instead of
    // adding another.
    lblID->setText(QString::number(saveAction(a, gUsername, now())));
    SendServologActionEmail(lblID->text(), isNew);
}

void FrmServologActionEntry::btnExit_Click()
{
    Unload();
}

} // namespace maintenance
