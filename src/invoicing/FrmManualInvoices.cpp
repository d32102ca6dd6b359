/*
 * Builds the manual invoice screen and runs its line editing. SetupControls creates, lays out and
 * wires every control, and Form_Load fills the unit, account and bus lists before resetting the
 * screen. Selecting a grid row copies that line into the editor boxes. btnAdd_Click then
 * overwrites the row named in the hidden txtRow box, or appends a new row when that box names
 * none, and btnDelete_Click removes the selected row. Every change to the grid ends in
 * RecalcInvoiceTotals, which reformats the grid and recomputes subtotal, tax and total from the
 * data rows. The hidden boxes carry a line's cells that have no visible editor through each edit.
 */
#include "invoicing/FrmManualInvoices.h"

#include "core/DateProcedures.h"
#include "core/Globals.h"
#include "core/ScreenWidgets.h"
#include "invoicing/ManualInvoiceLines.h"
#include "invoicing/ManualInvoiceStore.h"
#include "platform/Grid.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The manual invoice screen: its controls, the item grid and the line editor.
// Loading and saving are in FrmManualInvoicesSave.cpp.
namespace invoicing {

namespace {

// Parented to the screen but placed in no layout. Its text still carries a value between the grid,
// the editor and the save while the user never sees it.
QLineEdit* hiddenBox(const QString& name, QWidget* parent)
{
    auto* box = core::named(new QLineEdit(parent), name);
    box->hide();
    return box;
}

// For amounts the user only reads: the extension and the three totals are written by the code and
// never typed.
platform::MaskedEdit* shownMoney(const QString& name)
{
    auto* box = core::moneyBox(name);
    core::makeReadOnly(box);
    core::fitLargestAmount(box);
    return box;
}

// A caption above its control.
void addAbove(QGridLayout* grid, int col, const QString& caption, QWidget* control, int span = 1)
{
    // Captions go in row 0 and controls in row 1, so each call for the same grid fills one column;
    // span lets a control cover several columns.
    grid->addWidget(core::label(caption), 0, col, 1, span);
    grid->addWidget(control, 1, col, 1, span);
}

} // namespace

FrmManualInvoices::FrmManualInvoices()
    : Screen("frmManualInvoices")
{
    SetupControls();
    setCaption("Create Manual Invoice");
}

void FrmManualInvoices::SetupControls()
{
    // The header boxes are read-only. Only resetScreen and the loading of a tour or invoice write
    // them.
    txtInvoiceNumber = core::readOnlyBox("txtInvoiceNumber");
    txtInvoiceType = core::readOnlyBox("txtInvoiceType");
    txtTourID = core::readOnlyBox("txtTourID");
    txtClient = core::readOnlyBox("txtClient");
    txtTourName = core::readOnlyBox("txtTourName");
    // The customer id has no visible box; the save reads it as the invoice's customer, with 0 when
    // it is empty.
    txtCustomerID = hiddenBox("txtCustomerID", this);
    dtInvoiceDate = core::datePicker("dtInvoiceDate", "Invoice Date", core::kShortDateBox);
    dtDueDate = core::datePicker("dtDueDate", "Due Date", core::kShortDateBox);

    txtQty = core::textBox("txtQty");
    cmbUoM = core::named(new QComboBox, "cmbUoM");
    cmbUoM->setEditable(true);
    // What is typed stays as typed: no completion from the list, nothing added to it.
    cmbUoM->setCompleter(nullptr);
    cmbUoM->setInsertPolicy(QComboBox::NoInsert);
    txtDescription = core::textBox("txtDescription");
    // Rate Ext. is never typed. showExtension rewrites it whenever the quantity or the rate
    // changes.
    txtRate = core::moneyBox("txtRate");
    txtRateExt = shownMoney("txtRateExt");
    cmbAcct = core::pickList("cmbAcct");
    cmbBus = core::pickList("cmbBus");
    dtStartDate = core::datePicker("dtStartDate", "Range From", core::kShortDateBox);
    dtEndDAte = core::datePicker("dtEndDAte", "Range To", core::kShortDateBox);
    btnAdd = core::button("btnAdd", "Update");
    btnDelete = core::button("btnDelete", "Delete");
    // These hidden boxes hold the cells of a picked line that the editor does not show, plus its
    // grid row. btnAdd_Click copies them back into the line, and an empty txtRow makes Update
    // append instead of overwrite.
    txtQty2 = hiddenBox("txtQty2", this);
    txtBusType = hiddenBox("txtBusType", this);
    txtOther = hiddenBox("txtOther", this);
    txtOrderField = hiddenBox("txtOrderField", this);
    txtRow = hiddenBox("txtRow", this);

    // The grid cannot be edited in place; lines change only through the editor boxes above it.
    vsfgInvoiceItems = core::named(new platform::Grid, "vsfgInvoiceItems");
    vsfgInvoiceItems->setEditable(false);
    txtNotes = core::memoBox("txtNotes", 32767);
    txtSubtotal = shownMoney("txtSubtotal");
    txtTax = shownMoney("txtTax");
    txtTotal = shownMoney("txtTotal");
    btnSave = core::button("btnSave", "Save");
    btnCancel = core::button("btnCancel", "Cancel");

    // Only columns 3 and 4, client and tour name, stretch, so they share all the spare width
    // equally.
    auto* header = new QGridLayout;
    addAbove(header, 0, "Invoice Number", txtInvoiceNumber);
    addAbove(header, 1, "Type", txtInvoiceType);
    addAbove(header, 2, "Tour ID", txtTourID);
    addAbove(header, 3, "Client Name", txtClient);
    addAbove(header, 4, "Tour Name", txtTourName);
    addAbove(header, 5, "Invoice Date", dtInvoiceDate);
    addAbove(header, 6, "Due Date", dtDueDate);
    header->setColumnStretch(3, 2);
    header->setColumnStretch(4, 2);

    // The range row spans all seven editor columns beneath the caption and control rows. The
    // stretch pushes Update and Delete to its right end.
    auto* editor = new QGridLayout;
    addAbove(editor, 0, "Qty", txtQty);
    addAbove(editor, 1, "UoM", cmbUoM);
    addAbove(editor, 2, "Description", txtDescription);
    addAbove(editor, 3, "Rate", txtRate);
    addAbove(editor, 4, "Rate Ext.", txtRateExt);
    addAbove(editor, 5, "Acct", cmbAcct);
    addAbove(editor, 6, "Bus/Trailer", cmbBus);
    auto* range = new QHBoxLayout;
    range->addWidget(core::label("Range"));
    range->addWidget(dtStartDate);
    range->addWidget(core::label("to"));
    range->addWidget(dtEndDAte);
    range->addStretch(1);
    range->addWidget(btnAdd);
    range->addWidget(btnDelete);
    editor->addLayout(range, 2, 0, 1, 7);
    editor->setColumnStretch(1, 1);
    editor->setColumnStretch(2, 3);
    editor->setColumnStretch(5, 2);
    editor->setColumnStretch(6, 2);
    // Qty is capped at the width of the sample number, leaving the room to the stretched
    // description, account and bus columns.
    txtQty->setMaximumWidth(txtQty->fontMetrics().horizontalAdvance(QStringLiteral("0000000.000")));

    auto* totals = new QGridLayout;
    totals->addWidget(core::rightLabel("Subtotal"), 0, 0);
    totals->addWidget(txtSubtotal, 0, 1);
    totals->addWidget(core::rightLabel("Tax"), 1, 0);
    totals->addWidget(txtTax, 1, 1);
    totals->addWidget(core::rightLabel("Total"), 2, 0);
    totals->addWidget(txtTotal, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnSave);
    totals->addLayout(buttons, 3, 0, 1, 2);

    auto* notes = new QVBoxLayout;
    notes->addWidget(core::label("Notes"));
    notes->addWidget(txtNotes);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(notes, 1);
    bottom->addLayout(totals);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(editor);
    layout->addWidget(vsfgInvoiceItems, 1);
    layout->addLayout(bottom);
    // Notes are held to five text lines high, so the grid, the only item with stretch in the main
    // layout, takes the remaining height.
    txtNotes->setMaximumHeight(txtNotes->fontMetrics().lineSpacing() * 5);
    resize(920, 600);

    // The header's read-only boxes are skipped by Tab.
    QWidget* order[] = {dtInvoiceDate, dtDueDate, txtQty,           cmbUoM,      txtDescription,
                        txtRate,       cmbAcct,   cmbBus,           dtStartDate, dtEndDAte,
                        btnAdd,        btnDelete, vsfgInvoiceItems, btnCancel,   btnSave};
    // Starting at 1 links each control to the one before it, chaining all fifteen into one Tab
    // sequence.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Quantity and rate edits refresh the extension at once, an account click toggles the range
    // pickers, and moving in the grid loads that line into the editor.
    handle(cmbAcct, &platform::PickList::clicked, [this] { cmbAcct_Click(); });
    handle(txtQty, &QLineEdit::textChanged, [this] { txtQty_Change(); });
    handle(txtRate, &platform::MaskedEdit::changed, [this] { txtRate_Change(); });
    handle(vsfgInvoiceItems, &platform::Grid::rowColChange, [this] { vsfgInvoiceItems_RowColChange(); });
    handle(btnAdd, &QPushButton::clicked, [this] { btnAdd_Click(); });
    handle(btnDelete, &QPushButton::clicked, [this] { btnDelete_Click(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnCancel, &QPushButton::clicked, [this] { btnCancel_Click(); });
}

void FrmManualInvoices::Form_Load()
{
    setFixedBorder();
    // The lists reflect the company settings and the buses of this opening.
    cmbUoM->clear();
    cmbUoM->addItems(manualUnits());
    cmbAcct->clearItems();
    // manualTaxFlags, built from gTaxable, gives one flag per account in the same order as
    // manualAccounts. Each flag becomes its account's item id, which btnAdd_Click compares with
    // "1".
    const QStringList flags = manualTaxFlags(gTaxable);
    for (size_t i = 0; i < manualAccounts().size(); ++i)
        cmbAcct->addItem(QString::fromLatin1(manualAccounts()[i].name), flags.at(int(i)));
    cmbBus->clearItems();
    for (const core::PickEntry& bus : allBuses())
        cmbBus->addItem(bus.text, bus.id);
    // Runs after the lists are filled, because ClearItemEditor reads the account list to set the
    // range pickers.
    resetScreen();
}

void FrmManualInvoices::resetScreen()
{
    const QDate today = QDate::currentDate();
    txtInvoiceNumber->clear();
    // A new invoice is shown as kManual; LoadInvoice replaces this with the stored type.
    txtInvoiceType->setText(kManual);
    for (QLineEdit* box : {txtTourID, txtClient, txtTourName, txtCustomerID})
        box->clear();
    for (QDateEdit* d : {dtInvoiceDate, dtDueDate, dtStartDate, dtEndDAte})
        d->setDate(today);
    txtNotes->clear();
    // Index -1 together with empty edit text leaves the editable unit box blank instead of showing
    // the first unit.
    cmbUoM->setCurrentIndex(-1);
    cmbUoM->setEditText(QString());
    ClearItemEditor();
    // Comes last because it ends in RecalcInvoiceTotals, which recomputes the totals for the now
    // empty grid.
    SetupGrid();
}

void FrmManualInvoices::SetupGrid()
{
    vsfgInvoiceItems->setCols(kManualCols);
    // The rows drop to zero first, so the header added next becomes row 0, the row
    // RecalcInvoiceTotals fixes.
    vsfgInvoiceItems->setRows(0);
    vsfgInvoiceItems->addItem(manualGridHeaders());
    RecalcInvoiceTotals();
}

std::vector<QStringList> FrmManualInvoices::gridLines() const
{
    std::vector<QStringList> lines;
    // Data rows start at 1 because row 0 is the header. Each line holds every column in order,
    // hidden ones included.
    for (int r = 1; r < vsfgInvoiceItems->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < kManualCols; ++c)
            cells << vsfgInvoiceItems->textMatrix(r, c);
        lines.push_back(std::move(cells));
    }
    return lines;
}

void FrmManualInvoices::RecalcInvoiceTotals()
{
    platform::Grid* g = vsfgInvoiceItems;
    // Redraw stays off while the formats, hidden columns and widths are set, so the grid repaints
    // once.
    g->setRedraw(false);
    g->setAllAlignment(Qt::AlignCenter);
    g->setColFormat(mcRate, QString::fromLatin1(platform::kGridMoneyFormat));
    g->setColFormat(mcRateExt, QString::fromLatin1(platform::kGridMoneyFormat));
    // Every column from mcTax to the last is hidden. These cells are still read by the row loader,
    // the totals and the save.
    for (int c = mcTax; c < kManualCols; ++c)
        g->setColHidden(c, true);
    g->setFixedRows(1);
    g->setFixedCols(0);
    // The widths are fitted to all columns, header included, after every change to the lines.
    g->autoSize(0, g->cols() - 1);
    g->setRedraw(true);

    // The totals come from the grid's cells, not the editor, and the save reads these boxes, so
    // the stored totals match the saved lines.
    const ManualTotals t = manualTotals(gridLines());
    txtSubtotal->setText(platform::NumText(t.subTotal));
    txtTax->setText(platform::NumText(t.tax));
    txtTotal->setText(platform::NumText(t.total()));
}

void FrmManualInvoices::ClearItemEditor()
{
    txtQty->clear();
    cmbUoM->setEditText(QString());
    txtDescription->clear();
    txtRate->setText(QString());
    cmbAcct->setListIndex(-1);
    dtStartDate->setDate(QDate::currentDate());
    dtEndDAte->setDate(QDate::currentDate());
    // An empty txtRow makes the next Update append a line rather than overwrite one.
    for (QLineEdit* box : {txtQty2, txtBusType, txtOther, txtOrderField, txtRow})
        box->clear();
    // Index -1 leaves no bus chosen, so a new line needs an explicit bus before btnAdd_Click
    // accepts it.
    cmbBus->setListIndex(-1);
    // A fresh editor never bills a range until a truck or trailer account is chosen.
    setRangeEnabled(isBusAccount(cmbAcct->text()));
}

void FrmManualInvoices::setRangeEnabled(bool enabled)
{
    dtStartDate->setEnabled(enabled);
    dtEndDAte->setEnabled(enabled);
}

void FrmManualInvoices::cmbAcct_Click()
{
    // Any account isBusAccount rejects disables the pickers. The dates already in them are kept
    // and still written into the line.
    setRangeEnabled(isBusAccount(cmbAcct->text()));
}

void FrmManualInvoices::showExtension()
{
    // Reads both boxes as they stand, so after either change handler the extension matches the
    // latest quantity and rate.
    txtRateExt->setText(platform::NumText(lineExtension(txtQty->text(), txtRate->text())));
}

void FrmManualInvoices::txtQty_Change()
{
    showExtension();
}

void FrmManualInvoices::txtRate_Change()
{
    showExtension();
}

void FrmManualInvoices::vsfgInvoiceItems_RowColChange()
{
    const int r = vsfgInvoiceItems->row();
    // Row 0 is the header, and -1 means no selection, which btnAdd_Click and btnDelete_Click set.
    // Neither loads anything into the editor.
    if (r <= 0 || r >= vsfgInvoiceItems->rows())
        return;
    const auto cell = [this, r](int c) { return vsfgInvoiceItems->textMatrix(r, c); };
    txtQty->setText(cell(mcQty));
    cmbUoM->setEditText(cell(mcUoM));
    txtDescription->setText(cell(mcDescription));
    txtRate->setText(cell(mcRate));
    // An account the list does not hold (a generated line's) leaves none chosen.
    cmbAcct->setListIndex(cmbAcct->findText(cell(mcAcct), Qt::MatchExactly | Qt::MatchCaseSensitive));
    // A bus id of "0" or empty means the line has no bus, so the bus list is cleared instead of
    // searched.
    const QString busId = cell(mcBusID);
    if (busId != QLatin1String("0") && !busId.isEmpty())
        cmbBus->setCurrentId(busId);
    else
        cmbBus->setListIndex(-1);
    // An empty date cell leaves the picker showing whatever date it had before.
    if (!cell(mcStartDate).isEmpty())
        dtStartDate->setDate(core::dateFromText(cell(mcStartDate)));
    if (!cell(mcEndDate).isEmpty())
        dtEndDAte->setDate(core::dateFromText(cell(mcEndDate)));
    txtQty2->setText(cell(mcQty1));
    txtBusType->setText(cell(mcBusType));
    // The pickers follow the line's bus type, not its account.
    setRangeEnabled(isBusAccount(txtBusType->text()));
    // These and txtRow pass through the editor unchanged. txtRow is what later makes Update
    // overwrite this same row.
    txtOther->setText(cell(mcOther));
    txtOrderField->setText(cell(mcOrderField));
    txtRow->setText(cell(mcRow));
}

void FrmManualInvoices::btnAdd_Click()
{
    // The range is read for a bus line only.
    if (isBusAccount(cmbAcct->text()) && !datesShown({dtStartDate, dtEndDAte}))
        return;
    // Every visible field must be non-empty, including the bus and the computed extension, so a
    // line without a bus cannot be added.
    for (const QString& text : {cmbBus->text(), txtQty->text(), cmbUoM->currentText(), txtDescription->text(),
                                cmbAcct->text(), txtRate->text(), txtRateExt->text()}) {
        if (text.isEmpty()) {
            platform::MsgBox("You must fill in all information before Adding to invoice.",
                             "Not Enought Info");
            return;
        }
    }
    // The hidden boxes bring over the cells of a line picked from the grid, or stay empty for a
    // new line.
    LineEditor e;
    e.qty = txtQty->text();
    e.uom = cmbUoM->currentText();
    e.description = txtDescription->text();
    e.rate = txtRate->text();
    e.rateExt = txtRateExt->text();
    e.acct = cmbAcct->text();
    e.acctIndex = cmbAcct->listIndex();
    // The chosen account's id is its taxable flag; with no account chosen the check above has
    // already returned.
    e.taxable = cmbAcct->currentId() == QLatin1String("1");
    e.busId = cmbBus->currentId();
    e.busName = cmbBus->text();
    // Both dates are written as short-date text even when the pickers are disabled for a non-bus
    // account.
    e.startDate = platform::ShortDate(dtStartDate->date());
    e.endDate = platform::ShortDate(dtEndDAte->date());
    e.qty2 = txtQty2->text();
    e.busType = txtBusType->text();
    e.other = txtOther->text();
    e.orderField = txtOrderField->text();

    platform::Grid* g = vsfgInvoiceItems;
    // Val of an empty box gives 0, so both the empty test and the range test send it to the
    // append. With five rows, for example, "3" overwrites row 3, while "" or "7" appends.
    const int r = int(platform::Val(txtRow->text()));
    if (!txtRow->text().isEmpty() && r >= 1 && r < g->rows()) {
        QStringList old;
        for (int c = 0; c < kManualCols; ++c)
            old << g->textMatrix(r, c);
        // The old cells, the edit and the tax rate go in together, and the row is rewritten cell
        // by cell from the result.
        const QStringList cells = writtenBackCells(old, e, gTaxRate);
        for (int c = 0; c < kManualCols; ++c)
            g->setTextMatrix(r, c, cells.at(c));
    } else {
        // The current row count is the index the appended row will get: a header plus two lines
        // gives 3, and the new line is row 3.
        g->addItem(newLineCells(e, gTaxRate, g->rows()));
    }
    // The next click on any line, this one included, takes it into the editor.
    g->setRow(-1);
    ClearItemEditor();
    RecalcInvoiceTotals();
}

void FrmManualInvoices::btnDelete_Click()
{
    platform::Grid* g = vsfgInvoiceItems;
    const int r = g->row();
    if (r <= 0 || r > g->rows() - 1)
        return;
    // Removing row 2 of rows 1 to 4, for example, moves the old rows 3 and 4 up to 2 and 3. The
    // loop below then rewrites their mcRow cells to match.
    g->removeItem(r);
    // Each line keeps the number of its row, so a line written back after
    // a removal lands on itself.
    for (int i = r; i < g->rows(); ++i)
        g->setTextMatrix(i, mcRow, QString::number(i));
    // With no row selected, the editor cleared next cannot still point at a row that moved.
    g->setRow(-1);
    ClearItemEditor();
    RecalcInvoiceTotals();
}

} // namespace invoicing
