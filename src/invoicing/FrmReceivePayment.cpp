/*
 * Records a payment against one open invoice of a customer. Form_Load fills the customer and
 * payment-method lists. Choosing a customer fills the invoice list with that customer's open
 * invoice ids, choosing an invoice shows its balance, and leaving the amount box recomputes the
 * new balance. btnSave_Click needs a customer, invoice, method and non-zero amount. It then adds
 * the payment, clears the entry and refreshes the tour editor's invoice and payment grids if that
 * editor is open. The invoice list starts disabled and is enabled once a customer with text is
 * chosen.
 */
#include "invoicing/FrmReceivePayment.h"

#include "core/Errors.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/PickLists.h"
#include "core/ScreenWidgets.h"
#include "invoicing/InvoiceStore.h"
#include "invoicing/PaymentEntry.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/TextFormat.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace invoicing {

using platform::MaskedEdit;
using platform::PickList;

namespace {

// A box the user cannot change shows the button-face colour, as a disabled box does.
void setButtonFace(QWidget* w, bool buttonFace)
{
    QPalette p = w->palette();
    // Otherwise the base is set to white, not restored to whatever colour the box had before.
    p.setColor(QPalette::Base, buttonFace ? w->palette().color(QPalette::Button) : QColor(Qt::white));
    w->setPalette(p);
}

} // namespace

FrmReceivePayment::FrmReceivePayment()
    : Screen("frmReceivePayment")
{
    SetupControls();
    setCaption("Receive Payment");
}

void FrmReceivePayment::SetupControls()
{
    cmbCustomer = core::pickList("cmbCustomer");
    cmbCustomer->setMinimumWidth(260);
    cmbInvoice = core::pickList("cmbInvoice");
    dtDate = core::datePicker("dtDate", "Date");
    cmbPaymentMethod = core::pickList("cmbPaymentMethod");
    // A plain list: a typed letter chooses the first method beginning with it.
    cmbPaymentMethod->setTypeAheadEnabled(false);
    txtCheckNumber = core::selectAllBox("txtCheckNumber", 255);
    txtInvoiceBalance = core::moneyBox("txtInvoiceBalance");
    txtPaymentAmount = core::moneyBox("txtPaymentAmount");
    txtNewBalance = core::moneyBox("txtNewBalance");
    btnSave = core::button("btnSave", "Save");
    btnExit = core::button("btnExit", "Exit");

    auto* grid = new QGridLayout;
    int row = 0;
    // Fields are placed one per row in the listed order, each caption set as its field's buddy.
    for (const auto& [caption, field] :
         std::initializer_list<std::pair<QString, QWidget*>>{{"Customer", cmbCustomer},
                                                             {"Invoice", cmbInvoice},
                                                             {"Date", dtDate},
                                                             {"Type", cmbPaymentMethod},
                                                             {"Memo", txtCheckNumber},
                                                             {"Invoice Balance", txtInvoiceBalance},
                                                             {"Payment Amount", txtPaymentAmount},
                                                             {"New Balance", txtNewBalance}}) {
        QLabel* l = core::label(caption);
        l->setBuddy(field);
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addStretch(1);

    QWidget* previous = nullptr;
    // Tab follows the listed order, each control linked to the one before it.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCustomer, cmbInvoice, dtDate, cmbPaymentMethod,
                                                      txtCheckNumber, txtInvoiceBalance, txtPaymentAmount,
                                                      txtNewBalance, btnSave, btnExit}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }

    // A customer click refills the invoices, and an invoice click updates the balances. The amount
    // is reformatted and the new balance recomputed when focus leaves the amount box.
    handle(cmbCustomer, &PickList::clicked, [this] { FillInvoices(); });
    handle(cmbInvoice, &PickList::clicked, [this] { cmbInvoice_Click(); });
    selectAllOnEntry(txtPaymentAmount);
    whenLeft(txtPaymentAmount, [this] { txtPaymentAmount_LostFocus(); });
    handle(btnSave, &QPushButton::clicked, [this] { btnSave_Click(); });
    handle(btnExit, &QPushButton::clicked, [this] { btnExit_Click(); });
}

void FrmReceivePayment::Form_Load()
{
    moveToTopLeft();
    // The two balance boxes are only written by the code, so they are disabled and drawn in the
    // button face.
    for (MaskedEdit* box : {txtInvoiceBalance, txtNewBalance}) {
        box->setEnabled(false);
        setButtonFace(box, true);
    }
    for (MaskedEdit* box : {txtInvoiceBalance, txtPaymentAmount, txtNewBalance})
        box->setStoredText("0");
    // Disabled at the start, so no invoice can be picked before a customer.
    setInvoiceListEnabled(false);
    core::guarded([this] { core::FillCustomerLists({cmbCustomer}); });
    for (const QString& method : paymentMethods())
        cmbPaymentMethod->addItem(method);
    dtDate->setDate(QDate::currentDate());
}

