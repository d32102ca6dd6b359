/*
 * Builds and drives the truck/trailer entry screen: a chooser for the bus, a Truck Info page with
 * the record's fields, a picture panel beside them, and a Servolog page. The Servolog field grid
 * is filled and saved through one process-wide FieldGridHook. The constructor lays out every
 * control before connecting any handler. Form_Load opens the window and then runs FillLists,
 * showRecordDocuments and LoadFieldGrid. Positions are given in twips.
 */
#include "fleet/FrmBusEntry.h"

#include "core/ScreenWidgets.h"
#include "fleet/FieldGridHook.h"
#include "fleet/FleetRules.h"
#include "platform/Grid.h"
#include "platform/ImageBox.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace fleet {

using namespace core;

namespace {

FieldGridHook& hook()
{
    // A function-local static is built on first use, so setFieldGridHook can run at screen
    // registration before any screen exists. Every FrmBusEntry shares this one hook.
    static FieldGridHook h;
    return h;
}

// Fields in one column: labels right-aligned at the left, boxes at 2040, a row every 360 twips.
constexpr int kLabelLeft = 30;
constexpr int kLabelWidth = 1950;
constexpr int kBoxLeft = 2040;
constexpr int kBoxWidth = 3240;
constexpr int kRow = 360;
// Picture panel and the commands, right of the fields.
constexpr int kRightLeft = 5400;
constexpr int kRightButton = 1215;

} // namespace

void setFieldGridHook(FieldGridHook h)
{
    // Replaces both callbacks at once; a hook with an empty member leaves that action doing
    // nothing.
    hook() = std::move(h);
}

const FieldGridHook& fieldGridHook()
{
    return hook();
}

FrmBusEntry::FrmBusEntry()
    : RecordScreen("frmBusEntry")
{
    // SetupControls creates every widget and connects the handlers at its end.
    SetupControls();
    setCaption("Truck/Trailer  Entry/Edit");
}

void FrmBusEntry::SetupControls()
{
    makeChooser("cmbBus", "cmbBusID");
    // chooser() hands back the list makeChooser just built, so cmbBus can be set only after that
    // call.
    cmbBus = chooser();
    placeChooser("lblSelectBus", "Select Bus/Trailer", 1860, 2040);
    const QList<QWidget*> pages =
        makeRecordTabs({"Truck Info", "Documents", "Servolog"}, 1, documents::HostKind::Bus);
    // Truck Info and the picture panel share the first page; this method does not touch the
    // Documents page.
    SetupTruckInfo(pages.at(0));
    SetupPictures(pages.at(0));
    SetupServolog(pages.at(2));
    // Runs last because every handler names a control that the setup steps create.
    connectHandlers();
}

