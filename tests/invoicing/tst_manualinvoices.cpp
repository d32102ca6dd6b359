#include "core/Globals.h"
#include "core/Screen.h"
#include "invoicing/FrmManualInvoices.h"
#include "invoicing/InvoiceStore.h"
#include "invoicing/InvoicingScreens.h"
#include "platform/Grid.h"
#include "platform/MaskedEdit.h"
#include "platform/PickList.h"
#include "platform/db/Database.h"
#include "support/Fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using invoicing::FrmManualInvoices;

namespace {

// Stands in for the tour editor: whether it takes input, and the refreshes asked of it.
class FakeTourEditor : public core::Screen {
    Q_OBJECT
public:
    // Loaded under the name frmRentalEntry so the screen finds it by that name.
    FakeTourEditor()
        : Screen("frmRentalEntry")
    {}
    // Names of the refresh methods invoked, in call order; Q_INVOKABLE makes them callable by name
    // through the meta-object system.
    QStringList calls;
    Q_INVOKABLE void FillInvoiceGrid() { calls << "FillInvoiceGrid"; }
    Q_INVOKABLE void FillPaymentsGrid() { calls << "FillPaymentsGrid"; }
};

// Every stored column of the invoice's row and of its lines.
QList<QVariantList> stored(qint64 invoiceId)
{
    // Reads every column by position through SELECT *, so any column a failed save touched shows
    // in the comparison; lines are ordered by Row.
    QList<QVariantList> out;
    const auto rows = [&out](const std::vector<db::Row>& rs) {
        for (const db::Row& r : rs) {
            QVariantList values;
            for (int c = 0; c < r.columnCount(); ++c)
                values << r.value(c);
            out << values;
        }
    };
    rows(db::select("SELECT * FROM Invoice WHERE ID = ?", {invoiceId}));
    rows(db::select("SELECT * FROM InvoiceItems WHERE InvoiceID = ? ORDER BY Row", {invoiceId}));
    return out;
}

} // namespace

// The manual invoice screen: opening, the line editor and its grid, loading
// a tour or an invoice, the save and its accounting mark, and closing.
class TestManualInvoices : public QObject {
    Q_OBJECT
    qint64 customer = 0, tour = 0, bus7 = 0, coach = 0;
    FakeTourEditor* editor = nullptr;
    testsupport::MessageScript* msgs = nullptr;

    FrmManualInvoices* openForTour()
    {
        // Disabled first so a test can tell that saving, cancelling or closing enables it again.
        editor->setEnabled(false);
        auto* f = core::Screens::load<FrmManualInvoices>("frmManualInvoices");
        f->LoadTour(QString::number(tour));
        return f;
    }

    FrmManualInvoices* openInvoice(qint64 id)
    {
        auto* f = core::Screens::load<FrmManualInvoices>("frmManualInvoices");
        // Sets up the grid before LoadInvoice fills it with the invoice's lines.
        f->SetupGrid();
        f->LoadInvoice(QString::number(id));
        return f;
    }

    // Fills the line editor and presses Update.
    static void addLine(FrmManualInvoices* f, const QString& qty, const QString& desc, const QString& rate,
                        const QString& acct, const QString& bus = "Bus 7")
    {
        f->txtQty->setText(qty);
        f->cmbUoM->setEditText("Each");
        f->txtDescription->setText(desc);
        f->txtRate->setText(rate);
        f->cmbAcct->setText(acct);
        f->cmbBus->setText(bus);
        // btnAdd adds a new line, or writes the editor back over the current grid row when one is
        // selected.
        f->btnAdd->click();
    }

    static QStringList column(FrmManualInvoices* f, int col)
    {
        QStringList out;
        // Row 0 is the header, so data rows start at 1.
        for (int r = 1; r < f->vsfgInvoiceItems->rows(); ++r)
            out << f->vsfgInvoiceItems->textMatrix(r, col);
        return out;
    }

