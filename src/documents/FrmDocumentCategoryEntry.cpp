/*
 * Runs the document category maintenance screen. Picking a category fills its ID and Name, New
 * clears the fields for a fresh entry, Save stores the typed name with the shown ID, and Delete
 * removes the picked category when no document uses it. Two pick lists are kept in step: the
 * visible one holds names, and a hidden one holds each category's id at the same index. Every
 * lookup therefore reads the id from the hidden list at the visible list's index. After a save or
 * delete, the pick and fields are cleared and both lists are reloaded.
 */
#include "documents/FrmDocumentCategoryEntry.h"

#include "core/Errors.h"
#include "core/Lookups.h"
#include "core/Permissions.h"
#include "core/ScreenWidgets.h"
#include "core/TypeAhead.h"
#include "documents/DocumentStore.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace documents {

namespace {

// Saving and deleting both check this one permission name.
const char kPermission[] = "Document Category Entry/Edit";

} // namespace

FrmDocumentCategoryEntry::FrmDocumentCategoryEntry()
    : Screen("frmDocumentCategoryEntry")
{
    SetupControls();
    setCaption("Document Category Entry");
}

void FrmDocumentCategoryEntry::SetupControls()
{
    using namespace core;
    cmbCategory = pickList("cmbCategory");
    cmbCategory->setMinimumWidth(260);
    // The id list is parented to the screen but never laid out. FillLists gives it the same order
    // as cmbCategory.
    cmbCategoryID = pickList("cmbCategoryID");
    cmbCategoryID->setParent(this);
    cmbCategoryID->hide();
    txtID = textBox("txtID");
    makeReadOnly(txtID);
    txtName = selectAllBox("txtName", 100);

    auto* info = named(new QGroupBox("Category Info"), "fraCategoryInfo");
    auto* fields = new QGridLayout(info);
    fields->addWidget(label("ID"), 0, 0);
    fields->addWidget(txtID, 0, 1);
    fields->addWidget(label("Name"), 1, 0);
    fields->addWidget(txtName, 1, 1);
    fields->setColumnStretch(1, 1);

    btnNew = button("btnNew", "New");
    btnSave = button("btnSave", "Save");
    btnDelete = button("btnDelete", "Delete");
    btnExit = button("btnExit", "Exit");
    layOutChooserEditor(this, "Category", cmbCategory, info, {btnNew, btnSave, btnDelete, btnExit}, ButtonsAt::Left);

    handle(cmbCategory, &platform::PickList::clicked, [this] { cmbCategory_Click(); });
    // Every key is marked swallowed once the type-ahead handler has seen it.
    connect(cmbCategory, &platform::PickList::keyPressed, this, [this](int key, bool& swallow) {
        cmbCategory_KeyPress(key);
        swallow = true;
    });
    connect(txtName, &platform::SelectAllLineEdit::gotFocus, this, [this] { txtName_GotFocus(); });
    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnDelete, &QPushButton::clicked, [this] { btnDelete_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmDocumentCategoryEntry::Form_Load()
{
    moveToTopLeft();
    core::guarded([this] { FillLists(); });
}

void FrmDocumentCategoryEntry::FillLists()
{
    platform::Hourglass wait;
    cmbCategory->clearItems();
    cmbCategoryID->clearItems();
    // Filling both lists in the same loop keeps index i of the name list matched to the id at
    // index i of the hidden list.
    for (const Category& c : categories()) {
        const QString id = QString::number(c.id);
        cmbCategory->addItem(c.name, id);
        cmbCategoryID->addItem(id, id);
    }
}

void FrmDocumentCategoryEntry::FillForm()
{
    // An empty pick, an id text that is not a number, or a category that no longer exists all
    // clear the fields instead of leaving earlier values shown.
    if (cmbCategory->text().isEmpty()) {
        ClearForm();
        return;
    }
    const auto id = core::idFromText(cmbCategoryID->itemText(cmbCategory->listIndex()));
    const auto row = id ? category(*id) : std::nullopt;
    if (!row) {
        ClearForm();
        return;
    }
    txtID->setText(QString::number(row->id));
    txtName->setText(row->name);
}

void FrmDocumentCategoryEntry::ClearForm()
{
    txtID->clear();
    txtName->clear();
}

void FrmDocumentCategoryEntry::cmbCategory_Click()
{
    FillForm();
}

void FrmDocumentCategoryEntry::cmbCategory_KeyPress(int& KeyAscii)
{
    core::ComboAutoComplete(cmbCategory, KeyAscii);
}

void FrmDocumentCategoryEntry::txtName_GotFocus()
{
    txtName->selectAll();
}

void FrmDocumentCategoryEntry::btnNew_Click()
{
    // Index -1 leaves no category picked, and the cleared ID field means the next save sends no
    // id.
    cmbCategory->setListIndex(-1);
    ClearForm();
    txtName->setFocus();
}

void FrmDocumentCategoryEntry::btnSave_Click()
{
    using namespace platform;
    if (!core::HasPermission(kPermission)) {
        MsgBox("You do not have permission to save this record.", "Invalid Permission", MsgButtons::OK,
               MsgIcon::Exclamation);
        return;
    }
    if (txtName->text().isEmpty()) {
        MsgBox("Name is required before saving.", "Required Fields");
        return;
    }
    // A rename of a category deleted elsewhere throws here and keeps the fields.
    const qint64 id = saveCategory(core::idFromText(txtID->text()), txtName->text());
    txtID->setText(QString::number(id));
    cmbCategory->setListIndex(-1);
    ClearForm();
    // Reloading both lists shows a new or renamed category, and it keeps the two lists' indexes
    // matched.
    FillLists();
}

void FrmDocumentCategoryEntry::btnDelete_Click()
{
    using namespace platform;
    // With nothing picked, Delete does nothing and shows no message.
    if (cmbCategory->text().isEmpty())
        return;
    if (!core::HasPermission(kPermission)) {
        MsgBox("You do not have permission to delete this record.", "Invalid Permission", MsgButtons::OK,
               MsgIcon::Exclamation);
        return;
    }
    if (MsgBox("Are you sure you want to permanently delete the selected Document Category?",
               "Delete Confirmation", MsgButtons::YesNo) != MsgResult::Yes)
        return;
    // The id is read only after the confirmation. An unreadable id ends the delete without a
    // message.
    const auto id = core::idFromText(cmbCategoryID->itemText(cmbCategory->listIndex()));
    if (!id)
        return;
    // A category still used by any document is refused, so no document is left filed under a
    // removed category.
    if (documentsInCategory(*id) != 0) {
        MsgBox("This Document Category has been used on atleast one Document. It cannot be deleted.",
               "Cannot Delete");
        return;
    }
    deleteCategory(*id);
    cmbCategory->setListIndex(-1);
    ClearForm();
    FillLists();
}

void FrmDocumentCategoryEntry::btnExit_Click()
{
    Unload();
}

} // namespace documents
