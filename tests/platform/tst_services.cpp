/*
 * Tests the platform services that stand between the program and the desktop: scripted and real
 * message boxes, file dialogs, the wait cursor, path joining and password hashing. The scripted
 * tests install a script or a responder that answers in place of the user, then compare what was
 * asked for. The layout tests build real boxes with makeMessageBox, show them, and measure them
 * against the title's bold width, the screen, and a stock QMessageBox showing the same text.
 */
#include "platform/FileDialogs.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/PasswordHash.h"
#include "platform/Paths.h"
#include "support/Fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <stdexcept>

class TestServices : public QObject {
    Q_OBJECT
private slots:
    void messagesAreScripted()
    {
        // Each expect gives a message's text and title and, where given, the answer its box
        // returns. MsgBox calls take these answers in order. shown() records each call's buttons
        // and icon.
        testsupport::MessageScript msgs;
        msgs.expect("Delete this record?", "Delete Confirmation", platform::MsgResult::No)
            .expect("Saved.", "Confirmation");
        QCOMPARE(platform::MsgBox("Delete this record?", "Delete Confirmation", platform::MsgButtons::YesNo),
                 platform::MsgResult::No);
        // The second expectation names no answer; a box with the default buttons reports OK.
        QCOMPARE(platform::MsgBox("Saved.", "Confirmation"), platform::MsgResult::OK);
        QCOMPARE(msgs.shown().size(), 2);
        QCOMPARE(msgs.shown().at(0).buttons, platform::MsgButtons::YesNo);
        // allMet is true only once every expected message has been shown.
        QVERIFY(msgs.allMet());
    }

