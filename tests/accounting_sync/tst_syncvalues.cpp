/*
 * Tests the text-to-value conversions applied to work-list cells, number formatting and half-even
 * rounding, and the "Error N: text" results. The data-driven slots pair each input with its
 * expected value and with the number of the platform::accounting::Error the conversion raises,
 * where 0 means a value comes back.
 */
#include "accounting_sync/SyncValues.h"
#include "core/Lookups.h"
#include "platform/accounting/AccountingKit.h"

#include <QtTest>

using namespace accounting_sync;

namespace {
// The error number a conversion raises, 0 when it gives a value.
template <class F>
int errorOf(F f)
{
    // Exceptions of other types are not caught here and end the test.
    try {
        f();
    } catch (const platform::accounting::Error& e) {
        return e.number();
    }
    return 0;
}
} // namespace

class TestSyncValues : public QObject {
    Q_OBJECT

private slots:
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("error");
        QTest::newRow("plain") << "1234.5" << 1234.5 << 0;
        QTest::newRow("blanks") << " 12 " << 12.0 << 0;
        QTest::newRow("negative") << "-10" << -10.0 << 0;
        // Money in its displayed form is accepted, with "$", thousands commas and parentheses for
        // a negative amount. Text that is not wholly a finite number raises 13.
        QTest::newRow("money as shown") << "$1,234.50" << 1234.5 << 0;
        QTest::newRow("negative money as shown") << "($250.00)" << -250.0 << 0;
        QTest::newRow("empty") << "" << 0.0 << 13;
        QTest::newRow("word") << "abc" << 0.0 << 13;
        QTest::newRow("comma decimal") << "12,5x" << 0.0 << 13;
        QTest::newRow("infinite") << "inf" << 0.0 << 13;
        QTest::newRow("double sign") << "--5" << 0.0 << 13;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(int, error);
        // The value is compared only when the conversion returns; when it raises, the value column
        // goes unused.
        QCOMPARE(errorOf([&] { QCOMPARE(toNumber(text), value); }), error);
    }

    void keys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("error");
        QTest::newRow("plain") << "1042" << 1042 << 0;
        QTest::newRow("blanks") << " 7 " << 7 << 0;
        // Keys must fit a 32-bit signed int, so 2147483647 passes. One more raises 6, as does a
        // value too large even for 64 bits, and anything that is not a whole number raises 13.
        QTest::newRow("largest") << "2147483647" << 2147483647 << 0;
        QTest::newRow("past 32 bits") << "2147483648" << 0 << 6;
        QTest::newRow("past 64 bits") << "99999999999999999999" << 0 << 6;
        QTest::newRow("fraction") << "12.5" << 0 << 13;
        QTest::newRow("injection") << "1 OR 1=1" << 0 << 13;
        QTest::newRow("empty") << "" << 0 << 13;
    }
    void keys()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(int, error);
        QCOMPARE(errorOf([&] { QCOMPARE(toKey(text), value); }), error);
    }

    void marks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::addColumn<int>("error");
        QTest::newRow("True") << "True" << true << 0;
        QTest::newRow("false any case") << "false" << false << 0;
        // Besides True or False in any case, numeric text converts too: nonzero gives true and
        // zero gives false. Other words raise 13.
        QTest::newRow("number") << "-1" << true << 0;
        QTest::newRow("zero") << "0" << false << 0;
        QTest::newRow("other") << "yes" << false << 13;
    }
    void marks()
    {
        QFETCH(QString, text);
        QFETCH(bool, value);
        QFETCH(int, error);
        QCOMPARE(errorOf([&] { QCOMPARE(toBool(text), value); }), error);
    }

    void texts()
    {
        // 1/7 rounded to five places prints as 0.14286. Whole numbers print without decimals, and
        // 1e20 prints in full digits rather than in exponent form.
        QCOMPARE(numberText(roundHalfEven(1.0 / 7, 5)), QString("0.14286"));
        QCOMPARE(numberText(2.5), QString("2.5"));
        QCOMPARE(numberText(3), QString("3"));
        QCOMPARE(numberText(1e20), QString("100000000000000000000"));
        // Halves go to the even digit, so 0.000125 at five places gives 0.00012, not 0.00013.
        QCOMPARE(roundHalfEven(0.000125, 5), 0.00012);
        QCOMPARE(errorOf([] { divide(1, 0); }), 11);
        QCOMPARE(errorResult(platform::accounting::Error(20703, "gone")), QString("Error 20703: gone"));
        QCOMPARE(errorResult(core::DivisionByZero()), QString("Error 11: Division by zero"));
        // errorResult takes any std::exception, so the conversion's error caught here as one still
        // prints its number 13 and its text.
        try {
            toKey("x");
        } catch (const std::exception& e) {
            QCOMPARE(errorResult(e), QString("Error 13: Type mismatch"));
        }
    }
};

QTEST_MAIN(TestSyncValues)
#include "tst_syncvalues.moc"
