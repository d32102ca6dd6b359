#include "tours/FrmRentalEntry.h"

#include "core/Permissions.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
#include "platform/TextFormat.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>

// The bus-line grid and how lines travel between it and the bus-line editor:
// committing, starting, removing and moving lines, and loading one back.
namespace tours {

using platform::MaskedEdit;
using platform::PickList;

namespace {

// The payer column of each charge, in charge order.
constexpr std::array<int, ChargeCount> kPayerCol = {24, 27, 30, 34, 38, 42, 45, 48, 51, 54,
                                                    57, 60, 63, 65, 67, 69, 72, 74, 76};

// A grid date cell: the short date the editor writes, or an ISO date.
QDate cellDate(const QString& text)
{
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("M/d/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(text.trimmed(), Qt::ISODate);
    return d;
}

// The first item whose text is exactly `text` (letter case counts), or -1.
int exactItem(const PickList* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) == text)
            return i;
    return -1;
}

} // namespace

const std::array<QString, FrmRentalEntry::ItemColumns>& FrmRentalEntry::itemHeaders()
{
    static const std::array<QString, ItemColumns> headers = {"#",
                                                             "Bus/Trailer",
                                                             "BusID",
                                                             "Start Date",
                                                             "End Date",
                                                             "Driver",
                                                             "DriverID",
                                                             "Add. Driver",
                                                             "Add. Driver ID",
                                                             "Bus Budget",
                                                             "Bus Contract Amt.",
                                                             "Bus Driver Collect Amt.",
                                                             "Bus Client Amt.",
                                                             "Discount Days",
                                                             "Travel In Days",
                                                             "Travel Out Days",
                                                             "Tour Days",
                                                             "Billed Days",
                                                             "Billed Months",
                                                             "Total Miles",
                                                             "Notes",
                                                             "Bus Rate",
                                                             "Rate Type",
                                                             "Bus Total",
                                                             "Bus Pmt Method",
                                                             "Driver Rate",
                                                             "Driver Total",
                                                             "Driver Pmt Method",
                                                             "Add. Driver Rate",
                                                             "Add. Driver Total",
                                                             "Add. Driver Pmt Method",
                                                             "DOT Rate",
                                                             "Rate Type",
                                                             "DOT Total",
                                                             "DOT Pmt Method",
                                                             "Satellite Rate",
                                                             "Rate Type",
                                                             "Satellite Total",
                                                             "Satellite Pmt Method",
                                                             "Internet Rate",
                                                             "Rate Type",
                                                             "Internet Total",
                                                             "Internet Pmt Method",
                                                             "Hotel Buy Out Rate",
                                                             "Hotel Buy Out Total",
                                                             "Hotel Buy Out Pmt Method",
                                                             "Interior Clean Rate",
                                                             "Interior Clean Rate Total",
                                                             "Interior Clean Pmt Method",
                                                             "Bus Wash Rate",
                                                             "Bus Wash Total",
                                                             "Bus Wash Pmt Method",
                                                             "Linen Rate",
                                                             "Linen Total",
                                                             "Linen Pmt Method",
                                                             "Generator Rate",
                                                             "Generator Total",
                                                             "Generator Pmt Method",
                                                             "Fuel Rate",
                                                             "Fuel Total",
                                                             "Fuel Pmt Method",
                                                             "Engine Rate",
                                                             "Engine Total",
                                                             "Engine Pmt Method",
                                                             "Misc. Total",
                                                             "Misc. Pmt Method",
                                                             "Cleaning Total",
                                                             "Cleaning Pmt Method",
                                                             "Permits Total",
                                                             "Permits Pmt Method",
                                                             "Misc. Desc.",
                                                             "Misc. Total",
                                                             "Misc. Pmt Method",
                                                             "Payroll Fee Total",
                                                             "Payroll Fee Pmt Method",
                                                             "Admin Total",
                                                             "Admin Pmt Method",
                                                             "Pickup Date",
                                                             "Pickup Location",
                                                             "Pickup Address",
                                                             "Pickup City",
                                                             "Pickup State",
                                                             "Pickup Zip",
                                                             "Pickup Phone",
                                                             "Pickup Contact(s)",
                                                             "Hotel Room At Pickup",
                                                             "First Drive",
                                                             "Ending Date",
                                                             "Ending Location",
                                                             "Ending Address",
                                                             "Ending City",
                                                             "Ending State",
                                                             "Ending Zip",
                                                             "Ending Phone",
                                                             "Minimum Bunks",
                                                             "Passengers",
                                                             "Pickup Notes",
                                                             "Bus/Trailer Commision/Day",
                                                             "Bus/Trailer Commision/Month",
                                                             "Misc 2 Description",
                                                             "Misc 3 Description",
                                                             "Misc 4 Description"};
    return headers;
}

