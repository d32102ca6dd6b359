#include "core/Screen.h"
#include "core/ScreenWidgets.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QLineEdit>
#include <QPushButton>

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
        for (QWidget* w : std::initializer_list<QWidget*>{first, plain, chosen, save, other})
            w->setParent(this);
        setTabOrder(first, plain);
        setTabOrder(plain, chosen);
        setTabOrder(chosen, save);
        setTabOrder(save, other);
        keepSelectionOnTab(plain);
        selectAllOnEntry(chosen);
        whenLeft(first, [this] { ++left; });
        setDefaultButton(save);
        handle(save, &QPushButton::clicked, [this] { ++saved; });
        handle(other, &QPushButton::clicked, [this] {
            ++others;
            throw db::Error("42", "The row is locked");
        });
    }
    // Unload handling that moves the focus, as hiding the focused box does.
    void Form_Unload(bool&) override { plain->setFocus(); }

    QLineEdit *first, *plain, *chosen;
    QPushButton *save, *other;
    int left = 0, saved = 0, others = 0;
};
} // namespace

class TestScreenBase : public QObject {
    Q_OBJECT
    Sample* m_form = nullptr;

private slots:
    void initTestCase()
    {
        core::Screens::registerScreen("frmSample", [] { return new Sample; });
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
        QTest::qWait(0);
        QCOMPARE(m_form->plain->selectedText(), QString());
        QTest::keyClick(m_form->plain, Qt::Key_Tab);
        QTRY_COMPARE(m_form->chosen->selectedText(), QString("chosen"));
        m_form->plain->setFocus(Qt::MouseFocusReason);
        m_form->chosen->deselect();
        m_form->chosen->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(m_form->chosen->selectedText(), QString("chosen"));
    }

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

    void closingFlagFollowsTheUnload()
    {
        QVERIFY(!m_form->isClosing());
        m_form->Unload();
        QVERIFY(m_form->isClosing());
    }
};

ZV_TEST_MAIN(TestScreenBase)
#include "tst_screenbase.moc"
