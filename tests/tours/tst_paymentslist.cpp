/*
 * Checks the tour editor's payments grid: its empty layout, its rows for one tour's payments with
 * their totals row, and its reload when the receive-payment screen saves a payment while the
 * editor is open. The helpers add invoices and payments through the invoicing store and read a
 * row's cell texts. Each test starts with a fresh database and "clerk" as the user, and cleanup()
 * resets the loaded screens.
 */
#include "core/Globals.h"
#include "core/Screen.h"
#include "invoicing/FrmReceivePayment.h"
#include "invoicing/InvoiceStore.h"
#include "invoicing/InvoicingScreens.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"
#include "tours/FrmRentalEntry.h"
#include "tours/TourScreens.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using tours::FrmRentalEntry;

namespace {

// Each invoice goes to customer 1 with a total of 1000; only the tour and type vary.
qint64 addInvoice(qint64 tour, const QString& type)
{
    invoicing::Invoice i;
    i.tourId = tour;
    i.customerId = 1;
    i.invoiceTotal = 1000;
    i.type = type;
    return invoicing::addInvoice(i);
}

qint64 addPayment(qint64 invoice, double amount, const QDate& date, const QString& method,
                  const QString& note)
{
    invoicing::Payment p;
    p.invoiceId = invoice;
    p.amount = amount;
    p.paymentDate = date;
    p.paymentMethod = method;
    p.note = note;
    return invoicing::addPayment(p);
}

// Reads columns 0 through lastCol of one row, both ends included.
QStringList rowTexts(const platform::Grid* g, int row, int lastCol)
{
    QStringList out;
    for (int c = 0; c <= lastCol; ++c)
        out << g->textMatrix(row, c);
    return out;
}

} // namespace

// The tour editor's payment list: its columns, order and totals row, and its
// refresh when a payment is saved while the editor is open.
class TestPaymentsList : public QObject {
    Q_OBJECT

    FrmRentalEntry* open()
    {
        auto* form = core::Screens::load<FrmRentalEntry>("frmRentalEntry");
        // Stops the whole run, since no test here can go on without the screen.
        if (!form)
            qFatal("frmRentalEntry is not registered");
        return form;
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
        gUsername = "clerk";
    }

    void cleanup() { core::Screens::reset(); }

