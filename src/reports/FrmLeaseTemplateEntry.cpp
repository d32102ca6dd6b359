/*
 * Lets a user pick, create, edit and delete lease templates, each an ID, a name and a file name
 * kept by LeaseStore. Template names fill cmbDriver and their IDs fill the hidden cmbDriverID in
 * the same loop, so an index chosen in the visible list finds its ID at the same index in the
 * hidden one. Choosing a name loads its fields. New clears them, so that Save finds no ID and
 * stores a new template, while a filled ID makes Save write over that template. After a save or
 * delete, the selection and fields are cleared and both lists are filled again from the store.
 */
#include "reports/FrmLeaseTemplateEntry.h"

#include "core/Permissions.h"
#include "core/ScreenWidgets.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "reports/LeaseStore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

using core::button;
using core::named;

FrmLeaseTemplateEntry::FrmLeaseTemplateEntry()
    : Screen("frmLeaseTemplateEntry")
{
    SetupControls();
    setCaption("Lease Template Entry");
}

void FrmLeaseTemplateEntry::SetupControls()
{
    cmbDriver = core::pickList("cmbDriver");
    cmbDriver->setMinimumWidth(260);
    // No key handler of its own: a typed letter chooses the first name beginning with it.
    cmbDriver->setTypeAheadEnabled(false);
    // Hidden partner that holds each template's ID at the same index as its name.
    cmbDriverID = core::pickList("cmbDriverID");
    cmbDriverID->setParent(this);
    cmbDriverID->setTypeAheadEnabled(false);
    cmbDriverID->hide();

    txtID = core::textBox("txtID");
    // The ID is shown but cannot be typed: it comes from the store, and an empty ID is what marks
    // a new template.
    core::makeReadOnly(txtID);
    txtID->setMaximumWidth(90);
    txtName = core::selectAllBox("txtName", 100);
    txtFileName = core::selectAllBox("txtFileName", 500);

    auto* frame = named(new QGroupBox("Template Info"), "Frame1");
    auto* fields = new QGridLayout(frame);
    fields->addWidget(core::rightLabel("ID"), 0, 0);
    fields->addWidget(txtID, 0, 1, Qt::AlignLeft);
    fields->addWidget(core::rightLabel("Name"), 1, 0);
    fields->addWidget(txtName, 1, 1);
    fields->addWidget(core::rightLabel("File Name"), 2, 0);
    fields->addWidget(txtFileName, 2, 1);
    fields->setColumnStretch(1, 1);

    btnNew = button("btnNew", "New");
    btnSave = button("btnSave", "Save");
    btnDelete = button("btnDelete", "Delete");
    btnExit = button("btnExit", "Exit");

    auto* pick = new QHBoxLayout;
    pick->addWidget(core::label("Select Template"));
    pick->addWidget(cmbDriver, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnNew, btnSave, btnDelete, btnExit})
        buttons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(pick);
    page->addWidget(frame);
    page->addLayout(buttons);
    setMinimumWidth(520);

    // Picking a name loads that template into the fields.
    handle(cmbDriver, &platform::PickList::clicked, [this] { cmbDriver_Click(); });
    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnDelete, &QPushButton::clicked, [this] { btnDelete_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmLeaseTemplateEntry::Form_Load()
{
    moveToTopLeft();
    core::guarded([this] { FillTemplateList(); });
}

void FrmLeaseTemplateEntry::ClearTemplateFields()
{
    txtID->clear();
    txtName->clear();
    txtFileName->clear();
}

void FrmLeaseTemplateEntry::FillTemplateList()
{
    platform::Hourglass wait;
    // Both lists are cleared and refilled together so their indexes stay paired.
    cmbDriver->clearItems();
    cmbDriverID->clearItems();
    for (const LeaseTemplate& t : LeaseStore::templates()) {
        cmbDriver->addItem(t.name);
        cmbDriverID->addItem(QString::number(t.id));
    }
}

void FrmLeaseTemplateEntry::LoadTemplate()
{
    // With no selection, the fields are shown empty.
    if (cmbDriver->listIndex() < 0) {
        ClearTemplateFields();
        return;
    }
    // The ID sits at the same index in the hidden list.
    const QString id = cmbDriverID->itemText(cmbDriver->listIndex());
    const auto t = LeaseStore::findTemplate(id.toLongLong());
    if (!t) { // deleted meanwhile
        ClearTemplateFields();
        return;
    }
    txtID->setText(QString::number(t->id));
    txtName->setText(t->name);
    txtFileName->setText(t->fileName);
}

void FrmLeaseTemplateEntry::cmbDriver_Click()
{
    LoadTemplate();
}

void FrmLeaseTemplateEntry::btnNew_Click()
{
    // -1 clears the selection, so no template is shown as chosen.
    cmbDriver->setListIndex(-1);
    txtID->clear();
    ClearTemplateFields();
    txtName->setFocus();
}

void FrmLeaseTemplateEntry::btnSave_Click()
{
    // Permission is checked before the fields, so a user without it gets this message even when
    // the fields are blank.
    if (!core::HasPermission("Lease Template Entry/Edit")) {
        platform::MsgBox("You do not have permission to save this record.", "Invalid Permission",
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    if (txtName->text().isEmpty() || txtFileName->text().isEmpty()) {
        platform::MsgBox("Lease Name and File Name are required before saving.", "Required Fields");
        return;
    }
    std::optional<qint64> id;
    // An empty ID leaves id unset, so saveTemplate receives nullopt for a new template.
    if (!txtID->text().isEmpty())
        id = txtID->text().toLongLong();
    txtID->setText(QString::number(LeaseStore::saveTemplate(id, txtName->text(), txtFileName->text())));
    cmbDriver->setListIndex(-1);
    ClearTemplateFields();
    FillTemplateList();
}

void FrmLeaseTemplateEntry::btnDelete_Click()
{
    // Nothing is selected, so there is nothing to delete.
    if (cmbDriver->listIndex() < 0)
        return;
    if (platform::MsgBox("Are you sure you want to permanently delete the selected Lease Template?",
                         "Delete Confirmation", platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    // The ID is found by the selected index, as in LoadTemplate.
    LeaseStore::deleteTemplate(cmbDriverID->itemText(cmbDriver->listIndex()).toLongLong());
    cmbDriver->setListIndex(-1);
    ClearTemplateFields();
    FillTemplateList();
}

void FrmLeaseTemplateEntry::btnExit_Click()
{
    Unload();
}

} // namespace reports
