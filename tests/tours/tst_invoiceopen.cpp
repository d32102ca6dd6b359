/*
 * Checks that double-clicking a row of the tour editor's invoice grid opens that invoice in the
 * manual invoice screen. Each test starts on a fresh database with one customer and tour. It then
 * adds invoices, loads the tour with FillForm, and double-clicks grid rows. The manual invoice
 * screen is looked up by name to read its item descriptions and number. The header and the totals
 * row below the invoices must open nothing.
 */
#include "TourData.h"
#include "core/Screen.h"
#include "invoicing/FrmManualInvoices.h"
#include "invoicing/InvoiceStore.h"
#include "invoicing/InvoicingScreens.h"
#include "platform/Grid.h"
#include "support/Fixture.h"
#include "tours/FrmRentalEntry.h"
#include "tours/TourScreens.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace tourdata;
using invoicing::FrmManualInvoices;
using tours::FrmRentalEntry;

// A double-click on the tour editor's invoice list opens that invoice in the
// manual invoice screen; on both database engines.
class TestInvoiceOpen : public QObject {
    Q_OBJECT

    FrmRentalEntry* f = nullptr;
    // Id of the tour made in init. Each added invoice belongs to this tour.
    qint64 tour = 0;

    // Adds an invoice for the tour dated `date`, with one Fuel line per description at quantity 1
    // and price 5. Returns the new invoice's number, which the grid and the manual screen are
    // compared with.
    qint64 addInvoice(const QDate& date, const QStringList& descriptions)
    {
        std::vector<invoicing::InvoiceItem> lines;
        for (const QString& d : descriptions) {
            invoicing::InvoiceItem l;
            l.qty2 = 1;
            l.uom = "Each";
            l.description = d;
            l.rate = 5;
            l.priceExt = 5;
            l.acct = "Fuel";
            lines.push_back(l);
        }
        invoicing::Invoice inv;
        inv.tourId = tour;
        inv.invoiceDate = date;
        inv.dueDate = date;
        inv.type = "Daily";
        return invoicing::addInvoice(inv, lines);
    }

    void doubleClickRow(int row)
    {
        // Column 0 of the row is clicked. The row's visual rectangle decides where the click
        // lands.
        platform::Grid* g = f->vsfgInvoices;
        // A double-click: the first press, then the second one.
        const QPoint at = g->visualRect(g->model()->index(row, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    }

    // Item descriptions from column 2 of the manual invoice screen, skipping header row 0. The
    // list is empty when that screen is not open.
    static QStringList shownLines()
    {
        QStringList out;
        auto* m = core::Screens::find<FrmManualInvoices>("frmManualInvoices");
        for (int r = 1; m && r < m->vsfgInvoiceItems->rows(); ++r)
            out << m->vsfgInvoiceItems->textMatrix(r, 2);
        return out;
    }

private slots:
    void initTestCase()
    {
        tours::registerScreens();
        invoicing::registerScreens();
    }

    void init()
    {
        // State is cleared, the database is recreated and the user logs in again before each test,
        // so invoice ids start over each time.
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        testsupport::loginAs("Admin");
        tour = addTour(addCustomer("Acme Tours"), "Spring Run", "Contract - Signed");
        f = core::Screens::load<FrmRentalEntry>("frmRentalEntry");
        QVERIFY(f);
        f->resize(1000, 700);
        // Makes tab 3, the one with the invoice grid, current so the clicked rows have a visible
        // place.
        f->SSTab1->setCurrentIndex(3);
    }

    void cleanup() { core::Screens::reset(); }

    void doubleClickOpensTheInvoice()
    {
        const qint64 a = addInvoice(QDate(2025, 3, 1), {"a1", "a2"});
        const qint64 b = addInvoice(QDate(2025, 4, 1), {"b1"});
        // Loads the tour by its id text, filling the invoice grid. The earlier-dated invoice a is
        // expected on row 1.
        f->FillForm(QString::number(tour));
        QCOMPARE(f->vsfgInvoices->textMatrix(1, 0), QString::number(a));

        doubleClickRow(1);
        QCOMPARE(shownLines(), (QStringList{"a1", "a2"}));
        QVERIFY(f->isEnabled()); // the editor stays usable
        auto* m = core::Screens::find<FrmManualInvoices>("frmManualInvoices");
        // The opened screen shows invoice a's number.
        QCOMPARE(m->txtInvoiceNumber->text(), QString::number(a));

        // A second double-click reuses the screen m already found. Its lines and number switch to
        // invoice b.
        doubleClickRow(2);
        QCOMPARE(shownLines(), QStringList{"b1"});
        QCOMPARE(m->txtInvoiceNumber->text(), QString::number(b));
        // Cancel closes the manual screen, so the find calls below start from no screen.
        m->btnCancel->click();

        // The header and the totals row open nothing, whichever invoice is current.
        QCOMPARE(f->vsfgInvoices->row(), 2);
        QHeaderView* header = f->vsfgInvoices->horizontalHeader();
        const QPoint onHeader(10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, onHeader);
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, onHeader);
        QVERIFY(!core::Screens::find("frmManualInvoices"));
        // With two invoices, row 3 is the totals row under them.
        QVERIFY(f->vsfgInvoices->isTotalsRow(3));
        doubleClickRow(3);
        QVERIFY(!core::Screens::find("frmManualInvoices"));
    }
};

// Runs the whole class on each database engine.
ZV_TEST_MAIN_BOTH_ENGINES(TestInvoiceOpen)

#include "tst_invoiceopen.moc"
