#include "invoicing/FrmReceivePayment.h"

#include "core/Errors.h"
#include "core/FocusHelpers.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "invoicing/InvoiceStore.h"
#include "invoicing/PaymentEntry.h"
#include "platform/MaskedEdit.h"
#include "platform/MessageBox.h"
#include "platform/PickList.h"
#include "platform/SelectAllLineEdit.h"
#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace invoicing {

using platform::MaskedEdit;
using platform::PickList;

namespace {

template <class W>
W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// A box the user cannot change shows the button-face colour, as a disabled box does.
void setButtonFace(QWidget* w, bool buttonFace)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, buttonFace ? w->palette().color(QPalette::Button) : QColor(Qt::white));
    w->setPalette(p);
}

// Selects the whole text now and again after a click's press, which would
// otherwise put the cursor at the click.
void selectWholeText(QLineEdit* box)
{
    box->selectAll();
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus())
            box->selectAll();
    });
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
    cmbCustomer = named(new PickList, "cmbCustomer");
    cmbCustomer->setMinimumWidth(260);
    cmbInvoice = named(new PickList, "cmbInvoice");
    dtDate = named(new QDateEdit, "dtDate");
    dtDate->setCalendarPopup(true);
    dtDate->setDisplayFormat("MM/dd/yyyy");
    cmbPaymentMethod = named(new PickList, "cmbPaymentMethod");
    // A plain list: a typed letter chooses the first method beginning with it.
    cmbPaymentMethod->setTypeAheadEnabled(false);
    txtCheckNumber = named(new platform::SelectAllLineEdit, "txtCheckNumber");
    txtCheckNumber->setMaxLength(255);
    txtInvoiceBalance = named(new MaskedEdit(platform::kMoneyFormat), "txtInvoiceBalance");
    txtPaymentAmount = named(new MaskedEdit(platform::kMoneyFormat), "txtPaymentAmount");
    txtNewBalance = named(new MaskedEdit(platform::kMoneyFormat), "txtNewBalance");
    for (MaskedEdit* box : {txtInvoiceBalance, txtPaymentAmount, txtNewBalance})
        box->setAlignment(Qt::AlignRight);
    btnSave = named(new QPushButton("Save"), "btnSave");
    btnExit = named(new QPushButton("Exit"), "btnExit");

    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    };
    addRow("Customer", cmbCustomer);
    addRow("Invoice", cmbInvoice);
    addRow("Date", dtDate);
    addRow("Type", cmbPaymentMethod);
    addRow("Memo", txtCheckNumber);
    addRow("Invoice Balance", txtInvoiceBalance);
    addRow("Payment Amount", txtPaymentAmount);
    addRow("New Balance", txtNewBalance);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnExit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addStretch(1);

    setTabOrder(cmbCustomer, cmbInvoice);
    setTabOrder(cmbInvoice, dtDate);
    setTabOrder(dtDate, cmbPaymentMethod);
    setTabOrder(cmbPaymentMethod, txtCheckNumber);
    setTabOrder(txtCheckNumber, txtInvoiceBalance);
    setTabOrder(txtInvoiceBalance, txtPaymentAmount);
    setTabOrder(txtPaymentAmount, txtNewBalance);
    setTabOrder(txtNewBalance, btnSave);
    setTabOrder(btnSave, btnExit);

    auto run = [](auto handler) { return [handler] { core::guarded(handler); }; };
    connect(cmbCustomer, &PickList::clicked, this, run([this] { FillInvoices(); }));
    connect(cmbInvoice, &PickList::clicked, this, run([this] { cmbInvoice_Click(); }));
    connect(txtPaymentAmount, &MaskedEdit::gotFocus, this, [this] { txtPaymentAmount_GotFocus(); });
    txtPaymentAmount->installEventFilter(this);
    connect(btnSave, &QPushButton::clicked, this, run([this] { btnSave_Click(); }));
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
}

bool FrmReceivePayment::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPaymentAmount && core::movesToAnotherControl(this, event)) {
        const bool result = Screen::eventFilter(watched, event);
        txtPaymentAmount_LostFocus();
        return result;
    }
    return Screen::eventFilter(watched, event);
}

void FrmReceivePayment::Form_Load()
{
    if (QMdiSubWindow* w = subWindow())
        w->move(0, 0);
    for (MaskedEdit* box : {txtInvoiceBalance, txtNewBalance}) {
        box->setEnabled(false);
        setButtonFace(box, true);
    }
    for (MaskedEdit* box : {txtInvoiceBalance, txtPaymentAmount, txtNewBalance})
        box->setStoredText("0");
    setInvoiceListEnabled(false);
    core::guarded([this] {
        for (const db::Row& r : db::select("SELECT ID, Name FROM Customer ORDER BY UPPER(Name), ID"))
            cmbCustomer->addItem(r.text("Name"), r.text("ID"));
    });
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
    ClearPaymentEntry();
    if (cmbCustomer->text().isEmpty())
        return;
    setInvoiceListEnabled(true);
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
    const auto id = core::idFromText(cmbInvoice->text());
    const double balance = id ? invoiceBalance(*id) : 0.0;
    txtInvoiceBalance->setStoredText(platform::NumText(balance));
    txtNewBalance->setStoredText(
        platform::NumText(centBalance(balance - paymentAmount(txtPaymentAmount->text()))));
}

void FrmReceivePayment::txtPaymentAmount_GotFocus()
{
    selectWholeText(txtPaymentAmount);
}

void FrmReceivePayment::txtPaymentAmount_LostFocus()
{
    txtPaymentAmount->setStoredText(amountTextOnLeaving(txtPaymentAmount->text()));
    txtNewBalance->setStoredText(platform::NumText(
        centBalance(platform::Val(txtInvoiceBalance->text()) - paymentAmount(txtPaymentAmount->text()))));
}

void FrmReceivePayment::btnSave_Click()
{
    const QString invoiceText = cmbInvoice->text();
    const QString method = cmbPaymentMethod->text();
    const QString customer = cmbCustomer->text();
    const double amount = paymentAmount(txtPaymentAmount->text());
    const auto invoiceId = core::idFromText(invoiceText);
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

    ClearPaymentEntry();
    cmbCustomer->setListIndex(-1);
    refreshTourEditor();
}

void FrmReceivePayment::refreshTourEditor()
{
    if (!gRentalEntryOpen)
        return;
    core::Screen* editor = core::Screens::find("frmRentalEntry");
    if (!editor)
        return;
    for (const char* procedure : {"FillInvoiceGrid", "FillPaymentsGrid"})
        if (editor->metaObject()->indexOfMethod(QByteArray(procedure) + "()") >= 0)
            QMetaObject::invokeMethod(editor, procedure);
}

void FrmReceivePayment::btnExit_Click()
{
    Unload();
}

} // namespace invoicing
