/*
 * Drives a DateBox in an MM/dd/yyyy format with simulated key clicks and focus moves. Each check
 * covers what the box shows, the date it holds, whether it marks the entry as invalid and how many
 * dateChanged signals it sends. Most slots use the window that init builds, with the box focused
 * above a line edit, and cleanup deletes that window; the rest build their own dialog or form. The
 * rule checked throughout: a typed date that does not exist keeps its text and a mark while date()
 * stays the last good date. That lasts until the user corrects it, presses Escape or the program
 * sets a date.
 */
#include "support/Fixture.h"

#include "platform/DateBox.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

using platform::DateBox;

namespace {

// Rows that type an impossible or unfinished date expect date() to remain this, and "the same
// date" types exactly its digits, so changing it means changing that row too.
const QDate kLastGood(2026, 12, 13);

// Types keys into the box: '<' stands for Backspace.
void type(DateBox* box, const QString& keys)
{
    // Keys go one at a time through QTest::keyClick to the box itself, so every character, letters
    // included, passes through the box's own key handling as a user's would.
    for (const QChar c : keys) {
        if (c == QLatin1Char('<'))
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClick(box, c.toLatin1());
    }
}

} // namespace

class TestDateBox : public QObject {
    Q_OBJECT

    QWidget* m_window = nullptr;
    DateBox* m_box = nullptr;
    QLineEdit* m_next = nullptr;

private slots:
    // Runs before every slot; m_next is the widget tests move focus to when they need to leave the
    // box.
    void init()
    {
        m_window = new QWidget;
        auto* layout = new QVBoxLayout(m_window);
        m_box = new DateBox(kLastGood);
        m_box->setDisplayFormat("MM/dd/yyyy");
        m_box->setCalendarPopup(true);
        m_next = new QLineEdit;
        layout->addWidget(m_box);
        layout->addWidget(m_next);
        m_window->show();
        // Key clicks and setFocus only reach the box once its window is active, so the wait must
        // succeed before the box takes focus.
        QApplication::setActiveWindow(m_window);
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_box->setFocus();
    }

    // Deleting the window also deletes the box and m_next, which the layout made its children.
    void cleanup()
    {
        delete m_window;
    }

