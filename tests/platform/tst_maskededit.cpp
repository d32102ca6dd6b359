/*
 * Drives the masked text box in a real, active window. With the focus elsewhere the box shows its
 * stored text through a format (phone, money, percent); with the focus in it, the box shows the
 * stored text as it is, ready to edit. Tests type keys, write the text from code and move the
 * focus with Tab. They check what is stored, what is shown, when changed fires, the 64-character
 * limit, the focus signals, and the key hook that can take a key before the box does. Each test
 * builds its own Form and waits until it is ready before sending keys.
 */
#include "support/Fixture.h"

#include "platform/MaskedEdit.h"
#include "platform/TextFormat.h"

#include <QSignalSpy>

using platform::MaskedEdit;

namespace {

// A window with the box and a second box to take the focus away.
struct Form {
    // The window owns both boxes as their Qt parent, so they are deleted with it.
    QWidget window;
    MaskedEdit* edit;
    QLineEdit* other;

    // The window is shown and made active because focus is only given to widgets in an active
    // window, and the switch between shown and stored text follows the focus.
    explicit Form(const QString& format)
    {
        window.resize(300, 80);
        edit = new MaskedEdit(format, &window);
        other = new QLineEdit(&window);
        edit->setGeometry(10, 10, 280, 25);
        other->setGeometry(10, 45, 280, 25);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    // The window is active and the focus is in the other box.
    bool ready()
    {
        // Waiting can fail on a slow or headless display; the caller then fails its test instead
        // of sending keys nowhere.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        other->setFocus();
        return other->hasFocus();
    }

    void enter()
    {
        // Tab is given as the reason, as when the user tabs into the box.
        edit->setFocus(Qt::TabFocusReason);
        QVERIFY(edit->hasFocus());
    }

    void leave()
    {
        other->setFocus(Qt::TabFocusReason);
        QVERIFY(!edit->hasFocus());
    }
};

} // namespace

class TestMaskedEdit : public QObject {
    Q_OBJECT

private slots:
    void showsFormatWithoutFocus_data();
    void showsFormatWithoutFocus();
    void typedTextIsStored();
    void programWritesRaiseChangedOnce();
    void takesAtMostSixtyFourCharacters();
    void focusSignals();
    void keyHookCanTakeKeys();
};

// Each row holds a format, the stored text, and what shows without the focus. Ten phone digits are
// grouped. A number typed with its own punctuation, text that is not a number, and an empty value
// all show as they are. Money shows two decimals, thousands commas and brackets for a negative.
// The percent 0.0725 becomes 7.25 and shows one decimal, 7.3%.
void TestMaskedEdit::showsFormatWithoutFocus_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addRow("%s", "phone") << platform::kPhoneFormat << "5551234567"
                                 << "(555) 123-4567";
    QTest::addRow("%s", "phone typed with its own punctuation") << platform::kPhoneFormat << "555-1234"
                                                                << "555-1234";
    QTest::addRow("%s", "money") << platform::kMoneyFormat << "1234.5"
                                 << "$1,234.50";
    QTest::addRow("%s", "money negative") << platform::kMoneyFormat << "-3"
                                          << "($3.00)";
    QTest::addRow("%s", "money text") << platform::kMoneyFormat << "n/a"
                                      << "n/a";
    QTest::addRow("%s", "percent") << platform::kPercentFormat << "0.0725"
                                   << "7.3%";
    QTest::addRow("%s", "empty") << platform::kMoneyFormat << ""
                                 << "";
    QTest::addRow("%s", "no format") << ""
                                     << "1234.5"
                                     << "1234.5";
}

void TestMaskedEdit::showsFormatWithoutFocus()
{
    QFETCH(QString, format);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Form f(format);
    QVERIFY(f.ready());
    // Written while the focus is in the other box, so the format shows at once; text() gives the
    // stored text, not what is shown.
    f.edit->setStoredText(stored);
    QCOMPARE(f.edit->displayText(), shown);
    QCOMPARE(f.edit->storedText(), stored);
    QCOMPARE(f.edit->text(), stored);

    f.enter();
    QCOMPARE(f.edit->displayText(), stored);
    f.leave();
    QCOMPARE(f.edit->displayText(), shown);
    QCOMPARE(f.edit->storedText(), stored);
}

