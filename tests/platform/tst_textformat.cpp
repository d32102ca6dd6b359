/*
 * Pins down the text and number conversions used across the program, row by row. Val reads the
 * leading number of a text and IsNumber accepts a whole text only. NumText writes a double with at
 * most fifteen significant digits, and FormatNumber and FormatText apply sectioned format strings.
 * RoundCents and the date helpers close the set. Most tests are data-driven: each _data function
 * lists named cases with their exact expected output, and the matching slot runs one call per row.
 */
#include "support/Fixture.h"

#include "platform/TextFormat.h"

#include <cmath>
#include <limits>

using namespace platform;

class TestTextFormat : public QObject {
    Q_OBJECT

private slots:
    void val_data();
    void val();
    void valOfHugeNumbers();
    void isNumber_data();
    void isNumber();
    void numText_data();
    void numText();
    void numTextReadsBackThroughVal_data();
    void numTextReadsBackThroughVal();
    void formatNumber_data();
    void formatNumber();
    void formatText_data();
    void formatText();
    void roundCents_data();
    void roundCents();
    void conveniences();
};

// Val reads from the start of the text for as long as a number can go on, and returns 0 when none
// starts there. Blanks, tabs and newlines are skipped anywhere, even inside the digits: "1
// 2\t3\n.5" reads as 123.5. A comma, a second point, a second sign or an 'e' ends the number, so
// "1e3" is 1.
void TestTextFormat::val_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::addRow("%s", "empty") << "" << 0.0;
    QTest::addRow("%s", "thousands separator ends it") << "1,250" << 1.0;
    QTest::addRow("%s", "currency sign first") << "$12" << 0.0;
    QTest::addRow("%s", "leading blanks and trailing letters") << " 12.5abc" << 12.5;
    QTest::addRow("%s", "negative") << "-3" << -3.0;
    QTest::addRow("%s", "second point ends it") << "1.2.3" << 1.2;
    QTest::addRow("%s", "point alone") << "." << 0.0;
    QTest::addRow("%s", "plus and fraction") << "+.5" << 0.5;
    QTest::addRow("%s", "blanks inside the number") << "1 2\t3\n.5" << 123.5;
    QTest::addRow("%s", "blank between sign and digits") << "- 4" << -4.0;
    QTest::addRow("%s", "two signs") << "+-3" << 0.0;
    QTest::addRow("%s", "sign alone") << "-" << 0.0;
    QTest::addRow("%s", "trailing point") << "7." << 7.0;
    QTest::addRow("%s", "no exponent") << "1e3" << 1.0;
    QTest::addRow("%s", "letters first") << "abc12" << 0.0;
    QTest::addRow("%s", "negative zero reads as zero") << "-0" << 0.0;
    QTest::addRow("%s", "long fraction") << "0.1234567890123" << 0.1234567890123;
}

void TestTextFormat::val()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double v = Val(text);
    QCOMPARE(v, expected);
    // The result is never negative zero: "-0" must give +0, and signbit is only allowed for
    // non-zero values.
    QVERIFY(!std::signbit(v) || v != 0);
}

void TestTextFormat::valOfHugeNumbers()
{
    // Four hundred nines overflow to infinity instead of failing. A 1 after four hundred zeros
    // underflows to 0.
    QCOMPARE(Val(QString(400, '9')), std::numeric_limits<double>::infinity());
    QCOMPARE(Val("0." + QString(400, '0') + "1"), 0.0);
}

void TestTextFormat::isNumber_data()
{
    // IsNumber needs the whole text, blanks aside at either end, to be one plain number with at
    // least one digit. Grouping commas, inner blanks, a second point and trailing letters all
    // reject it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::addRow("%s", "whole") << "12" << true;
    QTest::addRow("%s", "signed fraction") << "-0.5" << true;
    QTest::addRow("%s", "blanks at the ends") << " 7 " << true;
    QTest::addRow("%s", "leading point") << ".5" << true;
    QTest::addRow("%s", "trailing point") << "5." << true;
    QTest::addRow("%s", "point alone") << "." << false;
    QTest::addRow("%s", "empty") << "" << false;
    QTest::addRow("%s", "number then text") << "12abc" << false;
    QTest::addRow("%s", "grouped") << "1,250" << false;
    QTest::addRow("%s", "blank inside") << "1 2" << false;
    QTest::addRow("%s", "two points") << "1.2.3" << false;
}

