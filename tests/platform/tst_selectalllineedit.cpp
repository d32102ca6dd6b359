/*
 * Checks a line edit that selects its whole text when focus enters it, by Tab or by a mouse click,
 * so that typing replaces the text. It also checks that the edit reports real text changes and
 * focus moves through its own signals. Each test starts from the window built by init, where a
 * plain line edit ahead of the edit holds focus and the edit holds a fixed text.
 */
#include "support/Fixture.h"

#include "platform/SelectAllLineEdit.h"

#include <QSignalSpy>

using platform::SelectAllLineEdit;

class TestSelectAllLineEdit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void selectsAllWhenEntered_data();
    void selectsAllWhenEntered();
    void secondClickPlacesTheCursor();
    void changedOnlyOnRealChanges();
    void focusSignals();

private:
    QWidget* m_window = nullptr;
    QLineEdit* m_before = nullptr;
    SelectAllLineEdit* m_edit = nullptr;
};

// Creating m_before first puts it ahead of m_edit in the tab chain. Focus is parked there so that
// one Tab from it enters m_edit, and so that a click on m_edit enters it from another widget.
void TestSelectAllLineEdit::init()
{
    m_window = new QWidget;
    m_window->resize(300, 80);
    m_before = new QLineEdit(m_window);
    m_edit = new SelectAllLineEdit(m_window);
    m_before->setGeometry(10, 10, 280, 25);
    m_edit->setGeometry(10, 45, 280, 25);
    m_edit->setText("Bus 7 to Denver");
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_before->setFocus();
    QVERIFY(m_before->hasFocus());
}

void TestSelectAllLineEdit::cleanup()
{
    // Both line edits are children of the window, so this one delete frees all three widgets.
    delete m_window;
    m_window = nullptr;
}

void TestSelectAllLineEdit::selectsAllWhenEntered_data()
{
    QTest::addColumn<bool>("byMouse");
    QTest::addRow("%s", "tab") << false;
    QTest::addRow("%s", "mouse click") << true;
}

void TestSelectAllLineEdit::selectsAllWhenEntered()
{
    QFETCH(bool, byMouse);
    if (byMouse)
        QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(40, 12));
    else
        QTest::keyClick(m_before, Qt::Key_Tab);
    QVERIFY(m_edit->hasFocus());
    QCOMPARE(m_edit->selectedText(), "Bus 7 to Denver");

    // Typing replaces the whole text.
    QTest::keyClicks(m_edit, "Reno");
    QCOMPARE(m_edit->text(), "Reno");
}

void TestSelectAllLineEdit::secondClickPlacesTheCursor()
{
    // The first click moves focus in and selects the whole text. The second click lands on an edit
    // that already has focus, so it only places the cursor and the selection is gone.
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(40, 12));
    QCOMPARE(m_edit->selectedText(), "Bus 7 to Denver");
    QTest::mouseClick(m_edit, Qt::LeftButton, {}, QPoint(40, 12));
    QVERIFY(!m_edit->hasSelectedText());
}

void TestSelectAllLineEdit::changedOnlyOnRealChanges()
{
    QSignalSpy changed(m_edit, &SelectAllLineEdit::changed);
    // Setting the text the edit already holds emits no changed signal; only a different text
    // counts.
    m_edit->setText("Bus 7 to Denver");
    QCOMPARE(changed.count(), 0);
    m_edit->setText("Bus 8");
    QCOMPARE(changed.count(), 1);
    // Focusing the edit selects "Bus 8" whole, so one typed key replaces it: the text becomes "X"
    // and changed fires once more, for two in all.
    m_edit->setFocus();
    QTest::keyClicks(m_edit, "X");
    QCOMPARE(changed.count(), 2);
    QCOMPARE(m_edit->text(), "X");
}

void TestSelectAllLineEdit::focusSignals()
{
    QSignalSpy got(m_edit, &SelectAllLineEdit::gotFocus);
    QSignalSpy lost(m_edit, &SelectAllLineEdit::lostFocus);
    // One Tab from m_before moves focus into the edit, giving one gotFocus and no lostFocus.
    // Moving focus back to m_before then gives exactly one lostFocus, with no second gotFocus.
    QTest::keyClick(m_before, Qt::Key_Tab);
    QCOMPARE(got.count(), 1);
    QCOMPARE(lost.count(), 0);
    m_before->setFocus();
    QCOMPARE(lost.count(), 1);
    QCOMPARE(got.count(), 1);
}

ZV_TEST_MAIN(TestSelectAllLineEdit)
#include "tst_selectalllineedit.moc"
