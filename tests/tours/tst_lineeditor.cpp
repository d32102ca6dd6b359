/*
 * Drives the tour editor's bus-line boxes the way a user would and checks what the repricing
 * writes back. open() loads the rental screen and moves to its second tab, and type() focuses,
 * selects and types into a box so that each edit fires the editor's own handlers. computedTexts()
 * snapshots every derived figure so that two states can be compared as a whole. init() gives each
 * test a fresh database, Contract as every default payer and a message recorder that cleanup()
 * frees, along with the screens.
 */
#include "PricingCases.h"
#include "core/Globals.h"
#include "core/Screen.h"
#include "invoicing/TourLineColumns.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "tours/FrmRentalEntry.h"
#include "tours/TourScreens.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace tours;

// The bus-line editor of the tour editor: pricing through its boxes, the
// company defaults, the bus and rate-type choices and the focus chain.
class TestLineEditor : public QObject {
    Q_OBJECT

    FrmRentalEntry* f = nullptr;
    // Records the message boxes the screen shows; oddTextsPriceByTheLeadingNumber checks it stays
    // empty.
    testsupport::MessageScript* msgs = nullptr;

    // Tests must call this before touching f; a window that never becomes active fails the test
    // here rather than later at a focus check.
    void open()
    {
        f = core::Screens::load<FrmRentalEntry>("frmRentalEntry");
        QVERIFY(f);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->SSTab1->setCurrentIndex(1);
    }

    // Types into a box as a user does: focus, select what is there, type.
    static void type(QLineEdit* box, const QString& text)
    {
        // Tab-reason focus matches how a user reaches the box, so focus-driven behaviour such as
        // the day boxes' select-all runs as it would in use.
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
        // With the old text selected, typing replaces it, and Delete clears it when the new text
        // is empty.
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Delete);
        else
            QTest::keyClicks(box, text);
    }

    // Any payer other than Contract or DriverCollect maps to the client option.
    QRadioButton* option(Charge c, Payer p) const
    {
        return p == Payer::Contract        ? f->payer[c].contract
               : p == Payer::DriverCollect ? f->payer[c].driver
                                           : f->payer[c].client;
    }

    // Every text the repricing writes.
    QStringList computedTexts() const
    {
        // Positions 0 to 5 are the day and month figures and positions 6 onward are the per-charge
        // totals, in charge order, followed by the bus and tour sums;
        // oddTextsPriceByTheLeadingNumber patches entries by these positions.
        QStringList out{f->txtTourDays->text(), f->txtBilledDays->text(), f->txtBilledMonths->text(),
                        f->txtBusDays->text(),  f->txtSatDays->text(),    f->txtIntDays->text()};
        for (size_t c = 0; c < ChargeCount; ++c)
            out << f->totalBox[c]->storedText();
        for (platform::MaskedEdit* box :
             {f->txtBusBudget, f->txtBusContract, f->txtBusDriver, f->txtBusClient, f->txtTotalTourBudget,
              f->txtTotalContract, f->txtTotalDriver, f->txtTotalClient})
            out << box->storedText();
        return out;
    }

