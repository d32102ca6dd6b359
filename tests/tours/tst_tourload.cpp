/*
 * Drives the tour editor through FillForm against a fresh database in each test. It checks what
 * each load puts on screen and in the fields the later save compares with. Each test builds
 * customers, buses, drivers, tours and lines with the tourdata helpers, loads the screen with
 * open(), then calls FillForm with an id, an empty string or text that names no tour. The helpers
 * column and busListChanged read the line grid, whose row 0 is a header, so line k sits in row k.
 * The MessageScript made in init records shown messages, and several tests require that none
 * appear.
 */
#include "TourData.h"
#include "core/Screen.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "tours/FrmRentalEntry.h"
#include "tours/TourScreens.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace tourdata;
using tours::FrmRentalEntry;

// Loading a tour into the editor (FillForm): the header in its order, the
// lines from one statement, the state the save compares with, and the ways
// an id can name no tour; on both database engines.
class TestTourLoad : public QObject {
    Q_OBJECT

    FrmRentalEntry* f = nullptr;
    // Made anew in init and deleted in cleanup, so each test sees only the messages its own
    // actions raised.
    testsupport::MessageScript* msgs = nullptr;

    void open()
    {
        // Each test calls this before touching f; cleanup resets the screens, so every test works
        // on a screen it loaded itself.
        f = core::Screens::load<FrmRentalEntry>("frmRentalEntry");
        QVERIFY(f);
    }

    static QString id(qint64 v) { return QString::number(v); }

    // Collects one grid column for every line row, skipping header row 0; with two lines it
    // returns the texts of rows 1 and 2.
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 1; r < f->vsfgItems->rows(); ++r)
            out << f->vsfgItems->textMatrix(r, col);
        return out;
    }

    // The save's test of whether the list of buses changed since the load.
    bool busListChanged() const
    {
        // Rows after the header are the lines; each one's bus name in column 1 is compared with
        // the name remembered at load for the same position, and value() yields an empty string
        // past the list's end.
        const int lines = f->vsfgItems->rows() - 1;
        for (int r = 1; r <= lines; ++r)
            if (f->vsfgItems->textMatrix(r, 1) != f->OrigBusNames.value(r - 1))
                return true;
        // Names remembered beyond the grid's lines count as a change only when non-empty. Example:
        // had a load of a 3-line tour kept the 25 names of the tour before it, k from 3 to 24
        // would find a name and report a change.
        for (qsizetype k = lines; k < f->OrigBusNames.size(); ++k)
            if (!f->OrigBusNames[k].isEmpty())
                return true;
        return false;
    }