void FrmReceivePayment::setInvoiceListEnabled(bool enabled)
{
    cmbInvoice->setEnabled(enabled);
    setButtonFace(cmbInvoice, !enabled);
}

void FrmReceivePayment::FillInvoices()
{
    // The entry is cleared before the check, so a customer with empty text leaves an empty, zeroed
    // entry. The invoice list is not disabled again.
    ClearPaymentEntry();
    if (cmbCustomer->text().isEmpty())
        return;
    setInvoiceListEnabled(true);
    // The customer id is taken from the chosen item's id. When it is no number, the list stays
    // enabled but empty.
    const auto customer = core::idFromText(cmbCustomer->currentId());
    if (!customer)
        return;
    for (qint64 id : openInvoiceIds(*customer))
        cmbInvoice->addItem(QString::number(id));
}

void FrmReceivePayment::ClearPaymentEntry()
{
    cmbInvoice->clearItems();
    cmbPaymentMethod->setListIndex(-1);
    txtCheckNumber->clear();
    for (MaskedEdit* box : {txtInvoiceBalance, txtPaymentAmount, txtNewBalance})
        box->setStoredText("0");
}

void FrmReceivePayment::cmbInvoice_Click()
{
    if (cmbInvoice->text().isEmpty())
        return;
    // The invoice number is the list text itself. A text that is no id shows a balance of 0.
    const auto id = core::idFromText(cmbInvoice->text());
    const double balance = id ? invoiceBalance(*id) : 0.0;
    txtInvoiceBalance->setStoredText(platform::NumText(balance));
    // Subtracts the amount already typed, so choosing the invoice after typing still gives the
    // remainder. For example, a balance of 100 and an amount of 40 pass 60 to centBalance.
    txtNewBalance->setStoredText(
        platform::NumText(centBalance(balance - paymentAmount(txtPaymentAmount->text()))));
}

void FrmReceivePayment::txtPaymentAmount_LostFocus()
{
    // The typed text is rewritten by amountTextOnLeaving first, and the new balance is computed
    // from the rewritten text and the shown balance.
    txtPaymentAmount->setStoredText(amountTextOnLeaving(txtPaymentAmount->text()));
    txtNewBalance->setStoredText(platform::NumText(
        centBalance(platform::Val(txtInvoiceBalance->text()) - paymentAmount(txtPaymentAmount->text()))));
}

void FrmReceivePayment::btnSave_Click()
{
    if (!datesShown({dtDate}))
        return;
    const QString invoiceText = cmbInvoice->text();
    const QString method = cmbPaymentMethod->text();
    const QString customer = cmbCustomer->text();
    const double amount = paymentAmount(txtPaymentAmount->text());
    const auto invoiceId = core::idFromText(invoiceText);
    // A missing customer, method or invoice, an invoice text that is no id, or an amount of
    // exactly zero all stop the save with one message.
    if (customer.isEmpty() || method.isEmpty() || invoiceText.isEmpty() || !invoiceId || amount == 0) {
        platform::MsgBox("You must select a Customer, Invoice, Payment Type, and Payment Amount.",
                         "Required Fields");
        return;
    }
    Payment p;
    p.invoiceId = *invoiceId;
    p.paymentDate = dtDate->date();
    p.amount = amount;
    p.paymentMethod = method;
    p.note = txtCheckNumber->text();
    addPayment(p);

    // Afterwards no customer is chosen and the amounts are zeroed. The invoice list keeps its
    // enabled state but holds no items.
    ClearPaymentEntry();
    cmbCustomer->setListIndex(-1);
    refreshTourEditor();
}

void FrmReceivePayment::refreshTourEditor()
{
    // The global flag is checked first: when it is false, nothing is refreshed, even if a screen
    // by that name exists.
    if (!gRentalEntryOpen)
        return;
    core::Screen* editor = core::Screens::find("frmRentalEntry");
    if (!editor)
        return;
    // Each procedure is invoked only when the editor declares it with no arguments.
    for (const char* procedure : {"FillInvoiceGrid", "FillPaymentsGrid"})
        if (editor->metaObject()->indexOfMethod(QByteArray(procedure) + "()") >= 0)
            QMetaObject::invokeMethod(editor, procedure);
}

void FrmReceivePayment::btnExit_Click()
{
    Unload();
}

} // namespace invoicing
