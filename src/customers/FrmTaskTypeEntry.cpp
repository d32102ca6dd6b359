/*
 * Adds task type names. The editable combo box lists the existing types from TaskStore, and
 * whatever text it holds is what gets saved. Form_Load fills the list. Each save checks permission
 * and a non-blank name, then hands the text to addTaskType, refills the list and empties the edit
 * text, so the next name starts blank.
 */
#include "customers/FrmTaskTypeEntry.h"

#include "core/Permissions.h"
#include "core/ScreenWidgets.h"
#include "customers/TaskStore.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace customers {

FrmTaskTypeEntry::FrmTaskTypeEntry()
    : Screen("frmTaskTypeEntry")
{
    cmbCategory = core::named(new QComboBox, "cmbCategory");
    cmbCategory->setEditable(true);
    // NoInsert keeps Enter from putting the typed text into the list; a new name reaches the list
    // only through a save followed by FillLists.
    cmbCategory->setInsertPolicy(QComboBox::NoInsert);
    cmbCategory->setCompleter(nullptr);
    cmbCategory->setMinimumWidth(platform::twips(3600));
    btnSave = core::button("btnSave", "Save");
    btnExit = core::button("btnExit", "Exit");

    auto* row = new QHBoxLayout;
    row->addWidget(core::label("Task Type Name"));
    row->addWidget(cmbCategory, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);
    auto* page = new QVBoxLayout(this);
    page->addLayout(row);
    page->addStretch();
    page->addLayout(buttons);
    setCaption("Task Type Entry");

    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmTaskTypeEntry::Form_Load()
{
    moveToTopLeft();
    core::guarded([this] {
        platform::Hourglass wait;
        FillLists();
    });
}

void FrmTaskTypeEntry::FillLists()
{
    // clear() would also drop the typed text, so it is kept and put back. Index -1 leaves no entry
    // chosen, so the box shows the text as typed rather than the first name.
    const QString typed = cmbCategory->currentText();
    cmbCategory->clear();
    cmbCategory->addItems(taskTypes());
    cmbCategory->setCurrentIndex(-1);
    cmbCategory->setEditText(typed);
}

void FrmTaskTypeEntry::btnSave_Click()
{
    if (!core::HasPermission("Task Type Entry")) {
        platform::MsgBox("You do not have permission to save this record.", "Invalid Permission",
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    // A name of blanks alone would be stored as no name at all.
    if (cmbCategory->currentText().trimmed().isEmpty()) {
        platform::MsgBox("Task Type is Required.", "Required Fields");
        return;
    }
    // addTaskType trims the name and adds nothing when a type of that name exists in any letter
    // case; either way the list is rebuilt and the edit text emptied.
    addTaskType(cmbCategory->currentText());
    FillLists();
    cmbCategory->setEditText(QString());
}

void FrmTaskTypeEntry::btnExit_Click()
{
    Unload();
}

} // namespace customers
