/*
 * Builds the tour editor's window in the constructor: a tour chooser above four tabs (customer and
 * items, pricing, pickup/drop-off, payment schedule) and a command row. The pricing tab's charge
 * rows come from two tables: chargeInfo gives each charge's captions and widget names,
 * kScreenOrder gives the row order, and together they fill the rateBox, totalBox, descBox and
 * payer arrays indexed by Charge. Only after every tab exists does SetupControls wire handlers,
 * because connectHandlers and setupDownArrowChain read those arrays. Most edits on the pricing tab
 * end in RecalculateItem, and eventFilter moves the focus down a fixed chain of boxes on the Down
 * key.
 */
#include "tours/FrmRentalEntry.h"

#include "core/ScreenWidgets.h"
#include "invoicing/TourLineColumns.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
#include "platform/TextFormat.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

// The tour editor's construction: its widgets, their layout and the wiring
// of their notifications to the handlers in the other FrmRentalEntry files.
namespace tours {

using core::button;
using core::label;
using core::memoBox;
using core::pickList;
using core::rightLabel;
using platform::MaskedEdit;
using platform::PickList;

namespace {

// Where the editor shows each charge and what the company defaults feed it.
struct ChargeInfo {
    const char* label;      // caption of the charge's row
    const char* stem;       // names: txt<stem>Rate, txt<stem>Total
    const char* optionStem; // names: opt<stem>Contract / Driver / Client
    const char* unit;       // caption beside the rate box; empty where a rate type or no rate
    const char* descName;   // description box of the free charges
};

// Built once, on the first call, as a function-local static. It is indexed by Charge, so entries
// must stay in the enum's order. A stem is not always the caption: "Interior Clean" uses stem
// "Supplies", giving the boxes txtSuppliesRate and txtSuppliesTotal. Only four entries name a
// description box.
const std::array<ChargeInfo, ChargeCount>& chargeInfo()
{
    static const std::array<ChargeInfo, ChargeCount> info = {{
        {"Truck/Trailer", "Bus", "optBus", "", nullptr},
        {"Driver", "Driver", "optDriver", "Rate/Day", nullptr},
        {"Add. Driver", "AddDriver", "optAddDriver", "Rate/Day", nullptr},
        {"DOT/IFTA Fee", "DOT", "optDOT", "", nullptr},
        {"Satellite/Internet", "Satellite", "optSatellite", "", nullptr},
        {"Driver Services", "Internet", "optInternet", "", nullptr},
        {"Hotel Buy Out", "HotelBuyOut", "optHotel", "Rate/Day", nullptr},
        {"Interior Clean", "Supplies", "optSupplies", "Rate/Wk", nullptr},
        {"Bus Wash", "BusWash", "optBusWash", "Rate/Wk", nullptr},
        {"Linens", "Linen", "optLinen", "Rate/Wk", nullptr},
        {"Generator Svc.", "Generator", "optGenerator", "Rate/Wk", nullptr},
        {"Fuel Est.", "Fuel", "optFuel", "Rate/Mi", nullptr},
        {"Fuel Surcharge", "Engine", "optEngine", "Rate/Mi", nullptr},
        {"Other", "Carpet", "optCarpet", "", "txtMisc2Desc"},
        {"End of Tour Cleaning", "Cleaning", "optCleaning", "", nullptr},
        {"Permits/Tolls/Parking", "Permit", "optPermit", "", nullptr},
        {"Gratuities", "Misc", "optMisc", "", "txtMiscDesc"},
        {"Other", "PayrollFee", "optPayrollFee", "", "txtMisc3Desc"},
        {"Other", "Admin", "optAdmin", "", "txtMisc4Desc"},
    }};
    return info;
}

// The rows of the pricing tab, top to bottom; the four free charges close it.
const std::array<Charge, ChargeCount> kScreenOrder = {
    chBus,      chDriver,  chAddDriver, chDOT,        chSatellite, chInternet, chHotelBuyOut,
    chSupplies, chBusWash, chLinen,     chGenerator,  chFuel,      chEngine,   chCleaning,
    chPermit,   chMisc,    chCarpet,    chPayrollFee, chAdmin};

// A money box that shows a computed amount.
MaskedEdit* readOnlyMoneyBox(const QString& name)
{
    // The box stays a money box, so the amount-format loop in SetupControls still applies to it;
    // only editing is turned off.
    MaskedEdit* box = core::moneyBox(name);
    core::makeReadOnly(box);
    return box;
}

// The tour's text columns are 255 wide; a box takes no more than its column holds.
constexpr int kText = 255;
// Fixed pixel width shared by the line number box and the day, month and mile boxes.
constexpr int kNumberWidth = 70;

} // namespace

// The screen's name is passed to core::Screen, and every widget is created right here by
// SetupControls, so all members are set before any handler can run.
FrmRentalEntry::FrmRentalEntry()
    : core::Screen(QStringLiteral("frmRentalEntry"))
{
    setCaption(QStringLiteral("Tour Entry/Edit"));
    SetupControls();
}

// ---- layout

void FrmRentalEntry::SetupControls()
{
    // Top to bottom: chooser, tabs, command row; the tabs get stretch 1 so they take all extra
    // height.
    auto* root = new QVBoxLayout(this);
    root->addWidget(setupTourChooser());

    SSTab1 = new QTabWidget;
    SSTab1->setObjectName("SSTab1");
    SSTab1->addTab(setupCustomerTab(), "Customer Info");
    SSTab1->addTab(setupPricingTab(), "Pricing Info");
    SSTab1->addTab(setupPickupTab(), "Pickup/Drop Off Info");
    SSTab1->addTab(setupScheduleTab(), "Contract Payment Schedule");
    root->addWidget(SSTab1, 1);
    root->addWidget(setupCommandRow());

    // Must follow the tab setup: these read the widget pointers and the charge arrays that
    // setupPricingTab fills, and connecting earlier would use members not yet created.
    connectHandlers();
    connectTourHandlers();
    setupDownArrowChain();

    // Only the bus, satellite and internet day boxes select their text on entry.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (box->objectName().startsWith(QLatin1String("txt")) &&
            !qobject_cast<platform::SelectAllLineEdit*>(box))
            keepSelectionOnTab(box);
    // Every amount box shows the largest amount whole.
    for (MaskedEdit* box : findChildren<MaskedEdit*>())
        if (box->format() == QLatin1String(platform::kMoneyFormat))
            core::fitLargestAmount(box);
}

