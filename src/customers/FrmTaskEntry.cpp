/*
 * Enters or edits one task: a read-only id, a date, a category pick list, an action and a
 * description. Load fills the categories and sets today's date. FillForm loads the task whose id
 * is in txtID, or clears the form. Save checks the shown date, the "Task Entry" permission and the
 * required fields. It inserts the task under gUsername when txtID is empty, or updates the task by
 * id otherwise. After a successful save, the form is cleared and the categories reloaded.
 */
#include "customers/FrmTaskEntry.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/Permissions.h"
#include "core/ScreenWidgets.h"
#include "customers/TaskStore.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace customers {

FrmTaskEntry::FrmTaskEntry()
    : Screen("frmTaskEntry")
{
    SetupControls();
    setCaption("Task Entry/Edit");
    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmTaskEntry::SetupControls()
{
    // Read-only and left out of the tab order; its text alone decides between insert and update.
    txtID = core::readOnlyBox("txtID");
    dtDate = core::datePicker("dtDate", "Date");
    cmbCategory = core::pickList("cmbCategory");
    cmbCategory->setMinimumWidth(platform::twips(3000));
    txtAction = core::selectAllBox("txtAction", 50);
    txtDesc = core::selectAllBox("txtDesc", 200);
    txtDesc->setMinimumWidth(platform::twips(5000));
    btnNew = core::button("btnNew", "New");
    btnSave = core::button("btnSave", "Save");
    btnExit = core::button("btnExit", "Exit");

    auto* g = new QGridLayout;
    int r = 0;
    for (auto [caption, w] :
         std::initializer_list<std::pair<const char*, QWidget*>>{{"ID", txtID},
                                                                 {"Date", dtDate},
                                                                 {"Category", cmbCategory},
                                                                 {"Action", txtAction},
                                                                 {"Description", txtDesc}}) {
        g->addWidget(core::rightLabel(caption), r, 0);
        // The row counter advances once per caption and widget pair. AlignLeft keeps each widget
        // at its own width.
        g->addWidget(w, r++, 1, Qt::AlignLeft);
    }
    g->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnNew, btnSave, btnExit})
        buttons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(g);
    page->addStretch();
    page->addLayout(buttons);

    QWidget* order[] = {dtDate, cmbCategory, txtAction, txtDesc, btnNew, btnSave, btnExit};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmTaskEntry::Form_Load()
{
    moveToTopLeft();
    core::guarded([this] { FillCategories(); });
}

void FrmTaskEntry::FillCategories()
{
    platform::Hourglass wait;
    cmbCategory->clearItems();
    cmbCategory->addItems(taskTypes());
    // Every reload also resets the date to today.
    dtDate->setDate(QDate::currentDate());
}

void FrmTaskEntry::ClearForm()
{
    txtID->clear();
    dtDate->setDate(QDate::currentDate());
    // Index -1 leaves the category blank.
    cmbCategory->setListIndex(-1);
    txtAction->clear();
    txtDesc->clear();
}

void FrmTaskEntry::FillForm()
{
    const auto id = core::idFromText(txtID->text());
    // With no usable id, the task lookup is skipped.
    const std::optional<Task> t = id ? task(*id) : std::nullopt;
    if (!t) {
        ClearForm();
        return;
    }
    cmbCategory->setText(t->category);
    txtAction->setText(t->action);
    // A stored date that is not valid shows as today.
    dtDate->setDate(t->date.isValid() ? t->date : QDate::currentDate());
    txtDesc->setText(t->description);
}

void FrmTaskEntry::btnNew_Click()
{
    ClearForm();
    dtDate->setFocus();
}

void FrmTaskEntry::btnSave_Click()
{
    // Saving stops unless datesShown accepts dtDate.
    if (!datesShown({dtDate}))
        return;
    if (!core::HasPermission("Task Entry")) {
        platform::MsgBox("You do not have permission to save this record.", "Invalid Permission",
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    // Category, action and description are required; the date always holds a value.
    if (cmbCategory->text().isEmpty() || txtAction->text().isEmpty() || txtDesc->text().isEmpty()) {
        platform::MsgBox("All fields are required before saving.", "Required Fields");
        return;
    }
    Task t;
    t.category = cmbCategory->text();
    t.action = txtAction->text();
    t.date = dtDate->date();
    t.description = txtDesc->text();
    // An empty id means a new task, stored with the current user's name.
    if (txtID->text().isEmpty()) {
        insertTask(t, gUsername);
    } else {
        const auto id = core::idFromText(txtID->text());
        // An id that does not parse gets 0 and falls into the not-found message without calling
        // updateTask. For example, txtID "abc" gives the message directly.
        t.id = id.value_or(0);
        if (!id || !updateTask(t)) {
            // Deleted meanwhile: the user keeps what was typed.
            platform::MsgBox("This task no longer exists. It may have been deleted at another workstation.",
                             "Task Not Found", platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
            return;
        }
    }
    // After a save the form is cleared, and the categories and date are reloaded for the next
    // entry.
    ClearForm();
    FillCategories();
}

void FrmTaskEntry::btnExit_Click()
{
    Unload();
}

} // namespace customers
