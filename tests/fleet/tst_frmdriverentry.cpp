/*
 * Drives the driver screen the way a user would, through the MDI's menu actions. It checks the
 * screen's geometry, the limits and select-all behaviour of its boxes, load and save round trips
 * against the Driver table, how the rate text is read, the documents tree, and opening a driver
 * from a shown ticket. Each test gets fresh state from init: reset program state, a new database,
 * a login with the "Driver Entry/Edit" right, gDocumentFolder pointed at a new temporary folder,
 * and a new MDI. cleanup resets the screen registry, deletes the MDI and clears the file dialog
 * responder. The control helpers look widgets up by object name on m_form, so open() must run
 * before any of them.
 */
#include "StandInNavigator.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "documents/DocumentStore.h"
#include "fleet/FleetScreens.h"
#include "platform/DocumentViewer.h"
#include "platform/FileDialogs.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
#include "platform/Twips.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

// The driver screen: its layout, loading and saving a driver, the rate box,
// the documents tab and "Open Driver".
class TestFrmDriverEntry : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // The screen under test. It is set by open() or by the Open Driver test, and every lookup
    // helper (control, list, rate, click, treeTexts) reads it.
    core::Screen* m_form = nullptr;
    // Holds the temporary folder behind gDocumentFolder. Assigning a new one in each init destroys
    // the previous QTemporaryDir, so files one test attaches do not carry into the next.
    std::unique_ptr<QTemporaryDir> m_dir;

    // The default type is QLineEdit, so control("txtName") needs no template argument for plain
    // text boxes.
    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    // With no argument it returns cmbDriver, the picker whose text chooses which driver the screen
    // loads.
    platform::PickList* list(const QString& name = "cmbDriver") { return control<platform::PickList>(name); }
    platform::MaskedEdit* rate() { return control<platform::MaskedEdit>("txtRate"); }
    // Sends a real left mouse click, so the button's normal clicked path runs instead of a direct
    // slot call.
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    void open()
    {
        // The screen is reached through the "DriverEntry" menu action and then found by its
        // registered name, so the tests cover the menu wiring as well.
        m_mdi->item("DriverEntry")->trigger();
        m_form = core::Screens::find("frmDriverEntry");
        QVERIFY(m_form);
    }
    // Attached document names appear in column 0 of the fgTree grid. This collects that column for
    // every row so tests can check whether a name is present.
    QStringList treeTexts()
    {
        auto* tree = control<platform::Grid>("fgTree");
        QStringList out;
        for (int r = 0; r < tree->rows(); ++r)
            out << tree->textMatrix(r, 0);
        return out;
    }
    // Creates a pdf document record in the Licences category through the document store, bypassing
    // the screen. mapType and mapId tie it to an owning record, and the function returns
    // updateDocument's result.
    qint64 attach(const QString& name, const QString& mapType, qint64 mapId)
    {
        documents::DocumentChange c;
        c.name = name;
        c.categoryId = documents::saveCategory(std::nullopt, "Licences");
        c.fileType = "pdf";
        c.mapType = mapType;
        c.mapId = mapId;
        return documents::updateDocument(gDocumentFolder, c);
    }

