/*
 * Checks helpers of the core::Screen base through two sample screens. Sample wires three text
 * boxes and two buttons with a tab chain, a leave handler, selection rules, a default button and
 * click handlers, one of which throws a db::Error. Dated puts two date pickers on separate tab
 * pages behind a Run button whose handler counts only when datesShown accepts both pickers. init
 * opens the main window and loads Sample through the registry, so every test starts with it open.
 * The tests cover leaving a box, selection on entry, Enter handling, date validation and the
 * closing flag.
 */
#include "core/Screen.h"
#include "core/ScreenWidgets.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {
// A screen with three boxes and two buttons, wired with the base's helpers.
class Sample : public core::Screen {
    Q_OBJECT
public:
    Sample()
        : core::Screen("frmSample")
    {
        first = core::textBox("txtFirst");
        plain = core::textBox("txtPlain");
        chosen = core::textBox("txtChosen");
        save = core::button("btnSave", "Save");
        other = core::button("btnOther", "Other");
        // Every widget is given the screen as parent before the tab chain is set, so first, plain,
        // chosen, Save and Other are reached in that order by Tab.
        for (QWidget* w : std::initializer_list<QWidget*>{first, plain, chosen, save, other})
            w->setParent(this);
        setTabOrder(first, plain);
        setTabOrder(plain, chosen);
        setTabOrder(chosen, save);
        setTabOrder(save, other);
        // As entryMarksTheBoxesAsAsked checks, plain gets no text selected when reached by Tab,
        // and chosen has all its text selected when reached by Tab or by mouse.
        keepSelectionOnTab(plain);
        selectAllOnEntry(chosen);
        whenLeft(first, [this] { ++left; });
        setDefaultButton(save);
        handle(save, &QPushButton::clicked, [this] { ++saved; });
        // The exception escapes the click handler, and the base shows it as a message, e.g. code
        // 42 with text "The row is locked" appears as "Error 42: The row is locked".
        handle(other, &QPushButton::clicked, [this] {
            ++others;
            throw db::Error("42", "The row is locked");
        });
    }
    // Unload handling that moves the focus, as hiding the focused box does.
    void Form_Unload(bool&) override { plain->setFocus(); }

    QLineEdit *first, *plain, *chosen;
    QPushButton *save, *other;
    // Counters for the leave handler and the two click handlers, read directly by the tests.
    int left = 0, saved = 0, others = 0;
};

// Two date boxes on two tab pages, and a command that reads both.
class Dated : public core::Screen {
    Q_OBJECT
public:
    Dated()
        : core::Screen("frmDated")
    {
        tabs = new QTabWidget(this);
        start = core::datePicker("dtStart", "Start Date:");
        end = core::datePicker("dtEnd", "End Date");
        run = core::button("btnRun", "Run");
        // Start and Run share the first page, with Run placed at y 40 below start, and end sits
        // alone on the second page.
        auto* first = new QWidget;
        start->setParent(first);
        run->setParent(first);
        run->move(0, 40);
        auto* second = new QWidget;
        end->setParent(second);
        tabs->addTab(first, "First");
        tabs->addTab(second, "Second");
        handle(run, &QPushButton::clicked, [this] {
            // The pickers are passed in this order, which decides that start is named when neither
            // shows a date.
            if (datesShown({start, end}))
                ++ran;
        });
    }

    QTabWidget* tabs;
    QDateEdit *start, *end;
    QPushButton* run;
    int ran = 0;
};
} // namespace

class TestScreenBase : public QObject {
    Q_OBJECT
    Sample* m_form = nullptr;

private slots:
    void initTestCase()
    {
        core::Screens::registerScreen("frmSample", [] { return new Sample; });
        core::Screens::registerScreen("frmDated", [] { return new Dated; });
    }
    void init()
    {
        testsupport::resetProgramState();
        testsupport::openMainWindow();
        m_form = core::Screens::load<Sample>("frmSample");
        QVERIFY(m_form);
    }
    void cleanup() { testsupport::closeMainWindow(); }

    void leavingABoxForAnotherControlRunsItsHandler()
    {
        m_form->first->setFocus();
        QTest::keyClick(m_form->first, Qt::Key_Tab);
        QCOMPARE(m_form->left, 1);
        QVERIFY(m_form->plain->hasFocus());

        // Focus moved while the screen closes is no leaving.
        m_form->first->setFocus();
        // Form_Unload moves focus from first to plain, which would count as leaving first if the
        // base did not know the screen is closing.
        m_form->Unload();
        QCOMPARE(m_form->left, 1);
    }

