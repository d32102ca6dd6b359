#include "core/Globals.h"
#include "core/TypeAhead.h"
#include "platform/PickList.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QSignalSpy>

#include <memory>

namespace {

// A time of day the test moves by hand; each reading may also move it on, as
// the time spent inside the search does.
struct TestClock {
    double now = 36000.0;
    double advancePerReading = 0.0;
    double read()
    {
        const double t = now;
        now += advancePerReading;
        return t;
    }
};

std::unique_ptr<QComboBox> makeBox(const QStringList& items)
{
    auto box = std::make_unique<QComboBox>();
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
}

} // namespace

class TestTypeAhead : public QObject {
    Q_OBJECT

    TestClock clock;

    // Types the characters of keys one by one, the clock moving by gap seconds
    // before each one after the first; returns the box's position afterwards.
    int type(QComboBox* box, const QString& keys, double gap = 0.1)
    {
        for (int i = 0; i < keys.size(); ++i) {
            if (i > 0)
                clock.now += gap;
            int keyAscii = keys.at(i).unicode();
            core::ComboAutoComplete(box, keyAscii);
            if (keyAscii != 0)
                return -2; // the key was not consumed
        }
        return box->currentIndex();
    }

private slots:
    void init()
    {
        testsupport::resetProgramState();
        core::resetTypeAhead();
        clock = TestClock{};
        core::setTypeAheadClock([this] { return clock.read(); });
        gKeyPressDelay = 1.0;
    }
    void cleanupTestCase() { core::setTypeAheadClock({}); }

