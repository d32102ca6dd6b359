/*
 * Table-driven checks of two text rules from FleetRules: amountOf, which reads the text of a money
 * box as a number, and commissionConflict, which decides whether the percent and amount commission
 * fields are both in use.
 */
#include "fleet/FleetRules.h"

#include "support/Fixture.h"

// How the fleet screens read their money boxes and the commission rule.
class TestFleetRules : public QObject {
    Q_OBJECT

private slots:
    // Currency signs and grouping commas are accepted, and parentheses mean negative, so
    // '($12.00)' reads as -12. Text that is not wholly a number reads as 0 rather than failing,
    // whether empty, blanks, words or a number followed by words.
    void amountOf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");
        QTest::addRow("plain") << "1200" << 1200.0;
        QTest::addRow("fraction") << "0.1" << 0.1;
        QTest::addRow("leading point") << ".1" << 0.1;
        QTest::addRow("grouping") << "1,200" << 1200.0;
        QTest::addRow("currency and grouping") << "$1,200.00" << 1200.0;
        QTest::addRow("cents") << "$1,234.50" << 1234.5;
        QTest::addRow("parentheses") << "($12.00)" << -12.0;
        QTest::addRow("minus") << "-5" << -5.0;
        QTest::addRow("empty") << "" << 0.0;
        QTest::addRow("blanks") << "   " << 0.0;
        QTest::addRow("words") << "abc" << 0.0;
        QTest::addRow("number then words") << "12 dollars" << 0.0;
    }
    void amountOf()
    {
        QFETCH(QString, text);
        QFETCH(double, amount);
        QCOMPARE(fleet::amountOf(text), amount);
    }

    // A conflict needs a percent and a nonzero amount, the amount read as amountOf reads it. -5
    // counts, 0 or empty does not, '1,000' is a thousand, and an empty percent never conflicts.
    void commissionConflict_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("conflict");
        QTest::addRow("both") << "0.1"
                              << "150" << true;
        QTest::addRow("negative counts") << "0.1"
                                         << "-5" << true;
        QTest::addRow("amount zero") << "0.1"
                                     << "0" << false;
        QTest::addRow("amount empty") << "0.1"
                                      << "" << false;
        QTest::addRow("percent empty") << ""
                                       << "$150.00" << false;
        QTest::addRow("grouped amount") << ".05"
                                        << "1,000" << true;
    }
    void commissionConflict()
    {
        QFETCH(QString, percent);
        QFETCH(QString, amount);
        QFETCH(bool, conflict);
        QCOMPARE(fleet::commissionConflict(percent, amount), conflict);
    }
};

ZV_TEST_MAIN(TestFleetRules)

#include "tst_fleetrules.moc"