QWidget* FrmRentalEntry::setupTourChooser()
{
    auto* frame = new QGroupBox("Select Existing Tour");
    auto* row = new QHBoxLayout(frame);
    // The tour list; picking a tour runs cmbTour_Click through handle in connectTourHandlers.
    cmbTour = pickList("cmbTour");
    cmbTour->setMinimumWidth(420);
    row->addWidget(label("Tour"));
    row->addWidget(cmbTour);
    row->addStretch(1);
    return frame;
}

// The top row holds four blocks with width weights 3 : 4 : 2 : 0 (header, contacts, notes,
// document buttons); the items frame below takes all spare height.
QWidget* FrmRentalEntry::setupCustomerTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);

    // The tour itself and its billing address.
    auto* header = new QGridLayout;
    cmbCustomer = pickList("cmbCustomer");
    cmbCustomer->setMinimumWidth(260);
    // The tour id is shown only, never typed; it is read-only and narrowed to the number width.
    txtID = core::readOnlyBox("txtID", kText);
    txtID->setFixedWidth(kNumberWidth);
    txtTour = core::textBox("txtTour", 100);
    cmbStatus = pickList("cmbStatus");
    txtAddress1 = core::textBox("txtAddress1", 50);
    txtAddress2 = core::textBox("txtAddress2", 50);
    txtCity = core::textBox("txtCity", 50);
    cmbState = pickList("cmbState");
    txtZip = core::textBox("txtZip", 50);
    chkAllInclusive = core::checkBox("chkAllInclusive", "All Inclusive Contract");
    // r moves to the next row only on a row's last widget, so a label and its boxes share a row.
    int r = 0;
    header->addWidget(rightLabel("Customer"), r, 0);
    header->addWidget(cmbCustomer, r, 1, 1, 2);
    header->addWidget(rightLabel("ID"), r, 3);
    header->addWidget(txtID, r++, 4);
    header->addWidget(rightLabel("Tour Name"), r, 0);
    header->addWidget(txtTour, r++, 1, 1, 4);
    header->addWidget(rightLabel("Status"), r, 0);
    header->addWidget(cmbStatus, r++, 1, 1, 2);
    header->addWidget(rightLabel("Address 1"), r, 0);
    header->addWidget(txtAddress1, r++, 1, 1, 4);
    header->addWidget(rightLabel("Address 2"), r, 0);
    header->addWidget(txtAddress2, r++, 1, 1, 4);
    header->addWidget(rightLabel("City"), r, 0);
    header->addWidget(txtCity, r++, 1, 1, 4);
    header->addWidget(rightLabel("State/Zip"), r, 0);
    // No r++ here: state and zip share one row, the state in column 1 and the zip spanning columns
    // 2 to 4.
    header->addWidget(cmbState, r, 1);
    header->addWidget(txtZip, r++, 2, 1, 3);
    header->addWidget(chkAllInclusive, r++, 1, 1, 4);
    // Stretching the row after the last one keeps the header rows packed at the top.
    header->setRowStretch(r, 1);
    top->addLayout(header, 3);

    // The two contacts side by side.
    auto* contacts = new QGridLayout;
    // Builds contact n's six boxes, stores each pointer through the reference parameters into the
    // matching member, and places caption and box in columns col and col+1 on rows 0 to 5. It
    // captures the contacts grid by reference, so it must run while that grid exists.
    auto contactColumn = [&](int n, int col, QLineEdit*& contact, QLineEdit*& phone, QLineEdit*& fax,
                             QLineEdit*& cell, QLineEdit*& email, QPlainTextEdit*& more) {
        contact = core::textBox(QStringLiteral("txtContact%1").arg(n), 100);
        phone = core::textBox(QStringLiteral("txtPhone%1").arg(n), 50);
        fax = core::textBox(QStringLiteral("txtFax%1").arg(n), 50);
        cell = core::textBox(QStringLiteral("txtCell%1").arg(n), 50);
        email = core::textBox(QStringLiteral("txtEmail%1").arg(n), 100);
        more = memoBox(QStringLiteral("txtEmail%1a").arg(n), 100);
        more->setFixedHeight(54);
        const QList<QPair<QString, QWidget*>> rows = {{QStringLiteral("Contact %1").arg(n), contact},
                                                      {"Phone", phone},
                                                      {"Fax", fax},
                                                      {"Cell", cell},
                                                      {"Email", email},
                                                      {"Additional Emails", more}};
        int row = 0;
        for (const auto& [text, w] : rows) {
            contacts->addWidget(rightLabel(text), row, col);
            contacts->addWidget(w, row++, col + 1);
        }
    };
    // Contact 1 takes grid columns 0 and 1, contact 2 columns 2 and 3.
    contactColumn(1, 0, txtContact1, txtPhone1, txtFax1, txtCell1, txtEmail1, txtEmail1a);
    contactColumn(2, 2, txtContact2, txtPhone2, txtFax2, txtCell2, txtEmail2, txtEmail2a);
    // Row 6 is the first row after both six-row columns; stretching it keeps them at the top.
    contacts->setRowStretch(6, 1);
    top->addLayout(contacts, 4);

    // Notes and the tour's documents.
    auto* side = new QVBoxLayout;
    txtNotes = memoBox("txtNotes", 500);
    side->addWidget(label("Notes"));
    side->addWidget(txtNotes, 1);
    top->addLayout(side, 2);
    auto* docs = new QVBoxLayout;
    btnContacts = button("btnContacts", "Tour Contacts");
    btnCCAuthorization = button("btnCCAuthorization", "Credit Card Authorization");
    btnInvestorReport = button("btnInvestorReport", "Investor Report");
    btnLeaseAgreement = button("btnLeaseAgreement", "Lease Agreement");
    btnOnBoardLease = button("btnOnBoardLease", "Onboard Lease Agreement");
    btnPickupSheet = button("btnPickupSheet", "Driver Pickup Sheet");
    btnQuoteSheet = button("btnQuoteSheet", "Quote Sheet");
    // One vertical column of document buttons in this order, pushed to the top by the stretch
    // below.
    for (QPushButton* b : {btnContacts, btnCCAuthorization, btnInvestorReport, btnLeaseAgreement,
                           btnOnBoardLease, btnPickupSheet, btnQuoteSheet})
        docs->addWidget(b);
    docs->addStretch(1);
    top->addLayout(docs);

    layout->addWidget(setupItemsFrame(), 1);
    return tab;
}