    void typedEntries_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("invalid");
        QTest::addColumn<int>("changes");
        // Eight digits fill month, day and year in turn; only the date the last digit completes
        // reaches dateChanged, hence one signal.
        QTest::newRow("a real date") << "02282027" << "02/28/2027" << QDate(2027, 2, 28) << false << 1;
        // A slash ends a section early, and the one-digit month and day are then shown
        // zero-padded.
        QTest::newRow("with separators") << "2/3/2027" << "02/03/2027" << QDate(2027, 2, 3) << false << 1;
        QTest::newRow("leap day") << "02292028" << "02/29/2028" << QDate(2028, 2, 29) << false << 1;
        // Typing the date already held is no change, so zero signals are expected.
        QTest::newRow("the same date") << "12132026" << "12/13/2026" << kLastGood << false << 0;
        // February 31 is kept as typed and marked; date() stays kLastGood and no signal goes out.
        QTest::newRow("no 31st of February") << "02312027" << "02/31/2027" << kLastGood << true << 0;
        // 2027 is no leap year, so this day is as impossible as February 31.
        QTest::newRow("no leap day") << "02292027" << "02/29/2027" << kLastGood << true << 0;
        QTest::newRow("no 13th month") << "13012027" << "13/01/2027" << kLastGood << true << 0;
        // An invalid entry is not zero-padded: the text stays exactly as typed, slashes included.
        QTest::newRow("no day 0") << "1/0/2027" << "1/0/2027" << kLastGood << true << 0;
        // Leaving after four digits keeps the half entry with its separator, and it is no date.
        QTest::newRow("half typed") << "0228" << "02/28" << kLastGood << true << 0;
        // The eighth digit completes 02/28/2027, which is taken with one signal; the ninth starts
        // a new entry showing only 0, marked, while date() keeps the completed date.
        QTest::newRow("a digit too many") << "022820270" << "0" << QDate(2027, 2, 28) << true << 1;
        // Six Backspaces take back the digits after the month of the impossible 02/31/2027, and
        // 282027 completes it as February 28; the single signal shows the impossible date never
        // reached dateChanged.
        QTest::newRow("corrected") << "02312027<<<<<<282027" << "02/28/2027" << QDate(2027, 2, 28) << false << 1;
        // Letters are dropped, so the digits alone give 02/28/2027.
        QTest::newRow("letters ignored") << "02ab282027" << "02/28/2027" << QDate(2027, 2, 28) << false << 1;
    }

    // An impossible date never becomes another: the box keeps what was typed,
    // marked, and its date stays the last good one until corrected.
    void typedEntries()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QDate, date);
        QFETCH(bool, invalid);
        QFETCH(int, changes);
        // The spy is made after init, so setting kLastGood at construction is not counted.
        QSignalSpy changed(m_box, &QDateEdit::dateChanged);
        type(m_box, keys);
        m_next->setFocus(); // leaving the box changes nothing
        QCOMPARE(m_box->text(), shown);
        QCOMPARE(m_box->date(), date);
        QCOMPARE(m_box->hasInvalidEntry(), invalid);
        QCOMPARE(changed.count(), changes);
    }

    // A date set by code discards a marked entry even when it equals the date held, and later
    // typing starts a fresh entry from the set date.
    void dateFromTheProgramEndsTheEntry()
    {
        type(m_box, "02312027");
        m_box->setDate(kLastGood); // the date it already holds
        QVERIFY(!m_box->hasInvalidEntry());
        QCOMPARE(m_box->text(), QString("12/13/2026"));
        m_box->setDate(QDate(2027, 3, 1));
        QCOMPARE(m_box->text(), QString("03/01/2027"));
        // A full new entry after the program's date replaces it as usual.
        type(m_box, "04012027");
        QCOMPARE(m_box->date(), QDate(2027, 4, 1));
    }

    void escapeGivesBackTheLastGoodDate()
    {
        type(m_box, "0231");
        // Escape drops the unfinished 02/31 and shows kLastGood again, unmarked.
        QTest::keyClick(m_box, Qt::Key_Escape);
        QVERIFY(!m_box->hasInvalidEntry());
        QCOMPARE(m_box->text(), QString("12/13/2026"));
        QCOMPARE(m_box->date(), kLastGood);
    }

    // Enter would run a dialog's default action on the last good date.
    void enterIsHeldBackWhileNotADate()
    {
        // A real dialog is needed so that Return can reach a default button; each click of ok is
        // counted in pressed.
        QDialog dialog;
        // The box is a child of the dialog and is deleted with it when the slot returns.
        auto* box = new DateBox(kLastGood, &dialog);
        box->setDisplayFormat("MM/dd/yyyy");
        auto* ok = new QPushButton("OK", &dialog);
        ok->setDefault(true);
        int pressed = 0;
        connect(ok, &QPushButton::clicked, &dialog, [&] { ++pressed; });
        // The layout installs itself on the dialog and is then reached through dialog.layout().
        new QVBoxLayout(&dialog);
        dialog.layout()->addWidget(box);
        dialog.layout()->addWidget(ok);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        box->setFocus();
        type(box, "02312027");
        // Return on a marked entry neither presses the default button nor clears the mark.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(pressed, 0);
        QVERIFY(box->hasInvalidEntry());
        // Backspaces clear the entry and a real date is typed; now Return sets that date and
        // presses OK exactly once.
        type(box, "<<<<<<<<03012027");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(pressed, 1);
        QCOMPARE(box->date(), QDate(2027, 3, 1));
    }

    // Each date box is one stop of Tab's, typed into or not: the date typed
    // after one Tab goes into the next box. An unfinished entry left by Tab
    // stays as typed, marked, as when left by the mouse.
    void tabLeavesTheBoxAtOnce_data()
    {
        // first and second are the keys typed into the two boxes; the other columns are what the
        // boxes hold once Tab has left both.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QDate>("firstDate");
        QTest::addColumn<QDate>("secondDate");
        QTest::addColumn<bool>("firstMarked");
        QTest::addRow("dates typed") << "10012026"
                                     << "10312026" << QDate(2026, 10, 1) << QDate(2026, 10, 31) << false;
        QTest::addRow("nothing typed") << ""
                                       << "" << kLastGood << kLastGood << false;
        // The first box gets only month and day, so it keeps kLastGood and is marked, while the
        // second still receives its full date after a single Tab.
        QTest::addRow("unfinished entry") << "1001"
                                          << "10312026" << kLastGood << QDate(2026, 10, 31) << true;
    }
    void tabLeavesTheBoxAtOnce()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QDate, firstDate);
        QFETCH(QDate, secondDate);
        QFETCH(bool, firstMarked);
        QWidget form;
        auto* start = new DateBox(kLastGood);
        auto* end = new DateBox(kLastGood);
        auto* ok = new QPushButton("OK");
        for (DateBox* box : {start, end})
            box->setDisplayFormat("MM/dd/yyyy");
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(start);
        layout->addWidget(end);
        layout->addWidget(ok);
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Focus arrives with the reason Tab would give, the case this slot is about.
        start->setFocus(Qt::TabFocusReason);

        type(start, first);
        // One Tab must leave the box whatever was typed, rather than step on to its next section.
        QTest::keyClick(start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), end);
        type(end, second);
        QTest::keyClick(end, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
        QCOMPARE(start->date(), firstDate);
        QCOMPARE(end->date(), secondDate);
        QCOMPARE(start->hasInvalidEntry(), firstMarked);
        // The mark is also exposed as the invalidEntry property, checked so both stay in step.
        QCOMPARE(start->property("invalidEntry").toBool(), firstMarked);
        if (firstMarked)
            QCOMPARE(start->text(), QString("10/01"));

        // Back the same way, one Shift+Tab a box, and out of them.
        for (QWidget* next : std::initializer_list<QWidget*>{end, start, ok}) {
            // From ok, Shift+Tab reaches end, then start, then wraps round to ok, the form's three
            // focus stops; passing through must change neither date.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QCOMPARE(start->date(), firstDate);
        QCOMPARE(end->date(), secondDate);
    }

    // Within the box the arrows still go from month to day to year.
    void arrowsMoveBetweenTheParts()
    {
        // A known start, May 13 2026, so each arrow's effect shows in just one part of the date.
        m_box->setDate(QDate(2026, 5, 13));
        // Home puts the cursor in the month, so Up takes May to June.
        QTest::keyClick(m_box, Qt::Key_Home);
        QTest::keyClick(m_box, Qt::Key_Up);
        QCOMPARE(m_box->date(), QDate(2026, 6, 13)); // the month
        // Three Right presses bring the cursor into the day, which Up takes from 13 to 14.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(m_box, Qt::Key_Right);
        QTest::keyClick(m_box, Qt::Key_Up);
        QCOMPARE(m_box->date(), QDate(2026, 6, 14)); // the day
        // End puts the cursor in the year, so Down takes 2026 to 2025.
        QTest::keyClick(m_box, Qt::Key_End);
        QTest::keyClick(m_box, Qt::Key_Down);
        QCOMPARE(m_box->date(), QDate(2025, 6, 14)); // the year
        // Two Left presses from the end return to the day, which Down takes from 14 back to 13.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(m_box, Qt::Key_Left);
        QTest::keyClick(m_box, Qt::Key_Down);
        QCOMPARE(m_box->date(), QDate(2025, 6, 13)); // the day again
    }
};

ZV_TEST_MAIN(TestDateBox)
#include "tst_datebox.moc"