void TestTextFormat::isNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsNumber(text), expected);
}

void TestTextFormat::numText_data()
{
    // NumText rounds to fifteen significant digits, drops trailing zeros and never uses an
    // exponent. For example, 0.1 + 0.2 is stored as 0.30000000000000004; at fifteen digits that is
    // 0.300000000000000, shown as "0.3". Likewise 0.9999999999999999 carries to 1.00000000000000,
    // shown as "1".
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::addRow("%s", "whole") << 50.0 << "50";
    QTest::addRow("%s", "whole, fifteen digits") << -999999999999999.0 << "-999999999999999";
    // Only fifteen digits are kept, so 1234567890123456 becomes 123456789012346 followed by one
    // zero.
    QTest::addRow("%s", "whole, sixteenth digit rounded") << 1234567890123456.0 << "1234567890123460";
    QTest::addRow("%s", "tenth") << 0.1 << "0.1";
    QTest::addRow("%s", "binary noise") << 0.1 + 0.2 << "0.3";
    QTest::addRow("%s", "small, no exponent") << 1e-7 << "0.0000001";
    QTest::addRow("%s", "large, no exponent") << 1e20 << "100000000000000000000";
    QTest::addRow("%s", "negative zero") << -0.0 << "0";
    QTest::addRow("%s", "zero") << 0.0 << "0";
    QTest::addRow("%s", "negative") << -1234.5 << "-1234.5";
    QTest::addRow("%s", "fifteen digits") << 123456789.012345 << "123456789.012345";
    QTest::addRow("%s", "sixteenth digit rounded") << 0.12345678901234567 << "0.123456789012346";
    QTest::addRow("%s", "money sum") << 749.5 << "749.5";
    QTest::addRow("%s", "rounding carries") << 0.9999999999999999 << "1";
}

void TestTextFormat::numText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(NumText(value), expected);
}

// For these values NumText keeps enough digits that Val reads back the exact same double.
void TestTextFormat::numTextReadsBackThroughVal_data()
{
    QTest::addColumn<double>("value");
    QTest::addRow("%s", "money") << 1234.56;
    QTest::addRow("%s", "negative fraction") << -0.05;
    QTest::addRow("%s", "tiny") << 3.25e-9;
    QTest::addRow("%s", "huge") << 9.87e18;
}

void TestTextFormat::numTextReadsBackThroughVal()
{
    QFETCH(double, value);
    QCOMPARE(Val(NumText(value)), value);
}

