/*
 * Exercises the pick list, a combo box whose items carry an id beside their text; fill() gives it
 * three items. Most tests change the choice from code, by index, id or text, and count the clicked
 * signal. A choice made by code raises it even when nothing moves, unless the index is out of
 * range. Removing items, emptying the list and a user choosing the item already chosen raise
 * nothing. Key tests cover the one-letter choice, the per-list keyPressed hook that can swallow a
 * key, and the type-ahead hook set once for every list, which gets typed keys after the per-list
 * hook and before the one-letter choice. Tests that open the list show it in an active window.
 */
#include "support/Fixture.h"

#include "platform/PickList.h"

#include <QAbstractItemView>
#include <QSignalSpy>

using platform::PickList;

namespace {

// Two texts share the prefix "Bus", and "Bus 10" is added before "Bus 2"; the one-letter and
// prefix tests rely on this.
void fill(PickList& list)
{
    list.addItem("Alpha", "10");
    list.addItem("Bus 10", "20");
    list.addItem("Bus 2", "30");
}

} // namespace

class TestPickList : public QObject {
    Q_OBJECT

private slots:
    void fillingChoosesNothing();
    void fillingInOneGoKeepsTextsIdsAndChoice();
    void programChoicesRaiseClick();
    void choosingByIdAndText_data();
    void choosingByIdAndText();
    void removingAndEmptyingAreSilent();
    void keysMoveTheChoiceOnly();
    void keyHookCanSwallowKeys();
    void typeAheadTakesTypedKeys();
    void userChoiceFromTheList();
    void enterAndEscKeepTheirMeaningUnderTheTypeAhead();
    void worksHidden();
};

void TestPickList::fillingChoosesNothing()
{
    PickList list;
    QSignalSpy clicked(&list, &PickList::clicked);
    fill(list);
    QCOMPARE(list.listCount(), 3);
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(list.text(), "");
    QCOMPARE(list.currentId(), "");
    QCOMPARE(list.ids(), (QStringList{"10", "20", "30"}));
    QCOMPARE(list.idAt(1), "20");
    // An index past the end gives an empty id rather than failing.
    QCOMPARE(list.idAt(3), "");
    QCOMPARE(clicked.count(), 0);
    // The list only picks from its items; no text can be typed into it.
    QVERIFY(!list.isEditable());
}

void TestPickList::fillingInOneGoKeepsTextsIdsAndChoice()
{
    PickList list;
    QSignalSpy clicked(&list, &PickList::clicked);
    // Texts and ids go in as two parallel lists, matched by position.
    list.addItems({"O'Hara", "Bus 10"}, {"7", "20"});
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(list.ids(), (QStringList{"7", "20"}));
    QCOMPARE(list.itemText(0), "O'Hara");
    list.setCurrentId("20");
    QCOMPARE(clicked.count(), 1);
    // A second block goes after the first and leaves the choice as it was.
    list.addItems({"Zed"}, {"99"});
    // Items added without ids get an empty id.
    list.addItems({"Bare"});
    QCOMPARE(list.listCount(), 4);
    QCOMPARE(list.currentId(), "20");
    QCOMPARE(list.ids(), (QStringList{"7", "20", "99", ""}));
    QCOMPARE(clicked.count(), 1);
    // setText finds an item by its whole text in any case, so "zed" chooses "Zed".
    list.setText("zed");
    QCOMPARE(list.currentId(), "99");
}

void TestPickList::programChoicesRaiseClick()
{
    PickList list;
    fill(list);
    QSignalSpy clicked(&list, &PickList::clicked);
    list.setListIndex(1);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(list.text(), "Bus 10");
    QCOMPARE(list.currentId(), "20");

    // The position set again, unchanged: still a choice, as with the mouse.
    list.setListIndex(1);
    QCOMPARE(clicked.count(), 2);
    list.setCurrentId("20");
    QCOMPARE(clicked.count(), 3);
    list.setText("bus 10");
    QCOMPARE(clicked.count(), 4);

    // Index -1 clears the choice and still counts as a click, even when it is set a second time.
    list.setListIndex(-1);
    QCOMPARE(clicked.count(), 5);
    QCOMPARE(list.text(), "");
    list.setListIndex(-1);
    QCOMPARE(clicked.count(), 6);

    // An index past the end logs a warning, leaves nothing chosen and raises no click; the choice
    // was already -1 here.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("out of range"));
    list.setListIndex(3);
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(clicked.count(), 6);

    // The click handler already sees the new choice.
    QString seen;
    connect(&list, &PickList::clicked, this, [&] { seen = list.currentId(); });
    list.setListIndex(2);
    QCOMPARE(seen, "30");
}

