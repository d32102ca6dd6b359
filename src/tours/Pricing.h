#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <vector>

// How a bus line is priced: from the texts of the line editor's boxes to
// every computed text the editor shows. No widgets and no database: the tour
// editor reads its boxes into a LineInput, calls priceLine and writes the
// LineResult back in order. Every figure passes through its text exactly as
// it does on screen (written as plain number text, read back by the
// leading-number rule), so this function and the screen agree to the digit.
namespace tours {

// Who pays a charge. None only before an option group was ever set.
enum class Payer { None, Contract, DriverCollect, ClientResp };

// "Contract", "Driver Collect", "Client Resp" (empty for None): the payer
// text of a grid cell.
QString payerText(Payer payer);
// The payer a grid cell names; any other text is None.
Payer payerFromText(const QString& text);
// The payer that a group of option buttons commits: Contract, else Driver
// Collect, else Client Resp; the Client option itself is never consulted.
Payer committedPayer(bool contractSet, bool driverSet);
// A company default payer text: the exact texts, anything else Client Resp.
Payer defaultPayer(const QString& text);

// The nineteen charges of a bus line, in the order of the grid's columns.
enum Charge {
    chBus,
    chDriver,
    chAddDriver,
    chDOT,
    chSatellite,
    chInternet,
    chHotelBuyOut,
    chSupplies,
    chBusWash,
    chLinen,
    chGenerator,
    chFuel,
    chEngine,
    chCarpet,
    chCleaning,
    chPermit,
    chMisc,
    chPayrollFee,
    chAdmin,
    ChargeCount
};

// Charges whose total is typed in rather than computed from a rate.
bool isEnteredCharge(Charge c);

inline const QString kPerDay = QStringLiteral("Per Day");
inline const QString kPerMonth = QStringLiteral("Per Month");

// The line editor's boxes as they stand before a repricing.
struct LineInput {
    QDate start;
    QDate end;
    QString discountDays;
    QString travelIn;
    QString travelOut;
    // The computed boxes as they stand: the per-charge counts follow billed
    // days and months only when those change.
    QString billedDays;
    QString billedMonths;
    QString busDays, satDays, intDays;
    QString busMonths, satMonths, intMonths;
    QString busRateType = kPerDay;
    QString dotRateType = kPerDay;
    QString satelliteRateType = kPerDay;
    QString internetRateType = kPerDay;
    QString totalMiles;
    // Rate boxes of the computed charges (ignored for entered ones).
    std::array<QString, ChargeCount> rate;
    // Total boxes of the entered charges (ignored for computed ones).
    std::array<QString, ChargeCount> enteredTotal;
    std::array<Payer, ChargeCount> payer{};
};

// Every text a repricing writes, and the numbers behind them.
struct LineResult {
    QString tourDays;
    QString billedDays;
    QString billedMonths;
    // The per-charge counts after the copy-down.
    QString busDays, satDays, intDays;
    QString busMonths, satMonths, intMonths;
    // Total text of every charge; entered charges keep their box's text.
    std::array<QString, ChargeCount> total;
    QString budget;
    QString contract;
    QString driverCollect;
    QString client;

    double hotelNights = 0;
    double wholeWeeks = 0;   // billed days rounded, then whole weeks
    double startedWeeks = 0; // every started week (generator)
};

LineResult priceLine(const LineInput& in);

// The tour totals over the committed lines: each row holds the texts of grid
// columns 9 to 12 (budget, contract, driver collect, client). With no row
// every total reads "0.0".
struct TourTotals {
    QString budget = QStringLiteral("0.0");
    QString contract = QStringLiteral("0.0");
    QString driverCollect = QStringLiteral("0.0");
    QString client = QStringLiteral("0.0");
};
TourTotals tourTotals(const std::vector<std::array<QString, 4>>& rows);

// Billed months between two days: the share of the first month from start to
// its end, the whole months between, and the share of the last month up to
// end, rounded to 2 places with a half going to the even digit.
double billedMonths(const QDate& start, const QDate& end);

// Rounds to `places` decimals, an exact half going to the even neighbour;
// the value is taken at 15 significant digits first, as it reads.
double roundHalfEven(double value, int places);

// Whether a text reads as a number in the lenient sense: blanks around it,
// a sign, a currency sign, digit grouping, a decimal point and an exponent
// are allowed; the empty text is not a number.
bool looksNumeric(const QString& text);

// A conversion that wants a number: a numeric-looking text by its full value
// ("$1,200" is 1200); any other text by the leading-number rule, so that no
// typed text can stop the screen.
double strictValue(const QString& text);

// The owner's commission of a bus for the hidden lists beside the bus pick
// list: per day (lease × share when the share is not 0, else the fixed
// amount) and the share ("0" when it is 0), as plain number text.
struct BusCommission {
    QString perDay;
    QString share;
};
BusCommission busCommission(double lease, double commAmount, double commPercent);

// The commission a bus choice writes: the bus's per-day item when it is not
// 0; else share × bus rate when a rate is typed; else "0".
QString commissionOnBusChoice(const QString& perDayItem, const QString& shareItem,
                              const QString& busRateText);

// The commission pair a bus rate or rate type change writes. Applies only
// when the bus rate looks numeric and the rate type is one of the two.
struct CommissionByRateType {
    bool applies = false;
    QString perDay;
    QString perMonth;
};
CommissionByRateType commissionByRateType(const QString& shareItem, const QString& busRateText,
                                          const QString& rateType);

} // namespace tours