    void searchWithinTheDelay_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("gap");
        QTest::addColumn<int>("chosen");
        const QStringList buses{"Alpha", "Bus 10", "Bus 2"};
        const QStringList names{"Amber", "rover", "Bravo", "Brenlow", "Rio"};
        QTest::addRow("b selects the first b item") << buses << "b" << 0.1 << 1;
        QTest::addRow("bus keeps the first") << buses << "bus" << 0.1 << 1;
        QTest::addRow("bus space 2 moves on") << buses << "bus 2" << 0.1 << 2;
        QTest::addRow("capitals match alike") << buses << "BUS" << 0.1 << 1;
        QTest::addRow("B r within the delay") << names << "Br" << 0.5 << 2;
        QTest::addRow("b R within the delay") << names << "bR" << 0.5 << 2;
        QTest::addRow("B r after the delay") << names << "Br" << 1.5 << 1;
        QTest::addRow("gap equal to the delay restarts") << names << "Br" << 1.0 << 1;
        QTest::addRow("gap just under the delay continues") << names << "Br" << 0.999 << 2;
        QTest::addRow("no item begins with it") << buses << "x" << 0.1 << -1;
        QTest::addRow("empty list") << QStringList{} << "b" << 0.1 << -1;
    }
    void searchWithinTheDelay()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, keys);
        QFETCH(double, gap);
        QFETCH(int, chosen);
        auto box = makeBox(items);
        QCOMPARE(type(box.get(), keys, gap), chosen);
    }

    void aFailedSearchKeepsFailingUntilAPause()
    {
        auto box = makeBox({"Alpha", "Bus 10", "Bus 2"});
        QCOMPARE(type(box.get(), "b"), 1);
        QCOMPARE(type(box.get(), "x"), 1); // "bx": nothing, the choice stays
        QCOMPARE(type(box.get(), "u"), 1); // "bxu" still fails
        clock.now += 2.0;
        QCOMPARE(type(box.get(), "a"), 0); // a new search
    }

    void backspaceIsJustAnotherCharacter()
    {
        auto box = makeBox({"Alpha", "Bus 10", "Bus 2"});
        box->setEditable(false);
        QCOMPARE(type(box.get(), "bux"), 1);
        QCOMPARE(type(box.get(), QString(QChar(8))), 1); // "bux\b" matches nothing
        QCOMPARE(type(box.get(), "s"), 1);
        QCOMPARE(box->currentText(), QString("Bus 10"));
        clock.now += 1.0;
        QCOMPARE(type(box.get(), "a"), 0);
    }

    void twoBoxesNeverShareASearch()
    {
        auto first = makeBox({"Alpha", "Bus 10", "Bus 2", "Unit 7"});
        auto second = makeBox({"Sam", "Uma", "Usha"});
        QCOMPARE(type(first.get(), "b"), 1);
        QCOMPARE(type(second.get(), "u"), 1); // "u" alone, not "bu"
        QCOMPARE(type(first.get(), "u"), 3);  // restarted on the first box: "u"
        QCOMPARE(type(second.get(), "s"), 0); // "s" alone
    }

    void theStoredTimeIsTakenAfterTheSearch()
    {
        auto box = makeBox({"Amber", "rover", "Bravo", "Brenlow"});
        // Each reading moves the clock on 0.6 s: the search of "B" ends 0.6 s
        // after it began, so "r" 1.2 s after the first reading is 0.6 s after
        // the stored time and still extends the search.
        clock.advancePerReading = 0.6;
        QCOMPARE(type(box.get(), "B", 0.0), 2);
        QCOMPARE(type(box.get(), "r", 0.0), 2);
        QCOMPARE(box->currentText(), QString("Bravo"));
        clock.now += 0.5; // "e": 1.1 s after the stored time: a new search
        QCOMPARE(type(box.get(), "e", 0.0), 2);
    }

    void theFirstKeystrokeAlwaysStartsANewSearch()
    {
        clock.now = 0.0; // program started at midnight: elapsed 0 is within the delay
        auto box = makeBox({"Alpha", "Bus 10"});
        QCOMPARE(type(box.get(), "b"), 1);
        QCOMPARE(type(box.get(), "a"), 1); // "ba" matches nothing: it was one search
        core::resetTypeAhead();
        clock.now = 0.0;
        QCOMPARE(type(box.get(), "a"), 0); // no box stored yet: "a" alone
    }

    void aSearchRunsOnAcrossMidnight()
    {
        auto box = makeBox({"Amber", "rover", "Bravo"});
        clock.now = 86399.8;
        QCOMPARE(type(box.get(), "B"), 2);
        clock.now = 0.1; // the time of day fell back to 0
        QCOMPARE(type(box.get(), "r"), 2);
        QCOMPARE(type(box.get(), "x"), 2); // "Brx": so it was one search
    }

    void theChoiceRaisesTheChangeNotification()
    {
        auto box = makeBox({"Alpha", "Bus 10", "Bus 2"});
        QSignalSpy changed(box.get(), &QComboBox::currentIndexChanged);
        type(box.get(), "bus 2");
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toInt(), 1);
        QCOMPARE(changed.at(1).at(0).toInt(), 2);
    }

    void typedKeysReachTheSearchAndStopThere()
    {
        auto box = makeBox({"Alpha", "Bus 10", "Bus 2", "Charlie"});
        core::useTypeAhead(box.get());
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QTest::keyClicks(box.get(), "bus 2");
        QCOMPARE(box->currentText(), QString("Bus 2"));
        // Arrow keys are not typed characters: they move the choice as usual.
        QTest::keyClick(box.get(), Qt::Key_Down);
        QCOMPARE(box->currentText(), QString("Charlie"));
        // A key that matches nothing leaves the choice; it is swallowed all the same.
        clock.now += 5.0;
        QTest::keyClick(box.get(), Qt::Key_Z);
        QCOMPARE(box->currentText(), QString("Charlie"));
        clock.now += 5.0;
        QTest::keyClick(box.get(), Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(box->currentText(), QString("Alpha"));
    }

    void everyPickListUsesIt()
    {
        core::installTypeAhead();
        QWidget window;
        auto* list = new platform::PickList(&window);
        for (const char* item : {"Alpha", "Bus 10", "Bus 2", "Charlie"})
            list->addItem(item, QString::number(list->listCount() + 1));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicked(list, &platform::PickList::clicked);
        QTest::keyClicks(list, "bus 2");
        QCOMPARE(list->currentId(), QString("3"));
        QCOMPARE(clicked.count(), 2); // Bus 10 at "b", Bus 2 at "bus 2"
        clock.now += 1.0;
        QTest::keyClick(list, Qt::Key_C);
        QCOMPARE(list->text(), QString("Charlie"));
        QTest::keyClick(list, Qt::Key_Z); // "cz": nothing
        QCOMPARE(list->text(), QString("Charlie"));
    }
};

ZV_TEST_MAIN(TestTypeAhead)
#include "tst_typeahead.moc"
