/*
 * Edits one bus expense: the constructor builds and connects the controls, and Form_Load reads the
 * bus and category lists. The navigator opens an expense by calling setExpenseId and then
 * FillForm, which reads the row and chooses its bus and category through hidden id lists matched
 * by index to the visible name lists. Save checks the dates, the right to save, the required
 * fields and the amount, then writes the row, clears the form and reads the lists again.
 * Form_Unload reloads the navigator's grid when the shared flag gBusExpenseNavigatorOpen shows it
 * is open, so closing this screen brings the navigator up to date.
 */
#include "fleet/FrmBusExpenseEntry.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/ScreenWidgets.h"
#include "core/TypeAhead.h"
#include "fleet/ExpenseStore.h"
#include "fleet/FleetRules.h"
#include "fleet/FleetStore.h"
#include "fleet/FrmBusExpenseNavigator.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fleet {

using namespace core;

FrmBusExpenseEntry::FrmBusExpenseEntry()
    : Screen("frmBusExpenseEntry")
{
    SetupControls();
    setCaption("Bus Expense Entry/Edit");
}

void FrmBusExpenseEntry::SetupControls()
{
    txtID = textBox("txtID");
    // The id is set only by code, from the navigator or after a save.
    txtID->setEnabled(false);
    dtDate = datePicker("dtDate", "Date");
    cmbBus = pickList("cmbBus");
    // The id list is never added to a layout, so it is given the screen as parent and hidden; it
    // holds the bus ids in cmbBus's order.
    cmbBusID = pickList("cmbBusID");
    cmbBusID->setParent(this);
    cmbBusID->hide();
    cmbCategory = pickList("cmbCategory");
    cmbCategoryID = pickList("cmbCategoryID");
    cmbCategoryID->setParent(this);
    cmbCategoryID->hide();
    txtDesc = memoBox("txtDesc", 500);
    txtDesc->setFixedHeight(platform::twips(1200));
    txtAmount = moneyBox("txtAmount");
    chkBillable = checkBox("chkBillable", "Billable");
    lblEnteredBy = named(new QLabel, "lblEnteredBy");
    lblEnteredDate = named(new QLabel, "lblEnteredDate");
    btnDelete = button("btnDelete", "Delete");
    btnNew = button("btnNew", "New");
    btnSave = button("btnSave", "Save");
    btnExit = button("btnExit", "Exit");

    auto* fields = new QGridLayout;
    int row = 0;
    // Puts the caption in column 0 and the box in column 1 across span columns, then moves to the
    // next row.
    auto add = [&](const QString& caption, QWidget* box, int span = 2) {
        fields->addWidget(rightLabel(caption), row, 0);
        fields->addWidget(box, row++, 1, 1, span);
    };
    add("ID", txtID, 1);
    add("Date", dtDate, 1);
    add("Bus", cmbBus);
    add("Category", cmbCategory);
    // The caption is aligned to the top because the description box is tall.
    fields->addWidget(rightLabel("Description"), row, 0, Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(txtDesc, row++, 1, 1, 2);
    add("Amount", txtAmount, 1);
    fields->addWidget(chkBillable, row++, 1);
    add("Entered By", lblEnteredBy);
    add("Entered Date", lblEnteredDate);
    // Only column 2 stretches, so boxes spanning one column keep their width while wider ones
    // grow.
    fields->setColumnStretch(2, 1);
    for (QWidget* w :
         {static_cast<QWidget*>(txtID), static_cast<QWidget*>(dtDate), static_cast<QWidget*>(txtAmount)})
        w->setMinimumWidth(platform::twips(1695));
    cmbBus->setMinimumWidth(platform::twips(3600));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnDelete, btnNew, btnSave, btnExit})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addStretch();
    tabOrder(
        {dtDate, cmbBus, cmbCategory, txtDesc, txtAmount, chkBillable, btnDelete, btnNew, btnSave, btnExit});

    // Typing in either list is completed against its entries.
    onKeyPress(cmbBus, this, [this](int& key) { cmbBus_KeyPress(key); });
    onKeyPress(cmbCategory, this, [this](int& key) { cmbCategory_KeyPress(key); });
    handle(btnDelete, &QPushButton::clicked, [this] { btnDelete_Click(); });
    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmBusExpenseEntry::Form_Load()
{
    moveToTopLeft();
    // The first opening keeps the controls as made: Billable unticked.
    guarded([this] { FillLists(); });
}

void FrmBusExpenseEntry::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // The flag is set by the navigator while it is open; without it no search for the navigator is
    // made.
    if (!gBusExpenseNavigatorOpen)
        return;
    if (auto* navigator = Screens::find<FrmBusExpenseNavigator>("frmBusExpenseNavigator"))
        guarded([navigator] { navigator->ReloadGrid(); });
}

// Rereads the lists without touching the date, so FillForm can call it and keep the expense's
// date.
void FrmBusExpenseEntry::fillPickLists()
{
    refillPaired(cmbCategory, cmbCategoryID, expenseCategoryEntries());
    refillPaired(cmbBus, cmbBusID, busEntries());
}