void TestPickList::choosingByIdAndText_data()
{
    QTest::addColumn<bool>("byId");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("index");
    // An id must match whole and exactly, so "3" does not choose "30". A text matches whole and in
    // any case, but never as a prefix.
    QTest::addRow("%s", "id") << true << "30" << 2;
    QTest::addRow("%s", "absent id") << true << "99" << -1;
    QTest::addRow("%s", "id matched exactly") << true << "3" << -1;
    QTest::addRow("%s", "text") << false << "Bus 10" << 1;
    QTest::addRow("%s", "text in other case") << false << "bus 2" << 2;
    QTest::addRow("%s", "text prefix only") << false << "Bus" << -1;
}

void TestPickList::choosingByIdAndText()
{
    QFETCH(bool, byId);
    QFETCH(QString, key);
    QFETCH(int, index);
    PickList list;
    fill(list);
    list.setListIndex(0);
    QSignalSpy clicked(&list, &PickList::clicked);
    if (byId)
        list.setCurrentId(key);
    else
        list.setText(key);
    QCOMPARE(list.listIndex(), index);
    // There is one click each time, even when nothing is found and the choice becomes -1.
    QCOMPARE(clicked.count(), 1);
}

void TestPickList::removingAndEmptyingAreSilent()
{
    PickList list;
    fill(list);
    list.setListIndex(2);
    QSignalSpy clicked(&list, &PickList::clicked);
    // Removing an item before the choice moves it down: index 2 becomes 1 and still has id 30.
    list.removeItem(0);
    QCOMPARE(list.listIndex(), 1);
    QCOMPARE(list.currentId(), "30");
    // Removing the chosen item leaves nothing chosen, with no click.
    list.removeItem(1);
    QCOMPARE(list.listIndex(), -1);
    QCOMPARE(list.ids(), QStringList{"20"});
    list.setListIndex(0);
    QCOMPARE(clicked.count(), 1);
    list.clearItems();
    QCOMPARE(list.listCount(), 0);
    QCOMPARE(list.listIndex(), -1);
    // Only the program choice counted; removeItem and clearItems raise nothing.
    QCOMPARE(clicked.count(), 1);
}

void TestPickList::keysMoveTheChoiceOnly()
{
    PickList list;
    fill(list);
    QSignalSpy clicked(&list, &PickList::clicked);
    // B goes to the first item beginning with b, "Bus 10" at index 1, whatever the case.
    QTest::keyClick(&list, Qt::Key_B);
    QCOMPARE(list.listIndex(), 1);
    QCOMPARE(clicked.count(), 1);
    // The first item beginning with the letter, whatever came before.
    QTest::keyClick(&list, Qt::Key_B);
    // The list is already there, so the choice does not move and there is no click.
    QCOMPARE(list.listIndex(), 1);
    QCOMPARE(clicked.count(), 1);
    // Shift makes no difference: A chooses Alpha.
    QTest::keyClick(&list, Qt::Key_A, Qt::ShiftModifier);
    QCOMPARE(list.listIndex(), 0);
    QCOMPARE(clicked.count(), 2);
    // No item begins with it: nothing changes and no text is typed.
    QTest::keyClick(&list, Qt::Key_Z);
    QCOMPARE(list.listIndex(), 0);
    QCOMPARE(list.text(), "Alpha");
    QCOMPARE(clicked.count(), 2);

    // Arrow keys step to the next item and raise a click.
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.listIndex(), 1);
    QCOMPARE(clicked.count(), 3);
}

void TestPickList::keyHookCanSwallowKeys()
{
    PickList list;
    fill(list);
    QList<int> keys;
    // The hook gets typed keys as lower-case character codes and 8 for backspace. Setting swallow
    // stops the list from acting on the key.
    connect(&list, &PickList::keyPressed, this, [&](int key, bool& swallow) {
        keys << key;
        swallow = key != 'a';
    });
    QTest::keyClick(&list, Qt::Key_B);
    QTest::keyClick(&list, Qt::Key_Backspace);
    // b was swallowed, so nothing was chosen.
    QCOMPARE(list.listIndex(), -1);
    QTest::keyClick(&list, Qt::Key_A);
    QCOMPARE(list.listIndex(), 0);
    QTest::keyClick(&list, Qt::Key_Down);
    // Down was never handed to the hook; only typed characters and backspace were.
    QCOMPARE(keys, (QList<int>{'b', 8, 'a'}));
}