const QList<int>& FrmRentalEntry::itemMoneyColumns()
{
    static const QList<int> cols = {9,  10, 11, 12, 21, 23, 25, 26, 28, 29, 31, 33, 35,
                                    37, 39, 41, 43, 44, 46, 47, 49, 50, 52, 53, 55, 56,
                                    58, 59, 61, 62, 64, 66, 68, 71, 73, 75, 97, 98};
    return cols;
}
// ---- the bus-line grid

void FrmRentalEntry::SetupItemsGrid()
{
    vsfgItems->setRows(0);
    vsfgItems->setCols(ItemColumns);
    // Cell by cell, so that no text can spill into the next column.
    const auto& headers = itemHeaders();
    vsfgItems->addItem(QStringList(headers.begin(), headers.end()));
    vsfgItems->setFixedRows(1);
    vsfgItems->setFixedCols(2);
}

void FrmRentalEntry::FormatItemsGrid()
{
    vsfgItems->setAllAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    for (int c : {int(colBusID), int(colDriverID), int(colAddDriverID)})
        vsfgItems->setColHidden(c, true);
    const QString gridMoney = QString::fromLatin1(platform::kGridMoneyFormat);
    for (int c : itemMoneyColumns())
        vsfgItems->setColFormat(c, gridMoney);
    vsfgItems->autoSize(0, vsfgItems->cols() - 1);
    vsfgItems->setFixedRows(1);
    vsfgItems->setFixedCols(2);
    vsfgItems->viewport()->update();
}

// ---- the editor's line into the grid

