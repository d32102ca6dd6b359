/*
 * Builds the search navigator: a filter panel above a grid, with the pick lists filled when the
 * screen loads. On Find, the filters are gathered into a ContactFilters and passed to
 * searchContacts, and the grid is rebuilt with a header row, three hidden frozen columns, and rows
 * sorted by columns 1, 2 and 3. The hidden cmbCustomerID holds the same customers as cmbCustomer,
 * position by position, so the chosen position yields the customer's id. A right click on a data
 * row makes it current and opens the main window's pop-up menu. Form_Resize places the panel and
 * the grid from the window size in twips.
 */
#include "customers/FrmCustomerNavigator.h"

#include "core/MainWindow.h"
#include "core/PickLists.h"
#include "core/ScreenWidgets.h"
#include "customers/ContactSearch.h"
#include "customers/TourContactStore.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/TextFormat.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

namespace customers {

namespace {

// The grid keeps this much of the window's width and height for the filters and margins.
constexpr int kSideMarginTwips = 285;
// The grid's top is this height minus the side margin, and its height is the window height minus
// this height, so its bottom ends kSideMarginTwips above the window's. For example, a 10245-twip
// window puts the grid at 2985 twips with a height of 6975, ending at 9960.
constexpr int kFiltersHeightTwips = 3270;
// FillForm sets the grid to this many columns before adding the header, and autoSize spans columns
// 0 to 12.
constexpr int kColumns = 13;

} // namespace

FrmCustomerNavigator::FrmCustomerNavigator()
    : Screen("frmCustomerNavigator")
{
    // Runs before the handlers are attached, which need the widget pointers to be set.
    SetupControls();
    setCaption("Search Navigator");
    handle(btnFind, &QPushButton::clicked, [this] { btnFind_Click(); });
    handle(btnClear, &QPushButton::clicked, [this] { btnClear_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
    // Connected directly because the signal carries arguments: the modifiers are dropped, and the
    // call runs inside core::guarded.
    connect(vsfgContacts, &platform::Grid::mouseUp, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos) {
                core::guarded([&] { vsfgContacts_MouseUp(button, pos); });
            });
}

void FrmCustomerNavigator::SetupControls()
{
    cmbCustomer = core::pickList("cmbCustomer");
    cmbCustomer->setMinimumWidth(platform::twips(3000));
    cmbCustomerID = core::pickList("cmbCustomerID");
    // cmbCustomerID sits in no layout, so it is given the screen as parent and is deleted with the
    // screen.
    cmbCustomerID->setParent(this);
    cmbCustomerID->hide();
    cmbType = core::named(new QComboBox, "cmbType");
    // Editable with NoInsert: typed text is used as the type filter without being added to the
    // list. The null completer keeps the typed text as it is.
    cmbType->setEditable(true);
    cmbType->setInsertPolicy(QComboBox::NoInsert);
    cmbType->setCompleter(nullptr);
    txtName = core::selectAllBox("txtName", 100);
    txtContact = core::selectAllBox("txtContact", 50);
    txtCity = core::selectAllBox("txtCity", 50);
    cmbState = core::pickList("cmbState");
    cmbState->setTypeAheadEnabled(false); // no key handler of its own: the list's own choice by letter
    txtPhone = core::maskedBox("txtPhone", platform::kPhoneFormat);
    txtPhone->setMaxLength(64);
    txtTour = core::selectAllBox("txtTour", 50);
    txtNotes = core::maskedBox("txtNotes", platform::kPhoneFormat);
    txtNotes->setMaxLength(64);
    // These three were not made by selectAllBox, so they get the same select-on-entry behaviour
    // here.
    for (QWidget* box : std::initializer_list<QWidget*>{cmbType, txtPhone, txtNotes})
        selectAllOnEntry(box);

    btnFind = core::button("btnFind", "Find");
    btnClear = core::button("btnClear", "Clear");
    btnExit = core::button("btnExit", "Exit");

    // The panel is a child of the screen with no layout above it, and Form_Resize sets its
    // geometry by hand.
    panel = new QWidget(this);
    auto* g = new QGridLayout(panel);
    // Places a right-aligned caption in column c and its widget in column c+1, so the filters fill
    // columns 0–1 and 2–3.
    auto field = [&](int r, int c, const QString& caption, QWidget* w) {
        g->addWidget(core::rightLabel(caption), r, c);
        g->addWidget(w, r, c + 1);
    };
    field(0, 0, "Customer", cmbCustomer);
    field(1, 0, "Type", cmbType);
    field(2, 0, "Company", txtName);
    field(3, 0, "Contact", txtContact);
    field(4, 0, "City", txtCity);
    // The State row is built by hand so that the stretch takes the rest of the cell and the list
    // keeps its own width.
    g->addWidget(core::rightLabel("State"), 5, 0);
    auto* state = new QHBoxLayout;
    state->addWidget(cmbState);
    state->addStretch();
    cmbState->setMinimumWidth(platform::twips(900));
    g->addLayout(state, 5, 1);
    field(6, 0, "Phone", txtPhone);
    field(0, 2, "Tour", txtTour);
    field(1, 2, "Notes", txtNotes);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnFind, btnClear, btnExit})
        buttons->addWidget(b);
    // The buttons span rows 5–6 and columns 2–3, aligned right.
    g->addLayout(buttons, 5, 2, 2, 2, Qt::AlignRight | Qt::AlignVCenter);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // The grid is a child of the screen, outside the panel, and is placed by Form_Resize.
    vsfgContacts = core::named(new platform::Grid(this), "vsfgContacts");
    vsfgContacts->setSelectionByRow(false);