    qint64 storeInvoice(const QString& type, const QStringList& descriptions)
    {
        // Each line is a taxable fuel line of 10 on Bus 7 with order field 14, so the subtotal is
        // 10 per description.
        std::vector<invoicing::InvoiceItem> lines;
        for (const QString& d : descriptions) {
            invoicing::InvoiceItem l;
            l.qty2 = 1;
            l.uom = "Each";
            l.description = d;
            l.rate = 10;
            l.priceExt = 10;
            l.busId = bus7;
            l.other = "Bus 7 - Fuel";
            l.acct = "Fuel";
            l.orderField = 14;
            l.taxable = true;
            lines.push_back(l);
        }
        invoicing::Invoice inv;
        inv.tourId = tour;
        inv.customerId = customer;
        inv.invoiceDate = QDate(2025, 4, 1);
        inv.dueDate = QDate(2025, 5, 1);
        inv.subTotal = 10.0 * descriptions.size();
        inv.invoiceTotal = inv.subTotal;
        inv.type = type;
        return invoicing::addInvoice(inv, lines);
    }

private slots:
    void initTestCase()
    {
        // Registered once for all tests; the fake takes the tour editor's name.
        invoicing::registerScreens();
        core::Screens::registerScreen("frmRentalEntry", [] { return new FakeTourEditor; });
    }

    void init()
    {
        testsupport::resetProgramState();
        ZV_FRESH_DATABASE();
        gUsername = "clerk";
        // A tax rate of 8.25% with only the fuel flag set; tests add more flags where they need
        // them.
        gTaxRate = 8.25;
        gTaxable = {};
        gTaxable[10] = true; // fuel
        // Names with apostrophes check that quoted text reaches the database and the screen
        // intact.
        customer = db::insert("Customer", {{"Name", "O'Neil Band"}, {"Inactive", 0}});
        tour = db::insert("Tour", {{"CustomerID", customer}, {"TourName", "Spring's Tour"}});
        bus7 = db::insert("Bus", {{"Name", "Bus 7"}, {"Inactive", 0}});
        // Inactive and named in lower case: the bus list still includes it and sorts it before
        // "Bus 7".
        coach = db::insert("Bus", {{"Name", "another coach"}, {"Inactive", 1}});
        editor = core::Screens::load<FakeTourEditor>("frmRentalEntry");
        msgs = new testsupport::MessageScript;
    }

    void cleanup()
    {
        // Fails the test if a message it expected was never shown.
        QVERIFY(msgs->allMet());
        delete msgs;
        msgs = nullptr;
        core::Screens::reset();
    }

    void opening()
    {
        FrmManualInvoices* f = openForTour();
        QCOMPARE(f->windowTitle(), QString("Create Manual Invoice"));
        for (QDateEdit* d : {f->dtInvoiceDate, f->dtDueDate, f->dtStartDate, f->dtEndDAte})
            QCOMPARE(d->date(), QDate::currentDate());
        QCOMPARE(f->txtInvoiceType->text(), QString("Manual"));
        QVERIFY(f->txtInvoiceNumber->text().isEmpty());
        QCOMPARE(f->txtTourID->text(), QString::number(tour));
        QCOMPARE(f->txtClient->text(), QString("O'Neil Band"));
        QCOMPARE(f->txtTourName->text(), QString("Spring's Tour"));
        QCOMPARE(f->txtCustomerID->text(), QString::number(customer));
        // Only the header row, with 15 columns, the last of them Row.
        QCOMPARE(f->vsfgInvoiceItems->rows(), 1);
        QCOMPARE(f->vsfgInvoiceItems->cols(), 15);
        QCOMPARE(f->vsfgInvoiceItems->textMatrix(0, 14), QString("Row"));
        for (platform::MaskedEdit* box : {f->txtSubtotal, f->txtTax, f->txtTotal})
            QCOMPARE(box->text(), QString("0"));
        // The unit list holds four choices but starts blank, and no account or bus is chosen.
        QCOMPARE(f->cmbUoM->currentText(), QString());
        QCOMPARE(f->cmbUoM->count(), 4);
        QCOMPARE(f->cmbAcct->listIndex(), -1);
        QCOMPARE(f->cmbAcct->listCount(), 27);
        QCOMPARE(f->cmbAcct->idAt(13), QString("1")); // Fuel, by company flag 10
        QCOMPARE(f->cmbAcct->idAt(3), QString("0"));  // Driver, by company flag 1
        QCOMPARE(f->cmbBus->listIndex(), -1);
        // Every bus, the inactive one too, by name regardless of case.
        QCOMPARE(f->cmbBus->ids(), (QStringList{QString::number(coach), QString::number(bus7)}));
        // With no account chosen yet, the range pickers start disabled.
        QVERIFY(!f->dtStartDate->isEnabled());

        // A text that names no tour changes nothing.
        f->LoadTour("0");
        QCOMPARE(f->txtTourID->text(), QString::number(tour));
    }