private slots:
    void initTestCase() { tours::registerScreens(); }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // Every charge starts paid by the contract, so payerOptionsMoveTotals sees both charges in
        // the contract sum until it clicks other payers.
        gDefaultPayer.fill("Contract");
        msgs = new testsupport::MessageScript;
    }

    void cleanup()
    {
        core::Screens::reset();
        delete msgs;
        msgs = nullptr;
        f = nullptr;
    }

    // Adds one data row per shared pricing case, named after the case, so a failure shows which
    // worked line broke.
    void workedLinesThroughTheBoxes_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < pricingcases::cases().size(); ++i)
            QTest::addRow("%s", pricingcases::cases()[i].name) << int(i);
    }
    void workedLinesThroughTheBoxes()
    {
        // Fields are entered in order: dates first, then day and mile boxes, rate type, rates,
        // typed totals and payers, so each later step is priced on the days already set.
        QFETCH(int, index);
        const pricingcases::Case& c = pricingcases::cases()[size_t(index)];
        open();
        f->dtStart->setDate(c.start);
        f->dtEnd->setDate(c.end);
        type(f->txtDiscountDays, c.discountDays);
        type(f->txtTravelIn, c.travelIn);
        type(f->txtTravelOut, c.travelOut);
        type(f->txtTotalMiles, c.totalMiles);
        f->cmbBusRateType->setText(c.busRateType);
        for (const auto& [charge, text] : c.rates)
            type(f->rateBox[charge], text);
        for (const auto& [charge, text] : c.entered)
            type(f->totalBox[charge], text);
        for (const auto& [charge, payer] : c.payers)
            option(charge, payer)->click();

        // Each expected figure comes from the case table; expectedTotal derives the per-charge
        // totals from the case.
        QCOMPARE(f->txtTourDays->text(), c.tourDays);
        QCOMPARE(f->txtBilledDays->text(), c.billedDays);
        QCOMPARE(f->txtBilledMonths->text(), c.billedMonths);
        for (size_t k = 0; k < ChargeCount; ++k)
            QCOMPARE(f->totalBox[k]->storedText(), pricingcases::expectedTotal(c, Charge(k)));
        QCOMPARE(f->txtBusBudget->storedText(), c.budget);
        QCOMPARE(f->txtBusContract->storedText(), c.contract);
        QCOMPARE(f->txtBusDriver->storedText(), c.driverCollect);
        QCOMPARE(f->txtBusClient->storedText(), c.client);
        // The line in the editor is not yet part of the tour.
        QCOMPARE(f->txtTotalTourBudget->storedText(), QString("0.0"));
    }

    // Each row pairs a text with the number it should price as: "7x" reads as 7, "1,250" stops at
    // the comma and reads 1, "$12" and "abc" read 0, and " 2 5" reads 25 because the spaces are
    // dropped.
    void oddTextsPriceByTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("readAs");
        QTest::addRow("letters") << "abc"
                                 << "0";
        QTest::addRow("grouping") << "1,250"
                                  << "1";
        QTest::addRow("dollar sign") << "$12"
                                     << "0";
        QTest::addRow("number then letters") << "7x"
                                             << "7";
        QTest::addRow("spaces") << " 2 5"
                                << "25";
    }
    void oddTextsPriceByTheLeadingNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, readAs);
        open();
        // Twenty-one billed days and 300 miles give every charge a nonzero base, so a misread
        // number changes some total.
        f->dtEnd->setDate(f->dtStart->date().addDays(20));
        type(f->txtTotalMiles, "300");
        QList<QLineEdit*> boxes{f->txtDiscountDays, f->txtTravelIn, f->txtTravelOut, f->txtBusDays,
                                f->txtSatDays,      f->txtIntDays,  f->txtTotalMiles};
        for (size_t c = 0; c < ChargeCount; ++c) {
            // Charges with a rate box get rate 10 and are probed through that box; the others are
            // probed through their typed total box.
            if (f->rateBox[c])
                f->rateBox[c]->setStoredText("10");
            boxes << (f->rateBox[c] ? f->rateBox[c] : f->totalBox[c]);
        }
        for (QLineEdit* box : boxes) {
            const QString before = box->text();
            // The clean number is typed first to capture the expected figures, then the odd text,
            // and the two snapshots must match.
            type(box, readAs);
            const QStringList expected = computedTexts();
            type(box, typed);
            QCOMPARE(box->text(), typed);
            QStringList actual = computedTexts();
            // A per-charge day box shows what was typed; everything else as for the number.
            const qsizetype at = QList<QLineEdit*>{f->txtBusDays, f->txtSatDays, f->txtIntDays}.indexOf(box);
            if (at >= 0)
                actual[3 + at] = readAs;
            for (size_t c = 0; c < ChargeCount; ++c)
                if (box == f->totalBox[c])
                    actual[6 + qsizetype(c)] = readAs;
            QVERIFY2(actual == expected, qPrintable(box->objectName()));
            // Restores the box so the next box is probed against the same line.
            type(box, before);
        }
        QVERIFY(msgs->shown().isEmpty());
    }

    void billedFiguresCopyDownUntilOverridden()
    {
        open();
        f->dtStart->setDate(QDate(2025, 1, 1));
        // 1 to 10 January counts as 10 days, start and end both included, and each day box copies
        // that count.
        f->dtEnd->setDate(QDate(2025, 1, 10));
        for (QLineEdit* box : {static_cast<QLineEdit*>(f->txtBusDays), static_cast<QLineEdit*>(f->txtSatDays),
                               static_cast<QLineEdit*>(f->txtIntDays)})
            QCOMPARE(box->text(), QString("10"));
        for (QLineEdit* box : {f->txtBusMonths, f->txtSatMonths, f->txtIntMonths})
            QCOMPARE(box->text(), QString("0.32"));

        // With 3 bus days, bus is 3 × 100 = 300 and DOT follows the bus days, 3 × 10 = 30, while
        // satellite keeps its own 10 days, 10 × 5 = 50.
        type(f->rateBox[chBus], "100");
        type(f->rateBox[chDOT], "10");
        type(f->rateBox[chSatellite], "5");
        type(f->txtBusDays, "3");
        QCOMPARE(f->totalBox[chBus]->storedText(), QString("300"));
        QCOMPARE(f->totalBox[chDOT]->storedText(), QString("30"));
        QCOMPARE(f->totalBox[chSatellite]->storedText(), QString("50"));
        // Other edits keep the typed count ...
        type(f->rateBox[chBus], "200");
        // A rate change reprices with the typed 3 days, so the bus total is 3 × 200 = 600.
        QCOMPARE(f->txtBusDays->text(), QString("3"));
        QCOMPARE(f->totalBox[chBus]->storedText(), QString("600"));
        // ... until the billed days change.
        f->dtEnd->setDate(QDate(2025, 1, 12));
        // Moving the end date to 12 January overwrites the typed count with 12 days and bus
        // becomes 12 × 200 = 2400.
        QCOMPARE(f->txtBusDays->text(), QString("12"));
        QCOMPARE(f->totalBox[chBus]->storedText(), QString("2400"));
        QCOMPARE(f->txtBusMonths->text(), QString("0.39"));
    }

    void dayBoxesSelectTheirTextOnFocus()
    {
        open();
        // Eleven days after the start date gives a billed count of 12.
        f->dtEnd->setDate(f->dtStart->date().addDays(11));
        for (platform::SelectAllLineEdit* box : {f->txtBusDays, f->txtSatDays, f->txtIntDays}) {
            // Focus moves away first so each day box receives a fresh focus-in.
            f->txtDiscountDays->setFocus(Qt::TabFocusReason);
            box->setFocus(Qt::TabFocusReason);
            QCOMPARE(box->selectedText(), QString("12"));
        }
    }

    // A spread of boxes across the tabs, both masked and plain, none of which should select its
    // text when it is entered.
    void otherBoxesKeepTheirTextUnselectedOnEntry_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"txtDiscountDays", "txtTravelIn", "txtTotalMiles", "txtDriverRate", "txtPermitTotal",
              "txtMiscDesc", "txtCommission", "txtPickupCity", "txtTour", "txtAddress1"})
            QTest::addRow("%s", name) << QString(name);
    }
    void otherBoxesKeepTheirTextUnselectedOnEntry()
    {
        QFETCH(QString, name);
        open();
        auto* box = testsupport::control<QLineEdit>(f, name);
        // Masked boxes take the value through setStoredText so the mask formats it; plain boxes
        // take it directly.
        if (auto* masked = qobject_cast<platform::MaskedEdit*>(box))
            masked->setStoredText("12");
        else
            box->setText("12");
        // Switches to the tab that holds the box, since a box on a hidden tab cannot take focus.
        for (int i = 0; i < f->SSTab1->count(); ++i)
            if (f->SSTab1->widget(i)->isAncestorOf(box))
                f->SSTab1->setCurrentIndex(i);
        for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason}) {
            f->txtBusDays->setFocus(reason);
            box->setFocus(reason);
            QVERIFY(box->hasFocus());
            // Lets queued events run so that any deferred selection would show before the check.
            QTest::qWait(0);
            QCOMPARE(box->displayText(), QString("12"));
            QCOMPARE(box->selectedText(), QString());
        }
        // The day boxes still select theirs.
        f->txtBusDays->setFocus(Qt::TabFocusReason);
        QTest::qWait(0);
        QCOMPARE(f->txtBusDays->selectedText(), f->txtBusDays->text());
    }

    // Down moves focus from the bus rate to the driver rate but must not select the driver rate's
    // 300.
    void downArrowLeavesTheNextBoxUnselected()
    {
        open();
        f->rateBox[chDriver]->setStoredText("300");
        f->rateBox[chBus]->setFocus(Qt::TabFocusReason);
        // The move happens on key release, so only a release is sent.
        QTest::keyRelease(f->rateBox[chBus], Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), f->rateBox[chDriver]);
        QTest::qWait(0);
        QCOMPARE(f->rateBox[chDriver]->selectedText(), QString());
    }

    // 15 January to 10 April is 86 days, so bus per day is 3000 × 86 = 258000.
    void perMonthRateTypeFollowsAndReprices()
    {
        open();
        f->dtStart->setDate(QDate(2025, 1, 15));
        f->dtEnd->setDate(QDate(2025, 4, 10));
        type(f->rateBox[chBus], "3000");
        type(f->rateBox[chDOT], "100");
        type(f->rateBox[chDriver], "100");
        QCOMPARE(f->totalBox[chBus]->storedText(), QString("258000"));
        // Switching bus to Per Month carries DOT, satellite and internet with it; bus becomes 3000
        // × 2.88 = 8640 and DOT 100 × 2.88 = 288, while the driver stays per day at 100 × 86 =
        // 8600.
        f->cmbBusRateType->setListIndex(1);
        for (platform::PickList* list : {f->cmbDOTRateType, f->cmbSatelliteRateType, f->cmbInternetRateType})
            QCOMPARE(list->text(), QString("Per Month"));
        QCOMPARE(f->totalBox[chBus]->storedText(), QString("8640"));
        QCOMPARE(f->totalBox[chDOT]->storedText(), QString("288"));
        QCOMPARE(f->totalBox[chDriver]->storedText(), QString("8600"));
    }

    void payerOptionsMoveTotals()
    {
        open();
        // Bus 1000 plus permit 25 both go to the contract, giving 1025; moving the permit to the
        // client splits it 1000 and 25, and moving bus to the driver leaves the contract at 0.
        type(f->rateBox[chBus], "1000");
        type(f->totalBox[chPermit], "25");
        QCOMPARE(f->txtBusContract->storedText(), QString("1025"));
        f->payer[chPermit].client->click();
        QCOMPARE(f->txtBusContract->storedText(), QString("1000"));
        QCOMPARE(f->txtBusClient->storedText(), QString("25"));
        f->payer[chBus].driver->click();
        QCOMPARE(f->txtBusContract->storedText(), QString("0"));
        QCOMPARE(f->txtBusDriver->storedText(), QString("1000"));
        // The budget is the same 1025 whichever payer is chosen.
        QCOMPARE(f->txtBusBudget->storedText(), QString("1025"));
    }

    void tourTotalsCountCommittedLines()
    {
        open();
        QCOMPARE(f->txtTotalTourBudget->storedText(), QString("0.0"));
        QCOMPARE(f->txtTotalDriver->storedText(), QString("0.0"));
        // Builds grid rows with every column empty except the item number and columns 9 to 12,
        // which hold the budget, contract, driver and client figures.
        QStringList cells;
        for (int c = 0; c < invoicing::tourline::ColumnCount; ++c)
            cells << QString();
        cells[0] = "1";
        cells[9] = "1500", cells[10] = "1000", cells[11] = "300", cells[12] = "200";
        f->vsfgItems->addItem(cells);
        cells[0] = "2";
        cells[9] = "99.5", cells[10] = "0", cells[11] = "99.5", cells[12] = "0";
        f->vsfgItems->addItem(cells);
        // A 5000 bus rate in the editor triggers a repricing, yet the tour totals are only the two
        // grid rows: budget 1500 + 99.5 = 1599.5, contract 1000, driver 300 + 99.5 = 399.5, client
        // 200.
        type(f->rateBox[chBus], "5000");
        QCOMPARE(f->txtTotalTourBudget->storedText(), QString("1599.5"));
        QCOMPARE(f->txtTotalContract->storedText(), QString("1000"));
        QCOMPARE(f->txtTotalDriver->storedText(), QString("399.5"));
        QCOMPARE(f->txtTotalClient->storedText(), QString("200"));
    }

    void resetFillsTheCompanyDefaults()
    {
        // Each default lands on the charge listed in amounts and entered below, in that order.
        gDefaultRate = {25, 10, 150, 70, 35, 20, 60, 0.6, 0.25, 11, 300, 12, 13, 40, 14, 15.5};
        gDefaultPayer.fill("Contract");
        gDefaultPayer[core::ctDriver] = "Driver Collect";
        gDefaultPayer[core::ctPermit] = "Client Resp";
        // An empty payer text and the lowercase "contract" are both expected to leave Client
        // checked, as the checks below require.
        gDefaultPayer[core::ctMisc] = "";
        gDefaultPayer[core::ctAdmin] = "contract";
        open();

        const std::map<Charge, QString> amounts = {
            {chSatellite, "25"}, {chInternet, "10"}, {chHotelBuyOut, "150"}, {chSupplies, "70"},
            {chBusWash, "35"},   {chLinen, "20"},    {chGenerator, "60"},    {chFuel, "0.6"},
            {chEngine, "0.25"},  {chDOT, "40"}};
        const std::map<Charge, QString> entered = {{chCarpet, "11"}, {chCleaning, "300"},  {chPermit, "12"},
                                                   {chMisc, "13"},   {chPayrollFee, "14"}, {chAdmin, "15.5"}};
        auto checkDefaults = [&] {
            for (const auto& [c, text] : amounts)
                QCOMPARE(f->rateBox[c]->storedText(), text);
            for (const auto& [c, text] : entered)
                QCOMPARE(f->totalBox[c]->storedText(), text);
            for (Charge c : {chBus, chDriver, chAddDriver})
                QCOMPARE(f->rateBox[c]->storedText(), QString());
            QCOMPARE(f->txtCommission->storedText(), QString("0"));
            QCOMPARE(f->txtCommissionPerMonth->storedText(), QString("0"));
            QVERIFY(f->payer[chDriver].driver->isChecked());
            QVERIFY(f->payer[chAddDriver].driver->isChecked());
            QVERIFY(f->payer[chPermit].client->isChecked());
            QVERIFY(f->payer[chMisc].client->isChecked());
            QVERIFY(f->payer[chAdmin].client->isChecked());
            QVERIFY(f->payer[chCarpet].contract->isChecked());
            QVERIFY(f->payer[chBus].contract->isChecked());
            QVERIFY(f->txtTourItemID->text().isEmpty());
            QCOMPARE(f->dtStart->date(), QDate::currentDate());
            QCOMPARE(f->dtEnd->date(), QDate::currentDate());
            QCOMPARE(f->cmbBusRateType->text(), QString("Per Day"));
            QCOMPARE(f->cmbBus->listIndex(), -1);
            QCOMPARE(f->cmbPickupState->listIndex(), -1);
            QVERIFY(f->lblPickupCaption->text().isEmpty());
            // One day priced with the defaults: only the budget charges count.
            QCOMPARE(f->txtBilledDays->text(), QString("1"));
            QCOMPARE(f->txtBusBudget->storedText(), QString("65.5"));
            QCOMPARE(f->txtBusContract->storedText(), QString("25"));
            QCOMPARE(f->txtBusClient->storedText(), QString("40.5"));
            QCOMPARE(f->txtBusDriver->storedText(), QString("0"));
        };
        checkDefaults();

        // A reset after edits brings the same editor back.
        f->txtTourItemID->setText("3");
        f->dtEnd->setDate(QDate::currentDate().addDays(5));
        type(f->rateBox[chSatellite], "99");
        type(f->totalBox[chAdmin], "1");
        f->payer[chDriver].contract->click();
        f->cmbBusRateType->setListIndex(1);
        f->cmbPickupState->setListIndex(2);
        type(f->txtPickupCity, "Nashville");
        type(f->txtTravelIn, "3");
        // The reset must undo the item id, dates, rates, payer, rate type, pickup state, city and
        // travel days changed above.
        f->ResetItemEditor();
        checkDefaults();
        QVERIFY(f->txtPickupCity->text().isEmpty());
        QVERIFY(f->txtTravelIn->text().isEmpty());
        // A reset with nothing to undo still shows the line's figures.
        f->ResetItemEditor();
        checkDefaults();
    }

    void busChoiceSetsCaptionAndCommission()
    {
        // Share Coach has a 1000 lease at 10%, Fixed Coach a flat 50 and Plain Coach neither,
        // which covers each way a commission can be set.
        db::insert("Bus", {{"Name", "Share Coach"}, {"Lease", 1000}, {"CommPercent", 0.1}});
        db::insert("Bus", {{"Name", "Fixed Coach"}, {"CommAmount", 50}});
        db::insert("Bus", {{"Name", "Plain Coach"}});
        open();
        const QString days =
            platform::ShortDate(QDate::currentDate()) + "-" + platform::ShortDate(QDate::currentDate());

        // Choosing the bus gives 1000 × 0.1 = 100, and a 1200 bus rate then replaces it with 1200
        // × 0.1 = 120.
        f->cmbBus->setText("Share Coach");
        QCOMPARE(f->lblPickupCaption->text(), "Share Coach - " + days);
        QCOMPARE(f->txtCommission->storedText(), QString("100"));
        type(f->rateBox[chBus], "1200");
        QCOMPARE(f->txtCommission->storedText(), QString("120"));
        QCOMPARE(f->txtCommissionPerMonth->storedText(), QString("0"));
        // Per Month moves the commission into the per-month box and zeroes the per-day one.
        f->cmbBusRateType->setText("Per Month");
        QCOMPARE(f->txtCommission->storedText(), QString("0"));
        QCOMPARE(f->txtCommissionPerMonth->storedText(), QString("120"));
        // The rate with a currency sign passes as a number but reads 0.
        type(f->rateBox[chBus], "$1200");
        QCOMPARE(f->txtCommissionPerMonth->storedText(), QString("0"));
        // Text that is no number leaves the commission alone.
        type(f->rateBox[chBus], "1200");
        type(f->rateBox[chBus], "abc");
        QCOMPARE(f->txtCommissionPerMonth->storedText(), QString("120"));

        // Typing completes from the list and counts as a choice.
        f->ResetItemEditor();
        f->cmbBus->setFocus(Qt::TabFocusReason);
        // Typing "fi" completes to Fixed Coach and applies its flat 50; a later bus rate
        // recomputes the commission from the percentage, which is 0 for this bus.
        QTest::keyClicks(f->cmbBus, "fi");
        QCOMPARE(f->cmbBus->text(), QString("Fixed Coach"));
        QCOMPARE(f->txtCommission->storedText(), QString("50"));
        type(f->rateBox[chBus], "900");
        QCOMPARE(f->txtCommission->storedText(), QString("0"));

        f->ResetItemEditor();
        // A hand-typed commission is cleared to 0 when a bus without a commission is chosen.
        type(f->txtCommission, "77");
        f->cmbBus->setText("Plain Coach");
        QCOMPARE(f->txtCommission->storedText(), QString("0"));
        QCOMPARE(f->lblPickupCaption->text(), "Plain Coach - " + days);

        // A date change writes the same caption.
        f->dtEnd->setDate(QDate(2031, 3, 4));
        QCOMPARE(f->lblPickupCaption->text(),
                 "Plain Coach - " + platform::ShortDate(QDate::currentDate()) + "-3/4/2031");
    }

    void downArrowWalksTheRateBoxes()
    {
        open();
        // The order in which Down moves focus, starting at the bus rate and ending at the carpet
        // total.
        const QStringList chain = {"txtBusRate",       "txtDriverRate",   "txtAddDriverRate",
                                   "txtSatelliteRate", "txtInternetRate", "txtHotelBuyOutRate",
                                   "txtSuppliesRate",  "txtBusWashRate",  "txtLinenRate",
                                   "txtGeneratorRate", "txtFuelRate",     "txtEngineRate",
                                   "txtCleaningTotal", "txtPermitTotal",  "txtMiscDesc",
                                   "txtMiscTotal",     "txtMisc2Desc",    "txtCarpetTotal"};
        auto* first = f->findChild<QWidget*>(chain.first());
        first->setFocus(Qt::TabFocusReason);
        for (qsizetype i = 1; i < chain.size(); ++i) {
            // Each release goes to whichever box holds focus now, so the walk follows the chain
            // link by link.
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget()->objectName(), chain[i]);
        }
        // The end of the chain and the boxes outside it keep the focus.
        for (const char* name : {"txtCarpetTotal", "txtDOTRate", "txtAdminTotal", "txtMisc3Desc"}) {
            auto* box = f->findChild<QWidget*>(name);
            box->setFocus(Qt::TabFocusReason);
            QTest::keyRelease(box, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), box);
        }
        // Other keys do nothing.
        first->setFocus(Qt::TabFocusReason);
        QTest::keyRelease(first, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), first);
    }
};

ZV_TEST_MAIN(TestLineEditor)
#include "tst_lineeditor.moc"