void TestTextFormat::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // The money format has a positive and a negative section. The negative section is written
    // without a minus sign, so -3 shows as "($3.00)".
    const QString money = "$#,##0.00;($#,##0.00)";
    const QString grid = "$#,###.##";
    QTest::addRow("%s", "money positive") << 1234.5 << money << "$1,234.50";
    QTest::addRow("%s", "money negative section") << -3.0 << money << "($3.00)";
    QTest::addRow("%s", "money zero") << 0.0 << money << "$0.00";
    // Halves round away from zero, up for 2.345 and down to -2.35 for -2.345.
    QTest::addRow("%s", "money rounds half up") << 2.345 << money << "$2.35";
    QTest::addRow("%s", "money negative half rounds away") << -2.345 << money << "($2.35)";
    // -0.004 rounds to zero cents, so the positive section is used and no parentheses appear.
    QTest::addRow("%s", "money negative rounding to zero") << -0.004 << money << "$0.00";
    QTest::addRow("%s", "money millions") << 1234567.891 << money << "$1,234,567.89";
    // A '#' shows nothing for a zero digit: 1234 gives "$1,234." and 0 gives "$.". Commas group
    // only where there are digits to group, so 999 gets none.
    QTest::addRow("%s", "grid money fraction") << 1234.5 << grid << "$1,234.5";
    QTest::addRow("%s", "grid money whole") << 1234.0 << grid << "$1,234.";
    QTest::addRow("%s", "grid money zero") << 0.0 << grid << "$.";
    QTest::addRow("%s", "grid money below one") << 0.5 << grid << "$.5";
    QTest::addRow("%s", "grid money negative") << -3.0 << grid << "-$3.";
    QTest::addRow("%s", "grid money cents") << 749.05 << grid << "$749.05";
    QTest::addRow("%s", "grid money rounding to whole") << 2.999 << grid << "$3.";
    QTest::addRow("%s", "grid money hundreds no comma") << 999.0 << grid << "$999.";
    // A '%' multiplies by 100 before rounding: 0.0725 becomes 7.25, shown as 7.3.
    QTest::addRow("%s", "percent") << 0.0725 << "#,##0.0%"
                                   << "7.3%";
    QTest::addRow("%s", "percent whole") << 1.0 << "#,##0.0%"
                                         << "100.0%";
    QTest::addRow("%s", "grouping") << 1234567.891 << "#,##0.00"
                                    << "1,234,567.89";
    // Rounding carries before grouping, so 999999.999 becomes 1000000.00 and gains a group.
    QTest::addRow("%s", "grouping carries into new group") << 999999.999 << "#,##0.00"
                                                           << "1,000,000.00";
    QTest::addRow("%s", "zero placeholders pad") << 5.0 << "000"
                                                 << "005";
    // A third section is used for zero. An empty negative section falls back to the first section
    // with a minus sign.
    QTest::addRow("%s", "zero section") << 0.0 << "0.0;(0.0);\"nil\""
                                        << "nil";
    QTest::addRow("%s", "empty negative section falls back") << -2.0 << "0.0;;\"nil\""
                                                             << "-2.0";
    // Double quotes and a backslash make literals, and a ';' inside quotes does not start a new
    // section.
    QTest::addRow("%s", "quoted and escaped literals") << 12.0 << "\"Qty \"0\\#"
                                                       << "Qty 12#";
    QTest::addRow("%s", "semicolon inside quotes") << 1.0 << "0\";\"0"
                                                   << "0;1";
    // A comma that is not between digit placeholders prints as a literal.
    QTest::addRow("%s", "comma not between placeholders") << 12.0 << "0,"
                                                          << "12,";
    QTest::addRow("%s", "digits without integer placeholders") << 12.5 << ".00"
                                                               << "12.50";
    QTest::addRow("%s", "phone style number") << 5551234567.0 << "(###) ###-####"
                                              << "(555) 123-4567";
    // Integer digits beyond the placeholders all go into the first one: 123456 under "#-##" gives
    // "1234-56".
    QTest::addRow("%s", "extra digits into first placeholder") << 123456.0 << "#-##"
                                                               << "1234-56";
    // An empty format gives the same text as NumText.
    QTest::addRow("%s", "empty format is plain text") << 0.1 + 0.2 << ""
                                                      << "0.3";
    QTest::addRow("%s", "large value") << 1e20 << "#,##0"
                                       << "100,000,000,000,000,000,000";
}

void TestTextFormat::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(FormatNumber(value, format), expected);
}

void TestTextFormat::formatText_data()
{
    // FormatText applies the format only when IsNumber accepts the whole text. Anything else,
    // including a number followed by letters, already formatted money or a date, comes back
    // unchanged.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::addRow("%s", "empty shows empty") << "" << kMoneyFormat << "";
    QTest::addRow("%s", "no format shows as is") << "1234.5"
                                                 << ""
                                                 << "1234.5";
    QTest::addRow("%s", "money") << "1234.5" << kMoneyFormat << "$1,234.50";
    QTest::addRow("%s", "money negative") << "-3" << kMoneyFormat << "($3.00)";
    QTest::addRow("%s", "blanks around a number") << " 12 " << kGridMoneyFormat << "$12.";
    QTest::addRow("%s", "leading number is not enough") << "12abc" << kMoneyFormat << "12abc";
    QTest::addRow("%s", "already formatted text") << "$1,234.50" << kMoneyFormat << "$1,234.50";
    QTest::addRow("%s", "date text under a money format") << "03/01/2024" << kGridMoneyFormat << "03/01/2024";
    QTest::addRow("%s", "lone point is no number") << "." << kMoneyFormat << ".";
    QTest::addRow("%s", "phone full") << "5551234567" << kPhoneFormat << "(555) 123-4567";
    // Phone digits fill the placeholders from the right. Seven digits leave the parentheses empty,
    // and any extra digits go into the first group. A leading zero survives, as the second row
    // shows.
    QTest::addRow("%s", "phone short") << "1234567" << kPhoneFormat << "() 123-4567";
    QTest::addRow("%s", "phone long") << "15551234567" << kPhoneFormat << "(1555) 123-4567";
    QTest::addRow("%s", "phone keeps leading zero") << "0551234567" << kPhoneFormat << "(055) 123-4567";
    // "555-1234" fails IsNumber, so it is returned as typed.
    QTest::addRow("%s", "phone typed with punctuation") << "555-1234" << kPhoneFormat << "555-1234";
    QTest::addRow("%s", "phone sixteen digits")
        << "1234567890123456" << kPhoneFormat << "(123456789) 012-3456";
    QTest::addRow("%s", "percent") << "0.0725" << kPercentFormat << "7.3%";
}