    void noTourShowsTheHeaderAndTotalsOnly()
    {
        FrmRentalEntry* f = open();
        // With no tour id the grid still gets a header row and a totals row, so it has 2 rows.
        f->FillPaymentsGrid(); // txtID is empty: no error
        const platform::Grid* g = f->vsfgPayments;
        QCOMPARE(g->cols(), 7);
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->fixedCols(), 0);
        QCOMPARE(rowTexts(g, 0, 6),
                 QStringList({"ID", "Payment Date", "Invoice", "Method", "Amount", "Note", "Entered"}));
        QVERIFY(g->isTotalsRow(1));
        QCOMPARE(g->textMatrix(1, 0), QString("Totals"));
    }

    void paymentsInDateThenInvoiceOrderWithTheirTotal()
    {
        // Tour 42 has a daily and a manual invoice; the invoice on tour 43 carries a payment that
        // must not show.
        const qint64 tour = 42;
        const qint64 daily = addInvoice(tour, invoicing::kDaily);
        const qint64 manual = addInvoice(tour, invoicing::kManual);
        const qint64 otherTour = addInvoice(43, invoicing::kDaily);
        // The note holds an apostrophe, a semicolon and a double dash and must come back
        // unchanged.
        const qint64 p1 = addPayment(manual, 100, QDate(2026, 3, 5), "Check", "Driver's bonus; -- paid");
        const qint64 p2 = addPayment(daily, 50.25, QDate(2026, 3, 5), "Visa", "");
        const qint64 p3 = addPayment(daily, -20, QDate(2026, 3, 1), "Cash", "refund");
        addPayment(otherTour, 999, QDate(2026, 3, 2), "Cash", "");
        // Every payment gets the same entry time so the Entered column can be compared exactly.
        db::execute("UPDATE InvoicePayments SET EnteredDate = ?",
                    {QDateTime(QDate(2026, 3, 6), QTime(14, 5, 9))});
        // With no user recorded, the Entered text starts with the separator: " - " and then the
        // time.
        db::execute("UPDATE InvoicePayments SET EnteredBy = NULL WHERE ID = ?", {p3});

        FrmRentalEntry* f = open();
        f->txtID->setText(QString::number(tour));
        f->FillPaymentsGrid();
        const platform::Grid* g = f->vsfgPayments;
        // One header row, three payments and one totals row.
        QCOMPARE(g->rows(), 5);
        // Sorted by date and then by invoice: the 1 March refund comes first, and on 5 March the
        // daily invoice, added first and so with the lower id, comes before the manual one.
        QCOMPARE(rowTexts(g, 1, 6), QStringList({QString::number(p3), "3/1/2026", QString::number(daily),
                                                 "Cash", "-20", "refund", " - 03/06/2026 2:05:09 PM"}));
        QCOMPARE(rowTexts(g, 2, 6), QStringList({QString::number(p2), "3/5/2026", QString::number(daily),
                                                 "Visa", "50.25", "", "clerk - 03/06/2026 2:05:09 PM"}));
        QCOMPARE(rowTexts(g, 3, 6),
                 QStringList({QString::number(p1), "3/5/2026", QString::number(manual), "Check", "100",
                              "Driver's bonus; -- paid", "clerk - 03/06/2026 2:05:09 PM"}));
        QCOMPARE(g->displayText(2, 4), QString("$50.25"));

        QVERIFY(g->isTotalsRow(4));
        QCOMPARE(g->textMatrix(4, 0), QString("Totals"));
        // Totals 100 + 50.25 − 20 = 130.25, shown in the column's currency format.
        QCOMPARE(g->displayText(4, 4), QString("$130.25"));
        for (int c = 0; c < 7; ++c) {
            QCOMPARE(g->cellBackColor(4, c), QColor(0xE0, 0xE0, 0xE0));
            QVERIFY(g->cellBold(4, c));
            QCOMPARE(g->colAlignment(c) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QCOMPARE(g->fixedAlignment(c) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QVERIFY(!g->colHidden(c));
        }
        QCOMPARE(g->colFormat(4), QString("$#,###.##"));
    }

    void aSavedPaymentReloadsTheOpenEditor()
    {
        // The receive-payment screen looks the invoice up through the customer name, so a named
        // customer is added for it.
        const qint64 customer = db::insert("Customer", {{"Name", "Alpha Tour"}});
        invoicing::Invoice i;
        i.tourId = 42;
        i.customerId = customer;
        i.invoiceTotal = 500;
        i.type = invoicing::kManual;
        const qint64 inv = invoicing::addInvoice(i);

        FrmRentalEntry* editor = open();
        // The flag the test expects to be set while the editor is open, which the save's reload
        // depends on.
        QVERIFY(gRentalEntryOpen);
        editor->txtID->setText("42");
        editor->FillPaymentsGrid();
        QCOMPARE(editor->vsfgPayments->rows(), 2);

        auto* pay = core::Screens::load<invoicing::FrmReceivePayment>("frmReceivePayment");
        QVERIFY(pay);
        pay->cmbCustomer->setText("Alpha Tour");
        pay->cmbInvoice->setText(QString::number(inv));
        pay->cmbPaymentMethod->setText("Check");
        pay->txtPaymentAmount->setStoredText("100");
        // Saving on the other screen must refresh the editor's grid, with no call from the test.
        pay->btnSave->click();

        // Header, the new payment and the totals row.
        QCOMPARE(editor->vsfgPayments->rows(), 3);
        QCOMPARE(editor->vsfgPayments->textMatrix(1, 2), QString::number(inv));
        QCOMPARE(editor->vsfgPayments->displayText(2, 4),
                 QString("$100.")); // the grid format has no fixed decimals
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestPaymentsList)

#include "tst_paymentslist.moc"
