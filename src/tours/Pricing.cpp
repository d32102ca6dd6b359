/*
 * Pricing rules for a tour's bus lines, kept free of widgets: payer text conversions, day and
 * month counts, half-even rounding, and priceLine, which turns a LineInput of box texts into a
 * LineResult of box texts. Each computed charge total passes through figure, which formats the
 * number as text and reads it back. Later sums therefore add the value the box shows, not the
 * full-precision product. tourTotals adds line texts the same way, and the commission functions
 * produce the texts a bus choice or a rate change writes.
 */
#include "tours/Pricing.h"

#include "core/DateProcedures.h"
#include "platform/TextFormat.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace tours {

using platform::NumText;
using platform::Val;

QString payerText(Payer payer)
{
    // None falls out of the switch to a null string, and payerFromText maps that back to None.
    switch (payer) {
    case Payer::Contract:
        return QStringLiteral("Contract");
    case Payer::DriverCollect:
        return QStringLiteral("Driver Collect");
    case Payer::ClientResp:
        return QStringLiteral("Client Resp");
    case Payer::None:
        break;
    }
    return {};
}

// The match is exact and case-sensitive, so "contract" or a cell with spaces around it gives None.
Payer payerFromText(const QString& text)
{
    if (text == QLatin1String("Contract"))
        return Payer::Contract;
    if (text == QLatin1String("Driver Collect"))
        return Payer::DriverCollect;
    if (text == QLatin1String("Client Resp"))
        return Payer::ClientResp;
    return Payer::None;
}

// With both flags set, Contract wins. With neither set, the result is Client Resp whatever the
// Client option shows.
Payer committedPayer(bool contractSet, bool driverSet)
{
    if (contractSet)
        return Payer::Contract;
    if (driverSet)
        return Payer::DriverCollect;
    return Payer::ClientResp;
}

Payer defaultPayer(const QString& text)
{
    const Payer p = payerFromText(text);
    // Unlike payerFromText, this never returns None.
    return p == Payer::None ? Payer::ClientResp : p;
}

bool isEnteredCharge(Charge c)
{
    switch (c) {
    case chCarpet:
    case chCleaning:
    case chPermit:
    case chMisc:
    case chPayrollFee:
    case chAdmin:
        return true;
    default:
        return false;
    }
}

double roundHalfEven(double value, int places)
{
    // Non-finite values, and values whose scaling overflows, come back unchanged.
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, places);
    double scaled = value * scale;
    if (!std::isfinite(scaled))
        return value;
    // Decide the half on the figure as it reads at 15 digits, not on binary noise.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, scaled, std::chars_format::general, 15);
    std::from_chars(buf, res.ptr, scaled);
    // Examples: 0.125 to 2 places scales to 12.5, which goes to 12, giving 0.12; 0.375 scales to
    // 37.5, which goes to 38, giving 0.38; 2.5 to 0 places gives 2.
    return std::nearbyint(scaled) / scale; // the default rounding mode takes a half to even
}

double billedMonths(const QDate& start, const QDate& end)
{
    // An invalid date gives 0 months.
    if (!start.isValid() || !end.isValid())
        return 0;
    const double ds = core::DaysInMonth(start);
    const double de = core::DaysInMonth(end);
    const double firstFraction = (ds - start.day() + 1) / ds;
    // The month difference minus 2, plus the 1 added below, is the count of whole months strictly
    // between. Example: 15 Jan to 10 Mar 2024 gives 17/31 + 0 + 1 + 10/31 = 1.871, returned as
    // 1.87. Within one month the sum still works: 10 to 20 Jan gives 22/31 - 1 + 20/31 = 11/31,
    // which is 0.35.
    const int monthsBetween = (end.year() * 12 + end.month()) - (start.year() * 12 + start.month()) - 2;
    const double lastFraction = end.day() / de;
    return roundHalfEven(firstFraction + monthsBetween + 1 + lastFraction, 2);
}