// The grid spans columns 0 to 7 of row 0 and the arrow buttons take column 8; row 1's four caption
// and box pairs fill columns 0 to 7, col running 0, 1 up to 6, 7, so the totals line up under the
// grid.
QWidget* FrmRentalEntry::setupItemsFrame()
{
    auto* frame = new QGroupBox("Items");
    auto* layout = new QGridLayout(frame);
    vsfgItems = new platform::Grid;
    vsfgItems->setObjectName("vsfgItems");
    // Clicks select whole rows, matching LoadItemFromGrid, which is connected to cellClicked and
    // loads one line.
    vsfgItems->setSelectionByRow(true);
    layout->addWidget(vsfgItems, 0, 0, 1, 8);

    btnBuggyUp = button("btnBuggyUp", "/\\  |");
    btnBuggyDown = button("btnBuggyDown", " |   \\/");
    btnBuggyUp->setFixedWidth(48);
    btnBuggyDown->setFixedWidth(48);
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(btnBuggyUp);
    arrows->addWidget(btnBuggyDown);
    arrows->addStretch(1);
    layout->addLayout(arrows, 0, 8);
    // Only the grid's row stretches, so the totals row keeps its height.
    layout->setRowStretch(0, 1);

    // The four tour totals are computed, so their boxes are read-only.
    txtTotalTourBudget = readOnlyMoneyBox("txtTotalTourBudget");
    txtTotalContract = readOnlyMoneyBox("txtTotalContract");
    txtTotalDriver = readOnlyMoneyBox("txtTotalDriver");
    txtTotalClient = readOnlyMoneyBox("txtTotalClient");
    int col = 0;
    for (const auto& [text, box] : std::initializer_list<std::pair<const char*, MaskedEdit*>>{
             {"Total Tour Budget", txtTotalTourBudget},
             {"Included in Contract", txtTotalContract},
             {"Driver Collect", txtTotalDriver},
             {"Client Resp.", txtTotalClient}}) {
        layout->addWidget(rightLabel(text), 1, col++);
        layout->addWidget(box, 1, col++);
    }
    return frame;
}

