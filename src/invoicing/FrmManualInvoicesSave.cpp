/*
 * Fills the manual invoice screen from the database and writes it back. LoadTour and LoadInvoice
 * both start from resetScreen and fillTourHeading, and LoadInvoice then appends the stored lines
 * and recomputes the totals. btnSave_Click turns every grid row into a stored line and stops at
 * the first bad one. It then saves the invoice with the totals shown on screen, refreshes the tour
 * editor and unloads. The tour editor is looked up by screen name each time, and if it is not
 * found it is skipped.
 */
#include "invoicing/FrmManualInvoices.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "invoicing/ManualInvoiceLines.h"
#include "invoicing/ManualInvoiceStore.h"
#include "platform/Grid.h"
#include "platform/Hourglass.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/TextFormat.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

// Loading a tour or a stored invoice into the manual invoice screen, saving
// it, and closing the screen.
namespace invoicing {

namespace {
const QString kTourEditor = QStringLiteral("frmRentalEntry");
} // namespace

void FrmManualInvoices::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // Whichever way this screen closes, the tour editor takes input again.
    if (core::Screen* editor = core::Screens::find(kTourEditor))
        editor->setEnabled(true);
}

void FrmManualInvoices::btnCancel_Click()
{
    if (core::Screen* editor = core::Screens::find(kTourEditor))
        editor->setEnabled(true);
    Unload();
}

void FrmManualInvoices::LoadTour(const QString& TourID)
{
    core::guarded([&] {
        platform::Hourglass wait;
        // The id is checked before resetScreen, which is why a text that gives no id, or id 0,
        // leaves everything as it was.
        const auto id = core::idFromText(TourID);
        if (!id || *id == 0)
            return;
        resetScreen();
        fillTourHeading(*id);
    });
}

void FrmManualInvoices::fillTourHeading(qint64 tourId)
{
    txtTourID->setText(QString::number(tourId));
    // An unknown tour still shows its id, with the client, tour name and customer id left empty.
    const auto heading = tourHeading(tourId);
    txtClient->setText(heading ? heading->customerName : QString());
    txtTourName->setText(heading ? heading->tourName : QString());
    txtCustomerID->setText(heading ? heading->customerId : QString());
}

void FrmManualInvoices::LoadInvoice(const QString& InvoiceID)
{
    core::guarded([&] {
        platform::Hourglass wait;
        resetScreen();
        const auto id = core::idFromText(InvoiceID);
        // Both a text that gives no id and an id with no stored invoice leave the fresh, empty
        // screen.
        const auto stored = id ? invoice(*id) : std::nullopt;
        if (!stored)
            return;
        txtInvoiceNumber->setText(QString::number(stored->id));
        dtInvoiceDate->setDate(stored->invoiceDate);
        dtDueDate->setDate(stored->dueDate);
        txtInvoiceType->setText(stored->type);
        if (!stored->notes.isEmpty())
            txtNotes->setPlainText(stored->notes);
        fillTourHeading(stored->tourId);
        // Redraw stays off while the stored lines are appended one by one, and comes back on
        // before the totals are recomputed.
        vsfgInvoiceItems->setRedraw(false);
        for (const InvoiceItem& line : invoiceLines(stored->id))
            vsfgInvoiceItems->addItem(cellsOfStoredLine(line, gTaxRate));
        vsfgInvoiceItems->setRedraw(true);
        RecalcInvoiceTotals();
    });
}

void FrmManualInvoices::btnSave_Click()
{
    // When datesShown reports false for the two dates, nothing is checked or saved.
    if (!datesShown({dtInvoiceDate, dtDueDate}))
        return;
    // Every line is checked before anything is written.
    std::vector<InvoiceItem> lines;
    const std::vector<QStringList> cells = gridLines();
    for (size_t i = 0; i < cells.size(); ++i) {
        // Grid rows are numbered from 1, so the error and the selection point at the bad line's
        // own row.
        const int row = int(i) + 1;
        StoredLineOrError line = storedLineOfCells(cells[i], row);
        if (!line.item) {
            platform::MsgBox(line.error, "Invalid Entry");
            vsfgInvoiceItems->setRow(row);
            return;
        }
        lines.push_back(std::move(*line.item));
    }

    Invoice inv;
    // An empty invoice number gives id 0 for a new invoice. Tour and customer fall back to 0 the
    // same way.
    inv.id = core::idFromText(txtInvoiceNumber->text()).value_or(0);
    inv.tourId = core::idFromText(txtTourID->text()).value_or(0);
    inv.customerId = core::idFromText(txtCustomerID->text()).value_or(0);
    inv.invoiceDate = dtInvoiceDate->date();
    inv.dueDate = dtDueDate->date();
    // The totals are read from the shown boxes, which RecalcInvoiceTotals keeps in step with the
    // grid.
    inv.subTotal = platform::Val(txtSubtotal->text());
    inv.tax = platform::Val(txtTax->text());
    inv.invoiceTotal = platform::Val(txtTotal->text());
    inv.type = txtInvoiceType->text();
    inv.notes = txtNotes->toPlainText();

    std::optional<qint64> saved;
    {
        platform::Hourglass wait;
        saved = saveManualInvoice(inv, lines);
    }
    // No id back from the save is reported as the numbered invoice no longer existing, and the
    // screen stays open.
    if (!saved) {
        platform::MsgBox(QStringLiteral("Invoice %1 no longer exists. It was not saved.").arg(inv.id),
                         "Invalid Entry");
        return;
    }
    txtInvoiceNumber->setText(QString::number(*saved));
    refreshTourEditor();
    Unload();
}

void FrmManualInvoices::refreshTourEditor()
{
    core::Screen* editor = core::Screens::find(kTourEditor);
    if (!editor)
        return;
    // Each refresh is called only when the editor declares it with no arguments. The direct
    // connection makes it run before this screen unloads.
    for (const char* procedure : {"FillInvoiceGrid", "FillPaymentsGrid"})
        if (editor->metaObject()->indexOfMethod(QByteArray(procedure) + "()") >= 0)
            QMetaObject::invokeMethod(editor, procedure, Qt::DirectConnection);
}

} // namespace invoicing
