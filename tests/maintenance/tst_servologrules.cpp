/*
 * Checks the maintenance rules on their own. readMiles and readDate parse a stored value.
 * acceptsValue and firstFault vet edited rows before a save. workingRow and dueFiring turn a bus's
 * stored values into a firing for one preventive-maintenance rule. Each data-driven slot has a
 * matching _data slot, and QtTest feeds its rows one at a time through QFETCH. The two static
 * helpers build the smallest rows the checks need, and the main runs without an application
 * object.
 */
#include "maintenance/ServologRules.h"

#include <QtTest>

using namespace maintenance;

// Registers std::optional<double> with Qt's meta-type system so that a QVariant can carry it.
Q_DECLARE_METATYPE(std::optional<double>)

// How stored maintenance values read, the tab's checks before a save, and
// the preventive-maintenance rules.
class TestServologRules : public QObject {
    Q_OBJECT

    static ValueRow row(const QString& type, const QString& value, const QString& notes = QString(),
                        const QString& name = "Field")
    {
        // Category "Cat" and the default name "Field" are what the expected fault messages print
        // as "Cat:Field", so a test that passes another name must expect it in the message too.
        return ValueRow{"40", type, QString(), "Cat", name, value, notes};
    }

    // Only the id, name and current miles are set here; each rule test then fills in the one
    // last-service value, interval or due text it exercises.
    static PmWorkingRow bus(double current)
    {
        PmWorkingRow r;
        r.busId = 7;
        r.busName = "Coach 7";
        r.currentMiles = current;
        return r;
    }

private slots:
    // Blank or empty text reads as zero miles and also as a null date, so both readers report a
    // value for it. Numbers are plain decimals with an optional sign and surrounding blanks;
    // grouping commas, trailing letters and exponent form are refused. Dates take month/day/year
    // or ISO text, "3/1/24" reads as a year of 2024, and an impossible day such as 2/30 fails.
    void readingStoredValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("isMiles");
        QTest::addColumn<double>("miles");
        QTest::addColumn<bool>("isDate");
        QTest::addColumn<QDate>("date");
        QTest::addRow("empty") << "" << true << 0.0 << true << QDate();
        QTest::addRow("blanks") << "   " << true << 0.0 << true << QDate();
        QTest::addRow("whole") << "125000" << true << 125000.0 << false << QDate();
        QTest::addRow("fraction and sign") << " -12.5 " << true << -12.5 << false << QDate();
        QTest::addRow("grouped is no number") << "1,300" << false << 0.0 << false << QDate();
        QTest::addRow("trailing letters") << "12abc" << false << 0.0 << false << QDate();
        QTest::addRow("exponent") << "1e5" << false << 0.0 << false << QDate();
        QTest::addRow("short date") << "2/29/2024" << false << 0.0 << true << QDate(2024, 2, 29);
        QTest::addRow("iso date") << "2025-06-01" << false << 0.0 << true << QDate(2025, 6, 1);
        QTest::addRow("no such day") << "2/30/2025" << false << 0.0 << false << QDate();
        QTest::addRow("words") << "next May" << false << 0.0 << false << QDate();
        QTest::addRow("two-digit year") << "3/1/24" << false << 0.0 << true << QDate(2024, 3, 1);
        // Read as the grid reads it: ASCII digits only.
        QTest::addRow("other decimal digits")
            << QString::fromUtf8("٣/١/٢٠٢٤") << false << 0.0 << false << QDate();
    }
    // Every stored text goes through both readers, and a value is compared only when one came
    // back. The acceptance checks tie the tab to the readers: a Number or Date value passes
    // exactly when its reader succeeds or the text is empty, and a String value passes whatever it
    // holds.
    void readingStoredValues()
    {
        QFETCH(QString, stored);
        QFETCH(bool, isMiles);
        QFETCH(double, miles);
        QFETCH(bool, isDate);
        QFETCH(QDate, date);
        const auto m = readMiles(stored);
        QCOMPARE(m.has_value(), isMiles);
        if (m)
            QCOMPARE(*m, miles);
        const auto d = readDate(stored);
        QCOMPARE(d.has_value(), isDate);
        if (d)
            QCOMPARE(*d, date);
        // The tab accepts exactly what the run can read.
        QCOMPARE(acceptsValue("Number", stored), isMiles || stored.isEmpty());
        QCOMPARE(acceptsValue("Date", stored), isDate || stored.isEmpty());
        QVERIFY(acceptsValue("String", stored));
    }

    // Each list expects either no fault (index -1 and an empty message) or the index of the first
    // failing row with its message. The limits are inclusive, so 250 characters of value and 500
    // of notes pass while 251 and 501 fail. A value that is too long is reported before a bad type
    // on the same row, and when two rows fail the lower index wins.
    void firstFaultOfTheRows_data()
    {
        QTest::addColumn<std::vector<ValueRow>>("rows");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("message");
        // One message covers both the value limit and the notes limit, so the text alone does not
        // tell which of the two was exceeded.
        const QString tooLong = "Value or Note field for item Cat:Field is too long. Value field can only be 250 "
                                "characters and notes field can only be 500 characters.";
        QTest::addRow("at the limits")
            << std::vector<ValueRow>{row("String", QString(250, 'v'), QString(500, 'n')), row("Date", ""),
                                     row("Number", "")}
            << -1 << QString();
        QTest::addRow("value of 251") << std::vector<ValueRow>{row("String", "ok"), row("String", QString(251, 'v'))}
                                      << 1 << tooLong;
        QTest::addRow("notes of 501") << std::vector<ValueRow>{row("Number", "5", QString(501, 'n'))} << 0
                                      << tooLong;
        QTest::addRow("bad date") << std::vector<ValueRow>{row("Date", "13/45/2024", "", "Tag Due")} << 0
                                  << "Value for item Cat:Tag Due must be a valid date.";
        QTest::addRow("bad number") << std::vector<ValueRow>{row("Number", "12abc", "", "Miles")} << 0
                                    << "Value for item Cat:Miles must be a valid number.";
        QTest::addRow("length before type")
            << std::vector<ValueRow>{row("Number", QString(251, 'x'))} << 0 << tooLong;
        QTest::addRow("upper of two failing rows")
            << std::vector<ValueRow>{row("String", "fine"), row("Number", "x", "", "First"),
                                     row("Date", "y", "", "Second")}
            << 1 << "Value for item Cat:First must be a valid number.";
    }
    // A fault is expected exactly when the index is non-negative; its position and its text must
    // then both match.
    void firstFaultOfTheRows()
    {
        QFETCH(std::vector<ValueRow>, rows);
        QFETCH(int, index);
        QFETCH(QString, message);
        const auto fault = firstFault(rows);
        QCOMPARE(fault.has_value(), index >= 0);
        if (fault) {
            QCOMPARE(fault->index, index);
            QCOMPARE(fault->message, message);
        }
    }

    // Due means current miles minus last service miles reaches the interval: 100000 - 85000 =
    // 15000 fires, while 100000 - 85001 = 14999 does not. A last service of 0 counts from zero, so
    // an interval of 100000.5 is not yet reached, and a zero interval never fires.
    void mileageRules_data()
    {
        QTest::addColumn<double>("last");
        QTest::addColumn<double>("interval");
        QTest::addColumn<bool>("due");
        // Current miles are 100000 throughout.
        QTest::addRow("exactly one interval") << 85000.0 << 15000.0 << true;
        QTest::addRow("one mile short") << 85001.0 << 15000.0 << false;
        QTest::addRow("past the interval") << 50000.0 << 15000.0 << true;
        QTest::addRow("never serviced, interval reached") << 0.0 << 100000.0 << true;
        QTest::addRow("never serviced, interval not reached") << 0.0 << 100000.5 << false;
        QTest::addRow("no interval") << 0.0 << 0.0 << false;
    }
    // A mileage firing carries the action name and a description that ends with the last service
    // miles printed without decimals. It also carries three field numbers, the current miles as
    // its first value and the run date in month/day/year as its second.
    void mileageRules()
    {
        QFETCH(double, last);
        QFETCH(double, interval);
        QFETCH(bool, due);
        PmWorkingRow r = bus(100000);
        r.lastRearEndMiles = last;
        r.rearEndInterval = interval;
        const auto f = dueFiring(r, PmRule::RearEnd, QDate(2025, 6, 1));
        QCOMPARE(f.has_value(), due);
        if (!f)
            return;
        QCOMPARE(f->action, QString("RearEnd Service"));
        QCOMPARE(f->description, "Rearend Service scheduled by Servolog PM\r\nLast Rearend Service Miles: " +
                                     QString::number(last, 'f', 0));
        QCOMPARE(f->fields, (std::array<int, 3>{13, 16, 19}));
        QCOMPARE(f->firstValue, QString("100000"));
        QCOMPARE(f->secondValue, QString("6/1/2025"));
    }

    // The rule fires when the due date is on or before today. The next date is the stored due date
    // plus one year, not today plus one year, so 3/1/2023 gives 3/1/2024 even though that is past
    // as well. A 29 February due date becomes 28 February, ISO input comes back in month/day/year
    // form, and an empty due date never fires.
    void dateRules_data()
    {
        QTest::addColumn<QString>("due");
        QTest::addColumn<QString>("next"); // empty: not due
        // Today is 6/1/2025.
        QTest::addRow("yesterday") << "5/31/2025" << "5/31/2026";
        QTest::addRow("today") << "6/1/2025" << "6/1/2026";
        QTest::addRow("tomorrow") << "6/2/2025" << "";
        QTest::addRow("two years past, still past a year on") << "3/1/2023" << "3/1/2024";
        QTest::addRow("29 February") << "2/29/2024" << "2/28/2025";
        QTest::addRow("iso text") << "2025-01-15" << "1/15/2026";
        QTest::addRow("none") << "" << "";
    }
    void dateRules()
    {
        QFETCH(QString, due);
        QFETCH(QString, next);
        PmWorkingRow r = bus(1);
        r.iftaDue = due;
        const auto f = dueFiring(r, PmRule::Ifta, QDate(2025, 6, 1));
        QCOMPARE(f.has_value(), !next.isEmpty());
        if (!f)
            return;
        QCOMPARE(f->action, QString("IFTA Sticker Service"));
        QCOMPARE(f->description, QString("IFTA Sticker service scheduled by Servolog PM"));
        QCOMPARE(f->fields, (std::array<int, 3>{22, 27, 26}));
        // For a date rule the first value is the advanced due date, where a mileage rule puts the
        // current miles.
        QCOMPARE(f->firstValue, next);
        QCOMPARE(f->secondValue, QString("6/1/2025"));
    }

    // An unreadable number in values[0] already fails inside workingRow. The unreadable text in
    // values[9] passes workingRow and fails only when dueFiring applies the Dot rule. Each message
    // names the bus and the field number: 30 for values[0] and 23 for values[9].
    void unreadableValuesNameTheBusAndTheField()
    {
        PmBus b;
        b.busId = 3;
        b.busName = "Coach 3";
        b.values[0] = "12abc";
        try {
            workingRow(b);
            QFAIL("no error");
        } catch (const ValueError& e) {
            QCOMPARE(e.message(), QString("Bus/Trailer \"Coach 3\": the Servolog value \"12abc\" of field 30 is not a number."));
        }
        // Once the first value is readable it becomes the working row's current miles, so the date
        // fault below is the only one left.
        b.values[0] = "1000";
        b.values[9] = "soon";
        const PmWorkingRow r = workingRow(b);
        QCOMPARE(r.currentMiles, 1000.0);
        try {
            dueFiring(r, PmRule::Dot, QDate(2025, 6, 1));
            QFAIL("no error");
        } catch (const ValueError& e) {
            QCOMPARE(e.message(), QString("Bus/Trailer \"Coach 3\": the Servolog value \"soon\" of field 23 is not a date."));
        }
    }
};

QTEST_APPLESS_MAIN(TestServologRules)
#include "tst_servologrules.moc"