    void rangeFollowsTheAccount()
    {
        FrmManualInvoices* f = openForTour();
        // Sub-Lease Truck is a range account and enables both date pickers; Fuel disables them
        // again.
        f->cmbAcct->setText("Sub-Lease Truck");
        QVERIFY(f->dtStartDate->isEnabled() && f->dtEndDAte->isEnabled());
        f->cmbAcct->setText("Fuel");
        QVERIFY(!f->dtStartDate->isEnabled() && !f->dtEndDAte->isEnabled());
        f->txtQty->setText("3");
        f->txtRate->setText("19.99");
        // The extension follows the typed texts: 3 × 19.99 = 59.97.
        QCOMPARE(f->txtRateExt->text(), QString("59.97"));
    }

    void updateNeedsEveryField()
    {
        FrmManualInvoices* f = openForTour();
        // Registered before the click, since the empty rate makes Update show this message and add
        // nothing.
        msgs->expect("You must fill in all information before Adding to invoice.", "Not Enought Info");
        addLine(f, "2", "Diesel", "", "Fuel");
        QCOMPARE(f->vsfgInvoiceItems->rows(), 1);
        QCOMPARE(f->txtSubtotal->text(), QString("0"));
        QCOMPARE(f->txtDescription->text(), QString("Diesel")); // the editor keeps what was typed
    }