namespace {

// The figure a box shows and the number the next step reads back from it.
struct Figure {
    QString text;
    // Val of the text, not the number passed to figure, so it keeps only the precision NumText
    // writes.
    double value;
};
Figure figure(double v)
{
    Figure f{NumText(v), 0};
    f.value = Val(f.text);
    return f;
}

} // namespace

double strictValue(const QString& text)
{
    // Reads the full lenient value when there is one. Otherwise it falls back to Val instead of
    // failing, so every text yields a number.
    if (const auto v = platform::LenientNumber(text))
        return *v;
    return Val(text);
}

bool looksNumeric(const QString& text)
{
    return platform::LenientNumber(text).has_value();
}

LineResult priceLine(const LineInput& in)
{
    LineResult r;

    // Days and months. The per-charge counts take the new figures only when
    // the billed figures change, so a typed override survives other edits.
    const Figure tourDays = figure(double(in.start.daysTo(in.end)) + 1);
    r.tourDays = tourDays.text;
    // Example: 10 tour days, 2 discount days, 1 travel day in and 1 out bill 10 days.
    const Figure billed =
        figure(tourDays.value - Val(in.discountDays) + Val(in.travelIn) + Val(in.travelOut));
    r.billedDays = billed.text;
    r.busDays = in.busDays;
    r.satDays = in.satDays;
    r.intDays = in.intDays;
    // The comparison is on texts. The copy-down runs whenever the formatted billed figure differs
    // from the box, including the first pricing of a line whose box was empty.
    if (r.billedDays != in.billedDays)
        r.busDays = r.satDays = r.intDays = r.billedDays;
    r.billedMonths = NumText(billedMonths(in.start, in.end));
    r.busMonths = in.busMonths;
    r.satMonths = in.satMonths;
    r.intMonths = in.intMonths;
    if (r.billedMonths != in.billedMonths)
        r.busMonths = r.satMonths = r.intMonths = r.billedMonths;
    // Driver, additional driver and the weekly charges use this read-back billed figure, never the
    // per-charge overrides.
    const double D = billed.value;

    auto rate = [&](Charge c) { return Val(in.rate[size_t(c)]); };
    auto quantity = [](const QString& type, const QString& days, const QString& months) {
        // Any rate type other than exactly "Per Day", an empty one included, bills by months.
        return Val(type == kPerDay ? days : months);
    };
    std::array<Figure, ChargeCount> total{};

    total[chBus] = figure(rate(chBus) * quantity(in.busRateType, r.busDays, r.busMonths));
    total[chDriver] = figure(rate(chDriver) * D);
    total[chAddDriver] = figure(rate(chAddDriver) * D);
    total[chDOT] = figure(rate(chDOT) * quantity(in.dotRateType, r.busDays, r.busMonths));
    total[chSatellite] = figure(rate(chSatellite) * quantity(in.satelliteRateType, r.satDays, r.satMonths));
    total[chInternet] = figure(rate(chInternet) * quantity(in.internetRateType, r.intDays, r.intMonths));

    // A hotel night for every travel day but the first, each way on its own.
    double nights = 0;
    for (const QString* travel : {&in.travelIn, &in.travelOut}) {
        if (travel->isEmpty())
            continue;
        // Each travel box adds its days minus one, never less than zero, and the running sum is
        // rounded to a whole number. Travel in "3" and out "2" give 2 + 1 = 3 nights. A box of "1"
        // adds nothing, and an empty box is skipped.
        const double extra = Val(*travel) - 1;
        nights = roundHalfEven(nights + (extra > 0 ? extra : 0), 0);
    }
    r.hotelNights = nights;
    total[chHotelBuyOut] = figure(rate(chHotelBuyOut) * nights);

    // Examples: 10 billed days give 1 whole week and 2 started weeks; 14 give 2 and 2; 3.5 rounds
    // to 4, giving 0 whole weeks and trunc(10 / 7) = 1 started week.
    r.wholeWeeks = std::trunc(roundHalfEven(D, 0) / 7);
    r.startedWeeks = std::trunc(roundHalfEven(D + 6, 0) / 7);
    const double W = r.wholeWeeks;
    // Under one whole week, supplies are prorated by billed day: a rate of 70 over 5 days gives
    // 50.
    total[chSupplies] = figure(W >= 1 ? rate(chSupplies) * W : rate(chSupplies) / 7 * D);
    total[chBusWash] = figure(rate(chBusWash) * W);
    total[chLinen] = figure(rate(chLinen) * W);
    total[chGenerator] = figure(rate(chGenerator) * r.startedWeeks);

    const double miles = Val(in.totalMiles);
    total[chFuel] = figure(rate(chFuel) * miles);
    total[chEngine] = figure(miles * rate(chEngine));

    for (size_t c = 0; c < ChargeCount; ++c) {
        // Entered charges had an empty, zero figure up to here. They now take their box text
        // unformatted and its Val.
        if (isEnteredCharge(Charge(c)))
            total[c] = {in.enteredTotal[c], Val(in.enteredTotal[c])};
        r.total[c] = total[c].text;
    }

    // The budget leaves out DOT, satellite, internet, the weekly charges and cleaning.
    double budget = 0;
    for (Charge c : {chBus, chDriver, chAddDriver, chHotelBuyOut, chFuel, chEngine, chCarpet, chPermit,
                     chMisc, chAdmin, chPayrollFee})
        budget += total[c].value;
    r.budget = NumText(budget);

    double contract = 0, client = 0, driverCollect = 0;
    // The split covers the same eleven charges as the budget. A charge whose payer is None still
    // counts in the budget but in no split, so the three splits can add up to less than the
    // budget.
    for (Charge c : {chBus, chDriver, chAddDriver, chHotelBuyOut, chFuel, chEngine, chCarpet, chPermit,
                     chMisc, chPayrollFee, chAdmin}) {
        switch (in.payer[c]) {
        case Payer::Contract:
            contract += total[c].value;
            break;
        case Payer::ClientResp:
            client += total[c].value;
            break;
        case Payer::DriverCollect:
            driverCollect += total[c].value;
            break;
        case Payer::None:
            break;
        }
    }
    r.contract = NumText(contract);
    r.client = NumText(client);
    r.driverCollect = NumText(driverCollect);
    return r;
}

