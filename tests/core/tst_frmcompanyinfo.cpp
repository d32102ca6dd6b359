/*
 * Drives the company settings screen end to end. Before each test, init resets program state,
 * gives a fresh database and opens a main window. The test then loads the form by its screen name,
 * works its controls by object name, and checks the Company table and the global settings a save
 * reloads. MessageScript records the message boxes raised, so each test declares the text and
 * title it expects before the click that raises them. Covered are first-entry defaults, tab order,
 * selection on entry, required fields, the key-press delay rule, how amounts are read, rewriting a
 * stored row and the first-run start-up path, on both database engines.
 */
#include "core/CompanyInfo.h"
#include "core/ConfigFile.h"
#include "core/CoreScreens.h"
#include "core/FrmCompanyInfo.h"
#include "core/Globals.h"
#include "core/MainWindow.h"
#include "core/Screen.h"
#include "core/Startup.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Object names of the sixteen amount boxes. Box i saves into gDefaultRate[i], which
// firstSaveFillsEverySetting checks by giving box i the value 10 + i.
const char* const kAmountBoxes[16] = {
    "txtSatelliteRate", "txtInternetRate", "txtHotelBuyOutRate", "txtSuppliesRate",
    "txtBusWashRate",   "txtLinenRate",    "txtGeneratorRate",   "txtFuelRate",
    "txtEngineRate",    "txtCarpetTotal",  "txtCleaningTotal",   "txtPermitTotal",
    "txtMiscTotal",     "txtDOTRate",      "txtPayrollFeeRate",  "txtAdminFeeRate"};
// Name stems of the eighteen charge types, indexed by the core::ct constants that option()
// receives, so this order must match those constants. Stem plus Contract, Driver or Client names
// one option button.
const char* const kOptionStems[18] = {
    "Satellite", "Internet", "Hotel",  "Supplies", "BusWash", "Linen",      "Generator", "Fuel", "Engine",
    "Carpet",    "Cleaning", "Permit", "Misc",     "DOT",     "PayrollFee", "Admin",     "Bus",  "Driver"};

} // namespace

class TestFrmCompanyInfo : public QObject {
    Q_OBJECT

    core::MDI* m_mdi = nullptr;
    // Set by open() or, on the start-up path, found by screen name.
    core::FrmCompanyInfo* m_form = nullptr;

    // Finds a child of the form by object name, typed as a line edit unless another widget type is
    // given.
    template <class W = QLineEdit>
    W* control(const QString& name)
    {
        return testsupport::control<W>(m_form, name);
    }
    // Builds the button's object name from the stem table; for example, chargeType 7 with "Driver"
    // gives optFuelDriver.
    QRadioButton* option(int chargeType, const char* which)
    {
        return control<QRadioButton>(QStringLiteral("opt%1%2").arg(kOptionStems[chargeType], which));
    }

    // The main window is made active after loading, so that focus moves and simulated Tab presses
    // take effect and can be read back through QApplication::focusWidget.
    void open()
    {
        m_form = core::Screens::load<core::FrmCompanyInfo>("frmCompanyInfo");
        QVERIFY(m_form);
        QApplication::setActiveWindow(m_mdi);
    }
    // The least a save needs: a company name, a state from the list and a key-press delay of 1.5,
    // which passes the check that refuses 0.5.
    void fillRequired()
    {
        control("txtCompany")->setText("Brenlow Coaches");
        control<platform::PickList>("cmbState")->setText("TN");
        control("txtKeyPressDelay")->setText("1.5");
    }
    // The box loses the focus to the next control, as a Tab press does.
    void leave(QWidget* box)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Tab);
    }
    bool closed()
    {
        // Deferred deletions are flushed first, so a form that closed and posted its deletion is
        // really gone when Screens::find looks for it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return core::Screens::find("frmCompanyInfo") == nullptr;
    }
    int companyRows() { return db::scalar("SELECT COUNT(*) FROM Company").toInt(); }