    // Two taxable lines and one untaxed: the stored flags and figures, the
    // mark NULL after the first save and "YES" after a second.
    void saveTwiceSetsTheMark()
    {
        // With the truck flag also set, the fuel and truck lines are taxed and the bus wash line
        // is not.
        gTaxable[0] = true; // truck
        FrmManualInvoices* f = openForTour();
        addLine(f, "2", "Diesel", "50", "Fuel");
        addLine(f, "1", "Week's lease", "1000", "Truck");
        addLine(f, "3", "Wash", "19.99", "Bus Wash");
        QCOMPARE(column(f, 0), (QStringList{"2", "1", "3"}));
        QCOMPARE(column(f, 14), (QStringList{"1", "2", "3"}));
        QCOMPARE(f->vsfgInvoiceItems->textMatrix(1, 6), QString("8.25"));
        QCOMPARE(f->vsfgInvoiceItems->textMatrix(3, 6), QString("0"));
        f->txtNotes->setPlainText("By phone");
        f->dtInvoiceDate->setDate(QDate(2025, 4, 1));
        f->dtDueDate->setDate(QDate(2025, 5, 1));
        // 100 + 1000 + 59.97 = 1159.97; the tax is 8.25 + 82.5 = 90.75; the total is 1250.72.
        QCOMPARE(f->txtSubtotal->text(), QString("1159.97"));
        QCOMPARE(f->txtTax->text(), QString("90.75"));
        QCOMPARE(f->txtTotal->text(), QString("1250.72"));
        f->btnSave->click();

        // Saving closes the screen, enables the tour editor, and refreshes its invoice grid and
        // then its payment grid.
        QVERIFY(!core::Screens::find("frmManualInvoices"));
        QVERIFY(editor->isEnabled());
        QCOMPARE(editor->calls, QStringList({"FillInvoiceGrid", "FillPaymentsGrid"}));
        const auto all = invoicing::invoicesOfTour(tour);
        QCOMPARE(all.size(), size_t(1));
        const invoicing::Invoice first = all[0];
        QCOMPARE(first.type, QString("Manual"));
        QCOMPARE(first.subTotal, 1159.97);
        QCOMPARE(first.tax, 90.75);
        QCOMPARE(first.invoiceTotal, 1250.72);
        QCOMPARE(first.paid, 0.0);
        QCOMPARE(first.notes, QString("By phone"));
        QCOMPARE(first.invoiceDate, QDate(2025, 4, 1));
        QCOMPARE(first.customerId, customer);
        QCOMPARE(first.enteredBy, QString("clerk"));
        QVERIFY(first.needsUpdated.isEmpty());
        // A first save stores NeedsUpdated as NULL, not as an empty string.
        QVERIFY(db::scalar("SELECT NeedsUpdated FROM Invoice WHERE ID = ?", {first.id}).isNull());
        QVERIFY(first.qbid.isEmpty());
        auto lines = invoicing::invoiceLines(first.id);
        QCOMPARE(lines.size(), size_t(3));
        QCOMPARE(lines[0].taxable, true);
        QCOMPARE(lines[1].taxable, true);
        QCOMPARE(lines[2].taxable, false);
        QCOMPARE(lines[1].startDate, QDate::currentDate()); // the truck line bills the range
        QVERIFY(!lines[0].startDate.isValid());
        // 3 × 19.99 is stored as 59.97.
        QCOMPARE(lines[2].priceExt, 59.97);
        QCOMPARE(lines[0].type, QString("Manual"));
        QCOMPARE(lines[1].row, 2);

        // Taxed by the company flags of a later opening.
        gTaxable[7] = true; // bus wash
        // Changes made outside the screen that a resave must keep: paid, entered by and the
        // accounting id; EnteredDate is read so it can be checked too.
        db::execute("UPDATE Invoice SET Paid = 100, EnteredBy = 'someone', QBID = 'QB-1' WHERE ID = ?",
                    {first.id});
        const QVariant entered = db::scalar("SELECT EnteredDate FROM Invoice WHERE ID = ?", {first.id});
        editor->setEnabled(false);
        f = openInvoice(first.id);
        QCOMPARE(f->txtInvoiceNumber->text(), QString::number(first.id));
        QCOMPARE(f->txtNotes->toPlainText(), QString("By phone"));
        // The tax shown on opening comes from the stored lines, still 90.75 although the wash flag
        // is now set.
        QCOMPARE(f->txtTax->text(), QString("90.75"));
        f->vsfgInvoiceItems->setRow(3);
        f->btnAdd->click(); // written back with the flag of this opening
        QCOMPARE(f->txtTax->text(), QString("95.7"));
        f->btnSave->click();
        const auto second = *invoicing::invoice(first.id);
        // A second save of the same invoice sets the mark to YES.
        QCOMPARE(second.needsUpdated, QString("YES"));
        QCOMPARE(second.paid, 100.0);
        QCOMPARE(second.enteredBy, QString("someone"));
        QCOMPARE(db::scalar("SELECT EnteredDate FROM Invoice WHERE ID = ?", {first.id}), entered);
        QCOMPARE(second.qbid, QString("QB-1"));
        QCOMPARE(second.tax, 95.7);
        QCOMPARE(invoicing::invoiceLines(first.id)[2].taxable, true);
        QVERIFY(editor->isEnabled());
    }