void TestTextFormat::formatText()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(FormatText(text, format), expected);
}

void TestTextFormat::roundCents_data()
{
    // RoundCents rounds to two places, halves away from zero. 1.005 is stored just below 1.005 and
    // still must round to 1.01. 9.995 carries to 10.
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    QTest::addRow("%s", "half up") << 0.125 << 0.13;
    QTest::addRow("%s", "half away from zero") << -0.125 << -0.13;
    QTest::addRow("%s", "decimal half stored below it") << 1.005 << 1.01;
    QTest::addRow("%s", "below half") << 2.344 << 2.34;
    QTest::addRow("%s", "division result") << 100.0 / 3 << 33.33;
    QTest::addRow("%s", "carry") << 9.995 << 10.0;
    QTest::addRow("%s", "already cents") << 749.5 << 749.5;
    QTest::addRow("%s", "tiny to zero") << 0.004 << 0.0;
}

void TestTextFormat::roundCents()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(RoundCents(value), expected);
}

void TestTextFormat::conveniences()
{
    // FormatDate pads month and day to two digits, while ShortDate leaves them unpadded. Both pad
    // the year to four digits, and both give empty text for an invalid date.
    QCOMPARE(FormatMoney(-1234.5), "($1,234.50)");
    QCOMPARE(FormatGridMoney(1234.5), "$1,234.5");
    QCOMPARE(FormatDate(QDate(2024, 3, 1)), "03/01/2024");
    QCOMPARE(FormatDate(QDate()), "");
    QCOMPARE(ShortDate(QDate(2024, 3, 1)), "3/1/2024");
    QCOMPARE(ShortDate(QDate(2031, 12, 25)), "12/25/2031");
    QCOMPARE(ShortDate(QDate()), "");
    // FormatGeneralDate adds a twelve-hour time with seconds and an unpadded hour, where hour 0
    // shows as 12 AM and hour 12 as 12 PM. A time of exactly midnight leaves the date alone.
    QCOMPARE(FormatGeneralDate(QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9))), "03/01/2024 2:05:09 PM");
    QCOMPARE(FormatGeneralDate(QDateTime(QDate(2024, 3, 1), QTime(0, 0, 1))), "03/01/2024 12:00:01 AM");
    QCOMPARE(FormatGeneralDate(QDateTime(QDate(2024, 3, 1), QTime(0, 0))), "03/01/2024");
    QCOMPARE(FormatGeneralDate(QDateTime()), "");
    QCOMPARE(FormatGeneralDate(QDateTime(QDate(2024, 11, 30), QTime(12, 30, 0))), "11/30/2024 12:30:00 PM");
    // A year beyond four digits is written whole, the time after it.
    QCOMPARE(FormatGeneralDate(QDateTime(QDate(12024, 2, 3), QTime(23, 4, 5))), "02/03/12024 11:04:05 PM");
    QCOMPARE(ShortDate(QDate(12024, 2, 3)), "2/3/12024");
    QCOMPARE(FormatGeneralDate(QDateTime(QDate(2024, 11, 30), QTime(23, 59, 59))), "11/30/2024 11:59:59 PM");
    QCOMPARE(ShortDate(QDate(987, 1, 2)), "1/2/0987");
}

ZV_TEST_MAIN(TestTextFormat)
#include "tst_textformat.moc"