QStringList FrmRentalEntry::editorLine() const
{
    QStringList cells(ItemColumns);
    cells[colBus] = cmbBus->text();
    cells[colBusID] = cmbBus->currentId();
    cells[colStartDate] = platform::ShortDate(dtStart->date());
    cells[colEndDate] = platform::ShortDate(dtEnd->date());
    cells[colDriver] = cmbDriver->text();
    cells[colDriverID] = cmbDriver->currentId();
    cells[colAddDriver] = cmbAddDriver->text();
    cells[colAddDriverID] = cmbAddDriver->currentId();
    cells[colBusBudget] = txtBusBudget->storedText();
    cells[colBusContract] = txtBusContract->storedText();
    cells[colBusDriver] = txtBusDriver->storedText();
    cells[colBusClient] = txtBusClient->storedText();
    cells[colDiscountDays] = txtDiscountDays->text();
    cells[colTravelIn] = txtTravelIn->text();
    cells[colTravelOut] = txtTravelOut->text();
    cells[colTourDays] = txtTourDays->text();
    cells[colBilledDays] = txtBilledDays->text();
    cells[colBilledMonths] = txtBilledMonths->text();
    cells[colTotalMiles] = txtTotalMiles->storedText();
    cells[colNotes] = txtPriceNotes->text();
    cells[21] = rateBox[chBus]->storedText();
    cells[22] = cmbBusRateType->text();
    cells[23] = totalBox[chBus]->storedText();
    cells[25] = rateBox[chDriver]->storedText();
    cells[26] = totalBox[chDriver]->storedText();
    cells[28] = rateBox[chAddDriver]->storedText();
    cells[29] = totalBox[chAddDriver]->storedText();
    cells[31] = rateBox[chDOT]->storedText();
    cells[32] = cmbDOTRateType->text();
    cells[33] = totalBox[chDOT]->storedText();
    cells[35] = rateBox[chSatellite]->storedText();
    cells[36] = cmbSatelliteRateType->text();
    cells[37] = totalBox[chSatellite]->storedText();
    cells[39] = rateBox[chInternet]->storedText();
    cells[40] = cmbInternetRateType->text();
    cells[41] = totalBox[chInternet]->storedText();
    // Rate and total of the charges that follow: hotel to engine.
    int col = 43;
    for (Charge c : {chHotelBuyOut, chSupplies, chBusWash, chLinen, chGenerator, chFuel, chEngine}) {
        cells[col] = rateBox[c]->storedText();
        cells[col + 1] = totalBox[c]->storedText();
        col += 3;
    }
    cells[64] = totalBox[chCarpet]->storedText();
    cells[66] = totalBox[chCleaning]->storedText();
    cells[68] = totalBox[chPermit]->storedText();
    cells[70] = descBox[chMisc]->text();
    cells[71] = totalBox[chMisc]->storedText();
    cells[73] = totalBox[chPayrollFee]->storedText();
    // An emptied box commits 0.
    cells[colAdminTotal] = platform::NumText(roundHalfEven(strictValue(totalBox[chAdmin]->storedText()), 2));
    for (size_t c = 0; c < ChargeCount; ++c)
        cells[kPayerCol[c]] =
            payerText(committedPayer(payer[c].contract->isChecked(), payer[c].driver->isChecked()));
    const std::array<QString, 20> pickup = {
        txtPickupDate->text(),  txtPickupLocation->text(),   txtPickupAddress->text(),
        txtPickupCity->text(),  cmbPickupState->text(),      txtPickupZip->text(),
        txtPickupPhone->text(), txtPickupContact->text(),    txtHotelRoom->text(),
        txtFirstDrive->text(),  txtEndDate->text(),          txtEndLocation->text(),
        txtEndAddress->text(),  txtEndCity->text(),          cmbEndState->text(),
        txtEndZip->text(),      txtEndPhone->text(),         txtMinBunks->text(),
        txtPassengers->text(),  txtPickupNote->toPlainText()};
    for (size_t i = 0; i < pickup.size(); ++i)
        cells[77 + int(i)] = pickup[i];
    cells[colCommission] = txtCommission->storedText();
    cells[colCommissionPerMonth] = txtCommissionPerMonth->storedText();
    cells[99] = descBox[chCarpet]->text();
    cells[100] = descBox[chPayrollFee]->text();
    cells[101] = descBox[chAdmin]->text();
    return cells;
}