    // Remove line 2 of 4, change the line now third, save: exactly that line changed.
    void removeThenChange()
    {
        const qint64 id = storeInvoice("Daily", {"one", "two", "three", "four"});
        FrmManualInvoices* f = openInvoice(id);
        // Four lines of 10, so the subtotal starts at 40.
        QCOMPARE(column(f, 2), (QStringList{"one", "two", "three", "four"}));
        f->vsfgInvoiceItems->setRow(2);
        // Deleting renumbers the row cells to 1..3 and lowers the subtotal to 30.
        f->btnDelete->click();
        QCOMPARE(column(f, 2), (QStringList{"one", "three", "four"}));
        QCOMPARE(column(f, 14), (QStringList{"1", "2", "3"}));
        QCOMPARE(f->txtSubtotal->text(), QString("30"));
        f->vsfgInvoiceItems->setRow(3);
        // Selecting row 3 loads that line into the editor, with its bus and account picked by
        // name.
        QCOMPARE(f->txtDescription->text(), QString("four"));
        QCOMPARE(f->cmbBus->text(), QString("Bus 7"));
        QCOMPARE(f->cmbAcct->text(), QString("Fuel"));
        f->txtDescription->setText("four, changed");
        f->txtQty->setText("2");
        // Quantity 2 at rate 10 gives the changed line an extension of 20, so the saved subtotal
        // is 40.
        f->btnAdd->click();
        QCOMPARE(column(f, 2), (QStringList{"one", "three", "four, changed"}));
        f->btnSave->click();

        const auto lines = invoicing::invoiceLines(id);
        QCOMPARE(lines.size(), size_t(3));
        QStringList got;
        for (const invoicing::InvoiceItem& l : lines)
            got << QString("%1 %2 %3 %4 %5 %6 %7")
                       .arg(l.row)
                       .arg(l.description)
                       .arg(l.qty2)
                       .arg(l.priceExt)
                       .arg(l.type, l.other)
                       .arg(l.orderField);
        // The stored rows are renumbered too, and each line's type follows the invoice type Daily.
        QCOMPARE(got, (QStringList{"1 one 1 10 Daily Bus 7 - Fuel 14", "2 three 1 10 Daily Bus 7 - Fuel 14",
                                   "3 four, changed 2 20 Daily Bus 7 - Fuel 14"}));
        const auto inv = *invoicing::invoice(id);
        QCOMPARE(inv.type, QString("Daily")); // a generated invoice keeps its type
        QCOMPARE(inv.subTotal, 40.0);
    }

    void lineIntoTheEditor()
    {
        const qint64 id = storeInvoice("Monthly", {"one", "two"});
        db::execute(
            "UPDATE InvoiceItems SET BusID = 0, Acct = 'Truck and Trailer Lease', BusType = 'Trailer', "
            "StartDate = ? WHERE Row = 1",
            {QDate(2025, 3, 1)});
        FrmManualInvoices* f = openInvoice(id);
        f->vsfgInvoiceItems->setRow(1);
        QCOMPARE(f->cmbBus->listIndex(), -1);  // bus 0: none
        QCOMPARE(f->cmbAcct->listIndex(), -1); // not one of the accounts
        QCOMPARE(f->txtDescription->text(), QString("one"));
        QCOMPARE(f->dtStartDate->date(), QDate(2025, 3, 1));
        QVERIFY(f->dtStartDate->isEnabled()); // by the line's bus type
        QCOMPARE(f->txtRow->text(), QString("1"));
        f->vsfgInvoiceItems->setRow(2);
        QCOMPARE(f->cmbBus->text(), QString("Bus 7"));
        QCOMPARE(f->dtStartDate->date(), QDate(2025, 3, 1)); // an empty date leaves the picker
        QVERIFY(!f->dtStartDate->isEnabled());
        // Another column of the same line takes it in again.
        f->txtDescription->setText("typed");
        f->vsfgInvoiceItems->setCol(2);
        QCOMPARE(f->txtDescription->text(), QString("two"));
        // A line without a bus cannot be written back until one is chosen.
        f->vsfgInvoiceItems->setRow(1);
        msgs->expect("You must fill in all information before Adding to invoice.", "Not Enought Info");
        f->btnAdd->click();
        // Delete with the header current, or no line: nothing.
        f->vsfgInvoiceItems->setRow(-1);
        f->btnDelete->click();
        // The header plus two lines: nothing was deleted.
        QCOMPARE(f->vsfgInvoiceItems->rows(), 3);
    }

