/*
 * Tests the receive-payment screen against a fresh database: its customer, invoice and method
 * lists, the balances it shows, how a typed amount is read, the fields a save requires, and what a
 * save writes. Each test inserts its own customers and invoices, opens the screen through the
 * core::Screens registry, sets controls the way a user would, and then checks the Invoice.Paid
 * column and the InvoicePayments rows. A FakeTourEditor is registered under the tour editor's
 * screen name so a test can see which refresh calls a successful save makes. Message boxes are
 * answered by testsupport::MessageScript, which checks their text and title.
 */
#include "core/Globals.h"
#include "core/Screen.h"
#include "core/TypeAhead.h"
#include "invoicing/FrmReceivePayment.h"
#include "invoicing/InvoiceStore.h"
#include "invoicing/InvoicingScreens.h"
#include "invoicing/PaymentEntry.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

using invoicing::FrmReceivePayment;

namespace {

// Collects the combo box's display texts in list order, so a comparison also checks how the
// entries are sorted.
QStringList items(const QComboBox* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// Inserts a "Manual" invoice on tour 5 unless told otherwise; the open balance the screen shows is
// total minus paid, e.g. 500 and 100 give 400.
qint64 addInvoice(qint64 customer, double total, double paid = 0, qint64 tour = 5)
{
    const qint64 id = db::insert("Invoice", {{"TourID", tour},
                                             {"CustomerID", customer},
                                             {"InvoiceTotal", total},
                                             {"Paid", paid},
                                             {"Type", "Manual"}});
    return id;
}

// Reads the Paid column straight from the database, so the checks see what the save committed
// rather than what the screen shows.
double paidOf(qint64 invoice)
{
    return db::scalar("SELECT Paid FROM Invoice WHERE ID = ?", {invoice}).toDouble();
}

int paymentCount()
{
    return db::scalar("SELECT COUNT(*) FROM InvoicePayments").toInt();
}

// Stands in for the tour editor: records the calls a saved payment makes.
class FakeTourEditor : public core::Screen {
    Q_OBJECT
public:
    // The name passed to Screen is the one the payment screen looks up for the open tour editor.
    FakeTourEditor()
        : Screen("frmRentalEntry")
    {}
    QStringList calls;
    // Q_INVOKABLE makes these slots callable by name through Qt's meta-object system; each call
    // appends its name, so `calls` shows both which refreshes ran and in what order.
    Q_INVOKABLE void FillInvoiceGrid() { calls << "FillInvoiceGrid"; }
    Q_INVOKABLE void FillPaymentsGrid() { calls << "FillPaymentsGrid"; }
};

} // namespace

// The payment screen: its lists, the balance shown, the amount rule, the
// required fields and the one-transaction save.
class TestReceivePayment : public QObject {
    Q_OBJECT

    qint64 alpha = 0, beta = 0, zed = 0;

    // qFatal stops the whole run, since no test here means anything without the registered screen.
    FrmReceivePayment* open()
    {
        auto* f = core::Screens::load<FrmReceivePayment>("frmReceivePayment");
        if (!f)
            qFatal("frmReceivePayment is not registered");
        return f;
    }

    // Chooses the customer, the invoice, a method and an amount as a user would.
    void fill(FrmReceivePayment* f, const QString& customer, qint64 invoice, const QString& method,
              const QString& amount, const QString& memo = QString())
    {
        // The customer is set first because choosing a customer clears the method, memo and
        // amounts; setting them earlier would lose them.
        f->cmbCustomer->setText(customer);
        f->cmbInvoice->setText(QString::number(invoice));
        f->cmbPaymentMethod->setText(method);
        f->txtCheckNumber->setText(memo);
        // setStoredText sets the value behind the masked box, not the formatted text it displays.
        f->txtPaymentAmount->setStoredText(amount);
    }

private slots:
    void initTestCase()
    {
        // Registration happens once for the run; cleanup() resets only the open screens, so the
        // registered factories stay in place.
        invoicing::registerScreens();
        core::Screens::registerScreen("frmRentalEntry", [] { return new FakeTourEditor; });
    }

