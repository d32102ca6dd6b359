/*
 * Implements the customer editor screen. makeEntry creates one widget per customerFields item and
 * keeps it in entry, keyed by column; artistTab, slotTab and notesTab place those widgets across
 * six tabs. Form_Load fills the state lists and two parallel customer lists. Picking a customer
 * loads the record and shows it with showEntries. Save collects the widgets into a CustomerRecord
 * with entries(), then inserts or updates depending on whether txtID is empty, and resets the
 * form. showEntries, entries and ClearForm switch on FieldKind with matching casts, so a column's
 * kind decides its widget type in all four places.
 */
#include "customers/FrmCustomerEntry2.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/Permissions.h"
#include "core/PickLists.h"
#include "core/ScreenWidgets.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace customers {

namespace {

// Captions by index, matching CustomerField::tab: 0 for the artist page, 1 to 4 for slots 3 to 6,
// and 5 for notes.
const QStringList kTabs = {"Artist",       "Business Manager",   "Personal Manager",
                           "Tour Manager", "Production Manager", "Notes"};

// Linear search of the field table; qFatal ends the program on a name that is not in it, so
// callers pass only column names that customerFields defines.
const CustomerField& fieldOf(const QString& column)
{
    for (const CustomerField& f : customerFields())
        if (f.column == column)
            return f;
    qFatal("no customer column %s", qPrintable(column));
}

} // namespace

FrmCustomerEntry2::FrmCustomerEntry2()
    : Screen("frmCustomerEntry2")
{
    SetupControls();
    connectHandlers();
    setCaption("Customer Entry/Edit");
}

// Every widget is stored in entry under its column, which the other methods use to find it. State
// lists are also collected in stateLists so that FillLists can fill them.
QWidget* FrmCustomerEntry2::makeEntry(const CustomerField& f)
{
    QWidget* w = nullptr;
    switch (f.kind) {
    case FieldKind::Text:
        w = core::textBox(f.control, f.maxLength);
        break;
    case FieldKind::MultiLine:
        w = core::memoBox(f.control, f.maxLength);
        break;
    case FieldKind::Phone:
        w = core::maskedBox(f.control, platform::kPhoneFormat);
        break;
    case FieldKind::StateList: {
        platform::PickList* list = core::pickList(f.control);
        stateLists << list;
        w = list;
        break;
    }
    case FieldKind::Check:
        w = core::checkBox(f.control, f.label);
        break;
    }
    entry.insert(f.column, w);
    return w;
}

void FrmCustomerEntry2::SetupControls()
{
    cmbCustomer = core::pickList("cmbCustomer");
    cmbCustomer->setMinimumWidth(320);
    // A hidden list that gets the same entries as cmbCustomer, holding each customer's ID at the
    // same index. It is parented to the screen because it is placed in no layout.
    cmbCustomerID = core::pickList("cmbCustomerID");
    cmbCustomerID->setParent(this);
    cmbCustomerID->hide();

    txtID = core::textBox("txtID");
    core::makeReadOnly(txtID);
    for (const CustomerField& f : customerFields())
        makeEntry(f);
    // These casts match the ones showEntries and entries apply to Text and Check kinds, so
    // changing the kind of Name, LegalName or Inactive breaks them.
    txtName = static_cast<QLineEdit*>(entry.value("Name"));
    txtLegalName = static_cast<QLineEdit*>(entry.value("LegalName"));
    chkInactive = static_cast<QCheckBox*>(entry.value("Inactive"));
    lblEnteredBy = core::named(new QLabel, "lblEnteredBy");
    // The list control's own keyboard selection in the last two slots' state lists.
    for (const QString& col : {QStringLiteral("State5"), QStringLiteral("State6")})
        static_cast<platform::PickList*>(entry.value(col))->setTypeAheadEnabled(false);

    SSTab1 = core::named(new QTabWidget, "SSTab1");
    SSTab1->setUsesScrollButtons(false); // all six tabs stay in view
    // Tabs are added in field-tab order, so index 0 is the artist page, indexes 1 to 4 are slots 3
    // to 6, and index 5 is notes, matching kTabs.
    SSTab1->addTab(artistTab(), kTabs.at(0));
    for (int tab = 1; tab <= 4; ++tab)
        SSTab1->addTab(slotTab(tab), kTabs.at(tab));
    SSTab1->addTab(notesTab(), kTabs.at(5));

    btnNew = core::button("btnNew", "New");
    btnSave = core::button("btnSave", "Save");
    btnExit = core::button("btnExit", "Exit");

    auto* top = new QHBoxLayout;
    top->addWidget(core::label("Select Customer"));
    top->addWidget(cmbCustomer, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnNew, btnSave, btnExit})
        buttons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addWidget(SSTab1, 1);
    page->addLayout(buttons);
}

