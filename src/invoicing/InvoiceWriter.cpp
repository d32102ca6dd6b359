#include "invoicing/InvoiceWriter.h"

#include "platform/TextFormat.h"
#include "platform/db/Database.h"

#include <optional>

namespace invoicing {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kListMoney = QStringLiteral("$#,##0.00");
} // namespace

QString DeletedInvoicesMessage(const std::vector<Invoice>& invoices)
{
    if (invoices.empty())
        return {};
    QString text =
        QStringLiteral(
            "The following invoices will be deleted from Zelvanto and marked to be removed from QB:") +
        kCrLf;
    for (const Invoice& i : invoices)
        text += '\t' + QString::number(i.id) + '\t' + i.invoiceDate.toString(QStringLiteral("MM/dd/yyyy")) +
                '\t' + platform::FormatNumber(i.invoiceTotal, kListMoney) + kCrLf;
    return text;
}

QString DeletedPaymentsMessage(const std::vector<Payment>& payments)
{
    if (payments.empty())
        return {};
    QString text =
        QStringLiteral(
            "The following payments will be deleted from Zelvanto and marked to be removed from QB:") +
        kCrLf;
    for (const Payment& p : payments)
        text += '\t' + p.paymentDate.toString(QStringLiteral("MM/dd/yyyy")) + '\t' +
                platform::FormatNumber(p.amount, kListMoney) + kCrLf;
    return text;
}

QString RecreatedNote()
{
    return QStringLiteral("Invoice Recreated: ") + platform::FormatGeneralDate(QDateTime::currentDateTime());
}

struct GeneratedInvoiceWriter::Run {
    Run(qint64 tour, qint64 customer, const QString& kind)
        : tourId(tour)
        , customerId(customer)
        , type(kind)
    {}
    qint64 tourId;
    qint64 customerId;
    QString type;
    QString note = RecreatedNote(); // one stamp for the whole run
    db::Transaction transaction;
    GeneratedRun result;
};

GeneratedInvoiceWriter::GeneratedInvoiceWriter(qint64 tourId, qint64 customerId, const QString& type)
    : m_run(std::make_unique<Run>(tourId, customerId, type))
{
    fillWorkList(tourId, type);
    deleteGeneratedLines(tourId, type);
}

GeneratedInvoiceWriter::~GeneratedInvoiceWriter() = default;

qint64 GeneratedInvoiceWriter::write(const GeneratedBill& bill)
{
    if (bill.lines.empty())
        return 0;
    Run& r = *m_run;
    Invoice invoice;
    invoice.tourId = r.tourId;
    invoice.customerId = r.customerId;
    invoice.invoiceDate = bill.due;
    invoice.dueDate = bill.due;
    invoice.subTotal = bill.subTotal;
    invoice.tax = bill.tax;
    invoice.invoiceTotal = bill.tax + bill.subTotal;
    invoice.type = r.type;
    if (const std::optional<qint64> reused = takeNextReusableInvoice(r.tourId, r.type)) {
        invoice.id = *reused;
        invoice.notes = r.note;
        if (!rewriteInvoice(invoice, bill.lines, Stamp::Renew))
            throw db::Error({}, QStringLiteral("Invoice %1 no longer exists.").arg(invoice.id));
    } else {
        invoice.id = addInvoice(invoice, bill.lines);
    }
    r.result.written.push_back(invoice.id);
    return invoice.id;
}

GeneratedRun GeneratedInvoiceWriter::finish()
{
    Run& r = *m_run;
    const SurplusListing surplus = listSurplusInvoices(r.tourId, r.type);
    r.result.invoicesMessage = DeletedInvoicesMessage(surplus.invoices);
    r.result.paymentsMessage = DeletedPaymentsMessage(surplus.payments);
    r.result.deleted = deleteSurplusInvoices(r.tourId, r.type);
    r.transaction.commit();
    GeneratedRun result = std::move(r.result);
    m_run.reset();
    return result;
}

} // namespace invoicing
