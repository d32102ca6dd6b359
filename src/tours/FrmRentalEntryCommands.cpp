/*
 * Runs the editor's tour-level commands and connects their buttons, and the invoice tab's, to
 * handlers. Each report button first passes a permission check that warns on refusal, then hands
 * the shown tour's id to a report procedure run by name. The lease agreement opens another screen
 * instead and disables the editor, which stays disabled until that screen enables it. New resets
 * the chooser, the stored originals, the header and the line editor, in that order.
 */
#include "tours/FrmRentalEntry.h"

#include "core/Lookups.h"
#include "core/Permissions.h"
#include "core/Procedures.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVariantList>

// The tour commands: New, Exit, the contacts, the lease agreement, the route
// mileage and the tour's printed documents.
namespace tours {

namespace {

// Shows the refusal itself, so callers only return on false and never warn a second time.
bool mayView(const QString& permission)
{
    if (core::HasPermission(permission))
        return true;
    platform::MsgBox("You do not have permission to view this report.", "Invalid Permission",
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    return false;
}

} // namespace

bool FrmRentalEntry::runProcedure(const QString& name, const QVariantList& args)
{
    // The reports live in a later subsystem, reached by name.
    return core::Procedures::run(name, args);
}

void FrmRentalEntry::btnNew_Click()
{
    // Deselects the chooser so it no longer names the tour that is being replaced.
    cmbTour->setListIndex(-1);
    // A new tour has no stored name or buses for the save to compare with.
    OrigTourName.clear();
    OrigBusNames.clear();
    ClearTourHeader();
    ResetItemEditor();
    cmbCustomer->setFocus();
}

void FrmRentalEntry::btnExit_Click()
{
    Unload();
}

void FrmRentalEntry::btnLeaseAgreement_Click()
{
    // The permission is checked before the id, so a user without it is warned even when no tour is
    // shown; a user with it and no tour gets no message at all.
    if (!mayView("Lease Agreement Report") || txtID->text().isEmpty())
        return;
    core::Screen* lease = core::Screens::load(QStringLiteral("frmLeaseAgreement"));
    if (!lease)
        return;
    QMetaObject::invokeMethod(lease, "LoadLease", Qt::DirectConnection, Q_ARG(QString, txtID->text()));
    // The lease screen enables the editor again when it closes.
    setEnabled(false);
}

void FrmRentalEntry::showTourDocument(const QString& permission, const QString& procedure)
{
    if (!mayView(permission))
        return;
    // An empty or non-numeric id gives no value, so no procedure runs; the report receives the
    // number, not the text, followed by true.
    const auto id = core::idFromText(txtID->text());
    if (!id)
        return;
    platform::Hourglass wait;
    runProcedure(procedure, {*id, true});
}

void FrmRentalEntry::btnInvestorReport_Click()
{
    if (!mayView("Investor Report") || txtID->text().isEmpty())
        return;
    // Unlike the other documents, the id goes as the text in the box, checked only for being
    // non-empty.
    runProcedure("ShowInvestorReport", {txtID->text()});
}

void FrmRentalEntry::btnGetMiles_Click()
{
    if (txtID->text().isEmpty() || cmbBus->text().isEmpty()) {
        platform::MsgBox(
            "No Tour/Bus selected. You must select a tour and bus before retrieving Route Mileage.",
            "No Tour");
        return;
    }
    // A negative result means no route is stored for this tour and bus; zero miles is a valid
    // result and is written.
    const int miles = core::GetRouteMileage(txtID->text(), cmbBus->currentId());
    if (miles < 0) {
        platform::MsgBox("There is no route entered for the selected Bus/Tour.", "No Route");
        return;
    }
    // Writing the box reprices the line's per-mile charges.
    txtTotalMiles->setStoredText(QString::number(miles));
}

void FrmRentalEntry::connectCommandHandlers()
{
    handle(btnNew, &QPushButton::clicked, [this] { btnNew_Click(); });
    connect(btnExit, &QPushButton::clicked, this, &FrmRentalEntry::btnExit_Click);
    handle(btnLeaseAgreement, &QPushButton::clicked, [this] { btnLeaseAgreement_Click(); });
    // The credit-card authorization and the quote sheet both sit behind the lease agreement's
    // permission, not permissions of their own.
    handle(btnCCAuthorization, &QPushButton::clicked,
           [this] { showTourDocument("Lease Agreement Report", "ShowCCAuthReport"); });
    handle(btnQuoteSheet, &QPushButton::clicked,
           [this] { showTourDocument("Lease Agreement Report", "ShowQuoteReport"); });
    handle(btnOnBoardLease, &QPushButton::clicked,
           [this] { showTourDocument("Onboard Lease Agreement Report", "ShowOnBoardLeaseAgreement"); });
    handle(btnPickupSheet, &QPushButton::clicked,
           [this] { showTourDocument("Driver Pickup Report", "ShowDriverPickupSheet"); });
    handle(btnInvestorReport, &QPushButton::clicked, [this] { btnInvestorReport_Click(); });
    handle(btnGetMiles, &QPushButton::clicked, [this] { btnGetMiles_Click(); });
    handle(btnEditInvoice, &QPushButton::clicked, [this] { btnEditInvoice_Click(); });
    // A double-click on any cell goes through vsfgInvoices_DblClick, which ignores header clicks
    // before opening the current invoice.
    handle(vsfgInvoices, &platform::Grid::cellDoubleClicked, [this] { vsfgInvoices_DblClick(); });
    handle(btnManualInvoice, &QPushButton::clicked, [this] { btnManualInvoice_Click(); });
    handle(btnCalculate, &QPushButton::clicked, [this] { btnCalculate_Click(); });
    handle(btnDeleteInvoice, &QPushButton::clicked, [this] { btnDeleteInvoice_Click(); });
    handle(btnDeletePayment, &QPushButton::clicked, [this] { btnDeletePayment_Click(); });
    handle(btnPrintInvoices, &QPushButton::clicked, [this] { btnPrintInvoices_Click(); });
}

} // namespace tours