// The upper grid holds the line's bus, drivers, dates and day counts; below it the charge rows sit
// beside the line results and the Update, New and Remove commands.
QWidget* FrmRentalEntry::setupPricingTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);

    // The line: bus, drivers, dates and the day counts.
    auto* line = new QGridLayout;
    txtTourItemID = core::readOnlyBox("txtTourItemID", kText);
    txtTourItemID->setFixedWidth(40);
    cmbBus = pickList("cmbBus");
    cmbBus->setMinimumWidth(200);
    cmbDriver = pickList("cmbDriver");
    cmbDriver->setMinimumWidth(200);
    cmbAddDriver = pickList("cmbAddDriver");
    cmbAddDriver->setMinimumWidth(200);
    dtStart = core::datePicker("dtStart", "Start Date");
    dtEnd = core::datePicker("dtEnd", "End Date");
    txtDiscountDays = core::textBox("txtDiscountDays", kText);
    txtTravelIn = core::textBox("txtTravelIn", kText);
    txtTravelOut = core::textBox("txtTravelOut", kText);
    // Tour days and billed days and months are shown only; their text changes still reach handlers
    // wired in connectHandlers.
    txtTourDays = core::readOnlyBox("txtTourDays", kText);
    txtBilledDays = core::readOnlyBox("txtBilledDays", kText);
    txtBilledMonths = core::readOnlyBox("txtBilledMonths", kText);
    // The three day boxes that select their text on entry, which the SetupControls loop leaves
    // alone.
    txtBusDays = core::selectAllBox("txtBusDays");
    txtSatDays = core::selectAllBox("txtSatDays");
    txtIntDays = core::selectAllBox("txtIntDays");
    txtBusMonths = core::readOnlyBox("txtBusMonths", kText);
    txtSatMonths = core::readOnlyBox("txtSatMonths", kText);
    txtIntMonths = core::readOnlyBox("txtIntMonths", kText);
    // A MaskedEdit named directly, not a money box, so the money-format loop in SetupControls
    // skips it.
    txtTotalMiles = core::named(new MaskedEdit, "txtTotalMiles");
    txtPriceNotes = core::textBox("txtPriceNotes", 32767); // a TEXT column
    btnGetMiles = button("btnGetMiles", "Get Miles From Route");
    for (QLineEdit* b : std::initializer_list<QLineEdit*>{
             txtDiscountDays, txtTravelIn, txtTravelOut, txtTourDays, txtBilledDays, txtBilledMonths,
             txtBusDays, txtSatDays, txtIntDays, txtBusMonths, txtSatMonths, txtIntMonths, txtTotalMiles})
        b->setFixedWidth(kNumberWidth);

    // Puts two widgets side by side in one grid cell, with no margins and a trailing stretch so
    // they stay left and together.
    auto pair = [](QWidget* a, QWidget* b) {
        auto* w = new QWidget;
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(a);
        h->addWidget(b);
        h->addStretch(1);
        return w;
    };
    line->addWidget(rightLabel("Bus/Trailer"), 0, 0);
    line->addWidget(cmbBus, 0, 1);
    line->addWidget(rightLabel("Driver"), 0, 2);
    line->addWidget(cmbDriver, 0, 3);
    line->addWidget(rightLabel("Add. Driver"), 0, 4);
    line->addWidget(cmbAddDriver, 0, 5);
    line->addWidget(rightLabel("Line #"), 0, 6);
    line->addWidget(txtTourItemID, 0, 7);
    line->addWidget(rightLabel("Start Date"), 1, 0);
    line->addWidget(dtStart, 1, 1);
    line->addWidget(rightLabel("End Date"), 1, 2);
    line->addWidget(dtEnd, 1, 3);
    line->addWidget(rightLabel("Total Miles Est."), 1, 4);
    // The miles box and its route button span columns 5 to 7.
    line->addWidget(pair(txtTotalMiles, btnGetMiles), 1, 5, 1, 3);
    line->addWidget(rightLabel("Discounted Days"), 2, 0);
    line->addWidget(txtDiscountDays, 2, 1);
    line->addWidget(rightLabel("Travel Days In"), 2, 2);
    line->addWidget(txtTravelIn, 2, 3);
    line->addWidget(rightLabel("Travel Days Out"), 2, 4);
    line->addWidget(txtTravelOut, 2, 5);
    line->addWidget(rightLabel("Tour Days"), 3, 0);
    line->addWidget(txtTourDays, 3, 1);
    line->addWidget(rightLabel("Billed Days"), 3, 2);
    line->addWidget(txtBilledDays, 3, 3);
    line->addWidget(rightLabel("Billed Months"), 3, 4);
    line->addWidget(txtBilledMonths, 3, 5);
    line->addWidget(rightLabel("Truck Days/Months"), 4, 0);
    line->addWidget(pair(txtBusDays, txtBusMonths), 4, 1);
    line->addWidget(rightLabel("Sat. Days/Months"), 4, 2);
    line->addWidget(pair(txtSatDays, txtSatMonths), 4, 3);
    line->addWidget(rightLabel("Driver Services"), 4, 4);
    line->addWidget(pair(txtIntDays, txtIntMonths), 4, 5);
    line->addWidget(rightLabel("Notes"), 5, 0);
    line->addWidget(txtPriceNotes, 5, 1, 1, 7);
    // Column 8 is empty and takes the extra width, so the captioned columns keep their natural
    // size.
    line->setColumnStretch(8, 1);
    layout->addLayout(line);

    auto* body = new QHBoxLayout;
    body->addWidget(setupChargeRows());

    // What the line comes to, its owner commission and the line commands.
    auto* results = new QGridLayout;
    // The line's four computed totals are read-only; the two commission boxes below stay editable.
    txtBusBudget = readOnlyMoneyBox("txtBusBudget");
    txtBusContract = readOnlyMoneyBox("txtBusContract");
    txtBusDriver = readOnlyMoneyBox("txtBusDriver");
    txtBusClient = readOnlyMoneyBox("txtBusClient");
    txtCommission = core::moneyBox("txtCommission");
    txtCommissionPerMonth = core::moneyBox("txtCommissionPerMonth");
    int r = 0;
    for (const auto& [text, box] : std::initializer_list<std::pair<const char*, MaskedEdit*>>{
             {"Total Tour Budget", txtBusBudget},
             {"Included in Contract", txtBusContract},
             {"Driver Collect", txtBusDriver},
             {"Client Resp.", txtBusClient},
             {"Truck/Trailer Commission/Day", txtCommission},
             {"Truck/Trailer Commission/Month", txtCommissionPerMonth}}) {
        results->addWidget(rightLabel(text), r, 0);
        results->addWidget(box, r++, 1);
    }
    btnUpdate = button("btnUpdate", "Update");
    btnNewBus = button("btnNewBus", "New");
    btnRemove = button("btnRemove", "Remove");
    auto* lineCommands = new QHBoxLayout;
    lineCommands->addWidget(btnUpdate);
    lineCommands->addWidget(btnNewBus);
    lineCommands->addWidget(btnRemove);
    // The stretch goes on row 6, right after the six result rows, so the line commands in row 7
    // sit at the bottom.
    results->setRowStretch(r++, 1);
    results->addLayout(lineCommands, r, 0, 1, 2);
    txtAdminFeeRate = core::moneyBox("txtAdminFeeRate");
    cmbBusRate = pickList("cmbBusRate");
    cmbDriverRate = pickList("cmbDriverRate");
    for (QWidget* unused : std::initializer_list<QWidget*>{txtAdminFeeRate, cmbBusRate, cmbDriverRate}) {
        // None of the three goes into a layout, so setParent makes the tab their owner; hide keeps
        // them off screen.
        unused->setParent(tab);
        unused->hide();
    }
    body->addLayout(results);
    body->addStretch(1);
    layout->addLayout(body, 1);
    return tab;
}

