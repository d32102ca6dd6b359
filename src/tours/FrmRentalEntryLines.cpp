/*
 * Carries bus lines between the line editor and the grid vsfgItems. Row 0 of the grid is the
 * header, data rows start at 1, and each row holds its own row number in colNumber. editorLine
 * turns the editor's controls into one full row. btnUpdate_Click writes that row over the one
 * named by txtTourItemID, or appends it, and btnNewBus_Click then clears the editor and carries
 * the last line's dates and days forward. LoadItemFromGrid does the reverse for the selected row
 * and sets txtTourItemID, so a later Update replaces that row. Removing and moving rows keep the
 * numbers and txtTourItemID on the same line.
 */
#include "tours/FrmRentalEntry.h"

#include "core/Permissions.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
#include "platform/TextFormat.h"
#include "tours/ChargeColumns.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

// The bus-line grid and how lines travel between it and the bus-line editor:
// committing, starting, removing and moving lines, and loading one back.
namespace tours {

using namespace invoicing::tourline;
using platform::MaskedEdit;
using platform::PickList;

namespace {

// A grid date cell: the short date the editor writes, or an ISO date.
QDate cellDate(const QString& text)
{
    // The short form is tried first and accepts one- or two-digit months and days. When neither
    // form parses, as for an empty cell, the result is an invalid date, which each caller here
    // checks before using it.
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(text.trimmed(), Qt::ISODate);
    return d;
}

// The first item whose text is exactly `text` (letter case counts), or -1.
int exactItem(const PickList* list, const QString& text)
{
    // A plain linear scan, so duplicates resolve to the lowest index and an empty list gives -1.
    // Callers either test for -1 before adding an item or pass it straight to setListIndex.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) == text)
            return i;
    return -1;
}

} // namespace

// ---- the bus-line grid

void FrmRentalEntry::SetupItemsGrid()
{
    // Clearing all rows also drops any earlier header, so after this the header is the single row
    // 0.
    vsfgItems->setRows(0);
    vsfgItems->setCols(ColumnCount);
    // Cell by cell, so that no text can spill into the next column.
    const auto& headers = invoicing::tourline::headers();
    vsfgItems->addItem(QStringList(headers.begin(), headers.end()));
    // The header row is fixed, and so are the first two columns.
    vsfgItems->setFixedRows(1);
    vsfgItems->setFixedCols(2);
}

// Run after lines are added or replaced. It centres every cell, hides the three id columns, gives
// the money columns the grid money format and sizes all columns to their contents. It then sets
// the fixed header row and columns again.
void FrmRentalEntry::FormatItemsGrid()
{
    vsfgItems->setAllAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // The id columns stay in the grid, hidden, so each line still carries the ids that
    // LoadItemFromGrid puts back into the pickers.
    for (int c : {int(colBusID), int(colDriverID), int(colAddDriverID)})
        vsfgItems->setColHidden(c, true);
    const QString gridMoney = QString::fromLatin1(platform::kGridMoneyFormat);
    for (int c : moneyColumns())
        vsfgItems->setColFormat(c, gridMoney);
    vsfgItems->autoSize(0, vsfgItems->cols() - 1);
    vsfgItems->setFixedRows(1);
    vsfgItems->setFixedCols(2);
    vsfgItems->viewport()->update();
}

// ---- the editor's line into the grid

QStringList FrmRentalEntry::editorLine() const
{
    // Each of the ColumnCount cells starts empty, and any column not written below stays empty.
    // colNumber is not written here; btnUpdate_Click fills it in.
    QStringList cells(ColumnCount);
    cells[colBus] = cmbBus->text();
    cells[colBusID] = cmbBus->currentId();
    cells[colStartDate] = platform::ShortDate(dtStart->date());
    cells[colEndDate] = platform::ShortDate(dtEnd->date());
    cells[colDriver] = cmbDriver->text();
    cells[colDriverID] = cmbDriver->currentId();
    cells[colAddDriver] = cmbAddDriver->text();
    cells[colAddDriverID] = cmbAddDriver->currentId();
    cells[colBusBudget] = txtBusBudget->storedText();
    cells[colBusContractAmt] = txtBusContract->storedText();
    cells[colBusDriverCollectAmt] = txtBusDriver->storedText();
    cells[colBusClientAmt] = txtBusClient->storedText();
    cells[colDiscountDays] = txtDiscountDays->text();
    cells[colTravelInDays] = txtTravelIn->text();
    cells[colTravelOutDays] = txtTravelOut->text();
    cells[colTourDays] = txtTourDays->text();
    cells[colBilledDays] = txtBilledDays->text();
    cells[colBilledMonths] = txtBilledMonths->text();
    cells[colTotalMiles] = txtTotalMiles->storedText();
    cells[colNotes] = txtPriceNotes->text();
    cells[colBusRateType] = cmbBusRateType->text();
    cells[colDOTRateType] = cmbDOTRateType->text();
    cells[colSatelliteRateType] = cmbSatelliteRateType->text();
    cells[colInternetRateType] = cmbInternetRateType->text();
    // A charge without a rate or description column has a negative index for it in kChargeColumns
    // and skips that cell. Every charge writes its total and a payer text built from the checked
    // states of its contract and driver options.
    for (size_t c = 0; c < ChargeCount; ++c) {
        const ChargeColumns& at = kChargeColumns[c];
        if (at.rate >= 0)
            cells[at.rate] = rateBox[c]->storedText();
        cells[at.total] = totalBox[c]->storedText();
        if (at.description >= 0)
            cells[at.description] = descBox[c]->text();
        cells[at.payer] =
            payerText(committedPayer(payer[c].contract->isChecked(), payer[c].driver->isChecked()));
    }
    // An emptied box commits 0.
    cells[colAdminTotal] = platform::NumText(roundHalfEven(strictValue(totalBox[chAdmin]->storedText()), 2));
    // The static_assert checks only the count. These values must also follow the columns' order,
    // since each one goes to colPickupDate plus its position.
    const std::array<QString, 20> pickup = {
        txtPickupDate->text(),  txtPickupLocation->text(),   txtPickupAddress->text(),
        txtPickupCity->text(),  cmbPickupState->text(),      txtPickupZip->text(),
        txtPickupPhone->text(), txtPickupContact->text(),    txtHotelRoom->text(),
        txtFirstDrive->text(),  txtEndDate->text(),          txtEndLocation->text(),
        txtEndAddress->text(),  txtEndCity->text(),          cmbEndState->text(),
        txtEndZip->text(),      txtEndPhone->text(),         txtMinBunks->text(),
        txtPassengers->text(),  txtPickupNote->toPlainText()};
    // The pickup and drop-off fields stand side by side, from the pickup date to its notes.
    static_assert(colPickupNotes - colPickupDate + 1 == int(pickup.size()));
    for (size_t i = 0; i < pickup.size(); ++i)
        cells[colPickupDate + int(i)] = pickup[i];
    cells[colCommissionPerDay] = txtCommission->storedText();
    cells[colCommissionPerMonth] = txtCommissionPerMonth->storedText();
    return cells;
}

void FrmRentalEntry::btnUpdate_Click()
{
    // The checks run in this order, and any failure leaves both the grid and the editor unchanged.
    if (!datesShown({dtStart, dtEnd}))
        return;
    if (!core::HasPermission("Tour Entry/Edit")) {
        platform::MsgBox("You do not have permission to update this record.", "Invalid Permission",
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    if (cmbBus->text().isEmpty() || txtBilledDays->text().isEmpty()) {
        platform::MsgBox("Bus/Trailer Name and Billed Days are required before updating.", "Required Fields");
        return;
    }
    // The busy cursor lasts until this function returns.
    platform::Hourglass wait;
    // The line as the editor shows it; the pricing is not run again first.
    QStringList cells = editorLine();
    bool ok = false;
    // txtTourItemID holds the number of the line loaded into the editor. Example: with the header
    // and three lines, rows() is 4. An id of 2 replaces row 2, while an empty id, a non-number or
    // 4 appends a new line.
    const int k = txtTourItemID->text().toInt(&ok);
    if (ok && k >= 1 && k < vsfgItems->rows()) {
        // In place: the line keeps its number and its place among the others.
        cells[colNumber] = QString::number(k);
        // Removing and then inserting at k keeps every other line in its row.
        vsfgItems->removeItem(k);
        vsfgItems->addItem(cells, k);
        selectGridRow(k);
    } else {
        cells[colNumber] = QString::number(vsfgItems->rows());
        vsfgItems->addItem(cells);
    }
    // Formatting again covers the new row as well.
    FormatItemsGrid();
    SSTab1->setCurrentIndex(0);
    // This clears txtTourItemID, so the next Update appends a line unless another line is loaded
    // first.
    btnNewBus_Click();
}

void FrmRentalEntry::btnUpdate2_Click()
{
    // Both update buttons commit the line in the same way.
    btnUpdate_Click();
}

void FrmRentalEntry::btnNewBus_Click()
{
    ResetItemEditor();
    const int last = vsfgItems->rows() - 1;
    // With only the header, or no rows at all, the editor keeps its defaults.
    if (last < 1)
        return;
    // Dates and days of the last line, so that a tour's next bus starts alike.
    const QDate start = cellDate(vsfgItems->textMatrix(last, colStartDate));
    const QDate end = cellDate(vsfgItems->textMatrix(last, colEndDate));
    if (start.isValid())
        dtStart->setDate(start);
    if (end.isValid())
        dtEnd->setDate(end);
    // Each day or mile cell passes through Val and NumText, so the box gets the number as NumText
    // writes it rather than the cell's raw text.
    const auto number = [this, last](int col) {
        return platform::NumText(platform::Val(vsfgItems->textMatrix(last, col)));
    };
    txtDiscountDays->setText(number(colDiscountDays));
    txtTravelIn->setText(number(colTravelInDays));
    txtTravelOut->setText(number(colTravelOutDays));
    txtTotalMiles->setStoredText(number(colTotalMiles));
}

void FrmRentalEntry::btnRemove_Click()
{
    bool ok = false;
    const int k = txtTourItemID->text().toInt(&ok);
    // An id out of range removes nothing, but the editor is still reset.
    if (ok && k >= 1 && k < vsfgItems->rows()) {
        vsfgItems->removeItem(k);
        for (int r = 1; r < vsfgItems->rows(); ++r)
            vsfgItems->setTextMatrix(r, colNumber, QString::number(r));
    }
    ResetItemEditor();
}

// ---- moving lines

void FrmRentalEntry::selectGridRow(int row)
{
    // Selects the row across all of its columns.
    vsfgItems->select(row, 0, row, vsfgItems->cols() - 1);
}

void FrmRentalEntry::MoveItemRowUp(int row, bool wholeRow)
{
    // Row 1 is the first line and has nothing above it, so it stays put. The header row and rows
    // past the end are ignored as well.
    if (row < 2 || row >= vsfgItems->rows())
        return;
    // Swaps the two rows cell by cell. When wholeRow is false, column 0 is not swapped and stays
    // with the position rather than with the line.
    for (int c = wholeRow ? 0 : 1; c < vsfgItems->cols(); ++c) {
        const QString above = vsfgItems->textMatrix(row - 1, c);
        vsfgItems->setTextMatrix(row - 1, c, vsfgItems->textMatrix(row, c));
        vsfgItems->setTextMatrix(row, c, above);
    }
    selectGridRow(row - 1);
}

void FrmRentalEntry::MoveItemRowDown(int row, bool wholeRow)
{
    // With three lines, rows() is 4, so rows 1 and 2 can move down and row 3, the last, cannot.
    if (row < 1 || row > vsfgItems->rows() - 2)
        return;
    for (int c = wholeRow ? 0 : 1; c < vsfgItems->cols(); ++c) {
        const QString below = vsfgItems->textMatrix(row + 1, c);
        vsfgItems->setTextMatrix(row + 1, c, vsfgItems->textMatrix(row, c));
        vsfgItems->setTextMatrix(row, c, below);
    }
    selectGridRow(row + 1);
}

void FrmRentalEntry::followMovedLine(int from, int to)
{
    // The editor keeps the line it holds, wherever the arrows put it, so that
    // its Update never overwrites another line.
    const QString edited = txtTourItemID->text();
    // An empty id means the editor holds a new line, which no move affects.
    if (edited.isEmpty())
        return;
    if (edited == QString::number(from))
        txtTourItemID->setText(QString::number(to));
    else if (edited == QString::number(to))
        txtTourItemID->setText(QString::number(from));
}

void FrmRentalEntry::btnBuggyUp_Click()
{
    const int row = vsfgItems->row();
    // These are the same bounds as MoveItemRowUp. Checking them here means the editor's id is only
    // followed when a swap really happens.
    if (row < 2 || row >= vsfgItems->rows())
        return;
    MoveItemRowUp(row, false);
    followMovedLine(row, row - 1);
}

void FrmRentalEntry::btnBuggyDown_Click()
{
    const int row = vsfgItems->row();
    // These are the same bounds as MoveItemRowDown, so the id follows only a real swap.
    if (row < 1 || row > vsfgItems->rows() - 2)
        return;
    MoveItemRowDown(row, false);
    followMovedLine(row, row + 1);
}

// ---- a grid line back into the editor

void FrmRentalEntry::LoadItemFromGrid()
{
    // Only a selected data row loads; the header row or an empty grid does nothing. Boxes this
    // method does not write keep whatever they held before.
    const int r = vsfgItems->row();
    if (r < 1 || r >= vsfgItems->rows())
        return;
    const auto cell = [this, r](int col) { return vsfgItems->textMatrix(r, col); };
    // Only the two exact texts pick Contract or Driver Collect. Anything else, an empty cell
    // included, loads as Client Resp.
    const auto setPayerFrom = [this, &cell](Charge c, int col) {
        const QString t = cell(col);
        setPayer(c, t == QLatin1String("Contract")         ? Payer::Contract
                    : t == QLatin1String("Driver Collect") ? Payer::DriverCollect
                                                           : Payer::ClientResp);
    };
    // The quantity the pricing multiplies by: total / rate; a rate of 0 leaves the box.
    const auto setUnits = [&cell](QLineEdit* box, int totalCol, int rateCol) {
        // Example: a total of 1500 at a rate of 300 gives 5. A rate cell that Val reads as 0
        // leaves the box with its previous value.
        const double rate = platform::Val(cell(rateCol));
        if (rate != 0)
            box->setText(platform::NumText(platform::Val(cell(totalCol)) / rate));
    };

    // Setting the id first makes a later Update replace this row.
    txtTourItemID->setText(cell(colNumber));
    // A cell that holds no date leaves its picker as it is.
    if (const QDate d = cellDate(cell(colStartDate)); d.isValid())
        dtStart->setDate(d);
    if (const QDate d = cellDate(cell(colEndDate)); d.isValid())
        dtEnd->setDate(d);

    // A bus or driver no longer active is added to its lists, once.
    int bus = exactItem(cmbBus, cell(colBus));
    if (bus < 0) {
        cmbBus->addItem(cell(colBus), cell(colBusID));
        // A zero commission and a zero share are appended with the bus. This keeps both lists at
        // one entry per cmbBus item, which matters because the commission code reads them by the
        // bus's list index.
        cmbBusCommRate << QStringLiteral("0");
        cmbBusCommRatePercent << QStringLiteral("0");
        bus = cmbBus->count() - 1;
    }
    cmbBus->setListIndex(bus);
    for (const auto& [list, nameCol, idCol] :
         {std::tuple{cmbDriver, int(colDriver), int(colDriverID)},
          std::tuple{cmbAddDriver, int(colAddDriver), int(colAddDriverID)}}) {
        const QString name = cell(nameCol);
        // An empty name leaves that picker's current choice as it is.
        if (name.isEmpty())
            continue;
        int at = exactItem(list, name);
        if (at < 0) {
            // A missing driver is added to both lists, so either picker can offer the name. The
            // new item is last in each list.
            cmbDriver->addItem(name, cell(idCol));
            cmbAddDriver->addItem(name, cell(idCol));
            at = list->count() - 1;
        }
        list->setListIndex(at);
    }

    // The tour-day, billed-day and billed-month columns are not read back here.
    txtDiscountDays->setText(cell(colDiscountDays));
    txtTravelIn->setText(cell(colTravelInDays));
    txtTravelOut->setText(cell(colTravelOutDays));
    txtTotalMiles->setStoredText(cell(colTotalMiles));
    txtPriceNotes->setText(cell(colNotes));
    rateBox[chBus]->setStoredText(cell(colBusRate));
    // A rate type not found in the list passes -1 to setListIndex.
    cmbBusRateType->setListIndex(exactItem(cmbBusRateType, cell(colBusRateType)));
    setUnits(txtBusDays, colBusTotal, colBusRate);
    setPayerFrom(chBus, colBusPmtMethod);
    rateBox[chDriver]->setStoredText(cell(colDriverRate));
    setPayerFrom(chDriver, colDriverPmtMethod);
    rateBox[chAddDriver]->setStoredText(cell(colAddDriverRate));
    setPayerFrom(chAddDriver, colAddDriverPmtMethod);
    rateBox[chDOT]->setStoredText(cell(colDOTRate));
    cmbDOTRateType->setText(cell(colDOTRateType));
    setPayerFrom(chDOT, colDOTPmtMethod);
    rateBox[chSatellite]->setStoredText(cell(colSatelliteRate));
    cmbSatelliteRateType->setText(cell(colSatelliteRateType));
    setUnits(txtSatDays, colSatelliteTotal, colSatelliteRate);
    setPayerFrom(chSatellite, colSatellitePmtMethod);
    rateBox[chInternet]->setStoredText(cell(colInternetRate));
    cmbInternetRateType->setText(cell(colInternetRateType));
    setUnits(txtIntDays, colInternetTotal, colInternetRate);
    setPayerFrom(chInternet, colInternetPmtMethod);
    // For these rate-priced charges, only the rate and the payer are read. RecalculateItem writes
    // their totals from the rates.
    for (Charge c : {chHotelBuyOut, chSupplies, chBusWash, chLinen, chGenerator, chFuel, chEngine}) {
        rateBox[c]->setStoredText(cell(kChargeColumns[c].rate));
        setPayerFrom(c, kChargeColumns[c].payer);
    }
    // The entered charges: description, total, payer.
    for (Charge c : {chCarpet, chCleaning, chPermit, chMisc, chPayrollFee}) {
        const ChargeColumns& at = kChargeColumns[c];
        if (at.description >= 0)
            descBox[c]->setText(cell(at.description));
        totalBox[c]->setStoredText(cell(at.total));
        setPayerFrom(c, at.payer);
    }
    descBox[chAdmin]->setText(cell(colMisc4Description));
    // The admin total goes through the same two-place rounding that editorLine applies when
    // committing.
    totalBox[chAdmin]->setStoredText(platform::NumText(roundHalfEven(platform::Val(cell(colAdminTotal)), 2)));
    setPayerFrom(chAdmin, colAdminPmtMethod);

    txtPickupDate->setText(cell(colPickupDate));
    txtPickupLocation->setText(cell(colPickupLocation));
    txtPickupAddress->setText(cell(colPickupAddress));
    txtPickupCity->setText(cell(colPickupCity));
    // A state picker changes only when the cell is non-empty and matches an item exactly.
    // Otherwise it keeps its current choice.
    if (const int at = exactItem(cmbPickupState, cell(colPickupState));
        !cell(colPickupState).isEmpty() && at >= 0)
        cmbPickupState->setListIndex(at);
    txtPickupZip->setText(cell(colPickupZip));
    txtPickupPhone->setText(cell(colPickupPhone));
    txtPickupContact->setText(cell(colPickupContacts));
    txtHotelRoom->setText(cell(colHotelRoomAtPickup));
    txtFirstDrive->setText(cell(colFirstDrive));
    txtEndDate->setText(cell(colEndingDate));
    txtEndLocation->setText(cell(colEndingLocation));
    txtEndAddress->setText(cell(colEndingAddress));
    txtEndCity->setText(cell(colEndingCity));
    if (const int at = exactItem(cmbEndState, cell(colEndingState));
        !cell(colEndingState).isEmpty() && at >= 0)
        cmbEndState->setListIndex(at);
    txtEndZip->setText(cell(colEndingZip));
    txtEndPhone->setText(cell(colEndingPhone));
    txtMinBunks->setText(cell(colMinimumBunks));
    txtPassengers->setText(cell(colPassengers));
    txtPickupNote->setPlainText(cell(colPickupNotes));
    // Last, after the bus choice wrote its own commission.
    txtCommission->setStoredText(cell(colCommissionPerDay));
    txtCommissionPerMonth->setStoredText(cell(colCommissionPerMonth));
}

} // namespace tours
