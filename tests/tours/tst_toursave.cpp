/*
 * Exercises the tour editor's Save button and two rules in tours::store against a fresh database
 * in each test, logged in as an Admin named saver. Most tests build a tour with the tourdata
 * helpers, load it with FillForm, change fields or grid cells and click Save. They then compare
 * the stored Tour, TourItems, OldTourName and TourDropEmails rows or the messages shown. Each
 * expected message is registered on the MessageScript before the click, with the answer it
 * returns, and cleanup fails the test if one never appeared. storedTour and storedLines take
 * value-by-value snapshots so a failed save can be shown to have written nothing.
 */
#include "TourData.h"
#include "core/Globals.h"
#include "core/Screen.h"
#include "invoicing/InvoiceStore.h"
#include "invoicing/InvoicingScreens.h"
#include "invoicing/TourLineColumns.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "tours/FrmRentalEntry.h"
#include "tours/TourScreens.h"
#include "tours/TourStore.h"

#include <QLineEdit>
#include <QPushButton>

using namespace tourdata;
using tours::FrmRentalEntry;

namespace {

// Every stored column of the tour's lines, line by line.
QList<QVariantList> storedLines(qint64 tourId)
{
    // Lines in ID order, each as every column's value by position, so two snapshots are equal only
    // if no stored value changed.
    QList<QVariantList> out;
    for (const db::Row& r : db::select("SELECT * FROM TourItems WHERE TourID = ? ORDER BY ID", {tourId})) {
        QVariantList values;
        for (int c = 0; c < r.columnCount(); ++c)
            values << r.value(c);
        out << values;
    }
    return out;
}

// The tour's row as its column values by position; an empty list when no tour has the id.
QVariantList storedTour(qint64 tourId)
{
    QVariantList values;
    if (const auto r = db::selectFirst("SELECT * FROM Tour WHERE ID = ?", {tourId}))
        for (int c = 0; c < r->columnCount(); ++c)
            values << r->value(c);
    return values;
}

} // namespace

// Saving a tour (the Save button): refusals, the stamps and id of a new
// tour, the rename log, the follow-up e-mail entry, the line rewrite in one
// transaction and a long tour's round trip; on both database engines.
class TestTourSave : public QObject {
    Q_OBJECT

    FrmRentalEntry* f = nullptr;
    // Made anew in init and checked in cleanup, where every expected message must have been shown.
    testsupport::MessageScript* msgs = nullptr;
    // Customer, two buses and a driver added in init for every test.
    qint64 cust = 0, coachA = 0, coachB = 0, amy = 0;

    void open()
    {
        f = core::Screens::load<FrmRentalEntry>("frmRentalEntry");
        QVERIFY(f);
    }