    // Runs before every test: program state and database are rebuilt, so the ids in alpha, beta
    // and zed always refer to this test's rows.
    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        gUsername = "clerk";
        // Customers are inserted as Zed, beta, Alpha so the list order checked later can only come
        // from sorting, not from insertion order.
        zed = db::insert("Customer", {{"Name", "Zed Band"}, {"Inactive", 0}});
        // beta is inactive yet still listed, and its lowercase name sorts between Alpha and Zed,
        // so the sort ignores case.
        beta = db::insert("Customer", {{"Name", "beta Act"}, {"Inactive", 1}});
        alpha = db::insert("Customer", {{"Name", "Alpha Tour"}, {"Inactive", 0}});
    }

    // Closing every screen after each test means each open() starts from a newly loaded form.
    void cleanup() { core::Screens::reset(); }

    void loadShowsAnEmptyEntry()
    {
        FrmReceivePayment* f = open();
        QCOMPARE(f->windowTitle(), QString("Receive Payment"));
        QCOMPARE(items(f->cmbCustomer), QStringList({"Alpha Tour", "beta Act", "Zed Band"}));
        // ids() runs parallel to the item texts, one database id per customer in the same sorted
        // order.
        QCOMPARE(f->cmbCustomer->ids(),
                 QStringList({QString::number(alpha), QString::number(beta), QString::number(zed)}));
        QCOMPARE(f->cmbCustomer->listIndex(), -1);
        QVERIFY(!f->cmbInvoice->isEnabled());
        QCOMPARE(f->cmbInvoice->count(), 0);
        QCOMPARE(items(f->cmbPaymentMethod),
                 QStringList({"Cash", "Check", "Visa", "MC", "AmEx", "Disc", "Other"}));
        QCOMPARE(f->cmbPaymentMethod->listIndex(), -1);
        // The date box starts on today's date, while all three money boxes store "0".
        QCOMPARE(f->dtDate->date(), QDate::currentDate());
        for (platform::MaskedEdit* box : {f->txtInvoiceBalance, f->txtPaymentAmount, f->txtNewBalance})
            QCOMPARE(box->storedText(), QString("0"));
        QCOMPARE(f->txtInvoiceBalance->displayText(), QString("$0.00"));
        QVERIFY(!f->txtInvoiceBalance->isEnabled());
        QVERIFY(!f->txtNewBalance->isEnabled());
        QVERIFY(f->txtPaymentAmount->isEnabled());

        // Each control's caption is found through the label whose buddy it is, which also checks
        // that every label is linked to its control.
        const QList<std::pair<QWidget*, QString>> labels{{f->cmbCustomer, "Customer"},
                                                         {f->cmbInvoice, "Invoice"},
                                                         {f->dtDate, "Date"},
                                                         {f->cmbPaymentMethod, "Type"},
                                                         {f->txtCheckNumber, "Memo"},
                                                         {f->txtInvoiceBalance, "Invoice Balance"},
                                                         {f->txtPaymentAmount, "Payment Amount"},
                                                         {f->txtNewBalance, "New Balance"}};
        for (const auto& [control, caption] : labels) {
            QLabel* found = nullptr;
            // If several labels share a buddy, the last one found is the one compared.
            for (QLabel* l : f->findChildren<QLabel*>())
                if (l->buddy() == control)
                    found = l;
            QVERIFY2(found, qPrintable(caption));
            QCOMPARE(found->text(), caption);
        }
        QCOMPARE(f->btnSave->text(), QString("Save"));
        QCOMPARE(f->btnExit->text(), QString("Exit"));
    }