// One grid row per charge in kScreenOrder. An entered charge has no rate box and an editable
// total; every other charge has a rate box and a read-only total that the program fills. All three
// payer options sit in columns 6 to 8.
QWidget* FrmRentalEntry::setupChargeRows()
{
    auto* frame = new QWidget;
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(2);
    cmbBusRateType = pickList("cmbBusRateType");
    cmbDOTRateType = pickList("cmbDOTRateType");
    cmbSatelliteRateType = pickList("cmbSatelliteRateType");
    cmbInternetRateType = pickList("cmbInternetRateType");
    // The three follow the bus rate type; the user cannot change them.
    for (PickList* follower : {cmbDOTRateType, cmbSatelliteRateType, cmbInternetRateType})
        follower->setEnabled(false);
    // Indexed by Charge: the six listed entries follow the enum's first six charges, and the
    // remaining thirteen are nullptr by aggregate initialisation, so only four charges get a
    // rate-type list.
    const std::array<PickList*, ChargeCount> rateType = {
        cmbBusRateType, nullptr, nullptr, cmbDOTRateType, cmbSatelliteRateType, cmbInternetRateType};

    // Columns: caption (or description), caption of a described charge, unit,
    // rate, rate type, total, the three payers.
    int row = 0;
    // For example chBus becomes row 0 with stem "Bus", giving txtBusRate and txtBusTotal, a rate
    // type in column 4 and payer options from "optBus".
    for (Charge c : kScreenOrder) {
        const ChargeInfo& info = chargeInfo()[c];
        const QString stem = QString::fromLatin1(info.stem);
        auto* caption = label(QString::fromLatin1(info.label));
        // The four free charges read description, caption, total.
        if (info.descName) {
            // A free charge's description box takes column 0 and its caption moves to column 1.
            descBox[c] = core::textBox(QString::fromLatin1(info.descName), kText);
            grid->addWidget(descBox[c], row, 0);
            grid->addWidget(caption, row, 1);
        } else {
            grid->addWidget(caption, row, 0);
        }
        if (!isEnteredCharge(c)) {
            rateBox[c] = core::moneyBox("txt" + stem + "Rate");
            // The unit caption is added only when the unit text is non-empty; rows with a rate
            // type or no rate leave column 2 blank.
            if (*info.unit)
                grid->addWidget(rightLabel(QString::fromLatin1(info.unit)), row, 2);
            grid->addWidget(rateBox[c], row, 3);
            if (rateType[c])
                grid->addWidget(rateType[c], row, 4);
        }
        totalBox[c] = core::moneyBox("txt" + stem + "Total");
        if (!isEnteredCharge(c))
            core::makeReadOnly(totalBox[c]);
        grid->addWidget(totalBox[c], row, 5);

        // The three options are created from the charge's option stem and stored per charge, for
        // the repricing wiring in connectHandlers.
        payer[c] = core::payerOptions(QString::fromLatin1(info.optionStem), this);
        int col = 6;
        for (QRadioButton* o : {payer[c].contract, payer[c].driver, payer[c].client})
            grid->addWidget(o, row, col++);
        ++row;
    }
    // The stretch below the last charge row keeps the rows packed at the top.
    grid->setRowStretch(row, 1);
    return frame;
}