private slots:
    // Registers the tour screens once, before any test loads "frmRentalEntry" by name.
    void initTestCase() { tours::registerScreens(); }

    void init()
    {
        // Every test starts from reset program state, an empty database and a new message record.
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        msgs = new testsupport::MessageScript;
    }

    void cleanup()
    {
        // f is nulled along with the screens reset, so no later test reads this test's screen
        // through a stale pointer.
        core::Screens::reset();
        delete msgs;
        msgs = nullptr;
        f = nullptr;
    }

    void headerFilledInOrder()
    {
        // The customer carries a state, a contact, a phone and e-mail lines. The tour leaves some
        // of these unset and overrides others, so the asserts below tell which fields the tour
        // load overwrites, clears or leaves as the customer gave them.
        const qint64 cust = addCustomer("Guns 'n' Roses", {{"Address1", "1 Customer St"},
                                                           {"State", "TN"},
                                                           {"Contact1", "Cora"},
                                                           {"Phone1", "6155550100"},
                                                           {"Email1a", "a@x.com\nb@x.com"}});
        // Quotes of both kinds in the name and notes, a fractional budget, a zero flag and a fixed
        // entry time check that values come through unchanged and that the labels format the
        // stamps.
        const qint64 t = addTour(cust, "O'Brien's \"Farewell\" Tour", "Contract - Signed",
                                 {{"Address1", "9 Tour Rd"},
                                  {"Zip", "37201"},
                                  {"Contact1", "Tom"},
                                  {"Phone1", "5550100"},
                                  {"Notes", "first line\nsecond 'quoted' line"},
                                  {"TotalTourBudget", 1500.5},
                                  {"IncludedInContract", 1000},
                                  {"ClientResp", 0},
                                  {"AllInclusive", 1},
                                  {"EnteredBy", "amy"},
                                  {"DateEntered", QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0))},
                                  {"Cell1", "6155550199"}});
        open();
        f->FillForm(id(t));

        QCOMPARE(f->txtID->text(), id(t));
        QCOMPARE(f->cmbCustomer->text(), QString("Guns 'n' Roses"));
        QCOMPARE(f->txtAddress1->text(), QString("9 Tour Rd"));
        // The tour has no state of its own: the customer's stays.
        QCOMPARE(f->cmbState->text(), QString("TN"));
        QCOMPARE(f->txtZip->text(), QString("37201"));
        QCOMPARE(f->txtContact1->text(), QString("Tom"));
        QCOMPARE(f->txtPhone1->text(), QString("5550100"));
        // A NULL contact column of the tour empties what the customer copied.
        QCOMPARE(f->txtEmail1a->toPlainText(), QString());
        QCOMPARE(f->txtTour->text(), QString("O'Brien's \"Farewell\" Tour"));
        QCOMPARE(f->OrigTourName, QString("O'Brien's \"Farewell\" Tour"));
        QCOMPARE(f->cmbStatus->text(), QString("Contract - Signed"));
        QCOMPARE(f->LoadedStatus, QString("Contract - Signed"));
        QCOMPARE(f->txtNotes->toPlainText(), QString("first line\nsecond 'quoted' line"));
        // Stored texts keep the values as written: 1500.5 and 1000 as given, and a zero as "0"
        // rather than empty.
        QCOMPARE(f->txtTotalTourBudget->storedText(), QString("1500.5"));
        QCOMPARE(f->txtTotalContract->storedText(), QString("1000"));
        QCOMPARE(f->txtTotalClient->storedText(), QString("0"));
        QVERIFY(f->chkAllInclusive->isChecked());
        // The entry stamp is user, then date and 12-hour time, so 14:30 shows as 2:30:00 PM; with
        // no edit stamp the label still shows the " - " separator.
        QCOMPARE(f->lblEnteredBy->text(), QString("amy - 03/05/2024 2:30:00 PM"));
        QCOMPARE(f->lblEditedBy->text(), QString(" - "));
        QCOMPARE(f->txtCell1->text(), QString("6155550199"));
        QCOMPARE(f->txtCell2->text(), QString());
        // The bus-line editor keeps what the customer choice gave it.
        QCOMPARE(f->txtPickupPhone->text(), QString("6155550100"));
        QCOMPARE(f->txtEndPhone->text(), QString("6155550100"));
        QCOMPARE(f->txtPickupContact->text(), QString("Cora"));
        QVERIFY(!f->IsLoadingTour);
        QVERIFY(msgs->shown().isEmpty());
    }

    // The four totals after a load are the loaded tour's: three as stored,
    // the driver-collect one (not stored) summed from its lines.
    void totalsAreTheLoadedTours_data()
    {
        QTest::addColumn<QVariantList>("driverCollect");
        QTest::addColumn<QString>("driverTotal");
        // Expected driver totals: 300.25 + 99.5 = 399.75; a NULL line adds nothing, leaving 120;
        // with no lines the sum is written as "0.0", unlike the empty text a cleared editor shows.
        QTest::addRow("two lines") << QVariantList{300.25, 99.5} << "399.75";
        QTest::addRow("a NULL line") << QVariantList{QVariant(), 120} << "120";
        QTest::addRow("no lines") << QVariantList{} << "0.0";
    }
    void totalsAreTheLoadedTours()
    {
        QFETCH(QVariantList, driverCollect);
        QFETCH(QString, driverTotal);
        const qint64 cust = addCustomer("Alpha Act");
        const qint64 coach = addBus("Coach A");
        const qint64 first =
            addTour(cust, "First", "Contract - Signed",
                    {{"TotalTourBudget", 900}, {"IncludedInContract", 800}, {"ClientResp", 50}});
        // The first tour's single 777 line would show up as a stale driver total if the second
        // load did not recompute it.
        addLine(first, 1, coach, QDate(2024, 3, 1), QDate(2024, 3, 2), {{"DriverCollect", 777}});
        const qint64 second =
            addTour(cust, "Second", "Contract - Signed",
                    {{"TotalTourBudget", 1500.5}, {"IncludedInContract", 1000}, {"ClientResp", 25}});
        // Line k of the second tour starts and ends on April k and carries the k-th driver-collect
        // value; the no-lines row adds none.
        for (int k = 1; k <= driverCollect.size(); ++k)
            addLine(second, k, coach, QDate(2024, 4, k), QDate(2024, 4, k),
                    {{"DriverCollect", driverCollect[k - 1]}});
        open();
        f->FillForm(id(first));
        QCOMPARE(f->txtTotalDriver->storedText(), QString("777"));
        f->FillForm(id(second));
        QCOMPARE(f->txtTotalTourBudget->storedText(), QString("1500.5"));
        QCOMPARE(f->txtTotalContract->storedText(), QString("1000"));
        QCOMPARE(f->txtTotalClient->storedText(), QString("25"));
        QCOMPARE(f->txtTotalDriver->storedText(), driverTotal);
        // Clearing the editor empties all four.
        f->FillForm(QString());
        for (platform::MaskedEdit* box :
             {f->txtTotalTourBudget, f->txtTotalContract, f->txtTotalDriver, f->txtTotalClient})
            QCOMPARE(box->storedText(), QString());
    }

    void linesAsTheGridShowsThem()
    {
        const qint64 cust = addCustomer("Alpha Act");
        const qint64 coach = addBus("Coach A");
        const qint64 amy = addDriver("amy", 1); // inactive since: the line still names her
        const qint64 t = addTour(cust, "Spring", "Lead");
        addLine(t, 2, coach, QDate(2024, 4, 1), QDate(2024, 4, 3));
        addLine(t, 1, coach, QDate(2024, 3, 1), QDate(2024, 3, 10),
                {{"DriverID", amy},
                 {"TourBudget", 1234.5},
                 {"BusRate", 250},
                 {"BusRateType", "Per Day"},
                 {"BusTotal", 2500},
                 {"BusContract", 1},
                 {"BusDriver", 1},
                 {"DriverContract", 0},
                 {"DriverDriver", 1},
                 {"PriceNotes", "it's\ttabbed"},
                 {"PickupNotes", "gate 4\nask for Sam"},
                 {"Commission", 35},
                 {"Misc4Desc", "last"}});
        open();
        f->FillForm(id(t));

        QCOMPARE(f->vsfgItems->rows(), 3);
        QCOMPARE(column(0), QStringList({"1", "2"}));
        QStringList cells;
        // Reads all 102 cells of row 1, the line with the most fields set.
        for (int c = 0; c < 102; ++c)
            cells << f->vsfgItems->textMatrix(1, c);
        QCOMPARE(cells[1], QString("Coach A"));
        QCOMPARE(cells[2], id(coach));
        QCOMPARE(cells[3], QString("3/1/2024"));
        QCOMPARE(cells[4], QString("3/10/2024"));
        QCOMPARE(cells[5], QString("amy"));
        QCOMPARE(cells[6], id(amy));
        QCOMPARE(cells[7], QString());
        QCOMPARE(cells[8], QString());
        QCOMPARE(cells[9], QString("1234.5"));
        QCOMPARE(cells[10], QString()); // NULL
        // A stored tab stays inside its cell; the cells after it keep their places.
        QCOMPARE(cells[20], QString("it's\ttabbed"));
        QCOMPARE(cells[21], QString("250"));
        QCOMPARE(cells[22], QString("Per Day"));
        QCOMPARE(cells[23], QString("2500"));
        // Each payer column shows one of three words; which flag wins is covered in
        // payerTextFromTheFlags.
        QCOMPARE(cells[24], QString("Contract"));
        QCOMPARE(cells[27], QString("Driver Collect"));
        QCOMPARE(cells[30], QString("Client Resp"));
        QCOMPARE(cells[96], QString("gate 4\nask for Sam"));
        QCOMPARE(cells[97], QString("35"));
        QCOMPARE(cells[101], QString("last"));
        // The display formats come after the rows and change no text.
        QCOMPARE(f->vsfgItems->displayText(1, 9), QString("$1,234.5"));
        // One remembered bus name per line, in grid order.
        QCOMPARE(f->OrigBusNames, QStringList({"Coach A", "Coach A"}));
    }

    void payerTextFromTheFlags_data()
    {
        QTest::addColumn<QVariant>("contract");
        QTest::addColumn<QVariant>("driver");
        QTest::addColumn<QString>("payer");
        const QVariant null;
        // Contract outranks driver, and driver outranks client; a NULL flag counts as unset, so a
        // NULL contract with driver set still yields Driver Collect. AdminClient is 0 in every
        // row, so Client Resp comes only from the other two flags being off or NULL.
        QTest::addRow("both set") << QVariant(1) << QVariant(1) << "Contract";
        QTest::addRow("contract") << QVariant(1) << QVariant(0) << "Contract";
        QTest::addRow("driver") << QVariant(0) << QVariant(1) << "Driver Collect";
        QTest::addRow("null contract, driver") << null << QVariant(1) << "Driver Collect";
        QTest::addRow("neither") << QVariant(0) << QVariant(0) << "Client Resp";
        QTest::addRow("both null") << null << null << "Client Resp";
    }
    void payerTextFromTheFlags()
    {
        QFETCH(QVariant, contract);
        QFETCH(QVariant, driver);
        QFETCH(QString, payer);
        const qint64 t = addTour(addCustomer("Alpha Act"), "Spring", "Lead");
        addLine(t, 1, addBus("Coach A"), QDate(2024, 3, 1), QDate(2024, 3, 2),
                {{"AdminContract", contract}, {"AdminDriver", driver}, {"AdminClient", 0}});
        open();
        f->FillForm(id(t));
        // Column 76 is where this line's Admin flags appear as payer text.
        QCOMPARE(f->vsfgItems->textMatrix(1, 76), payer);
    }

    void nullsInEveryNullableColumn()
    {
        // A tour row with only its id and a NULL customer, and a line with only its keys, leave
        // every other column unset.
        const qint64 t = db::insert("Tour", {{"CustomerID", QVariant()}});
        db::insertRow("TourItems", {{"ID", 1}, {"TourID", t}});
        open();
        f->FillForm(id(t));
        QCOMPARE(f->txtID->text(), id(t));
        QCOMPARE(f->cmbCustomer->listIndex(), -1);
        QCOMPARE(f->cmbStatus->listIndex(), -1);
        QCOMPARE(f->txtTour->text(), QString());
        QCOMPARE(f->txtTotalTourBudget->storedText(), QString());
        QVERIFY(!f->chkAllInclusive->isChecked());
        QCOMPARE(f->lblEnteredBy->text(), QString(" - "));
        QCOMPARE(f->vsfgItems->rows(), 2);
        // These 19 columns read Client Resp when their flags are unset; every other cell of row 1
        // must be empty.
        const QList<int> payerCols = {24, 27, 30, 34, 38, 42, 45, 48, 51, 54,
                                      57, 60, 63, 65, 67, 69, 72, 74, 76};
        for (int c = 1; c < 102; ++c)
            QCOMPARE(f->vsfgItems->textMatrix(1, c),
                     payerCols.contains(c) ? QString("Client Resp") : QString());
        // A line with no bus still gives one remembered name, an empty one.
        QCOMPARE(f->OrigBusNames, QStringList({""}));
        QVERIFY(msgs->shown().isEmpty());
    }

    // Loading a long tour and then a short one leaves no name of the first
    // behind, so saving the short one unchanged finds the bus list unchanged.
    void busNamesReplacedOnEveryLoad()
    {
        const qint64 cust = addCustomer("Alpha Act");
        const qint64 big = addTour(cust, "Big", "Contract - Signed");
        // 25 lines, each on its own bus named with a two-digit number, so the last name is "Coach
        // 25".
        for (int k = 1; k <= 25; ++k)
            addLine(big, k, addBus(QString("Coach %1").arg(k, 2, 10, QChar('0'))), QDate(2024, 1, k),
                    QDate(2024, 1, k));
        const qint64 small = addTour(cust, "Small", "Contract - Signed");
        const qint64 x = addBus("X"), y = addBus("Y");
        addLine(small, 1, y, QDate(2024, 2, 1), QDate(2024, 2, 2));
        addLine(small, 2, x, QDate(2024, 2, 1), QDate(2024, 2, 2));
        addLine(small, 3, y, QDate(2024, 2, 1), QDate(2024, 2, 2));
        open();

        f->FillForm(id(big));
        QCOMPARE(f->OrigBusNames.size(), 25);
        QCOMPARE(f->OrigBusNames.last(), QString("Coach 25"));
        QVERIFY(!busListChanged());
        f->FillForm(id(small));
        QCOMPARE(f->OrigBusNames, QStringList({"Y", "X", "Y"}));
        QVERIFY(!busListChanged());
        // A changed bus is seen.
        f->vsfgItems->setTextMatrix(2, 1, "Y");
        QVERIFY(busListChanged());
        // Clearing the editor also forgets every remembered name.
        f->FillForm(QString());
        QVERIFY(f->OrigBusNames.isEmpty());
    }

    // A long tour loads whole, with as many statements as a short one.
    void longTourLoadsInAFixedNumberOfStatements()
    {
        const qint64 cust = addCustomer("Alpha Act");
        const qint64 coach = addBus("Coach A");
        const qint64 shortTour = addTour(cust, "Short", "Contract - Signed");
        for (int k = 1; k <= 3; ++k)
            addLine(shortTour, k, coach, QDate(2024, 1, 1).addDays(k), QDate(2024, 1, 2).addDays(k));
        const qint64 longTour = addTour(cust, "Long", "Contract - Signed");
        // The 150 inserts are committed together before counting starts; only the statements each
        // FillForm issues are measured.
        db::Transaction tx;
        for (int k = 1; k <= 150; ++k)
            addLine(longTour, k, coach, QDate(2024, 1, 1).addDays(k), QDate(2024, 1, 2).addDays(k));
        tx.commit();
        open();
        // The counter difference around each FillForm gives the statements that load issued.
        quint64 before = db::statementCount();
        f->FillForm(id(shortTour));
        const quint64 forShort = db::statementCount() - before;
        before = db::statementCount();
        f->FillForm(id(longTour));
        const quint64 forLong = db::statementCount() - before;
        QCOMPARE(f->vsfgItems->rows(), 151);
        QCOMPARE(f->vsfgItems->textMatrix(150, 0), QString("150"));
        QCOMPARE(f->OrigBusNames.size(), 150);
        // A 3-line and a 150-line tour cost the same number of statements, at most six, so the
        // count does not grow with the lines.
        QCOMPARE(forLong, forShort);
        QVERIFY(forLong <= 6);
    }

    void emptyIdOnlyClearsTheHeader()
    {
        const qint64 t = addTour(addCustomer("Alpha Act"), "Spring", "Lead");
        addLine(t, 1, addBus("Coach A"), QDate(2024, 3, 1), QDate(2024, 3, 2));
        open();
        f->FillForm(id(t));
        // Text typed into the bus-line editor shows whether the empty-id clear touches that
        // editor.
        f->txtPriceNotes->setText("kept");
        f->FillForm(QString());
        QCOMPARE(f->txtID->text(), QString());
        QCOMPARE(f->txtTour->text(), QString());
        QCOMPARE(f->vsfgItems->rows(), 1);
        QCOMPARE(f->LoadedStatus, QString());
        // The bus-line editor and the remembered name stay.
        QCOMPARE(f->txtPriceNotes->text(), QString("kept"));
        QCOMPARE(f->OrigTourName, QString("Spring"));
        QVERIFY(!f->IsLoadingTour);
    }

    // An id that names no tour, whatever its text, leaves a cleared editor and no message.
    void idNamingNoTourClears_data()
    {
        QTest::addColumn<QString>("tourId");
        QTest::addRow("unknown") << "999999";
        QTest::addRow("letters") << "abc";
        // The last two ids carry statement syntax and a quote; the tour count check below shows no
        // row was removed by them.
        QTest::addRow("statement text") << "1 OR 1=1";
        QTest::addRow("quote") << "1'; DELETE FROM Tour; --";
    }
    void idNamingNoTourClears()
    {
        QFETCH(QString, tourId);
        const qint64 t = addTour(addCustomer("Alpha Act"), "Spring", "Lead");
        addLine(t, 1, addBus("Coach A"), QDate(2024, 3, 1), QDate(2024, 3, 2));
        open();
        f->FillForm(id(t));
        // Unlike the empty id, an id that names no tour also empties this editor and the
        // remembered bus names.
        f->txtPriceNotes->setText("dropped");
        f->FillForm(tourId);
        QCOMPARE(f->txtID->text(), QString());
        QCOMPARE(f->cmbCustomer->listIndex(), -1);
        QCOMPARE(f->vsfgItems->rows(), 1);
        QCOMPARE(f->txtPriceNotes->text(), QString());
        QVERIFY(f->OrigBusNames.isEmpty());
        // The one tour still exists after the bad id.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Tour").toInt(), 1);
        QVERIFY(msgs->shown().isEmpty());
    }

    void chooserLoadsTheChosenTour()
    {
        const qint64 cust = addCustomer("Alpha Act");
        const qint64 spring = addTour(cust, "Spring", "Lead");
        const qint64 winter = addTour(cust, "Winter", "Other");
        open();
        // Choosing in the tour chooser alone loads that tour into the editor.
        f->cmbTour->setCurrentId(id(winter));
        QCOMPARE(f->txtID->text(), id(winter));
        QCOMPARE(f->txtTour->text(), QString("Winter"));
        // A load from elsewhere leaves the chooser as it was.
        f->FillForm(id(spring));
        QCOMPARE(f->txtTour->text(), QString("Spring"));
        QCOMPARE(f->cmbTour->currentId(), id(winter));
    }

    // The invoice list is emptied before the status is set, so a quote loads
    // after a tour with invoices without the status guard refusing it.
    void quoteLoadsAfterATourWithInvoices()
    {
        const qint64 cust = addCustomer("Alpha Act");
        const qint64 signed_ = addTour(cust, "Signed", "Contract - Signed");
        const qint64 quote = addTour(cust, "Quote", "Quote - Active");
        // Only the quote has a stored invoice; the signed tour has none.
        db::insert("Invoice", {{"TourID", quote}, {"CustomerID", cust}, {"InvoiceTotal", 100}});
        open();
        f->FillForm(id(signed_));
        // An invoice row added on screen while the signed tour is shown leaves the grid with more
        // than two rows when the quote load begins.
        f->vsfgInvoices->addItem(QStringList{"7", "1/1/2024", "1/31/2024", "100"}, 1);
        QVERIFY(f->vsfgInvoices->rows() > 2);
        f->FillForm(id(quote));
        // The quote's status is set both on screen and as the loaded status, with no message
        // shown.
        QCOMPARE(f->cmbStatus->text(), QString("Quote - Active"));
        QCOMPARE(f->LoadedStatus, QString("Quote - Active"));
        QVERIFY(msgs->shown().isEmpty());
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestTourLoad)
#include "tst_tourload.moc"