void TestMaskedEdit::typedTextIsStored()
{
    Form f(platform::kPhoneFormat);
    QVERIFY(f.ready());
    QSignalSpy changed(f.edit, &MaskedEdit::changed);
    f.enter();
    QTest::keyClicks(f.edit, "5551234567");
    // One changed per key typed, ten in all.
    QCOMPARE(changed.count(), 10);
    QCOMPARE(f.edit->storedText(), "5551234567");
    f.leave();
    QCOMPARE(f.edit->displayText(), "(555) 123-4567");
    QCOMPARE(f.edit->text(), "5551234567");

    // Coming back shows the text as typed, ready to edit; none of it is a change.
    f.enter();
    QCOMPARE(f.edit->displayText(), "5551234567");
    QTest::keyClick(f.edit, Qt::Key_End);
    QTest::keyClick(f.edit, Qt::Key_Backspace);
    QCOMPARE(f.edit->storedText(), "555123456");
    f.leave();
    // Nine digits fill the format from the right: 3456, then 512, which leaves 55 in the brackets.
    QCOMPARE(f.edit->displayText(), "(55) 512-3456");
    // Entering and leaving raised nothing; only the backspace counted.
    QCOMPARE(changed.count(), 11);
}

void TestMaskedEdit::programWritesRaiseChangedOnce()
{
    Form f(platform::kMoneyFormat);
    QVERIFY(f.ready());
    QSignalSpy changed(f.edit, &MaskedEdit::changed);
    f.edit->setStoredText("12.5");
    QCOMPARE(changed.count(), 1);
    // Writing the same text again, by either setter, raises nothing; setText writes the stored
    // text just as setStoredText does.
    f.edit->setStoredText("12.5");
    f.edit->setText("12.5");
    QCOMPARE(changed.count(), 1);
    f.edit->setText("13");
    QCOMPARE(changed.count(), 2);
    QCOMPARE(f.edit->displayText(), "$13.00");

    // While the box has the focus the program's text shows as it is.
    f.enter();
    f.edit->setStoredText("99");
    QCOMPARE(changed.count(), 3);
    QCOMPARE(f.edit->displayText(), "99");
    f.leave();
    QCOMPARE(f.edit->displayText(), "$99.00");
    QCOMPARE(changed.count(), 3);
}

void TestMaskedEdit::takesAtMostSixtyFourCharacters()
{
    Form f(platform::kMoneyFormat);
    QVERIFY(f.ready());
    f.enter();
    // Typing stops at 64 characters and a longer program write is cut to 64; the money format does
    // not refuse letters while the box is being edited.
    QTest::keyClicks(f.edit, QString(70, 'x'));
    QCOMPARE(f.edit->storedText(), QString(64, 'x'));
    f.edit->setStoredText(QString(70, '1'));
    QCOMPARE(f.edit->storedText(), QString(64, '1'));
}

void TestMaskedEdit::focusSignals()
{
    Form f(platform::kMoneyFormat);
    QVERIFY(f.ready());
    QSignalSpy got(f.edit, &MaskedEdit::gotFocus);
    QSignalSpy lost(f.edit, &MaskedEdit::lostFocus);
    f.enter();
    QCOMPARE(got.count(), 1);
    QCOMPARE(lost.count(), 0);
    // A handler of the leaving already reads the stored text and sees the format shown.
    QString seen;
    // Connected after the spy, it records what is shown and what is stored at the moment the
    // signal fires.
    connect(f.edit, &MaskedEdit::lostFocus, this,
            [&] { seen = f.edit->displayText() + "|" + f.edit->text(); });
    QTest::keyClicks(f.edit, "5");
    QTest::keyClick(f.edit, Qt::Key_Tab);
    QVERIFY(f.other->hasFocus());
    QCOMPARE(lost.count(), 1);
    QCOMPARE(seen, "$5.00|5");
}

void TestMaskedEdit::keyHookCanTakeKeys()
{
    // Braces are used because Form f(QString()) would declare a function.
    Form f{QString()};
    QVERIFY(f.ready());
    QList<int> keys;
    connect(f.edit, &MaskedEdit::keyPressed, this,
            [&](int key, Qt::KeyboardModifiers, const QString& text, bool& handled) {
                keys << key;
                handled = text == "-";
            });
    f.enter();
    QTest::keyClicks(f.edit, "1-2");
    QTest::keyClick(f.edit, Qt::Key_Down);
    QCOMPARE(f.edit->storedText(), "12");
    QCOMPARE(keys, (QList<int>{Qt::Key_1, Qt::Key_Minus, Qt::Key_2, Qt::Key_Down}));
}

ZV_TEST_MAIN(TestMaskedEdit)
#include "tst_maskededit.moc"