void FrmBusExpenseEntry::FillLists()
{
    platform::Hourglass wait;
    fillPickLists();
    // FillLists also resets the date to today, which Save relies on after clearing.
    dtDate->setDate(QDate::currentDate());
}

void FrmBusExpenseEntry::ClearForm()
{
    txtID->clear();
    dtDate->setDate(QDate::currentDate());
    cmbBus->setListIndex(-1);
    cmbCategory->setListIndex(-1);
    txtDesc->clear();
    txtAmount->setText(QString());
    // A new expense starts as billable.
    chkBillable->setChecked(true);
    lblEnteredBy->clear();
    lblEnteredDate->clear();
}

void FrmBusExpenseEntry::setExpenseId(const QString& id)
{
    txtID->setText(id);
}

bool FrmBusExpenseEntry::chooseById(platform::PickList* names, platform::PickList* ids,
                                    const std::optional<qint64>& id)
{
    // No id gives index -1, which clears the choice in both lists.
    const int at = id ? ids->ids().indexOf(QString::number(*id)) : -1;
    ids->setListIndex(at);
    names->setListIndex(at);
    // True when the id was found or there was none; for example, id 42 missing from the list gives
    // -1, two cleared lists and false.
    return at >= 0 || !id;
}

void FrmBusExpenseEntry::FillForm()
{
    const auto id = idFromText(txtID->text());
    const auto e = id ? loadExpense(*id) : std::nullopt;
    if (!e) {
        ClearForm();
        return;
    }
    dtDate->setDate(e->expenseDate);
    // A bus or category added at another workstation since the lists were read: read them again.
    if (!chooseById(cmbBus, cmbBusID, e->busId) || !chooseById(cmbCategory, cmbCategoryID, e->categoryId)) {
        fillPickLists();
        // The results are not checked: an id still missing after the reread leaves that list with
        // nothing chosen.
        chooseById(cmbBus, cmbBusID, e->busId);
        chooseById(cmbCategory, cmbCategoryID, e->categoryId);
    }
    txtDesc->setPlainText(e->description);
    txtAmount->setText(platform::NumText(e->amount));
    chkBillable->setChecked(e->billable);
    lblEnteredBy->setText(e->enteredBy);
    lblEnteredDate->setText(platform::FormatGeneralDate(e->dateEntered));
}

void FrmBusExpenseEntry::cmbBus_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(cmbBus, KeyAscii);
}

void FrmBusExpenseEntry::cmbCategory_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(cmbCategory, KeyAscii);
}

void FrmBusExpenseEntry::btnNew_Click()
{
    ClearForm();
    dtDate->setFocus();
}

void FrmBusExpenseEntry::btnSave_Click()
{
    if (!datesShown({dtDate}))
        return;
    if (!maySave("Bus Expense Entry/Edit"))
        return;
    if (cmbBus->text().isEmpty() || cmbCategory->text().isEmpty() || txtDesc->toPlainText().isEmpty()) {
        refuseRequired("Bus, Category, and Description fields are required before saving.");
        return;
    }
    // An empty amount is 0; text that is no amount is refused, never stored as 0.
    const QString amountText = txtAmount->text().trimmed();
    // Example: "" gives 0, and text LenientNumber cannot read gives no value and is refused.
    const auto amount = amountText.isEmpty() ? std::optional<double>(0) : platform::LenientNumber(amountText);
    if (!amount) {
        platform::MsgBox("Amount must be a number.", "Invalid Entry");
        return;
    }
    ExpenseRecord e;
    e.id = idFromText(txtID->text()).value_or(0);
    e.expenseDate = dtDate->date();
    // Each id is read from the hidden list at the index of the chosen name.
    e.busId = chosenId(cmbBus, cmbBusID);
    e.categoryId = chosenId(cmbCategory, cmbCategoryID);
    e.description = txtDesc->toPlainText();
    e.amount = *amount;
    e.billable = chkBillable->isChecked();
    // A row deleted at another workstation throws here and keeps the fields.
    txtID->setText(QString::number(saveExpense(e, gUsername, QDateTime::currentDateTime())));
    ClearForm();
    FillLists();
}

void FrmBusExpenseEntry::btnDelete_Click()
{
    const auto id = idFromText(txtID->text());
    // With no expense loaded the button does nothing and shows no message.
    if (!id)
        return;
    // The navigator opens this screen for users who may only look at expenses.
    if (!mayDelete("Bus Expense Entry/Edit"))
        return;
    if (!confirmDelete("Are you sure you want to permanently delete the selected Bus Expense?"))
        return;
    deleteExpense(*id);
    // The navigator's grid still shows the deleted row until it is reloaded, for example when this
    // screen is closed.
    ClearForm();
}

void FrmBusExpenseEntry::btnExit_Click()
{
    Unload();
}

} // namespace fleet