// Pickup fields fill rows 0 to 9 of columns 0 and 1, ending fields rows 0 to 6 of columns 2 and 3,
// then minimum bunks and passengers rows 7 and 8, and the note row 10 spans columns 1 to 3.
QWidget* FrmRentalEntry::setupPickupTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    // The caption's text is filled elsewhere; here it only gets a bold font.
    lblPickupCaption = core::named(new QLabel, "lblPickupCaption");
    QFont bold = lblPickupCaption->font();
    bold.setBold(true);
    lblPickupCaption->setFont(bold);
    layout->addWidget(lblPickupCaption);

    auto* grid = new QGridLayout;
    txtPickupDate = core::textBox("txtPickupDate", kText);
    txtPickupLocation = core::textBox("txtPickupLocation", kText);
    txtPickupAddress = core::textBox("txtPickupAddress", kText);
    txtPickupCity = core::textBox("txtPickupCity", kText);
    cmbPickupState = pickList("cmbPickupState");
    txtPickupZip = core::textBox("txtPickupZip", kText);
    txtPickupPhone = core::textBox("txtPickupPhone", kText);
    txtPickupContact = core::textBox("txtPickupContact", kText);
    txtHotelRoom = core::textBox("txtHotelRoom", kText);
    txtFirstDrive = core::textBox("txtFirstDrive", kText);
    txtEndDate = core::textBox("txtEndDate", kText);
    txtEndLocation = core::textBox("txtEndLocation", kText);
    txtEndAddress = core::textBox("txtEndAddress", kText);
    txtEndCity = core::textBox("txtEndCity", kText);
    cmbEndState = pickList("cmbEndState");
    txtEndZip = core::textBox("txtEndZip", kText);
    txtEndPhone = core::textBox("txtEndPhone", kText);
    txtMinBunks = core::textBox("txtMinBunks", kText);
    txtPassengers = core::textBox("txtPassengers", kText);
    txtPickupNote = memoBox("txtPickupNote", 5000);

    // Captions as the bus-line grid heads the same values.
    using namespace invoicing::tourline;
    const auto& h = headers();
    const QList<QWidget*> pickup = {txtPickupDate,  txtPickupLocation, txtPickupAddress, txtPickupCity,
                                    cmbPickupState, txtPickupZip,      txtPickupPhone,   txtPickupContact,
                                    txtHotelRoom,   txtFirstDrive};
    const QList<QWidget*> ending = {txtEndDate,  txtEndLocation, txtEndAddress, txtEndCity,
                                    cmbEndState, txtEndZip,      txtEndPhone};
    for (int i = 0; i < pickup.size(); ++i) {
        // Captions come from consecutive tour-line columns, so the widget lists must stay in the
        // same order as the columns starting at colPickupDate and colEndingDate, or captions land
        // beside the wrong boxes.
        grid->addWidget(rightLabel(h[size_t(colPickupDate + i)]), i, 0);
        grid->addWidget(pickup[i], i, 1);
    }
    for (int i = 0; i < ending.size(); ++i) {
        grid->addWidget(rightLabel(h[size_t(colEndingDate + i)]), i, 2);
        grid->addWidget(ending[i], i, 3);
    }
    grid->addWidget(rightLabel(h[colMinimumBunks]), 7, 2);
    grid->addWidget(txtMinBunks, 7, 3);
    grid->addWidget(rightLabel(h[colPassengers]), 8, 2);
    grid->addWidget(txtPassengers, 8, 3);
    grid->addWidget(rightLabel(h[colPickupNotes]), 10, 0, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(txtPickupNote, 10, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid, 1);

    btnUpdate2 = button("btnUpdate2", "Update");
    auto* commands = new QHBoxLayout;
    commands->addStretch(1);
    commands->addWidget(btnUpdate2);
    layout->addLayout(commands);
    return tab;
}