    // Alpha gets a partly paid invoice, one paid to the cent, one a cent short and one overpaid;
    // only the fully paid one must be left out of the list.
    void aCustomerListsItsOpenInvoices()
    {
        const qint64 open1 = addInvoice(alpha, 500, 100);
        // The total's stored form differs from 1464.10 only far below a cent, and the invoice
        // still counts as paid, so balances are compared to the cent.
        addInvoice(alpha, 1464.1000000000001, 1464.10); // paid to the cent
        const qint64 short1 = addInvoice(alpha, 1464.10, 1464.09);
        const qint64 credit = addInvoice(alpha, 100, 120);
        addInvoice(zed, 70);
        FrmReceivePayment* f = open();

        // A customer with no invoices still enables the invoice list, just with no entries.
        f->cmbCustomer->setText("beta Act"); // no invoices: an empty list, enabled
        QVERIFY(f->cmbInvoice->isEnabled());
        QCOMPARE(f->cmbInvoice->count(), 0);

        f->cmbCustomer->setText("Alpha Tour");
        QCOMPARE(items(f->cmbInvoice),
                 QStringList({QString::number(open1), QString::number(short1), QString::number(credit)}));
        QCOMPARE(f->cmbInvoice->listIndex(), -1);

        // The amount is set before the invoice; choosing the invoice then gives a balance of 500 −
        // 100 = 400 and a new balance of 400 − 50 = 350.
        f->txtPaymentAmount->setStoredText("50");
        f->cmbInvoice->setText(QString::number(open1));
        QCOMPARE(f->txtInvoiceBalance->storedText(), QString("400"));
        QCOMPARE(f->txtNewBalance->storedText(), QString("350"));
        f->cmbInvoice->setText(QString::number(short1));
        QCOMPARE(f->txtInvoiceBalance->storedText(), QString("0.01"));
        f->cmbInvoice->setText(QString::number(credit));
        QCOMPARE(f->txtInvoiceBalance->storedText(), QString("-20"));
        // A negative balance, money owed back to the customer, is displayed in parentheses.
        QCOMPARE(f->txtInvoiceBalance->displayText(), QString("($20.00)"));

        // Choosing a customer again clears the entry.
        f->cmbPaymentMethod->setText("Visa");
        // Method and memo are filled in just so the next customer choice can be seen to clear
        // them.
        f->txtCheckNumber->setText("1234");
        f->cmbCustomer->setText("Zed Band");
        QCOMPARE(f->cmbPaymentMethod->listIndex(), -1);
        QCOMPARE(f->txtCheckNumber->text(), QString());
        for (platform::MaskedEdit* box : {f->txtInvoiceBalance, f->txtPaymentAmount, f->txtNewBalance})
            QCOMPARE(box->storedText(), QString("0"));
        // Zed's single unpaid invoice of 70 is listed once the lists have been rebuilt for that
        // customer.
        QCOMPARE(f->cmbInvoice->count(), 1);
    }

    void listsUseTheSharedTypeAhead()
    {
        std::vector<qint64> invoices;
        // Twelve invoices with totals 10 to 21; the last one, at index 11, has a total of 21.
        for (int i = 0; i < 12; ++i)
            invoices.push_back(addInvoice(zed, 10 + i));
        double now = 1000;
        // The type-ahead reads this injected clock, so the gaps between key presses are set
        // exactly by changing `now`.
        core::setTypeAheadClock([&now] { return now; });
        // With a delay of 1, any gap over a second starts a new search, while shorter gaps extend
        // the typed text.
        gKeyPressDelay = 1;
        FrmReceivePayment* f = open();
        f->cmbCustomer->setFocus();

        QTest::keyClick(f->cmbCustomer, 'z');
        QCOMPARE(f->cmbCustomer->text(), QString("Zed Band"));
        QCOMPARE(f->cmbInvoice->count(), 12);
        // A 2-second gap exceeds the delay, so 'b' starts a fresh search instead of extending "z".
        now += 2;
        QTest::keyClick(f->cmbCustomer, 'b');
        now += 0.5;
        QTest::keyClick(f->cmbCustomer, 'e'); // "be" within the delay
        QCOMPARE(f->cmbCustomer->text(), QString("beta Act"));
        QCOMPARE(f->cmbInvoice->count(), 0);

        f->cmbCustomer->setText("Zed Band");
        const QString wanted = QString::number(invoices[11]);
        now += 2;
        // Keys 0.2 seconds apart stay within the delay, so all the digits form one search for the
        // full invoice number.
        for (QChar c : wanted) {
            QTest::keyClick(f->cmbInvoice, c.toLatin1());
            now += 0.2;
        }
        QCOMPARE(f->cmbInvoice->text(), wanted);
        QCOMPARE(f->txtInvoiceBalance->storedText(), QString("21")); // the balance follows the choice
        // Clearing the clock here keeps the fake clock from reaching later tests.
        core::setTypeAheadClock({});
    }

