/*
 * Checks that three date readers each accept exactly their own set of text forms: the date box's
 * typedDate, the grid model's cellDate and core::dateFromText. Each table row gives the date each
 * reader must return, with an invalid QDate meaning refusal. A change that widens or narrows one
 * reader therefore shows up against the others. A second table checks the flag cellDate sets to
 * tell whether the text already stands in the grid's displayed form.
 */
#include "core/DateProcedures.h"
#include "platform/DateBox.h"
#include "platform/GridModel.h"

#include <QtTest>

// The one date reader as its callers use it: the date box takes a date typed
// whole with a four-digit year, the grid the forms it sorts as dates, the
// shared procedure every form the program writes or reads.
class TestDateReading : public QObject {
    Q_OBJECT
private slots:
    void eachCallerKeepsItsForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("box");
        QTest::addColumn<QDate>("grid");
        QTest::addColumn<QDate>("procedure");
        const QDate march(2024, 3, 1);
        // A default-constructed QDate is invalid; compared against a reader's result, it stands
        // for the text being refused.
        const QDate none;
        QTest::addRow("as written") << "3/1/2024" << march << march << march;
        QTest::addRow("leading zeros") << "03/01/2024" << march << march << march;
        QTest::addRow("signed year") << "12/31/-999" << none << none << none;
        QTest::addRow("signed month") << "+3/1/2024" << none << none << none;
        // Only the shared procedure widens two-digit years, and not into one fixed century: 24
        // becomes 2024 but 30 becomes 1930.
        QTest::addRow("two-digit year") << "3/1/24" << none << none << march;
        QTest::addRow("two-digit year 30") << "3/1/30" << none << none << QDate(1930, 3, 1);
        // The grid and the procedure take ISO text with or without zero padding, while the box
        // refuses it.
        QTest::addRow("iso") << "2024-03-01" << none << march << march;
        QTest::addRow("iso, short parts") << "2024-3-1" << none << march << march;
        QTest::addRow("dashed") << "3-1-2024" << none << none << march;
        QTest::addRow("with a time") << "3/1/2024 10:15:00" << none << march << march;
        QTest::addRow("iso with a time") << "2024-03-01T10:15:00" << none << march << march;
        QTest::addRow("blanks around") << "  3/1/2024  " << none << march << march;
        // Digits from other scripts are refused by all three readers even though they spell a
        // valid date.
        QTest::addRow("other decimal digits") << QString::fromUtf8("٣/١/٢٠٢٤") << none << none << none;
        QTest::addRow("five-digit year") << "3/1/20245" << none << none << none;
        QTest::addRow("no such day") << "2/30/2024" << none << none << none;
        QTest::addRow("letters after") << "3/1/2024x" << none << none << none;
        QTest::addRow("mixed separators") << "3/1-2024" << none << none << none;
        QTest::addRow("three-digit day") << "3/001/2024" << none << none << none;
        QTest::addRow("empty") << "" << none << none << none;
    }
    void eachCallerKeepsItsForms()
    {
        QFETCH(QString, text);
        // QTEST fetches the named column of the current row and compares it, so all three readers
        // are checked against one text in one row.
        QTEST(platform::DateBox::typedDate(text), "box");
        QTEST(platform::GridModel::cellDate(text), "grid");
        QTEST(core::dateFromText(text), "procedure");
    }

    // The grid shows a date as written when it already stands as M/d/yyyy.
    void gridTellsTheWrittenForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asShown");
        QTest::addRow("as written") << "3/1/2024" << true;
        QTest::addRow("two-digit month") << "12/31/2024" << true;
        QTest::addRow("leading zero") << "03/01/2024" << false;
        QTest::addRow("with a time") << "3/1/2024 10:15:00" << false;
        QTest::addRow("leading blank") << " 7/7/2027" << false;
        QTest::addRow("trailing blank") << "7/7/2027 " << false;
        QTest::addRow("iso") << "2024-03-01" << false;
    }
    void gridTellsTheWrittenForm()
    {
        QFETCH(QString, text);
        // Starting from true means each false row proves cellDate cleared the flag rather than
        // leaving it untouched.
        bool shown = true;
        // Every text in this table is a readable grid date; only the written-form flag differs.
        QVERIFY(platform::GridModel::cellDate(text, &shown).isValid());
        QTEST(shown, "asShown");
    }
};

// QTEST_APPLESS_MAIN builds no QApplication, so these readers are called as plain static functions
// without a GUI.
QTEST_APPLESS_MAIN(TestDateReading)
#include "tst_datereading.moc"