// Invoices on top, payments below, sharing the height 3 : 2, each with its own command column.
QWidget* FrmRentalEntry::setupScheduleTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    vsfgInvoices = new platform::Grid;
    vsfgInvoices->setObjectName("vsfgInvoices");
    vsfgPayments = new platform::Grid;
    vsfgPayments->setObjectName("vsfgPayments");
    btnEditInvoice = button("btnEditInvoice", "Edit Invoice");
    btnManualInvoice = button("btnManualInvoice", "Manual Invoice");
    btnDeleteInvoice = button("btnDeleteInvoice", "Delete Invoice");
    btnCalculate = button("btnCalculate", "Calculate");
    btnPrintInvoices = button("btnPrintInvoices", "Print Invoices");
    btnDeletePayment = button("btnDeletePayment", "Delete Payment");

    auto* invoiceCommands = new QVBoxLayout;
    for (QPushButton* b :
         {btnEditInvoice, btnManualInvoice, btnDeleteInvoice, btnCalculate, btnPrintInvoices})
        invoiceCommands->addWidget(b);
    invoiceCommands->addStretch(1);
    auto* paymentCommands = new QVBoxLayout;
    paymentCommands->addWidget(btnDeletePayment);
    paymentCommands->addStretch(1);
    grid->addWidget(vsfgInvoices, 0, 0);
    grid->addLayout(invoiceCommands, 0, 1);
    grid->addWidget(vsfgPayments, 1, 0);
    grid->addLayout(paymentCommands, 1, 1);
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 2);
    return tab;
}

// Two empty labels for the entered and last-edited stamps, then the New, Save and Exit commands at
// the right.
QWidget* FrmRentalEntry::setupCommandRow()
{
    auto* w = new QWidget;
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    lblEnteredBy = core::named(new QLabel, "lblEnteredBy");
    lblEditedBy = core::named(new QLabel, "lblEditedBy");
    row->addWidget(label("Entered By/Date:"));
    row->addWidget(lblEnteredBy);
    row->addSpacing(24);
    row->addWidget(label("Last Edited By/Date:"));
    row->addWidget(lblEditedBy);
    row->addStretch(1);
    btnNew = button("btnNew", "New");
    btnSave = button("btnSave", "Save");
    btnExit = button("btnExit", "Exit");
    row->addWidget(btnNew);
    row->addWidget(btnSave);
    row->addWidget(btnExit);
    return w;
}

// Each edit that changes the line's price runs RecalculateItem, directly or through a handler of
// its own. textChanged fires on setText by the program too, so loading a line also reprices.
void FrmRentalEntry::connectHandlers()
{
    // Typing into any of the pick lists completes from its items through the
    // program-wide type-ahead that every pick list carries.
    auto reprice = [this] { RecalculateItem(); };
    connect(cmbBus, &PickList::clicked, this, &FrmRentalEntry::cmbBus_Click);
    connect(cmbBusRateType, &PickList::clicked, this, &FrmRentalEntry::cmbBusRateType_Click);
    // dateChanged fires only when the date differs, and the calendar's clicked signal fires on
    // every click, so a calendar pick that changes the date can run the handler twice and a pick
    // of the current date runs it once.
    connect(dtStart, &QDateEdit::dateChanged, this, &FrmRentalEntry::dtStartEnd_Change);
    connect(dtEnd, &QDateEdit::dateChanged, this, &FrmRentalEntry::dtStartEnd_Change);
    // Closing the calendar runs the same steps as a change.
    for (QDateEdit* d : {dtStart, dtEnd})
        connect(d->calendarWidget(), &QCalendarWidget::clicked, this, &FrmRentalEntry::dtStartEnd_Change);
    // Billed days and months have their own handlers rather than the plain reprice.
    connect(txtBilledDays, &QLineEdit::textChanged, this, &FrmRentalEntry::txtBilledDays_Change);
    connect(txtBilledMonths, &QLineEdit::textChanged, this, &FrmRentalEntry::txtBilledMonths_Change);
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{txtTourDays, txtDiscountDays, txtTravelIn,
                                                            txtTravelOut, txtBusDays, txtSatDays, txtIntDays})
        connect(box, &QLineEdit::textChanged, this, reprice);
    connect(txtTotalMiles, &MaskedEdit::changed, this, reprice);
    // The bus rate has its own handler, so the loop below leaves chBus out to keep it from also
    // running the plain reprice.
    connect(rateBox[chBus], &MaskedEdit::changed, this, &FrmRentalEntry::txtBusRate_Change);
    for (size_t c = 0; c < ChargeCount; ++c) {
        // Entered charges have no rate box; the check skips them.
        if (rateBox[c] && c != chBus)
            connect(rateBox[c], &MaskedEdit::changed, this, reprice);
        connect(totalBox[c], &MaskedEdit::changed, this, reprice);
        // Setting an option, by a click or from the program, reprices.
        for (QRadioButton* o : {payer[c].contract, payer[c].driver, payer[c].client})
            connect(o, &QRadioButton::toggled, this, [this](bool on) {
                // toggled fires both when an option is checked and when it is unchecked; only the
                // check reprices.
                if (on)
                    RecalculateItem();
            });
    }
}

