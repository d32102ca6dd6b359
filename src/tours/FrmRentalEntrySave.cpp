/*
 * Saves the tour on screen. The handler checks permission and the required fields, then copies the
 * header boxes and every grid row of the tour editor into a store::TourSave and passes it to
 * store::saveTour. The screen takes the new id, remembers the saved tour name and refills the tour
 * list only after saveTour returns. When the status starts with "Con" and the bus column differs
 * from the one loaded, the user is asked whether to have the invoice generator screen recalculate.
 * btnSave_Click then asks the schedule and task navigator screens to reload, for each whose open
 * flag is set.
 */
#include "tours/FrmRentalEntry.h"

#include "core/Errors.h"
#include "core/Globals.h"
#include "core/Permissions.h"
#include "invoicing/TourLineColumns.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"
#include "tours/TourStore.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>

// The Save button: the tour on screen into its records.
namespace tours {

namespace {

// Runs a public procedure of an open screen of a later subsystem, if open.
void callOpenScreen(const char* formName, const char* procedure)
{
    // Looks the screen up by name and does nothing when none is found. The procedure is invoked by
    // name through Qt's meta-object system with a direct connection, so it runs before this
    // function returns.
    if (core::Screen* s = core::Screens::find(QString::fromLatin1(formName)))
        QMetaObject::invokeMethod(s, procedure, Qt::DirectConnection);
}

} // namespace

void FrmRentalEntry::btnSave_Click()
{
    // The save and each navigator reload are passed to core::guarded as separate calls.
    core::guarded([this] { SaveTour(); });
    // The bus calendar and the task list follow whatever the save did.
    if (gScheduleNavigatorOpen)
        core::guarded([] { callOpenScreen("frmScheduleNavigator", "Reload"); });
    if (gTaskNavigatorOpen)
        core::guarded([] { callOpenScreen("frmTaskNavigator", "ReloadGrid"); });
}

void FrmRentalEntry::SaveTour()
{
    // Permission is checked before the fields, so a user without it never sees the required-fields
    // message.
    if (!core::HasPermission("Tour Entry/Edit")) {
        platform::MsgBox("You do not have permission to save this record.", "Invalid Permission",
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return;
    }
    // Only these three boxes are required, and only emptiness is tested: a box holding spaces
    // passes.
    if (cmbCustomer->text().isEmpty() || txtTour->text().isEmpty() || cmbStatus->text().isEmpty()) {
        platform::MsgBox("Customer Name, Tour Name, and Status are required before saving.",
                         "Required Fields");
        return;
    }
    // The hourglass is kept in an optional so that it can be destroyed before the recalculation
    // question appears. If saveTour throws, stack unwinding destroys it.
    std::optional<platform::Hourglass> wait;
    wait.emplace();

    store::TourSave t;
    QStringList busNames;
    // Row 0 is the header row, so lines start at row 1. Every tour-line column is copied in column
    // order, the order lineValues reads them back in. The bus cell is also collected to compare
    // against the bus names the tour was loaded with.
    for (int r = 1; r < vsfgItems->rows(); ++r) {
        QStringList cells;
        cells.reserve(invoicing::tourline::ColumnCount);
        for (int c = 0; c < invoicing::tourline::ColumnCount; ++c)
            cells << vsfgItems->textMatrix(r, c);
        busNames << cells[invoicing::tourline::colBus];
        t.lines.push_back(std::move(cells));
    }
    // Compared against OrigBusNames before the save. It only decides whether the recalculation
    // question is asked.
    const bool busesChanged = store::busListChanged(OrigBusNames, busNames);

    t.id = txtID->text();
    t.customerId = cmbCustomer->currentId();
    t.customerName = cmbCustomer->text();
    t.origTourName = OrigTourName;
    t.address1 = txtAddress1->text();
    t.address2 = txtAddress2->text();
    t.city = txtCity->text();
    t.state = cmbState->text();
    t.zip = txtZip->text();
    t.contact1 = txtContact1->text();
    t.phone1 = txtPhone1->text();
    t.fax1 = txtFax1->text();
    t.email1 = txtEmail1->text();
    t.email1a = txtEmail1a->toPlainText();
    t.contact2 = txtContact2->text();
    t.phone2 = txtPhone2->text();
    t.fax2 = txtFax2->text();
    t.email2 = txtEmail2->text();
    t.email2a = txtEmail2a->toPlainText();
    t.tourName = txtTour->text();
    t.status = cmbStatus->text();
    t.notes = txtNotes->toPlainText();
    // The three totals are read through platform::Val, not checked, so odd text turns into
    // whatever number Val reads from it.
    t.totalTourBudget = platform::Val(txtTotalTourBudget->text());
    t.includedInContract = platform::Val(txtTotalContract->text());
    t.clientResp = platform::Val(txtTotalClient->text());
    t.allInclusive = chkAllInclusive->isChecked();
    t.cell1 = txtCell1->text();
    t.cell2 = txtCell2->text();

    // A failure throws before the screen changes: it stays as the user left it.
    const qint64 id = store::saveTour(t, gUsername, QDateTime::currentDateTime());
    // Reached only when saveTour returned. The saved name becomes the base for the next rename
    // check. The returned id is shown in txtID, so a second save updates this record instead of
    // inserting a new one.
    OrigTourName = t.tourName;
    txtID->setText(QString::number(id));
    FillTourList();
    wait.reset();

    // The question appears only when both conditions hold. When either fails, no box is shown.
    if (t.status.left(3) == QLatin1String("Con") && busesChanged &&
        platform::MsgBox("Would you like to recalculate the invoices for this tour?", "Recalculate Invoices",
                         platform::MsgButtons::YesNo) == platform::MsgResult::Yes)
        recalculateInvoices();
}

void FrmRentalEntry::recalculateInvoices()
{
    // The editor stays disabled while the generator works. The scope guard enables it again on
    // every way out, a throw included.
    setEnabled(false);
    const auto enableAgain = qScopeGuard([this] { setEnabled(true); });
    // The generator belongs to invoicing's screens; until it is registered nothing is generated.
    core::Screen* generator = core::Screens::load(QStringLiteral("frmCreateInvoices"));
    // If the generator screen cannot be loaded, nothing happens here.
    if (generator) {
        // The generator gets the id shown in txtID, which after a save is the id just written.
        QMetaObject::invokeMethod(generator, "LoadTour", Qt::DirectConnection, Q_ARG(QString, txtID->text()));
        // By periods of days when the generator offers it, else by calendar month.
        const auto enabled = [generator](const char* name) {
            auto* b = generator->findChild<QPushButton*>(QString::fromLatin1(name));
            return b && b->isEnabled() ? b : nullptr;
        };
        // btnCalculate wins. btnCalculate2 is pressed only when the first is missing or disabled.
        // If neither is enabled, nothing is calculated, but the generator is still unloaded.
        if (QPushButton* daily = enabled("btnCalculate"))
            daily->click();
        else if (QPushButton* monthly = enabled("btnCalculate2"))
            monthly->click();
        generator->Unload();
    }
}

} // namespace tours
