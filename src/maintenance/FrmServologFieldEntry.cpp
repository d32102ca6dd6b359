/*
 * A screen for maintaining the maintenance field definitions: a chooser list, a hidden list
 * holding the matching ids, and an editor for name, category and type. Picking a field loads it by
 * the id paired with the chosen entry. New clears the editor, so the next Save sends id 0 and a
 * field is added. Save and Delete both drop the choice, clear the editor and refill every list, so
 * the lists show what is stored.
 */
#include "maintenance/FrmServologFieldEntry.h"

#include "core/Lookups.h"
#include "core/ScreenWidgets.h"
#include "core/TypeAhead.h"
#include "fleet/FleetRules.h"
#include "maintenance/ServologStore.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace maintenance {

using namespace core;

FrmServologFieldEntry::FrmServologFieldEntry()
    : Screen("frmServologFieldEntry")
{
    SetupControls();
    setCaption("Servolog Field Entry");
}

void FrmServologFieldEntry::SetupControls()
{
    cmbField = pickList("cmbField");
    cmbField->setMinimumWidth(platform::twips(4200));
    // cmbFieldID is never shown. refillPaired keeps it in step with cmbField, and chosenId reads
    // the id that matches cmbField's choice from it.
    cmbFieldID = pickList("cmbFieldID");
    cmbFieldID->setParent(this);
    cmbFieldID->hide();
    txtID = textBox("txtID");
    // The ID box is display only; it changes only through LoadField, ClearField and Save.
    txtID->setEnabled(false);
    txtID->setMaximumWidth(platform::twips(1335));
    txtName = selectAllBox("txtName", 100);
    cmbCategory = named(new QComboBox, "cmbCategory");
    cmbCategory->setEditable(true);
    // A new category is typed whole: no completion from the list.
    cmbCategory->setCompleter(nullptr);
    // A typed category is not added to the list; the list is rebuilt from fieldCategories on each
    // refill.
    cmbCategory->setInsertPolicy(QComboBox::NoInsert);
    cmbType = pickList("cmbType");
    btnDelete = button("btnDelete", "Delete");
    btnNew = button("btnNew", "New");
    btnSave = button("btnSave", "Save");
    btnExit = button("btnExit", "Exit");

    auto* info = named(new QGroupBox("Field Info"), "Frame1");
    auto* fields = new QGridLayout(info);
    fields->addWidget(rightLabel("ID"), 0, 0);
    fields->addWidget(txtID, 0, 1, Qt::AlignLeft);
    fields->addWidget(rightLabel("Name"), 1, 0);
    fields->addWidget(txtName, 1, 1);
    fields->addWidget(rightLabel("Category"), 2, 0);
    fields->addWidget(cmbCategory, 2, 1);
    fields->addWidget(rightLabel("Type"), 3, 0);
    fields->addWidget(cmbType, 3, 1);
    fields->setColumnStretch(1, 1);

    layOutChooserEditor(this, "Select Field", cmbField, info, {btnDelete, btnNew, btnSave, btnExit});
    // Sets the keyboard order: the chooser, then the editor fields, then the buttons from Delete
    // to Exit.
    fleet::tabOrder({cmbField, txtName, cmbCategory, cmbType, btnDelete, btnNew, btnSave, btnExit});

    handle(cmbField, &platform::PickList::clicked, [this] { cmbField_Click(); });
    fleet::onKeyPress(cmbField, this, [this](int& key) { cmbField_KeyPress(key); });
    fleet::onKeyPress(cmbType, this, [this](int& key) { cmbType_KeyPress(key); });
    connect(txtName, &platform::SelectAllLineEdit::gotFocus, this, [this] { txtName_GotFocus(); });
    handle(btnDelete, &QPushButton::clicked, [this] { btnDelete_Click(); });
    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmServologFieldEntry::Form_Load()
{
    moveToTopLeft();
    guarded([this] { FillFieldLists(); });
}

void FrmServologFieldEntry::FillFieldLists()
{
    platform::Hourglass wait;
    fleet::refillPaired(cmbField, cmbFieldID, fieldEntries());
    cmbCategory->clear();
    cmbCategory->addItems(fieldCategories());
    // Nothing is preselected after a refill, and the edit text is emptied so no earlier category
    // stays in the box.
    cmbCategory->setCurrentIndex(-1);
    cmbCategory->setEditText(QString());
    cmbType->clearItems();
    cmbType->addItems(fieldTypes());
}

void FrmServologFieldEntry::LoadField()
{
    const auto id = fleet::chosenId(cmbField, cmbFieldID);
    // With no choice, or an id that has no stored field, the editor is cleared instead of filled.
    const auto field = id ? loadField(*id) : std::nullopt;
    if (!field) {
        ClearField();
        return;
    }
    txtID->setText(QString::number(field->id));
    txtName->setText(field->name);
    cmbCategory->setEditText(field->category);
    // The stored type must match exactly; a type that is not in the list gives -1, which leaves no
    // type selected.
    cmbType->setListIndex(cmbType->findText(field->fieldType, Qt::MatchExactly));
}

void FrmServologFieldEntry::ClearField()
{
    txtID->clear();
    txtName->clear();
    cmbCategory->setEditText(QString());
    cmbType->setListIndex(-1);
}

void FrmServologFieldEntry::cmbField_Click()
{
    LoadField();
}

void FrmServologFieldEntry::cmbField_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(cmbField, KeyAscii);
}