void FrmBusEntry::SetupTruckInfo(QWidget* page)
{
    int top = 120;
    // Places one labelled row and moves top down by max(360, height + 75): a 285-high box advances
    // 360, a 315-high list 390, and the 1035-high notes 1110.
    auto row = [&](QWidget* box, const QString& caption, int width = kBoxWidth, int height = 285) {
        if (!caption.isEmpty()) {
            // The label takes the box's name with its three-letter prefix replaced, so txtVIN gets
            // lblVIN. An empty caption, as for the Inactive box, places no label.
            QLabel* l =
                labelAt(page, "lbl" + box->objectName().mid(3), caption, kLabelLeft, top, kLabelWidth, 285);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        placeAt(box, page, kBoxLeft, top, width, height);
        top += std::max(kRow, height + 75);
    };
    txtID = textBox("txtID");
    txtID->setEnabled(false);
    row(txtID, "ID", 1335);
    txtName = selectAllBox("txtName", 100);
    row(txtName, "Name");
    cmbType = pickList("cmbType");
    cmbType->setTypeAheadEnabled(false);
    row(cmbType, "Type", kBoxWidth, 315);
    txtModel = selectAllBox("txtModel", 50);
    row(txtModel, "Model");
    txtVIN = selectAllBox("txtVIN", 50);
    row(txtVIN, "VIN");
    txtTag = selectAllBox("txtTag", 50);
    row(txtTag, "Tag");
    cmbState = pickList("cmbState");
    row(cmbState, "State", 1335, 315);
    cmbOwner = pickList("cmbOwner");
    row(cmbOwner, "Owner", kBoxWidth, 315);
    // top - kRow points back into the Owner row just placed, so the hidden id list sits to the
    // right of it.
    cmbOwnerID = placeAt(pickList("cmbOwnerID"), page, kBoxLeft + kBoxWidth + 60, top - kRow, 300, 315);
    cmbOwnerID->hide();
    txtBunks = selectAllBox("txtBunks", 50);
    row(txtBunks, "Bunks", 1335);
    txtLease = moneyBox("txtLease");
    selectAllOnEntry(txtLease);
    row(txtLease, "Lease Amt.", 1695);
    txtCommPercent = maskedBox("txtCommPercent", platform::kPercentFormat);
    txtCommPercent->setAlignment(Qt::AlignRight);
    txtCommAmount = moneyBox("txtCommAmount");
    // Placed at the current top before row() advances it, so the amount shares the percent row at
    // x = 2040 + 1335 + 60 = 3435.
    placeAt(txtCommAmount, page, kBoxLeft + 1335 + 60, top, 1695, 285);
    row(txtCommPercent, "Comm. % / Amt", 1335);
    txtSatellite = moneyBox("txtSatellite");
    selectAllOnEntry(txtSatellite);
    row(txtSatellite, "Satellite Amt", 1695);
    txtInternet = moneyBox("txtInternet");
    row(txtInternet, "Internet Amt", 1695);
    txtNotes = memoBox("txtNotes", 500);
    row(txtNotes, "Notes", kBoxWidth, 1035);
    txtFrontSatAccCard = selectAllBox("txtFrontSatAccCard", 100);
    row(txtFrontSatAccCard, "Front Sat. Acc. Card");
    txtRearSatAccCard = selectAllBox("txtRearSatAccCard", 100);
    row(txtRearSatAccCard, "Rear Sat. Acc. Card");
    txtInternetCard = selectAllBox("txtInternetCard", 100);
    row(txtInternetCard, "Internet Card");
    txtDriverXMID = selectAllBox("txtDriverXMID", 100);
    row(txtDriverXMID, "Driver XM ID");
    cmbDriver = pickList("cmbDriver");
    cmbDriver->setTypeAheadEnabled(false);
    row(cmbDriver, "Def. Drvr.", kBoxWidth, 315);
    cmbAddDriver = pickList("cmbAddDriver");
    cmbAddDriver->setTypeAheadEnabled(false);
    row(cmbAddDriver, "Def. Add. Drvr.", kBoxWidth, 315);
    // Placed the same way as cmbOwnerID, beside the Def. Add. Drvr. row.
    cmbDriverID = placeAt(pickList("cmbDriverID"), page, kBoxLeft + kBoxWidth + 60, top - kRow, 300, 315);
    cmbDriverID->hide();
    chkInactive = checkBox("chkInactive", "Inactive");
    row(chkInactive, QString(), 1335);
    // The percent, amount and Internet boxes keep the caret where the user puts it.
    for (QLineEdit* box : {static_cast<QLineEdit*>(txtCommPercent), static_cast<QLineEdit*>(txtCommAmount),
                           static_cast<QLineEdit*>(txtInternet)})
        keepSelectionOnTab(box);

    // The buttons sit at x 5400, right of the field boxes, which end at 2040 + 3240 = 5280. Each
    // button is 1260 twips right of the one before.
    const int buttonsTop = 8520;
    btnNew = placeAt(button("btnNew", "New"), page, kRightLeft, buttonsTop, kRightButton, 375);
    btnSave = placeAt(button("btnSave", "Save"), page, kRightLeft + 1260, buttonsTop, kRightButton, 375);
    btnExit = placeAt(button("btnExit", "Exit"), page, kRightLeft + 2520, buttonsTop, kRightButton, 375);

    // The ID box, the hidden id lists and the picture controls are left out, so Tab moves through
    // the editable fields and then the three commands.
    tabOrder({cmbBus,
              txtName,
              cmbType,
              txtModel,
              txtVIN,
              txtTag,
              cmbState,
              cmbOwner,
              txtBunks,
              txtLease,
              txtCommPercent,
              txtCommAmount,
              txtSatellite,
              txtInternet,
              txtNotes,
              txtFrontSatAccCard,
              txtRearSatAccCard,
              txtInternetCard,
              txtDriverXMID,
              cmbDriver,
              cmbAddDriver,
              chkInactive,
              btnNew,
              btnSave,
              btnExit});
}

void FrmBusEntry::SetupPictures(QWidget* page)
{
    // The picture box is a square of 249 pixels.
    imgPic = named(new platform::ImageBox(page), "imgPic");
    // Position in twips, size in pixels.
    imgPic->setGeometry(platform::twips(kRightLeft), platform::twips(120), 249, 249);
    // Counts the 249 pixels as 15 twips each: 120 + 3735 + 90 = 3945, just below the picture.
    const int below = 120 + 249 * 15 + 90;
    // The width of 3735 matches the picture's width in twips.
    txtImageName = placeAt(textBox("txtImageName"), page, kRightLeft, below, 3735, 285);
    txtImageID = named(new QLineEdit(page), "txtImageID");
    txtImageID->hide();
    txtFileType = named(new QLineEdit(page), "txtFileType");
    txtFileType->hide();
    const int buttons = below + 375;
    btnLoadPic = placeAt(button("btnLoadPic", "Load Picture"), page, kRightLeft, buttons, kRightButton, 375);
    btnAddImage =
        placeAt(button("btnAddImage", "Update"), page, kRightLeft + 1260, buttons, kRightButton, 375);
    btnRemove = placeAt(button("btnRemove", "Remove"), page, kRightLeft + 2520, buttons, kRightButton, 375);
    // The buttons start 375 below the name box (4320) and the list 465 below them (4785).
    lstImages = placeAt(named(new QListWidget, "lstImages"), page, kRightLeft, buttons + 465, 3735, 3000);
    // Sorting stays off so the entries keep the order they are added in.
    lstImages->setSortingEnabled(false);
    lstImagesID = named(new QListWidget(page), "lstImagesID");
    lstImagesID->hide();
    lstImagesType = named(new QListWidget(page), "lstImagesType");
    lstImagesType->hide();
}

void FrmBusEntry::SetupServolog(QWidget* page)
{
    vsfgServolog = named(new platform::Grid, "vsfgServolog");
    btnSaveServolog = button("btnSaveServolog", "Save");
    btnPrintServolog = button("btnPrintServolog", "Print"); // has no action
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSaveServolog);
    buttons->addWidget(btnPrintServolog);
    auto* layout = new QVBoxLayout(page);
    // Stretch factor 1 gives the grid all spare height; the stretch before the buttons pushes them
    // to the right.
    layout->addWidget(vsfgServolog, 1);
    layout->addLayout(buttons);
}