void FrmRentalEntry::btnUpdate_Click()
{
    if (!core::HasPermission("Tour Entry/Edit")) {
        platform::MsgBox("You do not have permission to update this record.", "Invalid Permission",
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    if (cmbBus->text().isEmpty() || txtBilledDays->text().isEmpty()) {
        platform::MsgBox("Bus/Trailer Name and Billed Days are required before updating.", "Required Fields");
        return;
    }
    platform::Hourglass wait;
    // The line as the editor shows it; the pricing is not run again first.
    QStringList cells = editorLine();
    bool ok = false;
    const int k = txtTourItemID->text().toInt(&ok);
    if (ok && k >= 1 && k < vsfgItems->rows()) {
        // In place: the line keeps its number and its place among the others.
        cells[colNumber] = QString::number(k);
        vsfgItems->removeItem(k);
        vsfgItems->addItem(cells, k);
        selectGridRow(k);
    } else {
        cells[colNumber] = QString::number(vsfgItems->rows());
        vsfgItems->addItem(cells);
    }
    FormatItemsGrid();
    SSTab1->setCurrentIndex(0);
    btnNewBus_Click();
}

void FrmRentalEntry::btnUpdate2_Click()
{
    btnUpdate_Click();
}

void FrmRentalEntry::btnNewBus_Click()
{
    ResetItemEditor();
    const int last = vsfgItems->rows() - 1;
    if (last < 1)
        return;
    // Dates and days of the last line, so that a tour's next bus starts alike.
    const QDate start = cellDate(vsfgItems->textMatrix(last, colStartDate));
    const QDate end = cellDate(vsfgItems->textMatrix(last, colEndDate));
    if (start.isValid())
        dtStart->setDate(start);
    if (end.isValid())
        dtEnd->setDate(end);
    const auto number = [this, last](int col) {
        return platform::NumText(platform::Val(vsfgItems->textMatrix(last, col)));
    };
    txtDiscountDays->setText(number(colDiscountDays));
    txtTravelIn->setText(number(colTravelIn));
    txtTravelOut->setText(number(colTravelOut));
    txtTotalMiles->setStoredText(number(colTotalMiles));
}

void FrmRentalEntry::btnRemove_Click()
{
    bool ok = false;
    const int k = txtTourItemID->text().toInt(&ok);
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
    vsfgItems->select(row, 0, row, vsfgItems->cols() - 1);
}

void FrmRentalEntry::MoveItemRowUp(int row, bool wholeRow)
{
    if (row < 2 || row >= vsfgItems->rows())
        return;
    for (int c = wholeRow ? 0 : 1; c < vsfgItems->cols(); ++c) {
        const QString above = vsfgItems->textMatrix(row - 1, c);
        vsfgItems->setTextMatrix(row - 1, c, vsfgItems->textMatrix(row, c));
        vsfgItems->setTextMatrix(row, c, above);
    }
    selectGridRow(row - 1);
}

void FrmRentalEntry::MoveItemRowDown(int row, bool wholeRow)
{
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
    if (row < 2 || row >= vsfgItems->rows())
        return;
    MoveItemRowUp(row, false);
    followMovedLine(row, row - 1);
}

void FrmRentalEntry::btnBuggyDown_Click()
{
    const int row = vsfgItems->row();
    if (row < 1 || row > vsfgItems->rows() - 2)
        return;
    MoveItemRowDown(row, false);
    followMovedLine(row, row + 1);
}

// ---- a grid line back into the editor

void FrmRentalEntry::LoadItemFromGrid()
{
    const int r = vsfgItems->row();
    if (r < 1 || r >= vsfgItems->rows())
        return;
    const auto cell = [this, r](int col) { return vsfgItems->textMatrix(r, col); };
    const auto setPayerFrom = [this, &cell](Charge c, int col) {
        const QString t = cell(col);
        setPayer(c, t == QLatin1String("Contract")         ? Payer::Contract
                    : t == QLatin1String("Driver Collect") ? Payer::DriverCollect
                                                           : Payer::ClientResp);
    };
    // The quantity the pricing multiplies by: total / rate; a rate of 0 leaves the box.
    const auto setUnits = [&cell](QLineEdit* box, int totalCol, int rateCol) {
        const double rate = platform::Val(cell(rateCol));
        if (rate != 0)
            box->setText(platform::NumText(platform::Val(cell(totalCol)) / rate));
    };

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
        cmbBusCommRate << QStringLiteral("0");
        cmbBusCommRatePercent << QStringLiteral("0");
        bus = cmbBus->count() - 1;
    }
    cmbBus->setListIndex(bus);
    for (const auto& [list, nameCol, idCol] :
         {std::tuple{cmbDriver, int(colDriver), int(colDriverID)},
          std::tuple{cmbAddDriver, int(colAddDriver), int(colAddDriverID)}}) {
        const QString name = cell(nameCol);
        if (name.isEmpty())
            continue;
        int at = exactItem(list, name);
        if (at < 0) {
            cmbDriver->addItem(name, cell(idCol));
            cmbAddDriver->addItem(name, cell(idCol));
            at = list->count() - 1;
        }
        list->setListIndex(at);
    }

    txtDiscountDays->setText(cell(colDiscountDays));
    txtTravelIn->setText(cell(colTravelIn));
    txtTravelOut->setText(cell(colTravelOut));
    txtTotalMiles->setStoredText(cell(colTotalMiles));
    txtPriceNotes->setText(cell(colNotes));
    rateBox[chBus]->setStoredText(cell(21));
    cmbBusRateType->setListIndex(exactItem(cmbBusRateType, cell(22)));
    setUnits(txtBusDays, 23, 21);
    setPayerFrom(chBus, 24);
    rateBox[chDriver]->setStoredText(cell(25));
    setPayerFrom(chDriver, 27);
    rateBox[chAddDriver]->setStoredText(cell(28));
    setPayerFrom(chAddDriver, 30);
    rateBox[chDOT]->setStoredText(cell(31));
    cmbDOTRateType->setText(cell(32));
    setPayerFrom(chDOT, 34);
    rateBox[chSatellite]->setStoredText(cell(35));
    cmbSatelliteRateType->setText(cell(36));
    setUnits(txtSatDays, 37, 35);
    setPayerFrom(chSatellite, 38);
    rateBox[chInternet]->setStoredText(cell(39));
    cmbInternetRateType->setText(cell(40));
    setUnits(txtIntDays, 41, 39);
    setPayerFrom(chInternet, 42);
    int col = 43;
    for (Charge c : {chHotelBuyOut, chSupplies, chBusWash, chLinen, chGenerator, chFuel, chEngine}) {
        rateBox[c]->setStoredText(cell(col));
        setPayerFrom(c, col + 2);
        col += 3;
    }
    descBox[chCarpet]->setText(cell(99));
    totalBox[chCarpet]->setStoredText(cell(64));
    setPayerFrom(chCarpet, 65);
    totalBox[chCleaning]->setStoredText(cell(66));
    setPayerFrom(chCleaning, 67);
    totalBox[chPermit]->setStoredText(cell(68));
    setPayerFrom(chPermit, 69);
    descBox[chMisc]->setText(cell(70));
    totalBox[chMisc]->setStoredText(cell(71));
    setPayerFrom(chMisc, 72);
    descBox[chPayrollFee]->setText(cell(100));
    totalBox[chPayrollFee]->setStoredText(cell(73));
    setPayerFrom(chPayrollFee, 74);
    descBox[chAdmin]->setText(cell(101));
    totalBox[chAdmin]->setStoredText(platform::NumText(roundHalfEven(platform::Val(cell(colAdminTotal)), 2)));
    setPayerFrom(chAdmin, 76);

    txtPickupDate->setText(cell(77));
    txtPickupLocation->setText(cell(78));
    txtPickupAddress->setText(cell(79));
    txtPickupCity->setText(cell(80));
    if (const int at = exactItem(cmbPickupState, cell(81)); !cell(81).isEmpty() && at >= 0)
        cmbPickupState->setListIndex(at);
    txtPickupZip->setText(cell(82));
    txtPickupPhone->setText(cell(83));
    txtPickupContact->setText(cell(84));
    txtHotelRoom->setText(cell(85));
    txtFirstDrive->setText(cell(86));
    txtEndDate->setText(cell(87));
    txtEndLocation->setText(cell(88));
    txtEndAddress->setText(cell(89));
    txtEndCity->setText(cell(90));
    if (const int at = exactItem(cmbEndState, cell(91)); !cell(91).isEmpty() && at >= 0)
        cmbEndState->setListIndex(at);
    txtEndZip->setText(cell(92));
    txtEndPhone->setText(cell(93));
    txtMinBunks->setText(cell(94));
    txtPassengers->setText(cell(95));
    txtPickupNote->setPlainText(cell(96));
    // Last, after the bus choice wrote its own commission.
    txtCommission->setStoredText(cell(colCommission));
    txtCommissionPerMonth->setStoredText(cell(colCommissionPerMonth));
}

} // namespace tours