    void messageWithoutTitleGetsTheProgramTitle()
    {
        testsupport::MessageScript msgs;
        // MsgBox gets no title here, so the expectation holds the title it falls back to. With no
        // icon passed, the recorded icon is None.
        msgs.expect("Hello", "Zelvanto");
        platform::MsgBox("Hello");
        QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::None);
    }

    // The title bar shows the whole title: the box is wider than its bold text, a short text or not.
    void messageBoxIsAsWideAsItsTitle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addRow("short text, long title") << "Running."
                                                << "Application Already Running";
        QTest::addRow("long title, question") << "Delete?"
                                              << "Delete Confirmation For This Whole Tour";
        QTest::addRow("long text") << QString(120, 'x') << "Note";
    }
    void messageBoxIsAsWideAsItsTitle()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        // makeMessageBox returns an owning pointer to a box that is not yet shown; the test shows
        // it itself, so that the layout is settled before it is measured.
        const auto box = platform::makeMessageBox(
            {text, title, platform::MsgButtons::YesNo, platform::MsgIcon::Question}, nullptr);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QFont bold = box->font();
        bold.setBold(true);
        // The box must be more than 100 pixels wider than the title in bold, whatever the length
        // of its text. On failure, the message shows the box's actual width.
        QVERIFY2(box->width() > QFontMetrics(bold).horizontalAdvance(title) + 100,
                 qPrintable(QString::number(box->width())));
        QCOMPARE(box->windowTitle(), title);
        QCOMPARE(box->text(), text);
        QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box->icon(), QMessageBox::Question);
        QVERIFY(!box->findChild<QScrollArea*>()); // a text that fits shows whole
    }

    // A message that fits the screen looks as any message box shows the same
    // text and icon: as wide, wrapped at the same words.
    void messageIsLaidOutAsAnyMessageBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<platform::MsgButtons>("buttons");
        QTest::addColumn<platform::MsgIcon>("icon");
        QTest::addRow("paragraph") << QStringLiteral("The invoices of this tour were sent to the accounting "
                                                     "company file before its dates changed. "
                                                     "Open the accounting sync, refresh the list of changed "
                                                     "invoices and send them again, so that "
                                                     "the books hold the new dates and amounts; until then "
                                                     "the customer's statement shows the old "
                                                     "ones and the payments received are applied to them.")
                                   << platform::MsgButtons::OK << platform::MsgIcon::Exclamation;
        QTest::addRow("sentence") << QStringLiteral("This bus has expenses recorded against it; are you sure "
                                                    "you want to remove it from the fleet list now?")
                                  << platform::MsgButtons::YesNo << platform::MsgIcon::Question;
    }
    void messageIsLaidOutAsAnyMessageBox()
    {
        QFETCH(QString, text);
        QFETCH(platform::MsgButtons, buttons);
        QFETCH(platform::MsgIcon, icon);
        const auto box = platform::makeMessageBox({text, "Invalid Entry", buttons, icon}, nullptr);
        // The stock box gets the same text and title. Question stays Question and Exclamation
        // becomes Warning; YesNo becomes Yes|No, and any other choice becomes Ok.
        QMessageBox stock(icon == platform::MsgIcon::Question ? QMessageBox::Question : QMessageBox::Warning,
                          "Invalid Entry", text,
                          buttons == platform::MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                                 : QMessageBox::Ok);
        box->show();
        stock.show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY(QTest::qWaitForWindowExposed(&stock));
        // The two widths may differ by at most 4 pixels.
        QVERIFY2(qAbs(box->width() - stock.width()) <= 4,
                 qPrintable(QStringLiteral("%1 against %2").arg(box->width()).arg(stock.width())));
        // "qt_msgbox_label" is the object name QMessageBox gives its text label. Finding it by
        // that name in both boxes lets the two labels be compared directly.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        const auto* stockLabel = stock.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label && stockLabel);
        QCOMPARE(label->text(), text);
        QCOMPARE(label->wordWrap(), stockLabel->wordWrap());
        QCOMPARE(label->size(), stockLabel->size()); // the same lines, each shown whole
        // The label's visible region must be its whole rectangle, so no line is clipped.
        QVERIFY(label->visibleRegion() == QRegion(label->rect()));
    }

    // Tab goes round the buttons and nowhere else: no invisible stop where
    // Enter would answer the default.
    void tabGoesRoundTheButtons()
    {
        const auto box = platform::makeMessageBox(
            {"Delete this expense category?", "Delete Confirmation", platform::MsgButtons::YesNo}, nullptr);
        box->show();
        QApplication::setActiveWindow(box.get());
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        QAbstractButton* no = box->button(QMessageBox::No);
        // Focus starts on Yes. Tab must then alternate No, Yes, No and so on, and Backtab must
        // walk the same two buttons back. A third focus stop anywhere would break one of these
        // comparisons.
        QCOMPARE(QApplication::focusWidget(), yes);
        for (QAbstractButton* next : {no, yes, no, yes, no}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        for (QAbstractButton* next : {yes, no, yes}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    // A message of hundreds of lines (a schedule conflict on every booking of
    // a year) scrolls inside a box that fits the screen, its OK button in
    // sight; its lines as wide as any message box lays them out.
    void longMessageFitsTheScreen_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addRow("long lines") << "Bus 12 is booked on tour %1 from 3/1/2027 to 3/9/2027.";
        QTest::addRow("short lines") << "Tour %1";
    }
    void longMessageFitsTheScreen()
    {
        QFETCH(QString, line);
        QStringList lines;
        // Four hundred numbered copies of the row's line, joined by newlines, far taller than any
        // screen.
        for (int i = 1; i <= 400; ++i)
            lines << line.arg(i);
        const QString text = lines.join('\n');
        const auto box = platform::makeMessageBox(
            {text, "Schedule Conflict", platform::MsgButtons::OK, platform::MsgIcon::Exclamation}, nullptr);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        const QRect room = box->screen()->availableGeometry();
        // The frame must lie inside the screen's available area. Yet it must also use more than
        // three quarters of that height, so the box doesn't shrink to a small window; on an area
        // 1000 pixels tall, the box must be over 750.
        QVERIFY2(box->frameGeometry().height() <= room.height(), qPrintable(QString::number(box->height())));
        QVERIFY(room.contains(box->frameGeometry()));
        QVERIFY2(box->height() > room.height() * 3 / 4, qPrintable(QString::number(box->height())));
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QVERIFY(ok && ok->isVisible());
        // The OK button must lie both on the screen and inside the box, so it can be reached
        // without scrolling.
        QVERIFY(room.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
        QVERIFY(box->rect().contains(QRect(ok->mapTo(box.get(), QPoint(0, 0)), ok->size())));
        // Every line is there to scroll to, wrapped as any message box wraps it.
        auto* area = box->findChild<QScrollArea*>();
        // The long text goes into a QScrollArea whose widget is the label. A vertical maximum
        // above zero shows that the text really scrolls.
        QVERIFY(area);
        auto* label = qobject_cast<QLabel*>(area->widget());
        QCOMPARE(label->text(), text);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        QCOMPARE(box->text(), text);
        QMessageBox stock(QMessageBox::Warning, "Schedule Conflict", text, QMessageBox::Ok);
        stock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stock));
        const QLabel* stockLabel = stock.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        // An equal height means the stock box breaks the text into as many lines. The viewport
        // being as wide as the label leaves nothing to scroll sideways.
        QCOMPARE(label->height(), stockLabel->height()); // as many lines; the title may widen them
        QVERIFY(label->width() >= stockLabel->width());
        QCOMPARE(area->viewport()->width(), label->width());

        // While it scrolls the text is a stop of Tab's, and the keys scroll it.
        QApplication::setActiveWindow(box.get());
        QVERIFY(QTest::qWaitForWindowActive(box.get()));
        QCOMPARE(QApplication::focusWidget(), ok);
        // Tab from OK lands on the scroll area. PageDown there moves the bar by a page, Down moves
        // it further, and Tab returns focus to OK.
        QTest::keyClick(ok, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), area);
        QTest::keyClick(area, Qt::Key_PageDown);
        const int page = area->verticalScrollBar()->value();
        QVERIFY(page > 0);
        QTest::keyClick(area, Qt::Key_Down);
        QVERIFY(area->verticalScrollBar()->value() > page);
        QTest::keyClick(area, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);
    }

    void fileDialogsAreScripted()
    {
        QList<platform::FileDialogRequest> seen;
        // The responder receives each dialog request instead of a real dialog being shown. It
        // answers save dialogs with an empty string, which reads as cancelled, and all other
        // dialogs with a fixed path. It holds `seen` by reference.
        platform::setFileDialogResponder([&](const platform::FileDialogRequest& r) {
            seen << r;
            return r.kind == platform::FileDialogKind::Save ? QString() : QStringLiteral("/tmp/a.pdf");
        });
        // Filter entries are separated by '|'. The index 2 passed here must reach the request
        // unchanged.
        QCOMPARE(platform::getOpenFileName("Attach", "PDF (*.pdf)|All Files (*.*)", 2),
                 QString("/tmp/a.pdf"));
        QCOMPARE(platform::getSaveFileName("Save", "RTF (*.rtf)"), QString()); // cancelled
        // Clearing the responder drops the lambda that refers to the local `seen` before the
        // function returns.
        platform::setFileDialogResponder({});
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].title, QString("Attach"));
        QCOMPARE(seen[0].filterIndex, 2);
        QCOMPARE(seen[1].kind, platform::FileDialogKind::Save);
    }

    void hourglassAlwaysRestores()
    {
        // The test needs no override cursor to be set when it starts, so that the final check
        // proves the restore.
        QVERIFY(!QApplication::overrideCursor());
        try {
            // Hourglass sets the wait cursor for as long as it lives. The throw unwinds the block
            // and destroys it, and the check after the catch requires that the override is gone.
            platform::Hourglass h;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            throw std::runtime_error("fail");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!QApplication::overrideCursor());
    }

    void joinPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("result");
        // One trailing slash or backslash is dropped from the folder and '/' is put in its place.
        // A folder without one gets '/', and an empty folder gives the file name alone.
        QTest::addRow("slash") << "/data/docs/"
                               << "/data/docs/12.pdf";
        QTest::addRow("backslash") << "/data/docs\\"
                                   << "/data/docs/12.pdf";
        QTest::addRow("none") << "/data/docs"
                              << "/data/docs/12.pdf";
        QTest::addRow("empty") << ""
                               << "12.pdf";
    }
    void joinPath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, result);
        QCOMPARE(platform::joinPath(folder, "12.pdf"), result);
    }

    void passwordsAreArgon2idHashes()
    {
        // The hash is an argon2id string that doesn't contain the clear password. Verifying it is
        // case-sensitive, so "tour2024!" fails.
        const QString h = platform::hashPassword("Tour2024!");
        QVERIFY(h.startsWith("$argon2id$"));
        QVERIFY(!h.contains("Tour2024!"));
        QVERIFY(platform::verifyPassword(h, "Tour2024!"));
        QVERIFY(!platform::verifyPassword(h, "tour2024!"));
        QVERIFY(!platform::verifyPassword("Tour2024!", "Tour2024!")); // a clear-text value never verifies
        QVERIFY(h != platform::hashPassword("Tour2024!"));            // salted
    }
};

ZV_TEST_MAIN(TestServices)
#include "tst_services.moc"