    void entryMarksTheBoxesAsAsked()
    {
        m_form->plain->setText("kept");
        m_form->chosen->setText("chosen");
        m_form->first->setFocus();
        QTest::keyClick(m_form->first, Qt::Key_Tab);
        QTRY_VERIFY(m_form->plain->hasFocus());
        // qWait(0) lets queued events run, so a deferred selection would already be in place
        // before the empty selection is checked.
        QTest::qWait(0);
        QCOMPARE(m_form->plain->selectedText(), QString());
        QTest::keyClick(m_form->plain, Qt::Key_Tab);
        QTRY_COMPARE(m_form->chosen->selectedText(), QString("chosen"));
        // After a mouse click on plain and a deselect, mouse focus alone must select all of chosen
        // again.
        m_form->plain->setFocus(Qt::MouseFocusReason);
        m_form->chosen->deselect();
        m_form->chosen->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(m_form->chosen->selectedText(), QString("chosen"));
    }

    // Enter in a text box presses the default Save button. Enter on the focused Other button
    // presses Other instead of Save, and its thrown db::Error is shown as a message.
    void enterPressesTheFocusedOrTheDefaultButton()
    {
        testsupport::MessageScript msgs;
        m_form->first->setFocus();
        QTest::keyClick(m_form->first, Qt::Key_Return);
        QCOMPARE(m_form->saved, 1);
        msgs.expect("Error 42: The row is locked");
        m_form->other->setFocus();
        QTest::keyClick(m_form->other, Qt::Key_Return);
        QCOMPARE(m_form->others, 1);
        QCOMPARE(m_form->saved, 1);
        QVERIFY(msgs.allMet());
    }

    // A command reads its date boxes only while each shows a date; else the
    // first of them that does not is named, brought in sight and focused.
    void datesShownNamesTheFirstBoxNotADate_data()
    {
        // Read as month, day and year, 02282027 and 03012027 are dates. 02312027 has a day 31 in
        // February and 13012027 a month 13, so neither is a date.
        QTest::addColumn<QString>("startKeys");
        QTest::addColumn<QString>("endKeys");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("page");
        QTest::addRow("both dates") << "02282027"
                                    << "03012027"
                                    << ""
                                    << "btnRun" << 0;
        // Start is left untouched and still shows a date, so the half-typed end box is named and
        // its page, index 1, is brought forward.
        QTest::addRow("half typed, on a page out of sight")
            << ""
            << "0228"
            << "Please enter a valid date in the End Date box."
            << "dtEnd" << 1;
        QTest::addRow("neither a date: the first named") << "02312027"
                                                         << "13012027"
                                                         << "Please enter a valid date in the Start Date box."
                                                         << "dtStart" << 0;
    }
    void datesShownNamesTheFirstBoxNotADate()
    {
        QFETCH(QString, startKeys);
        QFETCH(QString, endKeys);
        QFETCH(QString, message);
        QFETCH(QString, focused);
        QFETCH(int, page);
        auto* d = core::Screens::load<Dated>("frmDated");
        QVERIFY(d);
        // End is typed on page 1 and page 0 is left current, so naming end must switch the tab
        // back to page 1.
        d->tabs->setCurrentIndex(1);
        QTest::keyClicks(d->end, endKeys);
        d->tabs->setCurrentIndex(0);
        QTest::keyClicks(d->start, startKeys);
        d->run->setFocus();
        testsupport::MessageScript script;
        if (!message.isEmpty())
            script.expect(message, "Invalid Entry");
        d->run->click();
        QVERIFY(script.allMet());
        QCOMPARE(d->ran, message.isEmpty() ? 1 : 0);
        QCOMPARE(d->tabs->currentIndex(), page);
        // The window's focus widget shows which box the check focused, or Run when both dates
        // passed.
        QCOMPARE(d->window()->focusWidget()->objectName(), focused);
    }

    // The flag is false while the screen is open and true once Unload has returned.
    void closingFlagFollowsTheUnload()
    {
        QVERIFY(!m_form->isClosing());
        m_form->Unload();
        QVERIFY(m_form->isClosing());
    }
};

ZV_TEST_MAIN(TestScreenBase)
#include "tst_screenbase.moc"
