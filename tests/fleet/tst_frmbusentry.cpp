/*
 * Qt Test cases that drive the bus/trailer entry screen through the MDI window. Each test opens
 * the screen with the "BusEntry" menu action and finds it by name. It then sets controls and
 * clicks buttons, and checks both widget state and the rows written to a fresh database. init
 * rebuilds the database and logs in with the bus-entry right. It also points the document folder
 * at a temporary directory and inserts one owner and two drivers whose IDs later comparisons use.
 * cleanup removes the screens and the window, and clears the field-grid hook and the file-dialog
 * responder so no test's stubs reach the next one. Every helper looks controls up on m_form, so
 * open must run before any of them.
 */
#include "StandInNavigator.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "documents/DocumentStore.h"
#include "fleet/FieldGridHook.h"
#include "fleet/FleetScreens.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

using testsupport::MessageScript;

// The bus screen: its tabs and panels, its lists, loading and saving a bus,
// the default drivers, the money boxes, the commission rule and "Open Bus".
class TestFrmBusEntry : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // The screen found by the last open. Reopening replaces it, so the helpers then reach the new
    // instance's controls.
    core::Screen* m_form = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    // IDs of the rows inserted by init. addBus uses m_owner as its owner, and the list tests
    // compare against m_ann and m_bob.
    qint64 m_owner = 0;
    qint64 m_ann = 0;
    qint64 m_bob = 0;

    // Looks a child of m_form up by object name. The type defaults to QLineEdit because most
    // fields are line edits.
    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    platform::PickList* list(const QString& name) { return control<platform::PickList>(name); }
    platform::MaskedEdit* box(const QString& name) { return control<platform::MaskedEdit>(name); }
    void click(const QString& name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Collects the entries in list order, so one comparison checks both contents and order,
    // including the leading "N/A".
    static QStringList items(const platform::PickList* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->itemText(i);
        return out;
    }
    // Opens the screen the way a user would, through the window's menu action, and then takes the
    // instance that action registered.
    void open()
    {
        m_mdi->item("BusEntry")->trigger();
        m_form = core::Screens::find("frmBusEntry");
        QVERIFY(m_form);
    }
    // Every bus gets a Name and Type "Bus". OwnerID m_owner is added only when more has no
    // OwnerID, which lets a test store 0. For example, addBus("Coach 2", {{"Inactive", 1}})
    // inserts Name, Type, OwnerID and Inactive, in that order.
    qint64 addBus(const QString& name, db::Values more = {})
    {
        db::Values values{{"Name", name}, {"Type", "Bus"}};
        if (std::none_of(more.begin(), more.end(), [](const auto& v) { return v.first == "OwnerID"; }))
            values.emplace_back("OwnerID", m_owner);
        values.insert(values.end(), more.begin(), more.end());
        return db::insert("Bus", values);
    }
    // Reads column 0 of each row of the document tree, which is where the document names show.
    QStringList treeTexts()
    {
        auto* tree = control<platform::Grid>("fgTree");
        QStringList out;
        for (int r = 0; r < tree->rows(); ++r)
            out << tree->textMatrix(r, 0);
        return out;
    }
    // Activates the MDI window first, because a widget only takes focus inside the active window.
    // It then waits until focus has really arrived, since focus changes are delivered through
    // events.
    void focusOn(QWidget* w)
    {
        QApplication::setActiveWindow(m_mdi);
        w->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return w->hasFocus(); }));
    }

