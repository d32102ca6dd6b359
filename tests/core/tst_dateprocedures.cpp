/*
 * Table-driven checks of three date procedures: DayAbbrev turns month, day and year strings into a
 * weekday abbreviation, CompareDates orders two date texts by calendar day, and DaysInMonth gives
 * the length of a date's month. Each _data slot builds rows that QtTest feeds one at a time to the
 * slot of the same name. That slot fetches the row's columns by name and compares the result of a
 * single call.
 */
#include "core/DateProcedures.h"
#include "support/Fixture.h"

class TestDateProcedures : public QObject {
    Q_OBJECT
private slots:
    void dayAbbrev_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("abbrev");
        // Weekdays that share a first letter with another day get two letters (Su/Sa, Tu/Th), the
        // rest get one. The Tuesday and Thursday rows also cover a year's last day and the leap
        // day 2/29/2024.
        QTest::addRow("Sunday") << "1"
                                << "1"
                                << "2023"
                                << "Su";
        QTest::addRow("Monday") << "1"
                                << "2"
                                << "2023"
                                << "M";
        QTest::addRow("Tuesday") << "12"
                                 << "31"
                                 << "2024"
                                 << "Tu";
        QTest::addRow("Wednesday") << "1"
                                   << "4"
                                   << "2023"
                                   << "W";
        QTest::addRow("Thursday") << "2"
                                  << "29"
                                  << "2024"
                                  << "Th";
        QTest::addRow("Friday") << "1"
                                << "6"
                                << "2023"
                                << "F";
        QTest::addRow("Saturday") << "1"
                                  << "7"
                                  << "2023"
                                  << "Sa";
    }
    void dayAbbrev()
    {
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, year);
        QFETCH(QString, abbrev);
        // The date parts go in as strings, so the procedure does its own reading of month, day and
        // year text.
        QCOMPARE(core::DayAbbrev(month, day, year), abbrev);
    }

    void compareDates_data()
    {
        QTest::addColumn<QString>("date1");
        QTest::addColumn<QString>("date2");
        QTest::addColumn<int>("result");
        // Only the day counts here: the two times are hours apart yet compare equal. Results are
        // exactly -1, 0 or 1, compared as ints.
        QTest::addRow("same day, other times") << "3/1/2024 8:00:00"
                                               << "3/1/2024 17:30:00" << 0;
        QTest::addRow("later") << "3/1/2024"
                               << "2/29/2024" << 1;
        QTest::addRow("earlier") << "2/29/2024"
                                 << "3/1/2024" << -1;
        // CompareDates accepts zero-padded M/d/yyyy and ISO yyyy-MM-dd alike; both texts name
        // March 1 2024 and compare equal.
        QTest::addRow("padded and ISO") << "03/01/2024"
                                        << "2024-03-01" << 0;
        QTest::addRow("years apart") << "1/1/2030"
                                     << "12/31/1999" << 1;
    }
    void compareDates()
    {
        QFETCH(QString, date1);
        QFETCH(QString, date2);
        QFETCH(int, result);
        QCOMPARE(core::CompareDates(date1, date2), result);
    }

    void daysInMonth_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("days");
        QTest::addRow("Feb 2024") << QDate(2024, 2, 10) << 29;
        QTest::addRow("Feb 2023") << QDate(2023, 2, 28) << 28;
        // These rows pin a leap rule of every year divisible by four, century years included, so
        // February 2100 and February 1900 both give 29. Any day inside the month gives the same
        // count, as the rows using the 10th, 15th or last day show.
        QTest::addRow("Feb 2100 (every fourth year)") << QDate(2100, 2, 1) << 29;
        QTest::addRow("Feb 1900") << QDate(1900, 2, 1) << 29;
        QTest::addRow("April") << QDate(2023, 4, 15) << 30;
        QTest::addRow("November") << QDate(2023, 11, 30) << 30;
        QTest::addRow("December") << QDate(2023, 12, 1) << 31;
        QTest::addRow("August") << QDate(2023, 8, 31) << 31;
    }
    void daysInMonth()
    {
        QFETCH(QDate, date);
        QFETCH(int, days);
        QCOMPARE(core::DaysInMonth(date), days);
    }
};

ZV_TEST_MAIN(TestDateProcedures)
#include "tst_dateprocedures.moc"
