#include "invoicing/PaymentEntry.h"

#include "platform/TextFormat.h"

namespace invoicing {

double paymentAmount(const QString& text)
{
    if (const auto v = platform::LenientNumber(text))
        return *v;
    return platform::Val(text);
}

QString amountTextOnLeaving(const QString& text)
{
    const auto v = platform::LenientNumber(text);
    if (!v)
        return QStringLiteral("0");
    // Shown as typed would read as 1 for "1,000" and 0 for "$5": the box keeps what is paid.
    if (!platform::IsNumber(text))
        return platform::NumText(*v);
    return text;
}

} // namespace invoicing