// Tour-level commands: the chooser, the customer, status, updates, contacts, save, line add,
// remove and reorder, and grid clicks. Some go through handle, the others through plain connect.
void FrmRentalEntry::connectTourHandlers()
{
    handle(cmbTour, &PickList::clicked, [this] { cmbTour_Click(); });
    handle(cmbCustomer, &PickList::clicked, [this] { cmbCustomer_Click(); });
    connect(cmbStatus, &PickList::clicked, this, &FrmRentalEntry::cmbStatus_Click);
    handle(btnUpdate, &QPushButton::clicked, [this] { btnUpdate_Click(); });
    handle(btnUpdate2, &QPushButton::clicked, [this] { btnUpdate2_Click(); });
    handle(btnContacts, &QPushButton::clicked, [this] { btnContacts_Click(); });
    connect(btnSave, &QPushButton::clicked, this, &FrmRentalEntry::btnSave_Click);
    connectCommandHandlers();
    connect(btnNewBus, &QPushButton::clicked, this, &FrmRentalEntry::btnNewBus_Click);
    connect(btnRemove, &QPushButton::clicked, this, &FrmRentalEntry::btnRemove_Click);
    connect(btnBuggyUp, &QPushButton::clicked, this, &FrmRentalEntry::btnBuggyUp_Click);
    connect(btnBuggyDown, &QPushButton::clicked, this, &FrmRentalEntry::btnBuggyDown_Click);
    // A cell click loads the clicked line into the pricing boxes.
    connect(vsfgItems, &platform::Grid::cellClicked, this, &FrmRentalEntry::LoadItemFromGrid);
    // Leaving the bus or a date of the line checks the bus's other bookings.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbBus, dtStart, dtEnd})
        whenLeft(w, [this] { CheckScheduleConflicts(); });
}

// The Down-key order: twelve rate boxes, then the cleaning and permit totals, then description and
// total for gratuities and for the first free charge, eighteen boxes in all. Boxes not listed,
// such as the DOT rate or the payroll fee and admin boxes, are not part of the chain.
void FrmRentalEntry::setupDownArrowChain()
{
    downArrowChain = {rateBox[chBus],       rateBox[chDriver],   rateBox[chAddDriver],
                      rateBox[chSatellite], rateBox[chInternet], rateBox[chHotelBuyOut],
                      rateBox[chSupplies],  rateBox[chBusWash],  rateBox[chLinen],
                      rateBox[chGenerator], rateBox[chFuel],     rateBox[chEngine],
                      totalBox[chCleaning], totalBox[chPermit],  descBox[chMisc],
                      totalBox[chMisc],     descBox[chCarpet],   totalBox[chCarpet]};
    // Each box reports its events to eventFilter, which looks the box up in this list.
    for (QWidget* w : downArrowChain)
        w->installEventFilter(this);
}

// Acts on key release, so the box has already handled the press. A box not in the chain gives
// index -1 and nothing moves. Down released in the bus rate (index 0) moves focus to the driver
// rate (index 1); in the last box, index 17, 17 + 1 is not below 18, so it stays. Every event then
// goes on to core::Screen, so the move never consumes the key.
bool FrmRentalEntry::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        // The last box of the chain keeps the focus.
        const qsizetype at = downArrowChain.indexOf(static_cast<QWidget*>(watched));
        if (at >= 0 && at + 1 < downArrowChain.size())
            downArrowChain[at + 1]->setFocus(Qt::TabFocusReason);
    }
    return core::Screen::eventFilter(watched, event);
}

} // namespace tours
