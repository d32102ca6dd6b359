/*
 * Edits the contacts of one tour. The grid lists the tour's rows from TourContactStore, and
 * choosing a row copies its cells into the edit fields, whose hidden contact id then decides
 * whether Update inserts or rewrites. The tour editor hands over its tour id through LoadContacts.
 * FillForm rebuilds the grid under the filling flag, so the row handler leaves the fields alone
 * meanwhile. Update, Delete and Auto Populate each check permission, write through the store and
 * rebuild the grid.
 */
#include "customers/FrmTourContacts.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/Permissions.h"
#include "core/PickLists.h"
#include "core/ScreenWidgets.h"
#include "customers/TourContactStore.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace customers {

namespace {

// Object name of the tour editor screen, looked up to re-enable it on close and to read the
// customer it has chosen.
const QString kTourEditor = QStringLiteral("frmRentalEntry");
// The grid keeps this much of the window's width and height for the fields and margins.
constexpr int kSideMarginTwips = 360;
constexpr int kFieldsHeightTwips = 4500;

} // namespace

FrmTourContacts::FrmTourContacts()
    : Screen("frmTourContacts")
{
    SetupControls();
    connectHandlers();
    setCaption("Tour Contacts");
}

void FrmTourContacts::SetupControls()
{
    // The two hidden boxes hold the tour id and the chosen contact's id as text. They have a
    // parent but no place in the layout, so they never show.
    txtTourID = core::textBox("txtTourID");
    txtTourID->setParent(this);
    txtTourID->hide();
    txtContactID = core::textBox("txtContactID");
    txtContactID->setParent(this);
    txtContactID->hide();

    cmbType = core::named(new QComboBox, "cmbType");
    // Editable so that a type not in the list can be typed and saved; NoInsert keeps the typed
    // text out of the list itself.
    cmbType->setEditable(true);
    cmbType->setInsertPolicy(QComboBox::NoInsert);
    cmbType->setCompleter(nullptr);
    cmbType->lineEdit()->setMaxLength(100);
    txtName = core::selectAllBox("txtName", 100);
    txtContact = core::selectAllBox("txtContact", 50);
    txtAddress = core::selectAllBox("txtAddress", 50);
    txtCity = core::selectAllBox("txtCity", 50);
    cmbState = core::pickList("cmbState");
    cmbState->setTypeAheadEnabled(false);
    txtZip = core::selectAllBox("txtZip", 50);
    txtPhone = core::maskedBox("txtPhone", platform::kPhoneFormat);
    txtCell = core::maskedBox("txtCell", platform::kPhoneFormat);
    txtFax = core::maskedBox("txtFax", platform::kPhoneFormat);
    txtEmail = core::selectAllBox("txtEmail", 100);
    txtWebsite = core::selectAllBox("txtWebsite", 100);
    txtNotes = core::memoBox("txtNotes", 500);
    for (QWidget* box : std::initializer_list<QWidget*>{cmbType, txtPhone, txtCell, txtFax})
        selectAllOnEntry(box);

    btnUpdate = core::button("btnUpdate", "Update");
    btnDelete = core::button("btnDelete", "Delete");
    btnAutoFill = core::button("btnAutoFill", "Auto Populate");
    btnExit = core::button("btnExit", "Exit");

    // The fields and buttons sit in one panel on a four-column grid (caption, field, caption,
    // field). Form_Resize sizes the panel and places the contacts grid beneath it by hand.
    panel = new QWidget(this);
    auto* g = new QGridLayout(panel);
    auto left = [&](int r, const QString& caption, QWidget* w) {
        g->addWidget(core::rightLabel(caption), r, 0);
        g->addWidget(w, r, 1);
    };
    auto right = [&](int r, const QString& caption, QWidget* w) {
        g->addWidget(core::rightLabel(caption), r, 2);
        g->addWidget(w, r, 3);
    };
    left(0, "Type", cmbType);
    left(1, "Company", txtName);
    left(2, "Contact", txtContact);
    left(3, "Address", txtAddress);
    left(4, "City", txtCity);
    left(5, "State", cmbState);
    left(6, "Zip", txtZip);
    right(1, "Phone", txtPhone);
    right(2, "Cell", txtCell);
    right(3, "Fax", txtFax);
    right(4, "E-Mail", txtEmail);
    right(5, "Website", txtWebsite);
    g->addWidget(core::rightLabel("Notes"), 7, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(txtNotes, 7, 1, 2, 1);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(btnUpdate);
    row1->addWidget(btnDelete);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(btnAutoFill);
    row2->addWidget(btnExit);
    g->addLayout(row1, 7, 3, Qt::AlignTop);
    g->addLayout(row2, 8, 3, Qt::AlignTop);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    vsfgContacts = core::named(new platform::Grid(this), "vsfgContacts");
    vsfgContacts->setSelectionByRow(true);

    // Tab order runs down the left column, then the right, then notes, the buttons and the grid;
    // each step links one widget to the next.
    QWidget* order[] = {cmbType,  txtName,   txtContact, txtAddress,  txtCity,  cmbState,
                        txtZip,   txtPhone,  txtCell,    txtFax,      txtEmail, txtWebsite,
                        txtNotes, btnUpdate, btnDelete,  btnAutoFill, btnExit,  vsfgContacts};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmTourContacts::connectHandlers()
{
    handle(vsfgContacts, &platform::Grid::rowColChange, [this] { vsfgContacts_RowColChange(); });
    handle(btnUpdate, &QPushButton::clicked, [this] { btnUpdate_Click(); });
    handle(btnDelete, &QPushButton::clicked, [this] { btnDelete_Click(); });
    handle(btnAutoFill, &QPushButton::clicked, [this] { btnAutoFill_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmTourContacts::Form_Load()
{
    // 9735 by 8385 twips goes to the MDI frame when the screen sits in one, otherwise to the
    // screen itself.
    if (QMdiSubWindow* w = subWindow())
        w->resize(platform::twips(9735), platform::twips(8385));
    else
        resize(platform::twips(9735), platform::twips(8385));
    core::guarded([this] {
        platform::Hourglass wait;
        cmbState->addItems(core::StateCodes());
        cmbType->addItems(contactTypes());
        // Index -1 with empty edit text starts with no type chosen, so a new contact needs a type
        // picked or typed before it can be saved.
        cmbType->setCurrentIndex(-1);
        cmbType->setEditText(QString());
    });
}

void FrmTourContacts::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // Whichever way this screen closes, the tour editor takes input again.
    if (core::Screen* editor = core::Screens::find(kTourEditor))
        editor->setEnabled(true);
}

void FrmTourContacts::LoadContacts(const QString& TourID)
{
    core::guarded([&] {
        if (TourID.isEmpty())
            return;
        // The fields of another tour's contact must not be saved into this tour.
        if (TourID != txtTourID->text())
            ClearFields();
        txtTourID->setText(TourID);
        FillForm();
    });
}

void FrmTourContacts::FillForm()
{
    platform::Hourglass wait;
    // filling is raised so that vsfgContacts_RowColChange ignores any row change the rebuild
    // raises. The scope guard lowers it and turns redraw back on, also when a load throws.
    filling = true;
    auto done = qScopeGuard([this] {
        filling = false;
        vsfgContacts->setRedraw(true);
    });
    platform::Grid* g = vsfgContacts;
    g->setRedraw(false);
    // Row 0 is the header and data rows start at 1, which is why the row handler treats r < 1 as
    // no contact chosen.
    g->setRows(0);
    g->setCols(16);
    g->addItem(QStringList{"ID", "TourID", "Type", "Company", "Contact", "Address", "City", "State", "Zip",
                           "Phone", "Cell", "Fax", "Email", "Website", "Notes", "Entered"});
    g->setFixedRows(1);
    // An empty or non-numeric tour id leaves the grid with its header alone.
    if (const auto tourId = core::idFromText(txtTourID->text())) {
        for (const TourContact& t : tourContacts(*tourId)) {
            // With a NULL stamp the date part is empty, so the cell ends in " - " after the user
            // name.
            const QString entered =
                t.enteredBy + " - " +
                (t.enteredDate.isValid() ? platform::FormatGeneralDate(t.enteredDate) : "");
            g->addItem(QStringList{QString::number(t.id), QString::number(t.tourId), t.contactType, t.name,
                                   t.contact, t.address, t.city, t.state, t.zip, t.phone, t.cell, t.fax,
                                   t.email, t.website, t.notes, entered});
        }
    }
    g->setColAlignment(2, Qt::AlignHCenter | Qt::AlignVCenter);
    g->setFixedAlignment(2, Qt::AlignHCenter | Qt::AlignVCenter);
    for (int c = 3; c <= 15; ++c) {
        g->setColAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
        g->setFixedAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Columns 0 and 1 hold the contact and tour ids: hidden, yet read back by the row handler.
    g->setColHidden(0, true);
    g->setColHidden(1, true);
    g->autoSize(0, 15);
    g->setColWidth(14, platform::twips(3000));
    // The two hidden id columns and Type make up the three fixed columns.
    g->setFixedCols(3);
    g->setFixedRows(1);
}

void FrmTourContacts::ClearFields()
{
    txtContactID->clear();
    cmbType->setCurrentIndex(-1);
    cmbType->setEditText(QString());
    for (QLineEdit* box : {txtName, txtContact, txtAddress, txtCity, txtZip, txtEmail, txtWebsite})
        box->clear();
    // Phone boxes are cleared through their stored text, the same value fields() reads back.
    for (platform::MaskedEdit* box : {txtPhone, txtCell, txtFax})
        box->setStoredText(QString());
    cmbState->setListIndex(-1);
    txtNotes->clear();
}

void FrmTourContacts::vsfgContacts_RowColChange()
{
    if (filling)
        return;
    platform::Grid* g = vsfgContacts;
    const int r = g->row();
    if (r < 1) {
        ClearFields();
        return;
    }
    // Cells follow the header FillForm writes: 0 is the contact id, 2 the type, 3 the company, and
    // so on up to 14 for notes. Columns 1 and 15 are not copied back.
    txtContactID->setText(g->textMatrix(r, 0));
    cmbType->setEditText(g->textMatrix(r, 2));
    txtName->setText(g->textMatrix(r, 3));
    txtContact->setText(g->textMatrix(r, 4));
    txtAddress->setText(g->textMatrix(r, 5));
    txtCity->setText(g->textMatrix(r, 6));
    // An empty state shows no entry, never the previous row's.
    const QString state = g->textMatrix(r, 7);
    if (state.isEmpty())
        cmbState->setListIndex(-1);
    else
        cmbState->setText(state);
    txtZip->setText(g->textMatrix(r, 8));
    txtPhone->setStoredText(g->textMatrix(r, 9));
    txtCell->setStoredText(g->textMatrix(r, 10));
    txtFax->setStoredText(g->textMatrix(r, 11));
    txtEmail->setText(g->textMatrix(r, 12));
    txtWebsite->setText(g->textMatrix(r, 13));
    txtNotes->setPlainText(g->textMatrix(r, 14));
    cmbType->setFocus();
}

TourContact FrmTourContacts::fields() const
{
    TourContact t;
    // An empty or non-numeric hidden id gives 0; btnUpdate looks at the box's text, not this id,
    // to choose between insert and update.
    t.id = core::idFromText(txtContactID->text()).value_or(0);
    t.tourId = core::idFromText(txtTourID->text()).value_or(0);
    t.contactType = cmbType->currentText();
    t.name = txtName->text();
    t.contact = txtContact->text();
    t.address = txtAddress->text();
    t.city = txtCity->text();
    t.state = cmbState->text();
    t.zip = txtZip->text();
    t.phone = txtPhone->storedText();
    t.cell = txtCell->storedText();
    t.fax = txtFax->storedText();
    t.email = txtEmail->text();
    t.website = txtWebsite->text();
    t.notes = txtNotes->toPlainText();
    return t;
}

bool FrmTourContacts::refusedWithoutPermission() const
{
    if (core::HasPermission("Tour Entry/Edit"))
        return false;
    platform::MsgBox("You do not have permission to save this record.", "Invalid Permission",
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return true;
}

bool FrmTourContacts::refusedWithoutTour() const
{
    // An empty or non-numeric hidden tour id means there is no saved tour row to attach contacts
    // to.
    if (core::idFromText(txtTourID->text()))
        return false;
    platform::MsgBox("You must save the tour before adding contacts.", "Tour Not Saved");
    return true;
}

void FrmTourContacts::btnUpdate_Click()
{
    if (refusedWithoutPermission() || refusedWithoutTour())
        return;
    // A type is required, plus at least one of company and contact. A type with only a contact
    // name passes; a type with neither fails.
    if (cmbType->currentText().isEmpty() || (txtName->text().isEmpty() && txtContact->text().isEmpty())) {
        platform::MsgBox("Contact Type and Company or Contact is required before saving.", "Required Fields");
        return;
    }
    const TourContact t = fields();
    // An empty hidden contact id means no grid row is chosen or the fields were cleared, so the
    // fields become a new row.
    if (txtContactID->text().isEmpty()) {
        txtContactID->setText(QString::number(insertContact(t, gUsername)));
    } else if (!updateContact(t)) {
        platform::MsgBox("The selected contact no longer exists: it was deleted at another workstation. "
                         "Nothing was saved.",
                         "Contact Not Found");
    }
    // Every save ends with cleared fields and a rebuilt grid, so the next Update starts a new
    // contact and the grid shows the stored values.
    ClearFields();
    FillForm();
}

void FrmTourContacts::btnDelete_Click()
{
    if (refusedWithoutPermission())
        return;
    if (txtContactID->text().isEmpty()) {
        platform::MsgBox("No Contact Selected.", "Required Fields");
        return;
    }
    if (platform::MsgBox("Are you sure you want to delete the selected contact?", "Delete Confirmation",
                         platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    // A non-numeric id deletes nothing; the fields and grid are reset either way.
    if (const auto id = core::idFromText(txtContactID->text()))
        deleteContact(*id);
    ClearFields();
    FillForm();
}

qint64 FrmTourContacts::tourEditorCustomer() const
{
    core::Screen* editor = core::Screens::find(kTourEditor);
    if (!editor)
        return 0;
    auto* names = editor->findChild<QComboBox*>("cmbCustomer");
    if (!names || names->currentIndex() < 0)
        return 0;
    const int index = names->currentIndex();
    // The ids stand in a hidden list of their own or beside the names.
    QString id;
    // cmbCustomerID is read at the same index as the chosen name, so the two lists must stay in
    // step.
    if (auto* hidden = editor->findChild<QComboBox*>("cmbCustomerID"))
        id = hidden->itemText(index);
    else if (auto* pick = qobject_cast<platform::PickList*>(names))
        id = pick->idAt(index);
    // A missing or non-numeric id gives 0, which btnAutoFill treats as no customer chosen.
    return core::idFromText(id).value_or(0);
}

void FrmTourContacts::btnAutoFill_Click()
{
    if (refusedWithoutPermission() || refusedWithoutTour())
        return;
    if (platform::MsgBox("Are you sure you want to automatically pull contacts for the Tour Customer?",
                         "Autopopulate Confirmation",
                         platform::MsgButtons::YesNo) != platform::MsgResult::Yes)
        return;
    const qint64 customerId = tourEditorCustomer();
    // refusedWithoutTour has already checked that the tour id parses, so the optional holds a
    // value. A customer id of 0 skips the store call.
    const auto added = customerId > 0
                           ? autoPopulate(*core::idFromText(txtTourID->text()), customerId, gUsername)
                           : std::nullopt;
    // No value comes back both when no customer is chosen and when its row is missing, and both
    // show this message. A customer with no filled slots returns 0 and still refills the grid.
    if (!added) {
        platform::MsgBox("Tour does not have a customer selected.", "No Customer Selected");
        return;
    }
    // The edit fields keep what they hold; only the grid is rebuilt to show the added rows.
    FillForm();
}

void FrmTourContacts::btnExit_Click()
{
    Unload();
}

void FrmTourContacts::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    Form_Resize();
}

void FrmTourContacts::Form_Resize()
{
    if (QMdiSubWindow* w = subWindow(); w && w->isMinimized())
        return;
    // Pixels times 15 gives twips to compare with the constants. For example, at 649 by 559 pixels
    // the sizes are 9735 and 8385 twips, so the grid gets 9735 - 360 = 9375 twips of width and
    // 8385 - 4500 = 3885 of height.
    const int widthTwips = width() * 15;
    const int heightTwips = height() * 15;
    panel->setGeometry(0, 0, width(), platform::twips(kFieldsHeightTwips - kSideMarginTwips));
    QRect r = vsfgContacts->geometry();
    // The grid starts a third of the side margin (120 twips) in from the left, just below the
    // panel.
    r.moveTopLeft(QPoint(platform::twips(kSideMarginTwips / 3), panel->height()));
    // A window no wider than the margin, or no taller than the fields, keeps the grid's previous
    // width or height instead of a zero or negative one.
    if (widthTwips - kSideMarginTwips > 0)
        r.setWidth(platform::twips(widthTwips - kSideMarginTwips));
    if (heightTwips - kFieldsHeightTwips > 0)
        r.setHeight(platform::twips(heightTwips - kFieldsHeightTwips));
    vsfgContacts->setGeometry(r);
}

} // namespace customers