TourTotals tourTotals(const std::vector<std::array<QString, 4>>& rows)
{
    TourTotals t;
    // Row positions 0 to 3 map to budget, contract, driver collect and client.
    std::array<QString*, 4> out{&t.budget, &t.contract, &t.driverCollect, &t.client};
    for (const auto& row : rows)
        for (size_t k = 0; k < 4; ++k)
            *out[k] = NumText(strictValue(row[k]) + Val(*out[k]));
    return t;
}

BusCommission busCommission(double lease, double commAmount, double commPercent)
{
    // A nonzero share wins: lease 100 with share 0.1 gives 10 per day and share 0.1. A share of 0
    // gives the fixed amount and "0".
    if (commPercent != 0)
        return {NumText(lease * commPercent), NumText(commPercent)};
    return {NumText(commAmount), QStringLiteral("0")};
}

QString commissionOnBusChoice(const QString& perDayItem, const QString& shareItem, const QString& busRateText)
{
    // The per-day item is tested by value, so "0" or "0.00" falls through to share times rate.
    if (strictValue(perDayItem) != 0)
        return perDayItem;
    if (!busRateText.isEmpty())
        return NumText(strictValue(shareItem) * strictValue(busRateText));
    return QStringLiteral("0");
}

CommissionByRateType commissionByRateType(const QString& shareItem, const QString& busRateText,
                                          const QString& rateType)
{
    CommissionByRateType c;
    // With a bus rate that does not look numeric, applies stays false and both texts stay empty. A
    // rate type other than the two also leaves applies false. The share and rate are read here
    // with Val, not strictValue.
    if (!looksNumeric(busRateText))
        return c;
    const QString product = NumText(Val(shareItem) * Val(busRateText));
    if (rateType == kPerDay) {
        c.applies = true;
        c.perDay = product;
        c.perMonth = QStringLiteral("0");
    } else if (rateType == kPerMonth) {
        c.applies = true;
        c.perDay = QStringLiteral("0");
        c.perMonth = product;
    }
    return c;
}

} // namespace tours
