/*
 * Edits expense categories on a plain Screen, so it keeps its own chooser: a visible name list
 * over a hidden id list filled side by side, then ID, name and notes in a group box. Choosing a
 * name loads the category into the fields, and New empties them. Save checks the right, then the
 * name, stores the category and shows its returned id before clearing the form and refilling the
 * list. Delete needs a chosen category, the delete right and a confirmation, and is refused with a
 * message when the store reports the category in use.
 */
#include "fleet/FrmExpenseCategoryEntry.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/ScreenWidgets.h"
#include "fleet/ExpenseStore.h"
#include "fleet/FleetRules.h"
#include "fleet/FleetStore.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace fleet {

using namespace core;

FrmExpenseCategoryEntry::FrmExpenseCategoryEntry()
    : Screen("frmExpenseCategoryEntry")
{
    SetupControls();
    setCaption("Expense Category Entry");
}

void FrmExpenseCategoryEntry::SetupControls()
{
    cmbDriver = pickList("cmbDriver");
    cmbDriver->setMinimumWidth(platform::twips(3600));
    // No key handler of its own: a typed letter chooses the first name beginning with it.
    cmbDriver->setTypeAheadEnabled(false);
    // The id list is hidden and parented to the screen; refillPaired keeps it aligned with
    // cmbDriver, so chosenId reads the id at the name's position.
    cmbDriverID = pickList("cmbDriverID");
    cmbDriverID->setParent(this);
    cmbDriverID->hide();
    txtID = textBox("txtID");
    txtID->setEnabled(false);
    txtID->setMaximumWidth(platform::twips(1335));
    txtName = selectAllBox("txtName", 100);
    txtNote = memoBox("txtNote", 500);
    txtNote->setFixedHeight(platform::twips(1200));
    btnDelete = button("btnDelete", "Delete");
    btnNew = button("btnNew", "New");
    btnSave = button("btnSave", "Save");
    btnExit = button("btnExit", "Exit");

    auto* info = named(new QGroupBox("Category Info"), "Frame1");
    auto* fields = new QGridLayout(info);
    fields->addWidget(rightLabel("ID"), 0, 0);
    fields->addWidget(txtID, 0, 1);
    fields->addWidget(rightLabel("Name"), 1, 0);
    fields->addWidget(txtName, 1, 1);
    fields->addWidget(rightLabel("Notes"), 2, 0, Qt::AlignRight | Qt::AlignTop);
    fields->addWidget(txtNote, 2, 1);
    fields->setColumnStretch(1, 1);

    layOutChooserEditor(this, "Select Category", cmbDriver, info, {btnDelete, btnNew, btnSave, btnExit});
    tabOrder({cmbDriver, txtName, txtNote, btnDelete, btnNew, btnSave, btnExit});

    handle(cmbDriver, &platform::PickList::clicked, [this] { cmbDriver_Click(); });
    // The name is selected whenever it gets the focus, whatever brought the focus there.
    connect(txtName, &platform::SelectAllLineEdit::gotFocus, this, [this] { txtName_GotFocus(); });
    handle(btnDelete, &QPushButton::clicked, [this] { btnDelete_Click(); });
    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmExpenseCategoryEntry::Form_Load()
{
    moveToTopLeft();
    guarded([this] { FillLists(); });
}

void FrmExpenseCategoryEntry::FillLists()
{
    platform::Hourglass wait;
    refillPaired(cmbDriver, cmbDriverID, expenseCategoryEntries());
}

void FrmExpenseCategoryEntry::FillForm()
{
    // If no name is chosen, or no category exists under the id, the fields are emptied.
    const auto id = chosenId(cmbDriver, cmbDriverID);
    const auto category = id ? loadExpenseCategory(*id) : std::nullopt;
    if (!category) {
        ClearForm();
        return;
    }
    txtID->setText(QString::number(category->id));
    txtName->setText(category->name);
    txtNote->setPlainText(category->notes);
}

void FrmExpenseCategoryEntry::ClearForm()
{
    txtID->clear();
    txtName->clear();
    txtNote->clear();
}

void FrmExpenseCategoryEntry::cmbDriver_Click()
{
    FillForm();
}

void FrmExpenseCategoryEntry::txtName_GotFocus()
{
    txtName->selectAll();
}

void FrmExpenseCategoryEntry::btnNew_Click()
{
    cmbDriver->setListIndex(-1);
    txtID->clear();
    ClearForm();
    txtName->setFocus();
}

void FrmExpenseCategoryEntry::btnSave_Click()
{
    // The right is checked before the name, so a user who may not save never sees the
    // required-name message.
    if (!maySave("Expense Category Entry/Edit"))
        return;
    if (txtName->text().isEmpty()) {
        refuseRequired("Category Name is required before saving.");
        return;
    }
    ExpenseCategoryRecord c;
    // An empty ID, as after New, gives 0.
    c.id = idFromText(txtID->text()).value_or(0);
    c.name = txtName->text();
    c.notes = txtNote->toPlainText();
    // A row deleted at another workstation throws here and keeps the fields.
    txtID->setText(QString::number(saveExpenseCategory(c, gUsername, QDateTime::currentDateTime())));
    // Drops the selection and the fields and refills the list, so the saved name appears in it.
    cmbDriver->setListIndex(-1);
    ClearForm();
    FillLists();
}

void FrmExpenseCategoryEntry::btnDelete_Click()
{
    const auto id = chosenId(cmbDriver, cmbDriverID);
    // With nothing chosen the button does nothing, not even the permission check.
    if (!id)
        return;
    // A user who may only view the categories may not delete one either.
    if (!mayDelete("Expense Category Entry/Edit"))
        return;
    if (!confirmDelete("Are you sure you want to permanently delete the selected Expense Category?"))
        return;
    // A false result means the store kept the category because an expense uses it; the list is
    // left as it was.
    if (!deleteExpenseCategory(*id)) {
        platform::MsgBox("This Expense Category has been used in atleast one expense. It cannot be deleted.",
                         "Cannot Delete");
        return;
    }
    cmbDriver->setListIndex(-1);
    ClearForm();
    FillLists();
}

void FrmExpenseCategoryEntry::btnExit_Click()
{
    Unload();
}

} // namespace fleet
