/*
 * Prices the bus line being edited. lineInput reads the editor into a LineInput, priceLine turns
 * it into a LineResult, and RecalculateItem writes the figures back and then sums the committed
 * grid lines into the tour totals. Writing a box raises its change handler, which may ask for
 * pricing again; IsRecalculating turns those nested requests away. ResetItemEditor sets the
 * defaults from gDefaultRate and gDefaultPayer, and the bus commission follows the bus choice, its
 * rate and its rate type.
 */
#include "tours/FrmRentalEntry.h"

#include "core/Globals.h"
#include "invoicing/TourLineColumns.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
#include "platform/TextFormat.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>

// The bus-line editor's pricing: reading the boxes, writing the priced
// figures back, the editor's defaults and the bus commission.
namespace tours {

using platform::MaskedEdit;
using platform::PickList;

namespace {

// A charge's position here is its index into gDefaultRate and gDefaultPayer. Rate defaults use
// positions 0 to 15, while payer defaults use all 18, so the bus and the driver at 16 and 17 get
// only a payer.
const std::array<Charge, 18> kDefaultCharge = {
    chSatellite, chInternet, chHotelBuyOut, chSupplies, chBusWash,  chLinen,
    chGenerator, chFuel,     chEngine,      chCarpet,   chCleaning, chPermit,
    chMisc,      chDOT,      chPayrollFee,  chAdmin,    chBus,      chDriver};

// A box takes no more than its column holds (the tour's text columns are 255 wide).

void setBox(QLineEdit* box, const QString& text)
{
    // An unchanged box is not written, so it raises no change notification.
    if (box->text() != text)
        box->setText(text);
}

void setBox(MaskedEdit* box, const QString& text)
{
    // A masked box is always written.
    box->setStoredText(text);
}

} // namespace

LineInput FrmRentalEntry::lineInput() const
{
    LineInput in;
    in.start = dtStart->date();
    in.end = dtEnd->date();
    in.discountDays = txtDiscountDays->text();
    in.travelIn = txtTravelIn->text();
    in.travelOut = txtTravelOut->text();
    in.billedDays = txtBilledDays->text();
    in.billedMonths = txtBilledMonths->text();
    in.busDays = txtBusDays->text();
    in.satDays = txtSatDays->text();
    in.intDays = txtIntDays->text();
    in.busMonths = txtBusMonths->text();
    in.satMonths = txtSatMonths->text();
    in.intMonths = txtIntMonths->text();
    in.busRateType = cmbBusRateType->text();
    in.dotRateType = cmbDOTRateType->text();
    in.satelliteRateType = cmbSatelliteRateType->text();
    in.internetRateType = cmbInternetRateType->text();
    in.totalMiles = txtTotalMiles->storedText();
    // A charge without a rate box leaves its rate empty. Only entered charges pass a total, and
    // every charge passes its payer.
    for (size_t c = 0; c < ChargeCount; ++c) {
        if (rateBox[c])
            in.rate[c] = rateBox[c]->storedText();
        if (isEnteredCharge(Charge(c)))
            in.enteredTotal[c] = totalBox[c]->storedText();
        in.payer[c] = payerOf(Charge(c));
    }
    return in;
}

void FrmRentalEntry::RecalculateItem()
{
    // A call made while pricing is under way, such as from a change handler raised by the writes
    // below, returns without pricing.
    if (IsRecalculating)
        return;
    IsRecalculating = true;
    // Whatever happens below, the next change is priced again.
    const auto done = qScopeGuard([this] { IsRecalculating = false; });
    const LineResult r = priceLine(lineInput());

    // Each write raises the box's change notification; the copy-down of the
    // billed figures runs from there, the repricing it asks for does not.
    setBox(txtTourDays, r.tourDays);
    setBox(txtBilledDays, r.billedDays);
    setBox(txtBilledMonths, r.billedMonths);
    // Charges not in this list are not written here, so their totals stay as typed.
    for (Charge c : {chBus, chDriver, chAddDriver, chDOT, chSatellite, chInternet, chHotelBuyOut, chSupplies,
                     chBusWash, chLinen, chGenerator, chFuel, chEngine})
        setBox(totalBox[c], r.total[c]);
    setBox(txtBusBudget, r.budget);
    setBox(txtBusContract, r.contract);
    setBox(txtBusClient, r.client);
    setBox(txtBusDriver, r.driverCollect);

    // Tour totals sum only the committed grid lines. The line still in the editor is not counted
    // until Update adds it.
    const TourTotals totals = gridTotals();
    setBox(txtTotalTourBudget, totals.budget);
    setBox(txtTotalContract, totals.contract);
    setBox(txtTotalDriver, totals.driverCollect);
    setBox(txtTotalClient, totals.client);
}

TourTotals FrmRentalEntry::gridTotals() const
{
    std::vector<std::array<QString, 4>> lines;
    const int rows = vsfgItems->rows();
    // Subtracting one skips the header, and an empty grid reserves nothing rather than a negative
    // count.
    lines.reserve(size_t(std::max(rows - 1, 0)));
    for (int row = 1; row < rows; ++row)
        lines.push_back({vsfgItems->textMatrix(row, invoicing::tourline::colBusBudget),
                         vsfgItems->textMatrix(row, invoicing::tourline::colBusContractAmt),
                         vsfgItems->textMatrix(row, invoicing::tourline::colBusDriverCollectAmt),
                         vsfgItems->textMatrix(row, invoicing::tourline::colBusClientAmt)});
    return tourTotals(lines);
}

void FrmRentalEntry::showLoadedDriverTotal()
{
    // The tour stores no driver-collect total: it is the loaded lines' sum.
    setBox(txtTotalDriver, gridTotals().driverCollect);
}

void FrmRentalEntry::txtBilledDays_Change()
{
    // Pricing runs first, and then the billed days are copied into the bus, satellite and internet
    // day boxes; for example, billed 5 puts 5 in all three. When this handler fires from
    // RecalculateItem's own write, that call returns at once and only the copy-down happens.
    RecalculateItem();
    const QString billed = txtBilledDays->text();
    setBox(txtBusDays, billed);
    setBox(txtSatDays, billed);
    setBox(txtIntDays, billed);
}

void FrmRentalEntry::txtBilledMonths_Change()
{
    // This only copies the billed months into the three month boxes; no pricing runs here.
    const QString months = txtBilledMonths->text();
    setBox(txtBusMonths, months);
    setBox(txtSatMonths, months);
    setBox(txtIntMonths, months);
}

void FrmRentalEntry::dtStartEnd_Change()
{
    // The caption follows the dates before the line is priced.
    lblPickupCaption->setText(pickupCaption());
    RecalculateItem();
}

QString FrmRentalEntry::pickupCaption() const
{
    // Reads as the bus name, a spaced hyphen, then the start and end short dates joined by a
    // hyphen.
    return cmbBus->text() + " - " + platform::ShortDate(dtStart->date()) + "-" +
           platform::ShortDate(dtEnd->date());
}

Payer FrmRentalEntry::payerOf(Charge c) const
{
    // The options count Contract, Driver Collect, Client Resp. from 0; none chosen is -1.
    return Payer(payer[c].chosen() + 1);
}

void FrmRentalEntry::setPayer(Charge c, Payer p)
{
    // No payer chooses Client Resp.
    payer[c].choose(int(p) - 1);
}

// ---- line defaults and pick lists

void FrmRentalEntry::ResetItemEditor()
{
    // Clearing the id makes the next Update append a new line.
    txtTourItemID->clear();
    const QDate today = QDate::currentDate();
    dtStart->setDate(today);
    dtEnd->setDate(today);
    for (QLineEdit* box :
         {txtDiscountDays, txtTravelIn, txtTravelOut, txtTourDays, txtBilledDays, txtBilledMonths})
        box->clear();
    txtTotalMiles->setStoredText(QString());
    txtPriceNotes->clear();
    for (PickList* list : {cmbBusRateType, cmbDOTRateType, cmbSatelliteRateType, cmbInternetRateType})
        list->setText(kPerDay);
    for (PickList* list : {cmbBus, cmbDriver, cmbAddDriver})
        list->setListIndex(-1);
    for (Charge c : {chBus, chDriver, chAddDriver}) {
        rateBox[c]->setStoredText(QString());
        totalBox[c]->setStoredText(QString());
    }

    auto rateDefault = [](int index) { return platform::NumText(gDefaultRate[size_t(index)]); };
    auto amountBox = [this](int index) {
        const Charge c = kDefaultCharge[size_t(index)];
        return isEnteredCharge(c) ? totalBox[c] : rateBox[c];
    };
    // Positions 0 to 11 of kDefaultCharge get their defaults here, and positions 12, 14, 13 and 15
    // follow below. An entered charge gets its default in its total box, and any other charge gets
    // it in its rate box.
    for (int i = 0; i <= 11; ++i)
        amountBox(i)->setStoredText(rateDefault(i));
    descBox[chMisc]->clear();
    descBox[chCarpet]->clear();
    amountBox(12)->setStoredText(rateDefault(12));
    descBox[chPayrollFee]->clear();
    amountBox(14)->setStoredText(rateDefault(14));
    descBox[chAdmin]->clear();
    amountBox(13)->setStoredText(rateDefault(13));
    amountBox(15)->setStoredText(rateDefault(15));

    for (MaskedEdit* box : {txtBusBudget, txtBusContract, txtBusDriver, txtBusClient})
        box->setStoredText(QString());
    txtCommission->setStoredText("0");
    txtCommissionPerMonth->setStoredText("0");

    // Each of the 18 charges gets the default payer stored at its position.
    for (int i = 0; i < 18; ++i)
        setPayer(kDefaultCharge[size_t(i)], defaultPayer(gDefaultPayer[size_t(i)]));
    // The additional driver has no default of its own.
    setPayer(chAddDriver, defaultPayer(gDefaultPayer[size_t(core::ctDriver)]));

    for (QLineEdit* box : {txtMinBunks, txtPassengers})
        box->clear();
    lblPickupCaption->clear();
    for (QLineEdit* box : {txtPickupDate, txtPickupLocation, txtPickupAddress, txtPickupCity})
        box->clear();
    cmbPickupState->setListIndex(-1);
    for (QLineEdit* box : {txtPickupZip, txtPickupPhone, txtPickupContact, txtHotelRoom, txtFirstDrive,
                           txtEndDate, txtEndLocation, txtEndAddress, txtEndCity})
        box->clear();
    cmbEndState->setListIndex(-1);
    for (QLineEdit* box : {txtEndZip, txtEndPhone})
        box->clear();
    txtPickupNote->clear();

    // The line results were emptied above; price once more so the editor
    // shows the figures for the defaults even when no payer changed.
    RecalculateItem();
}

QString FrmRentalEntry::chosenBusShare() const
{
    const int i = cmbBus->listIndex();
    // When no bus is chosen, or the index lies past the share list, the share is 0.
    return i >= 0 && i < cmbBusCommRatePercent.size() ? cmbBusCommRatePercent[i] : QStringLiteral("0");
}

void FrmRentalEntry::cmbBus_Click()
{
    lblPickupCaption->setText(pickupCaption());
    // With no bus chosen, the commission is left as it is.
    if (cmbBus->text().isEmpty())
        return;
    const int i = cmbBus->listIndex();
    // QStringList::value returns an empty string for an index out of range, so a bus without an
    // entry passes an empty rate and share.
    txtCommission->setStoredText(commissionOnBusChoice(
        cmbBusCommRate.value(i), cmbBusCommRatePercent.value(i), rateBox[chBus]->storedText()));
}

void FrmRentalEntry::applyCommissionByRateType()
{
    const CommissionByRateType c =
        commissionByRateType(chosenBusShare(), rateBox[chBus]->storedText(), cmbBusRateType->text());
    // When the result does not apply, both commission boxes keep their values.
    if (!c.applies)
        return;
    // Both boxes are written either way. For per day the monthly box is written first; for any
    // other type the daily box is written first.
    if (cmbBusRateType->text() == kPerDay) {
        txtCommissionPerMonth->setStoredText(c.perMonth);
        txtCommission->setStoredText(c.perDay);
    } else {
        txtCommission->setStoredText(c.perDay);
        txtCommissionPerMonth->setStoredText(c.perMonth);
    }
}

void FrmRentalEntry::cmbBusRateType_Click()
{
    const QString type = cmbBusRateType->text();
    // The DOT, satellite and internet rate types follow the bus's type.
    for (PickList* follower : {cmbDOTRateType, cmbSatelliteRateType, cmbInternetRateType})
        follower->setText(type);
    // Pricing runs before the commission is worked out, here as in txtBusRate_Change.
    RecalculateItem();
    applyCommissionByRateType();
}

void FrmRentalEntry::txtBusRate_Change()
{
    RecalculateItem();
    applyCommissionByRateType();
}

} // namespace tours