void FrmServologFieldEntry::cmbType_KeyPress(int& KeyAscii)
{
    ComboAutoComplete(cmbType, KeyAscii);
}

void FrmServologFieldEntry::txtName_GotFocus()
{
    txtName->selectAll();
}

void FrmServologFieldEntry::btnNew_Click()
{
    // Dropping the chooser's selection means Delete finds no id until a field is chosen again.
    cmbField->setListIndex(-1);
    ClearField();
    txtName->setFocus();
}

void FrmServologFieldEntry::btnSave_Click()
{
    // The permission check comes before the required-field check, so a user without the right
    // never sees the required-fields message.
    if (!fleet::maySave("Servolog Field Entry/Edit"))
        return;
    FieldDefinition f;
    f.name = txtName->text();
    // On an editable combo, currentText is the typed text, so a new category can be saved as
    // typed.
    f.category = cmbCategory->currentText();
    f.fieldType = cmbType->text();
    if (f.name.isEmpty() || f.category.isEmpty() || f.fieldType.isEmpty()) {
        // The focus stays where it was.
        platform::MsgBox("Field Name, Category, and Type are required before saving.", "Required Fields");
        return;
    }
    // An empty ID box gives 0, so saveField adds a field; any other value updates that field. The
    // returned id is shown only until ClearField empties the box two lines later.
    f.id = idFromText(txtID->text()).value_or(0);
    txtID->setText(QString::number(saveField(f)));
    cmbField->setListIndex(-1);
    ClearField();
    FillFieldLists();
}

void FrmServologFieldEntry::btnDelete_Click()
{
    const auto id = fleet::chosenId(cmbField, cmbFieldID);
    if (!id)
        return;
    if (!fleet::confirmDelete("Are you sure you want to permanently delete the selected Servolog Field?"))
        return;
    // deleteField returns false when it refuses, and the message tells the user the field is in
    // use on at least one bus or trailer.
    if (!deleteField(*id)) {
        platform::MsgBox("This Servolog Field has been used on atleast one Bus/Trailer. It cannot be deleted.",
                         "Cannot Delete");
        return;
    }
    // Clearing and refilling takes the deleted field out of the chooser.
    cmbField->setListIndex(-1);
    ClearField();
    FillFieldLists();
}

void FrmServologFieldEntry::btnExit_Click()
{
    Unload();
}

} // namespace maintenance