    // A two-line stored tour, shown in the editor.
    qint64 storedTwoLineTour(const QString& status)
    {
        const qint64 t = addTour(cust, "Spring Run", status);
        addLine(t, 1, coachA, QDate(2024, 3, 1), QDate(2024, 3, 10), {{"DriverID", amy}, {"BusRate", 500}});
        addLine(t, 2, coachB, QDate(2024, 3, 5), QDate(2024, 3, 12), {{"PriceNotes", "second"}});
        f->FillForm(QString::number(t));
        return t;
    }

private slots:
    void initTestCase()
    {
        tours::registerScreens();
        invoicing::registerScreens();
    }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        // Stamps then read saver, and an Admin passes the permission check that refusals trips
        // with a view-only user.
        testsupport::loginAs("Admin", {}, "saver");
        msgs = new testsupport::MessageScript;
        cust = addCustomer("Acme Tours");
        coachA = addBus("Coach A");
        coachB = addBus("Coach B");
        amy = addDriver("Amy");
    }

    void cleanup()
    {
        // An expectation left unmet fails the test here, before the screens and the script are
        // torn down.
        QVERIFY(msgs->allMet());
        core::Screens::reset();
        delete msgs;
        msgs = nullptr;
        f = nullptr;
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("tour");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString perm = "You do not have permission to save this record.";
        const QString req = "Customer Name, Tour Name, and Status are required before saving.";
        // The view-only user gets the permission message; each other row leaves one of the three
        // required fields empty.
        QTest::newRow("tour view user") << true << "Acme Tours"
                                        << "T"
                                        << "Lead" << perm << "Invalid Permission";
        QTest::newRow("no customer") << false << ""
                                     << "T"
                                     << "Lead" << req << "Required Fields";
        QTest::newRow("no name") << false << "Acme Tours"
                                 << ""
                                 << "Lead" << req << "Required Fields";
        QTest::newRow("no status") << false << "Acme Tours"
                                   << "T"
                                   << "" << req << "Required Fields";
    }

    void refusals()
    {
        QFETCH(bool, viewOnly);
        QFETCH(QString, customer);
        QFETCH(QString, tour);
        QFETCH(QString, status);
        QFETCH(QString, message);
        QFETCH(QString, title);
        if (viewOnly)
            testsupport::loginAs("User", {"Tour View"}, "viewer");
        open();
        f->cmbCustomer->setText(customer);
        f->txtTour->setText(tour);
        f->cmbStatus->setText(status);
        msgs->expect(message, title);
        f->btnSave->click();
        // Any refusal leaves no tour, no rename entry and no id on screen.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Tour").toInt(), 0);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM OldTourName").toInt(), 0);
        QVERIFY(f->txtID->text().isEmpty());
    }

    void newTourStampedSelectedAndRenamed()
    {
        open();
        f->cmbCustomer->setText("Acme Tours");
        f->txtTour->setText("First Name");
        f->cmbStatus->setText("Lead");
        f->btnSave->click();
        const auto row = db::selectFirst("SELECT * FROM Tour");
        QVERIFY(row);
        // The new row's id appears in the editor, and the chooser selects it under the text
        // "customer - tour".
        QCOMPARE(f->txtID->text(), row->text("ID"));
        QCOMPARE(row->text("EnteredBy"), QString("saver"));
        QVERIFY(row->dateTime("DateEntered").isValid());
        QVERIFY(row->isNull("DateEdited"));
        QCOMPARE(row->integer("CustomerID"), cust);
        QCOMPARE(f->cmbTour->currentId(), f->txtID->text());
        QCOMPARE(f->cmbTour->text(), QString("Acme Tours - First Name"));
        auto log = db::select("SELECT * FROM OldTourName");
        QCOMPARE(int(log.size()), 1);
        QCOMPARE(log[0].text("Customer"), QString("Acme Tours"));
        // A new tour logs a rename from an empty old name.
        QCOMPARE(log[0].text("OldName"), QString());
        QCOMPARE(log[0].text("NewName"), QString("First Name"));
        // A Lead gets its follow-up entry, dated today for a tour without lines.
        const auto drop = db::selectFirst("SELECT * FROM TourDropEmails");
        QVERIFY(drop);
        QCOMPARE(drop->text("Status"), QString("Pending"));
        QCOMPARE(drop->date("DropDate"), QDate::currentDate());

        // Saved unchanged: no rename; renamed with an apostrophe: the same row follows.
        f->btnSave->click();
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM OldTourName").toInt(), 1);
        f->txtTour->setText("O'Brien Run");
        f->btnSave->click();
        log = db::select("SELECT * FROM OldTourName");
        QCOMPARE(int(log.size()), 1);
        QCOMPARE(log[0].text("NewName"), QString("O'Brien Run"));
        const auto edited = db::selectFirst("SELECT * FROM Tour");
        // EditedBy is stamped on saves of the existing tour, and the count below stays 1, so later
        // saves update rather than insert.
        QCOMPARE(edited->text("EditedBy"), QString("saver"));
        QCOMPARE(edited->text("TourName"), QString("O'Brien Run"));
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Tour").toInt(), 1);
    }

    void dropEmailEntry()
    {
        open();
        const qint64 t = storedTwoLineTour("Lead");
        // An existing entry already marked Email Sent shows what the save keeps and what it moves.
        db::insert("TourDropEmails",
                   {{"TourID", t}, {"Status", "Email Sent"}, {"DropDate", QDate(2020, 1, 1)}});
        f->btnSave->click();
        const auto drop = db::select("SELECT * FROM TourDropEmails WHERE TourID = ?", {t});
        QCOMPARE(int(drop.size()), 1);
        QCOMPARE(drop[0].text("Status"), QString("Email Sent"));
        QCOMPARE(drop[0].date("DropDate"), QDate(2024, 3, 12));

        // A quote leaves the entry alone.
        f->cmbStatus->setText("Quote - Active");
        // Entries are removed first, so a Quote - Active save that added one would show a count of
        // 1.
        db::execute("DELETE FROM TourDropEmails");
        f->btnSave->click();
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM TourDropEmails").toInt(), 0);
    }

    void recalculationQuestion()
    {
        open();
        storedTwoLineTour("Contract - Signed");
        // Only a price changed: no question.
        f->vsfgItems->setTextMatrix(1, invoicing::tourline::colBusRate, "650");
        f->btnSave->click();
        QCOMPARE(msgs->shown().size(), 0);
        // A bus exchanged: the question; No leaves the invoices alone.
        f->vsfgItems->setTextMatrix(2, invoicing::tourline::colBus, "Coach A");
        f->vsfgItems->setTextMatrix(2, invoicing::tourline::colBusID, QString::number(coachA));
        msgs->expect("Would you like to recalculate the invoices for this tour?", "Recalculate Invoices",
                     platform::MsgResult::No);
        f->btnSave->click();
        QVERIFY(f->isEnabled());
    }

    // Yes runs the generator by calendar month when the tour has no line priced by the day.
    void recalculationByMonth()
    {
        open();
        // One Per Month line from March 15 to May 10 at 3000 gives three Monthly invoices. April,
        // the only whole month, carries the full 3000, and May's 967.74 is 3000 × 10/31 for its
        // ten days.
        const qint64 t = addTour(cust, "Long Run", "Contract - Signed");
        addLine(t, 1, coachA, QDate(2010, 3, 15), QDate(2010, 5, 10),
                {{"BusRate", 3000}, {"BusRateType", "Per Month"}, {"BusContract", 1}});
        f->FillForm(QString::number(t));
        f->vsfgItems->setTextMatrix(1, invoicing::tourline::colBus, "Coach B");
        f->vsfgItems->setTextMatrix(1, invoicing::tourline::colBusID, QString::number(coachB));
        msgs->expect("Would you like to recalculate the invoices for this tour?", "Recalculate Invoices",
                     platform::MsgResult::Yes);
        f->btnSave->click();
        QList<double> subTotals;
        for (const invoicing::Invoice& i : invoicing::invoicesOfTour(t)) {
            QCOMPARE(i.type, QString("Monthly"));
            subTotals << i.subTotal;
        }
        QCOMPARE(subTotals, (QList<double>{1645.17, 3000, 967.74}));
        QCOMPARE(f->vsfgInvoices->rows(), 5); // header, three invoices, totals
        QVERIFY(f->isEnabled());
        // No frmCreateInvoices screen remains open afterwards.
        QVERIFY(!core::Screens::find("frmCreateInvoices"));
    }

    void failedSaveChangesNothing_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("cell");
        // A bad cell is caught before writing; a repeated line number fails in the database.
        QTest::newRow("bad date") << int(invoicing::tourline::colStartDate) << "3/45/2024";
        QTest::newRow("bad driver id") << int(invoicing::tourline::colDriverID) << "Amy";
        QTest::newRow("duplicate line") << int(invoicing::tourline::colNumber) << "1";
    }

    void failedSaveChangesNothing()
    {
        QFETCH(int, col);
        QFETCH(QString, cell);
        open();
        const qint64 t = storedTwoLineTour("Lead");
        // Snapshots taken before the edits are the values the failed save must leave in place.
        const QVariantList tourBefore = storedTour(t);
        const QList<QVariantList> linesBefore = storedLines(t);
        f->txtTour->setText("Renamed");
        f->vsfgItems->setTextMatrix(2, col, cell);
        msgs->expect(QString());
        f->btnSave->click();
        QCOMPARE(storedTour(t), tourBefore);
        QCOMPARE(storedLines(t), linesBefore);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM OldTourName").toInt(), 0);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM TourDropEmails").toInt(), 0);
        // The screen keeps what the user typed.
        QCOMPARE(f->txtTour->text(), QString("Renamed"));
        QCOMPARE(f->vsfgItems->textMatrix(2, col), cell);
        // The name remembered at load is not replaced by the failed save's "Renamed".
        QCOMPARE(f->OrigTourName, QString("Spring Run"));
    }

    void longTourRoundTrip()
    {
        open();
        const qint64 t = addTour(cust, "Long Run", "Contract - Signed");
        // Odd lines run on Coach A and even ones on Coach B; every third line has no driver; each
        // budget is 1000.25 plus the line number; each end date is four days after its start.
        for (int i = 1; i <= 150; ++i)
            addLine(t, i, i % 2 ? coachA : coachB, QDate(2024, 1, 1).addDays(i), QDate(2024, 1, 5).addDays(i),
                    {{"DriverID", i % 3 ? QVariant(amy) : QVariant()},
                     {"TourBudget", 1000.25 + i},
                     {"BusRate", 450.5},
                     {"BusRateType", "Per Day"},
                     {"BusContract", 1},
                     {"DOTDriver", 1},
                     {"MiscDesc", "misc " + QString::number(i)},
                     {"PickupNotes", "line\nnotes"},
                     {"Commission", 12.5}});
        f->FillForm(QString::number(t));
        QCOMPARE(f->vsfgItems->rows(), 151);
        f->btnSave->click();
        // The lines stored by the first save are the reference; a reload and a second save must
        // reproduce them exactly.
        const QList<QVariantList> first = storedLines(t);
        QCOMPARE(first.size(), 150);
        f->FillForm(QString::number(t));
        f->btnSave->click();
        QCOMPARE(storedLines(t), first);
        // What the lines held survives the save.
        const auto r = db::selectFirst("SELECT * FROM TourItems WHERE TourID = ? AND ID = 3", {t});
        QCOMPARE(r->isNull("DriverID"), true);
        QCOMPARE(r->number("TourBudget"), 1003.25);
        QCOMPARE(r->flag("BusContract"), true);
        QCOMPARE(r->flag("DOTDriver"), true);
        QCOMPARE(r->flag("DOTContract"), false);
        QCOMPARE(r->text("PickupNotes"), QString("line\nnotes"));
        QCOMPARE(r->date("EndDate"), QDate(2024, 1, 8));
    }

    void busListChangedRule_data()
    {
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<bool>("changed");
        // Names are compared as exact text position by position, so a case change counts, and a
        // difference in length counts either way; two empty lists are unchanged.
        QTest::newRow("same") << QStringList{"A", "B"} << QStringList{"A", "B"} << false;
        QTest::newRow("exchanged") << QStringList{"A", "B"} << QStringList{"A", "C"} << true;
        QTest::newRow("case differs") << QStringList{"A"} << QStringList{"a"} << true;
        QTest::newRow("added") << QStringList{"A"} << QStringList{"A", "B"} << true;
        QTest::newRow("removed") << QStringList{"A", "B"} << QStringList{"A"} << true;
        QTest::newRow("new tour, no lines") << QStringList{} << QStringList{} << false;
    }

    void busListChangedRule()
    {
        QFETCH(QStringList, loaded);
        QFETCH(QStringList, grid);
        QFETCH(bool, changed);
        QCOMPARE(tours::store::busListChanged(loaded, grid), changed);
    }

    void latestEndDateRule()
    {
        // A line here is ColumnCount empty cells with only the end date filled.
        auto line = [](const QString& end) {
            QStringList cells(invoicing::tourline::ColumnCount);
            cells[invoicing::tourline::colEndDate] = end;
            return cells;
        };
        // The latest end date is found whatever the lines' order, and no lines yields empty text.
        QCOMPARE(tours::store::latestEndDate({line("3/12/2024"), line("3/10/2024")}), QString("3/12/2024"));
        QCOMPARE(tours::store::latestEndDate({line("3/10/2024"), line("3/12/2024")}), QString("3/12/2024"));
        QCOMPARE(tours::store::latestEndDate({}), QString());
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestTourSave)
#include "tst_toursave.moc"
