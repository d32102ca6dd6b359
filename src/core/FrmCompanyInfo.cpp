/*
 * Edits the single company settings row: the firm's contact details, the key-press delay, the tax
 * rate, and one pricing line per charge type with an optional default amount, a payer choice and a
 * taxable flag. SetupControls builds the two groups and the focus order. Form_Load fills the state
 * list before FillForm, so that the stored state can be found in it. btnSave_Click checks the
 * required fields and the delay, collects every value into one db::Values list and writes it with
 * WriteCompanyRow. It then unloads the screen and reloads the company settings. The pricing
 * controls and tax checkboxes are kept in fixed arrays of 18.
 */
#include "core/FrmCompanyInfo.h"

#include "core/CompanyInfo.h"
#include "core/CompanySettings.h"
#include "core/PickLists.h"
#include "core/ScreenWidgets.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace core {

namespace {

// A stored value as its box shows it: NULL and empty text as an empty box,
// numbers as their plain decimal text.
QString shown(const db::Row& row, const QString& column)
{
    // Checked first, so a NULL column never reaches the number conversion below.
    if (row.isNull(column))
        return QString();
    const QVariant v = row.value(column);
    // Text and byte columns are shown as they are stored, for example "Main St" stays "Main St".
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
        return v.toString();
    // Any other type is read as a number and formatted by platform::NumText.
    return platform::NumText(row.number(column));
}

} // namespace

FrmCompanyInfo::FrmCompanyInfo()
    : Screen("frmCompanyInfo")
{
    SetupControls();
    setCaption("Company Settings");
}