void FrmBusEntry::connectHandlers()
{
    connectChooser([this] { cmbBus_Click(); }, [this](int& key) { cmbBus_KeyPress(key); });
    onKeyPress(cmbOwner, this, [this](int& key) { cmbOwner_KeyPress(key); });
    onKeyPress(cmbState, this, [this](int& key) { cmbState_KeyPress(key); });
    whenLeft(txtCommAmount, [this] { txtCommAmount_LostFocus(); });
    whenLeft(txtCommPercent, [this] { txtCommPercent_LostFocus(); });
    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
    handle(btnSaveServolog, &QPushButton::clicked, [this] { btnSaveServolog_Click(); });
    handle(btnLoadPic, &QPushButton::clicked, [this] { btnLoadPic_Click(); });
    handle(btnAddImage, &QPushButton::clicked, [this] { btnAddImage_Click(); });
    handle(btnRemove, &QPushButton::clicked, [this] { btnRemove_Click(); });
    // A click chooses an entry, even the one already chosen; the arrow keys too.
    handle(lstImages, &QListWidget::itemClicked, [this] { lstImages_Click(); });
    handle(lstImages, &QListWidget::currentRowChanged, [this] {
        // A mouse press also changes the current row while the button is down. Skipping then
        // leaves that click to itemClicked, so one click calls lstImages_Click once.
        if (QApplication::mouseButtons() == Qt::NoButton)
            lstImages_Click();
    });
}

void FrmBusEntry::Form_Load()
{
    // The window opens before the lists are filled; the three fill steps run together inside
    // guarded.
    openRecordWindow();
    guarded([this] {
        FillLists();
        showRecordDocuments();
        LoadFieldGrid();
    });
}

void FrmBusEntry::LoadFieldGrid()
{
    // Resetting to the header row drops the previous bus's rows before the hook reloads.
    vsfgServolog->setRows(1);
    vsfgServolog->setCols(7);
    vsfgServolog->setFixedRows(1);
    vsfgServolog->setFixedCols(0);
    // There is one header per column set above, so the two counts must change together.
    const char* headers[] = {"ID", "FieldType", "SVID", "Category", "Field", "Value", "Notes"};
    for (int c = 0; c < 7; ++c)
        vsfgServolog->setTextMatrix(0, c, headers[c]);
    if (fieldGridHook().load)
        fieldGridHook().load(vsfgServolog, documentRecordId());
}

void FrmBusEntry::btnSaveServolog_Click()
{
    if (fieldGridHook().save)
        fieldGridHook().save(vsfgServolog, documentRecordId());
}

} // namespace fleet