    // Each row gives what the user typed, the text kept when the box is left, and the amount that
    // text parses to.
    void amountTextOnLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<double>("amount");
        QTest::addRow("plain") << "125.5"
                               << "125.5" << 125.5;
        QTest::addRow("negative") << "-20"
                                  << "-20" << -20.0;
        QTest::addRow("not a number") << "abc"
                                      << "0" << 0.0;
        QTest::addRow("empty") << ""
                               << "0" << 0.0;
        // Letters after digits reject the whole entry, giving "0", rather than keeping the leading
        // 12.
        QTest::addRow("trailing letters") << "12abc"
                                          << "0" << 0.0;
        QTest::addRow("grouped") << "1,000"
                                 << "1000" << 1000.0;
        // Currency signs and thousands separators are dropped, and the trailing zero goes with
        // them, so "$1,200.50" becomes "1200.5".
        QTest::addRow("currency and grouping") << "$1,200.50"
                                               << "1200.5" << 1200.5;
    }

    void amountTextOnLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(double, amount);
        QCOMPARE(invoicing::amountTextOnLeaving(typed), kept);
        QCOMPARE(invoicing::paymentAmount(invoicing::amountTextOnLeaving(typed)), amount);

        // Leaving the box applies it and shows the new balance.
        const qint64 inv = addInvoice(alpha, 5000);
        FrmReceivePayment* f = open();
        f->cmbCustomer->setText("Alpha Tour");
        f->cmbInvoice->setText(QString::number(inv));
        // The window must be active for setFocus to take effect, and qWaitFor waits until the
        // focus change has actually been delivered.
        QApplication::setActiveWindow(f);
        f->txtPaymentAmount->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return f->txtPaymentAmount->hasFocus(); }));
        f->txtPaymentAmount->setStoredText(typed);
        // Moving focus to the memo box is the "leaving" that rewrites the amount text and
        // recomputes the new balance.
        f->txtCheckNumber->setFocus();
        QVERIFY(QTest::qWaitFor([&] { return f->txtCheckNumber->hasFocus(); }));
        QCOMPARE(f->txtPaymentAmount->storedText(), kept);
        // The new balance is 5000 minus the parsed amount, e.g. the "-20" row gives 5020.
        QCOMPARE(f->txtNewBalance->storedText(), platform::NumText(5000 - amount));
    }

    void saveRecordsThePayment()
    {
        const qint64 inv = addInvoice(alpha, 500);
        FrmReceivePayment* f = open();
        f->dtDate->setDate(QDate(2026, 4, 2));
        // A memo with a quote, a semicolon and "--" must be stored exactly as typed.
        fill(f, "Alpha Tour", inv, "Check", "100", "Driver's bonus; -- paid");
        f->btnSave->click();
        QCOMPARE(paidOf(inv), 100.0);

        // The entry and customer are cleared; the date stays for the next payment.
        QCOMPARE(f->cmbCustomer->listIndex(), -1);
        QCOMPARE(f->cmbInvoice->count(), 0);
        QVERIFY(f->cmbInvoice->isEnabled());
        QCOMPARE(f->txtPaymentAmount->storedText(), QString("0"));
        // The chosen date survives the reset, so several payments can be entered under one date.
        QCOMPARE(f->dtDate->date(), QDate(2026, 4, 2));

        fill(f, "Alpha Tour", inv, "Visa", "50.25");
        f->btnSave->click();
        // Each save adds to Paid: 100 + 50.25 = 150.25.
        QCOMPARE(paidOf(inv), 150.25);

        const auto rows = db::select("SELECT * FROM InvoicePayments ORDER BY ID");
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0].integer("InvoiceID"), inv);
        QCOMPARE(rows[0].date("PaymentDate"), QDate(2026, 4, 2));
        QCOMPARE(rows[0].number("Amount"), 100.0);
        QCOMPARE(rows[0].text("PaymentMethod"), QString("Check"));
        QCOMPARE(rows[0].text("Note"), QString("Driver's bonus; -- paid"));
        QCOMPARE(rows[0].text("EnteredBy"), QString("clerk"));
        // QBID is left NULL for every newly entered payment.
        QVERIFY(rows[0].isNull("QBID"));
        // An empty memo is stored as an empty string, not as NULL.
        QVERIFY(!rows[1].isNull("Note"));
        QCOMPARE(rows[1].text("Note"), QString(""));

        // Paid in full: the invoice leaves the customer's list.
        fill(f, "Alpha Tour", inv, "Cash", "349.75");
        f->btnSave->click();
        f->cmbCustomer->setText("Alpha Tour");
        QCOMPARE(f->cmbInvoice->count(), 0);
    }

    // Save stores the date the box shows: an entry that is not a date stops
    // it with a word and the focus back in the box.
    void saveTakesOnlyADateShown_data() { testsupport::typedDateRows(); }
    // Rows come from testsupport::typedDateRows: an invalid `taken` date means the typed keys must
    // be refused with a message titled "Date".
    void saveTakesOnlyADateShown()
    {
        QFETCH(QString, keys);
        QFETCH(QDate, taken);
        const qint64 inv = addInvoice(alpha, 500);
        FrmReceivePayment* f = open();
        f->dtDate->setDate(QDate(2026, 12, 14));
        fill(f, "Alpha Tour", inv, "Check", "100");
        // The date is typed into the box and Save is clicked afterward, so the save has to read
        // what the box shows after typing.
        testsupport::clickAfterTypingDate(f->dtDate, keys, f->btnSave, taken.isValid() ? "" : "Date");
        if (taken.isValid()) {
            QCOMPARE(db::selectFirst("SELECT PaymentDate FROM InvoicePayments")->date("PaymentDate"), taken);
            return;
        }
        // On refusal nothing is written and the filled entry is kept for correcting.
        QCOMPARE(paymentCount(), 0);
        QCOMPARE(paidOf(inv), 0.0);
        QCOMPARE(f->cmbCustomer->text(), QString("Alpha Tour"));
        QCOMPARE(f->txtPaymentAmount->storedText(), QString("100"));
    }

    // Each row leaves one required part missing; a zero, empty or unreadable amount counts as
    // missing just like an unchosen list.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("amount");
        QTest::addRow("no customer") << "" << false << "Cash"
                                     << "10";
        // The customer is chosen but no invoice is, so the invoice list is filled and nothing is
        // selected.
        QTest::addRow("no invoice") << "Alpha Tour" << false << "Cash"
                                    << "10";
        QTest::addRow("no method") << "Alpha Tour" << true << ""
                                   << "10";
        QTest::addRow("amount 0") << "Alpha Tour" << true << "Cash"
                                  << "0";
        QTest::addRow("amount empty") << "Alpha Tour" << true << "Cash"
                                      << "";
        QTest::addRow("amount abc") << "Alpha Tour" << true << "Cash"
                                    << "abc";
    }

    void requiredFields()
    {
        QFETCH(QString, customer);
        QFETCH(bool, invoice);
        QFETCH(QString, method);
        QFETCH(QString, amount);
        const qint64 inv = addInvoice(alpha, 500);
        FrmReceivePayment* f = open();
        f->cmbCustomer->setText(customer);
        if (invoice)
            f->cmbInvoice->setText(QString::number(inv));
        f->cmbPaymentMethod->setText(method);
        f->txtCheckNumber->setText("memo");
        f->txtPaymentAmount->setStoredText(amount);

        testsupport::MessageScript script;
        script.expect("You must select a Customer, Invoice, Payment Type, and Payment Amount.",
                      "Required Fields");
        // btnSave_Click is called directly instead of clicking, so the refusal itself is tested
        // without any focus handling.
        f->btnSave_Click();
        QVERIFY(script.allMet());
        // The refusal is a plain message with an OK button and no icon.
        QCOMPARE(script.shown().first().icon, platform::MsgIcon::None);
        QCOMPARE(script.shown().first().buttons, platform::MsgButtons::OK);
        QCOMPARE(paymentCount(), 0);
        QCOMPARE(paidOf(inv), 0.0);
        // Nothing on the screen changes.
        QCOMPARE(f->cmbCustomer->text(), customer);
        QCOMPARE(f->cmbPaymentMethod->text(), method);
        QCOMPARE(f->txtCheckNumber->text(), QString("memo"));
        QCOMPARE(f->txtPaymentAmount->storedText(), amount);
    }

    // An invoice removed after it was chosen makes the save fail; no payment row may be written
    // and every field stays as entered.
    void aFailedSaveWritesNothingAndKeepsTheEntry()
    {
        const qint64 inv = addInvoice(alpha, 500, 20);
        FrmReceivePayment* f = open();
        fill(f, "Alpha Tour", inv, "Check", "75", "partial");
        // Another workstation deletes the invoice after it was chosen.
        db::execute("DELETE FROM Invoice WHERE ID = ?", {inv});
        // The extra invoice means the Invoice table is not empty when the save runs.
        db::insert("Invoice", {{"CustomerID", alpha}, {"InvoiceTotal", 9}, {"Paid", 0}});

        testsupport::MessageScript script;
        script.expect(QString());
        f->btnSave->click();
        QVERIFY(script.allMet());
        // The message shown must include the deleted invoice's number.
        QVERIFY(script.shown().first().text.contains(QString::number(inv)));
        QCOMPARE(paymentCount(), 0);
        QCOMPARE(f->cmbCustomer->text(), QString("Alpha Tour"));
        QCOMPARE(f->cmbInvoice->text(), QString::number(inv));
        QCOMPARE(f->cmbPaymentMethod->text(), QString("Check"));
        QCOMPARE(f->txtCheckNumber->text(), QString("partial"));
        QCOMPARE(f->txtPaymentAmount->storedText(), QString("75"));
    }

    // Loading the editor is not enough to get refreshes; the gRentalEntryOpen flag must also be
    // set.
    void anOpenTourEditorReloadsItsLists()
    {
        const qint64 inv = addInvoice(alpha, 500);
        auto* editor = core::Screens::load<FakeTourEditor>("frmRentalEntry");
        QVERIFY(editor);
        FrmReceivePayment* f = open();

        fill(f, "Alpha Tour", inv, "Cash", "10");
        f->btnSave->click(); // the flag is down: nothing is called
        QVERIFY(editor->calls.isEmpty());

        gRentalEntryOpen = true;
        fill(f, "Alpha Tour", inv, "Cash", "10");
        f->btnSave->click();
        // Refreshes run after a successful save, the invoice grid first and the payments grid
        // second.
        QCOMPARE(editor->calls, QStringList({"FillInvoiceGrid", "FillPaymentsGrid"}));

        editor->calls.clear();
        testsupport::MessageScript script;
        // The entry was cleared by the previous save, so this save is refused as missing required
        // fields.
        script.expect(QString(), "Required Fields");
        f->btnSave_Click(); // refused: no refresh
        QVERIFY(editor->calls.isEmpty());
    }

    void exitCloses()
    {
        FrmReceivePayment* f = open();
        f->btnExit->click();
        // Exit removes the screen from the registry as well as hiding it.
        QVERIFY(!core::Screens::find("frmReceivePayment"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestReceivePayment)

#include "tst_receivepayment.moc"