    // Chains each widget to the next, so these 13 widgets take 12 setTabOrder calls.
    QWidget* order[] = {cmbCustomer, cmbType,  txtName, txtContact, txtCity, cmbState,    txtPhone,
                        txtTour,     txtNotes, btnFind, btnClear,   btnExit, vsfgContacts};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmCustomerNavigator::Form_Load()
{
    // The window size is set only when the screen is shown in an MDI subwindow.
    if (QMdiSubWindow* w = subWindow())
        w->resize(platform::twips(9705), platform::twips(10245));
    platform::Hourglass wait;
    cmbType->clear();
    cmbType->addItems(contactTypes());
    // Leaves the type blank so that no type filter applies until one is chosen.
    cmbType->setCurrentIndex(-1);
    cmbState->clearItems();
    cmbState->addItems(core::StateCodes());
    cmbCustomer->clearItems();
    cmbCustomerID->clearItems();
    // Each customer is added to both lists at the same position. For example, a customer at
    // position 2 in cmbCustomer has its id as the text of item 2 in cmbCustomerID, which FillForm
    // reads.
    for (const core::PickEntry& c : core::CustomerEntries()) {
        cmbCustomer->addItem(c.text, c.id);
        cmbCustomerID->addItem(c.id, c.id);
    }
    // The grid stays empty until the first Find.
    vsfgContacts->setRows(0);
    Form_Resize();
}

void FrmCustomerNavigator::FillForm()
{
    platform::Hourglass wait;
    ContactFilters f;
    // With no customer chosen, listIndex is -1 and customerId stays empty.
    if (const int index = cmbCustomer->listIndex(); index >= 0)
        f.customerId = cmbCustomerID->itemText(index);
    f.type = cmbType->currentText();
    f.company = txtName->text();
    f.contact = txtContact->text();
    f.city = txtCity->text();
    f.state = cmbState->text();
    f.phone = txtPhone->text();
    f.tour = txtTour->text();
    f.notes = txtNotes->text();
    const QList<QStringList> found = searchContacts(f);

    platform::Grid* g = vsfgContacts;
    g->setRedraw(false);
    // Rows and frozen columns are cleared before the column count is set, so nothing from the
    // previous result carries over.
    g->setRows(0);
    g->setFixedCols(0);
    g->setCols(kColumns);
    // The header goes in as row 0 and is then frozen as the fixed row.
    g->addItem(contactSearchHeaders());
    g->setFixedRows(1);
    for (const QStringList& row : found)
        g->addItem(row);
    g->setAllAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Columns 0–2 are hidden. They are the row's keys, read by the pop-up commands through the
    // current row.
    for (int c = 0; c < 3; ++c)
        g->setColHidden(c, true);
    g->autoSize(0, kColumns - 1);
    g->setFixedCols(3);
    // More than one row means at least one data row below the header.
    if (g->rows() > 1) {
        g->select(1, 3, 1, 1);
        // Rows of one tour stand together: customer, then tour, then name.
        g->sortRows(1, g->rows() - 1, {1, 2, 3});
    }
    g->setRedraw(true);
}

void FrmCustomerNavigator::ClearFilters()
{
    cmbCustomer->setListIndex(-1);
    cmbType->setCurrentIndex(-1);
    cmbType->setEditText(QString());
    txtName->clear();
    txtContact->clear();
    txtCity->clear();
    cmbState->setListIndex(-1);
    txtPhone->setText(QString());
    txtTour->clear();
    txtNotes->setText(QString());
    // Frozen columns are released before all rows, including the header, are removed.
    vsfgContacts->setFixedCols(0);
    vsfgContacts->setRows(0);
}

void FrmCustomerNavigator::btnFind_Click()
{
    FillForm();
}

void FrmCustomerNavigator::btnClear_Click()
{
    ClearFilters();
}

void FrmCustomerNavigator::btnExit_Click()
{
    Unload();
}

void FrmCustomerNavigator::vsfgContacts_MouseUp(Qt::MouseButton button, const QPoint& pos)
{
    if (button != Qt::RightButton)
        return;
    const int row = vsfgContacts->mouseRow();
    // Row 0 is the header. A row outside 1 to rows()-1 means the click hit no data row.
    if (row < 1 || row >= vsfgContacts->rows())
        return;
    // The clicked row becomes current, so the pop-up commands act on it.
    vsfgContacts->setRow(row);
    // The menu appears only when the main window exists and has a "Popup" menu; otherwise the
    // click does nothing.
    if (core::MDI* main = core::MDI::instance())
        if (QMenu* popup = main->menu("Popup"))
            popup->popup(vsfgContacts->mapToGlobal(pos));
}

void FrmCustomerNavigator::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    Form_Resize();
}

void FrmCustomerNavigator::Form_Resize()
{
    // A minimized subwindow is skipped so the layout is not computed from its collapsed size.
    if (QMdiSubWindow* w = subWindow(); w && w->isMinimized())
        return;
    // Pixels are converted at 15 twips each. For example, 647 pixels give 9705 twips, the grid's
    // left edge is twips(142) (285 / 2), and its width is twips(9420).
    const int widthTwips = width() * 15;
    const int heightTwips = height() * 15;
    const int top = platform::twips(kFiltersHeightTwips - kSideMarginTwips);
    panel->setGeometry(0, 0, width(), top);
    QRect r = vsfgContacts->geometry();
    r.moveTopLeft(QPoint(platform::twips(kSideMarginTwips / 2), top));
    // Each size changes only when the result would be positive; otherwise the grid keeps its
    // previous width or height.
    if (widthTwips - kSideMarginTwips > 0)
        r.setWidth(platform::twips(widthTwips - kSideMarginTwips));
    if (heightTwips - kFiltersHeightTwips > 0)
        r.setHeight(platform::twips(heightTwips - kFiltersHeightTwips));
    vsfgContacts->setGeometry(r);
}

} // namespace customers