    // Opening another invoice starts the screen afresh.
    void anotherInvoiceResetsTheScreen()
    {
        const qint64 a = storeInvoice("Manual", {"a1", "a2"});
        const qint64 otherTour = db::insert("Tour", {{"CustomerID", customer}, {"TourName", "Other"}});
        db::execute("UPDATE Invoice SET Notes = 'note of a' WHERE ID = ?", {a});
        FrmManualInvoices* f = openInvoice(a);
        QCOMPARE(f->txtNotes->toPlainText(), QString("note of a"));
        // An ID that names no invoice clears the screen to a blank new invoice.
        f->LoadInvoice("999999");
        QVERIFY(f->txtInvoiceNumber->text().isEmpty());
        QVERIFY(f->txtNotes->toPlainText().isEmpty());
        QCOMPARE(f->vsfgInvoiceItems->rows(), 1);
        f->LoadInvoice(QString::number(a));
        f->LoadTour(QString::number(otherTour)); // a new invoice for another tour
        QVERIFY(f->txtInvoiceNumber->text().isEmpty());
        QCOMPARE(f->txtInvoiceType->text(), QString("Manual"));
        QCOMPARE(f->vsfgInvoiceItems->rows(), 1);
        addLine(f, "1", "new", "5", "Fuel");
        // The save creates a new invoice for otherTour instead of changing a.
        f->btnSave->click();
        QCOMPARE(invoicing::invoiceLines(a).size(), size_t(2)); // untouched
        QCOMPARE(invoicing::invoicesOfTour(otherTour).size(), size_t(1));
    }

    // A save that fails leaves the stored invoice and its lines as they were.
    void failedSaveChangesNothing()
    {
        const qint64 id = storeInvoice("Manual", {"one", "two"});
        const QList<QVariantList> before = stored(id);
        FrmManualInvoices* f = openInvoice(id);
        f->vsfgInvoiceItems->setRow(1);
        // The delete and the note change exist only on screen until a save succeeds.
        f->btnDelete->click();
        f->txtNotes->setPlainText("changed");
        // A cell that cannot be stored is refused before anything is written.
        f->vsfgInvoiceItems->setTextMatrix(1, 0, "2 days");
        // Expected before the click; the refusal names the grid line and the Qty column.
        msgs->expect("The Qty of line 1 is not a number.", "Invalid Entry");
        f->btnSave->click();
        QCOMPARE(stored(id), before);
        QVERIFY(core::Screens::find("frmManualInvoices"));
        // A database failure after the invoice row is written rolls it back.
        f->vsfgInvoiceItems->setTextMatrix(1, 0, "2");
        // Renaming the table away makes writing the lines fail; it is renamed back before stored()
        // reads it.
        db::execute("ALTER TABLE InvoiceItems RENAME TO InvoiceItemsAway");
        msgs->expect(QString());
        f->btnSave->click();
        db::execute("ALTER TABLE InvoiceItemsAway RENAME TO InvoiceItems");
        QCOMPARE(stored(id), before);
        QVERIFY(core::Screens::find("frmManualInvoices")); // still open, to try again
    }

    void cancelAndCloseEnableTheEditor()
    {
        FrmManualInvoices* f = openForTour();
        addLine(f, "2", "Diesel", "50", "Fuel");
        // Cancel discards the unsaved line, so no invoice is stored.
        f->btnCancel->click();
        QVERIFY(editor->isEnabled());
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM Invoice").toInt(), 0);
        QVERIFY(!core::Screens::find("frmManualInvoices"));

        f = openForTour();
        QVERIFY(!editor->isEnabled());
        // Closing the window directly enables the editor just as Cancel does.
        f->close();
        QVERIFY(editor->isEnabled());
        // With the editor gone, closing does not bring it back.
        f = openForTour();
        // The editor is unloaded first, and cancelling must not load it again in order to enable
        // it.
        editor->Unload();
        f->btnCancel->click();
        QVERIFY(!core::Screens::find("frmRentalEntry"));
    }
};

ZV_TEST_MAIN_BOTH_ENGINES(TestManualInvoices)

#include "tst_manualinvoices.moc"