private slots:
    void initTestCase()
    {
        fleet::registerScreens();
        fleettest::registerStandInNavigator();
    }
    void init()
    {
        // The state is reset before the new database is made. Login, inserts and folder paths must
        // follow, because they live in that state and database.
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("User", {"Bus/Trailer Entry/Edit"});
        m_dir = std::make_unique<QTemporaryDir>();
        // The folder is given with a trailing slash.
        gDocumentFolder = m_dir->path() + "/";
        m_owner = db::insert("Owner", {{"Name", "Ridge Leasing"}});
        m_ann = db::insert("Driver", {{"Name", "Ann"}});
        m_bob = db::insert("Driver", {{"Name", "Bob"}});
        m_mdi = new core::MDI;
        m_mdi->show();
    }
    // Screens are removed before the window that hosts them is deleted.
    void cleanup()
    {
        core::Screens::reset();
        delete m_mdi;
        m_mdi = nullptr;
        fleet::setFieldGridHook({});
        platform::setFileDialogResponder({});
    }

    void opensWithItsThreeTabsAndPanels()
    {
        open();
        QCOMPARE(m_form->caption(), QString("Truck/Trailer  Entry/Edit"));
        QMdiSubWindow* w = m_form->subWindow();
        QCOMPARE(w->pos(), QPoint(0, 0));
        // Sizes are given in twips and converted through platform::twips, so these checks follow
        // that conversion.
        QCOMPARE(w->size(), QSize(platform::twips(10155), platform::twips(10920)));
        auto* tabs = control<QTabWidget>("SSTab1");
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QString("Truck Info"));
        QCOMPARE(tabs->tabText(1), QString("Documents"));
        QCOMPARE(tabs->tabText(2), QString("Servolog"));
        QCOMPARE(tabs->currentIndex(), 0);
        // The tab control is 300 twips narrower than the window.
        QCOMPARE(tabs->width(), w->width() - platform::twips(300));
        tabs->setCurrentIndex(2);
        QCOMPARE(tabs->currentIndex(), 2);

        // The maintenance grid holds its header row alone until the maintenance module fills it.
        auto* grid = control<platform::Grid>("vsfgServolog");
        QCOMPARE(grid->rows(), 1);
        QStringList header;
        for (int c = 0; c < grid->cols(); ++c)
            header << grid->textMatrix(0, c);
        QCOMPARE(header, (QStringList{"ID", "FieldType", "SVID", "Category", "Field", "Value", "Notes"}));
        QCOMPARE(control<QPushButton>("btnSaveServolog")->text(), QString("Save"));
        QCOMPARE(control<QPushButton>("btnPrintServolog")->text(), QString("Print"));

        // The picture controls on the first tab.
        QCOMPARE(control<QLabel>("imgPic")->size(), QSize(249, 249));
        QCOMPARE(control<QPushButton>("btnLoadPic")->text(), QString("Load Picture"));
        QCOMPARE(control<QPushButton>("btnAddImage")->text(), QString("Update"));
        QCOMPARE(control<QPushButton>("btnRemove")->text(), QString("Remove"));
        // The ID and file-type fields and their parallel lists are kept hidden. Only the
        // picture-name list sits visibly on the first tab.
        for (const char* hidden : {"txtImageID", "txtFileType"})
            QVERIFY(!control(hidden)->isVisible());
        for (const char* hidden : {"lstImagesID", "lstImagesType"})
            QVERIFY(!control<QListWidget>(hidden)->isVisible());
        QVERIFY(tabs->widget(0)->isAncestorOf(control<QListWidget>("lstImages")));
    }

    void fieldsTakeTheirLimitsAndFormats()
    {
        open();
        const QList<std::pair<const char*, int>> limits = {{"txtName", 100},
                                                           {"txtModel", 50},
                                                           {"txtVIN", 50},
                                                           {"txtTag", 50},
                                                           {"txtBunks", 50},
                                                           {"txtFrontSatAccCard", 100},
                                                           {"txtRearSatAccCard", 100},
                                                           {"txtInternetCard", 100},
                                                           {"txtDriverXMID", 100}};
        // Each field has its own length limit and must be a SelectAllLineEdit. QVERIFY2 prints the
        // field name when the cast fails.
        for (const auto& [name, limit] : limits) {
            QCOMPARE(control(name)->maxLength(), limit);
            QVERIFY2(qobject_cast<platform::SelectAllLineEdit*>(control(name)), name);
        }
        for (const char* money : {"txtLease", "txtCommAmount", "txtSatellite", "txtInternet"})
            QCOMPARE(box(money)->format(), QString("$#,##0.00;($#,##0.00)"));
        QCOMPARE(box("txtCommPercent")->format(), QString("#,##0.0%"));
        QVERIFY(!control("txtID")->isEnabled());

        // The lease box selects its text on entry; the Internet box does not.
        box("txtLease")->setText("1200");
        box("txtInternet")->setText("80");
        // Gaining focus selects the lease box's whole text.
        focusOn(box("txtLease"));
        QTRY_COMPARE(box("txtLease")->selectedText(), QString("1200"));
        QApplication::setActiveWindow(m_mdi);
        // Tab-reason focus is used so the Internet box gets the same kind of entry. processEvents
        // then lets any deferred selection happen before the check.
        box("txtInternet")->setFocus(Qt::TabFocusReason);
        QVERIFY(QTest::qWaitFor([&] { return box("txtInternet")->hasFocus(); }));
        QCoreApplication::processEvents();
        QVERIFY(!box("txtInternet")->hasSelectedText());
    }

    void listsHoldWhatTheScreenOffers()
    {
        // Inactive rows of each table test which lists filter them. Cy, an inactive driver, is
        // left out of the driver lists. The inactive owner "Old Owner" and the inactive bus "Coach
        // 2" are both still offered.
        db::insert("Driver", {{"Name", "Cy"}, {"Inactive", 1}});
        db::insert("Owner", {{"Name", "Old Owner"}, {"Inactive", 1}});
        addBus("Coach 2", {{"Inactive", 1}});
        addBus("Coach 1");
        open();
        QCOMPARE(items(list("cmbDriver")), (QStringList{"N/A", "Ann", "Bob"}));
        QCOMPARE(items(list("cmbAddDriver")), (QStringList{"N/A", "Ann", "Bob"}));
        // cmbDriverID holds driver IDs in the same order as the names in cmbDriver, with "N/A" at
        // the same first position.
        QCOMPARE(items(list("cmbDriverID")),
                 (QStringList{"N/A", QString::number(m_ann), QString::number(m_bob)}));
        QCOMPARE(items(list("cmbType")), (QStringList{"Bus", "Sub-Lease Bus", "Trailer"}));
        // The bus list is ordered by name, so "Coach 1" comes first although it was inserted
        // second.
        QCOMPARE(items(list("cmbBus")), (QStringList{"Coach 1", "Coach 2"}));
        QCOMPARE(items(list("cmbOwner")), (QStringList{"Old Owner", "Ridge Leasing"}));
        // Opening the screen leaves every list without a selection.
        for (const char* l : {"cmbBus", "cmbType", "cmbState", "cmbOwner", "cmbDriver", "cmbAddDriver"})
            QCOMPARE(list(l)->listIndex(), -1);

        // The driver lists take one letter at a time; the bus list completes what is typed.
        db::insert("Driver", {{"Name", "Bo"}});
        m_form->close();
        open();
        gKeyPressDelay = 5;
        focusOn(list("cmbDriver"));
        // Typing "bob" into the driver list ends on "Bo", not "Bob". The bus list instead
        // completes "coach 2" to "Coach 2" and loads that bus, which fills txtName.
        QTest::keyClicks(list("cmbDriver"), "bob");
        QCOMPARE(list("cmbDriver")->text(), QString("Bo"));
        focusOn(list("cmbBus"));
        QTest::keyClicks(list("cmbBus"), "coach 2");
        QCOMPARE(list("cmbBus")->text(), QString("Coach 2"));
        QCOMPARE(control("txtName")->text(), QString("Coach 2"));
    }

    void loadsAndSavesEveryField()
    {
        // The values cover the edge cases: Satellite is NULL, CommAmount is 0, Bob is the default
        // driver, the add-driver is left unset and Inactive is set.
        const qint64 id = addBus("Coach 7", {{"Model", "H3-45"},
                                             {"VIN", "1HGBH41"},
                                             {"Tag", "ABC 123"},
                                             {"State", "TN"},
                                             {"Bunks", "12"},
                                             {"Lease", 1200},
                                             {"CommPercent", 0.1},
                                             {"CommAmount", 0},
                                             {"Satellite", QVariant()},
                                             {"Internet", 80},
                                             {"Notes", "new tyres"},
                                             {"FrontSatAccessCard", "F1"},
                                             {"DriverXMID", "XM9"},
                                             {"DefaultDriver", m_bob},
                                             {"Inactive", 1}});
        open();
        list("cmbBus")->setText("Coach 7");
        QCOMPARE(control("txtID")->text(), QString::number(id));
        QCOMPARE(list("cmbType")->text(), QString("Bus"));
        QCOMPARE(control("txtModel")->text(), QString("H3-45"));
        QCOMPARE(list("cmbState")->text(), QString("TN"));
        QCOMPARE(list("cmbOwner")->text(), QString("Ridge Leasing"));
        QCOMPARE(box("txtLease")->displayText(), QString("$1,200.00"));
        // The box keeps the raw fraction 0.1 as its text and shows it through the percent format
        // as 10.0%.
        QCOMPARE(box("txtCommPercent")->text(), QString("0.1"));
        QCOMPARE(box("txtCommPercent")->displayText(), QString("10.0%"));
        // A NULL amount loads as an empty box.
        QCOMPARE(box("txtSatellite")->text(), QString());
        QCOMPARE(control<QPlainTextEdit>("txtNotes")->toPlainText(), QString("new tyres"));
        QCOMPARE(list("cmbDriver")->text(), QString("Bob"));
        // With no DefaultAddDriver stored, the second driver list stays unselected rather than
        // showing "N/A".
        QCOMPARE(list("cmbAddDriver")->listIndex(), -1);
        QVERIFY(control<QCheckBox>("chkInactive")->isChecked());

        control("txtTag")->setText("XYZ 9");
        // Saving writes the row back with the changed tag. The empty Satellite box becomes 0.0,
        // the unset add-driver stays NULL and EnteredBy is stored as an empty string. Afterwards
        // the screen is cleared, so no bus is selected and txtID is empty.
        click("btnSave");
        const auto row = db::selectFirst("SELECT * FROM Bus WHERE ID = ?", {id});
        QCOMPARE(row->text("Tag"), QString("XYZ 9"));
        QCOMPARE(row->number("Lease"), 1200.0);
        QCOMPARE(row->number("CommPercent"), 0.1);
        QCOMPARE(row->number("Satellite"), 0.0);
        QCOMPARE(row->integer("DefaultDriver"), m_bob);
        QVERIFY(row->isNull("DefaultAddDriver"));
        QCOMPARE(row->integer("OwnerID"), m_owner);
        QVERIFY(row->flag("Inactive"));
        QCOMPARE(row->text("EnteredBy"), QString(""));
        QCOMPARE(list("cmbBus")->listIndex(), -1);
        QCOMPARE(control("txtID")->text(), QString());
    }

    // Each row names a box, its column, the text typed and the number expected in the database.
    // "($12.00)" is read as -12 through the parenthesized negative section. ".1" is read as 0.1,
    // and both the empty text and "soon" store 0.
    void moneyBoxesStoreTheAmountWritten_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addRow("lease grouped") << "txtLease"
                                       << "Lease"
                                       << "1,200" << 1200.0;
        QTest::addRow("lease with sign") << "txtLease"
                                         << "Lease"
                                         << "$1,200.00" << 1200.0;
        QTest::addRow("satellite cents") << "txtSatellite"
                                         << "Satellite"
                                         << "$1,234.50" << 1234.5;
        QTest::addRow("internet negative") << "txtInternet"
                                           << "Internet"
                                           << "($12.00)" << -12.0;
        QTest::addRow("amount plain") << "txtCommAmount"
                                      << "CommAmount"
                                      << "150" << 150.0;
        QTest::addRow("percent fraction") << "txtCommPercent"
                                          << "CommPercent"
                                          << "0.1" << 0.1;
        QTest::addRow("percent leading point") << "txtCommPercent"
                                               << "CommPercent"
                                               << ".1" << 0.1;
        QTest::addRow("empty") << "txtLease"
                               << "Lease"
                               << "" << 0.0;
        QTest::addRow("unreadable") << "txtInternet"
                                    << "Internet"
                                    << "soon" << 0.0;
    }
    void moneyBoxesStoreTheAmountWritten()
    {
        QFETCH(QString, boxName);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        open();
        // Name, type and owner are filled so the save passes its required-field check.
        control("txtName")->setText("Coach 1");
        list("cmbType")->setText("Bus");
        list("cmbOwner")->setText("Ridge Leasing");
        box(boxName)->setText(typed);
        click("btnSave");
        // The table holds this single bus, so the query needs no WHERE.
        QCOMPARE(db::scalar(QStringLiteral("SELECT %1 FROM Bus").arg(column)).toDouble(), stored);
    }

    void anInactiveDefaultDriverIsAppendedAndKept()
    {
        // Both drivers are inactive, so neither is in the driver lists until a loaded bus refers
        // to it.
        const qint64 cy = db::insert("Driver", {{"Name", "Cy"}, {"Inactive", 1}});
        const qint64 dee = db::insert("Driver", {{"Name", "Dee"}, {"Inactive", 1}});
        const qint64 first = addBus("Coach 1", {{"DefaultDriver", cy}});
        const qint64 second = addBus("Coach 2", {{"DefaultAddDriver", dee}});
        open();
        list("cmbBus")->setText("Coach 1");
        // Loading Coach 1 appends its inactive default driver Cy to both name lists. It also
        // appends Cy's ID to cmbDriverID at index 3, keeping the three lists aligned.
        QCOMPARE(items(list("cmbDriver")), (QStringList{"N/A", "Ann", "Bob", "Cy"}));
        QCOMPARE(items(list("cmbAddDriver")), (QStringList{"N/A", "Ann", "Bob", "Cy"}));
        QCOMPARE(list("cmbDriverID")->itemText(3), QString::number(cy));
        QCOMPARE(list("cmbDriver")->text(), QString("Cy"));
        QCOMPARE(list("cmbAddDriver")->listIndex(), -1);

        // Appended drivers stay until the lists are read again.
        list("cmbBus")->setText("Coach 2");
        // Dee is appended after Cy, and Coach 2 has no default driver, so cmbDriver is left
        // unselected.
        QCOMPARE(items(list("cmbDriver")), (QStringList{"N/A", "Ann", "Bob", "Cy", "Dee"}));
        QCOMPARE(list("cmbDriver")->listIndex(), -1);
        QCOMPARE(list("cmbAddDriver")->text(), QString("Dee"));

        list("cmbBus")->setText("Coach 1");
        // Saving stores Cy although Cy is inactive. The lists are then read again, which drops the
        // appended drivers.
        click("btnSave");
        QCOMPARE(db::scalar("SELECT DefaultDriver FROM Bus WHERE ID = ?", {first}).toLongLong(), cy);
        QVERIFY(db::scalar("SELECT DefaultAddDriver FROM Bus WHERE ID = ?", {first}).isNull());
        QCOMPARE(items(list("cmbDriver")), (QStringList{"N/A", "Ann", "Bob"}));

        // "N/A" stores NULL, and NULL loads as no selection.
        list("cmbBus")->setText("Coach 2");
        // Choosing "N/A" in both lists must store NULL in both columns.
        list("cmbDriver")->setText("N/A");
        list("cmbAddDriver")->setText("N/A");
        click("btnSave");
        QVERIFY(db::scalar("SELECT DefaultDriver FROM Bus WHERE ID = ?", {second}).isNull());
        QVERIFY(db::scalar("SELECT DefaultAddDriver FROM Bus WHERE ID = ?", {second}).isNull());
        // Reloading Coach 2 shows that NULL drivers load as no selection, not as "N/A".
        list("cmbBus")->setText("Coach 2");
        QCOMPARE(list("cmbDriver")->listIndex(), -1);
        QCOMPARE(list("cmbAddDriver")->listIndex(), -1);
    }

    void anOwnerIdOfZeroShowsNA()
    {
        // OwnerID 0 points at no owner row, so the owner list has no selection.
        addBus("Coach 1", {{"OwnerID", 0}});
        open();
        list("cmbBus")->setText("Coach 1");
        QCOMPARE(list("cmbOwner")->listIndex(), -1);
        // Once an owner named "NA" exists and the lists are reread, a zero owner ID selects that
        // entry by its text.
        db::insert("Owner", {{"Name", "NA"}});
        m_form->close();
        open();
        list("cmbBus")->setText("Coach 1");
        QCOMPARE(list("cmbOwner")->text(), QString("NA"));
    }

    void theRequiredFieldsAreNameOwnerAndType_data()
    {
        // Each row leaves exactly one of the three required fields empty.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("owner");
        QTest::addRow("no type") << "Coach 1"
                                 << ""
                                 << "Ridge Leasing";
        QTest::addRow("no owner") << "Coach 1"
                                  << "Bus"
                                  << "";
        QTest::addRow("no name") << ""
                                 << "Bus"
                                 << "Ridge Leasing";
    }
    void theRequiredFieldsAreNameOwnerAndType()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, owner);
        open();
        control("txtName")->setText(name);
        list("cmbType")->setText(type);
        list("cmbOwner")->setText(owner);
        // Focus is placed on txtModel first so the test can check the refusal leaves focus there.
        focusOn(control("txtModel"));
        {
            MessageScript script;
            // The refusal must show this exact text and title. The test also checks that no row
            // reaches the Bus table.
            script.expect("Bus/Trailer Name, Owner, and Type are required before saving.", "Required Fields");
            control<QPushButton>("btnSave")->click(); // a click that leaves the focus where it is
            QVERIFY(script.allMet());
        }
        QVERIFY(control("txtModel")->hasFocus());
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Bus").toInt(), 0);
    }

    void theCommissionRuleRunsOnLeavingABox_data()
    {
        // left is the box being left, percent and amount are the values set beforehand, and an
        // empty message means none is expected. A negative amount counts as entered, while an
        // amount of 0 passes even with a percent set.
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        const QString amountMsg =
            "You can not enter a commission amount if there is a commission percent already entered.";
        const QString percentMsg =
            "You can not enter a commission percent if there is a commission amount already entered.";
        QTest::addRow("amount after percent") << "txtCommAmount"
                                              << "0.1"
                                              << "150" << amountMsg;
        QTest::addRow("negative amount") << "txtCommAmount"
                                         << "0.1"
                                         << "-5" << amountMsg;
        QTest::addRow("zero amount") << "txtCommAmount"
                                     << "0.1"
                                     << "0"
                                     << "";
        QTest::addRow("percent after amount") << "txtCommPercent"
                                              << "0.05"
                                              << "150" << percentMsg;
        QTest::addRow("percent alone") << "txtCommPercent"
                                       << "0.05"
                                       << ""
                                       << "";
    }
    void theCommissionRuleRunsOnLeavingABox()
    {
        QFETCH(QString, left);
        QFETCH(QString, percent);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        open();
        box("txtCommPercent")->setText(percent);
        box("txtCommAmount")->setText(amount);
        // Both values are set before focus enters the box, so the rule runs only when focus moves
        // on to txtBunks.
        focusOn(box(left));
        MessageScript script;
        if (!message.isEmpty())
            script.expect(message, "Invalid Entry");
        control("txtBunks")->setFocus(Qt::MouseFocusReason);
        // With no expected message, allMet holds at once. processEvents then gives any unexpected
        // message a chance to appear before shown() is checked.
        QVERIFY(QTest::qWaitFor([&] { return script.allMet(); }));
        QCoreApplication::processEvents();
        if (message.isEmpty()) {
            QVERIFY(script.shown().isEmpty());
            QCOMPARE(box(left)->text(), left == "txtCommAmount" ? amount : percent);
        } else {
            QCOMPARE(script.shown().first().icon, platform::MsgIcon::None);
            QCOMPARE(box(left)->text(), QString());
            QVERIFY(QTest::qWaitFor([&] { return box(left)->hasFocus(); }));
        }
    }

    void aBusWithBothCommissionsLoadsWithoutAMessage()
    {
        // Loading values into the boxes does not run the leave rule, so a bus holding both
        // commissions loads and shows both amounts.
        addBus("Coach 1", {{"CommPercent", 0.1}, {"CommAmount", 150}});
        open();
        MessageScript script; // any message would fail the test
        list("cmbBus")->setText("Coach 1");
        QCOMPARE(box("txtCommAmount")->displayText(), QString("$150.00"));
        QCOMPARE(box("txtCommPercent")->displayText(), QString("10.0%"));
    }

    void choosingABusFillsThePanelsInOrder()
    {
        const qint64 id = addBus("Coach 1");
        // The hook records each call as "busId:rows", where rows is the number of tree rows at
        // that moment. It adds one data row to the grid whenever a bus ID is given.
        QStringList calls;
        core::Screen* form = nullptr;
        fleet::setFieldGridHook({[&](platform::Grid* grid, const QString& busId) {
                                     // form is still null during the call made while the screen
                                     // opens, so that call records -1.
                                     auto* tree = form ? form->findChild<platform::Grid*>("fgTree") : nullptr;
                                     calls << busId + ":" + QString::number(tree ? tree->rows() : -1);
                                     if (!busId.isEmpty())
                                         grid->addItem(QStringList{"1", "Miles"});
                                 },
                                 {}});
        open();
        form = m_form;
        // Opening calls the hook once with an empty bus ID.
        QCOMPARE(calls, QStringList{":-1"});
        calls.clear();
        list("cmbBus")->setText("Coach 1");
        // The tree was filled (one root at least) before the grid.
        QCOMPARE(calls.size(), 1);
        // Choosing the bus calls the hook exactly once, with the bus ID. The tree already has rows
        // at that point, which shows the tree is filled before the grid.
        QVERIFY(calls.first().startsWith(QString::number(id) + ":"));
        QVERIFY(!calls.first().endsWith(":0"));
        // Header plus the one row the hook added gives 2 rows. New clears the grid back to its
        // header row alone.
        QCOMPARE(control<platform::Grid>("vsfgServolog")->rows(), 2);
        click("btnNew");
        QCOMPARE(control<platform::Grid>("vsfgServolog")->rows(), 1);
    }

    void aDocumentIsAttachedUnderBus()
    {
        const qint64 id = addBus("Coach 1");
        // The "Permits" category must exist before the screen opens, so the category list offers
        // it.
        documents::saveCategory(std::nullopt, "Permits");
        open();
        list("cmbBus")->setText("Coach 1");
        const QString src = m_dir->path() + "/permit.png";
        QImage img(20, 10, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(src, "PNG"));
        // The responder answers the Browse dialog with the PNG written just above.
        platform::setFileDialogResponder([&](const platform::FileDialogRequest&) { return src; });
        click("btnBrowse");
        list("cmbDoc_Category")->setText("Permits");
        control("txtDoc_Name")->setText("Permit");
        click("btnUpdateDocument");
        // Update Document maps the new document to the loaded bus with map type "Bus", and the
        // tree then lists it by name.
        QCOMPARE(
            db::scalar("SELECT COUNT(*) FROM DocumentMap WHERE MapType = 'Bus' AND MapID = ?", {id}).toInt(),
            1);
        QVERIFY(treeTexts().contains("Permit"));
    }

    void openBusLoadsTheBusWithItsDocuments()
    {
        addBus("Coach 1");
        // Coach 1 is inserted first so that loading the right bus depends on the ID handed over,
        // not on list order.
        const qint64 id = addBus("Coach 2", {{"Model", "X3"}});
        documents::DocumentChange c;
        c.name = "Registration";
        c.categoryId = documents::saveCategory(std::nullopt, "Permits");
        c.fileType = "pdf";
        c.mapType = "Bus";
        c.mapId = id;
        // The document is written straight through the documents module and mapped to Coach 2.
        documents::updateDocument(gDocumentFolder, c);
        fleettest::showTicket(QString::number(id), "");
        m_mdi->item("OpenBus")->trigger();
        m_form = core::Screens::find("frmBusEntry");
        QVERIFY(m_form);
        QCOMPARE(list("cmbBus")->text(), QString("Coach 2"));
        QCOMPARE(control("txtID")->text(), QString::number(id));
        QCOMPARE(control("txtModel")->text(), QString("X3"));
        QVERIFY(treeTexts().contains("Registration"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmBusEntry)

#include "tst_frmbusentry.moc"