private slots:
    // Registers the core screens once, so Screens::load and Screens::find can resolve
    // "frmCompanyInfo" by name.
    void initTestCase() { core::registerCoreScreens(); }

    // Each test starts from an empty Company table and reset globals; exitWritesNothing relies on
    // this when it expects gCompanyName to stay empty.
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        m_mdi = testsupport::openMainWindow();
    }

    void cleanup()
    {
        testsupport::closeMainWindow();
        m_mdi = nullptr;
    }

    // With no Company row, the form opens blank for first entry. Amounts are empty rather than 0,
    // every charge type is on Contract, no taxable box is checked and no state is chosen; only the
    // tax rate shows 0.00.
    void emptyTableOpensForFirstTimeEntry()
    {
        open();
        QCOMPARE(m_form->windowTitle(), QString("Company Settings"));
        QCOMPARE(m_form->subWindow()->pos(), QPoint(0, 0));
        QCOMPARE(m_form->findChildren<QGroupBox*>().at(0)->title(), QString("Company Setup"));
        QCOMPARE(m_form->findChildren<QGroupBox*>().at(1)->title(), QString("Pricing"));
        QCOMPARE(control<QPushButton>("btnSave")->text(), QString("Save And Close"));
        QCOMPARE(control<QPushButton>("btnExit")->text(), QString("Exit"));
        QCOMPARE(control("txtTaxRate")->text(), QString("0.00"));
        for (const char* box : {"txtCompany", "txtAddress1", "txtAddress2", "txtCity", "txtZip", "txtWebsite",
                                "txtEmail", "txtKeyPressDelay"})
            QCOMPARE(control(box)->text(), QString());
        auto* state = control<platform::PickList>("cmbState");
        QCOMPARE(state->listIndex(), -1);
        // The state list holds one entry per State row.
        QCOMPARE(state->listCount(), int(db::scalar("SELECT COUNT(*) FROM State").toInt()));
        QCOMPARE(state->itemText(0), QString("AB")); // in code order
        for (const char* box : kAmountBoxes)
            QCOMPARE(control<platform::MaskedEdit>(box)->storedText(), QString());
        for (int c = 0; c < 18; ++c) {
            QVERIFY(option(c, "Contract")->isChecked());
            QCOMPARE(option(c, "Driver")->text(), QString("Driver Collect"));
            QCOMPARE(option(c, "Client")->text(), QString("Client Resp."));
        }
        for (int i = 0; i < 18; ++i) {
            auto* tax = control<QCheckBox>("chkTax" + QString::number(i));
            QCOMPARE(tax->text(), QString("Taxable"));
            QVERIFY(!tax->isChecked());
        }
    }

    // The delay is filled in first because leaving its box empty is refused and keeps the focus
    // there, which would stall this walk. The 100-step bound ends the loop if btnExit is never
    // reached.
    void focusRunsThroughTheRowsInTheirOrder()
    {
        open();
        control("txtKeyPressDelay")->setText("2");
        control("txtCompany")->setFocus();
        QStringList visited{"txtCompany"};
        for (int i = 0; i < 100 && visited.last() != "btnExit"; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        // An option triple is one stop: its chosen option.
        QCOMPARE(visited.mid(0, 16),
                 (QStringList{"txtCompany", "txtAddress1", "txtAddress2", "txtCity", "cmbState", "txtZip",
                              "txtPhone", "txtFax", "txtWebsite", "txtEmail", "txtKeyPressDelay",
                              "optBusContract", "chkTax0", "optDriverContract", "chkTax1", "txtDOTRate"}));
        const int carpet = visited.indexOf("txtCarpetTotal");
        QVERIFY(visited.indexOf("txtMiscTotal") < carpet);
        QCOMPARE(visited.mid(carpet, 3), (QStringList{"txtCarpetTotal", "optCarpetContract", "chkTax12"}));
        // There are 66 stops from txtCompany to btnExit inclusive; adding or dropping a control in
        // the chain changes this count.
        QCOMPARE(visited.size(), 66);
        QCOMPARE(visited.mid(visited.size() - 3), (QStringList{"txtTaxRate", "btnSave", "btnExit"}));
    }

    void onlyTheAddressBlockSelectsItsTextOnEntry()
    {
        // Text goes into each box first so there is something to select. Of the stops listed, only
        // City and Phone select it all on entry.
        open();
        control("txtCity")->setText("Nashville");
        control("txtKeyPressDelay")->setText("2");
        control<platform::MaskedEdit>("txtPhone")->setStoredText("6155551234");
        control<platform::MaskedEdit>("txtDOTRate")->setStoredText("30");
        control("txtTaxRate")->setText("7");
        const QList<std::pair<const char*, bool>> stops{{"txtCity", true},
                                                        {"txtPhone", true},
                                                        {"txtKeyPressDelay", false},
                                                        {"txtDOTRate", false},
                                                        {"txtTaxRate", false}};
        for (const auto& [name, selects] : stops) {
            QLineEdit* box = control(name);
            QWidget* before = box->previousInFocusChain();
            // Walks back past controls that take no Tab focus or are hidden, to the real previous
            // stop, so the Tab press below lands on the box.
            while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible())
                before = before->previousInFocusChain();
            before->setFocus();
            // Clears any selection left over, so a selection seen after entry can only come from
            // the focus change.
            box->deselect();
            QTest::keyClick(before, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), box);
            // Pending events run before the check, so a selection made from a queued call after
            // the focus change is counted.
            QCoreApplication::processEvents();
            QVERIFY2(box->hasSelectedText() == selects, name);
        }
    }

    void requiredFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("refused");
        QTest::addRow("no name") << ""
                                 << "TN" << true;
        QTest::addRow("no state") << "Brenlow"
                                  << "" << true;
        QTest::addRow("neither") << ""
                                 << "" << true;
        // A name of blanks passes: the required check looks for empty text, not for trimmed text.
        QTest::addRow("name of blanks") << "   "
                                        << "TN" << false;
    }
    void requiredFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(bool, refused);
        open();
        control("txtCompany")->setText(name);
        control<platform::PickList>("cmbState")->setText(state);
        control("txtKeyPressDelay")->setText("1");
        // A refused save must raise exactly this text and title. The form then stays open, nothing
        // is written and the typed name is kept.
        testsupport::MessageScript msgs;
        if (refused)
            msgs.expect("Name and State Required.", "Required Fields");
        control<QPushButton>("btnSave")->click();
        QCOMPARE(companyRows(), refused ? 0 : 1);
        QCOMPARE(closed(), !refused);
        if (refused) {
            // The required-field message carries no icon.
            QCOMPARE(msgs.shown().at(0).icon, platform::MsgIcon::None);
            QCOMPARE(control("txtCompany")->text(), name);
        }
    }

    void enterPressesSaveAndClose_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addRow("text box") << "txtCity";
        QTest::addRow("state list") << "cmbState";
        QTest::addRow("amount box") << "txtFuelRate";
        QTest::addRow("taxable box") << "chkTax3";
    }
    // Return acts as Save And Close from a text box, the state list, an amount box or a check box
    // alike. It is refused first for missing fields, then saves once they are filled.
    void enterPressesSaveAndClose()
    {
        QFETCH(QString, box);
        open();
        QWidget* focus = control<QWidget>(box);
        testsupport::MessageScript msgs;
        msgs.expect("Name and State Required.", "Required Fields");
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        QVERIFY(msgs.allMet());
        fillRequired();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        QCOMPARE(companyRows(), 1);
    }

    // The state list takes no search of several letters: each typed letter
    // jumps to the first code beginning with it.
    void stateListJumpsByOneLetter_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("chosen");
        QTest::addRow("one letter") << "t"
                                    << "TN";
        QTest::addRow("capital") << "N"
                                 << "NB";
        // Each key is a separate jump: n lands on the first N code, then v on VA. Capital and
        // small letters match alike, and a letter no code begins with (x after t) leaves the
        // choice where it was.
        QTest::addRow("second letter on its own") << "nv"
                                                  << "VA";
        QTest::addRow("no code begins with it") << "tx"
                                                << "TN";
    }
    void stateListJumpsByOneLetter()
    {
        QFETCH(QString, keys);
        QFETCH(QString, chosen);
        gKeyPressDelay = 60; // long enough that the keys would join one search elsewhere
        open();
        auto* state = control<platform::PickList>("cmbState");
        state->setFocus();
        QTest::keyClicks(state, keys);
        QCOMPARE(state->text(), chosen);
    }

    void delayCheckedOnLeavingTheBox_data()
    {
        QTest::addColumn<QString>("delay");
        QTest::addColumn<bool>("refused");
        // Values below 1, empty text and non-numeric text are refused; 1 and 2.5 pass.
        QTest::addRow("0.5") << "0.5" << true;
        QTest::addRow("0") << "0" << true;
        QTest::addRow("empty") << "" << true;
        QTest::addRow("not a number") << "soon" << true;
        QTest::addRow("1") << "1" << false;
        QTest::addRow("2.5") << "2.5" << false;
    }
    void delayCheckedOnLeavingTheBox()
    {
        QFETCH(QString, delay);
        QFETCH(bool, refused);
        open();
        QLineEdit* box = control("txtKeyPressDelay");
        box->setText(delay);
        testsupport::MessageScript msgs;
        if (refused)
            msgs.expect("Quantity must be greater than 0.", "Invalid Entry");
        // A refusal keeps the focus in the box, while an accepted value lets Tab move on. In both
        // cases the typed text is not rewritten.
        leave(box);
        QVERIFY(msgs.allMet());
        QCOMPARE(QApplication::focusWidget() == box, refused);
        QCOMPARE(box->text(), delay); // kept as typed
    }

    // Save repeats the delay check even when the box was never left. Nothing is written, the form
    // stays open and the focus returns to the delay box.
    void delayCheckedAgainOnSave()
    {
        open();
        fillRequired();
        control("txtKeyPressDelay")->setText("0.5");
        testsupport::MessageScript msgs;
        msgs.expect("Quantity must be greater than 0.", "Invalid Entry");
        control<QPushButton>("btnSave")->click();
        QCOMPARE(companyRows(), 0);
        QVERIFY(!closed());
        QCOMPARE(QApplication::focusWidget(), control("txtKeyPressDelay"));
    }

    // Amounts take the number at the start of the text: 1,250 stops at the comma and gives 1, and
    // $12 has no leading number and gives 0. Text that is not wholly a number is shown as typed,
    // while numbers show as currency with negatives in parentheses. The same text goes into the
    // plain tax-rate box to show both kinds of box read it alike.
    void amountsAreReadByTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addRow("decimal") << "12.5" << 12.5 << "$12.50";
        QTest::addRow("thousands separator") << "1,250" << 1.0 << "1,250";
        QTest::addRow("dollar sign") << "$12" << 0.0 << "$12";
        QTest::addRow("empty") << "" << 0.0 << "";
        QTest::addRow("negative") << "-40" << -40.0 << "($40.00)";
    }
    void amountsAreReadByTheLeadingNumber()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        open();
        fillRequired();
        auto* fuel = control<platform::MaskedEdit>("txtFuelRate");
        fuel->setStoredText(typed);
        QCOMPARE(fuel->displayText(), shown);
        control("txtTaxRate")->setText(typed);
        control<QPushButton>("btnSave")->click();
        // The dereference takes for granted that the save above wrote a row for ReadCompanyRow to
        // return.
        const db::Row row = *core::ReadCompanyRow();
        QCOMPARE(row.number("FuelRate"), stored);
        QCOMPARE(row.number("TaxRate"), stored);
        QCOMPARE(row.number("SatelliteRate"), 0.0); // left empty
    }

    // Fills every field and sets a mix of payers and tax flags, then checks the globals reloaded
    // from the saved row.
    void firstSaveFillsEverySetting()
    {
        open();
        fillRequired();
        control("txtAddress1")->setText("1 Music Row");
        control("txtAddress2")->setText("Suite 2");
        control("txtCity")->setText("Nashville");
        control("txtZip")->setText("37203");
        control<platform::MaskedEdit>("txtPhone")->setStoredText("6155551234");
        control<platform::MaskedEdit>("txtFax")->setStoredText("6155554321");
        control("txtWebsite")->setText("example.com");
        control("txtEmail")->setText("office@example.com");
        control("txtTaxRate")->setText("7.25");
        for (int i = 0; i < 16; ++i)
            control<platform::MaskedEdit>(kAmountBoxes[i])->setStoredText(QString::number(10 + i));
        option(core::ctFuel, "Driver")->setChecked(true);
        option(core::ctHotelBuyOut, "Client")->setChecked(true);
        option(core::ctDriver, "Driver")->setChecked(true);
        for (int i : {0, 3, 12})
            control<QCheckBox>("chkTax" + QString::number(i))->setChecked(true);

        control<QPushButton>("btnSave")->click();
        QVERIFY(closed());
        QCOMPARE(companyRows(), 1);
        QCOMPARE(gCompanyName, QString("Brenlow Coaches"));
        QCOMPARE(gCompanyAddress1, QString("1 Music Row"));
        QCOMPARE(gCompanyAddress2, QString("Suite 2"));
        QCOMPARE(gCompanyCity, QString("Nashville"));
        QCOMPARE(gCompanyState, QString("TN"));
        QCOMPARE(gCompanyZip, QString("37203"));
        QCOMPARE(gCompanyPhone, QString("6155551234")); // as typed, not as shown
        QCOMPARE(gCompanyFax, QString("6155554321"));
        QCOMPARE(gCompanyWebsite, QString("example.com"));
        QCOMPARE(gCompanyEmail, QString("office@example.com"));
        QCOMPARE(gKeyPressDelay, 1.5);
        QCOMPARE(gTaxRate, 7.25);
        // The QB factor has no box on the form, yet the save leaves it at 0.9.
        QCOMPARE(gQBFactor, 0.9);
        for (int i = 0; i < 16; ++i)
            QCOMPARE(gDefaultRate[size_t(i)], double(10 + i));
        for (int c = 0; c < 18; ++c) {
            // The stored payer text for the client option is "Client Resp", without the trailing
            // dot its button label shows.
            const QString expected = c == core::ctFuel || c == core::ctDriver ? "Driver Collect"
                                     : c == core::ctHotelBuyOut               ? "Client Resp"
                                                                              : "Contract";
            QCOMPARE(gDefaultPayer[size_t(c)], expected);
        }
        // Flags follow the taxable boxes' numbering: boxes 0, 3 and 12 were checked.
        for (int i = 0; i < 18; ++i)
            QCOMPARE(gTaxable[size_t(i)], i == 0 || i == 3 || i == 12);
        // A column the form doesn't show stays NULL on the first insert.
        QVERIFY(db::selectFirst("SELECT * FROM Company")->isNull("EmailServer"));
    }

    void storedRowIsShownAndRewritten()
    {
        // A hand-made row with a NULL city and payer, an older payer wording, no Internet payer
        // and a tax flag of 7, plus e-mail settings the form doesn't show.
        db::Values v{{"Name", "Old Name"},
                     {"State", "CA"},
                     {"City", QVariant()},
                     {"KeyPressDelay", 2.0},
                     {"TaxRate", 8.5},
                     {"CarpetTotal", 12.5},
                     {"DOTRate", 30.0},
                     {"SatelliteContract", "Driver Collect"},
                     {"FuelContract", "Driver"},
                     {"BusContract", QVariant()},
                     {"DriverContract", "Contract"},
                     {"Tax12", 1},
                     {"Tax15", 0},
                     {"Tax2", 7},
                     {"EmailServer", "mail.example.com"},
                     {"EmailServerPassword", "kept"}};
        const qint64 id = db::insert("Company", v);
        open();
        QCOMPARE(control("txtCompany")->text(), QString("Old Name"));
        QCOMPARE(control<platform::PickList>("cmbState")->text(), QString("CA"));
        QCOMPARE(control("txtCity")->text(), QString());
        // Stored numbers show without padding in plain boxes, 2.0 as 2 and 8.5 as 8.5, while the
        // amount box shows currency.
        QCOMPARE(control("txtKeyPressDelay")->text(), QString("2"));
        QCOMPARE(control("txtTaxRate")->text(), QString("8.5"));
        QCOMPARE(control<platform::MaskedEdit>("txtCarpetTotal")->storedText(), QString("12.5"));
        QCOMPARE(control<platform::MaskedEdit>("txtCarpetTotal")->displayText(), QString("$12.50"));
        QCOMPARE(control<platform::MaskedEdit>("txtMiscTotal")->storedText(), QString());
        QVERIFY(option(core::ctSatellite, "Driver")->isChecked());
        QVERIFY(option(core::ctFuel, "Client")->isChecked()); // an older wording
        QVERIFY(option(core::ctBus, "Client")->isChecked());  // NULL
        QVERIFY(option(core::ctDriver, "Contract")->isChecked());
        // The row gives no Internet payer; like "Driver" and NULL, this selects the client option.
        QVERIFY(option(core::ctInternet, "Client")->isChecked());
        QVERIFY(control<QCheckBox>("chkTax12")->isChecked()); // the "Flights/Other" row
        QVERIFY(!control<QCheckBox>("chkTax15")->isChecked());
        QVERIFY(control<QCheckBox>("chkTax2")->isChecked()); // any non-zero value

        control("txtCompany")->setText("New Name");
        control<QPushButton>("btnSave")->click();
        // Save updates the existing row, so the count stays at one and the row is still found by
        // its ID.
        QCOMPARE(companyRows(), 1);
        const db::Row row = *db::selectFirst("SELECT * FROM Company WHERE ID = ?", {id});
        QCOMPARE(row.text("Name"), QString("New Name"));
        // Payers are rewritten in the current wording: the older "Driver" and the NULL both come
        // back as Client Resp, and the tax flag 7 comes back as 1.
        QCOMPARE(row.text("FuelContract"), QString("Client Resp"));
        QCOMPARE(row.text("BusContract"), QString("Client Resp"));
        QCOMPARE(row.text("SatelliteContract"), QString("Driver Collect"));
        QCOMPARE(row.integer("Tax2"), qint64(1));
        QCOMPARE(row.integer("Tax12"), qint64(1));
        QCOMPARE(row.integer("Tax15"), qint64(0));
        QCOMPARE(row.text("City"), QString());
        QCOMPARE(row.number("CarpetTotal"), 12.5);
        // Columns the form doesn't show keep their stored values through the update.
        QCOMPARE(row.text("EmailServer"), QString("mail.example.com"));
        QCOMPARE(row.text("EmailServerPassword"), QString("kept"));
        QCOMPARE(gCompanyName, QString("New Name"));
    }

    // A stored state that is not in the list leaves no choice selected. Saving is then refused as
    // if no state were given, and the stored XX survives.
    void stateMissingFromTheListIsAskedFor()
    {
        db::insert("Company", {{"Name", "Brenlow"}, {"State", "XX"}, {"KeyPressDelay", 1.0}});
        open();
        QCOMPARE(control<platform::PickList>("cmbState")->listIndex(), -1);
        testsupport::MessageScript msgs;
        msgs.expect("Name and State Required.", "Required Fields");
        control<QPushButton>("btnSave")->click();
        QCOMPARE(db::scalar("SELECT State FROM Company").toString(), QString("XX"));
    }

    // The CompanyInfo menu command opens the screen for a user granted "Company Info" once the
    // menu is unlocked.
    void setupCommandOpensTheScreen()
    {
        testsupport::loginAs("User", {"Company Info"});
        m_mdi->unlockMenu();
        m_mdi->item("CompanyInfo")->trigger();
        QVERIFY(core::Screens::find<core::FrmCompanyInfo>("frmCompanyInfo"));
    }

    // Exit closes without a message, leaves the stored name unchanged and loads no globals, so
    // gCompanyName stays empty.
    void exitWritesNothing()
    {
        db::insert("Company", {{"Name", "Brenlow"}, {"State", "TN"}, {"KeyPressDelay", 1.0}});
        open();
        control("txtCompany")->setText("Changed");
        testsupport::MessageScript msgs; // no message either
        control<QPushButton>("btnExit")->click();
        QVERIFY(closed());
        QCOMPARE(db::scalar("SELECT Name FROM Company").toString(), QString("Brenlow"));
        QCOMPARE(gCompanyName, QString());
    }

    void firstRunOpensSettingsBesideTheLogin()
    {
        if (testsupport::onPostgreSQL())
            QSKIP("start-up opens its own connection from config.txt; the SQLite run covers it");
        // The main window from init is deleted so that StartUp builds its own, which is then taken
        // as m_mdi for cleanup to close.
        delete m_mdi;
        m_mdi = nullptr;
        QTemporaryDir dir;
        QFile f(dir.filePath("config.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A config file with a header line, a Connection line naming the current test database and
        // twelve further label/value lines; StartUp is pointed at this file below.
        QByteArray text =
            "\"Zelvanto\"\n\"Connection\",\"" + testsupport::currentConnectionString().toUtf8() + "\"\n";
        for (int i = 0; i < 12; ++i)
            text += "\"Label\",\"Value\"\n";
        f.write(text);
        f.close();
        core::setConfigFilePath(f.fileName());
        // The single-instance name carries the process id, so concurrent runs don't block each
        // other; it is released at the end.
        core::setSingleInstanceName(
            QStringLiteral("zelvanto-settings-test-%1.lock").arg(QCoreApplication::applicationPid()));

        testsupport::MessageScript msgs;
        QVERIFY(core::StartUp());
        m_mdi = core::MDI::instance();
        QVERIFY(core::Screens::find("frmLogin"));
        m_form = core::Screens::find<core::FrmCompanyInfo>("frmCompanyInfo");
        QVERIFY(m_form);
        // With an empty Company table, start-up opens the settings screen beside the login, two
        // subwindows in all. The QB factor stays 0 until the first save.
        QCOMPARE(m_mdi->mdiArea()->subWindowList().size(), 2);
        QCOMPARE(gQBFactor, 0.0);
        fillRequired();
        control<QPushButton>("btnSave")->click();
        QVERIFY(closed());
        QCOMPARE(gCompanyName, QString("Brenlow Coaches"));
        QCOMPARE(gDefaultPayer[core::ctBus], QString("Contract"));
        QCOMPARE(gQBFactor, 0.9);
        QVERIFY(core::Screens::find("frmLogin")); // the login still waits
        core::releaseSingleInstance();
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestFrmCompanyInfo)
#include "tst_frmcompanyinfo.moc"