void TestPickList::typeAheadTakesTypedKeys()
{
    QWidget window;
    auto* list = new PickList(&window);
    fill(*list);
    list->setGeometry(10, 10, 200, 25);
    window.resize(220, 45);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QList<int> seen;
    // The type-ahead hook is shared by every list. The guard clears it on any exit, so later tests
    // keep the default one-letter choice.
    const auto restore = qScopeGuard([] { PickList::setTypeAhead({}); });
    // The hook gets the list and the key. Setting keyAscii to 0 stops the one-letter choice from
    // running after it. Here the hook always chooses index 2.
    PickList::setTypeAhead([&](PickList* l, int& keyAscii) {
        QCOMPARE(l, list);
        seen << keyAscii;
        l->setListIndex(2);
        keyAscii = 0;
    });
    bool swallowB = true;
    connect(list, &PickList::keyPressed, this,
            [&](int key, bool& swallow) { swallow = swallowB && key == 'b'; });
    QTest::keyClick(list, Qt::Key_B); // a screen's own handler comes first
    QTest::keyClick(list, Qt::Key_A);
    QTest::keyClick(list, Qt::Key_Backspace);
    QCOMPARE(list->listIndex(), 2);
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier); // the window's, not the search's
    // b was swallowed by the screen's handler and Ctrl+A never reached the hook, which leaves a
    // and backspace.
    QCOMPARE(seen, (QList<int>{'a', 8}));

    list->setListIndex(0);
    list->showPopup();
    QTRY_VERIFY(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key_U); // with the list open
    QCOMPARE(seen, (QList<int>{'a', 8, 'u'}));
    QCOMPARE(list->listIndex(), 2);
    // The open list's highlight follows the choice the hook made.
    QCOMPARE(list->view()->currentIndex().row(), 2);
    list->hidePopup();

    // A list left out of the type-ahead keeps the one-letter choice while the hook is set.
    list->setTypeAheadEnabled(false);
    list->setListIndex(1);
    QTest::keyClick(list, Qt::Key_U);
    QCOMPARE(list->listIndex(), 1); // no item begins with "u"
    QTest::keyClick(list, Qt::Key_A);
    QCOMPARE(list->listIndex(), 0);
    // The hook saw neither key.
    QCOMPARE(seen.size(), 3);
    list->setTypeAheadEnabled(true);

    // With the hook cleared and b no longer swallowed, keys go back to the one-letter choice.
    PickList::setTypeAhead({});
    swallowB = false;
    QTest::keyClick(list, Qt::Key_A);
    QCOMPARE(list->listIndex(), 0); // back to the one-letter choice
    QCOMPARE(seen.size(), 3);
}

void TestPickList::userChoiceFromTheList()
{
    QWidget window;
    auto* list = new PickList(&window);
    fill(*list);
    list->setGeometry(10, 10, 200, 25);
    window.resize(220, 45);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicked(list, &PickList::clicked);

    list->showPopup();
    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    // Highlighting a row and pressing Return in the open view is a user choice: one click.
    view->setCurrentIndex(view->model()->index(2, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(list->listIndex(), 2);
    QCOMPARE(clicked.count(), 1);

    // Choosing the chosen item again is no change.
    list->showPopup();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(view->model()->index(2, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
}

void TestPickList::enterAndEscKeepTheirMeaningUnderTheTypeAhead()
{
    QList<int> seen;
    // The hook records every key it gets; Enter and Escape must not reach it, so seen is expected
    // to stay empty.
    const auto restore = qScopeGuard([] { PickList::setTypeAhead({}); });
    PickList::setTypeAhead([&](PickList*, int& keyAscii) {
        seen << keyAscii;
        keyAscii = 0;
    });
    QWidget window;
    auto* list = new PickList(&window);
    fill(*list);
    list->setGeometry(10, 10, 200, 25);
    window.resize(220, 45);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    list->setFocus();

    // Open list: Enter takes the highlighted item and closes it; Esc closes it.
    list->showPopup();
    QAbstractItemView* view = list->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(list->listIndex(), 1);
    list->showPopup();
    QTRY_VERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());

    // Closed list: Enter goes on to the window (a screen's default button).
    struct EnterCatcher : QObject {
        int enters = 0;
        // Counts Return presses that reach the window and returns false, so the event goes on as
        // usual.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Return)
                ++enters;
            return false;
        }
    } catcher;
    // The filter on the window sees the key only if the list passes it on.
    window.installEventFilter(&catcher);
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(catcher.enters, 1);
    // Neither Return nor Escape was given to the type-ahead.
    QVERIFY(seen.isEmpty());
}

void TestPickList::worksHidden()
{
    // An id list kept beside a name list, never shown.
    PickList names;
    PickList ids;
    // Each pair adds its name with its id to names, and only the id, as text, to ids.
    for (const auto& [name, id] : {std::pair{"Acme Tours", "7"}, std::pair{"Blue Line", "12"}}) {
        names.addItem(name, id);
        ids.addItem(id);
    }
    QVERIFY(!ids.isVisible());
    QSignalSpy clicked(&ids, &PickList::clicked);
    // A list that is never shown still chooses by text and raises a click; its index then carries
    // the choice over to the name list.
    ids.setText("12");
    QCOMPARE(clicked.count(), 1);
    names.setListIndex(ids.listIndex());
    QCOMPARE(names.text(), "Blue Line");
    QCOMPARE(names.currentId(), "12");
}

ZV_TEST_MAIN(TestPickList)
#include "tst_picklist.moc"