void FrmCompanyInfo::SetupControls()
{
    // Group "Company Setup".
    txtCompany = selectAllBox("txtCompany", 50);
    // Only the first box gets a minimum width; the others share its grid column, which stretches
    // with it.
    txtCompany->setMinimumWidth(200);
    txtAddress1 = selectAllBox("txtAddress1", 50);
    txtAddress2 = selectAllBox("txtAddress2", 50);
    txtCity = selectAllBox("txtCity", 50);
    cmbState = pickList("cmbState");
    // This list has no search of several letters: a typed letter jumps to the first code
    // beginning with it, and Enter reaches the default button.
    cmbState->setTypeAheadEnabled(false);
    txtZip = selectAllBox("txtZip", 50);
    txtPhone = maskedBox("txtPhone", platform::kPhoneFormat);
    txtFax = maskedBox("txtFax", platform::kPhoneFormat);
    txtWebsite = selectAllBox("txtWebsite", 50);
    txtEmail = selectAllBox("txtEmail", 50);
    txtKeyPressDelay = textBox("txtKeyPressDelay", 50);

    auto* setup = new QGroupBox("Company Setup");
    {
        auto* grid = new QGridLayout(setup);
        int row = 0;
        // A row without an "after" widget lets the field span columns 1 and 2; with one, the field
        // takes column 1 and the extra widget takes column 2, as State/Zip and the delay's
        // "(Seconds)" label do.
        auto addRow = [&](const QString& caption, QWidget* field, QWidget* after = nullptr) {
            grid->addWidget(label(caption), row, 0);
            if (after) {
                grid->addWidget(field, row, 1);
                grid->addWidget(after, row, 2);
            } else {
                grid->addWidget(field, row, 1, 1, 2);
            }
            ++row;
        };
        addRow("Company", txtCompany);
        addRow("Address1", txtAddress1);
        addRow("Address2", txtAddress2);
        addRow("City", txtCity);
        addRow("State/Zip", cmbState, txtZip);
        addRow("Phone", txtPhone);
        addRow("Fax", txtFax);
        addRow("Website", txtWebsite);
        addRow("E-Mail Address", txtEmail);
        addRow("Keypress Delay", txtKeyPressDelay, label("(Seconds)"));
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
    }

    // Group "Pricing": one row per charge type in the screen's own order.
    auto* pricing = new QGroupBox("Pricing");
    auto* grid = new QGridLayout(pricing);
    grid->setVerticalSpacing(2);
    QList<QWidget*> pricingFocus;
    const auto& rows = PricingRows();
    // The loop indexes m_pricing by the row's position, so PricingRows() must have no more than
    // the 18 entries the array holds.
    for (int i = 0; i < int(rows.size()); ++i) {
        const ChargeRow& r = rows[size_t(i)];
        PricingControls& c = m_pricing[size_t(i)];
        grid->addWidget(label(QString::fromLatin1(r.caption)), i, 0);
        // Some charge types have no amount column; their c.amount stays null, and every later use
        // checks for that.
        if (const char* column = r.columns().amount) {
            c.amount = maskedBox("txt" + QString::fromLatin1(column), platform::kMoneyFormat);
            c.amount->setFixedWidth(90);
            grid->addWidget(c.amount, i, 1);
            pricingFocus << c.amount;
        }
        // An empty unit string adds no label, which leaves column 2 blank for that row.
        if (*r.unit)
            grid->addWidget(label(QString::fromLatin1(r.unit)), i, 2);

        auto* triple = new QWidget; // borderless container: exactly one of the three is chosen
        auto* tripleLayout = new QHBoxLayout(triple);
        tripleLayout->setContentsMargins(0, 0, 0, 0);
        // The option names are built from the row's stem, and the three buttons share one parent
        // widget, so each row's choice is exclusive only within that row.
        c.payer = payerOptions("opt" + QString::fromLatin1(r.optionStem), triple);
        for (QRadioButton* o : {c.payer.contract, c.payer.driver, c.payer.client}) {
            tripleLayout->addWidget(o);
            pricingFocus << o;
        }
        // A new row starts with the contract as payer; FillForm later chooses the stored payer.
        c.payer.contract->setChecked(true);
        grid->addWidget(triple, i, 3);

        // The checkbox is stored by the row's tax index rather than its position, so chkTax[n]
        // always matches the column "Tax<n>" that is read and written.
        QCheckBox* tax = checkBox("chkTax" + QString::number(r.taxIndex), "Taxable");
        tax->setProperty("index", r.taxIndex);
        chkTax[size_t(r.taxIndex)] = tax;
        grid->addWidget(tax, i, 4);
        pricingFocus << tax;
    }
    txtTaxRate = textBox("txtTaxRate");
    txtTaxRate->setFixedWidth(90);
    // The tax rate takes the grid row after the last charge row.
    grid->addWidget(label("Tax Rate"), int(rows.size()), 0);
    grid->addWidget(txtTaxRate, int(rows.size()), 1);

    btnSave = button("btnSave", "Save And Close");
    btnExit = button("btnExit", "Exit");
    // "Save And Close" is the default button: Enter presses it, unless another button has the focus.
    setDefaultButton(btnSave);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);

    // The two groups stand side by side so that the whole screen fits a usual main window.
    auto* groups = new QHBoxLayout;
    groups->addWidget(setup, 0, Qt::AlignTop);
    groups->addWidget(pricing, 0, Qt::AlignTop);
    auto* page = new QVBoxLayout(this);
    page->addLayout(groups);
    page->addLayout(buttons);

    // The focus order follows the screen's layout: the setup group, then each pricing row's
    // amount, payers and tax flag, then the tax rate and the two buttons.
    QList<QWidget*> order{txtCompany, txtAddress1, txtAddress2, txtCity,  cmbState,        txtZip,
                          txtPhone,   txtFax,      txtWebsite,  txtEmail, txtKeyPressDelay};
    order << pricingFocus << txtTaxRate << btnSave << btnExit;
    // Each setTabOrder call links one widget to the next, so the whole list becomes one tab chain.
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The phone and fax boxes select their whole text when entered, as the other contact boxes do.
    selectAllOnEntry(txtPhone);
    selectAllOnEntry(txtFax);
    // The delay, tax-rate and amount boxes have no select-on-entry handler.
    keepSelectionOnTab(txtKeyPressDelay);
    keepSelectionOnTab(txtTaxRate);
    for (const PricingControls& c : m_pricing)
        if (c.amount)
            keepSelectionOnTab(c.amount);
    whenLeft(txtKeyPressDelay, [this] { txtKeyPressDelay_LostFocus(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmCompanyInfo::Form_Load()
{
    moveToTopLeft();
    setFixedBorder();
    // A failure to read the lists or the row is reported, and the screen stays open with whatever
    // was filled before it.
    guarded([this] {
        platform::Hourglass wait;
        // The states must be in the list before FillForm, because FillForm looks up the stored
        // state with findText.
        FillStateLists({cmbState});
        FillForm();
    });
}

void FrmCompanyInfo::FillForm()
{
    const std::optional<db::Row> found = ReadCompanyRow();
    // When no company row exists, the boxes are cleared, no state is chosen and the tax rate shows
    // "0.00".
    if (!found) {
        for (QLineEdit* box : {txtCompany, txtAddress1, txtAddress2, txtCity, txtZip})
            box->clear();
        txtPhone->setStoredText(QString());
        txtFax->setStoredText(QString());
        txtWebsite->clear();
        cmbState->setListIndex(-1);
        txtTaxRate->setText("0.00");
        return;
    }
    const db::Row& row = *found;
    txtCompany->setText(row.text("Name"));
    txtWebsite->setText(shown(row, "Website"));
    txtEmail->setText(shown(row, "Email"));
    txtAddress1->setText(shown(row, "Address1"));
    txtAddress2->setText(shown(row, "Address2"));
    txtCity->setText(shown(row, "City"));
    txtZip->setText(shown(row, "Zip"));
    txtPhone->setStoredText(shown(row, "Phone"));
    txtFax->setStoredText(shown(row, "Fax"));
    txtKeyPressDelay->setText(shown(row, "KeyPressDelay"));
    txtTaxRate->setText(shown(row, "TaxRate"));
    // A stored state missing from the list selects nothing, so a save asks for one.
    const QString state = row.text("State");
    // findText returns -1 for a missing state, so both an empty and an unknown state leave the
    // list without a choice.
    cmbState->setListIndex(state.isEmpty() ? -1 : cmbState->findText(state));

    const auto& rows = PricingRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ChargeRow& r = rows[i];
        const PricingControls& c = m_pricing[i];
        if (c.amount)
            c.amount->setStoredText(shown(row, QString::fromLatin1(r.columns().amount)));
        // PayerOptionFor turns the stored payer text into the option index that choose selects.
        c.payer.choose(int(PayerOptionFor(row.text(QString::fromLatin1(r.columns().payer)))));
    }
    // All 18 checkboxes are dereferenced here, so the pricing rows must cover every tax index from
    // 0 to 17; any nonzero stored value counts as taxable.
    for (int i = 0; i < 18; ++i)
        chkTax[size_t(i)]->setChecked(row.number("Tax" + QString::number(i)) != 0.0);
}

bool FrmCompanyInfo::delayAccepted()
{
    // KeyPressDelayAccepted decides validity. On refusal the focus goes back to the delay box, so
    // the user cannot leave it with a bad value.
    if (KeyPressDelayAccepted(txtKeyPressDelay->text()))
        return true;
    platform::MsgBox("Quantity must be greater than 0.", "Invalid Entry");
    txtKeyPressDelay->setFocus();
    return false;
}

void FrmCompanyInfo::txtKeyPressDelay_LostFocus()
{
    delayAccepted();
}

void FrmCompanyInfo::btnSave_Click()
{
    // A state counts as chosen only when the list has a current index; text typed without a match
    // does not count.
    if (txtCompany->text().isEmpty() || cmbState->currentIndex() < 0) {
        platform::MsgBox("Name and State Required.", "Required Fields");
        return;
    }
    // The settings need a delay of at least one second; an empty first-time box is refused here too.
    if (!delayAccepted())
        return;

    // Phone and fax are saved with storedText rather than text, and numeric boxes go through
    // platform::Val.
    db::Values v{{"Name", txtCompany->text()},
                 {"Address1", txtAddress1->text()},
                 {"Address2", txtAddress2->text()},
                 {"City", txtCity->text()},
                 {"State", cmbState->currentText()},
                 {"Zip", txtZip->text()},
                 {"Phone", txtPhone->storedText()},
                 {"Fax", txtFax->storedText()},
                 {"Website", txtWebsite->text()},
                 {"Email", txtEmail->text()},
                 {"KeyPressDelay", platform::Val(txtKeyPressDelay->text())},
                 {"TaxRate", platform::Val(txtTaxRate->text())}};
    const auto& rows = PricingRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const ChargeRow& r = rows[i];
        const PricingControls& c = m_pricing[i];
        // Rows without an amount box add no amount column, so those columns are left out of the
        // write.
        if (c.amount)
            v.push_back({QString::fromLatin1(r.columns().amount), platform::Val(c.amount->storedText())});
        // The payer is worked out from the contract and driver options only; the client option is
        // not passed.
        v.push_back({QString::fromLatin1(r.columns().payer),
                     PayerFromOptions(c.payer.contract->isChecked(), c.payer.driver->isChecked())});
    }
    // Each flag is saved as 1 or 0 under its "Tax<n>" column.
    for (int i = 0; i < 18; ++i)
        v.push_back({"Tax" + QString::number(i), chkTax[size_t(i)]->isChecked() ? 1 : 0});

    // If the write fails, the error is shown and the screen stays open with the user's entries.
    if (!guarded([&v] {
            platform::Hourglass wait;
            WriteCompanyRow(v);
        }))
        return;
    // After a successful write the screen unloads, and only then are the settings reloaded; a
    // failure in that reload is reported separately.
    Unload();
    guarded(LoadCompanySettings);
}

void FrmCompanyInfo::btnExit_Click()
{
    Unload();
}

} // namespace core