private slots:
    // Runs once for the whole class, before any init. Screens and the navigator must be registered
    // before a menu action can open them.
    void initTestCase()
    {
        fleet::registerScreens();
        fleettest::registerStandInNavigator();
    }
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Driver Entry/Edit"});
        m_dir = std::make_unique<QTemporaryDir>();
        // Documents written during a test go under that test's temporary folder.
        gDocumentFolder = m_dir->path() + "/";
        m_mdi = new core::MDI;
        m_mdi->show();
    }
    void cleanup()
    {
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
        // The responder set in aDocumentIsAttachedUnderDriver captures a local path by reference.
        // Clearing it here keeps that lambda from answering dialogs after the test returns.
        platform::setFileDialogResponder({});
    }

    void opensAtTheTopLeftOnItsFirstTab()
    {
        // Zed is inserted first and is inactive. The later order check therefore shows the list is
        // sorted by name and still includes inactive drivers.
        db::insert("Driver", {{"Name", "Zed"}, {"Inactive", 1}});
        db::insert("Driver", {{"Name", "Ann"}});
        open();
        QCOMPARE(m_form->caption(), QString("Driver Entry/Edit"));
        QMdiSubWindow* w = m_form->subWindow();
        QCOMPARE(w->pos(), QPoint(0, 0));
        QCOMPARE(w->size(), QSize(platform::twips(10155), platform::twips(10920)));
        auto* tabs = control<QTabWidget>("SSTab1");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QString("Driver Info"));
        QCOMPARE(tabs->tabText(1), QString("Documents"));
        QCOMPARE(tabs->currentIndex(), 0);
        // The tab control is 300 twips narrower and 1200 twips shorter than the window. The viewer
        // and the tree are sized from the tab control, so all three follow a window resize.
        QCOMPARE(tabs->width(), w->width() - platform::twips(300));
        QCOMPARE(tabs->height(), w->height() - platform::twips(1200));
        QCOMPARE(control<platform::DocumentViewer>("gdViewer")->width(),
                 tabs->width() - platform::twips(5040));
        QCOMPARE(control<platform::Grid>("fgTree")->height(), tabs->height() - platform::twips(600));
        // Choosing the second tab keeps it.
        tabs->setCurrentIndex(1);
        QCOMPARE(tabs->currentIndex(), 1);
        // Inactive drivers are listed too; nothing is chosen.
        QCOMPARE(list()->count(), 2);
        QCOMPARE(list()->itemText(0), QString("Ann"));
        QCOMPARE(list()->itemText(1), QString("Zed"));
        QCOMPARE(list()->listIndex(), -1);
        // The companion list cmbDriverID exists but stays hidden.
        QVERIFY(!list("cmbDriverID")->isVisible());
        QVERIFY(!control<platform::DocumentViewer>("gdViewer")->acceptDrops());

        // A wider window widens the tab control and the viewer.
        w->resize(w->width() + 100, w->height() + 50);
        QCOMPARE(tabs->width(), w->width() - platform::twips(300));
        QCOMPARE(control<platform::DocumentViewer>("gdViewer")->height(),
                 tabs->height() - platform::twips(2760));
    }

    void boxesTakeTheirLimitsAndOnlyTheListedOnesSelectAll()
    {
        open();
        // Nine boxes must be select-all edits. txtName allows 100 characters and the other eight
        // allow 50.
        const QStringList selecting{"txtName",   "txtAddress1", "txtAddress2", "txtCity", "txtZip",
                                    "txtPhone1", "txtPhone2",   "txtPhone3",   "txtEmail"};
        // These five are plain line edits with a 50 character limit. Tabbing into them must not
        // select their text.
        const QStringList keeping{"txtSSN", "txtDriversLicenseNo", "txtDriversLicenseExp", "txtPassportNo",
                                  "txtPassportExp"};
        for (const QString& n : selecting) {
            QVERIFY2(qobject_cast<platform::SelectAllLineEdit*>(control(n)), qPrintable(n));
            QCOMPARE(control(n)->maxLength(), n == "txtName" ? 100 : 50);
        }
        for (const QString& n : keeping) {
            QVERIFY2(!qobject_cast<platform::SelectAllLineEdit*>(control(n)), qPrintable(n));
            QCOMPARE(control(n)->maxLength(), 50);
        }
        // The ID box only displays the loaded driver's ID and cannot be edited.
        QVERIFY(!control("txtID")->isEnabled());

        // Tabbing into the SSN box leaves its text unselected; the rate box selects its text.
        control("txtSSN")->setText("123-45-6789");
        control("txtDriversLicenseExp")->setFocus(Qt::TabFocusReason);
        // Backtab from the licence expiry must land on the licence number, which pins that part of
        // the tab order.
        QTest::keyClick(control("txtDriversLicenseExp"), Qt::Key_Backtab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(control("txtDriversLicenseNo")));
        // SSN gets focus with the tab reason, as real tabbing would give it. It is still expected
        // to keep its text unselected, unlike the select-all boxes.
        control("txtSSN")->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        QVERIFY(!control("txtSSN")->hasSelectedText());
        rate()->setText("250");
        rate()->setFocus(Qt::TabFocusReason);
        // QTRY_COMPARE polls because the rate box may select its text only after a later event is
        // processed.
        QTRY_COMPARE(rate()->selectedText(), QString("250"));
    }

    void loadsEveryFieldAndSavesItBack()
    {
        // Inactive is 1, the licence expiry is free text, and PassportExpiration is left unset so
        // its box must load empty.
        const qint64 id = db::insert("Driver", {{"Name", "Ann Cole"},
                                                {"Address1", "1 Main St"},
                                                {"City", "Nashville"},
                                                {"State", "TN"},
                                                {"Email", "ann@example.com"},
                                                {"Notes", "night runs"},
                                                {"DefaultRate", 1234.5},
                                                {"SSN", "123-45-6789"},
                                                {"DriversLicenseNo", "D55"},
                                                {"DriversLicenseExpiration", "sometime in May"},
                                                {"PassportNo", "P1"},
                                                {"Inactive", 1}});
        open();
        list()->setText("Ann Cole");
        QCOMPARE(control("txtID")->text(), QString::number(id));
        QCOMPARE(list("cmbState")->text(), QString("TN"));
        QCOMPARE(control("txtEmail")->text(), QString("ann@example.com"));
        QCOMPARE(control<QPlainTextEdit>("txtNote")->toPlainText(), QString("night runs"));
        // The rate's text holds the raw number, 1234.5, while the display shows it as currency,
        // $1,234.50.
        QCOMPARE(rate()->text(), QString("1234.5"));
        QCOMPARE(rate()->displayText(), QString("$1,234.50"));
        QCOMPARE(control("txtSSN")->text(), QString("123-45-6789"));
        QCOMPARE(control("txtDriversLicenseExp")->text(), QString("sometime in May"));
        QCOMPARE(control("txtPassportExp")->text(), QString());
        QVERIFY(control<QCheckBox>("chkInactive")->isChecked());

        // Unticking Inactive makes the driver active again.
        control<QCheckBox>("chkInactive")->setChecked(false);
        control("txtPassportExp")->setText("2031");
        // The state is cleared to no choice. The save below must then store an empty string for
        // it, not NULL.
        list("cmbState")->setListIndex(-1);
        click("btnSave");
        const auto row = db::selectFirst("SELECT * FROM Driver WHERE ID = ?", {id});
        QVERIFY(!row->flag("Inactive"));
        QCOMPARE(row->text("PassportExpiration"), QString("2031"));
        QCOMPARE(row->text("DriversLicenseExpiration"), QString("sometime in May"));
        QCOMPARE(row->number("DefaultRate"), 1234.5);
        QCOMPARE(row->value("State").toString(), QString(""));
        // Phone3 was never given a value, yet after the save it is not NULL. The save therefore
        // writes this field even though the driver never had it.
        QVERIFY(!row->isNull("Phone3"));
        // After a save the screen is emptied: SSN is blank and the rate returns to 0, displayed as
        // $0.00.
        QCOMPARE(control("txtSSN")->text(), QString());
        QCOMPARE(rate()->text(), QString("0"));
        QCOMPARE(rate()->displayText(), QString("$0.00"));

        // A NULL rate shows as 0 and is stored as 0.
        db::execute("UPDATE Driver SET DefaultRate = NULL WHERE ID = ?", {id});
        list()->setText("Ann Cole");
        QCOMPARE(rate()->text(), QString("0"));
        click("btnSave");
        QCOMPARE(db::scalar("SELECT DefaultRate FROM Driver WHERE ID = ?", {id}).toDouble(), 0.0);
        QVERIFY(!db::scalar("SELECT DefaultRate FROM Driver WHERE ID = ?", {id}).isNull());
    }

    void theRateIsReadAsAnAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        // Parentheses mean a negative amount, so ($12.00) is stored as -12. Empty text and
        // unreadable text both store 0.
        QTest::addRow("plain") << "250" << 250.0;
        QTest::addRow("currency and grouping") << "$1,234.50" << 1234.5;
        QTest::addRow("parentheses") << "($12.00)" << -12.0;
        QTest::addRow("empty") << "" << 0.0;
        QTest::addRow("unreadable") << "call me" << 0.0;
    }
    void theRateIsReadAsAnAmount()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        open();
        control("txtName")->setText("Ann");
        rate()->setText(typed);
        click("btnSave");
        // Only one driver exists, so the unfiltered scalar reads the rate this save wrote.
        QCOMPARE(db::scalar("SELECT DefaultRate FROM Driver").toDouble(), stored);
    }

    void newEmptiesTheFieldsAndThePanel()
    {
        const qint64 id = db::insert("Driver", {{"Name", "Ann"}});
        // The document is mapped to the driver through map type "Driver" and the driver's ID. That
        // is how the screen finds it once Ann is loaded.
        attach("CDL scan", "Driver", id);
        open();
        list()->setText("Ann");
        QVERIFY(treeTexts().contains("CDL scan"));
        click("btnNew");
        QCOMPARE(control("txtID")->text(), QString());
        QCOMPARE(control("txtName")->text(), QString());
        QCOMPARE(list()->listIndex(), -1);
        // New clears the documents tree as well as the boxes.
        QVERIFY(!treeTexts().contains("CDL scan"));
        // Focus may move to the name box only after pending events run, so QTRY_COMPARE polls for
        // it.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(control("txtName")));
    }

    void aDocumentIsAttachedUnderDriver()
    {
        const qint64 id = db::insert("Driver", {{"Name", "Ann"}});
        // The Licences category is created before open(), so it already exists when the screen is
        // built and can be chosen in cmbDoc_Category.
        documents::saveCategory(std::nullopt, "Licences");
        open();
        list()->setText("Ann");
        const QString src = m_dir->path() + "/cdl.png";
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(src, "PNG"));
        // Every file dialog the screen opens is answered with the PNG path. The lambda captures
        // src by reference, which is why cleanup clears the responder.
        platform::setFileDialogResponder([&](const platform::FileDialogRequest&) { return src; });
        click("btnBrowse");
        control<platform::PickList>("cmbDoc_Category")->setText("Licences");
        control("txtDoc_Name")->setText("CDL");
        click("btnUpdateDocument");
        // Exactly one DocumentMap row must tie a document to this driver after the update.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM DocumentMap WHERE MapType = 'Driver' AND MapID = ?", {id})
                     .toInt(),
                 1);
        QVERIFY(treeTexts().contains("CDL"));
    }

    void openDriverLoadsTheDriverWithItsDocuments()
    {
        db::insert("Driver", {{"Name", "Ann"}});
        const qint64 bob = db::insert("Driver", {{"Name", "Bob"}, {"City", "Austin"}});
        attach("Bob's licence", "Driver", bob);
        // A ticket carrying Bob's ID is shown before the OpenDriver action runs. The action must
        // then load Bob, not Ann, who sorts first.
        fleettest::showTicket("", QString::number(bob));
        m_mdi->item("OpenDriver")->trigger();
        m_form = core::Screens::find("frmDriverEntry");
        QVERIFY(m_form);
        QCOMPARE(list()->text(), QString("Bob"));
        QCOMPARE(control("txtID")->text(), QString::number(bob));
        QCOMPARE(control("txtCity")->text(), QString("Austin"));
        QVERIFY(treeTexts().contains("Bob's licence"));
    }
};

// ZV_TEST_MAIN_BOTH_ENGINES supplies main for this test class.
ZV_TEST_MAIN_BOTH_ENGINES(TestFrmDriverEntry)

#include "tst_frmdriverentry.moc"