QWidget* FrmCustomerEntry2::artistTab()
{
    auto* tab = new QWidget;
    auto* g = new QGridLayout(tab);
    int r = 0;
    // Grid column 0 holds the label, and the entry spans columns 1 to 3 unless a narrower span is
    // given.
    auto row = [&](const QString& column, int span = 3) {
        g->addWidget(core::rightLabel(fieldOf(column).label), r, 0);
        g->addWidget(entry.value(column), r++, 1, 1, span);
    };
    g->addWidget(core::rightLabel("ID"), r, 0);
    g->addWidget(txtID, r++, 1);
    for (const char* c : {"Name", "LegalName", "Address1", "Address2", "City", "State", "Zip", "Website"})
        row(c, QLatin1String(c) == "State" || QLatin1String(c) == "Zip" ? 1 : 3);
    // Each contact's further e-mail addresses stand to the right of its phone and fax.
    for (const QString n : {"1", "2"}) {
        row("Contact" + n);
        // phoneRow is captured before the phone row is added. Tracing r from 0 with ID: Contact1
        // falls on row 9, Phone1 on row 10, Fax1 on row 11 and Email1 on row 12, so the Email1a
        // memo sits at column 3 across rows 10 and 11.
        const int phoneRow = r;
        row("Phone" + n, 1);
        row("Fax" + n, 1);
        row("Email" + n);
        auto* caption = core::label(fieldOf("Email" + n + "a").label);
        caption->setWordWrap(true);
        g->addWidget(caption, phoneRow, 2, Qt::AlignRight | Qt::AlignTop);
        g->addWidget(entry.value("Email" + n + "a"), phoneRow, 3, 2, 1);
    }
    row("DOT", 1);
    // r - 1 is the DOT row, so the check box shares it in columns 2 and 3.
    g->addWidget(chkInactive, r - 1, 2, 1, 2);
    g->addWidget(core::rightLabel("Entered By:"), r, 0);
    g->addWidget(lblEnteredBy, r++, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(r, 1);
    return tab;
}

QWidget* FrmCustomerEntry2::slotTab(int tabIndex)
{
    auto* tab = new QWidget;
    auto* g = new QGridLayout(tab);
    int r = 0;
    // Walks the field table in order, so a slot tab lists its entries in the order of the slot
    // stems in customerFields.
    for (const CustomerField& f : customerFields()) {
        if (f.tab != tabIndex)
            continue;
        g->addWidget(core::rightLabel(f.label), r, 0);
        g->addWidget(entry.value(f.column), r++, 1);
    }
    g->setColumnStretch(2, 1);
    g->setColumnMinimumWidth(1, 320);
    g->setRowStretch(r, 1);
    return tab;
}

QWidget* FrmCustomerEntry2::notesTab()
{
    auto* tab = new QWidget;
    auto* l = new QVBoxLayout(tab);
    l->addWidget(entry.value("Notes"));
    return tab;
}

void FrmCustomerEntry2::connectHandlers()
{
    // Selecting a customer from the list loads it at once; there is no separate load button.
    handle(cmbCustomer, &platform::PickList::clicked, [this] { LoadCustomer(); });
    handle(txtName, &QLineEdit::textChanged, [this] { txtName_Change(); });
    handle(txtLegalName, &QLineEdit::textChanged, [this] { txtLegalName_Change(); });
    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmCustomerEntry2::Form_Load()
{
    moveToTopLeft();
    core::guarded([this] { FillLists(); });
}

void FrmCustomerEntry2::FillLists()
{
    platform::Hourglass wait;
    for (platform::PickList* list : stateLists)
        list->clearItems();
    // The state codes are fetched once and copied into every state list.
    const QStringList states = core::StateCodes();
    for (platform::PickList* list : stateLists)
        list->addItems(states);
    cmbCustomer->clearItems();
    cmbCustomerID->clearItems();
    // Both customer lists receive the same entries in the same order, so index i of cmbCustomer
    // maps to the ID at index i of cmbCustomerID, which LoadCustomer relies on.
    for (const core::PickEntry& c : core::CustomerEntries()) {
        cmbCustomer->addItem(c.text, c.id);
        cmbCustomerID->addItem(c.id, c.id);
    }
}

void FrmCustomerEntry2::LoadCustomer()
{
    const int index = cmbCustomer->listIndex();
    // No selection, an ID that does not parse, and a row that no longer exists all leave an empty
    // form rather than the previous customer's values.
    if (index < 0) {
        ClearForm();
        return;
    }
    const auto id = core::idFromText(cmbCustomerID->itemText(index));
    const auto customer = id ? loadCustomer(*id) : std::nullopt;
    if (!customer) {
        ClearForm();
        return;
    }
    showEntries(*customer);
}

void FrmCustomerEntry2::showEntries(const CustomerRecord& c)
{
    txtID->setText(QString::number(c.id));
    for (const CustomerField& f : customerFields()) {
        QWidget* w = entry.value(f.column);
        const QString value = c.text(f.column);
        switch (f.kind) {
        case FieldKind::Text:
            static_cast<QLineEdit*>(w)->setText(value);
            break;
        case FieldKind::MultiLine:
            static_cast<QPlainTextEdit*>(w)->setPlainText(value);
            break;
        case FieldKind::Phone:
            static_cast<platform::MaskedEdit*>(w)->setStoredText(value);
            break;
        case FieldKind::StateList:
            // An empty state clears the selection instead of calling setText with empty text.
            if (value.isEmpty())
                static_cast<platform::PickList*>(w)->setListIndex(-1);
            else
                static_cast<platform::PickList*>(w)->setText(value);
            break;
        case FieldKind::Check:
            // The Check case ignores the text value and shows the record's flag instead.
            chkInactive->setChecked(c.inactive);
            break;
        }
    }
    // The stamp reads "user - date", or only "user - " when DateEntered was NULL.
    QString stamp = c.enteredBy + " - ";
    if (c.dateEntered.isValid())
        stamp += platform::FormatGeneralDate(c.dateEntered);
    lblEnteredBy->setText(stamp);
}

CustomerRecord FrmCustomerEntry2::entries() const
{
    CustomerRecord c;
    // An empty or non-numeric ID gives 0; btnSave_Click decides between insert and update from
    // txtID's text, not from this value.
    c.id = core::idFromText(txtID->text()).value_or(0);
    for (const CustomerField& f : customerFields()) {
        QWidget* w = entry.value(f.column);
        switch (f.kind) {
        case FieldKind::Text:
            c.set(f.column, static_cast<QLineEdit*>(w)->text());
            break;
        case FieldKind::MultiLine:
            c.set(f.column, static_cast<QPlainTextEdit*>(w)->toPlainText());
            break;
        case FieldKind::Phone:
            c.set(f.column, static_cast<platform::MaskedEdit*>(w)->storedText());
            break;
        case FieldKind::StateList:
            c.set(f.column, static_cast<platform::PickList*>(w)->text());
            break;
        case FieldKind::Check:
            c.inactive = chkInactive->isChecked();
            break;
        }
    }
    return c;
}

void FrmCustomerEntry2::ClearForm()
{
    txtID->clear();
    for (const CustomerField& f : customerFields()) {
        QWidget* w = entry.value(f.column);
        switch (f.kind) {
        case FieldKind::Text:
            static_cast<QLineEdit*>(w)->clear();
            break;
        case FieldKind::MultiLine:
            static_cast<QPlainTextEdit*>(w)->clear();
            break;
        case FieldKind::Phone:
            static_cast<platform::MaskedEdit*>(w)->setStoredText(QString());
            break;
        case FieldKind::StateList:
            static_cast<platform::PickList*>(w)->setListIndex(-1);
            break;
        case FieldKind::Check:
            chkInactive->setChecked(false);
            break;
        }
    }
    lblEnteredBy->clear();
}

void FrmCustomerEntry2::btnNew_Click()
{
    // Clearing the selection and txtID makes the next Save insert a new row.
    cmbCustomer->setListIndex(-1);
    txtID->clear();
    ClearForm();
    txtName->setFocus();
}

void FrmCustomerEntry2::btnSave_Click()
{
    if (!core::HasPermission("Customer Entry/Edit")) {
        platform::MsgBox("You do not have permission to save this record.", "Invalid Permission",
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    // Both names are required. The check tests the raw text, before any trimming.
    if (txtName->text().isEmpty() || txtLegalName->text().isEmpty()) {
        platform::MsgBox("Customer Name and Legal Name is required before saving.", "Required Fields");
        return;
    }
    const CustomerRecord c = entries();
    if (txtID->text().isEmpty())
        insertCustomer(c, gUsername);
    else
        updateCustomer(c); // a row deleted meanwhile throws: the entries stay for another try
    // After a successful save, the form is cleared and both customer lists are refilled so that a
    // new or renamed customer appears in them.
    cmbCustomer->setListIndex(-1);
    ClearForm();
    FillLists();
}

void FrmCustomerEntry2::btnExit_Click()
{
    Unload();
}

// Removing the apostrophes with setText fires textChanged again and re-enters this guard; that
// second pass returns at once because no apostrophe is left. The message is shown before the text
// changes.
void FrmCustomerEntry2::apostropheGuard(QLineEdit* box, const QString& message)
{
    if (!box->text().contains(QLatin1Char('\'')))
        return;
    platform::MsgBox(message, "Invalid Input");
    box->setText(QString(box->text()).remove(QLatin1Char('\'')));
}

void FrmCustomerEntry2::txtName_Change()
{
    apostropheGuard(txtName, "You cannot use apostrophe in Artist names.");
}

void FrmCustomerEntry2::txtLegalName_Change()
{
    apostropheGuard(txtLegalName, "You cannot use apostrophe in Legal Names.");
}

} // namespace customers
